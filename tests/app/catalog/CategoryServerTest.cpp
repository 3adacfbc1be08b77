// A category deleted with a replacement on a MariaDB server through unixODBC: the products move
// and the category goes in one transaction, a refused soft delete takes the move back, and every
// statement sent parses as T-SQL.
#include "CatalogTestFixture.h"
#include "CategoryDialog.h"
#include "DataTestSupport.h"
#include "DatabaseKinds.h"
#include "ODBCConnection.h"
#include "marlApplication.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using platform::MessageBoxAnswer;

// Starts one MariaDB server for the suite and gives each test freshly built Category and Product
// tables on it. Two connections share that server: odbc prepares the tables and reads the results,
// while database is handed to the application and carries the dialog's work, so the checks see
// what the application has committed. An observer on database collects its statements in sent.
// deleteDoomed drives the dialog through the whole delete, and the test calls it once with a
// trigger in the way and once without.
class CategoryServerTest : public CatalogTest {
protected:
    static void SetUpTestSuite() {
        server = std::make_unique<MariaDbServer>();
        // The outcome is kept and asserted in SetUp, so a server that did not start fails each
        // test with its own error text.
        started = server->start();
    }
    static void TearDownTestSuite() { server.reset(); }

    void SetUp() override {
        CatalogTest::SetUp();
        // No server is a failure, never a skip.
        ASSERT_TRUE(started) << "MariaDB could not be started: " << server->error();
        const marlString text = marlString::fromUtf8(server->connectionText());
        ASSERT_TRUE(odbc.connect(text));
        const wchar_t* standard =
            L"NativeID INT AUTO_INCREMENT PRIMARY KEY, marluid varchar(40), lastupdatedate "
            L"varchar(20), lastupdatetime varchar(20), updatedatetime varchar(17), locationid "
            L"varchar(20), isactive varchar(1), CreatedDate varchar(10), ";
        // The server outlives a single test, so old tables are dropped first; a trigger left on
        // Category goes with its table. The loop stops at the first statement that fails.
        for (const marlString& sql :
             {marlString(L"DROP TABLE IF EXISTS Category"), marlString(L"DROP TABLE IF EXISTS Product"),
              L"CREATE TABLE Category(" + marlString(standard) +
                  L"CategoryType varchar(20), Name varchar(80), BackgroundColor varchar(15), ForegroundColor "
                  L"varchar(15), SortOrder int) DEFAULT CHARSET=utf8mb4",
              L"CREATE TABLE Product(" + marlString(standard) +
                  L"Name varchar(80), Sku varchar(40), CategoryID varchar(40), sortorder int) DEFAULT "
                  L"CHARSET=utf8mb4",
              marlString(L"INSERT INTO Category (marluid, locationid, isactive, CategoryType, Name, "
                         L"SortOrder) VALUES "
                         L"('k1', '1', 'Y', 'STOCK', 'Doomed', 0), ('k2', '1', 'Y', 'STOCK', 'Keeper', 0)"),
              marlString(L"INSERT INTO Product (marluid, locationid, isactive, Name, CategoryID) VALUES "
                         L"('p1', '1', 'Y', 'One', 'k1'), ('p2', '1', 'Y', 'Two', 'k1')")})
            ASSERT_TRUE(odbc.execute(sql)) << narrowError();
        database.setDatabaseType(kDatabaseKindOdbc);
        ASSERT_EQ(1, database.open(text));
        // Set after the open and on this connection alone, so neither the opening nor the
        // fixture's own SQL ends up in sent.
        database.setStatementObserver(
            [this](const marlString& sql, const SqlParameters&) { sent.push_back(sql.toUtf8()); });
        marlApplication::getInstance().setDatabase(&database, nullptr);
    }
    void TearDown() override {
        // The application gets the fixture's database back before this one closes, and the
        // observer, which writes into this object, is removed first. This also runs when an
        // assertion stopped SetUp halfway.
        marlApplication::getInstance().setDatabase(&db(), nullptr);
        database.setStatementObserver(nullptr);
        database.close();
        CatalogTest::TearDown();
    }
    std::string narrowError() {
        marlString e;
        odbc.getLastError(e);
        return e.toUtf8();
    }
    std::vector<std::string> rows(const wchar_t* sql) { return fetchAllRows(odbc, marlString(sql)); }
    // Deletes "Doomed" with "Keeper" as the replacement; the last box's text.
    std::string deleteDoomed() {
        CategoryDialog dialog(L"STOCK", 1, 0);
        std::string last;
        run(dialog, [&] {
            // Each answer is queued before the click that needs it, because the click does not
            // return until its windows are dealt with.
            chooseInNextPicker(L"Name", "Doomed");
            driver.click(&dialog.editButton());
            driver.answerNextMessageBox(MessageBoxAnswer::Ok);
            chooseInNextPicker(L"Name", "Keeper");
            driver.answerNextMessageBox(MessageBoxAnswer::Yes);
            last = clickExpectingBox(dialog.deleteButton()).first;
        });
        return last;
    }

    inline static std::unique_ptr<MariaDbServer> server;
    inline static bool started = false;
    ODBCConnection odbc;
    marlDatabase database;
    std::vector<std::string> sent;
};

TEST_F(CategoryServerTest, TheMoveAndTheSoftDeleteStandOrFallTogether) {
    // The trigger refuses updates of Category but not of Product, so the move can succeed and the
    // soft delete after it cannot.
    ASSERT_TRUE(odbc.execute(L"CREATE TRIGGER no_deactivate BEFORE UPDATE ON Category FOR EACH ROW "
                             L"SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'category locked'"))
        << narrowError();
    EXPECT_NE(deleteDoomed().find("category locked"), std::string::npos);
    // A move committed by itself would read k2, k2 here.
    EXPECT_EQ(rows(L"SELECT CategoryID FROM Product ORDER BY marluid"),
              (std::vector<std::string>{"k1", "k1"}));
    EXPECT_EQ(rows(L"SELECT isactive FROM Category WHERE marluid='k1'"), (std::vector<std::string>{"Y"}));

    ASSERT_TRUE(odbc.execute(L"DROP TRIGGER no_deactivate")) << narrowError();
    EXPECT_EQ(deleteDoomed(), "Record deleted");
    EXPECT_EQ(rows(L"SELECT CategoryID FROM Product ORDER BY marluid"),
              (std::vector<std::string>{"k2", "k2"}));
    EXPECT_EQ(rows(L"SELECT isactive FROM Category WHERE marluid='k1'"), (std::vector<std::string>{"N"}));
    TempDir dir;
    // sent holds the statements of both runs, the refused and the successful one.
    EXPECT_EQ("", tsqlParseFailures(sent, dir.path()));
}

} // namespace
