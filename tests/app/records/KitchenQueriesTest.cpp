// The kitchen board's reads and its count, over one fixture of orders: voided, another location's,
// return and inactive lines never show; fractions count whole items; marks never pass the order.
#include <gtest/gtest.h>

#include <string>

#include "KitchenQueries.h"
#include "OrderTestFixture.h"
#include "marlApplication.h"

namespace {

// Plants orders A to E on top of the base fixture, then compares what the kitchen reads return as
// one string, so a wrong row, order or count fails the same comparison. lines() and addOns() read
// afresh on each call, which lets the second test look at the board again after its marks. Rows
// and expected strings belong together: a new line that passes the filters changes the result in
// both tests.
class KitchenQueriesTest : public OrderTest {
protected:
    void SetUp() override {
        OrderTest::SetUp();
        execute(
            "INSERT INTO OrderHeader (marluid, NativeID, OrderStatus, locationid, isactive) VALUES "
            "('A', '10', 'New', '1', 'Y'), ('B', '11', 'New', '1', 'Y'), ('C', '12', 'Voided', '1', 'Y'), "
            "('D', '13', 'New', '2', 'Y'), ('E', '14', 'New', '1', 'N')");
        // The rows to be hidden, except a2, carry the earliest time, 10:00:00, so one that slipped
        // through would stand at the front. Of the two that show, b1 at 10:01:00 comes before a1
        // at 10:02:00.
        execute(
            "INSERT INTO OrderDetail (marluid, OrderID, Name, OrderQuantity, FullfilledQuantity, ItemType, "
            "locationid, isactive, updatedatetime) VALUES "
            "('a1', 'A', 'Burger', 3, NULL, 'SALE', '1', 'Y', '20260101100200'), "
            "('a2', 'A', 'Soda', 1, 1, 'SALE', '1', 'Y', '20260101100300'), "
            "('b1', 'B', 'Soup', 2.7, 0, 'SALE', '1', 'Y', '20260101100100'), "
            "('b2', 'B', 'Back', 1, 0, 'RETURN', '1', 'Y', '20260101100000'), "
            "('b3', 'B', 'Salad', 1, 0, 'SALE', '1', 'N', '20260101100000'), "
            "('b4', 'B', 'Crumb', 0.5, 0, 'SALE', '1', 'Y', '20260101100000'), "
            "('c1', 'C', 'Fish', 1, 0, 'SALE', '1', 'Y', '20260101100000'), "
            "('d1', 'D', 'Pie', 1, 0, 'SALE', '2', 'Y', '20260101100000'), "
            "('e1', 'E', 'Tea', 1, 0, 'SALE', '1', 'Y', '20260101100000')");
        // x3 of another order is planted between x1 and x5 of a1, so the expected string tells
        // this order from one grouped by line.
        execute(
            "INSERT INTO OrderDetailAddOn (marluid, OrderID, OrderDetailID, Description, Price, isactive) "
            "VALUES ('x1', 'A', 'a1', 'Extra cheese', 1, 'Y'), ('x2', 'A', 'a1', 'Gone', 1, 'N'), "
            "('x3', 'B', 'b1', 'Bread', 0, 'Y'), ('x4', 'A', 'a2', 'Ice', 0, 'Y'), "
            "('x5', 'A', 'a1', 'Onion', 0, 'Y')");
    }
    static std::string lines() {
        std::string out;
        for (const KitchenOpenLine& line : loadKitchenOpenLines())
            out += narrow(line.orderNumber) + "/" + narrow(line.orderId) + "/" + narrow(line.lineId) + " " +
                   narrow(line.name) + "=" + std::to_string(line.remaining) + "; ";
        return out;
    }
    static std::string addOns() {
        std::string out;
        for (const KitchenLineAddOn& addOn : loadKitchenOpenLineAddOns())
            out +=
                narrow(addOn.orderId) + "/" + narrow(addOn.lineId) + " " + narrow(addOn.description) + "; ";
        return out;
    }
};

TEST_F(KitchenQueriesTest, OpenLinesComeOldestFirstWithTheirActiveAddOnsInChosenOrder) {
    // Half a crumb is no whole item; the soda is done, so its ice does not show.
    EXPECT_EQ(lines(), "11/B/b1 Soup=2; 10/A/a1 Burger=3; ");
    EXPECT_EQ(addOns(), "A/a1 Extra cheese; B/b1 Bread; A/a1 Onion; ");
}

TEST_F(KitchenQueriesTest, AMarkCountsInTheDatabaseAndStopsAtTheOrderedQuantity) {
    // None of the expected counts is -1, so a mark that returned true without setting the value
    // would fail.
    int remaining = -1;
    // Of 2.7 ordered, 1 is now done; the 1.7 left counts as 1.
    ASSERT_TRUE(markKitchenItemDone(L"b1", remaining));
    EXPECT_EQ(remaining, 1);
    // Another station marked meanwhile: what the database holds comes back.
    execute("UPDATE OrderDetail SET FullfilledQuantity = 1 WHERE marluid = 'a1'");
    // The 1 just written plus this mark makes 2 done of 3, so 1 is left; counting from the NULL
    // first planted would give 2.
    ASSERT_TRUE(markKitchenItemDone(L"a1", remaining));
    EXPECT_EQ(remaining, 1);
    // a2 already stands at 1 of 1: the mark succeeds with nothing left and the stored count stays
    // 1, while an unknown id returns false.
    ASSERT_TRUE(markKitchenItemDone(L"a2", remaining));
    EXPECT_EQ(remaining, 0);
    EXPECT_EQ(queryValue("SELECT FullfilledQuantity FROM OrderDetail WHERE marluid = 'a2'"), "1");
    EXPECT_FALSE(markKitchenItemDone(L"nope", remaining));
    EXPECT_EQ(lines(), "11/B/b1 Soup=1; 10/A/a1 Burger=1; ");

    // Without an application database the mark fails and the read is empty. queryValue still
    // reaches the fixture's data, so the last check can show that b1 kept the 1 from its first
    // mark.
    marlApplication::getInstance().setDatabase(nullptr, nullptr);
    EXPECT_FALSE(markKitchenItemDone(L"b1", remaining));
    EXPECT_TRUE(loadKitchenOpenLines().empty());
    EXPECT_EQ(queryValue("SELECT FullfilledQuantity FROM OrderDetail WHERE marluid = 'b1'"), "1");
}

} // namespace
