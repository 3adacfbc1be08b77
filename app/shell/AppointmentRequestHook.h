// The older names of the shell's appointmentRequestForm slot (ShellSlots.h).
#pragma once
#include "ShellSlots.h"

inline void setAppointmentRequestForm(AppointmentRequestForm value) {
    shellSlots().appointmentRequestForm.set(std::move(value));
}
inline const AppointmentRequestForm& getAppointmentRequestForm() {
    return shellSlots().appointmentRequestForm.get();
}
