// "Payment Gateway Account Setup": hosts the Authorize.Net account form; Save (or Enter) stores
// it, Cancel (or Escape) leaves without storing.
#pragma once

#include "App_AuthorizeDotNetSetupPanel.h"
#include "marlButton.h"
#include "marlDialog.h"

class App_PaymentGatewaySetupDialog : public marlDialog {
public:
    App_PaymentGatewaySetupDialog();
    ~App_PaymentGatewaySetupDialog() override;

    void windowCreated(WindowEvent& event) override;
    void onDefaultAction() override;
    void onCancel() override;
    void onSave();

    App_AuthorizeDotNetSetupPanel& getAccountPanel() { return m_accountPanel; }
    marlButton& getSaveButton() { return m_saveButton; }
    marlButton& getCancelButton() { return m_cancelButton; }

    int result = 0;

private:
    App_AuthorizeDotNetSetupPanel m_accountPanel;
    marlButton m_saveButton;
    marlButton m_cancelButton;
};
