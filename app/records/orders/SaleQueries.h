// The reads and writes of the sale screen that span an order and its neighbours, each by name.
#pragma once

#include <vector>

#include "CategoryRecord.h"
#include "ProductRecord.h"
#include "marlString.h"

// The change already given back on the order: the sum of its active Refund rows, 0 when it has
// none. False, with the database's reason in error, when they cannot be read.
bool refundedTotalOfOrder(const marlString& orderId, double& refunded, marlString& error);
// How many active payments the order holds in the database; -1 when they cannot be read.
int orderPaymentCount(const marlString& orderId);

// One line a customer bought before, as the sale screen's history lists show it.
struct CustomerHistoryLine {
    marlString lastUpdateDate;
    marlString name;
    marlString orderQuantity;
    marlString unitPrice;
    marlString itemType; // "SALE" or "RETURN"
    marlString productId;
};

// The customer's active order lines of this location, of services or of the other products,
// newest first, at most `limit` of them; a voided order's lines are left out.
std::vector<CustomerHistoryLine> customerHistoryLines(const marlString& customerId, bool services, int limit);

// Voids the order and frees the table it held, together or not at all; 1 when both are stored.
// errorText, when given, receives the database's reason of a failure. A seen stamp that the
// stored order no longer has refuses both (voidOrder).
int voidOrderAndReleaseTable(const marlString& orderId);
int voidOrderAndReleaseTable(const marlString& orderId, marlString& errorText,
                             const marlString& seenStamp = marlString());

// The first active product of this location whose Sku is exactly the text, outside the excluded
// category (none when empty); its marluid, empty when there is none.
marlString productUidBySku(const marlString& sku, const marlString& excludedCategoryId);

// The stock categories of this location in their sort order, and the products of one category.
std::vector<CategoryRecord> saleStockCategories();
std::vector<ProductRecord> productsOfCategory(const marlString& categoryId);
