// What the cellular store's two receipts and forms share: the names a receipt and a form show for
// the stored ids.
#pragma once

#include "marlString.h"

// The supplier's, customer's or employee's name; the id itself when no row has it ("Admin" for
// the built-in administrator's "0").
marlString carrierNameOf(const marlString& id);
marlString customerNameOf(const marlString& id);
marlString employeeNameOf(const marlString& id);
