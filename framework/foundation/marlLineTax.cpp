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
    const double discount = amount * boundedDiscountRate(discountRate) / 100.0;
    put(discountAmount, discount);
    if (taxExempt)
        return;
    if (vatIncluded) {
        put(tax1Amount, quantity * vatAmountPerUnit);
        return;
    }
    // Tax is on what the customer pays for the line.
    const double paid = amount - discount;
    put(tax1Amount, paid * tax1Rate / 100.0);
    put(tax2Amount, paid * tax2Rate / 100.0);
    put(tax3Amount, paid * tax3Rate / 100.0);
}

LineCents computeLineCents(double quantity, double unitPrice, double addOnPricePerUnit, int taxExempt,
                           int vatIncluded, double vatAmountPerUnit, double tax1Rate, double tax2Rate,
                           double tax3Rate, double discountRate) {
    LineCents cents;
    const double amount = quantity * unitPrice + quantity * addOnPricePerUnit;
    if (amount <= 0.0)
        return cents;
    cents.amount = roundToDecimals(amount, 2);
    cents.discount = roundToDecimals(amount * boundedDiscountRate(discountRate) / 100.0, 2);
    // The rule once more on the cents the customer pays, as one unit, so that a receipt's line
    // adds up.
    double tax1 = 0.0;
    double tax2 = 0.0;
    double tax3 = 0.0;
    computeLineTaxes(1.0, cents.amount - cents.discount, 0.0, taxExempt, vatIncluded,
                     quantity * vatAmountPerUnit, tax1Rate, tax2Rate, tax3Rate, 0.0, &tax1, &tax2, &tax3,
                     nullptr);
    cents.tax1 = roundToDecimals(tax1, 2);
    cents.tax2 = roundToDecimals(tax2, 2);
    cents.tax3 = roundToDecimals(tax3, 2);
    return cents;
}
