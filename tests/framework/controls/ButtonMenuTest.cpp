/*
 * Checks which actions a button menu raises, how it keeps its selection and how it scrolls. Each
 * test fills the menu and, where it needs clicks, shows it in a frame, which gives the entries
 * their bounds; the clicks are then aimed at the middle of those bounds. The recorder keeps the
 * raised actions so that code, name and caption can be compared. Tests of selection by key and of
 * inserting work on the menu without showing it.
 */
#include "ControlTestSupport.h"
#include "DrawingScreen.h"
#include "marlButtonMenu.h"
#include "marlTheme.h"

namespace {

const marlColor kBlack(0, 0, 0);
const marlColor kWhite(255, 255, 255);
// Red on white is far enough apart to be used as given, while black on black is the pair that
// makes the menu fall back to the theme.
const marlColor kRed(200, 30, 30);

struct ButtonMenuTest : ::testing::Test {
    WindowTestDriver driver;
    EventRecorder heard;
    marlButtonMenu menu;
    CellFrame cells;

    // The height decides how many entries fit, and therefore whether the menu has to scroll.
    void show(int height) {
        menu.setActionHandler(&heard);
        ASSERT_TRUE(cells.show({{&menu, 200, height}}));
    }
    // Reads the bounds from the current layout, so the menu must have been shown. The index counts
    // separators too.
    void centreOf(int index, int& x, int& y) {
        const marlRect& b = menu.getItems()[static_cast<size_t>(index)].bounds;
        x = b.getX() + b.getWidth() / 2;
        y = b.getY() + b.getHeight() / 2;
    }
    void clickEntry(int index) {
        int x = 0, y = 0;
        centreOf(index, x, y);
        // Moves the clock on by a second so that two clicks in a row are not taken for a double
        // click.
        driver.advanceClock(1000);
        driver.clickAt(&cells.frame, x, y);
    }
};

TEST_F(ButtonMenuTest, AnEntryRaisesItsNameAsANumberAndAnEmptyCaptionIsASeparator) {
    menu.addItem(L"Add Entry", L"1001", L"", kWhite, kRed);
    menu.addSeparator();
    // An empty caption makes a separator even though the entry has a name, so clicking it raises
    // nothing.
    menu.addItem(L"", L"1002", L"", kWhite, kRed);
    menu.addItem(L"Print", L"print", L"", kWhite, kRed);
    show(400);
    clickEntry(0);
    clickEntry(1);
    clickEntry(2);
    clickEntry(3);
    // Four clicks give two actions, from the first and the last entry.
    ASSERT_EQ(heard.actions.size(), 2u);
    EXPECT_EQ(heard.actions[0].code, 1001);
    EXPECT_EQ(heard.actions[0].source, menu.getId());
    EXPECT_EQ(heard.actions[0].text2.str(), L"Add Entry"); // the action's text: the caption
    EXPECT_EQ(heard.actions[0].text1.str(), L"1001");      // the event's own text: the name
    EXPECT_EQ(heard.actions[1].code, 0);                   // "print" is no number
    // Kind 1 marks a separator.
    EXPECT_EQ(menu.getItems()[2].kind, 1);
}

TEST_F(ButtonMenuTest, ReleasingOutsideRaisesNothingButTheEntryStaysSelected) {
    // A menu is not selectable by default, and without this call no selection would be kept.
    menu.setSelectable(1);
    menu.addItem(L"Small", L"1", L"", kBlack, kBlack);
    menu.addItem(L"Large", L"2", L"", kWhite, kRed);
    show(400);
    int x = 0, y = 0;
    centreOf(1, x, y);
    driver.pressAt(&cells.frame, x, y);
    // The press has already selected the entry. The release 200 pixels lower falls outside it and
    // cancels the action but not the selection.
    driver.releaseAt(&cells.frame, x, y + 200);
    EXPECT_TRUE(heard.actions.empty());
    marlString name, caption;
    marlColor fill, text;
    ASSERT_EQ(menu.getSelectedItem(name, caption, fill, text), 1);
    EXPECT_EQ(name.str(), L"2");
    EXPECT_EQ(caption.str(), L"Large");
    EXPECT_TRUE(sameColor(fill, kWhite));
    // Colours that cannot be told apart give the theme's panel colours.
    menu.selectItemByKey(L"1");
    ASSERT_EQ(menu.getSelectedItem(name, caption, fill, text), 1);
    marlColor background, foreground;
    EXPECT_TRUE(sameColor(fill, getThemeBackgroundColor(background)));
    EXPECT_TRUE(sameColor(text, getThemeForegroundColor(foreground)));
    // The selected index survives clearing the entries.
    menu.removeAllItems();
    // The index stays at 0, but with no entry behind it getSelectedItem returns 0. Code that reads
    // the index must therefore not assume that the entry exists.
    EXPECT_EQ(menu.getSelectedIndex(), 0);
    EXPECT_EQ(menu.getSelectedItem(name, caption, fill, text), 0);
}

TEST_F(ButtonMenuTest, ANonSelectableMenuKeepsNoSelectionByKey) {
    menu.addItem(L"One", L"1", L"", kWhite, kRed);
    menu.selectItemByKey(L"1");
    // -1 stands for no selection.
    EXPECT_EQ(menu.getSelectedIndex(), -1);
    marlString name, caption;
    marlColor fill, text;
    EXPECT_EQ(menu.getSelectedItem(name, caption, fill, text), 0);
    // Heights below 25 are raised to 25.
    menu.setItemHeight(10);
    EXPECT_EQ(menu.getItemHeight(), 25);
}

TEST_F(ButtonMenuTest, ADisabledEntryCannotBePressed) {
    menu.addItem(L"Void", L"7", L"", kWhite, kRed);
    // A flag of 0 disables the entry and 1 enables it again. Neither this nor a new caption needs
    // another show().
    menu.setItemFlagByKey(L"7", 0);
    show(300);
    clickEntry(0);
    EXPECT_TRUE(heard.actions.empty());
    menu.setItemFlagByKey(L"7", 1);
    menu.setItemCaption(L"7", L"Void Order");
    clickEntry(0);
    ASSERT_EQ(heard.actions.size(), 1u);
    EXPECT_EQ(heard.actions[0].text2.str(), L"Void Order");
}

TEST_F(ButtonMenuTest, TheArrowsScrollOneEntryAtATimeUntilTheEnd) {
    for (int i = 1; i <= 12; ++i)
        menu.addItem(L"Entry " + marlString::fromInt(i), marlString::fromInt(i), L"", kWhite, kRed);
    show(300);
    // The page size comes from the layout and is not fixed here. It must lie between 1 and 11, or
    // there would be nothing to scroll.
    const int page = menu.getVisibleLineCount();
    ASSERT_GT(page, 0);
    ASSERT_LT(page, 12);
    EXPECT_EQ(menu.getLastVisible(), page - 1);
    const marlRect down = menu.getDownArrowRect();
    // Twelve clicks are more than the 12 - page steps there are, so the last ones must have no
    // effect. With a page of 8 the first visible entry would stop at 4.
    for (int step = 1; step <= 12; ++step) {
        driver.advanceClock(1000);
        driver.clickAt(&cells.frame, down.getX() + 10, down.getY() + 5);
    }
    EXPECT_EQ(menu.getFirstVisible(), 12 - page);
    EXPECT_EQ(menu.getLastVisible(), 11);
    const marlRect up = menu.getUpArrowRect();
    driver.advanceClock(1000);
    driver.clickAt(&cells.frame, up.getX() + 10, up.getY() + 5);
    EXPECT_EQ(menu.getFirstVisible(), 12 - page - 1);
    menu.scrollToLine(11); // past the end: the last page
    EXPECT_EQ(menu.getFirstVisible(), 12 - page);
    EXPECT_TRUE(heard.actions.empty());
}

TEST_F(ButtonMenuTest, InsertingBeforeANamedEntry) {
    menu.addItem(L"Edit", L"1002", L"", kWhite, kRed);
    menu.insertItem(L"Add", L"1001", L"", L"1002", 5, kWhite, kRed);
    // No entry is named "nothing", so this one goes to the end of the list.
    menu.insertItem(L"Print", L"1009", L"", L"nothing", 0, kWhite, kRed);
    ASSERT_EQ(menu.getItems().size(), 3u);
    EXPECT_EQ(menu.getItems()[0].name.str(), L"1001");
    // The number given at the insertion is stored with the entry and has no influence on its
    // position.
    EXPECT_EQ(menu.getItems()[0].number, 5);
    EXPECT_EQ(menu.getItems()[2].name.str(), L"1009");
}

} // namespace
