#include "App_PaymentHistoryDialog.h"

#include "CardPaymentAuthorization.h"
#include "CustomerRecord.h"
#include "EmployeePermissionsRecord.h"
#include "LayawayRecord.h"
#include "OrderHeaderRecord.h"
#include "OrderPaymentRecord.h"
#include "PaymentMethodRecord.h"
#include "RecordSelector.h"
#include "RecordStore.h"
#include "RecordTransaction.h"
#include "RecordsetHandle.h"
#include "UserRights.h"
#include "marlApplication.h"
#include "marlCalendarDialogs.h"
#include "marlDates.h"
#include "marlMessageBox.h"
#include "marlPaymentGatewayHelper.h"
#include "marlTablePanel.h"

namespace {

marlString imageFile(const wchar_t* name) {
    return marlApplication::getInstance().getImagesFolder() + L"/" + name;
}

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

App_PaymentHistoryDialog::App_PaymentHistoryDialog() {
    createControls();
}

App_PaymentHistoryDialog::~App_PaymentHistoryDialog() = default;

void App_PaymentHistoryDialog::createControls() {
    customerButton.setText(L"Filter By Customer");
    customerButton.setImage(imageFile(L"select.gif"), 1);
    dateButton.setText(L"Filter By Date");
    dateButton.setImage(imageFile(L"calendar.gif"), 1);
    clearButton.setText(L"Clear Filters");
    clearButton.setImage(imageFile(L"clear.gif"), 1);
    clearButton.setEnabled(0);
    deleteButton.setText(L"Delete");
    deleteButton.setImage(imageFile(L"delete.gif"), 1);
    deleteButton.setSinglePress(1);
    closeButton.setText(L"Close");
    closeButton.setImage(imageFile(L"close.gif"), 1);
    customerLabel.setText(L"Customer:");
    fromLabel.setText(L"From Date:");
    toLabel.setText(L"To Date:");
    for (marlLabel* label : {&customerValue, &fromValue, &toValue})
        label->setFrameShown(1);
    grid.setTitle(L"Payment History");
    grid.setRowHeaderShown(0);
}

void App_PaymentHistoryDialog::windowCreated(WindowEvent&) {
    setSize(1400, 800);
    setTitle(L"Payment History");
    setCentered(1);
    accepted = 0;
    for (marlButton* button : {&customerButton, &dateButton, &clearButton, &deleteButton, &closeButton})
        button->setActionHandler(this);
    if (marlTablePanel* panel = getContentPanel()) {
        const int F = marlTablePanel::FILL;
        panel->setMargins(20, 15, 20, 15);
        for (int width : {80, 250, 160, 160, 80, 120, 80, 120, 130})
            panel->addColumn(width, -1);
        panel->addColumn(F, -1);
        panel->addRow(30, -1);
        panel->addRow(10, -1);
        panel->addRow(F, -1);
        panel->addRow(10, -1);
        panel->addRow(30, -1);
        panel->addComponent(&customerLabel, 0, 0, 1, 1, -1);
        panel->addComponent(&customerValue, 1, 0, 1, 1, -1);
        panel->addComponent(&customerButton, 2, 0, 1, 1, -1);
        panel->addComponent(&dateButton, 3, 0, 1, 1, -1);
        panel->addComponent(&fromLabel, 4, 0, 1, 1, -1);
        panel->addComponent(&fromValue, 5, 0, 1, 1, -1);
        panel->addComponent(&toLabel, 6, 0, 1, 1, -1);
        panel->addComponent(&toValue, 7, 0, 1, 1, -1);
        panel->addComponent(&clearButton, 8, 0, 1, 1, -1);
        panel->addComponent(&grid, 0, 2, 10, 1, -1);
        panel->addComponent(&deleteButton, 0, 4, 2, 1, -1);
        panel->addComponent(&closeButton, 8, 4, 1, 1, -1);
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

void App_PaymentHistoryDialog::actionPerformed(ActionEvent& event) {
    const int64_t source = event.getSourceId();
    if (source == closeButton.getId()) {
        onCancel();
    } else if (source == customerButton.getId()) {
        RecordSelector selector;
        marlString uid;
        marlString name;
        CustomerRecord customer;
        if (selector.SelectCustomer(this, uid, name, 0, 0, 0, 0) && customer.loadByUid(uid))
            setCustomerFilter(customer.marluid, customer.Name);
    } else if (source == dateButton.getId()) {
        marlString from;
        marlString to;
        if (marlGetDateRangeDialog::askDateRange(this, from, to, L"Date Range"))
            setDateFilter(from, to);
    } else if (source == clearButton.getId()) {
        clearFilters();
    } else if (source == deleteButton.getId()) {
        deletePayment();
    }
}

void App_PaymentHistoryDialog::setCustomerFilter(const marlString& customerUid, const marlString& name) {
    customerFilter = customerUid;
    customerValue.setText(name);
    clearButton.setEnabled(1);
    reloadPayments();
}

void App_PaymentHistoryDialog::setDateFilter(const marlString& fromDate, const marlString& toDate) {
    fromDateFilter = fromDate;
    toDateFilter = toDate;
    fromValue.setText(formatDateForDisplay(fromDate));
    toValue.setText(formatDateForDisplay(toDate));
    clearButton.setEnabled(1);
    reloadPayments();
}

void App_PaymentHistoryDialog::clearFilters() {
    customerFilter = fromDateFilter = toDateFilter = marlString();
    for (marlLabel* label : {&customerValue, &fromValue, &toValue})
        label->setText(marlString());
    clearButton.setEnabled(0);
    reloadPayments();
}

void App_PaymentHistoryDialog::reloadPayments() {
    setCursor(4);
    grid.setPaintEnabled(0);
    grid.reset();
    grid.setTitle(L"Payment History");
    grid.setRowHeaderShown(0);
    const marlColor none;
    auto column = [&](const wchar_t* name, const wchar_t* caption, int width, int alignment, int type) {
        grid.addColumn(name, caption, width, alignment, 0, type, marlString(), 0, 0, none, none, 1, 0, 0, 0,
                       0, marlString(), marlString(), 0);
    };
    column(L"CustomerID", L"Customer", 2, 0, 2);
    grid.setColumnLookup(L"CustomerID", L"Customer", L"marluid", L"Name");
    column(L"PaymentAmount", L"Payment<br>Amount", 1, 2, 18);
    column(L"PaymentDate", L"Payment Date", 1, 0, 7);
    column(L"PaymentMethodName", L"Payment Method", 1, 0, 1);
    // The values reach the query as bound values, never as SQL text.
    if (!customerFilter.isEmpty())
        grid.addFilter(L"CustomerID", L"=", customerFilter, 0, 0);
    if (!fromDateFilter.isEmpty())
        grid.addFilter(L"PaymentDate", L">=", fromDateFilter, 0, 0);
    if (!toDateFilter.isEmpty())
        grid.addFilter(L"PaymentDate", L"<=", toDateFilter, 0, 0);
    grid.openRecordset(OrderPaymentRecord::tableName(), L"UpdateDatetime", 0);
    grid.setPaintEnabled(1);
    grid.repaint();
    setCursor(0);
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
    if (askQuestion(L"The payment will be deleted permanently, are you sure you want to delete the selected "
                    L"payment?",
                    L"Confirm Deletion", 5) != 1)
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
        if (transaction.isActive() && OrderPaymentRecord::remove(payment.marluid) &&
            (orderId.isEmpty() || refreshOrderPaymentsTotal(orderId)) &&
            refreshLayawayPaymentsTotal(trimmedText(payment.LayawayItemID)))
            deleted = transaction.commit();
    }
    reloadPayments();
    return deleted;
}
