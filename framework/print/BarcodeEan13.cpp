#include "BarcodeEan13.h"

#include "marlDrawable.h"

#include <cstring>
#include <string>

namespace {

// The seven modules of each digit in the sets L, G and R.
const char* const kSetL[10] = {"0001101", "0011001", "0010011", "0111101", "0100011",
                               "0110001", "0101111", "0111011", "0110111", "0001011"};
const char* const kSetG[10] = {"0100111", "0110011", "0011011", "0100001", "0011101",
                               "0111001", "0000101", "0010001", "0001001", "0010111"};
const char* const kSetR[10] = {"1110010", "1100110", "1101100", "1000010", "1011100",
                               "1001110", "1010000", "1000100", "1001000", "1110100"};
// Parity of digits 3 to 7 by the first digit.
const char* const kFirstDigitParity[10] = {"OOOOO", "OEOEE", "OEEOE", "OEEEO", "EOOEE",
                                           "EEOOE", "EEEOO", "EOEOE", "EOEEO", "EEOEO"};

const char kUpcAStart[] = "0000000000000101";
const char kUpcACentre[] = "01010";
const char kUpcAEnd[] = "1010000000000000";

bool allDigits(const std::string& text) {
    if (text.empty())
        return false;
    for (char c : text)
        if (c < '0' || c > '9')
            return false;
    return true;
}

// The digits of a symbol of `dataDigits` digits and its check digit: the data with the check
// added, or the full number when its check digit is right; empty otherwise.
std::string checkedNumber(const char* text, size_t dataDigits) {
    const std::string given(text);
    if (!allDigits(given))
        return std::string();
    if (given.size() == dataDigits)
        return given + BarcodeEan13::checkDigit(marlString::fromUtf8(given));
    if (given.size() == dataDigits + 1 &&
        given.back() == BarcodeEan13::checkDigit(marlString::fromUtf8(given.substr(0, dataDigits))))
        return given;
    return std::string();
}

void drawColumn(marlDrawable* drawable, int column, int top, int bottom, marlColor color) {
    // A line leaves out its end point.
    drawable->drawLineWithColor(column, top, column, bottom + 1, color);
}

} // namespace

char BarcodeEan13::checkDigit(const marlString& digits) {
    int sum = 0;
    int weight = 3;
    for (int i = digits.length() - 1; i >= 0; --i) {
        sum += (digits.getCharAt(i) - L'0') * weight;
        weight = 4 - weight;
    }
    return static_cast<char>('0' + (10 - sum % 10) % 10);
}

void BarcodeEan13::clear() {
    m_firstDigit = marlString();
    m_leftGroup = marlString();
    m_rightGroup = marlString();
    m_modules.clear();
}

void BarcodeEan13::appendModules(const char* modules, bool guard) {
    for (const char* p = modules; *p; ++p)
        m_modules.push_back(static_cast<unsigned char>((*p == '1' ? 1 : 0) | (guard ? 4 : 0)));
}

void BarcodeEan13::appendDigit(char digit, char set) {
    const int d = digit - '0';
    appendModules(set == 'L' ? kSetL[d] : set == 'G' ? kSetG[d] : kSetR[d], false);
}

int BarcodeEan13::build(const char* text) {
    clear();
    const std::string number = checkedNumber(text, 12);
    if (number.empty())
        return 0;
    m_firstDigit = marlString::fromUtf8(number.substr(0, 1));
    m_leftGroup = marlString::fromUtf8(number.substr(1, 6));
    m_rightGroup = marlString::fromUtf8(number.substr(7, 6));
    const char* parity = kFirstDigitParity[number[0] - '0'];
    appendModules("101", true);
    appendDigit(number[1], 'L');
    for (int i = 0; i < 5; ++i)
        appendDigit(number[2 + i], parity[i] == 'O' ? 'L' : 'G');
    appendModules("01010", true);
    for (int i = 7; i < 13; ++i)
        appendDigit(number[i], 'R');
    appendModules("101", true);
    return 1;
}

int BarcodeEan13::buildEan8(const char* text) {
    clear();
    const std::string number = checkedNumber(text, 7);
    if (number.empty())
        return 0;
    m_leftGroup = marlString::fromUtf8(number.substr(0, 4));
    m_rightGroup = marlString::fromUtf8(number.substr(4, 4));
    appendModules("101", true);
    for (int i = 0; i < 4; ++i)
        appendDigit(number[i], 'L');
    appendModules("01010", true);
    for (int i = 4; i < 8; ++i)
        appendDigit(number[i], 'R');
    appendModules("101", true);
    return 1;
}

void BarcodeEan13::draw(marlDrawable* drawable, int x, int top, int barBottom, int guardBottom,
                        marlColor barColor, marlColor spaceColor, marlRect& bounds) {
    bounds.setBounds(x, top, 0, guardBottom - top + 1);
    const int digitTop = barBottom + 1;
    const int digitHeight = guardBottom - barBottom;
    int column = x;
    if (!m_firstDigit.isEmpty()) {
        const int tw = drawable->getTextWidth(m_firstDigit);
        drawable->drawText(m_firstDigit, marlRect(x, digitTop, tw + 5, digitHeight), AlignCentre, 1, 1);
        column = x + tw + 6;
    }
    const marlString* groups[2] = {&m_leftGroup, &m_rightGroup};
    int nextGroup = 0;
    int runStart = -1;
    for (unsigned char module : m_modules) {
        const bool guard = (module & 4) != 0;
        if (!guard && runStart < 0)
            runStart = column;
        if (guard && runStart >= 0) {
            if (nextGroup < 2)
                drawable->drawText(*groups[nextGroup++],
                                   marlRect(runStart, digitTop, column - runStart, digitHeight), AlignCentre,
                                   1, 1);
            runStart = -1;
        }
        drawColumn(drawable, column, top, guard ? guardBottom : barBottom,
                   (module & 1) ? barColor : spaceColor);
        ++column;
        bounds.setWidth(column - x + 1);
    }
}

int upcACheckDigit(const char* digits) {
    int sum = 0;
    for (int i = 0; i < 11 && digits[i]; ++i)
        sum += (digits[i] - '0') * ((i % 2 == 0) ? 3 : 1);
    return (10 - sum % 10) % 10;
}

void drawModuleString(marlDrawable* drawable, const char* modules, int& x, int top, int bottom) {
    const marlColor black(0, 0, 0);
    const marlColor white(255, 255, 255);
    for (const char* p = modules; *p; ++p)
        drawColumn(drawable, x++, top, bottom, *p == '1' ? black : white);
}

int drawUpcAModules(marlDrawable* drawable, int x, int top, int bottom, const char* text, marlRect& bounds) {
    bounds.setX(x);
    bounds.setY(top);
    bounds.setHeight(bottom - top + 1);
    const std::string given(text);
    if (!allDigits(given))
        return 0;
    std::string number;
    if (given.size() == 11)
        number = given + static_cast<char>('0' + upcACheckDigit(given.c_str()));
    else if (given.size() == 12 && given[11] - '0' == upcACheckDigit(given.c_str()))
        number = given;
    else
        return 0;

    drawable->fillRectWithColor(marlRect(x, top, 120, bottom - top + 1), marlColor(255, 255, 255));
    const int digitBottom = bottom - 6;
    int column = x;
    drawModuleString(drawable, kUpcAStart, column, top, bottom);
    for (int i = 0; i < 6; ++i)
        drawModuleString(drawable, kSetL[number[i] - '0'], column, top, digitBottom);
    drawModuleString(drawable, kUpcACentre, column, top, bottom);
    for (int i = 6; i < 12; ++i)
        drawModuleString(drawable, kSetR[number[i] - '0'], column, top, digitBottom);
    drawModuleString(drawable, kUpcAEnd, column, top, bottom);
    bounds.setWidth(column - x + 1);
    return 1;
}
