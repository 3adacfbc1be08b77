#include "EmailSettingsDialog.h"

#include "EmailSettings.h"
#include "SetupImages.h"
#include "SetupRights.h"
#include "marlTablePanel.h"

namespace {

const wchar_t* const kHelpText =
    L"To send through a Gmail account: tick \"Use SSL (Enable Secure Connection)\", enter your mail "
    L"provider's SMTP server name in Server/Host and 465 or 587 as the port, enter the account's e-mail "
    L"address and its password, and enter the same address again in From Email.\n\n"
    L"If sending still fails with the right values, allow access by less secure applications in the "
    L"account's own settings.";

} // namespace

EmailSettingsDialog::EmailSettingsDialog() {
    buildControls();
}

EmailSettingsDialog::~EmailSettingsDialog() = default;

void EmailSettingsDialog::buildControls() {
    const wchar_t* captions[] = {L"Server/Host:", L"Port No:",          L"Email Address:",
                                 L"Password:",    L"Confirm Password:", L"From Email:"};
    for (int i = 0; i < 6; ++i) {
        labels[i].setText(captions[i]);
        labels[i].setAlignment(AlignRight);
    }
    sslBox.setText(L"Use SSL (Enable Secure Connection)");
    serverField.setMaxLength(250);
    portField.setMaxLength(20);
    addressField.setMaxLength(100);
    passwordField.setMaxLength(100);
    passwordField.setPasswordMode();
    confirmField.setMaxLength(100);
    confirmField.setPasswordMode();
    fromField.setMaxLength(250);
    helpButton.setText(L"Help");
    helpButton.setImage(setupImagePath(L"help.gif"), 0);
    okButton.setText(L"OK");
    okButton.setImage(setupImagePath(L"ok.gif"), 0);
    cancelButton.setText(L"Cancel");
    cancelButton.setImage(setupImagePath(L"cancel.gif"), 0);
    okButton.setAction([this] { saveAndClose(); });
    cancelButton.setAction([this] { closeWindow(); });
    helpButton.setAction([this] { showInfoMessage(kHelpText, L"Email Settings Help..."); });
    portField.setText(L"25");

    EmailProfile profile;
    if (!LoadEmailSettings(profile))
        return;
    serverField.setText(profile.serverHost);
    portField.setText(profile.portNo);
    addressField.setText(profile.emailAddress);
    marlString password = profile.storedPassword;
    if (!password.isEmpty())
        decryptText(password);
    passwordField.setText(password);
    confirmField.setText(password);
    fromField.setText(profile.fromEmail);
    sslBox.setChecked(profile.useSsl == L'Y' ? 1 : 0);
}

void EmailSettingsDialog::windowCreated(WindowEvent&) {
    result = 0;
    if (!holdsSetupRight(*this, &EmployeePermissionsRecord::EditEmailSetup)) {
        closeWindow();
        return;
    }
    setTitle(L"SMTP Email Account Setup");
    setSize(650, 375);
    setCentered(1);
    marlTablePanel* panel = getContentPanel();
    if (!panel)
        return;
    panel->setMargins(20, 20, 20, 20);
    for (int width : {210, 90, marlTablePanel::FILL, 90, 90})
        panel->addColumn(width, -1);
    for (int row = 0; row < 7; ++row)
        panel->addRow(30, -1);
    panel->addRow(10, -1);
    panel->addRow(30, -1);
    panel->addComponent(&sslBox, 1, 0, 3, 1, -1);
    marlTextField* fields[] = {&serverField,   &portField,    &addressField,
                               &passwordField, &confirmField, &fromField};
    const int spans[] = {4, 1, 4, 2, 2, 4};
    for (int i = 0; i < 6; ++i) {
        panel->addComponent(&labels[i], 0, i + 1, 1, 1, -1);
        panel->addComponent(fields[i], 1, i + 1, spans[i], 1, -1);
    }
    panel->addComponent(&helpButton, 1, 8, 1, 1, -1);
    panel->addComponent(&okButton, 3, 8, 1, 1, -1);
    panel->addComponent(&cancelButton, 4, 8, 1, 1, -1);
}

int EmailSettingsDialog::SaveEmailSettings() {
    marlString password = passwordField.getText();
    marlString confirmation = confirmField.getText();
    password.trim();
    confirmation.trim();
    if ((!password.isEmpty() || !confirmation.isEmpty()) && password.str() != confirmation.str()) {
        showErrorMessage(L"Confirmed password and password do not match.", L"Password mismatch");
        return -1;
    }
    EmailProfile profile;
    if (!password.isEmpty()) {
        encryptText(password);
        // No usable key: storing nothing would lose the password without a word.
        if (password.isEmpty())
            return 0;
    }
    profile.serverHost = serverField.getText();
    profile.portNo = portField.getText();
    profile.emailAddress = addressField.getText();
    profile.storedPassword = password;
    profile.fromEmail = fromField.getText();
    profile.useMapi = L'N';
    profile.useSsl = sslBox.isChecked() ? L'Y' : L'N';
    const marlString EmailProfile::*overlong = firstOverlongField(profile);
    if (overlong == &EmailProfile::storedPassword) {
        showErrorMessage(L"The password is too long to be stored.", L"Password too long");
        return -1;
    }
    if (overlong != nullptr)
        return 0;
    return ::SaveEmailSettings(profile);
}

void EmailSettingsDialog::saveAndClose() {
    const int saved = SaveEmailSettings();
    // A refusal already told the user why; only a failed write is a database error.
    if (saved == 0)
        showWarningMessage(L"Error saving the settings.", L"Database Error");
    if (saved != 1)
        return;
    result = 1;
    closeWindow();
}

// Each button carries its own action.
void EmailSettingsDialog::actionPerformed(ActionEvent&) {}

void EmailSettingsDialog::onDefaultAction() {
    saveAndClose();
}

void EmailSettingsDialog::onCancel() {
    closeWindow();
}
