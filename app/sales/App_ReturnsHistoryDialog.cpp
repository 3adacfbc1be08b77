#include "App_ReturnsHistoryDialog.h"

#include "CustomerRecord.h"
#include "EmployeePermissionsRecord.h"
#include "RecordSelector.h"
#include "ReturnsRecord.h"
#include "ShellImages.h"
#include "UserRights.h"
#include "marlCalendarDialogs.h"
#include "marlDates.h"
#include "marlMessageBox.h"
#include "marlTablePanel.h"

App_ReturnsHistoryDialog::App_ReturnsHistoryDialog() {
    createControls();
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

void App_ReturnsHistoryDialog::createControls() {
    const std::pair<marlButton*, std::pair<const wchar_t*, const wchar_t*>> buttons[] = {
        {&customerButton, {L"Filter By Customer", L"select.gif"}},
        {&dateButton, {L"Filter By Date", L"calendar.gif"}},
        {&clearButton, {L"Clear Filters", L"clear.gif"}},
        {&deleteButton, {L"Delete Return", L"delete.gif"}},
        {&closeButton, {L"Close", L"close.gif"}},
    };
    for (const auto& [button, caption] : buttons) {
        button->setText(caption.first);
        button->setImage(shellImagePath(caption.second), 1);
        button->setActionHandler(this);
    }
    clearButton.setEnabled(0);
    customerLabel.setText(L"Customer:");
    fromLabel.setText(L"From Date:");
    toLabel.setText(L"To Date:");
    for (marlLabel* label : {&customerValue, &fromValue, &toValue})
        label->setFrameShown(1);
    grid.setTitle(L"Return History");
    grid.setRowHeaderShown(0);
}

void App_ReturnsHistoryDialog::windowCreated(WindowEvent&) {
    setTitle(L"Returns History");
    setSize(1400, 800);
    setCentered(1);
    if (marlTablePanel* panel = getContentPanel()) {
        const int F = marlTablePanel::FILL;
        panel->setMargins(20, 20, 20, 20);
        for (int width : {140, 180, 180, F, 100, 100, 100, 100, 100, 120})
            panel->addColumn(width, -1);
        for (int height : {30, 10, F, 15, 30})
            panel->addRow(height, -1);
        panel->addComponent(&customerLabel, 0, 0, 1, 1, -1);
        panel->addComponent(&customerValue, 1, 0, 1, 1, -1);
        panel->addComponent(&customerButton, 2, 0, 1, 1, -1);
        panel->addComponent(&dateButton, 3, 0, 2, 1, -1);
        panel->addComponent(&fromLabel, 5, 0, 1, 1, -1);
        panel->addComponent(&fromValue, 6, 0, 1, 1, -1);
        panel->addComponent(&toLabel, 7, 0, 1, 1, -1);
        panel->addComponent(&toValue, 8, 0, 1, 1, -1);
        panel->addComponent(&clearButton, 9, 0, 1, 1, -1);
        panel->addComponent(&grid, 0, 2, 10, 1, -1);
        panel->addComponent(&deleteButton, 0, 4, 1, 1, -1);
        panel->addComponent(&closeButton, 9, 4, 1, 1, -1);
    }
}

void App_ReturnsHistoryDialog::onDefaultAction() {
    closeWindow();
}

void App_ReturnsHistoryDialog::onCancel() {
    closeWindow();
}

void App_ReturnsHistoryDialog::actionPerformed(ActionEvent& event) {
    const int64_t source = event.getSourceId();
    if (source == closeButton.getId()) {
        closeWindow();
    } else if (source == customerButton.getId()) {
        RecordSelector selector;
        marlString uid;
        marlString name;
        CustomerRecord customer;
        if (selector.SelectCustomer(this, uid, name, 0, 0, 0, 0) && customer.loadByUid(uid))
            setCustomerFilter(customer.marluid, customer.Name);
    } else if (source == dateButton.getId()) {
        marlString from;
        marlString to;
        if (marlGetDateRangeDialog::askDateRange(this, from, to, L"Date Range"))
            setDateFilter(from, to);
    } else if (source == clearButton.getId()) {
        clearFilters();
    } else if (source == deleteButton.getId()) {
        deleteReturn();
    }
}

void App_ReturnsHistoryDialog::setCustomerFilter(const marlString& customerUid, const marlString& name) {
    customerFilter = customerUid;
    customerValue.setText(name);
    clearButton.setEnabled(1);
    reloadReturns();
}

void App_ReturnsHistoryDialog::setDateFilter(const marlString& fromDate, const marlString& toDate) {
    fromDateFilter = fromDate;
    toDateFilter = toDate;
    fromValue.setText(formatDateForDisplay(fromDate));
    toValue.setText(formatDateForDisplay(toDate));
    clearButton.setEnabled(1);
    reloadReturns();
}

void App_ReturnsHistoryDialog::clearFilters() {
    customerFilter = fromDateFilter = toDateFilter = marlString();
    for (marlLabel* label : {&customerValue, &fromValue, &toValue})
        label->setText(marlString());
    clearButton.setEnabled(0);
    reloadReturns();
}

void App_ReturnsHistoryDialog::reloadReturns() {
    setCursor(4);
    grid.setPaintEnabled(0);
    grid.reset();
    grid.setTitle(L"Returns History");
    grid.setRowHeaderShown(0);
    const marlColor none;
    auto column = [&](const wchar_t* name, const wchar_t* caption, int width, int alignment, int type) {
        grid.addColumn(name, caption, width, alignment, 0, type, marlString(), 0, 0, none, none, 1, 0, 0, 0,
                       0, marlString(), marlString(), 0);
    };
    column(L"lastupdatedate", L"Return Date", 1, 1, kGridDate);
    column(L"CustomerID", L"Customer", 2, 0, kGridLookup);
    grid.setColumnLookup(L"CustomerID", L"Customer", L"marluid", L"Name");
    column(L"ProductID", L"Product", 2, 0, kGridLookup);
    grid.setColumnLookup(L"ProductID", L"Product", L"marluid", L"Name");
    column(L"UnitPrice", L"Unit<br>Price", 1, 2, kGridDecimal);
    column(L"Quantity", L"Returned<br>Quantity", 1, 1, kGridText);
    column(L"InvoiceItemID", L"Item<br>ID", 1, 1, kGridText);
    // The values reach the query as bound values, never as SQL text.
    if (!customerFilter.isEmpty())
        grid.addFilter(L"CustomerID", L"=", customerFilter, 0, 0);
    if (!fromDateFilter.isEmpty())
        grid.addFilter(L"lastupdatedate", L">=", fromDateFilter, 0, 0);
    if (!toDateFilter.isEmpty())
        grid.addFilter(L"lastupdatedate", L"<=", toDateFilter, 0, 0);
    grid.openRecordset(ReturnsRecord::tableName(), L"UpdateDatetime", 0);
    grid.setPaintEnabled(1);
    grid.repaint();
    setCursor(0);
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
