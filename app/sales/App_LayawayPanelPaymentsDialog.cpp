#include "App_LayawayPanelPaymentsDialog.h"

#include <cmath>

#include "App_PaymentDialog.h"
#include "CardPaymentAuthorization.h"
#include "EmployeePermissionsRecord.h"
#include "IDatabase.h"
#include "OrderPaymentRecord.h"
#include "PaymentMethodRecord.h"
#include "RecordStore.h"
#include "RecordTransaction.h"
#include "RecordsetHandle.h"
#include "ShellImages.h"
#include "UserRights.h"
#include "marlApplication.h"
#include "marlCardText.h"
#include "marlDates.h"
#include "marlMessageBox.h"
#include "marlTablePanel.h"

namespace {

// The stored payment with that key, of any location's rows this screen may see.
int loadPayment(const marlString& uid, OrderPaymentRecord& payment) {
    RecordsetHandle recordset(RecordStore::database());
    if (RecordStore::openMatching(recordset, OrderPaymentRecord::tableName(), RecordScope::Location,
                                  {ColumnValuePair(marlString(L"marluid"), uid)}) != RecordLookup::Found)
        return 0;
    return payment.readFrom(recordset.id());
}

} // namespace

App_LayawayPanelPaymentsDialog::App_LayawayPanelPaymentsDialog(const marlString& id) : itemId(id) {
    buildPaymentsGrid();
}

App_LayawayPanelPaymentsDialog::~App_LayawayPanelPaymentsDialog() = default;

void App_LayawayPanelPaymentsDialog::buildPaymentsGrid() {
    paymentsGrid.setTitle(L"SELECTED LAYAWAY ITEM PAYMENTS");
    paymentsGrid.setRowHeaderShown(0);
    paymentsGrid.addColumn({.name = L"PaymentType", .caption = L"Payment Type", .width = 2});
    paymentsGrid.addColumn({.name = L"PaymentReference", .caption = L"Reference#", .width = 2});
    paymentsGrid.addColumn(
        {.name = L"PaymentAmount", .caption = L"Amount", .alignment = AlignRight, .type = kGridAmount});
    paymentsGrid.addColumn({.name = L"itemid",
                            .caption = L"paymentid",
                            .alignment = AlignRight,
                            .type = kGridAmount,
                            .visible = 0});
    if (itemId.isEmpty())
        return;
    if (!item.loadByUid(itemId)) {
        itemId = marlString();
        ::showWarningMessage(nullptr, L"Invalid Layaway Item ID", L"Layaway Payments");
        return;
    }
    loadPayments();
    paymentsGrid.setAddRowButtonShown(1);
    paymentsGrid.setDeleteRowButtonShown(1);
    paymentsGrid.setAction([this](ActionEvent& event) {
        if (paymentsGrid.isAddRowAction(event.getActionText1()))
            addPayment();
        else if (paymentsGrid.isDeleteRowAction(event.getActionText1()))
            deletePayment();
    });
}

void App_LayawayPanelPaymentsDialog::windowCreated(WindowEvent&) {
    setTitle(L"Layway");
    setSize(800, 500);
    setCentered(1);
    setHandlesEscapeKey(1);
    result = 0;
    // Only what happens while the dialog is open is reported to the opener.
    paymentsChanged = 0;
    closeButton.setText(L"Close");
    closeButton.setImage(shellImagePath(L"close.gif"), 0);
    closeButton.setAction([this] { cancelAndClose(); });
    if (marlTablePanel* content = getContentPanel()) {
        content->setMargins(20, 20, 20, 20);
        content->addColumn(marlTablePanel::FILL, -1);
        content->addColumn(120, -1);
        content->addColumn(120, -1);
        content->addRow(marlTablePanel::FILL, -1);
        content->addRow(15, -1);
        content->addRow(30, -1);
        content->addComponent(&paymentsGrid, 0, 0, 3, 1, -1);
        content->addComponent(&closeButton, 2, 2, 1, 1, -1);
    }
}

int App_LayawayPanelPaymentsDialog::loadPayments() {
    if (itemId.isEmpty())
        return 0;
    setCursor(CursorWait);
    paymentsGrid.setPaintEnabled(0);
    paymentsGrid.removeAllRows();
    RecordLookup lookup = RecordLookup::Failed;
    {
        RecordsetHandle recordset(RecordStore::database());
        lookup = RecordStore::openMatching(recordset, OrderPaymentRecord::tableName(), RecordScope::Location,
                                           {ColumnValuePair(marlString(L"LayawayItemID"), itemId)});
        if (lookup == RecordLookup::Found) {
            do {
                OrderPaymentRecord payment;
                payment.readFrom(recordset.id());
                const int64_t row = paymentsGrid.sourceAppendRow(0);
                if (row < 0)
                    break;
                // A card's number is shown by its last four only.
                const bool card =
                    payment.PaymentType.equalsIgnoreCase(PaymentMethodRecord::paymentTypeCreditCard());
                paymentsGrid.setValueAt(row, L"PaymentType", payment.PaymentMethodName);
                paymentsGrid.setValueAt(row, L"PaymentReference",
                                        card ? maskCardNumber(payment.PaymentReferenceNo)
                                             : payment.PaymentReferenceNo);
                paymentsGrid.setValueAt(row, L"PaymentAmount",
                                        marlString::fromDouble(payment.PaymentAmount, 2));
                paymentsGrid.setValueAt(row, L"itemid", payment.marluid);
                paymentsGrid.sourceCommitRow();
            } while (recordset.database()->RecordsetMoveNext(recordset.id()));
        }
    }
    // Payments that cannot be read are not taken for none: the stored total stays as it is.
    if (lookup != RecordLookup::Failed)
        updatePaymentsTotal();
    paymentsGrid.setTitle(L"[" + item.Name + L"] Payments / Remaining Balance = [" +
                          marlString::fromDouble(item.ItemTotal - item.PaymentsTotal, 2) + L"]");
    paymentsGrid.setPaintEnabled(1);
    setCursor(CursorArrow);
    return 1;
}

void App_LayawayPanelPaymentsDialog::updatePaymentsTotal() {
    if (itemId.isEmpty())
        return;
    const double stored = item.PaymentsTotal;
    double sum = 0.0;
    const int64_t rows = paymentsGrid.sourceGetRowCount();
    for (int64_t row = 0; row < rows; ++row) {
        marlString amount;
        paymentsGrid.getValueByColumnName(row, L"PaymentAmount", amount);
        sum += amount.toDouble(-1);
    }
    item.PaymentsTotal = roundToDecimals(sum, 2);
    // A stored total that differs is put right from the stored payments, in one statement; a
    // cent's difference is not rewritten.
    if (std::fabs(stored - item.PaymentsTotal) > 0.01 + 1e-9) {
        marlString error;
        if (item.storePaymentsTotal(error))
            paymentsChanged = 1;
    }
}

void App_LayawayPanelPaymentsDialog::addPayment() {
    if (itemId.isEmpty())
        return;
    if (!(item.ItemTotal - item.PaymentsTotal > 0.01 + 1e-9)) {
        ::showErrorMessage(this, L"This layway item has already been paid in full", L"No balance is due");
        return;
    }
    OrderPaymentRecord payment;
    if (!App_PaymentDialog::askPayment(this, 0.0, payment, marlString(),
                                       roundToDecimals(item.ItemTotal - item.PaymentsTotal, 2)))
        return;
    payment.CustomerID = item.CustomerID;
    payment.EmployeeID = marlApplication::getInstance().getLoggedInUserId();
    payment.LayawayItemID = item.marluid;
    getTodayDate(payment.PaymentDate);
    // The payment and the item's total are stored together or not at all.
    marlString error;
    int saved = 0;
    bool aboveBalance = false;
    {
        LayawayRecord updated = item;
        RecordTransaction transaction(RecordStore::database());
        // Another station's payment since the dialog opened counts: the stored ones decide, read
        // once the item's row is held, so that one being stored meanwhile is waited for.
        double paid = 0.0;
        if (transaction.isActive() && lockLayawayItem(item.marluid) &&
            sumLayawayPayments(item.marluid, paid, error)) {
            const double owed = roundToDecimals(item.ItemTotal - paid, 2);
            if (payment.PaymentAmount > owed + 0.001) {
                aboveBalance = true;
                error = paymentAboveBalanceText(owed);
            } else if (payment.save(error) && updated.storePaymentsTotal(error)) {
                saved = transaction.commit();
            }
        }
        if (saved)
            item = updated;
    }
    if (!saved) {
        if (error.isEmpty())
            RecordStore::failWithDatabaseError(error);
        // The card is not charged for a payment that was not stored.
        voidCardAuthorization(this, payment);
        ::showErrorMessage(this, error, L"Error saving the new layway payment");
        // The list shows the payments that made the balance smaller.
        if (aboveBalance)
            loadPayments();
        return;
    }
    paymentsChanged = 1;
    loadPayments();
}

void App_LayawayPanelPaymentsDialog::deletePayment() {
    // Deleting a payment is governed by a permission of its own, read at each press.
    if (!getUserRights().EditPayments) {
        ::showErrorMessage(this, kUnauthorizedText, kUnauthorizedTitle);
        return;
    }
    const int64_t row = paymentsGrid.getSelectedRow();
    if (row < 0) {
        ::showWarningMessage(this, L"Please select the payment yopu wish to delete", marlString());
        return;
    }
    if (::askQuestion(this, L"Are you sure you want to delete the selected payment?", L"Confirm Deletion",
                      QuestionYesNo) != AnswerYes)
        return;
    marlString uid;
    paymentsGrid.getValueByColumnName(row, L"itemid", uid);
    OrderPaymentRecord payment;
    if (uid.isEmpty() || !loadPayment(uid, payment)) {
        ::showErrorMessage(this, L"Error retrieving the selected payment id", marlString());
        return;
    }
    // What the deletion refuses is asked before the card's authorisation is released.
    marlString refusal;
    if (!OrderPaymentRecord::removalRefusal(payment.marluid, refusal)) {
        ::showErrorMessage(this, L"Error retrieving the selected payment info", marlString());
        return;
    }
    if (!refusal.isEmpty()) {
        ::showErrorMessage(this, refusal, L"Error deleting selected payment");
        return;
    }
    // A card payment goes only once its authorisation is released: the gateway's reason
    // otherwise, and nothing deleted.
    if (!voidCardAuthorization(this, payment))
        return;
    int deleted = 0;
    {
        LayawayRecord updated = item;
        marlString error;
        RecordTransaction transaction(RecordStore::database());
        if (transaction.isActive() && OrderPaymentRecord::remove(payment.marluid, &refusal) &&
            updated.storePaymentsTotal(error))
            deleted = transaction.commit();
        if (deleted)
            item = updated;
    }
    if (!deleted) {
        // A refusal that came about since the check says its reason; anything else the database's.
        marlString error = refusal;
        if (error.isEmpty())
            RecordStore::failWithDatabaseError(error);
        ::showErrorMessage(this, error, L"Error deleting selected payment");
        return;
    }
    paymentsChanged = 1;
    loadPayments();
}

void App_LayawayPanelPaymentsDialog::cancelAndClose() {
    result = 0;
    closeWindow();
}

void App_LayawayPanelPaymentsDialog::onDefaultAction() {
    cancelAndClose();
}

void App_LayawayPanelPaymentsDialog::onCancel() {
    cancelAndClose();
}

// Each control carries its own command.
void App_LayawayPanelPaymentsDialog::actionPerformed(ActionEvent&) {}
