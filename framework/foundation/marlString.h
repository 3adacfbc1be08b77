// The one text type of the system, and the root of the framework's value types.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Root of every framework value type. The two tests compare identity, never content.
class marlObject {
public:
    marlObject() = default;
    marlObject(const marlObject&) = default;
    marlObject& operator=(const marlObject&) = default;
    virtual ~marlObject() = default;

    bool equals(const marlObject* other) const { return other == this; }
    bool isSameObject(const marlObject* other) const { return this == other; }

    int getObjectTag() const { return m_objectTag; }
    void setObjectTag(int tag) { m_objectTag = tag; }

private:
    int m_objectTag = 0;
};

class marlString : public marlObject {
public:
    marlString();
    marlString(const marlString& other);
    marlString(marlString&& other) noexcept;
    marlString(const wchar_t* text);
    explicit marlString(const std::wstring& text);
    ~marlString() override;

    marlString& operator=(const marlString& other);
    marlString& operator=(marlString&& other) noexcept;
    marlString& operator=(const wchar_t* text);
    void assign(const wchar_t* text);
    marlString& assignChar(wchar_t c);
    marlString& assignRepeated(wchar_t c, int n);
    marlString& assignUtf8(const std::string& text);
    // The same for `size` bytes (a NUL among them ends the text), decoded into this string's
    // own storage.
    marlString& assignUtf8(const char* text, size_t size);
    // printf-style; %s and %c take wide arguments as on Windows. At most 8,095 characters.
    marlString& format(const wchar_t* fmt, ...);

    static marlString fromChar(wchar_t c);
    static marlString fromInt(int value);
    static marlString fromLong(long value);
    static marlString fromInt64(int64_t value);
    static marlString fromDouble(double value, int decimals);
    static marlString fromUtf8(const std::string& text);
    marlString& setIntPadded(int value, int width, wchar_t fill);
    marlString& setLongPadded(long value, int width, wchar_t fill);
    marlString& setDoublePadded(double value, int decimals, int width, wchar_t fill);

    int length() const { return static_cast<int>(m_text.size()); }
    bool isEmpty() const { return m_text.empty(); }
    const wchar_t* c_str() const { return m_text.c_str(); }
    const std::wstring& str() const { return m_text; }
    int charAt(int i) const;
    wchar_t getCharAt(int i) const;
    int upperCharAt(int i) const;
    bool isLetterOrDigitAt(int i) const;
    void setCharAt(int i, wchar_t c);
    marlString& deleteCharAt(int i);
    marlString& insertChar(int i, wchar_t c);

    bool equalsIgnoreCase(const marlString& other) const;
    bool equalsIgnoreCaseChars(const wchar_t* text) const;
    int compareChars(const wchar_t* text) const;
    int compare(const marlString& other) const;
    int compareIgnoreCaseChars(const wchar_t* text) const;
    int compareIgnoreCase(const marlString& other) const;

    int indexOf(const wchar_t* text, int start, bool caseSensitive) const;
    int indexOfString(const marlString& other, int start, bool caseSensitive) const;
    int findAll(const wchar_t* text, std::vector<int>& positions, bool caseSensitive) const;
    bool startsWith(const wchar_t* text, bool caseSensitive) const;
    bool endsWith(const wchar_t* text, bool caseSensitive) const;
    bool contains(const wchar_t* text, bool caseSensitive) const;

    marlString& operator+=(const marlString& other);
    marlString& operator+=(const wchar_t* text);
    marlString& operator+=(wchar_t c);
    marlString& toUpper();
    marlString& toLower();
    marlString& capitalize();
    marlString& trimLeft();
    marlString& trim();
    marlString& padLeft(int width, wchar_t fill);
    marlString& padRight(int width, wchar_t fill);
    marlString& replace(const wchar_t* oldText, const wchar_t* newText);
    marlString& applyMask(const marlString& mask);

    marlString left(int n) const;
    marlString right(int n) const;
    marlString mid(int start, int count) const;
    marlString stripLeadingZeros();
    void tokenize(std::vector<marlString>& out, const marlString& delimiters) const;
    void split(std::vector<marlString>& out, const marlString& delimiter) const;

    int toInt() const;
    long toLong() const;
    int64_t toInt64() const;
    double toDouble(int decimals) const;

    std::string toUtf8() const;

    // Ordinary equality ignores case, as everywhere in the system.
    bool operator==(const marlString& other) const { return equalsIgnoreCase(other); }
    bool operator==(const wchar_t* text) const { return equalsIgnoreCaseChars(text); }

private:
    void reserveDefault();
    std::wstring m_text;
};

marlString operator+(const marlString& a, const marlString& b);
marlString operator+(const marlString& a, const wchar_t* b);
marlString operator+(const wchar_t* a, const marlString& b);
marlString operator+(const marlString& a, wchar_t c);
marlString operator+(wchar_t c, const marlString& a);

std::wstring utf8ToWide(const std::string& text);
std::string wstringToUtf8(const std::wstring& text);
// Appends one character as UTF-8; a surrogate or a value past U+10FFFF becomes U+FFFD.
void appendUtf8(std::string& out, char32_t cp);

bool isLetterOrDigit(wchar_t c);
bool isDigit(wchar_t c);
bool isPrintableChar(wchar_t c);
wchar_t toUpperChar(wchar_t c);
wchar_t toLowerChar(wchar_t c);
// The letter's other case by Unicode (the C.UTF-8 case functions), whatever the user's locale:
// every letter alike, "Œ" as "É". The character itself where it has none.
wchar_t toUnicodeUpper(wchar_t c);
wchar_t toUnicodeLower(wchar_t c);
// The one rounding of money and measures: halves away from zero on the decimal value that the
// double stands for (its 15 significant digits), so 0.145 gives 0.15 although its binary form
// lies just below. Fewer than 1 decimal leaves the value as it is.
double roundToDecimals(double value, int decimals);

// Stored-value cipher wrappers: replace the argument with its cipher (or plain) form.
marlString encryptText(marlString& text);
marlString decryptText(marlString& text);
