#include "EntryDates.h"

#include "marlDates.h"

namespace {

bool allDigits(const marlString& text) {
    for (int i = 0; i < text.length(); ++i)
        if (text.str()[static_cast<size_t>(i)] < L'0' || text.str()[static_cast<size_t>(i)] > L'9')
            return false;
    return true;
}

} // namespace

int entryDateToStoredDate(const marlString& entry, const marlString& whenIncomplete, marlString& stored) {
    if (entry.length() != 8) {
        stored = whenIncomplete;
        return 1;
    }
    if (!allDigits(entry))
        return 0;
    const int month = entry.left(2).toInt();
    const int day = entry.mid(2, 2).toInt();
    const int year = entry.right(4).toInt();
    if (!isValidDate(year, month, day))
        return 0;
    stored = entry.right(4) + entry.left(2) + entry.mid(2, 2);
    return 1;
}

marlString storedDateToEntryText(const marlString& stored) {
    if (stored.length() != 8 || !allDigits(stored))
        return marlString();
    return stored.mid(4, 2) + L"/" + stored.right(2) + L"/" + stored.left(4);
}

marlString todayEntryText() {
    marlString today;
    getTodayDate(today);
    return storedDateToEntryText(today);
}
