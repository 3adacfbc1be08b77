#include "App_ReturnsHistoryDialog.h"

#include "EmployeePermissionsRecord.h"
#include "ReturnsRecord.h"
#include "UserRights.h"
#include "marlMessageBox.h"
#include "marlTablePanel.h"

App_ReturnsHistoryDialog::App_ReturnsHistoryDialog()
    : App_HistoryListDialog(L"Customer:", L"Filter By Customer", L"Return History") {
    setUpButton(deleteButton, L"Delete Return", L"delete.gif");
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
    if (marlTablePanel* panel = layOutList(L"Returns History", 140, 15)) {
        panel->addComponent(&deleteButton, 0, 4, 1, 1, -1);
        panel->addComponent(&closeButton, 9, 4, 1, 1, -1);
    }
}

void App_ReturnsHistoryDialog::actionPerformed(ActionEvent& event) {
    const int64_t source = event.getSourceId();
    if (!handleListButton(source) && source == deleteButton.getId())
        deleteReturn();
}

void App_ReturnsHistoryDialog::setCustomerFilter(const marlString& customerUid, const marlString& name) {
    setKeyFilter(customerUid, name);
}

void App_ReturnsHistoryDialog::reloadReturns() {
    beginList(L"Returns History");
    addListColumn(L"lastupdatedate", L"Return Date", 1, 1, kGridDate);
    addListColumn(L"CustomerID", L"Customer", 2, 0, kGridLookup);
    grid.setColumnLookup(L"CustomerID", L"Customer", L"marluid", L"Name");
    addListColumn(L"ProductID", L"Product", 2, 0, kGridLookup);
    grid.setColumnLookup(L"ProductID", L"Product", L"marluid", L"Name");
    addListColumn(L"UnitPrice", L"Unit<br>Price", 1, 2, kGridDecimal);
    addListColumn(L"Quantity", L"Returned<br>Quantity", 1, 1, kGridText);
    addListColumn(L"InvoiceItemID", L"Item<br>ID", 1, 1, kGridText);
    openList(ReturnsRecord::tableName(), L"CustomerID", L"lastupdatedate");
}

int App_ReturnsHistoryDialog::deleteReturn() {
    const int64_t row = grid.getSelectedRow();
    if (row < 0 || row >= grid.sourceGetRowCount()) {
        showWarningMessage(L"No return is currently selected", marlString());
        return 0;
    }
    if (askQuestion(
            L"The return will be deleted permanently, are you sure you want to delete the selected return?",
            L"Confirm Deletion", 5) != 1)
        return 0;
    if (!grid.deleteRow(row))
        return 0;
    // The grid's recordset keeps its old row count after a delete; reopening counts again.
    reloadReturns();
    const int64_t count = grid.sourceGetRowCount();
    if (count > 0)
        grid.setSelectedRow(row < count ? row : count - 1);
    return 1;
}
