// "Unshipped Orders": the orders of this location with lines not shipped in full; the chosen
// order's key goes back to the fulfilment screen.
#pragma once

#include "marlButton.h"
#include "marlDialog.h"
#include "marlGridMemory.h"

// A click on an order row chooses it, as in the open orders list.
class App_UnshippedOrdersDialog : public marlDialog {
public:
    App_UnshippedOrdersDialog();
    ~App_UnshippedOrdersDialog() override;

    void windowCreated(WindowEvent& event) override;
    void onDefaultAction() override;
    void onCancel() override;
    void loadOrders();
    void choose();

    marlGridMemory grid;
    marlButton selectButton;
    marlButton cancelButton;
    int result = 0;
    marlString chosenOrderId;
};
