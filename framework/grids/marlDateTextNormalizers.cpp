/*
 * Turns loosely written dates and times into fixed strings of digits by picking out runs of digits
 * and ignoring what separates them. Both functions trim a copy, return it at once if it already
 * has the stored length in digits, and otherwise collect runs through nextDigitRun and twoDigits.
 * The result is written only after the range checks, so each early return hands back the trimmed
 * text itself, and a caller has to look at the result to tell the two cases apart.
 */
#include "marlDateTextNormalizers.h"

#include "marlDates.h"

namespace {

// Every journal line passes through these: they read the text in place, so a value costs no
// more than its own copy.

bool allDigits(const marlString& text) {
    // An empty text passes this loop and counts as all digits; the callers test the length first.
    for (int i = 0; i < text.length(); ++i)
        if (!isDigit(text.getCharAt(i)))
            return false;
    return true;
}

// The next run of digits at or after `from` (a run ends at any other character); false when
// none is left. `from` moves past the run.
bool nextDigitRun(const marlString& text, int& from, int& start, int& length) {
    // On "3/14/2024" successive calls give start 0 length 1, start 2 length 2, start 5 length 4,
    // then false. When it returns false, start and length keep their old values.
    int i = from;
    while (i < text.length() && !isDigit(text.getCharAt(i)))
        ++i;
    if (i >= text.length())
        return false;
    start = i;
    while (i < text.length() && isDigit(text.getCharAt(i)))
        ++i;
    length = i - start;
    from = i;
    return true;
}

// A run of one or two digits, padded to two with a leading 0.
struct TwoDigits {
    wchar_t tens = L'0';
    wchar_t ones = L'0';
    int value() const { return (tens - L'0') * 10 + (ones - L'0'); }
};

// The length must be 1 or 2: "7" becomes 07 and "12" stays 12.
TwoDigits twoDigits(const marlString& text, int start, int length) {
    TwoDigits out;
    if (length == 2)
        out.tens = text.getCharAt(start);
    out.ones = text.getCharAt(start + length - 1);
    return out;
}

} // namespace

marlString normalizeDateText(const marlString& text) {
    marlString input = text;
    input.trim();
    // Only the form is tested here, so 20249999 also comes back unchanged.
    if (input.length() == 8 && allDigits(input))
        return input;
    int yearAt = -1;
    TwoDigits month, day;
    bool hasMonth = false, hasDay = false;
    int from = 0, start = 0, length = 0;
    while (nextDigitRun(input, from, start, length)) {
        // The first four-digit run is the year. Short runs before it are read as month, then day;
        // runs of three digits, or of five and more, are skipped.
        if (length == 4 && yearAt < 0) {
            yearAt = start;
        } else if (length == 1 || length == 2) {
            const TwoDigits two = twoDigits(input, start, length);
            // With year and month known, the next short run is the day and ends the scan, so in
            // "2024-3-5 10:30" the time is not looked at and the result is 20240305.
            if (yearAt >= 0 && hasMonth) {
                day = two;
                hasDay = true;
                break;
            }
            if (yearAt >= 0) {
                month = two;
                hasMonth = true;
            } else if (hasMonth) {
                day = two;
                hasDay = true;
            } else {
                month = two;
                hasMonth = true;
            }
        } else if (length == 4 && yearAt >= 0) {
            // A second four-digit run met before the scan ends leaves the year in doubt, so the
            // text is not converted.
            return input;
        }
    }
    if (yearAt < 0 || !hasMonth || !hasDay)
        return input;
    int year = 0;
    for (int i = 0; i < 4; ++i)
        year = year * 10 + (input.getCharAt(yearAt + i) - L'0');
    // The month is never swapped with the day: "14/3/2024" gives month 14 and is returned as
    // written.
    if (!isValidDate(year, month.value(), day.value()))
        return input;
    // The digits are copied out before assign replaces the text they come from.
    const wchar_t digits[] = {input.getCharAt(yearAt),
                              input.getCharAt(yearAt + 1),
                              input.getCharAt(yearAt + 2),
                              input.getCharAt(yearAt + 3),
                              month.tens,
                              month.ones,
                              day.tens,
                              day.ones,
                              L'\0'};
    input.assign(digits);
    return input;
}

marlString normalizeTimeText(const marlString& text) {
    marlString input = text;
    input.trim();
    if (input.length() == 6 && allDigits(input))
        return input;
    TwoDigits parts[3];
    int filled = 0;
    int from = 0, start = 0, length = 0;
    // Stops at the third short run; runs of other lengths fill no part. "10:30" yields only two
    // parts and is returned as it stands.
    while (filled < 3 && nextDigitRun(input, from, start, length)) {
        if (length == 1 || length == 2)
            parts[filled++] = twoDigits(input, start, length);
    }
    if (filled < 3)
        return input;
    int hours = parts[0].value();
    const int minutes = parts[1].value();
    const int seconds = parts[2].value();
    bool pm = false, am = false;
    // Looks for an M directly after a P or an A, in either case and anywhere in the text.
    for (int i = 0; i + 1 < input.length(); ++i) {
        if (input.upperCharAt(i + 1) != L'M')
            continue;
        pm = pm || input.upperCharAt(i) == L'P';
        am = am || input.upperCharAt(i) == L'A';
    }
    if (pm || am) {
        // A 12-hour clock has no hour 0 or 13, so such a text is left alone instead of being
        // shifted.
        if (hours < 1 || hours > 12)
            return input;
        // 12:05:09 AM becomes 000509, 12:05:09 PM stays 120509 and 1:05:09 PM becomes 130509.
        if (am && hours == 12)
            hours = 0;
        else if (pm && hours < 12)
            hours += 12;
    }
    if (hours > 23 || minutes > 59 || seconds > 59)
        return input;
    // Built from the numbers, not from the characters read, because the hour may have been shifted
    // above.
    const wchar_t digits[] = {static_cast<wchar_t>(L'0' + hours / 10),
                              static_cast<wchar_t>(L'0' + hours % 10),
                              static_cast<wchar_t>(L'0' + minutes / 10),
                              static_cast<wchar_t>(L'0' + minutes % 10),
                              static_cast<wchar_t>(L'0' + seconds / 10),
                              static_cast<wchar_t>(L'0' + seconds % 10),
                              L'\0'};
    input.assign(digits);
    return input;
}
