// How the columns of a grid share its width: each column its share by weight; a column of dates
// or figures narrower than its values takes what it lacks from the columns of text, which keep a
// least width and cut their texts short with "…" instead.
#pragma once

#include <vector>

// shares[c] is the column's share by weight, needed[c] what its values need whole (0 for a column
// of text); the widths come back, the text columns giving up room in proportion to what they have
// above `leastText`.
std::vector<int> shareColumnWidths(const std::vector<int>& shares, const std::vector<int>& needed,
                                   int leastText);
