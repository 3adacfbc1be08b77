// What a void of a paid order hands back, read from its stored payments and change, so that the
// person is told before confirming: each method's part, the cash (what leaves the drawer) first.
#pragma once

#include <utility>
#include <vector>

#include "marlString.h"

struct VoidHandBack {
    marlString orderNumber;
    // The order's stamp as it was read with the payments: a void confirmed on this reading is
    // refused when the order has been changed since.
    marlString stamp;
    double total = 0.0;
    // Method name and amount; a method whose payments were all handed back already is left out.
    std::vector<std::pair<marlString, double>> byMethod;

    // "Voiding order 3 hands back 30.00: Cash 10.00, Card 20.00"; empty when nothing goes back.
    marlString statement() const;
};

// False, errorText holding the database's reason, when the order or its money cannot be read.
bool readVoidHandBack(const marlString& orderId, VoidHandBack& handBack, marlString& errorText);
