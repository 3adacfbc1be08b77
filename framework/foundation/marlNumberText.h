// Numbers typed by a person: a field that takes a number takes nothing else.
#pragma once

#include "marlString.h"

// A plain decimal number read in the "C" locale (point as the decimal separator), spaces around
// it allowed; false for anything else, infinities included.
bool parseNumberText(const marlString& text, double& out);

// What a form field that takes a number accepts. The name is the field's, as the refusal says it;
// a caption's closing colon is left out.
struct NumberField {
    marlString name;
    bool negativeAllowed = false; // a return line's quantity, an adjustment
    bool emptyIsZero = false;     // an optional figure left blank
    bool whole = false;           // a count
};

// The field's number, or 0 with errorText "<name> must be a number", "<name> must be a whole
// number" or "<name> cannot be negative".
int readNumberField(const NumberField& field, const marlString& text, double& value, marlString& errorText);
