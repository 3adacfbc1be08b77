// "Product Modifiers": the cashier picks modifiers by category, or types a custom one, for the
// selected sale line. Reads the database only; the sale screen adds what comes back.
#pragma once

#include "marlButton.h"
#include "marlButtonGrid.h"
#include "marlButtonMenu.h"
#include "marlDialog.h"
#include "marlGridMemory.h"
#include "marlLabel.h"
#include "marlMaskedField.h"
#include "marlTextField.h"
#include "marlValueTypes.h"

#include <vector>

class App_ModifierSelectionDialog : public marlDialog {
public:
    App_ModifierSelectionDialog();
    ~App_ModifierSelectionDialog() override;

    void windowCreated(WindowEvent& event) override;
    // The controls carry their own actions; the window's handler is kept for its callers.
    void actionPerformed(ActionEvent&) override {}

    void loadCategories();
    void loadModifiers(const marlString& categoryUid);
    void acceptSelection();
    void cancel();
    void addCustomModifier();
    // The modifier of the pressed button added to the selection, while a category is chosen.
    void addChosenModifier(const marlString& key);

    marlButtonMenu categoryMenu;
    marlButtonGrid modifierButtons;
    marlGridMemory selectedList;
    marlLabel headingLabel;
    marlLabel nameLabel;
    marlLabel priceLabel;
    marlTextField customNameField;
    marlMaskedField customPriceField;
    marlButton addCustomButton;
    marlButton okButton;
    marlButton cancelButton;
    int accepted = 0;
    // Name and price text of each selected row, in row order.
    std::vector<marlProperty> chosenModifiers;
};
