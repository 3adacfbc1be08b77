// Numbers typed by a person: a field that takes a number takes nothing else.
#pragma once

#include "marlStoredValues.h"
#include "marlString.h"

// A plain decimal number read in the "C" locale (point as the decimal separator), spaces around
// it allowed and one sign before it; false for anything else, exponents and infinities included.
// "-0" is 0.
bool parseNumberText(const marlString& text, double& out);

// The largest whole number a count column holds, and the largest amount of money.
constexpr double kWholeNumberLimit = 2147483647.0;
constexpr double kMoneyLimit = 9999999999.99;

// What a form field that takes a number accepts. The name is the field's, as the refusal says it;
// a caption's closing colon is left out.
struct NumberField {
    marlString name;
    bool negativeAllowed = false; // a return line's quantity, an adjustment
    bool emptyIsZero = false;     // an optional figure left blank
    bool whole = false;           // a count
    // The largest value taken (and, negated, the smallest); 0 is the column's own bound:
    // kWholeNumberLimit for a count, kMoneyLimit for any other figure. 100 for a percentage.
    double maximum = 0.0;
    // The smallest value taken, when above 0: a count of at least one.
    double minimum = 0.0;
};

// The field's number, or 0 with errorText "<name> must be a number", "<name> must be a number
// (use a point for decimals)", "<name> must be a whole number", "<name> cannot be negative",
// "<name> cannot be more than <maximum>", "<name> cannot be less than -<maximum>" or "<name>
// cannot be less than <minimum>".
int readNumberField(const NumberField& field, const marlString& text, double& value, marlString& errorText);
