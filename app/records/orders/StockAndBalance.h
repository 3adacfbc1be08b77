// The stored counters that documents move: a product's stock (CurrentInventory, or IsInStock of a
// serial-numbered unit) and a customer's balance. Each move is one statement on the stored value,
// with the exact quantity or amount; the rebuilds recompute the counters from the movements.
#pragma once

#include "marlString.h"

// Adds `quantity` (negative takes out) to the product's stock, or marks the serial-numbered unit
// in or out of stock. 1 when it ran or there was nothing to move (no product, quantity 0); 0 when
// the database refused it, so a save that moves stock can roll back.
int adjustProductStock(const marlString& productId, const marlString& serialNumber, double quantity);

// Adds `amount` to what the customer owes (negative lowers it). The walk-in customer, an empty id
// and an amount of 0 move nothing. Results as adjustProductStock.
int adjustCustomerBalance(const marlString& customerId, double amount);

// Sets CurrentInventory of every stock product of the current location (only productId's when
// given) to what its stored movements give; services, the gift certificate and the products kept
// by unit, whose stock is their units in stock, are left alone.
void rebuildInventoryCounts(const marlString& productId);

// Sets every customer's Balance (only customerId's when given) to what the current location's
// movements give; 0 when the account query cannot run.
int rebuildCustomerBalances(const marlString& customerId);
