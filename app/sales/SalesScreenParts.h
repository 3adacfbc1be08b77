// Pieces that several sales screens build the same way: the product search results of the
// layaway and quote editors, and the company profile they print; buttons from one table.
#pragma once

#include "FixedBusinessProfile.h"
#include "ShellButtons.h"
#include "marlString.h"

class marlGrid;

// Appends to the grid's Sku, Name and Price columns the active products of this location whose
// Sku contains skuPart and whose Name contains namePart (an empty part restricts nothing), at most
// limit rows; true when there were more.
bool appendPlaceableProducts(marlGrid& grid, const marlString& skuPart, const marlString& namePart,
                             int limit);

// The stored company profile; an empty one without an SQL database.
FixedBusinessProfile currentBusinessProfile();
