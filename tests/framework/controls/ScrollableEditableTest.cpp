/*
 * Checks how an editable, scrolling cell list handles editing, scrolling, tabbing, check cells and
 * drop-down choices. CellList supplies the rows, the cell geometry and the answers the base class
 * asks for, and it logs writes and selection moves so that a test can compare them. The fixture
 * shows the list in a frame above a second text field, and the driver sends it keys and clicks.
 * Tests then read the log, the stored rows or the editor state. The base class holds the
 * selection, the scroll position and the open editor, so each step in a test starts from where the
 * previous one left them.
 */
#include "ControlFixtures.h"
#include "Windowing.h"
#include "marlScrollableEditableComponent.h"
#include "marlTextField.h"

#include <gtest/gtest.h>

#include <array>

namespace vk = platform::vk;

namespace {

// Rows of a text cell, a choice cell and a check cell, 24 pixels high; the columns lie where
// the test puts them.
class CellList : public marlScrollableEditableComponent {
public:
    // The offset counts from the list's left edge. In these tests kind 1 is the text cell, 2 the
    // choice cell and 4 the check cell.
    struct Column {
        int offset;
        int width;
        int kind;
    };
    // Not const, because the drop-down test shifts the choice column to reach the right edge.
    std::vector<Column> columns{{0, 100, 1}, {100, 80, 2}, {180, 40, 4}};
    std::vector<std::array<std::wstring, 3>> rows;
    std::vector<marlProperty> choices{
        {L"A", L"Alpha"}, {L"B", L"Bravo"}, {L"C", L"Charlie"}, {L"D", L"Delta"}};
    // One entry per setCellValue call in the form "row,column=value", so a needless write shows up
    // even when it stores the same text.
    std::vector<std::wstring> writes;
    std::vector<std::pair<int, int>> moves;
    int doubleClicks = 0;
    static constexpr int kRowHeight = 24;

    explicit CellList(int count) {
        for (int i = 0; i < count; ++i)
            rows.push_back({L"row" + std::to_wstring(i), L"A", L"N"});
    }
    int getItemCount() override { return static_cast<int>(rows.size()); }
    int getVisibleRowCount() override { return getHeight() / kRowHeight; }
    int getColumnCount() override { return static_cast<int>(columns.size()); }
    // The bounds test has to come first: integer division rounds toward zero, so a point 5 pixels
    // above the list would otherwise count as the first visible row. With row 4 on top, a point 60
    // pixels down gives 4 + 60 / 24 = row 6. Space below the last row gives -1.
    int itemAtPoint(int x, int y) override {
        if (!getBounds().contains(x, y))
            return -1;
        const int row = getFirstVisibleIndex() + (y - getY()) / kRowHeight;
        return row < getItemCount() ? row : -1;
    }
    // Ranges include their left edge but not their right one, so x offset 100 belongs to column 1,
    // not column 0. If columns overlapped, the lower index would win.
    int hitTestEditor(int x, int y) override {
        for (size_t c = 0; c < columns.size(); ++c)
            if (x >= getX() + columns[c].offset && x < getX() + columns[c].offset + columns[c].width &&
                getBounds().contains(x, y))
                return static_cast<int>(c);
        return -1;
    }
    // Rejects negative indexes before the callers cast them to size_t, where -1 would turn into a
    // huge index.
    bool exists(int row, int column) const {
        return row >= 0 && row < static_cast<int>(rows.size()) && column >= 0 &&
               column < static_cast<int>(columns.size());
    }
    int getEditorInfo(int row, int column, int& editable, int& kind, marlString& info) override {
        if (!exists(row, column))
            return 0;
        editable = 1;
        kind = columns[static_cast<size_t>(column)].kind;
        info = marlString();
        return 1;
    }
    int getChoices(int, int, std::vector<marlProperty>& out) override {
        out = choices;
        return 1;
    }
    int getCheckValues(int, int, marlString& on, marlString& off) override {
        on = L"Y";
        off = L"N";
        return 1;
    }
    // Answers 0 for a row that is scrolled out of view, so only rows on the current page have a
    // rectangle. With row 4 on top and six rows showing, row 5 lies 24 pixels below the list's top
    // and row 10 has no rectangle.
    int getCellRect(int row, int column, marlRect& rect) override {
        const int page = getVisibleRowCount();
        if (!exists(row, column) || row < getFirstVisibleIndex() || row >= getFirstVisibleIndex() + page)
            return 0;
        const Column& c = columns[static_cast<size_t>(column)];
        rect = marlRect(getX() + c.offset, getY() + (row - getFirstVisibleIndex()) * kRowHeight, c.width,
                        kRowHeight);
        return 1;
    }
    int setCellValue(int row, int column, const marlString& value) override {
        rows[static_cast<size_t>(row)][static_cast<size_t>(column)] = value.str();
        writes.push_back(std::to_wstring(row) + L"," + std::to_wstring(column) + L"=" + value.str());
        return 1;
    }
    int getCellValue(int row, int column, marlString& value) override {
        if (!exists(row, column))
            return 0;
        value = marlString(rows[static_cast<size_t>(row)][static_cast<size_t>(column)]);
        return 1;
    }
    void paintRows(marlDrawable*, const marlRect&) override {}
    void selectionMoved(int oldRow, int newRow) override { moves.emplace_back(oldRow, newRow); }
    void itemDoubleClicked(MouseEvent&, int) override { ++doubleClicks; }
};

// The driver is declared first and so destroyed last, after the frame and the controls. The
// fixture owns the list and the text field; the panel is only handed their addresses.
struct ScrollableEditableTest : ::testing::Test {
    WindowTestDriver driver;
    FormFrame frame;
    CellList list{10};
    marlTextField other;

    void SetUp() override {
        // Set before showFrame, since the frame calls it to fill its content panel. The first
        // panel row is 6 * 24 = 144 pixels high, which gives the page of six rows that the
        // scrolling tests count on.
        frame.onCreated = [&](FormFrame& f) {
            marlTablePanel* panel = f.getContentPanel();
            panel->setMargins(10, 10, 10, 10);
            panel->addColumn(400, -1);
            panel->addColumn(marlTablePanel::FILL, -1);
            panel->addRow(6 * CellList::kRowHeight, -1);
            panel->addRow(30, -1);
            panel->addRow(marlTablePanel::FILL, -1);
            panel->addComponent(&list, 0, 0, 1, 1, -1);
            panel->addComponent(&other, 0, 1, 1, 1, -1);
        };
        ASSERT_EQ(frame.showFrame(), 1);
        driver.pump();
        // Going by way of the text field gives the list a real focus change even if it already had
        // the focus.
        frame.setFocusTo(&other);
        frame.setFocusTo(&list);
        driver.pump();
        // A known text, so that a copy that did nothing can be told from one that worked.
        setClipboard(L"<nothing>");
    }
    void key(int virtualKey, bool ctrl = false, bool shift = false) {
        driver.pressKey(virtualKey, ctrl, shift);
    }
    // The cell must be in view, or getCellRect answers 0. A failed ASSERT here leaves only this
    // helper; the test itself goes on.
    void clickCell(int row, int column) {
        marlRect cell;
        ASSERT_TRUE(list.getCellRect(row, column, cell));
        driver.clickAt(&frame, cell.getX() + 5, cell.getY() + cell.getHeight() / 2);
    }
};

TEST_F(ScrollableEditableTest, AnEditIsWrittenWhenTheSelectionMovesAndACaseOnlyEditToo) {
    clickCell(0, 0);
    ASSERT_TRUE(list.getEditor().editing);
    // Deletes the four letters of "row0" and types them in capitals, so the new text differs from
    // the old one in case alone.
    key(vk::End);
    for (int i = 0; i < 4; ++i)
        key(vk::Back);
    driver.typeText(L"ROW0");
    key(vk::Return); // keeps the editor open and writes nothing
    EXPECT_TRUE(list.writes.empty());
    key(vk::Down);
    EXPECT_EQ(list.writes, std::vector<std::wstring>{L"0,0=ROW0"});
    EXPECT_EQ(list.moves, (std::vector<std::pair<int, int>>{{0, 1}}));
    key(vk::Up); // unchanged: nothing written
    EXPECT_EQ(list.writes.size(), 1u);
    key(vk::End);
    driver.typeText(L"x");
    frame.setFocusTo(&other); // leaving commits
    EXPECT_EQ(list.writes.back(), L"0,0=ROW0x");
}

TEST_F(ScrollableEditableTest, ThePopupWorksOnTheEditorTextAndWritesAtOnce) {
    clickCell(2, 0);
    key(vk::End);
    driver.typeText(L"!");
    driver.chooseNextPopupItem(2024); // Copy takes what the editor shows
    driver.rightClick(&list);
    EXPECT_EQ(clipboard(), L"row2!");
    // Choosing Copy has already written the pending edit, without any move of the selection.
    EXPECT_EQ(list.writes, std::vector<std::wstring>{L"2,0=row2!"});
    setClipboard(L"pasted");
    driver.chooseNextPopupItem(2026);
    driver.rightClick(&list);
    EXPECT_EQ(list.rows[2][0], L"pasted");
    EXPECT_EQ(list.getEditor().text.str(), L"pasted");
    key(vk::Down); // the opening value moved with the paste: no stale write
    EXPECT_EQ(list.writes.size(), 2u);
    EXPECT_EQ(list.rows[2][0], L"pasted");
}

TEST_F(ScrollableEditableTest, RowMovesStayWithinTheRows) {
    key(vk::Up);
    EXPECT_EQ(list.getSelectedIndex(), 0);
    EXPECT_TRUE(list.moves.empty());
    key(vk::End, true);
    EXPECT_EQ(list.getSelectedIndex(), 9);
    // Ten rows less a page of six puts row 4 on top.
    EXPECT_EQ(list.getFirstVisibleIndex(), 4);
    key(vk::Down);
    key(vk::Next);
    EXPECT_EQ(list.getSelectedIndex(), 9);
    key(vk::Home, true);
    EXPECT_EQ(list.getSelectedIndex(), 0);
    EXPECT_EQ(list.getFirstVisibleIndex(), 0);
    key(vk::Next);
    EXPECT_EQ(list.getSelectedIndex(), 6);
    // Row 6 is the seventh row, so the page moves by just one to show it.
    EXPECT_EQ(list.getFirstVisibleIndex(), 1);

    // Before any paint the visible range is empty; Down still stops at the last row.
    CellList unpainted(3);
    KeyEvent down;
    for (int i = 0; i < 6; ++i)
        unpainted.keyArrowDown(down);
    EXPECT_EQ(unpainted.getSelectedIndex(), 2);
}

TEST_F(ScrollableEditableTest, TabAnswersZeroOffEitherEnd) {
    KeyEvent tab;
    KeyEvent backTab;
    backTab.setShiftDown(true);
    EXPECT_EQ(list.keyTab(backTab), 0); // column -1 of row 0
    EXPECT_EQ(list.keyTab(tab), 1);
    EXPECT_EQ(list.getSelectedColumn(), 0);
    // Shift+Tab in column 0 of the first row is refused and leaves the column alone, so the two
    // Tabs below go from 0 to 2.
    EXPECT_EQ(list.keyTab(backTab), 0);
    list.scrollToLine(9);
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(list.keyTab(tab), 1);
    EXPECT_EQ(list.getSelectedColumn(), 2);
    EXPECT_EQ(list.keyTab(tab), 0);
    EXPECT_EQ(list.getSelectedIndex(), 9);
}

TEST_F(ScrollableEditableTest, ACheckCellTogglesOnPressAndTwiceOnADoubleClick) {
    clickCell(1, 2);
    EXPECT_EQ(list.rows[1][2], L"Y");
    marlRect cell;
    ASSERT_TRUE(list.getCellRect(1, 2, cell));
    // The two presses of a double click toggle Y to N and back to Y, so the value ends unchanged
    // while the double click is still reported once.
    platform::headless::doubleClick(frame.getHandle(), cell.getX() + 5, cell.getY() + 5);
    driver.pump();
    EXPECT_EQ(list.rows[1][2], L"Y");
    EXPECT_EQ(list.doubleClicks, 1);
    driver.typeText(L" ");
    EXPECT_EQ(list.rows[1][2], L"N");
}

TEST_F(ScrollableEditableTest, AChoiceListShowsThreeRowsAndTakesEnterOrAClick) {
    clickCell(0, 1);
    ASSERT_TRUE(list.getEditor().listOpen);
    EXPECT_EQ(list.getEditor().choiceBoxes.size(), 3u);
    key(vk::Down);
    key(vk::Down);
    key(vk::Down); // scrolls to the fourth choice
    EXPECT_EQ(list.getEditor().highlightedChoice, 3);
    // With three rows shown, highlighting index 3 needs index 1 on top.
    EXPECT_EQ(list.getEditor().firstShownChoice, 1);
    key(vk::Return);
    EXPECT_EQ(list.rows[0][1], L"D");
    EXPECT_FALSE(list.getEditor().listOpen);
    key(vk::F4);
    ASSERT_TRUE(list.getEditor().listOpen);
    // Copied, not referenced, because the click closes the list that the boxes belong to. The list
    // opens scrolled to the stored D, so its first box is B.
    const marlRect box = list.getEditor().choiceBoxes[0].rect;
    driver.clickAt(&frame, box.getX() + 10, box.getY() + 5);
    EXPECT_EQ(list.rows[0][1], L"B");
}

TEST_F(ScrollableEditableTest, TheDropDownIsAtLeast200WideAndOpensWhereItHasRoom) {
    struct Case {
        const char* name;
        int offset;
        int row;
        size_t choiceCount;
        marlRect expected; // relative to the list's corner
    };
    // The cell is 80 wide and the list 200. At offset 310 the cell ends at 390, so the list starts
    // at 390 - 1 - 200 = 189. Under row 5 it would reach past the form's room, so it ends one
    // pixel above the cell top at 120.
    const Case cases[] = {
        {"below a narrow cell, widened to 200", 100, 0, 4, marlRect(100, 25, 200, 72)},
        {"at the right edge, ending a pixel left of the cell's end", 310, 0, 4, marlRect(189, 25, 200, 72)},
        {"near the bottom, above the cell", 100, 5, 4, marlRect(100, 120 - 72 - 1, 200, 72)},
        {"one row for one choice", 100, 0, 1, marlRect(100, 25, 200, 24)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        list.columns[1].offset = c.offset;
        // Shrinks the choices for the last case. They are not refilled with the original entries,
        // so the one-choice case has to stay last.
        list.choices.resize(c.choiceCount, marlProperty(L"Z", L"Zulu"));
        frame.setFocusTo(&other);
        frame.setFocusTo(&list);
        // Starts each case in the text cell, so the next click enters the choice cell afresh at
        // its new offset.
        clickCell(c.row, 0);
        clickCell(c.row, 1);
        ASSERT_TRUE(list.getEditor().listOpen);
        const marlRect& r = list.getEditor().listRect;
        EXPECT_EQ(r.getY() - list.getY(), c.expected.getY());
        EXPECT_EQ(r.getHeight(), c.expected.getHeight());
        EXPECT_EQ(r.getX() - list.getX(), c.expected.getX());
        EXPECT_EQ(r.getWidth(), c.expected.getWidth());
        key(vk::Escape);
    }
}

} // namespace
