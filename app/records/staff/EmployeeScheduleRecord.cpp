#include "EmployeeScheduleRecord.h"

#include "RecordOperations.h"

namespace {

using R = EmployeeScheduleRecord;

constexpr RecordColumn<R> kColumns[] = {
    textColumn(L"EmployeeID", 40, &R::EmployeeID), wholeNumberColumn(L"DayNumber", 0, &R::DayNumber),
    textColumn(L"DayName", 10, &R::DayName),       textColumn(L"StartTime", 5, &R::StartTime),
    textColumn(L"EndTime", 5, &R::EndTime),
};
constexpr RecordIndex kIndexes[] = {{L"EmployeeID"}};
constexpr RecordTable<R> kTable{L"EmployeeSchedule", kColumns, kIndexes};

} // namespace

EmployeeScheduleRecord::EmployeeScheduleRecord() {
    clear();
}

marlString EmployeeScheduleRecord::tableName() {
    return marlString(kTable.name);
}

int EmployeeScheduleRecord::defineTable(IDatabase* database) {
    return defineRecordTable(database, kTable);
}

int EmployeeScheduleRecord::clear() {
    clearRecordColumns(*this, kTable);
    return 1;
}

int EmployeeScheduleRecord::readFrom(uint32_t recordsetId) {
    clear();
    readRecordColumns(*this, recordsetId, kTable);
    return 1;
}

int EmployeeScheduleRecord::loadByUid(const marlString& uid) {
    return loadRecordByUid(*this, kTable, uid);
}

int EmployeeScheduleRecord::loadByEmployeeAndDay(const marlString& employeeId, const marlString& dayName) {
    return loadRecordWhere(*this, kTable,
                           {ColumnValuePair(marlString(L"EmployeeID"), employeeId),
                            ColumnValuePair(marlString(L"DayName"), dayName)});
}

int EmployeeScheduleRecord::save(marlString& errorText) {
    if (DayName.length() == 0) {
        errorText = L"Invalid Day Name";
        return 0;
    }
    if (EmployeeID.length() == 0) {
        errorText = L"Invalid Employee ID";
        return 0;
    }
    return saveRecordRow(*this, errorText, kTable);
}
