// The older names of the shell's newCustomerForm slot (ShellSlots.h).
#pragma once
#include "ShellSlots.h"

inline void setNewCustomerForm(NewCustomerForm value) {
    shellSlots().newCustomerForm.set(std::move(value));
}
inline const NewCustomerForm& getNewCustomerForm() {
    return shellSlots().newCustomerForm.get();
}
