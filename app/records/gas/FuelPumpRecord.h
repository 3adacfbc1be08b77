// A fuel dispenser of the station.
#pragma once

#include <cstdint>

#include "marlString.h"

class IDatabase;

class FuelPumpRecord {
public:
    FuelPumpRecord();

    marlString marluid;
    marlString NativeID;
    marlString PumpNo;
    marlString Description;
    marlString Location; // where the pump stands

    static marlString tableName();
    // The characters the column keeps (its plain width); 0 for a name the table lacks.
    static int columnWidth(const wchar_t* column);
    static int defineTable(IDatabase* database);
    static int deactivate(const marlString& uid);

    int clear();
    int readFrom(uint32_t recordsetId);
    int loadByUid(const marlString& uid);
    int loadByPumpNo(const marlString& pumpNo);
    int save(marlString& errorText);
};
