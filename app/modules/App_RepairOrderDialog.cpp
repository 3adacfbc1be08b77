#include "App_RepairOrderDialog.h"

#include "CellularReceipt.h"
#include "RepairOrderRecord.h"
#include "StoreReceipt.h"
#include "marlApplication.h"
#include "marlDates.h"
#include "marlNumberText.h"
#include "marlReceiptLayout.h"
#include "marlTablePanel.h"

namespace {
const wchar_t* const kStatuses[] = {L"Not Started", L"In Progress", L"Repaired", L"Cannot Repair",
                                    L"Returned To Owner"};
}

App_RepairOrderDialog::App_RepairOrderDialog(const marlString& orderId) : CellularFormDialog(orderId) {
    // The passcode is the customer's secret: typed hidden, never shown.
    passcodeField.setPasswordMode();
    imeiField.setMaxLength(RepairOrderRecord::columnWidth(L"IMEI"));
    telephoneField.setMaxLength(RepairOrderRecord::columnWidth(L"Telephone"));
    passcodeField.setMaxLength(RepairOrderRecord::columnWidth(L"Password"));
    noteArea.setMaxLength(RepairOrderRecord::columnWidth(L"Description"));
    estimateField.setHoldsNumber(1);
    depositField.setHoldsNumber(1);
    for (const wchar_t* status : kStatuses)
        statusBox.addItem(status, status, 0);
}

App_RepairOrderDialog::~App_RepairOrderDialog() = default;

App_RepairOrderDialog::Texts App_RepairOrderDialog::texts() const {
    return {L"Repair Order Entry", L"Repair Order ID:",
            L"Find Repair Order",  L"Please enter the repair order id and press Find again",
            L"Order not found",    550};
}

int App_RepairOrderDialog::layRowsBeforeDate(marlTablePanel& panel, int row) {
    // The date of a repair order is the day the handset came in, not a payment's.
    dateLabel.setText(L"Order Date:");
    passcodeLabel.setText(L"Telephone Password:");
    panel.addRow(25, -1);
    panel.addComponent(&passcodeLabel, 0, row, 1, 1, -1);
    panel.addComponent(&passcodeField, 1, row, 1, 1, -1);
    return row + 1;
}

int App_RepairOrderDialog::layRowsAfterDate(marlTablePanel& panel, int row) {
    estimateLabel.setText(L"Estimated Repair Amount:");
    depositLabel.setText(L"Deposit Amount:");
    panel.addRow(25, -1);
    panel.addRow(25, -1);
    panel.addComponent(&estimateLabel, 0, row, 1, 1, -1);
    panel.addComponent(&estimateField, 1, row, 1, 1, -1);
    panel.addComponent(&depositLabel, 0, row + 1, 1, 1, -1);
    panel.addComponent(&depositField, 1, row + 1, 1, 1, -1);
    return row + 2;
}

int App_RepairOrderDialog::layRowsAfterNote(marlTablePanel& panel, int row) {
    statusLabel.setText(L"Repair Status:");
    returnedBox.setText(L"Returned to Owner");
    returnedDateLabel.setText(L"Returned to Owner on:");
    for (int height : {25, 25, 25, 10, 30})
        panel.addRow(height, -1);
    panel.addComponent(&statusLabel, 0, row, 1, 1, -1);
    panel.addComponent(&statusBox, 1, row, 2, 1, -1);
    panel.addComponent(&returnedBox, 1, row + 1, 2, 1, -1);
    panel.addComponent(&returnedDateLabel, 0, row + 2, 1, 1, -1);
    panel.addComponent(&returnedDateSelector, 1, row + 2, 2, 1, -1);
    return row + 4;
}

void App_RepairOrderDialog::setOwnFieldsEnabled(int flag) {
    passcodeField.setEnabled(flag);
    estimateField.setEnabled(flag);
    depositField.setEnabled(flag);
    statusBox.setEnabled(1);
    returnedBox.setEnabled(1);
    returnedDateSelector.setEnabled(1);
}

int App_RepairOrderDialog::loadRecord(const marlString& id) {
    RepairOrderRecord order;
    if (!order.loadByNativeId(id))
        return 0;
    idField.setText(id);
    carrierId = order.CarrierID;
    customerId = order.CustomerID;
    imeiField.setText(order.IMEI);
    telephoneField.setText(order.Telephone);
    passcodeField.setText(order.Password);
    noteArea.setText(order.Description);
    dateSelector.setDate(order.EntryDate);
    statusBox.setSelectedIndex(-1);
    statusBox.selectItemByKey(order.RepairStatus);
    estimateField.setText(marlString::fromDouble(order.EstimatedRepairAmount, 2));
    depositField.setText(marlString::fromDouble(order.PaymentAmount, 2));
    returnedDateSelector.setDate(order.ReturnedToOwnerDate);
    returnedBox.setChecked(order.ReturnedToOwner ? 1 : 0);
    recordUid = order.marluid;
    showNames();
    return 1;
}

int App_RepairOrderDialog::saveRecord(marlString& message, marlString& uid, marlString& nativeId) {
    double estimate = 0.0;
    double deposit = 0.0;
    if (!readNumberField({L"Estimated Repair Amount", false, true}, estimateField.getValue(), estimate,
                         message) ||
        !readNumberField({L"Deposit Amount", false, true}, depositField.getValue(), deposit, message))
        return 0;
    RepairOrderRecord order;
    order.clear();
    if (!recordUid.isEmpty() && !order.loadByUid(recordUid))
        return -1;
    order.CarrierID = carrierId;
    order.CustomerID = customerId;
    order.EmployeeID = marlApplication::getInstance().getLoggedInUserId();
    order.IMEI = imeiField.getText();
    order.Telephone = telephoneField.getText();
    order.Password = passcodeField.getText();
    order.Description = noteArea.getText();
    order.EntryDate = dateSelector.getDate();
    order.RepairStatus = statusBox.getSelectedKey();
    order.EstimatedRepairAmount = roundToDecimals(estimate, 2);
    order.PaymentAmount = roundToDecimals(deposit, 2);
    order.ReturnedToOwner = returnedBox.isChecked() ? 1 : 0;
    // A handset still in the shop has no return date.
    order.ReturnedToOwnerDate = order.ReturnedToOwner ? returnedDateSelector.getDate() : marlString();
    if (order.ReturnedToOwner)
        order.RepairStatus = L"Returned To Owner";
    if (!order.save(message))
        return 0;
    uid = order.marluid;
    nativeId = order.NativeID;
    return 1;
}

void App_RepairOrderDialog::printReceipt(const marlString& id) {
    printRepairOrderReceipt(id);
}

void printRepairOrderReceipt(const marlString& orderId) {
    RepairOrderRecord order;
    if (orderId.isEmpty() || !order.loadByNativeId(orderId))
        return;
    marlReceiptLayout layout;
    if (!beginStoreReceipt(layout, L"Repair Order Receipt", order.NativeID))
        return;
    layout.addField(L"Repair Order ID:", order.NativeID);
    layout.addField(L"Carrier:", carrierNameOf(order.CarrierID));
    layout.addField(L"Customer:", customerNameOf(order.CustomerID));
    layout.addField(L"Employee:", employeeNameOf(order.EmployeeID));
    layout.addField(L"Order Date: ", formatDateForDisplay(order.EntryDate));
    layout.addField(L"IMEI:", order.IMEI);
    layout.addField(L"Mobile Number:", order.Telephone);
    addRepairOrderState(layout, order);
    finishStoreReceipt(layout);
}
