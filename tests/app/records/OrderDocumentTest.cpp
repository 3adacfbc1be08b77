// The order document: its defaults, its line operations and its totals in cents, as computed in
// memory and as the save stores them.
#include <gtest/gtest.h>

#include "OrderTestFixture.h"
#include "ProductRecord.h"
#include "marlDates.h"

namespace {

// Checks the arithmetic and the line operations of an order held in memory, then checks that the
// save and a reload give the same figures. The tests build orders with addDetail, call
// computeTotals, store the order through the fixture's save helper and read the rows back by SQL
// or by loadByUid. Amounts are rounded to cents line by line before they are summed, which is what
// most expected values turn on. The fixture adds nothing to OrderTest beyond a name for this
// group.
class OrderDocumentTest : public OrderTest {};

// Filled by position, so the order of the fields matters. {"SALE", 2, 10, 1.5, 0, 0, 0, 8, 10} is
// two units at 10.00 with 1.50 of add-ons per unit, neither exempt nor VAT, taxed at 8 % with 10 %
// off.
struct Line {
    const char* itemType;
    double quantity, unitPrice, addOnsPerUnit;
    int exempt, vat;
    double vatPerUnit, tax1Rate, discountRate;
};

struct TotalsCase {
    const char* what;
    std::vector<Line> lines;
    double gratuity, surcharge;
    double subtotal, tax, discount, total; // expected
    double firstLineTotal;                 // lineTotal of the first line at its own rate
};

TEST_F(OrderDocumentTest, TotalsAreSumsOfCentsInMemoryAndInTheStoredRows) {
    // A return turns the order's figures negative, whatever the case of its type, but lineTotal of
    // the line stays positive: -22.36 against 22.36. Lines with no quantity or a negative price
    // count as 0. A VAT line ignores its rate and takes the VAT per unit: 3 x 0.50 = 1.50. The
    // "cents" case tells the two ways of rounding apart: three lines of 0.13 make 0.39, while 10 %
    // of the sum of 3.75 would make 0.38.
    const TotalsCase cases[] = {
        // 2 x (10.00 + 1.50) = 23.00; 10 % off = 2.30; 8 % of the 20.70 paid = 1.656 -> 1.66.
        {"a sale with add-ons",
         {{"SALE", 2, 10, 1.5, 0, 0, 0, 8, 10}},
         0,
         0,
         23.00,
         1.66,
         2.30,
         22.36,
         22.36},
        {"the same returned",
         {{"return", 2, 10, 1.5, 0, 0, 0, 8, 10}},
         0,
         0,
         -23.00,
         -1.66,
         -2.30,
         -22.36,
         22.36},
        {"a sale and its return",
         {{"SALE", 2, 10, 1.5, 0, 0, 0, 8, 10}, {"RETURN", 2, 10, 1.5, 0, 0, 0, 8, 10}},
         0,
         0,
         0,
         0,
         0,
         0,
         22.36},
        {"nothing and less than nothing",
         {{"SALE", 0, 10, 0, 0, 0, 0, 8, 10}, {"SALE", 1, -4, 0, 0, 0, 0, 8, 10}},
         0,
         0,
         0,
         0,
         0,
         0,
         0},
        // The exact quantity is taxed: 2.5 x 10.00 = 25.00, 10 % = 2.50.
        {"a fraction", {{"SALE", 2.5, 10, 0, 0, 0, 0, 10, 0}}, 0, 0, 25.00, 2.50, 0, 27.50, 27.50},
        {"tax-exempt keeps its discount",
         {{"SALE", 2, 10, 0, 1, 0, 0, 8, 10}},
         0,
         0,
         20.00,
         0,
         2.00,
         18.00,
         18.00},
        {"VAT per unit", {{"SALE", 3, 4, 0, 0, 1, 0.5, 8, 0}}, 0, 0, 12.00, 1.50, 0, 13.50, 13.50},
        // Three lines of 1.25 at 10 %: 0.125 each rounds to 0.13.
        {"cents",
         {{"SALE", 1, 1.25, 0, 0, 0, 0, 10, 0},
          {"SALE", 1, 1.25, 0, 0, 0, 0, 10, 0},
          {"SALE", 1, 1.25, 0, 0, 0, 0, 10, 0}},
         0,
         0,
         3.75,
         0.39,
         0,
         4.14,
         1.38},
        {"gratuity and surcharge after the lines",
         {{"SALE", 1, 10, 0, 0, 0, 0, 0, 0}},
         2,
         1.5,
         10,
         0,
         0,
         13.50,
         10},
    };
    const marlString ann = savedCustomer(L"Ann Lee");
    for (const TotalsCase& c : cases) {
        SCOPED_TRACE(c.what);
        OrderHeaderRecord order;
        order.CustomerID = ann;
        order.GratuityAmount = c.gratuity;
        order.SurchargeAmount = c.surcharge;
        for (const Line& l : c.lines) {
            // The call returns the position of the new line. Add-ons and VAT per unit are not
            // among its arguments and are set afterwards, so the tax worked out while adding does
            // not know them; computeTotals and the save have to work it out afresh to meet the
            // expected values.
            const int i = order.addDetail(L"", L"SKU", L"", L"cat", L"item", l.quantity, l.unitPrice, L"",
                                          l.tax1Rate, 0, 0, l.discountRate, L"", l.exempt, l.vat, L"",
                                          marlString::fromUtf8(l.itemType));
            order.details[static_cast<size_t>(i)].AddOnsPricePerUnit = l.addOnsPerUnit;
            order.details[static_cast<size_t>(i)].VATAmountPerUnit = l.vatPerUnit;
        }
        EXPECT_NEAR(c.firstLineTotal, order.details[0].lineTotal(order.details[0].DiscountRate), 1e-9);
        // No case expects -1, so an output that computeTotals leaves unset cannot pass by chance.
        double subtotal = -1, tax = -1, discount = -1, gratuity = -1, surcharge = -1, total = -1;
        ASSERT_EQ(1, order.computeTotals(subtotal, tax, discount, gratuity, surcharge, total));
        EXPECT_NEAR(c.subtotal, subtotal, 1e-9);
        EXPECT_NEAR(c.tax, tax, 1e-9);
        EXPECT_NEAR(c.discount, discount, 1e-9);
        EXPECT_NEAR(c.gratuity, gratuity, 1e-9);
        EXPECT_NEAR(c.surcharge, surcharge, 1e-9);
        EXPECT_NEAR(c.total, total, 1e-9);

        // Stores the order without touching payments; the sums below then compare the header and
        // the lines with the same expected values as the computation in memory.
        save(order, {}, 0);
        EXPECT_NEAR(c.total,
                    std::stod(queryValue("SELECT OrderTotal FROM OrderHeader WHERE marluid='" +
                                         narrow(order.marluid) + "'")),
                    1e-9);
        // The stored lines' taxes add up to the order's tax.
        EXPECT_NEAR(
            c.tax,
            std::stod(queryValue("SELECT COALESCE(SUM((CASE WHEN UPPER(ItemType)='RETURN' THEN -1 ELSE 1 "
                                 "END)*(Tax1Amount+Tax2Amount+Tax3Amount)), 0) FROM OrderDetail WHERE "
                                 "OrderID='" +
                                 narrow(order.marluid) + "'")),
            1e-9);
        OrderHeaderRecord reloaded;
        ASSERT_EQ(1, reloaded.loadByUid(order.marluid));
        ASSERT_EQ(1, reloaded.computeTotals(subtotal, tax, discount, gratuity, surcharge, total));
        EXPECT_NEAR(c.total, total, 1e-9) << "a reload recomputes what was saved";
    }
}

// An older file kept a line's rate past 100, which it charged as 100: reopened, the order totals
// what was charged.
TEST_F(OrderDocumentTest, AStoredRatePastAHundredReadsAsAHundred) {
    OrderHeaderRecord order;
    order.CustomerID = savedCustomer(L"Ann Lee");
    order.addDetail(L"", L"SKU", L"", L"cat", L"item", 1, 12.5, L"", 8, 0, 0, 100, L"", 0, 0, L"", L"SALE");
    save(order, {}, 0);
    EXPECT_EQ("0", queryValue("SELECT OrderTotal FROM OrderHeader"));
    // Goes around the record to put a rate into the row as an older file may hold it. Taken
    // literally, 150 % off 12.50 would take away 18.75 and leave the order below zero; the load
    // brings it down to 100.
    execute("UPDATE OrderDetail SET DiscountRate = 150");
    OrderHeaderRecord reloaded;
    ASSERT_EQ(1, reloaded.loadByUid(order.marluid));
    ASSERT_EQ(1u, reloaded.details.size());
    EXPECT_EQ(100, reloaded.details[0].DiscountRate);
    double subtotal = -1, tax = -1, discount = -1, gratuity = -1, surcharge = -1, total = -1;
    ASSERT_EQ(1, reloaded.computeTotals(subtotal, tax, discount, gratuity, surcharge, total));
    EXPECT_NEAR(0, total, 1e-9);
}

TEST_F(OrderDocumentTest, AnOrderWithoutLinesTotalsItsGratuityAndSurcharge) {
    OrderHeaderRecord order;
    order.GratuityAmount = 3;
    order.SurchargeAmount = 1.25;
    order.OrderTotal = 99;
    // Without lines the call returns 0 and leaves subtotal, tax, discount and total at the 7 given
    // here, but it does fill in gratuity and surcharge. A caller must therefore not use the total
    // after a 0. The save reaches 3.00 + 1.25 = 4.25 on its own and replaces the stale 99.
    double subtotal = 7, tax = 7, discount = 7, gratuity = 0, surcharge = 0, total = 7;
    EXPECT_EQ(0, order.computeTotals(subtotal, tax, discount, gratuity, surcharge, total));
    EXPECT_EQ(7, subtotal + tax + discount - 14);
    EXPECT_EQ(7, total);
    EXPECT_EQ(3, gratuity);
    EXPECT_EQ(1.25, surcharge);

    order.CustomerID = savedCustomer(L"Ann Lee");
    save(order, {}, 0);
    EXPECT_EQ(4.25, order.OrderTotal) << "not the stale total";
    EXPECT_EQ("4.25", queryValue("SELECT OrderTotal FROM OrderHeader"));
}

TEST_F(OrderDocumentTest, LineOperationsKeepTheirLimits) {
    OrderHeaderRecord order;
    marlString today;
    getTodayDate(today);
    EXPECT_EQ(narrow(today), narrow(order.OrderDate));
    EXPECT_EQ("DineIn", narrow(order.OrderType));
    EXPECT_EQ("New", narrow(order.OrderStatus));
    EXPECT_EQ(0, order.detailCount());

    // The 0 expected here is the position of the first line, not a failure. Its tax is worked out
    // at once: 3 x 2.00 at 10 % = 0.60.
    EXPECT_EQ(0, order.addDetail(L"p", L"SKU", L"", L"c", L"Soap", 3, 2, L"", 10, 0, 0, 0, L"", 0, 0, L"",
                                 L"SALE"));
    EXPECT_NEAR(0.60, order.details[0].Tax1Amount, 1e-9);
    marlString error;
    // The order has one line, at position 0, so -1 and 1 are the positions just outside on either
    // side. The operations return 0, write to none of their outputs and give no error text.
    for (int bad : {-1, 1}) {
        OrderDetailRecord line;
        EXPECT_EQ(0, order.getDetail(bad, line));
        EXPECT_EQ(0, order.addLineAddOn(bad, L"x", 1));
        EXPECT_EQ(0, order.setLineShippedQuantity(bad, 1, error));
        EXPECT_EQ(0, order.setLineQuantityPrintedToKitchen(bad, 1));
        EXPECT_EQ(0, order.setLineGiftCertificateId(bad, L"g"));
        EXPECT_EQ(0, order.setLinePromotionId(bad, L"p"));
        double t1 = 5, t2 = 5, t3 = 5, d = 5;
        EXPECT_EQ(0, order.computeLineTaxes(bad, t1, t2, t3, d));
        EXPECT_EQ(5, t1);
    }
    EXPECT_TRUE(error.isEmpty());

    // Add-ons are taxed with the line at once.
    ASSERT_EQ(1, order.addLineAddOn(0, L"Gift wrap", 0.75));
    ASSERT_EQ(1, order.addLineAddOn(0, L"Ribbon", 0.25));
    EXPECT_NEAR(1.00, order.details[0].AddOnsPricePerUnit, 1e-9);
    EXPECT_NEAR(0.90, order.details[0].Tax1Amount, 1e-9); // 3 x 3.00 at 10 %
    EXPECT_EQ(2u, order.details[0].addOns.size());

    // The two limits behave differently. Shipping more than was ordered is refused with a text and
    // the old quantity stays; a kitchen quantity that is too high is accepted and cut to what was
    // ordered, so 5 becomes 3.
    EXPECT_EQ(1, order.setLineShippedQuantity(0, 3, error));
    EXPECT_EQ(0, order.setLineShippedQuantity(0, 4, error));
    EXPECT_EQ("Shipped quantity cannot exceed ordered quantity", narrow(error));
    EXPECT_EQ(3, order.details[0].ShippedQuantity);
    EXPECT_EQ(1, order.setLineQuantityPrintedToKitchen(0, 5));
    EXPECT_EQ(3, order.details[0].OrderQuantityPrintedToKitchen);
    order.details[0].OrderQuantityPrintedToKitchen = 0;
    EXPECT_EQ(1, order.markAllPrintedToKitchen());
    EXPECT_EQ(3, order.details[0].OrderQuantityPrintedToKitchen);
}

TEST_F(OrderDocumentTest, ALineMadeFromAProductTakesTheRatesInForce) {
    // The row begins on 20240101 and has no end date, so it is in force on the day the test runs.
    // The empty third rate must do no harm.
    execute("INSERT INTO TaxRate(marluid, locationid, isactive, TaxEffectiveDate, TaxEndDate, Tax1Rate, "
            "Tax2Rate, "
            "Tax3Rate) VALUES('r', '1', 'Y', '20240101', NULL, '8', '1.5', '')");
    ProductRecord product;
    product.marluid = L"prod";
    product.Sku = L"TEA";
    product.Name = L"Tea";
    product.CategoryID = L"drinks";
    product.Price = 4;
    OrderDetailRecord line;
    // Both fields hold old values to show what the call resets: the serial number belongs to the
    // former product and is emptied, the seat stays.
    line.SerialNumber = L"old";
    line.SeatOrCheckNo = L"2";
    // The arguments after the product are the quantity, the add-ons per unit and the discount
    // rate. The shipped quantity is set to the full quantity as well.
    line.setFromProduct(product, 2.5, 0.4, 10);
    EXPECT_EQ("SALE", narrow(line.ItemType));
    EXPECT_EQ("", narrow(line.SerialNumber));
    EXPECT_EQ("2", narrow(line.SeatOrCheckNo)) << "left as it was";
    EXPECT_EQ(2.5, line.ShippedQuantity);
    EXPECT_EQ(8, line.Tax1Rate);
    EXPECT_EQ(1.5, line.Tax2Rate);
    // 2.5 x 4.40 = 11.00, 10 % off: 9.90 paid, at 8 % = 0.792 and at 1.5 % = 0.1485.
    EXPECT_NEAR(0.79, line.Tax1Amount, 1e-9);
    EXPECT_NEAR(0.15, line.Tax2Amount, 1e-9);

    product.IsTaxExempt = 1;
    // The same line is filled again, so rates left from the taxable product would show here. An
    // exempt product clears the rates themselves and not just the amounts.
    line.setFromProduct(product, 3, 0, 0);
    EXPECT_EQ(0, line.Tax1Rate + line.Tax2Rate + line.Tax1Amount + line.Tax2Amount);

    product.IsTaxExempt = 0;
    product.VATIncluded = 1;
    product.VATAmount = 0.40;
    // With VAT included, the 8 % in force is not applied: the rate is 0 and the first tax amount
    // holds 3 x 0.40 = 1.20.
    line.setFromProduct(product, 3, 0, 0);
    EXPECT_EQ(0.40, line.VATAmountPerUnit);
    EXPECT_NEAR(1.20, line.Tax1Amount, 1e-9);
    EXPECT_EQ(0, line.Tax1Rate);
}

} // namespace
