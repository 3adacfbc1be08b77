// The tax and discount rule of one sale line, shared by the order and quote records and by the
// on-screen order: up to three percentage taxes, or one fixed VAT amount per unit, and a
// percentage discount of the line's amount. The taxes are of what the customer pays: the amount
// less the discount.
#pragma once

// A percentage discount takes at most the whole line: the rate held to 0-100, so that no line is
// ever worth less than nothing.
double boundedDiscountRate(double percent);

// amount = quantity x unitPrice + addOnAmount (the add-ons of the whole line). A line whose
// amount is zero or less gets nothing, not even a discount. A tax-exempt line gets only the
// discount; a VAT-included line gets quantity x vatAmountPerUnit as its first tax and no other.
// Rates are percentages; nothing is rounded. The outputs are written through the pointers (a null
// pointer is skipped).
void computeLineTaxes(double quantity, double unitPrice, double addOnAmount, int taxExempt, int vatIncluded,
                      double vatAmountPerUnit, double tax1Rate, double tax2Rate, double tax3Rate,
                      double discountRate, double* tax1Amount, double* tax2Amount, double* tax3Amount,
                      double* discountAmount);

// A line's money as it is charged, in cents: the amount (quantity x unit price + quantity x add-on
// price per unit, the quantity with its fraction) and the discount, each rounded to 2 decimals, and
// the taxes of `computeLineTaxes` on the rounded amount less the rounded discount, rounded too.
// Totals of lines, orders and quotes are sums of these, so what a receipt prints adds up to what
// is stored and paid. All zero when the amount is not above zero; positive for a return line too
// (the caller negates).
struct LineCents {
    double amount = 0.0;
    double tax1 = 0.0;
    double tax2 = 0.0;
    double tax3 = 0.0;
    double discount = 0.0;

    double tax() const { return tax1 + tax2 + tax3; }
    // amount + taxes - discount
    double total() const { return amount + tax() - discount; }
};

LineCents computeLineCents(double quantity, double unitPrice, double addOnPricePerUnit, int taxExempt,
                           int vatIncluded, double vatAmountPerUnit, double tax1Rate, double tax2Rate,
                           double tax3Rate, double discountRate);
