// The ODBC connection against a MariaDB server that the suite starts on a loopback port.
#include "DataTestSupport.h"
#include "DatabaseKinds.h"
#include "ODBCConnection.h"
#include "ReadOnlyCursor.h"
#include "marlDatabase.h"
#include "marlSqlText.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

// Checks ODBCConnection and marlDatabase against one live server that is started once and shared
// by the tests. SetUp gives each test its own connection and a newly made table t, while whatever
// else a test leaves on the server, such as tables q and p, users or new databases, stays there
// for the tests that follow. Tests of marlDatabase open a further connection to the same server
// and often use odbc as an independent witness of what was stored. Helpers turn rows and errors
// into UTF-8 strings, so that expectations can be written as plain text.
class OdbcMariaDbTest : public ::testing::Test {
protected:
    // Only stores the outcome: SetUp asserts on it before each test, so a server that did not
    // start fails the tests one by one with its own error text.
    static void SetUpTestSuite() {
        server = std::make_unique<MariaDbServer>();
        started = server->start();
    }
    static void TearDownTestSuite() { server.reset(); }

    void SetUp() override {
        // No server is a failure, never a skip: these tests are the only check of a real server.
        ASSERT_TRUE(started) << "MariaDB could not be started: " << server->error();
        // Kept in the fixture because several tests open a second connection with the same text.
        text = marlString::fromUtf8(server->connectionText());
        ASSERT_TRUE(odbc.connect(text)) << error();
        // The server outlives the test, so t may still be there from the test before, and the
        // CREATE TABLE below would then fail. IF EXISTS covers the first test, which finds no
        // table.
        odbc.execute(marlString(L"DROP TABLE IF EXISTS t"));
        // InnoDB matters here: the rollback tests need an engine with transactions. utf8mb4 lets
        // name hold the accented letter and the euro sign that are stored below.
        ASSERT_TRUE(odbc.execute(marlString(L"CREATE TABLE t(id int, name varchar(40), born datetime, "
                                            L"price decimal(30,2)) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4")))
            << error();
    }

    // Copies the connection's last error out as UTF-8, the form that the test messages and the
    // std::string searches use.
    std::string error() {
        marlString e;
        odbc.getLastError(e);
        return e.toUtf8();
    }

    // Gives one string for each row, its columns joined with '|' and a NULL shown as nothing, so a
    // row with id 2 and three NULLs reads "2|||".
    std::vector<std::string> fetchAll(const wchar_t* sql) { return fetchAllRows(odbc, marlString(sql)); }

    // Static because the server is started before the first fixture object exists and must live on
    // between the tests.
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
    // Quotes of both kinds, backslashes and non-ASCII letters go in as a bound value, so they must
    // come back unchanged without any quoting by the caller.
    values.addText(marlString(L"O'Brien 12\" C:\\dir\\ Zo\u00eb \u20ac"));
    // Read back as "12.50", since the price column has two decimals.
    values.addNumber(12.5);
    ASSERT_TRUE(odbc.execute(
        marlString(L"INSERT INTO t(id, name, born, price) VALUES(?, ?, '2024-03-05 14:15:00', ?)"), values))
        << error();
    ASSERT_TRUE(odbc.execute(marlString(L"INSERT INTO t(id) VALUES(2)")));
    EXPECT_EQ(fetchAll(L"SELECT id, name, born, price FROM t ORDER BY id"),
              (std::vector<std::string>{"1|O'Brien 12\" C:\\dir\\ Zo\u00eb \u20ac|2024-03-05 14:15:00|12.50",
                                        "2|||"}));
    // ODBC reports an UPDATE that matches no row as SQL_NO_DATA, not as plain success; execute has
    // to count that as a statement that worked.
    EXPECT_TRUE(odbc.execute(marlString(L"UPDATE t SET name='x' WHERE id=99"))) << "no row matched";

    // The statement stays open while its columns are described, and the caller has to free it at
    // the end.
    SQLHSTMT statement = odbc.executeQuery(marlString(L"SELECT id, name, born, price FROM t"));
    ASSERT_NE(statement, nullptr);
    std::vector<OdbcColumnInfo> columns = odbc.describeResultColumns(statement);
    ASSERT_EQ(columns.size(), 4u);
    const char* names[] = {"id", "name", "born", "price"};
    // The result set describes born as "timestamp", whereas getColumns gives "datetime" for the
    // same column in ListsTablesAndColumns. The two lookups are expected to differ.
    const char* types[] = {"integer", "varchar", "timestamp", "decimal"};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(columns[i].name.toUtf8(), names[i]);
        EXPECT_EQ(columns[i].typeName.toUtf8(), types[i]) << names[i];
    }
    EXPECT_EQ(columns[1].columnSize, 40);
    int type = 0, nameLength = 0, dataType = 0, digits = 0, nullable = 0, size = 0;
    marlString name;
    // Columns are counted from 0, so 4 is one past the last of the four and must be refused.
    EXPECT_FALSE(odbc.describeColumn(statement, 4, type, name, nameLength, dataType, digits, nullable, size));
    // Index 3 is price, decimal(30,2): two digits after the point, and nullable because the table
    // does not say NOT NULL.
    ASSERT_TRUE(odbc.describeColumn(statement, 3, type, name, nameLength, dataType, digits, nullable, size));
    EXPECT_EQ(digits, 2);
    EXPECT_EQ(nullable, 1);
    odbc.freeStatement(statement);
}

// The settings' MariaDB dialect: the database object reaches the server through its driver,
// with the server, port, database, user and password of the settings.
TEST_F(OdbcMariaDbTest, TheMariaDbDialectConnectsThroughTheDriver) {
    marlDatabase db;
    db.setDatabaseType(kDatabaseKindMariaDb);
    // The second argument names another driver, and the connection must still reach this server:
    // for this kind of database that name may not decide the driver.
    ASSERT_EQ(1, db.connect(marlString(L"tovitest"), marlString(L"{SQL Server}"), marlString(L"127.0.0.1"),
                            server->port(), marlString(L"root"), marlString(), 0));
    EXPECT_EQ(1, db.isOpen());
    EXPECT_EQ(db.getDatabaseName().str(), L"tovitest");
    ASSERT_EQ(1, db.executeDdl(marlString(L"INSERT INTO t(id, name) VALUES(7, 'seven')")));
    // The row was written through db and is read through odbc, which shows that both are in the
    // same database and that the insert was committed at once.
    EXPECT_EQ(fetchAll(L"SELECT id, name FROM t"), (std::vector<std::string>{"7|seven"}));
    EXPECT_EQ(1, db.close());
}

// A new database on the server holds any character; a name that needs quoting, or would end the
// quoting, is made as it is written, and one that is there already is kept with its rows.
TEST_F(OdbcMariaDbTest, CreateDatabaseMakesAMissingOneInUtf8AndKeepsOneThatIsThere) {
    // The hyphen makes quoting necessary. The backtick in the second name would end the quoting,
    // and the rest would then drop the very database that the fixture works in. The third name
    // exists already.
    for (const wchar_t* name : {L"new-shop", L"shop`; DROP DATABASE tovitest; --", L"tovitest"}) {
        SCOPED_TRACE(marlString(name).toUtf8());
        marlDatabase db;
        db.setDatabaseType(kDatabaseKindMariaDb);
        // Creating does not open: db is still closed afterwards, so the connect below is a step of
        // its own and proves that the database can be reached under exactly this name.
        ASSERT_EQ(1, db.createDatabase(marlString(name), marlString(), marlString(L"127.0.0.1"),
                                       server->port(), marlString(L"root"), marlString(), 0));
        EXPECT_EQ(0, db.isOpen());
        ASSERT_EQ(1, db.connect(marlString(name), marlString(), marlString(L"127.0.0.1"), server->port(),
                                marlString(L"root"), marlString(), 0));
        EXPECT_EQ(1, db.close());
        SqlParameters values;
        // Bound as a value, so the backtick and semicolon are compared as plain characters with
        // the name that the server recorded.
        values.addText(marlString(name));
        SQLHSTMT statement = odbc.executeQuery(
            marlString(
                L"SELECT DEFAULT_CHARACTER_SET_NAME FROM information_schema.SCHEMATA WHERE SCHEMA_NAME=?"),
            values);
        ASSERT_NE(statement, nullptr) << error();
        ASSERT_TRUE(odbc.fetchFirst(statement));
        marlString charset;
        odbc.getText(statement, 0, charset);
        odbc.freeStatement(statement);
        // The test database was made by the server's default; the new ones in UTF-8.
        if (marlString(name).str() != L"tovitest") {
            EXPECT_EQ(charset.toUtf8(), "utf8mb4");
        }
    }
    // A count of 0 needs table t to exist. Had tovitest been dropped or made anew, the query would
    // fail and give no "0".
    EXPECT_EQ(fetchAll(L"SELECT COUNT(*) FROM t"), (std::vector<std::string>{"0"}));
}

// A server that refuses says why, and the password never shows in the reason.
TEST_F(OdbcMariaDbTest, CreateDatabaseOnAServerThatRefusesKeepsItsReason) {
    // MariaDB loads its grant tables on this statement. A server that runs without them refuses
    // CREATE USER until then.
    ASSERT_TRUE(odbc.execute(marlString(L"FLUSH PRIVILEGES"))) << error();
    // The user gets no privileges: it can log in, but it may not create a database. IF NOT EXISTS
    // lets the statement pass when the user is there from an earlier run on the same server.
    ASSERT_TRUE(odbc.execute(marlString(L"CREATE USER IF NOT EXISTS 'viewer'@'%' IDENTIFIED BY 'pw-viewer'")))
        << error();
    marlDatabase db;
    db.setDatabaseType(kDatabaseKindMariaDb);
    // The login succeeds here and the refusal comes from creating the database, which is why the
    // reason names the database too.
    EXPECT_EQ(0, db.createDatabase(marlString(L"viewershop"), marlString(), marlString(L"127.0.0.1"),
                                   server->port(), marlString(L"viewer"), marlString(L"pw-viewer"), 0));
    marlString why;
    db.getLastError(why);
    EXPECT_NE(why.str().find(L"Access denied for user 'viewer'@'%' to database 'viewershop'"),
              std::wstring::npos)
        << why.toUtf8();
    // This time the login itself is refused. The wrong password contains the right one, so the
    // single search below would find either of them in the reason, while the bare user name does
    // not match it.
    EXPECT_EQ(0, db.createDatabase(marlString(L"viewershop"), marlString(), marlString(L"127.0.0.1"),
                                   server->port(), marlString(L"viewer"), marlString(L"wrong-pw-viewer"), 0));
    db.getLastError(why);
    EXPECT_NE(why.str().find(L"Access denied"), std::wstring::npos) << why.toUtf8();
    EXPECT_EQ(why.str().find(L"pw-viewer"), std::wstring::npos) << why.toUtf8();
}

TEST_F(OdbcMariaDbTest, ListsTablesAndColumns) {
    std::vector<marlString> tables;
    odbc.getTableNames(tables);
    bool found = false;
    // Other tests may have left tables of their own on the server, so t is looked for in the list
    // instead of the whole list being compared.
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
    // For a decimal the size is its precision, 30 of decimal(30,2); for the varchar above it is
    // the declared length.
    EXPECT_EQ(columns[3].columnSize, 30);
}

TEST_F(OdbcMariaDbTest, CommitKeepsAndRollbackDrops) {
    ASSERT_TRUE(odbc.beginTransaction()) << error();
    ASSERT_TRUE(odbc.execute(marlString(L"INSERT INTO t(id) VALUES(1)")));
    ASSERT_TRUE(odbc.commitTransaction()) << error();
    ASSERT_TRUE(odbc.beginTransaction());
    ASSERT_TRUE(odbc.execute(marlString(L"INSERT INTO t(id) VALUES(2)")));
    // A statement that fails inside the transaction must not end it: the rollback after it still
    // has to succeed and take row 2 away.
    EXPECT_FALSE(odbc.execute(marlString(L"INSERT INTO t(nosuch) VALUES(3)")));
    ASSERT_TRUE(odbc.rollbackTransaction()) << error();
    ASSERT_TRUE(odbc.execute(marlString(L"INSERT INTO t(id) VALUES(4)"))) << "automatic commit is back on";
    // A second connection sees only what was committed. Reading through odbc would also show rows
    // of a transaction that is still open.
    ODBCConnection other;
    ASSERT_TRUE(other.connect(text));
    SQLHSTMT statement = other.executeQuery(marlString(L"SELECT count(*), sum(id) FROM t"));
    ASSERT_NE(statement, nullptr);
    ASSERT_TRUE(other.fetchFirst(statement));
    marlString rows, sum;
    other.getText(statement, 0, rows);
    other.getText(statement, 1, sum);
    // Rows 1 and 4 remain, so the count is 2 and the sum 5. With row 2 kept it would read "3|7";
    // with row 4 left uncommitted, "1|1".
    EXPECT_EQ(rows.toUtf8() + "|" + sum.toUtf8(), "2|5") << "seen from a second connection";
    other.freeStatement(statement);
}

TEST_F(OdbcMariaDbTest, DiagnosticsCarryTheServersTextAndState) {
    EXPECT_FALSE(odbc.execute(marlString(L"SELEC 1")));
    EXPECT_NE(error().find("You have an error in your SQL syntax"), std::string::npos) << error();
    EXPECT_EQ(odbc.getLastSqlState().toUtf8(), "42000");
    // A query that fails gives a null statement, so there is nothing to free here.
    EXPECT_EQ(odbc.executeQuery(marlString(L"SELECT * FROM nosuchtable")), nullptr);
    EXPECT_NE(error().find("nosuchtable"), std::string::npos) << error();
    // 42S02 is the ODBC state for a table that does not exist, apart from 42000 for the syntax
    // error above.
    EXPECT_EQ(odbc.getLastSqlState().toUtf8(), "42S02");

    ODBCConnection refused;
    // The test counts on nothing listening on port 1, so the text comes from the client side and
    // not from a server. A separate connection object keeps this failure away from odbc.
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
    // Row 7 is rolled back and row 8, inserted after the transaction, is kept, so the cursor below
    // must find 8 as its first and only row.
    ASSERT_EQ(db.executeStatement(marlString(L"INSERT INTO t(id, name) VALUES(7, ?)"), values), 1);
    ASSERT_EQ(db.rollbackTransaction(), 1);
    ASSERT_EQ(db.executeStatement(marlString(L"INSERT INTO t(id, name) VALUES(8, ?)"), values), 1);
    ReadOnlyCursor cursor;
    ASSERT_EQ(db.runQuery(cursor, marlString(L"SELECT id, name FROM t ORDER BY id"), SqlParameters()), 1);
    ASSERT_EQ(cursor.moveNext(), 1);
    EXPECT_EQ(cursor.getColumnValueAt(0).toUtf8(), "8");
    // The column was selected as name, so the lookup has to ignore case.
    EXPECT_EQ(cursor.getColumnValue(marlString(L"NAME")).toUtf8(), "back\\slash ' quote");
    EXPECT_EQ(cursor.moveNext(), 0);
    // moveNext gives 0 at the end of the rows, and hasFailed tells that end from an error.
    EXPECT_FALSE(cursor.hasFailed());
    std::vector<RecordsetColumn> columns;
    db.getColumns(columns, marlString(L"t"));
    ASSERT_EQ(columns.size(), 4u);
    EXPECT_EQ(columns[3].numeric, 1);
}

// A table with the standard columns in MariaDB's own form (the dialect-1 CREATE TABLE is SQL
// Server's), holding one row per hostile text as both its key and its name.
void makeHostileTable(ODBCConnection& odbc, const std::vector<marlString>& texts) {
    // The result is ignored on purpose: the CREATE TABLE that follows is asserted and would fail
    // if an old q were still there.
    odbc.execute(marlString(L"DROP TABLE IF EXISTS q"));
    ASSERT_TRUE(odbc.execute(
        marlString(L"CREATE TABLE q(NativeID INT AUTO_INCREMENT PRIMARY KEY NOT NULL, marluid VARCHAR(40), "
                   L"lastupdatedate VARCHAR(20), lastupdatetime VARCHAR(20), updatedatetime VARCHAR(17), "
                   L"locationid VARCHAR(20), isactive VARCHAR(1), CreatedDate VARCHAR(10), Name VARCHAR(60)) "
                   L"DEFAULT CHARSET=utf8mb4")));
    // NativeID is left to the server. The stamps 100, 101 and so on differ from row to row, while
    // marluid and Name hold the same text, so a row can be found by either. An ASSERT that fails
    // returns from this helper only, not from the test that called it.
    for (size_t i = 0; i < texts.size(); ++i) {
        SqlParameters values;
        values.addText(texts[i]);
        values.addText(marlString::fromInt(static_cast<int>(100 + i)));
        values.addText(texts[i]);
        ASSERT_TRUE(
            odbc.execute(marlString(L"INSERT INTO q(marluid, updatedatetime, locationid, isactive, Name) "
                                    L"VALUES(?, ?, '1', 'Y', ?)"),
                         values));
    }
}

// The condition goes into the statement as it stands and must hold exactly one '?', to which value
// is bound. A failure to run, fetch or read gives -1, which cannot be mistaken for a real count of
// 0.
int countWhere(ODBCConnection& odbc, const marlString& condition, const marlString& value) {
    SqlParameters values;
    values.addText(value);
    SQLHSTMT statement = odbc.executeQuery(L"SELECT count(*) FROM q WHERE " + condition, values);
    marlString count;
    if (statement == SQL_NULL_HSTMT || !odbc.fetchFirst(statement) || !odbc.getText(statement, 0, count)) {
        count = L"-1";
    }
    odbc.freeStatement(statement);
    return static_cast<int>(count.toLong());
}

TEST_F(OdbcMariaDbTest, SessionReadsBackslashesLiterally) {
    EXPECT_TRUE(odbc.isMariaDbServer()) << odbc.getServerName().toUtf8();
    std::vector<std::string> mode = fetchAll(L"SELECT @@SESSION.sql_mode");
    ASSERT_EQ(mode.size(), 1u);
    EXPECT_NE(mode[0].find("NO_BACKSLASH_ESCAPES"), std::string::npos) << mode[0];
    // The server receives 'a\b' and 'c\'. If it took backslashes as escapes, \b would be a
    // backspace and \' would leave the second literal open, so the statement would not even parse.
    EXPECT_EQ(fetchAll(L"SELECT 'a\\b', 'c\\'"), (std::vector<std::string>{"a\\b|c\\"}));

    marlDatabase db;
    db.setDatabaseType(kDatabaseKindOdbc);
    ASSERT_EQ(db.open(text), 1);
    // Two dialects are kept apart: one for the statements and their quoting, another for LIKE
    // patterns, because SQL Server's bracket sets would be plain characters in a MariaDB pattern.
    EXPECT_EQ(db.getSqlDialect(), kDialectSqlServer) << "the statement texts stay dialect 1's";
    EXPECT_EQ(db.getLikeDialect(), kDialectMariaDb) << "no bracket sets on MariaDB";
}

TEST_F(OdbcMariaDbTest, ComposedTextsMatchOnlyThemselves) {
    const std::vector<marlString> texts = hostileTexts();
    makeHostileTable(odbc, texts);
    marlDatabase db;
    db.setDatabaseType(kDatabaseKindOdbc);
    ASSERT_EQ(db.open(text), 1);
    for (const marlString& value : texts) {
        SCOPED_TRACE(value.toUtf8());
        ReadOnlyCursor cursor;
        // Here the text is put into the SQL as a literal, not bound. The count of 1 holds only if
        // the server reads the quoted text back character for character.
        marlString sql = L"SELECT count(*) FROM q WHERE Name=" + sqlQuote(value, db.getSqlDialect());
        ASSERT_EQ(db.runQuery(cursor, sql, SqlParameters()), 1) << cursor.getLastError().toUtf8();
        ASSERT_EQ(cursor.moveNext(), 1);
        EXPECT_EQ(cursor.getColumnValueAt(0).toUtf8(), "1");

        // A LIKE filter finds exactly the rows that hold the text itself.
        uint32_t id = 0;
        ASSERT_EQ(db.RecordsetCreate(id), 1);
        db.RecordsetAddFilterColumn(id, marlString(L"Name"), marlString(L"contains"), value, 0, 0);
        ASSERT_EQ(db.RecordsetOpen(id, marlString(L"q"), marlString(), 1), 1);
        int64_t count = 0;
        db.RecordsetGetRecordCount(id, count);
        // The expected number is worked out from the list in memory. A '%' or '_' taken as a
        // wildcard would make the server find more rows than that.
        EXPECT_EQ(count, countContaining(texts, value));
        for (int ok = db.RecordsetMoveFirst(id); ok; ok = db.RecordsetMoveNext(id)) {
            marlString name;
            ASSERT_EQ(db.RecordsetGetColumnValue(id, marlString(L"Name"), name), 1);
            marlString readable = value; // values are read trimmed
            readable.trim();
            // The right number of rows could still be the wrong rows, so each name found is
            // checked to contain the text.
            EXPECT_EQ(countContaining({name}, readable), 1) << name.toUtf8();
        }
        db.RecordsetClose(id);
    }

    // The recordset delete composes the row's key into its statement: one row goes each time.
    int left = static_cast<int>(texts.size());
    for (const marlString& value : texts) {
        SCOPED_TRACE(value.toUtf8());
        uint32_t id = 0;
        ASSERT_EQ(db.RecordsetCreate(id), 1);
        db.RecordsetAddFilterColumn(id, marlString(L"marluid"), marlString(L"="), value, 0, 0);
        ASSERT_EQ(db.RecordsetOpen(id, marlString(L"q"), marlString(), 1), 1);
        // The delete acts on the row where the open left the recordset; no move comes between
        // them.
        ASSERT_EQ(db.RecordsetDeleteRow(id), 1);
        db.RecordsetClose(id);
        --left;
        // The two counts together show that the wanted row is gone and no other with it: with n
        // texts, n-1 other rows remain after the first pass, n-2 after the second.
        EXPECT_EQ(countWhere(odbc, marlString(L"marluid=?"), value), 0);
        EXPECT_EQ(countWhere(odbc, marlString(L"marluid<>?"), value), left);
    }
}

TEST_F(OdbcMariaDbTest, ServerThatAlreadyReadsBackslashesLiterallyKeepsWorking) {
    // SET GLOBAL reaches only sessions that begin later, so db has to be opened after it. NULLIF
    // turns an empty mode into NULL, which CONCAT_WS skips, so that no stray comma leads the list.
    ASSERT_TRUE(
        odbc.execute(marlString(L"SET GLOBAL sql_mode = CONCAT_WS(',', NULLIF(@@GLOBAL.sql_mode, ''), "
                                L"'NO_BACKSLASH_ESCAPES')")))
        << error();
    marlDatabase db;
    db.setDatabaseType(kDatabaseKindOdbc);
    // Results are collected in variables and asserted only after the second SET GLOBAL. A failing
    // ASSERT leaves the test at once, and that statement would not be reached.
    int opened = db.open(text);
    ReadOnlyCursor cursor;
    // A backslash right before a quote is the pair that the two modes read differently, so this
    // literal shows which mode the session is in.
    int ran = opened ? db.runQuery(cursor, L"SELECT @@SESSION.sql_mode, " + sqlQuote(marlString(L"a\\'b"), 1),
                                   SqlParameters())
                     : 0;
    std::string mode = ran && cursor.moveNext() ? cursor.getColumnValueAt(0).toUtf8() : std::string();
    std::string literal = cursor.getColumnValueAt(1).toUtf8();
    cursor.close();
    odbc.execute(
        marlString(L"SET GLOBAL sql_mode = REPLACE(@@GLOBAL.sql_mode, ',NO_BACKSLASH_ESCAPES', '')"));
    ASSERT_EQ(opened, 1);
    ASSERT_EQ(ran, 1);
    EXPECT_EQ(literal, "a\\'b");
    size_t first = mode.find("NO_BACKSLASH_ESCAPES");
    ASSERT_NE(first, std::string::npos) << mode;
    EXPECT_EQ(mode.find("NO_BACKSLASH_ESCAPES", first + 1), std::string::npos) << "named once: " << mode;
}

TEST_F(OdbcMariaDbTest, PagesGoOnAfterTheKeyOfThePageBefore) {
    odbc.execute(marlString(L"DROP TABLE IF EXISTS p"));
    ASSERT_TRUE(odbc.execute(
        marlString(L"CREATE TABLE p(NativeID INT AUTO_INCREMENT PRIMARY KEY NOT NULL, marluid VARCHAR(40), "
                   L"lastupdatedate VARCHAR(20), lastupdatetime VARCHAR(20), updatedatetime VARCHAR(17), "
                   L"locationid VARCHAR(20), isactive VARCHAR(1), CreatedDate VARCHAR(10), Name VARCHAR(60)) "
                   L"DEFAULT CHARSET=utf8mb4")));
    // Hundreds of rows share one stamp, some have none; names repeat, some are NULL.
    marlString insert = L"INSERT INTO p(marluid, updatedatetime, locationid, isactive, Name) VALUES";
    // Row 3 gets the older stamp and 'dup ', row 4 the newer stamp and 'Dup', row 7 no name, row
    // 13 no stamp. 'dup ' and 'Dup' are equal under MariaDB's default collations, so only NativeID
    // orders them. The 18 multiples of 19 from 0 to 323 are inactive, which leaves 312 rows to
    // page through.
    for (int i = 0; i < 330; ++i) {
        marlString row;
        row.format(L"%s('k%d', %s, '1', %s, %s)", i > 0 ? L"," : L"", i,
                   i % 13 == 0 ? L"NULL" : (i % 4 == 0 ? L"'20240101120000001'" : L"'20240101120000000'"),
                   i % 19 == 0 ? L"'N'" : L"'Y'", i % 7 == 0 ? L"NULL" : (i % 3 == 0 ? L"'dup '" : L"'Dup'"));
        insert += row;
    }
    ASSERT_TRUE(odbc.execute(insert)) << error();

    marlDatabase db;
    db.setDatabaseType(kDatabaseKindOdbc);
    ASSERT_EQ(db.open(text), 1);
    std::vector<std::string> pages;
    // Keeps the texts of the page reads only, told by their select list; other statements that db
    // runs are passed over.
    db.setStatementObserver([&](const marlString& sql, const SqlParameters&) {
        if (sql.startsWith(L"SELECT NativeID,", true)) {
            pages.push_back(sql.toUtf8());
        }
    });
    struct Case {
        const wchar_t* orderBy;
        int ascending;
        const wchar_t* order;
    };
    // An empty order falls back to updatedatetime. In both cases NativeID follows in the same
    // direction, because with so many equal values the order between pages would otherwise be
    // undefined.
    const Case cases[] = {{L"", 0, L"updatedatetime DESC, NativeID DESC"},
                          {L"Name", 1, L"Name ASC, NativeID ASC"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(marlString(c.order).toUtf8());
        // Read in one statement without pages, as the measure for the paged run. The inactive rows
        // are excluded here because the recordset leaves them out without being given a filter.
        std::vector<std::string> expected =
            fetchAllRows(odbc, L"SELECT marluid FROM p WHERE isactive<>'N' ORDER BY " + marlString(c.order));
        uint32_t id = 0;
        ASSERT_EQ(db.RecordsetCreate(id), 1);
        ASSERT_EQ(db.RecordsetOpen(id, marlString(L"p"), marlString(c.orderBy), c.ascending), 1);
        std::vector<std::string> keys;
        for (int ok = db.RecordsetMoveFirst(id); ok; ok = db.RecordsetMoveNext(id)) {
            marlString key;
            db.RecordsetGetColumnValue(id, marlString(L"marluid"), key);
            keys.push_back(key.toUtf8());
        }
        db.RecordsetClose(id);
        // The whole sequence is compared, so a row skipped, repeated or swapped where two pages
        // meet shows up.
        EXPECT_EQ(keys, expected);
    }
    // Seven pages for each order; the page where the NULLs begin reads them with a second statement.
    ASSERT_GE(pages.size(), 14u);
    // Seven pages in two orders make 14 statements, and the two more allow one extra in each
    // order. The extra is needed because a comparison with NULL is never true, so one key
    // condition cannot cover rows with and without a value.
    ASSERT_LE(pages.size(), 16u);
    // The offset stays 0 on later pages as well: a page starts at its key condition and not after
    // a number of skipped rows.
    for (const std::string& sql : pages) {
        EXPECT_NE(sql.find(" OFFSET 0 ROWS FETCH NEXT "), std::string::npos) << sql;
    }
    // The second page of the first order. If page one ended at stamp S with NativeID 200, this
    // takes the other rows of S with a NativeID below 200, then the older stamps.
    EXPECT_NE(pages[1].find(") AND updatedatetime <= ? AND (updatedatetime < ? OR NativeID < ?) ORDER BY "
                            "updatedatetime DESC, NativeID DESC"),
              std::string::npos)
        << pages[1];
    // These are SQL Server's forms too.
    EXPECT_EQ(tsqlParseFailures(pages, server->dataFolder()), "");
}

} // namespace
