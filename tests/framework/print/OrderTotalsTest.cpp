/*
 * Checks the arithmetic and the line handling of a restaurant order without printing anything. A
 * table of cases fills a new order each, reads its six sums in one call and compares them with
 * sums worked out by hand. The other tests cover the rounding of a percent tip, the ids and places
 * of main and child lines, and what reads outside the list return. Lines are appended first,
 * because the setters address them by the index that appending returns.
 */
#include "marlRestaurantSalesReceipt.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

// The cases fill this by position, so the order of the fields matters. The total is subtotal + tax
// - discount + gratuity + surcharge: 15.00 + 1.04 - 2.00 + 2.11 + 1.50 = 17.65.
struct Totals {
    double subtotal = 0, tax = 0, discount = 0, gratuity = 0, surcharge = 0, total = 0;
};

Totals totalsOf(marlRestaurantSalesReceipt& order) {
    Totals t;
    order.getOrderTotals(t.subtotal, t.tax, t.discount, t.gratuity, t.surcharge, t.total);
    return t;
}

// The worked example: 2 x 10.00 at 8 % less 10 %, a return of 5.00 at 8 %, 15 % tip, 1.50 surcharge.
// Tax 8 % of the 18.00 paid less 8 % of 5.00 = 1.04; tip 15 % of 15.00 + 1.04 - 2.00 = 2.106.
void workedExample(marlRestaurantSalesReceipt& order) {
    const int sale = order.appendItem(L"SALE", 2, L"Pasta", 10.00, 0);
    // After the line index come the tax exempt flag, the VAT flag, the tax per unit and three
    // rates, in the order in which computeItemTaxes hands them back.
    order.setItemTaxInfo(sale, 0, 0, 0.0, 8.0, 0.0, 0.0);
    order.setItemDiscountRate(sale, 10.0);
    const int back = order.appendItem(L"RETURN", 1, L"Soup", 5.00, 0);
    order.setItemTaxInfo(back, 0, 0, 0.0, 8.0, 0.0, 0.0);
    order.setItemDiscountRate(back, 10.0); // refused for a return
    order.setOrderGratuity(15.0, 1, L"Tip");
    order.setOrderValue(1.50);
}

TEST(OrderTotalsTest, TotalsOfEachCase) {
    struct Case {
        const char* name;
        std::function<void(marlRestaurantSalesReceipt&)> fill;
        Totals expected;
    };
    const Case cases[] = {
        {"worked example", workedExample, {15.00, 1.04, 2.00, 2.11, 1.50, 17.65}},
        {"return of 3 x 4.00 keeps its discount rate",
         [](marlRestaurantSalesReceipt& o) {
             // The type counts as a return in lower case too: -12.00 and 10 % tax of -1.20 make
             // -13.20. The 50 % set on all lines passes the return by, so the discount stays 0.
             const int i = o.appendItem(L"return", 3, L"Mug", 4.00, 0);
             o.setItemTaxInfo(i, 0, 0, 0.0, 10.0, 0.0, 0.0);
             o.setDiscountRateOnAllItems(50.0);
         },
         {-12.00, -1.20, 0.00, 0, 0, -13.20}},
        {"zero and negative prices count nothing, as the stored order counts them",
         [](marlRestaurantSalesReceipt& o) {
             // The line at -3.00 must not lower the subtotal by 6.00, nor bring a negative tax or
             // discount.
             const int a = o.appendItem(L"SALE", 1, L"Free", 0.0, 0);
             const int b = o.appendItem(L"SALE", 2, L"Credit", -3.0, 0);
             o.setItemTaxInfo(a, 0, 0, 0.0, 8.0, 0.0, 0.0);
             o.setItemTaxInfo(b, 0, 0, 0.0, 8.0, 0.0, 0.0);
             o.setDiscountRateOnAllItems(10.0);
         },
         {0, 0, 0, 0, 0, 0}},
        {"VAT included and tax exempt",
         [](marlRestaurantSalesReceipt& o) {
             // The wine adds 3 x 0.50 = 1.50 of tax per unit, while its rates add nothing because
             // VAT is included. The exempt book adds no tax but is still discounted by 2.00, so
             // the total is 50.00 + 1.50 - 2.00 = 49.50.
             const int a = o.appendItem(L"SALE", 3, L"Wine", 10.0, 0);
             o.setItemTaxInfo(a, 0, 1, 0.50, 8.0, 5.0, 5.0);
             const int b = o.appendItem(L"SALE", 1, L"Book", 20.0, 0);
             o.setItemTaxInfo(b, 1, 0, 0.0, 8.0, 0.0, 0.0);
             o.setItemDiscountRate(b, 10.0);
         },
         {50.00, 1.50, 2.00, 0, 0, 49.50}},
        {"a gratuity of 0.01 gives none",
         [](marlRestaurantSalesReceipt& o) {
             o.appendItem(L"SALE", 1, L"Tea", 2.0, 0);
             // The 0 makes the value an amount and not a percentage. This case and the next stand
             // on either side of the limit: 0.01 counts as no tip, 0.02 is charged.
             o.setOrderGratuity(0.01, 0, L"");
         },
         {2.00, 0, 0, 0, 0, 2.00}},
        {"a gratuity amount of 0.02",
         [](marlRestaurantSalesReceipt& o) {
             o.appendItem(L"SALE", 1, L"Tea", 2.0, 0);
             o.setOrderGratuity(0.02, 0, L"");
         },
         {2.00, 0, 0, 0.02, 0, 2.02}},
        {"child lines count at their main line's quantity and are discounted with it",
         [](marlRestaurantSalesReceipt& o) {
             const int i = o.appendItem(L"SALE", 2, L"Burger", 5.0, 0);
             // The parent is named by its id, not by its index. 2 x (5.00 + 1.25) = 12.50, and 20
             // % of that is 2.50.
             o.addChildItem(L"Cheese", L"1.25", o.getItemId(i), 0, 0);
             o.setDiscountRateOnAllItems(20.0);
         },
         {12.50, 0, 2.50, 0, 0, 10.00}},
        {"child lines are taxed and returned with their main line",
         [](marlRestaurantSalesReceipt& o) {
             const int i = o.appendItem(L"RETURN", 3, L"Burger", 5.0, 0);
             o.setItemTaxInfo(i, 0, 0, 0.0, 10.0, 0.0, 0.0);
             // The child is added after the tax was set and is taxed all the same: 3 x (5.00 +
             // 1.00) = 18.00 at 10 % is 1.80, both negative for a return.
             o.addChildItem(L"Cheese", L"1.00", o.getItemId(i), 0, 0);
         },
         {-18.00, -1.80, 0, 0, 0, -19.80}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        marlRestaurantSalesReceipt order;
        c.fill(order);
        const Totals t = totalsOf(order);
        EXPECT_NEAR(t.subtotal, c.expected.subtotal, 1e-9);
        EXPECT_NEAR(t.tax, c.expected.tax, 1e-9);
        EXPECT_NEAR(t.discount, c.expected.discount, 1e-9);
        // Half a cent is allowed here and for the total, because the tip of the worked example
        // comes to 2.106 before rounding and the table says 2.11.
        EXPECT_NEAR(t.gratuity, c.expected.gratuity, 0.005);
        EXPECT_NEAR(t.surcharge, c.expected.surcharge, 1e-9);
        EXPECT_NEAR(t.total, c.expected.total, 0.005);
    }
}

TEST(OrderTotalsTest, APercentGratuityIsTakenToTheCent) {
    marlRestaurantSalesReceipt order;
    workedExample(order);
    double value = 0, amount = 0;
    int percent = 0;
    marlString text;
    order.getOrderGratuity(value, percent, amount, text);
    // Unlike the totals, which may be half a cent off, this amount has to be the rounded one.
    EXPECT_DOUBLE_EQ(amount, 2.11); // 15 % of 14.04 is 2.11 as the order stores it
    EXPECT_EQ(text.str(), L"Tip");
}

TEST(OrderTotalsTest, LineIdsNeverRepeatAndChildrenFollowTheirSiblings) {
    marlRestaurantSalesReceipt order;
    const int burger = order.appendItem(L"SALE", 1, L"Burger", 5.0, 0);
    order.appendItem(L"SALE", 1, L"Fries", 2.0, 0);
    const int burgerId = order.getItemId(burger);
    // Children go in behind their main line and push later lines down. After Cheese, Bacon and
    // Onion at 1 to 3, Fries has moved from 1 to 4.
    EXPECT_EQ(order.addChildItem(L"Cheese", L"1.00", burgerId, 0, 0), 1);
    EXPECT_EQ(order.addChildItem(L"Bacon", L"1.50", burgerId, 0, 0), 2);
    EXPECT_EQ(order.addChildItem(L"Onion", L"0.50", burgerId, 0, 0), 3);       // after the second child
    EXPECT_EQ(order.addChildItem(L"Salt", L"0", order.getItemId(4), 0, 0), 5); // parent is the last line
    // An unknown parent id gives -1 and adds no line, so the order still has six.
    EXPECT_EQ(order.addChildItem(L"Nothing", L"0", 999, 0, 0), -1);
    marlString name;
    order.getItemName(3, name);
    EXPECT_EQ(name.str(), L"Onion");
    EXPECT_EQ(order.getItemParentId(3), burgerId);
    EXPECT_EQ(order.isChildItem(3), 1);

    // Quantities of child lines stay at 1.
    order.selectItem(1);
    EXPECT_EQ(order.incrementSelectedItemQuantity(), 0);
    order.selectItem(0);
    EXPECT_EQ(order.decrementSelectedItemQuantity(), 0); // quantity 1
    EXPECT_EQ(order.incrementSelectedItemQuantity(), 1);

    // Removing the main line takes its children; removing a child leaves its main line.
    order.removeItemAt(5);
    int count = 0;
    order.getItemCount(count);
    EXPECT_EQ(count, 5);
    // Burger goes with its three children, which leaves one of the five lines.
    order.removeItemAt(0);
    order.getItemCount(count);
    EXPECT_EQ(count, 1);
    order.getItemName(0, name);
    EXPECT_EQ(name.str(), L"Fries");

    // Only Fries is left, so this is its id alone. The check against 6 below covers the removed
    // lines as well, since six had been added: clearing the cart must not start the ids again.
    int highest = 0;
    for (int i = 0; i < count; ++i)
        highest = std::max(highest, order.getItemId(i));
    order.clearCart();
    order.getItemCount(count);
    EXPECT_EQ(count, 0);
    const int next = order.appendItem(L"SALE", 1, L"Tea", 1.0, 0);
    EXPECT_GT(order.getItemId(next), 6);
    EXPECT_GT(order.getItemId(next), highest);
}

TEST(OrderTotalsTest, OutOfRangeReadsTheDefaults) {
    marlRestaurantSalesReceipt order;
    for (int i = 0; i < 3; ++i)
        order.appendItem(L"SALE", 1, L"Tea", 1.0, 0);
    // The variables start with recognisable values to show what each getter does outside the list:
    // the type becomes SALE, the seat is left alone and the attribute value is emptied.
    marlString type = L"x", seat = L"mine", value = L"x";
    order.getItemType(5, type);
    EXPECT_EQ(type.str(), L"SALE");
    order.getItemSeatOrCheckNo(5, seat);
    EXPECT_EQ(seat.str(), L"mine");
    EXPECT_EQ(order.getItemId(-1), -1);
    EXPECT_EQ(order.getItemAttribute(5, L"ISNEW", value), 0);
    EXPECT_TRUE(value.isEmpty());
    // Appending before the first paint leaves the selection where it was.
    EXPECT_EQ(order.getSelectedItemIndex(), 0);

    order.setItemAttribute(1, L"IsNew", L"Y");
    // Attribute names match whatever their case, so this replaces the value set above and the line
    // keeps a single attribute.
    order.setItemAttribute(1, L"ISNEW", L"N");
    EXPECT_EQ(order.getItemAttribute(1, L"isnew", value), 1);
    EXPECT_EQ(value.str(), L"N");
    EXPECT_EQ(order.lineAt(1)->attributes.size(), 1u);

    int exempt = 0, vat = 0;
    double perUnit = 0, r1 = 0, r2 = 0, r3 = 0, lineTax = 0;
    order.setItemTaxInfo(2, 0, 0, 0.0, 8.0, 2.0, 0.0);
    order.computeItemTaxes(2, exempt, vat, perUnit, r1, r2, r3, lineTax);
    EXPECT_DOUBLE_EQ(r1, 8.0);
    // The rates add up: 8 + 2 + 0 = 10 % of 1.00.
    EXPECT_NEAR(lineTax, 0.10, 1e-12);
}

} // namespace
