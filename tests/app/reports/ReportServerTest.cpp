// The same planted rows on a real MariaDB server over unixODBC: every report query runs
// unchanged and gives the rows it gives on SQLite, every report and exported list shows the same
// cell texts on both, ids that try to leave their literal match nothing, and every text made for
// a SQL Server database parses as T-SQL.
#include "Authentication.h"
#include "BusinessQueries.h"
#include "CellularReports.h"
#include "FilteredReports.h"
#include "FilteredReportsCases.h"
#include "FulfilmentReports.h"
#include "GasStationReports.h"
#include "MariaDbRecordTest.h"
#include "RankingReports.h"
#include "RentalReports.h"
#include "ReportCases.h"
#include "ReportFixture.h"
#include "ReportViewerDialog.h"
#include "SalesReports.h"
#include "SchemaBuilder.h"
#include "StaffFixture.h"
#include "TankReconciliation.h"
#include "TaxReports.h"
#include "UserRights.h"
#include "WindowTestDriver.h"
#include "marlDates.h"
#include "marlWindowLayer.h"

#include <algorithm>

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

// What the report screen and the filtered lists show of one database.
struct ShownFigures {
    std::map<std::string, std::vector<std::string>> reports;
    std::map<std::string, std::vector<std::string>> lists;
};

class ShownFiguresServerTest : public MariaDbRecordTest {
protected:
    void SetUp() override {
        MariaDbRecordTest::SetUp();
        installWindowLayer();
        ASSERT_EQ(frame.showFrame(), 1);
    }
    // The rows planted on the application's database, then every report and list it shows.
    ShownFigures shownFrom(marlDatabase& database) {
        ShownFigures shown;
        EXPECT_EQ(1, createAllTables(&database));
        std::string failed;
        EXPECT_TRUE(plantReportRows(database, failed)) << failed;
        EXPECT_TRUE(plantFigureRows(database, failed)) << failed;
        marlApplication::getInstance().setLoggedInUser(L"0", builtInAdministratorName());
        invalidateUserRights();
        {
            ReportViewerDialog reports;
            shown.reports = everyListedReportsCells(reports);
        }
        FilteredReports lists;
        driver.whenIdle([&] {
            shown.lists = everyTypesExportedRows(lists);
            lists.closeWindow();
        });
        lists.showModal(&frame);
        invalidateUserRights();
        return shown;
    }

    WindowTestDriver driver;
    StaffHostFrame frame;
};

// A figure read from a server's decimal column shows as SQLite's does: quantities as the
// product's quantities show ("2.5", "-5"), amounts with two decimals, dates in display form.
TEST_F(ShownFiguresServerTest, EveryReportAndExportedListShowsTheSameTextsOnAServer) {
    const ShownFigures onFile = shownFrom(db());
    connectToServer();
    openServerDatabase();
    installServerDatabase();
    serverDb->setLocationId(L"1");
    const ShownFigures onServer = shownFrom(*serverDb);
    closeServerDatabase();

    ASSERT_GE(onFile.reports.size(), 30u);
    for (const auto& [report, rows] : onFile.reports) {
        EXPECT_FALSE(rows.empty()) << report << ": the planted rows show in every report";
        EXPECT_EQ(onServer.reports.at(report), rows) << report;
    }
    // Each kind in its one form.
    const std::string day = formatDateForDisplay(L"20240305").toUtf8();
    EXPECT_EQ(onServer.reports.at("Inventory Count Report").back(), "Bolt|BOLT-2|7.5|2|0|2.5|-3");
    EXPECT_EQ(onServer.reports.at("Commissions Detailed Report By Employee"),
              std::vector<std::string>{"2.5|2.00|10.00|0.50"});
    EXPECT_EQ(onServer.reports.at("Tank Reconciliation Report").back(),
              formatDateForDisplay(L"20240310").toUtf8() + "|895.00|2.25|120.50|892.75");
    const std::vector<std::string>& sales = onServer.lists.at("Sales");
    EXPECT_NE(std::find(sales.begin(), sales.end(), day + "|||SALE|2.5|2.00"), sales.end());
    const std::vector<std::string>& products = onServer.lists.at("Products");
    EXPECT_NE(std::find(products.begin(), products.end(), "Bolt|BOLT-2||-0.5"), products.end());

    ASSERT_EQ(onFile.lists.size(), 9u);
    for (const auto& [list, rows] : onFile.lists) {
        EXPECT_FALSE(rows.empty()) << list;
        EXPECT_EQ(onServer.lists.at(list), rows) << list;
    }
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
