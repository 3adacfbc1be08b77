/*
 * Runs the payroll register: an entry form that holds a whole PayrollRecord, and the options
 * through which the generic register loads, saves and removes such records. A stored row is copied
 * into the form's values, shown in the fields, checked, taken back into the values and copied into
 * a record for saving. The check has to come before the taking, since it sets the date that is
 * taken. The nine deductions lie in numbered column pairs and are reached through a table of
 * member pointers, so a grid row and its slot share one index.
 */
#include "Payroll.h"

#include "marlGridColumn.h"

namespace {

// Sets the number of grid rows created, the rows read back and the size of the table below.
// Raising it without adding table entries would leave null member pointers at the end.
constexpr int kSlots = 9;

// Two pointers to members, applied to a record with .* so that a loop can reach numbered fields by
// index.
struct Slot {
    marlString PayrollRecord::*name;
    double PayrollRecord::*amount;
};

// The order ties the grid to the columns: row 0 is Deduction1 and row 8 is Deduction9. Swapping
// entries would show and save deductions under other numbers.
const Slot kDeductionSlots[kSlots] = {
    {&PayrollRecord::Deduction1Name, &PayrollRecord::Deduction1Amount},
    {&PayrollRecord::Deduction2Name, &PayrollRecord::Deduction2Amount},
    {&PayrollRecord::Deduction3Name, &PayrollRecord::Deduction3Amount},
    {&PayrollRecord::Deduction4Name, &PayrollRecord::Deduction4Amount},
    {&PayrollRecord::Deduction5Name, &PayrollRecord::Deduction5Amount},
    {&PayrollRecord::Deduction6Name, &PayrollRecord::Deduction6Amount},
    {&PayrollRecord::Deduction7Name, &PayrollRecord::Deduction7Amount},
    {&PayrollRecord::Deduction8Name, &PayrollRecord::Deduction8Amount},
    {&PayrollRecord::Deduction9Name, &PayrollRecord::Deduction9Amount},
};

// Everything but the two keys.
void copyValues(const PayrollRecord& from, PayrollRecord& to) {
    // The target's keys are put aside because the assignment below replaces the whole record;
    // without that, a save would go out under the keys of the source.
    const marlString uid = to.marluid;
    const marlString nativeId = to.NativeID;
    to = from;
    to.marluid = uid;
    to.NativeID = nativeId;
}

} // namespace

PayrollEntryDialog::PayrollEntryDialog() : DatedEntryForm(L"Payroll Entry", 600, 600) {
    buildContents();
    m_referenceField.setMaxLength(PayrollRecord::columnWidth(L"ReferenceNumber"));
    m_grossField.setHoldsNumber(1);
    m_netField.setHoldsNumber(1);
}

PayrollEntryDialog::~PayrollEntryDialog() = default;

void PayrollEntryDialog::buildContents() {
    m_employeeLabel.setText(L"Employee:");
    m_dateLabel.setText(L"Pay Date:");
    m_referenceLabel.setText(L"Reference#:");
    m_grossLabel.setText(L"Gross Pay:");
    m_netLabel.setText(L"Net Pay");
    m_deductions.setTitle(L"Payroll Deductions");
    m_deductions.addColumn(
        {.name = L"DeductionName", .caption = L"Deduction Name", .width = 70, .editable = 1});
    // The nine name columns are of one width.
    m_deductions.setColumnMaxLength(L"DeductionName", PayrollRecord::columnWidth(L"Deduction1Name"));
    m_deductions.addColumn({.name = L"DeductionAmount",
                            .caption = L"Deduction Amount",
                            .width = 30,
                            .alignment = AlignRight,
                            .editable = 1,
                            .type = kGridAmount});
    // The rows exist, blank, from the start, so showValues can write to a slot's row by index and
    // the user can fill in any of the nine.
    for (int row = 0; row < kSlots; ++row)
        m_deductions.sourceAppendRow(0);
    values.clear();
    // No employee has to be kept yet; showValues loads the list again with the entry's own
    // employee.
    loadEmployees(m_employeeBox, marlString());
}

void PayrollEntryDialog::windowCreated(WindowEvent& event) {
    DatedEntryForm::windowCreated(event);
    // Comes after the base class call, so this size is the last one set here and replaces the
    // height of 600 given to the constructor.
    setSize(600, 575);
}

void PayrollEntryDialog::layOutFields(marlTablePanel& panel) {
    for (int width : {180, 120, marlTablePanel::FILL, 80, 80})
        panel.addColumn(width, -1);
    // Row 5, the deductions grid, takes the spare height; row 6 stays empty as a gap above the
    // buttons in row 7.
    for (int height : {25, 25, 25, 25, 25, marlTablePanel::FILL, 15, 25})
        panel.addRow(height, -1);
    panel.addComponent(&m_employeeLabel, 0, 0, 1, 1, -1);
    panel.addComponent(&m_employeeBox, 1, 0, 4, 1, -1);
    panel.addComponent(&m_dateLabel, 0, 1, 1, 1, -1);
    panel.addComponent(&m_payDate, 1, 1, 3, 1, -1);
    panel.addComponent(&m_referenceLabel, 0, 2, 1, 1, -1);
    panel.addComponent(&m_referenceField, 1, 2, 4, 1, -1);
    panel.addComponent(&m_grossLabel, 0, 3, 1, 1, -1);
    panel.addComponent(&m_grossField, 1, 3, 1, 1, -1);
    panel.addComponent(&m_netLabel, 0, 4, 1, 1, -1);
    panel.addComponent(&m_netField, 1, 4, 1, 1, -1);
    panel.addComponent(&m_deductions, 0, 5, 5, 1, -1);
    panel.addComponent(&m_okButton, 3, 7, 1, 1, -1);
    panel.addComponent(&m_cancelButton, 4, 7, 1, 1, -1);
}

void PayrollEntryDialog::showValues() {
    // A date that is not eight characters long, such as the blank one of a new entry, leaves the
    // selector as it stands.
    if (values.PaymentDate.length() == 8)
        m_payDate.setDate(values.PaymentDate);
    // An employee no longer active keeps its own entry, so the payment keeps its employee.
    loadEmployees(m_employeeBox, values.EmployeeID);
    m_referenceField.setText(values.ReferenceNumber);
    m_grossField.setText(marlString::fromDouble(values.GrossPay, 2));
    m_netField.setText(marlString::fromDouble(values.NetPay, 2));
    for (int slot = 0; slot < kSlots; ++slot) {
        const marlString& name = values.*kDeductionSlots[slot].name;
        const double amount = values.*kDeductionSlots[slot].amount;
        // A slot with no name and no amount above zero leaves its row blank instead of showing
        // "0.00". Rows are not closed up: with slots 1 and 3 filled, rows 0 and 2 show them and
        // row 1 stays empty. A named deduction of 0 does show, as "0.00".
        if (name.isEmpty() && amount <= 0)
            continue;
        m_deductions.setValueAt(slot, L"DeductionName", name);
        m_deductions.setValueAt(slot, L"DeductionAmount", marlString::fromDouble(amount, 2));
    }
}

bool PayrollEntryDialog::checkFields() {
    // Kept in the form's dateValue, from which takeValues fills the payment date.
    dateValue = m_payDate.getDate();
    if (dateValue.isEmpty()) {
        showFieldError(L"Pay date is not set");
        return false;
    }
    // An index below 0 means that nothing is selected; the second test also turns down a list
    // entry that carries no key.
    if (m_employeeBox.getSelectedIndex() < 0 || m_employeeBox.getSelectedKey().isEmpty()) {
        showFieldError(L"Please select an employee");
        return false;
    }
    if (!checkNumberField(L"Gross Pay", m_grossField.getValue()) ||
        !checkNumberField(L"Net Pay", m_netField.getValue()))
        return false;
    // Stops at the first amount that fails. Rows past the ninth would have no columns to go to, so
    // neither this loop nor the one in takeValues reads them.
    for (int64_t row = 0; row < m_deductions.sourceGetRowCount() && row < kSlots; ++row) {
        marlString amount;
        m_deductions.getValueByColumnName(row, L"DeductionAmount", amount);
        if (!checkNumberField(L"Deduction Amount", amount))
            return false;
    }
    return true;
}

// Writes the slots of blank rows too, so clearing a row of an existing entry empties its stored
// name and sets its amount to 0 instead of leaving the old deduction behind.
void PayrollEntryDialog::takeValues() {
    values.PaymentDate = dateValue;
    values.EmployeeID = m_employeeBox.getSelectedKey();
    values.ReferenceNumber = m_referenceField.getText();
    values.GrossPay = enteredAmount(m_grossField.getValue());
    values.NetPay = enteredAmount(m_netField.getValue());
    const int64_t rows = m_deductions.sourceGetRowCount();
    for (int64_t row = 0; row < rows && row < kSlots; ++row) {
        marlString name, amount;
        m_deductions.getValueByColumnName(row, L"DeductionName", name);
        m_deductions.getValueByColumnName(row, L"DeductionAmount", amount);
        values.*kDeductionSlots[row].name = name;
        // A blank cell counts as 0.0 and is not parsed; other text has already passed
        // checkNumberField.
        values.*kDeductionSlots[row].amount = amount.isEmpty() ? 0.0 : amount.toDouble(-1);
    }
}

// The form type made here and the casts in the load and save callbacks must stay the same, since
// static_cast does not check it at run time.
DatedEntryListOptions payrollOptions() {
    DatedEntryListOptions options;
    options.table = L"PayrollRecord";
    options.dateColumn = L"PaymentDate";
    options.newestFirst = false;
    options.startOfYear = false;
    options.reloadOnDatePick = false;
    options.selectToEditText = L"Please select the payroll entry you wish to modify";
    options.selectToDeleteText = L"Please select the payroll entry you wish to delete";
    options.deleteQuestion = L"Are you sure you want to delete the selected payroll entry?";
    options.retrieveErrorText = L"Error retrieving the selected payroll record from the database";
    options.addErrorPrefix = L"Error adding entry to the database: ";
    options.updateErrorPrefix = L"Error updating the payroll entry: ";
    options.deleteErrorPrefix = L"Error deleting the selected payroll entry: ";
    options.titleWords = L"P A Y R O L L   R E C O R D S";
    options.columns = {{L"PaymentDate", L"Date", 20, AlignCentre, kGridDate},
                       {L"EmployeeID", L"Employee", 50, AlignLeft, kGridLookup, L"FirstName"},
                       {L"GrossPay", L"Gross Pay", 15, AlignRight, kGridDecimal},
                       {L"NetPay", L"Net Pay", 15, AlignRight, kGridDecimal}};
    options.makeForm = [] { return std::make_unique<PayrollEntryDialog>(); };
    options.loadEntry = [](const marlString& uid, DatedEntryForm& form) {
        auto& entry = static_cast<PayrollEntryDialog&>(form);
        PayrollRecord record;
        if (!record.loadByUid(uid))
            return 0;
        // Leaves the keys of the form's values alone, so the row's identity does not travel
        // through the form; the save gets it as the uid argument.
        copyValues(record, entry.values);
        return 1;
    };
    options.saveEntry = [](const marlString& uid, DatedEntryForm& form, marlString& date, marlString& error) {
        auto& entry = static_cast<PayrollEntryDialog&>(form);
        PayrollRecord record;
        // A new entry is saved from this cleared state; for an existing one the load below fills
        // the record.
        record.clear();
        if (!uid.isEmpty() && !record.loadByUid(uid)) {
            error = L"Error retrieving the selected payroll record from the database";
            return 0;
        }
        // The record keeps its own marluid, the loaded row's or the cleared one, while the other
        // values come from the form.
        copyValues(entry.values, record);
        if (!record.save(error))
            return 0;
        date = record.PaymentDate;
        return 1;
    };
    options.removeEntry = [](const marlString& uid) { return PayrollRecord::remove(uid); };
    return options;
}

PayrollDialog::PayrollDialog() : DatedEntryRegisterDialog(L"Payroll Register", payrollOptions()) {}
