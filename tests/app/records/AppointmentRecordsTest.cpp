// Appointments, waiting-list requests and employee schedules: their checks, the overlap test the
// scheduler asks before it places an appointment, and the loading of an appointment chain.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "AppointmentRecord.h"
#include "AppointmentRequestRecord.h"
#include "EmployeeScheduleRecord.h"
#include "RecordTestDatabase.h"

namespace {

// Saves appointments, waiting-list requests and employee schedules through their records on the
// test database and reads them back through the records or by plain SQL. SetUp makes the three
// tables after the base class has opened its database. The tests fill records in memory with
// appointment(), store them with saved(), and pass the returned key to the overlap search or the
// group loader. What a save and an overlap search see depends on the location set on the shared
// connection, so a test that changes it sets it back to 1 before it goes on.
class AppointmentRecordsTest : public RecordDatabaseTest {
protected:
    // The base SetUp has to run first, because db() is handed to the table definitions. The loop
    // deduces one type from the braced list, so the three functions must keep the same signature;
    // one with another signature would not compile here.
    void SetUp() override {
        RecordDatabaseTest::SetUp();
        for (auto define : {&AppointmentRecord::defineTable, &AppointmentRequestRecord::defineTable,
                            &EmployeeScheduleRecord::defineTable})
            define(&db());
    }

    // Fills what save() checks (date, time, customer, length), so a caller spoils one argument to
    // trip one check. The schedulee is fixed at "stylist", the name the overlap test searches for.
    static AppointmentRecord appointment(const wchar_t* date, const wchar_t* time, int length) {
        AppointmentRecord r;
        r.CustomerID = L"cust";
        r.AppointmentDate = date;
        r.AppointmentTime = time;
        r.AppointmentLengthInMinutes = length;
        r.ScheduleeID = L"stylist";
        return r;
    }
    // Works on a copy: the caller's record is left as it was, and the key is read from the copy
    // that was saved. A failed save is reported but does not stop the test, so the key that comes
    // back is then of no use.
    marlString saved(AppointmentRecord r) {
        marlString error;
        EXPECT_EQ(1, r.save(error)) << narrow(error);
        return r.marluid;
    }
};

// Pins which check speaks first when several would fail. For an appointment the order is date,
// time, customer, length; for a request it is date, time, customer, note, length; for a schedule
// it is day, then employee. The cases without any values show this: they get just the message of
// the first check.
TEST_F(AppointmentRecordsTest, ValidationMessagesComeInOrderAndWriteNothing) {
    struct Case {
        const char* what;
        std::function<int(marlString&)> save;
        const char* message;
    };
    // The inner lambda runs later, from the loop below, so it must capture by value; a reference
    // to these parameters would dangle by then. The copied pointers stay good because the cases
    // pass string literals.
    auto booked = [](const wchar_t* date, const wchar_t* time, const wchar_t* customer, int length) {
        return [=](marlString& e) {
            AppointmentRecord r = appointment(date, time, length);
            r.CustomerID = customer;
            return r.save(e);
        };
    };
    auto requested = [](const wchar_t* date, const wchar_t* time, const wchar_t* customer,
                        const wchar_t* note, int length) {
        return [=](marlString& e) {
            AppointmentRequestRecord r;
            r.FromDate = date;
            r.FromTime = time;
            r.CustomerID = customer;
            r.Note = note;
            // The service is filled in so that the note is the one blank text in the case that
            // expects "Note is not set".
            r.RequestedService = L"Cut";
            r.AppointmentLengthInMinutes = length;
            return r.save(e);
        };
    };
    auto schedule = [](const wchar_t* day, const wchar_t* employee) {
        return [=](marlString& e) {
            EmployeeScheduleRecord r;
            r.DayName = day;
            r.EmployeeID = employee;
            return r.save(e);
        };
    };
    const Case cases[] = {
        {"cleared appointment",
         [](marlString& e) {
             AppointmentRecord r;
             return r.save(e);
         },
         "Invalid appointment date, must be in the format YYYYMMDD"},
        {"ten-character date", booked(L"2024-01-05", L"0930", L"c", 30),
         "Invalid appointment date, must be in the format YYYYMMDD"},
        {"time with a colon", booked(L"20240105", L"09:30", L"c", 30),
         "Invalid appointment time, must be in the format HHMM"},
        {"no customer", booked(L"20240105", L"0930", L"", 30), "Customer ID is not set"},
        {"no length", booked(L"20240105", L"0930", L"c", 0),
         "Appointment length must be in 15-minutes increment"},
        {"negative length", booked(L"20240105", L"0930", L"c", -15),
         "Appointment length must be in 15-minutes increment"},
        {"request without dates", requested(L"", L"", L"", L"", 0),
         "Invalid from-date, must be in the format YYYYMMDD"},
        {"request with a short time", requested(L"20240105", L"930", L"c", L"n", 30),
         "Invalid from-time, must be in the format HHMM"},
        {"request without customer", requested(L"20240105", L"0930", L"", L"n", 30),
         "Customer ID is not set"},
        {"request without note", requested(L"20240105", L"0930", L"c", L"", 30), "Note is not set"},
        {"request without length", requested(L"20240105", L"0930", L"c", L"n", 0),
         "Appointment length must be in 15-minute increment"},
        {"schedule without day or employee", schedule(L"", L""), "Invalid Day Name"},
        {"schedule without employee", schedule(L"Monday", L""), "Invalid Employee ID"},
    };
    // The error text is new for each case, so a message left by an earlier case cannot satisfy a
    // later one.
    for (const Case& c : cases) {
        marlString error;
        EXPECT_EQ(0, c.save(error)) << c.what;
        EXPECT_EQ(c.message, narrow(error)) << c.what;
    }
    // Counts are not negative, so the sum is 0 only if none of the three tables got a row.
    EXPECT_EQ(0, countRows("Appointment") + countRows("AppointmentRequest") + countRows("EmployeeSchedule"));
    // Only the sign of a length is tested.
    marlString error;
    EXPECT_EQ(1, booked(L"20240105", L"0930", L"c", 20)(error));
    EXPECT_EQ("20", queryValue("SELECT AppointmentLengthInMinutes FROM Appointment"));
}

TEST_F(AppointmentRecordsTest, AnEmptyRequestedServiceTakesTheDescriptionOrNote) {
    AppointmentRecord a = appointment(L"20240105", L"0930", 45);
    // These are the values of a new record before any save: active and not checked out.
    EXPECT_EQ("Active", narrow(a.AppointmentStatus));
    EXPECT_EQ(0, a.IsCheckedOut);
    a.Description = L"Colour and cut";
    a.IsCheckedOut = 1;
    marlString error;
    ASSERT_EQ(1, a.save(error));
    // The flag is the number 1 in the record and the letter Y in the column; loadByUid below has
    // to turn it back into 1. The blank service has been replaced by the description.
    EXPECT_EQ((std::vector<std::string>{"Colour and cut", "Colour and cut", "Y", "45"}),
              query("SELECT RequestedService, Description, IsCheckedOut, AppointmentLengthInMinutes FROM "
                    "Appointment")[0]);
    AppointmentRecord back;
    ASSERT_EQ(1, back.loadByUid(a.marluid));
    EXPECT_EQ(45, back.AppointmentLengthInMinutes);
    EXPECT_EQ(1, back.IsCheckedOut);

    // A request has no service here either, and its save takes the note in its place.
    AppointmentRequestRecord request;
    request.FromDate = L"20240105";
    request.FromTime = L"0900";
    request.CustomerID = L"c";
    request.Note = L"Any stylist";
    request.AppointmentLengthInMinutes = 30;
    ASSERT_EQ(1, request.save(error));
    EXPECT_EQ("Any stylist", queryValue("SELECT RequestedService FROM AppointmentRequest"));

    EmployeeScheduleRecord day;
    day.EmployeeID = L"emp";
    day.DayName = L"Monday";
    day.DayNumber = 2;
    day.StartTime = L"0900";
    ASSERT_EQ(1, day.save(error));
    EXPECT_EQ("2", queryValue("SELECT DayNumber FROM EmployeeSchedule"));
    EmployeeScheduleRecord found;
    // The row was saved as "emp" and "Monday" and is found as "EMP" and "monday", so the lookup
    // ignores case in both keys. A day without a row gives 0.
    ASSERT_EQ(1, found.loadByEmployeeAndDay(L"EMP", L"monday"));
    EXPECT_EQ(2, found.DayNumber);
    EXPECT_EQ(0, found.loadByEmployeeAndDay(L"emp", L"Tuesday"));
}

// An appointment of the stylist at 10:00 for 60 minutes.
TEST_F(AppointmentRecordsTest, OverlapsAreStrictAndOnlyWithBlockingAppointments) {
    // The booking fills minutes 600 to 660 of the day. A request collides when it starts before
    // 660 and ends after 600. From 9:30 for 45 minutes it runs 570 to 615 and collides; from 9:00
    // for 60 it ends at 600 and does not; from 11:00 it starts at 660 and does not.
    const marlString booked = saved(appointment(L"20240105", L"1000", 60));
    struct Case {
        int hour, minute, length;
        int collides;
    };
    const Case cases[] = {
        {10, 0, 30, 1}, {10, 30, 15, 1}, {9, 30, 45, 1}, {9, 0, 120, 1},
        {10, 59, 1, 1}, {9, 0, 60, 0},   {11, 0, 30, 0}, {8, 0, 30, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.collides,
                  hasOverlappingAppointment(L"", L"20240105", L"stylist", c.hour, c.minute, c.length))
            << c.hour << ":" << c.minute << " for " << c.length;
    }
    // Left out by itself, and never seen from another schedulee, date or store location.
    EXPECT_EQ(0, hasOverlappingAppointment(booked, L"20240105", L"stylist", 10, 0, 30));
    EXPECT_EQ(0, hasOverlappingAppointment(L"", L"20240105", L"other", 10, 0, 30));
    EXPECT_EQ(0, hasOverlappingAppointment(L"", L"20240106", L"stylist", 10, 0, 30));
    db().setLocationId(L"2");
    EXPECT_EQ(0, hasOverlappingAppointment(L"", L"20240105", L"stylist", 10, 0, 30));
    // Back to the booking's own location. Left at 2, the zeros expected in the next loop would
    // come from the location and prove nothing about status or length.
    db().setLocationId(L"1");

    struct Change {
        const char* what;
        const char* sql;
    };
    // The changes are applied in turn to the same row, so their order matters. The third sets the
    // status back to ACTIVE so that the zero length alone explains the result, and the fourth
    // relies on that status.
    const Change changes[] = {
        {"cancelled", "UPDATE Appointment SET AppointmentStatus='CANCELLED'"},
        {"cancelled in small letters", "UPDATE Appointment SET AppointmentStatus='cancelled'"},
        {"no length", "UPDATE Appointment SET AppointmentStatus='ACTIVE', AppointmentLengthInMinutes=0"},
        {"negative length", "UPDATE Appointment SET AppointmentLengthInMinutes=-30"},
    };
    for (const Change& c : changes) {
        execute(c.sql);
        EXPECT_EQ(0, hasOverlappingAppointment(L"", L"20240105", L"stylist", 10, 0, 30)) << c.what;
    }
    // A stored start of three characters counts as midnight; a deleted row still blocks.
    execute("UPDATE Appointment SET AppointmentLengthInMinutes=60, AppointmentTime='930', isactive='N'");
    // Taken as midnight, the row fills minutes 0 to 60: a request from 30 to 45 collides, and one
    // at 9:30 (570 to 585) does not.
    EXPECT_EQ(1, hasOverlappingAppointment(L"", L"20240105", L"stylist", 0, 30, 15));
    EXPECT_EQ(0, hasOverlappingAppointment(L"", L"20240105", L"stylist", 9, 30, 15));
    // Values with quotes stay values.
    EXPECT_EQ(0, hasOverlappingAppointment(L"x' OR '1'='1", L"20240105' OR '1'='1", L"stylist", 0, 30, 15));
}

TEST_F(AppointmentRecordsTest, AGroupIsTheHeadAndItsLinkedAppointmentsWhereverTheyAre) {
    const marlString head = saved(appointment(L"20240105", L"1000", 30));
    AppointmentRecord second = appointment(L"20240105", L"1030", 30);
    second.LinkedToAppointmentID = head;
    const marlString secondUid = saved(second);
    AppointmentRecord third = appointment(L"20240105", L"1100", 30);
    third.LinkedToAppointmentID = head;
    // The third appointment is saved at location 2 and the second is made inactive below, yet both
    // must come back with the head.
    db().setLocationId(L"2");
    const marlString thirdUid = saved(third);
    db().setLocationId(L"1");
    // This one has no link to the head and must stay out of the group.
    saved(appointment(L"20240105", L"1200", 30));
    execute("UPDATE Appointment SET isactive='N' WHERE marluid='" + narrow(secondUid) + "'");

    std::vector<AppointmentRecord> group;
    ASSERT_EQ(1, loadAppointmentGroup(head, group));
    std::vector<std::string> uids;
    for (const AppointmentRecord& a : group)
        uids.push_back(narrow(a.marluid));
    // Both lists are sorted, so the test does not depend on the order in which the group is
    // loaded.
    std::sort(uids.begin(), uids.end());
    std::vector<std::string> expected{narrow(head), narrow(secondUid), narrow(thirdUid)};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(expected, uids);

    // The extra record shows that the loader empties the vector first. An unknown head is no
    // failure: the result is 1 with an empty group.
    group.push_back(AppointmentRecord());
    EXPECT_EQ(1, loadAppointmentGroup(L"no-such-id", group));
    EXPECT_TRUE(group.empty());
    EXPECT_EQ(1, loadAppointmentGroup(L"x' OR '1'='1", group));
    EXPECT_TRUE(group.empty());
    // Four rows were saved; removing the head takes its own row and leaves the three others,
    // including those linked to it.
    ASSERT_EQ(1, AppointmentRecord::remove(head));
    EXPECT_EQ(3, countRows("Appointment"));
}

} // namespace
