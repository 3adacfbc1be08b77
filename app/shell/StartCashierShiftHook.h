// The older names of the shell's startCashierShift slot (ShellSlots.h).
#pragma once
#include "ShellSlots.h"

inline void setStartCashierShiftHook(StartCashierShiftFunction value) {
    shellSlots().startCashierShift.set(std::move(value));
}
inline const StartCashierShiftFunction& getStartCashierShiftHook() {
    return shellSlots().startCashierShift.get();
}
