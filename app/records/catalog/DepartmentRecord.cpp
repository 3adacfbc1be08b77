#include "DepartmentRecord.h"

#include "RecordOperations.h"

namespace {

using R = DepartmentRecord;

constexpr RecordColumn<R> kColumns[] = {
    textColumn(L"Location", 80, &R::Location),
    textColumn(L"Name", 80, &R::Name),
};
constexpr RecordIndex kIndexes[] = {{L"Name"}};
constexpr RecordTable<R> kTable{L"Department", kColumns, kIndexes};

} // namespace

DepartmentRecord::DepartmentRecord() {
    clear();
}

int DepartmentRecord::columnWidth(const wchar_t* column) {
    return recordColumnWidth(kTable, column);
}

marlString DepartmentRecord::tableName() {
    return marlString(kTable.name);
}

int DepartmentRecord::defineTable(IDatabase* database) {
    return defineRecordTable(database, kTable);
}

int DepartmentRecord::deactivate(const marlString& uid) {
    return RecordStore::deactivateRow(tableName(), uid);
}

int DepartmentRecord::clear() {
    clearRecordColumns(*this, kTable);
    return 1;
}

int DepartmentRecord::readFrom(uint32_t recordsetId) {
    clear();
    readRecordColumns(*this, recordsetId, kTable);
    return 1;
}

int DepartmentRecord::loadByUid(const marlString& uid) {
    return loadRecordByUid(*this, kTable, uid);
}

int DepartmentRecord::loadByName(const marlString& name) {
    return loadRecordWhere(*this, kTable, {ColumnValuePair(marlString(L"Name"), name)});
}

int DepartmentRecord::save(marlString& errorText) {
    if (Name.length() == 0) {
        errorText = L"Department name is not set";
        return 0;
    }
    DepartmentRecord other;
    if (other.loadByName(Name) && !other.marluid.equalsIgnoreCase(marluid)) {
        errorText = L"Another department with the same name already exists";
        return 0;
    }
    return saveRecordRow(*this, errorText, kTable);
}
