// "Airtime Payment Entry": airtime a customer pays at the counter for a carrier, and later the
// carrier's confirmation number that marks it processed.
#pragma once

#include "CellularFormDialog.h"
#include "marlMaskedField.h"

class App_AirtimePaymentDialog : public CellularFormDialog {
public:
    explicit App_AirtimePaymentDialog(const marlString& paymentId);
    ~App_AirtimePaymentDialog() override;

    int loadPayment(const marlString& id) { return loadRecord(id); }

    marlLabel amountLabel;
    marlMaskedField amountField;
    marlLabel confirmationCaption;
    marlLabel confirmationLabel;
    marlTextField confirmationField;

protected:
    Texts texts() const override;
    int layRowsBeforeDate(marlTablePanel& panel, int row) override;
    int layRowsAfterDate(marlTablePanel& panel, int row) override;
    int layRowsAfterNote(marlTablePanel& panel, int row) override;
    void setOwnFieldsEnabled(int flag) override;
    int loadRecord(const marlString& id) override;
    int saveRecord(marlString& message, marlString& uid, marlString& nativeId) override;
    void printReceipt(const marlString& id) override;
};

// Prints the receipt of the payment with that id; nothing for an empty or unknown id.
void printAirtimePaymentReceipt(const marlString& paymentId);
