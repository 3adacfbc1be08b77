// The kitchen board's reads and its one write: the open lines of this store location's orders
// that are not voided (no return lines, fewer fulfilled than ordered, line and order active).
#pragma once

#include <vector>

#include "marlString.h"

struct KitchenOpenLine {
    marlString lineId;
    marlString orderId;
    marlString orderNumber; // the order's NativeID
    marlString tableName;   // a dine-in order's table, as the floor shows it; else empty
    marlString name;
    int remaining = 0; // whole items ordered less whole items fulfilled, at least 1
};

struct KitchenLineAddOn {
    marlString orderId;
    marlString lineId;
    marlString description;
};

// The open lines with at least one whole item left, oldest change first. Empty without an SQL
// database or when the read fails.
std::vector<KitchenOpenLine> loadKitchenOpenLines();
// The add-ons of the open lines, in the order they were chosen.
std::vector<KitchenLineAddOn> loadKitchenOpenLineAddOns();
// One more item of the line fulfilled, counted in the database so that stations sharing it never
// overwrite each other's marks; never past the ordered quantity. The line's order is taken first,
// as a save of the order takes it, so that the save never writes the line back without the mark.
// True with the whole items left as the database now holds them; false when nothing could be
// written or read back (the line gone with a save of its order among them).
bool markKitchenItemDone(const marlString& lineId, int& remaining);
