// The frame's own chrome: caption bar, status bar and toolbar.
#include "DrawingScreen.h"
#include "WindowFixtures.h"
#include "marlCaptionBar.h"
#include "marlGlobalServices.h"
#include "marlStatusBar.h"
#include "marlTheme.h"
#include "marlToolBar.h"

namespace {

// Left, top, width and height as a list, so that one comparison covers all four and a failure
// prints them.
std::vector<int> rectOf(const marlRect& r) {
    return {r.getX(), r.getY(), r.getWidth(), r.getHeight()};
}

// Shows the components one below the other in rows of the given heights, 1 pixel in from
// the left and top of the frame's client area.
void showStacked(ScriptedFrame& frame, const std::vector<std::pair<marlComponent*, int>>& rows, int width) {
    // The list and the width are captured by value, because the callback stays in the frame after
    // this function has returned. The components are held by pointer and must outlive that use.
    frame.onCreated = [rows, width](ScriptedFrame& f) {
        marlTablePanel* panel = f.getContentPanel();
        panel->addColumn(width, -1);
        for (size_t i = 0; i < rows.size(); ++i) {
            panel->addRow(rows[i].second, -1);
            panel->addComponent(rows[i].first, 0, static_cast<int>(i), 1, 1, -1);
        }
        // The last row takes the height left over, so the rows above keep the heights asked for.
        panel->addRow(marlTablePanel::FILL, -1);
    };
    ASSERT_EQ(frame.showFrame(), 1);
    frame.repaint();
}

// Keeps the presses in the order they arrive, so a test can check both which button reported and
// that none reported twice.
class CountingListener : public marlCaptionBarListener {
public:
    void minimizeButtonPressed() override { trail.push_back("minimize"); }
    void maximizeButtonPressed() override { trail.push_back("maximize"); }
    void closeButtonPressed() override { trail.push_back("close"); }
    std::vector<std::string> trail;
};

// One bar height with the rectangles expected for it, each as left, top, width and height. A
// button that is not shown is expected to have the empty rectangle 0, 0, 0, 0.
struct CaptionGeometry {
    int height;
    int shown; // 3: all buttons; 1: the close button only
    std::vector<int> close, maximize, minimize;
};

class CaptionBarGeometryTest : public ::testing::TestWithParam<CaptionGeometry> {};

TEST_P(CaptionBarGeometryTest, ButtonsStandFromTheRightEdgeAtMostEighteenHigh) {
    const CaptionGeometry& c = GetParam();
    marlCaptionBar bar;
    bar.setCloseShown(1);
    bar.setMaximizeShown(c.shown == 3);
    bar.setMinimizeShown(c.shown == 3);
    bar.setBounds(0, 0, 400, c.height);
    DrawingScreen screen(400, 40);
    // The bar is painted into a plain drawing surface, without a frame, before its rectangles are
    // read.
    bar.paint(&screen.drawable(), marlRect(0, 0, 400, c.height));
    EXPECT_EQ(rectOf(bar.getCloseRect()), c.close);
    EXPECT_EQ(rectOf(bar.getMaximizeRect()), c.maximize);
    EXPECT_EQ(rectOf(bar.getMinimizeRect()), c.minimize);
}

// The bar is 400 wide. Each button is 21 wide and starts 25 columns before its right neighbour,
// and the close button ends at column 389, which leaves 10 free. A bar 16 high has 12 button rows
// with 2 free above and below; one 30 high stops at 18 rows, centred at (30 - 18) / 2 = 6.
INSTANTIATE_TEST_SUITE_P(Bars, CaptionBarGeometryTest,
                         ::testing::Values(
                             // Close 369 ... 389, maximise 344 ... 364, minimise 319 ... 339, rows 6 ... 23.
                             CaptionGeometry{30, 3, {369, 6, 21, 18}, {344, 6, 21, 18}, {319, 6, 21, 18}},
                             CaptionGeometry{16, 3, {369, 2, 21, 12}, {344, 2, 21, 12}, {319, 2, 21, 12}},
                             CaptionGeometry{30, 1, {369, 6, 21, 18}, {0, 0, 0, 0}, {0, 0, 0, 0}},
                             CaptionGeometry{16, 1, {369, 2, 21, 12}, {0, 0, 0, 0}, {0, 0, 0, 0}}));

TEST(CaptionBarTest, ReactsOnThePressAndOnlyForShownButtons) {
    WindowTestDriver driver;
    ScriptedFrame frame;
    marlCaptionBar bar;
    CountingListener listener;
    bar.setListener(&listener);
    bar.setCloseShown(1);
    bar.setText(L"ToviSalon");
    showStacked(frame, {{&bar, 30}}, 400);
    // The clicks below add this 1 to places inside the bar: 375 lies in the close button (369 to
    // 389), 350 in maximise (344 to 364) and 325 in minimise (319 to 339).
    ASSERT_EQ(bar.getX(), 1);
    const int rowY = bar.getY() + 15;
    // A hidden button takes no room: the places of maximise and minimise are empty bar.
    driver.clickAt(&frame, 1 + 350, rowY);
    driver.clickAt(&frame, 1 + 325, rowY);
    EXPECT_TRUE(listener.trail.empty());
    driver.pressAt(&frame, 1 + 375, rowY);
    // The press alone has reported, and the release that follows must not report a second time.
    EXPECT_EQ(listener.trail, (std::vector<std::string>{"close"}));
    driver.releaseAt(&frame, 1 + 375, rowY);
    EXPECT_EQ(listener.trail.size(), 1u);

    bar.setMaximizeShown(1);
    bar.setMinimizeShown(1);
    bar.repaint();
    listener.trail.clear();
    driver.clickAt(&frame, 1 + 350, rowY);
    driver.clickAt(&frame, 1 + 325, rowY);
    // Column 300 is left of minimise, which starts at 319.
    driver.clickAt(&frame, 1 + 300, rowY); // the caption, not a button
    EXPECT_EQ(listener.trail, (std::vector<std::string>{"maximize", "minimize"}));
}

TEST(StatusBarTest, TheTextStartsTenPixelsInAndTheSecondTextEndsTenBeforeTheRightEdge) {
    marlStatusBar bar;
    bar.setText(L"User: admin");
    DrawingScreen screen(400, 40);
    const marlRect rect(20, 5, 300, 24);
    bar.paint(&screen.drawable(), rect);
    // Finds the first and last column holding a dark pixel (red below 100), or -1 for both when
    // there is none. The two rows of the top edge are left out, and the break ends a column at its
    // first dark pixel.
    auto inkColumns = [&](int& first, int& last) {
        first = -1;
        last = -1;
        for (int x = rect.getX(); x < rect.getX() + rect.getWidth(); ++x)
            for (int y = rect.getY() + 2; y < rect.getY() + rect.getHeight(); ++y)
                if (screen.pixel(x, y).getRed() < 100) {
                    if (first < 0)
                        first = x;
                    last = x;
                    break;
                }
    };
    int first = 0, last = 0;
    inkColumns(first, last);
    // The text starts at column 30. One column of slack is given because a letter's ink may begin
    // a little after the place where the letter is drawn.
    EXPECT_GE(first, 20 + 10);
    EXPECT_LE(first, 20 + 11);
    EXPECT_LT(last, 20 + 150); // nothing at the right: the second text is empty

    bar.setText(L"");
    bar.setSecondText(L"Station 1");
    // Without this the ink of the first text would still be there and would be taken for the start
    // of the second.
    screen.clear();
    bar.paint(&screen.drawable(), rect);
    inkColumns(first, last);
    EXPECT_GT(first, 20 + 150);
    // The bar ends before column 320, so the text has to end by 310; its last ink may fall up to
    // three columns short of that.
    EXPECT_LE(last, 20 + 300 - 10);
    EXPECT_GE(last, 20 + 300 - 13);
    // The top edge: a white line over a 172,168,153 one.
    EXPECT_TRUE(screen.isColor(100, 5, marlColor(255, 255, 255)));
    EXPECT_TRUE(screen.isColor(100, 6, marlColor(172, 168, 153)));
}

// Hears both the commands and the spinner of one bar. Codes, texts and sources are filled
// together, one entry for each command, while only the latest spinner source is kept.
class ToolBarHarness : public marlActionHandler, public marlToolBarSpinnerListener {
public:
    void actionPerformed(ActionEvent& event) override {
        codes.push_back(event.getCode());
        texts.push_back(event.getText1().toUtf8());
        sources.push_back(event.getSourceId());
    }
    void spinnerValueChanged(int id, const marlString& text) override {
        spins.push_back(text.toUtf8());
        spinSource = id;
    }
    std::vector<int64_t> codes;
    std::vector<std::string> texts;
    std::vector<int64_t> sources;
    std::vector<std::string> spins;
    int spinSource = 0;
};

struct ToolBarTest : ::testing::Test {
    WindowTestDriver driver;
    ScriptedFrame frame;
    marlToolBar bar;
    ToolBarHarness heard;

    void show(int width) {
        bar.setActionHandler(&heard);
        showStacked(frame, {{&bar, 40}}, width);
    }
    // Gives the middle of an item in frame coordinates. The index counts separators as well, and
    // the bar has to be shown first, since the rectangles are empty of meaning before it is laid
    // out.
    void centre(int index, int& x, int& y) {
        const marlRect& r = bar.getItems()[static_cast<size_t>(index)].buttonRect;
        x = r.getX() + r.getWidth() / 2;
        y = r.getY() + r.getHeight() / 2;
    }
};

TEST_F(ToolBarTest, AFortyPixelBarPutsItsButtonsFromRowFourThirtyOneHigh) {
    bar.addButton(L"Sale", 1001, L"", 1, 2, 0);
    bar.addButton(L"", 1002, L"", 0, 2, 0);
    show(600);
    const auto& sale = bar.getItems()[0];
    EXPECT_EQ(sale.buttonRect.getY(), bar.getY() + 4);
    EXPECT_EQ(sale.buttonRect.getHeight(), 31);
    EXPECT_EQ(sale.buttonRect.getX(), bar.getX() + 10);
    EXPECT_EQ(rectOf(sale.imageRect), (std::vector<int>{bar.getX() + 15, bar.getY() + 4, 31, 31}));
    // Counted from the bar's left edge, the image covers columns 15 to 45, so the caption starts
    // at 50.
    EXPECT_EQ(sale.captionRect.getX(), sale.imageRect.getX() + 30 + 5); // the image's last column + 5
    // An image-only button is its square image less one column, three pixels after the last.
    const auto& icon = bar.getItems()[1];
    // The -1 turns left plus width into the button's last column, from which the gap of 3 is
    // counted.
    EXPECT_EQ(icon.buttonRect.getX(), sale.buttonRect.getX() + sale.buttonRect.getWidth() - 1 + 3);
    EXPECT_EQ(icon.buttonRect.getWidth(), 30);
}

TEST_F(ToolBarTest, TheCommandFiresOnAReleaseInsideThePressedButton) {
    bar.addButton(L"Sale", 1001, L"", 1, 2, 0);
    bar.addSeparatorLine();
    bar.addButton(L"Void", 1002, L"", 1, 2, 0);
    show(600);
    int x = 0, y = 0;
    // Void is item 2, because the separator line takes index 1.
    centre(2, x, y);
    driver.clickAt(&frame, x, y);
    EXPECT_EQ(heard.codes, (std::vector<int64_t>{1002}));
    EXPECT_EQ(heard.texts, (std::vector<std::string>{"Void"}));
    EXPECT_EQ(heard.sources, (std::vector<int64_t>{bar.getId()}));
    // Pressed, then released outside: nothing.
    driver.advanceClock(1000); // a fresh press, not the second half of a double click
    driver.pressAt(&frame, x, y);
    EXPECT_EQ(bar.getItems()[2].pressed, 1);
    // A hundred pixels further down is well below the 40 pixel bar. The button must come up again
    // without sending its command.
    driver.releaseAt(&frame, x, y + 100);
    EXPECT_EQ(bar.getItems()[2].pressed, 0);
    EXPECT_EQ(heard.codes.size(), 1u);
}

TEST_F(ToolBarTest, ADropDownReportsTheChosenEntryAndACancelledOneCodeZero) {
    bar.addPopupButton(L"Reports", 2001, L"", 1, 2);
    bar.addPopupMenuItem(2001, L"Daily", 2101);
    bar.addPopupMenuItem(2001, L"Weekly", 2102);
    bar.addPopupMenuItem(9999, L"Lost", 1); // no such button
    show(600);
    int x = 0, y = 0;
    centre(0, x, y);
    // The choice is set before the click, because the menu opens and is answered while the click
    // is being handled.
    driver.chooseNextPopupItem(2102);
    driver.clickAt(&frame, x, y);
    ASSERT_NE(driver.lastPrompt(), nullptr);
    // Only Daily and Weekly are there: the entry for the unknown button 9999 was dropped.
    EXPECT_EQ(driver.lastPrompt()->items.size(), 2u);
    driver.dismissNextPopup();
    driver.clickAt(&frame, x, y);
    // A chosen entry reports its own code and text. A dismissed menu still reports, with code 0
    // and the caption of the button.
    EXPECT_EQ(heard.codes, (std::vector<int64_t>{2102, 0}));
    EXPECT_EQ(heard.texts, (std::vector<std::string>{"Weekly", "Reports"}));
    EXPECT_EQ(bar.getItems()[0].pressed, 0);
}

TEST_F(ToolBarTest, ButtonsThatDoNotFitAreReachedWithTheArrows) {
    for (int i = 0; i < 8; ++i)
        bar.addButton(L"Button " + marlString::fromInt(i), 1001 + i, L"", 1, 2, 0);
    show(500);
    // An arrow that is not shown has an empty rectangle, so its width tells whether there is
    // anything to scroll to on that side.
    ASSERT_GT(bar.getRightScrollRect().getWidth(), 0);
    EXPECT_EQ(bar.getLeftScrollRect().getWidth(), 0);
    const int lastShown = bar.getLastVisibleItem();
    ASSERT_LT(lastShown, 7);
    // The right arrow stands after the last whole button.
    const marlRect& last = bar.getItems()[static_cast<size_t>(lastShown)].buttonRect;
    EXPECT_LE(last.getX() + last.getWidth() - 1, bar.getRightScrollRect().getX() + 20);
    // Copied rather than held by reference, as the click scrolls the bar and its rectangles may
    // change.
    const marlRect right = bar.getRightScrollRect();
    driver.clickAt(&frame, right.getX() + 10, right.getY() + 20);
    EXPECT_EQ(bar.getFirstVisibleItem(), 1);
    ASSERT_GT(bar.getLeftScrollRect().getWidth(), 0);
    // One click on the arrow moves the bar by one item, at both ends of the visible run.
    EXPECT_EQ(bar.getLastVisibleItem(), lastShown + 1);
    const marlRect left = bar.getLeftScrollRect();
    driver.clickAt(&frame, left.getX() + 10, left.getY() + 20);
    EXPECT_EQ(bar.getFirstVisibleItem(), 0);
    EXPECT_TRUE(heard.codes.empty());
}

TEST_F(ToolBarTest, TheSpinnerStartsAtTheCurrentThemeAndStepsWithinItsTexts) {
    // Set before the bar is shown. The theme is written Silver and the spinner text silver, so
    // index 1 below also shows that letter case does not matter.
    setCurrentThemeName(L"Silver");
    bar.setSpinner(&heard, 1);
    bar.addSpinnerValue(L"taupe");
    bar.addSpinnerValue(L"silver");
    bar.addSpinnerValue(L"white");
    show(600);
    EXPECT_EQ(bar.getSpinnerIndex(), 1);
    const marlRect up = bar.getSpinnerUpRect();
    // The button covers columns 569 to 598 of the 600, which leaves one free at the right edge.
    EXPECT_EQ(rectOf(up), (std::vector<int>{bar.getX() + 600 - 31, bar.getY(), 30, 20}));
    driver.clickAt(&frame, up.getX() + 15, up.getY() + 5);
    driver.clickAt(&frame, up.getX() + 15, up.getY() + 5); // already at the first text
    // The first click goes from index 1 to 0; the second has nowhere to go and is not reported.
    EXPECT_EQ(heard.spins, (std::vector<std::string>{"taupe"}));
    EXPECT_EQ(heard.spinSource, bar.getId());
    const marlRect down = bar.getSpinnerDownRect();
    driver.clickAt(&frame, down.getX() + 15, down.getY() + 15);
    driver.clickAt(&frame, down.getX() + 15, down.getY() + 15);
    driver.clickAt(&frame, down.getX() + 15, down.getY() + 15);
    // Three clicks down go from 0 to 1 to 2 and then stop, so they add two reports, not three.
    EXPECT_EQ(heard.spins, (std::vector<std::string>{"taupe", "silver", "white"}));
    EXPECT_TRUE(heard.codes.empty());
    // The theme name is not part of the fixture and would stay Silver for the tests that run after
    // this one.
    setCurrentThemeName(L"taupe");
}

TEST_F(ToolBarTest, RemovingAnItemMovesTheLaterOnesUp) {
    bar.addButton(L"Sale", 1001, L"", 1, 2, 0);
    bar.addButton(L"Void", 1002, L"", 1, 2, 0);
    bar.addButton(L"Gone", 1003, L"/no/such/image.gif", 1, 2, 0);
    // An image that cannot be found leaves the path empty, but the button itself is still added.
    EXPECT_TRUE(bar.getItems()[2].imagePath.isEmpty());
    bar.removeItem(1002);
    // A command no item has is ignored, so two items remain and 1003 moves from index 2 to 1.
    bar.removeItem(4242);
    ASSERT_EQ(bar.getItems().size(), 2u);
    EXPECT_EQ(bar.getItems()[1].commandId, 1003);
}

} // namespace
