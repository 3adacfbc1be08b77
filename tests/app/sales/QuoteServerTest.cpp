// The quote editor's product search on a MariaDB server over unixODBC, where the typed texts' own
// wildcards and quotes must match only themselves, and the same search as SQL Server gets it,
// parsed as T-SQL.
#include <gtest/gtest.h>

#include <algorithm>

#include "App_QuotePanel.h"
#include "DataTestSupport.h"
#include "DatabaseKinds.h"
#include "MariaDbRecordTest.h"
#include "ProductRecord.h"
#include "TempHome.h"
#include "WindowTestDriver.h"
#include "marlWindowLayer.h"

namespace {

// Reads the Sku cell of each row the grid holds and sorts the result, so the comparison does not
// hang on the order in which the server returns rows.
std::vector<std::string> listedSkus(App_QuotePanel& panel) {
    std::vector<std::string> out;
    for (int64_t row = 0; row < panel.resultsGrid.sourceGetRowCount(); ++row) {
        marlString sku;
        panel.resultsGrid.getValueByColumnName(row, L"Sku", sku);
        out.push_back(narrow(sku));
    }
    std::sort(out.begin(), out.end());
    return out;
}

// One search: the texts put in the SKU and name fields, and the SKUs that must be listed. An empty
// text leaves that field out of the search.
struct Search {
    const wchar_t* sku;
    const wchar_t* name;
    std::vector<std::string> listed;
};

// Both tests run this table. Near misses in the product table expose a wildcard: "50%" would also
// list 500ff, "a_b" would list axb, and "back\slash" would list B2 if its backslash were lost.
// Every entry needs a text in one of the fields, since the second test expects one LIKE statement
// for each.
const Search kSearches[] = {
    {L"50%", L"", {"50%off"}},     {L"a_b", L"", {"a_b"}},    {L"", L"O'Brien", {"K1"}},
    {L"", L"back\\slash", {"B1"}}, {L"W-", L"", {"W-1"}}, // not the deactivated one, nor the other store's
    {L"W-", L"idg", {"W-1"}},      {L"' OR '1'='1", L"", {}},
};

class QuoteServerTest : public MariaDbRecordTest {
protected:
    void SetUp() override {
        RecordDatabaseTest::SetUp();
        installWindowLayer();
        ASSERT_NO_FATAL_FAILURE(connectToServer());
        // The server's table can outlive a run, and the fixed keys p1 to p10 below would then
        // collide.
        odbc.execute(L"DROP TABLE IF EXISTS Product");
        ASSERT_NO_FATAL_FAILURE(openServerDatabase());
        installServerDatabase();
        ASSERT_EQ(ProductRecord::defineTable(serverDb.get()), 1);
        ASSERT_TRUE(odbc.execute(marlString(
            L"INSERT INTO Product (marluid, Name, Sku, Price, locationid, isactive) VALUES "
            L"('p1', 'Half off', '50%off', 1, '1', 'Y'), ('p2', 'Fifty', '500ff', 1, '1', 'Y'), "
            L"('p3', 'Under', 'a_b', 1, '1', 'Y'), ('p4', 'Other', 'axb', 1, '1', 'Y'), "
            L"('p5', 'O''Brien kit', 'K1', 2, '1', 'Y'), ('p6', 'back\\slash', 'B1', 2, '1', 'Y'), "
            L"('p7', 'backslash', 'B2', 2, '1', 'Y'), ('p8', 'Widget', 'W-1', 3, '1', 'Y'), "
            L"('p9', 'Old widget', 'W-2', 3, '1', 'N'), ('p10', 'Far widget', 'W-3', 3, '2', 'Y')")));
    }
    void TearDown() override {
        closeServerDatabase();
        RecordDatabaseTest::TearDown();
    }

    WindowTestDriver driver;
};

TEST_F(QuoteServerTest, TheSearchMatchesTheTypedTextsLiterallyAmongActiveProductsOfThisStore) {
    // Checks the stored row first: a server that took the backslash in the INSERT for an escape
    // would hold "backslash", and the search for it would prove nothing.
    ASSERT_EQ(fetchAllRows(odbc, marlString(L"SELECT Name FROM Product WHERE marluid = 'p6'")),
              std::vector<std::string>{"back\\slash"});
    // One panel serves all the searches, so each must replace the rows of the one before; the last
    // expects an empty list after W-1 was shown.
    App_QuotePanel panel;
    for (const Search& search : kSearches) {
        SCOPED_TRACE(narrow(marlString(search.sku)) + "/" + narrow(marlString(search.name)));
        panel.skuField.setText(search.sku);
        panel.nameField.setText(search.name);
        panel.searchProducts();
        EXPECT_EQ(listedSkus(panel), search.listed);
    }
}

// The search as SQL Server gets it: the texts sent through the ODBC layer in its dialect (over
// SQLite's driver, which runs them too) parse as T-SQL, the patterns bracketed.
TEST(QuoteSearchSqlServerTest, TheSearchParsesAsTransactSql) {
    TempHome home;
    TempDir dir;
    installWindowLayer();
    WindowTestDriver driver;
    // Declared outside the block, because the observer fills them by reference and they are
    // checked after the database is gone.
    std::vector<std::string> sent;
    std::vector<std::string> patterns;
    {
        marlDatabase sqlServer;
        sqlServer.setDatabaseType(kDatabaseKindOdbc);
        ASSERT_EQ(sqlServer.getSqlDialect(), kDialectSqlServer);
        ASSERT_EQ(sqlServer.open(marlString::fromUtf8("DRIVER=" + sqliteOdbcDriver() +
                                                      ";Database=" + dir.file("q.db") + ";")),
                  1);
        ASSERT_EQ(ProductRecord::defineTable(&sqlServer), 1);
        // Keeps statements with a LIKE and their bound values; whatever else the panel sends stays
        // out of the count below.
        sqlServer.setStatementObserver([&](const marlString& sql, const SqlParameters& values) {
            if (sql.toUtf8().find("LIKE") == std::string::npos)
                return;
            sent.push_back(sql.toUtf8());
            for (int i = 0; i < values.count(); ++i)
                patterns.push_back(values.at(i).text.toUtf8());
        });
        marlApplication::getInstance().setDatabase(&sqlServer, nullptr);
        {
            App_QuotePanel panel;
            for (const Search& search : kSearches) {
                panel.skuField.setText(search.sku);
                panel.nameField.setText(search.name);
                panel.searchProducts();
            }
        }
        // The database is a local of this block, so the application must let go of it before it is
        // destroyed; the panel has already ended in its own block.
        marlApplication::getInstance().setDatabase(nullptr, nullptr);
        sqlServer.setStatementObserver(nullptr);
    }
    ASSERT_EQ(sent.size(), std::size(kSearches));
    // The outer percent signs mean "contains"; the bracketed one is the typed character.
    EXPECT_NE(std::find(patterns.begin(), patterns.end(), "%50[%]%"), patterns.end());
    EXPECT_NE(std::find(patterns.begin(), patterns.end(), "%a[_]b%"), patterns.end());
    EXPECT_EQ("", tsqlParseFailures(sent, dir.path()));
}

} // namespace
