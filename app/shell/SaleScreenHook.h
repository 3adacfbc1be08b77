// The older names of the shell's newSale and openSale slots (ShellSlots.h).
#pragma once
#include "ShellSlots.h"

inline void setNewSaleHook(NewSaleHook hook) {
    shellSlots().newSale.set(std::move(hook));
}
inline const NewSaleHook& getNewSaleHook() {
    return shellSlots().newSale.get();
}
inline void setOpenSaleHook(OpenSaleHook hook) {
    shellSlots().openSale.set(std::move(hook));
}
inline const OpenSaleHook& getOpenSaleHook() {
    return shellSlots().openSale.get();
}
