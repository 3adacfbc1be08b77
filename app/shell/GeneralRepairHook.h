// The older names of the shell's generalRepair slot (ShellSlots.h).
#pragma once
#include "ShellSlots.h"

inline void setGeneralRepairHook(GeneralRepairOpener value) {
    shellSlots().generalRepair.set(std::move(value));
}
inline const GeneralRepairOpener& getGeneralRepairHook() {
    return shellSlots().generalRepair.get();
}
