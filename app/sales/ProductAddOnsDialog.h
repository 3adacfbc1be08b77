// "Product Add-on Selection": the add-ons of one item, chosen as it is rung up. It lists the
// set's groups and selections with the defaults ticked, and hands the ticked ones back on OK.
// It writes nothing.
#pragma once

#include <cstdint>
#include <vector>

#include "marlButton.h"
#include "marlDialog.h"
#include "marlMultiOptionsTable.h"

using marlMultiOptionsCheckedRow = marlCheckedChoice;

class ProductAddOnsDialog : public marlDialog {
public:
    explicit ProductAddOnsDialog(const marlString& setName);
    ~ProductAddOnsDialog() override;

    void windowCreated(WindowEvent& event) override;
    void actionPerformed(ActionEvent& event) override;
    void onDefaultAction() override;
    void onCancel() override;

    void acceptChoices();
    void cancelChoices();
    std::vector<marlMultiOptionsCheckedRow> getSelectedAddOns() const { return selectedAddOns; }

    marlString addOnSetName;
    std::vector<marlMultiOptionsCheckedRow> selectedAddOns;
    marlMultiOptionsTable choicesTable;
    marlButton okButton;
    marlButton cancelButton;
    int32_t result = 0;

private:
    void loadChoices();
};
