// The same planted rows on a real MariaDB server over unixODBC: every report query runs
// unchanged and gives the rows it gives on SQLite, ids that try to leave their literal match
// nothing, and every text made for a SQL Server database parses as T-SQL.
#include "BusinessQueries.h"
#include "CellularReports.h"
#include "FulfilmentReports.h"
#include "GasStationReports.h"
#include "MariaDbRecordTest.h"
#include "RankingReports.h"
#include "RentalReports.h"
#include "ReportCases.h"
#include "ReportFixture.h"
#include "SalesReports.h"
#include "SchemaBuilder.h"
#include "TankReconciliation.h"
#include "TaxReports.h"

#include <gtest/gtest.h>

namespace {

class ReportServerTest : public MariaDbRecordTest {};

// The undated texts, which the dated cases do not cover.
std::vector<marlString> undatedTexts() {
    return {buildProductStockSql(marlString()),
            buildInventoryValueSql(marlString()),
            buildProductOnHandSql(L"p1"),
            buildUnshippedOrdersSql(),
            buildProductCostingSql(),
            buildRentedOutProductsSql(),
            buildRentalHistorySql(L"ann", L"20240301", L"20240331"),
            buildCustomerAccountSql(marlString(), L"20240301", L"20240331"),
            buildTankReconciliationSql(2024, 2, L"ft1").readingBefore,
            buildTankReconciliationSql(2024, 2, L"ft1").entries,
            buildTankReconciliationSql(2024, 2, L"ft1").deliveries};
}

TEST_F(ReportServerTest, ReportsGiveTheSameRowsOnAServer) {
    connectToServer();
    openServerDatabase();
    installServerDatabase();
    ASSERT_EQ(1, createAllTables(serverDb.get()));
    std::string failed;
    ASSERT_TRUE(plantReportRows(*serverDb, failed)) << failed;

    for (const DatedReportCase& report : datedReportCases()) {
        for (size_t i = 0; i < dateCases().size(); ++i) {
            const DateCase& dates = dateCases()[i];
            const marlString sql = report.sql(marlString(dates.start), marlString(dates.end));
            std::vector<std::string> rows = joinedRows(runReportSql(sql), report.columns);
            EXPECT_EQ(rows, report.expected[i]) << report.report << ", dates " << dates.label;
        }
    }
    std::vector<std::string> inventory =
        joinedRows(runReportSql(buildProductStockSql(marlString())), {"ProductID", "CurrentInventory"});
    EXPECT_EQ(inventory, (std::vector<std::string>{"p1|1.00", "p2|-5.00", "p3|-3.00"}));
    EXPECT_EQ(joinedRows(runReportSql(buildUnshippedOrdersSql()), {"ProductID", "Remaining"}),
              (std::vector<std::string>{"p1|1.00", "p3|5.00"}));
    EXPECT_EQ(joinedRows(runReportSql(buildRentedOutProductsSql()), {"SerialNumber"}),
              (std::vector<std::string>{"S1", "S4"}));
    for (const marlString& sql : undatedTexts())
        runReportSql(sql); // each runs without an error

    // A backslash ends no literal on the server, and a quote stays inside its own.
    for (const wchar_t* id : {L"ann\\", L"1' OR '1'='1", L"ann\\' OR 1=1 -- "})
        EXPECT_TRUE(
            runReportSql(buildFulfillmentByCustomerSql(marlString(), marlString(), marlString(id))).empty())
            << narrow(marlString(id));
    serverDb->setLocationId(L"1\\");
    EXPECT_TRUE(runReportSql(buildReceivedPaymentsSql(marlString(), marlString(), marlString())).empty());
    serverDb->setLocationId(L"1");
    closeServerDatabase();
}

TEST_F(ReportServerTest, EveryTextForSqlServerParsesAsTransactSql) {
    marlDatabase sqlServer;
    sqlServer.setDatabaseType(kDatabaseKindOdbc);
    ASSERT_EQ(kDialectSqlServer, sqlServer.getSqlDialect());
    marlApplication::getInstance().setDatabase(&sqlServer, nullptr);
    std::vector<std::string> texts;
    for (const DatedReportCase& report : datedReportCases())
        for (const DateCase& dates : dateCases())
            texts.push_back(report.sql(marlString(dates.start), marlString(dates.end)).toUtf8());
    for (const marlString& sql : undatedTexts())
        texts.push_back(sql.toUtf8());
    marlApplication::getInstance().setDatabase(nullptr, nullptr);
    TempDir dir;
    EXPECT_EQ("", tsqlParseFailures(texts, dir.path()));
}

} // namespace
