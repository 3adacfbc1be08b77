// The Authorize.Net account form: login id, transaction key (masked), the test-account flag, a
// connection test with a small test charge, and the way to the gateway's sign-up page.
#pragma once

#include "marlButton.h"
#include "marlCheckBox.h"
#include "marlHandlers.h"
#include "marlLabel.h"
#include "marlTablePanel.h"
#include "marlTextField.h"

class App_AuthorizeDotNetSetupPanel : public marlTablePanel, public marlActionHandler {
public:
    App_AuthorizeDotNetSetupPanel();
    ~App_AuthorizeDotNetSetupPanel() override;

    // Lays the form out, then loads the stored account into it.
    void build();
    void loadAccount();
    // 1 when stored; else 0 after a message.
    int saveAccount();
    void testConnection();
    void signUp();

    void actionPerformed(ActionEvent& event) override;

    marlTextField& getLoginField() { return m_loginField; }
    marlTextField& getKeyField() { return m_keyField; }
    marlCheckBox& getTestAccountBox() { return m_testAccountBox; }
    marlButton& getTestButton() { return m_testButton; }
    marlButton& getSignUpButton() { return m_signUpButton; }

private:
    marlLabel m_title;
    marlLabel m_loginLabel;
    marlTextField m_loginField;
    marlLabel m_keyLabel;
    marlTextField m_keyField;
    marlButton m_testButton;
    marlCheckBox m_testAccountBox;
    marlLabel m_signUpLabel;
    marlButton m_signUpButton;
};

// The gateway's published test card, which test accounts accept.
marlString gatewayTestCardNumber();
