#include "marlUtf16.h"

#include <cstring>

marlString readUtf16Field(const unsigned char* field, int byteCount) {
    std::wstring out;
    if (!field || byteCount < 2)
        return marlString();
    const int units = byteCount / 2;
    for (int i = 0; i < units; ++i) {
        char32_t unit = field[2 * i] | (field[2 * i + 1] << 8);
        if (unit == 0)
            break;
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < units) {
            char32_t low = field[2 * i + 2] | (field[2 * i + 3] << 8);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                out += static_cast<wchar_t>(0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
                ++i;
                continue;
            }
        }
        if (unit >= 0xD800 && unit <= 0xDFFF)
            unit = 0xFFFD;
        out += static_cast<wchar_t>(unit);
    }
    return marlString(out);
}

void writeUtf16Field(const marlString& text, unsigned char* field, int byteCount) {
    if (!field || byteCount <= 0)
        return;
    std::memset(field, 0, static_cast<size_t>(byteCount));
    // One unit stays free for the terminating NUL.
    const int room = byteCount / 2 - 1;
    int used = 0;
    auto put = [&](char32_t unit) {
        field[2 * used] = static_cast<unsigned char>(unit & 0xFF);
        field[2 * used + 1] = static_cast<unsigned char>((unit >> 8) & 0xFF);
        ++used;
    };
    for (wchar_t wc : text.str()) {
        char32_t c = static_cast<char32_t>(wc);
        if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
            c = 0xFFFD;
        if (c >= 0x10000) {
            if (used + 2 > room)
                break;
            c -= 0x10000;
            put(0xD800 + (c >> 10));
            put(0xDC00 + (c & 0x3FF));
        } else {
            if (used + 1 > room)
                break;
            put(c);
        }
    }
}

void appendUtf16LeBytes(std::string& bytes, const marlString& text) {
    auto put = [&bytes](char32_t unit) {
        bytes += static_cast<char>(unit & 0xFF);
        bytes += static_cast<char>((unit >> 8) & 0xFF);
    };
    for (wchar_t wc : text.str()) {
        char32_t c = static_cast<char32_t>(wc);
        if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
            c = 0xFFFD;
        if (c >= 0x10000) {
            c -= 0x10000;
            put(0xD800 + (c >> 10));
            put(0xDC00 + (c & 0x3FF));
        } else {
            put(c);
        }
    }
}
