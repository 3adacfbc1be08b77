// The older names of the shell's enterNewExpense slot (ShellSlots.h).
#pragma once
#include "ShellSlots.h"

inline void setEnterNewExpenseHook(EnterNewExpenseFunction value) {
    shellSlots().enterNewExpense.set(std::move(value));
}
inline const EnterNewExpenseFunction& getEnterNewExpenseHook() {
    return shellSlots().enterNewExpense.get();
}
