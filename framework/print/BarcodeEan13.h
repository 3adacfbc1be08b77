// The EAN/UPC symbols drawn module by module: EAN-13 and EAN-8 with their digits under the bars,
// and UPC-A with its quiet zones.
#pragma once

#include "marlString.h"
#include "marlValueTypes.h"

#include <vector>

class marlDrawable;

class BarcodeEan13 {
public:
    BarcodeEan13() = default;
    virtual ~BarcodeEan13() = default;

    // Twelve digits (the check digit is added) or thirteen whose last is the right check digit.
    // Anything else is refused: 0, and nothing to draw.
    int build(const char* text);
    // EAN-8: seven digits and the check digit, or eight that carry the right one.
    int buildEan8(const char* text);
    // One pixel column per module from x on; guard modules run to guardBottom, the others to
    // barBottom, and the digits stand in the rows between. Bounds: x, top, the columns drawn and
    // guardBottom - top + 1.
    void draw(marlDrawable* drawable, int x, int top, int barBottom, int guardBottom, marlColor barColor,
              marlColor spaceColor, marlRect& bounds);
    // The check digit that brings the weighted sum (3 on the rightmost digit, then 1, 3, ...) to a
    // multiple of 10.
    static char checkDigit(const marlString& digits);

    const marlString& getFirstDigitText() const { return m_firstDigit; }
    const marlString& getLeftGroupText() const { return m_leftGroup; }
    const marlString& getRightGroupText() const { return m_rightGroup; }
    const std::vector<unsigned char>& getModules() const { return m_modules; }

private:
    void clear();
    void appendDigit(char digit, char set);
    void appendModules(const char* modules, bool guard);

    marlString m_firstDigit;
    marlString m_leftGroup;
    marlString m_rightGroup;
    // Bit 0 a bar, bit 2 a guard module.
    std::vector<unsigned char> m_modules;
};

// UPC-A: eleven digits (the check digit is added) or twelve whose last is the right check digit;
// 0 and nothing drawn for anything else. Bottom is the guards' last row; the digits end 6 rows
// above it.
int drawUpcAModules(marlDrawable* drawable, int x, int top, int bottom, const char* text, marlRect& bounds);
// Over the first eleven digits: weight 3 on the 1st, 3rd, ... 11th.
int upcACheckDigit(const char* digits);
// One line per character, black for "1" and white for any other, from x on; x advances.
void drawModuleString(marlDrawable* drawable, const char* modules, int& x, int top, int bottom);
