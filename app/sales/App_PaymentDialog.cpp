#include "App_PaymentDialog.h"

#include <vector>

#include "App_CreditCardScannerReaderDialog.h"
#include "CardPaymentAuthorization.h"
#include "GiftCertificateBalance.h"
#include "GiftCertificateRecord.h"
#include "PaymentMethodRecord.h"
#include "marlApplication.h"
#include "marlCardText.h"
#include "marlMessageBox.h"
#include "marlNumberEntry.h"
#include "marlTablePanel.h"

namespace {

marlString imageFile(const wchar_t* name) {
    return marlApplication::getInstance().getImagesFolder() + L"/" + name;
}

bool isType(const marlString& type, const marlString& word) {
    return type.equalsIgnoreCase(word);
}

} // namespace

marlString paymentAboveBalanceText(double remaining) {
    return L"The payment amount cannot be more than the remaining balance of " +
           marlString::fromDouble(remaining, 2);
}

App_PaymentDialog::App_PaymentDialog(const marlString& presetType) : presetPaymentType(presetType) {
    setTitle(L"Payment");
    setSize(450, 370);
    setCentered(1);
    // The card's code is typed, never shown.
    securityCodeField.setPasswordMode();
    referenceField.setMaxLength(OrderPaymentRecord::columnWidth(L"PaymentReferenceNo"));
    amountField.setHoldsNumber(1);
}

App_PaymentDialog::~App_PaymentDialog() = default;

int App_PaymentDialog::askPayment(marlComponent* parent, double balance, OrderPaymentRecord& payment,
                                  const marlString& presetPaymentType, double limit) {
    App_PaymentDialog dialog(presetPaymentType);
    dialog.balance = balance;
    dialog.limit = limit;
    dialog.showModal(parent);
    if (dialog.accepted != 1)
        return 0;
    const OrderPaymentRecord& entered = dialog.payment;
    payment.PaymentAmount = entered.PaymentAmount;
    payment.PaymentType = entered.PaymentType;
    payment.PaymentReferenceNo = entered.PaymentReferenceNo;
    payment.CardExpirationDate = entered.CardExpirationDate;
    payment.CardSecurityCode = entered.CardSecurityCode;
    payment.NameOnCard = entered.NameOnCard;
    payment.GatewayAuthorizationCode = entered.GatewayAuthorizationCode;
    payment.GatewayTransactionID = entered.GatewayTransactionID;
    payment.GatewayID = entered.GatewayID;
    payment.GatewayStatusCode = entered.GatewayStatusCode;
    payment.GatewayErrorText = entered.GatewayErrorText;
    payment.GatewayAuthorizationType = entered.GatewayAuthorizationType;
    return 1;
}

void App_PaymentDialog::windowCreated(WindowEvent&) {
    balanceLine.setTextColor(marlColor(198, 0, 0));
    typeLabel.setText(L"Payment Type:");
    amountLabel.setText(L"Payment Amount:");
    referenceLabel.setText(L"Reference Number:");
    expirationLabel.setText(L"Expiration Date:");
    securityCodeLabel.setText(L"Security Code:");
    nameLabel.setText(L"Name on Credit Card:");
    scanButton.setText(L"Scan Credit Card");
    scanButton.setImage(imageFile(L"scan.gif"), 1);
    authorizeButton.setText(L"Authorize and Save");
    authorizeButton.setImage(imageFile(L"ok.gif"), 1);
    saveButton.setText(L"Save");
    saveButton.setImage(imageFile(L"ok.gif"), 1);
    cancelButton.setText(L"Cancel");
    cancelButton.setImage(imageFile(L"cancel.gif"), 1);
    // Saving and authorising commit once per deliberate press.
    authorizeButton.setSinglePress(1);
    saveButton.setSinglePress(1);
    scanButton.setAction([this] {
        App_CreditCardScannerReaderDialog reader;
        reader.showModal(this);
        if (reader.accepted)
            takeSwipe(reader.cardNumber, reader.cardHolderName, reader.expirationDate);
    });
    authorizeButton.setAction([this] { validateAndSave(1); });
    saveButton.setAction([this] { validateAndSave(0); });
    cancelButton.setAction([this] { cancel(); });
    // Return after the amount saves, as Save does.
    amountField.setAction([this] { validateAndSave(0); });
    if (marlTablePanel* panel = getContentPanel()) {
        panel->setMargins(20, 15, 20, 15);
        panel->addColumn(150, -1);
        panel->addColumn(marlTablePanel::FILL, -1);
        panel->addColumn(marlTablePanel::FILL, -1);
        for (int height : {25, 25, 25, 30, 25, 25, 25, 25, 30, 30})
            panel->addRow(height, -1);
        panel->addComponent(&balanceLine, 0, 0, 2, 1, -1);
        panel->addComponent(&typeLabel, 0, 1, 1, 1, -1);
        panel->addComponent(&typeBox, 1, 1, 2, 1, -1);
        panel->addComponent(&amountLabel, 0, 2, 1, 1, -1);
        panel->addComponent(&amountField, 1, 2, 1, 1, -1);
        panel->addComponent(&scanButton, 1, 3, 2, 1, -1);
        panel->addComponent(&referenceLabel, 0, 4, 1, 1, -1);
        panel->addComponent(&referenceField, 1, 4, 2, 1, -1);
        panel->addComponent(&expirationLabel, 0, 5, 1, 1, -1);
        panel->addComponent(&expirationField, 1, 5, 1, 1, -1);
        panel->addComponent(&securityCodeLabel, 0, 6, 1, 1, -1);
        panel->addComponent(&securityCodeField, 1, 6, 1, 1, -1);
        panel->addComponent(&nameLabel, 0, 7, 1, 1, -1);
        panel->addComponent(&nameField, 1, 7, 2, 1, -1);
        panel->addComponent(&authorizeButton, 1, 8, 2, 1, -1);
        panel->addComponent(&saveButton, 1, 9, 1, 1, -1);
        panel->addComponent(&cancelButton, 2, 9, 1, 1, -1);
    }
    loadPaymentTypes();
    if (balance >= 0.01) {
        balanceLine.setText(L"Balance = " + marlString::fromDouble(balance, 2));
        balanceLine.setVisible(1);
    } else {
        balanceLine.setVisible(0);
    }
    scanButton.setVisible(0);
    authorizeButton.setVisible(0);
    if (!presetPaymentType.isEmpty()) {
        typeBox.selectItemByKey(presetPaymentType);
        typeBox.setEnabled(0);
        applyPaymentType();
    } else {
        typeBox.setSelectionAction([this](SelectionEvent&) { applyPaymentType(); });
    }
    accepted = 0;
    setFocusTo(&amountField);
}

void App_PaymentDialog::loadPaymentTypes() {
    typeBox.removeAllItems();
    std::vector<PaymentMethodRecord> methods;
    loadActivePaymentMethods(methods);
    for (const PaymentMethodRecord& method : methods)
        typeBox.addItem(method.Name, method.PaymentType, 0);
    if (methods.empty())
        showWarningMessage(L"No payment methods have been setup/loaded", marlString());
}

// The payment-type box applies its own type.
void App_PaymentDialog::selectionChanged(SelectionEvent&) {}

void App_PaymentDialog::applyPaymentType() {
    const marlString type = typeBox.getSelectedKey();
    const marlString name = typeBox.getSelectedText();
    if (isType(type, PaymentMethodRecord::paymentTypeCheck()) ||
        isType(type, PaymentMethodRecord::paymentTypeCreditCard()) ||
        isType(type, PaymentMethodRecord::paymentTypeGiftCard()))
        referenceLabel.setText(name + L" Number:");
    else
        referenceLabel.setText(L"Note:");
    const int card = isType(type, PaymentMethodRecord::paymentTypeCreditCard()) ? 1 : 0;
    expirationField.setEnabled(card);
    securityCodeField.setEnabled(card);
    scanButton.setVisible(card);
    authorizeButton.setVisible(card);
    repaint();
}

// The buttons and the amount field carry their own commands (windowCreated).
void App_PaymentDialog::actionPerformed(ActionEvent&) {}

void App_PaymentDialog::onCancel() {
    cancel();
}

void App_PaymentDialog::cancel() {
    accepted = 0;
    closeWindow();
}

void App_PaymentDialog::takeSwipe(const marlString& number, const marlString& holder,
                                  const marlString& expiration) {
    m_swipedNumber = number;
    m_swipedMask = maskCardNumber(number);
    referenceField.setText(m_swipedMask);
    nameField.setText(holder);
    expirationField.setText(expiration);
}

marlString App_PaymentDialog::referenceText() const {
    const marlString shown = referenceField.getText();
    if (!m_swipedNumber.isEmpty() && shown == m_swipedMask)
        return m_swipedNumber;
    return shown;
}

void App_PaymentDialog::validateAndSave(int authorize) {
    // A payment already handed back is not taken, nor authorised, a second time.
    if (accepted)
        return;
    double amount = 0.0;
    if (!readNumberEntry(this, {L"Payment Amount", false, true}, amountField.getText(), amount))
        return;
    if (amount < 0.01) {
        showWarningMessage(L"Please enter the payment amount", marlString());
        return;
    }
    // Refused before a card is authorised or a certificate looked at: nothing is taken.
    if (limit > 0.0 && roundToDecimals(amount, 2) > roundToDecimals(limit, 2) + 0.001) {
        showErrorMessage(paymentAboveBalanceText(limit), marlString());
        return;
    }
    const marlString type = typeBox.getSelectedKey();
    if (type.isEmpty()) {
        showWarningMessage(L"Please select the payment type", marlString());
        return;
    }
    marlString reference = referenceText();
    PaymentMethodRecord giftCard;
    if (findGiftCardPaymentMethod(giftCard) && type.equalsIgnoreCase(giftCard.PaymentType)) {
        if (reference.isEmpty()) {
            showErrorMessage(L"Please enter the gift certificate number", marlString());
            return;
        }
        GiftCertificateRecord certificate;
        if (!certificate.loadByCertificateNumber(reference)) {
            showErrorMessage(L"The gift certificate number you have entered is invalid", marlString());
            return;
        }
        double remaining = 0.0;
        if (!getGiftCertificateBalance(certificate.NativeID, remaining)) {
            showErrorMessage(L"Error retrieving the gift certificate balance", marlString());
            return;
        }
        if (remaining - amount < -0.01) {
            showErrorMessage(L"The gift certificate you have entered has a remaining balance of " +
                                 marlString::fromDouble(remaining, 2) +
                                 L", which is insufficient for the payment amount you have specified.",
                             marlString());
            return;
        }
        // The balance and the delete check look for the stored number, not the one as typed.
        reference = certificate.CertificateNumber;
    }
    OrderPaymentRecord entered;
    // Money is kept to the cent, as it is stored.
    entered.PaymentAmount = roundToDecimals(amount, 2);
    entered.PaymentType = type;
    entered.PaymentReferenceNo = reference;
    entered.CardExpirationDate = expirationField.getText();
    entered.CardSecurityCode = securityCodeField.getText();
    entered.NameOnCard = nameField.getText();
    if (authorize && isType(type, PaymentMethodRecord::paymentTypeCreditCard()) &&
        !authorizeCardPayment(this, entered))
        return;
    payment = entered;
    accepted = 1;
    closeWindow();
}
