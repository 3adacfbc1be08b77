// The editor of one supplier: the admin panel maintains them, other forms add one and take it
// over. Finding or creating a supplier needs the right to edit suppliers.
#pragma once

#include "SupplierRecord.h"
#include "marlButton.h"
#include "marlComboBox.h"
#include "marlDialog.h"
#include "marlLabel.h"
#include "marlMaskedField.h"
#include "marlTextField.h"

class SupplierDialog : public marlDialog {
public:
    explicit SupplierDialog(int saveSelectMode);
    ~SupplierDialog() override;

    void windowCreated(WindowEvent& event) override;
    void onDefaultAction() override;
    void onCancel() override;
    void actionPerformed(ActionEvent& event) override;

    // 0 when no supplier was shown or saved; else 1 with its key and Name.
    int getSavedSupplier(marlString& uid, marlString& name) const;

    void showSupplier();
    void collectForm();
    void saveSupplier(int closeAfter);
    void findSupplier();

    marlString resultUid;
    marlString resultName;
    int supplierSaved = 0;

    marlTextField& nameField() { return m_name; }
    marlMaskedField& telephoneField() { return m_telephone; }
    marlTextField& contactNameField() { return m_contactName; }
    marlTextField& address1Field() { return m_address1; }
    marlTextField& address2Field() { return m_address2; }
    marlTextField& websiteField() { return m_website; }
    marlTextField& emailField() { return m_email; }
    marlComboBox& paymentTermBox() { return m_paymentTerm; }
    marlTextField& accountNumberField() { return m_accountNumber; }
    marlButton& findButton() { return m_find; }
    marlButton& saveButton() { return m_save; }
    marlButton& saveAndCloseButton() { return m_saveAndClose; }
    marlButton& closeButton() { return m_close; }

private:
    int saveSelectMode = 0;
    SupplierRecord workingSupplier;

    marlLabel m_labels[9];
    marlTextField m_name;
    marlMaskedField m_telephone;
    marlTextField m_contactName;
    marlTextField m_address1;
    marlTextField m_address2;
    marlTextField m_website;
    marlTextField m_email;
    marlComboBox m_paymentTerm;
    marlTextField m_accountNumber;
    marlButton m_find;
    marlButton m_save;
    marlButton m_saveAndClose;
    marlButton m_close;
};
