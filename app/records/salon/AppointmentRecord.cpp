/*
 * Stores salon appointments and keeps a schedulee's time from being booked twice unless that was
 * agreed. New bookings and moves both run through storeIfFree(), which wraps one transaction
 * around taking the schedulee's lock, looking for a colliding span, writing and committing. They
 * differ in the write they hand in: a booking saves the whole record, a move rewrites four columns
 * of a freshly read row. Linked appointments carry the id of a head appointment, by which the
 * group is loaded together and reopened after a checkout.
 */
#include "AppointmentRecord.h"

#include <algorithm>

#include "DatabaseKinds.h"
#include "EmployeeRecord.h"
#include "ReadOnlyCursor.h"
#include "RecordOperations.h"
#include "RecordTransaction.h"
#include "SqlParameters.h"
#include "marlDatabase.h"
#include "marlDates.h"
#include "marlSqlText.h"

namespace {

using R = AppointmentRecord;

constexpr const wchar_t* kStylistNotFound = L"The selected stylist could not be found";
constexpr const wchar_t* kRescheduledNotFound = L"Error retrieving the selected appointment information";

constexpr RecordColumn<R> kColumns[] = {
    textColumn(L"CustomerID", 40, &R::CustomerID),
    textColumn(L"Name", 50, &R::Name),
    textColumn(L"Telephone", 20, &R::Telephone),
    textColumn(L"RequestedService", 60, &R::RequestedService),
    textColumn(L"Description", 60, &R::Description),
    textColumn(L"ServiceID", 40, &R::ServiceID),
    textColumn(L"ServiceName", 60, &R::ServiceName),
    textColumn(L"AppointmentDate", 10, &R::AppointmentDate),
    textColumn(L"AppointmentTime", 10, &R::AppointmentTime),
    wholeNumberColumn(L"AppointmentLengthInMinutes", 0, &R::AppointmentLengthInMinutes),
    textColumn(L"AppointmentStatus", 15, &R::AppointmentStatus),
    textColumn(L"ScheduleeID", 40, &R::ScheduleeID),
    textColumn(L"EmployeeID", 40, &R::EmployeeID),
    textColumn(L"LinkedToAppointmentID", 40, &R::LinkedToAppointmentID),
    flagColumn(L"IsCheckedOut", 1, &R::IsCheckedOut),
};
// The salon's day view asks for one date at a time.
constexpr RecordIndex kIndexes[] = {
    {L"CustomerID"}, {L"Name"}, {L"Telephone"}, {L"ScheduleeID"}, {L"AppointmentDate"}};
constexpr RecordTable<R> kTable{L"Appointment", kColumns, kIndexes};

} // namespace

AppointmentRecord::AppointmentRecord() {
    clear();
}

// RequestedService, EmployeeID and IsCheckedOut are not set here and keep their cleared values;
// save() later fills RequestedService from the description.
AppointmentRecord AppointmentRecord::fromBooking(const NewAppointment& booking) {
    AppointmentRecord appointment;
    appointment.clear();
    appointment.AppointmentDate = booking.date;
    appointment.ScheduleeID = booking.staffId;
    appointment.CustomerID = booking.customerId;
    // Cut to the width kColumns gives Name, looked up rather than repeated, so that a change of
    // the column's width carries over to here.
    appointment.Name = cutToColumnWidth(booking.customerName, columnWidth(L"Name"));
    appointment.Telephone = booking.telephone;
    appointment.ServiceID = booking.serviceId;
    appointment.ServiceName = booking.serviceName;
    appointment.Description = booking.description;
    makeTimeText(appointment.AppointmentTime, booking.startHour, booking.startMinute);
    // The end time itself is not kept: a booking from 10:30 to 11:15 is stored as 45 minutes, and
    // findCollision() works the end out again from start and length.
    minutesBetweenTimes(booking.startHour, booking.startMinute, booking.endHour, booking.endMinute,
                        appointment.AppointmentLengthInMinutes);
    appointment.AppointmentStatus = booking.status;
    appointment.LinkedToAppointmentID = booking.linkedId;
    return appointment;
}

marlString AppointmentRecord::tableName() {
    return marlString(kTable.name);
}

int AppointmentRecord::columnWidth(const wchar_t* column) {
    return recordColumnWidth(kTable, column);
}

int AppointmentRecord::defineTable(IDatabase* database) {
    return defineRecordTable(database, kTable);
}

int AppointmentRecord::remove(const marlString& uid) {
    return RecordStore::removeRow(tableName(), uid);
}

int AppointmentRecord::clear() {
    clearRecordColumns(*this, kTable);
    AppointmentStatus = L"Active";
    return 1;
}

int AppointmentRecord::readFrom(uint32_t recordsetId) {
    // The defaults go in first, so nothing of a row read earlier into this object is carried over;
    // the status "Active" then gives way to the row's own.
    clear();
    readRecordColumns(*this, recordsetId, kTable);
    return 1;
}

int AppointmentRecord::loadByUid(const marlString& uid) {
    return loadRecordByUid(*this, kTable, uid);
}

namespace {

// Shared by save() and rescheduleAppointmentIfFree(), whose write goes past save(). The date and
// time are tested by their length alone, and the first test that fails sets errorText.
int checkAppointmentFields(const AppointmentRecord& appointment, marlString& errorText) {
    if (appointment.AppointmentDate.length() != 8) {
        errorText = L"Invalid appointment date, must be in the format YYYYMMDD";
        return 0;
    }
    if (appointment.AppointmentTime.length() != 4) {
        errorText = L"Invalid appointment time, must be in the format HHMM";
        return 0;
    }
    if (appointment.CustomerID.length() == 0) {
        errorText = L"Customer ID is not set";
        return 0;
    }
    if (appointment.AppointmentLengthInMinutes <= 0) {
        errorText = L"Appointment length must be in 15-minutes increment";
        return 0;
    }
    return 1;
}

} // namespace

int AppointmentRecord::save(marlString& errorText) {
    if (!checkAppointmentFields(*this, errorText))
        return 0;
    // This changes the object as well as the row, so the caller sees the filled-in service after
    // the save.
    if (RequestedService.length() == 0)
        RequestedService = Description;
    return saveRecordRow(*this, errorText, kTable);
}

namespace {

// 1 when the span collides with an appointment not left out, 0 when it does not, -1 when the read
// failed.
int findCollision(const std::vector<marlString>& leftOut, const marlString& date,
                  const marlString& scheduleeId, int hour, int minute, int lengthInMinutes) {
    // Seconds since midnight, to compare with the stored times: 10:30 for 45 minutes runs from
    // 37800 to 40500.
    const int start = (hour * 60 + minute) * 60;
    const int end = start + lengthInMinutes * 60;
    // The values follow the order of the question marks in the statement below; a condition added
    // there needs its value at the same place here.
    SqlParameters values;
    values.addText(date);
    values.addText(scheduleeId);
    values.addText(marlString(L"CANCELLED"));
    values.addText(RecordStore::locationId());
    ReadOnlyCursor cursor;
    // NULL is allowed for explicitly, because in SQL a comparison of NULL with <> is not true: an
    // appointment without a status would drop out of the result and its time would look free.
    if (!RecordStore::runQuery(
            cursor,
            L"SELECT marluid, AppointmentTime, AppointmentLengthInMinutes FROM Appointment "
            L"WHERE AppointmentDate=? AND ScheduleeID=? AND (AppointmentStatus IS NULL OR "
            L"UPPER(AppointmentStatus)<>?) AND locationid=?",
            values))
        return -1;
    int collides = 0;
    while (collides == 0 && cursor.moveNext()) {
        // Columns are read by their position in the SELECT list: 0 the key, 1 the time, 2 the
        // length. Reordering that list means changing these numbers.
        const int length = cursor.getColumnValueAt(2).toInt();
        const marlString uid = cursor.getColumnValueAt(0);
        // A row without a positive length takes up no time, and a left-out row is one the caller
        // knows may share the span, such as the appointment being moved.
        if (length <= 0 || std::any_of(leftOut.begin(), leftOut.end(),
                                       [&uid](const marlString& other) { return other.compare(uid) == 0; }))
            continue;
        int rowStart = 0;
        timeTextToSeconds(cursor.getColumnValueAt(1), rowStart);
        const int rowEnd = rowStart + length * 60;
        // Three cases: the same start, a row still running when the new span starts, and a row
        // starting before the new span ends. Ends are exclusive, so neighbours may touch. Against
        // 10:30 to 11:15 (37800 to 40500), a row at 11:00 (39600) collides, while one at 11:15
        // (40500) does not, nor does one from 10:00 to 10:30.
        if (rowStart == start || (rowStart < start && start < rowEnd) || (start < rowStart && rowStart < end))
            collides = 1;
    }
    // moveNext() also stops the loop when reading breaks off, so the failure has to be asked for
    // separately; otherwise a half-read list would pass for a free slot.
    if (cursor.hasFailed())
        collides = -1;
    cursor.close();
    return collides;
}

} // namespace

// Takes no lock, so another station may book the span right after the answer. It suits a question
// to the user; the booking itself goes through bookAppointmentIfFree(), which checks again under
// the lock.
int hasOverlappingAppointment(const marlString& excludedUid, const marlString& date,
                              const marlString& scheduleeId, int hour, int minute, int lengthInMinutes) {
    return findCollision({excludedUid}, date, scheduleeId, hour, minute, lengthInMinutes) == 1 ? 1 : 0;
}

int lockScheduleeBookings(const marlString& scheduleeId, marlString& errorText) {
    marlDatabase* db = RecordStore::sqlDatabase();
    if (db == nullptr)
        return RecordStore::failWithDatabaseError(errorText);
    // A SQLite writer holds the whole file from its BEGIN already.
    if (db->getDatabaseType() == kDatabaseKindSqlite)
        return 1;
    SqlParameters key;
    key.addText(scheduleeId);
    ReadOnlyCursor cursor;
    if (!db->runQuery(cursor, db->lockingSelectByUid(marlString(L"marluid"), EmployeeRecord::tableName()),
                      key)) {
        errorText = cursor.getLastError();
        return 0;
    }
    const bool found = cursor.moveNext();
    if (cursor.hasFailed())
        errorText = cursor.getLastError();
    else if (!found)
        errorText = kStylistNotFound;
    cursor.close();
    // The text doubles as the failure mark here, so errorText must be empty on entry: a message
    // left from an earlier call would turn a found row into 0.
    return found && errorText.isEmpty() ? 1 : 0;
}

namespace {

// In one transaction: the schedulee's lock, the span checked (unless agreed) and the store. The
// appointment's span and schedulee are the ones it is to have.
template <class Store>
SlotBooking storeIfFree(const AppointmentRecord& appointment, const std::vector<marlString>& leftOut,
                        bool doubleBookingAgreed, marlString& errorText, Store store) {
    RecordTransaction transaction(RecordStore::database());
    if (!transaction.isActive()) {
        RecordStore::failWithDatabaseError(errorText);
        return SlotBooking::Failed;
    }
    // This has to come before the check. Without it, two stations could both find 10:30 free and
    // both write their appointment; with it, the second waits and then sees the first one's row.
    if (!lockScheduleeBookings(appointment.ScheduleeID, errorText))
        return SlotBooking::Failed;
    // An agreed double booking skips only the collision check; it still takes the lock and runs in
    // the transaction.
    if (!doubleBookingAgreed) {
        int hour = 0;
        int minute = 0;
        parseTimeHHMM(appointment.AppointmentTime, hour, minute);
        const int collision = findCollision(leftOut, appointment.AppointmentDate, appointment.ScheduleeID,
                                            hour, minute, appointment.AppointmentLengthInMinutes);
        if (collision < 0) {
            RecordStore::failWithDatabaseError(errorText);
            return SlotBooking::Failed;
        }
        // Taken leaves errorText alone, which lets the caller tell a busy slot from a failure and
        // ask whether to double-book.
        if (collision > 0)
            return SlotBooking::Taken;
    }
    // The store sets errorText itself when it fails, and the function then leaves before the
    // commit.
    if (!store(errorText))
        return SlotBooking::Failed;
    if (!transaction.commit()) {
        RecordStore::failWithDatabaseError(errorText);
        return SlotBooking::Failed;
    }
    return SlotBooking::Booked;
}

} // namespace

// The appointments in bookedAlongside are left out of the check, so those booked together do not
// block one another. The field checks come last, inside save().
SlotBooking bookAppointmentIfFree(AppointmentRecord& appointment, const SlotBookingTerms& terms,
                                  marlString& errorText) {
    return storeIfFree(appointment, terms.bookedAlongside, terms.doubleBookingAgreed, errorText,
                       [&appointment](marlString& error) { return appointment.save(error) != 0; });
}

SlotBooking rescheduleAppointmentIfFree(const AppointmentRecord& appointment, bool doubleBookingAgreed,
                                        marlString& errorText) {
    if (appointment.marluid.isEmpty()) {
        errorText = kRescheduledNotFound;
        return SlotBooking::Failed;
    }
    // Checked up front because the write below saves single columns and does not pass through
    // save().
    if (!checkAppointmentFields(appointment, errorText))
        return SlotBooking::Failed;
    // The appointment's own stored row is left out; otherwise moving a 30-minute appointment from
    // 10:00 to 10:15 would collide with itself.
    return storeIfFree(
        appointment, {appointment.marluid}, doubleBookingAgreed, errorText,
        [&appointment](marlString& error) {
            // Read under the lock: an appointment deleted meanwhile is not written back.
            AppointmentRecord stored;
            if (!stored.loadByUid(appointment.marluid)) {
                error = kRescheduledNotFound;
                return false;
            }
            stored.ScheduleeID = appointment.ScheduleeID;
            stored.AppointmentDate = appointment.AppointmentDate;
            stored.AppointmentTime = appointment.AppointmentTime;
            stored.AppointmentLengthInMinutes = appointment.AppointmentLengthInMinutes;
            // Only the four columns of the move are written, so a name, service or status changed
            // elsewhere since the caller loaded its copy stays as it is.
            return saveRecordValues(stored,
                                    {ColumnValuePair(marlString(L"ScheduleeID"), stored.ScheduleeID),
                                     ColumnValuePair(marlString(L"AppointmentDate"), stored.AppointmentDate),
                                     ColumnValuePair(marlString(L"AppointmentTime"), stored.AppointmentTime),
                                     ColumnValuePair(marlString(L"AppointmentLengthInMinutes"),
                                                     marlString::fromInt(stored.AppointmentLengthInMinutes))},
                                    error, kTable) != 0;
        });
}

// Returns 1 with an empty group when no row matches; 0 means the recordset could not be made or
// opened. The group is emptied first in either case.
int loadAppointmentGroup(const marlString& uid, std::vector<AppointmentRecord>& group) {
    group.clear();
    RecordsetHandle recordset(RecordStore::database());
    if (!recordset.isValid())
        return 0;
    IDatabase* db = recordset.database();
    const marlString id = sqlQuote(uid, db->getSqlDialect());
    // Matches the head by its key and the others by their link to it. No order is asked for, so
    // the head need not come first.
    db->RecordsetSetWhereGroupByAndOrderByClause(recordset.id(),
                                                 L"marluid=" + id + L" OR LinkedToAppointmentID=" + id);
    if (!db->RecordsetOpen(recordset.id(), AppointmentRecord::tableName(), marlString(), 1))
        return 0;
    for (int more = db->RecordsetMoveFirst(recordset.id()); more;
         more = db->RecordsetMoveNext(recordset.id())) {
        AppointmentRecord appointment;
        appointment.readFrom(recordset.id());
        group.push_back(appointment);
    }
    return 1;
}

int reopenCheckedOutChain(const marlString& chainId) {
    std::vector<AppointmentRecord> chain;
    // An empty id is turned away before the query, where it would match appointments whose link is
    // empty, that is, ones belonging to no chain.
    if (chainId.isEmpty() || !loadAppointmentGroup(chainId, chain))
        return 0;
    for (AppointmentRecord& member : chain) {
        // Either sign of a checkout is enough. A member with neither, such as a cancelled one,
        // keeps its status.
        if (!member.IsCheckedOut && !member.AppointmentStatus.equalsIgnoreCaseChars(L"CHECKEDOUT"))
            continue;
        member.IsCheckedOut = false;
        member.AppointmentStatus = L"BOOKED";
        // Only the two columns: a void is not refused over a member edited since its checkout.
        marlString error;
        // Members are written one after another and the first failure ends the loop, so a caller
        // that needs all or none has to hold a transaction around the call.
        if (!saveRecordValues(member,
                              {ColumnValuePair(marlString(L"AppointmentStatus"), member.AppointmentStatus),
                               ColumnValuePair(marlString(L"IsCheckedOut"), marlString(L"N"))},
                              error, kTable))
            return 0;
    }
    return 1;
}
