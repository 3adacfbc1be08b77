/*
 * Turns stored database text into display text. The stored forms parse the text as a number first
 * and pass it on to the formatter of their kind, or return it unchanged when it does not parse;
 * storedValueText picks the form by kind.
 */
#include "marlStoredValues.h"

#include "marlDates.h"
#include "marlNumberText.h"

#include <string>

marlString quantityForDisplay(double quantity) {
    std::wstring text = marlString::fromDouble(roundToDecimals(quantity, 6), 6).str();
    // The text has six decimals here, so cutting zeros stops at the point at the latest: 100 goes
    // from "100.000000" to "100." and then "100", and 2.5 ends as "2.5".
    while (!text.empty() && text.back() == L'0')
        text.pop_back();
    if (!text.empty() && text.back() == L'.')
        text.pop_back();
    if (text == L"-0")
        text = L"0";
    return marlString(text);
}

marlString amountForDisplay(double amount) {
    const marlString text = marlString::fromDouble(amount, 2);
    return text == L"-0.00" ? marlString(L"0.00") : text;
}

marlString storedQuantityText(const marlString& stored) {
    double value = 0.0;
    return parseNumberText(stored, value) ? quantityForDisplay(value) : stored;
}

marlString storedAmountText(const marlString& stored) {
    double value = 0.0;
    return parseNumberText(stored, value) ? amountForDisplay(value) : stored;
}

marlString storedDateText(const marlString& stored) {
    marlString date = stored;
    date.trim();
    // An empty date is no date: the display form of nothing would be today's.
    return date.isEmpty() ? date : formatDateForDisplay(date);
}

marlString storedValueText(StoredKind kind, const marlString& stored) {
    switch (kind) {
    case StoredKind::Quantity:
        return storedQuantityText(stored);
    case StoredKind::Amount:
        return storedAmountText(stored);
    case StoredKind::Date:
        return storedDateText(stored);
    case StoredKind::AsStored:
        break;
    }
    return stored;
}
