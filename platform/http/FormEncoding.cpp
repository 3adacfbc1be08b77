/*
 * Percent-encodes a form value byte by byte, so a multi-byte character becomes several escapes.
 */
#include "FormEncoding.h"

namespace platform {

std::string formUrlEncode(const std::string& utf8) {
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(utf8.size() * 3);
    // Unsigned, so that c >> 4 stays within 0 to 15: byte 0xC3 gives "%C3".
    for (unsigned char c : utf8) {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
            c == '_' || c == '.' || c == '*') {
            out += static_cast<char>(c);
        } else if (c == ' ') {
            out += '+';
        } else {
            out += '%';
            out += digits[c >> 4];
            out += digits[c & 0x0F];
        }
    }
    return out;
}

} // namespace platform
