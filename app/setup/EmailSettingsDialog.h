// "SMTP Email Account Setup": edits the one mail account and writes its file.
#pragma once

#include "marlButton.h"
#include "marlCheckBox.h"
#include "marlDialog.h"
#include "marlLabel.h"
#include "marlTextField.h"

class EmailSettingsDialog : public marlDialog {
public:
    EmailSettingsDialog();
    ~EmailSettingsDialog() override;

    void buildControls();
    void windowCreated(WindowEvent& event) override;
    void actionPerformed(ActionEvent& event) override;
    void onDefaultAction() override;
    void onCancel() override;

    void saveAndClose();
    // 1 when the account was checked and written; otherwise the file is left as it was: -1 when a
    // message already said why (the passwords), 0 when it could not be stored.
    int SaveEmailSettings();

    marlLabel labels[6];
    marlCheckBox sslBox;
    marlTextField serverField;
    marlTextField portField;
    marlTextField addressField;
    marlTextField passwordField;
    marlTextField confirmField;
    marlTextField fromField;
    marlButton helpButton;
    marlButton okButton;
    marlButton cancelButton;
    int result = 0;
};
