// One receipt of stock from a supplier, possibly against a purchase order. Saving it moves the
// product's stock by what was received, and removing it takes that back.
#pragma once

#include <cstdint>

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
    // Not a column: the Quantity of the stored row when last read or saved.
    double QuantityAsLoaded = 0.0;

    static marlString tableName();
    // The characters the column keeps (its plain width); 0 for a name the table lacks.
    static int columnWidth(const wchar_t* column);
    static int defineTable(IDatabase* database);
    // The row and, in the same transaction, the stock it brought: the stored row's quantity is taken
    // back from the stored row's product. 0, with nothing changed, when either cannot be done.
    static int remove(const marlString& uid);

    int clear();
    int readFrom(uint32_t recordsetId);
    int loadByUid(const marlString& uid);
    // Writes the row and moves the stock in one transaction: a new receipt adds its Quantity; a
    // changed one takes the stored row's quantity back from the stored row's product first.
    int save(marlString& errorText);
};
