// The statements that the add-on group operations, the add-on name list and the overlap test
// compose, run through unixODBC on a MariaDB server of the test's own; their text is also parsed
// as T-SQL, the form a SQL Server receives.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "AppointmentRecord.h"
#include "DataTestSupport.h"
#include "DatabaseKinds.h"
#include "ODBCConnection.h"
#include "ProductAddOnRecord.h"
#include "marlApplication.h"
#include "marlDatabase.h"

namespace {

// Runs composed SQL against a real MariaDB server and checks the rows it leaves or finds. One
// server serves the whole suite, while each test gets new tables. Two connections reach the same
// data: odbc creates, plants and reads back rows, and database is the one handed to the
// application for the record functions under test. An observer on database gathers the text of its
// statements in sent, which each test finally passes to the T-SQL parser.
class EditionStatementsServerTest : public ::testing::Test {
protected:
    // The outcome of start is kept instead of asserted, so that each test's SetUp can fail with
    // the server's own error.
    static void SetUpTestSuite() {
        server = std::make_unique<MariaDbServer>();
        started = server->start();
    }
    static void TearDownTestSuite() { server.reset(); }

    void SetUp() override {
        // No server is a failure, never a skip: this is the one check of these statements on a server.
        ASSERT_TRUE(started) << "MariaDB could not be started: " << server->error();
        const marlString text = marlString::fromUtf8(server->connectionText());
        ASSERT_TRUE(odbc.connect(text));
        // The server outlives a single test, so tables left by the previous one are dropped before
        // they are created again.
        for (const wchar_t* sql :
             {L"DROP TABLE IF EXISTS ProductAddOn", L"DROP TABLE IF EXISTS Appointment",
              L"CREATE TABLE ProductAddOn(NativeID INT AUTO_INCREMENT PRIMARY KEY, marluid varchar(40), "
              L"locationid varchar(20), isactive varchar(1), ProductAddOnName varchar(30), GroupName "
              L"varchar(40), AddOnName varchar(30), IsMultiSelect varchar(1)) DEFAULT CHARSET=utf8mb4",
              L"CREATE TABLE Appointment(NativeID INT AUTO_INCREMENT PRIMARY KEY, marluid varchar(40), "
              L"locationid varchar(20), isactive varchar(1), AppointmentDate varchar(10), AppointmentTime "
              L"varchar(10), AppointmentLengthInMinutes decimal(30,2), AppointmentStatus varchar(15), "
              L"ScheduleeID varchar(40)) DEFAULT CHARSET=utf8mb4"})
            ASSERT_TRUE(odbc.execute(marlString(sql))) << narrowError();
        database.setDatabaseType(kDatabaseKindOdbc);
        ASSERT_EQ(1, database.open(text));
        // Set on database only, so the MariaDB-specific CREATE TABLE statements sent through odbc,
        // with their AUTO_INCREMENT, are not put to the T-SQL parser.
        database.setStatementObserver(
            [this](const marlString& sql, const SqlParameters&) { sent.push_back(sql.toUtf8()); });
        marlApplication::getInstance().setDatabase(&database, nullptr);
    }
    // The application lets go of its pointer to database before that is closed. The observer is
    // removed because it writes to sent, which is destroyed before database. GoogleTest calls this
    // even when SetUp stopped at a failed assertion.
    void TearDown() override {
        marlApplication::getInstance().setDatabase(nullptr, nullptr);
        database.setStatementObserver(nullptr);
        database.close();
    }

    std::string narrowError() {
        marlString e;
        odbc.getLastError(e);
        return e.toUtf8();
    }
    // A failed ASSERT leaves only this helper; the calling test carries on.
    void run(const std::wstring& sql) { ASSERT_TRUE(odbc.execute(marlString(sql.c_str()))) << narrowError(); }
    std::vector<std::string> rows(const wchar_t* sql) { return fetchAllRows(odbc, marlString(sql)); }

    // Every statement sent so far parses as T-SQL.
    void expectTransactSql() {
        TempDir dir;
        // The parser's failures come back as text, so comparing with the empty string prints them
        // when a statement does not parse.
        EXPECT_EQ("", tsqlParseFailures(sent, dir.path()));
    }

    static std::unique_ptr<MariaDbServer> server;
    static bool started;
    ODBCConnection odbc;
    marlDatabase database;
    std::vector<std::string> sent;
};

std::unique_ptr<MariaDbServer> EditionStatementsServerTest::server;
bool EditionStatementsServerTest::started = false;

TEST_F(EditionStatementsServerTest, AddOnGroupsAndNamesOfOneLocation) {
    // a1 and a2 are the target group, one active and one not. The others each miss it in some way:
    // a3 by location, a4 by name, a5 by its empty name, a6 by location and name. The doubled quote
    // is SQL's way to write Bob's, which the calls below pass with a single quote.
    run(L"INSERT INTO ProductAddOn(marluid, locationid, isactive, ProductAddOnName, GroupName, AddOnName, "
        L"IsMultiSelect) VALUES ('a1','1','Y','Bob''s','Sides','Fries','N'), ('a2','1','N','Bob''s','Sides',"
        L"'Salad','N'), ('a3','2','Y','Bob''s','Sides','Rings','N'), "
        L"('a4','1','Y','Wrap','Sides','Chips','N'), "
        L"('a5','1','Y','','Loose','Napkin','N'), ('a6','2','Y','Pizza','Crust','Thin','N')");

    // The inactive a2 is renamed too and stays inactive. a3 and a4 keep the group Sides although
    // each shares part of the key.
    ASSERT_EQ(1, ProductAddOnRecord::updateGroup(L"Bob's", L"Sides", L"Side dishes", 1));
    EXPECT_EQ((std::vector<std::string>{"a1|Side dishes|Y|Y", "a2|Side dishes|Y|N", "a3|Sides|N|Y",
                                        "a4|Sides|N|Y", "a5|Loose|N|Y", "a6|Crust|N|Y"}),
              rows(L"SELECT marluid, GroupName, IsMultiSelect, isactive FROM ProductAddOn ORDER BY marluid"));
    // Finds its rows by the new group name, so it depends on the update above having been stored.
    ASSERT_EQ(1, ProductAddOnRecord::deactivateByNameAndGroup(L"Bob's", L"Side dishes"));
    EXPECT_EQ((std::vector<std::string>{"a1|N", "a2|N", "a3|Y", "a4|Y", "a5|Y", "a6|Y"}),
              rows(L"SELECT marluid, isactive FROM ProductAddOn ORDER BY marluid"));

    std::vector<std::string> names;
    // Pizza is missing because a6 is of location 2, so Bob's comes from a1 and a2, both inactive
    // by now: inactive rows still supply names. The empty name of a5 is left out.
    for (const marlString& name : ProductAddOnRecord::getDistinctNames())
        names.push_back(name.toUtf8());
    std::sort(names.begin(), names.end());
    EXPECT_EQ((std::vector<std::string>{"Bob's", "Wrap"}), names);
    expectTransactSql();
}

TEST_F(EditionStatementsServerTest, OverlapOfAppointments) {
    // p1 takes 10:00 to 11:00. p2 at 13:00 is cancelled and p3 at 15:00 is of another location, so
    // neither may block a time.
    run(L"INSERT INTO Appointment(marluid, locationid, isactive, AppointmentDate, AppointmentTime, "
        L"AppointmentLengthInMinutes, AppointmentStatus, ScheduleeID) VALUES "
        L"('p1','1','Y','20240105','1000',60,"
        L"'Active','stylist'), ('p2','1','Y','20240105','1300',60,'CANCELLED','stylist'), "
        L"('p3','2','Y','20240105','1500',60,'Active','stylist')");
    // 10:30 plus 15 minutes ends at 10:45, within p1.
    EXPECT_EQ(1, hasOverlappingAppointment(L"", L"20240105", L"stylist", 10, 30, 15));
    // The first argument names an appointment to leave out, so p1 does not collide with itself.
    EXPECT_EQ(0, hasOverlappingAppointment(L"p1", L"20240105", L"stylist", 10, 30, 15));
    // 9:00 plus 60 minutes ends at 10:00, just as p1 starts; touching ends are no overlap.
    EXPECT_EQ(0, hasOverlappingAppointment(L"", L"20240105", L"stylist", 9, 0, 60));
    EXPECT_EQ(0, hasOverlappingAppointment(L"", L"20240105", L"stylist", 13, 0, 30));
    EXPECT_EQ(0, hasOverlappingAppointment(L"", L"20240105", L"stylist", 15, 0, 30));
    // The quotes are part of the date value, which no row has, so the result is 0 at the very time
    // that collided with p1 above.
    EXPECT_EQ(0, hasOverlappingAppointment(L"", L"20240105' OR 'a'='a", L"stylist", 10, 30, 15));
    expectTransactSql();
}

} // namespace
