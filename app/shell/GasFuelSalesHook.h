// The older names of the shell's gasFuelSales slot (ShellSlots.h).
#pragma once
#include "FuelSaleRecord.h"
#include "ShellSlots.h"

inline void setGasFuelSalesHooks(GasFuelSalesHooks value) {
    shellSlots().gasFuelSales.set(std::move(value));
}
inline const GasFuelSalesHooks& getGasFuelSalesHooks() {
    return shellSlots().gasFuelSales.get();
}
