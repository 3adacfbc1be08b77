// Keys, mouse and in-place editing of a grid in a headless window, as a user gives them.
#include "GridScreen.h"
#include "PrivateFontHome.h"
#include "WindowTestDriver.h"
#include "marlDialog.h"
#include "marlFrame.h"
#include "marlGlobalServices.h"
#include "marlGridCache.h"
#include "marlGridHooks.h"
#include "marlGridMemory.h"
#include "marlTablePanel.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Drives a memory grid inside a shown frame with simulated clicks, keys, wheel turns, popups and
// clipboard, then compares the stored values with the events raised. The fixture adds the columns
// in the order of the column enumeration and registers one log for all four kinds of event, so a
// test can count what a gesture caused. Clicks are aimed at the rectangles of the last paint,
// which is why the frame is shown and the grid repainted before a test starts. The tests outside
// the fixture build their own windows: a cache grid sorted by its headers, and a modal dialog
// whose steps are queued before it is shown.
class GridFrame : public marlFrame {
public:
    // Keeps only the pointer; the component joins the panel later, in windowCreated. The component
    // has to outlive the frame, so the owners below declare the grid first.
    explicit GridFrame(marlComponent* component) : m_component(component) { setTitle(L"Grid"); }
    void windowCreated(WindowEvent&) override {
        // A single filling column and row leave the whole panel to the component, so cell
        // rectangles depend on the frame's size alone. The track for cell 0,0 is added before the
        // component that is placed in it.
        marlTablePanel* panel = getContentPanel();
        panel->addColumn(marlTablePanel::FILL, -1);
        panel->addRow(marlTablePanel::FILL, -1);
        panel->addComponent(m_component, 0, 0, 1, 1, -1);
    }

private:
    marlComponent* m_component;
};

// Writes down every event the grid raises.
class EventLog : public marlSelectionHandler,
                 public marlDataChangeHandler,
                 public marlActionHandler,
                 public marlMouseHandler {
public:
    void selectionChanged(SelectionEvent& e) override {
        entries.push_back("select " + std::to_string(e.getRow()));
    }
    // Written as "change row,column old>new". An empty cell in row 1, column 8 that receives 5
    // gives "change 1,8 >5", with nothing before the ">".
    void dataChanged(ChangeEvent& e) override {
        entries.push_back("change " + std::to_string(e.getRow()) + "," + std::to_string(e.getColumn()) + " " +
                          e.getChangeText1().toUtf8() + ">" + e.getChangeText2().toUtf8());
    }
    void actionPerformed(ActionEvent& e) override {
        entries.push_back("action " + e.getActionText1().toUtf8());
    }
    void mouseClicked(MouseEvent& e) override {
        entries.push_back("double " + std::to_string(e.getClickCount()));
    }
    // Counts the entries that begin with the prefix: rfind with position 0 can match only at the
    // start. "change" counts all changes and "change 1,4" those of one cell. A prefix ending in a
    // number would also match longer numbers, such as "select 1" and "select 10", which three rows
    // and ten columns do not produce.
    int count(const std::string& prefix) const {
        int n = 0;
        for (const std::string& entry : entries)
            n += entry.rfind(prefix, 0) == 0;
        return n;
    }
    std::vector<std::string> entries;
};

// The values are column positions, so the order must stay that of the addGridColumn calls in
// SetUp. A column put in between there shifts every later index here, and the "row,column" texts
// the tests expect. The hidden marluid column comes last, at 9, and has no name here.
enum Column { kText, kAmount, kRestricted, kDate, kConcealed, kReadOnly, kAction, kTime, kLookup };

// Holds one grid of three rows, shown in a frame 900 wide so that the visible columns all get a
// cell to click. Each test gets a new fixture, but the loops over cases inside a test share one
// grid and have to reset it themselves.
class GridEditingTest : public ::testing::Test {
protected:
    void SetUp() override {
        addGridColumn(grid, L"Text", 2, kGridText);
        addGridColumn(grid, L"Amount", 1, kGridAmount, 1, 2);
        addGridColumn(grid, L"Restricted", 1, kGridRestricted);
        addGridColumn(grid, L"Date", 1, kGridDate);
        // The heading is "Pin" while the tests speak of the concealed column; what counts is the
        // column's kind, which hides the value from copying.
        addGridColumn(grid, L"Pin", 1, kGridConcealed);
        // The 0 makes the column not editable: typing leaves it alone and Tab passes over it. The
        // action column below is set up the same way.
        addGridColumn(grid, L"Fixed", 1, kGridText, 0);
        addGridColumn(grid, L"Open", 1, kGridAction, 0);
        addGridColumn(grid, L"Time", 1, kGridTime);
        addGridColumn(grid, L"Customer", 2, kGridLookup);
        // Editable but not visible, as its last argument is 0. It has no cell to click, and Tab
        // does not stop on it.
        addGridColumn(grid, L"marluid", 1, kGridText, 1, 0, 0);
        grid.setColumnLookup(L"Customer", L"Customer", L"marluid", L"FirstName");
        // Three rows give row 1 a neighbour on either side, and give the first and last rows an
        // edge to stop at. Only "Fixed" receives a text; the other cells start empty, which is why
        // later change entries have no old value.
        for (int r = 0; r < 3; ++r) {
            grid.sourceAppendRow(1);
            grid.setValueAt(r, L"Fixed", L"abc");
        }
        // The same object listens to selection, data, action and mouse events, so their entries
        // stand in one list in the order they were raised.
        grid.setSelectionHandler(&log);
        grid.setDataChangeHandler(&log);
        grid.setActionHandler(&log);
        grid.setMouseHandler(&log);
        frame.setSize(900, 400);
        ASSERT_EQ(frame.showFrame(), 1);
        // Painting fills the list of cell hits that cellRect searches. The log is emptied after
        // it, so that events from building and showing the grid are not counted in a test.
        grid.repaint();
        log.entries.clear();
    }
    // Looks the cell up among the hits of the last paint. A cell that was not painted, being
    // hidden or out of view, has no hit: that is reported as a failure, but the test goes on with
    // a default rectangle.
    marlRect cellRect(int64_t row, int column) {
        for (const marlGrid::CellHit& hit : grid.getCellHits())
            if (hit.row == row && hit.column == column)
                return hit.rect;
        ADD_FAILURE() << "no cell " << row << "," << column;
        return marlRect();
    }
    // Clicks the middle of the cell through the frame rather than calling the grid, so the press
    // takes the way a user's press takes. The hit rectangles serve directly as positions in the
    // frame.
    void clickCell(int64_t row, int column) {
        const marlRect r = cellRect(row, column);
        driver.clickAt(&frame, r.getX() + r.getWidth() / 2, r.getY() + r.getHeight() / 2);
    }
    std::string value(int64_t row, const wchar_t* column) {
        marlString text;
        grid.getValueByColumnName(row, column, text);
        return text.toUtf8();
    }
    // Runs steps on row 1 of the column: "t:text" types, "k:N" presses a key, "c:text" puts a
    // text on the clipboard and presses Ctrl+V.
    void run(int column, const std::vector<std::string>& steps) {
        // Arriving on the cell marks its whole text.
        clickCell(0, column);
        // The click on row 0 just before makes this a fresh arrival on row 1. Without it the
        // second and later cases on the same column would click a cell that is already selected,
        // and the "select 1" entry the caller looks for could be missing.
        clickCell(1, column);
        for (const std::string& step : steps) {
            // Cuts off the letter and the colon: "k:37" leaves "37" for stoi, and "t:a@b" leaves
            // "a@b" to type.
            const std::string arg = step.substr(2);
            if (step[0] == 't') {
                driver.typeText(marlString::fromUtf8(arg).str());
            } else if (step[0] == 'k') {
                driver.pressKey(std::stoi(arg));
            } else if (step[0] == 'c') {
                // The text goes onto the clipboard first and is then pasted by the real key, so a
                // paste passes the same checks as a user's.
                copyToClipboard(marlString::fromUtf8(arg));
                driver.pressKey('V', true);
            }
        }
    }

    // Members are built in this order and destroyed in reverse. The driver is there before any
    // window, and the frame goes before the grid and the log that it and the grid point to.
    WindowTestDriver driver;
    marlGridMemory grid;
    EventLog log;
    GridFrame frame{&grid};
};

// Virtual-key codes, the form in which pressKey and the "k:" steps take a key.
constexpr int kBack = 8, kDel = 46, kLeft = 37, kRight = 39, kHome = 36, kEnd = 35;

// Each case sets a start value by code, plays its steps on row 1 and compares the value, the
// number of change events and the modified flag. The cases share the grid, so what one leaves
// behind is cleared before the next.
TEST_F(GridEditingTest, KeySequencesGiveTheirValuesAndEvents) {
    struct Case {
        const char* what;
        int column;
        const wchar_t* start;
        std::vector<std::string> steps;
        const char* expected;
        // How many change events the steps should raise: one for each key that alters the text and
        // one for a whole paste. A refused key adds none.
        int changes;
    };
    const auto k = [](int key) { return "k:" + std::to_string(key); };
    const Case cases[] = {
        {"a second point is refused", kAmount, L"", {"t:12.5.3"}, "12.53", 5},
        {"the first key replaces the marked text", kText, L"abc", {"t:x"}, "x", 1},
        {"Right leaves the mark at the end", kText, L"abc", {k(kRight), "t:x"}, "abcx", 1},
        {"Left puts the caret at the start", kText, L"abc", {k(kLeft), "t:x"}, "xabc", 1},
        {"the caret moves by characters", kText, L"abc", {k(kRight), k(kLeft), k(kLeft), "t:Z"}, "aZbc", 1},
        {"Backspace at the start changes nothing", kText, L"abc", {k(kLeft), k(kBack)}, "abc", 0},
        {"Delete at the end changes nothing", kText, L"abc", {k(kRight), k(kDel)}, "abc", 0},
        {"Backspace empties the marked text", kText, L"abc", {k(kBack)}, "", 1},
        {"Delete empties the marked text", kText, L"abc", {k(kDel)}, "", 1},
        {"Delete after Home", kText, L"abc", {k(kRight), k(kHome), k(kDel)}, "bc", 1},
        {"restricted text takes one @ and one point", kRestricted, L"", {"t:a@b@c.d.e f"}, "a@bc.def", 8},
        {"dates take digits", kDate, L"", {"t:2024a0105"}, "20240105", 8},
        {"concealed text takes printable characters", kConcealed, L"", {"t:pw 1"}, "pw 1", 4},
        {"a column that is not editable takes nothing", kReadOnly, L"abc", {"t:x", k(kBack)}, "abc", 0},
        {"paste into an amount takes only what typing would",
         kAmount,
         L"1",
         {"c:abc", "c:12.50"},
         "12.50",
         1},
        {"paste into a text", kText, L"abc", {"c:O'Neil"}, "O'Neil", 1},
        {"a refused store raises nothing", kConcealed, L"", {}, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const marlString name = grid.getColumn(c.column).name;
        ASSERT_EQ(grid.setValueAt(1, name, c.start), 1);
        // Edits of the case before leave the flag set and their entries in the log. Both are
        // cleared after the start value is stored and before the steps run, so the checks see this
        // case alone.
        grid.clearModified();
        log.entries.clear();
        run(c.column, c.steps);
        EXPECT_EQ(value(1, name.c_str()), c.expected);
        // The first count is for the edited cell and the second for the whole grid. Both must
        // equal the same number, so a change event for some other cell fails the case too.
        EXPECT_EQ(log.count("change 1," + std::to_string(c.column)), c.changes);
        EXPECT_EQ(log.count("change"), c.changes);
        // One accepted change is enough to set the flag; steps that were all refused must leave it
        // at 0.
        EXPECT_EQ(grid.isModified(), c.changes > 0 ? 1 : 0);
        EXPECT_GE(log.count("select 1"), 1);
    }
    // Code that sets a value raises nothing and leaves the flag alone.
    log.entries.clear();
    grid.clearModified();
    grid.setValueAt(0, L"Text", L"by code");
    EXPECT_TRUE(log.entries.empty());
    EXPECT_EQ(grid.isModified(), 0);
}

// A number cell behaves as a spreadsheet's: after a click or a double click typing replaces the
// value, F2 opens it with the caret after its text, Return ends the edit as Tab does.
TEST_F(GridEditingTest, ClicksDoubleClicksF2AndReturnAsInASpreadsheet) {
    using Steps = std::function<void()>;
    // Two clicks at one place with the clock standing still count as a double click.
    const Steps doubleClick = [this] {
        clickCell(1, kAmount);
        clickCell(1, kAmount);
    };
    // Moving the driver's clock on by 1000 between the clicks keeps them two single clicks, the
    // second on a cell that is already selected.
    const Steps clickAgain = [this] {
        clickCell(1, kAmount);
        driver.advanceClock(1000);
        clickCell(1, kAmount);
    };
    const Steps click = [this] { clickCell(1, kAmount); };
    struct Case {
        const char* what;
        const wchar_t* start;
        // The gesture that reaches the cell, kept as a function so that each case can pair its own
        // way of opening with its own keys.
        Steps open;
        std::vector<std::string> keys;
        const char* expected;
    };
    // The results tell replacing from inserting. "10" typed over 0 has to give "10", not "010" or
    // "100". After F2 the caret stands behind "10", so 5 gives "105" and Backspace leaves "1",
    // where a marked text would have been emptied. Return closes the edit, so the 3 that follows
    // replaces "10" instead of making "103".
    const Case cases[] = {
        {"a double click on 0, then 10", L"0", doubleClick, {"t:10"}, "10"},
        {"a double click on 10, then 12", L"10", doubleClick, {"t:12"}, "12"},
        {"a click on another cell, then 7", L"10", click, {"t:7"}, "7"},
        {"a second click on the selected cell, then 7", L"10", clickAgain, {"t:7"}, "7"},
        {"F2 puts the caret after the value", L"10", click, {"k:113", "t:5"}, "105"},
        {"F2 after a double click, then Backspace", L"10", doubleClick, {"k:113", "k:8"}, "1"},
        {"Return ends the edit: the next key replaces the value",
         L"0",
         doubleClick,
         {"t:10", "k:13", "t:3"},
         "3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(grid.setValueAt(1, L"Amount", c.start), 1);
        // Selecting another cell ends what the last case left open. The clock then moves on, so
        // this click cannot pair with the first one of the gesture under test.
        clickCell(0, kText);
        driver.advanceClock(1000);
        c.open();
        for (const std::string& key : c.keys) {
            if (key[0] == 't')
                driver.typeText(marlString::fromUtf8(key.substr(2)).str());
            else
                driver.pressKey(std::stoi(key.substr(2)));
        }
        EXPECT_EQ(value(1, L"Amount"), c.expected);
        driver.advanceClock(1000);
    }
}

TEST_F(GridEditingTest, RowKeysTabAndTheWheel) {
    clickCell(0, kText);
    // The selection stops at the first row; it does not wrap round to the last.
    driver.pressKey(38); // Up on row 0
    EXPECT_EQ(grid.getSelectedRow(), 0);
    driver.pressKey(40);
    EXPECT_EQ(grid.getSelectedRow(), 1);
    // A negative turn moves down. From row 1 a turn of -3 ends on row 2, the last of three, so the
    // selection is held at the end.
    driver.turnWheel(&grid, -3);
    EXPECT_EQ(grid.getSelectedRow(), 2);
    driver.turnWheel(&grid, 1);
    EXPECT_EQ(grid.getSelectedRow(), 1);
    // With Ctrl held, Home and End go to the first and last row; without it they move the caret in
    // the text, as the key cases above use them.
    driver.pressKey(kHome, true);
    EXPECT_EQ(grid.getSelectedRow(), 0);
    driver.pressKey(kEnd, true);
    EXPECT_EQ(grid.getSelectedRow(), 2);
    // Tab steps through the editable columns, to the next row after the last.
    clickCell(0, kConcealed);
    // The grid's handler is called directly because its return value matters: 1 means the grid
    // moved its own selection, 0 leaves the key to the window.
    KeyEvent tab;
    EXPECT_EQ(grid.keyTab(tab), 1);
    // From column 4 the step passes column 5, which is not editable, and column 6, the action
    // column, and lands on 7.
    EXPECT_EQ(grid.getSelectedColumn(), kTime);
    EXPECT_EQ(grid.keyTab(tab), 1);
    EXPECT_EQ(grid.getSelectedColumn(), kLookup);
    EXPECT_EQ(grid.keyTab(tab), 1);
    // After the lookup column comes only the hidden one, so Tab goes to the first column of the
    // next row.
    EXPECT_EQ(grid.getSelectedRow(), 1);
    EXPECT_EQ(grid.getSelectedColumn(), kText);
    clickCell(2, kLookup);
    EXPECT_EQ(grid.keyTab(tab), 0); // the window moves the focus on
    // With Shift the same handler walks backwards: from the last stop of row 2, where Tab had
    // nowhere left to go, to the time column before it.
    KeyEvent back;
    back.setShiftDown(true);
    EXPECT_EQ(grid.keyTab(back), 1);
    EXPECT_EQ(grid.getSelectedColumn(), kTime);
}

TEST_F(GridEditingTest, ActionCellsLookupsAndTheTimeQuestion) {
    clickCell(1, kAction);
    // The entry's text is the name of the action column, so a handler serving several action
    // columns can tell them apart.
    EXPECT_EQ(log.count("action Open"), 1);
    // Pressed on the action cell, released elsewhere: only the selection moves.
    log.entries.clear();
    const marlRect from = cellRect(0, kAction);
    const marlRect to = cellRect(0, kText);
    driver.pressAt(&frame, from.getX() + 5, from.getY() + 5);
    driver.releaseAt(&frame, to.getX() + 5, to.getY() + 5);
    EXPECT_EQ(log.count("action"), 0);
    EXPECT_EQ(grid.getSelectedColumn(), kText);
    const marlRect row2 = cellRect(2, kText);
    // Sent straight to the window as one double click, then delivered by pumping the waiting
    // events. The count of 2 in the entry is the event's click count.
    platform::headless::doubleClick(frame.getHandle(), row2.getX() + 5, row2.getY() + 5);
    driver.pump();
    EXPECT_EQ(log.count("double 2"), 1);
    EXPECT_EQ(grid.getSelectedRow(), 2);

    // The drop-down of a lookup cell offers its choices.
    clickCell(1, kLookup);
    // The button's rectangle is read after a repaint with the lookup cell selected. A width of 0
    // would mean that there is no button to aim at.
    grid.repaint();
    const marlRect button = grid.getColumn(kLookup).dropDownRect;
    ASSERT_GT(button.getWidth(), 0);
    log.entries.clear();
    const marlRect cell = cellRect(1, kLookup);
    // The answer is queued first, because the click below opens the popup and the choice is made
    // while it is up.
    driver.chooseNextPopupItem(1);
    // The column's rectangle supplies the horizontal position and the cell of row 1 the vertical
    // one, so the press falls on the button in the right row.
    driver.clickAt(&frame, button.getX() + button.getWidth() / 2, cell.getY() + cell.getHeight() / 2);
    EXPECT_EQ(value(1, L"Customer"), "99999999");
    EXPECT_EQ(log.count("change 1,8 >99999999"), 1);
    EXPECT_EQ(grid.isModified(), 1);
    // Choosing the value it holds changes nothing.
    log.entries.clear();
    // The popup is answered with the same item again. The cell already holds that value, so no
    // event may follow, even though a choice was made.
    driver.chooseNextPopupItem(1);
    driver.clickAt(&frame, button.getX() + button.getWidth() / 2, cell.getY() + cell.getHeight() / 2);
    EXPECT_EQ(log.count("change"), 0);

    // Time cells ask through the registered question; without one nothing happens.
    clickCell(1, kTime);
    EXPECT_EQ(log.count("change"), 0);
    // Stands in for the question about a time: it notes the title it was given, answers 0930 and
    // reports that an answer was given by returning true.
    struct Asker : marlGridTimeAsker {
        bool askTime(marlComponent*, const marlString& title, const marlString&, marlString& time) override {
            asked = title.toUtf8();
            time = L"0930";
            return true;
        }
        std::string asked;
    } asker;
    setGridTimeAsker(&asker);
    clickCell(0, kTime);
    // The asker is a local object and the registration keeps its address, so it is taken back
    // before the checks and before the object goes.
    setGridTimeAsker(nullptr);
    EXPECT_EQ(asker.asked, "Time");
    EXPECT_EQ(value(0, L"Time"), "0930");
    EXPECT_EQ(log.count("change 0,7 >0930"), 1);
}

TEST_F(GridEditingTest, CopyAndPasteThroughTheMenuAndTheKeys) {
    grid.setValueAt(1, L"Text", L"hello");
    grid.setValueAt(1, L"Pin", L"secret");
    clickCell(1, kText);
    // A known text on the clipboard tells a copy that worked from one that did nothing: afterwards
    // the clipboard holds either "hello" or still "before".
    copyToClipboard(L"before");
    // Item 1 of the grid's menu copies and item 2 pastes. The choice is queued before the right
    // click that opens the menu.
    driver.chooseNextPopupItem(1);
    driver.rightClick(&grid);
    marlString clip;
    ASSERT_TRUE(pasteFromClipboard(clip));
    EXPECT_EQ(clip.toUtf8(), "hello");
    // A concealed value is never copied: menu, Ctrl+C and Ctrl+Insert.
    copyToClipboard(L"before");
    clickCell(1, kConcealed);
    driver.chooseNextPopupItem(1);
    driver.rightClick(&grid);
    driver.pressKey('C', true);
    driver.pressKey(45, true);
    pasteFromClipboard(clip);
    // After all three attempts the clipboard must still hold "before"; one that worked would have
    // put "secret" there.
    EXPECT_EQ(clip.toUtf8(), "before");
    // Paste from the menu.
    clickCell(1, kText);
    copyToClipboard(L"menu");
    driver.chooseNextPopupItem(2);
    driver.rightClick(&grid);
    EXPECT_EQ(value(1, L"Text"), "menu");
    // Shift+Insert pastes into a disabled grid, Ctrl+V does not.
    grid.setEnabled(0);
    copyToClipboard(L"disabled");
    driver.pressKey('V', true);
    EXPECT_EQ(value(1, L"Text"), "menu");
    // Shift+Insert is given to the grid's own handler, not sent through the window as Ctrl+V was.
    KeyEvent shiftInsert;
    shiftInsert.setShiftDown(true);
    grid.keyInsert(shiftInsert);
    EXPECT_EQ(value(1, L"Text"), "disabled");
}

TEST_F(GridEditingTest, ANumberCellRefusesWhatCanNoLongerBecomeANumberNamingTheColumn) {
    // The text column holds a whole count for these cases; a blank one counts none.
    NumberField count;
    // The rule turns the plain text column into a number column for this test: whole numbers only,
    // with a blank accepted as zero. The amount column keeps its own rule, so the cases can
    // compare the two.
    count.whole = true;
    count.emptyIsZero = true;
    grid.setColumnNumber(L"Text", count);
    struct Case {
        const char* what;
        int column;
        const wchar_t* start;
        std::vector<std::string> steps;
        const char* expected;
        const char* box; // "" when none
    };
    // A refused key leaves what was typed before it: "12a" keeps "12" and shows one box. A lone
    // point passes in the amount because digits may still follow, while in the count a point is
    // refused at once.
    const Case cases[] = {
        {"a letter after digits", kText, L"", {"t:12a"}, "12", "Text must be a number"},
        {"a sign where none is taken", kText, L"", {"t:-"}, "", "Text cannot be negative"},
        {"a point in a count", kText, L"", {"t:2."}, "2", "Text must be a whole number"},
        {"a pasted word", kText, L"7", {"c:seven"}, "7", "Text must be a number"},
        {"digits pass", kText, L"", {"t:42"}, "42", ""},
        {"an amount still takes a lone point", kAmount, L"", {"t:."}, ".", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const marlString name = grid.getColumn(c.column).name;
        ASSERT_EQ(grid.setValueAt(1, name, c.start), 1);
        // Counting before the steps lets the check below demand exactly one new box, or none,
        // whatever earlier cases have shown.
        const size_t prompts = driver.shownPrompts().size();
        if (*c.box)
            driver.answerNextMessageBox(platform::MessageBoxAnswer::Ok);
        run(c.column, c.steps);
        EXPECT_EQ(value(1, name.c_str()), c.expected);
        ASSERT_EQ(driver.shownPrompts().size(), prompts + (*c.box ? 1 : 0));
        if (*c.box) {
            EXPECT_EQ(marlString(driver.lastPrompt()->text.c_str()).toUtf8(), c.box);
        }
    }
    // What is read back: the lone point is refused and its cell selected; once every cell holds
    // a number (or a blank count) the rows pass.
    for (int r = 0; r < 3; ++r)
        grid.setValueAt(r, L"Amount", L"1.5");
    // The last case left a lone point in row 1. The loop has just overwritten it, so row 2 holds
    // the only amount that is not a number.
    grid.setValueAt(2, L"Amount", L".");
    driver.answerNextMessageBox(platform::MessageBoxAnswer::Ok);
    // The blank texts in rows 0 and 2 do not stop the check, since a blank count is zero. The
    // first cell refused is the amount in row 2, and the selection moves there for the user to
    // correct.
    EXPECT_EQ(grid.checkNumberCells(), 0);
    EXPECT_EQ(marlString(driver.lastPrompt()->text.c_str()).toUtf8(), "Amount must be a number");
    EXPECT_EQ(grid.getSelectedRow(), 2);
    EXPECT_EQ(grid.getSelectedColumn(), static_cast<int>(kAmount));
    grid.setValueAt(2, L"Amount", L"3");
    grid.setValueAt(1, L"Text", L"");
    EXPECT_EQ(grid.checkNumberCells(), 1);
}

// The stored order b, c, a begins with neither the lowest nor the highest name. The first row
// therefore tells the three states apart: "b" unsorted, "a" ascending, "c" descending.
TEST(GridSortingTest, DoubleClicksOnSortableHeadersSortTheCacheGrid) {
    WindowTestDriver driver;
    marlGridCache grid;
    addGridColumn(grid, L"Name", 1, kGridText);
    addGridColumn(grid, L"Other", 1, kGridText);
    // The cache table is made once the columns are known and before the first row is appended.
    ASSERT_EQ(grid.createCacheTable(), 1);
    for (const wchar_t* name : {L"b", L"c", L"a"}) {
        const int64_t row = grid.sourceAppendRow(0);
        grid.setValueAt(row, L"Name", name);
        // A row of the cache grid is appended, filled and then committed, so the commit comes
        // after its value is set.
        grid.sourceCommitRow();
    }
    // Given in capitals although the column is called "Name": the match ignores letter case, and
    // getSortColumn later answers with the column's own spelling.
    grid.addSortableColumn(L"NAME");
    GridFrame frame(&grid);
    frame.setSize(600, 300);
    ASSERT_EQ(frame.showFrame(), 1);
    grid.repaint();
    auto firstName = [&] {
        marlString v;
        grid.getValueByColumnName(0, L"Name", v);
        return v.toUtf8();
    };
    const marlRect header = grid.getHeaderBand();
    const marlGridColumn& name = grid.getColumn(0);
    const marlGridColumn& other = grid.getColumn(1);
    auto doubleClickAt = [&](int x) {
        platform::headless::doubleClick(frame.getHandle(), x, header.getY() + header.getHeight() / 2);
        driver.pump();
    };
    // "Other" was not added as sortable, so a double click on its header leaves the stored order.
    doubleClickAt(other.left + 10);
    EXPECT_EQ(firstName(), "b");
    doubleClickAt(name.left + 10);
    EXPECT_EQ(firstName(), "a");
    EXPECT_EQ(grid.isSortAscending(), 1);
    // A second double click on the column already sorted turns the direction round.
    doubleClickAt(name.left + 10);
    EXPECT_EQ(firstName(), "c");
    EXPECT_EQ(grid.isSortAscending(), 0);
    EXPECT_EQ(grid.getSortColumn().toUtf8(), "Name");
}

} // namespace

namespace {

// A dialog whose Return saves, as an order form's does, with a grid to edit.
class EnterSavesDialog : public marlDialog {
public:
    void windowCreated(WindowEvent&) override {
        setTitle(L"Order");
        setSize(600, 300);
        // Gives Return to the dialog's default action. The grid inside must therefore take the key
        // first while a cell is being edited, or ending an edit would also save.
        setHandlesEnterKey(1);
        marlTablePanel* panel = getContentPanel();
        panel->addColumn(marlTablePanel::FILL, -1);
        panel->addRow(marlTablePanel::FILL, -1);
        panel->addComponent(&grid, 0, 0, 1, 1, -1);
    }
    void onDefaultAction() override { ++saves; }
    marlGridMemory grid;
    int saves = 0;
};

} // namespace

// Return has two meanings here, and the count of saves separates them: still 0 after the first
// press, which ends the cell's edit, and 1 after the second, which reaches the dialog.
TEST(GridCellEditing, CtrlAMarksTheCellAndReturnEndsTheEditBeforeTheWindowsDefaultAction) {
    WindowTestDriver driver;
    marlFrame frame;
    ASSERT_EQ(frame.showFrame(), 1);
    EnterSavesDialog dialog;
    addGridColumn(dialog.grid, L"Qty", 1, kGridAmount, 1, 0);
    dialog.grid.sourceAppendRow(1);
    dialog.grid.setValueAt(0, L"Qty", L"0");
    marlString value;
    // Queued before showModal, because that call returns only when the dialog has closed; the
    // steps run inside its loop.
    driver.whenIdle([&] {
        marlRect cell;
        for (const marlGrid::CellHit& hit : dialog.grid.getCellHits())
            if (hit.row == 0 && hit.column == 0)
                cell = hit.rect;
        ASSERT_GT(cell.getWidth(), 0);
        const int x = cell.getX() + cell.getWidth() / 2;
        const int y = cell.getY() + cell.getHeight() / 2;
        driver.clickAt(&dialog, x, y);
        driver.clickAt(&dialog, x, y); // the double click opens the cell with the caret at its start
        // Ctrl+A marks the 0, so the 1 replaces it and the 0 typed next follows: "10".
        driver.pressKey('A', true);
        driver.typeText(L"10");
        driver.pressKey(platform::vk::Return);
        dialog.grid.getValueByColumnName(0, L"Qty", value);
        EXPECT_EQ(value.toUtf8(), "10") << "Ctrl+A marks the whole value, the first key replaces it";
        EXPECT_EQ(dialog.saves, 0) << "Return ends the cell's edit";
        EXPECT_FALSE(dialog.isClosed());
        driver.pressKey(platform::vk::Return);
        EXPECT_EQ(dialog.saves, 1) << "with no edit open, Return is the window's again";
        // Ends the modal loop, so that showModal below returns and the test can finish.
        driver.closeWindow(&dialog);
    });
    dialog.showModal(&frame);
}
