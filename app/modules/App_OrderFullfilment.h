// Records what is shipped of a saved order's lines: the ordered and shipped quantities, the
// quantity shipped now typed per line. A save writes one shipment row per shipped line and the
// order's new shipped quantities (which move the stock) as one unit.
#pragma once

#include "OrderHeaderRecord.h"
#include "marlButtonMenu.h"
#include "marlGridMemory.h"
#include "marlHandlers.h"
#include "marlTablePanel.h"
#include "marlTextGrid.h"

class App_OrderFullfilment : public marlTablePanel, public marlActionHandler {
public:
    App_OrderFullfilment();
    ~App_OrderFullfilment() override;

    int canLeavePanel() override;
    // The command menu carries its own action; the handler is kept for its callers.
    void actionPerformed(ActionEvent&) override {}
    // A command of the menu by its entry's number: view unshipped, select, save or print.
    void runCommand(int64_t command);

    void buildControls();
    void selectOrder();
    // The orders with lines left to ship; the chosen one is loaded.
    void viewUnshippedOrders();
    // The loaded order's fulfilment sheet through the print dialog.
    void printSheet();
    int loadOrder(const marlString& key);
    void showCustomer(const marlString& customerId);
    int saveShipments();

    OrderHeaderRecord order;
    marlButtonMenu menu;
    marlGridMemory lines;
    marlTextGrid header;

private:
    long quantityAt(int64_t row, const wchar_t* column);
    void addHeaderRow(int row, const marlString& label, const marlString& value);
};
