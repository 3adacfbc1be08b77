// The older names of the shell's gasStoreSales slot (ShellSlots.h).
#pragma once
#include "GasStationStoreSaleRecord.h"
#include "ShellSlots.h"

inline void setGasStoreSalesHooks(GasStoreSalesHooks value) {
    shellSlots().gasStoreSales.set(std::move(value));
}
inline const GasStoreSalesHooks& getGasStoreSalesHooks() {
    return shellSlots().gasStoreSales.get();
}
