/*
 * Wraps the order list in a window and turns the list's reports into a result its opener can read.
 * A chosen order's number is stored before the window closes as accepted. A cancelled list closes
 * it as not accepted, the state in which it also starts.
 */
#include "App_OpenOrdersDialog.h"

App_OpenOrdersDialog::App_OpenOrdersDialog() = default;

App_OpenOrdersDialog::~App_OpenOrdersDialog() = default;

void App_OpenOrdersDialog::windowCreated(WindowEvent&) {
    setTitle(L"Open Orders");
    setSize(1200, 700);
    setCentered(1);
    selectionAccepted = 0;
    if (marlTablePanel* content = getContentPanel()) {
        content->setMargins(20, 20, 20, 20);
        content->addColumn(marlTablePanel::FILL, -1);
        content->addColumn(10, -1);
        content->addColumn(140, -1);
        content->addRow(marlTablePanel::FILL, -1);
        content->addComponent(&panel, 0, 0, 3, 1, -1);
    }
    panel.setSelectorListener(this);
}

void App_OpenOrdersDialog::accept() {
    selectionAccepted = 1;
    closeWindow();
}

void App_OpenOrdersDialog::cancel() {
    selectionAccepted = 0;
    closeWindow();
}

void App_OpenOrdersDialog::actionPerformed(ActionEvent&) {
    accept();
}

void App_OpenOrdersDialog::onDefaultAction() {
    accept();
}

void App_OpenOrdersDialog::onCancel() {
    cancel();
}

void App_OpenOrdersDialog::selectionCancelled(marlComponent*) {
    cancel();
}

void App_OpenOrdersDialog::recordSelected(marlComponent* source, const marlString& value) {
    if (source != &panel)
        return;
    // Must come before accept(), which closes the window: whoever reads the result then finds the
    // number in place.
    chosenOrderNumber = value;
    accept();
}
