// The display text of a stored value by the kind of its column.
#pragma once

#include "marlStoredValues.h"
#include "marlString.h"

// Kinds: 3 masked, 6 decimal with places, 7 date, 8 and 20 date-time, 15 concealed, 16 telephone,
// 18 amount, 19 time of day, 23 quantity; any other kind is shown as stored. The mask and count are
// not used.
marlString formatValueForDisplay(const marlString& value, int kind, const marlString& mask, int count,
                                 int places);

// A quantity: "2", "2.5", as the product's quantities show.
constexpr int kValueKindQuantity = 23;

// What a column of the kind keeps of a value read from the database, before it is shown: a
// quantity and a figure of kinds 6 and 18 as exact as stored, without the driver's padding
// ("2.000000" and "2.0" are "2"; the places are the display's); every other kind as read.
marlString storedTextForKind(const marlString& stored, int kind);
