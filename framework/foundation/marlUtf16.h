// UTF-16LE text inside the fixed fields of the record files (.dat files and the like).
#pragma once

#include "marlString.h"

#include <string>

// The text up to the field's first NUL (or its end). Surrogate pairs become one character;
// a lone surrogate becomes U+FFFD.
marlString readUtf16Field(const unsigned char* field, int byteCount);

// Writes the text, cut to fit, NUL-terminated; the rest of the field is zero. A character outside
// the BMP takes two units and is left out whole when it does not fit.
void writeUtf16Field(const marlString& text, unsigned char* field, int byteCount);

// Appends the text's UTF-16LE code units, two bytes each, with no byte-order mark and no NUL.
void appendUtf16LeBytes(std::string& bytes, const marlString& text);
