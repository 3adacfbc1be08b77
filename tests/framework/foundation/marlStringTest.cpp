/*
 * Pins down marlString one area at a time: slicing, comparing, searching, editing, splitting,
 * number conversion, formatting and UTF-8. The checks lean on edge inputs such as empty, null and
 * out-of-range values, which give a defined result instead of an error. Results are mostly
 * compared through str(), because marlString's own == ignores case and would let a wrong case
 * pass. Number conversion must not depend on the process locale, which one test shows by switching
 * to German and back.
 */
#include "marlString.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace {

// Converts to std::wstring so that lists are compared exactly, case included, and print readably
// when they differ.
std::vector<std::wstring> texts(const std::vector<marlString>& v) {
    std::vector<std::wstring> out;
    for (const auto& s : v)
        out.push_back(s.str());
    return out;
}

using W = std::vector<std::wstring>;

TEST(marlStringSlicing, EdgeCases) {
    marlString abc(L"abc");
    // The second argument is a count, and -1 means up to the end. A count that runs past the end
    // is cut short, while a negative start gives an empty string.
    EXPECT_EQ(abc.mid(1, -1).str(), L"bc");
    EXPECT_EQ(abc.mid(3, 1).str(), L"");
    EXPECT_EQ(abc.mid(0, 0).str(), L"");
    EXPECT_EQ(abc.mid(-1, 2).str(), L"");
    EXPECT_EQ(abc.mid(1, 10).str(), L"bc");
    EXPECT_EQ(abc.left(5).str(), L"abc");
    EXPECT_EQ(abc.left(0).str(), L"");
    EXPECT_EQ(abc.right(0).str(), L"");
    EXPECT_EQ(abc.right(2).str(), L"bc");
    // Outside the text charAt answers 0, so a loop can read one past the end and stop there.
    EXPECT_EQ(abc.charAt(3), 0);
    EXPECT_EQ(abc.charAt(-1), 0);
    EXPECT_EQ(abc.upperCharAt(1), L'B');
    marlString s(L"abc");
    // Deleting at 7 does nothing, inserting at 9 appends and gives "abcd", inserting at 0 gives
    // ">abcd", and inserting a NUL is ignored.
    s.deleteCharAt(7).insertChar(9, L'd').insertChar(0, L'>').insertChar(1, 0);
    EXPECT_EQ(s.str(), L">abcd");
    marlString n;
    // Even an empty string hands out a real pointer, so c_str() can go straight to functions that
    // need one.
    EXPECT_NE(n.c_str(), nullptr);
    EXPECT_EQ(marlString(static_cast<const wchar_t*>(nullptr)).length(), 0);
}

TEST(marlStringCompare, CaseFoldingIsAsciiOnly) {
    EXPECT_TRUE(marlString(L"ABC").equalsIgnoreCase(marlString(L"abc")));
    // Letters outside ASCII are compared as they stand, so an umlaut in upper case differs from
    // the same one in lower case.
    EXPECT_FALSE(marlString(L"\u00c4").equalsIgnoreCase(marlString(L"\u00e4")));
    EXPECT_TRUE(marlString().equalsIgnoreCase(marlString()));
    EXPECT_FALSE(marlString().equalsIgnoreCase(marlString(L"x")));
    // A null pointer counts as an empty string.
    EXPECT_TRUE(marlString().equalsIgnoreCaseChars(nullptr));
    EXPECT_FALSE(marlString(L"x").equalsIgnoreCaseChars(L""));
    EXPECT_EQ(marlString(L"\u00c4").toUpper().str(), L"\u00c4");
    EXPECT_EQ(marlString(L"\u00e4bC").toUpper().str(), L"\u00e4BC");
    // Besides raising the first letter, capitalize lowers the rest.
    EXPECT_EQ(marlString(L"hELLO wORLD").capitalize().str(), L"Hello world");
}

TEST(marlStringCompare, ThreeWayEdgeRules) {
    // Null compares as empty. The case-sensitive forms answer exactly -1, 0 or 1 here; for the
    // forms that ignore case further down, rely on the sign alone unless the result is 0.
    EXPECT_EQ(marlString().compareChars(nullptr), 0);
    EXPECT_EQ(marlString(L"x").compareChars(nullptr), 1);
    EXPECT_EQ(marlString().compare(marlString(L"x")), -1);
    EXPECT_EQ(marlString(L"b").compareChars(L"a"), 1);
    EXPECT_EQ(marlString(L"a").compareChars(L"b"), -1);
    // The order is by character code: 'a' is 97 and 'A' is 65, so lower case sorts after upper
    // case.
    EXPECT_EQ(marlString(L"a").compareChars(L"A"), 1);
    EXPECT_EQ(marlString(L"abc").compareIgnoreCase(marlString(L"ABC")), 0);
    EXPECT_LT(marlString(L"abc").compareIgnoreCaseChars(L"ABD"), 0);
    // With an equal beginning, the longer text is the greater one.
    EXPECT_GT(marlString(L"abcd").compareIgnoreCaseChars(L"ABC"), 0);
    EXPECT_EQ(marlString().compareIgnoreCaseChars(L""), 0);
}

TEST(marlStringSearch, IndexOfAndFriends) {
    marlString abc(L"abc");
    // The second argument is where to start, with a negative value meaning the beginning; the
    // third is true for a case-sensitive search. An empty or null search text is not found.
    EXPECT_EQ(abc.indexOf(L"c", -5, true), 2);
    EXPECT_EQ(abc.indexOf(L"", 0, true), -1);
    EXPECT_EQ(abc.indexOf(nullptr, 0, true), -1);
    EXPECT_EQ(abc.indexOf(L"bcd", 0, true), -1);
    EXPECT_EQ(abc.indexOf(L"BC", 0, true), -1);
    EXPECT_EQ(abc.indexOf(L"BC", 0, false), 1);
    EXPECT_EQ(abc.indexOf(L"a", 3, false), -1);
    EXPECT_EQ(marlString(L"abcab").indexOf(L"ab", 1, true), 3);
    EXPECT_EQ(marlString(L"xaay").indexOf(L"aay", 0, true), 1);

    // The 99 shows that findAll clears the list before filling it. Matches may overlap, because
    // the search moves on by one character: "aa" is found in "aaaa" at 0, 1 and 2.
    std::vector<int> hits{99};
    EXPECT_EQ(marlString(L"aaaa").findAll(L"aa", hits, true), 3);
    EXPECT_EQ(hits, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(marlString(L"aaaa").findAll(L"", hits, true), 0);
    EXPECT_TRUE(hits.empty());

    // An empty prefix does not match, not even on an empty string, in contrast to the usual
    // library rule.
    EXPECT_FALSE(marlString().startsWith(L"", true));
    EXPECT_FALSE(abc.startsWith(L"", true));
    EXPECT_TRUE(abc.startsWith(L"AB", false));
    EXPECT_FALSE(abc.startsWith(L"AB", true));
    EXPECT_FALSE(abc.startsWith(L"abcd", false));
    EXPECT_TRUE(abc.endsWith(L"BC", false));
    EXPECT_FALSE(abc.endsWith(L"BC", true));
    EXPECT_TRUE(abc.contains(L"B", false));
    EXPECT_FALSE(abc.contains(L"", false));
}

TEST(marlStringEdit, TrimPadMask) {
    EXPECT_EQ(marlString(L"  a b  ").trim().str(), L"a b");
    EXPECT_EQ(marlString(L"    ").trim().str(), L"");
    // Trimming takes away spaces but leaves tabs.
    EXPECT_EQ(marlString(L"\ta\t").trim().str(), L"\ta\t");
    EXPECT_EQ(marlString(L"  a ").trimLeft().str(), L"a ");
    // Padding does not look at the sign: zeros go in front of the minus. A width below the current
    // length, or a negative one, changes nothing.
    EXPECT_EQ(marlString(L"-12").padLeft(5, L'0').str(), L"00-12");
    EXPECT_EQ(marlString(L"abc").padRight(2, L'x').str(), L"abc");
    EXPECT_EQ(marlString(L"ab").padRight(4, L'.').str(), L"ab..");
    EXPECT_EQ(marlString(L"ab").padLeft(-1, L'.').str(), L"ab");
    // Each # takes the next digit and passes over other characters, while the mask's own
    // punctuation is copied. Seven digits fill "(555) 123-4", and the three # left over become
    // spaces, so the result keeps the mask's width.
    EXPECT_EQ(marlString(L"555 123 4").applyMask(marlString(L"(###) ###-####")).str(), L"(555) 123-4   ");
    EXPECT_EQ(marlString(L"555-123-4567").applyMask(marlString(L"(###) ###-####")).str(), L"(555) 123-4567");
    EXPECT_EQ(marlString(L"ab12").applyMask(marlString(L"**-##")).str(), L"ab-12");
    marlString z(L"  007 ");
    // The return value has the zeros removed, but the string itself is only trimmed: z goes from "
    // 007 " to "007". Text made of zeros alone comes back empty, not as "0".
    EXPECT_EQ(z.stripLeadingZeros().str(), L"7");
    EXPECT_EQ(z.str(), L"007");
    EXPECT_EQ(marlString(L"000").stripLeadingZeros().str(), L"");
    EXPECT_EQ(marlString().assignRepeated(L'x', 3).str(), L"xxx");
    EXPECT_EQ(marlString(L"q").assignRepeated(L'x', 0).str(), L"");
    EXPECT_EQ(marlString(L"q").assignChar(0).str(), L"");
}

TEST(marlStringEdit, Replace) {
    struct Case {
        const wchar_t* text;
        const wchar_t* oldText;
        const wchar_t* newText;
        const wchar_t* expected;
    };
    // Matching ignores case inside the text too, as the "xAx" row shows. In the second row "aab"
    // becomes "ab", which matches again and becomes "b". That repeated search would not end where
    // the new text contains the old, so there each occurrence is replaced once.
    const Case cases[] = {
        {L" a b ", L" ", L"", L"ab"},
        {L"aab", L"ab", L"b", L"b"},          // replacements that create
                                              // occurrences are replaced too
        {L"Hello", L"HELLO", L"bye", L"bye"}, // whole-string match ignores case
        {L"Hello", L"HELLX", L"bye", L"Hello"},
        {L"abc", L"abcd", L"x", L"abc"},
        {L"abc", L"", L"x", L"abc"},
        {L"a.b.c", L".", L"..", L"a..b..c"}, // the new text holds the old: must end
        {L"xAx", L"a", L"[A]", L"x[A]x"},
        {L"a'b", L"'", L"''", L"a''b"},
        {L"aaa", L"a", L"b", L"bbb"},
    };
    for (const auto& c : cases) {
        marlString s(c.text);
        EXPECT_EQ(s.replace(c.oldText, c.newText).str(), c.expected) << c.text << " / " << c.oldText;
    }
    marlString s(L"abc");
    // A null for either text leaves the string alone; to delete occurrences pass an empty new
    // text, as in the first row.
    EXPECT_EQ(s.replace(nullptr, L"x").str(), L"abc");
    EXPECT_EQ(s.replace(L"b", nullptr).str(), L"abc");
}

TEST(marlStringSplit, TokenizeAndSplit) {
    struct Case {
        const wchar_t* text;
        const wchar_t* delimiters;
        W expected;
    };
    // The second text is a set of single delimiter characters. A run of them counts as one break
    // and a trailing one adds nothing, but a leading one gives an empty first token. Empty text
    // gives no tokens, unless the delimiters are empty as well.
    const Case tokenizeCases[] = {
        {L"a,b", L",", {L"a", L"b"}},
        {L"a,,b", L",", {L"a", L"b"}},
        {L",a", L",", {L"", L"a"}},
        {L"a,", L",", {L"a"}},
        {L"", L",", {}},
        {L"", L"", {L""}},
        {L"a b,c", L", ", {L"a", L"b", L"c"}},
    };
    // Shared by both loops, so each call must replace what the previous case left in it.
    std::vector<marlString> out;
    for (const auto& c : tokenizeCases) {
        marlString(c.text).tokenize(out, marlString(c.delimiters));
        EXPECT_EQ(texts(out), c.expected) << "tokenize " << c.text;
    }
    // Here the second text is one whole separator, matched without regard to case. Empty pieces
    // are kept at the start, in the middle and at the end, so positions hold. Empty text gives no
    // pieces, not one empty piece.
    const Case splitCases[] = {
        {L"a~|~b", L"~|~", {L"a", L"b"}},
        {L"a~|~", L"~|~", {L"a", L""}},
        {L"x", L"~|~", {L"x"}},
        {L"a~|~~|~b", L"~|~", {L"a", L"", L"b"}},
        {L"", L"~|~", {}},
        {L"abc", L"", {L"abc"}},
        {L"~|~a", L"~|~", {L"", L"a"}},
        {L"aXbxc", L"x", {L"a", L"b", L"c"}},
    };
    for (const auto& c : splitCases) {
        marlString(c.text).split(out, marlString(c.delimiters));
        EXPECT_EQ(texts(out), c.expected) << "split " << c.text;
    }
}

TEST(marlStringNumbers, TextToNumber) {
    // Leading spaces are skipped and reading stops at the first character that cannot belong to
    // the number; with no number at all the result is 0.
    EXPECT_EQ(marlString(L" 42abc").toInt(), 42);
    EXPECT_EQ(marlString(L"abc").toInt(), 0);
    EXPECT_EQ(marlString().toInt(), 0);
    EXPECT_EQ(marlString(L"-17").toLong(), -17);
    // Values out of range stop at the nearest limit instead of wrapping. toLong keeps to the
    // 32-bit range even where long is wider.
    EXPECT_EQ(marlString(L"99999999999").toInt(), 2147483647);
    EXPECT_EQ(marlString(L"-99999999999").toLong(), -2147483647 - 1);
    EXPECT_EQ(marlString(L"99999999999").toInt64(), 99999999999LL);
    EXPECT_EQ(marlString(L"99999999999999999999").toInt64(), INT64_MAX);
    // The argument is the number of decimals to round to, with halves going away from zero: 1.25
    // gives 1.3 and -1.25 gives -1.3. With -1 the value is not rounded.
    EXPECT_DOUBLE_EQ(marlString(L"1.25").toDouble(1), 1.3);
    EXPECT_DOUBLE_EQ(marlString(L"-1.25").toDouble(1), -1.3);
    EXPECT_DOUBLE_EQ(marlString(L"  2.5e2x").toDouble(-1), 250.0);
    EXPECT_DOUBLE_EQ(marlString(L"x").toDouble(2), 0.0);
}

TEST(marlStringNumbers, NumberToText) {
    struct Case {
        double value;
        int decimals;
        const wchar_t* expected;
    };
    // 1.005 is stored in binary as slightly less than 1.005, yet must give 1.01. Nine decimals,
    // and -1, both come out with six. At zero decimals -2.5 gives "-2", the even neighbour, not
    // "-3". A result that rounds to zero carries no minus sign.
    const Case cases[] = {
        {12.345, 2, L"12.35"}, {-0.004, 2, L"0.00"},  {3, 2, L"3.00"},     {0.125, 2, L"0.13"},
        {1.005, 2, L"1.01"},   {1.5, 9, L"1.500000"}, {-2.5, 0, L"-2"},    {2.25, -1, L"2.250000"},
        {-0.0, 2, L"0.00"},    {-1.235, 2, L"-1.24"}, {12.5, 2, L"12.50"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(marlString::fromDouble(c.value, c.decimals).str(), c.expected) << c.value;
    // The arguments are value, decimals, width and fill: "3.14" has four characters, so four
    // spaces bring it to eight.
    EXPECT_EQ(marlString().setDoublePadded(3.14159, 2, 8, L' ').str(), L"    3.14");
    EXPECT_EQ(marlString().setIntPadded(7, 3, L'0').str(), L"007");
    EXPECT_EQ(marlString().setLongPadded(-7, 4, L' ').str(), L"  -7");
    EXPECT_EQ(marlString::fromInt(-123).str(), L"-123");
    EXPECT_EQ(marlString::fromInt64(-9000000000LL).str(), L"-9000000000");
    EXPECT_EQ(marlString::fromChar(0).str(), L"");
    // At zero decimals the value comes back unrounded.
    EXPECT_DOUBLE_EQ(roundToDecimals(2.5, 0), 2.5);
    EXPECT_DOUBLE_EQ(roundToDecimals(-2.345, 2), -2.35);
    // Checks the sign bit itself, because -0.0 equals 0.0 in a comparison but would print with a
    // minus.
    EXPECT_FALSE(std::signbit(roundToDecimals(-0.001, 2)));
}

TEST(marlStringNumbers, ClassicLocaleWhateverTheProcessUses) {
    // German writes a decimal comma, so code that followed the process locale would give "12,50".
    // A setlocale that fails changes nothing, so the assertion can leave the test without
    // restoring.
    const char* german = std::setlocale(LC_ALL, "de_DE.UTF-8");
    ASSERT_NE(german, nullptr) << "the German locale must be installed (scripts/install-deps)";
    EXPECT_EQ(marlString::fromDouble(12.5, 2).str(), L"12.50");
    EXPECT_DOUBLE_EQ(marlString(L"12.50").toDouble(2), 12.5);
    EXPECT_EQ(marlString().format(L"%.2f|%s", 12.5, L"x").str(), L"12.50|x");
    // The locale belongs to the whole process and would otherwise carry over into later tests.
    std::setlocale(LC_ALL, "C");
}

TEST(marlStringFormat, WindowsMeaningAndLimit) {
    // %s takes wide text and %S narrow text, as in the Windows wide functions; in standard wide
    // printf a plain %s expects narrow text.
    EXPECT_EQ(marlString().format(L"%s-%c-%d", L"ab", L'z', 5).str(), L"ab-z-5");
    EXPECT_EQ(marlString().format(L"%5s|%-3s|", L"ab", L"c").str(), L"   ab|c  |");
    EXPECT_EQ(marlString().format(L"%S", "narrow").str(), L"narrow");
    EXPECT_EQ(marlString().format(L"%I64d %ls %%", static_cast<long long>(-5000000000LL), L"w").str(),
              L"-5000000000 w %");
    EXPECT_EQ(marlString().format(L"%05.1f", 3.14159).str(), L"003.1");
    marlString kept(L"kept");
    // A null or empty format leaves the old text in place; it does not clear the string.
    EXPECT_EQ(kept.format(nullptr).str(), L"kept");
    EXPECT_EQ(kept.format(L"").str(), L"kept");
    std::wstring big(9000, L'x');
    // Output is cut at 8095 characters without an error. The next line shows that a text of
    // exactly that length still fits.
    EXPECT_EQ(marlString().format(L"%s", big.c_str()).length(), 8095);
    EXPECT_EQ(marlString().format(L"%s", std::wstring(8095, L'y').c_str()).length(), 8095);
}

TEST(marlStringUtf8, RoundTripsAndMalformedInput) {
    const std::wstring samples[] = {
        L"", L"plain", L"Gr\u00fc\u00dfe", L"\u65e5\u672c\u8a9e", L"\U0001F600 ok", L"\u20ac12.50"};
    for (const auto& w : samples) {
        marlString s(w.c_str());
        EXPECT_EQ(marlString::fromUtf8(s.toUtf8()).str(), w);
    }
    EXPECT_EQ(marlString(L"\u00fc").toUtf8(), "\xc3\xbc");
    EXPECT_EQ(marlString(L"\U0001F600").toUtf8(), "\xf0\x9f\x98\x80");
    // One character because wchar_t is 32 bits wide here; with 16-bit units the same text would
    // need two.
    EXPECT_EQ(marlString(L"\U0001F600").length(), 1);
    // The length passed covers three bytes, but decoding ends at the NUL.
    EXPECT_EQ(utf8ToWide(std::string("a\0b", 3)), L"a");
    // The literal is split because "\xffb" would be read as one longer hex escape.
    EXPECT_EQ(utf8ToWide("a\xff"
                         "b"),
              L"a\ufffdb");
    // A sequence cut short, an overlong form and an encoded surrogate each give one U+FFFD for the
    // whole sequence, not one for each byte.
    EXPECT_EQ(utf8ToWide("\xc3"), L"\ufffd");
    EXPECT_EQ(utf8ToWide("\xc0\xaf"), L"\ufffd");
    EXPECT_EQ(utf8ToWide("\xed\xa0\x80"), L"\ufffd");

    // Bytes decoded into a string that held a longer text: only the bytes' own text is left.
    const std::pair<std::string, std::wstring> decoded[] = {
        {"", L""},
        {"Gr\xc3\xbc\xc3\x9f"
         "e",
         L"Gr\u00fc\u00dfe"},
        {"a\xff"
         "b",
         L"a\ufffdb"},
        {"\xc3", L"\ufffd"},
        {"\xed\xa0\x80", L"\ufffd"},
        {std::string("a\0b", 3), L"a"},
        {std::string(80, 'x'), std::wstring(80, L'x')},
    };
    for (const auto& [bytes, wide] : decoded) {
        // Most rows are shorter than this text, so leftovers would show; the row of 80 characters
        // is longer and checks growth.
        marlString text(L"a longer text that was there before the bytes came");
        EXPECT_EQ(text.assignUtf8(bytes.data(), bytes.size()).str(), wide) << bytes;
    }
    marlString s(L"before");
    // The length counts bytes, so the third letter is left out. A null pointer gives an empty
    // string whatever the length.
    EXPECT_EQ(s.assignUtf8("abc", 2).str(), L"ab");
    EXPECT_EQ(s.assignUtf8(nullptr, 3).str(), L"");
}

TEST(marlStringValue, CopiesAndAppends) {
    marlString a(L"x");
    marlString b = a;
    b += L"y";
    b += marlString(L"z");
    // Appending a NUL adds nothing, so the text is still "xyz" below.
    b += static_cast<wchar_t>(0);
    EXPECT_EQ(a.str(), L"x");
    EXPECT_EQ(b.str(), L"xyz");
    EXPECT_EQ((L"<" + b + L'>').str(), L"<xyz>");
    EXPECT_EQ((L'#' + marlString(L"1")).str(), L"#1");
    EXPECT_TRUE(marlString(L"Abc") == L"aBC");
    b = b.c_str() + 1; // assigning from our own buffer
    EXPECT_EQ(b.str(), L"yz");
    // A copy ends at the first NUL.
    marlString held(L"abc");
    // setCharAt does store the NUL, leaving "a", NUL, "c" in the buffer; the copy on the next line
    // keeps just the "a".
    held.setCharAt(1, L'\0');
    EXPECT_EQ(marlString(held).str(), L"a");
    EXPECT_EQ(marlString(std::wstring(L"de\0f", 4)).str(), L"de");
    EXPECT_FALSE(a.equals(&b));
    EXPECT_TRUE(a.equals(&a));
}

} // namespace
