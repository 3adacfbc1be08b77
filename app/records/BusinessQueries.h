// SQL text of the reads that span several tables, run by the caller with a ReadOnlyCursor and read
// by column name. Movements count for the database's current store location only; every value
// in the text is a quoted literal with its quotes doubled. An empty argument restricts nothing.
#pragma once

#include "marlString.h"

// One row per product of the current location that is not a service (only productId's when
// given): ProductID, ProductName, sold, returnedquantity, AdjustmentQuantity, ReceivedInventory
// and CurrentInventory = returned + adjusted + received - sold, from the stored movements.
marlString buildProductStockSql(const marlString& productId);

// One row per customer (only customerId's when given): CustomerID, CustomerName, sales, returns,
// payments (net of gratuities), refunds and Balance = sales - returns - payments + refunds, over
// the movements whose update date lies within the dates (YYYYMMDD, both inclusive).
marlString buildCustomerAccountSql(const marlString& customerId, const marlString& fromDate,
                                   const marlString& toDate);
