/*
 * Provides the refund entry form, the refund history window and the functions that open them. The
 * form keeps its values in plain fields: showValues copies them into the controls, checkFields
 * tests what was entered and takeValues copies it back. The history window gets its behaviour from
 * refundsOptions, whose functions create the form, fill it from a RefundRecord, and save or remove
 * that record. runRefundEntry shows the same form but stores nothing; it hands the entered values
 * to its caller.
 */
#include "RefundScreens.h"

#include "CustomerRecord.h"
#include "EmployeePermissionsRecord.h"
#include "PaymentMethodRecord.h"
#include "RecordSelector.h"
#include "RefundRecord.h"
#include "SettledSalesSql.h"
#include "ShellSlots.h"
#include "UserRights.h"
#include "marlApplication.h"
#include "marlDates.h"
#include "marlMessageBox.h"
#include "marlValueTypes.h"

namespace {

// The walk-in customer gets a fixed name without a lookup. The result of getWalkInCustomerId is
// tested first, so that an empty id does not match a walkIn that was never filled. A customer that
// can't be loaded gives an empty name.
marlString customerName(const marlString& id) {
    marlString walkIn;
    if (getWalkInCustomerId(walkIn) && id == walkIn)
        return L"Walk-in Customer";
    CustomerRecord customer;
    return customer.loadByUid(id) ? customer.Name : marlString();
}

// Depends on the row order of layOutFields, where the buttons stand four rows below the first
// fixed row. With both optional rows the button row is 6 and the height (6+4)*25 = 250; with
// neither it is 4 and 200.
int formHeight(int showCustomerRow, int showDateRow) {
    // The button row's index + 4, in rows of 25 pixels.
    const int buttonRow = (showCustomerRow ? 1 : 0) + (showDateRow ? 1 : 0) + 4;
    return (buttonRow + 4) * 25;
}

} // namespace

App_RefundEntryDialog::App_RefundEntryDialog(const marlString& customerId, int customerRow, int dateRow)
    : DatedEntryForm(L"Refund Entry", 500, formHeight(customerRow, dateRow)) {
    // Has to come before the assignments below, because it empties CustomerID and would wipe the
    // customer passed in. It also sets the date to today.
    initFields();
    // Limits typing to the width of the database column, so a note can't be longer than its
    // column.
    m_noteField.setMaxLength(RefundRecord::columnWidth(L"Note"));
    m_amountField.setHoldsNumber(1);
    CustomerID = customerId;
    showCustomerRow = customerRow;
    showDateRow = dateRow;
}

App_RefundEntryDialog::~App_RefundEntryDialog() = default;

void App_RefundEntryDialog::initFields() {
    CustomerID = marlString();
    PaymentType = marlString();
    Note = marlString();
    EmployeeID = marlString();
    getTodayDate(dateValue);
    amount = 0.0;
}

void App_RefundEntryDialog::layOutFields(marlTablePanel& panel) {
    m_dateLabel.setText(L"Refund Date:");
    m_customerLabel.setText(L"Customer:");
    m_methodLabel.setText(L"Refund Method:");
    m_noteLabel.setText(L"Note:");
    m_amountLabel.setText(L"Refund Amount:");
    m_selectDateButton.setText(L"Date");
    m_customerButton.setText(L"Customer");
    m_customerButton.setImage(
        marlApplication::getInstance().getImagesFolder() + getPathSeparator() + L"select.gif", 0);
    m_customerButton.setAction([this] {
        // Without its row the customer is fixed by whoever opened the form, so the action does
        // nothing.
        if (!showCustomerRow)
            return;
        RecordSelector selector;
        marlString key, name;
        // A cancelled or empty choice leaves the customer picked before in place.
        if (selector.SelectCustomer(this, key, name, 0, 0, 0, 0) == 1 && !key.isEmpty())
            pickCustomer(key);
    });
    // The name can't be typed, so the text shown changes only together with the id behind it.
    m_customerField.setEnabled(0);
    for (int width : {140, 120, marlTablePanel::FILL, 80, 100})
        panel.addColumn(width, -1);
    // Counts the optional rows added so far. The fixed fields are placed relative to it and move
    // up when a row is left out.
    int row = 0;
    if (showDateRow) {
        panel.addRow(25, -1);
        panel.addComponent(&m_dateLabel, 0, row, 1, 1, -1);
        panel.addComponent(&m_dateField, 1, row, 3, 1, -1);
        panel.addComponent(&m_selectDateButton, 4, row, 1, 1, -1);
        ++row;
    }
    if (showCustomerRow) {
        panel.addRow(25, -1);
        panel.addComponent(&m_customerLabel, 0, row, 1, 1, -1);
        panel.addComponent(&m_customerField, 1, row, 2, 1, -1);
        panel.addComponent(&m_customerButton, 4, row, 1, 1, -1);
        ++row;
    }
    // Rows for method, amount and note, a 15-pixel gap, and the buttons at row + 4. Adding a row
    // here means changing formHeight too.
    for (int height : {25, 25, 25, 15, 30})
        panel.addRow(height, -1);
    panel.addComponent(&m_methodLabel, 0, row, 1, 1, -1);
    panel.addComponent(&m_methodList, 1, row, 1, 1, -1);
    panel.addComponent(&m_amountLabel, 0, row + 1, 1, 1, -1);
    panel.addComponent(&m_amountField, 1, row + 1, 1, 1, -1);
    panel.addComponent(&m_noteLabel, 0, row + 2, 1, 1, -1);
    panel.addComponent(&m_noteField, 1, row + 2, 4, 1, -1);
    panel.addComponent(&m_okButton, 3, row + 4, 1, 1, -1);
    panel.addComponent(&m_cancelButton, 4, row + 4, 1, 1, -1);
}

void App_RefundEntryDialog::showValues() {
    // The choice is kept apart from CustomerID until takeValues, so picking a customer and then
    // cancelling leaves CustomerID as it was.
    selectedCustomerId = CustomerID;
    if (!selectedCustomerId.isEmpty())
        m_customerField.setText(customerName(selectedCustomerId));
    // Emptied first, so that showing the values again does not list the methods twice.
    m_methodList.removeAllItems();
    std::vector<PaymentMethodRecord> methods;
    loadActivePaymentMethods(methods);
    // Only cash and check methods are offered. The user sees the method's name, but the key, and
    // so what the refund stores, is its payment type.
    for (const PaymentMethodRecord& method : methods)
        if (method.PaymentType == PaymentMethodRecord::paymentTypeCash() ||
            method.PaymentType == PaymentMethodRecord::paymentTypeCheck())
            m_methodList.addItem(method.Name, method.PaymentType, 1);
    if (!PaymentType.isEmpty())
        m_methodList.selectItemByKey(PaymentType);
    // A new form shows 0.00, which checkFields refuses, so an amount has to be entered.
    m_amountField.setText(marlString::fromDouble(amount, 2));
    if (!Note.isEmpty())
        m_noteField.setText(Note);
}

void App_RefundEntryDialog::pickCustomer(const marlString& id) {
    selectedCustomerId = id;
    m_customerField.setText(customerName(id));
}

void App_RefundEntryDialog::chooseDate() {
    // Without its row the date is not the user's to pick.
    if (showDateRow)
        DatedEntryForm::chooseDate();
}

// Stops at the first failed test, so the user sees one message at a time. It reads the controls
// and selectedCustomerId, not the fields that takeValues fills later.
bool App_RefundEntryDialog::checkFields() {
    if (dateValue.isEmpty()) {
        showFieldError(L"Refund date is not set");
        return false;
    }
    if (selectedCustomerId.isEmpty()) {
        showFieldError(L"Please select the customer to whom the refund is issued");
        return false;
    }
    // A choice is demanded only when there is something to choose: with no active cash or check
    // method the list is empty and the refund passes without a payment type.
    if (m_methodList.getItemCount() > 0 && m_methodList.getSelectedKey().isEmpty()) {
        showFieldError(L"Please select the refund method");
        return false;
    }
    // A cent is an amount; only less is refused.
    if (!checkNumberField(L"Refund Amount", m_amountField.getValue()))
        return false;
    if (enteredAmount(m_amountField.getValue()) < 0.01) {
        showFieldError(L"Refund amount is not set");
        return false;
    }
    return true;
}

// The date needs no copying, as checkFields already tests it in dateValue. The employee is whoever
// is logged in when the values are taken, not when the form was opened.
void App_RefundEntryDialog::takeValues() {
    CustomerID = selectedCustomerId;
    PaymentType = m_methodList.getSelectedKey();
    amount = enteredAmount(m_amountField.getValue());
    Note = m_noteField.getText();
    EmployeeID = marlApplication::getInstance().getLoggedInUserId();
}

DatedEntryListOptions refundsOptions() {
    DatedEntryListOptions options;
    options.table = L"Refund";
    options.dateColumn = L"RefundDate";
    options.newestFirst = false;
    options.startOfYear = false;
    // The column that the customer filter of App_RefundsDialog is matched against.
    options.filterColumn = L"CustomerID";
    // The change given on a voided sale was taken back with its payments.
    options.standingCondition = settledsql::chargedRefund();
    options.addCaption = L"Add Refund";
    options.editCaption = L"Edit Refund";
    options.deleteCaption = L"Delete Refund";
    options.selectToEditText = L"Please select the refund you wish to modify";
    options.selectToDeleteText = L"Please select the refund you wish to delete";
    options.deleteQuestion = L"Are you sure you want to delete the selected refund?";
    options.retrieveErrorText = L"Error retrieving the selected refund record from the database";
    options.addErrorPrefix = L"Error saving this refund: ";
    options.updateErrorPrefix = L"Error updating the refund: ";
    options.titleWords = L"R E F U N D S";
    options.columns = {{L"CustomerID", L"Customer", 30, AlignLeft, kGridLookup},
                       {L"RefundAmount", L"Refund Amount", 15, AlignRight, kGridDecimal},
                       {L"RefundDate", L"Refund Date", 15, AlignCentre, kGridDate},
                       {L"PaymentType", L"Refund Method", 15, AlignCentre, kGridText},
                       {L"Note", L"Note", 40, AlignLeft, kGridText}};
    // Turns the stored customer id into a name for the grid, matching it with Customer.marluid.
    options.lookups = {{L"CustomerID", L"Customer", L"marluid", L"Name"}};
    // loadEntry and saveEntry cast the form to App_RefundEntryDialog without a check, so this has
    // to go on creating exactly that type or one derived from it.
    options.makeForm = [] { return std::make_unique<App_RefundEntryDialog>(marlString(), 1, 1); };
    options.loadEntry = [](const marlString& uid, DatedEntryForm& form) {
        // The form is touched only after the record has loaded; on failure it returns 0 and the
        // form keeps its values.
        RefundRecord record;
        if (!record.loadByUid(uid))
            return 0;
        auto& refund = static_cast<App_RefundEntryDialog&>(form);
        refund.CustomerID = record.CustomerID;
        refund.dateValue = record.RefundDate;
        refund.PaymentType = record.PaymentType;
        refund.Note = record.Note;
        refund.amount = record.RefundAmount;
        return 1;
    };
    options.saveEntry = [](const marlString& uid, DatedEntryForm& form, marlString& date, marlString& error) {
        const auto& refund = static_cast<const App_RefundEntryDialog&>(form);
        RefundRecord record;
        // An empty uid means a new refund. For an edit the stored record is loaded first, so that
        // columns the form does not carry keep their values, and a refund deleted in the meantime
        // is reported instead of being created again.
        if (!uid.isEmpty() && !record.loadByUid(uid)) {
            error = L"the entry no longer exists";
            return 0;
        }
        record.CustomerID = refund.CustomerID;
        record.RefundDate = refund.dateValue;
        record.PaymentType = refund.PaymentType;
        record.Note = refund.Note;
        record.RefundAmount = refund.amount;
        // A new refund is money handed back now, in an open shift; an edit keeps its shift.
        if (!(uid.isEmpty() ? record.bookHandBack(error) : record.save(error)))
            return 0;
        // Handed back only after a successful save, so a failed one leaves the caller's date
        // alone.
        date = record.RefundDate;
        return 1;
    };
    // Gives the customer's balance back in the same transaction.
    options.removeEntry = [](const marlString& uid) { return RefundRecord::remove(uid); };
    return options;
}

App_RefundsDialog::App_RefundsDialog()
    : DatedEntryHistoryDialog(L"Refund History", refundsOptions(), marlString(), marlString()) {}

App_RefundsDialog::~App_RefundsDialog() = default;

void App_RefundsDialog::windowCreated(WindowEvent& event) {
    // The base window goes first, because the filter row below is added to the rows its list panel
    // already has.
    DatedEntryHistoryDialog::windowCreated(event);
    const marlString images = marlApplication::getInstance().getImagesFolder() + getPathSeparator();
    m_customerLabel.setText(L"Customer Filter:");
    m_customerField.setEnabled(0);
    m_customerField.setAlignment(AlignCentre);
    m_filterButton.setText(L"Filter By Customer");
    m_filterButton.setImage(images + L"select.gif", 0);
    m_clearButton.setText(L"Clear Filter");
    m_clearButton.setImage(images + L"clear.gif", 0);
    m_filterButton.setAction([this] {
        RecordSelector selector;
        marlString key, name;
        if (selector.SelectCustomer(this, key, name, 0, 0, 0, 0) == 1 && !key.isEmpty())
            filterByCustomer(key, name);
    });
    m_clearButton.setAction([this] { filterByCustomer(marlString(), marlString()); });
    // Under the list: the customer filter's row.
    DatedEntryListPanel& panel = getPanel();
    // The 10-pixel row is a gap. The filter controls use row index 4, which counts on the panel
    // having three rows before these two; a row added to the list panel would shift it.
    panel.addRow(10, -1);
    panel.addRow(30, -1);
    panel.addComponent(&m_customerLabel, 0, 4, 1, 1, -1);
    panel.addComponent(&m_customerField, 1, 4, 2, 1, -1);
    // The filling columns are narrow on a 1024-pixel screen: the filter button takes both.
    panel.addComponent(&m_filterButton, 3, 4, 3, 1, -1);
    panel.addComponent(&m_clearButton, 6, 4, 2, 1, -1);
}

// Two empty ids mean no filter is set and none is wanted, so clearing twice does not refresh the
// list. Choosing the same customer again does apply the filter anew.
void App_RefundsDialog::filterByCustomer(const marlString& id, const marlString& name) {
    if (id.isEmpty() && m_customerId.isEmpty())
        return;
    m_customerId = id;
    m_customerField.setText(id.isEmpty() ? marlString() : name);
    getPanel().setFilter(marlString(), m_customerId);
}

void showRefundsHistory(marlComponent& parent) {
    // The right to edit refunds is also needed to see the history. It is tested before the window
    // is created.
    if (!getUserRights().EditRefunds) {
        showErrorMessage(&parent, kUnauthorizedText, kUnauthorizedTitle);
        return;
    }
    App_RefundsDialog dialog;
    dialog.showModal(&parent);
}

// Returns 1 with values filled when the form was accepted; otherwise it returns 0 and leaves
// values untouched. Both optional rows are shown, so customerId is only the starting choice, and
// the caller has to use values.CustomerID afterwards.
int runRefundEntry(marlComponent* parent, const marlString& customerId, RefundEntryValues& values) {
    App_RefundEntryDialog form(customerId, 1, 1);
    form.showModal(parent);
    if (!form.accepted)
        return 0;
    values.CustomerID = form.CustomerID;
    values.RefundDate = form.dateValue;
    values.PaymentType = form.PaymentType;
    values.Note = form.Note;
    values.EmployeeID = form.EmployeeID;
    values.RefundAmount = form.amount;
    return 1;
}
