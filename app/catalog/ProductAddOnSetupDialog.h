// Set-up of the add-on sets the sale screen offers: groups (single or multiple choice) and their
// selections with prices. Sets and groups exist only through their selections.
#pragma once

#include "marlButton.h"
#include "marlComboBox.h"
#include "marlDialog.h"
#include "marlHandlers.h"
#include "marlLabel.h"
#include "marlMultiOptionsTable.h"

class ProductAddOnSetupDialog : public marlDialog,
                                public marlSelectionHandler,
                                public marlMultiOptionsTableListener {
public:
    ProductAddOnSetupDialog();
    ~ProductAddOnSetupDialog() override;

    void windowCreated(WindowEvent& event) override;
    void onDefaultAction() override;
    void onCancel() override;
    void actionPerformed(ActionEvent& event) override;
    // "Add Selection to Selected Group": a group must be chosen first.
    void addSelectionToCurrentGroup();
    void selectionChanged(SelectionEvent& event) override;

    int editOptionRequested(marlString& groupName, int& multiSelection) override;
    int addChoiceRequested(const marlString& groupName, int multiSelection) override;
    int canDeleteRow(const marlString& groupName, const marlString& id, const marlString& name) override;
    int editChoiceRequested(marlString groupName, const marlString& id, const marlString& name) override;

    void loadAddOn();
    void newAddOn();
    void addGroup();
    int addSelection(const marlString& groupName, int multiSelection);
    void deleteGroup();
    // 0 when a changed price could not be stored; the dialog then stays open.
    int applyPricesAndClose();

    marlLabel addOnNameLabel;
    marlComboBox addOnCombo;
    marlMultiOptionsTable groupsTable;
    marlButton newAddOnButton;
    marlButton addGroupButton;
    marlButton addSelectionButton;
    marlButton deleteGroupButton;
    marlButton doneButton;
    int result = 0;
};
