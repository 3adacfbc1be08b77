// "Order Fullfilment": the shipment panel with OK (save and close) and Cancel; every way of
// closing offers to save typed quantities first.
#pragma once

#include "App_OrderFullfilment.h"
#include "marlButton.h"
#include "marlDialog.h"

class App_OrderFullfilmentDialog : public marlDialog {
public:
    App_OrderFullfilmentDialog();
    ~App_OrderFullfilmentDialog() override;

    void windowCreated(WindowEvent& event) override;
    int canClose(WindowEvent& event) override;
    void onDefaultAction() override;
    void onCancel() override;
    // The controls carry their own actions; the window's handler is kept for its callers.
    void actionPerformed(ActionEvent&) override {}

    void saveAndClose();

    App_OrderFullfilment panel;
    marlButton okButton;
    marlButton cancelButton;
    int result = 0;
};
