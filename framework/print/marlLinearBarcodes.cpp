/*
 * Turns text into bar patterns for Code 128, Code 39, Code 93, UPC-E, Codabar, Interleaved 2 of 5,
 * MSI and Plessey, and draws such patterns. An encoder checks the text, adds check symbols where
 * asked or required, and joins the element widths into one string; text it cannot carry makes it
 * return 0 with the output untouched. The first character of a pattern is a spacer that measuring
 * and drawing skip, and from index 1 on bars and spaces take turns, bars at the odd indexes. Each
 * encoder must keep that alternation across its symbols, or bars would be drawn as spaces.
 */
#include "marlLinearBarcodes.h"

#include "marlDrawable.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Element widths of the 107 Code 128 symbols (bar first); the stop has a seventh element.
const char* const kCode128Patterns[107] = {
    "212222", "222122", "222221", "121223", "121322", "131222", "122213", "122312", "132212", "221213",
    "221312", "231212", "112232", "122132", "122231", "113222", "123122", "123221", "223211", "221132",
    "221231", "213212", "223112", "312131", "311222", "321122", "321221", "312212", "322112", "322211",
    "212123", "212321", "232121", "111323", "131123", "131321", "112313", "132113", "132311", "211313",
    "231113", "231311", "112133", "112331", "132131", "113123", "113321", "133121", "313121", "211331",
    "231131", "213113", "213311", "213131", "311123", "311321", "331121", "312113", "312311", "332111",
    "314111", "221411", "431111", "111224", "111422", "121124", "121421", "141122", "141221", "112214",
    "112412", "122114", "122411", "142112", "142211", "241211", "221114", "413111", "241112", "134111",
    "111242", "121142", "121241", "114212", "124112", "124211", "411212", "421112", "421211", "212141",
    "214121", "412121", "111143", "111341", "131141", "114113", "114311", "411113", "411311", "113141",
    "114131", "311141", "411131", "211412", "211214", "211232", "2331112"};

// These values are also indexes into kCode128Patterns, so control symbols travel in the same list
// as data and count in the check sum like them.
enum Code128Value {
    kShift = 98,
    kCodeC = 99,
    kCodeB = 100,
    kCodeA = 101,
    kStartA = 103,
    kStartB = 104,
    kStartC = 105,
    kStop = 106
};
// None is only an answer of askedSet, for text that sets A and B can both carry; the encoder then
// settles on B.
enum class CodeSet { None, A, B, C };

bool isDigitByte(unsigned char c) {
    return c >= '0' && c <= '9';
}

// The set that the text asks for from position on: the first control byte asks for A, the first
// small letter (96 to 127) for B.
CodeSet askedSet(const unsigned char* text) {
    for (; *text; ++text) {
        if (*text < 32)
            return CodeSet::A;
        if (*text >= 96 && *text <= 127)
            return CodeSet::B;
    }
    return CodeSet::None;
}

// Six elements to a symbol keep the alternation: every symbol starts with a bar again. The stop's
// seventh element closes the code with a bar.
std::string patternFromValues(const std::vector<int>& values) {
    std::string pattern = "0";
    for (int value : values)
        pattern += kCode128Patterns[value];
    return pattern;
}

// Expects the start symbol at index 0; it counts once and each later value is multiplied by its
// position. For "A" in set B the values are 104 and 33, the sum is 137, and 137 % 103 gives the
// check value 34.
void appendCheckAndStop(std::vector<int>& values) {
    long sum = values[0];
    for (size_t i = 1; i < values.size(); ++i)
        sum += static_cast<long>(i) * values[i];
    values.push_back(static_cast<int>(sum % 103));
    values.push_back(kStop);
}

// Patterns are plain ASCII, so the conversion keeps one wide character per element. The constant 1
// lets encoders return the result directly as their success.
int finish(const std::string& pattern, marlString& out) {
    out = marlString(utf8ToWide(pattern));
    return 1;
}

// Code 39: wide element positions of the nine elements, 'w' wide and 'n' narrow.
const char kCode39Chars[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%";
const char* const kCode39Patterns[44] = {
    "nnnwwnwnn", "wnnwnnnnw", "nnwwnnnnw", "wnwwnnnnn", "nnnwwnnnw", "wnnwwnnnn", "nnwwwnnnn", "nnnwnnwnw",
    "wnnwnnwnn", "nnwwnnwnn", "wnnnnwnnw", "nnwnnwnnw", "wnwnnwnnn", "nnnnwwnnw", "wnnnwwnnn", "nnwnwwnnn",
    "nnnnnwwnw", "wnnnnwwnn", "nnwnnwwnn", "nnnnwwwnn", "wnnnnnnww", "nnwnnnnww", "wnwnnnnwn", "nnnnwnnww",
    "wnnnwnnwn", "nnwnwnnwn", "nnnnnnwww", "wnnnnnwwn", "nnwnnnwwn", "nnnnwnwwn", "wwnnnnnnw", "nwwnnnnnw",
    "wwwnnnnnn", "nwnnwnnnw", "wwnnwnnnn", "nwwnwnnnn", "nwnnnnwnw", "wwnnnnwnn", "nwwnnnwnn", "nwnwnwnnn",
    "nwnwnnnwn", "nwnnnwnwn", "nnnwnwnwn", "nwnnwnwnn"};
// One past the 43 characters of kCode39Chars, so no character of the data can produce it.
const int kCode39Star = 43;

// Narrow one module, wide three.
std::string wideNarrow(const char* elements) {
    std::string widths;
    for (const char* p = elements; *p; ++p)
        widths += (*p == 'w') ? '3' : '1';
    return widths;
}

// Code 93: symbols 0 to 42 are the characters, then ($), (%), (/), (+) and start/stop.
const char kCode93Chars[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%";
const char* const kCode93Patterns[48] = {
    "131112", "111213", "111312", "111411", "121113", "121212", "121311", "111114", "131211", "141111",
    "211113", "211212", "211311", "221112", "221211", "231111", "112113", "112212", "112311", "122112",
    "132111", "111123", "111222", "111321", "121122", "131121", "212112", "212211", "211122", "211221",
    "221121", "222111", "112122", "112221", "122121", "123111", "121131", "311112", "311211", "321111",
    "112131", "113121", "211131", "121221", "312111", "311121", "122211", "111141"};
// These follow the 43 characters of kCode93Chars, so code93Index never returns one of them for a
// plain character.
enum { kShiftDollar = 43, kShiftPercent = 44, kShiftSlash = 45, kShiftPlus = 46, kCode93StartStop = 47 };

// strchr also finds the terminating zero of the table, hence the test of c itself.
int code93Index(char c) {
    const char* found = std::strchr(kCode93Chars, c);
    return (found && c) ? static_cast<int>(found - kCode93Chars) : -1;
}

// The full-ASCII form of a byte that is not one of the 43 characters: a shift symbol and a
// character.
void code93Pair(unsigned char c, int& shift, char& letter) {
    // The caller has already dealt with the 43 plain characters, so the digits within 33 to 58
    // never arrive here. For example "a" (97) becomes the plus shift with "A", and ":" (58) the
    // slash shift with "Z".
    if (c >= 1 && c <= 26) {
        shift = kShiftDollar;
        letter = static_cast<char>('A' + c - 1);
    } else if (c >= 27 && c <= 31) {
        shift = kShiftPercent;
        letter = static_cast<char>('A' + c - 27);
    } else if (c >= 33 && c <= 58) {
        shift = kShiftSlash;
        letter = static_cast<char>('A' + c - 33);
    } else if (c >= 59 && c <= 63) {
        shift = kShiftPercent;
        letter = static_cast<char>('F' + c - 59);
    } else if (c == 64) {
        shift = kShiftPercent;
        letter = 'V';
    } else if (c >= 91 && c <= 95) {
        shift = kShiftPercent;
        letter = static_cast<char>('K' + c - 91);
    } else if (c == 96) {
        shift = kShiftPercent;
        letter = 'W';
    } else if (c >= 97 && c <= 122) {
        shift = kShiftPlus;
        letter = static_cast<char>('A' + c - 97);
    } else { // 123 to 127
        shift = kShiftPercent;
        letter = static_cast<char>('P' + c - 123);
    }
}

// Weights count up from 1 at the right end and start over after maxWeight. For "AB", symbols 10
// and 11, the first check is 1 * 11 + 2 * 10 = 31; the second, taken over 10, 11 and 31, is 31 +
// 22 + 30 = 83, and 83 % 47 = 36.
int code93Check(const std::vector<int>& symbols, int maxWeight) {
    long sum = 0;
    int weight = 1;
    for (size_t i = symbols.size(); i-- > 0;) {
        sum += static_cast<long>(weight) * symbols[i];
        weight = weight == maxWeight ? 1 : weight + 1;
    }
    return static_cast<int>(sum % 47);
}

// UPC/EAN digit patterns of set L (space first); set G is each of them reversed.
const char* const kUpcLeft[10] = {"3211", "2221", "2122", "1411", "1132",
                                  "1231", "1114", "1312", "1213", "3112"};
// Parities of the six UPC-E digits for number system 0, by check digit ('O' set L, 'E' set G);
// number system 1 takes the opposite ones.
const char* const kUpcEParity[10] = {"EEEOOO", "EEOEOO", "EEOOEO", "EEOOOE", "EOEEOO",
                                     "EOOEEO", "EOOOEE", "EOEOEO", "EOEOOE", "EOOEOE"};

// Reads exactly eleven digits, which expandUpcE always supplies for six. For "01234500006" the sum
// is 12 * 3 + 9 = 45 and the check digit 5. The outer remainder turns a 10 into 0 when the sum
// ends in 0.
int upcCheckOfEleven(const std::string& digits) {
    int sum = 0;
    for (int i = 0; i < 11; ++i)
        sum += (digits[i] - '0') * ((i % 2 == 0) ? 3 : 1);
    return (10 - sum % 10) % 10;
}

// The UPC-A number of a number system and six UPC-E digits.
std::string expandUpcE(char numberSystem, const std::string& d) {
    std::string a(1, numberSystem);
    // The last of the six digits tells where the dropped zeros belong, and each branch yields
    // eleven digits. "123456" in number system 0 ends in 6 and takes the default branch: 0, 12345,
    // 0000, 6.
    switch (d[5]) {
    case '0':
    case '1':
    case '2':
        a += d.substr(0, 2) + d[5] + "0000" + d.substr(2, 3);
        break;
    case '3':
        a += d.substr(0, 3) + "00000" + d.substr(3, 2);
        break;
    case '4':
        a += d.substr(0, 4) + "00000" + d[4];
        break;
    default:
        a += d.substr(0, 5) + "0000" + d[5];
        break;
    }
    return a;
}

// Codabar: the seven elements of "0123456789-$:/.+ABCD", by value; T, N, * and E are A, B, C
// and D written otherwise and share their values 16 to 19.
const char kCodabarChars[] = "0123456789-$:/.+ABCD";
const char* const kCodabarPatterns[20] = {"nnnnnww", "nnnnwwn", "nnnwnnw", "wwnnnnn", "nnwnnwn",
                                          "wnnnnwn", "nwnnnnw", "nwnnwnn", "nwwnnnn", "wnnwnnn",
                                          "nnnwwnn", "nnwwnnn", "wnnnwnw", "wnwnnnw", "wnwnwnn",
                                          "nnwnwnw", "nnwwnwn", "nwnwnnw", "nnnwnww", "nnnwwwn"};

// The value of a Codabar character (0 to 19), -1 for one outside the set.
int codabarValue(char c) {
    if (c >= 'a' && c <= 'z')
        c = static_cast<char>(c - 'a' + 'A');
    switch (c) {
    case 'T':
        return 16;
    case 'N':
        return 17;
    case '*':
        return 18;
    case 'E':
        return 19;
    default:
        break;
    }
    const char* found = std::strchr(kCodabarChars, c);
    return (found && c) ? static_cast<int>(found - kCodabarChars) : -1;
}

// Holds because A to D are the last four characters of kCodabarChars, after sixteen data
// characters.
bool isCodabarStartStop(int value) {
    return value >= 16;
}

const char* const kInterleavedPatterns[10] = {"nnwwn", "wnnnw", "nwnnw", "wwnnn", "nnwnw",
                                              "wnwnn", "nwwnn", "nnnww", "wnnwn", "nwnwn"};

int hexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

} // namespace

bool code128SymbolValues(const char* text, std::vector<int>& values) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text);
    const size_t length = std::strlen(text);
    // Bytes above 127 have no symbol here. The test runs first, so that a refusal leaves the
    // caller's list as it was.
    for (size_t i = 0; i < length; ++i)
        if (bytes[i] > 127)
            return false;
    values.clear();
    values.reserve(2 * length + 5);

    CodeSet set;
    // Set C packs two digits into one symbol, which pays at the start for four digits or for a
    // text of just two. "1234" becomes 105, 12, 34, then the check value 82 and the stop.
    const bool twoDigits = length == 2 && isDigitByte(bytes[0]) && isDigitByte(bytes[1]);
    const bool fourDigits = length >= 4 && isDigitByte(bytes[0]) && isDigitByte(bytes[1]) &&
                            isDigitByte(bytes[2]) && isDigitByte(bytes[3]);
    if (twoDigits || fourDigits)
        set = CodeSet::C;
    else
        set = askedSet(bytes) == CodeSet::A ? CodeSet::A : CodeSet::B;
    values.push_back(set == CodeSet::C ? kStartC : set == CodeSet::A ? kStartA : kStartB);

    size_t i = 0;
    while (i < length) {
        const unsigned char c = bytes[i];
        if (set == CodeSet::C) {
            if (i + 1 < length && isDigitByte(c) && isDigitByte(bytes[i + 1])) {
                values.push_back((c - '0') * 10 + (bytes[i + 1] - '0'));
                i += 2;
            } else {
                // No digit pair is left here, so set C ends. Nothing is consumed: the same byte is
                // encoded in the new set on the next turn, where the run is too short to lead back
                // to C.
                set = askedSet(bytes + i) == CodeSet::A ? CodeSet::A : CodeSet::B;
                values.push_back(set == CodeSet::A ? kCodeA : kCodeB);
            }
            continue;
        }
        size_t run = 0;
        while (i + run < length && isDigitByte(bytes[i + run]))
            ++run;
        // Within A or B a switch to C is made for runs of four digits or more. An odd run gives
        // its first digit to the current set, so that pairs remain: "A12345" becomes 104, 33, 17,
        // 99, 23, 45.
        if (run >= 4) {
            if (run % 2 == 1) {
                values.push_back(c - 32);
                ++i;
            }
            values.push_back(kCodeC);
            set = CodeSet::C;
        } else if (set == CodeSet::A && c >= 96) {
            // What follows decides between switching and shifting. If a small letter comes before
            // the next control byte, the set changes to B and this byte is encoded on the next
            // turn; otherwise a shift carries this one byte and set A stays. A tab, "a" and a tab
            // give 103, 73, 98, 65, 73.
            if (askedSet(bytes + i + 1) == CodeSet::B) {
                values.push_back(kCodeB);
                set = CodeSet::B;
            } else {
                values.push_back(kShift);
                values.push_back(c - 32);
                ++i;
            }
        } else if (set == CodeSet::B && c < 32) {
            // The mirror case: another control byte ahead of any small letter makes the change to
            // A worthwhile, otherwise one shifted symbol is enough.
            if (askedSet(bytes + i + 1) == CodeSet::A) {
                values.push_back(kCodeA);
                set = CodeSet::A;
            } else {
                values.push_back(kShift);
                values.push_back(c + 64);
                ++i;
            }
        } else {
            // Control bytes get here only in set A and bytes from 96 only in set B, the other
            // combinations having been handled above, so one expression serves both sets.
            values.push_back(c < 32 ? c + 64 : c - 32);
            ++i;
        }
    }
    // The 2 stands for the check and stop symbols added next. An excess is only reported; encoding
    // goes on, as the vector grows by itself.
    if (values.size() + 2 > 2 * length + 5)
        std::fputs("impossible: length is > allocated len\n", stderr);
    appendCheckAndStop(values);
    return true;
}

int encodeCode128(const char* text, marlString& out) {
    std::vector<int> values;
    if (!code128SymbolValues(text, values))
        return 0;
    return finish(patternFromValues(values), out);
}

// Stays in set B throughout: digits are not packed, and a control byte makes it fail instead of
// changing the set.
int encodeCode128B(const char* text, marlString& out) {
    std::vector<int> values{kStartB};
    for (const auto* p = reinterpret_cast<const unsigned char*>(text); *p; ++p) {
        if (*p < 32 || *p > 127)
            return 0;
        values.push_back(*p - 32);
    }
    appendCheckAndStop(values);
    return finish(patternFromValues(values), out);
}

int encodeCode128C(const char* text, marlString& out) {
    const size_t length = std::strlen(text);
    // Each symbol holds two digits, so an odd number of them is refused, not padded.
    if (length % 2 != 0)
        return 0;
    std::vector<int> values{kStartC};
    for (size_t i = 0; i < length; i += 2) {
        const auto a = static_cast<unsigned char>(text[i]);
        const auto b = static_cast<unsigned char>(text[i + 1]);
        if (!isDigitByte(a) || !isDigitByte(b))
            return 0;
        values.push_back((a - '0') * 10 + (b - '0'));
    }
    appendCheckAndStop(values);
    return finish(patternFromValues(values), out);
}

int encodeCode39(const char* text, marlString& out, int addCheck) {
    // "*" is the start and stop character and cannot stand in the data.
    std::string pattern = "0" + wideNarrow(kCode39Patterns[kCode39Star]);
    int sum = 0;
    for (const char* p = text; *p; ++p) {
        // Small letters are encoded as capitals, so a scan returns capitals.
        char c = *p;
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
        const char* found = std::strchr(kCode39Chars, c);
        if (!found || c == 0)
            return 0;
        const int value = static_cast<int>(found - kCode39Chars);
        sum += value;
        // A symbol starts and ends with a bar, so a narrow gap has to stand between two symbols to
        // keep the alternation.
        pattern += "1" + wideNarrow(kCode39Patterns[value]);
    }
    // The check is the sum of the character values without the stars: "AB" gives 10 + 11 = 21,
    // which is the symbol of "L".
    if (addCheck)
        pattern += "1" + wideNarrow(kCode39Patterns[sum % 43]);
    pattern += "1" + wideNarrow(kCode39Patterns[kCode39Star]);
    return finish(pattern, out);
}

int encodeCode93(const char* text, marlString& out, int addCheck) {
    std::vector<int> symbols;
    for (const auto* p = reinterpret_cast<const unsigned char*>(text); *p; ++p) {
        if (*p > 127)
            return 0;
        const int index = code93Index(static_cast<char>(*p));
        if (index >= 0) {
            symbols.push_back(index);
            continue;
        }
        int shift = 0;
        char letter = 'A';
        code93Pair(*p, shift, letter);
        // Shift and letter are two symbols of their own, and both count in the check sums.
        symbols.push_back(shift);
        symbols.push_back(code93Index(letter));
    }
    if (addCheck) {
        // The order matters: the second check also covers the first, which must already be in the
        // list.
        symbols.push_back(code93Check(symbols, 20));
        symbols.push_back(code93Check(symbols, 15));
    }
    std::string pattern = std::string("0") + kCode93Patterns[kCode93StartStop];
    for (int symbol : symbols)
        pattern += kCode93Patterns[symbol];
    pattern += kCode93Patterns[kCode93StartStop];
    // The symbols end with a space, so one more narrow bar is needed to close the last one.
    pattern += "1";
    return finish(pattern, out);
}

int encodeUpcE(const char* text, marlString& out) {
    std::string data(text);
    const size_t space = data.find(' ');
    // What follows a space is tested only for its length, 2 or 5, and then cut off; the pattern
    // holds the main number alone.
    if (space != std::string::npos) {
        const size_t addOn = data.size() - space - 1;
        if (addOn != 2 && addOn != 5)
            return 0;
        data.resize(space);
    }
    for (char c : data)
        if (!isDigitByte(static_cast<unsigned char>(c)))
            return 0;

    char numberSystem = '0';
    std::string six;
    int givenCheck = -1;
    // Accepted are six digits alone, with a number system before them, with a check digit after
    // them, or with both. Seven digits that begin with 0 or 1 are always read as number system and
    // six digits. "01234565" gives system 0, digits 123456 and check digit 5, which must match the
    // computed one.
    if (data.size() == 6) {
        six = data;
    } else if (data.size() == 7 && (data[0] == '0' || data[0] == '1')) {
        numberSystem = data[0];
        six = data.substr(1);
    } else if (data.size() == 7) {
        six = data.substr(0, 6);
        givenCheck = data[6] - '0';
    } else if (data.size() == 8 && (data[0] == '0' || data[0] == '1')) {
        numberSystem = data[0];
        six = data.substr(1, 6);
        givenCheck = data[7] - '0';
    } else {
        return 0;
    }
    const int check = upcCheckOfEleven(expandUpcE(numberSystem, six));
    if (givenCheck >= 0 && givenCheck != check)
        return 0;

    // The letter "a" is as wide as "1", but marks the guard bars, which drawBarPattern keeps at
    // full height when the digits' bars are shortened. The 9 is the skipped spacer.
    std::string pattern = "9a1a";
    const char* parity = kUpcEParity[check];
    for (int i = 0; i < 6; ++i) {
        // The check digit is not drawn itself; it shows in the choice of sets. With check digit 5
        // and number system 0 the parity begins with "E", so a first digit 1 is reversed from
        // "2221" to "1222"; number system 1 would leave it as it is.
        const bool odd = (parity[i] == 'O') == (numberSystem == '0');
        std::string widths = kUpcLeft[six[i] - '0'];
        if (!odd)
            widths = std::string(widths.rbegin(), widths.rend());
        pattern += widths;
    }
    pattern += "1a1a1a";
    return finish(pattern, out);
}

int encodeCodabar(const char* text, marlString& out, int addCheck) {
    std::vector<int> values;
    for (const char* p = text; *p; ++p) {
        const int value = codabarValue(*p);
        if (value < 0)
            return 0;
        values.push_back(value);
    }
    // Text that does not begin with a start character, empty text included, is framed with one at
    // both ends.
    if (values.empty() || !isCodabarStartStop(values.front())) {
        values.insert(values.begin(), 16); // A
        values.push_back(16);              // T
    }
    if (addCheck) {
        int sum = 0;
        for (int value : values)
            sum += value;
        // The check goes in front of the stop character and brings the sum of all values, start
        // and stop included, to a multiple of 16. "12" becomes 16, 1, 2, 16 with the sum 35, so
        // the check is 13.
        values.insert(values.end() - 1, (16 - sum % 16) % 16);
    }
    std::string pattern;
    // The seven elements begin and end with a bar, so each symbol brings a narrow gap in front of
    // it.
    for (int value : values)
        pattern += "1" + wideNarrow(kCodabarPatterns[value]);
    pattern[0] = '0'; // the first gap is the spacer
    return finish(pattern, out);
}

int encodeInterleaved2of5(const char* text, marlString& out, int addCheck) {
    std::string digits;
    for (const char* p = text; *p; ++p) {
        if (!isDigitByte(static_cast<unsigned char>(*p)))
            return 0;
        digits += *p;
    }
    if (addCheck) {
        int sum = 0;
        int weight = 3;
        for (size_t i = digits.size(); i-- > 0;) {
            sum += (digits[i] - '0') * weight;
            // Switches between 3 and 1, starting with 3 at the last digit. "123" sums to 9 + 2 + 3
            // = 14 and gets the check digit 6.
            weight = 4 - weight;
        }
        digits += static_cast<char>('0' + (10 - sum % 10) % 10);
    }
    // Digits are encoded in pairs, so an odd number gets a zero in front. This comes after the
    // check digit, which counts towards the length and has to stay last.
    if (digits.size() % 2 != 0)
        digits.insert(digits.begin(), '0');
    std::string pattern = "01111";
    for (size_t i = 0; i < digits.size(); i += 2) {
        const std::string bars = wideNarrow(kInterleavedPatterns[digits[i] - '0']);
        const std::string spaces = wideNarrow(kInterleavedPatterns[digits[i + 1] - '0']);
        // The first digit of a pair sets the five bars and the second the five spaces between
        // them.
        for (int k = 0; k < 5; ++k) {
            pattern += bars[k];
            pattern += spaces[k];
        }
    }
    pattern += "311";
    return finish(pattern, out);
}

int encodeMsi(const char* text, marlString& out, int addCheck) {
    // Only digits: any other byte would come out as some digit and scan as another number.
    std::string digits;
    for (const char* p = text; *p; ++p) {
        if (!isDigitByte(static_cast<unsigned char>(*p)))
            return 0;
        digits += *p;
    }
    if (addCheck) {
        int sum = 0;
        // Every second digit from the right, the last one first, is doubled and its two digits
        // added. "125" gives 10, so 1, then 2, then 2: the sum is 5 and the check digit 5.
        bool doubled = true;
        for (size_t i = digits.size(); i-- > 0;) {
            int d = digits[i] - '0';
            if (doubled) {
                d *= 2;
                d = d / 10 + d % 10;
            }
            sum += d;
            doubled = !doubled;
        }
        digits += static_cast<char>('0' + (10 - sum % 10) % 10);
    }
    std::string pattern = "031";
    for (char c : digits) {
        const int value = c - '0';
        // A bit is a bar and a space of four modules together, wide bar first for 1, and the
        // highest bit leads: 5 is 0101 and becomes "13311331".
        for (int bit = 3; bit >= 0; --bit)
            pattern += ((value >> bit) & 1) ? "31" : "13";
    }
    pattern += "131";
    return finish(pattern, out);
}

// The remainder of dividing the data bits, lowest bit of each digit first, by the generator. "1"
// gives the bits 1000 and the remainder "11101100". A character that is not hexadecimal gives an
// empty string, while empty text gives eight zeros.
std::string plesseyCrcBits(const char* text) {
    static const int kGenerator[9] = {1, 1, 1, 1, 0, 1, 0, 0, 1};
    std::vector<int> bits;
    for (const char* p = text; *p; ++p) {
        const int value = hexValue(*p);
        if (value < 0)
            return std::string();
        for (int bit = 0; bit < 4; ++bit)
            bits.push_back((value >> bit) & 1);
    }
    const size_t dataBits = bits.size();
    // The eight extra places take up the remainder; they also keep i + j within the vector when
    // the last data bit is divided.
    bits.resize(dataBits + 8, 0);
    // The generator starts with 1, so each step clears bit i and leaves the data part all zeros at
    // the end.
    for (size_t i = 0; i < dataBits; ++i)
        if (bits[i])
            for (int j = 0; j < 9; ++j)
                bits[i + j] ^= kGenerator[j];
    std::string crc;
    for (size_t i = dataBits; i < dataBits + 8; ++i)
        crc += bits[i] ? '1' : '0';
    return crc;
}

int encodePlessey(const char* text, marlString& out) {
    std::string pattern = "031311331";
    for (const char* p = text; *p; ++p) {
        const int value = hexValue(*p);
        if (value < 0)
            return 0;
        // The lowest bit comes first, as in plesseyCrcBits; the two must agree or the check would
        // not match the data.
        for (int bit = 0; bit < 4; ++bit)
            pattern += ((value >> bit) & 1) ? "31" : "13";
    }
    // All characters have passed the test above, so the result has its eight bits here.
    const std::string crc = plesseyCrcBits(text);
    std::fprintf(stderr, "CRC: %s\n", crc.c_str());
    for (char bit : crc)
        pattern += bit == '1' ? "31" : "13";
    pattern += "331311313";
    return finish(pattern, out);
}

// Digits mean widths 0 to 9, letters of either case 1 to 26. Any other character has no width and
// draws nothing, though it still takes a turn in the alternation.
int barElementWidth(wchar_t code) {
    if (code >= L'0' && code <= L'9')
        return code - L'0';
    if (code >= L'a' && code <= L'z')
        return code - L'a' + 1;
    if (code >= L'A' && code <= L'Z')
        return code - L'A' + 1;
    return 0;
}

// Gives the number of columns drawBarPattern covers, so room can be reserved before drawing.
int barPatternModules(const marlString& pattern) {
    int modules = 0;
    for (int i = 1; i < pattern.length(); ++i)
        modules += barElementWidth(pattern.getCharAt(i));
    return modules;
}

void drawBarPattern(marlDrawable* drawable, int x, int top, int bottom, const marlString& pattern,
                    marlRect& bounds, int shortDigits) {
    bounds.setX(x);
    bounds.setY(top);
    // The bottom row belongs to the bars, hence the 1.
    bounds.setHeight(bottom - top + 1);
    const marlColor black(0, 0, 0);
    const marlColor white(255, 255, 255);
    // Shortened bars reach three quarters of the height: from 0 to 100 they end at 75.
    const int digitBottom = top + (bottom - top) * 3 / 4;
    int column = x;
    for (int i = 1; i < pattern.length(); ++i) {
        const wchar_t code = pattern.getCharAt(i);
        const int width = barElementWidth(code);
        const bool isDigitCode = code >= L'0' && code <= L'9';
        // Only elements written as digits are shortened; those written as letters run to the
        // bottom.
        const int lineBottom = (shortDigits && isDigitCode) ? digitBottom : bottom;
        // A module is one pixel column. Spaces are painted too, in white, so the code does not
        // depend on what was on the surface before.
        for (int k = 0; k < width; ++k) {
            // A line leaves out its end point, so it runs one row further.
            drawable->drawLineWithColor(column, top, column, lineBottom + 1, (i % 2 == 1) ? black : white);
            ++column;
            bounds.setWidth(column - x);
        }
    }
}
