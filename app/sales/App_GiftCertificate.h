// "Gift Certificate Entry": issues a gift certificate for a customer, previews and prints it,
// finds stored ones with their balance and deletes those never used. Full mode is the admin
// panel's; sale mode sells one certificate from the sale screen.
#pragma once

#include "marlButton.h"
#include "marlDialog.h"
#include "marlGiftCertificate.h"
#include "marlHandlers.h"
#include "marlLabel.h"
#include "marlMaskedField.h"
#include "marlTextField.h"

class GiftCertificateRecord;

class App_GiftCertificate : public marlDialog, public marlDataChangeHandler {
public:
    App_GiftCertificate(int mode, const marlString& certificateNativeId, const marlString& customerUid);
    ~App_GiftCertificate() override;

    // Full mode over the parent for a user who may edit gift cards; else says why not.
    static void open(marlComponent& parent);
    // Sale mode: 1 with the number of the certificate it saved.
    static int sellCertificate(marlComponent* parent, marlString& certificateNumber);

    void windowCreated(WindowEvent& event) override;
    void dataChanged(ChangeEvent& event) override;
    void onDefaultAction() override;
    void onCancel() override;

    void newCertificate();
    // 1 when the certificate was stored (the dialog then closes).
    int save();
    void close();
    void showCertificate(const GiftCertificateRecord& certificate);
    void selectCertificate();
    void findCertificate();
    void selectCustomer();
    void printShown();
    void deleteCertificate();
    void refreshPreview();

    marlString businessName;
    int mode = 1;
    marlString issuedDate;
    marlString issuedByEmployeeId;
    marlString openCertificateId;
    marlString currentCertificateUid;
    marlString customerUid;

    marlLabel numberLabel;
    marlLabel customerLabel;
    marlLabel issuedToLabel;
    marlLabel expirationLabel;
    marlLabel purchaseLabel;
    marlLabel renderLabel;
    marlLabel balanceLabel;
    marlTextField numberField;
    marlTextField customerField;
    marlTextField issuedToField;
    marlTextField balanceField;
    marlMaskedField purchaseField;
    marlMaskedField renderField;
    marlMaskedField expirationField;
    marlGiftCertificate preview;
    marlButton newButton;
    marlButton selectButton;
    marlButton findButton;
    marlButton customerButton;
    marlButton saveButton;
    marlButton closeButton;
    marlButton printButton;
    marlButton deleteButton;

    int saved = 0;
    marlString savedCertificateNumber;

private:
    void buildControls();
    void setEntryEnabled(int flag);
};

// Prints the stored certificate with that NativeID on the report printer; nothing for an empty
// key or a certificate that is not there.
void printGiftCertificate(const marlString& certificateNativeId);
