// The older names of the shell's departmentDialog slot (ShellSlots.h).
#pragma once
#include "ShellSlots.h"

inline void setDepartmentDialogHook(DepartmentDialogFunction value) {
    shellSlots().departmentDialog.set(std::move(value));
}
inline const DepartmentDialogFunction& getDepartmentDialogHook() {
    return shellSlots().departmentDialog.get();
}
