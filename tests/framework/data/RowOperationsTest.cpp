/*
 * Runs marlDatabase's row operations against SQLite and checks both the stored data and the SQL
 * text that was sent. The fixture makes a Customer table, and its insert helper saves rows through
 * recordset calls. The statements list records what was sent: tests clear it before the calls they
 * examine, then compare it or search it with sent(). Stored rows are read back with rows(), which
 * joins the values of a row with a bar. The export test uses a database file of its own.
 */
#include "SqliteFixture.h"
#include "TestWallClock.h"
#include "marlDates.h"
#include "marlRowKey.h"

#include <fstream>

namespace {

// Follows the table's column order: the standard columns, then Name and Balance as SetUp adds
// them. Expected statements are compared as exact text, so a column added in SetUp must be added
// here in the same place.
const char* const kSelectList =
    "SELECT NativeID,marluid,lastupdatedate,lastupdatetime,updatedatetime,locationid,"
    "isactive,CreatedDate,Name,Balance FROM Customer";

class RowTest : public SqliteFixture {
protected:
    void SetUp() override {
        SqliteFixture::SetUp();
        makeTable("Customer", {"Name"});
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs on a table
        // without Balance.
        ASSERT_EQ(db.addColumn(marlString(L"Customer"), marlString(L"Balance"), marlString(L"decimal"), 80, 0,
                               0, 0, 0, 0, 0, marlString()),
                  1);
        statements.clear();
    }

    // Inserts through an empty recordset, as a record save does.
    std::string insert(const std::vector<std::pair<std::wstring, std::wstring>>& values,
                       std::string* nativeId = nullptr) {
        // EXPECT is used because GoogleTest's ASSERT macros return without a value and cannot
        // stand in a function that returns a string. The order of calls matters: AddNew starts the
        // row on the open recordset, the values fill it, and RecordsetUpdate stores it and hands
        // back both keys.
        uint32_t id = 0;
        EXPECT_EQ(db.RecordsetCreate(id), 1);
        EXPECT_EQ(db.RecordsetOpenEmpty(id, marlString(L"Customer")), 1);
        EXPECT_EQ(db.RecordsetAddNew(id), 1);
        for (const auto& [column, value] : values) {
            db.RecordsetSetColumnValue(id, marlString(column), marlString(value));
        }
        marlString uid, native;
        EXPECT_EQ(db.RecordsetUpdate(id, uid, native), 1) << lastError();
        db.RecordsetClose(id);
        if (nativeId != nullptr) {
            *nativeId = native.toUtf8();
        }
        return uid.toUtf8();
    }
};

// The isactive, locationid and CreatedDate values passed in are overruled: the row gets Y,
// location 1 and a creation date equal to lastupdatedate. In the statement, isactive is a literal
// and the other eight values are bound.
TEST_F(RowTest, InsertBindsEveryValueAndMakesTheKeyAndStandardColumns) {
    marlString dayBefore;
    getTodayDate(dayBefore);
    std::string nativeId;
    std::string uid = insert({{L"Name", L"Ann"},
                              {L"Balance", L"12.5"},
                              {L"isactive", L"N"},
                              {L"locationid", L"7"},
                              {L"CreatedDate", L"19990101"}},
                             &nativeId);
    EXPECT_TRUE(sent("INSERT INTO Customer(marluid, lastupdatedate,lastupdatetime,updatedatetime,locationid,"
                     "isactive,createddate,Name,Balance) VALUES(?,?,?,?,?,'Y',?,?,?)"));
    EXPECT_FALSE(sent("SELECT NativeID FROM Customer WHERE marluid=?")) << "SQLite knows the row id";
    // The time stamp, this process's station part, then the insert counter.
    ASSERT_GT(uid.size(), 17u + kRowKeyStationDigits) << uid;
    // 40 is the declared width of marluid. The length checks are ASSERTs because substr throws
    // when its start lies past the end of the string.
    ASSERT_LE(uid.size(), 40u) << uid;
    EXPECT_EQ(uid.find_first_not_of("0123456789"), std::string::npos) << uid;
    // Characters 0 to 7 hold the date and 8 to 16 the time, then come the station digits and last
    // the counter, which takes whatever remains.
    EXPECT_EQ(uid.substr(0, 8), dayBefore.toUtf8());
    EXPECT_EQ(uid.substr(17, kRowKeyStationDigits), marlString(rowKeyStationPart()).toUtf8());
    const unsigned long counter = std::stoul(uid.substr(17 + kRowKeyStationDigits));
    EXPECT_EQ(nativeId, "1");
    // A comparison in the query yields 1 when true, so the three comparisons show as 1 beside the
    // location's own 1. typeof proves that 12.5 reached the decimal column as a number and not as
    // text.
    EXPECT_EQ(
        rows("SELECT marluid, lastupdatedate || lastupdatetime = updatedatetime, substr(marluid,1,17) = "
             "updatedatetime, locationid, isactive, CreatedDate = lastupdatedate, Name, Balance, "
             "typeof(Balance) FROM Customer"),
        (std::vector<std::string>{uid + "|1|1|1|Y|1|Ann|12.5|real"}));
    // Keys made in the same millisecond still differ by the insert counter.
    std::string second = insert({{L"Name", L"Bob"}});
    // The first 17 characters are not compared, as the clock may have moved on between the two
    // inserts.
    EXPECT_EQ(second.substr(17, kRowKeyStationDigits), uid.substr(17, kRowKeyStationDigits));
    EXPECT_EQ(std::stoul(second.substr(17 + kRowKeyStationDigits)), counter + 1);
}

// A row brought in from elsewhere may hold the key that an insert makes: that row gets a fresh
// key instead of being refused.
TEST_F(RowTest, AnInsertWhoseKeyIsTakenStoresItsRowWithAFreshKey) {
    // Setting the time gives both inserts the same 17 leading digits; otherwise the planted keys
    // would not collide with the one the second insert makes.
    TestWallClock clock;
    TestWallClock::setLocal(2026, 12, 28, 21, 41);
    const std::string made = insert({{L"Name", L"Ann"}});
    const std::string prefix = made.substr(0, 17 + kRowKeyStationDigits);
    const unsigned long counter = std::stoul(made.substr(prefix.size()));
    // If the first key ended in 5, rows ending in 6 and 7 are planted here. The next insert must
    // pass over both and settle on 8, which is counter + 3. Two taken keys in a row show that one
    // retry is not enough.
    for (unsigned long taken : {counter + 1, counter + 2})
        ASSERT_EQ(db.executeDdl(marlString::fromUtf8("INSERT INTO Customer(marluid, Name) VALUES('" + prefix +
                                                     std::to_string(taken) + "', 'copied')")),
                  1);
    std::vector<ColumnValuePair> values = {{marlString(L"Name"), marlString(L"Bob")}};
    marlString uid, native;
    ASSERT_EQ(db.insertRow(marlString(L"Customer"), values, uid, native), 1) << lastError();
    EXPECT_EQ(uid.toUtf8(), prefix + std::to_string(counter + 3));
    EXPECT_EQ(rows("SELECT COUNT(*), COUNT(DISTINCT marluid) FROM Customer"),
              (std::vector<std::string>{"4|4"}));
}

// Several of these values would break or change a statement that pasted them in as text. The last
// one holds a character beyond 16 bits, which takes four bytes in UTF-8 and a surrogate pair where
// wchar_t has 16 bits.
TEST_F(RowTest, TextIsStoredAsTypedQuotesBackslashesAndAll) {
    const std::vector<std::wstring> values = {L"O'Brien",     L"12\" pipe", L"C:\\temp\\",
                                              L"' OR 1=1 --", L"50% _off_", L"Zo\u00eb \u20ac \U0001D11E"};
    for (const std::wstring& value : values) {
        insert({{L"Name", value}});
    }
    uint32_t id = 0;
    ASSERT_EQ(db.RecordsetCreate(id), 1);
    // Sorting by NativeID ascending gives insertion order, so row i must hold values[i].
    ASSERT_EQ(db.RecordsetOpen(id, marlString(L"Customer"), marlString(L"NativeID"), 1), 1);
    int64_t count = 0;
    db.RecordsetGetRecordCount(id, count);
    ASSERT_EQ(count, static_cast<int64_t>(values.size()));
    for (size_t i = 0; i < values.size(); ++i) {
        ASSERT_EQ(db.RecordsetMoveTo(id, static_cast<int64_t>(i)), 1);
        marlString name;
        ASSERT_EQ(db.RecordsetGetColumnValue(id, marlString(L"Name"), name), 1);
        EXPECT_EQ(name.str(), values[i]);
    }
    db.RecordsetClose(id);
    // In an SQL literal a doubled quote stands for one, so a match proves that no escaping leaked
    // into the stored text.
    EXPECT_EQ(rows("SELECT count(*) FROM Customer WHERE Name = 'O''Brien'"), (std::vector<std::string>{"1"}));
}

TEST_F(RowTest, OpeningReadsTheFirstPageAndCountsOnlyWhenItIsFull) {
    insert({{L"Name", L"abc"}});
    uint32_t id = 0;
    ASSERT_EQ(db.RecordsetCreate(id), 1);
    ASSERT_EQ(db.RecordsetAddFilterColumn(id, marlString(L"Name"), marlString(L"startsWith"),
                                          marlString(L"ab"), 0, 0),
              1);
    statements.clear();
    // The refused open leaves the filter in place: the next open on the same id still carries it.
    ASSERT_EQ(db.RecordsetOpen(id, marlString(), marlString(), 0), 0) << "no table";
    ASSERT_EQ(db.RecordsetOpen(id, marlString(L"Customer"), marlString(), 0), 1);
    // The location term comes first, then the filters, then the active term, which also admits
    // rows whose isActive is NULL. ESCAPE lets the pattern mark a percent sign or underscore as an
    // ordinary character.
    const std::string where = " WHERE locationid=? COLLATE NOCASE and UPPER(Name) LIKE ? ESCAPE '!' and "
                              "(isActive<>? COLLATE NOCASE or isActive IS NULL  )";
    // With no sort column the latest change comes first. NativeID breaks ties between rows stored
    // in the same millisecond, so that pages do not overlap.
    EXPECT_TRUE(sent(kSelectList + where + " ORDER BY updatedatetime DESC, NativeID DESC LIMIT 50 OFFSET 0"));
    // A first page that is not full holds every row: no count is read.
    EXPECT_FALSE(sent("SELECT count(*) as TotalMatchingRecordCount FROM Customer" + where));
    int64_t count = 0;
    db.RecordsetGetRecordCount(id, count);
    EXPECT_EQ(count, 1);
    db.RecordsetClose(id);

    // A full first page may have rows after it: they are counted when the count is asked for,
    // so that the page shows at once.
    for (int i = 0; i < 60; ++i)
        insert({{L"Name", L"abd"}});
    ASSERT_EQ(db.RecordsetCreate(id), 1);
    ASSERT_EQ(db.RecordsetAddFilterColumn(id, marlString(L"Name"), marlString(L"startsWith"),
                                          marlString(L"ab"), 0, 0),
              1);
    statements.clear();
    ASSERT_EQ(db.RecordsetOpen(id, marlString(L"Customer"), marlString(), 0), 1);
    EXPECT_FALSE(sent("SELECT count(*) as TotalMatchingRecordCount FROM Customer" + where));
    db.RecordsetGetRecordCount(id, count);
    EXPECT_TRUE(sent("SELECT count(*) as TotalMatchingRecordCount FROM Customer" + where));
    // One abc and sixty abd rows match the prefix, eleven more than the page of 50 holds.
    EXPECT_EQ(count, 61);
}

TEST_F(RowTest, PageClausesAndOrder) {
    for (int i = 0; i < 3; ++i) {
        insert({{L"Name", L"n"}});
    }
    uint32_t id = 0;
    ASSERT_EQ(db.RecordsetCreate(id), 1);
    ASSERT_EQ(db.RecordsetOpen(id, marlString(L"Customer"), marlString(L"Name"), 1), 1);
    statements.clear();
    // After the id come the offset and the page size. An offset past the three rows still
    // succeeds, while a negative offset or a page size of 0 drops the LIMIT clause and reads
    // everything.
    ASSERT_EQ(db.openRecordsetPage(id, 100, 50), 1);
    ASSERT_EQ(db.openRecordsetPage(id, -1, 50), 1);
    ASSERT_EQ(db.openRecordsetPage(id, 0, 0), 1);
    const std::string base =
        std::string(kSelectList) +
        " WHERE locationid=? COLLATE NOCASE and (isActive<>? COLLATE NOCASE or isActive IS NULL  ) ORDER BY "
        "Name ASC, NativeID ASC";
    EXPECT_EQ(statements, (std::vector<std::string>{base + " LIMIT 50 OFFSET 100", base, base}));
}

TEST_F(RowTest, DistinctCountsPageByTheDistinctTextAndAcceptSeveralColumns) {
    // Distinct names are a, b and n0 to n59, which makes 62. Distinct pairs are a with 1, a with
    // 2, b with 2 and the sixty n rows, which makes 63.
    insert({{L"Name", L"a"}, {L"Balance", L"1"}});
    insert({{L"Name", L"a"}, {L"Balance", L"2"}});
    insert({{L"Name", L"b"}, {L"Balance", L"2"}});
    insert({{L"Name", L"b"}, {L"Balance", L"2"}});
    // More distinct rows than a page holds, so that they are counted.
    for (int i = 0; i < 60; ++i)
        insert({{L"Name", L"n" + std::to_wstring(i)}, {L"Balance", L"9"}});
    struct Case {
        const wchar_t* distinct;
        int64_t count;
        const char* firstName; // DESC binds to the last listed column only
        // SQLite's count(DISTINCT ...) takes one argument, so several columns are counted through
        // a subquery.
        const char* countSql;
    } cases[] = {
        {L"Name", 62, "n9",
         "SELECT count(DISTINCT Name) as TotalMatchingRecordCount FROM Customer WHERE locationid=? COLLATE "
         "NOCASE "
         "and "
         "(isActive<>? COLLATE NOCASE or isActive IS NULL  )"},
        {L" Name,Balance ", 63, "a",
         "SELECT count(*) as TotalMatchingRecordCount FROM (SELECT DISTINCT Name,Balance FROM Customer WHERE "
         "locationid=? COLLATE NOCASE and (isActive<>? COLLATE NOCASE or isActive IS NULL  )) foo"},
    };
    for (const Case& c : cases) {
        statements.clear();
        uint32_t id = 0;
        ASSERT_EQ(db.RecordsetCreate(id), 1);
        ASSERT_EQ(db.RecordsetSetDistinctClause(id, marlString(c.distinct)), 1);
        ASSERT_EQ(db.RecordsetOpen(id, marlString(L"Customer"), marlString(L"NativeID"), 1), 1)
            << lastError();
        int64_t count = 0;
        db.RecordsetGetRecordCount(id, count);
        EXPECT_EQ(count, c.count);
        // ASSERT guards the statements[1] lookup below. The count is present because
        // RecordsetGetRecordCount asked for it.
        ASSERT_EQ(statements.size(), 3u)
            << "the schema version (the columns are known by then), the full first page, count";
        EXPECT_EQ(statements.back(), c.countSql);
        marlString distinct(c.distinct);
        distinct.trim();
        // The NativeID sort passed to the open gives way to the distinct columns, as one distinct
        // row may stand for several ids.
        EXPECT_NE(statements[1].find("ORDER BY " + distinct.toUtf8() + " DESC LIMIT 50 OFFSET 0"),
                  std::string::npos)
            << statements[1];
        marlString first;
        ASSERT_EQ(db.RecordsetMoveFirst(id), 1);
        ASSERT_EQ(db.RecordsetGetColumnValue(id, marlString(L"Name"), first), 1);
        // Names compare as text, so n9 ranks above n59 in descending order. With two columns Name
        // ascends, and a comes first.
        EXPECT_EQ(first.toUtf8(), c.firstName);
        db.RecordsetClose(id);
    }
}

TEST_F(RowTest, UpdateAndDeleteByKey) {
    std::string uid = insert({{L"Name", L"Ann"}, {L"Balance", L"3"}});
    uint32_t id = 0;
    ASSERT_EQ(db.RecordsetCreate(id), 1);
    ASSERT_EQ(db.RecordsetOpen(id, marlString(L"Customer"), marlString(), 1), 1);
    // The open leaves the recordset on its first row, so no move is needed. Without AddNew,
    // RecordsetUpdate changes that row instead of inserting one, and returns its existing keys.
    ASSERT_EQ(db.RecordsetSetColumnValue(id, marlString(L"Name"), marlString(L"Anne")), 1);
    statements.clear();
    marlString key, nativeId;
    ASSERT_EQ(db.RecordsetUpdate(id, key, nativeId), 1);
    EXPECT_EQ(key.toUtf8(), uid);
    EXPECT_EQ(nativeId.toUtf8(), "1");
    // Only the value set: the balance stays as the table holds it.
    EXPECT_EQ(statements, (std::vector<std::string>{"UPDATE Customer SET lastupdatedate=?,lastupdatetime=?,"
                                                    "updatedatetime=?,Name=? WHERE marluid= ?"}));
    EXPECT_EQ(rows("SELECT Name, Balance FROM Customer"), (std::vector<std::string>{"Anne|3"}));
    statements.clear();
    ASSERT_EQ(db.deleteByMarluid(id, marlString(L"Customer"), -1, marlString::fromUtf8(uid)), 1);
    EXPECT_EQ(statements.front(), "DELETE FROM Customer WHERE marluid= ?");
    EXPECT_EQ(rows("SELECT count(*) FROM Customer"), (std::vector<std::string>{"0"}));
    db.RecordsetClose(id);
}

TEST_F(RowTest, RangeDeleteUsesTheRecordsetsQuery) {
    for (int i = 0; i < 4; ++i) {
        insert({{L"Name", i < 3 ? L"x" : L"y"}});
    }
    uint32_t id = 0;
    ASSERT_EQ(db.RecordsetCreate(id), 1);
    db.RecordsetAddFilterColumn(id, marlString(L"Name"), marlString(L"="), marlString(L"x"), 0, 0);
    ASSERT_EQ(db.RecordsetOpen(id, marlString(L"Customer"), marlString(), 1), 1);
    statements.clear();
    // An empty range succeeds and a negative start is refused, both without sending a statement.
    EXPECT_EQ(db.deleteRecords(id, 0, 0), 1);
    EXPECT_EQ(db.deleteRecords(id, -1, 3), 0);
    EXPECT_TRUE(statements.empty());
    ASSERT_EQ(db.deleteRecords(id, 0, 3), 1) << lastError();
    // The recordset's own select, filter included, is wrapped so that IN receives marluid alone
    // and not all ten columns.
    EXPECT_EQ(statements,
              (std::vector<std::string>{"DELETE FROM Customer WHERE marluid IN ( SELECT marluid FROM (" +
                                        std::string(kSelectList) +
                                        " WHERE locationid=? COLLATE NOCASE and Name=? COLLATE NOCASE and "
                                        "(isActive<>? COLLATE NOCASE or isActive IS "
                                        "NULL  ) LIMIT 3 OFFSET 0) foo );"}));
    EXPECT_EQ(rows("SELECT Name FROM Customer"), (std::vector<std::string>{"y"}));
}

TEST_F(RowTest, SelectByKeyAndExistenceChecks) {
    std::string uid = insert({{L"Name", L"O'Brien"}});
    // NAME finds the column Name, so case is ignored. The pair that matches no column must have
    // its x emptied, or a caller could take it for a stored value.
    std::vector<ColumnValuePair> pairs = {{marlString(L"NAME"), marlString()},
                                          {marlString(L"nothing"), marlString(L"x")}};
    ASSERT_EQ(db.selectByMarluid(marlString(L"Customer"), -1, marlString::fromUtf8(uid), pairs), 1);
    EXPECT_EQ(pairs[0].value.toUtf8(), "O'Brien");
    EXPECT_EQ(pairs[1].value.toUtf8(), "");
    EXPECT_EQ(db.selectByMarluid(marlString(L"Customer"), -1, marlString(L"none"), pairs), 0);
    std::vector<ColumnValuePair> none;
    EXPECT_EQ(db.selectByMarluid(marlString(L"Customer"), -1, marlString::fromUtf8(uid), none), 0);

    statements.clear();
    // Inactive rows are left out unless the caller names isactive; the caller's term then replaces
    // the built-in one. So once the row is set to N below, the call with Name alone misses it and
    // the call with IsActive finds it.
    EXPECT_EQ(db.recordExists(marlString(L"Customer"), {marlString(L"Name")}, {marlString(L"O'Brien")}), 1);
    EXPECT_EQ(statements.back(),
              "select * from Customer where Name=? AND (isactive IS NULL OR isactive NOT IN ('N','n')) AND "
              "locationid=?");
    ASSERT_EQ(db.executeDdl(marlString(L"UPDATE Customer SET isactive='N'")), 1);
    EXPECT_EQ(db.recordExists(marlString(L"Customer"), {marlString(L"Name")}, {marlString(L"O'Brien")}), 0);
    EXPECT_EQ(db.recordExists(marlString(L"Customer"), {marlString(L"Name"), marlString(L"IsActive")},
                              {marlString(L"O'Brien"), marlString(L"N")}),
              1);
    EXPECT_EQ(statements.back(), "select * from Customer where Name=? AND IsActive=? AND locationid=?");
    ASSERT_EQ(db.executeDdl(marlString(L"UPDATE Customer SET locationid='2'")), 1);
    EXPECT_EQ(db.recordExists(marlString(L"Customer"), {marlString(L"Name"), marlString(L"IsActive")},
                              {marlString(L"O'Brien"), marlString(L"N")}),
              0)
        << "the location term is always there";
    EXPECT_EQ(db.recordExists(marlString(L"Customer"), {marlString(L"Name")}, {}), 0);
    EXPECT_EQ(db.recordExists(marlString(), {marlString(L"Name")}, {marlString(L"x")}), 0);
}

TEST_F(RowTest, OpeningAMissingTableSaysSo) {
    uint32_t id = 0;
    ASSERT_EQ(db.RecordsetCreate(id), 1);
    EXPECT_EQ(db.RecordsetOpen(id, marlString(L"Nope"), marlString(), 1), 0);
    EXPECT_EQ(lastError(), "Table Nope does not contain any columns - Invalid table");
    EXPECT_EQ(db.RecordsetOpenEmpty(id, marlString(L"Nope")), 0);
    EXPECT_EQ(db.RecordsetOpen(id, marlString(L"Customer"), marlString(), 1), 1)
        << "a failed open can be retried";
}

TEST(TextExport, WritesTableColumnAndRowLinesAndNeverOverwrites) {
    TempDir dir;
    marlDatabase db;
    // Declared after dir, so it is destroyed before the directory that holds its file.
    ASSERT_EQ(db.open(dir.wfile("e.db")), 1);
    ASSERT_EQ(db.executeDdl(marlString(L"CREATE TABLE T(NativeID INTEGER, marluid varchar(40));"
                                       L"INSERT INTO T VALUES(1, 'K1');")),
              1);
    ASSERT_EQ(db.exportToTextFile(dir.wfile("out.txt")), 1);
    std::string text = readTextFile(dir.file("out.txt"));
    const std::string expected = "{Type:Table,TableName:T}\r\n"
                                 "{Type:Columns,TableName:T,ColumnName:NativeID,ColumnName:marluid}\r\n"
                                 "{Type:RowValues,TableName:T,NativeID:1,marluid:K1}\r\n\r\n\r\n";
    EXPECT_NE(text.find(expected), std::string::npos) << text;
    // rfind at position 0 can match only at the start. The test never makes BusinessLocation, so
    // its presence shows that opening a new file creates it.
    EXPECT_EQ(text.rfind("{Type:Table,TableName:BusinessLocation}\r\n", 0), 0u) << "tables in name order";
    // An existing file is refused, and the unchanged text shows that it was not emptied first.
    EXPECT_EQ(db.exportToTextFile(dir.wfile("out.txt")), 0);
    EXPECT_EQ(readTextFile(dir.file("out.txt")), text);
    db.close();
    EXPECT_EQ(db.exportToTextFile(dir.wfile("closed.txt")), 0);
}

} // namespace
