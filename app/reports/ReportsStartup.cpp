/*
 * Connects the report screens to the shell through one start-up step. The step fills the record
 * pickers, registers the admin screens by name and sets the shell's expense and refund slots.
 * Nothing is connected until that step runs, so installReportsLibrary has to be called before the
 * shell runs its steps.
 */
#include "ReportsStartup.h"

#include "ExpenseScreens.h"
#include "FilteredReports.h"
#include "RecordSelector.h"
#include "RefundScreens.h"
#include "ReportPickers.h"
#include "ReportViewerDialog.h"
#include "ShellSlots.h"
#include "ShellStartupSteps.h"

void installReportsLibrary() {
    // Kept across calls, so a repeated call cannot add the step, and with it the registrations,
    // twice.
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    // The admin panel's "Other Reports", and the shell's pickers for the reports that ask first.
    addStartupStep([] {
        // A picker returns true only when its selector answers 1. The selector fills id and name,
        // so callers should rely on them only after true.
        ReportPickers& pickers = reportPickers();
        pickers.customer = [](marlComponent& owner, marlString& id, marlString& name) {
            RecordSelector selector;
            return selector.SelectCustomer(&owner, id, name, 0, 0, 0, 0) == 1;
        };
        pickers.supplier = [](marlComponent& owner, marlString& id, marlString& name) {
            RecordSelector selector;
            return selector.SelectSupplier(&owner, id, name, 0) == 1;
        };
        pickers.fuelTank = [](marlComponent& owner, marlString& id, marlString& name) {
            RecordSelector selector;
            return selector.SelectFuelTank(&owner, id, name) == 1;
        };
        pickers.employee = [](marlComponent& owner, marlString& id, marlString& name) {
            RecordSelector selector;
            return selector.SelectEmployee(&owner, id, name) == 1;
        };
        registerAdminScreen(marlString(L"App_ExpensesDialog"), [](marlComponent& parent) {
            showExpensesHistory(parent, marlString(), marlString());
        });
        registerAdminScreen(marlString(L"App_RefundsDialog"),
                            [](marlComponent& parent) { showRefundsHistory(parent); });
        // Open to cashiers: a paid-out from the dashboard.
        shellSlots().enterNewExpense.set(enterNewExpense);
        shellSlots().expensesHistory.set(showExpensesHistory);
        shellSlots().refundEntry.set(runRefundEntry);
        // "Exportable Reports": each report type checks its own right.
        registerAdminScreen(marlString(L"FilteredReports"), [](marlComponent& parent) {
            FilteredReports dialog;
            dialog.showModal(&parent);
        });
        // Each opening builds a new dialog, so no dates or selection carry over from the last one.
        registerAdminScreen(marlString(L"ReportViewerDialog"), [](marlComponent& parent) {
            ReportViewerDialog dialog;
            dialog.showModal(&parent);
        });
    });
}
