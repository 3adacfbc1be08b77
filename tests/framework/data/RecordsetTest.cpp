/*
 * Exercises the recordset calls of marlDatabase against a real SQLite table: paging, filters,
 * edits, deletes and failures. A recordset is an id that goes through create, describe (filters,
 * free clause, distinct), open, move and close; describing is refused once it is open, and moving
 * or editing is refused before. Edits stay pending on the current row until an update, a move, a
 * reorder or a close writes them. The tests check the outcome twice, through the recordset and by
 * plain queries on the table, and read the fixture's list of sent statements where the number of
 * writes or reads matters.
 */
#include "SqliteFixture.h"
#include "marlRowKey.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace {

class RecordsetTest : public SqliteFixture {
protected:
    void SetUp() override {
        SqliteFixture::SetUp();
        makeTable("Item", {"Name", "Code"});
    }

    // Rows k0..k(n-1) with Name "name<i>"; later rows have the later time stamps.
    void seed(int n, const wchar_t* isactive = L"'Y'", const wchar_t* location = L"'1'") {
        ASSERT_EQ(db.beginTransaction(), 1);
        for (int i = 0; i < n; ++i) {
            marlString sql;
            // The stamp is 2024 followed by 13 digits padded with zeros, so row 7 gets
            // 20240000000000007. The padding makes the order of the text agree with the order of
            // the numbers; it is not meant to be a real date.
            sql.format(L"INSERT INTO Item(marluid, updatedatetime, isactive, locationid, Name, Code) "
                       L"VALUES('k%d', '2024%013d', %s, %s, 'name%d', 'c%d')",
                       m_seeded + i, m_seeded + i, isactive, location, m_seeded + i, m_seeded + i);
            ASSERT_EQ(db.executeDdl(sql), 1) << lastError();
        }
        ASSERT_EQ(db.commitTransaction(), 1);
        // Numbering goes on over several calls, so five calls of seed(1) give k0 to k4 and no key
        // comes twice within a test.
        m_seeded += n;
    }

    // Ordering by NativeID ascending is the order of insertion, so after one seed the row at
    // position i is name<i>. An opened recordset already stands on its first row, and several
    // tests read values without moving first.
    uint32_t openItems(const wchar_t* orderBy = L"NativeID", int ascending = 1) {
        uint32_t id = 0;
        EXPECT_EQ(db.RecordsetCreate(id), 1);
        EXPECT_EQ(db.RecordsetOpen(id, marlString(L"Item"), marlString(orderBy), ascending), 1)
            << lastError();
        return id;
    }

    std::string value(uint32_t id, const wchar_t* column) {
        marlString out;
        // A failed read must look different from a column that holds empty text, hence the marker
        // instead of "".
        if (!db.RecordsetGetColumnValue(id, marlString(column), out)) {
            return "<none>";
        }
        return out.toUtf8();
    }

    int64_t count(uint32_t id) {
        int64_t n = -1;
        db.RecordsetGetRecordCount(id, n);
        return n;
    }

    int64_t pageStart(uint32_t id) {
        int64_t start = -1;
        db.RecordsetGetPageStart(id, start);
        return start;
    }

    // Counts the statements that begin with the prefix since the list was last cleared. Tests
    // clear it just before the step they measure, otherwise earlier statements would be counted
    // too.
    int countSent(const std::string& prefix) const {
        int n = 0;
        for (const std::string& s : statements) {
            n += s.rfind(prefix, 0) == 0 ? 1 : 0;
        }
        return n;
    }

    int m_seeded = 0;
};

TEST_F(RecordsetTest, PagesOfFiftyFollowTheCurrentRow) {
    seed(120);
    uint32_t id = openItems();
    EXPECT_EQ(count(id), 120);
    EXPECT_EQ(pageStart(id), 0);
    ASSERT_EQ(db.RecordsetMoveTo(id, 100), 1);
    EXPECT_EQ(value(id, L"Name"), "name100");
    // A page starting at row 100 would hold only 20 rows, so it is pulled back to end with the
    // result: 120 - 50 = 70.
    EXPECT_EQ(pageStart(id), 70);
    ASSERT_EQ(db.RecordsetMoveTo(id, 10), 1);
    EXPECT_EQ(value(id, L"name"), "name10");
    // Row 10 lies before the cached page 70 to 119, so a new page is read from 10. It covers 10 to
    // 59, which is why row 59 below needs no statement.
    EXPECT_EQ(pageStart(id), 10);
    statements.clear();
    ASSERT_EQ(db.RecordsetMoveTo(id, 59), 1);
    EXPECT_EQ(value(id, L"Name"), "name59");
    EXPECT_TRUE(statements.empty()) << "a row of the cached page costs nothing";
    // Rows are numbered from 0, so 119 is the last one and 120 is already outside.
    EXPECT_EQ(db.RecordsetMoveTo(id, 120), 0);
    EXPECT_EQ(db.RecordsetMoveTo(id, -1), 0);
    db.RecordsetClose(id);
}

TEST_F(RecordsetTest, SmallResultsPageFromZeroAndMovesStopAtTheEnds) {
    seed(30);
    uint32_t id = openItems();
    ASSERT_EQ(db.RecordsetMoveTo(id, 29), 1);
    EXPECT_EQ(value(id, L"Name"), "name29");
    // With fewer rows than a page, 30 - 50 would be negative; the start is held at 0.
    EXPECT_EQ(pageStart(id), 0);
    EXPECT_EQ(db.RecordsetMoveNext(id), 0);
    int64_t row = -1;
    db.RecordsetGetCurrentRow(id, row);
    // A move that fails at the end leaves the current row where it was and does not step past it.
    EXPECT_EQ(row, 29);
    db.RecordsetClose(id);

    uint32_t empty = 0;
    ASSERT_EQ(db.RecordsetCreate(empty), 1);
    db.RecordsetAddFilterColumn(empty, marlString(L"Name"), marlString(L"="), marlString(L"nobody"), 0, 0);
    // Finding no rows is a successful open; only the moves and reads after it report 0.
    ASSERT_EQ(db.RecordsetOpen(empty, marlString(L"Item"), marlString(), 1), 1);
    EXPECT_EQ(db.RecordsetMoveFirst(empty), 0);
    EXPECT_EQ(db.RecordsetMoveNext(empty), 0);
    EXPECT_EQ(value(empty, L"Name"), "<none>");
}

TEST_F(RecordsetTest, ActiveRowFilterLocationAndFreeClause) {
    // The five rows are name0 active, name1 'N', name2 'n', name3 NULL and name4 active but in
    // location 2. The default conditions leave name0 and name3, so position 1 is name3.
    seed(1, L"'Y'");
    seed(1, L"'N'");
    seed(1, L"'n'");
    seed(1, L"NULL");
    seed(1, L"'Y'", L"'2'");
    uint32_t id = openItems();
    EXPECT_EQ(count(id), 2) << "N and n are out, NULL stays, location 2 is out";
    db.RecordsetMoveTo(id, 1);
    EXPECT_EQ(value(id, L"Name"), "name3");
    db.RecordsetClose(id);

    ASSERT_EQ(db.RecordsetCreate(id), 1);
    // The filter names are written in another case than the columns and still count as them. The
    // value n matches both 'N' and 'n', that is name1 and name2, which are both in location 1; had
    // the location filter been used, the count would be 0.
    db.RecordsetAddFilterColumn(id, marlString(L"ISACTIVE"), marlString(L"="), marlString(L"n"), 0, 0);
    db.RecordsetAddFilterColumn(id, marlString(L"LocationID"), marlString(L"="), marlString(L"2"), 0, 0);
    ASSERT_EQ(db.RecordsetOpen(id, marlString(L"Item"), marlString(), 1), 1);
    EXPECT_EQ(count(id), 2)
        << "a caller's isActive filter replaces the default; its location filter does not count";
    db.RecordsetClose(id);

    ASSERT_EQ(db.RecordsetCreate(id), 1);
    // This filter alone would match no row. The free clause is true for all five codes, so a count
    // of 5 shows that the name filter, the active condition and the location condition are all
    // left out.
    db.RecordsetAddFilterColumn(id, marlString(L"Name"), marlString(L"="), marlString(L"nothing"), 0, 0);
    db.RecordsetSetWhereGroupByAndOrderByClause(id, marlString(L"  Code <> 'none'  "));
    ASSERT_EQ(db.RecordsetOpen(id, marlString(L"Item"), marlString(), 1), 1);
    EXPECT_EQ(count(id), 5) << "a free clause suppresses every filter";
    db.RecordsetClose(id);
}

TEST_F(RecordsetTest, FilterValuesMatchLiterallyAndNeverChangeTheStatement) {
    // The rows come in pairs that only a literal match keeps apart: "100% cotton" and "100
    // percent" for the percent sign, "a_b" and "axb" for the underscore. The doubled quotes are
    // SQL escapes, so the stored names hold one quote each.
    ASSERT_EQ(db.executeDdl(marlString(L"INSERT INTO Item(marluid, isactive, locationid, Name) VALUES"
                                       L"('a','Y','1','O''Brien'),('b','Y','1','100% cotton'),"
                                       L"('c','Y','1','100 percent'),('d','Y','1','a_b'),('e','Y','1','axb'),"
                                       L"('f','Y','1','x'' OR 1=1 --'),('g','Y','1','back\\slash!')")),
              1);
    // Each case lists the names expected in order of insertion. Were % and _ taken as wildcards,
    // "contains" with either would match all seven rows, and "startsWith 100%" would also find
    // "100 percent". Equality ignores case, as the o'brien case shows.
    struct Case {
        const wchar_t* op;
        const wchar_t* value;
        std::vector<std::string> names;
    } cases[] = {
        {L"=", L"O'Brien", {"O'Brien"}},
        {L"=", L"o'brien", {"O'Brien"}},
        {L"=", L"' OR 1=1 --", {}},
        {L"contains", L"' OR 1=1 --", {"x' OR 1=1 --"}},
        {L"contains", L"%", {"100% cotton"}},
        {L"startsWith", L"100%", {"100% cotton"}},
        {L"contains", L"_", {"a_b"}},
        {L"endsWith", L"\\slash!", {"back\\slash!"}},
        {L"<>",
         L"x",
         {"O'Brien", "100% cotton", "100 percent", "a_b", "axb", "x' OR 1=1 --", "back\\slash!"}},
    };
    for (const Case& c : cases) {
        uint32_t id = 0;
        ASSERT_EQ(db.RecordsetCreate(id), 1);
        db.RecordsetAddFilterColumn(id, marlString(L"Name"), marlString(c.op), marlString(c.value), 0, 0);
        ASSERT_EQ(db.RecordsetOpen(id, marlString(L"Item"), marlString(L"NativeID"), 1), 1) << lastError();
        std::vector<std::string> names;
        // MoveFirst gives 0 on an empty result, so a case that expects no names never enters the
        // loop.
        for (int ok = db.RecordsetMoveFirst(id); ok; ok = db.RecordsetMoveNext(id)) {
            names.push_back(value(id, L"Name"));
        }
        EXPECT_EQ(names, c.names) << marlString(c.op).toUtf8() << " " << marlString(c.value).toUtf8();
        db.RecordsetClose(id);
    }
}

TEST_F(RecordsetTest, ExpressionFiltersAreProgramSql) {
    seed(3);
    uint32_t id = 0;
    ASSERT_EQ(db.RecordsetCreate(id), 1);
    // The last argument 1 marks the value as SQL text to be put into the statement as it stands.
    // The three rows have NativeID 1 to 3, so the subquery leaves 2 and 3.
    db.RecordsetAddFilterColumn(id, marlString(L"NativeID"), marlString(L">"), marlString(L"(SELECT 1)"), 0,
                                1);
    // As program text the pattern brings its own quotes and wildcard, and unlike a plain value its
    // % does work as one. Both remaining names match 'NAME%' because the two sides are turned to
    // upper case.
    db.RecordsetAddFilterColumn(id, marlString(L"Name"), marlString(L"contains"), marlString(L"'NAME%'"), 0,
                                1);
    ASSERT_EQ(db.RecordsetOpen(id, marlString(L"Item"), marlString(), 1), 1) << lastError();
    EXPECT_EQ(count(id), 2);
    marlString sql;
    db.RecordsetGetSqlText(id, sql);
    // The caller's expressions stand in the text unquoted and in the order they were added. The
    // "and" at the end of the sought piece shows that further conditions are joined on after them.
    EXPECT_NE(sql.toUtf8().find("NativeID>(SELECT 1) and UPPER(Name) LIKE UPPER('NAME%') and"),
              std::string::npos)
        << sql.toUtf8();
}

// A column compared with another of the same row, as numbers (a missing one as 0), and a whole
// condition of program text beside the bound filters.
TEST_F(RecordsetTest, ColumnComparisonsAreNumericAndConditionsStandAlone) {
    for (const wchar_t* column : {L"Ordered", L"Shipped"})
        ASSERT_EQ(db.executeDdl(L"ALTER TABLE Item ADD COLUMN " + marlString(column) + L" REAL"), 1)
            << lastError();
    ASSERT_EQ(db.executeDdl(L"INSERT INTO Item(marluid, isactive, locationid, Name, Ordered, Shipped) VALUES "
                            L"('a', 'Y', '1', 'ten', 10, 9), ('b', 'Y', '1', 'equal', 4, 4), "
                            L"('c', 'Y', '1', 'none', 2, NULL), ('d', 'Y', '1', 'gone', 3, 0)"),
              1)
        << lastError();
    uint32_t id = 0;
    ASSERT_EQ(db.RecordsetCreate(id), 1);
    // With both flags set the value names a column of the same row. The test passes for 10 > 9,
    // for 2 > 0 where Shipped is NULL, and for 3 > 0, but not for 4 > 4. Compared as text, "10"
    // would come before "9" and the row "ten" would be lost.
    db.RecordsetAddFilterColumn(id, marlString(L"Ordered"), marlString(L">"), marlString(L"Shipped"), 1, 1);
    // An empty column and an empty operator hand over the value as a complete condition. It takes
    // out "gone", which the comparison of the two columns lets through.
    db.RecordsetAddFilterColumn(id, marlString(), marlString(), marlString(L"Name<>'gone' OR Name IS NULL"),
                                0, 1);
    ASSERT_EQ(db.RecordsetOpen(id, marlString(L"Item"), marlString(L"Name"), 1), 1) << lastError();
    std::vector<std::string> names;
    for (int more = db.RecordsetMoveFirst(id); more; more = db.RecordsetMoveNext(id))
        names.push_back(value(id, L"Name"));
    EXPECT_EQ(names, (std::vector<std::string>{"none", "ten"}));
}

TEST_F(RecordsetTest, KeysAreNeverSetByTheCaller) {
    seed(1);
    uint32_t id = openItems();
    // Both key columns are refused although their names are written in a different case, and the
    // cached row keeps its old key.
    EXPECT_EQ(db.RecordsetSetColumnValue(id, marlString(L"MARLUID"), marlString(L"x")), 0);
    EXPECT_EQ(db.RecordsetSetColumnValue(id, marlString(L"nativeid"), marlString(L"9")), 0);
    EXPECT_EQ(value(id, L"marluid"), "k0");
    db.RecordsetClose(id);
    EXPECT_EQ(rows("SELECT marluid, NativeID FROM Item"), (std::vector<std::string>{"k0|1"}));
}

TEST_F(RecordsetTest, NewRowsNeedAValueAndASecondAddNewDiscardsTheFirst) {
    uint32_t id = openItems();
    ASSERT_EQ(db.RecordsetAddNew(id), 1);
    marlString uid, nativeId;
    // A new row with no value set is not inserted; the update reports 0 and the row stays open for
    // values.
    EXPECT_EQ(db.RecordsetUpdate(id, uid, nativeId), 0);
    EXPECT_EQ(db.RecordsetSetColumnValue(id, marlString(L"NoSuchColumn"), marlString(L"x")), 0);
    ASSERT_EQ(db.RecordsetSetColumnValue(id, marlString(L"Name"), marlString(L"first")), 1);
    EXPECT_EQ(value(id, L"NAME"), "first");
    EXPECT_EQ(value(id, L"Code"), "<none>") << "not set since AddNew";
    // The pending first row is dropped here without being written. The table ends with one row
    // whose Name is NULL, and its NativeID is 1, so nothing was stored before it.
    ASSERT_EQ(db.RecordsetAddNew(id), 1);
    ASSERT_EQ(db.RecordsetSetColumnValue(id, marlString(L"Code"), marlString(L"second")), 1);
    ASSERT_EQ(db.RecordsetUpdate(id, uid, nativeId), 1);
    EXPECT_EQ(nativeId.toUtf8(), "1");
    db.RecordsetClose(id);
    EXPECT_EQ(rows("SELECT Name, Code FROM Item"), (std::vector<std::string>{"<null>|second"}));
}

TEST_F(RecordsetTest, ChangesAreWrittenBackOnMoveAndOnceOnUpdateAndClose) {
    seed(3);
    uint32_t id = openItems();
    marlString uid, nativeId;
    // An update with nothing to write succeeds but returns no keys, so a caller can tell by the
    // empty keys that no row was stored.
    EXPECT_EQ(db.RecordsetUpdate(id, uid, nativeId), 1) << "an unchanged row";
    EXPECT_TRUE(uid.isEmpty());
    EXPECT_TRUE(nativeId.isEmpty());
    ASSERT_EQ(db.RecordsetSetColumnValue(id, marlString(L"Code"), marlString(L"moved")), 1);
    // The change belongs to k0 and has to be written before the position moves on, or it would be
    // lost or land on k1.
    ASSERT_EQ(db.RecordsetMoveNext(id), 1);
    EXPECT_EQ(rows("SELECT marluid FROM Item WHERE Code='moved'"), (std::vector<std::string>{"k0"}));

    statements.clear();
    ASSERT_EQ(db.RecordsetSetColumnValue(id, marlString(L"Code"), marlString(L"once")), 1);
    ASSERT_EQ(db.RecordsetUpdate(id, uid, nativeId), 1);
    EXPECT_EQ(uid.toUtf8(), "k1");
    EXPECT_EQ(nativeId.toUtf8(), "2");
    // The update has already written the change, so close must find nothing pending. One UPDATE
    // over both calls proves it.
    ASSERT_EQ(db.RecordsetClose(id), 1);
    EXPECT_EQ(countSent("UPDATE Item"), 1);
    EXPECT_EQ(rows("SELECT marluid FROM Item WHERE Code='once'"), (std::vector<std::string>{"k1"}));
    EXPECT_EQ(db.getOpenRecordsetCount(), 0);
}

// Another station changed a value after the row was read: writing the row back leaves it as that
// station stored it, whether the row is written by an update, on a move or on close.
TEST_F(RecordsetTest, AWrittenRowStoresOnlyTheValuesSetAndKeepsWhatAnotherConnectionChanged) {
    seed(2);
    // Pass 0 writes by an explicit update, pass 1 by moving on, and pass 2 leaves the writing to
    // close.
    for (const int writeBy : {0, 1, 2}) {
        uint32_t id = openItems();
        ASSERT_EQ(db.RecordsetMoveFirst(id), 1);
        // The row was read with Code 'c0' and the table now differs from that copy. If the write
        // sent every column of the copy, it would put 'c0' back over 'elsewhere'.
        ASSERT_EQ(db.executeDdl(marlString(L"UPDATE Item SET Code='elsewhere' WHERE marluid='k0'")), 1);
        ASSERT_EQ(db.RecordsetSetColumnValue(id, marlString(L"Name"), marlString(L"mine")), 1);
        marlString uid, nativeId;
        if (writeBy == 0) {
            ASSERT_EQ(db.RecordsetUpdate(id, uid, nativeId), 1);
        } else if (writeBy == 1) {
            ASSERT_EQ(db.RecordsetMoveNext(id), 1);
        }
        ASSERT_EQ(db.RecordsetClose(id), 1);
        EXPECT_EQ(rows("SELECT Name, Code FROM Item WHERE marluid='k0'"),
                  (std::vector<std::string>{"mine|elsewhere"}))
            << writeBy;
        // Puts k0 back to its seeded values, so each pass starts from the same row and cannot
        // succeed on what the pass before left.
        ASSERT_EQ(db.executeDdl(marlString(L"UPDATE Item SET Name='name0', Code='c0' WHERE marluid='k0'")),
                  1);
    }
}

TEST_F(RecordsetTest, DistinctRecordsetsAreReadOnly) {
    seed(2);
    uint32_t id = 0;
    ASSERT_EQ(db.RecordsetCreate(id), 1);
    ASSERT_EQ(db.RecordsetSetDistinctClause(id, marlString(L"Name")), 1);
    ASSERT_EQ(db.RecordsetOpen(id, marlString(L"Item"), marlString(), 1), 1);
    ASSERT_EQ(db.RecordsetMoveFirst(id), 1);
    // No order column was given, and the row with the later stamp comes first even though
    // ascending is 1.
    EXPECT_EQ(value(id, L"Name"), "name1");
    marlString uid, nativeId;
    EXPECT_EQ(db.RecordsetAddNew(id), 0);
    EXPECT_EQ(lastError(), "Read-only recordsets cannot be modified");
    // Replaces the error text on purpose. Without this the next check could pass on the message
    // left behind by RecordsetAddNew.
    db.executeDdl(marlString(L"bad sql to change the error text"));
    EXPECT_EQ(db.RecordsetSetColumnValue(id, marlString(L"Name"), marlString(L"x")), 0);
    EXPECT_EQ(lastError(), "Read-only recordsets cannot be modified");
    EXPECT_EQ(db.RecordsetUpdate(id, uid, nativeId), 0);
    EXPECT_EQ(db.RecordsetDeleteRow(id), 0);
    EXPECT_EQ(db.RecordsetDeleteAll(id), 0);
    db.RecordsetClose(id);
    EXPECT_EQ(rows("SELECT count(*) FROM Item"), (std::vector<std::string>{"2"}));
}

TEST_F(RecordsetTest, DescribingAnOpenRecordsetShowsAnErrorBoxAndChangesNothing) {
    seed(2);
    // Has to exist before the refused calls, since it collects the message boxes they show.
    MessageRecorder boxes;
    uint32_t id = openItems();
    EXPECT_EQ(
        db.RecordsetAddFilterColumn(id, marlString(L"Name"), marlString(L"="), marlString(L"name0"), 0, 0),
        0);
    EXPECT_EQ(db.RecordsetSetWhereGroupByAndOrderByClause(id, marlString(L"1=0")), 0);
    EXPECT_EQ(db.RecordsetSetDistinctClause(id, marlString(L"Name")), 0);
    ASSERT_EQ(boxes.messages.size(), 3u);
    EXPECT_EQ(boxes.messages[0].kind, marlMessageKind::Error);
    EXPECT_EQ(boxes.messages[0].title, "Invalid call");
    EXPECT_EQ(boxes.messages[0].text,
              "RecordsetAddFilterColumn cannot be called after opening the recordset");
    EXPECT_EQ(boxes.messages[1].title, "Invalid call");
    EXPECT_EQ(boxes.messages[1].text,
              "RecordsetSetWhereGroupByAndOrderByClause cannot be called after opening the recordset");
    EXPECT_EQ(boxes.messages[2].title, "Invalid function");
    EXPECT_EQ(boxes.messages[2].text,
              "RecordsetSetDistinctClause cannot be called after opening the recordset");
    // Reordering, unlike the three calls above, is allowed while open, and the result is read
    // again. A count of 2 shows that neither refused condition was kept: name0 alone would give 1,
    // and 1=0 would give 0.
    ASSERT_EQ(db.RecordsetReorder(id, marlString(L"NativeID"), 0), 1);
    EXPECT_EQ(count(id), 2);
    ASSERT_EQ(db.RecordsetMoveFirst(id), 1);
    EXPECT_EQ(value(id, L"Name"), "name1") << "reordered, and the filter was not added";
    ASSERT_EQ(db.RecordsetSetColumnValue(id, marlString(L"Name"), marlString(L"edited")), 1);
    // A distinct recordset refuses new rows, so success here shows that the distinct clause was
    // not taken over either.
    EXPECT_EQ(db.RecordsetAddNew(id), 1) << "still writable";
}

TEST_F(RecordsetTest, InsertOrUpdateByKeys) {
    std::vector<ColumnValuePair> values = {{marlString(L"Name"), marlString(L"Ann")},
                                           {marlString(L"marluid"), marlString(L"ignored")}};
    std::vector<ColumnValuePair> keys = {{marlString(L"Code"), marlString(L"C1")}};
    int found = -1;
    marlString uid, nativeId;
    // Without key columns there is nothing to look the row up by, so the call fails and inserts
    // nothing.
    EXPECT_EQ(db.RecordsetInsertOrUpdate(marlString(L"Item"), values, {}, 1, found, uid, nativeId), 0);

    // Code is now among the values as well as the keys, so the inserted row carries C1 and the
    // next call can find it.
    values.push_back({marlString(L"Code"), marlString(L"C1")});
    ASSERT_EQ(db.RecordsetInsertOrUpdate(marlString(L"Item"), values, keys, 1, found, uid, nativeId), 1);
    EXPECT_EQ(found, 0);
    EXPECT_EQ(nativeId.toUtf8(), "1");
    std::string firstUid = uid.toUtf8();

    values[0].value = L"Anne";
    ASSERT_EQ(db.RecordsetInsertOrUpdate(marlString(L"Item"), values, keys, 1, found, uid, nativeId), 1);
    EXPECT_EQ(found, 1);
    EXPECT_EQ(uid.toUtf8(), firstUid);
    EXPECT_EQ(rows("SELECT Name FROM Item"), (std::vector<std::string>{"Anne"}));

    values[0].value = L"Not written";
    // The fourth argument decides whether a found row is updated. With 0 the call still succeeds
    // and reports the row as found, but writes nothing and returns an empty key.
    ASSERT_EQ(db.RecordsetInsertOrUpdate(marlString(L"Item"), values, keys, 0, found, uid, nativeId), 1);
    EXPECT_EQ(found, 1);
    EXPECT_TRUE(uid.isEmpty());

    // A second row with the same Code makes the key match twice. The call then reports found and
    // succeeds, yet changes neither row, even though updating is asked for.
    ASSERT_EQ(db.executeDdl(marlString(
                  L"INSERT INTO Item(marluid, isactive, locationid, Code) VALUES('k9','Y','1','C1')")),
              1);
    ASSERT_EQ(db.RecordsetInsertOrUpdate(marlString(L"Item"), values, keys, 1, found, uid, nativeId), 1);
    EXPECT_EQ(found, 1);
    EXPECT_EQ(rows("SELECT count(*) FROM Item WHERE Name='Not written'"), (std::vector<std::string>{"0"}));
    // The recordsets used inside these calls are all closed again, also after the call that
    // failed.
    EXPECT_EQ(db.getOpenRecordsetCount(), 0);
}

TEST_F(RecordsetTest, DeleteRowAndDeleteAllKeepTheCountUntilReopened) {
    seed(5);
    uint32_t id = openItems();
    ASSERT_EQ(db.RecordsetMoveTo(id, 2), 1);
    ASSERT_EQ(db.RecordsetDeleteRow(id), 1);
    EXPECT_TRUE(sent("DELETE FROM Item WHERE marluid='k2'"));
    // The table has four rows now, but the count taken earlier is kept for as long as the
    // recordset is open.
    EXPECT_EQ(count(id), 5);
    EXPECT_EQ(rows("SELECT count(*) FROM Item WHERE marluid='k2'"), (std::vector<std::string>{"0"}));
    EXPECT_EQ(value(id, L"Name"), "name0") << "the re-run starts at the first row";

    ASSERT_EQ(db.RecordsetDeleteAll(id), 1);
    EXPECT_EQ(rows("SELECT count(*) FROM Item"), (std::vector<std::string>{"0"}));
    EXPECT_EQ(count(id), 5);
    // The kept count of 5 lets the move succeed although the table is empty. There is no row
    // behind the position, so the reads and the update that follow fail.
    EXPECT_EQ(db.RecordsetMoveFirst(id), 1);
    EXPECT_EQ(value(id, L"Name"), "<none>");
    marlString uid, nativeId;
    EXPECT_EQ(db.RecordsetUpdate(id, uid, nativeId), 0);
    db.RecordsetClose(id);
    // Only a newly opened recordset counts again and sees the empty table.
    id = openItems();
    EXPECT_EQ(count(id), 0);
}

TEST_F(RecordsetTest, DeleteRowNamesAKeyWithAQuoteExactly) {
    // The second key is the first one without its quote. A delete that dropped the quote instead
    // of escaping it would remove the wrong row.
    ASSERT_EQ(db.executeDdl(marlString(L"INSERT INTO Item(marluid, isactive, locationid, Name) VALUES"
                                       L"('k''q','Y','1','quoted'),('kq','Y','1','plain')")),
              1);
    uint32_t id = openItems();
    ASSERT_EQ(value(id, L"marluid"), "k'q");
    ASSERT_EQ(db.RecordsetDeleteRow(id), 1) << lastError();
    db.RecordsetClose(id);
    EXPECT_EQ(rows("SELECT marluid FROM Item"), (std::vector<std::string>{"kq"}));
}

TEST_F(RecordsetTest, PendingChangesAreWrittenOnceByEveryMoveReorderAndClose) {
    seed(3);
    // Each trigger is one way to leave a changed row. The lambdas capture nothing and so convert
    // to plain function pointers, and each gives 1 on success.
    struct Trigger {
        const char* name;
        int (*run)(marlDatabase&, uint32_t);
    } triggers[] = {
        {"MoveFirst", [](marlDatabase& d, uint32_t id) { return d.RecordsetMoveFirst(id); }},
        {"MoveNext", [](marlDatabase& d, uint32_t id) { return d.RecordsetMoveNext(id); }},
        {"MoveTo", [](marlDatabase& d, uint32_t id) { return d.RecordsetMoveTo(id, 2); }},
        {"Reorder",
         [](marlDatabase& d, uint32_t id) { return d.RecordsetReorder(id, marlString(L"Name"), 0); }},
        {"Close", [](marlDatabase& d, uint32_t id) { return d.RecordsetClose(id); }},
    };
    for (const Trigger& t : triggers) {
        // All passes share one table and edit the same row k1, so every trigger needs a text of
        // its own to show that its write arrived.
        marlString code = marlString::fromUtf8(std::string("edit-") + t.name);
        uint32_t id = openItems();
        ASSERT_EQ(db.RecordsetMoveTo(id, 1), 1);
        ASSERT_EQ(db.RecordsetSetColumnValue(id, marlString(L"Code"), code), 1);
        statements.clear();
        ASSERT_EQ(t.run(db, id), 1) << t.name;
        EXPECT_EQ(rows("SELECT marluid FROM Item WHERE Code='" + code.toUtf8() + "'"),
                  (std::vector<std::string>{"k1"}))
            << t.name << ": the changed row under its own key";
        // The trigger has written the change, and this close must not write it again. The result
        // is not checked because in the "Close" pass the id is already gone and the call gives 0.
        db.RecordsetClose(id);
        EXPECT_EQ(countSent("UPDATE Item"), 1) << t.name;

        // The same triggers again, now with a row that is not yet in the table, so the pending
        // write is an INSERT and the row is looked for by its name.
        marlString name = marlString::fromUtf8(std::string("new-") + t.name);
        id = openItems();
        ASSERT_EQ(db.RecordsetAddNew(id), 1);
        ASSERT_EQ(db.RecordsetSetColumnValue(id, marlString(L"Name"), name), 1);
        statements.clear();
        ASSERT_EQ(t.run(db, id), 1) << t.name;
        EXPECT_EQ(rows("SELECT count(*) FROM Item WHERE Name='" + name.toUtf8() + "'"),
                  (std::vector<std::string>{"1"}))
            << t.name << ": the new row";
        db.RecordsetClose(id);
        EXPECT_EQ(countSent("INSERT INTO Item"), 1) << t.name << ": written once";
    }
}

TEST_F(RecordsetTest, TheCurrentLocationIsStampedOnInsertsAndBoundsEveryFilteredRead) {
    seed(2);
    // From here on reads with the default conditions see location 2 only, and inserts are stamped
    // with it. Code c0 exists in location 1 alone, so the call below inserts a row instead of
    // updating k0.
    db.setLocationId(marlString(L"2"));
    int found = -1;
    marlString uid, nativeId;
    ASSERT_EQ(db.RecordsetInsertOrUpdate(marlString(L"Item"), {{marlString(L"Name"), marlString(L"second")}},
                                         {{marlString(L"Code"), marlString(L"c0")}}, 1, found, uid, nativeId),
              1);
    EXPECT_EQ(found, 0) << "the row of location 1 with that code is not seen";
    EXPECT_EQ(rows("SELECT locationid, Name FROM Item WHERE marluid='" + uid.toUtf8() + "'"),
              (std::vector<std::string>{"2|second"}));
    uint32_t id = openItems();
    EXPECT_EQ(count(id), 1);
    EXPECT_EQ(value(id, L"Name"), "second");
    db.RecordsetClose(id);
    // The existence check is bound to the location in the same way: c1 is missing from location 2
    // and found again once the location is set back.
    EXPECT_EQ(db.recordExists(marlString(L"Item"), {marlString(L"Code")}, {marlString(L"c1")}), 0);
    db.setLocationId(marlString(L"1"));
    EXPECT_EQ(db.recordExists(marlString(L"Item"), {marlString(L"Code")}, {marlString(L"c1")}), 1);
}

TEST_F(RecordsetTest, AReadThatFailsIsAFailureWithTheDatabasesMessageNotAnEmptyPage) {
    seed(2);
    // In the first case the order expression for NativeID 1 is 1 - 9223372036854775807 - 2 =
    // -9223372036854775808, and abs of that does not fit in 64 bits. For NativeID 2 the result is
    // one higher and would fit.
    struct Case {
        const wchar_t* freeClause;
        const wchar_t* orderBy;
        const char* message;
    } cases[] = {
        // The count never sorts; only the page read meets the overflow, at its first step.
        {L"", L"abs(NativeID - 9223372036854775807 - 2)", "integer overflow"},
        {L"Code = = 1", L"NativeID", "syntax error"},
        {L"Nope = 1", L"NativeID", "no such column"},
    };
    for (const Case& c : cases) {
        uint32_t id = 0;
        ASSERT_EQ(db.RecordsetCreate(id), 1);
        db.RecordsetSetWhereGroupByAndOrderByClause(id, marlString(c.freeClause));
        // Opening also reads the first page, so an error in the count or in that read has to make
        // the open itself fail with the database's text.
        EXPECT_EQ(db.RecordsetOpen(id, marlString(L"Item"), marlString(c.orderBy), 1), 0) << c.message;
        EXPECT_NE(lastError().find(c.message), std::string::npos) << lastError();
        EXPECT_EQ(db.RecordsetMoveFirst(id), 0) << "left closed";
        db.RecordsetClose(id);
    }
}

TEST_F(RecordsetTest, FailedWritesKeepTheDatabasesMessage) {
    seed(1);
    // The triggers let single values fail inside the database, so the messages checked below can
    // only come from SQLite and not from a check made before the statement is sent.
    ASSERT_EQ(db.executeDdl(marlString(
                  L"CREATE TRIGGER no_x BEFORE INSERT ON Item WHEN NEW.Name = 'x' BEGIN SELECT RAISE(ABORT, "
                  L"'no x on insert'); END;"
                  L"CREATE TRIGGER no_y BEFORE UPDATE ON Item WHEN NEW.Code = 'y' BEGIN SELECT RAISE(ABORT, "
                  L"'no y on update'); END;")),
              1);
    uint32_t id = openItems();
    marlString uid, nativeId;
    // The insert counter ends the key.
    const auto counterOf = [](const marlString& key) {
        // Skips the first 17 characters and the station digits and reads what remains as a decimal
        // number; leading zeros do not matter.
        return std::stoul(key.toUtf8().substr(17 + kRowKeyStationDigits));
    };
    ASSERT_EQ(db.RecordsetAddNew(id), 1);
    ASSERT_EQ(db.RecordsetSetColumnValue(id, marlString(L"Name"), marlString(L"w")), 1);
    ASSERT_EQ(db.RecordsetUpdate(id, uid, nativeId), 1);
    // The counter of row w is the base. The refused row x takes the next value and row z the one
    // after, so a key is never handed out again after a failure.
    const unsigned long before = counterOf(uid);
    ASSERT_EQ(db.RecordsetAddNew(id), 1);
    ASSERT_EQ(db.RecordsetSetColumnValue(id, marlString(L"Name"), marlString(L"x")), 1);
    EXPECT_EQ(db.RecordsetUpdate(id, uid, nativeId), 0);
    EXPECT_EQ(lastError(), "no x on insert");
    // The failed insert leaves the new row pending, so replacing the refused value and updating
    // again is enough, without another AddNew.
    ASSERT_EQ(db.RecordsetSetColumnValue(id, marlString(L"Name"), marlString(L"z")), 1) << "still a new row";
    ASSERT_EQ(db.RecordsetUpdate(id, uid, nativeId), 1);
    EXPECT_EQ(counterOf(uid), before + 2) << "the failed insert used up its counter value";

    ASSERT_EQ(db.RecordsetMoveFirst(id), 1);
    ASSERT_EQ(db.RecordsetSetColumnValue(id, marlString(L"Code"), marlString(L"y")), 1);
    EXPECT_EQ(db.RecordsetUpdate(id, uid, nativeId), 0);
    EXPECT_EQ(lastError(), "no y on update");
    // A failed update returns no key, so the one from the earlier insert is not left in the
    // variable.
    EXPECT_TRUE(uid.isEmpty());
    db.RecordsetClose(id);
    EXPECT_EQ(rows("SELECT Name, Code FROM Item ORDER BY NativeID"),
              (std::vector<std::string>{"name0|c0", "w|<null>", "z|<null>"}));
}

TEST_F(RecordsetTest, NumbersReadFromText) {
    ASSERT_EQ(db.executeDdl(marlString(L"INSERT INTO Item(marluid, isactive, locationid, Name, Code) "
                                       L"VALUES('a','Y','1','12.75','42abc')")),
              1);
    uint32_t id = openItems();
    double d = 0;
    int n = 0;
    ASSERT_EQ(db.RecordsetGetColumnDouble(id, marlString(L"Name"), d), 1);
    EXPECT_DOUBLE_EQ(d, 12.75);
    // The number at the start of the text is taken and the rest ignored: "42abc" gives 42. A
    // missing column is a failure and not a 0 read from text.
    ASSERT_EQ(db.RecordsetGetColumnInt(id, marlString(L"Code"), n), 1);
    EXPECT_EQ(n, 42);
    EXPECT_EQ(db.RecordsetGetColumnInt(id, marlString(L"Nope"), n), 0);
}

TEST_F(RecordsetTest, AbsentAndClosedRecordsetsGiveZero) {
    uint32_t none = 999999;
    int64_t n = 0;
    marlString text, uid, nativeId;
    EXPECT_EQ(db.RecordsetOpen(none, marlString(L"Item"), marlString(), 1), 0);
    EXPECT_EQ(db.RecordsetAddFilterColumn(none, marlString(L"a"), marlString(L"="), marlString(L"b"), 0, 0),
              0);
    EXPECT_EQ(db.RecordsetGetRecordCount(none, n), 0);
    EXPECT_EQ(db.RecordsetClose(none), 0);
    uint32_t id = 0;
    ASSERT_EQ(db.RecordsetCreate(id), 1);
    uint32_t next = 0;
    ASSERT_EQ(db.RecordsetCreate(next), 1);
    EXPECT_EQ(next, id + 1);
    // The id exists but was never opened, so moving, reading, editing and reordering are all
    // refused. Closing it still succeeds once, because that removes the id itself.
    EXPECT_EQ(db.RecordsetAddNew(id), 0);
    EXPECT_EQ(db.RecordsetMoveFirst(id), 0);
    EXPECT_EQ(db.RecordsetGetColumnValue(id, marlString(L"Name"), text), 0);
    EXPECT_EQ(db.RecordsetUpdate(id, uid, nativeId), 0);
    EXPECT_EQ(db.RecordsetReorder(id, marlString(L"Name"), 1), 0);
    EXPECT_EQ(db.RecordsetClose(id), 1);
    EXPECT_EQ(db.RecordsetClose(id), 0) << "a closed id is gone";
    EXPECT_EQ(db.returnZeroThreeArgs(next, marlString(L"Name"), marlString(L"x")), 0);
}

TEST(RecordsetTemporaryFolder, NoRecordsetsWithoutATemporaryFolder) {
    const char* saved = std::getenv("TMPDIR");
    // Copied before the change, because setenv may invalidate the text getenv points to.
    // Afterwards the old pointer is used only to tell whether the variable was set at all.
    std::string keep = saved != nullptr ? saved : "";
    // A single name of 300 characters is longer than the 255 that common file systems allow, so no
    // such folder can be there.
    setenv("TMPDIR", std::string(300, 'x').c_str(), 1);
    // The database has to be constructed while the variable is bad. The variable is restored right
    // after for the other tests in this process, and the folder stays empty because it was settled
    // in the constructor.
    marlDatabase db;
    if (saved != nullptr) {
        setenv("TMPDIR", keep.c_str(), 1);
    } else {
        unsetenv("TMPDIR");
    }
    uint32_t id = 0;
    EXPECT_TRUE(db.getTemporaryFolder().isEmpty());
    EXPECT_EQ(db.RecordsetCreate(id), 0);
}

} // namespace
