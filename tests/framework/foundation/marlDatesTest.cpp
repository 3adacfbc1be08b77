/*
 * Checks the date and time functions, which work on stored texts such as YYYYMMDD and HHMM, on
 * display forms such as MM/DD/YYYY, and on plain numbers. The calendar part is compared day by day
 * with std::chrono over two centuries, while the rest uses tables of inputs and expected results.
 * Many rows fix what happens to malformed or out-of-range input, since the functions answer it
 * with zeros, unchanged text or a nearby valid date. The clock tests cannot know the expected
 * time, so they check lengths, ranges and agreement between readings.
 */
#include "marlDates.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

namespace {

using namespace std::chrono;

marlString text(const wchar_t* s) {
    return marlString(s);
}

// Month and day of a chrono date convert explicitly to unsigned, hence the two casts. The text
// comes from makeDateText, so the day-by-day test also compares that function with nextDay.
std::wstring stored(const year_month_day& d) {
    marlString s =
        makeDateText(static_cast<int>(d.year()), static_cast<int>(static_cast<unsigned>(d.month())),
                     static_cast<int>(static_cast<unsigned>(d.day())));
    return s.str();
}

// The calendar functions against the standard library's civil calendar, day by day.
TEST(marlDatesCalendar, AgreesWithStdChronoFrom1900To2100) {
    static const wchar_t* const names[7] = {L"Sunday",   L"Monday", L"Tuesday", L"Wednesday",
                                            L"Thursday", L"Friday", L"Saturday"};
    const sys_days first = sys_days{1900y / January / 1};
    const sys_days last = sys_days{2100y / December / 31};
    const marlString firstText = text(L"19000101");
    // This text is moved only by nextDay while d is moved by chrono. A wrong step is never
    // corrected, so it shows up on the following days as well.
    marlString stepped = firstText;
    int failures = 0;
    // The loop gives up after five bad days, which keeps one systematic error from printing tens
    // of thousands of failures.
    for (sys_days d = first; d <= last && failures < 5; d += days{1}) {
        const year_month_day ymd{d};
        const int y = static_cast<int>(ymd.year());
        const int m = static_cast<int>(static_cast<unsigned>(ymd.month()));
        const int dd = static_cast<int>(static_cast<unsigned>(ymd.day()));
        const std::wstring want = stored(ymd);
        // sys_days counts from 1970-01-01, so the constant is that day's Julian number. For
        // example 2000-01-01 is day 10957, and 10957 + 2440588 = 2451545, the value
        // NamedDaysAndJulianNumber expects.
        const int jdn = static_cast<int>(d.time_since_epoch().count()) + 2440588;
        // c_encoding counts from Sunday = 0, which is the order of the names table and the
        // numbering getFirstWeekdayOfMonth is held to.
        const unsigned wd = weekday{d}.c_encoding();

        // Results are gathered with &= so that one bad day counts as one failure, however many of
        // its checks go wrong.
        bool ok = stepped.str() == want;
        ok &= julianDay(m, dd, y) == jdn;
        ok &= getWeekdayName(y, m, dd).str() == names[wd];
        ok &= daysBetween(firstText, stepped) == (d - first).count();
        ok &= isValidDate(y, m, dd);
        if (dd == 1) {
            ok &= getFirstWeekdayOfMonth(y, m, 1) == static_cast<int>(wd);
        }
        // The step forward is undone on a copy, so stepped itself stays one day ahead, ready for
        // the next round.
        marlString back = stepped;
        nextDay(stepped);
        marlString forth = stepped;
        previousDay(forth);
        ok &= forth.str() == back.str();
        if (!ok) {
            ++failures;
            ADD_FAILURE() << "at " << std::string(want.begin(), want.end());
        }
    }
    // The last round, for 2100-12-31, still steps forward once, so the text ends on the first day
    // of 2101.
    EXPECT_EQ(stepped.str(), L"21010101");
}

TEST(marlDatesCalendar, LeapYearsAndMonthLengths) {
    // Century years decide the rule: 1900 and 2100 divide by 100 but not by 400 and have no leap
    // day, while 2000 and 2400 have one.
    struct {
        int year;
        bool leap;
    } cases[] = {{1900, false}, {2000, true}, {2024, true}, {2100, false}, {2023, false}, {2400, true}};
    for (const auto& c : cases) {
        EXPECT_EQ(isLeapYear(c.year), c.leap) << c.year;
        EXPECT_EQ(getDaysInMonth(c.year, 2), c.leap ? 29 : 28) << c.year;
    }
    EXPECT_EQ(getDaysInMonth(2023, 4), 30);
    EXPECT_EQ(getDaysInMonth(2023, 12), 31);
    // A month outside 1 to 12 has no days, so callers get 0 and not an index past a table.
    EXPECT_EQ(getDaysInMonth(2023, 0), 0);
    EXPECT_EQ(getDaysInMonth(2023, 13), 0);
}

TEST(marlDatesCalendar, ValidDatesAreRealDaysFrom1900) {
    struct {
        int y, m, d;
        bool valid;
    } cases[] = {
        {1900, 1, 1, true},   {1899, 12, 31, false}, {2024, 2, 29, true},  {2023, 2, 29, false},
        {1900, 2, 29, false}, {2000, 2, 29, true},   {2024, 13, 1, false}, {2024, 0, 1, false},
        {2024, 4, 31, false}, {2024, 4, 0, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(isValidDate(c.y, c.m, c.d), c.valid) << c.y << "-" << c.m << "-" << c.d;
    }
}

TEST(marlDatesCalendar, NamedDaysAndJulianNumber) {
    EXPECT_EQ(julianDay(1, 1, 2000), 2451545);
    EXPECT_EQ(getWeekdayName(2024, 1, 1).str(), L"Monday");
    EXPECT_EQ(getWeekdayName(2000, 1, 1).str(), L"Saturday");
    // Depends on 1900 having no 29 February; counting one would move this day to Friday.
    EXPECT_EQ(getWeekdayName(1900, 3, 1).str(), L"Thursday");
    // Despite its name the function takes a day and returns that day's weekday, with -1 for a day
    // or month that does not exist. 2024-02-29 exists and was a Thursday, hence 4.
    EXPECT_EQ(getFirstWeekdayOfMonth(2024, 2, 30), -1);
    EXPECT_EQ(getFirstWeekdayOfMonth(2024, 13, 1), -1);
    EXPECT_EQ(getFirstWeekdayOfMonth(2024, 2, 0), -1);
    EXPECT_EQ(getFirstWeekdayOfMonth(2024, 2, 29), 4);
}

// One starting date with the results of stepping back and of stepping forward, both taken from the
// original text and not one after the other.
struct StepCase {
    const wchar_t* date;
    const wchar_t* previous;
    const wchar_t* next;
};

class DayStepping : public testing::TestWithParam<StepCase> {};

// Malformed dates are clamped before the step. 20230231 becomes 20230228 and then goes to 0227 or
// 0301; 20241340 becomes 20241231, and 20240500 becomes 20240501. A text of the wrong length, such
// as "2024", is left as it is.
TEST_P(DayStepping, NeverLeavesTheCalendar) {
    const StepCase& c = GetParam();
    marlString back = text(c.date);
    previousDay(back);
    EXPECT_EQ(back.str(), c.previous);
    marlString ahead = text(c.date);
    nextDay(ahead);
    EXPECT_EQ(ahead.str(), c.next);
}

INSTANTIATE_TEST_SUITE_P(Cases, DayStepping,
                         testing::Values(StepCase{L"20240301", L"20240229", L"20240302"},
                                         StepCase{L"20240101", L"20231231", L"20240102"},
                                         StepCase{L"20231231", L"20231230", L"20240101"},
                                         StepCase{L"21000228", L"21000227", L"21000301"},
                                         // malformed texts are brought onto the calendar first
                                         StepCase{L"20230231", L"20230227", L"20230301"},
                                         StepCase{L"20241340", L"20241230", L"20250101"},
                                         StepCase{L"20240500", L"20240430", L"20240502"},
                                         StepCase{L"2024", L"2024", L"2024"}));

TEST(marlDatesArithmetic, AddAndSubtractDays) {
    marlString d = text(L"20240115");
    // Zero and negative counts change nothing, so a negative count cannot be used to go the other
    // way.
    addDaysToDate(d, 0);
    addDaysToDate(d, -3);
    subtractDaysFromDate(d, -1);
    EXPECT_EQ(d.str(), L"20240115");
    // 366 days make exactly one year here because the span contains 29 February 2024.
    addDaysToDate(d, 366);
    EXPECT_EQ(d.str(), L"20250115");
    subtractDaysFromDate(d, 45);
    EXPECT_EQ(d.str(), L"20241201");
}

// The whole calendar in one step either way, and never a day past its ends.
TEST(marlDatesArithmetic, DaysAreAddedAtOnceAndStayOnTheCalendar) {
    // The span is the distance between the first and last day that can be stored, 0001-01-01 and
    // 9999-12-31. Adding it to the first day must land exactly on the last, and one day more must
    // stay there.
    const int span = static_cast<int>(daysFromCivil(9999, 12, 31) - daysFromCivil(1, 1, 1));
    marlString d = text(L"00010101");
    addDaysToDate(d, span);
    EXPECT_EQ(d.str(), L"99991231");
    addDaysToDate(d, 1);
    EXPECT_EQ(d.str(), L"99991231");
    subtractDaysFromDate(d, span);
    EXPECT_EQ(d.str(), L"00010101");
    subtractDaysFromDate(d, 1);
    EXPECT_EQ(d.str(), L"00010101");
    // A malformed day is brought into its month first, as a single step does.
    d = text(L"20230231");
    addDaysToDate(d, 1);
    EXPECT_EQ(d.str(), L"20230301");
    d = text(L"20240229");
    // A large step that still ends before the last day, so it has to give a real date and not the
    // clamped end.
    addDaysToDate(d, 2900000);
    EXPECT_EQ(d.str(), L"99640204");
}

TEST(marlDatesArithmetic, DaysBetween) {
    // The result is 0 when the second date is earlier, when a date lies before 1900, or when a
    // text is not eight characters long, so 0 does not prove that the dates are equal. The century
    // row is 100 * 365 + 24 = 36524, as 1900 itself has no leap day.
    struct {
        const wchar_t *a, *b;
        int days;
    } cases[] = {
        {L"20240131", L"20240201", 1}, {L"20231231", L"20240101", 1},     {L"20230301", L"20240301", 366},
        {L"20240105", L"20240105", 0}, {L"20240201", L"20240131", 0},     {L"18991231", L"19000101", 0},
        {L"2024011", L"20240201", 0},  {L"19000101", L"20000101", 36524},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(daysBetween(text(c.a), text(c.b)), c.days) << std::wstring(c.a) << L" " << c.b;
    }
}

TEST(marlDatesArithmetic, SecondsBetweenAndElapsed) {
    // Times may be HHMM or HHMMSS, even mixed in one call. From 10:10:10 back to 10:00 on the same
    // day gives -610, yet an earlier second date gives 0. Times of five or two digits, or a short
    // date, also give 0.
    struct {
        const wchar_t *d1, *t1, *d2, *t2;
        long long seconds;
    } cases[] = {
        {L"20240101", L"2200", L"20240102", L"0600", 28800},
        {L"20240101", L"220000", L"20240102", L"060030", 28830},
        {L"20240101", L"2200", L"20240101", L"221545", 945},
        {L"20240101", L"101010", L"20240101", L"1000", -610},
        {L"20240102", L"0000", L"20240101", L"0000", 0},
        {L"20240101", L"22000", L"20240102", L"0600", 0},
        {L"20240101", L"2200", L"20240102", L"06", 0},
        {L"2024011", L"2200", L"20240102", L"0600", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(secondsBetween(text(c.d1), text(c.t1), text(c.d2), text(c.t2)), c.seconds)
            << std::wstring(c.t1) << L" " << c.t2;
    }
    // The outputs start at -1 so that one left unwritten is noticed. Hours are not folded into
    // days: 08:30:15 to 10:00:20 on the next day is 25 hours, 30 minutes and 5 seconds.
    int h = -1, m = -1, s = -1, fourth = -1;
    getElapsedTime(text(L"20240101"), text(L"083015"), text(L"20240102"), text(L"100020"), h, m, s, fourth);
    EXPECT_EQ(h, 25);
    EXPECT_EQ(m, 30);
    EXPECT_EQ(s, 5);
    EXPECT_EQ(fourth, 0);
}

TEST(marlDatesArithmetic, MinutesOfTheDay) {
    int h = 0, m = 0;
    // The hour is not wrapped at midnight: 23:50 plus 20 minutes is reported as 24:10, and a
    // caller who wants a clock time has to handle that.
    EXPECT_TRUE(addMinutesToTime(23, 50, 20, h, m));
    EXPECT_EQ(h, 24);
    EXPECT_EQ(m, 10);
    int minutes = 0;
    // The difference is second time minus first and keeps its sign: 8:15 minus 9:45 is -90.
    minutesBetweenTimes(9, 45, 8, 15, minutes);
    EXPECT_EQ(minutes, -90);
    minutesBetweenTimes(8, 15, 17, 0, minutes);
    EXPECT_EQ(minutes, 525);
}

TEST(marlDatesText, MakeDateTextKeepsDaysInsideTheMonth) {
    // A bad day is pulled into the month, 31 February to the 28th or 29th and day 0 to the 1st. A
    // bad month cannot be repaired that way and gives 19700101, whatever the day was. Short years
    // are filled with zeros to four digits.
    struct {
        int y, m, d;
        const wchar_t* want;
    } cases[] = {
        {2023, 2, 31, L"20230228"}, {2024, 2, 31, L"20240229"}, {2024, 13, 1, L"19700101"},
        {2024, 0, 5, L"19700101"},  {2024, 7, 0, L"20240701"},  {812, 3, 4, L"08120304"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(makeDateText(c.y, c.m, c.d).str(), c.want);
    }
}

// Holds a pointer to the function under test, so formatters with the same signature can share one
// table and one test body.
struct FormatCase {
    marlString (*format)(const marlString&);
    const wchar_t* in;
    const wchar_t* out;
};

class DisplayForms : public testing::TestWithParam<FormatCase> {};

// The length decides how a date text is read: 8, 12, 14 and 17 characters are taken as stored
// forms. Anything else, including text already in display form, comes back unchanged, so
// formatting twice does no harm. Times are padded on the left instead: "930" becomes 09:30 and an
// empty text 00:00.
TEST_P(DisplayForms, Converts) {
    const FormatCase& c = GetParam();
    EXPECT_EQ(c.format(text(c.in)).str(), c.out) << std::wstring(c.in);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DisplayForms,
    testing::Values(FormatCase{formatDateForDisplay, L"20240105", L"01/05/2024"},
                    FormatCase{formatDateForDisplay, L"20240105093000", L"01/05/2024"},
                    FormatCase{formatDateForDisplay, L"20240105093000123", L"01/05/2024"},
                    FormatCase{formatDateForDisplay, L"202401050930", L"01/05/2024"},
                    FormatCase{formatDateForDisplay, L"19000101", L"01/01/1900"},
                    FormatCase{formatDateForDisplay, L"01/05/2024", L"01/05/2024"},
                    FormatCase{formatDateForDisplay, L"202401051", L"202401051"},
                    FormatCase{formatTimeForDisplay, L"930", L"09:30"},
                    FormatCase{formatTimeForDisplay, L"123456", L"12:34"},
                    FormatCase{formatTimeForDisplay, L"", L"00:00"},
                    FormatCase{formatTimestampForDisplay, L"20240105090507", L"01/05/2024-09:05:07"},
                    FormatCase{formatTimestampForDisplay, L"20240105090507123", L"01/05/2024-09:05:07"},
                    FormatCase{formatTimestampForDisplay, L"2024010509050", L"2024010509050"},
                    FormatCase{formatTimestampForDisplay, L"01/05/2024-09:05:07", L"01/05/2024-09:05:07"},
                    FormatCase{maskedDateToYYYYMMDD, L"01/05/2024", L"20240105"},
                    FormatCase{maskedDateToYYYYMMDD, L"12-31-1999", L"19991231"},
                    FormatCase{maskedDateToYYYYMMDD, L"1/5/2024", L"1/5/2024"}));

TEST(marlDatesText, TimeParts) {
    // Each part is brought to two characters, padded with zeros on the left or cut to its last
    // two, so minute "123" becomes 23.
    struct {
        const wchar_t *hour, *minute, *want;
    } cases[] = {{L"9", L"5", L"09:05"}, {L"12", L"123", L"12:23"}, {L"", L"7", L"00:07"}};
    for (const auto& c : cases) {
        EXPECT_EQ(makeTimeTextFromParts(text(c.hour), text(c.minute)).str(), c.want);
    }
    marlString t;
    makeTimeText(t, 7, 5);
    EXPECT_EQ(t.str(), L"0705");
}

TEST(marlDatesText, ParsingStoredForms) {
    int y = -1, m = -1, d = -1;
    parseDateYYYYMMDD(text(L"20240229"), y, m, d);
    // Packing the three numbers into one lets a single comparison cover them all. The
    // seven-character text that follows must set all three to 0.
    EXPECT_EQ(y * 10000 + m * 100 + d, 20240229);
    parseDateYYYYMMDD(text(L"2024022"), y, m, d);
    EXPECT_EQ(y + m + d, 0);

    // parseTimeHHMM wants exactly four digits and otherwise gives 0:00, which looks the same as
    // midnight. The colon form is looser: "7" is read as hour 7, minute 0.
    struct {
        void (*parse)(const marlString&, int&, int&);
        const wchar_t* in;
        int hour, minute;
    } cases[] = {
        {parseTimeHHMM, L"0930", 9, 30},  {parseTimeHHMM, L"930", 0, 0},
        {parseTimeHHMM, L"09300", 0, 0},  {parseTimeHHColonMM, L"09:05", 9, 5},
        {parseTimeHHColonMM, L"7", 7, 0}, {parseTimeHHColonMM, L"", 0, 0},
    };
    for (const auto& c : cases) {
        int h = -1, mi = -1;
        c.parse(text(c.in), h, mi);
        EXPECT_EQ(h, c.hour) << std::wstring(c.in);
        EXPECT_EQ(mi, c.minute) << std::wstring(c.in);
    }
    int seconds = 0;
    timeTextToSeconds(text(L"0130"), seconds);
    EXPECT_EQ(seconds, 5400);
}

TEST(marlDatesClock, DateTimeDisplayJoinsDateAndTime) {
    EXPECT_EQ(composeDateTimeForDisplay(text(L"20240105"), text(L"090507")).str(), L"01/05/2024-09:05:07");
    // A four-digit time is not used here: the date is kept and the time part shows as 12:00:00.
    EXPECT_EQ(composeDateTimeForDisplay(text(L"20240105"), text(L"0905")).str(), L"01/05/2024-12:00:00");
}

TEST(marlDatesClock, ClockReadingsAreWellFormed) {
    marlString before, stamp, stampMs, after, time, timeMs;
    // The date is read before and after the other clock calls. If midnight passes in between, the
    // stamp may match either reading, and the test still holds.
    getTodayDate(before);
    getCurrentTimestamp(stamp);
    getCurrentTimestampMs(stampMs);
    getCurrentTime(time);
    getCurrentTimeMs(timeMs);
    getTodayDate(after);

    ASSERT_EQ(before.length(), 8);
    int y = 0, m = 0, d = 0;
    parseDateYYYYMMDD(before, y, m, d);
    EXPECT_TRUE(isValidDate(y, m, d));
    EXPECT_EQ(stamp.length(), 14);
    EXPECT_EQ(stampMs.length(), 17);
    EXPECT_EQ(time.length(), 6);
    EXPECT_EQ(timeMs.length(), 9);
    EXPECT_TRUE(stamp.left(8).str() == before.str() || stamp.left(8).str() == after.str());
    EXPECT_LT(time.left(2).toInt(), 24);
    EXPECT_LT(time.mid(2, 2).toInt(), 60);
    EXPECT_LT(time.right(2).toInt(), 60);

    int year = 0, month = 0, day = 0;
    getLocalDate(year, month, day);
    EXPECT_GE(year, 2000);
    // An empty date text is shown as today's date, so again either reading is accepted.
    const marlString shown = formatDateForDisplay(marlString());
    EXPECT_TRUE(shown.str() == formatDateForDisplay(before).str() ||
                shown.str() == formatDateForDisplay(after).str());
}

TEST(marlDatesClock, ShortClockYearsAreWidened) {
    // Two-digit years above 50 go to the 1900s, and 50 or less to the 2000s. Three digits count
    // from 1900, so 124 is 2024; four-digit years stay as they are.
    struct {
        int in, out;
    } cases[] = {{99, 1999}, {51, 1951}, {50, 2050}, {5, 2005}, {124, 2024}, {1999, 1999}, {2024, 2024}};
    for (const auto& c : cases) {
        EXPECT_EQ(widenClockYear(c.in), c.out) << c.in;
    }
}

} // namespace
