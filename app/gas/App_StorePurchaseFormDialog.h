// The entry form of one store purchase item.
#pragma once

#include "GasEntryFormDialog.h"
#include "marlTextField.h"

class App_StorePurchaseFormDialog : public GasEntryFormDialog {
public:
    App_StorePurchaseFormDialog();

    void windowCreated(WindowEvent& event) override;
    void validateAndAccept() override;

    enum Field { kPosCode, kDescription, kQuantity, kAmount, kFieldCount };
    marlTextField& field(Field which) { return m_fields[which]; }

    marlString posCode;
    marlString description;
    double quantity = 0.0;
    double amount = 0.0;

private:
    marlLabel m_labels[kFieldCount];
    marlTextField m_fields[kFieldCount];
};
