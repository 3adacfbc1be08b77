// The serial-numbered units of one product: add, rename and delete a unit, and its consignment.
#pragma once

#include "marlButton.h"
#include "marlDialog.h"
#include "marlGridMemory.h"

class ProductPartsDialog : public marlDialog {
public:
    explicit ProductPartsDialog(const marlString& productUid);
    ~ProductPartsDialog() override;

    void windowCreated(WindowEvent& event) override;
    void onDefaultAction() override;
    void onCancel() override;
    void actionPerformed(ActionEvent& event) override;

    void loadParts();
    void addPart();
    void renamePart();
    void deletePart();
    void editPartConsignment();

    marlString productUid;
    marlGridMemory partsGrid;
    marlButton addPartButton;
    marlButton editPartButton;
    marlButton deletePartButton;
    marlButton consignmentButton;
    marlButton closeButton;
    int result = 0;
};
