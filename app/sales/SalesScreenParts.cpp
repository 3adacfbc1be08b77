/*
 * Fills a sales screen's search grid from the product query and fetches the stored company
 * profile, so that several screens do both in the same way.
 */
#include "SalesScreenParts.h"

#include <vector>

#include "RecordStore.h"
#include "SalesScreenQueries.h"
#include "marlGrid.h"

bool appendPlaceableProducts(marlGrid& grid, const marlString& skuPart, const marlString& namePart,
                             int limit) {
    std::vector<ProductMatch> matches;
    bool more = false;
    // A failed query appends nothing and answers false, the same answer as a search without
    // further matches.
    if (!findPlaceableProducts(skuPart, namePart, limit, matches, more))
        return false;
    for (const ProductMatch& match : matches) {
        const int64_t row = grid.sourceAppendRow(0);
        // A negative row means the grid added none, so the remaining matches are dropped.
        if (row < 0)
            break;
        grid.setValueAt(row, L"Name", match.name);
        grid.setValueAt(row, L"Sku", match.sku);
        grid.setValueAt(row, L"Price", match.price);
        grid.sourceCommitRow();
    }
    return more;
}

FixedBusinessProfile currentBusinessProfile() {
    FixedBusinessProfile profile;
    // Cleared first, because this is what the caller gets when there is no database.
    clearFixedBusinessProfile(profile);
    if (marlDatabase* db = RecordStore::sqlDatabase())
        getBusinessProfile(*db, profile);
    return profile;
}
