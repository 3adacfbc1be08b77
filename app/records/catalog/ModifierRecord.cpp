#include "ModifierRecord.h"

#include "RecordOperations.h"

namespace {

using R = ModifierRecord;

constexpr RecordColumn<R> kColumns[] = {
    textColumn(L"CategoryID", 40, &R::CategoryID),
    textColumn(L"Name", 60, &R::Name),
    amountColumn(L"Price", &R::Price),
};
constexpr RecordTable<R> kTable{L"Modifier", kColumns, {}};

} // namespace

ModifierRecord::ModifierRecord() {
    clear();
}

marlString ModifierRecord::tableName() {
    return marlString(kTable.name);
}

int ModifierRecord::columnWidth(const wchar_t* column) {
    return recordColumnWidth(kTable, column);
}

int ModifierRecord::defineTable(IDatabase* database) {
    return defineRecordTable(database, kTable);
}

int ModifierRecord::deactivate(const marlString& uid) {
    return RecordStore::deactivateRow(tableName(), uid);
}

int ModifierRecord::clear() {
    clearRecordColumns(*this, kTable);
    return 1;
}

int ModifierRecord::readFrom(uint32_t recordsetId) {
    clear();
    readRecordColumns(*this, recordsetId, kTable);
    return 1;
}

int ModifierRecord::loadByUid(const marlString& uid) {
    return loadRecordByUid(*this, kTable, uid);
}

int ModifierRecord::save(marlString& errorText) {
    if (Name.length() == 0) {
        errorText = L"Modifier Name is not set";
        return 0;
    }
    if (CategoryID.length() == 0) {
        errorText = L"Category ID is not set";
        return 0;
    }
    return saveRecordRow(*this, errorText, kTable);
}
