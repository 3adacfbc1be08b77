/*
 * Checks Base64 encoding and decoding, the conversion between wide text and UTF-8, and the
 * building of an inline image element from a file. A table of known pairs runs in both directions,
 * and round trips then cover the lengths around the three-byte group. Separate tables fix where
 * decoding stops on odd input. The image tests write real files into a temporary folder that their
 * fixture makes before each test and removes afterwards.
 */
#include "marlBase64.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

std::vector<unsigned char> bytesOf(const std::string& s) {
    return std::vector<unsigned char>(s.begin(), s.end());
}

std::string encodeText(const std::string& s) {
    return encodeBase64(reinterpret_cast<const unsigned char*>(s.data()), static_cast<int>(s.size()))
        .toUtf8();
}

// Both fields are C strings, so a row cannot hold a zero byte. Some literals in the tables are
// split in two because a hex escape swallows the hex digits after it: "\x9Fe" would be read as one
// escape.
struct Vector {
    const char* plain;
    const char* encoded;
};

// RFC 4648 section 10, and the UTF-8 bytes of non-ASCII text.
const Vector kVectors[] = {
    {"", ""},
    {"f", "Zg=="},
    {"fo", "Zm8="},
    {"foo", "Zm9v"},
    {"foob", "Zm9vYg=="},
    {"fooba", "Zm9vYmE="},
    {"foobar", "Zm9vYmFy"},
    {"Gr\xC3\xBC\xC3\x9F"
     "e",
     "R3LDvMOfZQ=="},
    {"\xE6\x97\xA5\xE6\x9C\xAC", "5pel5pys"},
    {"\xF0\x9F\x98\x80", "8J+YgA=="},
};

class Base64Vectors : public testing::TestWithParam<Vector> {};

TEST_P(Base64Vectors, EncodeAndDecode) {
    const Vector& v = GetParam();
    EXPECT_EQ(encodeText(v.plain), v.encoded);
    EXPECT_EQ(decodeBase64(marlString::fromUtf8(v.encoded)), bytesOf(v.plain));
}

INSTANTIATE_TEST_SUITE_P(Rfc4648, Base64Vectors, testing::ValuesIn(kVectors));

TEST(Base64Test, EveryByteValueAndLengthRoundTrips) {
    std::vector<unsigned char> all(256);
    for (int i = 0; i < 256; ++i) {
        all[static_cast<size_t>(i)] = static_cast<unsigned char>(255 - i);
    }
    // Lengths go 0 to 8 one at a time, then 45, 82 and so on up to 230, so the remainders 0, 1 and
    // 2 modulo 3 all occur. The bytes run down from 255, which puts bytes with the top bit set
    // into even the shortest slices.
    for (int n = 0; n <= 256; n += (n < 8 ? 1 : 37)) {
        const std::vector<unsigned char> slice(all.begin(), all.begin() + n);
        // At n = 0 the slice is empty and data() may be null, so the encoder must accept a null
        // pointer with length zero.
        const marlString text = encodeBase64(slice.data(), n);
        EXPECT_EQ(text.length() % 4, 0);
        EXPECT_EQ(decodeBase64(text), slice) << n;
    }
    // The last two bytes reach the end of the alphabet: FB FF splits into 62, 63 and 60, which are
    // '+', '/' and '8', and one '=' fills the group.
    const unsigned char edge[] = {0x00, 0x01, 0x02, 0xFB, 0xFF};
    EXPECT_EQ(encodeBase64(edge, 5).str(), L"AAEC+/8=");
}

TEST(Base64Test, DecodingStopsAtPaddingOrAForeignCharacter) {
    // Decoding keeps the whole bytes gathered before the stop and drops leftover bits. "YW Jj"
    // stops at the blank with 12 bits, giving "a" and 4 spare bits; a lone "Y" has 6 bits and
    // gives nothing.
    struct {
        const wchar_t* text;
        const char* bytes;
    } cases[] = {
        {L"YWI=", "ab"},
        {L"YWI= junk", "ab"},
        {L"YWJj=YWJj", "abc"},
        {L"YWJj YWJj", "abc"},
        {L"YW Jj", "a"},
        {L"Y", ""},
        {L"YWJjZ", "abc"},
        {L"Zm9vYmFy\n", "foobar"},
        {L"Zm9v\u00e9YmFy", "foo"},
        {L"*YWJj", ""},
        {L"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(decodeBase64(marlString(c.text)), bytesOf(c.bytes)) << std::wstring(c.text);
    }
}

TEST(Utf8Test, ConvertsNonAsciiTextBothWaysExactly) {
    struct {
        const wchar_t* wide;
        const char* utf8;
    } cases[] = {
        {L"Gr\u00fc\u00dfe", "Gr\xC3\xBC\xC3\x9F"
                             "e"},
        {L"\u65e5\u672c", "\xE6\x97\xA5\xE6\x9C\xAC"},
        {L"\U0001F600!", "\xF0\x9F\x98\x80!"},
        {L"\u00a9 \u20ac \U0010FFFF", "\xC2\xA9 \xE2\x82\xAC \xF4\x8F\xBF\xBF"},
        {L"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(wideTextToUtf8(c.wide), c.utf8);
        EXPECT_EQ(utf8ToMarlString(c.utf8).str(), c.wide);
    }
    EXPECT_EQ(wideTextToUtf8(nullptr), "");
    // The emoji is one character, not a surrogate pair.
    EXPECT_EQ(utf8ToMarlString("\xF0\x9F\x98\x80").length(), 1);
}

TEST(Utf8Test, MalformedBytesBecomeReplacementCharacters) {
    EXPECT_EQ(utf8ToMarlString("a\xFF"
                               "b")
                  .str(),
              L"a\uFFFDb");
    EXPECT_EQ(utf8ToMarlString("\xC3").str(), L"\uFFFD");
    // C0 AF is an overlong spelling of '/' (0x2F). It must not decode to a slash; how many
    // replacement characters appear instead is left open.
    EXPECT_EQ(utf8ToMarlString("\xC0\xAF").str().find(L'/'), std::wstring::npos);
}

class InlineImage : public testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "tovi-b64-XXXXXX").string();
        // mkdtemp writes the final name over the X's, so it needs the string's own writable
        // buffer, and m_dir is set only once the folder exists.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_dir = pattern;
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(m_dir, ec);
    }
    std::string write(const std::string& name, const std::string& content) {
        const std::string path = (m_dir / name).string();
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before a caller reads it.
        std::ofstream(path, std::ios::binary) << content;
        return path;
    }
    std::filesystem::path m_dir;
};

TEST_F(InlineImage, FileBecomesAnImageElementWithItsExtension) {
    // The length is given because the bytes contain zeros; without it the string would end at the
    // first one.
    const std::string gif = std::string("GIF89a\x01\x00\x01\x00\x80\x00\x00", 13);
    const std::string path = write("logo.gif", gif);
    marlString html;
    ASSERT_EQ(makeInlineImageHtml(path, html), 1);
    EXPECT_EQ(html.toUtf8(), "<img src=\"data:image/gif;base64," + encodeText(gif) + "\" alt=\"Image\" />");

    // The extension keeps its upper case in the media type, and the old content of html is
    // replaced, not extended.
    ASSERT_EQ(makeInlineImageHtml(write("Logo.JPEG", "x"), html), 1);
    EXPECT_EQ(html.toUtf8(), "<img src=\"data:image/JPEG;base64,eA==\" alt=\"Image\" />");
}

TEST_F(InlineImage, NoExtensionMissingOrEmptyFileLeavesOutputAlone) {
    // Starting from a known text makes it visible if a failing call clears or overwrites its
    // output.
    marlString html(L"before");
    EXPECT_EQ(makeInlineImageHtml(write("logo", "data"), html), 0);
    EXPECT_EQ(makeInlineImageHtml(write("logo.", "data"), html), 0);
    EXPECT_EQ(makeInlineImageHtml(write("empty.gif", ""), html), 0);
    EXPECT_EQ(makeInlineImageHtml((m_dir / "absent.gif").string(), html), 0);
    EXPECT_EQ(html.str(), L"before");

    marlString b64(L"before");
    EXPECT_EQ(readFileAsBase64(write("empty.bin", ""), b64), 0);
    EXPECT_EQ(readFileAsBase64(m_dir.string(), b64), 0);
    EXPECT_EQ(b64.str(), L"before");
    EXPECT_EQ(readFileAsBase64(write("abc.bin", "abc"), b64), 1);
    EXPECT_EQ(b64.str(), L"YWJj");
}

TEST_F(InlineImage, ExtensionCannotBreakOutOfTheAttribute) {
    marlString html;
    // The extension comes from the file name and lands inside a quoted attribute, so a quote or
    // '<' in it has to be escaped.
    ASSERT_EQ(makeInlineImageHtml(write("logo.g\"i<f", "x"), html), 1);
    EXPECT_EQ(html.toUtf8(), "<img src=\"data:image/g&quot;i&lt;f;base64,eA==\" alt=\"Image\" />");
}

} // namespace
