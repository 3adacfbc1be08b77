#include "EmployeeServiceRecord.h"

#include "RecordOperations.h"

namespace {

using R = EmployeeServiceRecord;

constexpr RecordColumn<R> kColumns[] = {
    textColumn(L"EmployeeID", 40, &R::EmployeeID),
    textColumn(L"ProductID", 40, &R::ProductID),
    amountColumn(L"Price", &R::Price),
};
constexpr RecordIndex kIndexes[] = {{L"EmployeeID"}};
constexpr RecordTable<R> kTable{L"EmployeeService", kColumns, kIndexes};

} // namespace

EmployeeServiceRecord::EmployeeServiceRecord() {
    clear();
}

marlString EmployeeServiceRecord::tableName() {
    return marlString(kTable.name);
}

int EmployeeServiceRecord::defineTable(IDatabase* database) {
    return defineRecordTable(database, kTable);
}

int EmployeeServiceRecord::remove(const marlString& uid) {
    return RecordStore::removeRow(tableName(), uid);
}

int EmployeeServiceRecord::clear() {
    clearRecordColumns(*this, kTable);
    return 1;
}

int EmployeeServiceRecord::readFrom(uint32_t recordsetId) {
    clear();
    readRecordColumns(*this, recordsetId, kTable);
    return 1;
}

int EmployeeServiceRecord::save(marlString& errorText) {
    if (EmployeeID.length() == 0) {
        errorText = L"Employee ID not set";
        return 0;
    }
    if (ProductID.length() == 0) {
        errorText = L"Product ID not set";
        return 0;
    }
    return saveRecordRow(*this, errorText, kTable);
}
