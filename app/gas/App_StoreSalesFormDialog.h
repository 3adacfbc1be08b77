// The entry form of one store sale; the price adjustment is worked out, not typed.
#pragma once

#include "GasEntryFormDialog.h"
#include "marlTextField.h"

class App_StoreSalesFormDialog : public GasEntryFormDialog {
public:
    App_StoreSalesFormDialog();

    void windowCreated(WindowEvent& event) override;
    void validateAndAccept() override;

    enum Field {
        kTransactionId,
        kPosCode,
        kPosCodeFormat,
        kDescription,
        kRegularPrice,
        kSalePrice,
        kQuantity,
        kAmount,
        kFieldCount
    };
    marlTextField& field(Field which) { return m_fields[which]; }

    marlString transactionId;
    marlString posCode;
    marlString posCodeFormat;
    marlString description;
    double regularPrice = 0.0;
    double salePrice = 0.0;
    double quantity = 0.0;
    double amount = 0.0;
    double adjustmentAmount = 0.0;

private:
    void buildControls();

    marlLabel m_labels[kFieldCount];
    marlTextField m_fields[kFieldCount];
};
