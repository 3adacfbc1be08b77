/*
 * Checks the SQL that marlDatabase sends to make tables, columns and indexes, and the column
 * details it reads back. The fixture tests work on an Item table and compare the recorded
 * statements as exact text, so spacing and order count. Requests refused up front must return 0
 * and send nothing. Listed widths come from the table's definition, and a separate test gives the
 * width parser such a text directly.
 */
#include "SqliteFixture.h"

namespace {

class SchemaTest : public SqliteFixture {
protected:
    // Item must exist before this is called. The result is returned unchecked because some callers
    // expect a refusal.
    int add(const wchar_t* column, const wchar_t* type, int width) {
        return db.addColumn(marlString(L"Item"), marlString(column), marlString(type), 80, width, 0, 0, 0, 0,
                            0, marlString());
    }
};

TEST_F(SchemaTest, CreateTableSendsTheStandardColumnsAndThreeIndexes) {
    statements.clear();
    ASSERT_EQ(db.createTable(marlString(L"Item")), 1);
    // The table must come before its indexes. The unique index makes SQLite refuse a repeated
    // marluid, and the last index covers the pair that orders a recordset opened without a sort
    // column.
    EXPECT_EQ(
        statements,
        (std::vector<std::string>{
            "CREATE TABLE Item(NativeID INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL,marluid VARCHAR(40), "
            "lastupdatedate VARCHAR(20), lastupdatetime VARCHAR(20),updatedatetime VARCHAR(17), "
            "locationid VARCHAR(20), isactive VARCHAR(1), CreatedDate VARCHAR(10))",
            "CREATE UNIQUE INDEX Item_marluid ON Item(marluid)",
            "CREATE INDEX Item_lastupdatedate ON Item(lastupdatedate)",
            "CREATE INDEX IF NOT EXISTS Item_updatedatetime ON Item(updatedatetime, NativeID)"}));
    EXPECT_EQ(rows("SELECT name FROM sqlite_master WHERE type='index' AND tbl_name='Item' ORDER BY name"),
              (std::vector<std::string>{"Item_lastupdatedate", "Item_marluid", "Item_updatedatetime"}));
}

TEST_F(SchemaTest, CreatingAnExistingTableFailsWithSqlitesMessageAndMakesNoIndex) {
    ASSERT_EQ(db.createTable(marlString(L"Item")), 1);
    statements.clear();
    EXPECT_EQ(db.createTable(marlString(L"Item")), 0);
    EXPECT_EQ(lastError(), "table Item already exists");
    EXPECT_EQ(statements.size(), 1u);
}

TEST_F(SchemaTest, AddColumnTypeWordsAndWidths) {
    ASSERT_EQ(db.createTable(marlString(L"Item")), 1);
    statements.clear();
    struct Case {
        const wchar_t* column;
        const wchar_t* type;
        int width;
        int result;
        // Null marks a request that must be refused before any SQL is sent.
        const char* sql;
    } cases[] = {
        {L"Name", L"varchar", 50, 1, "ALTER TABLE Item add Name varchar(50)"},
        {L"Code", L"Varchar", 255, 1, "ALTER TABLE Item add Code varchar(255)"},
        {L"Price", L"decimal", 7, 1, "ALTER TABLE Item add Price decimal(30,2)"},
        {L"Memo", L"text", 50, 0, nullptr},
        {L"Empty", L"varchar", 0, 0, nullptr},
    };
    std::vector<std::string> expected;
    // The type word is matched without regard to case and sent in lower case. A decimal ignores
    // the width, so 7 still gives decimal(30,2), while varchar is refused with 0.
    for (const Case& c : cases) {
        EXPECT_EQ(add(c.column, c.type, c.width), c.result) << marlString(c.column).toUtf8();
        if (c.sql != nullptr) {
            expected.push_back(c.sql);
        }
    }
    EXPECT_EQ(statements, expected) << "refused words and widths run nothing";
    EXPECT_EQ(add(L"Name", L"varchar", 50), 0) << "an existing column is an ordinary failure on SQLite";
    EXPECT_NE(lastError().find("duplicate column name"), std::string::npos);
}

TEST_F(SchemaTest, ListedColumnsCarryWidthsNumericFlagsAndKeys) {
    ASSERT_EQ(db.createTable(marlString(L"Item")), 1);
    ASSERT_EQ(add(L"Code", L"varchar", 255), 1);
    ASSERT_EQ(add(L"Price", L"decimal", 0), 1);
    std::vector<RecordsetColumn> columns;
    db.getColumns(columns, marlString(L"Item"));
    // Eight standard columns plus Code and Price. ASSERT is needed because the loop below indexes
    // expected, which has ten entries, by the size of columns.
    ASSERT_EQ(columns.size(), 10u);
    struct Expect {
        const char* name;
        int width;
        int numeric;
        int primaryKey;
        int nullable;
    } expected[] = {
        {"NativeID", 100, 1, 1, 0},      {"marluid", 40, 0, 0, 1},        {"lastupdatedate", 20, 0, 0, 1},
        {"lastupdatetime", 20, 0, 0, 1}, {"updatedatetime", 17, 0, 0, 1}, {"locationid", 20, 0, 0, 1},
        {"isactive", 1, 0, 0, 1},        {"CreatedDate", 10, 0, 0, 1},    {"Code", 255, 0, 0, 1},
        {"Price", 30, 1, 0, 1},
    };
    // NativeID gets 100 because INTEGER carries no width. Price gets 30 from decimal(30,2), not
    // the 0 passed to add.
    for (size_t i = 0; i < columns.size(); ++i) {
        EXPECT_EQ(columns[i].name.toUtf8(), expected[i].name);
        EXPECT_EQ(columns[i].width, expected[i].width) << expected[i].name;
        EXPECT_EQ(columns[i].numeric, expected[i].numeric) << expected[i].name;
        EXPECT_EQ(columns[i].primaryKey, expected[i].primaryKey) << expected[i].name;
        EXPECT_EQ(columns[i].nullable, expected[i].nullable) << expected[i].name;
        EXPECT_EQ(columns[i].value.toUtf8(), "");
    }
    // The vector still holds Item's ten columns, so an unknown table must empty it.
    db.getColumns(columns, marlString(L"NoSuchTable"));
    EXPECT_TRUE(columns.empty());
}

TEST_F(SchemaTest, AListingSeesColumnsAddedSinceTheLastListing) {
    ASSERT_EQ(db.createTable(marlString(L"Item")), 1);
    std::vector<RecordsetColumn> columns;
    // Listing before the change matters: a remembered list of eight columns would then fail the
    // check after the add.
    ASSERT_EQ(db.getColumns(columns, marlString(L"Item")).size(), 8u);
    ASSERT_EQ(add(L"Late", L"varchar", 33), 1);
    ASSERT_EQ(db.getColumns(columns, marlString(L"Item")).size(), 9u);
    EXPECT_EQ(columns[8].name.toUtf8(), "Late");
    EXPECT_EQ(columns[8].width, 33) << "read from the table's new definition";
}

TEST_F(SchemaTest, IndexNamesAndRefusals) {
    ASSERT_EQ(db.createTable(marlString(L"Item")), 1);
    ASSERT_EQ(add(L"Code", L"varchar", 20), 1);
    statements.clear();
    // The name joins table and column with an underscore, and 0 as the last argument gives an
    // index that is not unique.
    EXPECT_EQ(db.createIndex(marlString(L"Item"), marlString(L"Code"), 0), 1);
    EXPECT_EQ(db.createIndex(marlString(L"Item"), marlString(), 1), 0);
    EXPECT_EQ(db.createIndex(marlString(), marlString(L"Code"), 1), 0);
    EXPECT_EQ(statements, (std::vector<std::string>{"CREATE INDEX Item_Code ON Item(Code)"}));
}

TEST(ColumnWidth, ReadFromTheCreateText) {
    // The comma in decimal(30,2) must not end the column, and c has a tab before it and blanks
    // around its width. The letters a, b and c also occur inside other words, so names must match
    // whole. A type without a width and an unknown column both give 100.
    marlString text(
        L"CREATE TABLE t(NativeID INTEGER PRIMARY KEY, a VARCHAR(40), b decimal(30,2),\tc varchar ( 7 ))");
    EXPECT_EQ(marlDatabase::parseColumnWidth(text, marlString(L"A")), 40);
    EXPECT_EQ(marlDatabase::parseColumnWidth(text, marlString(L"b")), 30);
    EXPECT_EQ(marlDatabase::parseColumnWidth(text, marlString(L"c")), 7);
    EXPECT_EQ(marlDatabase::parseColumnWidth(text, marlString(L"NativeID")), 100);
    EXPECT_EQ(marlDatabase::parseColumnWidth(text, marlString(L"zz")), 100);
}

TEST(CreateDatabase, SqliteCreatesAndOpensTheFile) {
    TempDir dir;
    marlDatabase db;
    marlString none;
    EXPECT_EQ(db.createDatabase(marlString(), none, none, 0, none, none, 0), 0);
    ASSERT_EQ(db.createDatabase(dir.wfile("made.db"), none, none, 0, none, none, 0), 1);
    // createDatabase leaves the new file open with BusinessLocation already made, so no call to
    // open follows.
    EXPECT_EQ(db.isOpen(), 1);
    EXPECT_EQ(db.getDatabaseName().toUtf8(), dir.file("made.db"));
    std::vector<RecordsetColumn> columns;
    db.getColumns(columns, marlString(L"BusinessLocation"));
    EXPECT_EQ(columns.size(), 14u);
}

} // namespace
