// The components of a combo product and how many of each, edited in memory and stored together.
#pragma once

#include "marlButton.h"
#include "marlButtonMenu.h"
#include "marlDialog.h"
#include "marlGridMemory.h"

class ProductComboItemsDialog : public marlDialog {
public:
    ProductComboItemsDialog(const marlString& productUid, const marlString& productName);
    ~ProductComboItemsDialog() override;

    void windowCreated(WindowEvent& event) override;
    // The close box asks as Cancel does.
    int canClose(WindowEvent& event) override;
    void onDefaultAction() override;
    void onCancel() override;
    void actionPerformed(ActionEvent& event) override;

    void addItem();
    void deleteItem();
    // 0 when the rows could not be stored; the dialog then stays open with the list.
    int saveAndClose();
    void cancelEditing();
    bool isChanged();

    marlString productUid;
    marlString productName;
    marlButtonMenu itemMenu;
    marlGridMemory comboGrid;
    marlButton saveButton;
    marlButton cancelButton;
    int result = 0;

private:
    // Replaces the product's stored rows with the list in one transaction.
    bool storeRows();
    void closeBySelf();

    bool rowsChanged = false;
    bool closingBySelf = false;
};
