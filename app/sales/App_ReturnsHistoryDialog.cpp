/*
 * Lists the stored returns in a grid that can be narrowed to one customer, and deletes the
 * selected one after a confirmation. The static open tests the user's right before it builds the
 * dialog, so a refused user gets just the message. The list frame, the customer filter and the
 * close button come from the base class, whose reloadList hook leads to reloadReturns. That method
 * describes the columns and then opens the table, and deleteReturn runs it again after a deletion.
 */
#include "App_ReturnsHistoryDialog.h"

#include "EmployeePermissionsRecord.h"
#include "ReturnsRecord.h"
#include "UserRights.h"
#include "marlMessageBox.h"
#include "marlTablePanel.h"

App_ReturnsHistoryDialog::App_ReturnsHistoryDialog()
    : App_HistoryListDialog(L"Customer:", L"Filter By Customer", L"Return History") {
    setUpButton(deleteButton, L"Delete Return", L"delete.gif", [this] { deleteReturn(); });
}

App_ReturnsHistoryDialog::~App_ReturnsHistoryDialog() = default;

void App_ReturnsHistoryDialog::open(marlComponent& parent) {
    if (!getUserRights().EditRefunds) {
        ::showErrorMessage(&parent, kUnauthorizedText, kUnauthorizedTitle);
        return;
    }
    App_ReturnsHistoryDialog dialog;
    dialog.showModal(&parent);
}

void App_ReturnsHistoryDialog::windowCreated(WindowEvent&) {
    // The buttons are placed only when layOutList hands back a panel.
    if (marlTablePanel* panel = layOutList(L"Returns History", 140, 15)) {
        panel->addComponent(&deleteButton, 0, 4, 1, 1, -1);
        panel->addComponent(&closeButton, 9, 4, 1, 1, -1);
    }
}

void App_ReturnsHistoryDialog::setCustomerFilter(const marlString& customerUid, const marlString& name) {
    setKeyFilter(customerUid, name);
}

void App_ReturnsHistoryDialog::reloadReturns() {
    beginList(L"Returns History");
    grid.addColumn({.name = L"lastupdatedate",
                    .caption = L"Return Date",
                    .alignment = AlignCentreTop,
                    .type = kGridDate});
    grid.addColumn({.name = L"CustomerID", .caption = L"Customer", .width = 2, .type = kGridLookup});
    // CustomerID and ProductID hold keys; the lookup shows the Name of the Customer or Product row
    // whose marluid matches.
    grid.setColumnLookup(L"CustomerID", L"Customer", L"marluid", L"Name");
    grid.addColumn({.name = L"ProductID", .caption = L"Product", .width = 2, .type = kGridLookup});
    grid.setColumnLookup(L"ProductID", L"Product", L"marluid", L"Name");
    grid.addColumn(
        {.name = L"UnitPrice", .caption = L"Unit<br>Price", .alignment = AlignRight, .type = kGridDecimal});
    grid.addColumn({.name = L"Quantity",
                    .caption = L"Returned<br>Quantity",
                    .alignment = AlignCentreTop,
                    .type = kGridQuantity});
    grid.addColumn({.name = L"InvoiceItemID", .caption = L"Item<br>ID", .alignment = AlignCentreTop});
    openList(ReturnsRecord::tableName(), L"CustomerID", L"lastupdatedate");
}

int App_ReturnsHistoryDialog::deleteReturn() {
    const int64_t row = grid.getSelectedRow();
    // Covers both a missing selection, which is negative, and a row number past the end of the
    // list.
    if (row < 0 || row >= grid.sourceGetRowCount()) {
        showWarningMessage(L"No return is currently selected", marlString());
        return 0;
    }
    if (askQuestion(
            L"The return will be deleted permanently, are you sure you want to delete the selected return?",
            L"Confirm Deletion", QuestionYesNo) != AnswerYes)
        return 0;
    if (!grid.deleteRow(row))
        return 0;
    // The grid's recordset keeps its old row count after a delete; reopening counts again.
    reloadReturns();
    const int64_t count = grid.sourceGetRowCount();
    // With five rows, deleting row 1 selects row 1 again, now the return that followed it;
    // deleting row 4 leaves a count of 4, so row 3 is selected. An emptied list selects nothing.
    if (count > 0)
        grid.setSelectedRow(row < count ? row : count - 1);
    return 1;
}

// Each control carries its own command.
void App_ReturnsHistoryDialog::actionPerformed(ActionEvent&) {}
