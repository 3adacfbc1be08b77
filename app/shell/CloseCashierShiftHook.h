// The older names of the shell's closeCashierShift slot (ShellSlots.h).
#pragma once
#include "ShellSlots.h"

inline void setCloseCashierShiftHook(CloseCashierShiftFunction value) {
    shellSlots().closeCashierShift.set(std::move(value));
}
inline const CloseCashierShiftFunction& getCloseCashierShiftHook() {
    return shellSlots().closeCashierShift.get();
}
