// The commands of the customer card: the note and contact data, payments and refunds on the
// account, the history behind each summary figure and the open repair orders.
#include "App_CustomerProfilePanel.h"

#include "App_GeneralRepair.h"
#include "App_PaymentDialog.h"
#include "BusinessQueries.h"
#include "CardPaymentAuthorization.h"
#include "CustomerRecord.h"
#include "EmployeePermissionsRecord.h"
#include "IDatabase.h"
#include "OrderPaymentRecord.h"
#include "QueryViewerDialog.h"
#include "RecordSelector.h"
#include "RecordStore.h"
#include "RecordTransaction.h"
#include "RefundRecord.h"
#include "ShellSlots.h"
#include "UserRights.h"
#include "marlApplication.h"
#include "marlDates.h"

#include <vector>

namespace {

bool isWalkIn(const marlString& id) {
    marlString walkIn;
    getWalkInCustomerId(walkIn);
    return id.equalsIgnoreCase(walkIn);
}

struct ViewerColumn {
    const wchar_t* column;
    const wchar_t* caption;
    int width;
    int kind;
};

struct SummaryDetail {
    const wchar_t* type;
    marlString (*build)(const marlString&, const marlString&, const marlString&, int, int);
    const wchar_t* title;
    std::vector<ViewerColumn> columns;
};

const std::vector<SummaryDetail>& summaryDetails() {
    static const std::vector<SummaryDetail> details = {
        // The balance the customer was brought in with is a row of the list its figure counts it in.
        {L"Sales",
         [](const marlString& id, const marlString& from, const marlString& to, int, int newestFirst) {
             return buildAccountSalesRowsSql(id, from, to, newestFirst);
         },
         L"Customer Sales History",
         {{L"Name", L"Product", 2, kGridText},
          {L"UpdateDateTime", L"Date", 1, kGridDate},
          {L"OrderQuantity", L"Quantity", 1, kGridAmount},
          {L"UnitPrice", L"Unit Price", 1, kGridAmount},
          {L"TaxAmount", L"Tax", 1, kGridAmount},
          {L"DiscountAmount", L"Discount", 1, kGridAmount},
          {L"itemtotal", L"Total", 1, kGridAmount}}},
        {L"Returns",
         buildChargedReturnsSql,
         L"Customer Returns History",
         {{L"ReturnDate", L"Date", 1, kGridDate},
          {L"ProductName", L"Product", 2, kGridText},
          {L"Quantity", L"Quantity", 1, kGridAmount},
          {L"Amount", L"Amount", 1, kGridAmount}}},
        {L"Payments",
         [](const marlString& id, const marlString& from, const marlString& to, int, int newestFirst) {
             return buildAccountPaymentsRowsSql(id, from, to, newestFirst);
         },
         L"Customer Payment History",
         {{L"PaymentDate", L"Date", 1, kGridDate},
          {L"PaymentMethodName", L"Payment Method", 2, kGridText},
          {L"PaymentAmount", L"Amount", 1, kGridAmount}}},
        {L"Refunds",
         buildRefundsSql,
         L"Customer Refund History",
         {{L"RefundDate", L"Date", 1, kGridDate},
          {L"RefundAmount", L"Amount", 1, kGridAmount},
          {L"Note", L"Note", 2, kGridText}}},
    };
    return details;
}

} // namespace

// Each button and grid carries its own command (buildControls).
void App_CustomerProfilePanel::actionPerformed(ActionEvent&) {}

void App_CustomerProfilePanel::refresh() {
    setCursor(CursorWait);
    customerChanged(customerId, marlString(), isWalkIn(customerId) ? 1 : 0);
    setCursor(CursorArrow);
}

void App_CustomerProfilePanel::setFieldsEnabled(int flag) {
    for (marlTextField* field : {&nameField, &address1Field, &address2Field, &telephoneField, &emailField})
        field->setEnabled(flag);
    saveCustomerButton.setEnabled(flag);
}

void App_CustomerProfilePanel::saveNote() {
    if (customerId.isEmpty()) {
        showErrorMessage(L"No customer is currently selected", marlString());
        return;
    }
    if (isWalkIn(customerId)) {
        showWarningMessage(L"You cannot save a note for a walk-in customer", marlString());
        return;
    }
    CustomerRecord customer;
    if (!customer.loadByUid(customerId))
        return;
    customer.Note = noteArea.getText();
    marlString error;
    if (customer.save(error))
        showInfoMessage(L"Note Saved!", marlString());
    else
        showErrorMessage(error, L"Error saving the customer note");
}

void App_CustomerProfilePanel::selectCustomer() {
    RecordSelector selector;
    marlString key;
    marlString text;
    const int offerNew = 1;
    const int offerWalkIn = 0;
    if (!selector.SelectCustomer(this, key, text, offerNew, offerWalkIn, 0, 0))
        return;
    showChosenCustomer(key);
}

void App_CustomerProfilePanel::showChosenCustomer(const marlString& uid) {
    CustomerRecord customer;
    if (!customer.loadByUid(uid))
        return;
    customerId = customer.marluid;
    nameField.setText(customer.Name);
    address1Field.setText(customer.AddressLine1);
    address2Field.setText(customer.AddressLine2);
    telephoneField.setText(customer.Telephone);
    emailField.setText(customer.Email);
    noteArea.setText(customer.Note);
    if (!customerId.isEmpty())
        refresh();
    editCustomerButton.setEnabled(isWalkIn(customerId) ? 0 : 1);
    saveCustomerButton.setEnabled(0);
    addPaymentButton.setEnabled(1);
    // Without the refund form there is nothing to issue a refund with.
    issueRefundButton.setEnabled(shellSlots().refundEntry.get() ? 1 : 0);
}

void App_CustomerProfilePanel::editCustomer() {
    if (customerId.isEmpty()) {
        showErrorMessage(L"No customer is currently selected", marlString());
        return;
    }
    setFieldsEnabled(1);
}

void App_CustomerProfilePanel::saveCustomer() {
    if (customerId.isEmpty()) {
        showErrorMessage(L"No customer is currently selected", marlString());
        return;
    }
    if (isWalkIn(customerId)) {
        showWarningMessage(L"You cannot save the walk-in customer information", marlString());
        return;
    }
    CustomerRecord customer;
    if (!customer.loadByUid(customerId))
        return;
    const marlString name = nameField.getText();
    const marlString line1 = address1Field.getText();
    const marlString line2 = address2Field.getText();
    const marlString telephone = telephoneField.getText();
    const marlString email = emailField.getText();
    const struct {
        const marlString& text;
        const wchar_t* warning;
    } required[] = {
        {name, L"Please enter a valid customer name"},
        {line1, L"Please enter a valid customer address (Line 1)"},
        {line2, L"Please enter a valid customer address (Line 2)"},
    };
    for (const auto& field : required) {
        if (field.text.isEmpty()) {
            showWarningMessage(field.warning, marlString());
            return;
        }
    }
    // Compared exactly (marlString's == ignores letter case): a change of letter case alone is an
    // edit too.
    if (name.str() == customer.Name.str() && line1.str() == customer.AddressLine1.str() &&
        line2.str() == customer.AddressLine2.str() && telephone.str() == customer.Telephone.str() &&
        email.str() == customer.Email.str()) {
        setFieldsEnabled(0);
        return;
    }
    customer.Name = name;
    customer.AddressLine1 = line1;
    customer.AddressLine2 = line2;
    customer.Telephone = telephone;
    customer.Email = email;
    marlString error;
    if (!customer.save(error)) {
        showErrorMessage(error, L"Error saving the customer information");
        return;
    }
    setFieldsEnabled(0);
}

void App_CustomerProfilePanel::addPayment() {
    if (!getUserRights().EditPayments) {
        showErrorMessage(kUnauthorizedText, kUnauthorizedTitle);
        return;
    }
    if (customerId.isEmpty() || isWalkIn(customerId)) {
        showWarningMessage(L"You must first select the customer from whom you received the payment",
                           L"No customer selected");
        return;
    }
    OrderPaymentRecord payment;
    if (!App_PaymentDialog::askPayment(this, 0.0, payment, marlString()))
        return;
    payment.OrderID = marlString();
    payment.CustomerID = customerId;
    payment.EmployeeID = marlApplication::getInstance().getLoggedInUserId();
    getTodayDate(payment.PaymentDate);
    marlString error;
    int saved = 0;
    {
        RecordTransaction transaction(RecordStore::database());
        saved = transaction.isActive() && payment.save(error) && transaction.commit();
    }
    if (!saved) {
        // Nothing was stored, so no hold may stay on the card either.
        releaseCardAuthorization(payment);
        if (error.isEmpty())
            if (IDatabase* db = RecordStore::database())
                db->getLastError(error);
        showErrorMessage(error, L"Error saving the new payment");
        return;
    }
    refresh();
}

void App_CustomerProfilePanel::issueRefund() {
    if (!getUserRights().EditRefunds) {
        showErrorMessage(kUnauthorizedText, kUnauthorizedTitle);
        return;
    }
    if (customerId.isEmpty() || isWalkIn(customerId)) {
        showWarningMessage(L"You must select the customer to whom you wish to issue a refund",
                           L"No customer selected");
        return;
    }
    const RefundEntryFunction& enter = shellSlots().refundEntry.get();
    if (!enter)
        return;
    RefundEntryValues values;
    if (!enter(this, customerId, values))
        return;
    RefundRecord refund;
    refund.CustomerID = values.CustomerID;
    refund.OrderID = marlString();
    refund.RefundDate = values.RefundDate;
    refund.PaymentType = values.PaymentType;
    refund.Note = values.Note;
    refund.RefundAmount = values.RefundAmount;
    marlString error;
    if (!refund.bookHandBack(error)) {
        showErrorMessage(L"Error saving this refund: " + error, marlString());
        return;
    }
    if (!customerId.isEmpty())
        refresh();
}

void App_CustomerProfilePanel::showSummaryDetail() {
    marlString type;
    summaryGrid.getSelectedValueByColumnName(L"Type", type);
    for (const SummaryDetail& detail : summaryDetails()) {
        if (!type.equalsIgnoreCaseChars(detail.type))
            continue;
        const int newestFirst = 1;
        QueryViewerDialog viewer(detail.build(customerId, marlString(), marlString(), 0, newestFirst));
        viewer.setTitle(detail.title);
        for (const ViewerColumn& column : detail.columns)
            viewer.addColumn(column.column, column.caption, column.width, column.kind);
        viewer.showModal(this);
        return;
    }
}

void App_CustomerProfilePanel::openRepairOrder() {
    marlString nativeId;
    repairGrid.getSelectedValueByColumnName(L"itemid", nativeId);
    {
        App_GeneralRepair repair(nativeId, customerId);
        repair.showModal(this);
    }
    if (!customerId.isEmpty())
        refresh();
}
