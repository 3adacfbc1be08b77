#include "marlLineTax.h"

#include "marlString.h"

#include <algorithm>

namespace {

void put(double* out, double value) {
    if (out != nullptr)
        *out = value;
}

} // namespace

double boundedDiscountRate(double percent) {
    return std::clamp(percent, 0.0, 100.0);
}

void computeLineTaxes(double quantity, double unitPrice, double addOnAmount, int taxExempt, int vatIncluded,
                      double vatAmountPerUnit, double tax1Rate, double tax2Rate, double tax3Rate,
                      double discountRate, double* tax1Amount, double* tax2Amount, double* tax3Amount,
                      double* discountAmount) {
    put(tax1Amount, 0.0);
    put(tax2Amount, 0.0);
    put(tax3Amount, 0.0);
    put(discountAmount, 0.0);
    const double amount = quantity * unitPrice + addOnAmount;
    if (amount <= 0.0)
        return;
    put(discountAmount, amount * boundedDiscountRate(discountRate) / 100.0);
    if (taxExempt)
        return;
    if (vatIncluded) {
        put(tax1Amount, quantity * vatAmountPerUnit);
        return;
    }
    put(tax1Amount, amount * tax1Rate / 100.0);
    put(tax2Amount, amount * tax2Rate / 100.0);
    put(tax3Amount, amount * tax3Rate / 100.0);
}

LineCents computeLineCents(double quantity, double unitPrice, double addOnPricePerUnit, int taxExempt,
                           int vatIncluded, double vatAmountPerUnit, double tax1Rate, double tax2Rate,
                           double tax3Rate, double discountRate) {
    LineCents cents;
    const double addOnAmount = quantity * addOnPricePerUnit;
    const double amount = quantity * unitPrice + addOnAmount;
    if (amount <= 0.0)
        return cents;
    double tax1 = 0.0;
    double tax2 = 0.0;
    double tax3 = 0.0;
    double discount = 0.0;
    computeLineTaxes(quantity, unitPrice, addOnAmount, taxExempt, vatIncluded, vatAmountPerUnit, tax1Rate,
                     tax2Rate, tax3Rate, discountRate, &tax1, &tax2, &tax3, &discount);
    cents.amount = roundToDecimals(amount, 2);
    cents.tax1 = roundToDecimals(tax1, 2);
    cents.tax2 = roundToDecimals(tax2, 2);
    cents.tax3 = roundToDecimals(tax3, 2);
    cents.discount = roundToDecimals(discount, 2);
    return cents;
}
