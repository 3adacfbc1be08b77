/*
 * Widens every column to what its values need and takes that room from the text columns.
 */
#include "marlColumnShares.h"

#include <algorithm>

std::vector<int> shareColumnWidths(const std::vector<int>& shares, const std::vector<int>& needed,
                                   int leastText) {
    std::vector<int> widths(shares.size());
    int lacking = 0;
    int spare = 0;
    for (size_t c = 0; c < shares.size(); ++c) {
        widths[c] = std::max(shares[c], needed[c]);
        lacking += std::max(0, needed[c] - shares[c]);
        if (needed[c] == 0)
            spare += std::max(0, shares[c] - leastText);
    }
    if (lacking > 0 && spare > 0) {
        // Shares 100, 60, 20 with needs 0, 0, 50 and a least width of 40: 30 lacking, 80 spare, so
        // the text columns lose 22 and 7, rounded down.
        const int taken = std::min(lacking, spare);
        for (size_t c = 0; c < shares.size(); ++c)
            if (needed[c] == 0)
                widths[c] -= std::max(0, widths[c] - leastText) * taken / spare;
    }
    return widths;
}
