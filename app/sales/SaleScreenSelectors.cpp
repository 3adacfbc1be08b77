/*
 * Turns what the cashier picked, typed or scanned into an id, a product or a unit that the sale
 * can use. The interactive functions hand the choice to RecordSelector, while the exact look-ups
 * read the records directly and open no picker. Nothing is kept between calls: results come back
 * through the reference parameters, and the return value tells whether there is one. Finding
 * nothing is kept apart from a cancel or a refusal, so that a caller can try another reading of
 * the same entry.
 */
#include "SaleScreenSelectors.h"

#include "ProductPartRecord.h"
#include "ProductRecord.h"
#include "RecordSelector.h"
#include "SaleQueries.h"

int pickSaleCustomer(marlComponent* parent, marlString& id, marlString& name) {
    RecordSelector selector;
    const int offerNew = 1;
    const int offerWalkIn = 0;
    const int shortForm = 1;
    const int secondShortForm = 0;
    return selector.SelectCustomer(parent, id, name, offerNew, offerWalkIn, shortForm, secondShortForm);
}

int pickSaleProduct(marlComponent* parent, int service, marlString& id, marlString& name) {
    RecordSelector selector;
    const int goodsOnly = 1;
    return service ? selector.SelectService(parent, id, name)
                   : selector.SelectProduct(parent, id, name, goodsOnly);
}

int loadProductBySkuExact(const marlString& sku, const marlString& excludedCategoryId,
                          ProductRecord& product) {
    // The query yields only a uid, and the record itself is read in a second step, which an empty
    // uid skips.
    const marlString uid = productUidBySku(sku, excludedCategoryId);
    return !uid.isEmpty() && product.loadByUid(uid);
}

int findProductForEntry(marlComponent* parent, const marlString& skuPart, const marlString& namePart,
                        const marlString& excludedCategoryId, ProductRecord& product, int& cancelled) {
    // Cleared first because an exact Sku match returns without reaching the picker, which is what
    // sets the flag otherwise.
    cancelled = 0;
    if (!skuPart.isEmpty() && loadProductBySkuExact(skuPart, excludedCategoryId, product))
        return 1;
    return RecordSelector::SelectProductAndPart(parent, skuPart, namePart, product, cancelled);
}

int pickSerialNumber(marlComponent* parent, const marlString& productId, marlString& serialNumber,
                     int& cancelled) {
    // Emptied before the picker runs, so that a 0 return cannot leave the number of an earlier
    // pick with the caller.
    serialNumber = marlString();
    ProductPartRecord part;
    // A unit sold already is not offered for sale again.
    const int inStockOnly = 1;
    if (!RecordSelector::SelectPartOfProduct(parent, productId, part, cancelled, inStockOnly))
        return 0;
    serialNumber = part.SerialNumber;
    return 1;
}

int pickReturnedSerialNumber(marlComponent* parent, const marlString& productId, marlString& serialNumber,
                             int& cancelled) {
    serialNumber = marlString();
    ProductPartRecord part;
    // A unit in stock was not sold: it cannot come back. The save decides again from the stored row.
    if (!RecordSelector::SelectPartOfProduct(parent, productId, part, cancelled, kPartsSold))
        return 0;
    serialNumber = part.SerialNumber;
    return 1;
}

ScannedUnit findUnitForEntry(const marlString& code, const marlString& excludedCategoryId,
                             ProductRecord& product, marlString& serialNumber, marlString& refusal) {
    refusal = marlString();
    serialNumber = marlString();
    ProductPartRecord unit;
    // A failed read is kept apart from an unknown number: it ends as Refused with the database's
    // reason, because None would tell the caller that no such unit exists.
    const RecordLookup lookup = unit.findBySerialNumber(code);
    if (lookup == RecordLookup::Failed) {
        RecordStore::failWithDatabaseError(refusal);
        return ScannedUnit::Refused;
    }
    // Loading the product is part of this test, so product is filled by the time the stock refusal
    // below names it. An empty category id excludes nothing.
    if (lookup == RecordLookup::NotFound || !product.loadByUid(unit.ProductID) ||
        (!excludedCategoryId.isEmpty() && product.CategoryID.equalsIgnoreCase(excludedCategoryId)))
        return ScannedUnit::None;
    // The save claims the unit again under its lock; this only spares the cashier a line that
    // cannot be sold.
    if (!unit.IsInStock) {
        refusal = ProductPartRecord::notInStockText(unit.SerialNumber, product.Name);
        return ScannedUnit::Refused;
    }
    serialNumber = unit.SerialNumber;
    return ScannedUnit::Found;
}
