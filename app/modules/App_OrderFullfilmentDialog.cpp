#include "App_OrderFullfilmentDialog.h"

#include "ShellImages.h"
#include "marlTablePanel.h"

App_OrderFullfilmentDialog::App_OrderFullfilmentDialog() = default;

App_OrderFullfilmentDialog::~App_OrderFullfilmentDialog() = default;

void App_OrderFullfilmentDialog::windowCreated(WindowEvent&) {
    setTitle(L"Order Fullfilment");
    setSize(1200, 720);
    setCentered(1);
    result = 0;
    okButton.setText(L"OK");
    okButton.setImage(shellImagePath(L"ok.gif"), 1);
    okButton.setAction([this] { saveAndClose(); });
    cancelButton.setText(L"Cancel");
    cancelButton.setImage(shellImagePath(L"cancel.gif"), 1);
    cancelButton.setAction([this] { onCancel(); });
    if (marlTablePanel* content = getContentPanel()) {
        content->setMargins(20, 20, 20, 20);
        content->addColumn(marlTablePanel::FILL, -1);
        content->addColumn(120, -1);
        content->addColumn(120, -1);
        content->addRow(marlTablePanel::FILL, -1);
        content->addRow(15, -1);
        content->addRow(30, -1);
        content->addComponent(&panel, 0, 0, 3, 1, -1);
        content->addComponent(&okButton, 1, 2, 1, 1, -1);
        content->addComponent(&cancelButton, 2, 2, 1, 1, -1);
    }
}

int App_OrderFullfilmentDialog::canClose(WindowEvent&) {
    return panel.canLeavePanel() > 0 ? 1 : 0;
}

void App_OrderFullfilmentDialog::saveAndClose() {
    if (panel.saveShipments() != 1)
        return;
    result = 1;
    closeWindow();
}

void App_OrderFullfilmentDialog::onDefaultAction() {
    saveAndClose();
}

void App_OrderFullfilmentDialog::onCancel() {
    result = 0;
    closeWindow();
}
