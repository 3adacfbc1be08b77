/*
 * Edits the stored cash drawer settings. windowCreated fills and places the controls and then
 * loads the settings into them; writeSettings gathers the controls into one CashDrawerSettings
 * again, for OK as well as for the connection test. The receipt printer box steers the others:
 * while it is ticked, the port, the codes and the option boxes are disabled.
 */
#include "App_CashDrawerSetupDialog.h"

#include "CashDrawer.h"
#include "marlApplication.h"
#include "marlTablePanel.h"

namespace {

marlString imagePath(const wchar_t* fileName) {
    return marlApplication::getInstance().getImagesFolder() + L"/" + fileName;
}

} // namespace

App_CashDrawerSetupDialog::App_CashDrawerSetupDialog() {
    setSize(1000, 400);
    setTitle(L"Cash Drawer Setup");
    setCentered(1);
}

App_CashDrawerSetupDialog::~App_CashDrawerSetupDialog() = default;

void App_CashDrawerSetupDialog::windowCreated(WindowEvent&) {
    m_okButton.setText(L"OK");
    m_okButton.setImage(imagePath(L"ok.gif"), 0);
    m_cancelButton.setText(L"Cancel");
    m_cancelButton.setImage(imagePath(L"cancel.gif"), 0);
    m_testButton.setText(L"Test Connection");
    m_testButton.setImage(imagePath(L"testconnection.gif"), 0);
    m_okButton.setAction([this] { saveAndClose(); });
    m_cancelButton.setAction([this] { closeWindow(); });
    // openCashDrawer gets none of the dialog's values, so they are written first, and a failed
    // write opens nothing. Cancel only closes the window, so it does not take back what a test has
    // saved.
    m_testButton.setAction([this] {
        if (writeSettings())
            openCashDrawer(marlString(), marlString());
    });

    m_receiptPrinterBox.setText(
        L"Check this box if your cash drawer is directly connected to your receipt printer (If so, no "
        L"additional configuration will be required)");
    // Ticking the box disables the port controls and shows the printer advice; unticking only
    // enables them again.
    m_receiptPrinterBox.setAction([this] {
        const bool checked = m_receiptPrinterBox.isChecked() != 0;
        enablePortControls(!checked);
        if (checked)
            showWarningMessage(L"Make sure your receipt printer is configured to automatically open the cash "
                               L"drawer. Consult your printer manual on how to do that.",
                               L"");
    });
    m_openWhenPaidBox.setText(L"Open the cash drawer when an invoice is fully paid and saved");
    m_showButtonBox.setText(L"Show [Open Drawer] button on invoice screen");

    // The settings keep the option's text, not its number: loading selects by text and saving
    // reads the text. A changed caption would no longer match settings stored earlier.
    m_portTypeGroup.addOption(L"Serial Port", 1);
    m_portTypeGroup.addOption(L"USB Port", 3);
    m_portTypeGroup.setHorizontal(1);
    // This choice stands when no settings can be read.
    m_portTypeGroup.selectOptionByText(L"Serial Port");

    // The stored port is looked up by these texts, so a name dropped from the list can no longer
    // be selected on loading.
    for (const wchar_t* port : {L"COM1", L"COM2", L"COM3", L"COM4", L"USB1", L"USB2", L"USB3", L"USB4"})
        m_portBox.addItem(port, port, 0);
    // The file holds no more than this.
    m_codesField.setMaxLength(kCashDrawerCodesMaxChars);

    m_codesCaption.setText(
        L"Comma-delimited codes to open the cash drawer (Consult your cash drawer manual or "
        L"manufacturer)");
    m_codesCaption.setAlignment(AlignLeft);
    m_codesExample.setText(L"Comma-separated list of numbers (ex. 27,112,231,...)");
    m_codesExample.setAlignment(AlignLeft);
    m_codesExample.setTextColor(marlColor(0, 0, 255));
    m_portLabel.setText(L"Port: ");
    m_portLabel.setAlignment(AlignRight);
    m_portTypeLabel.setText(L"Port Type: ");
    m_portTypeLabel.setAlignment(AlignRight);
    m_portSeparator.setText(L"Configure the cash drawer if it is connected directly to the computer");

    if (marlTablePanel* panel = getContentPanel()) {
        panel->setMargins(20, 40, 20, 20);
        // Six columns and eleven rows. Row 1 stays empty as a gap, and OK and Cancel stand one
        // above the other in the last column, in rows 9 and 10.
        for (int width : {140, 150, 150, marlTablePanel::FILL, 10, 90})
            panel->addColumn(width, -1);
        for (int height : {25, 25, 25, 25, 25, 25, 25, 30, 15, 30, 30})
            panel->addRow(height, -1);
        panel->addComponent(&m_receiptPrinterBox, 0, 0, 5, 1, -1);
        panel->addComponent(&m_portSeparator, 0, 2, 6, 1, -1);
        panel->addComponent(&m_codesCaption, 1, 3, 5, 1, -1);
        panel->addComponent(&m_codesField, 1, 4, 5, 1, -1);
        panel->addComponent(&m_codesExample, 1, 5, 5, 1, -1);
        panel->addComponent(&m_portLabel, 0, 6, 1, 1, -1);
        panel->addComponent(&m_portBox, 1, 6, 1, 1, -1);
        panel->addComponent(&m_portTypeLabel, 2, 6, 1, 1, -1);
        panel->addComponent(&m_portTypeGroup, 3, 6, 3, 1, -1);
        panel->addComponent(&m_testButton, 1, 7, 1, 1, -1);
        panel->addComponent(&m_lowerSeparator, 0, 8, 6, 1, -1);
        panel->addComponent(&m_openWhenPaidBox, 0, 9, 5, 1, -1);
        panel->addComponent(&m_okButton, 5, 9, 1, 1, -1);
        panel->addComponent(&m_cancelButton, 5, 10, 1, 1, -1);
    }
    // Loading comes last because it selects by text: the port list and the port types must already
    // be filled for a stored value to be found.
    loadSettings();
}

// The receipt printer box is not in this group, so it can still be unticked while the rest is
// disabled.
void App_CashDrawerSetupDialog::enablePortControls(bool enabled) {
    const int flag = enabled ? 1 : 0;
    m_codesField.setEnabled(flag);
    m_portBox.setEnabled(flag);
    m_portTypeGroup.setEnabled(flag);
    m_openWhenPaidBox.setEnabled(flag);
    m_showButtonBox.setEnabled(flag);
}

// When the settings cannot be read it returns 0 and leaves the controls as windowCreated set them
// up.
int App_CashDrawerSetupDialog::loadSettings() {
    CashDrawerSettings settings;
    if (!readCashDrawerSettings(settings))
        return 0;
    m_receiptPrinterBox.setChecked(settings.receiptPrinter ? 1 : 0);
    m_portTypeGroup.selectOptionByText(settings.portType);
    // An empty port, or one the list does not hold, clears the selection instead of leaving
    // another port chosen. A stored "COM9" therefore shows as no port, and the next save writes an
    // empty one.
    if (settings.port.isEmpty() || !m_portBox.selectItemByText(settings.port))
        m_portBox.setSelectedIndex(-1);
    m_codesField.setText(settings.openCodes);
    m_openWhenPaidBox.setChecked(settings.openWhenPaid ? 1 : 0);
    m_showButtonBox.setChecked(settings.showButton ? 1 : 0);
    enablePortControls(!settings.receiptPrinter);
    return 1;
}

// Disabled controls are read too, so ticking the receipt printer box keeps the port and codes in
// the settings for later. The result is that of the write, and 0 means failure.
int App_CashDrawerSetupDialog::writeSettings() {
    CashDrawerSettings settings;
    settings.receiptPrinter = m_receiptPrinterBox.isChecked() != 0;
    settings.port = m_portBox.getSelectedIndex() >= 0 ? m_portBox.getSelectedText() : marlString();
    settings.portType = m_portTypeGroup.getSelectedOptionText();
    // Cut to the limit here as well, so the length written does not depend on the field having
    // enforced it.
    settings.openCodes = m_codesField.getText().left(kCashDrawerCodesMaxChars);
    settings.openWhenPaid = m_openWhenPaidBox.isChecked() != 0;
    settings.showButton = m_showButtonBox.isChecked() != 0;
    return writeCashDrawerSettings(settings);
}

// After a failed write the dialog stays open with the entries in place, so the user can try again.
void App_CashDrawerSetupDialog::saveAndClose() {
    if (writeSettings()) {
        closeWindow();
        return;
    }
    showWarningMessage(L"Error saving the settings.", L"Database Error");
}

// The controls run their own actions.
void App_CashDrawerSetupDialog::actionPerformed(ActionEvent&) {}
