#include "App_PaymentGatewaySetupDialog.h"

#include "marlApplication.h"
#include "marlTablePanel.h"

namespace {

marlString imagePath(const wchar_t* fileName) {
    return marlApplication::getInstance().getImagesFolder() + L"/" + fileName;
}

} // namespace

App_PaymentGatewaySetupDialog::App_PaymentGatewaySetupDialog() {
    setTitle(L"Payment Gateway Account Setup");
    // Wide enough for its title beside a window manager's buttons.
    setSize(460, 470);
    setCentered(1);
}

App_PaymentGatewaySetupDialog::~App_PaymentGatewaySetupDialog() = default;

void App_PaymentGatewaySetupDialog::windowCreated(WindowEvent&) {
    result = 0;
    setHandlesEnterKey(1);
    setHandlesEscapeKey(1);
    m_saveButton.setText(L"Save");
    m_saveButton.setImage(imagePath(L"save.gif"), 0);
    m_saveButton.setAction([this] { onSave(); });
    m_cancelButton.setText(L"Cancel");
    m_cancelButton.setImage(imagePath(L"cancel.gif"), 0);
    m_cancelButton.setAction([this] { onCancel(); });

    marlTablePanel* panel = getContentPanel();
    if (!panel)
        return;
    panel->setMargins(20, 20, 20, 20);
    for (int width : {marlTablePanel::FILL, 100, 100, marlTablePanel::FILL})
        panel->addColumn(width, -1);
    for (int height : {marlTablePanel::FILL, 10, 30})
        panel->addRow(height, -1);
    panel->addComponent(&m_accountPanel, 0, 0, 4, 1, -1);
    panel->addComponent(&m_saveButton, 1, 2, 1, 1, -1);
    panel->addComponent(&m_cancelButton, 2, 2, 1, 1, -1);
    m_accountPanel.build();
}

void App_PaymentGatewaySetupDialog::onDefaultAction() {
    onSave();
}

void App_PaymentGatewaySetupDialog::onCancel() {
    result = 0;
    closeWindow();
}

void App_PaymentGatewaySetupDialog::onSave() {
    if (!m_accountPanel.saveAccount())
        return;
    result = 1;
    closeWindow();
}
