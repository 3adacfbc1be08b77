// The older names of the shell's newSupplierForm slot (ShellSlots.h).
#pragma once
#include "ShellSlots.h"

inline void setNewSupplierForm(NewSupplierForm value) {
    shellSlots().newSupplierForm.set(std::move(value));
}
inline const NewSupplierForm& getNewSupplierForm() {
    return shellSlots().newSupplierForm.get();
}
