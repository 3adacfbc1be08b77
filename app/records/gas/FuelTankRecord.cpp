#include "FuelTankRecord.h"

#include "RecordOperations.h"

namespace {

using R = FuelTankRecord;

constexpr RecordColumn<R> kColumns[] = {
    textColumn(L"TankNo", 20, &R::TankNo),
    textColumn(L"Description", 50, &R::Description),
    amountColumn(L"InitialInventory", &R::InitialInventory, -1),
    textColumn(L"FuelTypeID", 40, &R::FuelTypeID),
    textColumn(L"TankType", 30, &R::TankType),
    textColumn(L"TankVolume", 20, &R::TankVolume),
    textColumn(L"DealerDailyPercentage", 20, &R::DealerDailyPercentage),
    textColumn(L"DealerDailyVolume", 20, &R::DealerDailyVolume),
    textColumn(L"FederalDailyPercentage", 20, &R::FederalDailyPercentage),
    textColumn(L"FederalDailyVolume", 20, &R::FederalDailyVolume),
    textColumn(L"LocalDailyPercentage", 20, &R::LocalDailyPercentage),
    textColumn(L"LocalDailyVolume", 20, &R::LocalDailyVolume),
    textColumn(L"MaximumWater", 20, &R::MaximumWater),
    textColumn(L"OilDailyPercentage", 20, &R::OilDailyPercentage),
    textColumn(L"OilDailyVolume", 20, &R::OilDailyVolume),
    textColumn(L"Position", 40, &R::Position),
    textColumn(L"Depth", 20, &R::Depth),
};
constexpr RecordTable<R> kTable{L"FuelTank", kColumns, {}};

} // namespace

FuelTankRecord::FuelTankRecord() {
    clear();
}

marlString FuelTankRecord::tableName() {
    return marlString(kTable.name);
}

int FuelTankRecord::columnWidth(const wchar_t* column) {
    return recordColumnWidth(kTable, column);
}

int FuelTankRecord::defineTable(IDatabase* database) {
    return defineRecordTable(database, kTable);
}

int FuelTankRecord::deactivate(const marlString& uid) {
    return RecordStore::deactivateRow(tableName(), uid);
}

int FuelTankRecord::clear() {
    clearRecordColumns(*this, kTable);
    return 1;
}

int FuelTankRecord::readFrom(uint32_t recordsetId) {
    clear();
    readRecordColumns(*this, recordsetId, kTable);
    return 1;
}

int FuelTankRecord::loadByUid(const marlString& uid) {
    return loadRecordByUid(*this, kTable, uid);
}

int FuelTankRecord::loadByTankNo(const marlString& tankNo) {
    return loadRecordWhere(*this, kTable, {ColumnValuePair(marlString(L"TankNo"), tankNo)});
}

int FuelTankRecord::save(marlString& errorText) {
    if (TankNo.length() == 0) {
        errorText = L"Tank Number is not set";
        return 0;
    }
    if (FuelTypeID.length() == 0) {
        errorText = L"Fuel Type is not set";
        return 0;
    }
    return saveRecordRow(*this, errorText, kTable);
}
