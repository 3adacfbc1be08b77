// The gas station: fuel grades, tanks, pumps and fuel deliveries, the in-store purchases and
// sales, the import of the fuel controller's journal (its settings, its row save and the insert
// session that knows a day's keys) with the sales, tax and tender lines it delivers, and the
// invoice desks' queries.
//
// Fuel sold at one fuelling position, of one grade, booked to a business day; mostly read from
// the fuel controller's journal.
#pragma once

#include <cstdint>

#include "marlString.h"

class IDatabase;

class FuelSaleRecord {
public:
    FuelSaleRecord();

    marlString marluid;
    marlString NativeID;
    marlString PositionID; // the pump number
    marlString FuelTypeID;
    marlString EntryDate; // YYYYMMDD, the business day
    marlString EventDate; // as the source gives it; empty for a hand entry
    marlString EventTime;
    double Amount = 0.0;
    double Gallons = 0.0;
    double StickReading = 0.0;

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
