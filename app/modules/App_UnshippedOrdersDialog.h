// "Unshipped Orders": the orders of this location with lines not shipped in full; the chosen
// order's key goes back to the fulfilment screen.
#pragma once

#include "marlButton.h"
#include "marlDialog.h"
#include "marlGridMemory.h"
#include "marlHandlers.h"

class App_UnshippedOrdersDialog : public marlDialog, public marlMouseHandler {
public:
    App_UnshippedOrdersDialog();
    ~App_UnshippedOrdersDialog() override;

    void windowCreated(WindowEvent& event) override;
    // A click on an order row chooses it, as in the open orders list.
    void mouseClicked(MouseEvent& event) override;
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
