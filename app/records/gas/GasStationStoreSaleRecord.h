// One item line of an in-store (non-fuel) sale, mostly read from the fuel controller's journal.
#pragma once

#include <cstdint>

#include "marlString.h"

class IDatabase;

class GasStationStoreSaleRecord {
public:
    GasStationStoreSaleRecord();

    marlString marluid;
    marlString NativeID;
    marlString EntryDate; // YYYYMMDD, the business day
    marlString EventDate; // empty for a hand entry
    marlString EventTime;
    marlString TransactionID;
    marlString CashierID;
    marlString RegisterID;
    marlString POSCode; // the item code
    marlString POSCodeFormat;
    marlString Description;
    double RegularPrice = 0.0;
    double SalePrice = 0.0;
    double Quantity = 0.0;
    double Amount = 0.0;
    double AdjustmentAmount = 0.0;

    static marlString tableName();
    // The characters the column keeps (its plain width); 0 for a name the table lacks.
    static int columnWidth(const wchar_t* column);
    static int defineTable(IDatabase* database);
    static int remove(const marlString& uid);

    int clear();
    int readFrom(uint32_t recordsetId);
    int loadByUid(const marlString& uid);
    // The journal save: rowExisted is 0 exactly when a new row was written.
    int save(marlString& errorText, int& rowExisted);
};
