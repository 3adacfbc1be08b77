// The older names of the shell's returnRental slot (ShellSlots.h).
#pragma once
#include "ShellSlots.h"

inline void setReturnRentalHook(ReturnRentalOpener value) {
    shellSlots().returnRental.set(std::move(value));
}
inline const ReturnRentalOpener& getReturnRentalHook() {
    return shellSlots().returnRental.get();
}
