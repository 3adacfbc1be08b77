// "Payment": one payment of a chosen method: amount, reference or note, and for a card the
// expiration date, security code and name on the card; it checks a gift certificate's balance
// and can authorise a card before it hands the payment back.
#pragma once

#include <cstdint>

#include "OrderPaymentRecord.h"
#include "marlButton.h"
#include "marlComboBox.h"
#include "marlDialog.h"
#include "marlHandlers.h"
#include "marlLabel.h"
#include "marlTextField.h"

// The refusal of a payment above what is still owed.
marlString paymentAboveBalanceText(double remaining);

class App_PaymentDialog : public marlDialog, public marlSelectionHandler {
public:
    explicit App_PaymentDialog(const marlString& presetType);
    ~App_PaymentDialog() override;

    // 1 with the entered payment copied into the caller's line; 0 leaves it untouched. A limit
    // above 0 is what is still owed: a larger amount is refused, naming it.
    static int askPayment(marlComponent* parent, double balance, OrderPaymentRecord& payment,
                          const marlString& presetPaymentType, double limit = 0.0);

    void windowCreated(WindowEvent& event) override;
    void actionPerformed(ActionEvent& event) override;
    void selectionChanged(SelectionEvent& event) override;
    void onCancel() override;

    void loadPaymentTypes();
    void applyPaymentType();
    void validateAndSave(int authorize);
    void cancel();
    // What a swipe read: the reference field shows the number by its last four only.
    void takeSwipe(const marlString& number, const marlString& holder, const marlString& expiration);
    // The reference as entered: the swiped number while the field still shows its mask.
    marlString referenceText() const;

    marlString presetPaymentType;
    uint32_t accepted = 0;
    double balance = 0.0;
    double limit = 0.0;
    OrderPaymentRecord payment;

    marlLabel balanceLine;
    marlLabel typeLabel;
    marlComboBox typeBox;
    marlLabel amountLabel;
    marlTextField amountField;
    marlButton scanButton;
    marlLabel referenceLabel;
    marlTextField referenceField;
    marlLabel expirationLabel;
    marlTextField expirationField;
    marlLabel securityCodeLabel;
    marlTextField securityCodeField;
    marlLabel nameLabel;
    marlTextField nameField;
    marlButton authorizeButton;
    marlButton saveButton;
    marlButton cancelButton;

private:
    marlString m_swipedNumber;
    marlString m_swipedMask;
};
