// Stations sharing one SQLite file: four processes selling the same products at once all land,
// with stock and balance equal to their rebuild, also while products and customers are saved
// through their own saves; stations killed in the middle of their saves leave no part of an
// order behind.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "DatabaseKinds.h"
#include "OrderHeaderRecord.h"
#include "RecordTestDatabase.h"
#include "SchemaBuilder.h"
#include "StationChecks.h"
#include "StationSales.h"
#include "StockAndBalance.h"
#include "marlApplication.h"

namespace {

class StationsTest : public RecordDatabaseTest {
protected:
    void SetUp() override {
        RecordDatabaseTest::SetUp();
        ASSERT_EQ(1, createAllTables(&db()));
        shop = plantStationShop();
    }

    std::unique_ptr<marlDatabase> openStation() const {
        auto station = std::make_unique<marlDatabase>();
        station->setDatabaseType(kDatabaseKindSqlite);
        return station->open(marlString::fromUtf8(databasePath())) == 1 ? std::move(station) : nullptr;
    }
    std::function<std::unique_ptr<marlDatabase>()> opener() const {
        return [this] { return openStation(); };
    }

    StationShop shop;
};

TEST_F(StationsTest, FourStationsSellingTheSameProductsAllLandAndMatchTheRebuild) {
    constexpr int kStations = 4;
    constexpr int kSales = 150;
    const std::vector<StationResult> results =
        runStations(kStations, kSales, m_home.path(""), opener(), shop);
    ASSERT_EQ(results.size(), static_cast<size_t>(kStations));
    for (const StationResult& result : results) {
        EXPECT_TRUE(result.finished);
        EXPECT_EQ(kSales, result.saved) << result.firstError;
    }
    EXPECT_EQ(std::to_string(kStations * kSales), queryValue("SELECT COUNT(*) FROM OrderHeader"));
    EXPECT_EQ(std::to_string(kStations * kSales * 3), queryValue("SELECT COUNT(*) FROM OrderDetail"));
    const StationCounters counters = readStationCounters(shop);
    const std::vector<double> expected = expectedStationStock(kStations, kSales);
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(expected[i], counters.stock[i], 1e-6) << "product " << i;
    expectCountersMatchTheirRebuild(shop);
}

// A product's or a customer's own save, made while other stations sell, keeps the stock and the
// balance that those sales moved.
TEST_F(StationsTest, ProductsAndCustomersSavedWhileStationsSellKeepTheCountersOfTheSales) {
    constexpr int kStations = 4;
    constexpr int kSteps = 250;
    const std::vector<StationResult> results =
        runStationsSavingRecords(kStations, kSteps, m_home.path(""), opener(), shop);
    for (const StationResult& result : results) {
        EXPECT_TRUE(result.finished);
        EXPECT_EQ(kSteps, result.saved) << result.firstError;
    }
    const StationCounters counters = readStationCounters(shop);
    const std::vector<double> expected = expectedStationStock(kStations, kSteps);
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(expected[i], counters.stock[i], 1e-6) << "product " << i;
    expectCountersMatchTheirRebuild(shop);
}

TEST_F(StationsTest, ASaveOverACopyLoadedBeforeAnotherSaveIsRefusedAndStoresNothing) {
    expectStaleSaveRefused(saveOverAStaleLoad(shop));
    expectCountersMatchTheirRebuild(shop);
}

TEST_F(StationsTest, StationsKilledDuringTheirSavesLeaveNoPartOfAnOrder) {
    for (int round = 0; round < 5; ++round)
        runStationsKilled(3, 250, opener(), shop);
    // A separate connection first: it finds any journal a killed station left and rolls it back.
    EXPECT_NE("0", queryValue("SELECT COUNT(*) FROM OrderHeader"));
    EXPECT_EQ("0", queryValue("SELECT COUNT(*) FROM OrderHeader h WHERE (SELECT COUNT(*) FROM OrderDetail d "
                              "WHERE d.OrderID=h.marluid)<>3 OR (SELECT COUNT(*) FROM OrderPayment p WHERE "
                              "p.OrderID=h.marluid)<>1"));
    EXPECT_EQ("0",
              queryValue("SELECT COUNT(*) FROM OrderDetail d WHERE NOT EXISTS (SELECT 1 FROM OrderHeader "
                         "h WHERE h.marluid=d.OrderID)"));
    EXPECT_EQ("0", queryValue("SELECT COUNT(*) FROM OrderPayment p WHERE NOT EXISTS (SELECT 1 FROM "
                              "OrderHeader h WHERE h.marluid=p.OrderID)"));
    expectCountersMatchTheirRebuild(shop);
}

} // namespace
