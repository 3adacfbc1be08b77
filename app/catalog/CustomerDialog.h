// The editor of one customer: names, addresses, phones, dates, credit, the card on file and the
// marketing choices, with the balance recomputed from the customer's account.
#pragma once

#include "CustomerRecord.h"
#include "marlButton.h"
#include "marlCheckBox.h"
#include "marlComboBox.h"
#include "marlDateSelector.h"
#include "marlDialog.h"
#include "marlLabel.h"
#include "marlMaskedField.h"
#include "marlPicture.h"
#include "marlTextField.h"

class CustomerDialog : public marlDialog {
public:
    CustomerDialog(int editMode, int selectMode, int saveSelectMode);
    ~CustomerDialog() override;

    void windowCreated(WindowEvent& event) override;
    void onDefaultAction() override;
    void onCancel() override;
    void actionPerformed(ActionEvent& event) override;

    // Loads the customer (none for an empty key), runs the dialog over the parent; customerSaved.
    int editCustomer(marlComponent* parent, const marlString& uid);
    // 0 when no customer was shown or saved; else 1 with its key and display name.
    int getSavedCustomer(marlString& uid, marlString& name) const;

    void showCustomer();
    void collectForm();
    void saveCustomer(int closeAfter);
    void findCustomer();

    marlString resultUid;
    marlString resultName;
    int customerSaved = 0;

    const CustomerRecord& workingRecord() const { return workingCustomer; }
    marlTextField& firstNameField() { return m_firstName; }
    marlTextField& lastNameField() { return m_lastName; }
    marlTextField& companyField() { return m_company; }
    marlTextField& address1Field() { return m_address1; }
    marlMaskedField& mobileField() { return m_mobile; }
    marlMaskedField& smsField() { return m_sms; }
    marlComboBox& carrierBox() { return m_carrier; }
    marlDateSelector& birthDateSelector() { return m_birthDate; }
    marlDateSelector& anniversarySelector() { return m_anniversary; }
    marlMaskedField& balanceField() { return m_balance; }
    marlMaskedField& creditLimitField() { return m_creditLimit; }
    marlTextField& cardNumberField() { return m_cardNumber; }
    marlComboBox& cardTypeBox() { return m_cardType; }
    marlTextField& cardExpirationField() { return m_cardExpiration; }
    marlCheckBox& marketingBox() { return m_includeInMarketing; }
    marlButton& findButton() { return m_find; }
    marlButton& saveButton() { return m_save; }
    marlButton& saveAndCloseButton() { return m_saveAndClose; }
    marlButton& closeButton() { return m_close; }

private:
    void recomputeBalance();

    int editMode = 0;
    int selectMode = 0;
    int saveSelectMode = 0;
    CustomerRecord workingCustomer;
    // What the form showed, so untouched fields keep what is stored.
    marlString m_shownBirthDate;
    marlString m_shownAnniversary;
    marlString m_shownCardNumber;

    marlLabel m_labels[28];
    marlTextField m_firstName;
    marlTextField m_lastName;
    marlTextField m_middleName;
    marlTextField m_company;
    marlTextField m_address1;
    marlTextField m_address2;
    marlTextField m_shipTo1;
    marlTextField m_shipTo2;
    marlTextField m_website;
    marlMaskedField m_telephone;
    marlMaskedField m_mobile;
    marlMaskedField m_sms;
    marlComboBox m_carrier;
    marlTextField m_email;
    marlDateSelector m_birthDate;
    marlDateSelector m_anniversary;
    marlTextField m_customerSince;
    marlCheckBox m_includeInMarketing;
    marlTextField m_lastActivity;
    marlComboBox m_marketingMethod;
    marlMaskedField m_balance;
    marlMaskedField m_creditLimit;
    marlCheckBox m_wholesale;
    marlTextField m_cardNumber;
    marlComboBox m_cardType;
    marlTextField m_cardExpiration;
    marlTextField m_cardOwner;
    marlTextField m_note;
    marlPicture m_picture;
    marlButton m_find;
    marlButton m_save;
    marlButton m_saveAndClose;
    marlButton m_close;
};
