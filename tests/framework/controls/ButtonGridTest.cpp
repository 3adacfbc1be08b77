/*
 * Checks the button grid's paging, taps, button data and painting. Most tests place the grid in a
 * frame, where showing it gives the buttons the rectangles that taps are aimed at, and a recorder
 * collects the actions it raises. The paint tests need no frame: they paint a grid of one cell
 * onto a drawing screen and measure it or count pixels of a colour. A page holds 16 buttons and
 * moves by rows of four, which is where the expected first and last indexes come from.
 */
#include "ChoiceFixtures.h"
#include "DrawingScreen.h"
#include "marlButtonGrid.h"
#include "marlTheme.h"

#include <fstream>

namespace {

namespace vk = platform::vk;

// The button at index i gets the caption "Button i" and the key 100 + i, so index 2 raises code
// 102. Indexes start at 0 on every call, so a second fill without clearing would repeat the keys.
void fill(marlButtonGrid& grid, int count) {
    for (int i = 0; i < count; ++i)
        grid.addButton(marlString(L"Button ") + marlString::fromInt(i), marlString::fromInt(100 + i),
                       marlString(), marlColor(20, 60, 120), marlColor(255, 255, 255));
}

struct ButtonGridTest : ::testing::Test {
    marlButtonGrid grid;
    ChoiceRecorder heard;
    ControlFrame frame;

    void SetUp() override { grid.setActionHandler(&heard); }
    // The grid sits at 10, 10 in the frame. The expected navigation positions below include that
    // offset.
    void show(int width = 500, int height = 400) {
        frame.place(&grid, 10, 10, width, height);
        frame.show();
    }
    // Needs show() first, because the hit rectangle is used as it stands to aim the click at the
    // middle of the cell.
    void tap(int index) {
        const marlRect& cell = grid.getButton(index)->hitRect;
        frame.clickAt(cell.getX() + cell.getWidth() / 2, cell.getY() + cell.getHeight() / 2);
    }
};

TEST_F(ButtonGridTest, SixteenButtonsNeedNoStripSeventeenShowTheForwardButtonsOnly) {
    fill(grid, 16);
    show();
    // A width of 0 means that the navigation button is not shown.
    for (int i = 0; i < marlButtonGrid::NavigationCount; ++i)
        EXPECT_EQ(grid.getNavigationRect(static_cast<marlButtonGrid::NavigationButton>(i)).getWidth(), 0);
    // The seventeenth button no longer fits on the page, and the strip appears without another
    // show().
    grid.addButton(L"Extra", L"117", L"", marlColor(), marlColor());
    EXPECT_EQ(grid.getNavigationRect(marlButtonGrid::RowBack).getWidth(), 0);
    const marlRect rowOn = grid.getNavigationRect(marlButtonGrid::RowOn);
    EXPECT_EQ(rowOn.getWidth(), 30);
    EXPECT_EQ(rowOn.getHeight(), 30);
    // The strip is laid out from the right edge: 10 + 500 - 2 = 508 is the right side of the last
    // button and 478 its left, so its neighbour ends at 476 after a gap of 2.
    EXPECT_EQ(rowOn.getRight(), 10 + 500 - 2);
    EXPECT_EQ(grid.getNavigationRect(marlButtonGrid::PageOn).getRight(), rowOn.getX() - 2);
    EXPECT_EQ(grid.getNavigationRect(marlButtonGrid::LastPage).getWidth(), 30);
}

TEST_F(ButtonGridTest, PagingMovesFromKeysAndNavigationButtons) {
    fill(grid, 20);
    show();
    // The keys go to the focused control, so the grid must have the focus before they are pressed.
    frame.frame().setFocusTo(&grid);
    struct Step {
        int key;
        int first;
    };
    // Page on from the first page shows the last full page, not 16..19.
    const Step steps[] = {{vk::Next, 4}, {vk::Next, 4}, {vk::Prior, 0}, {vk::Down, 4},
                          {vk::Up, 0},   {vk::Up, 0},   {vk::End, 4},   {vk::Home, 0}};
    // Twenty buttons are five rows of four, and a page shows four rows, so the first visible index
    // can be 0 or 4. A full page ends 15 further on: 0 to 15, or 4 to 19. Repeated keys at either
    // end change nothing.
    for (const Step& step : steps) {
        frame.driver().pressKey(step.key);
        EXPECT_EQ(grid.getFirstVisible(), step.first) << step.key;
        EXPECT_EQ(grid.getLastVisible(), std::min(19, step.first + 15)) << step.key;
    }
    const marlRect pageOn = grid.getNavigationRect(marlButtonGrid::PageOn);
    frame.clickAt(pageOn.getX() + 5, pageOn.getY() + 5);
    EXPECT_EQ(grid.getFirstVisible(), 4);
    // Read after the page has moved, since the back buttons have no size on the first page. The
    // left edge is 10 + 1 + 62 = 73.
    const marlRect first = grid.getNavigationRect(marlButtonGrid::FirstPage);
    EXPECT_EQ(first.getX(), 10 + 1 + 62);
    frame.clickAt(first.getX() + 5, first.getY() + 5);
    EXPECT_EQ(grid.getFirstVisible(), 0);
    // Paging is internal to the grid and must not reach the action handler.
    EXPECT_TRUE(heard.actions.empty());
}

TEST_F(ButtonGridTest, TheWheelMovesOneRowPerNotch) {
    fill(grid, 40);
    show();
    // A negative turn goes forward. Each notch is a row of four, so the first index goes 0, 4, 12
    // and back to 8.
    frame.driver().turnWheel(&grid, -1);
    EXPECT_EQ(grid.getFirstVisible(), 4);
    frame.driver().turnWheel(&grid, -2);
    EXPECT_EQ(grid.getFirstVisible(), 12);
    frame.driver().turnWheel(&grid, 1);
    EXPECT_EQ(grid.getFirstVisible(), 8);
}

TEST_F(ButtonGridTest, ATapRaisesTheKeyAsCodeAtTheReleaseAndADoubleTapTwice) {
    fill(grid, 6);
    grid.addButton(L"Open", L"OPEN", L"", marlColor(), marlColor());
    show();
    tap(2);
    // Stops here if nothing was raised, as the lines below index the list.
    ASSERT_EQ(heard.actions.size(), 1u);
    EXPECT_EQ(heard.actions[0].getCode(), 102);
    EXPECT_EQ(heard.actions[0].getActionText1().str(), L"102");
    EXPECT_EQ(heard.actions[0].getText1().str(), L"Button 2");
    EXPECT_EQ(heard.actions[0].getSourceId(), grid.getId());
    tap(6);
    EXPECT_EQ(heard.actions[1].getCode(), 0); // a key that is no number
    heard.clear();
    // These references point into the grid's own buttons, so no button may be removed while they
    // are in use.
    const marlRect& cell = grid.getButton(1)->hitRect;
    frame.doubleClickAt(cell.getX() + 5, cell.getY() + 5);
    EXPECT_EQ(heard.actions.size(), 2u);

    heard.clear();
    const marlRect& other = grid.getButton(3)->hitRect;
    frame.driver().pressAt(&frame.frame(), cell.getX() + 5, cell.getY() + 5);
    frame.driver().releaseAt(&frame.frame(), other.getX() + 5, other.getY() + 5);
    EXPECT_TRUE(heard.actions.empty()); // released on another button: no tap

    // A flag of 0 disables the button with key 100, which is index 0, and its tap is then
    // swallowed.
    grid.setButtonFlagByKey(L"100", 0);
    tap(0);
    EXPECT_TRUE(heard.actions.empty());
    // In this mode the press raises the action and the release must not raise it a second time.
    grid.setRaiseOnPress(1);
    frame.driver().pressAt(&frame.frame(), cell.getX() + 5, cell.getY() + 5);
    EXPECT_EQ(heard.actions.size(), 1u);
    frame.driver().releaseAt(&frame.frame(), cell.getX() + 5, cell.getY() + 5);
    EXPECT_EQ(heard.actions.size(), 1u);
}

// A committing key acts once for a double tap, whether the grid raises at the press or the
// release; the other keys keep counting a double tap as two.
TEST_F(ButtonGridTest, ASinglePressKeyActsOncePerDoubleTap) {
    fill(grid, 4);
    // Key 101 is the button at index 1. Index 2 keeps the normal behaviour and serves as the
    // comparison.
    grid.setButtonSinglePress(L"101", 1);
    show();
    for (const int raiseOnPress : {0, 1}) {
        SCOPED_TRACE(raiseOnPress ? "raised at the press" : "raised at the release");
        grid.setRaiseOnPress(raiseOnPress);
        // Pairs of button index and expected actions for one double tap: one from the single-press
        // key, two from the other.
        for (const auto& [index, taps] : {std::pair<int, size_t>{1, 1u}, {2, 2u}}) {
            heard.clear();
            const marlRect& cell = grid.getButton(index)->hitRect;
            frame.doubleClickAt(cell.getX() + 5, cell.getY() + 5);
            EXPECT_EQ(heard.actions.size(), taps) << "button " << index;
        }
        // Makes sure that swallowing the second tap of a double tap does not also swallow the next
        // separate one.
        heard.clear();
        tap(1); // a deliberate tap afterwards acts again
        EXPECT_EQ(heard.actions.size(), 1u);
    }
}

TEST_F(ButtonGridTest, ARebuiltGridThatNoLongerReachesTheKeptPageShowsItsLastPage) {
    fill(grid, 40);
    show();
    frame.frame().setFocusTo(&grid);
    // Forty buttons end with a page that starts at 24.
    frame.driver().pressKey(vk::End);
    EXPECT_EQ(grid.getFirstVisible(), 24);
    grid.removeAllButtons();
    // Index 24 does not exist among 20 buttons, so the last full page, 4 to 19, is shown instead.
    // The grid still remembers 24, which is why the next rebuild can return to it.
    fill(grid, 20);
    EXPECT_EQ(grid.getFirstVisible(), 4);
    EXPECT_EQ(grid.getLastVisible(), 19);
    grid.removeAllButtons();
    fill(grid, 30); // reaches the kept page again: it stays
    // The kept page comes back although it is only partly filled: six buttons, 24 to 29.
    EXPECT_EQ(grid.getFirstVisible(), 24);
    EXPECT_EQ(grid.getLastVisible(), 29);
}

TEST_F(ButtonGridTest, ButtonsKeepTheirPropertiesInfoAndOrder) {
    // Face and text differ by at most two steps in a channel, too little to read, so the grid
    // falls back to the theme's colours.
    grid.addButton(L"A", L"a", L"/no/such.gif", marlColor(250, 250, 250), marlColor(252, 251, 250));
    grid.addButton(L"C", L"c", L"", marlColor(10, 10, 10), marlColor(200, 0, 0));
    // Inserted ahead of C, which moves C to index 2.
    grid.addButtonBefore(L"B", L"b", L"", L"C", marlColor(), marlColor(255, 255, 255));
    marlString caption, image;
    marlColor face, text;
    ASSERT_EQ(grid.getButtonInfo(L"A", caption, image, face, text), 1);
    EXPECT_TRUE(image.isEmpty()); // a missing picture is not kept
    marlColor themeFace;
    getThemeBackgroundColor(themeFace);
    EXPECT_TRUE(sameColor(face, themeFace)) << describe(face);
    EXPECT_EQ(grid.getButton(1)->key.str(), L"b");
    EXPECT_EQ(grid.getButtonInfo(L"zz", caption, image, face, text), 0);
    grid.setButtonProperty(L"B", L"Price", L"1.50");
    // Button and property names ignore case, so this overwrites the first value rather than adding
    // a second property.
    grid.setButtonProperty(L"b", L"price", L"2.00");
    EXPECT_EQ(grid.getButtonProperty(L"b", L"PRICE").str(), L"2.00");
    EXPECT_EQ(grid.getButton(1)->properties.size(), 1u);
    EXPECT_TRUE(grid.getButtonProperty(L"c", L"Price").isEmpty());
    grid.removeButton(L"B");
    EXPECT_EQ(grid.getButtonCount(), 2);
    // Gaps have a lower limit of 3, so 2 and 1 both become 3.
    grid.setHorizontalGap(2);
    grid.setVerticalGap(1);
    EXPECT_EQ(grid.getHorizontalGap(), 3);
    EXPECT_EQ(grid.getVerticalGap(), 3);
}

TEST(ButtonGridPaintTest, PictureSizeByLayoutMode) {
    struct Case {
        int mode;
        int expected;
    };
    // One cell of 120 x 100: the grid area is the component less 10 on each side.
    for (const Case c : {Case{0, 96}, Case{2, 96}, Case{1, -1}, Case{3, -1}}) {
        DrawingScreen screen(160, 140);
        marlButtonGrid grid;
        grid.setRowCount(1);
        grid.setColumnCount(1);
        grid.setLayoutMode(c.mode);
        fill(grid, 1);
        grid.paint(&screen.drawable(), marlRect(0, 0, 140, 120));
        // Text height depends on the font, so it is measured on the screen itself instead of being
        // written down as a number. With a height of 16 the line would be 18 and the picture 100 -
        // 18 - 14 = 68.
        screen.drawable().setFont(L"Arial", 10, 0, 0, 0);
        const int lineHeight = screen.drawable().getTextHeight(L"AAA") + 2;
        const int expected = c.expected >= 0 ? c.expected : 100 - lineHeight - 14;
        EXPECT_EQ(grid.getButton(0)->hitRect.getWidth(), 120);
        EXPECT_EQ(grid.getButton(0)->hitRect.getHeight(), 100);
        EXPECT_EQ(grid.getPictureSize(), expected) << c.mode;
    }
}

TEST(ButtonGridPaintTest, AGifIsDrawnAtItsNaturalSizeInThePictureSquare) {
    ScratchFolder folder;
    const std::string gif = folder.path() + "/coffee.gif";
    ASSERT_TRUE(writeTestGif(gif));
    DrawingScreen screen(160, 140);
    marlButtonGrid grid;
    grid.setRowCount(1);
    grid.setColumnCount(1);
    grid.addButton(L"Coffee", L"1", marlString::fromUtf8(gif), marlColor(255, 255, 255), marlColor(0, 0, 0));
    grid.paint(&screen.drawable(), marlRect(0, 0, 140, 120));
    // Mode 0: a 96-pixel square at the cell's left + 2, the picture centred in it, 16 x 16.
    EXPECT_EQ(screen.count(marlColor(255, 0, 0)), 8 * 16);
    EXPECT_EQ(screen.count(marlColor(0, 0, 255)), 8 * 16);
    // This grey is the colour of the size hint, which must not appear once a picture has loaded.
    EXPECT_EQ(screen.count(marlColor(168, 168, 168)), 0);
}

TEST(ButtonGridPaintTest, APictureThatWillNotLoadShowsTheSizeItWants) {
    ScratchFolder folder;
    const std::string fake = folder.path() + "/photo.gif";
    // The temporary stream is closed at the end of the statement, so the text is on disk before
    // the grid looks at the file. The file has to exist, because the path of a missing picture is
    // dropped when the button is added.
    std::ofstream(fake) << "not a picture at all";
    DrawingScreen screen(160, 140);
    marlButtonGrid grid;
    grid.setRowCount(1);
    grid.setColumnCount(1);
    grid.addButton(L"Photo", L"1", marlString::fromUtf8(fake), marlColor(255, 255, 255), marlColor(0, 0, 0));
    const marlColor hint(168, 168, 168);
    grid.paint(&screen.drawable(), marlRect(0, 0, 140, 120));
    EXPECT_GT(screen.count(hint), 10);
    grid.setImageSizeHintShown(0);
    // Clears the hint left by the first paint, which would otherwise still be counted.
    screen.clear();
    grid.paint(&screen.drawable(), marlRect(0, 0, 140, 120));
    EXPECT_EQ(screen.count(hint), 0);
}

} // namespace
