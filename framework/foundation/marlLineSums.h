// The running sums of an order's lines in cents, shared by the stored order and the on-screen
// cart so that both add their lines the one way: a returned line counts against the sale, and
// the sums are taken to the cent once the lines are in.
#pragma once

#include "marlLineTax.h"
#include "marlString.h"

struct marlLineSums {
    double subtotal = 0.0;
    double tax = 0.0;
    double discount = 0.0;

    void add(const LineCents& cents, bool isReturn) {
        const double sign = isReturn ? -1.0 : 1.0;
        subtotal += sign * cents.amount;
        tax += sign * cents.tax();
        discount += sign * cents.discount;
    }
    // Sums of cents, kept free of binary dust.
    marlLineSums rounded() const {
        return {roundToDecimals(subtotal, 2), roundToDecimals(tax, 2), roundToDecimals(discount, 2)};
    }
};
