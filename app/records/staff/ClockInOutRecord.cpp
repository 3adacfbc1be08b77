#include "ClockInOutRecord.h"

#include "RecordOperations.h"
#include "marlDates.h"

namespace {

using R = ClockInOutRecord;

constexpr RecordColumn<R> kColumns[] = {
    textColumn(L"ClockedInEmployeeID", 40, &R::ClockedInEmployeeID),
    textColumn(L"ClockedOutEmployeeID", 40, &R::ClockedOutEmployeeID),
    textColumn(L"ClockInDate", 10, &R::ClockInDate),
    textColumn(L"ClockOutDate", 10, &R::ClockOutDate),
    textColumn(L"ClockInTime", 10, &R::ClockInTime),
    textColumn(L"ClockOutTime", 10, &R::ClockOutTime),
};
constexpr RecordIndex kIndexes[] = {{L"ClockedInEmployeeID"}, {L"ClockedOutEmployeeID"}};
constexpr RecordTable<R> kTable{L"ClockInOutRecord", kColumns, kIndexes};

// Where a row stands among today's rows of one employee: open before completed, then the one
// written last, then the higher row number.
struct RowRank {
    bool open = false;
    marlString written;
    long number = 0;

    bool outranks(const RowRank& other) const {
        if (open != other.open)
            return open;
        const int byTime = written.compare(other.written);
        if (byTime != 0)
            return byTime > 0;
        return number > other.number;
    }
};

} // namespace

ClockInOutRecord::ClockInOutRecord() {
    clear();
}

marlString ClockInOutRecord::tableName() {
    return marlString(kTable.name);
}

int ClockInOutRecord::defineTable(IDatabase* database) {
    return defineRecordTable(database, kTable);
}

int ClockInOutRecord::remove(const marlString& uid) {
    return RecordStore::removeRow(tableName(), uid);
}

int ClockInOutRecord::clear() {
    clearRecordColumns(*this, kTable);
    return 1;
}

int ClockInOutRecord::readFrom(uint32_t recordsetId) {
    clear();
    readRecordColumns(*this, recordsetId, kTable);
    return 1;
}

int ClockInOutRecord::loadByUid(const marlString& uid) {
    return loadRecordByUid(*this, kTable, uid);
}

int ClockInOutRecord::loadTodayByEmployee(const marlString& employeeId) {
    clear();
    marlString today;
    getTodayDate(today);
    const bool foundToday = loadBestOfDay(employeeId, today);
    if (foundToday && !isClockedOut())
        return 1;
    // A night shift was clocked in before midnight: its open row is of the day before.
    const ClockInOutRecord todays = *this;
    marlString yesterday = today;
    previousDay(yesterday);
    if (loadBestOfDay(employeeId, yesterday) && !isClockedOut())
        return 1;
    *this = todays;
    return foundToday ? 1 : 0;
}

bool ClockInOutRecord::loadBestOfDay(const marlString& employeeId, const marlString& date) {
    clear();
    RecordsetHandle recordset(RecordStore::database());
    const std::vector<ColumnValuePair> terms{ColumnValuePair(marlString(L"ClockedInEmployeeID"), employeeId),
                                             ColumnValuePair(marlString(L"ClockInDate"), date)};
    if (RecordStore::openMatching(recordset, tableName(), kTable.scope, terms) != RecordLookup::Found)
        return false;
    // An edited completed row may have been written after the open one; the clock card needs
    // the open one, or it could never clock the employee out.
    IDatabase* db = recordset.database();
    const uint32_t id = recordset.id();
    ClockInOutRecord row;
    RowRank best;
    bool found = false;
    do {
        row.readFrom(id);
        RowRank rank;
        rank.open = !row.isClockedOut();
        db->RecordsetGetColumnValue(id, marlString(L"updatedatetime"), rank.written);
        rank.number = row.NativeID.toLong();
        if (!found || rank.outranks(best)) {
            *this = row;
            best = rank;
            found = true;
        }
    } while (db->RecordsetMoveNext(id));
    return true;
}

int ClockInOutRecord::save(marlString& errorText) {
    ClockedInEmployeeID.trim();
    if (ClockedInEmployeeID.isEmpty()) {
        errorText = L"Employee ID is not set";
        return 0;
    }
    ClockInDate.trim();
    if (ClockInDate.length() != 8) {
        errorText = L"Invalid Clock-In date";
        return 0;
    }
    ClockInTime.trim();
    if (ClockInTime.length() != 4) {
        errorText = L"Invalid Clock-In time";
        return 0;
    }
    // A shift never ends before it begins: it would count negative hours (a night across
    // midnight ends on the next day).
    if (ClockOutDate.length() == 8 && ClockOutTime.length() == 4 &&
        (ClockOutDate + ClockOutTime).compare(ClockInDate + ClockInTime) < 0) {
        const auto shown = [](const marlString& date, const marlString& time) {
            return formatDateForDisplay(date) + L" " + formatTimeForDisplay(time);
        };
        errorText = L"The clock-out " + shown(ClockOutDate, ClockOutTime) + L" is before the clock-in " +
                    shown(ClockInDate, ClockInTime);
        return 0;
    }
    return saveRecordRow(*this, errorText, kTable);
}
