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
         {"ProductID", "ProductName", "Sku", "sold", "returnedquantity", "AdjustmentQuantity",
          "ReceivedInventory", "CurrentInventory"},
         {"p1|Widget|WID-100|10.00|1.00|0.00|10.00|1.00", "p2|Gadget|GAD-10|2.00|2.00|-5.00|0.00|-5.00",
          "p3|Bolt|BOLT-2|5.00|2.00|0.00|0.00|-3.00"}},
        {"Inventory Value Report",
         buildInventoryValueSql(marlString()),
         {"ProductID", "ProductName", "Sku", "CurrentInventory", "InventoryValue"},
         {"p1|Widget|WID-100|1.00|100.00"}},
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
         {"S1|Widget|Ann|WID-100", "S4|Gadget||GAD-10"}},
        {"Rental History By Customer",
         buildRentalHistorySql(L"ann", marlString(), marlString()),
         {"SerialNumber", "ProductName", "RentalDateTime"},
         {"S1|Widget|20240305235959"}},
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

// A sale of D1, 30.00 paid and 8.24 given in change, voided on D3: a period that ended before the
// void keeps its takings, the void's own period books the 21.76 handed back as a refund, and a
// period that holds both the sale and its void counts neither.
TEST_F(ReportQueriesTest, AVoidAfterThePeriodLeavesItsTakingsThereAndRefundsInItsOwnPeriod) {
    const marlString d1(L"20240305");
    const marlString d3(L"20240310");
    const marlString first(L"20240301");
    const marlString last(L"20240331");
    struct Case {
        const char* what;
        marlString sql;
        const char* column;
        double change;
    };
    const std::vector<Case> cases = {
        {"revenue of D1, received", buildRevenueSql(d1, d1), "paymentsreceived", 30},
        {"revenue of D1, refunds", buildRevenueSql(d1, d1), "refunds", 8.24},
        {"revenue of D3, refunds", buildRevenueSql(d3, d3), "refunds", 21.76},
        {"revenue of D3, should have", buildRevenueSql(d3, d3), "shouldhave", -21.76},
        {"revenue from D2 on, refunds", buildRevenueSql(L"20240306", marlString()), "refunds", 21.76},
        {"revenue of the month, received", buildRevenueSql(first, last), "paymentsreceived", 0},
        {"revenue of the month, refunds", buildRevenueSql(first, last), "refunds", 0},
        {"revenue of all days, should have", buildRevenueSql(marlString(), marlString()), "shouldhave", 0},
        {"account of D1, payments", buildCustomerAccountSql(L"ann", d1, d1), "payments", 30},
        {"account of D1, refunds", buildCustomerAccountSql(L"ann", d1, d1), "refunds", 8.24},
        {"account of D3, refunds", buildCustomerAccountSql(L"ann", d3, d3), "refunds", 21.76},
        {"account of D3, balance", buildCustomerAccountSql(L"ann", d3, d3), "balance", 21.76},
        {"every account of D3, balance", buildCustomerAccountSql(marlString(), d3, d3), "balance", 21.76},
        {"account of the month, balance", buildCustomerAccountSql(L"ann", first, last), "balance", 0},
        {"account of all days, balance", buildCustomerAccountSql(L"ann", marlString(), marlString()),
         "balance", 0},
        {"customer payments of D1", buildPaymentsSql(L"ann", d1, d1, 1, 0), "payments", 30},
        {"customer refunds of D1", buildRefundsSql(L"ann", d1, d1, 1, 0), "refunds", 8.24},
        {"received payments of D1", buildReceivedPaymentsSql(d1, d1, marlString()), "paymentamount", 30},
        {"received payments of the month", buildReceivedPaymentsSql(first, last, marlString()),
         "paymentamount", 0},
    };
    // The column summed over the rows.
    auto figure = [](const Case& c) {
        double sum = 0;
        for (const std::string& value : columnOf(runReportSql(c.sql), c.column))
            sum += std::strtod(value.c_str(), nullptr);
        return sum;
    };
    std::vector<double> before;
    for (const Case& c : cases)
        before.push_back(figure(c));
    execute("INSERT INTO OrderHeader(marluid, locationid, isactive, lastupdatedate, CustomerID, OrderStatus, "
            "VoidDateTime, VoidedByID) VALUES('ol', '1', 'Y', '20240310', 'ann', 'Voided', "
            "'20240310150000000', 'e1')");
    execute("INSERT INTO OrderPayment(marluid, OrderID, CustomerID, PaymentDate, PaymentAmount, locationid, "
            "isactive, lastupdatedate) VALUES('payl', 'ol', 'ann', '20240305', 30, '1', 'Y', '20240305')");
    execute(
        "INSERT INTO Refund(marluid, OrderID, CustomerID, RefundDate, RefundAmount, locationid, isactive, "
        "lastupdatedate) VALUES('refl', 'ol', 'ann', '20240305', 8.24, '1', 'Y', '20240305')");
    for (size_t i = 0; i < cases.size(); ++i)
        EXPECT_NEAR(figure(cases[i]) - before[i], cases[i].change, 1e-9)
            << cases[i].what << ": " << cases[i].sql.toUtf8();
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

// The month's lines are found by their day, their orders by key: no line or order is scanned, and
// the sale lines and the order return lines are read in one pass.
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
    EXPECT_EQ(linesByDay, 1) << "the sale lines and the order return lines in one pass";
}

} // namespace

namespace {

// Three years of reports read every line: on SQLite no line's status or type is tested through a
// function called for each line, while letter case is still ignored (the planted rows mix it).
TEST_F(ReportQueriesTest, ReportsOverTheLinesCallNoFunctionForEachLinesStatusOrType) {
    for (const DatedReportCase& report : datedReportCases()) {
        const std::string sql = report.sql(marlString(L"20230101"), marlString(L"20251231")).toUtf8();
        SCOPED_TRACE(report.report);
        for (const char* test :
             {"UPPER(OrderDetail.ItemType)", "UPPER(COALESCE(OrderDetail.ItemType",
              "UPPER(OrderHeader.OrderStatus)='SETTLED'", "UPPER(OrderHeader.OrderStatus)<>'VOIDED'"})
            EXPECT_EQ(sql.find(test), std::string::npos) << test << " in " << sql;
    }
}

} // namespace
