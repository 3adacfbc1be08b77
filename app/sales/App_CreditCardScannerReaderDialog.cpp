/*
 * Takes a card swipe in two steps. The first OK parses the track and shows the number masked, the
 * name and the expiration; the button then reads Accept, and the second press copies the values
 * into the public members and closes. m_acceptState tells the two steps apart. The opener must
 * check accepted before using the card data.
 */
#include "App_CreditCardScannerReaderDialog.h"

#include "marlCardText.h"
#include "marlGlobalServices.h"
#include "marlMessageBox.h"
#include "marlTablePanel.h"

App_CreditCardScannerReaderDialog::App_CreditCardScannerReaderDialog() {
    setTitle(L"Credit Card Scanner");
    setSize(350, 330);
    setCentered(1);
    // The track holds the whole card number: typed in, never shown.
    m_scanField.setPasswordMode();
}

App_CreditCardScannerReaderDialog::~App_CreditCardScannerReaderDialog() = default;

void App_CreditCardScannerReaderDialog::windowCreated(WindowEvent&) {
    // Each opening starts at the scanning step with nothing accepted.
    accepted = 0;
    m_acceptState = 0;
    m_scanLabel.setText(L"Scan Credit Card:");
    m_cardNumberLabel.setText(L"Credit Card#:");
    m_nameLabel.setText(L"Name:");
    m_expirationLabel.setText(L"Expiration Date:");
    m_okButton.setText(L"OK");
    // After either button the focus returns to the scan field.
    m_okButton.setAction([this] {
        acceptScan();
        refocusScanField();
    });
    m_cancelButton.setText(L"Cancel");
    m_cancelButton.setAction([this] {
        cancel();
        refocusScanField();
    });
    // The three result fields are display only: their content comes from the track and cannot be
    // typed over.
    m_cardNumberField.setEnabled(0);
    m_nameField.setEnabled(0);
    m_expirationField.setEnabled(0);

    marlTablePanel* panel = getContentPanel();
    if (panel) {
        panel->setMargins(20, 15, 20, 15);
        panel->addColumn(120, -1);
        panel->addColumn(marlTablePanel::FILL, -1);
        panel->addColumn(marlTablePanel::FILL, -1);
        for (int height : {25, 25, 15, 25, 25, 25, 10, 25, marlTablePanel::FILL})
            panel->addRow(height, -1);
        panel->addComponent(&m_scanLabel, 0, 0, 3, 1, -1);
        panel->addComponent(&m_scanField, 0, 1, 3, 1, -1);
        panel->addComponent(&m_separator, 0, 2, 3, 1, -1);
        panel->addComponent(&m_cardNumberLabel, 0, 3, 1, 1, -1);
        panel->addComponent(&m_cardNumberField, 1, 3, 2, 1, -1);
        panel->addComponent(&m_nameLabel, 0, 4, 1, 1, -1);
        panel->addComponent(&m_nameField, 1, 4, 2, 1, -1);
        panel->addComponent(&m_expirationLabel, 0, 5, 1, 1, -1);
        panel->addComponent(&m_expirationField, 1, 5, 1, 1, -1);
        panel->addComponent(&m_okButton, 1, 7, 1, 1, -1);
        panel->addComponent(&m_cancelButton, 2, 7, 1, 1, -1);
    }
    setFocusTo(&m_scanField);
}

// The buttons carry their own commands (windowCreated).
void App_CreditCardScannerReaderDialog::actionPerformed(ActionEvent&) {}

// The button actions call this after acceptScan or cancel, either of which may already have closed
// the window, and a closed window must not be given the focus.
void App_CreditCardScannerReaderDialog::refocusScanField() {
    if (!isClosed())
        setFocusTo(&m_scanField);
}

void App_CreditCardScannerReaderDialog::onDefaultAction() {
    acceptScan();
}

void App_CreditCardScannerReaderDialog::onCancel() {
    cancel();
}

void App_CreditCardScannerReaderDialog::cancel() {
    accepted = 0;
    closeWindow();
}

void App_CreditCardScannerReaderDialog::showUnreadable() {
    ::showErrorMessage(this, L"Scanned credit card information could not be parsed, please try again.",
                       L"Invalid scan detected.");
}

void App_CreditCardScannerReaderDialog::acceptScan() {
    if (m_acceptState) {
        // All four values must be present before any is handed out, so the opener never receives a
        // card with a part missing.
        if (m_readNumber.isEmpty() || m_cardNumberField.getText().isEmpty() ||
            m_nameField.getText().isEmpty() || m_expirationField.getText().isEmpty()) {
            showUnreadable();
            return;
        }
        // The full number comes from m_readNumber, because the visible field holds only the masked
        // form.
        cardNumber = m_readNumber;
        cardHolderName = m_nameField.getText();
        expirationDate = m_expirationField.getText();
        // Raised only once the three values are in place, and before the window closes.
        accepted = 1;
        closeWindow();
        return;
    }
    // The text is copied out before the field is cleared, so parsing works on this copy.
    const marlString track = m_scanField.getText();
    if (track.isEmpty()) {
        ::showErrorMessage(this, L"Please run the credit card through the card reader.",
                           L"Nothing has been scanned yet");
        return;
    }
    // Whatever the read gives, the next swipe starts on an empty field, so that it is never
    // appended to this one and read as another card.
    m_scanField.setText(marlString());
    marlString account;
    marlString yearMonth;
    marlString name;
    // An unreadable track leaves the dialog at the scanning step, ready for another swipe.
    if (!parseCardTrack1(track, account, yearMonth, name)) {
        showUnreadable();
        return;
    }
    // Kept apart from the display so that the whole number never appears on the screen.
    m_readNumber = account;
    m_cardNumberField.setText(maskCardNumber(account));
    // A track value of 3012 is shown and handed out as 1230, December 2030.
    m_nameField.setText(name);
    // The track holds YYMM; the gateway and the cashier read MMYY.
    m_expirationField.setText(yearMonth.mid(2, 2) + yearMonth.left(2));
    m_okButton.setText(L"Accept");
    // Set last, after the fields are filled, so that the next OK accepts exactly what is
    // displayed.
    m_acceptState = 1;
}
