#include "EmployeeTimeOffRecord.h"

#include "RecordOperations.h"

namespace {

using R = EmployeeTimeOffRecord;

constexpr RecordColumn<R> kColumns[] = {
    textColumn(L"EmployeeID", 40, &R::EmployeeID), textColumn(L"StartDate", 10, &R::StartDate),
    textColumn(L"ReturnDate", 10, &R::ReturnDate), wholeNumberColumn(L"VacationDays", 0, &R::VacationDays),
    flagColumn(L"IsTaken", 1, &R::IsTaken),        textColumn(L"Note", 256, &R::Note),
};
constexpr RecordIndex kIndexes[] = {{L"EmployeeID"}, {L"StartDate"}, {L"ReturnDate"}, {L"IsTaken"}};
constexpr RecordTable<R> kTable{L"EmployeeTimeOff", kColumns, kIndexes};

} // namespace

EmployeeTimeOffRecord::EmployeeTimeOffRecord() {
    clear();
}

marlString EmployeeTimeOffRecord::tableName() {
    return marlString(kTable.name);
}

int EmployeeTimeOffRecord::columnWidth(const wchar_t* column) {
    return recordColumnWidth(kTable, column);
}

int EmployeeTimeOffRecord::defineTable(IDatabase* database) {
    return defineRecordTable(database, kTable);
}

int EmployeeTimeOffRecord::remove(const marlString& uid) {
    return RecordStore::removeRow(tableName(), uid);
}

int EmployeeTimeOffRecord::clear() {
    clearRecordColumns(*this, kTable);
    return 1;
}

int EmployeeTimeOffRecord::readFrom(uint32_t recordsetId) {
    clear();
    readRecordColumns(*this, recordsetId, kTable);
    return 1;
}

int EmployeeTimeOffRecord::loadByUid(const marlString& uid) {
    return loadRecordByUid(*this, kTable, uid);
}

int EmployeeTimeOffRecord::save(marlString& errorText) {
    EmployeeID.trim();
    if (EmployeeID.isEmpty()) {
        errorText = L"Employee ID is not set";
        return 0;
    }
    StartDate.trim();
    if (StartDate.length() != 8) {
        errorText = L"Start Date must be in the format YYYYMMDD";
        return 0;
    }
    ReturnDate.trim();
    if (ReturnDate.length() != 8) {
        errorText = L"Return Date must be in the format YYYYMMDD";
        return 0;
    }
    // As numbers, so the day of the start itself is no return date.
    if (ReturnDate.toLong() <= StartDate.toLong()) {
        errorText = L"Start Date must be earlier than the Return Date";
        return 0;
    }
    return saveRecordRow(*this, errorText, kTable);
}
