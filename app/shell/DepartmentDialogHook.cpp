#include "DepartmentDialogHook.h"

namespace {

DepartmentDialogFunction& hook() {
    static DepartmentDialogFunction open;
    return open;
}

} // namespace

void setDepartmentDialogHook(DepartmentDialogFunction open) {
    hook() = std::move(open);
}

const DepartmentDialogFunction& getDepartmentDialogHook() {
    return hook();
}
