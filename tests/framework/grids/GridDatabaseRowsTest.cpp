// Which rows and names a grid shows from the application database: the names of a lookup column
// for the rows in view, however many the table holds, and only active rows under a condition given
// whole. On a real SQLite file, painted on a headless surface.
#include "DatabaseKinds.h"
#include "DrawingContext.h"
#include "GridScreen.h"
#include "PrivateFontHome.h"
#include "TempHome.h"
#include "marlApplication.h"
#include "marlDatabase.h"
#include "marlGridDatabase.h"
#include "marlGridMemory.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

[[maybe_unused]] testing::Environment* const fontHome =
    testing::AddGlobalTestEnvironment(new PrivateFontHome);

class GridDatabaseRowsTest : public ::testing::Test {
protected:
    void SetUp() override {
        database.setDatabaseType(kDatabaseKindSqlite);
        ASSERT_EQ(database.open(marlString::fromUtf8(home.path("app.db"))), 1);
        marlApplication::getInstance().setDatabase(&database, nullptr);
        ASSERT_EQ(database.createTable(L"Customer"), 1);
        ASSERT_EQ(database.addColumn(L"Customer", L"FirstName", L"varchar", 80, 40, 0, 0, 0, 0, 0, L""), 1);
    }
    void TearDown() override {
        database.close();
        marlApplication::getInstance().setDatabase(nullptr, nullptr);
    }
    void addCustomer(const std::string& uid, const std::string& name, const char* active = "Y") {
        ASSERT_EQ(
            database.executeDdl(marlString::fromUtf8(
                "INSERT INTO Customer(marluid, locationid, isactive, updatedatetime, FirstName) VALUES('" +
                uid + "', '1', '" + active + "', '2030' || printf('%010d', " + std::to_string(++stamp) +
                "), '" + name + "')")),
            1);
    }

    TempHome home;
    marlDatabase database;
    int stamp = 0;
};

// A grid of one lookup column over the customers' first names, holding the given values.
void fillLookupGrid(marlGridMemory& grid, const std::vector<std::string>& values) {
    addGridColumn(grid, L"Customer", 2, kGridLookup, 0);
    grid.setColumnLookup(L"Customer", L"Customer", L"marluid", L"FirstName");
    for (size_t r = 0; r < values.size(); ++r) {
        grid.sourceAppendRow(1);
        grid.setValueAt(static_cast<int64_t>(r), L"Customer", marlString::fromUtf8(values[r]));
    }
    grid.setSelectedRow(static_cast<int64_t>(values.size()) - 1);
}

TEST_F(GridDatabaseRowsTest, ALookupColumnShowsTheNameOfEveryRowInViewAmongThousands) {
    for (int i = 1; i <= 600; ++i)
        addCustomer("c" + std::to_string(i), "Name" + std::to_string(i));
    addCustomer("gone", "Hidden", "N");
    // The oldest customers, written in other letter case, a deleted one and a key no row has.
    std::vector<std::string> keys = {"C1", "c2", "C3", "c4", "gone", "nobody", "c600"};
    // The same cells holding the texts to show: a value that is no key is shown as it is.
    std::vector<std::string> shown = {"Name1", "Name2", "Name3", "Name4", "gone", "nobody", "Name600"};
    marlGridMemory looked;
    marlGridMemory plain;
    fillLookupGrid(looked, keys);
    fillLookupGrid(plain, shown);
    GridScreen a(500, 400);
    GridScreen b(500, 400);
    looked.paint(&a.drawable(), marlRect(0, 0, 500, 400));
    plain.paint(&b.drawable(), marlRect(0, 0, 500, 400));
    const auto& hits = looked.getCellHits();
    ASSERT_GE(hits.size(), keys.size());
    for (size_t r = 0; r + 1 < keys.size(); ++r) {
        SCOPED_TRACE(keys[r]);
        const marlRect cell = hits[r].rect;
        int differing = 0;
        for (int y = cell.getY(); y < cell.getY() + cell.getHeight(); ++y)
            for (int x = cell.getX(); x < cell.getX() + cell.getWidth(); ++x) {
                const marlColor p = b.pixel(x, y);
                differing += !a.is(x, y, p);
            }
        EXPECT_EQ(differing, 0);
    }
}

// An export writes what the grid shows: the name of every row's key, past the choices read at
// first and past each page of names read, and a key that no row holds as it is.
TEST_F(GridDatabaseRowsTest, AnExportWritesTheNameOfEveryKeyAmongThousands) {
    for (int i = 1; i <= 600; ++i)
        addCustomer("c" + std::to_string(i), "Name" + std::to_string(i));
    std::vector<std::string> keys;
    for (int i = 600; i >= 1; --i)
        keys.push_back("c" + std::to_string(i));
    const std::vector<std::string> once = keys;
    keys.insert(keys.end(), once.begin(), once.end());
    keys.push_back("nobody");
    marlGridMemory grid;
    fillLookupGrid(grid, keys);
    for (size_t r = 0; r < keys.size(); ++r) {
        const std::string key = keys[r];
        const std::string expected = key == "nobody" ? key : "Name" + key.substr(1);
        ASSERT_EQ(grid.exportedCellText(static_cast<int64_t>(r), 0).toUtf8(), expected) << r;
    }
}

// A lookup that marks the rows its table names shows nothing for the others, not their keys, and
// offers no choices read from the whole table.
TEST_F(GridDatabaseRowsTest, ALookupThatMarksRowsShowsNothingForAKeyNoRowHolds) {
    addCustomer("c1", "Ann");
    marlGridMemory grid;
    addGridColumn(grid, L"Customer", 2, kGridLookup, 0);
    grid.setColumnLookup(L"Customer", L"Customer", L"marluid", L"FirstName", 1);
    EXPECT_TRUE(grid.getColumn(0).choices.empty());
    for (const wchar_t* key : {L"nobody", L"C1"}) {
        const int64_t row = grid.sourceAppendRow(1);
        grid.setValueAt(row, L"Customer", key);
    }
    std::string drawn;
    platform::DrawingContext::setDrawnLineListener(
        [&drawn](const platform::DrawingContext::DrawnLine& line) { drawn += line.text + "|"; });
    GridScreen screen(500, 400);
    grid.paint(&screen.drawable(), marlRect(0, 0, 500, 400));
    platform::DrawingContext::setDrawnLineListener(nullptr);
    EXPECT_NE(drawn.find("Ann"), std::string::npos) << drawn;
    EXPECT_EQ(drawn.find("nobody"), std::string::npos) << drawn;
}

TEST_F(GridDatabaseRowsTest, AConditionGivenWholeStillLeavesOutDeletedRows) {
    addCustomer("k1", "Ann");
    addCustomer("k2", "Bob", "N");
    addCustomer("k3", "Cid");
    marlGridDatabase grid;
    addGridColumn(grid, L"FirstName", 1, kGridText, 0);
    grid.setWhereGroupByAndOrderByClause(L"FirstName<>'Cid'");
    ASSERT_EQ(grid.openRecordset(L"Customer", L"FirstName", 1), 1);
    ASSERT_EQ(grid.sourceGetRowCount(), 1);
    marlString name;
    grid.getValueByColumnName(0, L"FirstName", name);
    EXPECT_EQ(name.toUtf8(), "Ann");
}

// Once the rows in view and their names are read, painting them again, or moving the selection
// among them, asks the database nothing.
TEST_F(GridDatabaseRowsTest, ARepaintOfThePageInViewReadsNothingAgain) {
    for (int i = 1; i <= 120; ++i)
        addCustomer("c" + std::to_string(i), "Name" + std::to_string(i));
    marlGridDatabase grid;
    addGridColumn(grid, L"FirstName", 1, kGridText, 0);
    addGridColumn(grid, L"marluid", 1, kGridLookup, 0);
    grid.setColumnLookup(L"marluid", L"Customer", L"marluid", L"FirstName");
    ASSERT_EQ(grid.openRecordset(L"Customer", L"", 1), 1);
    GridScreen screen(500, 400);
    grid.paint(&screen.drawable(), marlRect(0, 0, 500, 400));
    ASSERT_GT(grid.getLastShownRow(), 5);
    int sent = 0;
    database.setStatementObserver([&sent](const marlString&, const SqlParameters&) { ++sent; });
    grid.paint(&screen.drawable(), marlRect(0, 0, 500, 400));
    grid.setSelectedRow(3);
    grid.paint(&screen.drawable(), marlRect(0, 0, 500, 400));
    database.setStatementObserver(nullptr);
    EXPECT_EQ(0, sent);
}

} // namespace
