/*
 * Divides an overpayment between change for the customer and a tip for an employee. It starts with
 * the whole excess as refund, and an edit of either amount recomputes the other, so the two keep
 * adding up to the excess. Confirming checks both amounts, and the employee when there is a tip,
 * before it publishes the results and closes. Results count only while the accepted flag is set.
 */
#include "App_OverPaymentAllocationDialog.h"

#include "EmployeeRecord.h"
#include "IDatabase.h"
#include "RecordStore.h"
#include "RecordsetHandle.h"
#include "marlNumberEntry.h"
#include "marlTablePanel.h"

App_OverPaymentAllocationDialog::App_OverPaymentAllocationDialog(double amountDue, double amountPaid) {
    setTitle(L"Overpayment Allocation");
    setSize(450, 280);
    setCentered(1);
    tipField.setHoldsNumber(1);
    refundField.setHoldsNumber(1);
    balanceField.setText(marlString::fromDouble(amountDue, 2));
    paidField.setText(marlString::fromDouble(amountPaid, 2));
    // With 40.00 due and 50.00 paid the refund starts at 10.00. The change actions are not
    // attached until windowCreated, so filling this field here leaves the tip field empty.
    refundField.setText(
        marlString::fromDouble(paidField.getText().toDouble(-1) - balanceField.getText().toDouble(-1), 2));
}

App_OverPaymentAllocationDialog::~App_OverPaymentAllocationDialog() = default;

void App_OverPaymentAllocationDialog::windowCreated(WindowEvent&) {
    accepted = 0;
    balanceLabel.setText(L"Balance:");
    paidLabel.setText(L"Over-Payment Amount:");
    refundLabel.setText(L"Refund Amount:");
    tipLabel.setText(L"Tip (Gratuity) Amount:");
    employeeLabel.setText(L"Assign Tip to Employee:");
    okButton.setText(L"OK");
    cancelButton.setText(L"Cancel");
    okButton.setSinglePress(1);
    okButton.setAction([this] { confirm(); });
    cancelButton.setAction([this] { cancel(); });
    // The two amounts that define the excess are locked, as fillOtherPart reads them back from
    // their fields on each edit.
    balanceField.setEnabled(0);
    paidField.setEnabled(0);
    tipField.setChangeAction([this](ChangeEvent&) { fillOtherPart(tipField, refundField); });
    refundField.setChangeAction([this](ChangeEvent&) { fillOtherPart(refundField, tipField); });
    if (marlTablePanel* panel = getContentPanel()) {
        panel->setMargins(20, 15, 20, 15);
        panel->addColumn(170, -1);
        panel->addColumn(marlTablePanel::FILL, -1);
        panel->addColumn(marlTablePanel::FILL, -1);
        for (int height : {25, 25, 25, 25, 25, 10, 30})
            panel->addRow(height, -1);
        panel->addComponent(&balanceLabel, 0, 0, 1, 1, -1);
        panel->addComponent(&balanceField, 1, 0, 1, 1, -1);
        panel->addComponent(&paidLabel, 0, 1, 1, 1, -1);
        panel->addComponent(&paidField, 1, 1, 1, 1, -1);
        panel->addComponent(&refundLabel, 0, 2, 1, 1, -1);
        panel->addComponent(&refundField, 1, 2, 1, 1, -1);
        panel->addComponent(&tipLabel, 0, 3, 1, 1, -1);
        panel->addComponent(&tipField, 1, 3, 1, 1, -1);
        panel->addComponent(&employeeLabel, 0, 4, 1, 1, -1);
        panel->addComponent(&employeeBox, 1, 4, 2, 1, -1);
        panel->addComponent(&okButton, 1, 6, 1, 1, -1);
        panel->addComponent(&cancelButton, 2, 6, 1, 1, -1);
    }
    if (refundField.getText().toDouble(-1) >= 0.01)
        setFocusTo(&tipField);
    loadEmployees();
}

void App_OverPaymentAllocationDialog::loadEmployees() {
    employeeBox.removeAllItems();
    RecordsetHandle recordset(RecordStore::database());
    // Without a matching employee the box stays empty, and confirm then refuses any tip of a cent
    // or more.
    if (RecordStore::openMatching(recordset, EmployeeRecord::tableName(), RecordScope::Location, {}) !=
        RecordLookup::Found)
        return;
    IDatabase* db = recordset.database();
    do {
        marlString uid;
        marlString first;
        marlString last;
        db->RecordsetGetColumnValue(recordset.id(), L"marluid", uid);
        db->RecordsetGetColumnValue(recordset.id(), L"FirstName", first);
        db->RecordsetGetColumnValue(recordset.id(), L"LastName", last);
        // The name is only for display; the record's key is what getSelectedKey later returns as
        // the tip's employee.
        employeeBox.addItem(first + L" " + last, uid, 0);
    } while (db->RecordsetMoveNext(recordset.id()));
}

// The tip and refund fields keep each other consistent themselves.
void App_OverPaymentAllocationDialog::dataChanged(ChangeEvent&) {}

// With 10.00 overpaid, typing a tip of 4.00 sets the refund to 6.00. The result is not limited at
// zero: a tip of 12.00 gives a refund of -2.00, which confirm refuses.
void App_OverPaymentAllocationDialog::fillOtherPart(const marlTextField& changed, marlTextField& other) {
    if (m_filling)
        return;
    const double over = paidField.getText().toDouble(-1) - balanceField.getText().toDouble(-1);
    m_filling = 1;
    other.setText(marlString::fromDouble(over - changed.getText().toDouble(-1), 2));
    m_filling = 0;
}

// The buttons carry their own commands.
void App_OverPaymentAllocationDialog::actionPerformed(ActionEvent&) {}

void App_OverPaymentAllocationDialog::onDefaultAction() {
    confirm();
}

void App_OverPaymentAllocationDialog::onCancel() {
    cancel();
}

void App_OverPaymentAllocationDialog::confirm() {
    // A second press or default action after acceptance must not run the checks and close again.
    if (accepted)
        return;
    double typedTip = 0.0;
    double typedRefund = 0.0;
    // A negative is refused below with its own message.
    if (!readNumberEntry(this, {L"Tip (Gratuity) Amount", true, true}, tipField.getText(), typedTip) ||
        !readNumberEntry(this, {L"Refund Amount", true, true}, refundField.getText(), typedRefund))
        return;
    // Rounded to cents first, so that the checks below judge the same amounts that are handed out.
    const double tip = roundToDecimals(typedTip, 2);
    const double refund = roundToDecimals(typedRefund, 2);
    // Neither may pay out more than was over-paid.
    if (tip < 0.0 || refund < 0.0) {
        showErrorMessage(L"Tip and refund cannot be negative", marlString());
        return;
    }
    marlString employee;
    // A tip that rounds to 0.00 needs no employee and leaves the employee key empty, even if one
    // is selected in the box.
    if (tip >= 0.01) {
        employee = employeeBox.getSelectedKey();
        if (employee.isEmpty()) {
            showErrorMessage(L"Please select the employee to whom the tip amount should go",
                             L"Missing Selection");
            return;
        }
    }
    // Written only once every check has passed, so a refused entry leaves the earlier results as
    // they were.
    tipAmount = tip;
    refundAmount = refund;
    tipEmployeeId = employee;
    accepted = 1;
    closeWindow();
}

void App_OverPaymentAllocationDialog::cancel() {
    // The amounts are not reset here; this flag alone marks them as not to be used.
    accepted = 0;
    closeWindow();
}
