/*
 * Drives a ReadOnlyCursor straight over the SQLite connection of the fixture, and over a
 * connection that was never opened. Each test executes a statement and then steps with moveNext,
 * which gives 0 both at the end of the rows and on an error, so hasFailed has to be asked to tell
 * the two apart.
 */
#include "ReadOnlyCursor.h"
#include "SqliteFixture.h"

namespace {

class CursorTest : public SqliteFixture {
protected:
    void SetUp() override {
        SqliteFixture::SetUp();
        // C1 carries a padded name and a NULL note, so one row shows both the trimming and NULL
        // read as empty text.
        ASSERT_EQ(db.executeDdl(marlString(L"CREATE TABLE people(CustomerID varchar(20), Name varchar(40), "
                                           L"Note varchar(40));"
                                           L"INSERT INTO people VALUES('C1', '  Ann  ', NULL);"
                                           L"INSERT INTO people VALUES('C2', 'Bob', 'x');")),
                  1);
    }

    int run(ReadOnlyCursor& cursor, const wchar_t* sql) {
        return cursor.execute(db.getNativeConnection(), kDatabaseKindSqlite, marlString(sql));
    }
};

TEST_F(CursorTest, ReadsRowsByCaseInsensitiveNameAndIndexTrimmedWithNullAsEmpty) {
    ReadOnlyCursor cursor;
    ASSERT_EQ(run(cursor, L"SELECT CustomerID, Name, Note FROM people ORDER BY CustomerID"), 1);
    EXPECT_EQ(cursor.getColumnCount(), 3);
    EXPECT_EQ(cursor.getColumnValue(marlString(L"CUSTOMERID")).toUtf8(), "") << "no row before moveNext";
    ASSERT_EQ(cursor.moveNext(), 1);
    EXPECT_EQ(cursor.getColumnValue(marlString(L"CUSTOMERID")).toUtf8(), "C1");
    EXPECT_EQ(cursor.getColumnValueAt(1).toUtf8(), "Ann");
    EXPECT_EQ(cursor.getColumnValue(marlString(L"note")).toUtf8(), "");
    EXPECT_EQ(cursor.getColumnValue(marlString(L"missing")).toUtf8(), "");
    // Three columns have the indexes 0 to 2, so 3 is the first one out of range and gives empty
    // text.
    EXPECT_EQ(cursor.getColumnValueAt(3).toUtf8(), "");
    ASSERT_EQ(cursor.moveNext(), 1);
    EXPECT_EQ(cursor.getColumnValueAt(0).toUtf8(), "C2");
    EXPECT_EQ(cursor.moveNext(), 0);
    EXPECT_FALSE(cursor.hasFailed());
    // Columns of SQLite are described before any row: all text.
    for (const RecordsetColumn& column : cursor.getColumns()) {
        EXPECT_EQ(column.typeName.toUtf8(), "varchar");
        EXPECT_EQ(column.numeric, 0);
    }
}

TEST_F(CursorTest, EmptyResultAndCloseTwice) {
    ReadOnlyCursor cursor;
    ASSERT_EQ(run(cursor, L"SELECT * FROM people WHERE 1=0"), 1);
    EXPECT_EQ(cursor.moveNext(), 0);
    EXPECT_FALSE(cursor.hasFailed());
    EXPECT_EQ(cursor.close(), 1);
    EXPECT_EQ(cursor.close(), 1);
    EXPECT_EQ(cursor.getColumnCount(), 0);
}

TEST_F(CursorTest, SyntaxErrorGivesSqliteMessage) {
    ReadOnlyCursor cursor;
    EXPECT_EQ(run(cursor, L"SELEC nonsense"), 0);
    EXPECT_NE(cursor.getLastError().toUtf8().find("syntax error"), std::string::npos)
        << cursor.getLastError().toUtf8();
}

TEST_F(CursorTest, StepErrorIsNotTakenForTheEndOfTheRows) {
    ReadOnlyCursor cursor;
    // The argument works out to -9223372036854775808, whose absolute value does not fit in 64
    // bits. SQLite finds this out only when it computes the row, so execute succeeds and the first
    // moveNext fails.
    ASSERT_EQ(run(cursor, L"SELECT abs(-9223372036854775807 - 1)"), 1);
    EXPECT_EQ(cursor.moveNext(), 0);
    EXPECT_TRUE(cursor.hasFailed());
    EXPECT_NE(cursor.getLastError().toUtf8().find("integer overflow"), std::string::npos);
}

TEST_F(CursorTest, BoundValuesAreValuesNotSql) {
    ReadOnlyCursor cursor;
    SqlParameters parameters;
    // Placed between quotes in the statement, this text would make the condition true for both
    // rows and the count 2. Bound, it is compared as one odd name and matches none.
    parameters.addText(marlString(L"x' OR '1'='1"));
    ASSERT_EQ(cursor.execute(db.getNativeConnection(), kDatabaseKindSqlite,
                             marlString(L"SELECT count(*) FROM people WHERE Name=?"), parameters),
              1);
    ASSERT_EQ(cursor.moveNext(), 1);
    EXPECT_EQ(cursor.getColumnValueAt(0).toUtf8(), "0");
}

TEST(CursorKinds, MariaDbKindAndClosedConnectionGiveNothing) {
    marlDatabase closed;
    ReadOnlyCursor cursor;
    EXPECT_EQ(cursor.execute(closed.getNativeConnection(), kDatabaseKindMariaDb, marlString(L"SELECT 1")), 0);
    EXPECT_EQ(cursor.moveNext(), 0);
    EXPECT_EQ(cursor.getColumnCount(), 0);
    EXPECT_EQ(cursor.getColumnValueAt(0).toUtf8(), "");
    // Nothing was opened, and close reports 0 here, whereas a SQLite cursor that had executed
    // gives 1 even on its second close.
    EXPECT_EQ(cursor.close(), 0);
    ReadOnlyCursor sqlite;
    EXPECT_EQ(sqlite.execute(closed.getNativeConnection(), kDatabaseKindSqlite, marlString(L"SELECT 1")), 0);
}

} // namespace
