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
    grid.setMouseHandler(this);
    const marlColor none;
    auto column = [&](const wchar_t* name, const wchar_t* caption, int width, int visible) {
        grid.addColumn(name, caption, width, 0, 0, kGridText, marlString(), 0, 0, none, none, visible, 0, 0,
                       0, 0, marlString(), marlString(), 0);
    };
    column(L"orderno", L"Order<br>Number", 1, 1);
    column(L"OrderDate", L"Date", 1, 1);
    column(L"Customer", L"Customer", 3, 1);
    column(L"LinesLeft", L"Lines<br>To Ship", 1, 1);
    column(L"orderid", L"OrderID", 2, 0);
    selectButton.setText(L"Select");
    selectButton.setImage(shellImagePath(L"select.gif"), 1);
    cancelButton.setText(L"Cancel");
    cancelButton.setImage(shellImagePath(L"cancel.gif"), 1);
    selectButton.setActionHandler(this);
    cancelButton.setActionHandler(this);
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
    grid.setPaintEnabled(0);
    grid.removeAllRows();
    std::vector<UnshippedOrder> orders;
    marlString error;
    if (!loadUnshippedOrders(orders, error))
        showErrorMessage(error, L"Unshipped Orders");
    for (const UnshippedOrder& order : orders) {
        const int64_t row = grid.sourceAppendRow(0);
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
    if (row < 0 || row >= grid.sourceGetRowCount()) {
        showWarningMessage(L"No order is currently selected", marlString());
        return;
    }
    grid.getValueByColumnName(row, L"orderid", chosenOrderId);
    result = 1;
    closeWindow();
}

void App_UnshippedOrdersDialog::actionPerformed(ActionEvent& event) {
    if (event.getSourceId() == selectButton.getId())
        choose();
    else if (event.getSourceId() == cancelButton.getId())
        onCancel();
}

void App_UnshippedOrdersDialog::mouseClicked(MouseEvent& event) {
    if (event.getSourceId() == grid.getId())
        choose();
}

void App_UnshippedOrdersDialog::onDefaultAction() {
    choose();
}

void App_UnshippedOrdersDialog::onCancel() {
    result = 0;
    closeWindow();
}
