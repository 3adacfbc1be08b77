// "Credit Card Info": the card data of the gateway's connection test. The opener fills and reads
// the fields; OK checks nothing.
#pragma once

#include "marlButton.h"
#include "marlDialog.h"
#include "marlLabel.h"
#include "marlTextField.h"

class App_CreditCardInfoDialog : public marlDialog {
public:
    App_CreditCardInfoDialog();
    ~App_CreditCardInfoDialog() override;

    void windowCreated(WindowEvent& event) override;
    void onDefaultAction() override;
    void onCancel() override;

    marlLabel amountLabel;
    marlLabel cardNumberLabel;
    marlLabel expirationDateLabel;
    marlLabel zipCodeLabel;
    marlLabel cardCodeLabel;
    marlButton okButton;
    marlButton cancelButton;
    int result = 0;
    marlTextField amountField;
    marlTextField cardNumberField;
    marlTextField expirationDateField;
    marlTextField zipCodeField;
    marlTextField cardCodeField;
};
