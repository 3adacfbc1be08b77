// The ten data-source operations of the three grids, on a real SQLite file as the application
// database, in memory and in the cache in a private TMPDIR.
#include "DatabaseKinds.h"
#include "TempHome.h"
#include "marlApplication.h"
#include "marlDatabase.h"
#include "marlDatabaseCache.h"
#include "marlGridCache.h"
#include "marlGridDatabase.h"
#include "marlGridMemory.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

// Runs one list of operations against three kinds of grid and compares each result, flattened to a
// short string, with the string expected for that kind. Every operation gets a new database file
// and a new grid filled with b, a and c, so none sees what an earlier one changed. The enum values
// choose the grid that SetUp builds and are also the indexes into Operation::expected, so the two
// orders must agree. Two further tests cover the width limit of a row in memory and the lifetime
// of the cache's table.
enum Source { kDatabase = 0, kMemory = 1, kCache = 2 };

void addColumns(marlGrid& grid) {
    grid.addColumn(L"Name", L"Name", 1, 0, 1, 1, L"", 9, 2, marlColor(255, 255, 255), marlColor(0, 0, 0), 1,
                   0, 0, 1, 0, L"", L"", 255);
    grid.addColumn(L"Amount", L"Amount", 1, 2, 1, 6, L"", 9, 2, marlColor(255, 255, 255), marlColor(0, 0, 0),
                   1, 0, 0, 1, 0, L"", L"", 255);
}

// In neither sorted order, so a sort shows whichever way it goes: abc or cba instead of bac.
const wchar_t* const kNames[] = {L"b", L"a", L"c"};

class GridSourcesTest : public ::testing::TestWithParam<Source> {
protected:
    void SetUp() override {
        // SetUp runs many times within one TempHome, so each run needs its own file name (app1.db,
        // app2.db and so on). In a reused file the Item table and its rows would already be there.
        static int files = 0;
        const std::string path = home.path("app" + std::to_string(++files) + ".db");
        database.setDatabaseType(kDatabaseKindSqlite);
        ASSERT_EQ(database.open(marlString::fromUtf8(path)), 1);
        // openRecordset is given a table name but no database, so the file is registered with the
        // application before any grid is built.
        marlApplication::getInstance().setDatabase(&database, nullptr);
        ASSERT_EQ(database.createTable(L"Item"), 1);
        ASSERT_EQ(database.addColumn(L"Item", L"Name", L"varchar", 80, 50, 0, 0, 0, 0, 0, L""), 1);
        ASSERT_EQ(database.addColumn(L"Item", L"Amount", L"varchar", 80, 50, 0, 0, 0, 0, 0, L""), 1);
        switch (GetParam()) {
        case kDatabase: {
            auto g = std::make_unique<marlGridDatabase>();
            uint32_t id = 0;
            ASSERT_EQ(database.RecordsetCreate(id), 1);
            ASSERT_EQ(database.RecordsetOpenEmpty(id, L"Item"), 1);
            for (const wchar_t* name : kNames) {
                ASSERT_EQ(database.RecordsetAddNew(id), 1);
                database.RecordsetSetColumnValue(id, L"Name", name);
                database.RecordsetSetColumnValue(id, L"Amount", L"1.5");
                marlString uid, native;
                ASSERT_EQ(database.RecordsetUpdate(id, uid, native), 1);
            }
            // The rows are written and this recordset is closed before the grid opens its own on
            // the same table.
            database.RecordsetClose(id);
            addColumns(*g);
            ASSERT_EQ(g->openRecordset(L"Item", L"", 1), 1);
            grid = std::move(g);
            break;
        }
        case kMemory:
            grid = std::make_unique<marlGridMemory>();
            addColumns(*grid);
            fill();
            break;
        case kCache: {
            auto g = std::make_unique<marlGridCache>();
            addColumns(*g);
            ASSERT_EQ(g->createCacheTable(), 1);
            // The member must own the grid before fill() runs, because fill() writes through it.
            grid = std::move(g);
            fill();
            break;
        }
        }
    }
    void TearDown() override {
        // The grid goes first, while the database behind it is still open. The application's
        // pointer is cleared as well, so that it does not outlive the fixture's database.
        grid.reset();
        database.close();
        marlApplication::getInstance().setDatabase(nullptr, nullptr);
    }
    void fill() {
        for (const wchar_t* name : kNames) {
            // The 7 is a row flag that the "row flag" operation looks for later: the grid in
            // memory gives it back, the cache grid answers 1.
            const int64_t row = grid->sourceAppendRow(7);
            ASSERT_GE(row, 0);
            ASSERT_EQ(grid->setValueAt(row, L"Name", name), 1);
            ASSERT_EQ(grid->setValueAt(row, L"Amount", L"1.5"), 1);
            ASSERT_EQ(grid->sourceCommitRow(), 1);
        }
    }

public:
    std::string cell(int64_t row, const wchar_t* column) {
        // The starting text tells two failures apart: "0:" means the failed read emptied the
        // value, "0:unchanged" would mean it left it alone.
        marlString value = L"unchanged";
        const int ok = grid->sourceGetCellValue(row, column, value);
        return std::to_string(ok) + ":" + value.toUtf8();
    }
    // Joins the names in the grid's current row order, so one string such as "bac" checks both
    // which rows are left and how they are sorted.
    std::string names() {
        std::string out;
        for (int64_t row = 0; row < grid->sourceGetRowCount(); ++row) {
            marlString value;
            grid->sourceGetCellValue(row, L"Name", value);
            out += value.toUtf8();
        }
        return out;
    }

protected:
    TempHome home;
    marlDatabase database;
    std::unique_ptr<marlGrid> grid;
};

struct Operation {
    const char* name;
    // A plain function pointer, so the lambdas in the table must not capture; they get the fixture
    // and the grid as arguments and can call only the fixture's public helpers.
    std::string (*run)(GridSourcesTest&, marlGrid&);
    std::string expected[3]; // database, memory, cache
};

const Operation kOperations[] = {
    {"row count",
     [](GridSourcesTest&, marlGrid& g) { return std::to_string(g.sourceGetRowCount()); },
     {"3", "3", "3"}},
    {"append a row",
     [](GridSourcesTest&, marlGrid& g) {
         const int64_t row = g.sourceAppendRow(5);
         const int64_t selected = g.getSelectedRow();
         const int64_t count = g.sourceGetRowCount();
         return std::to_string(row) + " selected " + std::to_string(selected) + " count " +
                std::to_string(count);
     },
     // The database's recordset holds a new row apart until it is written.
     {"0 selected 0 count 3", "3 selected 3 count 4", "3 selected 3 count 4"}},
    {"commit the current row",
     [](GridSourcesTest&, marlGrid& g) { return std::to_string(g.sourceCommitRow()); },
     {"1", "1", "1"}},
    {"row flag",
     [](GridSourcesTest&, marlGrid& g) {
         // Row 9 does not exist. The grid in memory answers 0 for it, while the other two answer 1
         // for both rows.
         return std::to_string(g.sourceGetRowFlag(0)) + "," + std::to_string(g.sourceGetRowFlag(9));
     },
     {"1,1", "7,0", "1,1"}},
    {"reload sorted descending",
     [](GridSourcesTest& t, marlGrid& g) {
         // The 0 asks for descending order. The grid in memory refuses and keeps bac; the other
         // two give cba.
         const int ok = g.sourceReload(L"Name", 0);
         return std::to_string(ok) + " " + t.names();
     },
     {"1 cba", "0 bac", "1 cba"}},
    {"can edit in place",
     [](GridSourcesTest&, marlGrid& g) { return std::to_string(g.sourceCanEditInPlace()); },
     {"0", "1", "1"}},
    {"delete one row",
     [](GridSourcesTest& t, marlGrid& g) {
         // Row 1 is "a" in both orders: c, a, b from the database and b, a, c elsewhere. Row 5 is
         // outside, so the digits read 1 then 0.
         const int ok = g.sourceDeleteRow(1);
         const int outside = g.sourceDeleteRow(5);
         return std::to_string(ok) + std::to_string(outside) + " " + t.names();
     },
     // The database lists the newest row first.
     {"10 cb", "10 bc", "10 bc"}},
    {"delete all rows",
     [](GridSourcesTest&, marlGrid& g) {
         // All three report success, but the database grid still counts 3 rows afterwards while
         // the others count 0.
         const int ok = g.sourceDeleteAllRows();
         return std::to_string(ok) + " " + std::to_string(g.sourceGetRowCount());
     },
     {"1 3", "1 0", "1 0"}},
    {"set a cell",
     [](GridSourcesTest& t, marlGrid& g) {
         // The lower-case name must find the column Name, and the quote, percent sign and
         // underscore, which mean something in SQL, must come back as plain text. Row 3 is the
         // first one past the end. Amount is read too, to show that the neighbouring cell kept its
         // 1.5.
         const int ok = g.sourceSetCellValue(0, L"name", L"O'Neil %_");
         const int unknown = g.sourceSetCellValue(0, L"NoSuch", L"x");
         const int outside = g.sourceSetCellValue(3, L"Name", L"x");
         const std::string name = t.cell(0, L"Name");
         return std::to_string(ok) + std::to_string(unknown) + std::to_string(outside) + " " + name + " " +
                t.cell(0, L"Amount");
     },
     {"100 1:O'Neil %_ 1:1.5", "100 1:O'Neil %_ 1:1.5", "100 1:O'Neil %_ 1:1.5"}},
    {"get a cell",
     [](GridSourcesTest& t, marlGrid&) {
         auto& c = t;
         return c.cell(2, L"NAME") + " " + c.cell(0, L"NoSuch") + " " + c.cell(3, L"Name") + " " +
                c.cell(-1, L"Name");
     },
     {"1:b 0: 0: 0:", "1:c 0: 0: 0:", "1:c 0: 0: 0:"}},
};

TEST_P(GridSourcesTest, TheTenOperations) {
    for (const Operation& op : kOperations) {
        SCOPED_TRACE(op.name);
        // GoogleTest has already called SetUp once, so each round first takes down the fixture it
        // finds. The last one built is left for GoogleTest's own TearDown.
        TearDown();
        SetUp();
        EXPECT_EQ(op.run(*this, *grid), op.expected[GetParam()]);
    }
}

// GoogleTest appends this to the test's name, so the results must differ and hold only letters,
// digits or underscores.
std::string sourceName(const ::testing::TestParamInfo<Source>& info) {
    return info.param == kDatabase ? "Database" : info.param == kMemory ? "Memory" : "Cache";
}

INSTANTIATE_TEST_SUITE_P(Sources, GridSourcesTest, ::testing::Values(kDatabase, kMemory, kCache), sourceName);

TEST(GridMemoryTest, RefusesAWriteThatWouldPadARowPastFiveThousandTexts) {
    marlGridMemory grid;
    for (int i = 0; i < 5002; ++i)
        grid.addColumn(marlString::fromInt(i), L"", 1, 0, 1, 1, L"", 9, 2, marlColor(), marlColor(), 1, 0, 0,
                       1, 0, L"", L"", 255);
    grid.sourceAppendRow(0);
    // Column 5001 is the 5002nd, so storing its text would need a row of 5002 texts. The write is
    // refused, yet the cell can still be read and is empty.
    EXPECT_EQ(grid.setValueAt(0, L"5001", L"x"), 0);
    marlString value;
    EXPECT_EQ(grid.getValueByColumnName(0, L"5001", value), 1);
    EXPECT_TRUE(value.isEmpty());
    marlGridMemory wide;
    for (int i = 0; i < 5000; ++i)
        wide.addColumn(marlString::fromInt(i), L"", 1, 0, 1, 1, L"", 9, 2, marlColor(), marlColor(), 1, 0, 0,
                       1, 0, L"", L"", 255);
    wide.sourceAppendRow(0);
    // Column 4999 needs exactly 5000 texts, which is still accepted.
    EXPECT_EQ(wide.setValueAt(0, L"4999", L"y"), 1);
    EXPECT_EQ(wide.getValueByColumnName(0, L"4999", value), 1);
    EXPECT_EQ(value.toUtf8(), "y");
}

TEST(GridCacheTest, TheGridsTableGoesWithTheGridAndAReloadKeepsWhatWasTyped) {
    TempHome home;
    marlDatabaseCache& cache = marlDatabaseCache::shared();
    marlString table;
    {
        marlGridCache grid;
        addColumns(grid);
        ASSERT_EQ(grid.createCacheTable(), 1);
        // Kept outside the inner block, because the name is needed once the grid is gone.
        table = grid.getCacheTableName();
        EXPECT_TRUE(table.startsWith(L"GridCacheDb", true));
        for (int i = 0; i < 50; ++i) {
            grid.sourceAppendRow(0);
            // The rows hold 100 to 149, so "000", typed into the last one below, sorts before them
            // all and must turn up in row 0.
            grid.setValueAt(i, L"Name", marlString::fromInt(100 + i));
            grid.sourceCommitRow();
        }
        // Typed but not written, then sorted: the value is read back from the table.
        ASSERT_EQ(grid.setValueAt(49, L"Name", L"000"), 1);
        ASSERT_EQ(grid.sourceReload(L"Name", 1), 1);
        marlString first;
        grid.getValueByColumnName(0, L"Name", first);
        EXPECT_EQ(first.toUtf8(), "000");
        uint32_t probe = 0;
        cache.RecordsetCreate(probe);
        // The table can be opened by name while the grid lives; the same call after the block must
        // fail, which shows that destroying the grid removed it.
        EXPECT_EQ(cache.RecordsetOpen(probe, table, L"", 1), 1);
        cache.RecordsetClose(probe);
    }
    uint32_t probe = 0;
    cache.RecordsetCreate(probe);
    EXPECT_EQ(cache.RecordsetOpen(probe, table, L"", 1), 0);
    cache.RecordsetClose(probe);
}

} // namespace
