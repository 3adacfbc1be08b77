// The customer receipt of a stored sale, printed on the station printer from the database, never
// from a screen.
#pragma once

#include "marlString.h"

class marlComponent;
class marlRestaurantSalesReceipt;

// Loads the order and fills the receipt with it (lines, add-ons, payments, gratuity, surcharge,
// employee, company header, footer and customer); 0 with the message shown when the order cannot
// be loaded or has no lines.
int fillSaleReceipt(marlComponent* parent, const marlString& orderUid, marlRestaurantSalesReceipt& receipt);
// Prints it; a printer that fails shows its reason in an error box. The sale is not touched.
void printSaleReceipt(marlComponent* parent, const marlString& orderUid);
