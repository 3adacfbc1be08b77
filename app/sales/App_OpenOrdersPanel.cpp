/*
 * Fills a grid with the open orders and passes the user's choice on through a listener. The
 * columns are built before the orders load, since loading writes its cells by column name.
 * Choosing an order reads the number back from the selected row. The panel closes nothing itself:
 * what follows a choice or a cancel is up to the listener.
 */
#include "App_OpenOrdersPanel.h"

#include "RecordStore.h"
#include "SalesScreenQueries.h"
#include "ShellImages.h"
#include "marlMessageBox.h"

App_OpenOrdersPanel::App_OpenOrdersPanel() {
    buildContents();
    loadOpenOrders();
}

App_OpenOrdersPanel::~App_OpenOrdersPanel() = default;

void App_OpenOrdersPanel::buildContents() {
    grid.setTitle(L"U N - S E T T L L E D    O R D E R S");
    grid.setRowHeaderShown(0);
    grid.setMouseAction([this](MouseEvent&) { chooseSelectedOrder(); });
    grid.addColumn({.name = L"orderno", .caption = L"Order<br>Number"});
    grid.addColumn({.name = L"OrderType", .caption = L"Order<br>Type"});
    grid.addColumn({.name = L"OrderStatus", .caption = L"Status"});
    grid.addColumn({.name = L"orderid", .caption = L"OrderID", .width = 2, .visible = 0});
    selectButton.setText(L"Select");
    selectButton.setImage(shellImagePath(L"select.gif"), 1);
    cancelButton.setText(L"Cancel");
    cancelButton.setImage(shellImagePath(L"cancel.gif"), 1);
    // "Select" acts exactly as a double-click on the list.
    selectButton.setAction([this] { chooseSelectedOrder(); });
    cancelButton.setAction([this] {
        // The listener is looked up at the click, not when this action is set: the constructor
        // runs before anyone can have called setSelectorListener.
        if (selectorListener != nullptr)
            selectorListener->selectionCancelled(this);
    });
    setMargins(0, 0, 0, 0);
    addColumn(FILL, -1);
    addColumn(100, -1);
    addColumn(100, -1);
    addRow(FILL, -1);
    addRow(10, -1);
    addRow(30, -1);
    addComponent(&grid, 0, 0, 3, 1, -1);
    addComponent(&selectButton, 1, 2, 1, 1, -1);
    addComponent(&cancelButton, 2, 2, 1, 1, -1);
}

void App_OpenOrdersPanel::loadOpenOrders() {
    // Painting stays off while rows are replaced and must be switched on again on every path, so
    // the failure branch below does not return early.
    grid.setPaintEnabled(0);
    grid.removeAllRows();
    std::vector<OpenOrderRow> orders;
    marlString error;
    if (listNewOrders(orders, error)) {
        for (const OpenOrderRow& order : orders) {
            const int64_t row = grid.sourceAppendRow(0);
            grid.setValueAt(row, L"OrderID", order.uid);
            grid.setValueAt(row, L"orderno", order.nativeId);
            grid.setValueAt(row, L"OrderType", order.orderType);
            grid.setValueAt(row, L"OrderStatus", order.orderStatus);
        }
    } else if (RecordStore::sqlDatabase() != nullptr) {
        ::showErrorMessage(this, error, marlString());
    }
    grid.setPaintEnabled(1);
    grid.repaint();
}

// The list runs its own double-click.
void App_OpenOrdersPanel::mouseClicked(MouseEvent&) {}

void App_OpenOrdersPanel::chooseSelectedOrder() {
    const int64_t row = grid.getSelectedRow();
    // Covers both no selection (a negative row) and a row number beyond the present rows. With 3
    // rows, 0 to 2 pass.
    if (row < 0 || row >= grid.sourceGetRowCount()) {
        ::showWarningMessage(this, L"No order is currently selected", marlString());
        return;
    }
    marlString number;
    grid.getValueByColumnName(row, L"orderno", number);
    // An order without a number is not reported, so the listener never receives an empty choice.
    if (!number.isEmpty() && selectorListener != nullptr)
        selectorListener->recordSelected(this, number);
}

// The buttons carry their own commands (buildContents).
void App_OpenOrdersPanel::actionPerformed(ActionEvent&) {}
