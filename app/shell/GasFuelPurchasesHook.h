// The older names of the shell's gasFuelPurchases slot (ShellSlots.h).
#pragma once
#include "ShellSlots.h"

inline void setGasFuelPurchasesHook(GasFuelPurchasesOpener value) {
    shellSlots().gasFuelPurchases.set(std::move(value));
}
inline const GasFuelPurchasesOpener& getGasFuelPurchasesHook() {
    return shellSlots().gasFuelPurchases.get();
}
