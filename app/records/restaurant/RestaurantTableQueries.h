// The floor's reads of the orders its tables hold.
#pragma once

#include "marlString.h"

// The status of the active order of the current store location with that key; only the status,
// as the order's lines and add-ons are not the floor's business and reading them would scan the
// add-ons of every order ever taken. False (status untouched) when there is no such order, no SQL
// database, or the read failed.
bool readActiveOrderStatus(const marlString& orderUid, marlString& status);
