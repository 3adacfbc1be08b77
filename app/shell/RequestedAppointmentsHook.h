// The older names of the shell's requestedAppointments slot (ShellSlots.h).
#pragma once
#include "ShellSlots.h"

inline void setRequestedAppointmentsScreen(RequestedAppointmentsScreen value) {
    shellSlots().requestedAppointments.set(std::move(value));
}
inline const RequestedAppointmentsScreen& getRequestedAppointmentsScreen() {
    return shellSlots().requestedAppointments.get();
}
