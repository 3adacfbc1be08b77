#include "App_PaymentHistoryDialog.h"

#include "CardPaymentAuthorization.h"
#include "EmployeePermissionsRecord.h"
#include "LayawayRecord.h"
#include "OrderHeaderRecord.h"
#include "OrderPaymentRecord.h"
#include "PaymentMethodRecord.h"
#include "RecordStore.h"
#include "RecordTransaction.h"
#include "RecordsetHandle.h"
#include "RefundRecord.h"
#include "SettledSalesSql.h"
#include "UserRights.h"
#include "marlApplication.h"
#include "marlDates.h"
#include "marlMessageBox.h"
#include "marlPaymentGatewayHelper.h"
#include "marlTablePanel.h"

namespace {

marlString trimmedText(marlString text) {
    text.trim();
    return text;
}

// The stored payment, its card fields decrypted as the record reads them.
int loadPayment(const marlString& uid, OrderPaymentRecord& payment) {
    RecordsetHandle recordset(RecordStore::database());
    if (RecordStore::openMatching(recordset, OrderPaymentRecord::tableName(), RecordScope::Location,
                                  {ColumnValuePair(marlString(L"marluid"), uid)}) != RecordLookup::Found)
        return 0;
    return payment.readFrom(recordset.id());
}

} // namespace

App_PaymentHistoryDialog::App_PaymentHistoryDialog()
    : App_HistoryListDialog(L"Customer:", L"Filter By Customer", L"Payment History") {
    setUpButton(deleteButton, L"Delete", L"delete.gif", [this] { deletePayment(); });
    deleteButton.setSinglePress(1);
}

App_PaymentHistoryDialog::~App_PaymentHistoryDialog() = default;

void App_PaymentHistoryDialog::windowCreated(WindowEvent&) {
    setSize(1400, 800);
    setTitle(L"Payment History");
    setCentered(1);
    accepted = 0;
    if (marlTablePanel* panel = getContentPanel()) {
        const int F = marlTablePanel::FILL;
        panel->setMargins(20, 15, 20, 15);
        // The customer's name on a row of its own with its button, the dates under it: so the name
        // has room for itself on a 1024-pixel screen too.
        for (int width : {80, F, 160, 80, 120, 80, 120, 130})
            panel->addColumn(width, -1);
        for (int height : {30, 5, 30, 10, F, 10, 30})
            panel->addRow(height, -1);
        panel->addComponent(&keyLabel, 0, 0, 1, 1, -1);
        panel->addComponent(&keyValue, 1, 0, 1, 1, -1);
        panel->addComponent(&keyButton, 2, 0, 1, 1, -1);
        panel->addComponent(&clearButton, 7, 0, 1, 1, -1);
        panel->addComponent(&dateButton, 2, 2, 1, 1, -1);
        panel->addComponent(&fromLabel, 3, 2, 1, 1, -1);
        panel->addComponent(&fromValue, 4, 2, 1, 1, -1);
        panel->addComponent(&toLabel, 5, 2, 1, 1, -1);
        panel->addComponent(&toValue, 6, 2, 1, 1, -1);
        panel->addComponent(&grid, 0, 4, 8, 1, -1);
        panel->addComponent(&deleteButton, 0, 6, 2, 1, -1);
        panel->addComponent(&closeButton, 7, 6, 1, 1, -1);
    }
}

void App_PaymentHistoryDialog::onDefaultAction() {
    accepted = 1;
    closeWindow();
}

void App_PaymentHistoryDialog::onCancel() {
    accepted = 0;
    closeWindow();
}

// Each button carries its own command.
void App_PaymentHistoryDialog::actionPerformed(ActionEvent&) {}

void App_PaymentHistoryDialog::setCustomerFilter(const marlString& customerUid, const marlString& name) {
    setKeyFilter(customerUid, name);
}

void App_PaymentHistoryDialog::reloadPayments() {
    beginList(L"Payment History");
    grid.addColumn({.name = L"CustomerID", .caption = L"Customer", .width = 2, .type = kGridLookup});
    grid.setColumnLookup(L"CustomerID", L"Customer", L"marluid", L"Name");
    grid.addColumn({.name = L"PaymentAmount",
                    .caption = L"Payment<br>Amount",
                    .alignment = AlignRight,
                    .type = kGridDecimal});
    grid.addColumn({.name = L"PaymentDate", .caption = L"Payment Date", .type = kGridDate});
    grid.addColumn({.name = L"PaymentMethodName", .caption = L"Payment Method"});
    // A payment handed back stays listed as received, marked with the note of the refund that
    // handed it back.
    grid.addColumn({.name = L"marluid", .caption = L"Handed Back", .type = kGridLookup});
    grid.setColumnLookup(L"marluid", RefundRecord::tableName(), L"OrderPaymentID", L"Note", 1);
    // A voided sale's payments were handed back: they are not listed as received.
    grid.addFilter(marlString(), marlString(), settledsql::chargedPayment(), 0, 1);
    openList(OrderPaymentRecord::tableName(), L"CustomerID", L"PaymentDate");
}

int App_PaymentHistoryDialog::deletePayment() {
    // Deleting a payment is governed by a permission of its own.
    if (!getUserRights().EditPayments) {
        showErrorMessage(kUnauthorizedText, kUnauthorizedTitle);
        return 0;
    }
    const int64_t row = grid.getSelectedRow();
    if (row < 0) {
        showWarningMessage(L"No payment is currently selected", marlString());
        return 0;
    }
    marlString uid;
    OrderPaymentRecord payment;
    if (!grid.getValueByColumnName(row, L"marluid", uid) || !loadPayment(uid, payment)) {
        showErrorMessage(L"Error retrieving the selected payment info", marlString());
        return 0;
    }
    // The refund that handed the payment back names it: the payment goes only with that refund.
    marlString handedBackOn;
    const RecordLookup handBack = findPaymentHandBack(payment.marluid, handedBackOn);
    if (handBack == RecordLookup::Failed) {
        showErrorMessage(L"Error retrieving the selected payment info", marlString());
        return 0;
    }
    if (handBack == RecordLookup::Found) {
        showErrorMessage(L"This payment was handed back to the customer on " +
                             formatDateForDisplay(handedBackOn) +
                             L". It cannot be deleted while the refund that handed it back stands.",
                         L"Payment Handed Back");
        return 0;
    }
    // Asked before anything is released at the gateway: the deletion itself refuses the same.
    marlString refusal;
    if (!OrderPaymentRecord::removalRefusal(payment.marluid, refusal)) {
        showErrorMessage(L"Error retrieving the selected payment info", marlString());
        return 0;
    }
    if (!refusal.isEmpty()) {
        showErrorMessage(refusal, L"Payment Cannot Be Deleted");
        return 0;
    }
    if (askQuestion(L"The payment will be deleted permanently, are you sure you want to delete the selected "
                    L"payment?",
                    L"Confirm Deletion", QuestionYesNo) != AnswerYes)
        return 0;
    const marlString orderId = trimmedText(payment.OrderID);
    // Only a payment of an order or of a layaway item is deleted here; an account payment stays,
    // and no void goes out for it.
    if (orderId.isEmpty() && trimmedText(payment.LayawayItemID).isEmpty())
        return 0;
    if (payment.PaymentType.equalsIgnoreCase(PaymentMethodRecord::paymentTypeCreditCard())) {
        if (marlApplication::getInstance().getPaymentGatewayHelper() == nullptr ||
            marlApplication::getInstance().getPaymentGatewayHelper()->getGateway() == nullptr) {
            showErrorMessage(L"Please call SetPaymentGateway in order to do that.",
                             L"Payment Gateway not currently set");
            return 0;
        }
        // The payment goes only once its authorisation is released.
        if (!voidCardAuthorization(this, payment))
            return 0;
    }
    int deleted = 0;
    {
        RecordTransaction transaction(RecordStore::database());
        // The paid order's or layaway item's total follows, in the same transaction.
        if (transaction.isActive() && OrderPaymentRecord::remove(payment.marluid, &refusal) &&
            (orderId.isEmpty() || refreshOrderPaymentsTotal(orderId)) &&
            refreshLayawayPaymentsTotal(trimmedText(payment.LayawayItemID)))
            deleted = transaction.commit();
    }
    // Another station may have settled the order or closed the shift since the question.
    if (!deleted && !refusal.isEmpty())
        showErrorMessage(refusal, L"Payment Cannot Be Deleted");
    reloadPayments();
    return deleted;
}
