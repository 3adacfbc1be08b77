// Opens the department list modally over the parent and answers 1 when it closed after saving a
// department; set at start-up by the catalogue library. Empty while none did, and the side
// buttons that need it are not shown.
#pragma once
#include <functional>

class marlComponent;

using DepartmentDialogFunction = std::function<int(marlComponent& parent)>;

void setDepartmentDialogHook(DepartmentDialogFunction open);
const DepartmentDialogFunction& getDepartmentDialogHook();
