// The older names of the shell's tableSelector slot (ShellSlots.h).
#pragma once
#include "ShellSlots.h"

inline void setTableSelectorHook(TableSelectorFactory value) {
    shellSlots().tableSelector.set(std::move(value));
}
inline const TableSelectorFactory& getTableSelectorHook() {
    return shellSlots().tableSelector.get();
}
