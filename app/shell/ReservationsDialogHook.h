// Opens the restaurant's reservations over its dashboard; set by the library that owns them.
#pragma once
#include <functional>

#include "marlString.h"

class marlComponent;
using ReservationsDialogOpener = std::function<void(marlComponent& parent)>;

inline ReservationsDialogOpener& reservationsDialogHookSlot() {
    static ReservationsDialogOpener hook;
    return hook;
}
inline void setReservationsDialogHook(ReservationsDialogOpener hook) {
    reservationsDialogHookSlot() = std::move(hook);
}
// Empty while no library set it: the command is not offered.
inline const ReservationsDialogOpener& getReservationsDialogHook() {
    return reservationsDialogHookSlot();
}
