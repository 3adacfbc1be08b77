#include "StaffStartup.h"

#include "AdminScreenRegistry.h"
#include "App_CashDrawerSetupDialog.h"
#include "CashDrawer.h"
#include "EmployeePermissionsRecord.h"
#include "OpenCashDrawerHook.h"
#include "ShellStartupSteps.h"
#include "UserRights.h"
#include "marlMessageBox.h"

namespace {

// Each screen checks its right itself, whoever opens it.
bool allowed(marlComponent& parent, int EmployeePermissionsRecord::*right) {
    if (getUserRights().*right)
        return true;
    showErrorMessage(&parent, kUnauthorizedText, kUnauthorizedTitle);
    return false;
}

} // namespace

void registerStaffScreens() {
    registerAdminScreen(L"App_CashDrawerSetupDialog", [](marlComponent& parent) {
        if (!allowed(parent, &EmployeePermissionsRecord::EditBusinessSettings))
            return;
        App_CashDrawerSetupDialog dialog;
        dialog.showModal(&parent);
    });
    setOpenCashDrawerHook(
        [](const marlString& name, const marlString& reason) { openCashDrawer(name, reason); });
}

void installStaffLibrary() {
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    addStartupStep([] { registerStaffScreens(); });
}
