// The rule asked each time a rental item is put on an order.
#pragma once

#include "marlString.h"

class marlComponent;

// 1 to add the item, 0 when the cashier declined a unit that looks never returned. For the
// walk-in customer the warning text is set (the caller shows it and adds the item).
int checkRentalProductForOrder(marlComponent* parent, int isRental, const marlString& productId,
                               const marlString& serialNumber, const marlString& customerId,
                               marlString& warning);
