/*
 * Prices an order line and fills one from a product. The money comes from cents(), which hands the
 * line's quantity, prices and rates to computeLineCents; computeTaxes, refreshTaxAmounts and
 * lineTotal only pick parts of that result, so stored taxes and line totals rest on one
 * calculation. The Tax1Amount to Tax3Amount fields are copies of it and must be refreshed after a
 * change to what they are computed from.
 */
#include "OrderDetailRecord.h"

#include "OrderTables.h"
#include "ProductRecord.h"
#include "RecordOperations.h"
#include "TaxRateRecord.h"

marlString OrderDetailAddOnRecord::tableName() {
    return marlString(L"OrderDetailAddOn");
}

OrderDetailRecord::OrderDetailRecord() : ItemType(L"SALE") {}

marlString OrderDetailRecord::tableName() {
    return marlString(L"OrderDetail");
}

int OrderDetailRecord::columnWidth(const wchar_t* column) {
    return recordColumnWidth(orderDetailTable(), column);
}

bool OrderDetailRecord::isReturn() const {
    return ItemType.equalsIgnoreCaseChars(L"RETURN");
}

int OrderDetailRecord::readFrom(uint32_t recordsetId) {
    readRecordColumns(*this, recordsetId, orderDetailTable());
    // An older file's rate past 100 was charged as 100.
    DiscountRate = boundedDiscountRate(DiscountRate);
    return 1;
}

LineCents OrderDetailRecord::cents(double discountRate) const {
    return computeLineCents(OrderQuantity, UnitPrice, AddOnsPricePerUnit, IsTaxExempt, VATIncluded,
                            VATAmountPerUnit, Tax1Rate, Tax2Rate, Tax3Rate, discountRate);
}

int OrderDetailRecord::computeTaxes(double discountRate, double* tax1, double* tax2, double* tax3,
                                    double* discount) const {
    const LineCents c = cents(discountRate);
    // Each output may be null when the caller has no use for it, as refreshTaxAmounts does with
    // the discount.
    if (tax1 != nullptr)
        *tax1 = c.tax1;
    if (tax2 != nullptr)
        *tax2 = c.tax2;
    if (tax3 != nullptr)
        *tax3 = c.tax3;
    if (discount != nullptr)
        *discount = c.discount;
    return 1;
}

void OrderDetailRecord::refreshTaxAmounts() {
    computeTaxes(DiscountRate, &Tax1Amount, &Tax2Amount, &Tax3Amount, nullptr);
}

double OrderDetailRecord::lineTotal(double discountRate) const {
    return cents(discountRate).total();
}

void OrderDetailRecord::setFromProduct(const ProductRecord& product, double quantity,
                                       double addOnPricePerUnit, double discountRate) {
    ItemType = L"SALE";
    ProductID = product.marluid;
    Sku = product.Sku;
    CategoryID = product.CategoryID;
    Name = product.Name;
    SerialNumber = marlString();
    OrderQuantity = quantity;
    // The line counts as shipped in full from the start, so loadUnshippedOrders, which looks for
    // OrderQuantity above ShippedQuantity, does not list it.
    ShippedQuantity = quantity;
    UnitPrice = product.Price;
    AddOnsPricePerUnit = addOnPricePerUnit;
    DiscountRate = discountRate;
    IsTaxExempt = product.IsTaxExempt || ProductRecord::isGiftCardSku(product.Sku);
    VATIncluded = product.VATIncluded;
    VATAmountPerUnit = 0.0;
    // Cleared before the cases below, as each fills only its own kind: a tax-exempt line keeps all
    // zeros, a VAT-included one gets only its VAT per unit, and any other only the three rates.
    Tax1Rate = Tax2Rate = Tax3Rate = 0.0;
    Tax1Amount = Tax2Amount = Tax3Amount = 0.0;
    ProductCost = 0.0;
    CommissionRate = 0.0;
    RentalStartDateTime = marlString();
    GiftCertificateID = marlString();
    PromotionID = marlString();
    if (!IsTaxExempt) {
        if (VATIncluded) {
            VATAmountPerUnit = product.VATAmount;
        } else {
            TaxRateRecord rates;
            if (rates.loadCurrent()) {
                Tax1Rate = rates.Tax1Rate.toDouble(-1);
                Tax2Rate = rates.Tax2Rate.toDouble(-1);
                Tax3Rate = rates.Tax3Rate.toDouble(-1);
            }
        }
    }
    // Last, because it reads the quantity, prices, flags and rates set above.
    computeTaxes(discountRate, &Tax1Amount, &Tax2Amount, &Tax3Amount, nullptr);
}
