// The line tax rule: every case is worked out by hand in its comment, and the expected amounts
// are written as that hand computation.
#include <gtest/gtest.h>

#include "marlLineTax.h"

namespace {

struct Line {
    const char* what;
    double quantity, unitPrice, addOns;
    int exempt, vat;
    double vatPerUnit, rate1, rate2, rate3, discountRate;
    double tax1, tax2, tax3, discount; // expected
};

TEST(marlLineTaxTest, TaxesAndDiscountOfALine) {
    const Line lines[] = {
        // amount 2 x 10.00 + 3.00 = 23.00; discount 10 % of 23.00; taxes 8 % and 2 % of the 20.70 paid.
        {"two units with add-ons", 2, 10.00, 3.00, 0, 0, 0, 8, 2, 0, 10, 20.70 * 0.08, 20.70 * 0.02, 0, 2.30},
        // the same line, tax-exempt: no taxes, the discount stays.
        {"tax-exempt", 2, 10.00, 3.00, 1, 0, 0, 8, 2, 0, 10, 0, 0, 0, 2.30},
        // VAT included at 0.50 a unit: first tax 2 x 0.50, the rates play no part.
        {"VAT included", 2, 10.00, 3.00, 0, 1, 0.50, 8, 2, 5, 10, 1.00, 0, 0, 2.30},
        // exempt wins over VAT included.
        {"exempt and VAT included", 2, 10.00, 3.00, 1, 1, 0.50, 8, 2, 0, 10, 0, 0, 0, 2.30},
        // goods sold by weight keep their fraction: 1.5 kg at 3.99 = 5.985; 7.25 % of it.
        {"one and a half kilos", 1.5, 3.99, 0, 0, 0, 0, 7.25, 0, 0, 0, 5.985 * 0.0725, 0, 0, 0},
        // 0.25 l at 8.00 = 2.00: discount 5 % = 0.10, third tax 1 % of the 1.90 paid.
        {"a quarter litre", 0.25, 8.00, 0, 0, 0, 0, 0, 0, 1, 5, 0, 0, 0.019, 0.10},
        // VAT per unit on a fraction: 2.5 x 0.40 = 1.00.
        {"VAT on a fraction", 2.5, 4.00, 0, 0, 1, 0.40, 0, 0, 0, 0, 1.00, 0, 0, 0},
        // the tax is of what is paid: 100.00 at 50 % off is 50.00, taxed 10 % = 5.00.
        {"tax after the discount", 1, 100.00, 0, 0, 0, 0, 10, 0, 0, 50, 5.00, 0, 0, 50.00},
        // no discount rate, no discount.
        {"no discount", 3, 1.00, 0, 0, 0, 0, 5, 0, 0, 0, 0.15, 0, 0, 0},
        // quantity 0: amount 0, nothing at all.
        {"quantity zero", 0, 10.00, 0, 0, 0, 0, 8, 2, 0, 10, 0, 0, 0, 0},
        // 1 x -5.00 + 0 = -5.00: nothing, the discount included.
        {"negative amount", 1, -5.00, 0, 0, 1, 0.50, 8, 0, 0, 10, 0, 0, 0, 0},
        // 1 x -3.00 + 3.00 = 0.00 exactly: nothing.
        {"amount exactly zero", 1, -3.00, 3.00, 0, 0, 0, 8, 0, 0, 10, 0, 0, 0, 0},
    };
    for (const Line& l : lines) {
        SCOPED_TRACE(l.what);
        double t1 = -1, t2 = -1, t3 = -1, d = -1;
        computeLineTaxes(l.quantity, l.unitPrice, l.addOns, l.exempt, l.vat, l.vatPerUnit, l.rate1, l.rate2,
                         l.rate3, l.discountRate, &t1, &t2, &t3, &d);
        EXPECT_NEAR(l.tax1, t1, 1e-12);
        EXPECT_NEAR(l.tax2, t2, 1e-12);
        EXPECT_NEAR(l.tax3, t3, 1e-12);
        EXPECT_NEAR(l.discount, d, 1e-12);
    }
}

TEST(marlLineTaxTest, NothingIsRoundedAndMissingOutputsAreSkipped) {
    double t1 = 0, d = 0;
    // 1 x 0.10, 3 % off = 0.097, taxed 8.875 % = 0.00860875, far below a cent.
    computeLineTaxes(1, 0.10, 0, 0, 0, 0, 8.875, 0, 0, 3, &t1, nullptr, nullptr, &d);
    EXPECT_DOUBLE_EQ((0.10 - 0.10 * 3 / 100) * 8.875 / 100, t1);
    EXPECT_DOUBLE_EQ(0.10 * 3 / 100, d);
}

TEST(marlLineTaxTest, CentsOfALine) {
    struct Case {
        const char* what;
        double quantity, unitPrice, addOnsPerUnit;
        int exempt, vat;
        double vatPerUnit, rate1, rate2, discountRate;
        double amount, tax1, tax2, discount, total; // expected
    };
    const Case cases[] = {
        // 1.25 at 10 %: 0.125 rounds up to 0.13.
        {"a cent of tax rounds half up", 1, 1.25, 0, 0, 0, 0, 10, 0, 0, 1.25, 0.13, 0, 0, 1.38},
        // add-ons are per unit: 2 x (10.00 + 1.50) = 23.00; 10 % off = 2.30; 8 % of 20.70 = 1.656 -> 1.66.
        {"add-ons per unit", 2, 10.00, 1.50, 0, 0, 0, 8, 0, 10, 23.00, 1.66, 0, 2.30, 22.36},
        // the fraction counts: 2.5 x 10.00 = 25.00 taxed 10 % = 2.50.
        {"exact quantity", 2.5, 10.00, 0, 0, 0, 0, 10, 0, 0, 25.00, 2.50, 0, 0, 27.50},
        // 1.5 kg at 3.99 = 5.985 -> 5.99; 7.25 % of 5.985 = 0.4339... -> 0.43.
        {"weighed goods", 1.5, 3.99, 0, 0, 0, 0, 7.25, 0, 0, 5.99, 0.43, 0, 0, 6.42},
        // 3 x 0.333 = 0.999 -> 1.00; 3 % discount 0.02997 -> 0.03; exempt: no tax.
        {"exempt keeps its discount", 3, 0.333, 0, 1, 0, 0, 8, 2, 3, 1.00, 0, 0, 0.03, 0.97},
        // VAT 0.333 a unit on 3 units = 0.999 -> 1.00.
        {"VAT per unit", 3, 2.00, 0, 0, 1, 0.333, 8, 0, 0, 6.00, 1.00, 0, 0, 7.00},
        {"nothing on a negative amount", 1, -5.00, 0, 0, 0, 0, 8, 0, 10, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const LineCents cents = computeLineCents(c.quantity, c.unitPrice, c.addOnsPerUnit, c.exempt, c.vat,
                                                 c.vatPerUnit, c.rate1, c.rate2, 0, c.discountRate);
        EXPECT_NEAR(c.amount, cents.amount, 1e-9);
        EXPECT_NEAR(c.tax1, cents.tax1, 1e-9);
        EXPECT_NEAR(c.tax2, cents.tax2, 1e-9);
        EXPECT_NEAR(0.0, cents.tax3, 1e-9);
        EXPECT_NEAR(c.discount, cents.discount, 1e-9);
        EXPECT_NEAR(c.total, cents.total(), 1e-9);
    }
}

// Every price from 0.05 to 20.00 in steps of 0.05 at every rate from 0.1 % to 20 % in steps of
// 0.1: the tax is worked out in whole numbers (cents x tenths of a percent / 1000) and its halves
// round up. 1,560 of the cases are an exact half cent, the ones a binary rounding gets wrong.
TEST(marlLineTaxTest, EveryHalfCentOfTheGridRoundsUp) {
    int halves = 0;
    int wrong = 0;
    for (int cents = 5; cents <= 2000; cents += 5) {
        for (int tenths = 1; tenths <= 200; ++tenths) {
            const long product = static_cast<long>(cents) * tenths; // tax x 1000, in cents
            if (product % 1000 == 500)
                ++halves;
            const double expected = static_cast<double>((product + 500) / 1000) / 100.0;
            const LineCents line = computeLineCents(1, cents / 100.0, 0, 0, 0, 0, tenths / 10.0, 0, 0, 0);
            if (line.tax1 != expected && ++wrong <= 5)
                ADD_FAILURE() << cents / 100.0 << " at " << tenths / 10.0 << " %: " << line.tax1 << ", not "
                              << expected;
        }
    }
    EXPECT_EQ(1560, halves);
    EXPECT_EQ(0, wrong);
    // 1.45 at 10 % and 7.50 at 13.4 %, through the total too.
    EXPECT_EQ(0.15, computeLineCents(1, 1.45, 0, 0, 0, 0, 10, 0, 0, 0).tax1);
    EXPECT_EQ(8.51, computeLineCents(1, 7.50, 0, 0, 0, 0, 13.4, 0, 0, 0).total());
}

} // namespace
