// "Repair Order Entry": an item left for repair, its estimate and deposit, and its status until it
// goes back to its owner; found again by its number and printed as a receipt.
#pragma once

#include "marlButton.h"
#include "marlCheckBox.h"
#include "marlComboBox.h"
#include "marlDateSelector.h"
#include "marlDialog.h"
#include "marlLabel.h"
#include "marlMaskedField.h"
#include "marlTextArea.h"
#include "marlTextField.h"

class App_GeneralRepair : public marlDialog {
public:
    // Both may be empty: a new order, no customer preset.
    App_GeneralRepair(const marlString& repairOrderId, const marlString& customerId);
    ~App_GeneralRepair() override;

    void createControls();
    void windowCreated(WindowEvent& event) override;
    void actionPerformed(ActionEvent& event) override;
    void onDefaultAction() override;
    void onCancel() override;

    // Shows the active order with that number; 0 (form as it was) when there is none.
    int loadRepairOrder(const marlString& nativeId);
    void setEditable(int flag);
    void saveRepairOrder();
    void findRepairOrder();
    void printSelected();
    void selectCustomer();

    // Prints the receipt of the stored order with that number; nothing for an empty or unknown one.
    static void printRepairOrderReceipt(const marlString& nativeId);

    marlString repairOrderId;
    marlString customerId;
    marlString currentUid;

    marlLabel idLabel;
    marlTextField idField;
    marlButton findButton;
    marlLabel customerLabel;
    marlTextField customerField;
    marlButton customerButton;
    marlLabel telephoneLabel;
    marlTextField telephoneField;
    marlButton printButton;
    marlLabel dateLabel;
    marlDateSelector dateSelector;
    marlLabel estimateLabel;
    marlMaskedField estimateField;
    marlLabel depositLabel;
    marlMaskedField depositField;
    marlLabel noteLabel;
    marlTextArea noteArea;
    marlLabel statusLabel;
    marlComboBox statusBox;
    marlCheckBox returnedBox;
    marlLabel returnedDateLabel;
    marlDateSelector returnedDateSelector;
    marlButton saveButton;
    marlButton closeButton;

private:
    void showCustomer(const marlString& uid, bool withTelephone);
};
