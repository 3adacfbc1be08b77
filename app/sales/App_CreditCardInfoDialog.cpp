/*
 * Lays out a small modal form for card data and reports through result whether it was confirmed.
 * The opener fills the public fields before showing it and reads them afterwards.
 */
#include "App_CreditCardInfoDialog.h"

#include "marlTablePanel.h"

App_CreditCardInfoDialog::App_CreditCardInfoDialog() {
    setTitle(L"Credit Card Info");
    setSize(400, 250);
    setCentered(1);
    // The security code is a secret of the card: it is typed, never shown.
    cardCodeField.setPasswordMode();
}

App_CreditCardInfoDialog::~App_CreditCardInfoDialog() = default;

void App_CreditCardInfoDialog::windowCreated(WindowEvent&) {
    // Reset on each opening, so a dialog closed in some way other than OK reads as cancelled. The
    // text fields are left alone here, which keeps what the opener put in them.
    result = 0;
    setHandlesEnterKey(1);
    setHandlesEscapeKey(1);
    amountLabel.setText(L"Amount:");
    cardNumberLabel.setText(L"Credit Card#:");
    expirationDateLabel.setText(L"Expiration Date:");
    zipCodeLabel.setText(L"Zipcode: (Optional)");
    cardCodeLabel.setText(L"CCV: (Optional)");
    okButton.setText(L"OK");
    okButton.setAction([this] { onDefaultAction(); });
    cancelButton.setText(L"Cancel");
    cancelButton.setAction([this] { onCancel(); });

    marlTablePanel* panel = getContentPanel();
    if (!panel)
        return;
    panel->setMargins(20, 20, 20, 20);
    for (int width : {marlTablePanel::FILL, 150, 110, 110, marlTablePanel::FILL})
        panel->addColumn(width, -1);
    for (int height : {25, 25, 25, 25, 25, 10, 25})
        panel->addRow(height, -1);
    // The two arrays run in parallel: the same index gives a caption and its field, and also their
    // row.
    marlLabel* labels[] = {&amountLabel, &cardNumberLabel, &expirationDateLabel, &zipCodeLabel,
                           &cardCodeLabel};
    marlTextField* fields[] = {&amountField, &cardNumberField, &expirationDateField, &zipCodeField,
                               &cardCodeField};
    for (int row = 0; row < 5; ++row) {
        panel->addComponent(labels[row], 1, row, 1, 1, -1);
        // Row 1, the card number, spans two columns and gets 220 instead of 110.
        panel->addComponent(fields[row], 2, row, row == 1 ? 2 : 1, 1, -1);
    }
    panel->addComponent(&okButton, 2, 6, 1, 1, -1);
    panel->addComponent(&cancelButton, 3, 6, 1, 1, -1);
}

void App_CreditCardInfoDialog::onDefaultAction() {
    // Set before the window closes, because the opener looks at it as soon as showModal returns.
    result = 1;
    closeWindow();
}

void App_CreditCardInfoDialog::onCancel() {
    result = 0;
    closeWindow();
}
