// The sale screen's queries on planted rows: the change given back on an order, a customer's
// history lines, and voiding an order together with freeing its table.
#include <gtest/gtest.h>

#include "FloorLayoutItemRecord.h"
#include "OrderTestFixture.h"
#include "SaleQueries.h"

namespace {

// Adds the floor layout table to the order tables, since voiding an order also writes to the table
// it occupies.
class SaleQueriesTest : public OrderTest {
protected:
    void SetUp() override {
        OrderTest::SetUp();
        FloorLayoutItemRecord::defineTable(&db());
    }
};

TEST_F(SaleQueriesTest, TheRefundedTotalIsTheOrdersActiveRefunds) {
    // A NULL isactive counts as active, so order A gets 2.50 + 1.25 = 3.75, and the 99 marked N
    // stays out.
    execute("INSERT INTO Refund(marluid, locationid, isactive, OrderID, RefundAmount) VALUES"
            "('r1', '1', 'Y', 'A', 2.50), ('r2', '1', NULL, 'A', 1.25), ('r3', '1', 'N', 'A', 99),"
            "('r4', '1', 'Y', 'B', 7)");
    auto refunded = [](const marlString& orderId) {
        // Starts at -1 so that a call which reports success without writing the total cannot pass
        // for an order with no refunds.
        double total = -1.0;
        marlString error;
        EXPECT_TRUE(refundedTotalOfOrder(orderId, total, error)) << narrow(error);
        return total;
    };
    EXPECT_NEAR(refunded(L"A"), 3.75, 1e-9);
    EXPECT_NEAR(refunded(L"B"), 7.0, 1e-9);
    EXPECT_EQ(refunded(L"C"), 0.0);
    EXPECT_EQ(refunded(marlString()), 0.0);

    // Refunds that cannot be read are no answer, not nothing given back.
    failReadsOf("Refund", "B");
    double total = -1.0;
    marlString error;
    // The failure is tied to order B: its read returns false with the database's message, while
    // order A can still be read afterwards.
    EXPECT_FALSE(refundedTotalOfOrder(L"B", total, error));
    EXPECT_EQ(narrow(error), "interrupted");
    EXPECT_NEAR(refunded(L"A"), 3.75, 1e-9);
}

// A void decides on this count: a read that fails is told apart from an order without payments.
TEST_F(SaleQueriesTest, TheOrdersPaymentsAreItsActiveOnesAndAFailedReadIsNoneOfThem) {
    // The payment p2 belongs to another location and has a NULL flag, yet it counts, giving 2 for
    // order A. Unlike the refunds, an order's payments are shown here to count across locations. A
    // lower-case n also means inactive, which leaves order B with none.
    execute("INSERT INTO OrderPayment(marluid, locationid, isactive, OrderID, PaymentAmount) VALUES"
            "('p1', '1', 'Y', 'A', 10), ('p2', '2', NULL, 'A', 5), ('p3', '1', 'N', 'A', 99),"
            "('p4', '1', 'n', 'B', 7)");
    EXPECT_EQ(orderPaymentCount(L"A"), 2);
    EXPECT_EQ(orderPaymentCount(L"B"), 0);
    EXPECT_EQ(orderPaymentCount(L"C"), 0);
    execute("DROP TABLE OrderPayment");
    // With the table gone the answer is -1, so a caller must test for a negative count before it
    // treats the order as unpaid.
    EXPECT_EQ(orderPaymentCount(L"A"), -1);
}

TEST_F(SaleQueriesTest, AHistoryIsTheCustomersActiveLinesOfOneKindHereNewestFirst) {
    // A product is a service only when its flag says so: NULL on gel and N on wax both put them
    // among the goods.
    execute("INSERT INTO Product(marluid, locationid, isactive, Sku, Name, IsServiceProduct) VALUES"
            "('cut', '1', 'Y', 'S1', 'Haircut', 'Y'), ('gel', '1', 'Y', 'P1', 'Gel', NULL),"
            "('wax', '1', 'Y', 'P2', 'Wax', 'N')");
    // For ann, d4 is inactive and d5 belongs to another location; d6 is bob's. These three have
    // the newest dates, so a missing filter would put a wrong line at the top.
    execute(
        "INSERT INTO OrderDetail(marluid, locationid, isactive, CustomerID, ProductID, Name, OrderQuantity, "
        "UnitPrice, ItemType, updatedatetime, LastUpdateDate) VALUES"
        "('d1', '1', 'Y', 'ann', 'gel', 'Gel', 1, 5.5, 'SALE', '20260301100000', '20260301'),"
        "('d2', '1', 'Y', 'ann', 'wax', 'Wax', 2, 7, 'return', '20260302100000', '20260302'),"
        "('d3', '1', 'Y', 'ann', 'cut', 'Haircut', 1, 20, NULL, '20260303100000', '20260303'),"
        "('d4', '1', 'N', 'ann', 'gel', 'Gel', 9, 5.5, 'SALE', '20260304100000', '20260304'),"
        "('d5', '2', 'Y', 'ann', 'gel', 'Gel', 8, 5.5, 'SALE', '20260305100000', '20260305'),"
        "('d6', '1', 'Y', 'bob', 'gel', 'Gel', 7, 5.5, 'SALE', '20260306100000', '20260306')");
    const std::vector<CustomerHistoryLine> products = customerHistoryLines(L"ann", false, 101);
    ASSERT_EQ(products.size(), 2u);
    EXPECT_EQ(narrow(products[0].name), "Wax");
    // The item type is normalized on reading: return comes back in upper case, and the NULL on the
    // haircut line below comes back as SALE.
    EXPECT_EQ(narrow(products[0].itemType), "RETURN");
    EXPECT_EQ(narrow(products[0].orderQuantity), "2");
    EXPECT_EQ(narrow(products[1].name), "Gel");
    EXPECT_EQ(narrow(products[1].itemType), "SALE");
    EXPECT_EQ(narrow(products[1].productId), "gel");
    EXPECT_EQ(narrow(products[1].lastUpdateDate), "20260301");
    const std::vector<CustomerHistoryLine> services = customerHistoryLines(L"ann", true, 101);
    ASSERT_EQ(services.size(), 1u);
    EXPECT_EQ(narrow(services[0].name), "Haircut");
    EXPECT_EQ(narrow(services[0].itemType), "SALE");
    // The last argument caps the number of lines; two goods match, and one is returned.
    EXPECT_EQ(customerHistoryLines(L"ann", false, 1).size(), 1u);
}

TEST_F(SaleQueriesTest, ASkuFindsTheFirstActiveProductHereOutsideTheExcludedCategory) {
    // Five products share the SKU A1. The first is inactive and the second is at another location,
    // so the search really starts at sys, with NativeID 3.
    execute("INSERT INTO Product(marluid, NativeID, locationid, isactive, Sku, Name, CategoryID) VALUES"
            "('gone', 1, '1', 'N', 'A1', 'Gone', 'c'), ('there', 2, '2', 'Y', 'A1', 'Elsewhere', 'c'),"
            "('sys', 3, '1', 'Y', 'A1', 'System', 'system'), ('first', 4, '1', 'Y', 'A1', 'First', NULL),"
            "('second', 5, '1', 'Y', 'A1', 'Second', 'c'), ('lower', 6, '1', 'Y', 'a2', 'Lower', 'c')");
    // Excluding system must still find first, whose CategoryID is NULL. A bare SQL inequality
    // yields NULL for such a row and would skip ahead to second. The match is exact: A2 does not
    // find a2, and A does not find A1.
    const struct {
        const wchar_t* sku;
        const wchar_t* excluded;
        const char* uid;
    } cases[] = {{L"A1", L"", "sys"}, {L"A1", L"system", "first"},
                 {L"A2", L"", ""},    {L"a2", L"system", "lower"},
                 {L"", L"", ""},      {L"A", L"", ""}};
    for (const auto& c : cases)
        EXPECT_EQ(narrow(productUidBySku(c.sku, c.excluded)), c.uid)
            << narrow(c.sku) << " " << narrow(c.excluded);
}

TEST_F(SaleQueriesTest, AVoidFreesTheOrdersTableOrNeither) {
    const marlString customer = savedCustomer(L"Ann Lee");
    const marlString gel = savedProduct(L"P1", 4.0, 10);
    // Saves an order with one line and a table occupied by it, and returns the order's marluid as
    // UTF-8 for use in SQL text.
    auto plant = [&] {
        OrderHeaderRecord order;
        order.CustomerID = customer;
        order.addDetail(
            {.productId = gel, .sku = L"P1", .name = L"Gel", .orderQuantity = 1, .unitPrice = 4.0});
        save(order, {}, 0);
        FloorLayoutItemRecord table;
        table.Name = L"Table 1";
        // The order must be saved first, because its NativeID and marluid are used here. The
        // number also keeps the tables of the two planted orders apart.
        table.ActionName = L"T" + order.NativeID;
        table.Status = L"Occupied";
        table.OrderID = order.marluid;
        marlString error;
        EXPECT_EQ(1, table.save(error)) << narrow(error);
        return narrow(order.marluid);
    };
    const std::string held = plant();
    ASSERT_EQ(voidOrderAndReleaseTable(marlString::fromUtf8(held)), 1);
    EXPECT_EQ(queryValue("SELECT OrderStatus FROM OrderHeader WHERE marluid='" + held + "'"), "Voided");
    // In SQL, joining text with NULL gives NULL, so the expected "Available|" also proves that
    // OrderID was emptied and not set to NULL.
    EXPECT_EQ(queryValue("SELECT Status || '|' || OrderID FROM FloorLayoutItem WHERE ActionName='T" +
                         queryValue("SELECT NativeID FROM OrderHeader WHERE marluid='" + held + "'") + "'"),
              "Available|");

    // A table the database will not free keeps the order as it was.
    const std::string refused = plant();
    // Created after the second order and its table are planted, so that it hits the void alone.
    // ABORT undoes just the failing statement; any earlier change in the same transaction has to
    // be rolled back by voidOrderAndReleaseTable.
    execute(
        "CREATE TRIGGER keep_table BEFORE UPDATE ON FloorLayoutItem BEGIN SELECT RAISE(ABORT, 'kept'); END");
    const auto before = dumpAll();
    EXPECT_EQ(voidOrderAndReleaseTable(marlString::fromUtf8(refused)), 0);
    // Comparing the whole dump also catches side changes that a look at the order's status would
    // miss.
    EXPECT_EQ(dumpAll(), before);
    EXPECT_EQ(queryValue("SELECT OrderStatus FROM OrderHeader WHERE marluid='" + refused + "'"), "New");
    // An unset id voids nothing and returns 0, the same result as a refused void.
    EXPECT_EQ(voidOrderAndReleaseTable(marlString()), 0);
}

} // namespace
