#include "marlDates.h"

#include <cmath>
#include <ctime>
#include <string>
#include <vector>

namespace {

struct ClockReading {
    int year = 1900;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;
};

WallClock g_wallClock = nullptr;

// One reading of the local clock, so a stamp's date and time always belong to the same moment.
ClockReading readClock() {
    ClockReading r;
    const timespec now = readWallClock();
    std::tm local{};
    if (localtime_r(&now.tv_sec, &local) == nullptr) {
        return r;
    }
    r.year = widenClockYear(local.tm_year + 1900);
    r.month = local.tm_mon + 1;
    r.day = local.tm_mday;
    r.hour = local.tm_hour;
    r.minute = local.tm_min;
    // A leap second shows as 60; keep the text a valid time.
    r.second = local.tm_sec > 59 ? 59 : local.tm_sec;
    r.millisecond = static_cast<int>(now.tv_nsec / 1000000);
    return r;
}

marlString padded(int value, int width) {
    marlString s;
    s.setIntPadded(value, width, L'0');
    return s;
}

// The same appended to a text, without formatting: stamps are made for every row written.
void appendPadded(std::wstring& out, int value, int width) {
    if (value < 0) {
        out += padded(value, width).str();
        return;
    }
    wchar_t digits[16];
    int count = 0;
    do {
        digits[count++] = static_cast<wchar_t>(L'0' + value % 10);
        value /= 10;
    } while (value > 0);
    for (int i = count; i < width; ++i)
        out += L'0';
    while (count > 0)
        out += digits[--count];
}

marlString dateText(int year, int month, int day) {
    return padded(year, 4) + padded(month, 2) + padded(day, 2);
}

marlString timeText(const ClockReading& r) {
    return padded(r.hour, 2) + padded(r.minute, 2) + padded(r.second, 2);
}

marlString timeTextMs(const ClockReading& r) {
    return timeText(r) + padded(r.millisecond, 3);
}

// Joins year, month and day texts in the configured display order.
marlString arrangeDateFields(const marlString& year, const marlString& month, const marlString& day) {
    marlString order[3];
    getDateFieldOrder(order[0], order[1], order[2]);
    marlString out;
    for (int i = 0; i < 3; ++i) {
        if (i > 0) {
            out += L"/";
        }
        if (order[i] == L"YEAR") {
            out += year;
        } else if (order[i] == L"MONTH") {
            out += month;
        } else {
            out += day;
        }
    }
    return out;
}

marlString hhmmssForDisplay(const marlString& hhmmss) {
    return hhmmss.left(2) + L":" + hhmmss.mid(2, 2) + L":" + hhmmss.mid(4, 2);
}

long hoursOrMinutes(const marlString& digits) {
    marlString copy = digits;
    return copy.stripLeadingZeros().toLong();
}

// Reads a stored date for stepping and brings it onto the calendar, so that stepping from a
// malformed text still yields a real date.
bool readSteppableDate(const marlString& date, int& year, int& month, int& day) {
    if (date.length() < 8) {
        return false;
    }
    year = date.left(4).toInt();
    month = date.mid(4, 2).toInt();
    day = date.right(2).toInt();
    if (month < 1) {
        month = 1;
    } else if (month > 12) {
        month = 12;
    }
    const int last = getDaysInMonth(year, month);
    if (day < 1) {
        day = 1;
    } else if (day > last) {
        day = last;
    }
    return true;
}

bool isTimeTextLength(int length) {
    return length == 4 || length == 6;
}

long long secondsOfDay(const marlString& time) {
    const long long h = time.left(2).toInt();
    const long long m = time.mid(2, 2).toInt();
    const long long s = time.length() == 6 ? time.mid(4, 2).toInt() : 0;
    return h * 3600 + m * 60 + s;
}

} // namespace

void setWallClock(WallClock clock) {
    g_wallClock = clock;
}

timespec readWallClock() {
    timespec now{};
    if (g_wallClock)
        now = g_wallClock();
    else
        clock_gettime(CLOCK_REALTIME, &now);
    return now;
}

int widenClockYear(int year) {
    if (year >= 1000) {
        return year;
    }
    const int twoDigits = year % 100;
    return twoDigits > 50 ? 1900 + twoDigits : 2000 + twoDigits;
}

void getLocalDate(int& year, int& month, int& day) {
    const ClockReading r = readClock();
    year = r.year;
    month = r.month;
    day = r.day;
}

void getLocalTimeOfDay(int& hour, int& minute, int& second) {
    const ClockReading r = readClock();
    hour = r.hour;
    minute = r.minute;
    second = r.second;
}

void getTodayDate(marlString& out) {
    int year = 0;
    int month = 0;
    int day = 0;
    getLocalDate(year, month, day);
    out = dateText(year, month, day);
}

void getCurrentTime(marlString& out) {
    out = timeText(readClock());
}

void getCurrentTimeMs(marlString& out) {
    out = timeTextMs(readClock());
}

void getCurrentTimestamp(marlString& out) {
    const ClockReading r = readClock();
    out = dateText(r.year, r.month, r.day) + timeText(r);
}

void getCurrentTimestampMs(marlString& out) {
    const ClockReading r = readClock();
    std::wstring text;
    text.reserve(20);
    appendPadded(text, r.year, 4);
    appendPadded(text, r.month, 2);
    appendPadded(text, r.day, 2);
    appendPadded(text, r.hour, 2);
    appendPadded(text, r.minute, 2);
    appendPadded(text, r.second, 2);
    appendPadded(text, r.millisecond, 3);
    out = marlString(text);
}

bool getDateFieldOrder(marlString& first, marlString& second, marlString& third) {
    first = L"MONTH";
    second = L"DAY";
    third = L"YEAR";
    return true;
}

marlString getTodayDateForDisplay() {
    marlString today;
    getTodayDate(today);
    return formatDateForDisplay(today);
}

marlString formatDateForDisplay(const marlString& stored) {
    if (stored.contains(L"/", true)) {
        return stored;
    }
    if (stored.compareIgnoreCaseChars(L"19000101") < 0) {
        return getTodayDateForDisplay();
    }
    const int n = stored.length();
    if (n == 8 || n == 12 || n == 14 || n == 17) {
        return arrangeDateFields(stored.left(4), stored.mid(4, 2), stored.mid(6, 2));
    }
    return stored;
}

marlString formatTimeForDisplay(const marlString& hhmm) {
    marlString t = hhmm;
    if (t.length() < 4) {
        t.padLeft(4, L'0');
    } else if (t.length() > 4) {
        t = t.left(4);
    }
    return t.left(2) + L":" + t.mid(2, 2);
}

marlString formatTimestampForDisplay(const marlString& stamp) {
    if (stamp.contains(L"/", true) || stamp.length() < 14) {
        return stamp;
    }
    return stamp.mid(4, 2) + L"/" + stamp.mid(6, 2) + L"/" + stamp.left(4) + L"-" +
           hhmmssForDisplay(stamp.mid(8, 6));
}

marlString composeDateTimeForDisplay(const marlString& storedDate, const marlString& hhmmss) {
    marlString out = formatDateForDisplay(storedDate);
    if (hhmmss.length() < 6) {
        out += L"-12:00:00";
    } else {
        out += L"-";
        out += hhmmssForDisplay(hhmmss);
    }
    return out;
}

void getCurrentDateTimeForDisplay(marlString& out) {
    const ClockReading r = readClock();
    out = composeDateTimeForDisplay(dateText(r.year, r.month, r.day), timeText(r));
}

marlString maskedDateToYYYYMMDD(const marlString& text) {
    if (text.length() != 10) {
        return text;
    }
    marlString order[3];
    getDateFieldOrder(order[0], order[1], order[2]);
    marlString fields[3];
    const bool firstIsYear = order[0] == L"YEAR";
    fields[0] = text.left(firstIsYear ? 4 : 2);
    fields[1] = text.mid(firstIsYear ? 5 : 3, order[1] == L"YEAR" ? 4 : 2);
    fields[2] = text.right(order[2] == L"YEAR" ? 4 : 2);
    marlString year;
    marlString month;
    marlString day;
    for (int i = 0; i < 3; ++i) {
        if (order[i] == L"YEAR") {
            year = fields[i];
        } else if (order[i] == L"MONTH") {
            month = fields[i];
        } else {
            day = fields[i];
        }
    }
    return year + month + day;
}

marlString makeDateText(int year, int month, int day) {
    if (month < 1 || month > 12) {
        return marlString(L"19700101");
    }
    const int last = getDaysInMonth(year, month);
    if (day < 1) {
        day = 1;
    } else if (day > last) {
        day = last;
    }
    return dateText(year, month, day);
}

void parseDateYYYYMMDD(const marlString& text, int& year, int& month, int& day) {
    if (text.length() < 8) {
        year = 0;
        month = 0;
        day = 0;
        return;
    }
    year = static_cast<int>(text.left(4).toLong());
    month = static_cast<int>(text.mid(4, 2).toLong());
    day = static_cast<int>(text.mid(6, 2).toLong());
}

void makeTimeText(marlString& out, int hour, int minute) {
    out = padded(hour, 2) + padded(minute, 2);
}

marlString makeTimeTextFromParts(const marlString& hour, const marlString& minute) {
    auto part = [](const marlString& p) {
        if (p.isEmpty()) {
            return marlString(L"00");
        }
        if (p.length() == 1) {
            return L"0" + p;
        }
        return p.right(2);
    };
    return part(hour) + L":" + part(minute);
}

void parseTimeHHMM(const marlString& text, int& hour, int& minute) {
    hour = 0;
    minute = 0;
    if (text.length() != 4) {
        return;
    }
    hour = static_cast<int>(hoursOrMinutes(text.left(2)));
    minute = static_cast<int>(hoursOrMinutes(text.right(2)));
}

void parseTimeHHColonMM(const marlString& text, int& hour, int& minute) {
    hour = 0;
    minute = 0;
    std::vector<marlString> parts;
    text.tokenize(parts, marlString(L":"));
    if (!parts.empty()) {
        hour = static_cast<int>(hoursOrMinutes(parts[0]));
    }
    if (parts.size() > 1) {
        minute = static_cast<int>(hoursOrMinutes(parts[1]));
    }
}

void timeTextToSeconds(const marlString& hhmm, int& seconds) {
    int hour = 0;
    int minute = 0;
    parseTimeHHMM(hhmm, hour, minute);
    seconds = (hour * 60 + minute) * 60;
}

bool isLeapYear(int year) {
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

int getDaysInMonth(int year, int month) {
    switch (month) {
    case 1:
    case 3:
    case 5:
    case 7:
    case 8:
    case 10:
    case 12:
        return 31;
    case 4:
    case 6:
    case 9:
    case 11:
        return 30;
    case 2:
        return isLeapYear(year) ? 29 : 28;
    default:
        return 0;
    }
}

bool isValidDate(int year, int month, int day) {
    if (year < 1900 || month < 1 || month > 12) {
        return false;
    }
    return day >= 1 && day <= getDaysInMonth(year, month);
}

int julianDay(int month, int day, int year) {
    int y = year;
    int m = month + 1;
    if (month <= 2) {
        y = year - 1;
        m = month + 13;
    }
    long long j = static_cast<long long>(std::floor(30.6001 * m)) +
                  static_cast<long long>(std::floor(365.25 * y)) + day + 1720995;
    // Gregorian correction from 15 October 1582 on.
    if (day + 31LL * (month + 12LL * year) >= 588829) {
        const int a = y / 100;
        j += 2 - a + a / 4;
    }
    return static_cast<int>(j);
}

marlString getWeekdayName(int year, int month, int day) {
    static const wchar_t* const names[7] = {L"Sunday",   L"Monday", L"Tuesday", L"Wednesday",
                                            L"Thursday", L"Friday", L"Saturday"};
    const int r = (julianDay(month, day, year) + 1) % 7;
    if (r < 0 || r > 6) {
        return marlString();
    }
    return marlString(names[r]);
}

int getFirstWeekdayOfMonth(int year, int month, int day) {
    if (month < 1 || month > 12 || day < 1 || day > getDaysInMonth(year, month)) {
        return -1;
    }
    return (julianDay(month, 1, year) + 1) % 7;
}

void previousDay(marlString& date) {
    int year = 0;
    int month = 0;
    int day = 0;
    if (!readSteppableDate(date, year, month, day)) {
        return;
    }
    if (day > 1) {
        --day;
    } else if (month > 1) {
        --month;
        day = getDaysInMonth(year, month);
    } else {
        --year;
        month = 12;
        day = 31;
    }
    date = dateText(year, month, day);
}

void nextDay(marlString& date) {
    int year = 0;
    int month = 0;
    int day = 0;
    if (!readSteppableDate(date, year, month, day)) {
        return;
    }
    if (day < getDaysInMonth(year, month)) {
        ++day;
    } else if (month < 12) {
        ++month;
        day = 1;
    } else {
        ++year;
        month = 1;
        day = 1;
    }
    date = dateText(year, month, day);
}

// The civil-calendar conversions work in 400-year eras, so no loop depends on the distance.
long long daysFromCivil(int year, int month, int day) {
    const long long y = static_cast<long long>(year) - (month <= 2 ? 1 : 0);
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const long long yearOfEra = y - era * 400;
    const long long dayOfYear = (153LL * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const long long dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

void civilFromDays(long long days, int& year, int& month, int& day) {
    const long long z = days + 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const long long dayOfEra = z - era * 146097;
    const long long yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const long long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const long long mp = (5 * dayOfYear + 2) / 153;
    day = static_cast<int>(dayOfYear - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
}

bool addDaysWithinCalendar(int& year, int& month, int& day, long long days) {
    static const long long first = daysFromCivil(kFirstCalendarYear, 1, 1);
    static const long long last = daysFromCivil(kLastCalendarYear, 12, 31);
    const long long start = daysFromCivil(year, month, day);
    // Compared before adding, so no sum can overflow.
    if (days > last - start || days < first - start)
        return false;
    civilFromDays(start + days, year, month, day);
    return true;
}

namespace {

void moveDate(marlString& date, long long days) {
    int year = 0;
    int month = 0;
    int day = 0;
    if (readSteppableDate(date, year, month, day) && addDaysWithinCalendar(year, month, day, days)) {
        date = dateText(year, month, day);
    }
}

} // namespace

void subtractDaysFromDate(marlString& date, int n) {
    if (n > 0) {
        moveDate(date, -static_cast<long long>(n));
    }
}

void addDaysToDate(marlString& date, int n) {
    if (n > 0) {
        moveDate(date, n);
    }
}

bool addMinutesToTime(int hour, int minute, int minutesToAdd, int& hourOut, int& minuteOut) {
    const int total = hour * 60 + minute + minutesToAdd;
    hourOut = total / 60;
    minuteOut = total % 60;
    return true;
}

void minutesBetweenTimes(int hour1, int minute1, int hour2, int minute2, int& minutes) {
    minutes = (hour2 - hour1) * 60 - minute1 + minute2;
}

int daysBetween(const marlString& firstDate, const marlString& secondDate) {
    if (firstDate.length() != 8 || secondDate.length() != 8 || firstDate.compare(secondDate) >= 0) {
        return 0;
    }
    int y1 = 0;
    int m1 = 0;
    int d1 = 0;
    int y2 = 0;
    int m2 = 0;
    int d2 = 0;
    parseDateYYYYMMDD(firstDate, y1, m1, d1);
    parseDateYYYYMMDD(secondDate, y2, m2, d2);
    if (y1 < 1900 || y2 < 1900) {
        return 0;
    }
    return julianDay(m2, d2, y2) - julianDay(m1, d1, y1);
}

long long secondsBetween(const marlString& startDate, const marlString& startTime, const marlString& endDate,
                         const marlString& endTime) {
    if (startDate.length() != 8 || endDate.length() != 8 || startDate.compare(endDate) > 0) {
        return 0;
    }
    if (!isTimeTextLength(startTime.length()) || !isTimeTextLength(endTime.length())) {
        return 0;
    }
    return static_cast<long long>(daysBetween(startDate, endDate)) * 86400 + secondsOfDay(endTime) -
           secondsOfDay(startTime);
}

void getElapsedTime(const marlString& startDate, const marlString& startTime, const marlString& endDate,
                    const marlString& endTime, int& hours, int& minutes, int& seconds, int& fourth) {
    const long long total = secondsBetween(startDate, startTime, endDate, endTime);
    hours = static_cast<int>(total / 3600);
    minutes = static_cast<int>((total % 3600) / 60);
    seconds = static_cast<int>(total % 60);
    fourth = 0;
}
