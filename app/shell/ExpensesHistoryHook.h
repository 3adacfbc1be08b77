// The older names of the shell's expensesHistory slot (ShellSlots.h).
#pragma once
#include "ShellSlots.h"

inline void setExpensesHistoryHook(ExpensesHistoryFunction value) {
    shellSlots().expensesHistory.set(std::move(value));
}
inline const ExpensesHistoryFunction& getExpensesHistoryHook() {
    return shellSlots().expensesHistory.get();
}
