// Pieces that several sales screens build the same way: buttons set up from one table, the
// product search results of the layaway and quote editors, and the company profile they print.
#pragma once

#include <functional>
#include <initializer_list>

#include "FixedBusinessProfile.h"
#include "marlString.h"

class marlButton;
class marlGrid;

struct SalesButton {
    marlButton* button;
    const wchar_t* caption;
    const wchar_t* image; // a file of the shell's images folder
    std::function<void()> action;
};

// Each button's caption, image and command.
void setUpButtons(std::initializer_list<SalesButton> buttons);

// Appends to the grid's Sku, Name and Price columns the active products of this location whose
// Sku contains skuPart and whose Name contains namePart (an empty part restricts nothing), at most
// limit rows; true when there were more.
bool appendPlaceableProducts(marlGrid& grid, const marlString& skuPart, const marlString& namePart,
                             int limit);

// The stored company profile; an empty one without an SQL database.
FixedBusinessProfile currentBusinessProfile();
