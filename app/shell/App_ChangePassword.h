// Changes a login password, the built-in administrator's or an employee's, after the current one.
#pragma once
#include "marlButton.h"
#include "marlDialog.h"
#include "marlLabel.h"
#include "marlTextField.h"

class App_ChangePassword : public marlDialog {
public:
    App_ChangePassword();
    ~App_ChangePassword() override;

    void windowCreated(WindowEvent& event) override;
    void actionPerformed(ActionEvent& event) override;
    void onDefaultAction() override;
    void onCancel() override;
    void changePassword();

    int result = 0;
    marlTextField& userNameField() { return m_userName; }
    marlTextField& currentPasswordField() { return m_currentPassword; }
    marlTextField& newPasswordField() { return m_newPassword; }
    marlTextField& confirmationField() { return m_confirmation; }
    marlButton& okButton() { return m_okButton; }
    marlButton& cancelButton() { return m_cancelButton; }

private:
    marlLabel m_labels[4];
    marlTextField m_userName;
    marlTextField m_currentPassword;
    marlTextField m_newPassword;
    marlTextField m_confirmation;
    marlButton m_okButton;
    marlButton m_cancelButton;
};
