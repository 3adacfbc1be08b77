// The display text of a stored value by the kind of its column.
#pragma once

#include "marlString.h"

// Kinds: 3 masked, 6 decimal with places, 7 date, 8 and 20 date-time, 15 concealed, 16 telephone,
// 18 amount, 19 time of day; any other kind is shown as stored. The mask and count are not used.
marlString formatValueForDisplay(const marlString& value, int kind, const marlString& mask, int count,
                                 int places);
