// The older names of the shell's openOrdersDialog slot (ShellSlots.h).
#pragma once
#include "ShellSlots.h"

inline void setOpenOrdersDialogHook(OpenOrdersDialogOpener value) {
    shellSlots().openOrdersDialog.set(std::move(value));
}
inline const OpenOrdersDialogOpener& getOpenOrdersDialogHook() {
    return shellSlots().openOrdersDialog.get();
}
