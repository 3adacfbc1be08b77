// A new table made in one statement with its own columns: the same columns and indexes as the
// table made column by column, on SQLite and in SQL Server's form; an existing table is refused.
#include "DataTestSupport.h"
#include "DatabaseKinds.h"
#include "marlDatabase.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const std::vector<ColumnDefinition> kColumns = {
    {marlString(L"Name"), marlString(L"varchar"), 50},
    {marlString(L"Price"), marlString(L"decimal"), 0},
    {marlString(L"Skipped"), marlString(L"varchar"), 0}, // no width: addColumn would refuse it too
    {marlString(L"Code"), marlString(L"VARCHAR"), 12},
};

std::vector<std::string> describe(marlDatabase& db, const wchar_t* table) {
    std::vector<std::string> out;
    std::vector<RecordsetColumn> columns;
    for (const RecordsetColumn& column : db.getColumns(columns, marlString(table)))
        out.push_back(column.name.toUtf8() + " " + column.typeName.toUtf8());
    return out;
}

TEST(TableInOneStatementTest, MatchesTheTableMadeColumnByColumn) {
    TempDir dir;
    marlDatabase db;
    db.setDatabaseType(kDatabaseKindSqlite);
    ASSERT_EQ(1, db.open(dir.wfile("t.db")));
    ASSERT_EQ(1, db.createTableWithColumns(marlString(L"Whole"), kColumns));
    ASSERT_EQ(1, db.createTable(marlString(L"Stepwise")));
    for (const ColumnDefinition& column : kColumns)
        db.addColumn(marlString(L"Stepwise"), column.name, column.typeWord, 80, column.width, 0, 0, 0, 0, 0,
                     marlString());
    EXPECT_EQ(describe(db, L"Stepwise"), describe(db, L"Whole"));
    EXPECT_EQ(11u, describe(db, L"Whole").size());
    // The standard indexes came with it: a second row with the same key is refused.
    ASSERT_EQ(1, db.executeDdl(marlString(L"INSERT INTO Whole(marluid) VALUES('k')")));
    EXPECT_EQ(0, db.executeDdl(marlString(L"INSERT INTO Whole(marluid) VALUES('k')")));

    // An existing table is left as it stands.
    EXPECT_EQ(0, db.createTableWithColumns(marlString(L"Whole"),
                                           {{marlString(L"More"), marlString(L"varchar"), 5}}));
    EXPECT_EQ(11u, describe(db, L"Whole").size());
}

TEST(TableInOneStatementTest, SqlServerFormParsesAsTsql) {
    TempDir dir;
    marlDatabase db;
    db.setDatabaseType(kDatabaseKindOdbc);
    ASSERT_EQ(1, db.open(marlString::fromUtf8("DRIVER=" + sqliteOdbcDriver() +
                                              ";Database=" + dir.file("d.db") + ";")));
    std::vector<std::string> statements;
    db.setStatementObserver(
        [&statements](const marlString& sql, const SqlParameters&) { statements.push_back(sql.toUtf8()); });
    db.createTableWithColumns(marlString(L"Item"), kColumns);
    ASSERT_GE(statements.size(), 4u);
    const std::vector<std::string> made(statements.end() - 4, statements.end());
    EXPECT_EQ(
        (std::vector<std::string>{
            "CREATE TABLE Item(NativeID INT IDENTITY(1,1) NOT NULL,marluid NCHAR(40), lastupdatedate "
            "NCHAR(20), lastupdatetime NCHAR(20),updatedatetime NCHAR(17), locationid NCHAR(20), isactive "
            "NCHAR(1), CreatedDate NCHAR(10), Name NVARCHAR(50), Price decimal(30,2), Code NVARCHAR(12))",
            "CREATE UNIQUE INDEX Item_marluid ON Item(marluid)",
            "CREATE INDEX Item_lastupdatedate ON Item(lastupdatedate)",
            "IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE name = 'Item_updatedatetime' AND object_id = "
            "OBJECT_ID('Item')) CREATE INDEX Item_updatedatetime ON Item(updatedatetime, NativeID)"}),
        made);
    EXPECT_EQ(tsqlParseFailures(made, dir.path()), "");
}

} // namespace
