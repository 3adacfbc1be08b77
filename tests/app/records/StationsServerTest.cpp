// Stations sharing one MariaDB server database: processes selling the same products at once all
// land, with stock and balance equal to their rebuild, also while products and customers are
// saved through their own saves; two re-saving one order keep the counters of its stored rows,
// the one that saved over a stale copy told; the weighed quantities and rates keep their decimals
// there as they do in a SQLite file.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "CustomerRecord.h"
#include "InventoryAdjustmentRecord.h"
#include "MariaDbRecordTest.h"
#include "OrderHeaderRecord.h"
#include "OrderPaymentRecord.h"
#include "PaymentMethodRecord.h"
#include "ProductInventoryRecord.h"
#include "ProductPartRecord.h"
#include "ProductRecord.h"
#include "RefundRecord.h"
#include "ReturnsRecord.h"
#include "StationChecks.h"
#include "StationSales.h"
#include "StockAndBalance.h"

namespace {

class StationsServerTest : public MariaDbRecordTest {
protected:
    void SetUp() override {
        RecordDatabaseTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(connectToServer());
        // The tables that a sale and the two rebuilds use, made anew as the records define them.
        for (const wchar_t* table : {L"OrderHeader", L"OrderDetail", L"OrderDetailAddOn", L"OrderPayment",
                                     L"PaymentMethod", L"Product", L"ProductPart", L"Customer", L"Returns",
                                     L"Refund", L"InventoryAdjustment", L"ProductInventory"})
            ASSERT_TRUE(odbc.execute(L"DROP TABLE IF EXISTS " + marlString(table)));
        ASSERT_NO_FATAL_FAILURE(openServerDatabase());
        IDatabase* db = serverDb.get();
        OrderHeaderRecord::defineTables(db);
        for (auto define :
             {&OrderPaymentRecord::defineTable, &PaymentMethodRecord::defineTable,
              &ProductRecord::defineTable, &ProductPartRecord::defineTable, &CustomerRecord::defineTable,
              &ReturnsRecord::defineTable, &RefundRecord::defineTable,
              &InventoryAdjustmentRecord::defineTable, &ProductInventoryRecord::defineTable})
            define(db);
        installServerDatabase();
        shop = plantStationShop();
    }
    void TearDown() override {
        closeServerDatabase();
        RecordDatabaseTest::TearDown();
    }

    static std::unique_ptr<marlDatabase> openStation() {
        auto station = std::make_unique<marlDatabase>();
        station->setDatabaseType(kDatabaseKindOdbc);
        return station->open(connectionText()) == 1 ? std::move(station) : nullptr;
    }

    // Every station saves every sale, and the stock counters come out as those sales make them.
    void runStationsAndExpectEverySaleCounted(int stations, int sales, bool savingRecords = false) {
        const std::vector<StationResult> results =
            savingRecords
                ? runStationsSavingRecords(stations, sales, m_home.path(""), &StationsServerTest::openStation,
                                           shop)
                : runStations(stations, sales, m_home.path(""), &StationsServerTest::openStation, shop);
        for (const StationResult& result : results) {
            EXPECT_TRUE(result.finished);
            EXPECT_EQ(sales, result.saved) << result.firstError;
        }
        const StationCounters live = readStationCounters(shop);
        const std::vector<double> expected = expectedStationStock(stations, sales);
        for (size_t i = 0; i < expected.size(); ++i)
            EXPECT_NEAR(expected[i], live.stock[i], 1e-6) << "product " << i;
        expectCountersMatchTheirRebuild(shop);
    }

    StationShop shop;
};

TEST_F(StationsServerTest, FourStationsSellingTheSameProductsAllLandAndMatchTheRebuild) {
    constexpr int kStations = 4;
    constexpr int kSales = 150;
    runStationsAndExpectEverySaleCounted(kStations, kSales);
    EXPECT_EQ(fetchAllRows(odbc, marlString(L"SELECT COUNT(*) FROM OrderHeader")),
              std::vector<std::string>{std::to_string(kStations * kSales)});
    // Each sale's weighed line keeps its three decimals, and its rate its three.
    EXPECT_EQ(
        fetchAllRows(odbc, marlString(L"SELECT COUNT(*) FROM OrderDetail WHERE Sku='CHEESE' AND "
                                      L"OrderQuantity - FLOOR(OrderQuantity) = 0.125 AND Tax1Rate = 8.875")),
        std::vector<std::string>{std::to_string(kStations * kSales)});
}

// Eight stations at once make lock conflicts that a save must wait out; every sale still lands.
TEST_F(StationsServerTest, EightStationsSellingTheSameProductsAllLandAndMatchTheRebuild) {
    constexpr int kStations = 8;
    constexpr int kSales = 150;
    runStationsAndExpectEverySaleCounted(kStations, kSales);
}

// A product's or a customer's own save, made while other stations sell, keeps the stock and the
// balance that those sales moved.
TEST_F(StationsServerTest, ProductsAndCustomersSavedWhileStationsSellKeepTheCountersOfTheSales) {
    runStationsAndExpectEverySaleCounted(4, 200, true);
}

TEST_F(StationsServerTest, TwoStationsReSavingOneOrderKeepTheCountersOfItsStoredRows) {
    constexpr int kRounds = 100;
    marlString error;
    marlString orderId;
    ASSERT_EQ(1, saveStationSale(shop, 0, error, &orderId)) << narrow(error);
    const std::vector<StationResult> results =
        runResavingStations(2, kRounds, m_home.path(""), &StationsServerTest::openStation, orderId);
    int saved = 0;
    for (const StationResult& result : results) {
        EXPECT_TRUE(result.finished);
        saved += result.saved;
        // A station that loaded the order before the other saved it is told, and stores nothing.
        for (const std::string& refusal : result.errors)
            EXPECT_EQ(narrow(marlString(kOrderChangedElsewhere)), refusal);
    }
    EXPECT_GE(saved, kRounds);

    // One order of three lines and one payment, its total the payment's; the stock is what its
    // stored lines took out.
    EXPECT_EQ(fetchAllRows(odbc, L"SELECT COUNT(*) FROM OrderDetail WHERE OrderID='" + orderId + L"'"),
              std::vector<std::string>{"3"});
    EXPECT_EQ(fetchAllRows(odbc, L"SELECT COUNT(*) FROM OrderHeader h WHERE h.PaymentsTotal = (SELECT "
                                 L"SUM(PaymentAmount) FROM OrderPayment p WHERE p.OrderID=h.marluid) AND "
                                 L"(SELECT COUNT(*) FROM OrderPayment p WHERE p.OrderID=h.marluid)=1"),
              std::vector<std::string>{"1"});
    const std::vector<std::string> lines = fetchAllRows(
        odbc, L"SELECT d.OrderQuantity + p.CurrentInventory FROM OrderDetail d JOIN Product p ON "
              L"p.marluid=d.ProductID WHERE d.OrderID='" +
                  orderId + L"'");
    for (const std::string& left : lines)
        EXPECT_EQ("0.000000", left);
    expectCountersMatchTheirRebuild(shop);
}

TEST_F(StationsServerTest, ASaveOverACopyLoadedBeforeAnotherSaveIsRefusedAndStoresNothing) {
    expectStaleSaveRefused(saveOverAStaleLoad(shop));
    expectCountersMatchTheirRebuild(shop);
}

TEST_F(StationsServerTest, ASaveThatWaitedTooLongForALockRunsAgainElseIsReportedAndStoresNothing) {
    ASSERT_EQ(1, serverDb->executeDdl(marlString(L"SET SESSION innodb_lock_wait_timeout=1")));
    const auto orders = [this] {
        return fetchAllRows(odbc, marlString(L"SELECT COUNT(*) FROM OrderHeader"));
    };
    // Another station holds the customer's row for a while: the first attempt times out, the
    // next one finds it free.
    ASSERT_TRUE(odbc.beginTransaction());
    ASSERT_TRUE(odbc.execute(L"UPDATE Customer SET Name=Name WHERE marluid='" + shop.customerId + L"'"));
    std::thread release([this] {
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        odbc.rollbackTransaction();
    });
    marlString error;
    EXPECT_EQ(1, saveStationSale(shop, 0, error)) << narrow(error);
    release.join();
    EXPECT_EQ(orders(), std::vector<std::string>{"1"});
    const StationCounters before = readStationCounters(shop);

    // Held past every attempt: the save is refused with the server's reason and leaves nothing.
    ASSERT_TRUE(odbc.beginTransaction());
    ASSERT_TRUE(odbc.execute(L"UPDATE Customer SET Name=Name WHERE marluid='" + shop.customerId + L"'"));
    EXPECT_EQ(0, saveStationSale(shop, 1, error));
    EXPECT_NE(narrow(error).find("Lock wait timeout"), std::string::npos) << narrow(error);
    ASSERT_TRUE(odbc.rollbackTransaction());
    EXPECT_EQ(orders(), std::vector<std::string>{"1"});
    EXPECT_EQ(fetchAllRows(odbc, marlString(L"SELECT COUNT(*) FROM OrderDetail")),
              std::vector<std::string>{"3"});
    const StationCounters after = readStationCounters(shop);
    EXPECT_EQ(before.stock, after.stock);
    EXPECT_EQ(before.balance, after.balance);
}

TEST_F(StationsServerTest, AnOlderTableWithTwoDecimalsIsWidenedAndKeepsEveryRow) {
    ASSERT_TRUE(odbc.execute(marlString(L"DROP TABLE Product")));
    ASSERT_TRUE(odbc.execute(marlString(
        L"CREATE TABLE Product(NativeID INT AUTO_INCREMENT PRIMARY KEY NOT NULL, marluid VARCHAR(40), "
        L"locationid VARCHAR(20), isactive VARCHAR(1), Sku varchar(40), Price decimal(30,2), "
        L"CurrentInventory decimal(30,2)) DEFAULT CHARSET=utf8mb4")));
    ASSERT_TRUE(odbc.execute(marlString(L"INSERT INTO Product(marluid, locationid, isactive, Sku, Price, "
                                        L"CurrentInventory) VALUES('p1', '1', 'Y', 'A', 2.50, 10.25), "
                                        L"('p2', '1', 'Y', 'B', 123456789012345678901234.99, -3)")));
    ProductRecord::defineTable(serverDb.get());
    EXPECT_EQ(
        fetchAllRows(odbc, marlString(L"SELECT COLUMN_NAME, NUMERIC_SCALE FROM information_schema.COLUMNS "
                                      L"WHERE TABLE_SCHEMA=DATABASE() AND TABLE_NAME='Product' AND "
                                      L"COLUMN_NAME IN ('Price', 'CurrentInventory') ORDER BY COLUMN_NAME")),
        (std::vector<std::string>{"CurrentInventory|6", "Price|6"}));
    EXPECT_EQ(
        fetchAllRows(odbc, marlString(L"SELECT marluid, Price, CurrentInventory FROM Product ORDER BY "
                                      L"NativeID")),
        (std::vector<std::string>{"p1|2.500000|10.250000", "p2|123456789012345678901234.990000|-3.000000"}));
    ASSERT_EQ(1, adjustProductStock(L"p1", marlString(), -0.125));
    EXPECT_EQ(fetchAllRows(odbc, marlString(L"SELECT CurrentInventory FROM Product WHERE marluid='p1'")),
              std::vector<std::string>{"10.125000"});
}

} // namespace
