// "Payment Methods Setup": the active payment methods, each mapped to one payment type, added,
// renamed, deactivated and given a picture.
#pragma once

#include "marlButton.h"
#include "marlComboBox.h"
#include "marlDialog.h"
#include "marlGridMemory.h"
#include "marlLabel.h"
#include "marlTextField.h"

class PaymentMethodDialog : public marlDialog {
public:
    PaymentMethodDialog();
    ~PaymentMethodDialog() override;

    void buildControls();
    void windowCreated(WindowEvent& event) override;
    void actionPerformed(ActionEvent& event) override;
    void onDefaultAction() override;
    void onCancel() override;

    void reloadMethods();
    void addMethod();
    void deactivateMethod();
    void renameMethod();
    void assignPicture();

    marlLabel nameLabel;
    marlLabel hintLabel;
    marlLabel typeLabel;
    marlTextField nameField;
    marlComboBox typeBox;
    marlGridMemory grid;
    marlButton addButton;
    marlButton deleteButton;
    marlButton renameButton;
    marlButton pictureButton;
    marlButton closeButton;
    int result = 0;

private:
    // The Cash and GiftCard methods can be neither renamed nor deactivated.
    bool isProtectedRow(int64_t row);
    void appendRow(const class PaymentMethodRecord& method);
};
