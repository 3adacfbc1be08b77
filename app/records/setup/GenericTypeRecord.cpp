#include "GenericTypeRecord.h"

#include "RecordOperations.h"

namespace {

using R = GenericTypeRecord;

constexpr RecordColumn<R> kColumns[] = {
    textColumn(L"TypeName", 40, &R::TypeName),
    textColumn(L"TypeText", 255, &R::TypeText),
};
constexpr RecordIndex kIndexes[] = {{L"TypeName"}};
constexpr RecordTable<R> kTable{L"GenericType", kColumns, kIndexes};

} // namespace

GenericTypeRecord::GenericTypeRecord() {
    clear();
}

marlString GenericTypeRecord::tableName() {
    return marlString(kTable.name);
}

int GenericTypeRecord::columnWidth(const wchar_t* column) {
    return recordColumnWidth(kTable, column);
}

int GenericTypeRecord::defineTable(IDatabase* database) {
    return defineRecordTable(database, kTable);
}

int GenericTypeRecord::remove(const marlString& uid) {
    return RecordStore::removeRow(tableName(), uid);
}

int GenericTypeRecord::clear() {
    clearRecordColumns(*this, kTable);
    return 1;
}

int GenericTypeRecord::readFrom(uint32_t recordsetId) {
    clear();
    readRecordColumns(*this, recordsetId, kTable);
    return 1;
}

int GenericTypeRecord::loadByUid(const marlString& uid) {
    return loadRecordByUid(*this, kTable, uid);
}

int GenericTypeRecord::save(marlString& errorText) {
    // A name of blanks is a name: the list editor decides what it offers.
    if (TypeName.length() == 0) {
        errorText = L"TypeName cannot be null";
        return 0;
    }
    return saveRecordRow(*this, errorText, kTable);
}
