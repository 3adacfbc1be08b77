// The older names of the shell's layawayDialog slot (ShellSlots.h).
#pragma once
#include "ShellSlots.h"

inline void setLayawayDialogHook(LayawayDialogOpener value) {
    shellSlots().layawayDialog.set(std::move(value));
}
inline const LayawayDialogOpener& getLayawayDialogHook() {
    return shellSlots().layawayDialog.get();
}
