#include "marlUtf16.h"

#include <cstring>

namespace {

// Decodes count units that `unitAt` gives; stops early at a NUL when stopAtNul is set.
template <class UnitAt> std::wstring decodeUnits(size_t count, bool stopAtNul, UnitAt unitAt) {
    std::wstring out;
    for (size_t i = 0; i < count; ++i) {
        char32_t unit = unitAt(i);
        if (unit == 0 && stopAtNul)
            break;
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < count) {
            const char32_t low = unitAt(i + 1);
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
    return out;
}

} // namespace

marlString readUtf16Field(const unsigned char* field, int byteCount) {
    if (!field || byteCount < 2)
        return marlString();
    const size_t units = static_cast<size_t>(byteCount / 2);
    return marlString(decodeUnits(units, true, [field](size_t i) -> char32_t {
        return static_cast<char32_t>(field[2 * i] | (field[2 * i + 1] << 8));
    }));
}

std::u16string toUtf16Units(const marlString& text) {
    std::u16string out;
    out.reserve(text.str().size());
    for (wchar_t wc : text.str()) {
        auto c = static_cast<char32_t>(wc);
        if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
            c = 0xFFFD;
        if (c >= 0x10000) {
            c -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (c >> 10));
            out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
        } else {
            out += static_cast<char16_t>(c);
        }
    }
    return out;
}

marlString fromUtf16Units(const char16_t* units, size_t count) {
    if (units == nullptr)
        return marlString();
    return marlString(decodeUnits(count, false, [units](size_t i) -> char32_t { return units[i]; }));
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
