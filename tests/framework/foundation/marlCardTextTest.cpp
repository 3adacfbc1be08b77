// The card number as screens show it, and the raw track test.
#include <gtest/gtest.h>

#include "marlCardText.h"

namespace {

TEST(marlCardTextTest, OnlyTheLastFourDigitsShow) {
    // Blanks and dashes are dropped before masking, so the stars count digits only: 16 digits give
    // 12 stars, "12345" gives one. Four digits or fewer are shown whole, with no star.
    const struct {
        const wchar_t* number;
        const char* shown;
    } cases[] = {
        {L"4111111111111111", "************1111"},
        {L"4111 1111-1111 1111", "************1111"},
        {L"378282246310005", "***********0005"},
        {L"12345", "*2345"},
        {L"1234", "1234"},
        {L"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.shown, maskCardNumber(c.number).toUtf8()) << marlString(c.number).toUtf8();
}

TEST(marlCardTextTest, RawTracksAreRecognised) {
    EXPECT_TRUE(isCardTrackData(L"%B4111111111111111^PUBLIC/JANE^2912101?"));
    EXPECT_TRUE(isCardTrackData(L"%b4111111111111111^PUBLIC/JANE^2912101?"));
    EXPECT_TRUE(isCardTrackData(L" ;4111111111111111=2912101?"));
    EXPECT_FALSE(isCardTrackData(L"4111111111111111"));
    // A semicolon alone is not enough, and neither is a semicolon with a later '=' when ordinary
    // text surrounds them, as in the next case.
    EXPECT_FALSE(isCardTrackData(L";note without separator"));
    EXPECT_FALSE(isCardTrackData(L"check 1002; a=b"));
    EXPECT_FALSE(isCardTrackData(L""));
}

} // namespace
