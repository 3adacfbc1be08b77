// How much of a one-line text fits a width, with few measurements: one when everything fits,
// else a binary search (text widths grow with every character added).
#pragma once

#include "marlString.h"

class marlDrawable;

// The number of characters from start that fit the width.
int fittingCount(marlDrawable* drawable, const marlString& text, int start, int width);
// The smallest start from which the characters up to end (exclusive) fit the width; end when
// not even the last one fits.
int fittingStart(marlDrawable* drawable, const marlString& text, int end, int width);
