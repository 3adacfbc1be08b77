// "Modifier": one modifier's name and price within its category; saves or deletes it at once.
#pragma once

#include "marlButton.h"
#include "marlDialog.h"
#include "marlLabel.h"
#include "marlMaskedField.h"
#include "marlTextField.h"

class App_ModifierDetailDialog : public marlDialog {
public:
    // An empty modifier key makes a new modifier.
    App_ModifierDetailDialog(const marlString& categoryUid, const marlString& modifierUid);
    ~App_ModifierDetailDialog() override;

    void windowCreated(WindowEvent& event) override;
    // The controls carry their own actions; the window's handler is kept for its callers.
    void actionPerformed(ActionEvent&) override {}

    void saveModifier();
    void deleteModifier();

    marlString categoryUid;
    // The saved modifier's key after a save.
    marlString modifierUid;
    marlString loadedName;
    marlString loadedPrice;
    marlLabel nameLabel;
    marlLabel priceLabel;
    marlTextField nameField;
    marlMaskedField priceField;
    marlButton okButton;
    marlButton cancelButton;
    marlButton deleteButton;
    int result = 0;
    int deleted = 0;
};
