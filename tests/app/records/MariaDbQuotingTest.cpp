// Record look-ups and business queries that compose values into SQL text, run on a MariaDB
// server reached through ODBC: a quote, a backslash or a wildcard in a value changes nothing.
#include <gtest/gtest.h>

#include <memory>

#include "BusinessQueries.h"
#include "DataTestSupport.h"
#include "DatabaseKinds.h"
#include "ReadOnlyCursor.h"
#include "RecordStore.h"
#include "RecordsetHandle.h"
#include "marlApplication.h"
#include "marlDatabase.h"

namespace {

// The standard columns in MariaDB's own form, then the table's own.
marlString tableDefinition(const wchar_t* table, const wchar_t* columns) {
    // The table's own columns follow a comma and end at the closing bracket, so the text passed in
    // must name at least one column and carry no trailing comma.
    return L"CREATE TABLE " + marlString(table) +
           L"(NativeID INT AUTO_INCREMENT PRIMARY KEY NOT NULL, marluid VARCHAR(40), lastupdatedate "
           L"VARCHAR(20), lastupdatetime VARCHAR(20), updatedatetime VARCHAR(17), locationid VARCHAR(20), "
           L"isactive VARCHAR(1), CreatedDate VARCHAR(10), " +
           columns + L") DEFAULT CHARSET=utf8mb4";
}

// One server serves the whole suite, while each test opens its own connection in db and installs
// it as the application's database. Tests plant rows through insert(), which binds its values, so
// awkward texts are stored without depending on the quoting being tested.
class MariaDbQuotingTest : public ::testing::Test {
protected:
    // Only notes whether the server started; SetUp turns a failed start into a failure of each
    // test, with the server's error text.
    static void SetUpTestSuite() {
        server = std::make_unique<MariaDbServer>();
        started = server->start();
    }
    static void TearDownTestSuite() { server.reset(); }

    void SetUp() override {
        ASSERT_TRUE(started) << "MariaDB could not be started: " << server->error();
        db.setDatabaseType(kDatabaseKindOdbc);
        ASSERT_EQ(db.open(marlString::fromUtf8(server->connectionText())), 1) << error();
        marlApplication::getInstance().setDatabase(&db, nullptr);
    }
    // db is destroyed with the fixture, right after this, so the application must let go of its
    // pointer first. It runs even when SetUp has failed.
    void TearDown() override { marlApplication::getInstance().setDatabase(nullptr, nullptr); }

    std::string error() {
        marlString text;
        db.getLastError(text);
        return text.toUtf8();
    }

    void makeTable(const wchar_t* table, const wchar_t* columns) {
        // Tables live as long as the server, longer than one test, so one of the same name may be
        // left from before.
        db.executeDdl(L"DROP TABLE IF EXISTS " + marlString(table));
        ASSERT_EQ(db.executeDdl(tableDefinition(table, columns)), 1) << error();
    }

    // Values fill the question marks in the order given, so their number must match the markers in
    // the statement.
    void insert(const marlString& sql, std::initializer_list<marlString> values) {
        SqlParameters parameters;
        for (const marlString& value : values)
            parameters.addText(value);
        ASSERT_EQ(db.executeStatement(sql, parameters), 1) << error();
    }

    // Every row of a query, its values joined by '|'.
    std::vector<std::string> rows(const marlString& sql) {
        std::vector<std::string> out;
        ReadOnlyCursor cursor;
        // ASSERT macros need a function that returns void; this one returns rows, so it records
        // the failure and goes on.
        EXPECT_EQ(db.runQuery(cursor, sql, SqlParameters()), 1) << cursor.getLastError().toUtf8();
        while (cursor.moveNext()) {
            std::string row;
            // The bar goes before every value but the first, so an empty column still shows, as
            // two bars in a row.
            for (int i = 0; i < cursor.getColumnCount(); ++i)
                row += (i > 0 ? "|" : "") + cursor.getColumnValueAt(i).toUtf8();
            out.push_back(row);
        }
        // A read that breaks off ends the loop just as the last row does; this check tells them
        // apart.
        EXPECT_FALSE(cursor.hasFailed()) << cursor.getLastError().toUtf8();
        return out;
    }

    static std::unique_ptr<MariaDbServer> server;
    static bool started;
    marlDatabase db;
};

std::unique_ptr<MariaDbServer> MariaDbQuotingTest::server;
bool MariaDbQuotingTest::started = false;

TEST_F(MariaDbQuotingTest, SharedLookUpFindsOnlyTheNamedRow) {
    makeTable(L"AdminLogin", L"UserName VARCHAR(100), Password VARCHAR(100)");
    insert(marlString(
               L"INSERT INTO AdminLogin(marluid, locationid, isactive, UserName) VALUES('k0', '1', 'Y', ?)"),
           {marlString(L"admin")});
    const std::vector<marlString> texts = hostileTexts();
    {
        // Runs while the administrator's row is the only one, so any match would mean that the
        // value had changed the condition. The inner block releases the recordset before more rows
        // are planted.
        RecordsetHandle recordset(&db);
        EXPECT_EQ(RecordStore::openMatching(recordset, marlString(L"AdminLogin"), RecordScope::Shared,
                                            {ColumnValuePair(marlString(L"UserName"), texts[0])}),
                  RecordLookup::NotFound)
            << "the administrator look-up must not match every row";
    }
    for (size_t i = 0; i < texts.size(); ++i) {
        insert(marlString(
                   L"INSERT INTO AdminLogin(marluid, locationid, isactive, UserName) VALUES(?, '2', 'Y', ?)"),
               {marlString::fromInt(static_cast<int>(i + 1)), texts[i]});
    }
    // Looks up only after all texts are stored, so a value acting as a pattern could also hit a
    // neighbour's row. The count catches extra matches and the uid a wrong one: texts[0] must give
    // exactly one row, with uid 1.
    for (size_t i = 0; i < texts.size(); ++i) {
        SCOPED_TRACE(texts[i].toUtf8());
        RecordsetHandle recordset(&db);
        ASSERT_EQ(RecordStore::openMatching(recordset, marlString(L"AdminLogin"), RecordScope::Shared,
                                            {ColumnValuePair(marlString(L"UserName"), texts[i])}),
                  RecordLookup::Found)
            << error();
        int64_t count = 0;
        db.RecordsetGetRecordCount(recordset.id(), count);
        EXPECT_EQ(count, 1);
        marlString uid;
        db.RecordsetGetColumnValue(recordset.id(), marlString(L"marluid"), uid);
        EXPECT_EQ(uid.toUtf8(), std::to_string(i + 1));
    }
}

// Here the awkward text is the product's key, stored in Product and again in ProductInventory, so
// it has to match in both places for the stock of 5 to appear. The other tables stay empty but
// must exist for the query to run.
TEST_F(MariaDbQuotingTest, BusinessQueryReadsOnlyTheNamedProduct) {
    makeTable(L"Product", L"Name VARCHAR(60), Sku VARCHAR(40), IsServiceProduct VARCHAR(1), IsSerialized "
                          L"VARCHAR(1), IsRentalProduct VARCHAR(1)");
    makeTable(L"OrderHeader", L"OrderStatus VARCHAR(20)");
    makeTable(L"OrderDetail", L"ProductID VARCHAR(40), OrderID VARCHAR(40), OrderQuantity DECIMAL(30,2), "
                              L"ItemType VARCHAR(20), SerialNumber VARCHAR(40)");
    makeTable(L"Returns", L"ProductID VARCHAR(40), Quantity DECIMAL(30,2), SerialNumber VARCHAR(40)");
    makeTable(L"ProductPart", L"ProductID VARCHAR(40), SerialNumber VARCHAR(30), IsInStock VARCHAR(1)");
    makeTable(L"InventoryAdjustment", L"ProductID VARCHAR(40), AdjustmentQuantity DECIMAL(30,2)");
    makeTable(L"ProductInventory",
              L"ProductID VARCHAR(40), Quantity DECIMAL(30,2), SerialNumber VARCHAR(30)");
    const std::vector<marlString> texts = hostileTexts();
    for (size_t i = 0; i < texts.size(); ++i) {
        // A plain name per product, P0, P1 and so on, shows in the result which row was read,
        // apart from the awkward key.
        marlString name = L"P" + marlString::fromInt(static_cast<int>(i));
        insert(marlString(L"INSERT INTO Product(marluid, locationid, isactive, Name) VALUES(?, '1', 'Y', ?)"),
               {texts[i], name});
        insert(marlString(L"INSERT INTO ProductInventory(marluid, locationid, ProductID, Quantity) "
                          L"VALUES(?, '1', ?, 5)"),
               {name, texts[i]});
    }
    for (size_t i = 0; i < texts.size(); ++i) {
        SCOPED_TRACE(texts[i].toUtf8());
        std::vector<std::string> found = rows(buildProductStockSql(texts[i]));
        // Checked fatally because found[0] is read next, which an empty result would not have.
        ASSERT_EQ(found.size(), 1u);
        marlString id = texts[i];
        id.trim(); // values are read trimmed
        // For the first text the row reads: trimmed key, P0, an empty value, three zeros from the
        // tables without rows, then 5 twice, from the single inventory row.
        EXPECT_EQ(found[0],
                  id.toUtf8() + "|P" + std::to_string(i) + "||0.000000|0.000000|0.000000|5.000000|5.000000");
    }
}

} // namespace
