#include "marlDateTextNormalizers.h"

#include "marlDates.h"

#include <vector>

namespace {

bool allDigits(const marlString& text) {
    for (int i = 0; i < text.length(); ++i)
        if (!isDigit(text.getCharAt(i)))
            return false;
    return true;
}

// The runs of digits of the text, in order; a run ends at any other character.
std::vector<marlString> digitGroups(const marlString& text) {
    std::vector<marlString> groups;
    marlString current;
    bool open = false;
    for (int i = 0; i < text.length(); ++i) {
        const wchar_t c = text.getCharAt(i);
        if (isDigit(c)) {
            current += c;
            open = true;
        } else if (open) {
            groups.push_back(current);
            current = marlString();
            open = false;
        }
    }
    if (open)
        groups.push_back(current);
    return groups;
}

marlString padded(const marlString& digits, int width) {
    marlString out = digits;
    out.padLeft(width, L'0');
    return out;
}

} // namespace

marlString normalizeDateText(const marlString& text) {
    marlString input = text;
    input.trim();
    if (input.length() == 8 && allDigits(input))
        return input;
    marlString year, month, day;
    const std::vector<marlString> groups = digitGroups(input);
    for (const marlString& group : groups) {
        if (group.length() == 4 && year.isEmpty()) {
            year = group;
        } else if (group.length() == 1 || group.length() == 2) {
            const marlString two = padded(group, 2);
            if (!year.isEmpty() && !month.isEmpty()) {
                day = two;
                break;
            }
            if (!year.isEmpty())
                month = two;
            else if (!month.isEmpty())
                day = two;
            else
                month = two;
        } else if (group.length() == 4 && !year.isEmpty()) {
            return input;
        }
    }
    if (year.length() != 4 || month.length() != 2 || day.length() != 2)
        return input;
    if (!isValidDate(year.toInt(), month.toInt(), day.toInt()))
        return input;
    return year + month + day;
}

marlString normalizeTimeText(const marlString& text) {
    marlString input = text;
    input.trim();
    if (input.length() == 6 && allDigits(input))
        return input;
    marlString parts[3];
    int filled = 0;
    for (const marlString& group : digitGroups(input)) {
        if (filled == 3)
            break;
        if (group.length() == 1 || group.length() == 2)
            parts[filled++] = padded(group, 2);
    }
    if (filled < 3)
        return input;
    int hours = parts[0].toInt();
    const int minutes = parts[1].toInt();
    const int seconds = parts[2].toInt();
    marlString upper = input;
    upper.toUpper();
    const bool pm = upper.contains(L"PM", true);
    const bool am = upper.contains(L"AM", true);
    if (pm || am) {
        if (hours < 1 || hours > 12)
            return input;
        if (am && hours == 12)
            hours = 0;
        else if (pm && hours < 12)
            hours += 12;
    }
    if (hours > 23 || minutes > 59 || seconds > 59)
        return input;
    marlString out;
    out.format(L"%02d%02d%02d", hours, minutes, seconds);
    return out;
}
