// "Payment Methods Setup": the active payment methods, each mapped to one payment type, added,
// renamed, deactivated and given a picture. The name and type to add stand above the list.
#pragma once

#include "RecordListDialog.h"
#include "marlComboBox.h"
#include "marlLabel.h"
#include "marlTextField.h"

class PaymentMethodRecord;

class PaymentMethodDialog : public RecordListDialog {
public:
    PaymentMethodDialog();
    ~PaymentMethodDialog() override;

    void buildControls();
    void windowCreated(WindowEvent& event) override;
    void onDefaultAction() override;
    void onCancel() override;

    void reloadMethods();
    void addMethod() { addNew(); }
    void deactivateMethod() { deleteSelected(); }
    void renameMethod() { editSelected(); }
    void assignPicture();

    marlButton& renameButton() { return editButton(); }

    marlLabel nameLabel;
    marlLabel hintLabel;
    marlLabel typeLabel;
    marlTextField nameField;
    marlComboBox typeBox;
    marlButton pictureButton;
    int result = 0;

protected:
    bool mayOpen() override;
    void layOut(marlTablePanel& panel) override;
    void opened() override;
    void loadRows() override;
    // The Cash and GiftCard methods can be neither renamed nor deactivated.
    bool mayChange(int64_t row, Change change) override;
    Outcome addEntry(marlString& errorText) override;
    Outcome editEntry(const marlString& uid, int64_t row, marlString& errorText) override;
    bool deleteEntry(const marlString& uid) override;
    marlString deleteFailureText(const marlString& databaseText) override;

private:
    static std::vector<marlString> cells(const PaymentMethodRecord& method);
};
