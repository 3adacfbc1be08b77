// The entry forms of the commission and tax payment lists.
#pragma once

#include "DatedEntryList.h"
#include "marlMaskedField.h"

// "Commissions Payment": date, amount, reference, note and the paying employee.
class App_CommissionsPaymentFormDialog : public DatedEntryForm {
public:
    App_CommissionsPaymentFormDialog();
    ~App_CommissionsPaymentFormDialog() override;

    void initFields();

    marlMaskedField& getAmountField() { return m_amountField; }
    marlTextField& getReferenceField() { return m_referenceField; }
    marlTextField& getNoteField() { return m_noteField; }
    marlComboBox& getEmployeeList() { return m_employeeList; }

    marlString employeeKey;
    marlString reference;
    marlString note;
    double amount = 0.0;

protected:
    App_CommissionsPaymentFormDialog(const marlString& title, int height);
    void layOutFields(marlTablePanel& panel) override;
    void showValues() override;
    bool checkFields() override;
    void takeValues() override;
    void prepareControls();

    marlLabel m_referenceLabel;
    marlLabel m_noteLabel;
    marlLabel m_amountLabel;
    marlLabel m_employeeLabel;
    marlTextField m_referenceField;
    marlTextField m_noteField;
    marlMaskedField m_amountField;
    marlComboBox m_employeeList;
};

// "Tax Payment": the same with the tax type (1 to 3), checked after the date.
class App_TaxPaymentFormDialog : public App_CommissionsPaymentFormDialog {
public:
    App_TaxPaymentFormDialog();
    ~App_TaxPaymentFormDialog() override;

    marlComboBox& getTaxTypeList() { return m_taxTypeList; }

    marlString taxType;

protected:
    void layOutFields(marlTablePanel& panel) override;
    void showValues() override;
    bool checkFields() override;
    void takeValues() override;

    marlLabel m_taxTypeLabel;
    marlComboBox m_taxTypeList;
};
