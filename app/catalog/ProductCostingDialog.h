// The ingredients of a product with their quantities and costs; each change is stored at once.
#pragma once

#include "marlButton.h"
#include "marlDialog.h"
#include "marlGridMemory.h"

class ProductCostingDialog : public marlDialog {
public:
    explicit ProductCostingDialog(const marlString& productUid);
    ~ProductCostingDialog() override;

    void windowCreated(WindowEvent& event) override;
    void onDefaultAction() override;
    void onCancel() override;
    void actionPerformed(ActionEvent& event) override;
    // An item command, refused while no product is set.
    void runItemCommand(void (ProductCostingDialog::*command)());

    void addItem();
    void editItem();
    void deleteItem();

    marlString productUid;
    marlGridMemory ingredientsGrid;
    marlButton addItemButton;
    marlButton editItemButton;
    marlButton deleteItemButton;
    marlButton closeButton;
    int result = 0;

private:
    bool askIngredient(const wchar_t* title, marlString& description, marlString& quantity, marlString& cost);
};
