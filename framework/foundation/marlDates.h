// Dates, times and time stamps kept as digit texts, and the calendar arithmetic on them.
// Stored forms: date YYYYMMDD (empty date "19000101"), time hhmm / hhmmss / hhmmssmmm,
// time stamp YYYYMMDDhhmmss / YYYYMMDDhhmmssmmm. Weekdays run 0 = Sunday to 6 = Saturday.
#pragma once

#include <ctime>

#include "marlString.h"

// Clock. The dates read the system's real-time clock unless a test sets its own (nullptr
// gives the system's back), so that a run across midnight can be tried.
using WallClock = timespec (*)();
void setWallClock(WallClock clock);
// The clock's reading: the test's clock when one is set, else the system's real-time clock.
timespec readWallClock();
void getLocalDate(int& year, int& month, int& day);
void getLocalTimeOfDay(int& hour, int& minute, int& second);
void getTodayDate(marlString& out);
void getCurrentTime(marlString& out);
void getCurrentTimeMs(marlString& out);
void getCurrentTimestamp(marlString& out);
void getCurrentTimestampMs(marlString& out);
// A clock year below 1000 is taken as a two-digit year: above 50 is 19xx, else 20xx.
int widenClockYear(int year);

// Display.
bool getDateFieldOrder(marlString& first, marlString& second, marlString& third);
marlString getTodayDateForDisplay();
marlString formatDateForDisplay(const marlString& stored);
marlString formatTimeForDisplay(const marlString& hhmm);
marlString formatTimestampForDisplay(const marlString& stamp);
void getCurrentDateTimeForDisplay(marlString& out);
// The display form of a stored date followed by "-" and hh:mm:ss of an hhmmss time.
marlString composeDateTimeForDisplay(const marlString& storedDate, const marlString& hhmmss);
marlString maskedDateToYYYYMMDD(const marlString& text);

// Building and reading.
marlString makeDateText(int year, int month, int day);
void parseDateYYYYMMDD(const marlString& text, int& year, int& month, int& day);
void makeTimeText(marlString& out, int hour, int minute);
marlString makeTimeTextFromParts(const marlString& hour, const marlString& minute);
void parseTimeHHMM(const marlString& text, int& hour, int& minute);
void parseTimeHHColonMM(const marlString& text, int& hour, int& minute);
void timeTextToSeconds(const marlString& hhmm, int& seconds);

// Arithmetic.
bool isLeapYear(int year);
int getDaysInMonth(int year, int month);
bool isValidDate(int year, int month, int day);
int julianDay(int month, int day, int year);
marlString getWeekdayName(int year, int month, int day);
int getFirstWeekdayOfMonth(int year, int month, int day);
void previousDay(marlString& date);
void nextDay(marlString& date);
// Move a "YYYYMMDD" date (its month and day first brought onto the calendar) by n > 0 days, in
// constant time; a date that would leave 00010101 .. 99991231 stays as it was.
void subtractDaysFromDate(marlString& date, int n);
void addDaysToDate(marlString& date, int n);

// The calendar the day arithmetic keeps to (proleptic Gregorian).
constexpr int kFirstCalendarYear = 1;
constexpr int kLastCalendarYear = 9999;
// Days since 1970-01-01 and back, in constant time.
long long daysFromCivil(int year, int month, int day);
void civilFromDays(long long days, int& year, int& month, int& day);
// Moves a real date by a signed number of days; false, and the date unchanged, when the result
// would lie outside 00010101 .. 99991231.
bool addDaysWithinCalendar(int& year, int& month, int& day, long long days);
bool addMinutesToTime(int hour, int minute, int minutesToAdd, int& hourOut, int& minuteOut);
void minutesBetweenTimes(int hour1, int minute1, int hour2, int minute2, int& minutes);
int daysBetween(const marlString& firstDate, const marlString& secondDate);
long long secondsBetween(const marlString& startDate, const marlString& startTime, const marlString& endDate,
                         const marlString& endTime);
void getElapsedTime(const marlString& startDate, const marlString& startTime, const marlString& endDate,
                    const marlString& endTime, int& hours, int& minutes, int& seconds, int& fourth);
