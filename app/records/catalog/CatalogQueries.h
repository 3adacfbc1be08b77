// The catalogue screens' reads and small writes: products, their parts, stock lines, costing,
// combo items and add-ons, and the category, department and supplier lists. Reads cover the
// active rows; a read that cannot run gives an empty list.
#pragma once

#include <vector>

#include "KeyAndName.h"
#include "marlString.h"

// A stock category as the product screen's category menu shows it.
struct CategoryEntry {
    marlString key;
    marlString name;
    marlString backgroundColor;
    marlString foregroundColor;
};

struct ComboItemEntry {
    marlString subProductId;
    marlString quantity;
};

// Keys of the product's parts, stock lines and costing descriptions, newest first.
std::vector<marlString> productPartKeys(const marlString& productId);
std::vector<marlString> productInventoryKeys(const marlString& productId);
std::vector<marlString> productCostingDescriptions(const marlString& productId);
// The combo's items, newest first.
std::vector<ComboItemEntry> productComboItems(const marlString& productId);
// Keys of the add-on's selections in the order they were made.
std::vector<marlString> productAddOnKeys(const marlString& addOnName);
// Keys of the category's products in their sort order.
std::vector<marlString> categoryProductKeys(const marlString& categoryId);
// The stock categories but the reserved "System" one, in their sort order.
std::vector<CategoryEntry> stockCategories();
std::vector<KeyAndName> activeDepartments();
// Newest first.
std::vector<KeyAndName> activeSuppliers();
// The product's current stock from its movements; false when it cannot be read.
bool readProductCurrentInventory(const marlString& productId, double& quantity);
// What the product has on hand now: its units in stock when it is kept by unit, else its stored
// count; false when it cannot be read.
bool readProductOnHand(const marlString& productId, double& quantity);
// The customer's balance from the account query; false when it cannot be read.
bool readCustomerBalance(const marlString& customerId, double& balance);

// The unit's sale lines, returns, fulfilments and consignment terms take its new serial number;
// false at the first table that refuses.
bool renameUnitSerial(const marlString& productId, const marlString& oldSerial, const marlString& newSerial);
// The unit's sale lines of orders that are not voided, and its returns; -1 when unreadable.
long countUnitKeptSales(const marlString& productId, const marlString& serial);
long countUnitReturns(const marlString& productId, const marlString& serial);
// Deletes the unit's fulfilment rows and its lines of voided orders.
bool removeUnitFulfilmentsAndVoidedLines(const marlString& productId, const marlString& serial);

bool removeProductComboItems(const marlString& productId);
bool setProductConsignmentFlag(const marlString& productId, bool consigned);
bool setProductInventoryQuantity(const marlString& uid, double quantity);
bool removeProductInventoryRow(const marlString& uid);
