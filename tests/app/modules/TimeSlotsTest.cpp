// The free-slot search and the booking over a real database: windows, lengths, bookings and
// working hours against the starts listed; the pick list, the question, a time taken meanwhile by
// another connection, and a request whose removal a trigger refuses.
#include "AvailableTimeSlots.h"
#include "MemoryGridSelectionDialog.h"
#include "SalonTestFixture.h"
#include "marlDates.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using platform::MessageBoxAnswer;

// One appointment already in the stylist's day before the search runs. The time is HHMM text and
// the length is in minutes, so {L"1000", 30} occupies 10:00 to 10:30.
struct Booking {
    const wchar_t* time;
    int length;
    const wchar_t* status;
};

// One search and the exact list it must give. hoursEnd is read only when hoursStart is set, so the
// two are given together or both left null.
struct SlotCase {
    const char* name;
    const wchar_t* hoursStart; // nullptr: no schedule row for the weekday
    const wchar_t* hoursEnd;
    std::vector<Booking> bookings; // on day 1
    int days;                      // the window runs from day 1 for this many days
    const wchar_t* from;
    const wchar_t* to;
    int length;
    const char* expected; // "day/HHMM " per slot; the day counted from day 1
};

// Flattens the slots into one string in the order returned, so a missing, extra or misplaced start
// fails a single comparison. A slot at 09:15 on the first day becomes "0/0915 " with its trailing
// space, and no slots give an empty string.
std::string listed(const std::vector<AvailableSlot>& slots, const marlString& first) {
    std::string out;
    for (const AvailableSlot& slot : slots)
        out += std::to_string(daysBetween(first, slot.date)) + "/" + narrow(slot.time) + " ";
    return out;
}

class TimeSlotsTest : public SalonTest {};

TEST_F(TimeSlotsTest, StartsFollowTheWindowTheBookingsAndTheWorkingHours) {
    // The to time limits the start, not the end: with 09:00 to 12:00 and 60 minutes, 11:45 is
    // listed though it ends at 12:45. A booking from 10:00 to 10:30 leaves 09:00, which ends as it
    // begins, and 10:30, which begins as it ends, but removes 09:15, which would run to 10:15.
    // Midnight and the end of working hours do limit the end: 23:00 and, with hours to 12:00,
    // 11:00 are the last starts for 60 minutes.
    const std::vector<SlotCase> cases = {
        {"a start lies before the to time",
         nullptr,
         nullptr,
         {},
         1,
         L"0900",
         L"1000",
         60,
         "0/0900 0/0915 0/0930 0/0945 "},
        {"a booking blocks the starts that reach it",
         nullptr,
         nullptr,
         {{L"1000", 30, L"ACTIVE"}},
         1,
         L"0900",
         L"1200",
         60,
         "0/0900 0/1030 0/1045 0/1100 0/1115 0/1130 0/1145 "},
        {"a cancelled row still occupies its time",
         nullptr,
         nullptr,
         {{L"0900", 60, L"CANCELLED"}},
         1,
         L"0900",
         L"1000",
         60,
         ""},
        {"from equal to to", nullptr, nullptr, {}, 1, L"0900", L"0900", 60, ""},
        {"both midnight", nullptr, nullptr, {}, 1, L"0000", L"0000", 60, ""},
        {"nothing runs past midnight",
         nullptr,
         nullptr,
         {},
         1,
         L"2200",
         L"2359",
         60,
         "0/2200 0/2215 0/2230 0/2245 0/2300 "},
        {"working hours bound start and end",
         L"1000",
         L"1200",
         {},
         1,
         L"0800",
         L"1300",
         60,
         "0/1000 0/1015 0/1030 0/1045 0/1100 "},
        {"no slot at 3 a.m. outside the hours", L"0900", L"1700", {}, 1, L"0300", L"0400", 15, ""},
        {"hours whose start is not before their end", L"1200", L"1000", {}, 1, L"0800", L"1300", 30, ""},
        {"thirty days list the first 21 only",
         nullptr,
         nullptr,
         {},
         30,
         L"0900",
         L"0915",
         15,
         "0/0900 1/0900 2/0900 3/0900 4/0900 5/0900 6/0900 7/0900 8/0900 9/0900 10/0900 11/0900 12/0900 "
         "13/0900 14/0900 15/0900 16/0900 17/0900 18/0900 19/0900 20/0900 "},
    };
    for (const SlotCase& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one test body, so the fixture is not set up again between them. Emptying
        // the tables here keeps one case's stylist, hours and bookings out of the next.
        execute("DELETE FROM Employee");
        execute("DELETE FROM EmployeeSchedule");
        execute("DELETE FROM Appointment");
        const marlString stylist = addStylist(L"Ann", L"Lee");
        // Hours on day 1's weekday only; with a one-day window the others never count.
        if (c.hoursStart)
            addHours(stylist, weekday(day(1)), c.hoursStart, c.hoursEnd);
        for (const Booking& booking : c.bookings)
            addBooking(stylist, day(1), booking.time, booking.length, booking.status);
        // Both end dates belong to the window: with days at 1 the search runs from day(1) to
        // day(1) and still lists that day.
        const auto slots = findAvailableTimeSlots(stylist, day(1), day(c.days), c.from, c.to, c.length);
        EXPECT_EQ(listed(slots, day(1)), c.expected);
    }
}

TEST_F(TimeSlotsTest, ImpossibleOrReversedDatesListNothingAndAnyStylistListsEachFreeOne) {
    const marlString ann = addStylist(L"Ann", L"Lee");
    const marlString bob = addStylist(L"Bob", L"Ray");
    // Month 13 with day 32, a letter in the last place, no digits at all, and a from date after
    // the to date. Two stylists without bookings exist, so an empty result comes from the dates
    // and not from a lack of anyone to list.
    for (const auto& [from, to] : std::vector<std::pair<marlString, marlString>>{
             {L"20261332", day(3)}, {day(1), L"2026021x"}, {L"abcdefgh", day(1)}, {day(3), day(1)}})
        EXPECT_TRUE(findAvailableTimeSlots(marlString(), from, to, L"0900", L"1000", 15).empty())
            << narrow(from) << " " << narrow(to);

    addBooking(bob, day(1), L"0900", 15);
    // The empty stylist id searches all stylists. Starts of 09:00 and 09:15 fit before 09:30, so
    // Ann has both.
    const auto slots = findAvailableTimeSlots(marlString(), day(1), day(1), L"0900", L"0930", 30);
    std::string rows;
    // The order of the stylists is left open, so the name goes into each entry: either stylist may
    // come first, but a mixture such as Ann, Bob, Ann fails.
    for (const AvailableSlot& slot : slots)
        rows += narrow(slot.stylistName) + "@" + narrow(slot.time) + " ";
    // Bob is booked at 09:00, so only his 09:15 is free; every stylist's rows stand together.
    EXPECT_TRUE(rows == "Ann Lee@0900 Ann Lee@0915 Bob Ray@0915 " ||
                rows == "Bob Ray@0915 Ann Lee@0900 Ann Lee@0915 ")
        << rows;
    // A requested stylist that cannot be loaded lists nothing.
    EXPECT_TRUE(findAvailableTimeSlots(L"nobody", day(1), day(1), L"0900", L"1000", 15).empty());
    (void)ann;
}

// Drives the whole booking through its windows. The clicks are queued first, with pick or
// whenIdle, and run then opens the list they act on; queued after run they would come too late.
class BookingTest : public SalonTest {
protected:
    // Picks the row in the pick list and answers the question.
    void pick(int64_t row, MessageBoxAnswer answer) {
        // The lambda runs after pick has returned, so row and answer are captured by value.
        driver.whenIdle([this, row, answer] {
            // The cast gives null when some other window is active. The assertion then leaves only
            // this lambda, not the test that queued it.
            auto* list = dynamic_cast<MemoryGridSelectionDialog*>(driver.activeWindow());
            ASSERT_NE(list, nullptr);
            list->list().setSelectedRow(row);
            if (onPick)
                onPick();
            // The answer is queued before the click, because the click is what brings up the
            // question.
            driver.answerNextMessageBox(answer);
            driver.click(&list->selectButton());
        });
    }
    // Asks for 30 minutes between 09:00 and 10:00 on one day for one stylist. With nothing booked
    // the rows are 0 for 09:00, 1 for 09:15, 2 for 09:30 and 3 for 09:45. The result is 1 when the
    // slot was booked and 0 when it was not.
    int run(const marlString& requestUid = marlString()) {
        SlotRequest request;
        request.stylistId = stylist;
        request.fromDate = request.toDate = day(1);
        request.fromTime = L"0900";
        request.toTime = L"1000";
        request.length = 30;
        request.customerId = L"C7";
        request.customerName = L"Cy Dee";
        request.telephone = L"555-0199";
        request.note = L"Perm";
        request.requestUid = requestUid;
        return showAvailableTimeSlots(&frame, request);
    }
    void SetUp() override {
        SalonTest::SetUp();
        stylist = addStylist(L"Ann", L"Lee");
    }
    marlString stylist;
    std::function<void()> onPick;
};

TEST_F(BookingTest, AConfirmedSlotIsBookedWithTheRequestsValuesAndTheQuestionNamesIt) {
    // Row 1 is 09:15, the time expected below in both the question and the stored row.
    pick(1, MessageBoxAnswer::Yes);
    ASSERT_EQ(run(), 1);
    const auto* question = driver.lastPrompt();
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(narrow(marlString(question->caption.c_str())), "Confirm booking");
    EXPECT_EQ(lastText(),
              "Please confirm the selected appointment date/time with the client, and then click Yes to "
              "go ahead and book this appointment.\n\nAppointment Date: " +
                  narrow(formatDateForDisplay(day(1))) +
                  "\nAppointment Time: " + narrow(formatTimeForDisplay(L"0915")) +
                  "\nStylist: Ann Lee\n\nCustomer Name: Cy Dee\nCustomer Telephone: 555-0199");
    const auto rows =
        query("SELECT AppointmentDate, ScheduleeID, CustomerID, Name, ServiceID, ServiceName, "
              "Description, AppointmentTime, AppointmentLengthInMinutes, AppointmentStatus, "
              "LinkedToAppointmentID, Telephone, EmployeeID, RequestedService FROM Appointment");
    ASSERT_EQ(rows.size(), 1u);
    // In the order of the columns selected above. The stylist goes into ScheduleeID while
    // EmployeeID stays empty, and the note "Perm" is stored twice, as Description and as
    // RequestedService.
    const std::vector<std::string> expected = {
        narrow(day(1)), narrow(stylist), "C7", "Cy Dee",   "", "",    "Perm", "0915",
        "30",           "ACTIVE",        "",   "555-0199", "", "Perm"};
    EXPECT_EQ(rows[0], expected);
}

TEST_F(BookingTest, DeclinedCancelledOrMeanwhileTakenSlotsBookNothing) {
    pick(0, MessageBoxAnswer::No);
    EXPECT_EQ(run(), 0);
    // 0x1B is Escape: it leaves the list itself, before any question is asked.
    driver.whenIdle([this] { driver.pressKey(0x1B); });
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(countRows("Appointment"), 0);

    // Another station books 09:00 while the list is open.
    onPick = [this] {
        // The row goes in after the list was built, so row 0 still offers 09:00. Only a second
        // check at booking time can notice that it is taken.
        execute(
            "INSERT INTO Appointment (marluid, AppointmentDate, AppointmentTime, AppointmentLengthInMinutes, "
            "ScheduleeID, AppointmentStatus, locationid, isactive) VALUES ('other', '" +
            narrow(day(1)) + "', '0900', '30', '" + narrow(stylist) + "', 'ACTIVE', '1', 'Y')");
        driver.answerNextMessageBox(MessageBoxAnswer::Yes);
    };
    // Two boxes follow this click, the question and then the notice, while pick queues a single
    // answer. onPick queues Yes, so it has to run before Ok is queued.
    driver.whenIdle([this] {
        auto* list = dynamic_cast<MemoryGridSelectionDialog*>(driver.activeWindow());
        ASSERT_NE(list, nullptr);
        list->list().setSelectedRow(0);
        onPick();
        driver.answerNextMessageBox(MessageBoxAnswer::Ok);
        driver.click(&list->selectButton());
    });
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(lastText(), "The selected time slot is no longer available");
    EXPECT_EQ(narrow(marlString(driver.lastPrompt()->caption.c_str())), "");
    // The one row is the one inserted above; the refused booking added none.
    EXPECT_EQ(countRows("Appointment"), 1);
}

TEST_F(BookingTest, TheRequestLeavesWithTheBookingOrBothStay) {
    const marlString kept = addRequest(L"Cy Dee", stylist, L"0900", L"1000", 30);
    // ABORT fails the DELETE and undoes that statement alone. An appointment inserted earlier in
    // the same transaction would survive unless the booking rolls it back, which the count of 0
    // below checks.
    execute("CREATE TRIGGER keep BEFORE DELETE ON AppointmentRequest BEGIN SELECT RAISE(ABORT, 'kept'); END");
    driver.whenIdle([this] {
        auto* list = dynamic_cast<MemoryGridSelectionDialog*>(driver.activeWindow());
        ASSERT_NE(list, nullptr);
        list->list().setSelectedRow(0);
        driver.answerNextMessageBox(MessageBoxAnswer::Yes);
        // Yes confirms the booking; Ok closes the box that follows when the request cannot be
        // removed.
        driver.answerNextMessageBox(MessageBoxAnswer::Ok);
        driver.click(&list->selectButton());
    });
    EXPECT_EQ(run(kept), 0);
    EXPECT_EQ(countRows("Appointment"), 0);
    EXPECT_EQ(countRows("AppointmentRequest"), 1);

    // With the trigger gone the same request goes through, which also shows that the failed
    // attempt left the request and its time usable.
    execute("DROP TRIGGER keep");
    pick(0, MessageBoxAnswer::Yes);
    EXPECT_EQ(run(kept), 1);
    EXPECT_EQ(countRows("Appointment"), 1);
    EXPECT_EQ(countRows("AppointmentRequest"), 0);
}

} // namespace
