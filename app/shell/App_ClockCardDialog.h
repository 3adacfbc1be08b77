// An employee clocks in or out: user name and password, then today's row of ClockInOutRecord
// is added or completed.
#pragma once
#include "marlButton.h"
#include "marlDialog.h"
#include "marlLabel.h"
#include "marlTextField.h"

class App_ClockCardDialog : public marlDialog {
public:
    // 1 clock in, 0 clock out.
    explicit App_ClockCardDialog(int mode);
    ~App_ClockCardDialog() override;

    void windowCreated(WindowEvent& event) override;
    void actionPerformed(ActionEvent& event) override;
    void clockInOrOut();

    marlTextField& userNameField() { return m_userName; }
    marlTextField& passwordField() { return m_password; }
    marlButton& actionButton() { return m_actionButton; }
    marlButton& cancelButton() { return m_cancelButton; }

private:
    void clockIn(const marlString& employeeId, const marlString& today, const marlString& now,
                 bool closeOnFailure);

    int m_mode = 1;
    marlLabel m_userNameLabel;
    marlLabel m_passwordLabel;
    marlTextField m_userName;
    marlTextField m_password;
    marlButton m_actionButton;
    marlButton m_cancelButton;
};
