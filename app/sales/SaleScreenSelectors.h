// The look-ups and pickers of the sale screen's item entry and customer panel.
#pragma once

#include "marlString.h"

class ProductRecord;
class marlComponent;

int pickSaleCustomer(marlComponent* parent, marlString& id, marlString& name);
// A stock product (neither service nor rental), or a service.
int pickSaleProduct(marlComponent* parent, int service, marlString& id, marlString& name);
// The active product of this location whose Sku is exactly the text, outside the excluded
// category, found through the Sku index; 1 when there is one.
int loadProductBySkuExact(const marlString& sku, const marlString& excludedCategoryId,
                          ProductRecord& product);
// The product for a scan or a typed name: a Sku equal to the text wins; otherwise the products
// whose Sku (or, with no Sku part, whose name) contains the text, a picker choosing among several.
// 0 with cancelled 0 when none matches, 1 when the cashier declined or the setup is invalid.
int findProductForEntry(marlComponent* parent, const marlString& skuPart, const marlString& namePart,
                        const marlString& excludedCategoryId, ProductRecord& product, int& cancelled);
// The unit of a serial-numbered product to sell: empty when it has none.
int pickSerialNumber(marlComponent* parent, const marlString& productId, marlString& serialNumber,
                     int& cancelled);
// The unit of a product kept by unit that a return brings back, among its units sold: empty when
// the product has no units.
int pickReturnedSerialNumber(marlComponent* parent, const marlString& productId, marlString& serialNumber,
                             int& cancelled);
// What a code read as a unit's serial number (a phone's IMEI) came to.
enum class ScannedUnit {
    None,    // no unit of a product on sale here has that number
    Found,   // in stock: the product and the unit's number as stored are handed back
    Refused, // sold or held already, or unreadable: the reason is handed back
};
// The unit whose serial number is the code, with its active product outside the excluded category.
ScannedUnit findUnitForEntry(const marlString& code, const marlString& excludedCategoryId,
                             ProductRecord& product, marlString& serialNumber, marlString& refusal);
