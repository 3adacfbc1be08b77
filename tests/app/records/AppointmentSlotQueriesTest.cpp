// The free-slot search's bookings of a day: only that day's active rows of this store location,
// whatever their status.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "AppointmentRecord.h"
#include "AppointmentSlotQueries.h"
#include "RecordTestDatabase.h"

namespace {

// Plants appointments by SQL and checks which of them loadDayBookings returns for a date.
// bookings() turns each result into one short text and sorts them, so the tests compare whole days
// without depending on row order. The location is the one set on the shared connection, not an
// argument.
class AppointmentSlotQueriesTest : public RecordDatabaseTest {
protected:
    void SetUp() override {
        RecordDatabaseTest::SetUp();
        AppointmentRecord::defineTable(&db());
    }
    static std::vector<std::string> bookings(const wchar_t* date) {
        std::vector<std::string> out;
        for (const DayBooking& booking : loadDayBookings(date))
            out.push_back(narrow(booking.scheduleeId) + "@" + narrow(booking.time) + "+" +
                          std::to_string(booking.lengthMinutes));
        std::sort(out.begin(), out.end());
        return out;
    }
};

TEST_F(AppointmentSlotQueriesTest, ADaysBookingsAreItsActiveRowsAtThisLocation) {
    // Each row beside 'a' differs for a reason: 'b' is cancelled but still listed, 'c' is
    // inactive, 'd' belongs to location 2 and 'e' to the next day. For 1 March that leaves 'a' and
    // 'b', as "s1@0900+30" and "s2@1330+45".
    execute("INSERT INTO Appointment(marluid, locationid, isactive, AppointmentDate, ScheduleeID, "
            "AppointmentTime, AppointmentLengthInMinutes, AppointmentStatus) VALUES "
            "('a', '1', 'Y', '20250301', 's1', '0900', 30, 'ACTIVE'), "
            "('b', '1', 'Y', '20250301', 's2', '1330', 45, 'CANCELLED'), "
            "('c', '1', 'N', '20250301', 's1', '1000', 60, 'ACTIVE'), "
            "('d', '2', 'Y', '20250301', 's3', '1100', 15, 'ACTIVE'), "
            "('e', '1', 'Y', '20250302', 's1', '0900', 30, 'ACTIVE')");
    EXPECT_EQ(bookings(L"20250301"), (std::vector<std::string>{"s1@0900+30", "s2@1330+45"}));
    EXPECT_EQ(bookings(L"20250302"), (std::vector<std::string>{"s1@0900+30"}));
    EXPECT_TRUE(bookings(L"20250303").empty());
    // The same date now gives only 'd', the row of location 2.
    db().setLocationId(L"2");
    EXPECT_EQ(bookings(L"20250301"), (std::vector<std::string>{"s3@1100+15"}));
}

} // namespace
