// The older names of the shell's openCashDrawer slot (ShellSlots.h).
#pragma once
#include "ShellSlots.h"

inline void setOpenCashDrawerHook(OpenCashDrawerFunction value) {
    shellSlots().openCashDrawer.set(std::move(value));
}
inline const OpenCashDrawerFunction& getOpenCashDrawerHook() {
    return shellSlots().openCashDrawer.get();
}
