// The received-stock lines of one product that is not serialized, and the entry of one line.
#pragma once

#include "marlButton.h"
#include "marlComboBox.h"
#include "marlDialog.h"
#include "marlGridMemory.h"
#include "marlLabel.h"
#include "marlTextField.h"

// Entry form for one line. Set the three text members before showModal to edit existing values, or
// leave them empty for a new line, and read them back when result is 1.
class ProductInventoryItemDialog : public marlDialog {
public:
    ProductInventoryItemDialog();
    ~ProductInventoryItemDialog() override;

    void windowCreated(WindowEvent& event) override;
    void onDefaultAction() override;
    void onCancel() override;
    void actionPerformed(ActionEvent& event) override;
    void validateAndAccept();

    marlButton okButton;
    marlButton cancelButton;
    marlLabel labels[3];
    marlComboBox supplierCombo;
    marlTextField quantityField;
    marlTextField costField;
    // 1 after an accepted entry, 0 otherwise.
    int result = 0;
    // The supplier's key, not the name shown in the list.
    marlString supplierUid;
    marlString quantityText;
    marlString costText;
};

// The product is fixed at construction and must have a key, or the three commands refuse to run.
class ProductInventoryDialog : public marlDialog {
public:
    explicit ProductInventoryDialog(const marlString& productUid);
    ~ProductInventoryDialog() override;

    void windowCreated(WindowEvent& event) override;
    void onDefaultAction() override;
    void onCancel() override;
    void actionPerformed(ActionEvent& event) override;

    void loadLines();
    void addItem();
    void editItem();
    void deleteItem();

    marlString productUid;
    // Its hidden itemid column holds the record keys.
    marlGridMemory inventoryGrid;
    marlButton addItemButton;
    marlButton editItemButton;
    marlButton deleteItemButton;
    marlButton closeButton;
    // Tells how the window was closed, not whether lines changed.
    int result = 0;

private:
    // These lines move stock as receiving does, under the same right.
    bool mayReceive();
};
