// The ODBC connection against a MariaDB server that the suite starts on a loopback port.
#include "DataTestSupport.h"
#include "DatabaseKinds.h"
#include "ODBCConnection.h"
#include "ReadOnlyCursor.h"
#include "marlDatabase.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

class OdbcMariaDbTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        server = std::make_unique<MariaDbServer>();
        started = server->start();
    }
    static void TearDownTestSuite() { server.reset(); }

    void SetUp() override {
        // No server is a failure, never a skip: these tests are the only check of a real server.
        ASSERT_TRUE(started) << "MariaDB could not be started: " << server->error();
        text = marlString::fromUtf8(server->connectionText());
        ASSERT_TRUE(odbc.connect(text)) << error();
        odbc.execute(marlString(L"DROP TABLE IF EXISTS t"));
        ASSERT_TRUE(odbc.execute(marlString(L"CREATE TABLE t(id int, name varchar(40), born datetime, "
                                            L"price decimal(30,2)) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4")))
            << error();
    }

    std::string error() {
        marlString e;
        odbc.getLastError(e);
        return e.toUtf8();
    }

    std::vector<std::string> fetchAll(const wchar_t* sql) { return fetchAllRows(odbc, marlString(sql)); }

    static std::unique_ptr<MariaDbServer> server;
    static bool started;
    marlString text;
    ODBCConnection odbc;
};

std::unique_ptr<MariaDbServer> OdbcMariaDbTest::server;
bool OdbcMariaDbTest::started = false;

TEST_F(OdbcMariaDbTest, ExecuteBindFetchAndDescribe) {
    SqlParameters values;
    values.addNumber(1);
    values.addText(marlString(L"O'Brien 12\" C:\\dir\\ Zo\u00eb \u20ac"));
    values.addNumber(12.5);
    ASSERT_TRUE(odbc.execute(
        marlString(L"INSERT INTO t(id, name, born, price) VALUES(?, ?, '2024-03-05 14:15:00', ?)"), values))
        << error();
    ASSERT_TRUE(odbc.execute(marlString(L"INSERT INTO t(id) VALUES(2)")));
    EXPECT_EQ(fetchAll(L"SELECT id, name, born, price FROM t ORDER BY id"),
              (std::vector<std::string>{"1|O'Brien 12\" C:\\dir\\ Zo\u00eb \u20ac|2024-03-05 14:15:00|12.50",
                                        "2|||"}));
    EXPECT_TRUE(odbc.execute(marlString(L"UPDATE t SET name='x' WHERE id=99"))) << "no row matched";

    SQLHSTMT statement = odbc.executeQuery(marlString(L"SELECT id, name, born, price FROM t"));
    ASSERT_NE(statement, nullptr);
    std::vector<OdbcColumnInfo> columns = odbc.describeResultColumns(statement);
    ASSERT_EQ(columns.size(), 4u);
    const char* names[] = {"id", "name", "born", "price"};
    const char* types[] = {"integer", "varchar", "timestamp", "decimal"};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(columns[i].name.toUtf8(), names[i]);
        EXPECT_EQ(columns[i].typeName.toUtf8(), types[i]) << names[i];
    }
    EXPECT_EQ(columns[1].columnSize, 40);
    int type = 0, nameLength = 0, dataType = 0, digits = 0, nullable = 0, size = 0;
    marlString name;
    EXPECT_FALSE(odbc.describeColumn(statement, 4, type, name, nameLength, dataType, digits, nullable, size));
    ASSERT_TRUE(odbc.describeColumn(statement, 3, type, name, nameLength, dataType, digits, nullable, size));
    EXPECT_EQ(digits, 2);
    EXPECT_EQ(nullable, 1);
    odbc.freeStatement(statement);
}

TEST_F(OdbcMariaDbTest, ListsTablesAndColumns) {
    std::vector<marlString> tables;
    odbc.getTableNames(tables);
    bool found = false;
    for (const marlString& table : tables) {
        found = found || table.toUtf8() == "t";
    }
    EXPECT_TRUE(found);
    std::vector<OdbcColumnInfo> columns = odbc.getColumns(marlString(L"t"));
    ASSERT_EQ(columns.size(), 4u);
    EXPECT_EQ(columns[0].typeName.toUtf8(), "integer");
    EXPECT_EQ(columns[1].name.toUtf8(), "name");
    EXPECT_EQ(columns[1].typeName.toUtf8(), "varchar");
    EXPECT_EQ(columns[1].columnSize, 40);
    EXPECT_EQ(columns[2].typeName.toUtf8(), "datetime") << "every date and time type reads datetime";
    EXPECT_EQ(columns[3].typeName.toUtf8(), "decimal");
    EXPECT_EQ(columns[3].columnSize, 30);
}

TEST_F(OdbcMariaDbTest, CommitKeepsAndRollbackDrops) {
    ASSERT_TRUE(odbc.beginTransaction()) << error();
    ASSERT_TRUE(odbc.execute(marlString(L"INSERT INTO t(id) VALUES(1)")));
    ASSERT_TRUE(odbc.commitTransaction()) << error();
    ASSERT_TRUE(odbc.beginTransaction());
    ASSERT_TRUE(odbc.execute(marlString(L"INSERT INTO t(id) VALUES(2)")));
    EXPECT_FALSE(odbc.execute(marlString(L"INSERT INTO t(nosuch) VALUES(3)")));
    ASSERT_TRUE(odbc.rollbackTransaction()) << error();
    ASSERT_TRUE(odbc.execute(marlString(L"INSERT INTO t(id) VALUES(4)"))) << "automatic commit is back on";
    ODBCConnection other;
    ASSERT_TRUE(other.connect(text));
    SQLHSTMT statement = other.executeQuery(marlString(L"SELECT count(*), sum(id) FROM t"));
    ASSERT_NE(statement, nullptr);
    ASSERT_TRUE(other.fetchFirst(statement));
    marlString rows, sum;
    other.getText(statement, 0, rows);
    other.getText(statement, 1, sum);
    EXPECT_EQ(rows.toUtf8() + "|" + sum.toUtf8(), "2|5") << "seen from a second connection";
    other.freeStatement(statement);
}

TEST_F(OdbcMariaDbTest, DiagnosticsCarryTheServersTextAndState) {
    EXPECT_FALSE(odbc.execute(marlString(L"SELEC 1")));
    EXPECT_NE(error().find("You have an error in your SQL syntax"), std::string::npos) << error();
    EXPECT_EQ(odbc.getLastSqlState().toUtf8(), "42000");
    EXPECT_EQ(odbc.executeQuery(marlString(L"SELECT * FROM nosuchtable")), nullptr);
    EXPECT_NE(error().find("nosuchtable"), std::string::npos) << error();
    EXPECT_EQ(odbc.getLastSqlState().toUtf8(), "42S02");

    ODBCConnection refused;
    std::string wrongPort = "DRIVER=" + mariaDbOdbcDriver() + ";SERVER=127.0.0.1;PORT=1;UID=root;PWD=;";
    EXPECT_FALSE(refused.connect(marlString::fromUtf8(wrongPort)));
    marlString why;
    refused.getLastError(why);
    EXPECT_NE(why.toUtf8().find("Can't connect"), std::string::npos) << why.toUtf8();
}

TEST_F(OdbcMariaDbTest, DatabaseObjectBindsAndReadsThroughTheServer) {
    marlDatabase db;
    db.setDatabaseType(kDatabaseKindOdbc);
    ASSERT_EQ(db.open(text), 1);
    SqlParameters values;
    values.addText(marlString(L"back\\slash ' quote"));
    ASSERT_EQ(db.beginTransaction(), 1);
    ASSERT_EQ(db.executeStatement(marlString(L"INSERT INTO t(id, name) VALUES(7, ?)"), values), 1);
    ASSERT_EQ(db.rollbackTransaction(), 1);
    ASSERT_EQ(db.executeStatement(marlString(L"INSERT INTO t(id, name) VALUES(8, ?)"), values), 1);
    ReadOnlyCursor cursor;
    ASSERT_EQ(db.runQuery(cursor, marlString(L"SELECT id, name FROM t ORDER BY id"), SqlParameters()), 1);
    ASSERT_EQ(cursor.moveNext(), 1);
    EXPECT_EQ(cursor.getColumnValueAt(0).toUtf8(), "8");
    EXPECT_EQ(cursor.getColumnValue(marlString(L"NAME")).toUtf8(), "back\\slash ' quote");
    EXPECT_EQ(cursor.moveNext(), 0);
    EXPECT_FALSE(cursor.hasFailed());
    std::vector<RecordsetColumn> columns;
    db.getColumns(columns, marlString(L"t"));
    ASSERT_EQ(columns.size(), 4u);
    EXPECT_EQ(columns[3].numeric, 1);
}

} // namespace
