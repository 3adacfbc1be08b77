// The older names of the shell's genericTypesDialog slot (ShellSlots.h).
#pragma once
#include "ShellSlots.h"

inline void setGenericTypesDialogHook(GenericTypesDialogFunction value) {
    shellSlots().genericTypesDialog.set(std::move(value));
}
inline const GenericTypesDialogFunction& getGenericTypesDialogHook() {
    return shellSlots().genericTypesDialog.get();
}
