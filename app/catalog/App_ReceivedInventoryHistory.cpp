/*
 * Shows past receipts in a filtered grid and lets one be corrected or deleted together with the
 * stock and the purchase order lines it moved. The dialog holds the filter values and hands them
 * to its panel through refresh, which runs when the window is created and after a date or supplier
 * is picked. The panel turns them into grid filters and reads the ProductInventory table. Edit and
 * delete take the receipt's key from the selected row, do their writes in one transaction, and
 * touch the grid only once the commit has succeeded.
 */
#include "App_ReceivedInventoryHistory.h"

#include "CatalogDialogParts.h"
#include "CatalogQueries.h"
#include "ProductInventoryRecord.h"
#include "PurchaseOrderDetailRecord.h"
#include "PurchaseOrderHeaderRecord.h"
#include "RecordSelector.h"
#include "RecordStore.h"
#include "RecordTransaction.h"
#include "marlCalendarDialogs.h"
#include "marlDates.h"
#include "marlMessageBox.h"
#include "marlTextDialogs.h"

#include <cmath>

namespace {

constexpr int F = marlTablePanel::FILL;

// Works on its own copy, so the caller's string stays as it was whatever trim does to the text.
marlString trimmed(marlString text) {
    return text.trim();
}

} // namespace

App_ReceivedInventoryHistory::App_ReceivedInventoryHistory() {
    historyGrid.setTitle(L"RECEIVED INVENTORY HISTORY");
    historyGrid.setRowHeaderShown(0);
    historyGrid.addColumn({.name = L"CreatedDate",
                           .caption = L"Date",
                           .width = 15,
                           .alignment = AlignCentre,
                           .type = kGridDate});
    historyGrid.addColumn({.name = L"ProductID", .caption = L"Product", .width = 30, .type = kGridLookup});
    historyGrid.addColumn({.name = L"SupplierID", .caption = L"Supplier", .width = 30, .type = kGridLookup});
    historyGrid.addColumn({.name = L"Quantity",
                           .caption = L"Quantity",
                           .width = 15,
                           .alignment = AlignRight,
                           .type = kGridQuantity});
    historyGrid.addColumn(
        {.name = L"Cost", .caption = L"Cost", .width = 15, .alignment = AlignRight, .type = kGridDecimal});
    // The receipt keeps the purchase order's key; the list shows the order's number.
    historyGrid.addColumn({.name = L"PurchaseOrderID",
                           .caption = L"PO ID",
                           .width = 20,
                           .alignment = AlignCentre,
                           .type = kGridLookup});
    // The receipt's key, for the corrections.
    historyGrid.addColumn({.name = L"marluid", .caption = L"marluid", .width = 0, .visible = 0});
    // These cells hold marluid keys and show the Name or NativeID found through them. The filters
    // on the same columns therefore compare keys, not the text the user sees.
    historyGrid.setColumnLookup(L"ProductID", L"Product", L"marluid", L"Name");
    historyGrid.setColumnLookup(L"SupplierID", L"Supplier", L"marluid", L"Name");
    historyGrid.setColumnLookup(L"PurchaseOrderID", L"PurchaseOrderHeader", L"marluid", L"NativeID");
    // The grid fills the first column; the second, 10 wide, stays empty as a gap on its right.
    addColumn(F, -1);
    addColumn(10, -1);
    addRow(F, -1);
    addComponent(&historyGrid, 0, 0, 1, 1, -1);
}

App_ReceivedInventoryHistory::~App_ReceivedInventoryHistory() = default;

// Nothing to dispatch: the edit and delete buttons belong to the dialog, which calls the panel's
// methods directly.
void App_ReceivedInventoryHistory::actionPerformed(ActionEvent&) {}

// Replaces the whole filter set and reads the rows again. An empty argument means no restriction
// on that column, and the order, supplier and product arguments are keys.
void App_ReceivedInventoryHistory::applyFilters(const marlString& startDate, const marlString& endDate,
                                                const marlString& purchaseOrderId,
                                                const marlString& supplierId, const marlString& productId) {
    // Without this, the filters of the previous call would stay in force beside the new ones.
    historyGrid.removeAllFilters();
    // Only a full eight-character date is used; an empty or partial one leaves that end of the
    // range open. Both ends are inclusive.
    if (startDate.length() == 8)
        historyGrid.addFilter(L"CreatedDate", L">=", startDate, 0, 0);
    if (endDate.length() == 8)
        historyGrid.addFilter(L"CreatedDate", L"<=", endDate, 0, 0);
    // The order takes precedence over the supplier. With both given only the order narrows the
    // list, and the supplier counts again once the order is empty. The product filter below
    // combines with either.
    if (!purchaseOrderId.isEmpty())
        historyGrid.addFilter(L"PurchaseOrderID", L"=", purchaseOrderId, 0, 0);
    else if (!supplierId.isEmpty())
        historyGrid.addFilter(L"SupplierID", L"=", supplierId, 0, 0);
    if (!productId.isEmpty())
        historyGrid.addFilter(L"ProductID", L"=", productId, 0, 0);
    if (!historyGrid.openRecordset(L"ProductInventory", marlString(), 1))
        ::showErrorMessage(this, catalogDatabaseError(), L"Database Error");
    historyGrid.repaint();
}

void App_ReceivedInventoryHistory::editSelectedQuantity() {
    const int64_t row = historyGrid.getSelectedRow();
    // The upper check covers a selected index that lies past the rows now loaded, for example
    // after a reload with fewer of them.
    if (row < 0 || row >= historyGrid.sourceGetRowCount()) {
        ::showWarningMessage(this, L"No item is selected", marlString());
        return;
    }
    marlString uid, quantityText;
    historyGrid.getValueByColumnName(row, L"marluid", uid);
    historyGrid.getValueByColumnName(row, L"Quantity", quantityText);
    marlString value = quantityText;
    // The number is asked before the transaction starts, so no lock is held while the user
    // decides. Cancelling changes nothing.
    if (!marlGetNumberDialog::askNumber(this, 1, 9999, 0, L"New Quantity", value, L"Enter the new quantity"))
        return;
    // Compared as numbers within a tiny tolerance, not as text, so 5 typed over a shown 5.00
    // counts as no change and writes nothing.
    const double newQuantity = value.toDouble(-1);
    // Exact quantities: 2.5 edited to 2 is a change of -0.5.
    if (std::fabs(newQuantity - quantityText.toDouble(-1)) < 1e-9)
        return;
    // The receipt, its product's stock and the order's lines move by the change from the stored
    // row, which the receipt's lock holds to the commit.
    RecordTransaction transaction(RecordStore::database());
    StoredStockRow before;
    marlString error;
    // Each step runs only if the one before it succeeded, so the commit is reached only when both
    // the receipt and the order's lines are updated. The call also fills before with the stored
    // row that the next step needs.
    bool done =
        transaction.isActive() && ProductInventoryRecord::changeQuantity(uid, newQuantity, error, &before);
    // The change is taken from the stored quantity, not from the grid, which may be out of date.
    // If the grid shows 5, the stored row holds 6 and the user enters 8, the order's lines move by
    // 2, not 3.
    if (done)
        done = updateReceivedQuantities(before.others.at(0), before.productId, newQuantity - before.quantity);
    if (done)
        done = transaction.commit() != 0;
    // A step that leaves no message of its own, such as a failed commit, is reported with the
    // database's error text.
    if (!done) {
        ::showErrorMessage(this, error.isEmpty() ? catalogDatabaseError() : error, marlString());
        return;
    }
    // Reached only after the commit, so the grid never shows a quantity that was not stored. One
    // cell changed, so no reload is needed.
    historyGrid.setValueAt(row, L"Quantity", value);
    historyGrid.repaint();
}

void App_ReceivedInventoryHistory::deleteSelectedReceipt() {
    const int64_t row = historyGrid.getSelectedRow();
    if (row < 0 || row >= historyGrid.sourceGetRowCount()) {
        ::showWarningMessage(this, L"No item is selected", marlString());
        return;
    }
    if (::askQuestion(this, L"Are you sure you want to delete the selected received item?",
                      L"Confirm Deletion", QuestionYesNo) != AnswerYes)
        return;
    marlString uid;
    historyGrid.getValueByColumnName(row, L"marluid", uid);
    // The receipt goes with what it brought, as the stored row holds it: its stock or its unit,
    // and the order's lines moved back.
    RecordTransaction transaction(RecordStore::database());
    StoredStockRow removed;
    marlString error;
    bool done = transaction.isActive() && ProductInventoryRecord::removeReceipt(uid, error, &removed);
    // When the removal succeeds without finding a stored row there is nothing to take back, so the
    // order's lines are left alone. Otherwise the quantity is negated: deleting a receipt of 4
    // moves them by -4.
    if (done && removed.found)
        done = updateReceivedQuantities(removed.others.at(0), removed.productId, -removed.quantity);
    if (done)
        done = transaction.commit() != 0;
    if (!done) {
        ::showErrorMessage(this, error.isEmpty() ? catalogDatabaseError() : error, marlString());
        return;
    }
    // A row has gone, so the rows are read again instead of patching a cell as the edit does.
    historyGrid.sourceReload(marlString(), 1);
    historyGrid.repaint();
}

App_ReceivedInventoryHistoryDialog::App_ReceivedInventoryHistoryDialog() {
    setTitle(L"RECEIVED INVENTORY HISTORY");
    prepareCatalogButton(m_startButton, L"Start Date", L"calendar.gif", [this] { pickFilterDate(true); });
    prepareCatalogButton(m_endButton, L"End Date", L"calendar.gif", [this] { pickFilterDate(false); });
    prepareCatalogButton(m_supplierButton, L"Filter By Supplier", L"select.gif",
                         [this] { pickFilterSupplier(); });
    prepareCatalogButton(m_editButton, L"Edit Item", L"edit.gif",
                         [this] { historyPanel.editSelectedQuantity(); });
    prepareCatalogButton(m_deleteButton, L"Delete Item", L"delete.gif",
                         [this] { historyPanel.deleteSelectedReceipt(); });
    prepareCatalogButton(m_closeButton, L"Close", L"close.gif", [this] { onDefaultAction(); });
    // Dates and supplier change only through their buttons, which keeps the shown text in step
    // with the filter values behind it. The order number is the one filter typed by hand.
    m_startField.setEnabled(0);
    m_endField.setEnabled(0);
    m_supplierField.setEnabled(0);
}

App_ReceivedInventoryHistoryDialog::~App_ReceivedInventoryHistoryDialog() = default;

void App_ReceivedInventoryHistoryDialog::windowCreated(WindowEvent&) {
    setHandlesEnterKey(1);
    setHandlesEscapeKey(1);
    // The order of the captions is fixed by the label indexes used in the layout below: 0 and 1
    // are the dates, 2 the supplier, 3 the order.
    const wchar_t* captions[] = {L"Filter Start Date:", L"Filter End Date:", L"Supplier:",
                                 L"Purchase Order#:"};
    for (int i = 0; i < 4; ++i)
        m_labels[i].setText(captions[i]);
    if (marlTablePanel* content = getContentPanel()) {
        content->setMargins(20, 20, 20, 20);
        // The fixed columns take 690. Of the 1200 window width, less 40 for margins, about 470 is
        // left for the filling column. Rows 2 and 4 are only gaps, which is why the grid sits in
        // row 3 and the buttons in row 5.
        for (int width : {150, 120, 120, F, 150, 150})
            content->addColumn(width, -1);
        for (int height : {30, 30, 10, F, 15, 30})
            content->addRow(height, -1);
        content->addComponent(&m_labels[0], 0, 0, 1, 1, -1);
        content->addComponent(&m_startField, 1, 0, 1, 1, -1);
        content->addComponent(&m_startButton, 2, 0, 1, 1, -1);
        content->addComponent(&m_labels[2], 3, 0, 1, 1, -1);
        content->addComponent(&m_supplierField, 4, 0, 2, 1, -1);
        content->addComponent(&m_labels[1], 0, 1, 1, 1, -1);
        content->addComponent(&m_endField, 1, 1, 1, 1, -1);
        content->addComponent(&m_endButton, 2, 1, 1, 1, -1);
        content->addComponent(&m_labels[3], 3, 1, 1, 1, -1);
        content->addComponent(&m_orderField, 4, 1, 1, 1, -1);
        content->addComponent(&m_supplierButton, 5, 1, 1, 1, -1);
        content->addComponent(&historyPanel, 0, 3, 6, 1, -1);
        content->addComponent(&m_editButton, 0, 5, 1, 1, -1);
        content->addComponent(&m_deleteButton, 1, 5, 1, 1, -1);
        content->addComponent(&m_closeButton, 5, 5, 1, 1, -1);
    }
    setSize(1200, 720);
    setCentered(1);
    // The range starts as the current month to date: the first six characters of today's date, its
    // year and month, followed by 01. This overwrites dates set before the window was created,
    // while supplier and product filters set earlier are kept.
    getTodayDate(filterEndDate);
    filterStartDate = filterEndDate.mid(0, 6) + L"01";
    m_startField.setText(formatDateForDisplay(filterStartDate));
    m_endField.setText(formatDateForDisplay(filterEndDate));
    refresh();
}

// Gathers the current filter values and reloads the panel. The order number is read from its field
// on each call, and the product filter has no control in this window.
void App_ReceivedInventoryHistoryDialog::refresh() {
    const marlString number = trimmed(m_orderField.getText());
    // Stays empty when no number is typed. A number that matches no order gets a non-empty
    // placeholder instead, because an empty key would drop the order filter and list other orders'
    // receipts as if they matched.
    marlString orderId;
    if (!number.isEmpty() && !PurchaseOrderHeaderRecord::findUidByNativeId(number, orderId))
        orderId = L"Invalid";
    historyPanel.applyFilters(filterStartDate, filterEndDate, orderId, trimmed(filterSupplierId),
                              trimmed(filterProductId));
}

// Also run by the Close button, so closing that way leaves result at 1, while cancelling leaves it
// at 0.
void App_ReceivedInventoryHistoryDialog::onDefaultAction() {
    result = 1;
    closeWindow();
}

void App_ReceivedInventoryHistoryDialog::onCancel() {
    result = 0;
    closeWindow();
}

// The buttons run their own actions.
void App_ReceivedInventoryHistoryDialog::actionPerformed(ActionEvent&) {}

void App_ReceivedInventoryHistoryDialog::pickFilterDate(bool start) {
    // The dialog works on a copy, so cancelling leaves the filter untouched. The raw date goes to
    // the filter and only the field gets the display format, since applyFilters accepts eight
    // characters. The separate day, month and year are not used.
    marlString date = start ? filterStartDate : filterEndDate;
    int day = 0, month = 0, year = 0;
    if (!marlCalendarDialog::askDate(this, date, day, month, year, marlString()))
        return;
    (start ? filterStartDate : filterEndDate) = date;
    (start ? m_startField : m_endField).setText(formatDateForDisplay(date));
    refresh();
}

void App_ReceivedInventoryHistoryDialog::pickFilterSupplier() {
    RecordSelector selector;
    marlString key;
    marlString name;
    if (!selector.SelectSupplier(this, key, name, 0))
        return;
    // The key drives the filter and the name is only shown; both are set together, and only after
    // a supplier was chosen.
    filterSupplierId = key;
    m_supplierField.setText(name);
    refresh();
}
