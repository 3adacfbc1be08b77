// One line of a purchase order: what was ordered of a product and how much of it has come in.
#pragma once

#include <cstdint>
#include <vector>

#include "RecordsetTypes.h"
#include "marlString.h"

class IDatabase;

class PurchaseOrderDetailRecord {
public:
    marlString marluid;
    marlString NativeID;
    marlString OrderID; // marluid of the header
    marlString ProductID;
    marlString Sku;
    marlString SupplierSku;
    marlString Name;
    double OrderQuantity = 0.0;
    double ReceivedQuantity = 0.0; // exact; moved by receiving, kept by the order's saves
    double UnitCost = 0.0;

    static marlString tableName();
    // The characters the column keeps (its plain width); 0 for a name the table lacks.
    static int columnWidth(const wchar_t* column);
    static int defineTable(IDatabase* database);

    // Adds to the received quantity of the active line with that key, on the stored value, once
    // its order is taken (one transaction, joining an outer one); 0, nothing written, when there
    // is no such line or the write is refused.
    static int addReceivedQuantity(const marlString& lineUid, double quantity);

    // The current row of an open recordset; the line's NativeID stays empty.
    int readFrom(uint32_t recordsetId);
    // The stored form of every column, as a new line row is written.
    std::vector<ColumnValuePair> columnValues() const;
};

// Spreads a change of what was received of a product over the order's lines of that product,
// in the order they were added: a positive quantity fills each up to what it ordered, a negative
// one empties each down to 0; what no line can take is dropped. One transaction, joining an outer
// one (the received-inventory save's); 0 when it cannot begin or a write fails, and then nothing
// moved.
int updateReceivedQuantities(const marlString& orderUid, const marlString& productId, double quantity);
