// The salon's request form lives above the shell; its library hands the dashboard a way to run
// it for a new request. Without it the dashboard offers no "Request Appointment".
#pragma once

#include <functional>

class marlComponent;
class AppointmentRequestRecord;

// 1 when the form ended accepted, with the request's values filled in (not yet stored); 0 when it
// was cancelled or booked the appointment itself.
using AppointmentRequestForm = std::function<int(marlComponent* parent, AppointmentRequestRecord& request)>;

void setAppointmentRequestForm(AppointmentRequestForm form);
const AppointmentRequestForm& getAppointmentRequestForm();
