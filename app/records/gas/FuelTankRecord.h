// A storage tank of the station. The tank data are free texts as the user typed them.
#pragma once

#include <cstdint>

#include "marlString.h"

class IDatabase;

class FuelTankRecord {
public:
    FuelTankRecord();

    marlString marluid;
    marlString NativeID;
    marlString TankNo;
    marlString Description;
    marlString FuelTypeID;
    marlString TankType;
    marlString TankVolume;
    marlString DealerDailyPercentage;
    marlString DealerDailyVolume;
    marlString FederalDailyPercentage;
    marlString FederalDailyVolume;
    marlString LocalDailyPercentage;
    marlString LocalDailyVolume;
    marlString MaximumWater;
    marlString OilDailyPercentage;
    marlString OilDailyVolume;
    marlString Position;
    marlString Depth;
    double InitialInventory = 0.0; // stored unrounded, six decimals

    static marlString tableName();
    // The characters the column keeps (its plain width); 0 for a name the table lacks.
    static int columnWidth(const wchar_t* column);
    static int defineTable(IDatabase* database);
    static int deactivate(const marlString& uid);

    int clear();
    int readFrom(uint32_t recordsetId);
    int loadByUid(const marlString& uid);
    int loadByTankNo(const marlString& tankNo);
    int save(marlString& errorText);
};
