// The payroll register: one entry per payment with gross pay, nine named deduction slots and the
// net pay as the user typed it (nothing is computed or cross-checked).
#pragma once

#include "DatedEntryList.h"
#include "PayrollRecord.h"
#include "marlDateSelector.h"
#include "marlGridMemory.h"
#include "marlMaskedField.h"

class PayrollEntryDialog : public DatedEntryForm {
public:
    PayrollEntryDialog();
    ~PayrollEntryDialog() override;

    void windowCreated(WindowEvent& event) override;

    marlComboBox& getEmployeeBox() { return m_employeeBox; }
    marlDateSelector& getPayDate() { return m_payDate; }
    marlTextField& getReferenceField() { return m_referenceField; }
    marlMaskedField& getGrossField() { return m_grossField; }
    marlMaskedField& getNetField() { return m_netField; }
    marlGridMemory& getDeductionsGrid() { return m_deductions; }

    // The form's values: the record without its keys.
    PayrollRecord values;

protected:
    void layOutFields(marlTablePanel& panel) override;
    void showValues() override;
    bool checkFields() override;
    void takeValues() override;

private:
    void buildContents();

    marlLabel m_employeeLabel;
    marlLabel m_referenceLabel;
    marlLabel m_grossLabel;
    marlLabel m_netLabel;
    marlComboBox m_employeeBox;
    marlDateSelector m_payDate;
    marlTextField m_referenceField;
    marlMaskedField m_grossField;
    marlMaskedField m_netField;
    marlGridMemory m_deductions;
};

DatedEntryListOptions payrollOptions();

class PayrollDialog : public DatedEntryRegisterDialog {
public:
    PayrollDialog();
};
