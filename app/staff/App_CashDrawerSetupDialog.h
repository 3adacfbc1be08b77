// "Cash Drawer Setup": whether the drawer hangs on the receipt printer, else its port, port type
// and open codes; OK writes the settings, Test Connection writes them and opens the drawer.
#pragma once

#include "marlButton.h"
#include "marlCheckBox.h"
#include "marlComboBox.h"
#include "marlDialog.h"
#include "marlLabel.h"
#include "marlRadioButton.h"
#include "marlSeparator.h"
#include "marlTextField.h"

class App_CashDrawerSetupDialog : public marlDialog {
public:
    App_CashDrawerSetupDialog();
    ~App_CashDrawerSetupDialog() override;

    void windowCreated(WindowEvent& event) override;
    void actionPerformed(ActionEvent& event) override;

    int loadSettings();
    int writeSettings();
    void saveAndClose();

    marlCheckBox& getReceiptPrinterBox() { return m_receiptPrinterBox; }
    marlCheckBox& getOpenWhenPaidBox() { return m_openWhenPaidBox; }
    marlCheckBox& getShowButtonBox() { return m_showButtonBox; }
    marlTextField& getCodesField() { return m_codesField; }
    marlComboBox& getPortBox() { return m_portBox; }
    marlRadioButton& getPortTypeGroup() { return m_portTypeGroup; }
    marlButton& getTestButton() { return m_testButton; }
    marlButton& getOkButton() { return m_okButton; }
    marlButton& getCancelButton() { return m_cancelButton; }

private:
    void enablePortControls(bool enabled);

    marlLabel m_codesCaption;
    marlLabel m_codesExample;
    marlLabel m_portLabel;
    marlLabel m_portTypeLabel;
    marlSeparator m_portSeparator;
    marlSeparator m_lowerSeparator;
    marlCheckBox m_receiptPrinterBox;
    marlCheckBox m_openWhenPaidBox;
    // Never placed: it carries its flag from reading to writing unchanged.
    marlCheckBox m_showButtonBox;
    marlTextField m_codesField;
    marlComboBox m_portBox;
    marlRadioButton m_portTypeGroup;
    marlButton m_testButton;
    marlButton m_okButton;
    marlButton m_cancelButton;
};
