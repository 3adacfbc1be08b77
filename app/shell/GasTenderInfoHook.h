// The older names of the shell's gasTenderInfo slot (ShellSlots.h).
#pragma once
#include "ShellSlots.h"
#include "TenderInfoRecord.h"

inline void setGasTenderInfoHooks(GasTenderInfoHooks value) {
    shellSlots().gasTenderInfo.set(std::move(value));
}
inline const GasTenderInfoHooks& getGasTenderInfoHooks() {
    return shellSlots().gasTenderInfo.get();
}
