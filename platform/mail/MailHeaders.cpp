/*
 * Splits mailbox texts into name and address and turns names, subjects and times into header
 * values. isPlainPrintable decides between the plain and the encoded form for both subjects and
 * display names, and encodeHeaderText does the encoding for both. The functions keep no state, and
 * line breaks are not refused here but can be tested for with containsLineBreak.
 */
#include "MailHeaders.h"

#include <cstdio>

namespace platform {

namespace {

std::string trimBlanks(const std::string& text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return std::string();
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

bool isPlainPrintable(const std::string& text) {
    for (unsigned char c : text) {
        if (c < 0x20 || c > 0x7E)
            return false;
    }
    // A literal "=?" would be read back as the start of an encoded word.
    return text.find("=?") == std::string::npos;
}

// Length of the UTF-8 sequence that starts with this byte; 1 for a stray byte.
size_t sequenceLength(unsigned char lead) {
    if (lead >= 0xF0 && lead <= 0xF7)
        return 4;
    if (lead >= 0xE0)
        return 3;
    if (lead >= 0xC0)
        return 2;
    return 1;
}

// Only characters allowed in an encoded word within a display name. The underscore is missing
// because it stands for a space, so a real one becomes "=5F".
bool isQSafe(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '!' ||
           c == '*' || c == '+' || c == '-' || c == '/';
}

void appendQ(std::string& out, unsigned char c) {
    static const char hex[] = "0123456789ABCDEF";
    if (c == ' ') {
        out += '_';
    } else if (isQSafe(c)) {
        out += static_cast<char>(c);
    } else {
        out += '=';
        out += hex[c >> 4];
        out += hex[c & 0x0F];
    }
}

// Must agree with appendQ: 1 for a character written as itself or as '_', 3 for "=XX". The line
// length rests on it.
size_t qLength(unsigned char c) {
    return (c == ' ' || isQSafe(c)) ? 1 : 3;
}

} // namespace

// Searches from the end, so a '<' inside the name does not hide the address. Without a proper pair
// of brackets the whole text is the address and the name stays empty.
Mailbox parseMailbox(const std::string& text) {
    Mailbox mailbox;
    const auto open = text.rfind('<');
    const auto close = text.rfind('>');
    if (open == std::string::npos || close == std::string::npos || close < open) {
        mailbox.address = trimBlanks(text);
        return mailbox;
    }
    mailbox.address = trimBlanks(text.substr(open + 1, close - open - 1));
    std::string name = trimBlanks(text.substr(0, open));
    if (name.size() >= 2 && name.front() == '"' && name.back() == '"')
        name = name.substr(1, name.size() - 2);
    mailbox.displayName = name;
    return mailbox;
}

std::string encodeHeaderText(const std::string& utf8) {
    if (isPlainPrintable(utf8))
        return utf8;
    const std::string prefix = "=?UTF-8?Q?";
    const std::string suffix = "?=";
    // 75 - 10 - 2 leaves 63 characters for the encoded text of one word.
    const size_t room = 75 - prefix.size() - suffix.size();
    std::string out;
    std::string word;
    size_t wordLength = 0;
    size_t i = 0;
    while (i < utf8.size()) {
        // Keep each character's bytes in one word, so every word decodes on its own.
        size_t n = sequenceLength(static_cast<unsigned char>(utf8[i]));
        // A sequence cut off at the end of the text is shortened to the bytes that are there.
        if (i + n > utf8.size())
            n = utf8.size() - i;
        size_t encoded = 0;
        for (size_t k = 0; k < n; ++k)
            encoded += qLength(static_cast<unsigned char>(utf8[i + k]));
        // A two-byte letter such as 0xC3 0xA9 takes 6 characters, so ten fit (60) and the eleventh
        // starts a new word.
        if (wordLength + encoded > room && wordLength > 0) {
            // Continuation lines begin with a space. Decoders drop blanks between neighbouring
            // encoded words, so the fold adds nothing to the text.
            if (!out.empty())
                out += "\r\n ";
            out += prefix + word + suffix;
            word.clear();
            wordLength = 0;
        }
        for (size_t k = 0; k < n; ++k)
            appendQ(word, static_cast<unsigned char>(utf8[i + k]));
        wordLength += encoded;
        i += n;
    }
    // Writes the last word, which the loop leaves pending.
    if (wordLength > 0) {
        if (!out.empty())
            out += "\r\n ";
        out += prefix + word + suffix;
    }
    return out;
}

std::string formatMailbox(const Mailbox& mailbox) {
    if (mailbox.displayName.empty() || mailbox.displayName == mailbox.address)
        return mailbox.address;
    std::string name;
    // A plain name is quoted, with quotes and backslashes escaped: A "B" becomes "A \"B\"". An
    // encoded word must stand outside quotes, or readers would show it undecoded.
    if (isPlainPrintable(mailbox.displayName)) {
        name += '"';
        for (char c : mailbox.displayName) {
            if (c == '"' || c == '\\')
                name += '\\';
            name += c;
        }
        name += '"';
    } else {
        name = encodeHeaderText(mailbox.displayName);
    }
    return name + " <" + mailbox.address + ">";
}

// Gives local time with its offset, or an empty string if the time cannot be converted.
std::string formatMailDate(std::time_t moment) {
    static const char* const days[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    std::tm local{};
    if (localtime_r(&moment, &local) == nullptr)
        return std::string();
    // The sign is taken before the offset is made positive: -12600 seconds are -210 minutes,
    // printed as "-0330".
    long offset = local.tm_gmtoff / 60;
    const char sign = offset < 0 ? '-' : '+';
    if (offset < 0)
        offset = -offset;
    char text[64];
    std::snprintf(text, sizeof text, "%s, %02d %s %04d %02d:%02d:%02d %c%02ld%02ld", days[local.tm_wday % 7],
                  local.tm_mday, months[local.tm_mon % 12], local.tm_year + 1900, local.tm_hour, local.tm_min,
                  local.tm_sec, sign, offset / 60, offset % 60);
    return text;
}

bool containsLineBreak(const std::string& text) {
    return text.find_first_of("\r\n") != std::string::npos;
}

} // namespace platform
