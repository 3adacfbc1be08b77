// The older names of the shell's gasCollectedTaxes slot (ShellSlots.h).
#pragma once
#include "CollectedTaxRecord.h"
#include "ShellSlots.h"

inline void setGasCollectedTaxesHooks(GasCollectedTaxesHooks value) {
    shellSlots().gasCollectedTaxes.set(std::move(value));
}
inline const GasCollectedTaxesHooks& getGasCollectedTaxesHooks() {
    return shellSlots().gasCollectedTaxes.get();
}
