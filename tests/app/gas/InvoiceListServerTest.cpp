// The purchase desks' invoice list on a MariaDB server through unixODBC: the day's and location's
// distinct invoices, bound values, a gone vendor under its name, and SQL that parses as T-SQL.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "App_GasStationStorePurchasesDialog.h"
#include "DataTestSupport.h"
#include "DatabaseKinds.h"
#include "GasScreenFixture.h"
#include "ODBCConnection.h"

namespace {

// Runs the dialog on its own ODBC database while the base fixture's database stays set up beside
// it. The odbc connection builds the tables and rows, database is what the dialog reads, and sent
// collects the SQL that database runs.
class InvoiceListServerTest : public GasScreensTest {
protected:
    // Starts the server once for the whole suite. The result is kept in started so that SetUp can
    // report a failed start inside a test.
    static void SetUpTestSuite() {
        server = std::make_unique<MariaDbServer>();
        started = server->start();
    }
    static void TearDownTestSuite() { server.reset(); }

    void SetUp() override {
        GasScreensTest::SetUp();
        // No server is a failure, never a skip.
        ASSERT_TRUE(started) << "MariaDB could not be started: " << server->error();
        const marlString text = marlString::fromUtf8(server->connectionText());
        ASSERT_TRUE(odbc.connect(text));
        const wchar_t* standard =
            L"NativeID INT AUTO_INCREMENT PRIMARY KEY, marluid varchar(40), lastupdatedate "
            L"varchar(20), lastupdatetime varchar(20), updatedatetime varchar(17), locationid "
            L"varchar(20), isactive varchar(1), CreatedDate varchar(10), ";
        // The list runs in order: drop both tables, since the server outlives a single test, then
        // create and fill them. Purchases p1 and p2 share invoice A_1 and must be listed once; p3
        // is inactive, has a quote in its number (B'7) and names its vendor S2 where the supplier
        // row says s2; p4 is a day later and p5 is at location 2.
        for (const marlString& sql :
             {marlString(L"DROP TABLE IF EXISTS Supplier"),
              marlString(L"DROP TABLE IF EXISTS GasStationStorePurchase"),
              L"CREATE TABLE Supplier(" + marlString(standard) + L"Name varchar(80)) DEFAULT CHARSET=utf8mb4",
              L"CREATE TABLE GasStationStorePurchase(" + marlString(standard) +
                  L"SupplierID varchar(40), InvoiceNo varchar(40), InvoiceDate varchar(8), POSCode "
                  L"varchar(40), "
                  L"Description varchar(80), Amount decimal(18,6), Quantity decimal(18,6)) DEFAULT "
                  L"CHARSET=utf8mb4",
              marlString(L"INSERT INTO Supplier (marluid, locationid, isactive, Name) VALUES "
                         L"('s1', '1', 'Y', 'Acme'), ('s2', '1', 'N', 'Gone Ltd')"),
              marlString(L"INSERT INTO GasStationStorePurchase (marluid, locationid, isactive, SupplierID, "
                         L"InvoiceNo, "
                         L"InvoiceDate, POSCode, Quantity, Amount) VALUES "
                         L"('p1', '1', 'Y', 's1', 'A_1', '20240105', '1', 1, 1), "
                         L"('p2', '1', 'Y', 's1', 'A_1', '20240105', '2', 1, 1), "
                         L"('p3', '1', 'N', 'S2', 'B''7', '20240105', '3', 1, 1), "
                         L"('p4', '1', 'Y', 's1', 'C', '20240106', '4', 1, 1), "
                         L"('p5', '2', 'Y', 's1', 'D', '20240105', '5', 1, 1)")})
            ASSERT_TRUE(odbc.execute(sql)) << narrowError();
        database.setDatabaseType(kDatabaseKindOdbc);
        ASSERT_EQ(1, database.open(text));
        // Set after open, so sent holds only later statements. It keeps the SQL text alone, as the
        // parameters arrive separately.
        database.setStatementObserver(
            [this](const marlString& sql, const SqlParameters&) { sent.push_back(sql.toUtf8()); });
        marlApplication::getInstance().setDatabase(&database, nullptr);
    }
    void TearDown() override {
        // The application gets the base fixture's database back before this one closes, and the
        // observer, which captures this test object, is removed as well.
        marlApplication::getInstance().setDatabase(&db(), nullptr);
        database.setStatementObserver(nullptr);
        database.close();
        GasScreensTest::TearDown();
    }
    std::string narrowError() {
        marlString e;
        odbc.getLastError(e);
        return e.toUtf8();
    }

    inline static std::unique_ptr<MariaDbServer> server;
    inline static bool started = false;
    ODBCConnection odbc;
    marlDatabase database;
    std::vector<std::string> sent;
};

TEST_F(InvoiceListServerTest, ListsTheDaysInvoicesOfTheLocationOnce) {
    App_GasStationStorePurchasesDialog desk(L"20240105");
    std::vector<std::wstring> texts;
    std::vector<std::wstring> keys;
    for (int i = 0; i < desk.invoiceList().getItemCount(); ++i) {
        marlString text;
        marlString key;
        desk.invoiceList().getItemAt(i, text, key);
        texts.push_back(text.str());
        keys.push_back(key.str());
    }
    // The list's own order is not under test, so the texts are sorted to match the expected pair.
    std::sort(texts.begin(), texts.end());
    EXPECT_EQ(
        (std::vector<std::wstring>{L"Supplier: Acme - Invoice A_1", L"Supplier: Gone Ltd - Invoice B'7"}),
        texts)
        << "location " << narrow(database.getLocationId());
    // Invoice A_1 consists of p1 and p2, hence two grid rows.
    ASSERT_EQ(1, desk.loadInvoice(L"s1", L"A_1"));
    EXPECT_EQ(2, desk.grid().sourceGetRowCount());
    TempDir dir;
    // By now sent covers both the list query and the loading of an invoice; an empty result means
    // no statement failed to parse.
    EXPECT_EQ("", tsqlParseFailures(sent, dir.path()));
}

} // namespace
