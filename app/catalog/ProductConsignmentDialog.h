// The consignment terms of a product or of one serial-numbered unit: owner, identification and
// the minimum selling price; editConsignment loads, asks and writes them.
#pragma once

#include "marlButton.h"
#include "marlCheckBox.h"
#include "marlDialog.h"
#include "marlLabel.h"
#include "marlMaskedField.h"
#include "marlTextField.h"

class ProductConsignmentDialog : public marlDialog {
public:
    ProductConsignmentDialog();
    ~ProductConsignmentDialog() override;

    void windowCreated(WindowEvent& event) override;
    void onDefaultAction() override;
    void onCancel() override;
    void actionPerformed(ActionEvent& event) override;
    void acceptConsignment();
    void cancelConsignment();

    marlButton okButton;
    marlButton cancelButton;
    marlLabel ownerNameLabel;
    marlLabel ownerIdLabel;
    marlLabel minPriceLabel;
    marlTextField ownerNameField;
    marlTextField ownerIdField;
    marlMaskedField minPriceField;
    marlCheckBox consignmentCheckBox;
    int result = 0;
    int isConsignment = 0;
    marlString ownerName;
    marlString ownerIdentification;
    double minimumSellingPrice = 0.0;
};

// 1 when a change was written; `isConsignment` then tells the new state. An empty partUid means
// the whole product. The terms and the consignment flag are written together or not at all.
int editConsignment(marlComponent* parent, const marlString& productUid, const marlString& partUid,
                    int& isConsignment);
