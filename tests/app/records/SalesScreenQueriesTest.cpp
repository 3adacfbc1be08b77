// The sales screens' reads and writes over planted rows: this location's active rows only, in the
// order the screens list them, typed wildcards taken literally.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "OrderTestFixture.h"
#include "RepairOrderRecord.h"
#include "SalesScreenQueries.h"

namespace {

// Adds the repair order table to the order fixture, and flattens search results to text so that
// content and order are compared in one step.
class SalesScreenQueriesTest : public OrderTest {
protected:
    void SetUp() override {
        OrderTest::SetUp();
        RepairOrderRecord::defineTable(&db());
    }

    // Gives one "sku|name" string per row and keeps the order of the search, so the comparisons
    // below also check the sorting.
    static std::vector<std::string> skus(const std::vector<ProductMatch>& rows) {
        std::vector<std::string> out;
        for (const ProductMatch& row : rows)
            out.push_back(narrow(row.sku) + "|" + narrow(row.name));
        return out;
    }
};

TEST_F(SalesScreenQueriesTest, ProductSearchTakesThisLocationsActiveProductsAndLiteralWildcards) {
    // TEA-500 is there to catch a percent sign that acts as a wildcard: a search for 50% would
    // then match it as well. The NULL flag on p5 counts as active.
    execute(
        "INSERT INTO Product(marluid, locationid, isactive, Sku, Name, Price) VALUES "
        "('p1', '1', 'Y', 'TEA-50%', 'Green tea', 4.5), ('p2', '1', 'Y', 'TEA-500', 'Black tea', 5), "
        "('p3', '1', 'N', 'TEA-50%-OLD', 'Old tea', 3), ('p4', '2', 'Y', 'TEA-50%', 'Other shop tea', 4), "
        "('p5', '1', NULL, 'MUG-1', 'Tea mug', 8)");
    // Both filters match inside the text, the name regardless of case, and a row must satisfy both
    // when both are given. The lone underscore finds nothing, though as a wildcard it would match
    // any product. The expected order is that of planting, neither by SKU nor by name: MUG-1 comes
    // last.
    const struct {
        const wchar_t* sku;
        const wchar_t* name;
        std::vector<std::string> expected;
    } cases[] = {
        {L"50%", L"", {"TEA-50%|Green tea"}},
        {L"TEA", L"", {"TEA-50%|Green tea", "TEA-500|Black tea"}},
        {L"", L"tea", {"TEA-50%|Green tea", "TEA-500|Black tea", "MUG-1|Tea mug"}},
        {L"TEA", L"black", {"TEA-500|Black tea"}},
        {L"_", L"", {}},
    };
    for (const auto& c : cases) {
        std::vector<ProductMatch> rows;
        // Preset to the opposite of the expected answer, so the call has to write the flag itself;
        // the capped search below starts from false for the same reason.
        bool more = true;
        ASSERT_TRUE(findPlaceableProducts(c.sku, c.name, 10, rows, more));
        EXPECT_EQ(skus(rows), c.expected) << narrow(c.sku) << "/" << narrow(c.name);
        EXPECT_FALSE(more);
    }
    std::vector<ProductMatch> rows;
    bool more = false;
    // Three products match but two are allowed, so two come back and the flag reports that there
    // are more.
    ASSERT_TRUE(findPlaceableProducts(L"", L"tea", 2, rows, more));
    EXPECT_EQ(rows.size(), 2u);
    EXPECT_TRUE(more);
    // The price arrives as text. Comparing its first three characters accepts 4.5 with or without
    // trailing zeros.
    EXPECT_EQ(narrow(rows[0].price).substr(0, 3), "4.5");
}

TEST_F(SalesScreenQueriesTest, NewOrdersComeOldestChangeFirstAndRepairsNewestEntryFirst) {
    // Orders 11 and 15 share a change time, and the tie must leave 11 ahead of 15. The settled
    // order and the one from location 2 are the oldest, so either would lead the list if its
    // filter were missing.
    execute("INSERT INTO OrderHeader(NativeID, marluid, locationid, isactive, OrderStatus, OrderType, "
            "updatedatetime) VALUES (11, 'o11', '1', 'Y', 'New', 'Pickup', '20260302090000'), "
            "(12, 'o12', '1', 'Y', 'New', 'Delivery', '20260301090000'), "
            "(13, 'o13', '1', 'Y', 'Settled', 'Pickup', '20260228090000'), "
            "(14, 'o14', '2', 'Y', 'New', 'Pickup', '20260227090000'), "
            "(15, 'o15', '1', 'Y', 'New', 'Pickup', '20260302090000')");
    std::vector<OpenOrderRow> orders;
    marlString error;
    ASSERT_TRUE(listNewOrders(orders, error)) << narrow(error);
    std::vector<std::string> shown;
    for (const OpenOrderRow& order : orders)
        shown.push_back(narrow(order.nativeId) + ":" + narrow(order.uid) + ":" + narrow(order.orderType));
    EXPECT_EQ(shown, (std::vector<std::string>{"12:o12:Delivery", "11:o11:Pickup", "15:o15:Pickup"}));

    // Repair 2 is marked N for returned and stays open, like those with NULL. Repair 4 has a
    // lower-case y and repair 5 is completed, so both drop out although they are newer. Repairs 1
    // and 3 share an entry date, and 3 must come first.
    execute("INSERT INTO RepairOrder(NativeID, marluid, locationid, isactive, CustomerID, Description, "
            "RepairStatus, EntryDate, ReturnedToOwner) VALUES "
            "(1, 'r1', '1', 'Y', 'ann', 'Ring', 'Not Started', '20260301', NULL), "
            "(2, 'r2', '1', 'Y', 'ann', 'Watch', 'In Progress', '20260305', 'N'), "
            "(3, 'r3', '1', 'Y', 'ann', 'Chain', 'In Progress', '20260301', NULL), "
            "(4, 'r4', '1', 'Y', 'ann', 'Back', 'In Progress', '20260306', 'y'), "
            "(5, 'r5', '1', 'Y', 'ann', 'Done', 'Completed', '20260307', NULL), "
            "(6, 'r6', '2', 'Y', 'ann', 'Elsewhere', 'Not Started', '20260308', NULL), "
            "(7, 'r7', '1', 'Y', 'bob', 'Bob', 'Not Started', '20260308', NULL)");
    std::vector<OpenRepairRow> repairs;
    ASSERT_TRUE(listOpenRepairOrders(L"ann", 10, repairs));
    shown.clear();
    for (const OpenRepairRow& repair : repairs)
        shown.push_back(narrow(repair.nativeId) + ":" + narrow(repair.description) + ":" +
                        narrow(repair.status));
    EXPECT_EQ(shown,
              (std::vector<std::string>{"2:Watch:In Progress", "3:Chain:In Progress", "1:Ring:Not Started"}));
    // The vector still holds three rows from the call above. A size of 2 shows both the cap and
    // that the list is replaced; appending would give 5.
    ASSERT_TRUE(listOpenRepairOrders(L"ann", 2, repairs));
    EXPECT_EQ(repairs.size(), 2u);
}

TEST_F(SalesScreenQueriesTest, PaymentsByReferenceSumOnlyActiveRowsOfThisLocationAndType) {
    // Rows a and b make up the sum, 10.25 + 4 = 14.25. Each of the others breaks one condition and
    // carries 100, so a wrongly counted row is obvious in the total.
    execute(
        "INSERT INTO OrderPayment(marluid, locationid, isactive, PaymentType, PaymentReferenceNo, "
        "PaymentAmount) VALUES ('a', '1', 'Y', 'GIFT', 'ref', 10.25), ('b', '1', NULL, 'GIFT', 'ref', 4), "
        "('c', '1', 'N', 'GIFT', 'ref', 100), ('d', '2', 'Y', 'GIFT', 'ref', 100), "
        "('e', '1', 'Y', 'CASH', 'ref', 100), ('f', '1', 'Y', 'GIFT', 'other', 100)");
    // A voided sale handed its gift-card payment back to the card.
    execute("INSERT INTO OrderHeader(marluid, locationid, isactive, OrderStatus) VALUES ('ov', '1', 'Y', "
            "'Voided')");
    // This payment is active and matches in type and reference; the voided order alone keeps it
    // out. Rows a to f name no order and a and b must still count, so the check on the order may
    // not drop payments without one.
    execute(
        "INSERT INTO OrderPayment(marluid, OrderID, locationid, isactive, PaymentType, PaymentReferenceNo, "
        "PaymentAmount) VALUES ('g', 'ov', '1', 'Y', 'GIFT', 'ref', 100)");
    double total = -1.0;
    ASSERT_TRUE(sumPaymentsByReference(L"GIFT", L"ref", total));
    EXPECT_DOUBLE_EQ(total, 14.25);
    // The total still holds 14.25 here, so a reference without payments must overwrite it with
    // zero.
    ASSERT_TRUE(sumPaymentsByReference(L"GIFT", L"none", total));
    EXPECT_DOUBLE_EQ(total, 0.0);
}

TEST_F(SalesScreenQueriesTest, LineCostsChangeOnlyTheLinesTheFiltersShow) {
    // The lines l1, l2 and l3 lie before, inside and after the date range used below. The lines
    // l4, l5 and l6 have a date inside it but are inactive, at another location or of another
    // product.
    execute("INSERT INTO OrderDetail(marluid, locationid, isactive, ProductID, LastUpdateDate, ProductCost) "
            "VALUES ('l1', '1', 'Y', 'p1', '20260301', 1), ('l2', '1', 'Y', 'p1', '20260310', 1), "
            "('l3', '1', 'Y', 'p1', '20260320', 1), ('l4', '1', 'N', 'p1', '20260310', 1), "
            "('l5', '2', 'Y', 'p1', '20260310', 1), ('l6', '1', 'Y', 'p2', '20260310', 1)");
    ASSERT_TRUE(setProductLinesCost(L"p1", L"20260305", L"20260315", 2.5));
    const auto costs = [&] { return query("SELECT marluid, ProductCost FROM OrderDetail ORDER BY marluid"); };
    std::vector<std::string> shown;
    for (const auto& row : costs())
        shown.push_back(row[0] + "=" + row[1]);
    EXPECT_EQ(shown, (std::vector<std::string>{"l1=1", "l2=2.5", "l3=1", "l4=1", "l5=1", "l6=1"}));
    // Without dates the range is open at both ends: l1, l2 and l3 all change to 3, including l2,
    // which had 2.5, while l4 and l5 keep their cost of 1.
    ASSERT_TRUE(setProductLinesCost(L"p1", L"", L"", 3));
    // Addresses a single line by its marluid, so l6 gets 7.25 whatever its product.
    ASSERT_TRUE(setOrderLineCost(L"l6", 7.25));
    shown.clear();
    for (const auto& row : costs())
        shown.push_back(row[0] + "=" + row[1]);
    EXPECT_EQ(shown, (std::vector<std::string>{"l1=3", "l2=3", "l3=3", "l4=1", "l5=1", "l6=7.25"}));
}

} // namespace
