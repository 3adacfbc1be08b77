// Reading a recordset page by page: each page goes on after the last row of the page before on
// the order key, so equal order values (a batch saved in one millisecond) neither repeat nor
// vanish, and no page walks the rows before it again.
#include "SqliteFixture.h"

namespace {

class RecordsetPagingTest : public SqliteFixture {
protected:
    void SetUp() override {
        SqliteFixture::SetUp();
        makeTable("Item", {"Name", "Code"});
        ASSERT_EQ(db.addColumn(marlString(L"Item"), marlString(L"Price"), marlString(L"decimal"), 80, 0, 0, 0,
                               0, 0, 0, marlString()),
                  1);
        // Hundreds of rows share a stamp; some have none; names repeat, one with a trailing
        // blank, some are NULL; deleted rows and another location's are not read. The stamps
        // and names do not follow the order of insertion.
        ASSERT_EQ(db.beginTransaction(), 1);
        for (int i = 0; i < 460; ++i) {
            const wchar_t* stamp = i % 3 == 0 ? L"'20240101120000000'" : L"'20240101120000001'";
            if (i % 23 == 0) {
                stamp = L"NULL";
            } else if (i % 17 == 0) {
                stamp = L"'20231231000000000'";
            }
            const wchar_t* name = i % 5 == 0 ? L"'dup '" : (i % 7 == 0 ? L"NULL" : L"'dup'");
            if (i % 11 == 0) {
                name = L"'a'";
            }
            const wchar_t* active = i % 29 == 0 ? L"'N'" : L"'Y'";
            const wchar_t* location = i % 31 == 0 ? L"'2'" : L"'1'";
            // Two prices that print alike ("0.3") but differ as numbers.
            const wchar_t* price = i % 4 == 0 ? L"0.1+0.2" : (i % 9 == 0 ? L"NULL" : L"0.3");
            marlString sql;
            sql.format(L"INSERT INTO Item(marluid, updatedatetime, isactive, locationid, Name, Code, Price) "
                       L"VALUES('k%d', %s, %s, %s, %s, 'c%d', %s)",
                       i, stamp, active, location, name, i, price);
            ASSERT_EQ(db.executeDdl(sql), 1) << lastError();
        }
        ASSERT_EQ(db.commitTransaction(), 1);
    }

    // The keys in the order of one query that reads every row at once.
    std::vector<std::string> unpaged(const std::string& order) {
        return rows("SELECT marluid FROM Item WHERE locationid='1' AND (isactive IS NULL OR isactive<>'N') "
                    "ORDER BY " +
                    order);
    }

    // The keys as a recordset reads them moving forward.
    std::vector<std::string> paged(const wchar_t* orderBy, int ascending) {
        std::vector<std::string> keys;
        uint32_t id = 0;
        EXPECT_EQ(db.RecordsetCreate(id), 1);
        EXPECT_EQ(db.RecordsetOpen(id, marlString(L"Item"), marlString(orderBy), ascending), 1)
            << lastError();
        for (int ok = db.RecordsetMoveFirst(id); ok; ok = db.RecordsetMoveNext(id)) {
            marlString key;
            EXPECT_EQ(db.RecordsetGetColumnValue(id, marlString(L"marluid"), key), 1);
            keys.push_back(key.toUtf8());
        }
        db.RecordsetClose(id);
        return keys;
    }
};

TEST_F(RecordsetPagingTest, EveryRowComesOnceInTheOrderOfOneUnpagedQuery) {
    struct Case {
        const wchar_t* orderBy;
        int ascending;
        const char* order;
    };
    const Case cases[] = {
        {L"", 0, "updatedatetime DESC, NativeID DESC"},
        {L"updatedatetime", 1, "updatedatetime ASC, NativeID ASC"},
        {L"Name", 1, "Name ASC, NativeID ASC"},
        {L"name", 0, "Name DESC, NativeID DESC"},
        {L"NativeID", 0, "NativeID DESC"},
        {L"Price", 1, "Price ASC, NativeID ASC"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.order);
        std::vector<std::string> expected = unpaged(c.order);
        ASSERT_GT(expected.size(), 400u);
        statements.clear();
        EXPECT_EQ(paged(c.orderBy, c.ascending), expected);
        int pages = 0;
        for (const std::string& sql : statements) {
            if (sql.rfind("SELECT NativeID,", 0) != 0) {
                continue;
            }
            ++pages;
            EXPECT_NE(sql.find(" OFFSET 0"), std::string::npos) << "no page walks an offset: " << sql;
            if (pages > 1) {
                EXPECT_NE(sql.find(") AND "), std::string::npos) << "it goes on after a key: " << sql;
            }
        }
        // One statement a page; the page where the NULLs begin reads them with a second.
        const int full = static_cast<int>((expected.size() + 49) / 50);
        EXPECT_GE(pages, full);
        EXPECT_LE(pages, full + 1);
    }
}

TEST_F(RecordsetPagingTest, AFreeConditionIsPagedOnTheKeyToo) {
    std::vector<std::string> expected = unpaged("Name DESC, NativeID DESC");
    uint32_t id = 0;
    ASSERT_EQ(db.RecordsetCreate(id), 1);
    db.RecordsetSetWhereGroupByAndOrderByClause(
        id, marlString(L"locationid='1' AND (isactive IS NULL OR isactive<>'N')"));
    ASSERT_EQ(db.RecordsetOpen(id, marlString(L"Item"), marlString(L"Name"), 0), 1) << lastError();
    statements.clear();
    std::vector<std::string> keys;
    for (int ok = db.RecordsetMoveFirst(id); ok; ok = db.RecordsetMoveNext(id)) {
        marlString key;
        db.RecordsetGetColumnValue(id, marlString(L"marluid"), key);
        keys.push_back(key.toUtf8());
    }
    db.RecordsetClose(id);
    EXPECT_EQ(keys, expected);
    ASSERT_FALSE(statements.empty());
    EXPECT_NE(statements.back().find("WHERE (locationid='1' AND (isactive IS NULL OR isactive<>'N')) AND "),
              std::string::npos)
        << statements.back();
}

TEST_F(RecordsetPagingTest, JumpsUseAnOffsetAndTheLastPageKeepsTheRowsItShares) {
    std::vector<std::string> expected = unpaged("updatedatetime DESC, NativeID DESC");
    const auto count = static_cast<int64_t>(expected.size());
    uint32_t id = 0;
    ASSERT_EQ(db.RecordsetCreate(id), 1);
    ASSERT_EQ(db.RecordsetOpen(id, marlString(L"Item"), marlString(), 0), 1);
    // Counted, as a grid's recordset is: the last page is then placed at the end.
    int64_t counted = 0;
    ASSERT_EQ(db.RecordsetGetRecordCount(id, counted), 1);
    ASSERT_EQ(counted, count);
    auto keyAt = [&](int64_t row) {
        marlString key;
        EXPECT_EQ(db.RecordsetMoveTo(id, row), 1);
        EXPECT_EQ(db.RecordsetGetColumnValue(id, marlString(L"marluid"), key), 1);
        return key.toUtf8();
    };
    EXPECT_EQ(keyAt(200), expected[200]);
    EXPECT_NE(statements.back().find(" OFFSET 200"), std::string::npos) << statements.back();
    // Moving on from the page at 200 past the end of the rows: the page is the last 50 rows,
    // those already held kept and the rest read after the key.
    EXPECT_EQ(keyAt(249), expected[249]);
    ASSERT_EQ(db.RecordsetMoveTo(id, 250), 1);
    for (int64_t row = 250; row < count; ++row) {
        EXPECT_EQ(keyAt(row), expected[static_cast<size_t>(row)]);
    }
    statements.clear();
    EXPECT_EQ(keyAt(count - 50), expected[static_cast<size_t>(count - 50)]);
    EXPECT_TRUE(statements.empty());
    EXPECT_EQ(keyAt(3), expected[3]);
    EXPECT_EQ(keyAt(count - 1), expected[static_cast<size_t>(count - 1)]);
    db.RecordsetClose(id);

    // A page a little further on (a grid paging down) goes on after the key, passing over the
    // rows between.
    ASSERT_EQ(db.RecordsetCreate(id), 1);
    ASSERT_EQ(db.RecordsetOpen(id, marlString(L"Item"), marlString(), 0), 1);
    statements.clear();
    EXPECT_EQ(keyAt(120), expected[120]);
    EXPECT_EQ(keyAt(130), expected[130]);
    ASSERT_EQ(statements.size(), 1u);
    EXPECT_NE(statements.back().find(" LIMIT 120 OFFSET 0"), std::string::npos) << statements.back();
    EXPECT_NE(statements.back().find(" < (?, ?)"), std::string::npos) << statements.back();
    db.RecordsetClose(id);
}

TEST_F(RecordsetPagingTest, ARowChangedOnTheWayIsWrittenAndNoRowIsSkipped) {
    std::vector<std::string> expected = unpaged("updatedatetime DESC, NativeID DESC");
    uint32_t id = 0;
    ASSERT_EQ(db.RecordsetCreate(id), 1);
    ASSERT_EQ(db.RecordsetOpen(id, marlString(L"Item"), marlString(), 0), 1);
    std::vector<std::string> keys;
    for (int ok = db.RecordsetMoveFirst(id); ok; ok = db.RecordsetMoveNext(id)) {
        marlString key;
        db.RecordsetGetColumnValue(id, marlString(L"marluid"), key);
        keys.push_back(key.toUtf8());
        if (keys.size() % 20 == 0) {
            // The write-back gives the row a new stamp: it moves to the front of the order.
            ASSERT_EQ(db.RecordsetSetColumnValue(id, marlString(L"Code"), marlString(L"seen")), 1);
        }
    }
    db.RecordsetClose(id);
    EXPECT_EQ(keys, expected);
    EXPECT_EQ(rows("SELECT count(*) FROM Item WHERE Code='seen'"),
              (std::vector<std::string>{std::to_string(expected.size() / 20)}));
}

TEST_F(RecordsetPagingTest, AWalkOffTheEndOfAFullLastPageWritesTheLastRowAndClosesWithoutAnotherRead) {
    // Two full pages: the walk learns of the end only by reading the page after them.
    makeTable("Even", {"Code"});
    ASSERT_EQ(db.beginTransaction(), 1);
    for (int i = 0; i < 100; ++i) {
        marlString sql;
        sql.format(L"INSERT INTO Even(marluid, updatedatetime, locationid, Code) VALUES('e%d', '2024%03d', "
                   L"'1', 'c')",
                   i, i);
        ASSERT_EQ(db.executeDdl(sql), 1) << lastError();
    }
    ASSERT_EQ(db.commitTransaction(), 1);
    uint32_t id = 0;
    ASSERT_EQ(db.RecordsetCreate(id), 1);
    ASSERT_EQ(db.RecordsetOpen(id, marlString(L"Even"), marlString(), 0), 1);
    int walked = 0;
    for (int ok = db.RecordsetMoveFirst(id); ok; ok = db.RecordsetMoveNext(id)) {
        if (++walked == 100) {
            ASSERT_EQ(db.RecordsetSetColumnValue(id, marlString(L"Code"), marlString(L"last")), 1);
            statements.clear();
        }
    }
    EXPECT_EQ(walked, 100);
    EXPECT_FALSE(statements.empty());
    statements.clear();
    db.RecordsetClose(id);
    EXPECT_TRUE(statements.empty()) << statements.front();
    EXPECT_EQ(rows("SELECT marluid FROM Even WHERE Code='last'"), (std::vector<std::string>{"e0"}));
}

} // namespace

TEST_F(RecordsetPagingTest, AnOpenCountsNothingAndAWalkFindsTheEndByReading) {
    std::vector<std::string> expected = unpaged("updatedatetime DESC, NativeID DESC");
    const auto count = static_cast<int64_t>(expected.size());
    auto counts = [&] {
        return std::count_if(statements.begin(), statements.end(),
                             [](const std::string& sql) { return sql.find("count(") != std::string::npos; });
    };
    statements.clear();
    EXPECT_EQ(paged(L"", 0), expected);
    EXPECT_EQ(counts(), 0);

    uint32_t id = 0;
    ASSERT_EQ(db.RecordsetCreate(id), 1);
    ASSERT_EQ(db.RecordsetOpen(id, marlString(L"Item"), marlString(), 0), 1);
    int64_t known = 0;
    int pending = 0;
    ASSERT_EQ(db.RecordsetGetRecordCountUpTo(id, 120, known, pending), 1);
    EXPECT_EQ(known, 120);
    EXPECT_EQ(pending, 1);
    // A jump far past the rows known, and one past the end.
    marlString key;
    ASSERT_EQ(db.RecordsetMoveTo(id, count - 3), 1);
    ASSERT_EQ(db.RecordsetGetColumnValue(id, marlString(L"marluid"), key), 1);
    EXPECT_EQ(key.toUtf8(), expected[static_cast<size_t>(count - 3)]);
    EXPECT_EQ(db.RecordsetMoveTo(id, count), 0);
    ASSERT_EQ(db.RecordsetGetRecordCountUpTo(id, count + 100, known, pending), 1);
    EXPECT_EQ(known, count);
    EXPECT_EQ(pending, 0);
    db.RecordsetClose(id);

    // A search list's open counts as far as the list counts at first, in the one statement.
    ASSERT_EQ(db.RecordsetCreate(id), 1);
    ASSERT_EQ(db.RecordsetSetSearchPaging(id, 301), 1);
    db.RecordsetSetWhereGroupByAndOrderByClause(
        id, marlString(L"locationid='1' AND (isactive IS NULL OR isactive<>'N')"));
    statements.clear();
    ASSERT_EQ(db.RecordsetOpen(id, marlString(L"Item"), marlString(), 0), 1) << lastError();
    EXPECT_EQ(counts(), 1);
    ASSERT_EQ(db.RecordsetGetRecordCountUpTo(id, 301, known, pending), 1);
    EXPECT_EQ(known, 301);
    EXPECT_EQ(pending, 1);
    EXPECT_EQ(counts(), 1);
    ASSERT_EQ(db.RecordsetGetRecordCount(id, known), 1);
    EXPECT_EQ(known, count);
    db.RecordsetClose(id);

    // The bound counts no further than itself; the whole count then finishes it.
    ASSERT_EQ(db.RecordsetCreate(id), 1);
    ASSERT_EQ(db.RecordsetOpen(id, marlString(L"Item"), marlString(), 0), 1);
    statements.clear();
    ASSERT_EQ(db.RecordsetGetRecordCountUpTo(id, 200, known, pending), 1);
    EXPECT_EQ(known, 200);
    ASSERT_FALSE(statements.empty());
    EXPECT_NE(statements.back().find("LIMIT 200"), std::string::npos) << statements.back();
    ASSERT_EQ(db.RecordsetGetRecordCount(id, known), 1);
    EXPECT_EQ(known, count);
    db.RecordsetClose(id);
}
