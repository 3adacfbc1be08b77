// A product a new sale starts with, and who is credited with its line.
#pragma once

#include "marlString.h"

struct SaleStartItem {
    marlString productId;
    // The appointment's stylist for a checkout; empty: the user who saves the sale.
    marlString employeeId;
};
