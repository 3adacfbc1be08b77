#include "FuelPumpRecord.h"

#include "RecordOperations.h"

namespace {

using R = FuelPumpRecord;

constexpr RecordColumn<R> kColumns[] = {
    textColumn(L"PumpNo", 20, &R::PumpNo),
    textColumn(L"Description", 60, &R::Description),
    textColumn(L"Location", 40, &R::Location),
};
constexpr RecordTable<R> kTable{L"FuelPump", kColumns, {}};

} // namespace

FuelPumpRecord::FuelPumpRecord() {
    clear();
}

marlString FuelPumpRecord::tableName() {
    return marlString(kTable.name);
}

int FuelPumpRecord::columnWidth(const wchar_t* column) {
    return recordColumnWidth(kTable, column);
}

int FuelPumpRecord::defineTable(IDatabase* database) {
    return defineRecordTable(database, kTable);
}

int FuelPumpRecord::deactivate(const marlString& uid) {
    return RecordStore::deactivateRow(tableName(), uid);
}

int FuelPumpRecord::clear() {
    clearRecordColumns(*this, kTable);
    return 1;
}

int FuelPumpRecord::readFrom(uint32_t recordsetId) {
    clear();
    readRecordColumns(*this, recordsetId, kTable);
    return 1;
}

int FuelPumpRecord::loadByUid(const marlString& uid) {
    return loadRecordByUid(*this, kTable, uid);
}

int FuelPumpRecord::loadByPumpNo(const marlString& pumpNo) {
    return loadRecordWhere(*this, kTable, {ColumnValuePair(marlString(L"PumpNo"), pumpNo)});
}

int FuelPumpRecord::save(marlString& errorText) {
    if (PumpNo.length() == 0) {
        errorText = L"Pump number is not set";
        return 0;
    }
    return saveRecordRow(*this, errorText, kTable);
}
