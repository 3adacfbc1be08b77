/*
 * Connects the staff screens to the shell. Admin screens are registered under a name with a
 * function that checks the user's right and then runs the dialog; the shell's slots get functions
 * for cash tips, cashier shifts and the cash drawer. Installing the library merely adds this work
 * as a start-up step, so the registering happens when that step runs.
 */
#include "StaffStartup.h"

#include "App_CashDrawerSetupDialog.h"
#include "App_CloseCashierShiftDialog.h"
#include "App_StartCashierShiftDialog.h"
#include "CashDrawer.h"
#include "CashTips.h"
#include "EmployeeDialog.h"
#include "EmployeePermissionsRecord.h"
#include "EmployeeScheduleDialog.h"
#include "LaborRecords.h"
#include "PaymentLists.h"
#include "Payroll.h"
#include "ShellSlots.h"
#include "ShellStartupSteps.h"
#include "TimeOff.h"
#include "UserRights.h"
#include "marlMessageBox.h"

namespace {

// Each screen checks its right itself, whoever opens it.
bool allowed(marlComponent& parent, bool EmployeePermissionsRecord::*right) {
    // The right comes as a member pointer, so a screen names its own flag. The rights are asked
    // for when a screen is opened, not when it is registered.
    if (getUserRights().*right)
        return true;
    showErrorMessage(&parent, kUnauthorizedText, kUnauthorizedTitle);
    return false;
}

} // namespace

void registerStaffScreens() {
    // The pattern of the admin screens: a refused right returns before the dialog is built, and
    // the dialog is a local that is gone when the function ends.
    registerAdminScreen(L"App_CashDrawerSetupDialog", [](marlComponent& parent) {
        if (!allowed(parent, &EmployeePermissionsRecord::EditBusinessSettings))
            return;
        App_CashDrawerSetupDialog dialog;
        dialog.showModal(&parent);
    });
    registerAdminScreen(L"EmployeeDialog", [](marlComponent& parent) {
        if (!allowed(parent, &EmployeePermissionsRecord::EditEmployees))
            return;
        EmployeeDialog dialog(0);
        dialog.showModal(&parent);
    });
    registerAdminScreen(L"EmployeeScheduleDialog", [](marlComponent& parent) {
        if (!allowed(parent, &EmployeePermissionsRecord::EditEmployees))
            return;
        EmployeeScheduleDialog dialog;
        dialog.showModal(&parent);
    });
    registerAdminScreen(L"App_TimeoffDialog", [](marlComponent& parent) {
        if (!allowed(parent, &EmployeePermissionsRecord::EditEmployees))
            return;
        App_TimeoffDialog dialog;
        dialog.showModal(&parent);
    });
    registerAdminScreen(L"PayrollDialog", [](marlComponent& parent) {
        if (!allowed(parent, &EmployeePermissionsRecord::EditPayrollEntries))
            return;
        PayrollDialog dialog;
        dialog.showModal(&parent);
    });
    registerAdminScreen(L"ClockInOutDialog", [](marlComponent& parent) {
        if (!allowed(parent, &EmployeePermissionsRecord::EditLaborHours))
            return;
        ClockInOutDialog dialog;
        dialog.showModal(&parent);
    });
    registerAdminScreen(L"App_CashTipsDialog", [](marlComponent& parent) {
        if (!allowed(parent, &EmployeePermissionsRecord::EditPayrollEntries))
            return;
        App_CashTipsDialog dialog;
        dialog.showModal(&parent);
    });
    registerAdminScreen(L"App_CommissionsPaymentsDialog", [](marlComponent& parent) {
        if (!allowed(parent, &EmployeePermissionsRecord::EditPayrollEntries))
            return;
        // Neither date nor employee is given, so the list opens on the year so far and on
        // everyone.
        App_CommissionsPaymentsDialog dialog{marlString(), marlString()};
        dialog.showModal(&parent);
    });
    registerAdminScreen(L"App_TaxPaymentsDialog", [](marlComponent& parent) {
        // Goes by a different right than the commission payments: a user who holds just
        // EditPayrollEntries can open that list but is refused here.
        if (!allowed(parent, &EmployeePermissionsRecord::EditTaxRates))
            return;
        App_TaxPaymentsDialog dialog{marlString(), marlString()};
        dialog.showModal(&parent);
    });
    // From here on the functions fill shell slots instead of named screens. This one hands date
    // and error on by reference, so the report can write to the caller's strings.
    shellSlots().reportCashTips.set([](marlComponent* parent, marlString& date, marlString& error) {
        return reportEmployeeCashTip(parent, date, error);
    });
    shellSlots().startCashierShift.set([](marlComponent& parent) {
        App_StartCashierShiftDialog dialog;
        dialog.showModal(&parent);
    });
    shellSlots().closeCashierShift.set([](marlComponent& parent) {
        App_CloseCashierShiftDialog dialog;
        dialog.showModal(&parent);
    });
    shellSlots().openCashDrawer.set(
        [](const marlString& name, const marlString& reason) { openCashDrawer(name, reason); });
}

void installStaffLibrary() {
    // Lives as long as the process; without it a second call would add the step again and the
    // screens would be registered twice.
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    addStartupStep([] { registerStaffScreens(); });
}
