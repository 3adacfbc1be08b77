// One invoice line of in-store goods bought from a supplier, entered by hand.
#pragma once

#include <cstdint>

#include "marlString.h"

class IDatabase;

class GasStationStorePurchaseRecord {
public:
    GasStationStorePurchaseRecord();

    marlString marluid;
    marlString NativeID;
    marlString SupplierID;
    marlString InvoiceNo;
    marlString InvoiceDate;
    marlString POSCode;
    marlString Description;
    double Amount = 0.0;   // stored unrounded, six decimals
    double Quantity = 0.0; // stored unrounded, six decimals

    static marlString tableName();
    // The characters the column keeps (its plain width); 0 for a name the table lacks.
    static int columnWidth(const wchar_t* column);
    static int defineTable(IDatabase* database);

    int clear();
    int readFrom(uint32_t recordsetId);
    int loadByUid(const marlString& uid);
    int save(marlString& errorText);
};
