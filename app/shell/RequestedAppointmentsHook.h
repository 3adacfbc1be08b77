// The salon's waiting list lives above the shell; without its screen the dashboard offers no
// "Requested Appointments".
#pragma once

#include <functional>

class marlComponent;

using RequestedAppointmentsScreen = std::function<void(marlComponent* parent)>;

void setRequestedAppointmentsScreen(RequestedAppointmentsScreen screen);
const RequestedAppointmentsScreen& getRequestedAppointmentsScreen();
