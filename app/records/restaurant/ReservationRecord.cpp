/*
 * Maps a reservation row to an object through one description, kTable, which table creation, width
 * lookup, clearing, reading and saving all use, so a column added to kColumns reaches each of
 * them. Construction and readFrom() both start from clear(), so its defaults are in place before a
 * row's values arrive. Saving checks the two required fields before it touches the database.
 */
#include "ReservationRecord.h"

#include "RecordOperations.h"
#include "marlDates.h"

namespace {

using R = ReservationRecord;

constexpr RecordColumn<R> kColumns[] = {
    textColumn(L"ReservationDate", 10, &R::ReservationDate),
    textColumn(L"ReservationTime", 10, &R::ReservationTime),
    textColumn(L"ReservationName", 40, &R::ReservationName),
    textColumn(L"ReservationTelephone", 20, &R::ReservationTelephone),
    wholeNumberColumn(L"ReservationCount", 0, &R::ReservationCount),
    textColumn(L"ReservedObject", 20, &R::ReservedObject),
    textColumn(L"ReservedOn", 10, &R::ReservedOn),
    textColumn(L"ReservedBy", 40, &R::ReservedBy),
    textColumn(L"ReservationStatus", 20, &R::ReservationStatus),
};
constexpr RecordIndex kIndexes[] = {{L"ReservationName"}, {L"ReservationDate"}};
constexpr RecordTable<R> kTable{L"Reservation", kColumns, kIndexes};

} // namespace

ReservationRecord::ReservationRecord() {
    clear();
}

marlString ReservationRecord::tableName() {
    return marlString(kTable.name);
}

int ReservationRecord::columnWidth(const wchar_t* column) {
    return recordColumnWidth(kTable, column);
}

int ReservationRecord::defineTable(IDatabase* database) {
    return defineRecordTable(database, kTable);
}

int ReservationRecord::clear() {
    clearRecordColumns(*this, kTable);
    // One reading of the clock, so the two dates cannot straddle midnight.
    getTodayDate(ReservationDate);
    ReservedOn = ReservationDate;
    ReservationStatus = L"Active";
    return 1;
}

int ReservationRecord::readFrom(uint32_t recordsetId) {
    clear();
    readRecordColumns(*this, recordsetId, kTable);
    return 1;
}

int ReservationRecord::loadByUid(const marlString& uid) {
    return loadRecordByUid(*this, kTable, uid);
}

// The first missing field decides errorText, and 0 comes back with nothing written. Since clear()
// already fills in today's date, the date test catches a caller or a row that emptied it.
int ReservationRecord::save(marlString& errorText) {
    if (ReservationDate.length() == 0) {
        errorText = L"Reservation Date is not set";
        return 0;
    }
    if (ReservationName.length() == 0) {
        errorText = L"Reservation Name is not set";
        return 0;
    }
    return saveRecordRow(*this, errorText, kTable);
}
