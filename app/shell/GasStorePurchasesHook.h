// The older names of the shell's gasStorePurchases slot (ShellSlots.h).
#pragma once
#include "ShellSlots.h"

inline void setGasStorePurchasesHook(GasStorePurchasesOpener value) {
    shellSlots().gasStorePurchases.set(std::move(value));
}
inline const GasStorePurchasesOpener& getGasStorePurchasesHook() {
    return shellSlots().gasStorePurchases.get();
}
