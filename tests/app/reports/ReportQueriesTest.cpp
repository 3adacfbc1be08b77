// Every report's query over the planted rows on a real SQLite file: each date case, the
// undated reports, an empty period, and ids that try to leave their literal.
#include "BusinessQueries.h"
#include "CellularReports.h"
#include "FulfilmentReports.h"
#include "RecordTestDatabase.h"
#include "RentalReports.h"
#include "ReportCases.h"
#include "ReportFixture.h"
#include "SalesReports.h"
#include "SchemaBuilder.h"
#include "TaxReports.h"

#include <gtest/gtest.h>

namespace {

class ReportQueriesTest : public RecordDatabaseTest {
protected:
    void SetUp() override {
        RecordDatabaseTest::SetUp();
        ASSERT_EQ(createAllTables(&db()), 1);
        std::string failed;
        ASSERT_TRUE(plantReportRows(db(), failed)) << failed;
    }
};

TEST_F(ReportQueriesTest, DatedReportsFollowEachDateCase) {
    for (const DatedReportCase& report : datedReportCases()) {
        for (size_t i = 0; i < dateCases().size(); ++i) {
            const DateCase& dates = dateCases()[i];
            const marlString sql = report.sql(marlString(dates.start), marlString(dates.end));
            EXPECT_EQ(joinedRows(runReportSql(sql), report.columns), report.expected[i])
                << report.report << ", dates " << dates.label << ": " << sql.toUtf8();
        }
    }
}

TEST_F(ReportQueriesTest, UndatedReportsCoverTheWholeHistory) {
    struct Case {
        const char* report;
        marlString sql;
        std::vector<std::string> columns;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        // Received 10 of p1, 1 sold and 9 on the held o2, 1 back; p2 adjusted by -5 and 2 sold, 2 back;
        // p3 5 sold, 2 back.
        {"Inventory Count Report",
         buildProductStockSql(marlString()),
         {"ProductID", "sold", "returnedquantity", "AdjustmentQuantity", "ReceivedInventory",
          "CurrentInventory"},
         {"p1|10.00|1.00|0.00|10.00|1.00", "p2|2.00|2.00|-5.00|0.00|-5.00", "p3|5.00|2.00|0.00|0.00|-3.00"}},
        {"Inventory Value Report",
         buildInventoryValueSql(marlString()),
         {"ProductID", "CurrentInventory", "InventoryValue"},
         {"p1|1.00|100.00"}},
        // Not shipped: d1 (0 of 1) and d4, whose shipped quantity was never written.
        {"Fullfillment Report - Unshipped Orders",
         buildUnshippedOrdersSql(),
         {"OrderNo", "OrderID", "CustomerName", "ProductName", "OrderQuantity", "ShippedQuantity",
          "Remaining"},
         {"1.00|o1|Ann|Widget|1.00|0.00|1.00", "1.00|o1|Ann|Bolt|5.00|0.00|5.00"}},
        {"Product Costing Report",
         buildProductCostingSql(),
         {"productname", "productprice", "cost"},
         {"Gadget|10.00|3.00", "Widget|100.00|15.50"}},
        // S1 never returned (no return time at all), S4 to a customer without a row.
        {"Products Rented Out",
         buildRentedOutProductsSql(),
         {"SerialNumber", "ProductName", "CustomerName", "Sku"},
         {"S1|Widget|Ann|", "S4|Gadget||"}},
        {"Rental History By Customer",
         buildRentalHistorySql(L"ann", marlString(), marlString()),
         {"SerialNumber", "RentalDateTime"},
         {"S1|20240305235959"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> rows = joinedRows(runReportSql(c.sql), c.columns);
        if (std::string(c.report) == "Product Costing Report")
            std::sort(rows.begin(), rows.end()); // grouped rows come in no fixed order
        EXPECT_EQ(rows, c.expected) << c.report << ": " << c.sql.toUtf8();
    }
}

TEST_F(ReportQueriesTest, AnEmptyPeriodGivesZeroRowsAndEveryProduct) {
    const marlString from(L"20230101");
    const marlString to(L"20230131");
    EXPECT_EQ(
        joinedRows(runReportSql(buildRevenueSql(from, to)),
                   {"GrossSales", "GrossReturns", "Refunds", "Expenses", "PaymentsReceived", "ShouldHave"}),
        std::vector<std::string>{"0.00|0.00|0.00|0.00|0.00|0.00"});
    EXPECT_EQ(joinedRows(runReportSql(buildProfitSql(from, to)), {"SalesAmount", "Profit"}),
              std::vector<std::string>{"0.00|0.00"});
    EXPECT_EQ(
        joinedRows(runReportSql(buildTaxSummarySql(from, to)), {"Tax1Amount", "Tax2Amount", "Tax3Amount"}),
        std::vector<std::string>{"0.00|0.00|0.00"});
    EXPECT_TRUE(runReportSql(buildTaxDetailsSql(from, to)).empty());
    EXPECT_EQ(joinedRows(runReportSql(buildDetailedSalesSql(from, to)),
                         {"ProductID", "salesamount", "returnsquantity"}),
              (std::vector<std::string>{"p1|0.00|0.00", "p2|0.00|0.00", "p3|0.00|0.00", "svc|0.00|0.00",
                                        "far|0.00|0.00"}));
}

// The payments of a voided sale were handed back and its change taken back: they are no takings.
TEST_F(ReportQueriesTest, AVoidedSalesPaymentsAndChangeAreNoTakings) {
    const std::vector<std::string> revenue{"PaymentsReceived", "Refunds", "ShouldHave"};
    const std::vector<std::string> received{"OrderNumber", "PaymentAmount"};
    const auto revenueBefore = joinedRows(runReportSql(buildRevenueSql(marlString(), marlString())), revenue);
    const auto receivedBefore = joinedRows(
        runReportSql(buildReceivedPaymentsSql(marlString(), marlString(), marlString())), received);
    execute("INSERT INTO OrderPayment(marluid, OrderID, CustomerID, PaymentDate, PaymentAmount, locationid, "
            "isactive, lastupdatedate) VALUES('payv', 'o3', 'ann', '20240305', 300, '1', 'Y', '20240305')");
    execute(
        "INSERT INTO Refund(marluid, OrderID, CustomerID, RefundDate, RefundAmount, locationid, isactive, "
        "lastupdatedate) VALUES('refv', 'o3', 'ann', '20240305', 20, '1', 'Y', '20240305')");
    EXPECT_EQ(joinedRows(runReportSql(buildRevenueSql(marlString(), marlString())), revenue), revenueBefore);
    EXPECT_EQ(joinedRows(runReportSql(buildReceivedPaymentsSql(marlString(), marlString(), marlString())),
                         received),
              receivedBefore);
}

TEST_F(ReportQueriesTest, IdsAndLocationsThatLeaveTheirLiteralMatchNothing) {
    execute("INSERT INTO OrderFullfilment(marluid, CustomerID, OrderID, ProductID, Quantity, locationid, "
            "isactive, "
            "lastupdatedate) VALUES('ffq', 'x'' OR ''1''=''1', 'oq', 'p1', 1, '1', 'Y', '20240305')");
    for (const wchar_t* id : {L"1' OR '1'='1", L"ann\\", L"ann' --"})
        EXPECT_TRUE(
            runReportSql(buildFulfillmentByCustomerSql(marlString(), marlString(), marlString(id))).empty())
            << narrow(marlString(id));
    // The id with quotes of its own matches itself only.
    EXPECT_EQ(
        columnOf(runReportSql(buildFulfillmentByCustomerSql(marlString(), marlString(), L"x' OR '1'='1")),
                 "OrderID"),
        std::vector<std::string>{"oq"});
    db().setLocationId(L"1' OR '1'='1");
    EXPECT_TRUE(runReportSql(buildReceivedPaymentsSql(marlString(), marlString(), marlString())).empty());
    EXPECT_TRUE(runReportSql(buildAirtimePaymentsSql(marlString(), marlString(), marlString())).empty());
    db().setLocationId(L"1");
}

} // namespace

namespace {

// The month's lines are found by their day, their orders by key: no line or order is scanned.
TEST_F(ReportQueriesTest, AMonthOfTheSalesReportReadsLinesByDayAndOrdersByKey) {
    const std::vector<Row> plan =
        runReportSql(L"EXPLAIN QUERY PLAN " + buildDetailedSalesSql(L"20240301", L"20240331"));
    ASSERT_FALSE(plan.empty());
    int linesByDay = 0;
    for (const std::string& step : columnOf(plan, "detail")) {
        SCOPED_TRACE(step);
        if (step.find("OrderDetail") != std::string::npos) {
            EXPECT_NE(step.find("USING INDEX OrderDetail_lastupdatedate"), std::string::npos);
            ++linesByDay;
        }
        if (step.find("OrderHeader") != std::string::npos) {
            EXPECT_NE(step.find("USING INDEX OrderHeader_marluid"), std::string::npos);
        }
    }
    EXPECT_EQ(linesByDay, 2) << "the sale lines and the order return lines";
}

} // namespace
