// The ODBC connection and the database object's ODBC kind on a SQLite file, through the
// SQLite ODBC driver.
#include "DataTestSupport.h"
#include "DatabaseKinds.h"
#include "ODBCConnection.h"
#include "ReadOnlyCursor.h"
#include "marlDatabase.h"

#include <gtest/gtest.h>
#include <sqlext.h>
#include <sqlite3.h>

namespace {

// Runs the ODBC connection, and marlDatabase on top of it, against a SQLite file in a temporary
// folder. Each test has a folder and file of its own, so no tables or rows pass from one test to
// the next. SetUp only builds the connection text; the tests connect themselves, because some of
// them first check how an unconnected object behaves. The last test also opens the file with the
// SQLite library directly, to hold a lock that the ODBC side then runs into.
class OdbcSqliteTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Guards the file path built next: with no folder there would be no place for the
        // database.
        ASSERT_FALSE(dir.path().empty());
        path = dir.file("odbc.db");
        text = marlString::fromUtf8("DRIVER=" + sqliteOdbcDriver() + ";Database=" + path + ";");
    }

    // Gives the connection's last error as UTF-8, empty when none was recorded.
    std::string error() {
        marlString e;
        odbc.getLastError(e);
        return e.toUtf8();
    }

    // One string for each row, columns joined with '|' and NULL shown as nothing, as in "2|".
    std::vector<std::string> fetchAll(const wchar_t* sql) { return fetchAllRows(odbc, marlString(sql)); }

    TempDir dir;
    std::string path;
    marlString text;
    // Declared after dir and therefore destroyed before it, so the connection is gone before the
    // folder object is.
    ODBCConnection odbc;
};

TEST_F(OdbcSqliteTest, ConnectExecuteFetchAndBindValues) {
    EXPECT_FALSE(odbc.execute(marlString(L"SELECT 1"))) << "not connected";
    EXPECT_EQ(error(), "") << "a closed connection leaves the texts alone";
    ASSERT_TRUE(odbc.connect(text)) << error();
    ASSERT_TRUE(odbc.connect(text)) << "connecting again replaces the connection";
    ASSERT_TRUE(odbc.execute(marlString(L"CREATE TABLE t(id integer, name varchar(40), born date)")));
    SqlParameters values;
    values.addNumber(1);
    // The quotes and the backslash are bound, so they are stored as they are, without being
    // escaped for SQL.
    values.addText(marlString(L"O'Brien 12\" C:\\x"));
    ASSERT_TRUE(odbc.execute(marlString(L"INSERT INTO t(id, name) VALUES(?, ?)"), values)) << error();
    ASSERT_TRUE(odbc.execute(marlString(L"INSERT INTO t(id, name) VALUES(2, NULL)")));
    EXPECT_EQ(fetchAll(L"SELECT id, name FROM t ORDER BY id"),
              (std::vector<std::string>{"1|O'Brien 12\" C:\\x", "2|"}));
    // Neither this UPDATE nor the DELETE below matches a row. ODBC reports that as SQL_NO_DATA,
    // which execute must not take for a failure.
    EXPECT_TRUE(odbc.execute(marlString(L"UPDATE t SET name='z' WHERE id=99"))) << "no row matched";
    EXPECT_TRUE(odbc.execute(marlString(L"DELETE FROM t WHERE id=99")));
}

TEST_F(OdbcSqliteTest, LongTextsAreReadWhole) {
    ASSERT_TRUE(odbc.connect(text));
    ASSERT_TRUE(odbc.execute(marlString(L"CREATE TABLE notes(body varchar(20000))")));
    std::wstring body;
    // ODBC hands a long value over in pieces when it does not fit the buffer. The running alphabet
    // makes a lost or doubled piece visible in the comparison, and the length check also catches
    // one whose length is a multiple of 26. The last letter, at i = 8999, is 'd'.
    for (int i = 0; i < 9000; ++i) {
        body += static_cast<wchar_t>(L'a' + i % 26);
    }
    SqlParameters values;
    values.addText(marlString(body));
    ASSERT_TRUE(odbc.execute(marlString(L"INSERT INTO notes VALUES(?)"), values)) << error();
    std::vector<std::string> rows = fetchAll(L"SELECT body FROM notes");
    ASSERT_EQ(rows.size(), 1u);
    // The letters are all ASCII, so the UTF-8 byte count equals the number of wide characters.
    EXPECT_EQ(rows[0].size(), body.size());
    EXPECT_EQ(marlString::fromUtf8(rows[0]).str(), body);
}

TEST_F(OdbcSqliteTest, DescribesResultColumnsAndListsTablesAndColumns) {
    ASSERT_TRUE(odbc.connect(text));
    ASSERT_TRUE(odbc.execute(
        marlString(L"CREATE TABLE t(id integer, name varchar(40), born date, price decimal(30,2))")));
    SQLHSTMT statement = odbc.executeQuery(marlString(L"SELECT id, name FROM t"));
    ASSERT_NE(statement, nullptr);
    EXPECT_EQ(odbc.getColumnCount(statement), 2);
    int type = 0, nameLength = 0, dataType = 0, digits = 0, nullable = 0, size = 0;
    marlString name;
    // Indexes start at 0: 1 is the name column, and 2, tried below, is already past the end and
    // must be refused.
    ASSERT_TRUE(odbc.describeColumn(statement, 1, type, name, nameLength, dataType, digits, nullable, size));
    EXPECT_EQ(name.toUtf8(), "name");
    EXPECT_EQ(nameLength, 4);
    EXPECT_EQ(size, 40);
    EXPECT_EQ(type, dataType);
    EXPECT_FALSE(odbc.describeColumn(statement, 2, type, name, nameLength, dataType, digits, nullable, size));
    std::vector<OdbcColumnInfo> result = odbc.describeResultColumns(statement);
    ASSERT_EQ(result.size(), 2u);
    EXPECT_EQ(result[0].typeName.toUtf8(), "integer");
    EXPECT_EQ(result[1].typeName.toUtf8(), "varchar");
    // The table has no rows, so the fetch gives false just as an error would; lastFetchReachedEnd
    // is what tells the two apart.
    EXPECT_FALSE(odbc.fetchFirst(statement));
    EXPECT_TRUE(odbc.lastFetchReachedEnd());
    odbc.freeStatement(statement);
    // A null statement is what a failed query returns, so fetching from it or counting its columns
    // has to give a plain false or 0.
    EXPECT_FALSE(odbc.fetchFirst(SQL_NULL_HSTMT));
    EXPECT_EQ(odbc.getColumnCount(SQL_NULL_HSTMT), 0);

    std::vector<marlString> tables;
    odbc.getTableNames(tables);
    // The file is new for this test, so the list can be compared exactly, unlike on the shared
    // MariaDB server.
    ASSERT_EQ(tables.size(), 1u);
    EXPECT_EQ(tables[0].toUtf8(), "t");
    std::vector<OdbcColumnInfo> columns = odbc.getColumns(marlString(L"t"));
    ASSERT_EQ(columns.size(), 4u);
    EXPECT_EQ(columns[1].name.toUtf8(), "name");
    EXPECT_EQ(columns[1].typeName.toUtf8(), "varchar");
    EXPECT_EQ(columns[1].columnSize, 40);
    // This driver fills SQL_DATA_TYPE with the concise code (the MariaDB test sees "datetime").
    EXPECT_EQ(columns[2].typeName.toUtf8(), "date");
    EXPECT_EQ(columns[3].name.toUtf8(), "price");
    EXPECT_EQ(columns[3].flag, 1);
    // A table that does not exist gives an empty list, so a caller cannot tell it from the list
    // alone when a lookup found no such table.
    EXPECT_TRUE(odbc.getColumns(marlString(L"none")).empty());
}

TEST_F(OdbcSqliteTest, TransactionsAndDiagnostics) {
    // Not connected yet, so there is nothing to begin a transaction on.
    EXPECT_FALSE(odbc.beginTransaction());
    ASSERT_TRUE(odbc.connect(text));
    ASSERT_TRUE(odbc.execute(marlString(L"CREATE TABLE t(id integer)")));
    ASSERT_TRUE(odbc.beginTransaction());
    ASSERT_TRUE(odbc.execute(marlString(L"INSERT INTO t VALUES(1)")));
    ASSERT_TRUE(odbc.commitTransaction());
    ASSERT_TRUE(odbc.beginTransaction());
    ASSERT_TRUE(odbc.execute(marlString(L"INSERT INTO t VALUES(2)")));
    ASSERT_TRUE(odbc.rollbackTransaction());
    ASSERT_TRUE(odbc.execute(marlString(L"INSERT INTO t VALUES(3)"))) << "automatic commit is back on";
    // Closing and connecting again makes the query below read what reached the file. Row 3 would
    // be missing if it had been left in an open transaction, and row 2 is missing because it was
    // rolled back.
    odbc.disconnect();
    ASSERT_TRUE(odbc.connect(text));
    EXPECT_EQ(fetchAll(L"SELECT id FROM t ORDER BY id"), (std::vector<std::string>{"1", "3"}));

    EXPECT_FALSE(odbc.execute(marlString(L"SELEC broken")));
    EXPECT_NE(error().find("syntax error"), std::string::npos) << error();
    // An SQLSTATE has five characters. Only the length is checked, not which code the driver
    // chooses.
    EXPECT_EQ(odbc.getLastSqlState().length(), 5);
    EXPECT_EQ(odbc.executeQuery(marlString(L"SELECT * FROM missing")), nullptr);
    EXPECT_NE(error().find("no such table"), std::string::npos) << error();
}

TEST_F(OdbcSqliteTest, AConnectionThatFailsSaysWhy) {
    // The driver library cannot be loaded, so the reason has to come from the ODBC driver manager
    // and not from a database driver.
    EXPECT_FALSE(odbc.connect(marlString(L"DRIVER=/no/such/driver.so;Database=x;")));
    EXPECT_FALSE(error().empty());
    EXPECT_FALSE(odbc.isConnected());
}

TEST_F(OdbcSqliteTest, DatabaseObjectOfTheOdbcKind) {
    marlDatabase db;
    db.setDatabaseType(kDatabaseKindOdbc);
    ASSERT_EQ(db.open(text), 1);
    // For the ODBC kind the native handle is the inner ODBC connection itself.
    EXPECT_EQ(db.getNativeHandle(), db.getNativeConnection()->getOdbcConnection());
    std::vector<marlString> tables;
    db.getTableNames(tables);
    // The file was empty before, so opening it through marlDatabase has already created these two
    // tables.
    EXPECT_EQ(tables.size(), 2u) << "the profile tables";
    ASSERT_EQ(db.createTable(marlString(L"Item")), 1);
    ASSERT_EQ(db.addColumn(marlString(L"Item"), marlString(L"Code"), marlString(L"varchar"), 0, 20, 0, 0, 0,
                           0, 0, marlString()),
              1);
    std::vector<RecordsetColumn> columns;
    db.getColumns(columns, marlString(L"Item"));
    // createTable made eight columns by itself and Code was added as the ninth, so it stands last,
    // at index 8.
    ASSERT_EQ(columns.size(), 9u);
    EXPECT_EQ(columns[1].name.toUtf8(), "marluid");
    EXPECT_EQ(columns[1].width, 40);
    EXPECT_EQ(columns[8].name.toUtf8(), "Code");

    // The key is stored with spaces around it; the cursor gives it back below as "k1", so values
    // are trimmed when read.
    ASSERT_EQ(
        db.executeDdl(marlString(L"INSERT INTO Item(NativeID, marluid, Code) VALUES(1, '  k1  ', 'AB')")), 1);
    // Row 2 is rolled back, so the cursor must find exactly one row and then the end.
    ASSERT_EQ(db.beginTransaction(), 1);
    ASSERT_EQ(db.executeDdl(marlString(L"INSERT INTO Item(NativeID, marluid, Code) VALUES(2, 'k2', 'CD')")),
              1);
    ASSERT_EQ(db.rollbackTransaction(), 1);
    ReadOnlyCursor cursor;
    // The cursor runs directly on the native connection here, without going through db's runQuery.
    ASSERT_EQ(cursor.execute(db.getNativeConnection(), kDatabaseKindOdbc,
                             marlString(L"SELECT NativeID, marluid, Code FROM Item ORDER BY NativeID")),
              1);
    ASSERT_EQ(cursor.getColumnCount(), 3);
    EXPECT_EQ(cursor.getColumns()[0].numeric, 1) << "ODBC reports real column types";
    ASSERT_EQ(cursor.moveNext(), 1);
    // Asked for in capitals although the column is marluid: the lookup by name ignores case.
    EXPECT_EQ(cursor.getColumnValue(marlString(L"MARLUID")).toUtf8(), "k1");
    EXPECT_EQ(cursor.getColumnValueAt(2).toUtf8(), "AB");
    EXPECT_EQ(cursor.moveNext(), 0);
    EXPECT_FALSE(cursor.hasFailed()) << "the end of the rows is no error";

    ReadOnlyCursor broken;
    // A column that does not exist makes execute return 0, and the driver's reason is kept in the
    // cursor.
    EXPECT_EQ(broken.execute(db.getNativeConnection(), kDatabaseKindOdbc,
                             marlString(L"SELECT missingcolumn FROM Item")),
              0);
    EXPECT_NE(broken.getLastError().toUtf8().find("no such column"), std::string::npos)
        << broken.getLastError().toUtf8();
    // Code is there already, so this fails in the database, and the reason must come through the
    // database object's own last error.
    EXPECT_EQ(db.executeDdl(marlString(L"ALTER TABLE Item add Code varchar(20)")), 0);
    marlString error;
    db.getLastError(error);
    EXPECT_NE(error.toUtf8().find("duplicate column"), std::string::npos) << error.toUtf8();
    EXPECT_EQ(db.close(), 1);
    EXPECT_EQ(db.isOpen(), 0);
}

TEST_F(OdbcSqliteTest, ACommitThatFailsLeavesTheDatabaseAsItWas) {
    marlDatabase db;
    db.setDatabaseType(kDatabaseKindOdbc);
    // A short busy timeout, so that the blocked commit fails at once.
    ASSERT_EQ(
        db.open(marlString::fromUtf8("DRIVER=" + sqliteOdbcDriver() + ";Database=" + path + ";Timeout=1;")),
        1);
    ASSERT_EQ(db.executeDdl(marlString(L"CREATE TABLE t(id integer)")), 1);
    ASSERT_EQ(db.executeDdl(marlString(L"INSERT INTO t VALUES(1)")), 1);
    // Another connection in the middle of a read holds the file's shared lock.
    sqlite3* reader = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &reader), SQLITE_OK);
    sqlite3_stmt* reading = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(reader, "SELECT * FROM t", -1, &reading, nullptr), SQLITE_OK);
    // One step and no further: while the statement has not been finished or finalized, its
    // connection keeps the shared lock.
    ASSERT_EQ(sqlite3_step(reading), SQLITE_ROW);

    ASSERT_EQ(db.beginTransaction(), 1);
    // This succeeds in spite of the reader, because in SQLite's default journal mode a write only
    // reserves the file. The commit then needs the file exclusively, and that is where the shared
    // lock stops it.
    ASSERT_EQ(db.executeDdl(marlString(L"INSERT INTO t VALUES(2)")), 1);
    EXPECT_EQ(db.commitTransaction(), 0);
    marlString message;
    db.getLastError(message);
    EXPECT_NE(message.toUtf8().find("locked"), std::string::npos) << message.toUtf8();
    // Ends the read and releases the lock, without which the next insert would be blocked too. It
    // comes before the close because sqlite3_close refuses a connection that still has statements.
    sqlite3_finalize(reading);
    sqlite3_close(reader);

    ASSERT_EQ(db.executeDdl(marlString(L"INSERT INTO t VALUES(3)")), 1) << "automatic commit is back on";
    // Reads the file by its path, apart from db. If the failed transaction were still open, row 3
    // would be inside it and only 1 would show; if its row had survived, the list would be 1, 2,
    // 3.
    EXPECT_EQ(dumpSqliteRows(path, "SELECT id FROM t ORDER BY id"), (std::vector<std::string>{"1", "3"}))
        << "the failed transaction's row is gone";
}

} // namespace
