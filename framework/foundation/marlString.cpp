#include "marlString.h"

#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdarg>
#include <cwchar>
#include <cwctype>
#include <limits>
#include <locale.h>

namespace {

// The capacity that reserveDefault sets aside, so that a short text can be built up without
// further allocations.
constexpr int kReserve = 50;
constexpr int kFormatLimit = 8095; // the result of format() fits a buffer of 8,096 wide characters
const wchar_t kEmpty[] = L"";

// The classic locale, for number conversions and character classes whatever the process uses.
locale_t classicLocale() {
    // Created at the first call and kept for the life of the process; a local static is
    // initialised once even when several threads arrive together.
    static locale_t loc = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return loc;
}

// Character classes of Unicode for typed and stored text, whatever the user's locale; null
// where the C library lacks its UTF-8 locale.
locale_t unicodeLocale() {
    static locale_t loc = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
    return loc;
}

bool isUnicodeLetterOrDigit(wchar_t c) {
    // ASCII is answered by the classic classes in both cases; the Unicode classes are asked only
    // for characters from 0x80 up, and only if that locale could be loaded.
    if (c < 0x80 || unicodeLocale() == nullptr)
        return iswalnum_l(static_cast<wint_t>(c), classicLocale()) != 0;
    return iswalnum_l(static_cast<wint_t>(c), unicodeLocale()) != 0;
}

// Runs a C library call under the classic locale on this thread only.
class ClassicLocaleScope {
public:
    // uselocale returns the locale the thread had, and the destructor puts it back on every way
    // out of the scope, exceptions included.
    ClassicLocaleScope() : m_previous(uselocale(classicLocale())) {}
    ~ClassicLocaleScope() { uselocale(m_previous); }
    ClassicLocaleScope(const ClassicLocaleScope&) = delete;
    ClassicLocaleScope& operator=(const ClassicLocaleScope&) = delete;

private:
    locale_t m_previous;
};

wchar_t foldLower(wchar_t c) {
    // Only A to Z change; 32 is the distance between the cases in ASCII ('A' is 65, 'a' is 97).
    // Accented letters therefore stay distinct in the comparisons that ignore case.
    return (c >= L'A' && c <= L'Z') ? static_cast<wchar_t>(c + 32) : c;
}
wchar_t foldUpper(wchar_t c) {
    return (c >= L'a' && c <= L'z') ? static_cast<wchar_t>(c - 32) : c;
}

bool sameChar(wchar_t a, wchar_t b, bool caseSensitive) {
    return caseSensitive ? a == b : foldLower(a) == foldLower(b);
}

size_t textLength(const wchar_t* text) {
    // Null counts as length 0, so callers handle it together with the empty text.
    return text ? std::wcslen(text) : 0;
}

// Windows wide printf: %s and %c take wide arguments, %S and %C narrow ones, %I64 is 64-bit.
std::wstring toLinuxFormat(const wchar_t* fmt) {
    // Flags, width and precision are copied as they are; only the length and the conversion letter
    // are rewritten. L"%s %I64d" becomes L"%ls %lld", and L"%S" becomes L"%s".
    std::wstring out;
    for (const wchar_t* p = fmt; *p;) {
        if (*p != L'%') {
            out += *p++;
            continue;
        }
        out += *p++;
        if (*p == L'%') {
            out += *p++;
            continue;
        }
        while (*p && std::wcschr(L"-+ #0'", *p))
            out += *p++;
        while (*p == L'*' || (*p >= L'0' && *p <= L'9'))
            out += *p++;
        if (*p == L'.') {
            out += *p++;
            while (*p == L'*' || (*p >= L'0' && *p <= L'9'))
                out += *p++;
        }
        std::wstring length;
        if (p[0] == L'I' && p[1] == L'6' && p[2] == L'4') {
            length = L"ll";
            p += 3;
        } else if (p[0] == L'I' && p[1] == L'3' && p[2] == L'2') {
            // I32 needs no length, as a plain int already has 32 bits: %I32d becomes %d.
            p += 3;
        } else if (p[0] == L'I') {
            length = L"z";
            p += 1;
        } else {
            while (*p && std::wcschr(L"hlLqjzt", *p))
                length += *p++;
        }
        wchar_t conv = *p;
        if (!conv)
            break;
        ++p;
        if (conv == L's' || conv == L'c') {
            // Without a length the argument is wide and needs an l on Linux; h asks for a narrow
            // one, which Linux writes without a length: %hs becomes %s.
            if (length.empty())
                length = L"l";
            else if (length == L"h")
                length.clear();
        } else if (conv == L'S' || conv == L'C') {
            conv = conv == L'S' ? L's' : L'c';
            // An explicit l outweighs the capital letter, so %lS becomes %ls, while %S and %hS
            // become %s.
            if (length == L"l")
                length = L"l";
            else
                length.clear();
        }
        out += length;
        out += conv;
    }
    return out;
}

int64_t parseInteger(const std::wstring& text, int64_t low, int64_t high) {
    if (text.empty())
        return 0;
    // wcstoll skips leading white space and stops at the first character that does not fit:
    // "12abc" gives 12 and "abc" gives 0. Values outside the limits are clamped, so "3000000000"
    // read with 32-bit limits gives 2147483647.
    long long value = wcstoll_l(text.c_str(), nullptr, 10, classicLocale());
    if (value < low)
        return low;
    if (value > high)
        return high;
    return value;
}

// Malformed sequences become U+FFFD, one for each bad byte, as the system conversion does; a NUL
// ends the text.
void appendUtf8Decoded(std::wstring& out, const char* text, size_t n) {
    // Read as unsigned, so that bytes from 0x80 up do not turn negative in the comparisons and
    // shifts.
    const auto* s = reinterpret_cast<const unsigned char*>(text);
    size_t i = 0;
    while (i < n) {
        unsigned char b = s[i];
        if (b == 0)
            break;
        if (b < 0x80) {
            out += static_cast<wchar_t>(b);
            ++i;
            continue;
        }
        int extra;
        char32_t cp, minimum;
        // The lead byte tells how many continuation bytes follow. The minimum is the smallest code
        // point that needs that length, so a longer spelling than necessary is refused: C0 AF
        // would decode to 0x2F, which is below 0x80, and becomes U+FFFD.
        if ((b & 0xE0) == 0xC0) {
            extra = 1, cp = b & 0x1F, minimum = 0x80;
        } else if ((b & 0xF0) == 0xE0) {
            extra = 2, cp = b & 0x0F, minimum = 0x800;
        } else if ((b & 0xF8) == 0xF0) {
            extra = 3, cp = b & 0x07, minimum = 0x10000;
        } else {
            out += static_cast<wchar_t>(0xFFFD);
            ++i;
            continue;
        }
        int k = 1;
        while (k <= extra && i + k < n && (s[i + k] & 0xC0) == 0x80) {
            cp = (cp << 6) | (s[i + k] & 0x3F);
            ++k;
        }
        if (k <= extra || cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out += static_cast<wchar_t>(0xFFFD);
            // A sequence that breaks off is skipped only up to the byte that broke it, which is
            // then decoded afresh: E2 82 41 gives one U+FFFD and "A". A complete sequence with a
            // forbidden value is skipped whole.
            i += (k <= extra) ? static_cast<size_t>(k) : static_cast<size_t>(extra + 1);
            continue;
        }
        out += static_cast<wchar_t>(cp);
        i += static_cast<size_t>(extra + 1);
    }
}

} // namespace

// ---- construction -------------------------------------------------------------------------

void marlString::reserveDefault() {
    m_text.reserve(kReserve);
}

marlString::marlString() {
    reserveDefault();
}

marlString::marlString(const marlString& other) : marlObject(other) {
    reserveDefault();
    // Into the reserved storage: no text of its own length is made on the way.
    m_text.assign(other.m_text, 0, other.m_text.find(L'\0'));
}

// The text is taken over and the base part copied. Being noexcept lets a std::vector move its
// strings when it grows instead of copying them.
marlString::marlString(marlString&& other) noexcept : marlObject(other), m_text(std::move(other.m_text)) {}

marlString::marlString(const wchar_t* text) {
    reserveDefault();
    if (text)
        m_text = text;
}

marlString::marlString(const std::wstring& text) {
    reserveDefault();
    // The text is cut at the first NUL; without one, find returns npos, which assign takes as the
    // whole text.
    m_text.assign(text, 0, text.find(L'\0'));
}

marlString::~marlString() = default;

marlString& marlString::operator=(const marlString& other) {
    if (this != &other) {
        marlObject::operator=(other);
        m_text = other.m_text;
    }
    return *this;
}

marlString& marlString::operator=(marlString&& other) noexcept {
    if (this != &other) {
        marlObject::operator=(other);
        m_text = std::move(other.m_text);
    }
    return *this;
}

marlString& marlString::operator=(const wchar_t* text) {
    assign(text);
    return *this;
}

void marlString::assign(const wchar_t* text) {
    // Null empties the string. The range test counts the address of the closing NUL as inside, so
    // a pointer to any tail of this string, even the empty one, takes the copying branch.
    if (!text) {
        m_text.clear();
    } else if (text < m_text.c_str() || text > m_text.c_str() + m_text.size()) {
        m_text = text;
    } else {
        m_text = std::wstring(text); // the text lies inside our own buffer
    }
}

marlString& marlString::assignChar(wchar_t c) {
    m_text.clear();
    // A NUL character gives an empty string, not a string of length one.
    if (c)
        m_text += c;
    return *this;
}

marlString& marlString::assignRepeated(wchar_t c, int n) {
    m_text.clear();
    if (n >= 1 && c)
        m_text.assign(static_cast<size_t>(n), c);
    return *this;
}

marlString& marlString::assignUtf8(const std::string& text) {
    return assignUtf8(text.data(), text.size());
}

marlString& marlString::assignUtf8(const char* text, size_t size) {
    m_text.clear();
    // A null pointer gives an empty text whatever the size says.
    if (text != nullptr)
        appendUtf8Decoded(m_text, text, size);
    return *this;
}

marlString& marlString::format(const wchar_t* fmt, ...) {
    // A null or empty format leaves the present text as it was; it does not clear it.
    if (!fmt || !*fmt)
        return *this;
    std::wstring linuxFormat = toLinuxFormat(fmt);
    ClassicLocaleScope classic;
    std::vector<wchar_t> buffer(kFormatLimit + 1);
    for (;;) {
        // The argument list is started anew for each attempt, because vswprintf uses it up.
        va_list args;
        va_start(args, fmt);
        int written = std::vswprintf(buffer.data(), buffer.size(), linuxFormat.c_str(), args);
        va_end(args);
        if (written >= 0) {
            // The own text changes only after printing, so arguments may point into it. A longer
            // result is cut to 8,095 characters even when a larger buffer was needed to print it.
            m_text.assign(buffer.data(), std::min(written, kFormatLimit));
            return *this;
        }
        // vswprintf reports -1 both for a short buffer and for a bad argument: grow, within reason.
        if (buffer.size() >= (1u << 22)) {
            // The buffer grows fourfold from 8,096 up to 8,290,304 characters, the first size past
            // the limit; if printing fails there too, the text ends up empty.
            m_text.clear();
            return *this;
        }
        buffer.resize(buffer.size() * 4);
    }
}

marlString marlString::fromChar(wchar_t c) {
    marlString s;
    s.assignChar(c);
    return s;
}

marlString marlString::fromInt(int value) {
    return marlString(std::to_wstring(value));
}
marlString marlString::fromLong(long value) {
    // Narrowed to 32 bits, the size of a long on Windows, before it is printed.
    return marlString(std::to_wstring(static_cast<int32_t>(value)));
}
marlString marlString::fromInt64(int64_t value) {
    return marlString(std::to_wstring(value));
}

marlString marlString::fromDouble(double value, int decimals) {
    marlString s;
    // A width of -1 turns the padding off, so the fill character is not used.
    s.setDoublePadded(value, decimals, -1, L'0');
    return s;
}

marlString marlString::fromUtf8(const std::string& text) {
    marlString s;
    s.assignUtf8(text);
    return s;
}

marlString& marlString::setIntPadded(int value, int width, wchar_t fill) {
    m_text = std::to_wstring(value);
    return padLeft(width, fill);
}

marlString& marlString::setLongPadded(long value, int width, wchar_t fill) {
    m_text = std::to_wstring(static_cast<int32_t>(value));
    return padLeft(width, fill);
}

marlString& marlString::setDoublePadded(double value, int decimals, int width, wchar_t fill) {
    std::wstring fmt = L"%";
    // At most six decimals are printed. A negative count adds no precision, which makes printf use
    // its default of six.
    if (decimals >= 0)
        fmt += L"." + std::to_wstring(decimals > 6 ? 6 : decimals);
    fmt += L"f";
    // Rounding comes before printing because 2.675 is stored slightly below that value and would
    // print as "2.67"; rounded first, it gives "2.68". With no decimals the value passes unchanged
    // and swprintf rounds it.
    double rounded = roundToDecimals(value, decimals < 0 ? 0 : decimals);
    // Large enough for the longest double: 309 digits before the point, six after it, and the
    // sign.
    wchar_t buffer[1024];
    int written;
    {
        ClassicLocaleScope classic;
        written = std::swprintf(buffer, 1024, fmt.c_str(), rounded);
    }
    m_text.assign(buffer, written > 0 ? static_cast<size_t>(written) : 0);
    return padLeft(width, fill);
}

// ---- characters -----------------------------------------------------------------------------

int marlString::charAt(int i) const {
    // A position outside the text gives 0, so callers can look past either end without checking
    // the length.
    return (i < 0 || i >= length()) ? 0 : static_cast<int>(m_text[i]);
}

wchar_t marlString::getCharAt(int i) const {
    return static_cast<wchar_t>(charAt(i));
}

int marlString::upperCharAt(int i) const {
    return foldUpper(getCharAt(i));
}

bool marlString::isLetterOrDigitAt(int i) const {
    return i >= 0 && i < length() && isUnicodeLetterOrDigit(m_text[i]);
}

void marlString::setCharAt(int i, wchar_t c) {
    if (i >= 0 && i < length())
        m_text[i] = c;
}

marlString& marlString::deleteCharAt(int i) {
    if (i >= 0 && i < length())
        m_text.erase(static_cast<size_t>(i), 1);
    return *this;
}

marlString& marlString::insertChar(int i, wchar_t c) {
    // A NUL is not inserted, as it would end the text early for everything that reads it through
    // c_str(). Positions are clamped: below 0 means the front, past the end means appending.
    if (!c)
        return *this;
    if (i < 0)
        i = 0;
    if (i >= length())
        m_text += c;
    else
        m_text.insert(static_cast<size_t>(i), 1, c);
    return *this;
}

// ---- comparison -----------------------------------------------------------------------------

bool marlString::equalsIgnoreCase(const marlString& other) const {
    if (m_text.size() != other.m_text.size())
        return false;
    for (size_t i = 0; i < m_text.size(); ++i) {
        if (foldLower(m_text[i]) != foldLower(other.m_text[i]))
            return false;
    }
    return true;
}

bool marlString::equalsIgnoreCaseChars(const wchar_t* text) const {
    size_t n = textLength(text);
    if (n != m_text.size())
        return false;
    for (size_t i = 0; i < n; ++i) {
        if (foldLower(m_text[i]) != foldLower(text[i]))
            return false;
    }
    return true;
}

int marlString::compareChars(const wchar_t* text) const {
    // Null and the empty text compare alike: equal to an empty string and less than any other. The
    // result is exactly -1, 0 or 1.
    if (!text || !*text)
        return m_text.empty() ? 0 : 1;
    if (m_text.empty())
        return -1;
    int r = std::wcscmp(m_text.c_str(), text);
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

int marlString::compare(const marlString& other) const {
    return compareChars(other.c_str());
}

int marlString::compareIgnoreCaseChars(const wchar_t* text) const {
    if (!text || !*text)
        return m_text.empty() ? 0 : 1;
    if (m_text.empty())
        return -1;
    const wchar_t* a = m_text.c_str();
    const wchar_t* b = text;
    for (;; ++a, ++b) {
        int ca = foldLower(*a);
        int cb = foldLower(*b);
        // Returns the distance between the first characters that differ, so callers may rely on
        // its sign only: "d" against "A" gives 3. A shorter text differs at its closing NUL: "ab"
        // against "abc" gives -99.
        if (ca != cb || ca == 0)
            return ca - cb;
    }
}

int marlString::compareIgnoreCase(const marlString& other) const {
    return compareIgnoreCaseChars(other.c_str());
}

// ---- search ---------------------------------------------------------------------------------

int marlString::indexOf(const wchar_t* text, int start, bool caseSensitive) const {
    int n = static_cast<int>(textLength(text));
    int len = length();
    // An empty or null text is never found, which also keeps the accesses to text[0] and text[n -
    // 1] valid.
    if (n == 0 || n > len)
        return -1;
    if (start < 0)
        start = 0;
    for (int i = start; i < len; ++i) {
        if (!sameChar(m_text[i], text[0], caseSensitive))
            continue;
        // Later starts have even less room than this one, so the search can end here.
        if (i + n - 1 >= len)
            return -1;
        if (!sameChar(m_text[i + n - 1], text[n - 1], caseSensitive))
            continue;
        int k = 1;
        while (k < n - 1 && sameChar(m_text[i + k], text[k], caseSensitive))
            ++k;
        // First and last character are already checked, so only the middle counts. For texts of
        // one or two characters there is no middle, and k = 1 is enough at once.
        if (k >= n - 1)
            return i;
    }
    return -1;
}

int marlString::indexOfString(const marlString& other, int start, bool caseSensitive) const {
    return indexOf(other.c_str(), start, caseSensitive);
}

int marlString::findAll(const wchar_t* text, std::vector<int>& positions, bool caseSensitive) const {
    positions.clear();
    if (!text || !*text)
        return 0;
    // The search resumes one character after each hit, so overlapping hits are reported too: "aa"
    // in "aaa" is found at 0 and 1.
    for (int p = indexOf(text, 0, caseSensitive); p >= 0; p = indexOf(text, p + 1, caseSensitive))
        positions.push_back(p);
    return static_cast<int>(positions.size());
}

bool marlString::startsWith(const wchar_t* text, bool caseSensitive) const {
    size_t n = textLength(text);
    // An empty text is not a prefix of anything here, unlike the usual convention; endsWith and
    // contains treat it the same way.
    if (n == 0 || n > m_text.size())
        return false;
    for (size_t i = 0; i < n; ++i) {
        if (!sameChar(m_text[i], text[i], caseSensitive))
            return false;
    }
    return true;
}

bool marlString::endsWith(const wchar_t* text, bool caseSensitive) const {
    size_t n = textLength(text);
    if (n == 0 || n > m_text.size())
        return false;
    // Cannot wrap below zero, as longer texts were turned away above.
    size_t offset = m_text.size() - n;
    for (size_t i = 0; i < n; ++i) {
        if (!sameChar(m_text[offset + i], text[i], caseSensitive))
            return false;
    }
    return true;
}

bool marlString::contains(const wchar_t* text, bool caseSensitive) const {
    return indexOf(text, 0, caseSensitive) >= 0;
}

// ---- editing --------------------------------------------------------------------------------

marlString& marlString::operator+=(const marlString& other) {
    m_text += other.m_text;
    return *this;
}

marlString& marlString::operator+=(const wchar_t* text) {
    if (text)
        m_text += std::wstring(text);
    return *this;
}

marlString& marlString::operator+=(wchar_t c) {
    // A NUL is dropped, so an append cannot end the text early.
    if (c)
        m_text += c;
    return *this;
}

marlString& marlString::toUpper() {
    for (auto& c : m_text)
        c = foldUpper(c);
    return *this;
}

marlString& marlString::toLower() {
    for (auto& c : m_text)
        c = foldLower(c);
    return *this;
}

marlString& marlString::capitalize() {
    // The rest is lowered first, so "hELLO wORLD" becomes "Hello world": only the first letter of
    // the whole text is raised.
    toLower();
    if (!m_text.empty())
        m_text[0] = foldUpper(m_text[0]);
    return *this;
}

marlString& marlString::trimLeft() {
    // Only spaces are trimmed; tabs and line breaks stay.
    size_t first = m_text.find_first_not_of(L' ');
    if (first == std::wstring::npos)
        m_text.clear();
    else
        m_text.erase(0, first);
    return *this;
}

marlString& marlString::trim() {
    size_t last = m_text.find_last_not_of(L' ');
    if (last == std::wstring::npos) {
        m_text.clear();
        return *this;
    }
    m_text.erase(last + 1);
    return trimLeft();
}

marlString& marlString::padLeft(int width, wchar_t fill) {
    // The fill goes in front of the whole text, so 7 at width 3 with '0' becomes "007". A text
    // already as wide or wider is left whole.
    if (width >= 1 && length() < width)
        m_text.insert(0, static_cast<size_t>(width - length()), fill);
    return *this;
}

marlString& marlString::padRight(int width, wchar_t fill) {
    if (width >= 1 && length() < width)
        m_text.append(static_cast<size_t>(width - length()), fill);
    return *this;
}

marlString& marlString::replace(const wchar_t* oldText, const wchar_t* newText) {
    // The search ignores ASCII case. An empty new text deletes the hits, whereas a null one
    // changes nothing. Neither text may point into this string, because both are read again after
    // it has changed.
    if (!oldText || !newText || !*oldText)
        return *this;
    const int oldLen = static_cast<int>(std::wcslen(oldText));
    const int newLen = static_cast<int>(std::wcslen(newText));
    if (oldLen > length())
        return *this;
    if (oldLen == length()) {
        if (equalsIgnoreCaseChars(oldText))
            m_text = newText;
        return *this;
    }
    // Searching again from the start would never end when the new text holds the old one:
    // then the search resumes after the inserted text.
    const bool newHoldsOld = marlString(newText).indexOf(oldText, 0, false) >= 0;
    // Two traces: removing "ab" from "aabb" leaves "ab", which is found by stepping back and
    // removed as well, so the result is empty. Replacing "a" by "aa" in "aba" resumes after each
    // insertion and ends with "aabaa".
    int from = 0;
    for (int p = indexOf(oldText, from, false); p >= 0; p = indexOf(oldText, from, false)) {
        m_text.replace(static_cast<size_t>(p), static_cast<size_t>(oldLen), newText);
        // No occurrence started before p, so a new one can begin no earlier than p - oldLen + 1;
        // resuming there gives the same result as searching again from position 0.
        from = newHoldsOld ? p + newLen : std::max(0, p - oldLen + 1);
    }
    return *this;
}

marlString& marlString::applyMask(const marlString& mask) {
    std::wstring result = mask.m_text;
    // Places that no input reaches show as spaces, so the result has the length of the mask: "1"
    // in "##/##" gives "1 /  ".
    for (auto& c : result) {
        if (c == L'#' || c == L'*')
            c = L' ';
    }
    size_t i = 0, j = 0;
    while (j < m_text.size() && i < mask.m_text.size()) {
        wchar_t m = mask.m_text[i];
        if (m == L'#') {
            if (iswdigit_l(static_cast<wint_t>(m_text[j]), classicLocale())) {
                result[i++] = m_text[j];
            }
            // '#' takes digits only and passes over other characters, while '*' takes any
            // character. Literals in the mask consume no input: "12-34" in "##/##" gives "12/34",
            // the dash being skipped at the third '#'. Input beyond the end of the mask is
            // dropped.
            ++j;
        } else if (m == L'*') {
            result[i++] = m_text[j++];
        } else {
            ++i;
        }
    }
    m_text = result;
    return *this;
}

// ---- new strings ----------------------------------------------------------------------------

marlString marlString::left(int n) const {
    if (m_text.empty() || n < 1)
        return marlString();
    return marlString(m_text.substr(0, static_cast<size_t>(n)));
}

marlString marlString::right(int n) const {
    if (m_text.empty() || n < 1)
        return marlString();
    if (n >= length())
        return *this;
    return marlString(m_text.substr(m_text.size() - static_cast<size_t>(n)));
}

marlString marlString::mid(int start, int count) const {
    if (m_text.empty() || count == 0 || start < 0 || start >= length())
        return marlString();
    // A negative count, or one that reaches past the end, means everything from start on.
    if (count < 0 || start + count > length())
        return marlString(m_text.substr(static_cast<size_t>(start)));
    return marlString(m_text.substr(static_cast<size_t>(start), static_cast<size_t>(count)));
}

marlString marlString::stripLeadingZeros() {
    // This trims the string itself as well as the result. "  0012 " gives "12", and a text of only
    // zeros gives an empty string.
    trim();
    size_t first = m_text.find_first_not_of(L'0');
    marlString result(first == std::wstring::npos ? std::wstring() : m_text.substr(first));
    result.trim();
    return result;
}

void marlString::tokenize(std::vector<marlString>& out, const marlString& delimiters) const {
    out.clear();
    if (delimiters.isEmpty()) {
        out.push_back(*this);
        return;
    }
    if (m_text.empty())
        return;
    auto isDelimiter = [&](wchar_t c) { return delimiters.m_text.find(c) != std::wstring::npos; };
    marlString token;
    for (size_t i = 0; i < m_text.size(); ++i) {
        if (!isDelimiter(m_text[i])) {
            token += m_text[i];
            continue;
        }
        // A run of delimiters counts as one, and an empty token is kept only at the front:
        // ",a,,b," with "," gives "", "a" and "b".
        out.push_back(token);
        token.m_text.clear();
        while (i + 1 < m_text.size() && isDelimiter(m_text[i + 1]))
            ++i;
    }
    if (!token.isEmpty())
        out.push_back(token);
}

void marlString::split(std::vector<marlString>& out, const marlString& delimiter) const {
    out.clear();
    if (delimiter.isEmpty()) {
        out.push_back(*this);
        return;
    }
    if (m_text.empty())
        return;
    std::vector<int> hits;
    // The delimiter is matched as a whole and without regard to ASCII case, unlike in tokenize,
    // where each of its characters separates.
    if (findAll(delimiter.c_str(), hits, false) == 0) {
        out.push_back(*this);
        return;
    }
    const int n = delimiter.length();
    out.push_back(mid(0, hits[0]));
    for (size_t k = 0; k < hits.size(); ++k) {
        int from = hits[k] + n;
        int to = k + 1 < hits.size() ? hits[k + 1] : length();
        // Empty pieces are kept: "a;;b" gives "a", "" and "b", and "a;" gives "a" and "".
        // Overlapping hits make from larger than to, which also gives an empty piece.
        out.push_back(to > from ? mid(from, to - from) : marlString());
    }
}

// ---- numbers --------------------------------------------------------------------------------

int marlString::toInt() const {
    return static_cast<int>(
        parseInteger(m_text, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

long marlString::toLong() const {
    // Goes through toInt, so the result is clamped to the 32-bit range even where long has 64
    // bits.
    return toInt();
}

int64_t marlString::toInt64() const {
    return parseInteger(m_text, std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max());
}

double marlString::toDouble(int decimals) const {
    if (m_text.empty())
        return 0.0;
    double value = wcstod_l(m_text.c_str(), nullptr, classicLocale());
    // Rounds by printing and reading back, so the number equals its displayed text: "2.675" with
    // two decimals gives 2.68. The -1 in the inner call ends the recursion.
    if (decimals >= 0)
        value = fromDouble(value, decimals).toDouble(-1);
    return value;
}

std::string marlString::toUtf8() const {
    return m_text.empty() ? std::string() : wstringToUtf8(m_text);
}

// ---- free functions -------------------------------------------------------------------------

marlString operator+(const marlString& a, const marlString& b) {
    marlString s(a);
    s += b;
    return s;
}

marlString operator+(const marlString& a, const wchar_t* b) {
    marlString s(a);
    s += b;
    return s;
}

marlString operator+(const wchar_t* a, const marlString& b) {
    // A null text on the left counts as empty.
    marlString s(a);
    s += b;
    return s;
}

marlString operator+(const marlString& a, wchar_t c) {
    marlString s(a);
    s += c;
    return s;
}

marlString operator+(wchar_t c, const marlString& a) {
    marlString s = marlString::fromChar(c);
    s += a;
    return s;
}

std::wstring utf8ToWide(const std::string& text) {
    std::wstring out;
    // Each wide character uses up at least one byte, so the byte count is enough room.
    out.reserve(text.size());
    appendUtf8Decoded(out, text.data(), text.size());
    return out;
}

void appendUtf8(std::string& out, char32_t cp) {
    // Surrogate halves and values past the last code point have no valid UTF-8 form, so U+FFFD is
    // written in their place.
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        cp = 0xFFFD;
    // The lead byte marks the length and each following byte carries six bits: U+20AC becomes E2
    // 82 AC.
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::string wstringToUtf8(const std::wstring& text) {
    std::string out;
    out.reserve(text.size());
    for (wchar_t c : text) {
        if (c == 0)
            break;
        // A wchar_t has 32 bits on Linux and holds a whole code point, so no surrogate pairs are
        // joined here.
        appendUtf8(out, static_cast<char32_t>(c));
    }
    return out;
}

bool isLetterOrDigit(wchar_t c) {
    return isUnicodeLetterOrDigit(c);
}

bool isDigit(wchar_t c) {
    return iswdigit_l(static_cast<wint_t>(c), classicLocale()) || (c >= L'0' && c <= L'9');
}

bool isPrintableChar(wchar_t c) {
    // Controls (C0, DEL, C1), surrogate halves and values past the last code point are no text.
    if (c < 0x20 || (c >= 0x7f && c <= 0x9f) || (c >= 0xd800 && c <= 0xdfff) || c > 0x10ffff)
        return false;
    // Without the UTF-8 locale, whatever passed the check above counts as printable.
    if (c < 0x80 || unicodeLocale() == nullptr)
        return true;
    return iswprint_l(static_cast<wint_t>(c), unicodeLocale()) != 0;
}

wchar_t toUpperChar(wchar_t c) {
    return foldUpper(c);
}

wchar_t toUnicodeUpper(wchar_t c) {
    // Unlike toUpperChar, this also raises letters beyond ASCII, such as 'é' to 'É', provided the
    // UTF-8 locale is there.
    if (c < 0x80 || unicodeLocale() == nullptr)
        return foldUpper(c);
    return static_cast<wchar_t>(towupper_l(static_cast<wint_t>(c), unicodeLocale()));
}

wchar_t toUnicodeLower(wchar_t c) {
    if (c < 0x80 || unicodeLocale() == nullptr)
        return foldLower(c);
    return static_cast<wchar_t>(towlower_l(static_cast<wint_t>(c), unicodeLocale()));
}

wchar_t toLowerChar(wchar_t c) {
    return foldLower(c);
}

double roundToDecimals(double value, int decimals) {
    // Outside 1 to 22 decimals the value comes back unrounded, as do infinities and NaN; with zero
    // decimals the rounding is left to the caller.
    if (decimals < 1 || decimals > 22 || !std::isfinite(value))
        return value;
    // Negative zero compares equal too and comes back as plain 0.0.
    if (value == 0.0)
        return 0.0;
    double p = 1.0; // 10^decimals, exact up to 10^22
    for (int i = 0; i < decimals; ++i)
        p *= 10.0;
    // kept / 10^decimals, the double nearest to that decimal.
    auto result = [&](double kept) {
        const double rounded = kept / p;
        // The sign, dropped for the calculation, is put back here, except on a zero, so that
        // -0.001 does not print as "-0.00".
        return rounded == 0.0 ? 0.0 : (value < 0 ? -rounded : rounded);
    };
    // Away from a half the binary value rounds as its decimal does; the decimal digits are looked
    // at only near one, where the binary form may lie on the wrong side.
    const double scaled = std::fabs(value) * p;
    // Below 1e9 neighbouring doubles lie at most about 1.2e-7 apart, so the margin of 1e-6 covers
    // the error of the multiplication. 3.14159 with two decimals gives 314.159, whose fraction is
    // far from a half, and so 3.14.
    if (scaled < 1e9) {
        const double whole = std::floor(scaled);
        const double fraction = scaled - whole;
        if (std::fabs(fraction - 0.5) > 1e-6)
            return result(fraction > 0.5 ? whole + 1.0 : whole);
    }
    // The decimal a person reads is the value to 15 significant digits: a computed 1.45 x 10 %
    // is 0.14499999999999999 in binary and 0.145 to the reader, so it rounds up.
    constexpr int kDigits = 15;
    char text[64];
    const auto written =
        std::to_chars(text, text + sizeof text, std::fabs(value), std::chars_format::scientific, kDigits - 1);
    if (written.ec != std::errc())
        return value;
    // text is "d.dddddddddddddde[+-]x": the first digit has the place 10^exponent.
    char digits[kDigits];
    int count = 0;
    const char* at = text;
    for (; at < written.ptr && *at != 'e'; ++at)
        if (*at >= '0' && *at <= '9' && count < kDigits)
            digits[count++] = *at;
    // from_chars does not accept a plus sign, so it is stepped over; a minus sign is left for it
    // to read.
    int exponent = 0;
    std::from_chars(at + 1 + (at[1] == '+' ? 1 : 0), written.ptr, exponent);
    // The last digit kept has the place 10^-decimals.
    const int last = exponent + decimals;
    // No digit would be left after the last one kept, so there is nothing to round by; this also
    // keeps digits[last + 1] inside the array.
    if (last >= count - 1)
        return value;
    if (last < -1)
        return 0.0;
    // 0.145 with two decimals has exponent -1 and last = 1: the digits 1 and 4 give 14, the next
    // digit 5 raises it to 15, and the result is 0.15. With last = -1 nothing is kept and the
    // first digit alone decides: 0.05 with one decimal gives 0.1.
    long long kept = 0;
    for (int i = 0; i <= last; ++i)
        kept = kept * 10 + (digits[i] - '0');
    if (digits[last + 1] >= '5')
        ++kept;
    return result(static_cast<double>(kept));
}
