// The older names of the shell's editCustomerForm slot (ShellSlots.h).
#pragma once
#include "ShellSlots.h"

inline void setEditCustomerForm(EditCustomerForm value) {
    shellSlots().editCustomerForm.set(std::move(value));
}
inline const EditCustomerForm& getEditCustomerForm() {
    return shellSlots().editCustomerForm.get();
}
