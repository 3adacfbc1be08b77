// The linear barcode encoders and the drawing of their bar patterns.
//
// A bar pattern is a text of element widths in modules, alternating space and bar: index 0 is a
// space (a spacer before the symbol that is never drawn), odd indices are bars. A digit is an
// element of that many modules; a letter is a guard element ("a" or "A" one module, "b" two...).
// Every encoder reads a NUL-terminated UTF-8 byte string and answers 1 with the pattern in `out`,
// or 0, leaving `out` untouched, when it refuses the text.
#pragma once

#include "marlString.h"
#include "marlValueTypes.h"

#include <vector>

class marlDrawable;

// The symbol values of Code 128 with automatic code sets: start, data, check and stop.
// False for a byte above 127.
bool code128SymbolValues(const char* text, std::vector<int>& values);

int encodeCode128(const char* text, marlString& out);
int encodeCode128B(const char* text, marlString& out);
int encodeCode128C(const char* text, marlString& out);
int encodeCode39(const char* text, marlString& out, int addCheck);
int encodeCode93(const char* text, marlString& out, int addCheck);
int encodeUpcE(const char* text, marlString& out);
int encodeCodabar(const char* text, marlString& out, int addCheck);
int encodeInterleaved2of5(const char* text, marlString& out, int addCheck);
int encodeMsi(const char* text, marlString& out, int addCheck);
int encodePlessey(const char* text, marlString& out);

// The eight CRC bits of UK Plessey as "0" and "1", for a text of hexadecimal digits; empty when
// the text holds anything else.
std::string plesseyCrcBits(const char* text);

// Width of one element code in modules (0 for a character that is no element).
int barElementWidth(wchar_t code);
// The number of pixel columns a pattern takes when drawn (the spacer excluded).
int barPatternModules(const marlString& pattern);

// Draws the pattern from column x on, bars black and spaces white, one column per module, each
// a line from the top row to the bottom row. With shortDigits (UPC-E) elements written as digits
// end at three quarters of the height and guard letters run to the bottom row. Bounds: x, top,
// the columns drawn and bottom - top + 1.
void drawBarPattern(marlDrawable* drawable, int x, int top, int bottom, const marlString& pattern,
                    marlRect& bounds, int shortDigits);
