// The filter table on a real MariaDB server over unixODBC: quotes, "%", "_" and backslashes
// match themselves there too, and stock and balances compare by number.
#include "Authentication.h"
#include "FilteredReports.h"
#include "FilteredReportsCases.h"
#include "MariaDbRecordTest.h"
#include "RecordsetTypes.h"
#include "SchemaBuilder.h"
#include "SqlParameters.h"
#include "StaffFixture.h"
#include "UserRights.h"
#include "WindowTestDriver.h"
#include "marlWindowLayer.h"

#include <gtest/gtest.h>

namespace {

// Joins the server connection of MariaDbRecordTest with a headless window. The window layer is
// installed before the frame is shown, since the frame is a window itself.
class FilteredReportsServerTest : public MariaDbRecordTest {
protected:
    void SetUp() override {
        MariaDbRecordTest::SetUp();
        installWindowLayer();
        ASSERT_EQ(frame.showFrame(), 1);
    }

    WindowTestDriver driver;
    StaffHostFrame frame;
};

TEST_F(FilteredReportsServerTest, EachFilterListsTheSameRowsOnAServer) {
    connectToServer();
    openServerDatabase();
    installServerDatabase();
    // The planted rows that the cases expect belong to location 1; with another location they
    // would not be listed.
    serverDb->setLocationId(L"1");
    ASSERT_EQ(1, createAllTables(serverDb.get()));
    std::string failed;
    ASSERT_TRUE(plantFilterRows(*serverDb, failed)) << failed;
    marlApplication::getInstance().setLoggedInUser(L"0", builtInAdministratorName());
    invalidateUserRights();
    {
        // The inner block ends the dialog's life before the database it reads from is closed.
        FilteredReports dialog;
        driver.whenIdle([&] {
            for (const FilterCase& c : filterCases()) {
                applyFilterCase(dialog, c);
                EXPECT_EQ(listedRows(dialog), c.rows) << narrow(c.type) << " " << narrow(c.column) << " "
                                                      << narrow(c.op) << " [" << narrow(c.value) << "]";
            }
            dialog.closeWindow();
        });
        dialog.showModal(&frame);
    }
    invalidateUserRights();
    closeServerDatabase();
}

} // namespace

namespace {

// Every case's statement, as a SQL Server database would get it, parses as T-SQL.
TEST(FilteredReportsSqlServerTest, EveryFilterTextParsesAsTransactSql) {
    marlDatabase sqlServer;
    sqlServer.setDatabaseType(kDatabaseKindOdbc);
    // No connection is opened. The dialect is checked first, because the texts below prove
    // something about T-SQL only if they are written in it.
    ASSERT_EQ(kDialectSqlServer, sqlServer.getSqlDialect());
    std::vector<std::string> texts;
    for (const FilterCase& c : filterCases()) {
        // A case without a column or a value has no condition to parse.
        if (!*c.column || !*c.value)
            continue;
        // The numeric columns are named by hand here, so a new one in the filter table must be
        // added for its text to be built as a number comparison.
        const bool numeric =
            marlString(c.column) == L"CurrentInventory" || marlString(c.column) == L"Balance";
        SqlParameters parameters;
        const marlString where = sqlServer.buildFilterWhereText(
            {RecordsetFilter(c.column, c.op, c.value, numeric ? kFilterNumeric : 0, 0)}, parameters);
        texts.push_back("SELECT * FROM Product WHERE " + where.toUtf8());
    }
    TempDir dir;
    // An empty result means that no statement failed to parse.
    EXPECT_EQ("", tsqlParseFailures(texts, dir.path()));
}

} // namespace
