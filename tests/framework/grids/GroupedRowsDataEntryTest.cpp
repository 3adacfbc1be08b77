// The grouped-row entry grid: its tree of rows, cells and properties, typing with the replace
// flag, Tab and arrows between editable cells, and painting, on a headless surface.
#include "GridScreen.h"
#include "PrivateFontHome.h"
#include "marlGroupedRowsDataEntry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Drives the grouped-row grid by calling its key and mouse methods directly, then checks its rows,
// its selection and the changes it reports. Painting comes before any click, since only the paint
// call tells the grid its area and clicks are aimed with the resulting row and column rectangles.
// Rows have two numberings: ids count from 1 in the order added, while selection and getRows() use
// the index in display order. The environment registered here is set up by GoogleTest before the
// first test and is owned by it.
[[maybe_unused]] testing::Environment* const fontHome =
    testing::AddGlobalTestEnvironment(new PrivateFontHome);

const marlColor kGroup(200, 220, 240);
const marlColor kData(255, 255, 255);
const marlColor kText(0, 0, 0);

class ChangeLog : public marlDataChangeHandler {
public:
    // One entry per reported change, such as "Gross 2 0": the event's text, its row and its
    // column.
    void dataChanged(ChangeEvent& e) override {
        entries.push_back(e.getText1().str() + L" " + std::to_wstring(e.getRow()) + L" " +
                          std::to_wstring(e.getColumn()));
    }
    std::vector<std::wstring> entries;
};

// Flattens the tree to key and level in display order, so "A0B1" is A at the top with B one level
// below it.
std::wstring order(const marlGroupedRowsDataEntry& grid) {
    std::wstring out;
    for (const auto& row : grid.getRows())
        out += row.key.str() + std::to_wstring(row.level);
    return out;
}

TEST(GroupedRowsDataEntryTest, RowsFormATree) {
    marlGroupedRowsDataEntry grid;
    const int a = grid.addRow(L"A", L"Invoice A", 0, kGroup, kText);
    const int b = grid.addRow(L"B", L"Regular", a, kData, kText);
    grid.addRow(L"C", L"Diesel", a, kData, kText);
    grid.addRow(L"D", L"Premium", b, kData, kText);
    // No row has the id 999, so the row lands at the top level, just as with parent 0.
    grid.addRow(L"E", L"Orphan", 999, kData, kText);
    EXPECT_EQ(order(grid), L"A0B1D2C1E0");
    EXPECT_EQ(grid.getRows()[0].hasChildren, 1);
    EXPECT_EQ(grid.getRows()[1].hasChildren, 1);
    // The 42 must be gone afterwards: the list is replaced, not added to. Rows without children
    // count as data rows and come in display order, so D (4) stands before C (3), and the
    // childless E (5) is included.
    std::vector<int> ids = {42};
    grid.getDataRowIds(ids);
    EXPECT_EQ(ids, (std::vector<int>{4, 3, 5}));
    int id = 0;
    ASSERT_EQ(grid.findRowIdByKey(L"c", id), 1);
    EXPECT_EQ(id, 3);
    EXPECT_EQ(grid.findRowIdByKey(L"none", id), 0);

    // The break tag splits the caption into lines, in capitals here and in small letters in the
    // fixture below. An empty caption still gives one line.
    grid.addColumn(L"Gross", L"Gross<BR>Volume", 1, 6, 100);
    grid.addColumn(L"Net", L"", 0, 6, 100);
    EXPECT_EQ(grid.getColumns()[0].captionLines.size(), 2u);
    EXPECT_EQ(grid.getColumns()[0].captionLines[1].str(), L"Volume");
    EXPECT_EQ(grid.getColumns()[1].captionLines.size(), 1u);
    EXPECT_EQ(grid.setCellValueByKey(3, L"NET", L"12.5"), 1);
    EXPECT_EQ(grid.setCellValue(1, 0, L"1"), 0) << "a group row has no cells";
    EXPECT_EQ(grid.setCellValue(3, 2, L"1"), 0);
    EXPECT_EQ(grid.setCellValueByKey(3, L"Tax", L"1"), 0);
    marlString key, caption, text;
    ASSERT_EQ(grid.getCellInfo(3, L"net", key, caption, text), 1);
    EXPECT_EQ(key.str(), L"C");
    EXPECT_EQ(caption.str(), L"Diesel");
    EXPECT_EQ(text.str(), L"12.5");
    EXPECT_EQ(grid.addRowProperty(3, L"RecordId", L"77"), 1);
    EXPECT_EQ(grid.addRowProperty(99, L"RecordId", L"77"), 0);
    marlString value;
    ASSERT_EQ(grid.getRowProperty(3, L"recordid", value), 1);
    EXPECT_EQ(value.str(), L"77");
    EXPECT_EQ(grid.getRowProperty(3, L"Other", value), 0);

    // setSelectedCell refuses what cannot be typed into.
    EXPECT_EQ(grid.setSelectedCell(2, 1), 0) << "not editable";
    EXPECT_EQ(grid.setSelectedCell(9, 0), 0);
    EXPECT_EQ(grid.setSelectedCell(-1, 0), 0);
    // Index 2 is D, a data row, and column 0 is editable. Selecting by call also sets the replace
    // flag, so the next key would overwrite the value.
    EXPECT_EQ(grid.setSelectedCell(2, 0), 1);
    EXPECT_EQ(grid.getReplaceFlag(), 1);
}

// A painted grid with two groups, where only columns 0 and 2 can be edited. Ids here are one more
// than indexes: Regular is index 1 and id 2.
class GroupedRowsEntryTest : public testing::Test {
protected:
    // Rows: 0 group, 1 and 2 data, 3 group, 4 data.
    void SetUp() override {
        m_grid.setDataChangeHandler(&m_log);
        m_grid.setCaption(L"Fuel Purchases");
        m_grid.addColumn(L"Gross", L"Gross<br>Volume", 1, 6, 100);
        m_grid.addColumn(L"Cost", L"Net Cost/<br>Gallon", 0, 6, 100);
        m_grid.addColumn(L"Tax", L"Tax", 1, 6, 100);
        const int first = m_grid.addRow(L"INV1", L"Invoice 1", 0, kGroup, kText);
        m_grid.addRow(L"R", L"Regular", first, kData, kText);
        m_grid.addRow(L"D", L"Diesel", first, kData, kText);
        const int second = m_grid.addRow(L"INV2", L"Invoice 2", 0, kGroup, kText);
        m_grid.addRow(L"P", L"Premium", second, kData, kText);
        paint();
    }
    void paint() { m_grid.paint(&m_screen.drawable(), marlRect(0, 0, 900, 400)); }
    void type(const std::wstring& text) {
        for (wchar_t c : text) {
            KeyEvent key;
            key.setKeyCode(c);
            m_grid.keyTyped(key);
        }
    }
    // Returns what keyTab returns: 1 when the selection moved, 0 when there was no further cell.
    int tab(bool shift = false) {
        KeyEvent key;
        key.setShiftDown(shift);
        return m_grid.keyTab(key);
    }
    // Aims 5 pixels inside the column's left edge and at the middle of the row's height, using the
    // rectangles of the last paint. It paints again so that the next click finds current ones.
    void clickCell(int row, int column) {
        MouseEvent event;
        const marlRect& r = m_grid.getRows()[row].rect;
        event.setPosition(m_grid.getColumns()[column].rect.getX() + 5, r.getY() + r.getHeight() / 2);
        event.setClickCount(1);
        m_grid.mousePressed(event);
        paint();
    }
    std::wstring cell(int row, int column) const { return m_grid.getRows()[row].cells[column].str(); }
    GridScreen m_screen{900, 400};
    marlGroupedRowsDataEntry m_grid;
    ChangeLog m_log;
    KeyEvent m_key;
};

TEST_F(GroupedRowsEntryTest, ColumnsStandAtTheRightAtTheirMaximumWidth) {
    const auto& columns = m_grid.getColumns();
    // The 900 pixel area less a margin of 5 and one more pixel puts the right edge at 894.
    EXPECT_EQ(columns[2].rect.getRight(), 900 - 5 - 1);
    for (const auto& column : columns)
        EXPECT_EQ(column.width, 100);
    EXPECT_EQ(columns[1].rect.getRight(), columns[2].rect.getX() - 11);
    EXPECT_EQ(m_grid.getRows()[1].rect.getX(), 5 + 20) << "indented by level";
    EXPECT_EQ(m_grid.getLastVisibleRow(), 4);
}

TEST_F(GroupedRowsEntryTest, TypingReplacesThenExtends) {
    m_grid.setCellValue(2, 0, L"33");
    clickCell(1, 0);
    EXPECT_EQ(m_grid.getReplaceFlag(), 1);
    // The 7 replaces whatever the cell held and ends the replacing, so 5 and the point are added
    // to give "75.". The second point and the x are refused. Three accepted keys make three log
    // entries, and the setCellValue call above adds none.
    type(L"7");
    type(L"5.");
    type(L".x");
    EXPECT_EQ(cell(1, 0), L"75.");
    EXPECT_EQ(m_log.entries, (std::vector<std::wstring>{L"Gross 2 0", L"Gross 2 0", L"Gross 2 0"}))
        << "the row id, not the index; a refused point or letter raises nothing";
    clickCell(1, 0);
    EXPECT_EQ(m_grid.getReplaceFlag(), 0) << "a press on the selected cell extends it";
    clickCell(1, 1);
    EXPECT_EQ(m_grid.getSelectedColumn(), 0) << "the cost column is not editable";

    // With the replace flag set Delete empties; after a digit only Backspace changes it.
    clickCell(2, 0);
    m_grid.keyDelete(m_key);
    EXPECT_EQ(cell(2, 0), L"");
    type(L"4");
    type(L"2");
    m_grid.keyDelete(m_key);
    EXPECT_EQ(cell(2, 0), L"42");
    m_grid.keyBackspace(m_key);
    EXPECT_EQ(cell(2, 0), L"4");
    // Selecting by call sets the flag again even on the cell already selected, where a press would
    // clear it. The arrow then clears it, so the 1 is added after the 4 instead of replacing it.
    m_grid.setSelectedCell(2, 0);
    m_grid.keyArrowLeft(m_key);
    type(L"1");
    EXPECT_EQ(cell(2, 0), L"41") << "the arrow ended the replace";
}

TEST_F(GroupedRowsEntryTest, TabAndArrowsMoveBetweenEditableCells) {
    // The editable cells in order are (1,0), (1,2), (2,0), (2,2), (4,0) and (4,2). Five Tabs reach
    // the last one and the sixth returns 0.
    ASSERT_EQ(m_grid.setSelectedCell(1, 0), 1);
    EXPECT_EQ(tab(), 1);
    EXPECT_EQ(m_grid.getSelectedColumn(), 2) << "the cost column is skipped";
    EXPECT_EQ(tab(), 1);
    EXPECT_EQ(m_grid.getSelectedRow(), 2);
    EXPECT_EQ(m_grid.getSelectedColumn(), 0);
    tab();
    EXPECT_EQ(tab(), 1);
    EXPECT_EQ(m_grid.getSelectedRow(), 4) << "the group row is skipped";
    tab();
    EXPECT_EQ(tab(), 0) << "nothing after the last cell";
    ASSERT_EQ(m_grid.setSelectedCell(4, 0), 1);
    EXPECT_EQ(tab(true), 1);
    EXPECT_EQ(m_grid.getSelectedRow(), 2);
    EXPECT_EQ(m_grid.getSelectedColumn(), 2);

    m_grid.keyArrowUp(m_key);
    EXPECT_EQ(m_grid.getSelectedRow(), 1);
    // The first press goes from row 1 to 2, the second over the group at 3 to row 4.
    m_grid.keyArrowDown(m_key);
    m_grid.keyArrowDown(m_key);
    EXPECT_EQ(m_grid.getSelectedRow(), 4);
    m_grid.keyArrowDown(m_key);
    EXPECT_EQ(m_grid.getSelectedRow(), 4) << "the last data row scrolls instead";
    // From the first editable cell a Tab would return 1, so the 0 shows that Home does not select
    // that cell.
    m_grid.keyHome(m_key);
    EXPECT_EQ(tab(), 0);
}

TEST(GroupedRowsDataEntryPaintTest, WithoutColumnsOnlyCaptionsArePainted) {
    GridScreen screen(400, 300);
    marlGroupedRowsDataEntry grid;
    grid.setCaption(L"Fuel Purchases");
    const int group = grid.addRow(L"G", L"Invoice", 0, kGroup, kText);
    // The row gets a colour of its own because kData is white, like the untouched surface, and
    // would match even if nothing had been painted.
    grid.addRow(L"R", L"Regular", group, marlColor(250, 240, 200), kText);
    grid.paint(&screen.drawable(), marlRect(0, 0, 400, 300));
    ASSERT_EQ(grid.getLastVisibleRow(), 1);
    EXPECT_EQ(grid.getHeaderBand().getHeight(), 0);
    const marlRect& row = grid.getRows()[1].rect;
    // Looks 3 pixels in from the right edge, to show that the row's background reaches across the
    // full width.
    EXPECT_TRUE(screen.is(row.getRight() - 3, row.getY() + row.getHeight() / 2, marlColor(250, 240, 200)));
}

} // namespace
