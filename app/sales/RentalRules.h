// The rule asked each time a rental item is put on an order.
#pragma once

#include "marlString.h"

class marlComponent;

// 1 to add the item, 0 when the cashier declined a unit that looks never returned. For the
// walk-in customer the warning text is set (the caller shows it and adds the item).
int checkRentalProductForOrder(marlComponent* parent, int isRental, const marlString& productId,
                               const marlString& serialNumber, const marlString& customerId,
                               marlString& warning);

// Takes a rented unit back into stock with an optional late fee and a rental-history row; every
// outcome is shown to the user. An empty return time means now. 1 when the unit was taken back.
int returnRentalProduct(marlComponent* parent, const marlString& productId, const marlString& serialNumber,
                        const marlString& returnTime);

// The rental edition's "Return Rental" command: asks the product's SKU and the unit's serial number
// (up to five tries), then returns that unit.
void runReturnRentalCommand(marlComponent* parent);
