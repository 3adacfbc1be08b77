#include "AppointmentSlotQueries.h"

#include "ReadOnlyCursor.h"
#include "RecordStore.h"
#include "SqlParameters.h"
#include "marlSqlText.h"

std::vector<DayBooking> loadDayBookings(const marlString& date) {
    std::vector<DayBooking> bookings;
    SqlParameters values;
    values.addText(date);
    values.addText(RecordStore::locationId());
    ReadOnlyCursor cursor;
    if (!RecordStore::runQuery(
            cursor,
            L"SELECT ScheduleeID, AppointmentTime, AppointmentLengthInMinutes FROM Appointment "
            L"WHERE AppointmentDate=? AND locationid=? AND " +
                sqlActiveRow(),
            values))
        return bookings;
    while (cursor.moveNext())
        bookings.push_back(
            {cursor.getColumnValueAt(0), cursor.getColumnValueAt(1), cursor.getColumnValueAt(2).toInt()});
    return bookings;
}
