// The entry form of one collected tax: transaction id, tax id and the two amounts.
#pragma once

#include "GasEntryFormDialog.h"
#include "marlTextField.h"

class App_CollectedTaxesFormDialog : public GasEntryFormDialog {
public:
    App_CollectedTaxesFormDialog();

    void windowCreated(WindowEvent& event) override;
    void validateAndAccept() override;

    marlTextField& transactionIdField() { return m_fields[0]; }
    marlTextField& taxIdField() { return m_fields[1]; }
    marlTextField& taxableAmountField() { return m_fields[2]; }
    marlTextField& collectedTaxAmountField() { return m_fields[3]; }

    marlString TransactionID;
    marlString TaxID;
    double TaxableAmount = 0.0;
    double CollectedTaxAmount = 0.0;

private:
    marlLabel m_labels[4];
    marlTextField m_fields[4];
};
