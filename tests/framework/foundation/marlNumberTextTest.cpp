// The one reader of typed numbers: what it takes, what it refuses and the refusal it gives.
#include "marlNumberText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

TEST(NumberTextTest, ReadsAPlainNumberAndRefusesEverythingElseNamingTheField) {
    struct Case {
        const wchar_t* typed;
        NumberField field;
        double value;      // when taken
        const char* error; // empty when taken
    };
    // A label's closing colon stays out of the refusal: "Amount:" here gives "Amount must be a
    // number".
    const NumberField money{L"Amount:"};
    const NumberField signedMoney{L"Amount", true};
    // The fourth initialiser asks for whole numbers: 2.5 is refused, and 2147483647 is the highest
    // count taken although no limit is given here.
    const NumberField count{L"Guests", false, false, true};
    const NumberField percent{L"Rate", false, false, false, 100.0};
    // The upper limit comes before the lower one and both ends are taken: 1 and 50 pass, while 0
    // and 51 are refused with the limit in the message.
    const NumberField party{L"Guest Count", false, false, true, 50.0, 1.0};
    const Case cases[] = {
        {L" 12.50 ", money, 12.5, ""},
        {L"+3", money, 3.0, ""},
        {L"-0", money, 0.0, ""},
        {L".5", money, 0.5, ""},
        {L"abc", money, 0.0, "Amount must be a number"},
        {L"1e3", money, 0.0, "Amount must be a number"},
        {L"1E3", money, 0.0, "Amount must be a number"},
        {L"+-5", signedMoney, 0.0, "Amount must be a number"},
        {L"--5", signedMoney, 0.0, "Amount must be a number"},
        {L"-5", signedMoney, -5.0, ""},
        {L"1.2.3", money, 0.0, "Amount must be a number"},
        {L"1,5", money, 0.0, "Amount must be a number (use a point for decimals)"},
        {L"1,000", money, 0.0, "Amount must be a number (use a point for decimals)"},
        {L"inf", money, 0.0, "Amount must be a number"},
        {L"-5", money, 0.0, "Amount cannot be negative"},
        {L"9999999999.99", money, 9999999999.99, ""},
        {L"10000000000", money, 0.0, "Amount cannot be more than 9999999999.99"},
        {L"-10000000000", signedMoney, 0.0, "Amount cannot be less than -9999999999.99"},
        {L"2147483647", count, 2147483647.0, ""},
        {L"2147483648", count, 0.0, "Guests cannot be more than 2147483647"},
        {L"2.5", count, 0.0, "Guests must be a whole number"},
        {L"8.875", percent, 8.875, ""},
        {L"100.01", percent, 0.0, "Rate cannot be more than 100"},
        {L"1", party, 1.0, ""},
        {L"50", party, 50.0, ""},
        {L"0", party, 0.0, "Guest Count cannot be less than 1"},
        {L"51", party, 0.0, "Guest Count cannot be more than 50"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(marlString(c.typed).toUtf8());
        // Starts at a number no case expects, so a refusal passes only when the reader itself sets
        // the value to 0 instead of leaving it alone.
        double value = -1.0;
        marlString error;
        const int taken = readNumberField(c.field, c.typed, value, error);
        EXPECT_EQ(error.toUtf8(), std::string(c.error));
        // The return value must agree with the message: 1 goes with an empty error, 0 with a
        // refusal.
        EXPECT_EQ(taken, *c.error ? 0 : 1);
        EXPECT_EQ(value, c.value);
        // -0.0 compares equal to 0.0, so the check above cannot tell them apart; the sign bit
        // shows that "-0" comes back as plain zero.
        if (c.value == 0.0) {
            EXPECT_FALSE(std::signbit(value));
        }
    }
}

} // namespace
