// Printed text kept whole within a width: what a receipt, a ticket or a note on paper prints in
// lines of its own rather than cut at the edge of its box or of the page.
#pragma once

#include "marlString.h"

#include <vector>

class marlDrawable;

// The text in lines that fit the width in the drawable's font: each of its own lines (CR LF, CR or
// LF end one) broken between words, a word wider than a line broken between its characters. An
// empty line stays, as an empty line.
std::vector<marlString> wrapToWidth(marlDrawable& d, const marlString& text, int width);
