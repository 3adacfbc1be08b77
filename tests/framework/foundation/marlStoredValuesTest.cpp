// The text of a figure read from a database: each driver's way of writing one value gives one text.
#include "marlStoredValues.h"
#include "marlDates.h"

#include <gtest/gtest.h>

namespace {

TEST(StoredValuesTest, EachDriversTextOfAValueReadsAlike) {
    struct Case {
        StoredKind kind;
        const wchar_t* stored;
        const char* shown;
    };
    const Case cases[] = {
        // A server's decimal column, SQLite's real and integer forms of one quantity.
        {StoredKind::Quantity, L"2.000000", "2"},
        {StoredKind::Quantity, L"2.0", "2"},
        {StoredKind::Quantity, L"2", "2"},
        {StoredKind::Quantity, L"2.500000", "2.5"},
        {StoredKind::Quantity, L"0.125", "0.125"},
        {StoredKind::Quantity, L"-5.000000", "-5"},
        {StoredKind::Quantity, L"-0.0", "0"},
        {StoredKind::Quantity, L"2.4999999999999996", "2.5"},
        {StoredKind::Quantity, L"", ""},
        {StoredKind::Quantity, L"n/a", "n/a"},
        // Amounts: two decimals, rounded as money is.
        {StoredKind::Amount, L"10.000000", "10.00"},
        {StoredKind::Amount, L"10", "10.00"},
        {StoredKind::Amount, L"12.5", "12.50"},
        {StoredKind::Amount, L"0.7999999999999999", "0.80"},
        {StoredKind::Amount, L"1.005", "1.01"},
        {StoredKind::Amount, L"-0.001", "0.00"},
        {StoredKind::Amount, L"", ""},
        // No date stays empty, not today.
        {StoredKind::Date, L"", ""},
        {StoredKind::Date, L"  ", ""},
        {StoredKind::AsStored, L"2.000000", "2.000000"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(storedValueText(c.kind, c.stored).toUtf8(), c.shown) << marlString(c.stored).toUtf8();
    EXPECT_EQ(storedValueText(StoredKind::Date, L"20261230"), formatDateForDisplay(L"20261230"));
    EXPECT_NE(storedValueText(StoredKind::Date, L"20261230").toUtf8(), "20261230");
}

} // namespace
