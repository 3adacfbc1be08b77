// The older names of the shell's repairOrderForm slot (ShellSlots.h).
#pragma once
#include "ShellSlots.h"

inline void setRepairOrderForm(RepairOrderForm value) {
    shellSlots().repairOrderForm.set(std::move(value));
}
inline const RepairOrderForm& getRepairOrderForm() {
    return shellSlots().repairOrderForm.get();
}
