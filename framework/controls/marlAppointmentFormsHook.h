// The appointment dialog and the "Appointment Info" form live in the grids layer above the
// controls (the dialog lists its services in a memory grid) and register themselves here at
// start-up. Without them no form opens: nothing is booked or edited.
#pragma once

#include "marlString.h"
#include "marlValueTypes.h"

#include <vector>

class marlComponent;
class marlCalendarSchedulerListener;

// Asked (titled "Confirm Booking") before a span that is booked already is booked once more.
inline constexpr const wchar_t* kDoubleBookingQuestion =
    L"The selected appointment time is already booked, are you sure you want to double-book this spot?";

// One service of a confirmed new appointment, in the dialog's order.
struct marlBookedService {
    marlString date;
    marlString providerId;
    marlString providerName;
    marlString serviceId;
    marlString serviceName;
    int startHour = 0;
    int startMinute = 0;
    int endHour = 0;
    int endMinute = 0;
    int length = 0;
    // 1 when the user agreed to double-book the span, asked at OK because it was booked then.
    int doubleBookingAgreed = 0;
};

struct marlNewAppointment {
    marlString customerId;
    marlString customerName;
    marlString description;
    marlString telephone;
    marlString status;
    std::vector<marlBookedService> services;
    // Filled while booking: the keys of its services booked so far, which the next one's check for
    // a collision leaves out (one appointment may hold services side by side).
    std::vector<marlString> bookedUids;
};

// What the scheduler hands the appointment dialog: its title, date, provider columns (first text
// id, second name), the chosen provider and the start of the clicked cell.
struct marlNewAppointmentRequest {
    marlString title;
    marlString date;
    std::vector<marlProperty> providers;
    marlString providerId;
    int startHour = 0;
    int startMinute = 0;
    // The most characters the telephone and the description may take (their columns' widths), so
    // that a strict server never refuses the booking; 0 for no limit.
    int telephoneLimit = 0;
    int descriptionLimit = 0;
};

// The answers of the "Appointment Info" form.
struct marlAppointmentInfo {
    int startHour = 0;
    int startMinute = 0;
    int endHour = 0;
    int endMinute = 0;
    int length = 0;
    marlString providerId;
    marlString providerName;
};

class IAppointmentFormsHook {
public:
    virtual ~IAppointmentFormsHook() = default;
    // 1 when the dialog was confirmed; the appointment then holds what is to be booked.
    virtual int runAppointmentDialog(marlComponent* parent, marlCalendarSchedulerListener* listener,
                                     const marlNewAppointmentRequest& request,
                                     marlNewAppointment& appointment) = 0;
    // 1 when confirmed; startText and lengthText are rewritten as the form leaves them.
    virtual int showAppointmentInfoForm(marlComponent* parent, const std::vector<marlProperty>& choices,
                                        const marlString& providerId, const marlString& providerName,
                                        marlString& startText, marlString& lengthText,
                                        marlAppointmentInfo& info) = 0;
};

// Not owned; null takes the registration back.
void setAppointmentFormsHook(IAppointmentFormsHook* hook);
IAppointmentFormsHook* getAppointmentFormsHook();
