// The tax and discount rule of one sale line, shared by the order and quote records and by the
// on-screen order: up to three percentage taxes, or one fixed VAT amount per unit, and a
// percentage discount, all on the line's amount before the discount.
#pragma once

// amount = quantity x unitPrice + addOnAmount (the add-ons of the whole line). A line whose
// amount is zero or less gets nothing, not even a discount. A tax-exempt line gets only the
// discount; a VAT-included line gets quantity x vatAmountPerUnit as its first tax and no other.
// Rates are percentages; nothing is rounded. The outputs are written through the pointers (a null
// pointer is skipped).
void computeLineTaxes(double quantity, double unitPrice, double addOnAmount, int taxExempt, int vatIncluded,
                      double vatAmountPerUnit, double tax1Rate, double tax2Rate, double tax3Rate,
                      double discountRate, double* tax1Amount, double* tax2Amount, double* tax3Amount,
                      double* discountAmount);
