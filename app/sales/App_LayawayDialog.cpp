#include "App_LayawayDialog.h"

#include "ShellImages.h"
#include "marlTablePanel.h"

App_LayawayDialog::App_LayawayDialog() = default;

App_LayawayDialog::~App_LayawayDialog() = default;

void App_LayawayDialog::windowCreated(WindowEvent&) {
    setTitle(L"Layway Order Entry");
    setSize(1800, 800);
    setCentered(1);
    setHandlesEscapeKey(1);
    result = 0;
    closeButton.setText(L"Close");
    closeButton.setImage(shellImagePath(L"close.gif"), 0);
    closeButton.setAction([this] { cancelAndClose(); });
    if (marlTablePanel* content = getContentPanel()) {
        content->setMargins(20, 20, 20, 20);
        content->addColumn(marlTablePanel::FILL, -1);
        content->addColumn(120, -1);
        content->addColumn(120, -1);
        content->addRow(marlTablePanel::FILL, -1);
        content->addRow(15, -1);
        content->addRow(30, -1);
        content->addComponent(&panel, 0, 0, 3, 1, -1);
        content->addComponent(&closeButton, 2, 2, 1, 1, -1);
    }
}

void App_LayawayDialog::cancelAndClose() {
    result = 0;
    closeWindow();
}

void App_LayawayDialog::onDefaultAction() {
    cancelAndClose();
}

void App_LayawayDialog::onCancel() {
    cancelAndClose();
}

// Each control carries its own command.
void App_LayawayDialog::actionPerformed(ActionEvent&) {}
