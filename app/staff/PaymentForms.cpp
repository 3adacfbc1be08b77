/*
 * Provides two payment entry forms, one for commissions and one for taxes, the second built on the
 * first. Values travel from the public fields to the controls in showValues and back in
 * takeValues, with checkFields guarding the way back. The tax form reuses the base form's controls
 * and value handling, but has its own layout and its own checks because of the extra tax type.
 */
#include "PaymentForms.h"

#include "CommissionsPaymentRecord.h"
#include "TaxPaymentRecord.h"

App_CommissionsPaymentFormDialog::App_CommissionsPaymentFormDialog()
    : App_CommissionsPaymentFormDialog(L"Commissions Payment", 300) {}

// Shared by both forms: the tax form passes its own title and height and inherits the field setup
// done here.
App_CommissionsPaymentFormDialog::App_CommissionsPaymentFormDialog(const marlString& title, int height)
    : DatedEntryForm(title, 550, height) {
    initFields();
    // The limit comes from the database column's width, so a longer text cannot be typed and then
    // fail to fit.
    m_referenceField.setMaxLength(CommissionsPaymentRecord::columnWidth(L"ReferenceNumber"));
    m_amountField.setHoldsNumber(1);
    m_noteField.setMaxLength(CommissionsPaymentRecord::columnWidth(L"Note"));
}

App_CommissionsPaymentFormDialog::~App_CommissionsPaymentFormDialog() = default;

void App_CommissionsPaymentFormDialog::initFields() {
    dateValue = marlString();
    employeeKey = marlString();
    reference = marlString();
    note = marlString();
    amount = 0.0;
}

// Each layOutFields calls this itself, because the tax form replaces the base layout instead of
// extending it.
void App_CommissionsPaymentFormDialog::prepareControls() {
    m_dateLabel.setText(L"Payment Date:");
    m_referenceLabel.setText(L"Reference Number:");
    m_noteLabel.setText(L"Note:");
    m_amountLabel.setText(L"Payment Amount:");
    m_employeeLabel.setText(L"Paid By Employee:");
}

void App_CommissionsPaymentFormDialog::layOutFields(marlTablePanel& panel) {
    prepareControls();
    for (int width : {180, 120, marlTablePanel::FILL, 100, 100})
        panel.addColumn(width, -1);
    // Row 5 is an empty gap of 15 above the buttons in row 6.
    for (int height : {30, 25, 25, 25, 25, 15, 30})
        panel.addRow(height, -1);
    panel.addComponent(&m_dateLabel, 0, 0, 1, 1, -1);
    panel.addComponent(&m_dateField, 1, 0, 1, 1, -1);
    panel.addComponent(&m_selectDateButton, 2, 0, 3, 1, -1);
    panel.addComponent(&m_amountLabel, 0, 1, 1, 1, -1);
    panel.addComponent(&m_amountField, 1, 1, 1, 1, -1);
    panel.addComponent(&m_referenceLabel, 0, 2, 1, 1, -1);
    panel.addComponent(&m_referenceField, 1, 2, 4, 1, -1);
    panel.addComponent(&m_noteLabel, 0, 3, 1, 1, -1);
    panel.addComponent(&m_noteField, 1, 3, 4, 1, -1);
    panel.addComponent(&m_employeeLabel, 0, 4, 1, 1, -1);
    panel.addComponent(&m_employeeList, 1, 4, 3, 1, -1);
    panel.addComponent(&m_okButton, 3, 6, 1, 1, -1);
    panel.addComponent(&m_cancelButton, 4, 6, 1, 1, -1);
}

void App_CommissionsPaymentFormDialog::showValues() {
    loadEmployees(m_employeeList, employeeKey);
    // Shown with two decimals, so a new form starts with 0.00, which checkFields refuses until it
    // is changed.
    m_amountField.setText(marlString::fromDouble(amount, 2));
    m_referenceField.setText(reference);
    m_noteField.setText(note);
}

bool App_CommissionsPaymentFormDialog::checkFields() {
    if (dateValue.isEmpty()) {
        showFieldError(L"Payment date is not set");
        return false;
    }
    // The text is checked as a number first, so enteredAmount below works on input that has
    // passed.
    if (!checkNumberField(L"Payment Amount", m_amountField.getValue()))
        return false;
    // The limit itself is refused: 0.00, 0.01 and negative amounts count as not set, while 0.02
    // passes.
    if (enteredAmount(m_amountField.getValue()) <= 0.01) {
        showFieldError(L"Payment amount is not set");
        return false;
    }
    return true;
}

void App_CommissionsPaymentFormDialog::takeValues() {
    // An employee is optional here: checkFields does not ask for one, and no selection is stored
    // as an empty key.
    employeeKey = m_employeeList.getSelectedIndex() >= 0 ? m_employeeList.getSelectedKey() : marlString();
    amount = enteredAmount(m_amountField.getValue());
    reference = m_referenceField.getText();
    note = m_noteField.getText();
}

App_TaxPaymentFormDialog::App_TaxPaymentFormDialog() : App_CommissionsPaymentFormDialog(L"Tax Payment", 320) {
    // The base constructor has already set the commission table's widths; these replace them,
    // since this form's texts go to the tax table.
    m_referenceField.setMaxLength(TaxPaymentRecord::columnWidth(L"ReferenceNumber"));
    m_noteField.setMaxLength(TaxPaymentRecord::columnWidth(L"Note"));
}

App_TaxPaymentFormDialog::~App_TaxPaymentFormDialog() = default;

// Same grid as the base form with the tax type put in at row 2, so reference, note and employee
// each move down one row and the buttons move from row 6 to row 7. A field added to the base
// layout must be added here as well.
void App_TaxPaymentFormDialog::layOutFields(marlTablePanel& panel) {
    prepareControls();
    m_taxTypeLabel.setText(L"Tax Type:");
    for (int width : {180, 120, marlTablePanel::FILL, 100, 100})
        panel.addColumn(width, -1);
    for (int height : {30, 25, 25, 25, 25, 25, 15, 30})
        panel.addRow(height, -1);
    panel.addComponent(&m_dateLabel, 0, 0, 1, 1, -1);
    panel.addComponent(&m_dateField, 1, 0, 1, 1, -1);
    panel.addComponent(&m_selectDateButton, 2, 0, 3, 1, -1);
    panel.addComponent(&m_amountLabel, 0, 1, 1, 1, -1);
    panel.addComponent(&m_amountField, 1, 1, 1, 1, -1);
    panel.addComponent(&m_taxTypeLabel, 0, 2, 1, 1, -1);
    panel.addComponent(&m_taxTypeList, 1, 2, 1, 1, -1);
    panel.addComponent(&m_referenceLabel, 0, 3, 1, 1, -1);
    panel.addComponent(&m_referenceField, 1, 3, 4, 1, -1);
    panel.addComponent(&m_noteLabel, 0, 4, 1, 1, -1);
    panel.addComponent(&m_noteField, 1, 4, 4, 1, -1);
    panel.addComponent(&m_employeeLabel, 0, 5, 1, 1, -1);
    panel.addComponent(&m_employeeList, 1, 5, 3, 1, -1);
    panel.addComponent(&m_okButton, 3, 7, 1, 1, -1);
    panel.addComponent(&m_cancelButton, 4, 7, 1, 1, -1);
}

void App_TaxPaymentFormDialog::showValues() {
    App_CommissionsPaymentFormDialog::showValues();
    // Emptied first so that showing the values again does not list the three taxes twice.
    m_taxTypeList.removeAllItems();
    // Kept in this order, not sorted.
    m_taxTypeList.addItem(L"Tax 1", L"1", 0);
    m_taxTypeList.addItem(L"Tax 2", L"2", 0);
    m_taxTypeList.addItem(L"Tax 3", L"3", 0);
    // Has to follow the addItem calls, as it picks among the keys "1" to "3" just added.
    m_taxTypeList.selectItemByKey(taxType);
}

// Repeats the base checks instead of calling them, so that the tax type is asked for between date
// and amount. A change to the amount rule has to be made in both methods.
bool App_TaxPaymentFormDialog::checkFields() {
    if (dateValue.isEmpty()) {
        showFieldError(L"Payment date is not set");
        return false;
    }
    if (m_taxTypeList.getSelectedIndex() < 0) {
        showFieldError(L"You must select a Tax type");
        return false;
    }
    if (!checkNumberField(L"Payment Amount", m_amountField.getValue()))
        return false;
    if (enteredAmount(m_amountField.getValue()) <= 0.01) {
        showFieldError(L"Payment amount is not set");
        return false;
    }
    return true;
}

void App_TaxPaymentFormDialog::takeValues() {
    App_CommissionsPaymentFormDialog::takeValues();
    // checkFields has already refused a missing selection, so unlike the employee this key is read
    // without testing the index.
    taxType = m_taxTypeList.getSelectedKey();
}
