// Counters kept on a document's lines, on a MariaDB server: the kitchen's fulfilled count and a
// purchase order line's received quantity move only once the document is free of a save that
// writes its lines anew, so that such a save never writes a line back without a move made
// meanwhile; a move on a line that the save replaced is refused, not lost.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "CustomerRecord.h"
#include "KitchenQueries.h"
#include "MariaDbRecordTest.h"
#include "OrderHeaderRecord.h"
#include "OrderPaymentRecord.h"
#include "PaymentMethodRecord.h"
#include "ProductPartRecord.h"
#include "ProductRecord.h"
#include "PurchaseOrderDetailRecord.h"
#include "PurchaseOrderHeaderRecord.h"
#include "RefundRecord.h"

namespace {

// Long enough for a move that does not wait to have landed.
constexpr auto kWaitedFor = std::chrono::milliseconds(1000);

class CounterMovesServerTest : public MariaDbRecordTest {
protected:
    void SetUp() override {
        RecordDatabaseTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(connectToServer());
        for (const wchar_t* table : {L"OrderHeader", L"OrderDetail", L"OrderDetailAddOn", L"OrderPayment",
                                     L"PaymentMethod", L"Product", L"ProductPart", L"Customer", L"Refund",
                                     L"PurchaseOrderHeader", L"PurchaseOrderDetail"})
            ASSERT_TRUE(odbc.execute(L"DROP TABLE IF EXISTS " + marlString(table)));
        ASSERT_NO_FATAL_FAILURE(openServerDatabase());
        IDatabase* db = serverDb.get();
        OrderHeaderRecord::defineTables(db);
        PurchaseOrderHeaderRecord::defineTables(db);
        for (auto define : {&OrderPaymentRecord::defineTable, &PaymentMethodRecord::defineTable,
                            &ProductRecord::defineTable, &ProductPartRecord::defineTable,
                            &CustomerRecord::defineTable, &RefundRecord::defineTable})
            define(db);
        installServerDatabase();
        ASSERT_TRUE(
            odbc.execute(marlString(L"INSERT INTO Customer(marluid, locationid, isactive, Name, Balance) "
                                    L"VALUES('ann', '1', 'Y', 'Ann Lee', 0)")));
        ASSERT_TRUE(odbc.execute(marlString(L"INSERT INTO Product(marluid, locationid, isactive, Sku, Name, "
                                            L"CategoryID, Price, CurrentInventory) VALUES('soup', '1', 'Y', "
                                            L"'SOUP', 'Soup', 'c', 4, 0)")));
    }
    void TearDown() override {
        closeServerDatabase();
        RecordDatabaseTest::TearDown();
    }

    // Another station's save of the document, between its first statement and its commit: it
    // holds the document's row.
    void holdAsASave(const wchar_t* table, const marlString& uid) {
        ASSERT_TRUE(odbc.beginTransaction());
        ASSERT_TRUE(odbc.execute(L"UPDATE " + marlString(table) +
                                 L" SET lastupdatetime=lastupdatetime WHERE "
                                 L"marluid='" +
                                 uid + L"'"));
    }
};

TEST_F(CounterMovesServerTest, AKitchenMarkWaitsForASaveOfItsOrderAndCountsAfterIt) {
    OrderHeaderRecord order;
    order.CustomerID = L"ann";
    order.addDetail(L"soup", L"SOUP", L"", L"c", L"Soup", 2, 4, L"", 0, 0, 0, 0, L"", 0, 0, L"", L"SALE");
    marlString error;
    ASSERT_EQ(1, order.save({}, 0, error)) << narrow(error);
    const marlString lineId = order.details.at(0).marluid;

    ASSERT_NO_FATAL_FAILURE(holdAsASave(L"OrderHeader", order.marluid));
    std::atomic<bool> done{false};
    bool marked = false;
    int remaining = -1;
    std::thread kitchen([&] {
        marked = markKitchenItemDone(lineId, remaining);
        done = true;
    });
    std::this_thread::sleep_for(kWaitedFor);
    EXPECT_FALSE(done) << "the mark did not wait for the order's save";
    ASSERT_TRUE(odbc.rollbackTransaction());
    kitchen.join();
    EXPECT_TRUE(marked);
    EXPECT_EQ(1, remaining);
    EXPECT_EQ(
        fetchAllRows(odbc, L"SELECT FullfilledQuantity FROM OrderDetail WHERE marluid='" + lineId + L"'"),
        std::vector<std::string>{"1.000000"});
}

TEST_F(CounterMovesServerTest, AReceiptWaitsForASaveOfItsPurchaseOrderAndIsRefusedOnALineItReplaced) {
    PurchaseOrderHeaderRecord purchase;
    purchase.SupplierID = L"sup-1";
    purchase.addDetail(L"soup", L"SOUP", L"S-1", L"Soup", 10, 1.5);
    marlString error;
    ASSERT_EQ(1, purchase.save(error)) << narrow(error);
    const marlString lineId = purchase.details.at(0).marluid;

    // The save writes the order's lines anew, with what the stored ones had received.
    ASSERT_NO_FATAL_FAILURE(holdAsASave(L"PurchaseOrderHeader", purchase.marluid));
    ASSERT_TRUE(odbc.execute(L"DELETE FROM PurchaseOrderDetail WHERE marluid='" + lineId + L"'"));
    ASSERT_TRUE(
        odbc.execute(L"INSERT INTO PurchaseOrderDetail(marluid, locationid, isactive, OrderID, ProductID, "
                     L"OrderQuantity, ReceivedQuantity) VALUES('line-2', '1', 'Y', '" +
                     purchase.marluid + L"', 'soup', 10, 0)"));
    std::atomic<bool> done{false};
    int received = -1;
    std::thread receiving([&] {
        received = PurchaseOrderDetailRecord::addReceivedQuantity(lineId, 4);
        done = true;
    });
    std::this_thread::sleep_for(kWaitedFor);
    EXPECT_FALSE(done) << "the receipt did not wait for the purchase order's save";
    ASSERT_TRUE(odbc.commitTransaction());
    receiving.join();
    // Told, so the receipt is taken again on the line that is there.
    EXPECT_EQ(0, received);
    EXPECT_EQ(fetchAllRows(odbc, marlString(L"SELECT marluid, ReceivedQuantity FROM PurchaseOrderDetail")),
              std::vector<std::string>{"line-2|0.000000"});
    EXPECT_EQ(1, PurchaseOrderDetailRecord::addReceivedQuantity(L"line-2", 4));
    EXPECT_EQ(fetchAllRows(odbc, marlString(L"SELECT ReceivedQuantity FROM PurchaseOrderDetail")),
              std::vector<std::string>{"4.000000"});
}

} // namespace
