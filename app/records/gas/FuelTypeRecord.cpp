#include "FuelTypeRecord.h"

#include "RecordOperations.h"

namespace {

using R = FuelTypeRecord;

constexpr RecordColumn<R> kColumns[] = {
    textColumn(L"Code", 40, &R::Code),
    textColumn(L"Name", 40, &R::Name),
    flagColumn(L"IsBlended", 1, &R::IsBlended),
    textColumn(L"Blend1ID", 40, &R::Blend1ID),
    amountColumn(L"Blend1Percent", &R::Blend1Percent),
    textColumn(L"Blend2ID", 40, &R::Blend2ID),
    amountColumn(L"Blend2Percent", &R::Blend2Percent),
    textColumn(L"FuelCategory", 20, &R::FuelCategory),
    textColumn(L"MappedFuelGradeID", 20, &R::MappedFuelGradeID),
};
constexpr RecordTable<R> kTable{L"FuelType", kColumns, {}};

} // namespace

FuelTypeRecord::FuelTypeRecord() {
    clear();
}

marlString FuelTypeRecord::tableName() {
    return marlString(kTable.name);
}

int FuelTypeRecord::columnWidth(const wchar_t* column) {
    return recordColumnWidth(kTable, column);
}

int FuelTypeRecord::defineTable(IDatabase* database) {
    return defineRecordTable(database, kTable);
}

int FuelTypeRecord::deactivate(const marlString& uid) {
    return RecordStore::deactivateRow(tableName(), uid);
}

int FuelTypeRecord::clear() {
    clearRecordColumns(*this, kTable);
    return 1;
}

int FuelTypeRecord::readFrom(uint32_t recordsetId) {
    clear();
    readRecordColumns(*this, recordsetId, kTable);
    return 1;
}

int FuelTypeRecord::loadByUid(const marlString& uid) {
    return loadRecordByUid(*this, kTable, uid);
}

int FuelTypeRecord::loadByName(const marlString& name) {
    return loadRecordWhere(*this, kTable, {ColumnValuePair(marlString(L"Name"), name)});
}

int FuelTypeRecord::save(marlString& errorText) {
    if (Name.length() == 0) {
        errorText = L"Fuel type name is not set";
        return 0;
    }
    if (Code.length() == 0)
        Code = Name;
    return saveRecordRow(*this, errorText, kTable);
}
