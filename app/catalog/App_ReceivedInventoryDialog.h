// Receiving a shipment: with a purchase order its lines are received one at a time, without one
// any product by SKU; each receipt is written at once with the stock it brings.
#pragma once

#include "marlButton.h"
#include "marlDialog.h"
#include "marlGridMemory.h"
#include "marlLabel.h"
#include "marlTablePanel.h"
#include "marlTextField.h"

#include <vector>

class App_ReceivedInventoryDialog : public marlDialog {
public:
    App_ReceivedInventoryDialog();
    ~App_ReceivedInventoryDialog() override;

    void windowCreated(WindowEvent& event) override;
    void onDefaultAction() override;
    void onCancel() override;
    void actionPerformed(ActionEvent& event) override;

    void choosePurchaseOrder();
    void receiveWithoutPurchaseOrder();
    void receiveOrderLine();
    void receiveOtherProduct();

    marlString shipmentSupplierId;
    marlString shipmentInvoiceNumber;
    marlString shipmentPurchaseOrderId;
    // The order's number as the user knows it, shown in the rows.
    marlString shipmentPurchaseOrderNumber;
    marlString shipmentDate;
    int result = 0;

    marlGridMemory& grid() { return receiptGrid; }
    marlTextField& supplierField() { return m_supplierField; }
    marlTextField& invoiceField() { return m_invoiceField; }
    marlTextField& dateField() { return m_dateField; }
    marlButton& purchaseOrderButton() { return m_purchaseOrder; }
    marlButton& noPurchaseOrderButton() { return m_noPurchaseOrder; }
    marlButton& receiveLineButton() { return m_receiveLine; }
    marlButton& receiveOtherButton() { return m_receiveOther; }
    marlButton& doneButton() { return m_done; }

private:
    void buildContents();
    // The invoice number (and date) of the shipment, asked once; false when none was given.
    bool askInvoice();
    // The shipment's invoice number and date in their fields.
    void showShipment();
    // The cost check: true to go on.
    bool acceptCost(double cost);
    // The serial number of each unit of a product kept by unit, asked one by one; false, with a
    // message when something is wrong, when they are not all given. Other products ask none.
    bool askUnitSerials(const marlString& productId, double quantity, std::vector<marlString>& serials);
    // The receipt and, for an order line, the line's received quantity, written together; with
    // serial numbers, one receipt of each unit.
    bool saveReceipt(const marlString& productId, const marlString& purchaseOrderId,
                     const marlString& lineUid, double quantity, double cost,
                     const std::vector<marlString>& serials);

    marlTablePanel m_supplierBlock;
    marlLabel m_labels[3];
    marlTextField m_supplierField;
    marlTextField m_invoiceField;
    marlTextField m_dateField;
    marlGridMemory receiptGrid;
    marlButton m_purchaseOrder;
    marlButton m_noPurchaseOrder;
    marlButton m_receiveLine;
    marlButton m_receiveOther;
    marlButton m_done;
};
