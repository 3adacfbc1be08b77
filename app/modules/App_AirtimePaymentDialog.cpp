/*
 * Supplies the airtime part of the form that CellularFormDialog runs: the amount and confirmation
 * rows, and the copying between the controls and an AirtimePaymentRecord. loadRecord puts a stored
 * payment on the controls and keeps its key in recordUid, and saveRecord looks at that key to
 * choose between updating that payment and starting from a cleared record. The receipt is printed
 * from an id alone: the payment is read again, so the paper shows what is stored and not what the
 * controls hold.
 */
#include "App_AirtimePaymentDialog.h"

#include "AirtimePaymentRecord.h"
#include "CellularReceipt.h"
#include "StoreReceipt.h"
#include "marlApplication.h"
#include "marlDates.h"
#include "marlNumberText.h"
#include "marlReceiptLayout.h"
#include "marlTablePanel.h"

App_AirtimePaymentDialog::App_AirtimePaymentDialog(const marlString& paymentId)
    : CellularFormDialog(paymentId) {
    // The limits are taken from the columns that saveRecord fills, so typed text cannot outgrow
    // them.
    imeiField.setMaxLength(AirtimePaymentRecord::columnWidth(L"IMEI"));
    telephoneField.setMaxLength(AirtimePaymentRecord::columnWidth(L"Telephone"));
    noteArea.setMaxLength(AirtimePaymentRecord::columnWidth(L"Description"));
    confirmationField.setMaxLength(AirtimePaymentRecord::columnWidth(L"ReferenceNumber"));
    amountField.setHoldsNumber(1);
}

App_AirtimePaymentDialog::~App_AirtimePaymentDialog() = default;

App_AirtimePaymentDialog::Texts App_AirtimePaymentDialog::texts() const {
    return {L"Airtime Payment Entry", L"Payment ID:",
            L"Find Payment",          L"Please enter the payment id and press Find again",
            L"Payment not found",     450};
}

int App_AirtimePaymentDialog::layRowsBeforeDate(marlTablePanel&, int row) {
    return row;
}

int App_AirtimePaymentDialog::layRowsAfterDate(marlTablePanel& panel, int row) {
    amountLabel.setText(L"Payment Amount:");
    panel.addRow(25, -1);
    panel.addComponent(&amountLabel, 0, row, 1, 1, -1);
    panel.addComponent(&amountField, 1, row, 1, 1, -1);
    return row + 1;
}

// Three rows are added, and the first, 10 high, holds no component. With row 8 the caption goes to
// row 9, the label and field go to row 10, and 10 is returned: the last row used, whereas
// layRowsAfterDate returns the row after its last.
int App_AirtimePaymentDialog::layRowsAfterNote(marlTablePanel& panel, int row) {
    confirmationCaption.setText(L"Confirmation number for a Processed payment");
    confirmationLabel.setText(L"Carrier Confirmation#:");
    panel.addRow(10, -1);
    panel.addRow(30, -1);
    panel.addRow(30, -1);
    panel.addComponent(&confirmationCaption, 1, row + 1, 4, 1, -1);
    panel.addComponent(&confirmationLabel, 0, row + 2, 1, 1, -1);
    panel.addComponent(&confirmationField, 1, row + 2, 2, 1, -1);
    return row + 2;
}

void App_AirtimePaymentDialog::setOwnFieldsEnabled(int flag) {
    amountField.setEnabled(flag);
    // Stays enabled whatever the flag says, because the carrier's number is entered later, on a
    // payment that already exists.
    confirmationField.setEnabled(1);
}

int App_AirtimePaymentDialog::loadRecord(const marlString& id) {
    AirtimePaymentRecord payment;
    // Leaves before any control is touched, so an unknown id does not disturb what the form shows.
    if (!payment.loadByNativeId(id))
        return 0;
    idField.setText(id);
    carrierId = payment.CarrierID;
    customerId = payment.CustomerID;
    imeiField.setText(payment.IMEI);
    telephoneField.setText(payment.Telephone);
    noteArea.setText(payment.Description);
    confirmationField.setText(payment.ReferenceNumber);
    dateSelector.setDate(payment.EntryDate);
    amountField.setText(marlString::fromDouble(payment.PaymentAmount, 2));
    // From here on saveRecord updates this payment instead of making another.
    recordUid = payment.marluid;
    showNames();
    return 1;
}

// Returns 1 when saved, 0 when the amount or the save is refused, and -1 when the payment being
// edited can no longer be loaded. message is handed only to the two steps behind 0, so -1 comes
// without a text. uid and nativeId are set only on 1.
int App_AirtimePaymentDialog::saveRecord(marlString& message, marlString& uid, marlString& nativeId) {
    double amount = 0.0;
    if (!readNumberField({L"Payment Amount", false, true}, amountField.getValue(), amount, message))
        return 0;
    AirtimePaymentRecord payment;
    payment.clear();
    // Loading the stored row first keeps the columns this form does not set; a new payment has no
    // key and goes on with the cleared record.
    if (!recordUid.isEmpty() && !payment.loadByUid(recordUid))
        return -1;
    payment.CarrierID = carrierId;
    payment.CustomerID = customerId;
    // Written on updates too, so the payment names whoever saved it last.
    payment.EmployeeID = marlApplication::getInstance().getLoggedInUserId();
    payment.IMEI = imeiField.getText();
    payment.Telephone = telephoneField.getText();
    payment.Description = noteArea.getText();
    payment.ReferenceNumber = confirmationField.getText();
    payment.EntryDate = dateSelector.getDate();
    // Stores the same two decimals that loadRecord and the receipt show: 12.346 is saved as 12.35.
    payment.PaymentAmount = roundToDecimals(amount, 2);
    if (!payment.save(message))
        return 0;
    uid = payment.marluid;
    nativeId = payment.NativeID;
    return 1;
}

void App_AirtimePaymentDialog::printReceipt(const marlString& id) {
    printAirtimePaymentReceipt(id);
}

void printAirtimePaymentReceipt(const marlString& paymentId) {
    AirtimePaymentRecord payment;
    if (paymentId.isEmpty() || !payment.loadByNativeId(paymentId))
        return;
    marlReceiptLayout layout;
    if (!beginStoreReceipt(layout, L"Airtime Payment Receipt", payment.NativeID))
        return;
    layout.addField(L"Carrier:", carrierNameOf(payment.CarrierID));
    layout.addField(L"Customer:", customerNameOf(payment.CustomerID));
    layout.addField(L"Employee:", employeeNameOf(payment.EmployeeID));
    layout.addField(L"Payment Date: ", formatDateForDisplay(payment.EntryDate));
    layout.addField(L"IMEI:", payment.IMEI);
    layout.addField(L"Mobile Number:", payment.Telephone);
    layout.addField(L"Payment Amount:", marlString::fromDouble(payment.PaymentAmount, 2));
    // A payment the carrier has not confirmed yet prints without this line.
    if (!payment.ReferenceNumber.isEmpty())
        layout.addField(L"Carrier Confimation:", payment.ReferenceNumber);
    layout.addNote(L"Note:", payment.Description);
    finishStoreReceipt(layout);
}
