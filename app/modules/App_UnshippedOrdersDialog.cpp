/*
 * Fills a grid with the orders that still have lines to ship and hands back the one picked.
 * windowCreated sets up the columns before it calls loadOrders, which writes its cells by column
 * name. A row click, the Select button and the default action all end in choose, which puts the
 * order's key in chosenOrderId and sets result to 1. After a cancel result is 0.
 */
#include "App_UnshippedOrdersDialog.h"

#include <vector>

#include "OrderFullfilmentRecord.h"
#include "ShellImages.h"
#include "marlDates.h"
#include "marlTablePanel.h"

App_UnshippedOrdersDialog::App_UnshippedOrdersDialog() = default;

App_UnshippedOrdersDialog::~App_UnshippedOrdersDialog() = default;

void App_UnshippedOrdersDialog::windowCreated(WindowEvent&) {
    setTitle(L"Unshipped Orders");
    setSize(900, 600);
    setCentered(1);
    result = 0;
    grid.setTitle(L"U N S H I P P E D   O R D E R S");
    grid.setRowHeaderShown(0);
    grid.setMouseAction([this](MouseEvent&) { choose(); });
    grid.addColumn({.name = L"orderno", .caption = L"Order<br>Number"});
    grid.addColumn({.name = L"OrderDate", .caption = L"Date"});
    grid.addColumn({.name = L"Customer", .caption = L"Customer", .width = 3});
    grid.addColumn({.name = L"LinesLeft", .caption = L"Lines<br>To Ship"});
    // Kept out of sight but filled for each row, because choose reads the order's key from here
    // and not from the visible order number.
    grid.addColumn({.name = L"orderid", .caption = L"OrderID", .width = 2, .visible = 0});
    selectButton.setText(L"Select");
    selectButton.setImage(shellImagePath(L"select.gif"), 1);
    cancelButton.setText(L"Cancel");
    cancelButton.setImage(shellImagePath(L"cancel.gif"), 1);
    selectButton.setAction([this] { choose(); });
    cancelButton.setAction([this] { onCancel(); });
    if (marlTablePanel* content = getContentPanel()) {
        content->setMargins(20, 20, 20, 20);
        content->addColumn(marlTablePanel::FILL, -1);
        content->addColumn(100, -1);
        content->addColumn(100, -1);
        content->addRow(marlTablePanel::FILL, -1);
        content->addRow(10, -1);
        content->addRow(30, -1);
        content->addComponent(&grid, 0, 0, 3, 1, -1);
        content->addComponent(&selectButton, 1, 2, 1, 1, -1);
        content->addComponent(&cancelButton, 2, 2, 1, 1, -1);
    }
    loadOrders();
}

void App_UnshippedOrdersDialog::loadOrders() {
    // Painting stays off while the rows are added one by one, so it has to be switched on again
    // before the final repaint.
    grid.setPaintEnabled(0);
    grid.removeAllRows();
    std::vector<UnshippedOrder> orders;
    marlString error;
    if (!loadUnshippedOrders(orders, error))
        showErrorMessage(error, L"Unshipped Orders");
    for (const UnshippedOrder& order : orders) {
        const int64_t row = grid.sourceAppendRow(0);
        // A negative index means the grid gave no row; that order is left out and the rest still
        // load.
        if (row < 0)
            continue;
        grid.setValueAt(row, L"orderno", order.number);
        grid.setValueAt(row, L"OrderDate", formatDateForDisplay(order.date));
        grid.setValueAt(row, L"Customer", order.customer);
        grid.setValueAt(row, L"LinesLeft", marlString::fromInt(order.linesLeft));
        grid.setValueAt(row, L"orderid", order.orderId);
    }
    grid.setPaintEnabled(1);
    grid.repaint();
}

void App_UnshippedOrdersDialog::choose() {
    const int64_t row = grid.getSelectedRow();
    // Both ends are checked: with an empty grid the row count is 0, so even row 0 is refused.
    if (row < 0 || row >= grid.sourceGetRowCount()) {
        showWarningMessage(L"No order is currently selected", marlString());
        return;
    }
    grid.getValueByColumnName(row, L"orderid", chosenOrderId);
    result = 1;
    closeWindow();
}

void App_UnshippedOrdersDialog::onDefaultAction() {
    choose();
}

void App_UnshippedOrdersDialog::onCancel() {
    result = 0;
    closeWindow();
}
