#include "App_HistoryListDialog.h"

#include "CustomerRecord.h"
#include "RecordSelector.h"
#include "SalesScreenParts.h"
#include "marlCalendarDialogs.h"
#include "marlDates.h"
#include "marlTablePanel.h"

App_HistoryListDialog::App_HistoryListDialog(const wchar_t* keyCaption, const wchar_t* keyButtonText,
                                             const wchar_t* gridTitle) {
    setUpButton(keyButton, keyButtonText, L"select.gif", [this] { chooseKey(); });
    setUpButton(dateButton, L"Filter By Date", L"calendar.gif", [this] { chooseDates(); });
    setUpButton(clearButton, L"Clear Filters", L"clear.gif", [this] { clearFilters(); });
    setUpButton(closeButton, L"Close", L"close.gif", [this] { onCancel(); });
    clearButton.setEnabled(0);
    keyLabel.setText(keyCaption);
    fromLabel.setText(L"From Date:");
    toLabel.setText(L"To Date:");
    for (marlLabel* label : {&keyValue, &fromValue, &toValue})
        label->setFrameShown(1);
    grid.setTitle(gridTitle);
    grid.setRowHeaderShown(0);
}

App_HistoryListDialog::~App_HistoryListDialog() = default;

void App_HistoryListDialog::setUpButton(marlButton& button, const wchar_t* text, const wchar_t* image,
                                        std::function<void()> action) {
    setUpButtons({{&button, text, image, std::move(action)}});
}

void App_HistoryListDialog::onDefaultAction() {
    closeWindow();
}

void App_HistoryListDialog::onCancel() {
    closeWindow();
}

void App_HistoryListDialog::chooseDates() {
    marlString from;
    marlString to;
    if (marlGetDateRangeDialog::askDateRange(this, from, to, L"Date Range"))
        setDateFilter(from, to);
}

void App_HistoryListDialog::chooseCustomerKey() {
    RecordSelector selector;
    marlString uid;
    marlString name;
    CustomerRecord customer;
    if (selector.SelectCustomer(this, uid, name, 0, 0, 0, 0) && customer.loadByUid(uid))
        setKeyFilter(customer.marluid, customer.Name);
}

void App_HistoryListDialog::setKeyFilter(const marlString& uid, const marlString& name) {
    keyFilter = uid;
    keyValue.setText(name);
    clearButton.setEnabled(1);
    reloadList();
}

void App_HistoryListDialog::setDateFilter(const marlString& fromDate, const marlString& toDate) {
    fromDateFilter = fromDate;
    toDateFilter = toDate;
    fromValue.setText(formatDateForDisplay(fromDate));
    toValue.setText(formatDateForDisplay(toDate));
    clearButton.setEnabled(1);
    reloadList();
}

void App_HistoryListDialog::clearFilters() {
    keyFilter = fromDateFilter = toDateFilter = marlString();
    for (marlLabel* label : {&keyValue, &fromValue, &toValue})
        label->setText(marlString());
    clearButton.setEnabled(0);
    reloadList();
}

void App_HistoryListDialog::beginList(const wchar_t* title) {
    setCursor(CursorWait);
    grid.setPaintEnabled(0);
    grid.reset();
    grid.setTitle(title);
    grid.setRowHeaderShown(0);
}

void App_HistoryListDialog::openList(const marlString& table, const wchar_t* keyColumn,
                                     const wchar_t* dateColumn) {
    // The values reach the query as bound values, never as SQL text.
    if (!keyFilter.isEmpty())
        grid.addFilter(keyColumn, L"=", keyFilter, 0, 0);
    if (!fromDateFilter.isEmpty())
        grid.addFilter(dateColumn, L">=", fromDateFilter, 0, 0);
    if (!toDateFilter.isEmpty())
        grid.addFilter(dateColumn, L"<=", toDateFilter, 0, 0);
    grid.openRecordset(table, L"UpdateDatetime", 0);
    grid.setPaintEnabled(1);
    grid.repaint();
    setCursor(CursorArrow);
}

marlTablePanel* App_HistoryListDialog::layOutList(const wchar_t* title, int firstColumnWidth, int footGap) {
    setTitle(title);
    setSize(1400, 800);
    setCentered(1);
    marlTablePanel* panel = getContentPanel();
    if (panel == nullptr)
        return nullptr;
    const int F = marlTablePanel::FILL;
    panel->setMargins(20, 20, 20, 20);
    // The fixed columns fit a 1024-pixel screen, where the filling one is all but gone.
    for (int width : {firstColumnWidth, 110, 150, F, 120, 75, 100, 60, 100, 110})
        panel->addColumn(width, -1);
    for (int height : {30, 10, F, footGap, 30})
        panel->addRow(height, -1);
    panel->addComponent(&keyLabel, 0, 0, 1, 1, -1);
    panel->addComponent(&keyValue, 1, 0, 1, 1, -1);
    panel->addComponent(&keyButton, 2, 0, 1, 1, -1);
    panel->addComponent(&dateButton, 3, 0, 2, 1, -1);
    panel->addComponent(&fromLabel, 5, 0, 1, 1, -1);
    panel->addComponent(&fromValue, 6, 0, 1, 1, -1);
    panel->addComponent(&toLabel, 7, 0, 1, 1, -1);
    panel->addComponent(&toValue, 8, 0, 1, 1, -1);
    panel->addComponent(&clearButton, 9, 0, 1, 1, -1);
    panel->addComponent(&grid, 0, 2, 10, 1, -1);
    return panel;
}
