// One receipt of stock from a supplier, possibly against a purchase order. Saving it moves the
// product's stock by what was received, and removing it takes that back. A product kept by unit
// is received one unit a row: the row names the unit's serial number and brings the unit itself.
#pragma once

#include <cstdint>

#include "StoredStockRow.h"
#include "marlString.h"

class IDatabase;

class ProductInventoryRecord {
public:
    ProductInventoryRecord();

    marlString marluid;
    marlString NativeID;
    marlString ProductID;
    marlString PurchaseOrderID;
    marlString SupplierID;
    marlString SupplierInvoiceNo;
    marlString ShipmentDate;
    double Cost = 0.0;     // per unit received
    double Quantity = 0.0; // units received, fraction kept
    // The unit received, of a product kept by unit (its Quantity is then 1); else empty.
    marlString SerialNumber;
    // Not a column: the Quantity of the stored row when last read or saved.
    double QuantityAsLoaded = 0.0;

    static marlString tableName();
    // The characters the column keeps (its plain width); 0 for a name the table lacks.
    static int columnWidth(const wchar_t* column);
    static int defineTable(IDatabase* database);
    // The row and, in the same transaction, the stock it brought: the stored row's quantity is taken
    // back from the stored row's product. 0, with nothing changed, when either cannot be done.
    static int remove(const marlString& uid);
    // The same; a receipt of a unit takes its unit out with it, and is refused (errorText says
    // why) when that unit is no longer in stock. On success `removed`, when given, holds what the
    // stored row held: its product, quantity and the others PurchaseOrderID and SerialNumber.
    static int removeReceipt(const marlString& uid, marlString& errorText, StoredStockRow* removed = nullptr);
    // Sets the receipt's Quantity and moves its product's stock by the change from the stored row,
    // read under its lock, in one transaction; `before`, when given, holds the stored row as
    // removeReceipt gives it. A receipt of a product kept by unit keeps its one unit: refused.
    static int changeQuantity(const marlString& uid, double quantity, marlString& errorText,
                              StoredStockRow* before = nullptr);

    int clear();
    int readFrom(uint32_t recordsetId);
    int loadByUid(const marlString& uid);
    // Writes the row and moves the stock in one transaction: a new receipt adds its Quantity; a
    // changed one takes the stored row's quantity back from the stored row's product first. A new
    // receipt of a product kept by unit names a serial number that no unit has, with Quantity 1,
    // and adds that unit in stock; a stored one keeps its product, unit and quantity.
    int save(marlString& errorText);
};
