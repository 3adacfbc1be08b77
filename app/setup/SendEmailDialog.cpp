/*
 * Composes a single email and sends it with the stored email profile. The address comes from the
 * caller's preset, from a picked customer or from typing, and the attachment from a file dialog;
 * these meet in the form's fields, from which sendEmail() reads. It checks address, subject and
 * message in that order, stops at the first one missing, and loads the profile only once they are
 * present. A successful send sets the result to 1 and closes the window, while a failed one leaves
 * the form open.
 */
#include "SendEmailDialog.h"

#include "CustomerRecord.h"
#include "EmailSettings.h"
#include "RecordSelector.h"
#include "SetupImages.h"
#include "marlEmail.h"
#include "marlFile.h"
#include "marlTablePanel.h"

#include <vector>

namespace {

// Takes its argument by value, so the caller's text keeps its blanks; sendEmail() relies on this
// for the message.
marlString trimmed(marlString text) {
    text.trim();
    return text;
}

} // namespace

SendEmailDialog::SendEmailDialog() = default;

SendEmailDialog::~SendEmailDialog() = default;

void SendEmailDialog::windowCreated(WindowEvent&) {
    setTitle(L"Send Email");
    setSize(650, 330);
    marlTablePanel* panel = getContentPanel();
    if (panel) {
        panel->setMargins(10, 20, 10, 10);
        for (int width : {160, marlTablePanel::FILL, 120, 5, 120})
            panel->addColumn(width, -1);
        for (int height : {30, 30, 30, marlTablePanel::FILL, 30, 10, 30})
            panel->addRow(height, -1);
        const wchar_t* captions[] = {L"Email Address:", L"Subject:", L"Message:", L"Attachment:"};
        for (int i = 0; i < 4; ++i)
            labels[i].setText(captions[i]);
        panel->addComponent(&labels[0], 0, 0, 1, 1, -1);
        panel->addComponent(&addressField, 1, 0, 2, 1, -1);
        panel->addComponent(&customerButton, 4, 0, 1, 1, -1);
        panel->addComponent(&labels[1], 0, 1, 1, 1, -1);
        panel->addComponent(&subjectField, 1, 1, 4, 1, -1);
        panel->addComponent(&labels[2], 0, 2, 1, 1, -1);
        // The message area covers rows 2 and 3, the second of which takes the spare height, so it
        // grows with the window while its label stays at the top.
        panel->addComponent(&messageArea, 1, 2, 4, 2, -1);
        panel->addComponent(&labels[3], 0, 4, 1, 1, -1);
        panel->addComponent(&attachmentField, 1, 4, 4, 1, -1);
        panel->addComponent(&attachButton, 1, 6, 1, 1, -1);
        panel->addComponent(&sendButton, 2, 6, 1, 1, -1);
        panel->addComponent(&cancelButton, 4, 6, 1, 1, -1);
    }
    customerButton.setText(L"Customer");
    customerButton.setImage(setupImagePath(L"select.gif"), 0);
    attachButton.setText(L"Attach File");
    attachButton.setImage(setupImagePath(L"attach.gif"), 0);
    sendButton.setText(L"Send Email");
    sendButton.setImage(setupImagePath(L"sendemail.gif"), 0);
    cancelButton.setText(L"Cancel");
    cancelButton.setImage(setupImagePath(L"cancel.gif"), 0);
    customerButton.setAction([this] { pickCustomer(); });
    attachButton.setAction([this] { pickAttachment(); });
    sendButton.setAction([this] { sendEmail(); });
    cancelButton.setAction([this] {
        result = 0;
        closeWindow();
    });
    // The preset address has to be set before the window is created; a later change does not reach
    // the field.
    addressField.setText(presetAddress);
    // The path cannot be typed; it comes from pickAttachment().
    attachmentField.setEnabled(0);
    result = 0;
}

// Replaces the address with that of the chosen customer. A customer without an email address
// empties the field, and sendEmail() then asks for one. Cancelling, or a record that cannot be
// loaded, leaves the field as it was.
void SendEmailDialog::pickCustomer() {
    RecordSelector selector;
    marlString key;
    marlString text;
    if (!selector.SelectCustomer(this, key, text, 0, 0, 0, 0))
        return;
    CustomerRecord customer;
    if (customer.loadByUid(key))
        addressField.setText(customer.Email);
}

// Keeps one file: a second pick replaces the first, and cancelling keeps the earlier choice.
void SendEmailDialog::pickAttachment() {
    std::vector<marlString> files;
    if (!marlFile::showOpenFileDialog(this, files, true, L"File to Attach (*.txt)", nullptr, nullptr,
                                      nullptr) ||
        files.empty() || files[0].isEmpty())
        return;
    attachmentField.setText(files[0]);
}

void SendEmailDialog::sendEmail() {
    const marlString address = trimmed(addressField.getText());
    if (address.isEmpty()) {
        showErrorMessage(L"Please enter a email address or select a customer with a valid email address",
                         marlString());
        return;
    }
    const marlString subject = trimmed(subjectField.getText());
    if (subject.isEmpty()) {
        showErrorMessage(L"Please enter a subject", marlString());
        return;
    }
    // The trimmed copy serves only to detect a message of blanks; the message goes out as typed,
    // with its leading and trailing lines. Address and subject are sent trimmed.
    const marlString body = messageArea.getText();
    if (trimmed(body).isEmpty()) {
        showErrorMessage(L"Please enter a message", marlString());
        return;
    }
    // The profile is read afresh for each attempt, so settings corrected after a failure apply to
    // the next try.
    EmailProfile profile;
    if (!LoadEmailSettings(profile)) {
        showErrorMessage(L"Error retrieving the email profile", marlString());
        return;
    }
    marlEmail mailer;
    applyEmailProfile(profile, mailer);
    const marlString attachment = attachmentField.getText();
    if (!attachment.isEmpty())
        mailer.addAttachment(attachment);
    // On failure the mailer's own text is shown, and the fields keep their contents for another
    // attempt.
    if (!mailer.send(address, subject, body)) {
        showErrorMessage(mailer.getErrorText(), L"Error sending email");
        return;
    }
    showInfoMessage(L"Email sent to " + address, L"Email sent...");
    result = 1;
    closeWindow();
}

// Each button carries its own action.
void SendEmailDialog::actionPerformed(ActionEvent&) {}

void SendEmailDialog::onDefaultAction() {
    result = 1;
    closeWindow();
}

void SendEmailDialog::onCancel() {
    result = 0;
    closeWindow();
}
