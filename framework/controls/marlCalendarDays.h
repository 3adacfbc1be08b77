// The pieces the date controls share: month names, clamping a date onto the
// calendar, the Skip question and the typed year. Every date these helpers hand out is a real
// day of the years 0001 to 9999 (proleptic Gregorian).
#pragma once

#include "marlDates.h"
#include "marlString.h"
#include "marlValueTypes.h"

class marlComponent;

// "Jan" .. "Dec" for 1 .. 12; empty outside.
const wchar_t* shortMonthName(int month);
// "JAN" .. "DEC" for 1 .. 12; empty outside.
const wchar_t* upperMonthName(int month);

// The day brought into 1 .. the month's day count (the month taken as it is).
int clampDayToMonth(int year, int month, int day);
// Year into 1 .. 9999, month into 1 .. 12, then the day into the month.
void clampOntoCalendar(int& year, int& month, int& day);

// "YYYYMMDD" with the year padded to four digits.
marlString formatCalendarDate(int year, int month, int day);

// The calendars' Skip question (months, weeks, days) through the three-value hook. True when it
// was confirmed; the days are months x 30 + weeks x 7 + days, in 64 bits.
bool askSkipDays(marlComponent* parent, long long& days);

// The year a user types into a calendar: Delete starts a new year at 0, digits are appended while
// it is below 1000, Backspace takes the last digit off. The date keeps its last four-digit year
// until four digits stand; then the typed year is taken.
class marlTypedYear {
public:
    // The year to show: the typed one while typing, else the date's.
    int shown(int dateYear) const { return m_typed >= 0 ? m_typed : dateYear; }
    bool isTyping() const { return m_typed >= 0; }
    void reset() { m_typed = -1; }
    // Each answers true when the shown year changed; a completed year is written into dateYear.
    bool typeDigit(int digit, int& dateYear);
    bool clear();
    bool removeDigit(int dateYear);

private:
    int m_typed = -1;
};

// A press on a month grid (months 0 .. 11) and the year down and up buttons. Refused: the down
// button below year 1584 or the up button at 9999, where the press does nothing at all.
enum class MonthYearPress { Missed, Refused, Moved };
MonthYearPress pressMonthOrYear(const marlRect monthCells[12], const marlRect& yearDown,
                                const marlRect& yearUp, int x, int y, int& month, int& year);

// Raises the calendars' SelectionEvent: code and source the component's id, the first text the
// value before the change and the second the value after it.
void fireCalendarSelection(marlComponent& calendar, const marlString& before, const marlString& after);
