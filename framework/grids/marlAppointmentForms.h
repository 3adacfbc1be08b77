// The scheduler's two forms: the "Appointment Info" form for one appointment's provider, start and
// length, and the appointment dialog for a new booking. registerAppointmentForms hands both to the
// scheduler at start-up.
#pragma once

#include "marlAppointmentFormsHook.h"

// 1 when confirmed and valid: info holds the chosen start, end, length and provider, startText
// the start as "HH:MM" and lengthText the length.
int showAppointmentInfoForm(marlComponent* parent, const std::vector<marlProperty>& choices,
                            const marlString& providerId, const marlString& providerName,
                            marlString& startText, marlString& lengthText, marlAppointmentInfo& info);

class marlAppointmentForms : public IAppointmentFormsHook {
public:
    int runAppointmentDialog(marlComponent* parent, marlCalendarSchedulerListener* listener,
                             const marlNewAppointmentRequest& request,
                             marlNewAppointment& appointment) override;
    int showAppointmentInfoForm(marlComponent* parent, const std::vector<marlProperty>& choices,
                                const marlString& providerId, const marlString& providerName,
                                marlString& startText, marlString& lengthText,
                                marlAppointmentInfo& info) override;
};

void registerAppointmentForms();
