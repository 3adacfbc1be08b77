// The SQL Server forms (dialect 1) of the schema and row statements. No SQL Server runs here:
// the database object of the ODBC kind talks to a SQLite file through ODBC, its statements are
// recorded, compared with the texts below and parsed as T-SQL by node-sql-parser.
#include "DataTestSupport.h"
#include "DatabaseKinds.h"
#include "marlDatabase.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

namespace {

// Compared character by character, so the doubled spaces before the brackets count. The four
// placeholders are, in order, the location, the Name pattern, the Code value and the inactive
// mark. Code and isActive each also accept NULL, because in SQL a NULL compared with <> is never
// true and such rows would drop out.
const std::string kWhere = " WHERE locationid=? and UPPER(Name) LIKE ? and (Code<>? or Code IS NULL  ) "
                           "and (isActive<>? or isActive IS NULL  )";
const std::string kActive = " WHERE locationid=? and (isActive<>? or isActive IS NULL  )";
// The standard columns come first, then Name, Price and Code in the order the test adds them. A
// change to that order changes this text.
const std::string kSelect =
    "SELECT NativeID,marluid,lastupdatedate,lastupdatetime,updatedatetime,locationid,isactive,"
    "CreatedDate,Name,Price,Code FROM Item";

// Sends the ODBC form of each statement to a SQLite file and keeps its text and its bound values
// side by side. The tests judge the text, so a statement that SQLite refuses is still recorded and
// compared.
class SqlServerDialectTest : public ::testing::Test {
protected:
    // The asserts are fatal, and a fatal failure here makes GoogleTest skip the test body, so no
    // test runs on a closed database.
    void SetUp() override {
        ASSERT_FALSE(dir.path().empty());
        db.setDatabaseType(kDatabaseKindOdbc);
        ASSERT_EQ(db.getSqlDialect(), kDialectSqlServer);
        ASSERT_EQ(db.open(marlString::fromUtf8("DRIVER=" + sqliteOdbcDriver() +
                                               ";Database=" + dir.file("d.db") + ";")),
                  1);
        // Set after the open, so the lists begin with the test's own first statement. Both lists
        // grow by one entry per call, which lets an index into one serve for the other.
        db.setStatementObserver([this](const marlString& sql, const SqlParameters& parameters) {
            statements.push_back(sql.toUtf8());
            std::string values;
            for (int i = 0; i < parameters.count(); ++i) {
                values +=
                    (i > 0 ? "|" : "") + (parameters.at(i).isNumber
                                              ? marlString::fromDouble(parameters.at(i).number, 2).toUtf8()
                                              : parameters.at(i).text.toUtf8());
            }
            bound.push_back(values);
        });
    }

    // The 50 is the width: a varchar column comes out as NVARCHAR(50), while the decimal column
    // becomes decimal(30,2) with the same arguments.
    void addColumn(const wchar_t* column, const wchar_t* type) {
        db.addColumn(marlString(L"Item"), marlString(column), marlString(type), 80, 50, 0, 0, 0, 0, 0,
                     marlString());
    }

    // Members are destroyed in reverse order, so the folder object outlives the database that has
    // its file there.
    TempDir dir;
    // Declared before the database: its destructor writes pending rows back and reports them.
    std::vector<std::string> statements;
    // One entry per statement, its parameters joined with "|"; a statement without parameters
    // gives an empty string.
    std::vector<std::string> bound;
    marlDatabase db;
};

// Runs the schema calls, the page reads and the row changes once each, then compares the whole
// recorded list. One extra, missing or reordered statement fails the test, so calls and expected
// texts must be changed together.
TEST_F(SqlServerDialectTest, StatementTextsAreSqlServerSql) {
    ASSERT_EQ(db.createTable(marlString(L"Item")), 1);
    addColumn(L"Name", L"varchar");
    addColumn(L"Price", L"decimal");
    addColumn(L"Code", L"varchar");
    db.createIndex(marlString(L"Item"), marlString(L"Code"), 0);

    uint32_t filtered = 0;
    ASSERT_EQ(db.RecordsetCreate(filtered), 1);
    // The value holds a quote and a percent sign on purpose. It is upper-cased to O'B%, its own
    // percent sign is bracketed and the startsWith wildcard is added, giving O'B[%]%. The quote
    // stays single because the value is bound.
    db.RecordsetAddFilterColumn(filtered, marlString(L"Name"), marlString(L"startsWith"), marlString(L"o'b%"),
                                0, 0);
    db.RecordsetAddFilterColumn(filtered, marlString(L"Code"), marlString(L"<>"), marlString(L"x"), 0, 0);
    // The OFFSET form of the page read is not SQLite's: the open fails here, after sending it.
    EXPECT_EQ(db.RecordsetOpen(filtered, marlString(L"Item"), marlString(), 1), 0);
    // The first page is read before any count: a page that holds every row needs none.
    size_t countIndex = statements.size() - 1;
    // The filters survive the failed open, so this call and the delete repeat the same WHERE.
    // Start 100 and size 50 become OFFSET 100 and FETCH NEXT 50.
    db.openRecordsetPage(filtered, 100, 50);
    db.deleteRecords(filtered, 0, 5);

    uint32_t single = 0, multi = 0;
    db.RecordsetCreate(single);
    // SQL Server lets a SELECT DISTINCT sort only by selected columns, so the usual updatedatetime
    // order gives way to the distinct columns. No filter is set on these two recordsets, which
    // leaves just the location and active conditions.
    db.RecordsetSetDistinctClause(single, marlString(L"Name"));
    db.RecordsetOpen(single, marlString(L"Item"), marlString(), 1);
    db.RecordsetCreate(multi);
    db.RecordsetSetDistinctClause(multi, marlString(L"Name,Code"));
    db.RecordsetOpen(multi, marlString(L"Item"), marlString(L"Name"), 1);

    uint32_t adding = 0;
    db.RecordsetCreate(adding);
    // Opening empty sends no statement: the INSERT from RecordsetUpdate follows the second
    // DISTINCT read directly in the list.
    ASSERT_EQ(db.RecordsetOpenEmpty(adding, marlString(L"Item")), 1);
    db.RecordsetAddNew(adding);
    db.RecordsetSetColumnValue(adding, marlString(L"Name"), marlString(L"O'Brien"));
    db.RecordsetSetColumnValue(adding, marlString(L"Price"), marlString(L"12.5"));
    marlString uid, nativeId;
    db.RecordsetUpdate(adding, uid, nativeId);
    // NativeID is passed among the values but must not appear in the SET list, as SQL Server
    // refuses to update an identity column.
    db.updateRecord(adding, marlString(L"Item"), -1, marlString(L"k1"),
                    {{marlString(L"NativeID"), marlString(L"1")},
                     {marlString(L"Name"), marlString(L"x")},
                     {marlString(L"isactive"), marlString(L"N")}});
    db.deleteByMarluid(adding, marlString(L"Item"), -1, marlString(L"k1"));
    db.recordExists(marlString(L"Item"), {marlString(L"Name")}, {marlString(L"x")});
    std::vector<ColumnValuePair> pairs = {{marlString(L"Name"), marlString()}};
    db.selectByMarluid(marlString(L"Item"), -1, marlString(L"k1"), pairs);

    const std::vector<std::string> expected = {
        "CREATE TABLE Item(NativeID INT IDENTITY(1,1) NOT NULL,marluid NCHAR(40), lastupdatedate NCHAR(20), "
        "lastupdatetime NCHAR(20),updatedatetime NCHAR(17), locationid NCHAR(20), isactive NCHAR(1), "
        "CreatedDate NCHAR(10))",
        "CREATE UNIQUE INDEX Item_marluid ON Item(marluid)",
        "CREATE INDEX Item_lastupdatedate ON Item(lastupdatedate)",
        "IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE name = 'Item_updatedatetime' AND object_id = "
        "OBJECT_ID('Item')) CREATE INDEX Item_updatedatetime ON Item(updatedatetime, NativeID)",
        "ALTER TABLE Item add Name NVARCHAR(50)",
        "ALTER TABLE Item add Price decimal(30,2)",
        "ALTER TABLE Item add Code NVARCHAR(50)",
        "CREATE INDEX Item_Code ON Item(Code)",
        kSelect + kWhere +
            " ORDER BY updatedatetime DESC, NativeID DESC OFFSET 0 ROWS FETCH NEXT 50 ROWS ONLY",
        kSelect + kWhere +
            " ORDER BY updatedatetime DESC, NativeID DESC OFFSET 100 ROWS FETCH NEXT 50 ROWS ONLY",
        "DELETE FROM Item WHERE marluid IN ( SELECT marluid FROM (" + kSelect + kWhere +
            " ORDER BY updatedatetime DESC, NativeID DESC OFFSET 0 ROWS FETCH NEXT 5 ROWS ONLY) foo );",
        "SELECT DISTINCT Name FROM Item" + kActive +
            " ORDER BY Name DESC OFFSET 0 ROWS FETCH NEXT 50 ROWS ONLY",
        "SELECT DISTINCT Name,Code FROM Item" + kActive +
            " ORDER BY Name,Code DESC OFFSET 0 ROWS FETCH NEXT 50 ROWS ONLY",
        "INSERT INTO Item(marluid, "
        "lastupdatedate,lastupdatetime,updatedatetime,locationid,isactive,createddate,Name,"
        "Price) VALUES(?,?,?,?,?,'Y',?,?,?)",
        "UPDATE Item SET lastupdatedate=?,lastupdatetime=?,updatedatetime=?,Name=?,isactive=? WHERE marluid= "
        "?",
        "DELETE FROM Item WHERE marluid= ?",
        "select * from Item where Name=? AND (isactive IS NULL OR isactive NOT IN ('N','n')) AND "
        "locationid=?",
        "select * from Item where marluid=?",
    };
    EXPECT_EQ(statements, expected);
    // Index 8 here, the page read at offset 0. The check comes first because indexing past the end
    // of the vector would be undefined.
    ASSERT_GT(bound.size(), countIndex);
    EXPECT_EQ(bound[countIndex], "1|O'B[%]%|x|N")
        << "values are bound, the LIKE wildcard of the value in brackets";
    // This driver lists decimal columns as text, so the price goes as text here.
    EXPECT_EQ(bound[13].substr(bound[13].size() - 13), "|O'Brien|12.5") << bound[13];

    // The comparison above proves only that the texts match this test; the parser checks that they
    // are T-SQL at all.
    EXPECT_EQ(tsqlParseFailures(statements, dir.path()), "");
}

// The name and the login password carry the characters that need escaping. Inside brackets a
// closing bracket is doubled, giving [Sa]]lon], while in a quoted string it stays as it is and the
// quote of p'w is doubled instead.
TEST_F(SqlServerDialectTest, NewDatabaseStatements) {
    // The ODBC driver here makes the "master" database as a file in the working folder.
    char previous[4096] = {};
    ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
    ASSERT_EQ(chdir(dir.path().c_str()), 0);
    // Declared before both database objects, whose observers hold it by reference, so it outlives
    // them.
    std::vector<std::string> sent;
    marlDatabase created;
    created.setDatabaseType(kDatabaseKindOdbc);
    created.setServerLoginPassword(marlString(L"p'w"));
    created.setStatementObserver(
        [&](const marlString& sql, const SqlParameters&) { sent.push_back(sql.toUtf8()); });
    int ok = created.createDatabase(marlString(L"Sa]lon"), marlString::fromUtf8(sqliteOdbcDriver()),
                                    marlString(L"127.0.0.1"), 0, marlString(L"sa"), marlString(L"secret"), 0);
    // The working folder belongs to the whole process, so it is put back before the result is
    // asserted; a failed assert would otherwise leave later tests in the temporary folder.
    ASSERT_EQ(chdir(previous), 0);
    ASSERT_EQ(ok, 1);
    EXPECT_EQ(created.isOpen(), 1);
    ASSERT_GE(sent.size(), 7u);
    EXPECT_EQ(std::vector<std::string>(sent.begin(), sent.begin() + 7),
              (std::vector<std::string>{
                  "USE master;", "CREATE DATABASE [Sa]]lon]", "USE [Sa]]lon]",
                  "sp_addlogin 'marluser' , 'p''w';", "sp_grantdbaccess 'marluser' , 'marluser';",
                  "sp_addrolemember 'db_owner', 'marluser';", "sp_defaultdb 'marluser' , 'Sa]lon';"}));
    EXPECT_EQ(sent[7].rfind("CREATE TABLE BusinessProfile(", 0), 0u) << "then the profile tables";

    marlDatabase noLogin;
    noLogin.setDatabaseType(kDatabaseKindOdbc);
    // Emptied so that the second object's statements are counted from 0. Without the four login
    // statements the profile table moves from index 7 to index 3.
    sent.clear();
    noLogin.setStatementObserver(
        [&](const marlString& sql, const SqlParameters&) { sent.push_back(sql.toUtf8()); });
    ASSERT_EQ(chdir(dir.path().c_str()), 0);
    ok = noLogin.createDatabase(marlString(L"Salon"), marlString::fromUtf8(sqliteOdbcDriver()),
                                marlString(L"127.0.0.1"), 0, marlString(), marlString(), 1);
    ASSERT_EQ(chdir(previous), 0);
    ASSERT_EQ(ok, 1);
    EXPECT_EQ(sent[3].rfind("CREATE TABLE BusinessProfile(", 0), 0u)
        << "no login is made without its password setting";

    // The parser knows no doubled bracket inside a name, so the plain name's statements go.
    EXPECT_EQ(tsqlParseFailures(std::vector<std::string>(sent.begin(), sent.begin() + 4), dir.path()), "");
}

} // namespace
