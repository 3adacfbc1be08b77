// The statements of the catalogue's category set-up: the order of categories and of their
// products, and the products that move when their category goes. Each runs on the application's
// database with its values bound.
#pragma once

#include <vector>

#include "marlString.h"

struct ProductOrderEntry {
    marlString key;
    marlString name;
};

// The keys of the active categories of one type, by sort order. False when no SQL database is
// open or the query fails.
bool categoryKeysBySortOrder(const marlString& categoryType, std::vector<marlString>& keys);
// The active products of a category (every active product for an empty key), by sort order.
// False as above.
bool productsBySortOrder(const marlString& categoryKey, std::vector<ProductOrderEntry>& products);
// 0 when the write fails (the database's last error says why).
int setProductSortOrder(const marlString& productKey, int sortOrder);
// Every product of the one category (active or not) to the other; 0 when the write fails.
int moveCategoryProducts(const marlString& fromCategory, const marlString& toCategory);
