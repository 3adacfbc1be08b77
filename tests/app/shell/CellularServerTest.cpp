// The cellular store's two lists on a MariaDB server through unixODBC: the statements bind the
// search and the location, match pattern characters as themselves, and parse as T-SQL.
#include "App_Dashboard_Cellphone.h"
#include "DataTestSupport.h"
#include "DatabaseKinds.h"
#include "ODBCConnection.h"
#include "ShellTestFixture.h"
#include "marlApplication.h"
#include "marlDatabase.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Runs the cellphone dashboard's queries against one MariaDB server shared by the suite. Each test
// rebuilds the tables through odbc, then opens database on the same connection text and makes it
// the application's database, so the dashboard reads the planted rows. An observer on database
// keeps the text of the statements in sent, which the test parses as T-SQL at the end.
class CellularServerTest : public ShellDatabaseTest {
protected:
    // The result is kept in started rather than asserted here, so that SetUp can report it for
    // each test along with the server's error.
    static void SetUpTestSuite() {
        server = std::make_unique<MariaDbServer>();
        started = server->start();
    }
    static void TearDownTestSuite() { server.reset(); }

    void SetUp() override {
        ShellDatabaseTest::SetUp();
        // No server is a failure, never a skip.
        ASSERT_TRUE(started) << "MariaDB could not be started: " << server->error();
        const marlString text = marlString::fromUtf8(server->connectionText());
        ASSERT_TRUE(odbc.connect(text));
        // These columns open all three tables. The tables are created afresh for each test, so
        // NativeID counts from 1 in insertion order: a1 is 1, a2 is 2, and the expected ids rest
        // on that.
        const std::wstring standard = L"NativeID INT AUTO_INCREMENT PRIMARY KEY, marluid varchar(40), "
                                      L"locationid varchar(20), isactive varchar(1), ";
        // The drops come first because the server, and whatever an earlier test left on it,
        // outlives a single test.
        for (const std::wstring& sql : std::vector<std::wstring>{
                 L"DROP TABLE IF EXISTS AirtimePayment", L"DROP TABLE IF EXISTS RepairOrder",
                 L"DROP TABLE IF EXISTS Customer", L"DROP FUNCTION IF EXISTS LEN",
                 // The server's stand-in for SQL Server's own length function.
                 L"CREATE FUNCTION LEN(s TEXT) RETURNS INT DETERMINISTIC RETURN CHAR_LENGTH(s)",
                 L"CREATE TABLE Customer(" + standard + L"Name varchar(80), Telephone varchar(20))",
                 L"CREATE TABLE AirtimePayment(" + standard +
                     L"CustomerID varchar(40), IMEI varchar(40), Telephone varchar(20), Description "
                     L"varchar(80), ReferenceNumber varchar(40), EntryDate varchar(10), PaymentAmount "
                     L"decimal(30,2))",
                 L"CREATE TABLE RepairOrder(" + standard +
                     L"CustomerID varchar(40), IMEI varchar(40), Telephone varchar(20), Description "
                     L"varchar(80), RepairStatus varchar(30), ReturnedToOwner varchar(1), EntryDate "
                     L"varchar(10))",
                 L"INSERT INTO Customer (marluid, locationid, isactive, Name, Telephone) VALUES "
                 L"('c1','1','Y','Ann','5551234')",
                 L"INSERT INTO AirtimePayment (marluid, locationid, isactive, CustomerID, IMEI, Telephone, "
                 L"ReferenceNumber, EntryDate, PaymentAmount) VALUES "
                 L"('a1','1','Y','c1','12%45','555',NULL,'20260101',12.5),"
                 L"('a2','1','Y','c1','12x45','555','','20260102',1),"
                 L"('a3','1','Y','c1','1_2''9','555','R1','20260103',2),"
                 L"('a4','2','Y','c1','12%45','555',NULL,'20260104',3),"
                 L"('a5','1','Y','ghost','12%45','555',NULL,'20260105',4)",
                 L"INSERT INTO RepairOrder (marluid, locationid, isactive, CustomerID, IMEI, Telephone, "
                 L"RepairStatus, ReturnedToOwner, EntryDate) VALUES "
                 L"('r1','1','Y','c1','12%45','555','In Progress','N','20260101'),"
                 L"('r2','1','Y','c1','12%45','555','Repaired','N','20260102'),"
                 L"('r3','1','Y','c1','12%45','555','Repaired','Y','20260103')"})
            ASSERT_TRUE(odbc.execute(marlString(sql.c_str()))) << narrowError();
        database.setDatabaseType(kDatabaseKindOdbc);
        ASSERT_EQ(1, database.open(text));
        database.setLocationId(L"1");
        // The schema and rows went through odbc, so sent does not hold them.
        database.setStatementObserver(
            [this](const marlString& sql, const SqlParameters&) { sent.push_back(sql.toUtf8()); });
        marlApplication::getInstance().setDatabase(&database, nullptr);
    }
    // The application is pointed back at db() before database closes, so nothing reaches a closed
    // connection through it. The observer is removed because it captures this fixture.
    void TearDown() override {
        marlApplication::getInstance().setDatabase(&db(), nullptr);
        database.setStatementObserver(nullptr);
        database.close();
        ShellDatabaseTest::TearDown();
    }
    std::string narrowError() {
        marlString e;
        odbc.getLastError(e);
        return e.toUtf8();
    }
    // Keeps the grid's own row order, so comparing the result checks the sorting as well as which
    // rows are listed.
    static std::vector<std::string> ids(marlGridMemory& grid) {
        std::vector<std::string> out;
        for (int64_t row = 0; row < grid.sourceGetRowCount(); ++row) {
            marlString value;
            grid.sourceGetCellValue(row, L"itemid", value);
            out.push_back(narrow(value));
        }
        return out;
    }

    inline static std::unique_ptr<MariaDbServer> server;
    inline static bool started = false;
    ODBCConnection odbc;
    marlDatabase database;
    std::vector<std::string> sent;
};

TEST_F(CellularServerTest, TheListsReadTheServerWithBoundSearches) {
    using Ids = std::vector<std::string>;
    App_Dashboard_Cellphone dashboard;
    // Nothing has been loaded by hand yet. a3 has a reference number, a4 belongs to location 2 and
    // a5 names a customer with no row, which leaves a2 and a1, the later entry first.
    EXPECT_EQ(ids(dashboard.airtimeGrid()), (Ids{"2", "1"}));
    // r2 is already repaired and r3 is back with its owner, so r1 alone is still in progress.
    EXPECT_EQ(ids(dashboard.repairGrid()), (Ids{"1"}));
    // As a wildcard the percent sign would also find a2, whose 12x45 has a 2 and a later 4; taken
    // as itself it finds a1 alone.
    dashboard.loadAirtimePayments(0, L"2%4", L"", 0);
    EXPECT_EQ(ids(dashboard.airtimeGrid()), (Ids{"1"}));
    // The first argument 1 asks for payments that have a reference number, here a3. Its IMEI is
    // 1_2'9, so the search also carries an apostrophe that would end a quoted literal if it were
    // not bound.
    dashboard.loadAirtimePayments(1, L"_2'", L"", 0);
    EXPECT_EQ(ids(dashboard.airtimeGrid()), (Ids{"3"}));
    dashboard.loadAirtimePayments(0, L"", L"1234", 0); // the customer's telephone is not the payment's
    EXPECT_TRUE(ids(dashboard.airtimeGrid()).empty());
    // r2 and r3 are both repaired; r3 is left out because it was returned to its owner.
    dashboard.loadRepairOrders(1, L"12%45", L"", 1);
    EXPECT_EQ(ids(dashboard.repairGrid()), (Ids{"2"}));
    // Without a recorded statement the parse check below would pass with nothing to parse.
    ASSERT_FALSE(sent.empty());
    // SQL Server's text has no escape clause: its patterns escape with brackets instead of MariaDB's
    // escape character.
    std::vector<std::string> sqlServerText;
    // Each statement is copied, so sent stays as it was, and the search starts again after each
    // erase because one statement may hold several clauses.
    for (std::string sql : sent) {
        const std::string clause = " ESCAPE '!'";
        for (size_t at = sql.find(clause); at != std::string::npos; at = sql.find(clause))
            sql.erase(at, clause.size());
        sqlServerText.push_back(sql);
    }
    TempDir dir;
    EXPECT_EQ("", tsqlParseFailures(sqlServerText, dir.path()));
}

} // namespace
