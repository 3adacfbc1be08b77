// "Credit Card Scanner": reads the track a keyboard-wedge card reader types into the scan field,
// shows what it read (the number by its last four only) and hands it back once accepted.
#pragma once

#include <cstdint>

#include "marlButton.h"
#include "marlDialog.h"
#include "marlLabel.h"
#include "marlSeparator.h"
#include "marlTextField.h"

class App_CreditCardScannerReaderDialog : public marlDialog {
public:
    App_CreditCardScannerReaderDialog();
    ~App_CreditCardScannerReaderDialog() override;

    void windowCreated(WindowEvent& event) override;
    void actionPerformed(ActionEvent& event) override;
    void onDefaultAction() override;
    void onCancel() override;

    void acceptScan();
    void cancel();

    uint32_t accepted = 0;
    marlString cardHolderName;
    marlString cardNumber;
    // Month and year, MMYY, as the gateway takes it.
    marlString expirationDate;

    marlTextField& getScanField() { return m_scanField; }
    marlTextField& getCardNumberField() { return m_cardNumberField; }
    marlTextField& getNameField() { return m_nameField; }
    marlTextField& getExpirationField() { return m_expirationField; }
    marlButton& getOkButton() { return m_okButton; }
    marlButton& getCancelButton() { return m_cancelButton; }

private:
    void refocusScanField();
    void showUnreadable();

    marlLabel m_scanLabel;
    marlTextField m_scanField;
    marlSeparator m_separator;
    marlLabel m_cardNumberLabel;
    marlTextField m_cardNumberField;
    marlLabel m_nameLabel;
    marlTextField m_nameField;
    marlLabel m_expirationLabel;
    marlTextField m_expirationField;
    marlButton m_okButton;
    marlButton m_cancelButton;
    int m_acceptState = 0;
    // The whole number read; the field shows only its last four.
    marlString m_readNumber;
};
