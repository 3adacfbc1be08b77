// "Send Email": one message to one address, typed or taken from a customer, with an optional
// attached file, sent through the installation's mail account.
#pragma once

#include "marlButton.h"
#include "marlDialog.h"
#include "marlLabel.h"
#include "marlTextArea.h"
#include "marlTextField.h"

class SendEmailDialog : public marlDialog {
public:
    SendEmailDialog();
    ~SendEmailDialog() override;

    void windowCreated(WindowEvent& event) override;
    void actionPerformed(ActionEvent& event) override;
    void onDefaultAction() override;
    void onCancel() override;

    void pickCustomer();
    void pickAttachment();
    void sendEmail();

    marlLabel labels[4];
    marlTextField addressField;
    marlTextField subjectField;
    marlTextField attachmentField;
    marlTextArea messageArea;
    marlButton customerButton;
    marlButton attachButton;
    marlButton sendButton;
    marlButton cancelButton;
    int result = 0;
    marlString presetAddress;
};
