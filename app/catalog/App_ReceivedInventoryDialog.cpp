/*
 * Books received goods into stock, either against the lines of a purchase order or as products
 * without one. choosePurchaseOrder or receiveWithoutPurchaseOrder starts a shipment by setting the
 * shared shipment fields; the two receive methods then take one item at a time, asking for the
 * invoice number where it is still missing. Both pass through acceptCost, askUnitSerials and
 * saveReceipt, in that order, so nothing is written as a receipt until all the answers are in. The
 * grid is updated after the save and holds the keys that link its rows to products and order
 * lines.
 */
#include "App_ReceivedInventoryDialog.h"

#include "CatalogDialogParts.h"
#include "EmployeePermissionsRecord.h"
#include "ProductInventoryRecord.h"
#include "ProductPartRecord.h"
#include "ProductRecord.h"
#include "PurchaseOrderDetailRecord.h"
#include "PurchaseOrderHeaderRecord.h"
#include "RecordSelector.h"
#include "RecordStore.h"
#include "RecordTransaction.h"
#include "SupplierDialog.h"
#include "SupplierRecord.h"
#include "UserRights.h"
#include "marlMessageBox.h"
#include "marlMultipleInputDialog.h"
#include "marlNumberEntry.h"
#include "marlNumberText.h"
#include "marlTextDialogs.h"

#include <cmath>
#include <vector>

namespace {

constexpr int F = marlTablePanel::FILL;

// The whole number the text starts with.
long leadingWhole(const marlString& text) {
    // Used to test whether at least one whole unit was entered: "0.5" gives 0 and "2.5" gives 2.
    return static_cast<long>(std::trunc(text.toDouble(-1)));
}

// The characters a shipment's invoice number and date may take: what their columns hold.
std::vector<int> shipmentWidths() {
    return {ProductInventoryRecord::columnWidth(L"SupplierInvoiceNo"),
            ProductInventoryRecord::columnWidth(L"ShipmentDate")};
}

} // namespace

App_ReceivedInventoryDialog::App_ReceivedInventoryDialog() {
    buildContents();
}

App_ReceivedInventoryDialog::~App_ReceivedInventoryDialog() = default;

void App_ReceivedInventoryDialog::buildContents() {
    receiptGrid.setTitle(L"RECEIVED INVENTORY");
    receiptGrid.setRowHeaderShown(0);
    receiptGrid.addColumn({.name = L"Description", .caption = L"Product Name", .width = 30});
    receiptGrid.addColumn({.name = L"Sku", .caption = L"Sku", .width = 25});
    receiptGrid.addColumn(
        {.name = L"OrderQuantity", .caption = L"Ordered<br>Quantity", .width = 15, .alignment = AlignRight});
    receiptGrid.addColumn({.name = L"ReceivedQuantity",
                           .caption = L"Received<br>Quantity",
                           .width = 15,
                           .alignment = AlignRight});
    receiptGrid.addColumn({.name = L"Cost",
                           .caption = L"Cost/Unit",
                           .width = 15,
                           .alignment = AlignRight,
                           .type = kGridDecimal});
    // Despite its name, this column shows the order's readable number. The key that goes into the
    // receipts is kept in shipmentPurchaseOrderId.
    receiptGrid.addColumn(
        {.name = L"PurchaseOrderID", .caption = L"PO ID", .width = 25, .alignment = AlignCentre});
    // The columns from here on are hidden. receiveOrderLine works from three of them: ProductID
    // says which stock to raise, PurchaseOrderItemID which order line, and MappedToExistingProduct
    // whether the product is already known.
    receiptGrid.addColumn({.name = L"ProductID",
                           .caption = L"Product ID",
                           .width = 30,
                           .alignment = AlignCentre,
                           .visible = 0});
    receiptGrid.addColumn({.name = L"SupplierID", .caption = L"Supplier ID", .width = 30, .visible = 0});
    receiptGrid.addColumn(
        {.name = L"SupplierInvoiceNo", .caption = L"SupplierInvoiceNo", .width = 30, .visible = 0});
    receiptGrid.addColumn({.name = L"ShipmentDate", .caption = L"ShipmentDate", .width = 30, .visible = 0});
    receiptGrid.addColumn({.name = L"PurchaseOrderItemID",
                           .caption = L"PurchaseOrderItemID",
                           .width = 30,
                           .alignment = AlignCentre,
                           .visible = 0});
    receiptGrid.addColumn({.name = L"MappedToExistingProduct",
                           .caption = L"MappedToExistingProduct",
                           .width = 30,
                           .alignment = AlignCentre,
                           .visible = 0});

    prepareCatalogButton(m_purchaseOrder, L"Purchase Order", L"select.gif",
                         [this] { choosePurchaseOrder(); });
    prepareCatalogButton(m_noPurchaseOrder, L"No Purchase Order", L"select.gif",
                         [this] { receiveWithoutPurchaseOrder(); });
    prepareCatalogButton(m_receiveLine, L"Receive PO Item", L"add.gif", [this] { receiveOrderLine(); });
    prepareCatalogButton(m_receiveOther, L"Receive Non-PO Item", L"add.gif",
                         [this] { receiveOtherProduct(); });
    // Done runs onCancel, but no receipt is undone by that: each one was stored when it was
    // entered.
    prepareCatalogButton(m_done, L"Done", L"ok.gif", [this] { onCancel(); });
    // Both receive buttons wait until the user has said whether there is a purchase order, since
    // that choice sets up the shipment fields that they use.
    m_receiveLine.setEnabled(0);
    m_receiveOther.setEnabled(0);

    m_supplierBlock.setTitledBorder(L"SELECTED SUPPLIER");
    for (int width : {F, 10, 200, 10, 200})
        m_supplierBlock.addColumn(width, -1);
    m_supplierBlock.addRow(30, -1);
    m_supplierBlock.addRow(30, -1);
    // The two arrays run side by side: caption i belongs to field i. Column i * 2 gives 0, 2 and
    // 4, which skips the 10 wide gaps.
    const wchar_t* captions[] = {L"Selected Supplier:", L"Supplier Invoice No.:", L"Shipment Received Date:"};
    marlTextField* fields[] = {&m_supplierField, &m_invoiceField, &m_dateField};
    for (int i = 0; i < 3; ++i) {
        m_labels[i].setText(captions[i]);
        m_labels[i].setAlignment(AlignLeft);
        // These fields only display. Their values come from the order or from the input dialogs.
        fields[i]->setEnabled(0);
        m_supplierBlock.addComponent(&m_labels[i], i * 2, 0, 1, 1, -1);
        m_supplierBlock.addComponent(fields[i], i * 2, 1, 1, 1, -1);
    }
}

void App_ReceivedInventoryDialog::windowCreated(WindowEvent&) {
    setTitle(L"RECEIVE INVENTORY");
    setHandlesEnterKey(1);
    setHandlesEscapeKey(1);
    result = 0;
    // An empty invoice number is what makes askInvoice prompt, so each opening of the window
    // starts by asking again.
    shipmentInvoiceNumber = marlString();
    shipmentDate = marlString();
    if (marlTablePanel* content = getContentPanel()) {
        content->setMargins(20, 20, 20, 20);
        for (int width : {150, 150, F, 10, 180})
            content->addColumn(width, -1);
        for (int height : {50, 50, 5, 30, 30, F, 30})
            content->addRow(height, -1);
        content->addComponent(&m_supplierBlock, 0, 0, 3, 2, -1);
        content->addComponent(&m_purchaseOrder, 4, 0, 1, 1, -1);
        content->addComponent(&m_noPurchaseOrder, 4, 1, 1, 1, -1);
        // The grid begins in row 3 and spans four rows, beside the receive buttons and down to the
        // Done button in row 6.
        content->addComponent(&receiptGrid, 0, 3, 3, 4, -1);
        content->addComponent(&m_receiveLine, 4, 3, 1, 1, -1);
        content->addComponent(&m_receiveOther, 4, 4, 1, 1, -1);
        content->addComponent(&m_done, 4, 6, 1, 1, -1);
    }
    setSize(1200, 720);
    setCentered(1);
}

void App_ReceivedInventoryDialog::choosePurchaseOrder() {
    marlString number;
    if (!marlGetStringDialog::askString(this, L"Purchase Order Number:", number, 0, marlString(), -1, -1))
        return;
    // Loaded into a local record, so an empty or unknown number leaves the current shipment and
    // its rows as they were.
    PurchaseOrderHeaderRecord order;
    if (number.isEmpty() || !order.loadByNativeId(number)) {
        ::showWarningMessage(this, L"Unable to retrieve the specified purchase order number.",
                             L"Purchase order not found");
        return;
    }
    // A newly chosen order counts as a new shipment: the old invoice number and date are dropped,
    // and the first item received asks for them again.
    shipmentInvoiceNumber = marlString();
    shipmentDate = marlString();
    // Key and number are kept apart: the key is stored with receipts, the number is shown in the
    // grid.
    shipmentPurchaseOrderId = order.marluid;
    shipmentPurchaseOrderNumber = order.NativeID;
    shipmentSupplierId = order.SupplierID;
    SupplierRecord supplier;
    // If the supplier record can't be read, its key is shown, so the field still tells which
    // supplier the order names.
    m_supplierField.setText(supplier.loadByUid(shipmentSupplierId) ? supplier.Name : shipmentSupplierId);
    m_invoiceField.setText(shipmentInvoiceNumber);
    m_dateField.setText(shipmentDate);
    m_receiveLine.setEnabled(1);
    m_receiveOther.setEnabled(1);
    // Rows of the shipment before are taken off the screen; the receipts saved from them stay in
    // the database.
    receiptGrid.removeAllRows();
    for (int i = 0; i < order.detailCount(); ++i) {
        PurchaseOrderDetailRecord line;
        order.getDetail(i, line);
        ProductRecord product;
        // Each line is matched to a product by Sku. An empty Sku is never looked up, so it can't
        // match a product whose own Sku is blank.
        const bool found = !line.Sku.isEmpty() && product.loadBySku(line.Sku);
        const int64_t row = receiptGrid.sourceAppendRow(0);
        // "N" marks a line without a known product. Its Sku and ProductID cells stay blank, and
        // receiveOrderLine tries to find the product when the line is received.
        receiptGrid.setValueAt(row, L"MappedToExistingProduct", found ? L"Y" : L"N");
        receiptGrid.setValueAt(row, L"Description", line.Name);
        receiptGrid.setValueAt(row, L"Sku", found ? product.Sku : marlString());
        receiptGrid.setValueAt(row, L"OrderQuantity", quantityForDisplay(line.OrderQuantity));
        receiptGrid.setValueAt(row, L"ReceivedQuantity", quantityForDisplay(line.ReceivedQuantity));
        receiptGrid.setValueAt(row, L"Cost", marlString::fromDouble(line.UnitCost, 2));
        receiptGrid.setValueAt(row, L"PurchaseOrderID", shipmentPurchaseOrderNumber);
        receiptGrid.setValueAt(row, L"ProductID", found ? product.marluid : marlString());
        receiptGrid.setValueAt(row, L"SupplierID", shipmentSupplierId);
        receiptGrid.setValueAt(row, L"SupplierInvoiceNo", shipmentInvoiceNumber);
        receiptGrid.setValueAt(row, L"ShipmentDate", shipmentDate);
        // The key of the stored order line, which saveReceipt later uses to raise its received
        // quantity.
        receiptGrid.setValueAt(row, L"PurchaseOrderItemID", line.marluid);
    }
    receiptGrid.repaint();
}

void App_ReceivedInventoryDialog::receiveWithoutPurchaseOrder() {
    // All five shipment fields are emptied. An empty supplier together with an empty invoice
    // number is what sends receiveOtherProduct to its supplier questions, and an empty order key
    // keeps receipts free of any order.
    shipmentSupplierId = marlString();
    shipmentInvoiceNumber = marlString();
    shipmentPurchaseOrderId = marlString();
    shipmentPurchaseOrderNumber = marlString();
    shipmentDate = marlString();
    m_supplierField.setText(marlString());
    m_invoiceField.setText(marlString());
    m_dateField.setText(marlString());
    receiptGrid.removeAllRows();
    m_receiveLine.setEnabled(1);
    m_receiveOther.setEnabled(1);
}

bool App_ReceivedInventoryDialog::askInvoice() {
    // One invoice covers the whole shipment: once it is entered, later items go through without a
    // prompt until another shipment is started.
    if (!shipmentInvoiceNumber.isEmpty())
        return true;
    // The dialog writes straight into the shipment fields, and its return value isn't used.
    // Whether the user cancelled or left the number blank, the empty number below stops the
    // receipt. The date may stay empty.
    marlMultipleInputDialog::askTwoValues(this, L"Supplier Invoice Number:", shipmentInvoiceNumber,
                                          L"Shipment Date:", shipmentDate, marlString(), -1, -1, -1,
                                          std::nullopt, std::nullopt, shipmentWidths());
    if (shipmentInvoiceNumber.isEmpty()) {
        ::showErrorMessage(this, L"You must enter the supplier invoice number before an item can be received",
                           marlString());
        return false;
    }
    showShipment();
    return true;
}

void App_ReceivedInventoryDialog::showShipment() {
    m_invoiceField.setText(shipmentInvoiceNumber);
    m_dateField.setText(shipmentDate);
}

bool App_ReceivedInventoryDialog::acceptCost(double cost) {
    // Anything below one cent counts as no cost, so 0 and 0.005 both bring up the question while
    // 0.01 passes. Free goods can still be received by answering Yes.
    if (cost >= 0.01)
        return true;
    if (::askQuestion(
            this,
            L"You did not specify a cost, are you sure you want to save the received quantity without "
            L"specifying the cost?",
            L"Cost Missing", QuestionYesNo) == AnswerYes)
        return true;
    ::showWarningMessage(this, L"Nothing added", marlString());
    return false;
}

bool App_ReceivedInventoryDialog::askUnitSerials(const marlString& productId, double quantity,
                                                 std::vector<marlString>& serials) {
    // The list is emptied first because saveReceipt reads its size: empty means one receipt for
    // the whole quantity, filled means one receipt a serial number.
    serials.clear();
    ProductRecord product;
    if (!product.loadByUid(productId) || !product.keepsStockByUnit())
        return true;
    // Each unit received is one serial number.
    if (std::fabs(quantity - std::round(quantity)) > 1e-9) {
        ::showErrorMessage(this,
                           L"The received quantity of " + product.Name +
                               L" must be a whole number: it is kept by unit, one serial number each",
                           marlString());
        return false;
    }
    // Both callers have already refused quantities below 1, so a product kept by unit gets at
    // least one prompt and never comes back with an empty list.
    const long count = std::lround(quantity);
    // One prompt a unit: a quantity of 3 asks for units 1, 2 and 3 of 3. Stopping at any of them
    // gives up the whole receipt, including the numbers already typed.
    for (long i = 1; i <= count; ++i) {
        marlString serial;
        if (marlGetStringDialog::askString(this,
                                           L"Serial number of unit " + marlString::fromInt(i) + L" of " +
                                               marlString::fromInt(count) + L":",
                                           serial, 0, product.Name, -1, -1,
                                           ProductPartRecord::columnWidth(L"SerialNumber")) != 1) {
            ::showWarningMessage(this, L"Nothing added", marlString());
            return false;
        }
        // Trimmed before the checks, so a number of blanks counts as missing and trailing blanks
        // can't hide a duplicate.
        serial = serial.trim();
        if (serial.isEmpty()) {
            ::showErrorMessage(this, L"You must enter the serial number of each unit received", marlString());
            return false;
        }
        // Compares with the numbers typed so far in this receipt, which the database lookup below
        // can't know yet. Letter case is ignored: "ab1" after "AB1" is a duplicate.
        for (const marlString& earlier : serials) {
            if (earlier.equalsIgnoreCase(serial)) {
                ::showErrorMessage(this, L"The serial number " + serial + L" was entered twice",
                                   marlString());
                return false;
            }
        }
        // Looks for the number among all stored parts, not just those of this product.
        ProductPartRecord known;
        if (known.loadBySerialNumber(serial)) {
            ::showErrorMessage(this, L"The serial number " + serial + L" is already on file", marlString());
            return false;
        }
        serials.push_back(serial);
    }
    return true;
}

bool App_ReceivedInventoryDialog::saveReceipt(const marlString& productId, const marlString& purchaseOrderId,
                                              const marlString& lineUid, double quantity, double cost,
                                              const std::vector<marlString>& serials) {
    // The receipts and the order line are written in one transaction, so stock and order don't
    // drift apart when a later step fails.
    RecordTransaction transaction(RecordStore::database());
    // With no active transaction, saved starts false: the loop and the steps after it are skipped,
    // and only the error box remains.
    bool saved = transaction.isActive();
    marlString error;
    // A product kept by unit is received one unit a receipt; others in one receipt.
    const size_t receipts = serials.empty() ? 1 : serials.size();
    // Three units with serial numbers give three receipts of quantity 1, whereas 2.5 of another
    // product gives one receipt of 2.5. The first failed save ends the loop.
    for (size_t i = 0; saved && i < receipts; ++i) {
        ProductInventoryRecord receipt;
        // Product, order and cost come from the arguments, while supplier, invoice and date are
        // read from the shipment fields. Those must be filled before this method is called.
        receipt.ProductID = productId;
        receipt.PurchaseOrderID = purchaseOrderId;
        receipt.SupplierID = shipmentSupplierId;
        receipt.SupplierInvoiceNo = shipmentInvoiceNumber;
        receipt.ShipmentDate = shipmentDate;
        receipt.Cost = cost;
        receipt.Quantity = serials.empty() ? quantity : 1.0;
        if (!serials.empty())
            receipt.SerialNumber = serials[i];
        saved = receipt.save(error) != 0;
    }
    // Only a row read from an order line raises that line.
    if (saved && !lineUid.isEmpty())
        saved = PurchaseOrderDetailRecord::addReceivedQuantity(lineUid, quantity) != 0;
    if (saved)
        saved = transaction.commit() != 0;
    if (!saved)
        ::showErrorMessage(this, L"Error encountered when saving the entered quantity", marlString());
    return saved;
}

void App_ReceivedInventoryDialog::receiveOrderLine() {
    const int64_t row = receiptGrid.getSelectedRow();
    // Guards against both no selection and a row number past the end of the grid.
    if (row < 0 || row >= receiptGrid.sourceGetRowCount()) {
        ::showWarningMessage(this, L"Please select the item for which you received inventory", marlString());
        return;
    }
    marlString sku, description, productId, mapped, lineUid, received;
    receiptGrid.getValueByColumnName(row, L"Sku", sku);
    receiptGrid.getValueByColumnName(row, L"Description", description);
    receiptGrid.getValueByColumnName(row, L"ProductID", productId);
    receiptGrid.getValueByColumnName(row, L"MappedToExistingProduct", mapped);
    receiptGrid.getValueByColumnName(row, L"PurchaseOrderItemID", lineUid);
    receiptGrid.getValueByColumnName(row, L"ReceivedQuantity", received);
    // A line that had no product when the order was loaded gets another try now, so a product
    // added in the meantime can be found without loading the order again.
    if (!mapped.equalsIgnoreCaseChars(L"Y")) {
        ProductRecord product;
        // The Sku is tried first and the name second. A line loaded as "N" has a blank Sku cell,
        // so for it the description decides.
        const bool bySku = !sku.isEmpty() && product.loadBySku(sku);
        if (!bySku && (description.isEmpty() || !product.loadByName(description))) {
            ::showErrorMessage(this, L"Unable to map the selected item to an existing product", marlString());
            return;
        }
        // The match is written into the row at once. Even if the user cancels further on, the row
        // stays mapped and the next attempt skips this search.
        productId = product.marluid;
        receiptGrid.setValueAt(row, L"Sku", product.Sku);
        receiptGrid.setValueAt(row, L"ProductID", product.marluid);
        receiptGrid.setValueAt(row, L"Description", product.Name);
        receiptGrid.setValueAt(row, L"PurchaseOrderID", shipmentPurchaseOrderNumber);
        receiptGrid.setValueAt(row, L"MappedToExistingProduct", L"Y");
    }
    if (!askInvoice())
        return;
    marlString quantityText;
    marlString costText;
    // The same field rules serve the dialog and the check after it, so what may be typed and what
    // is accepted can't differ.
    const NumberField quantityField{L"Quantity Received", false, true};
    const NumberField costField{L"Cost Per Item", false, true};
    if (!marlMultipleInputDialog::askTwoValues(this, L"Quantity Received:", quantityText, L"Cost Per Item",
                                               costText, marlString(), -1, -1, -1, quantityField, costField))
        return;
    double quantity = 0.0;
    double cost = 0.0;
    if (!readNumberEntry(this, quantityField, quantityText, quantity) ||
        !readNumberEntry(this, costField, costText, cost))
        return;
    // At least one whole unit is needed: 0.5 ends here without a message. The test looks at the
    // whole part only, so 2.5 goes on and is received as 2.5.
    if (leadingWhole(quantityText) <= 0)
        return;
    if (!acceptCost(cost))
        return;
    std::vector<marlString> serials;
    if (!askUnitSerials(productId, quantity, serials))
        return;
    // Without a purchase order there is no stored line to raise, so the key is left empty and
    // saveReceipt skips that step.
    const marlString raisedLine = shipmentPurchaseOrderId.isEmpty() ? marlString() : lineUid;
    if (!saveReceipt(productId, shipmentPurchaseOrderId, raisedLine, quantity, cost, serials))
        return;
    // Adds to the figure read from the row at the start: with 3 shown and 2 received now, the cell
    // becomes 5. This happens after the save, so a failed receipt leaves the row unchanged.
    receiptGrid.setValueAt(row, L"ReceivedQuantity", quantityForDisplay(received.toDouble(-1) + quantity));
    receiptGrid.setValueAt(row, L"Cost", marlString::fromDouble(cost, 2));
    receiptGrid.setValueAt(row, L"SupplierID", shipmentSupplierId);
    receiptGrid.setValueAt(row, L"ShipmentDate", shipmentDate);
    receiptGrid.setValueAt(row, L"PurchaseOrderID", shipmentPurchaseOrderNumber);
    receiptGrid.repaint();
}

void App_ReceivedInventoryDialog::receiveOtherProduct() {
    // With neither supplier nor invoice known, all the shipment details are asked for together.
    // After an order was chosen the supplier is set, so just the invoice may be missing and
    // askInvoice handles that.
    if (shipmentInvoiceNumber.isEmpty() && shipmentSupplierId.isEmpty()) {
        marlString supplierName;
        marlMultipleInputDialog::askThreeValues(
            this, L"Supplier Name:", supplierName, L"Supplier Invoice Number:", shipmentInvoiceNumber,
            L"Shipment Date:", shipmentDate, marlString(), -1, -1, -1, -1,
            {SupplierRecord::columnWidth(L"Name"), shipmentWidths()[0], shipmentWidths()[1]});
        // The dialog's return value isn't used here either; a cancelled dialog shows itself by the
        // empty number.
        if (shipmentInvoiceNumber.isEmpty()) {
            ::showErrorMessage(this,
                               L"You must enter the supplier invoice number before an item can be received",
                               marlString());
            return;
        }
        if (supplierName.isEmpty()) {
            ::showErrorMessage(this,
                               L"You must specify the supplier name from whom you received the inventory",
                               marlString());
            return;
        }
        SupplierRecord supplier;
        marlString uid;
        marlString name;
        // A typed name that matches a stored supplier takes that supplier's key and its name as
        // stored.
        if (supplier.loadByName(supplierName)) {
            uid = supplier.marluid;
            name = supplier.Name;
        } else {
            // Creating a supplier takes the right to edit suppliers.
            bool saved = false;
            if (getUserRights().EditSuppliers) {
                // The editor has to end with a saved supplier, which then supplies both key and
                // name. Without the right, or without a save, saved stays false and the receipt is
                // refused.
                SupplierDialog editor(0);
                editor.showModal(this);
                saved = editor.getSavedSupplier(uid, name) != 0;
            }
            if (!saved) {
                // Emptied so that the next attempt comes back to this branch. With the number left
                // in place, askInvoice would accept it and the supplier question would not be put
                // again.
                shipmentInvoiceNumber = marlString();
                ::showErrorMessage(
                    this,
                    L"You must add or select an existing supplier in order to receive shipments that "
                    L"are not associated with a purchase order",
                    marlString());
                return;
            }
        }
        // Set only once a supplier is certain, because from then on later items of this shipment
        // skip the supplier questions.
        shipmentSupplierId = uid;
        m_supplierField.setText(name);
        showShipment();
    } else if (!askInvoice()) {
        return;
    }
    marlString sku, productName, quantityText, costText;
    // The lines are numbered from 0 in the order they are added: 2 is the quantity and 3 the cost.
    // The indexes below and the list of results given to ask must keep that order.
    marlMultipleInputDialog entry(-1);
    entry.addInputLine(L"Sku:", sku, 0, -1);
    entry.addInputLine(L"Product Name:", productName, 0, -1);
    entry.addInputLine(L"Received Quantity:", quantityText, 0, -1);
    entry.addInputLine(L"Cost Per Item", costText, 0, -1);
    entry.setScanLine(0);
    entry.getLine(2).field.setHoldsNumber(1);
    entry.getLine(3).field.setHoldsNumber(1);
    entry.setMaxLengths({ProductRecord::columnWidth(L"Sku"), ProductRecord::columnWidth(L"Name")});
    if (!entry.ask(this, marlString(), {&sku, &productName, &quantityText, &costText}))
        return;
    double quantity = 0.0;
    double cost = 0.0;
    if (!readNumberEntry(this, {L"Received Quantity", false, true}, quantityText, quantity) ||
        !readNumberEntry(this, {L"Cost Per Item", false, true}, costText, cost))
        return;
    // The same whole unit rule as for order lines, but here the Sku and the name are required too,
    // since a new product may have to be made from them.
    if (leadingWhole(quantityText) <= 0 || sku.isEmpty() || productName.isEmpty()) {
        ::showErrorMessage(this, L"You must enter the product sku, product name, and the received quantity",
                           marlString());
        return;
    }
    if (!acceptCost(cost))
        return;
    ProductRecord product;
    // The Sku alone decides whether the product exists. For a known one the typed name is ignored,
    // and the grid later shows the stored name.
    if (!product.loadBySku(sku)) {
        // A new product needs a category; the user names it.
        RecordSelector selector;
        marlString categoryId;
        marlString categoryName;
        if (!selector.SelectCategory(this, categoryId, categoryName, L"STOCK")) {
            ::showWarningMessage(this, L"Nothing added", marlString());
            return;
        }
        // Emptied after the failed lookup, so the new product holds only what is set here: the
        // typed Sku and name, the chosen category, and the cost of this receipt.
        product.clear();
        product.Sku = sku;
        product.Name = productName;
        product.CategoryID = categoryId;
        product.ProductCost = cost;
        marlString error;
        // Saved before the serial numbers are asked for, because the steps below work with the
        // product's key.
        if (!product.save(error)) {
            ::showErrorMessage(this, error, marlString());
            return;
        }
    }
    std::vector<marlString> serials;
    if (!askUnitSerials(product.marluid, quantity, serials))
        return;
    // Both order arguments are empty: goods entered here are not booked against a purchase order,
    // even when one is loaded.
    if (!saveReceipt(product.marluid, marlString(), marlString(), quantity, cost, serials))
        return;
    // A new row is added for each receipt, even if the product is already in the grid. It has no
    // PurchaseOrderItemID, so receiving more on it later through receiveOrderLine raises no order
    // line.
    const int64_t row = receiptGrid.sourceAppendRow(0);
    receiptGrid.setValueAt(row, L"Sku", product.Sku);
    receiptGrid.setValueAt(row, L"ProductID", product.marluid);
    receiptGrid.setValueAt(row, L"Description", product.Name);
    receiptGrid.setValueAt(row, L"MappedToExistingProduct", L"Y");
    receiptGrid.setValueAt(row, L"ReceivedQuantity", quantityForDisplay(quantity));
    receiptGrid.setValueAt(row, L"Cost", marlString::fromDouble(cost, 2));
    receiptGrid.setValueAt(row, L"SupplierID", shipmentSupplierId);
    receiptGrid.setValueAt(row, L"ShipmentDate", shipmentDate);
    receiptGrid.repaint();
}

void App_ReceivedInventoryDialog::onDefaultAction() {
    // Like onCancel, this only sets result and closes; the receipts have been stored by then and
    // are not touched.
    result = 1;
    closeWindow();
}

void App_ReceivedInventoryDialog::onCancel() {
    result = 0;
    closeWindow();
}

// The buttons run their own actions.
void App_ReceivedInventoryDialog::actionPerformed(ActionEvent&) {}
