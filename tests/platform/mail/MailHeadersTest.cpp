/*
 * Checks the text forms of mail headers: encoded words, mailboxes and dates. Encoded text is
 * compared with exact strings when short, and when long it is decoded again by an independent
 * helper that also checks the limits on each word. Mailboxes are parsed and then formatted from
 * the parsed result, so one table covers both directions.
 */
#include "MailHeaders.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using platform::encodeHeaderText;
using platform::formatMailbox;
using platform::Mailbox;
using platform::parseMailbox;

// Decodes one line of Q-encoded words, checking each word stands on its own.
std::string decodeWords(const std::string& header) {
    std::string out;
    size_t at = 0;
    while (at < header.size()) {
        const size_t start = header.find("=?UTF-8?Q?", at);
        EXPECT_NE(start, std::string::npos) << header;
        // EXPECT_NE does not stop the function, so this break is what ends the loop when no
        // further word is found.
        if (start == std::string::npos)
            break;
        // The prefix "=?UTF-8?Q?" is 10 characters long, so the search starts at the word's
        // content and cannot match inside the prefix.
        const size_t end = header.find("?=", start + 10);
        EXPECT_LE(end + 2 - start, 75u) << "encoded word too long";
        std::string word;
        for (size_t i = start + 10; i < end; ++i) {
            if (header[i] == '_') {
                word += ' ';
            } else if (header[i] == '=') {
                word += static_cast<char>(std::stoi(header.substr(i + 1, 2), nullptr, 16));
                i += 2;
            } else {
                word += header[i];
            }
        }
        // A word must not end inside a UTF-8 sequence.
        const unsigned char last = static_cast<unsigned char>(word.back());
        // A UTF-8 lead byte at the end fails: 0xC3 & 0xC0 is 0xC0, whereas the continuation byte
        // 0xA9 gives 0x80 and passes.
        EXPECT_TRUE(last < 0x80 || (last & 0xC0) == 0x80) << header;
        out += word;
        at = end + 2;
        // The fold between two encoded words is not part of the text, so its three characters are
        // skipped without adding a space. After the last word, at equals the header's size, which
        // compare still accepts.
        if (header.compare(at, 3, "\r\n ") == 0)
            at += 3;
    }
    return out;
}

TEST(MailHeaders, PlainAsciiStaysAndAnythingElseIsEncoded) {
    EXPECT_EQ(encodeHeaderText("Your receipt #12 (paid)"), "Your receipt #12 (paid)");
    EXPECT_EQ(encodeHeaderText(""), "");
    EXPECT_EQ(encodeHeaderText("Caf\u00e9 cr\u00e8me"), "=?UTF-8?Q?Caf=C3=A9_cr=C3=A8me?=");
    // Text that looks like an encoded word, or holds a tab, is encoded so it reads back as written.
    EXPECT_EQ(encodeHeaderText("a=?b"), "=?UTF-8?Q?a=3D=3Fb?=");
    EXPECT_EQ(encodeHeaderText("a\tb"), "=?UTF-8?Q?a=09b?=");

    // A word of 75 characters leaves 63 for content after its 12 of framing. In the second text,
    // 40 x's leave 23, room for two euro signs at 9 characters each but not a third, so a break
    // falls among multi-byte characters.
    for (const std::string& text :
         {std::string("Rechnung f\u00fcr K\u00e4the M\u00fcller-L\u00fcdenscheidt, "
                      "Gr\u00f6\u00dfe XXL \u2014 \u00e0 r\u00e9gler bient\u00f4t"),
          std::string(40, 'x') + "\u20ac\u20ac\u20ac\u20ac\u20ac\u20ac\u20ac\u20ac\u20ac"
                                 "\u20ac\u20ac\u20ac\u20ac\U0001F600\U0001F600"}) {
        const std::string header = encodeHeaderText(text);
        EXPECT_NE(header.find("\r\n "), std::string::npos) << "long text is folded";
        // Read as unsigned char because a plain char may be signed, and a byte above 0x7F would
        // then be negative and pass the comparison.
        for (unsigned char c : header)
            EXPECT_LT(c, 0x80);
        EXPECT_EQ(decodeWords(header), text);
    }
}

TEST(MailHeaders, MailboxesParseAndFormat) {
    struct Case {
        std::string text, name, address, formatted;
    };
    // A display name is quoted on output, with inner quotes escaped, unless it holds non-ASCII
    // text: an encoded word is not recognised inside quotes, so it stands bare. A name equal to
    // the address is dropped.
    const Case cases[] = {
        {"clerk@example.com", "", "clerk@example.com", "clerk@example.com"},
        {"  clerk@example.com ", "", "clerk@example.com", "clerk@example.com"},
        {"Main Shop <shop@example.com>", "Main Shop", "shop@example.com", "\"Main Shop\" <shop@example.com>"},
        {"\"Doe, Jane\" <jane@example.com>", "Doe, Jane", "jane@example.com",
         "\"Doe, Jane\" <jane@example.com>"},
        {"Say \"hi\" <a@b.c>", "Say \"hi\"", "a@b.c", "\"Say \\\"hi\\\"\" <a@b.c>"},
        {"Z\u00fcrich Caf\u00e9 <z@b.c>", "Z\u00fcrich Caf\u00e9", "z@b.c",
         "=?UTF-8?Q?Z=C3=BCrich_Caf=C3=A9?= <z@b.c>"},
        {"a@b.c <a@b.c>", "a@b.c", "a@b.c", "a@b.c"},
    };
    for (const Case& c : cases) {
        const Mailbox box = parseMailbox(c.text);
        EXPECT_EQ(box.displayName, c.name) << c.text;
        EXPECT_EQ(box.address, c.address) << c.text;
        EXPECT_EQ(formatMailbox(box), c.formatted) << c.text;
    }
}

TEST(MailHeaders, DateUsesEnglishNamesAndANumericZone) {
    // 2026-03-03 14:05:09 UTC: the local day is the 2nd, 3rd or 4th whatever the zone.
    const std::string date = platform::formatMailDate(1772546709);
    // The layout is fixed, as in "Tue, 03 Mar 2026 14:05:09 +0000": the colons are at 19 and 22,
    // the zone's sign at 26 and its four digits from 27 to 30. The positions below depend on this
    // length.
    ASSERT_EQ(date.size(), 31u) << date;
    const std::string day = date.substr(0, 5);
    EXPECT_TRUE(day == "Mon, " || day == "Tue, " || day == "Wed, ") << date;
    EXPECT_EQ(date.substr(7, 10), " Mar 2026 ") << date;
    EXPECT_EQ(date[19], ':');
    EXPECT_EQ(date[22], ':');
    EXPECT_TRUE(date[26] == '+' || date[26] == '-') << date;
    EXPECT_EQ(date.find_first_not_of("0123456789", 27), std::string::npos) << date;
}

} // namespace
