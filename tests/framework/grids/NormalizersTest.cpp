#include "marlDateTextNormalizers.h"

#include <gtest/gtest.h>

namespace {

struct Case {
    const wchar_t* input;
    const char* expected;
};

TEST(NormalizersTest, Dates) {
    const Case cases[] = {
        {L"1/5/2024", "20240105"},
        {L"12/31/2024", "20241231"},
        {L" 2024-01-25 ", "20240125"},
        {L"2024-1-5", "20240105"},
        {L"20240105", "20240105"},
        {L"2024-1-50", "2024-1-50"},
        {L"13/45/2024", "13/45/2024"},
        {L"2/30/2024", "2/30/2024"},
        {L"2/29/2024", "20240229"},
        {L"7/4/24", "7/4/24"},
        {L"2024-05", "2024-05"},
        {L"", ""},
        {L"abcdefgh", "abcdefgh"},
        {L"31/12/2024", "31/12/2024"},
        {L"2024 12 31", "20241231"},
        // The journal's forms, and more groups than a date has: the later ones decide or are left.
        {L"2021-07-03T", "20210703"},
        {L"1/2/3/2024", "20240103"},
        {L"2024/1/2/3", "20240102"},
        {L"2024-02-30", "2024-02-30"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(normalizeDateText(c.input).toUtf8(), c.expected) << marlString(c.input).toUtf8();
}

TEST(NormalizersTest, Times) {
    const Case cases[] = {
        {L"9:5:7", "090507"},       {L"7:30:05 PM", "193005"},       {L"7:30:05 am", "073005"},
        {L"12:00:00 AM", "000000"}, {L"12:15:00 PM", "121500"},      {L"23:59:59", "235959"},
        {L"25:61:00", "25:61:00"},  {L"13:00:00 PM", "13:00:00 PM"}, {L"10:30", "10:30"},
        {L"193005", "193005"},      {L"7:3:5pm", "190305"},          {L"ab:cd:", "ab:cd:"},
        {L" 08:00:00 ", "080000"},  {L"0:00:60", "0:00:60"},         {L"16:13:40-07:00", "161340"},
        {L"1:2:3:4", "010203"},     {L"0:00:00 PM", "0:00:00 PM"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(normalizeTimeText(c.input).toUtf8(), c.expected) << marlString(c.input).toUtf8();
}

} // namespace
