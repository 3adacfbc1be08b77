// The reads and writes of the sales screens around the sale itself: product look-ups for
// layaways and quotes, open orders, a customer's open repairs and unshipped lines, a gift
// certificate's use and the recorded cost of sold lines. Every typed value is bound, never
// written into the SQL text; the current store location's rows only.
#pragma once

#include <vector>

#include "marlString.h"

// A product that can be placed on a layaway or a quote, its columns as stored.
struct ProductMatch {
    marlString sku;
    marlString name;
    marlString price;
};

// Active products whose Sku contains skuPart and whose Name contains namePart (an empty part
// restricts nothing; wildcards in the parts are literal). At most limit rows; more tells whether
// there were further rows. False when the query cannot run.
bool findPlaceableProducts(const marlString& skuPart, const marlString& namePart, int limit,
                           std::vector<ProductMatch>& rows, bool& more);

// An order still "New", as the open-orders list shows it.
struct OpenOrderRow {
    marlString uid;
    marlString nativeId;
    marlString orderType;
    marlString orderStatus;
};

// The "New" orders, oldest change first (the order number settles orders changed in the same
// instant). False with the database's reason in error when the query cannot run.
bool listNewOrders(std::vector<OpenOrderRow>& rows, marlString& error);

// A repair order not yet back with its owner and not finished.
struct OpenRepairRow {
    marlString nativeId;
    marlString description;
    marlString status;
    marlString entryDate;
};

// The customer's repair orders "Not Started" or "In Progress" and not returned to the owner,
// newest entry first; at most maxRows rows. False when the query cannot run.
bool listOpenRepairOrders(const marlString& customerId, int maxRows, std::vector<OpenRepairRow>& rows);

// Filter texts for a list of OrderDetail rows: a line that is no return, and a line whose order
// is not voided.
marlString sqlOrderLineNotReturn();
marlString sqlOrderLineOfStandingOrder();

// The sum of this location's active payments of that type whose reference is storedReference
// (the stored form), but those of a voided sale and those handed back. False when the query cannot
// run or its rows cannot be read.
bool sumPaymentsByReference(const marlString& paymentType, const marlString& storedReference, double& total);

// Sets the recorded cost of one order line (by key, any location). False when it cannot be written.
bool setOrderLineCost(const marlString& lineUid, double cost);
// Sets the recorded cost of the product's active lines last changed within the dates (inclusive,
// "YYYYMMDD..."; an empty end restricts nothing). False when it cannot be written.
bool setProductLinesCost(const marlString& productId, const marlString& fromDate, const marlString& toDate,
                         double cost);
