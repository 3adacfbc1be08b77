/*
 * Lets the user enter, edit, delete and list expenses. The form's public fields carry the values
 * between record and widgets: copyToForm fills them from a record, showValues puts them into the
 * widgets, checkFields tests the input, takeValues reads the widgets back, and copyFromForm moves
 * the result into a record to save. expensesOptions ties the form and ExpenseRecord to the shared
 * history dialog through callbacks. enterNewExpense uses the same form without the history.
 */
#include "ExpenseScreens.h"

#include "EmployeePermissionsRecord.h"
#include "ExpenseRecord.h"
#include "IDatabase.h"
#include "PaymentMethodRecord.h"
#include "RecordStore.h"
#include "ShellSlots.h"
#include "UserRights.h"
#include "marlApplication.h"
#include "marlMessageBox.h"

#include <utility>

namespace {

// Copies the payer too, unlike copyFromForm.
void copyToForm(const ExpenseRecord& record, App_ExpensesFormDialog& form) {
    form.dateValue = record.PaymentDate;
    form.PaidToID = record.PaidToID;
    form.PaidToName = record.PaidToName;
    form.InvoiceNo = record.InvoiceNo;
    form.PaidByID = record.PaidByID;
    form.PaymentType = record.PaymentType;
    form.PaymentNumber = record.PaymentNumber;
    form.Description = record.Description;
    form.amount = record.PaymentAmount;
}

// The form's values, all but who paid: that stays the one who entered the expense, whose shift
// counts the paid-out.
void copyFromForm(const App_ExpensesFormDialog& form, ExpenseRecord& record) {
    record.PaymentDate = form.dateValue;
    record.PaidToID = form.PaidToID;
    record.PaidToName = form.PaidToName;
    record.InvoiceNo = form.InvoiceNo;
    record.PaymentType = form.PaymentType;
    record.PaymentNumber = form.PaymentNumber;
    record.Description = form.Description;
    record.PaymentAmount = form.amount;
}

// An empty uid means a new expense. Returns 1 when saved; on 0 the error says why, and date is
// left as it was.
int saveExpense(const marlString& uid, App_ExpensesFormDialog& form, marlString& date, marlString& error) {
    ExpenseRecord record;
    // An existing entry is loaded before the form is copied over it, so what the form does not
    // carry, the payer included, keeps its stored value. A failed load stops here, so an edit
    // never turns into a new entry.
    if (!uid.isEmpty() && !record.loadByUid(uid)) {
        error = L"the entry no longer exists";
        return 0;
    }
    copyFromForm(form, record);
    // Only a new entry takes its payer from the form. takeValues puts the logged-in user there
    // even during an edit, and copying that would move the paid-out to another employee.
    if (uid.isEmpty())
        record.PaidByID = form.PaidByID;
    if (!record.save(error))
        return 0;
    // Hands back the date as the record holds it after the save.
    date = record.PaymentDate;
    return 1;
}

} // namespace

App_ExpensesFormDialog::App_ExpensesFormDialog() : DatedEntryForm(L"Expense Entry", 500, 350) {
    initFields();
    m_amountField.setHoldsNumber(1);
    // Each field stops taking keys where its column ends, so a save never cuts what was typed.
    const std::pair<marlTextField*, const wchar_t*> columns[] = {
        {&m_paidToNameField, L"PaidToName"},
        {&m_invoiceField, L"InvoiceNo"},
        {&m_referenceField, L"PaymentNumber"},
        {&m_descriptionField, L"Description"},
    };
    // The limits come from the record's own column widths, so they follow a change made there.
    for (const auto& [field, column] : columns)
        field->setMaxLength(ExpenseRecord::columnWidth(column));
}

App_ExpensesFormDialog::~App_ExpensesFormDialog() = default;

void App_ExpensesFormDialog::initFields() {
    dateValue = marlString();
    PaidToID = marlString();
    PaidToName = marlString();
    InvoiceNo = marlString();
    PaidByID = marlString();
    PaymentType = marlString();
    PaymentNumber = marlString();
    Description = marlString();
    amount = 0.0;
}

// Rebuilds the list from scratch, so callers select the wanted supplier afterwards. Without a
// database, or when no recordset can be created, the list stays empty.
void App_ExpensesFormDialog::loadSuppliers() {
    m_supplierList.removeAllItems();
    IDatabase* db = RecordStore::database();
    uint32_t id = 0;
    if (db == nullptr || !db->RecordsetCreate(id))
        return;
    // Leaves out the suppliers marked N.
    db->RecordsetAddFilterColumn(id, L"isActive", L"<>", L"N", 0, 0);
    // The loop reads before it moves on, so it is entered only when there is a first row.
    if (db->RecordsetOpen(id, L"Supplier", marlString(), 1) && db->RecordsetMoveFirst(id)) {
        do {
            marlString name, key;
            db->RecordsetGetColumnValue(id, L"Name", name);
            db->RecordsetGetColumnValue(id, L"marluid", key);
            m_supplierList.addItem(name, key, 1);
        } while (db->RecordsetMoveNext(id));
    }
    // Reached also when the open failed or found no rows, because the recordset was created in
    // either case.
    db->RecordsetClose(id);
}

void App_ExpensesFormDialog::layOutFields(marlTablePanel& panel) {
    m_dateLabel.setText(L"Payment Date:");
    m_paidToLabel.setText(L"Paid To:");
    m_paidToNameLabel.setText(L"Paid To Name:");
    m_invoiceLabel.setText(L"Invoice No.:");
    m_paymentTypeLabel.setText(L"Payment Type:");
    m_referenceLabel.setText(L"Reference#:");
    m_descriptionLabel.setText(L"Description:");
    m_amountLabel.setText(L"Payment Amount:");
    // Picking a supplier copies its name into the payee field, where it can still be changed by
    // hand.
    m_supplierList.setSelectionAction(
        [this](SelectionEvent&) { m_paidToNameField.setText(m_supplierList.getSelectedText()); });
    // The side button opens the form for a new supplier, so only users with the right to edit
    // suppliers get it. This dialog is then the list's handler, and presses arrive in
    // sideButtonPressed.
    if (getUserRights().EditSuppliers) {
        m_supplierList.setSideButtonShown(1);
        m_supplierList.setListHandler(this);
    } else {
        m_supplierList.setSideButtonShown(0);
    }
    for (int width : {180, 120, marlTablePanel::FILL, 80, 80})
        panel.addColumn(width, -1);
    // Ten rows, counted from 0: the fields take rows 0 to 7, row 8 is a gap of 15, and the buttons
    // stand in row 9.
    for (int height : {30, 25, 25, 25, 25, 25, 25, 25, 15, 30})
        panel.addRow(height, -1);
    panel.addComponent(&m_dateLabel, 0, 0, 1, 1, -1);
    panel.addComponent(&m_dateField, 1, 0, 1, 1, -1);
    panel.addComponent(&m_selectDateButton, 2, 0, 3, 1, -1);
    panel.addComponent(&m_paidToLabel, 0, 1, 1, 1, -1);
    panel.addComponent(&m_supplierList, 1, 1, 4, 1, -1);
    panel.addComponent(&m_paidToNameLabel, 0, 2, 1, 1, -1);
    panel.addComponent(&m_paidToNameField, 1, 2, 4, 1, -1);
    panel.addComponent(&m_invoiceLabel, 0, 3, 1, 1, -1);
    panel.addComponent(&m_invoiceField, 1, 3, 3, 1, -1);
    panel.addComponent(&m_descriptionLabel, 0, 4, 1, 1, -1);
    panel.addComponent(&m_descriptionField, 1, 4, 4, 1, -1);
    panel.addComponent(&m_paymentTypeLabel, 0, 5, 1, 1, -1);
    panel.addComponent(&m_paymentTypeList, 1, 5, 3, 1, -1);
    panel.addComponent(&m_referenceLabel, 0, 6, 1, 1, -1);
    panel.addComponent(&m_referenceField, 1, 6, 3, 1, -1);
    panel.addComponent(&m_amountLabel, 0, 7, 1, 1, -1);
    panel.addComponent(&m_amountField, 1, 7, 1, 1, -1);
    panel.addComponent(&m_okButton, 3, 9, 1, 1, -1);
    panel.addComponent(&m_cancelButton, 4, 9, 1, 1, -1);
}

// Both lists must be filled before a key is selected in them, since the selection looks among the
// items present.
void App_ExpensesFormDialog::showValues() {
    m_paymentTypeList.removeAllItems();
    std::vector<PaymentMethodRecord> methods;
    loadActivePaymentMethods(methods);
    for (const PaymentMethodRecord& method : methods)
        m_paymentTypeList.addItem(method.Name, method.PaymentType, 1);
    loadSuppliers();
    m_supplierList.selectItemByKey(PaidToID);
    // The stored name wins over the one the selection copied.
    m_paidToNameField.setText(PaidToName);
    m_invoiceField.setText(InvoiceNo);
    // A new expense has no payment type yet, so nothing is selected for it and checkFields will
    // ask for one.
    if (!PaymentType.isEmpty())
        m_paymentTypeList.selectItemByKey(PaymentType);
    m_amountField.setText(marlString::fromDouble(amount, 2));
    m_referenceField.setText(PaymentNumber);
    m_descriptionField.setText(Description);
}

// The supplier list fills the payee name itself.
void App_ExpensesFormDialog::selectionChanged(SelectionEvent&) {}

void App_ExpensesFormDialog::sideButtonPressed(marlComponent* source) {
    if (source != &m_supplierList)
        return;
    // The supplier form is reached through a shell slot that may be empty; in that case nothing
    // counts as saved.
    const NewSupplierForm& form = shellSlots().newSupplierForm.get();
    marlString key, name;
    const int saved = form ? form(this, key, name) : 0;
    // Reloaded before the selection, so that the supplier just saved is among the items.
    loadSuppliers();
    if (saved && !key.isEmpty()) {
        m_supplierList.selectItemByKey(key);
        m_paidToNameField.setText(m_supplierList.getSelectedText());
    }
}

// Stops at the first problem and shows one message. The date is tested in dateValue, which
// takeValues does not read from a widget either, so it must already hold the chosen day.
bool App_ExpensesFormDialog::checkFields() {
    if (dateValue.isEmpty()) {
        showFieldError(L"Payment date is not set");
        return false;
    }
    // Only the payee's name is required, not a supplier from the list, so a one-off payee can be
    // typed in.
    if (m_paidToNameField.getText().isEmpty()) {
        showFieldError(L"Paid To Name is not set");
        return false;
    }
    // An entry with an empty key is refused like no selection, because the key is what gets
    // stored.
    if (m_paymentTypeList.getSelectedIndex() < 0 || m_paymentTypeList.getSelectedKey().isEmpty()) {
        showFieldError(L"Payment type is not set");
        return false;
    }
    // A cent is an amount; only less is refused.
    if (!checkNumberField(L"Payment Amount", m_amountField.getValue()))
        return false;
    // Runs after checkNumberField, so only text accepted there is converted to an amount.
    if (enteredAmount(m_amountField.getValue()) < 0.01) {
        showFieldError(L"Payment amount is not set");
        return false;
    }
    return true;
}

void App_ExpensesFormDialog::takeValues() {
    // Without a selected supplier the key is stored empty and the expense is known by the typed
    // name alone.
    PaidToID = m_supplierList.getSelectedIndex() >= 0 ? m_supplierList.getSelectedKey() : marlString();
    PaidToName = m_paidToNameField.getText();
    PaymentType = m_paymentTypeList.getSelectedKey();
    amount = enteredAmount(m_amountField.getValue());
    InvoiceNo = m_invoiceField.getText();
    // The payer is whoever is logged in, not a value typed on the form; saveExpense uses it for
    // new entries only.
    PaidByID = marlApplication::getInstance().getLoggedInUserId();
    PaymentNumber = m_referenceField.getText();
    Description = m_descriptionField.getText();
}

// Describes expenses to the shared history dialog: the table, its columns and texts, and the
// callbacks that make, load, save and remove an entry.
DatedEntryListOptions expensesOptions() {
    DatedEntryListOptions options;
    options.table = L"Expense";
    options.dateColumn = L"PaymentDate";
    options.newestFirst = true;
    options.startOfYear = true;
    options.filterColumn = L"PaidToID";
    options.addCaption = L"Add Expense";
    options.editCaption = L"Edit Expense";
    options.deleteCaption = L"Delete Expense";
    options.selectToEditText = L"Please select the expense you wish to modify";
    options.selectToDeleteText = L"Please select the expense you wish to delete";
    options.deleteQuestion = L"Are you sure you want to delete the selected expense?";
    options.retrieveErrorText = L"Error retrieving the selected expense record from the database";
    options.updateErrorPrefix = L"Error updating the expense: ";
    options.titleWords = L"E X P E N S E S";
    options.columns = {{L"PaidToName", L"Paid To", 25, AlignLeft, kGridText},
                       {L"PaymentAmount", L"Amount", 15, AlignLeft, kGridText},
                       {L"PaymentType", L"Payment Type", 15, AlignLeft, kGridText},
                       {L"PaymentDate", L"Payment Date", 15, AlignCentre, kGridDate},
                       {L"Description", L"Description", 30, AlignLeft, kGridText}};
    // The load and save callbacks cast the form they receive to App_ExpensesFormDialog without a
    // check, which holds as long as they are given forms made here.
    options.makeForm = [] { return std::make_unique<App_ExpensesFormDialog>(); };
    options.loadEntry = [](const marlString& uid, DatedEntryForm& form) {
        ExpenseRecord record;
        if (!record.loadByUid(uid))
            return 0;
        copyToForm(record, static_cast<App_ExpensesFormDialog&>(form));
        return 1;
    };
    options.saveEntry = [](const marlString& uid, DatedEntryForm& form, marlString& date, marlString& error) {
        return saveExpense(uid, static_cast<App_ExpensesFormDialog&>(form), date, error);
    };
    options.removeEntry = [](const marlString& uid) { return ExpenseRecord::remove(uid); };
    return options;
}

App_ExpensesDialog::App_ExpensesDialog(const marlString& date, const marlString& payeeId)
    : DatedEntryHistoryDialog(L"Expenses History", expensesOptions(), date, payeeId) {}

void showExpensesHistory(marlComponent& parent, const marlString& date, const marlString& payeeId) {
    // The right is tested before the dialog is built, so a user without it sees only the message.
    if (!getUserRights().EditPayments) {
        showErrorMessage(&parent, kUnauthorizedText, kUnauthorizedTitle);
        return;
    }
    App_ExpensesDialog dialog(date, payeeId);
    dialog.showModal(&parent);
}

// Returns 1 when the expense was saved. A 0 with an empty error means the user cancelled; after a
// failed save the error is whatever the record reported. The date serves both ways: it presets the
// form and receives the saved date.
int enterNewExpense(marlComponent* parent, marlString& date, marlString& error) {
    error = marlString();
    App_ExpensesFormDialog form;
    form.dateValue = date;
    form.showModal(parent);
    if (!form.accepted)
        return 0;
    ExpenseRecord record;
    copyFromForm(form, record);
    // Set separately because copyFromForm leaves the payer out; without it the new expense would
    // belong to no employee's shift.
    record.PaidByID = form.PaidByID;
    if (!record.save(error))
        return 0;
    date = record.PaymentDate;
    return 1;
}
