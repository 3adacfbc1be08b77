/*
 * Shared date arithmetic and input steps for calendar controls: keeping dates in range, formatting
 * them, typing a year and handling presses on a month and year grid. The functions hold no state
 * of their own; only marlTypedYear remembers something, the unfinished year between key presses.
 */
#include "marlCalendarDays.h"

#include "marlComponent.h"
#include "marlThreeValueInputHook.h"

#include <algorithm>

namespace {

const wchar_t* const kShortNames[12] = {L"Jan", L"Feb", L"Mar", L"Apr", L"May", L"Jun",
                                        L"Jul", L"Aug", L"Sep", L"Oct", L"Nov", L"Dec"};
const wchar_t* const kUpperNames[12] = {L"JAN", L"FEB", L"MAR", L"APR", L"MAY", L"JUN",
                                        L"JUL", L"AUG", L"SEP", L"OCT", L"NOV", L"DEC"};

} // namespace

const wchar_t* shortMonthName(int month) {
    // The range test also guards the table index, so 0 or 13 gives an empty text.
    return month >= 1 && month <= 12 ? kShortNames[month - 1] : L"";
}

const wchar_t* upperMonthName(int month) {
    return month >= 1 && month <= 12 ? kUpperNames[month - 1] : L"";
}

int clampDayToMonth(int year, int month, int day) {
    const int count = getDaysInMonth(year, month);
    // A count below 1 would give std::clamp a lower bound above its upper one, which is undefined.
    // Otherwise 31 in February 2023 becomes 28.
    if (count < 1)
        return 1;
    return std::clamp(day, 1, count);
}

void clampOntoCalendar(int& year, int& month, int& day) {
    year = std::clamp(year, kFirstCalendarYear, kLastCalendarYear);
    month = std::clamp(month, 1, 12);
    // The day comes last because its limit depends on the corrected year and month.
    day = clampDayToMonth(year, month, day);
}

marlString formatCalendarDate(int year, int month, int day) {
    marlString text;
    text.format(L"%04d%02d%02d", year, month, day);
    return text;
}

bool askSkipDays(marlComponent* parent, long long& days) {
    IThreeValueInputHook* hook = getThreeValueInputHook();
    if (!hook)
        return false;
    marlString months;
    marlString weeks;
    marlString dayText;
    // Any answer but 1 leaves days untouched.
    if (hook->askThreeValues(parent, L"Months", months, L"Weeks", weeks, L"Days", dayText, L"Skip", -1, -1,
                             -1, 250) != 1)
        return false;
    // Widened before multiplying, so large counts do not overflow. 2 months, 1 week and 3 days
    // give 60 + 7 + 3 = 70.
    days = static_cast<long long>(months.toLong()) * 30 + static_cast<long long>(weeks.toLong()) * 7 +
           static_cast<long long>(dayText.toLong());
    return true;
}

bool marlTypedYear::typeDigit(int digit, int& dateYear) {
    const int current = shown(dateYear);
    if (digit < 0 || digit > 9 || current >= 1000)
        return false;
    // After a clear, 2, 0, 2 are held as 2, 20 and 202; the final 4 makes 2024, which goes to
    // dateYear and ends the typing.
    const int next = current * 10 + digit;
    if (next >= 1000) {
        dateYear = next;
        m_typed = -1;
    } else {
        m_typed = next;
    }
    return true;
}

bool marlTypedYear::clear() {
    // 0 means typing has begun with nothing entered; -1 would show the date's year again.
    m_typed = 0;
    return true;
}

bool marlTypedYear::removeDigit(int dateYear) {
    const int current = shown(dateYear);
    if (current <= 0)
        return false;
    // Also starts typing from a finished year: 2024 shows as 202 while dateYear stays 2024.
    m_typed = current / 10;
    return true;
}

void fireCalendarSelection(marlComponent& calendar, const marlString& before, const marlString& after) {
    SelectionEvent event;
    event.setCode(static_cast<int64_t>(calendar.getId()));
    event.setSourceId(static_cast<int64_t>(calendar.getId()));
    event.setSelectionText1(before);
    event.setSelectionText2(after);
    event.setText1(before);
    event.setText2(after);
    calendar.fireSelectionEvent(event);
}

MonthYearPress pressMonthOrYear(const marlRect monthCells[12], const marlRect& yearDown,
                                const marlRect& yearUp, int x, int y, int& month, int& year) {
    for (int k = 0; k < 12; ++k) {
        if (monthCells[k].contains(x, y)) {
            // Counted from 0, whereas the month name functions count from 1.
            month = k;
            return MonthYearPress::Moved;
        }
    }
    if (yearDown.contains(x, y)) {
        if (year < 1584)
            return MonthYearPress::Refused;
        --year;
        return MonthYearPress::Moved;
    }
    if (yearUp.contains(x, y)) {
        if (year >= kLastCalendarYear)
            return MonthYearPress::Refused;
        ++year;
        return MonthYearPress::Moved;
    }
    return MonthYearPress::Missed;
}
