// The older names of the shell's reservationsDialog slot (ShellSlots.h).
#pragma once
#include "ShellSlots.h"

inline void setReservationsDialogHook(ReservationsDialogOpener value) {
    shellSlots().reservationsDialog.set(std::move(value));
}
inline const ReservationsDialogOpener& getReservationsDialogHook() {
    return shellSlots().reservationsDialog.get();
}
