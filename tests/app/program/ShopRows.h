// A shop with rows in the tables that the screens list, of the lengths a shop types: long names
// of people and goods, keys as the program makes them, five-figure amounts, today's dates. Saved
// through the records on the application's database, as the screens would save them.
#pragma once

#include "marlString.h"

#include <string>

struct ShopRows {
    marlString customerId;
    marlString customerName;
    marlString otherCustomerId;
    marlString employeeId;
    marlString supplierId;
    marlString productId;
    marlString serviceId;
    marlString categoryId;
    marlString categoryName;
    // A sale that is still open.
    marlString openOrderNumber;
    // A purchase order still to be received.
    marlString purchaseOrderNumber;
    // A repair of the customer's, in progress.
    marlString repairOrderNumber;
};

// False, with what could not be saved in `failed`.
bool plantShopRows(ShopRows& shop, std::string& failed);

// Rows that name other rows by their keys, as the program stores them: a layaway item of the
// shop's ring paid in part, a unit of it rented and returned, an add-on set with its groups, a
// repair in progress, a shipment of the open order. False, with what could not be saved in `failed`.
bool plantRowsThatNameOthers(ShopRows& shop, std::string& failed);
