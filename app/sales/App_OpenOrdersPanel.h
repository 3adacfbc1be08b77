// The open ("New") orders of this location, the order changed longest ago first; the chosen
// order's number goes to the listener.
#pragma once

#include "App_RecordSelectorListener.h"
#include "marlButton.h"
#include "marlGridMemory.h"
#include "marlHandlers.h"
#include "marlTablePanel.h"

class App_OpenOrdersPanel : public marlTablePanel, public marlMouseHandler, public marlActionHandler {
public:
    App_OpenOrdersPanel();
    ~App_OpenOrdersPanel() override;

    void setSelectorListener(App_RecordSelectorListener* listener) { selectorListener = listener; }
    void loadOpenOrders();
    void mouseClicked(MouseEvent& event) override;
    void actionPerformed(ActionEvent& event) override;

    marlGridMemory grid;
    marlButton selectButton;
    marlButton cancelButton;
    App_RecordSelectorListener* selectorListener = nullptr;

private:
    void buildContents();
    void chooseSelectedOrder();
};
