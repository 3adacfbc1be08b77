// The multi-section grid: its rows and values, its layout on a headless surface, scrolling, the
// pager and what presses tell the listener.
#include "GridScreen.h"
#include "PrivateFontHome.h"
#include "WindowTestDriver.h"
#include "marlGridColumn.h"
#include "marlMultiGrid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

[[maybe_unused]] testing::Environment* const fontHome =
    testing::AddGlobalTestEnvironment(new PrivateFontHome);

const marlColor kBlue(0, 0, 128);
const marlColor kWhite(255, 255, 255);

struct Call {
    std::wstring kind;
    std::wstring name;
    std::wstring table;
    int tableId;
    int row;
};

class RecordingListener : public marlMultiGridListener {
public:
    int rowActionRequested(int, const marlString& action, const marlString& title, int tableId,
                           int row) override {
        calls.push_back({L"action", action.str(), title.str(), tableId, row});
        return 1;
    }
    int cellClicked(int, const marlString& column, const marlString& title, int tableId, int row) override {
        calls.push_back({L"cell", column.str(), title.str(), tableId, row});
        return 1;
    }
    std::vector<Call> calls;
};

// Row kinds of a section, one letter each: T title, H header, G gap, S totals, D data.
std::string kinds(const marlMultiGrid& grid, int section) {
    std::string out;
    for (const marlMultiGrid::Row& row : grid.getSections()[section].rows)
        out += row.title ? 'T' : row.columnHeader ? 'H' : row.gap ? 'G' : row.totals ? 'S' : 'D';
    return out;
}

marlString value(marlMultiGrid& grid, int table, int row, const wchar_t* name) {
    marlString text;
    grid.getValueAt(table, row, name, text);
    return text;
}

MouseEvent press(int x, int y, int clicks = 1) {
    MouseEvent event;
    event.setPosition(x, y);
    event.setClickCount(clicks);
    return event;
}

TEST(MultiGridTest, TablesColumnsAndRowsStandInTheirOrder) {
    marlMultiGrid grid;
    EXPECT_EQ(grid.addTable(0, L"Nowhere", 0, 0, 0, kBlue, kWhite), -1);
    const int left = grid.addSection(50);
    const int right = grid.addSection(50);
    const int sales = grid.addTable(left, L"Sales", 1, 1, 1, kBlue, kWhite);
    EXPECT_EQ(grid.addTable(left, L"SALES", 0, 0, 0, kBlue, kWhite), -1) << "titles differ only in case";
    const int otherSales = grid.addTable(right, L"sales", 0, 0, 0, kBlue, kWhite);
    EXPECT_NE(otherSales, -1);
    EXPECT_NE(otherSales, sales);
    EXPECT_EQ(kinds(grid, left), "T") << "the first table gets no gap row";

    const int r0 = grid.addRow(sales, 0, 0);
    EXPECT_EQ(r0, 1);
    EXPECT_EQ(grid.addColumn(sales, L"Date", 0, 30, 1, 0), 0);
    EXPECT_EQ(kinds(grid, left), "THD") << "the header goes above the rows already there";
    EXPECT_EQ(grid.addColumn(sales, L"DATE", 2, 99, 17, 1), 0) << "an existing name keeps its column";
    EXPECT_EQ(grid.getSections()[left].tables[0].columns[0].alignment, 0);
    EXPECT_EQ(grid.addColumn(sales, L"Amount", 2, 40, 18, 1), 1);
    EXPECT_EQ(grid.addColumn(sales, L"Tax", 2, 30, 18, 1), 2);
    EXPECT_EQ(kinds(grid, left), "THDS") << "one totals row whatever the totalled columns";
    EXPECT_EQ(grid.addRow(sales, 1, 0), 3) << "new rows go before the totals row";
    EXPECT_EQ(grid.addColumn(9999, L"X", 0, 1, 1, 0), -1);

    const int refunds = grid.addTable(left, L"Refunds", 0, 0, 0, kBlue, kWhite);
    grid.addColumn(refunds, L"Amount", 2, 100, 18, 0);
    grid.addRow(refunds, 0, 0);
    EXPECT_EQ(kinds(grid, left), "THDDSGTHD");
    int first = 0;
    int last = 0;
    ASSERT_EQ(grid.getRowRange(sales, first, last), 1);
    EXPECT_EQ(first, 2);
    EXPECT_EQ(last, 3);
    ASSERT_EQ(grid.getRowRange(refunds, first, last), 1);
    EXPECT_EQ(first, 8);
    EXPECT_EQ(last, 8);
    EXPECT_EQ(grid.getRowRange(otherSales, first, last), 0);
    EXPECT_EQ(first, -1);
    EXPECT_EQ(last, -1);
    int found = -7;
    EXPECT_EQ(grid.findRow(otherSales, L"Amount", L"1", found), 0);
    EXPECT_EQ(found, -7);
}

TEST(MultiGridTest, ValuesTotalsAndHiddenValues) {
    marlMultiGrid grid;
    grid.addSection(100);
    const int t = grid.addTable(0, L"Payments", 0, 0, 0, kBlue, kWhite);
    grid.addColumn(t, L"A", 0, 25, 1, 0);
    grid.addColumn(t, L"B", 0, 25, 1, 0);
    grid.addColumn(t, L"C", 0, 25, 1, 0);
    grid.addColumn(t, L"Total", 2, 25, 18, 1);
    const int r = grid.addRow(t, 0, 0);
    const int r2 = grid.addRow(t, 0, 0);
    const marlMultiGrid::Column& total = grid.getSections()[0].tables[0].columns[3];

    grid.setValueAt(t, r, L"total", L"5");
    EXPECT_EQ(grid.getSections()[0].rows[r].values.size(), 4u) << "columns 0 to 2 padded empty";
    EXPECT_EQ(value(grid, t, r, L"A"), marlString());
    grid.setValueAt(t, r, L"Total", L"8");
    grid.setValueAt(t, r2, L"Total", L"4.5");
    EXPECT_DOUBLE_EQ(total.total, 12.5);
    grid.setValueAt(t, r, L"RowID", L"77");
    grid.setValueAt(t, r, L"rowid", L"78");
    EXPECT_EQ(grid.getSections()[0].rows[r].extraValues.size(), 1u);
    EXPECT_EQ(value(grid, t, r, L"ROWID"), marlString(L"78"));
    int found = -1;
    EXPECT_EQ(grid.findRow(t, L"RowID", L"78", found), 1);
    EXPECT_EQ(found, r);
    EXPECT_EQ(grid.findRow(t, L"Total", L"4.5", found), 1);
    EXPECT_EQ(found, r2);
    EXPECT_EQ(grid.findRow(t, L"A", L"x", found), 0);

    // Title, header and totals rows hold nothing.
    for (int other : {0, 1, 4}) {
        grid.setValueAt(t, other, L"A", L"no");
        EXPECT_EQ(value(grid, t, other, L"A"), marlString()) << other;
    }
    EXPECT_DOUBLE_EQ(total.total, 12.5);
    grid.removeAllRows(t);
    EXPECT_EQ(kinds(grid, 0), "THS");
    EXPECT_DOUBLE_EQ(total.total, 0.0);
}

TEST(MultiGridTest, AddingARowKeepsTheSelectionOnItsRow) {
    GridScreen screen(400, 400);
    marlMultiGrid grid;
    grid.addSection(50);
    grid.addSection(50);
    const int a = grid.addTable(0, L"A", 0, 0, 0, kBlue, kWhite);
    const int b = grid.addTable(1, L"B", 0, 0, 0, kBlue, kWhite);
    grid.addColumn(a, L"X", 0, 1, 1, 0);
    grid.addColumn(b, L"X", 0, 1, 1, 0);
    grid.addRow(a, 0, 0);
    grid.addRow(a, 0, 0);
    grid.addRow(b, 0, 0);
    grid.paint(&screen.drawable(), marlRect(0, 0, 400, 400));
    const marlRect lower = grid.getSections()[0].rows[3].bounds;
    MouseEvent event = press(lower.getX() + 5, lower.getY() + 5);
    grid.mousePressed(event);
    ASSERT_EQ(grid.getSelectedRow(), 3);
    ASSERT_EQ(grid.getSelectedSection(), 0);
    grid.addRow(b, 0, 0);
    EXPECT_EQ(grid.getSelectedRow(), 3) << "another section leaves it";
    // Insert above the selection in the same section: a second table below does not move it,
    // a row of the same table inserted after it does not either, an earlier position does.
    const int c = grid.addTable(0, L"C", 0, 0, 0, kBlue, kWhite);
    grid.addColumn(c, L"X", 0, 1, 1, 0);
    grid.addRow(c, 0, 0);
    EXPECT_EQ(grid.getSelectedRow(), 3);
    marlMultiGrid top;
    top.addSection(1);
    const int t1 = top.addTable(0, L"T1", 0, 0, 0, kBlue, kWhite);
    top.addColumn(t1, L"X", 0, 1, 1, 0);
    const int t2 = top.addTable(0, L"T2", 0, 0, 0, kBlue, kWhite);
    top.addColumn(t2, L"X", 0, 1, 1, 0);
    top.addRow(t2, 0, 0);
    top.paint(&screen.drawable(), marlRect(0, 0, 400, 400));
    const marlRect t2row = top.getSections()[0].rows[5].bounds;
    MouseEvent select = press(t2row.getX() + 5, t2row.getY() + 5);
    top.mousePressed(select);
    ASSERT_EQ(top.getSelectedRow(), 5);
    EXPECT_EQ(top.addRow(t1, 0, 0), 2);
    EXPECT_EQ(top.getSelectedRow(), 6);
}

TEST(MultiGridTest, SectionsAndColumnsShareTheWidth) {
    GridScreen screen(401, 300);
    marlMultiGrid grid;
    grid.addSection(50);
    grid.addSection(50);
    const int t = grid.addTable(0, L"T", 0, 0, 0, kBlue, kWhite);
    grid.addColumn(t, L"A", 0, 30, 1, 0);
    grid.addColumn(t, L"B", 0, 70, 1, 0);
    grid.paint(&screen.drawable(), marlRect(0, 0, 401, 300));
    const auto& sections = grid.getSections();
    EXPECT_EQ(sections[0].bounds.getX(), 0);
    EXPECT_EQ(sections[0].bounds.getRight(), 199);
    EXPECT_EQ(sections[1].bounds.getX(), 200);
    EXPECT_EQ(sections[1].bounds.getRight(), 399);
    // Content from x 20 to 179 (160 wide): 30% is 48, the last column takes the rest to 179.
    const auto& columns = sections[0].tables[0].columns;
    EXPECT_EQ(columns[0].bounds.getX(), 20);
    EXPECT_EQ(columns[0].bounds.getWidth(), 48);
    EXPECT_EQ(columns[1].bounds.getX(), 68);
    EXPECT_EQ(columns[1].bounds.getWidth(), 179 - 68);
    EXPECT_EQ(grid.getPrintButton().getX(), 400 - 82);
}

// A station's store sales on a narrow dashboard: the code and the figures show whole, the
// description gives way and is cut short with "…", and so is a title too long for its bar; each
// text cut short is noted with its whole text for the pointer.
TEST(MultiGridTest, FiguresAndCodesShowWholeAndTextsGiveWay) {
    const wchar_t* const description = L"Energy Drink Zero Sugar Tropical Punch 16 oz Can";
    const wchar_t* const title = L"S T O R E   S A L E S   O F   T H E   W H O L E   D A Y";
    GridScreen screen(380, 300);
    marlMultiGrid grid;
    grid.addSection(100);
    const int t = grid.addTable(0, title, 1, 1, 1, kBlue, kWhite);
    grid.addColumn(t, L"POS Code", AlignLeft, 25, kGridMasked, 0);
    grid.addColumn(t, L"Description", AlignLeft, 35, kGridText, 0);
    grid.addColumn(t, L"Quantity", AlignRight, 20, kGridDecimal, 1);
    grid.addColumn(t, L"Amount", AlignRight, 20, kGridDecimal, 1);
    const int r = grid.addRow(t, 0, 1);
    grid.setValueAt(t, r, L"POS Code", L"0049000050103");
    grid.setValueAt(t, r, L"Description", description);
    grid.setValueAt(t, r, L"Quantity", L"627509");
    grid.setValueAt(t, r, L"Amount", L"1562498.75");
    std::vector<std::string> cut;
    std::vector<std::string> drawn;
    platform::DrawingContext::setClippedLineListener(
        [&cut](const std::string& text, int, int) { cut.push_back(text); });
    platform::DrawingContext::setDrawnLineListener(
        [&drawn](const platform::DrawingContext::DrawnLine& line) { drawn.push_back(line.text); });
    grid.paint(&screen.drawable(), marlRect(0, 0, 380, 300));
    platform::DrawingContext::setClippedLineListener(nullptr);
    platform::DrawingContext::setDrawnLineListener(nullptr);
    EXPECT_TRUE(cut.empty()) << cut.front();
    for (const char* whole : {" 0049000050103", "627509 ", "1562498.75 ", "627509.00 "})
        EXPECT_NE(std::find(drawn.begin(), drawn.end(), whole), drawn.end()) << whole;
    std::vector<std::wstring> elided;
    for (const marlMultiGrid::ElidedCell& cell : grid.getElidedCells())
        elided.push_back(cell.text.str());
    EXPECT_EQ(elided, (std::vector<std::wstring>{title, L"Description", description}));
    int shortened = 0;
    for (const std::string& text : drawn)
        shortened += text.find("\u2026") != std::string::npos;
    EXPECT_EQ(shortened, 3);
}

class MultiGridPagerTest : public testing::Test {
protected:
    void SetUp() override {
        m_grid.addSection(100);
        m_table = m_grid.addTable(0, L"Rows", 0, 0, 0, kBlue, kWhite);
        // 25 rows in all: the title row and 24 data rows (no columns, so no header row).
        for (int i = 0; i < 24; ++i)
            m_grid.addRow(m_table, 0, 0);
        paint();
        // An area that fits exactly 10 rows.
        const int lineHeight = m_grid.getSections()[0].rows[0].bounds.getHeight();
        m_height = 20 + 10 * lineHeight + lineHeight + 24;
        paint();
    }
    void paint() { m_grid.paint(&m_screen.drawable(), marlRect(0, 0, 600, m_height)); }
    void pressButton(int index) {
        const marlRect& b = m_grid.getPagerButton(index);
        MouseEvent event = press(b.getX() + 2, b.getY() + 2);
        m_grid.mousePressed(event);
        paint();
    }
    GridScreen m_screen{600, 600};
    marlMultiGrid m_grid;
    int m_table = 0;
    int m_height = 400;
};

TEST_F(MultiGridPagerTest, PagesArrowsAndKeys) {
    ASSERT_EQ(m_grid.getPageRows(), 10);
    ASSERT_EQ(m_grid.getMaxRowCount(), 25);
    EXPECT_EQ(m_grid.getLastVisibleRow(), 9);
    EXPECT_EQ(m_grid.getUpArrow().getWidth(), 0) << "only the down arrow at the start";
    EXPECT_EQ(m_grid.getDownArrow().getX(), 599 - 32);
    pressButton(2);
    EXPECT_EQ(m_grid.getFirstVisibleRow(), 10);
    EXPECT_EQ(m_grid.getDownArrow().getX(), 599 - 32);
    EXPECT_EQ(m_grid.getUpArrow().getX(), 599 - 32 - 31);
    pressButton(3);
    EXPECT_EQ(m_grid.getFirstVisibleRow(), 15);
    EXPECT_EQ(m_grid.getDownArrow().getWidth(), 0);
    pressButton(1);
    EXPECT_EQ(m_grid.getFirstVisibleRow(), 5);
    pressButton(0);
    EXPECT_EQ(m_grid.getFirstVisibleRow(), 0);

    KeyEvent key;
    MouseEvent wheel;
    wheel.setWheelDelta(-360);
    m_grid.mouseWheel(wheel);
    EXPECT_EQ(m_grid.getFirstVisibleRow(), 1) << "one row a wheel event";
    m_grid.keyArrowUp(key);
    m_grid.keyArrowUp(key);
    EXPECT_EQ(m_grid.getFirstVisibleRow(), 0);
    paint();
    m_grid.keyEnd(key);
    EXPECT_EQ(m_grid.getFirstVisibleRow(), 15);

    // With every row on one page there is no pager, and its old places do nothing.
    const marlRect oldNext = m_grid.getPagerButton(2);
    m_grid.removeAllRows(m_table);
    m_grid.addRow(m_table, 0, 0);
    paint();
    EXPECT_EQ(m_grid.getPagerButton(2).getWidth(), 0);
    MouseEvent event = press(oldNext.getX() + 2, oldNext.getY() + 2);
    m_grid.mousePressed(event);
    EXPECT_EQ(m_grid.getFirstVisibleRow(), 0);
}

class MultiGridPressTest : public testing::Test {
protected:
    void SetUp() override {
        m_grid.setListener(&m_listener);
        m_grid.addSection(50);
        m_grid.addSection(50);
        m_fuel = m_grid.addTable(0, L"Fuel", 1, 1, 1, kBlue, kWhite);
        m_grid.addColumn(m_fuel, L"Gallons", 2, 50, 18, 1);
        m_grid.addColumn(m_fuel, L"Void", 4, 50, 17, 0);
        m_grid.addRow(m_fuel, 0, 1);
        m_grid.addRow(m_fuel, 1, 0);
        m_store = m_grid.addTable(1, L"Store", 0, 0, 0, kBlue, kWhite);
        m_grid.addColumn(m_store, L"Amount", 2, 100, 18, 0);
        m_grid.addRow(m_store, 0, 0);
        m_grid.addRow(m_store, 0, 0);
        m_grid.addRow(m_store, 0, 0);
        paint();
    }
    void paint() { m_grid.paint(&m_screen.drawable(), marlRect(0, 0, 600, 400)); }
    const marlMultiGrid::Row& row(int section, int r) const { return m_grid.getSections()[section].rows[r]; }
    const marlMultiGrid::Table& table(int section) const { return m_grid.getSections()[section].tables[0]; }
    void pressIn(const marlRect& r, int clicks = 1, int dx = 3) {
        MouseEvent event = press(r.getX() + dx, r.getY() + r.getHeight() / 2, clicks);
        m_grid.mousePressed(event);
        paint();
    }
    GridScreen m_screen{600, 400};
    marlMultiGrid m_grid;
    RecordingListener m_listener;
    int m_fuel = 0;
    int m_store = 0;
};

TEST_F(MultiGridPressTest, ButtonsCellsAndDoubleClicks) {
    // Fuel rows: 0 title, 1 header, 2 and 3 data, 4 totals.
    EXPECT_EQ(table(0).editBounds.getRight(), row(0, 0).bounds.getRight() - 1);
    EXPECT_EQ(table(0).addBounds.getX(), table(0).editBounds.getX() - 1 - 50);
    const marlRect gallons(table(0).columns[0].bounds.getX(), row(0, 2).bounds.getY(), 10,
                           row(0, 2).bounds.getHeight());
    const marlRect voidCell(table(0).columns[1].bounds.getX(), row(0, 3).bounds.getY(), 10,
                            row(0, 3).bounds.getHeight());

    pressIn(table(0).addBounds);
    pressIn(gallons);
    EXPECT_EQ(m_grid.getSelectedRow(), 2);
    pressIn(voidCell);
    EXPECT_EQ(m_grid.getSelectedRow(), 3) << "a row without action buttons still reports";
    pressIn(table(0).editBounds);
    pressIn(voidCell, 2);
    pressIn(row(1, 3).bounds, 2);
    EXPECT_EQ(m_grid.getSelectedRow(), 3);
    EXPECT_EQ(m_grid.getSelectedSection(), 1);
    pressIn(row(0, 4).bounds);
    pressIn(row(0, 1).bounds);
    EXPECT_EQ(m_grid.getSelectedSection(), 1) << "totals and header rows do not select";

    const std::vector<Call> expected = {
        {L"action", L"Add", L"Fuel", m_fuel, -1},
        {L"cell", L"Void", L"Fuel", m_fuel, 3},
        {L"action", L"Edit", L"Fuel", m_fuel, 3},
        {L"action", L"Edit", L"Fuel", m_fuel, 3},
    };
    ASSERT_EQ(m_listener.calls.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(m_listener.calls[i].kind, expected[i].kind) << i;
        EXPECT_EQ(m_listener.calls[i].name, expected[i].name) << i;
        EXPECT_EQ(m_listener.calls[i].table, expected[i].table) << i;
        EXPECT_EQ(m_listener.calls[i].tableId, expected[i].tableId) << i;
        EXPECT_EQ(m_listener.calls[i].row, expected[i].row) << i;
    }
}

TEST_F(MultiGridPressTest, EditWithoutASelectionInTheTableSaysNothingSelected) {
    WindowTestDriver driver;
    pressIn(row(1, 2).bounds);
    ASSERT_EQ(m_grid.getSelectedSection(), 1);
    driver.answerNextMessageBox(platform::MessageBoxAnswer::Ok);
    pressIn(table(0).editBounds);
    ASSERT_NE(driver.lastPrompt(), nullptr);
    EXPECT_EQ(driver.lastPrompt()->text, L"Please select the item you wish to edit");
    EXPECT_EQ(driver.lastPrompt()->caption, L"Nothing selected");
    EXPECT_EQ(driver.lastPrompt()->owner, 0u);
    EXPECT_TRUE(m_listener.calls.empty());

    // Without a listener the Add button does nothing at all.
    m_grid.setListener(nullptr);
    pressIn(table(0).addBounds);
    EXPECT_TRUE(m_listener.calls.empty());
}

TEST_F(MultiGridPressTest, RowColoursFollowTheirKind) {
    // The selected plain row takes the accent, a shaded one stays grey, totals are dark.
    pressIn(row(0, 3).bounds);
    const marlRect shaded = row(0, 3).bounds;
    EXPECT_TRUE(
        m_screen.is(shaded.getX() + 2, shaded.getY() + shaded.getHeight() / 2, marlColor(241, 241, 241)));
    const marlRect totals = row(0, 4).bounds;
    EXPECT_TRUE(
        m_screen.is(totals.getX() + 2, totals.getY() + totals.getHeight() / 2, marlColor(72, 72, 72)));
    const marlRect title = row(0, 0).bounds;
    EXPECT_TRUE(m_screen.is(title.getX() + 2, title.getY() + title.getHeight() / 2, kBlue));
}

} // namespace
