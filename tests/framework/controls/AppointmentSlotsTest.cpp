// The free-slot search: one table of bookings, requests and the starts offered.
#include "marlAppointmentUtil.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The start is four digits, hours then minutes, the date is year, month and day, and the length is
// in minutes. It need not fall on a quarter hour.
struct Booked {
    const wchar_t* who;
    const wchar_t* start;
    const wchar_t* date;
    int length;
};

// The filter is a schedulee's id, with empty standing for everybody. Both from and to limit where
// a slot may start, and to itself is excluded: 11:30 to 12:00 offers 11:30 and 11:45 even for 60
// minutes.
struct SlotCase {
    const char* what;
    std::vector<Booked> bookings;
    const wchar_t* hoursFrom; // working hours of "ann", empty for none
    const wchar_t* hoursTo;
    const wchar_t* filter;
    const wchar_t* from;
    const wchar_t* to;
    int length;
    std::vector<std::string> expected; // "id hh:mm"
};

// Builds a new util for each case, so no booking or working time leaks from one into the next.
// computeFreeRuns has to come after the hours and bookings and before the search, because the
// search reads the runs of the last compute.
std::vector<std::string> offered(const SlotCase& c) {
    marlAppointmentUtil util;
    util.addSchedulee(L"ann", L"Ann Lee");
    util.addSchedulee(L"bob", L"Bob Ray");
    util.addSchedulee(L"ANN", L"Another Name"); // the same id in another case is not added again
    util.clearBookings();
    // Without hours the whole day counts as free. Bob never gets any.
    if (*c.hoursFrom)
        util.setWorkingHoursFromText(L"ann", c.hoursFrom, c.hoursTo);
    for (const Booked& b : c.bookings)
        util.addBooking(b.who, b.start, b.date, b.length);
    EXPECT_EQ(util.computeFreeRuns(L"20250310"), 1);
    std::vector<std::string> out;
    for (const marlAppointmentUtil::TimeSlot& slot :
         util.findAvailableSlots(c.filter, c.from, c.to, c.length)) {
        char text[64];
        std::snprintf(text, sizeof text, "%s %02d:%02d", slot.scheduleeId.toUtf8().c_str(), slot.startHour,
                      slot.startMinute);
        out.push_back(text);
        // The slot carries the length asked for, not the quarters it takes up: a request for 20
        // minutes needs two free quarters but is returned as 20.
        EXPECT_EQ(slot.length, c.length);
        // Ann's name must be the first one given; the later "ANN" neither adds a schedulee nor
        // renames her.
        EXPECT_EQ(slot.scheduleeName.toUtf8(), slot.scheduleeId.toUtf8() == "ann" ? "Ann Lee" : "Bob Ray");
    }
    return out;
}

TEST(AppointmentSlotsTest, TheTableOfBookingsAndRequestsGivesTheExpectedStarts) {
    const wchar_t* day = L"20250310";
    // Time is handled in quarter hours, and a booking takes up every quarter it touches: 10:10 for
    // 30 minutes ends at 10:40 and blocks 10:00, 10:15 and 10:30, so 10:45 is the next start.
    // Working hours round inwards instead: from 09:10 the first start is 09:15, and with an end at
    // 10:30 the last start for 30 minutes is 10:00. Nothing runs past midnight, so 45 minutes can
    // start at 23:15 but not at 23:30.
    const std::vector<SlotCase> cases = {
        {"a free hour offers every quarter for 15 minutes",
         {{L"ann", L"0900", day, 60}, {L"ann", L"1100", day, 60}},
         L"",
         L"",
         L"ann",
         L"1000",
         L"1100",
         15,
         {"ann 10:00", "ann 10:15", "ann 10:30", "ann 10:45"}},
        {"two bookings, 30 minutes from 09:00 to 12:00",
         {{L"ann", L"0900", day, 60}, {L"ann", L"1100", day, 60}},
         L"",
         L"",
         L"ann",
         L"0900",
         L"1200",
         30,
         {"ann 10:00", "ann 10:15", "ann 10:30"}},
        {"a 10:10 booking of 30 minutes blocks 10:00 to 10:45",
         {{L"ann", L"1010", day, 30}},
         L"",
         L"",
         L"ann",
         L"0930",
         L"1100",
         15,
         {"ann 09:30", "ann 09:45", "ann 10:45"}},
        {"a 10-minute booking blocks its quarter",
         {{L"ann", L"1000", day, 10}},
         L"",
         L"",
         L"ann",
         L"0945",
         L"1030",
         15,
         {"ann 09:45", "ann 10:15"}},
        {"a 20-minute request needs two quarters",
         {{L"ann", L"0900", day, 60}, {L"ann", L"1030", day, 30}},
         L"",
         L"",
         L"ann",
         L"0900",
         L"1100",
         20,
         {"ann 10:00"}},
        {"a one-quarter gap takes no 20 minutes",
         {{L"ann", L"0900", day, 45}, {L"ann", L"1000", day, 60}},
         L"",
         L"",
         L"ann",
         L"0900",
         L"1100",
         20,
         {}},
        {"to bounds the start, not the end",
         {},
         L"",
         L"",
         L"bob",
         L"1130",
         L"1200",
         60,
         {"bob 11:30", "bob 11:45"}},
        {"other dates block nothing",
         {{L"ann", L"1000", L"20250311", 120}},
         L"",
         L"",
         L"ann",
         L"1000",
         L"1030",
         15,
         {"ann 10:00", "ann 10:15"}},
        {"23:30 for 60 minutes blocks to midnight only",
         {{L"bob", L"2330", day, 60}},
         L"",
         L"",
         L"bob",
         L"2300",
         L"2359",
         15,
         {"bob 23:00", "bob 23:15"}},
        {"a run that ends at midnight",
         {},
         L"",
         L"",
         L"ann",
         L"2300",
         L"2359",
         45,
         {"ann 23:00", "ann 23:15"}},
        {"an empty filter offers everybody",
         {{L"bob", L"1000", day, 15}},
         L"",
         L"",
         L"",
         L"1000",
         L"1030",
         15,
         {"ann 10:00", "ann 10:15", "bob 10:15"}},
        {"an unlisted filter offers nothing", {}, L"", L"", L"eve", L"1000", L"1030", 15, {}},
        {"a to time of three characters offers nothing", {}, L"", L"", L"ann", L"1000", L"930", 15, {}},
        {"a from time of another length sets no lower bound",
         {},
         L"",
         L"",
         L"ann",
         L"",
         L"0045",
         15,
         {"ann 00:00", "ann 00:15", "ann 00:30"}},
        {"working hours cut the free time",
         {},
         L"0910",
         L"1030",
         L"ann",
         L"0800",
         L"1200",
         30,
         {"ann 09:15", "ann 09:30", "ann 09:45", "ann 10:00"}},
        {"00:00 to 00:00 is the whole day",
         {},
         L"0000",
         L"0000",
         L"ann",
         L"0000",
         L"0030",
         15,
         {"ann 00:00", "ann 00:15"}},
        {"a booking of an unlisted schedulee blocks nobody",
         {{L"eve", L"1000", day, 60}},
         L"",
         L"",
         L"ann",
         L"1000",
         L"1030",
         15,
         {"ann 10:00", "ann 10:15"}},
        {"a booking with a malformed time is ignored",
         {{L"ann", L"100", day, 60}},
         L"",
         L"",
         L"ann",
         L"1000",
         L"1030",
         15,
         {"ann 10:00", "ann 10:15"}},
    };
    // The description is printed on a failure, as the table has no other way to tell which row
    // went wrong.
    for (const SlotCase& c : cases)
        EXPECT_EQ(offered(c), c.expected) << c.what;
}

TEST(AppointmentSlotsTest, FreeRunsAreTheMaximalFreeQuartersAndSurviveUntilTheNextCompute) {
    marlAppointmentUtil util;
    util.addSchedulee(L"ann", L"Ann Lee");
    util.addSchedulee(L"Ann", L"Second");
    ASSERT_EQ(util.getSchedulees().size(), 1u);
    // With no bookings and no working hours the day is one run of 24 * 60 = 1440 minutes.
    util.computeFreeRuns(L"20250310");
    ASSERT_EQ(util.getSchedulees()[0].freeRuns.size(), 1u);
    EXPECT_EQ(util.getSchedulees()[0].freeRuns[0].length, 1440);
    // The id is matched without regard to case, so this booking belongs to "ann".
    util.addBooking(L"ANN", L"1010", L"20250310", 30);
    // Bookings added after a compute change nothing until the next one.
    EXPECT_EQ(util.findAvailableSlots(L"ann", L"1000", L"1015", 15).size(), 1u);
    // The booking covers 10:10 to 10:40 and so takes the three quarters from 10:00 to 10:45. That
    // leaves 600 minutes before it and, from minute 645 on, 795 after it.
    util.computeFreeRuns(L"20250310");
    // Taken after the second compute, so that it refers to the new runs.
    const auto& runs = util.getSchedulees()[0].freeRuns;
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].length, 600);
    EXPECT_EQ(runs[1].startHour, 10);
    EXPECT_EQ(runs[1].startMinute, 45);
    EXPECT_EQ(runs[1].length, 1440 - 645);
    // Ten hours give 40 quarters and minute 46 lies in the fourth quarter of its hour, index 3,
    // hence 43. A time that does not have four characters gives -1.
    EXPECT_EQ(quarterHourOfTime(L"1046"), 43);
    EXPECT_EQ(quarterHourOfTime(L"104"), -1);
}

} // namespace
