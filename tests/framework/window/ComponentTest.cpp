/*
 * Checks how components paint, hide, find their window, fire events and receive the mouse, and how
 * their built-in scroll bar works. The two fixtures show a scripted frame holding components that
 * count their paints and write the calls they get to a log, which is cleared once the frame is up
 * so that a test starts with an empty one. Mouse input is sent by the driver to the frame, and the
 * log then tells which component received it. Entries are matched by part of their text, so the
 * rest of an entry is not checked.
 */
#include "DrawingScreen.h"
#include "WindowFixtures.h"
#include "marlContainer.h"
#include "marlTheme.h"

namespace {

struct ComponentTest : ::testing::Test {
    WindowTestDriver driver;
    ScriptedFrame frame;
    // Declared before the components that are given its address, so it is built before them and
    // destroyed after them.
    CallLog log;
    RecordingComponent first{&log, "first"};
    RecordingComponent second{&log, "second"};
    marlTablePanel inner;
    RecordingComponent nested{&log, "nested"};

    void SetUp() override {
        inner.addColumn(marlTablePanel::FILL, -1);
        inner.addRow(marlTablePanel::FILL, -1);
        // Puts nested one level deeper than first and second, for the tests on hidden subtrees and
        // on who gets a press.
        inner.addComponent(&nested, 0, 0, 1, 1, -1);
        frame.onCreated = [this](ScriptedFrame& f) {
            stackComponents(f.getContentPanel(), {&first, &second, &inner});
        };
        ASSERT_EQ(frame.showFrame(), 1);
        log.clear();
    }
};

TEST_F(ComponentTest, APointOnePastTheLastColumnAndRowIsStillInside) {
    marlComponent component;
    component.setBounds(10, 20, 30, 40);
    // 10 + 30 = 40 and 20 + 40 = 60 still count as inside, so the area tested is one column and
    // one row larger than the size set.
    EXPECT_TRUE(component.containsPoint(40, 60));
    EXPECT_TRUE(component.containsPoint(10, 20));
    EXPECT_FALSE(component.containsPoint(41, 60));
    EXPECT_FALSE(component.containsPoint(9, 20));
}

TEST_F(ComponentTest, RepaintsAreIgnoredUnlessTheComponentCanShowThemAndPaintingOnRepaintsAtOnce) {
    // Showing the frame has already painted the component, so the tests count from here and not
    // from 0.
    const int before = first.paints;
    first.repaint();
    EXPECT_EQ(first.paints, before + 1);

    first.setPaintEnabled(0);
    first.repaint();
    EXPECT_EQ(first.paints, before + 1);
    first.setPaintEnabled(1);
    // Turning painting on again paints by itself, without a call to repaint.
    EXPECT_EQ(first.paints, before + 2);

    inner.setVisible(0); // the whole subtree goes
    const int nestedBefore = nested.paints;
    nested.repaint();
    EXPECT_EQ(nested.paints, nestedBefore);
    // A component counts as visible only if its parents are too. Its own setting was not touched,
    // so showing the parent is enough to bring it back.
    EXPECT_FALSE(nested.isVisible());
    inner.setVisible(1);
    EXPECT_TRUE(nested.isVisible());

    const int secondBefore = second.paints;
    // A width of 0 leaves nothing to paint, even though the height is 10.
    second.setSize(0, 10);
    second.repaint();
    EXPECT_EQ(second.paints, secondBefore);
}

TEST_F(ComponentTest, SettingTheSameVisibilityAgainDoesNothing) {
    const int before = first.paints;
    first.setVisible(1);
    EXPECT_EQ(first.paints, before);
}

TEST_F(ComponentTest, TheOwnerWindowIsAskedUntilFoundAndThenKept) {
    marlComponent loose;
    EXPECT_EQ(loose.getOwnerWindow(), nullptr);
    marlTablePanel panel;
    panel.addComponent(&loose, 0, 0, 1, 1, -1);
    // Finding no window is not remembered, otherwise the next lookup, with the panel inside the
    // frame, would still give null.
    EXPECT_EQ(loose.getOwnerWindow(), nullptr); // asked again: still no window above
    frame.getContentPanel()->addComponent(&panel, 0, 3, 1, 1, -1);
    EXPECT_EQ(loose.getOwnerWindow(), &frame);
    panel.setParent(nullptr);
    // Once found, the window is not looked up again, even though the panel has been cut off from
    // the frame.
    EXPECT_EQ(loose.getOwnerWindow(), &frame); // kept
}

TEST_F(ComponentTest, EventsWithoutAHandlerGoNowhereAndCopiesKeepTheId) {
    ActionEvent action;
    first.fireActionEvent(action); // no handler: nothing happens

    struct Counter : marlActionHandler {
        int calls = 0;
        int64_t source = 0;
        void actionPerformed(ActionEvent& event) override {
            ++calls;
            source = event.getSourceId();
        }
    } counter;
    first.setActionHandler(&counter);
    // The source is set by the caller here, and the handler reads the same id back from the event.
    action.setSourceId(first.getId());
    first.fireActionEvent(action);
    EXPECT_EQ(counter.calls, 1);
    EXPECT_EQ(counter.source, first.getId());

    marlComponent original;
    marlComponent copy(original);
    EXPECT_EQ(copy.getId(), original.getId());
    marlComponent next;
    // The copy took no new id: the next component gets the number right after the original's.
    EXPECT_EQ(next.getId(), original.getId() + 1);
}

TEST_F(ComponentTest, OwnColoursWinOverTheTheme) {
    marlColor fill;
    marlColor text;
    first.getEffectiveColors(fill, text);
    marlColor face;
    // As long as no own colour is set the fill comes from the theme; setting one ends that, as the
    // last check shows.
    EXPECT_TRUE(areColorsSimilar(fill, getThemeFaceColor(face)));
    first.setFillColor(marlColor(1, 2, 3));
    first.setTextColor(marlColor(4, 5, 6));
    first.getFillColor(fill);
    first.getTextColor(text);
    EXPECT_EQ(fill.getBlue(), 3);
    EXPECT_EQ(text.getBlue(), 6);
    EXPECT_EQ(first.isFillFollowingTheme(), 0);
}

TEST_F(ComponentTest, PressesGoToTheTopmostComponentAndTheReleaseToThePressedOne) {
    driver.click(&nested); // a non-container inside a panel wins over the panel
    // The press and the release of one click, both for nested.
    EXPECT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].rfind("nested mousePressed", 0), 0u);
    log.clear();
    int x = 0;
    int y = 0;
    WindowTestDriver::centreOf(&first, x, y);
    driver.pressAt(&frame, x, y);
    WindowTestDriver::centreOf(&second, x, y);
    driver.releaseAt(&frame, x, y); // released over another component
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].rfind("first mousePressed", 0), 0u);
    // The button went down on first, so first also gets the release, although the pointer is over
    // second by then.
    EXPECT_EQ(log[1].rfind("first mouseReleased", 0), 0u);
}

TEST_F(ComponentTest, MovesReachTheHoveredComponentTooAndTheWheelFollowsThePointer) {
    first.logMoves = true;
    second.logMoves = true;
    driver.moveTo(&first);
    driver.moveTo(&second);
    // The component left behind hears of the move once more.
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0].rfind("first mouseMoved", 0), 0u);
    EXPECT_EQ(log[1].rfind("second mouseMoved", 0), 0u);
    EXPECT_EQ(log[2].rfind("first mouseMoved", 0), 0u);
    log.clear();
    first.logMoves = false;
    second.logMoves = false;
    // Focus is put on first so that the wheel has two possible receivers. The log is cleared once
    // more, as the change of focus may have written to it.
    frame.setFocusTo(&first);
    log.clear();
    driver.turnWheel(&second, 1);
    ASSERT_EQ(log.size(), 1u);
    // One step of the wheel arrives as 120.
    EXPECT_EQ(log[0].rfind("second mouseWheel 120", 0), 0u);
}

struct ScrollBarTest : ::testing::Test {
    WindowTestDriver driver;
    ScriptedFrame frame;
    CallLog log;
    RecordingComponent list{&log, "list"};

    // Gives the list a fixed size in the top left corner; the filling column and row take the rest
    // of the frame, so the bar geometry does not depend on the frame's size.
    void show(int width, int height) {
        frame.onCreated = [this, width, height](ScriptedFrame& f) {
            f.getContentPanel()->addColumn(width, -1);
            f.getContentPanel()->addRow(height, -1);
            f.getContentPanel()->addColumn(marlTablePanel::FILL, -1);
            f.getContentPanel()->addRow(marlTablePanel::FILL, -1);
            f.getContentPanel()->addComponent(&list, 0, 0, 1, 1, -1);
        };
        ASSERT_EQ(frame.showFrame(), 1);
        log.clear();
    }
    // Clicks the middle of a part. The part has to be shown, as an empty rectangle would send the
    // click to its corner.
    void clickPart(marlComponent::ScrollPart part) {
        const marlRect& r = list.getScrollRect(part);
        driver.clickAt(&frame, r.getX() + r.getWidth() / 2, r.getY() + r.getHeight() / 2);
    }
};

TEST_F(ScrollBarTest, APageLearntAtTheFirstPaintPaintsTwiceAndAZeroPageKeepsTheBar) {
    list.makeScrollable(10, 0, 0);
    show(200, 300);
    const int before = list.paints;
    list.repaint();
    // The page is still 0 after the paints made by show, so this repaint has to learn it again and
    // paints twice.
    EXPECT_EQ(list.paints, before + 2);
    // The bar takes 21 columns, which leaves 179 for the lines.
    EXPECT_EQ(list.lastContent.getWidth(), 200 - 21);

    list.makeScrollable(100, 0, 30); // learns a page of 30 lines at its next paint
    const int again = list.paints;
    list.repaint();
    EXPECT_EQ(list.paints, again + 2);
    list.repaint();
    EXPECT_EQ(list.paints, again + 3); // the page is known now
}

TEST_F(ScrollBarTest, ANarrowComponentGivesTheWholeWidthToTheBar) {
    list.makeScrollable(100, 10, 10);
    show(15, 300);
    list.repaint();
    // The component is 15 wide and the bar wants 21: the content width stops at 0 instead of
    // becoming -6.
    EXPECT_EQ(list.lastContent.getWidth(), 0);
}

TEST_F(ScrollBarTest, AShortTrackOrNothingToScrollShowsNoThumb) {
    list.makeScrollable(100, 10, 10);
    show(200, 100);
    // In a height of 100 there is no room for a thumb, but the line buttons stay.
    EXPECT_EQ(list.getScrollRect(marlComponent::ScrollThumb).getHeight(), 0);
    EXPECT_GT(list.getScrollRect(marlComponent::ScrollLineUp).getHeight(), 0);
}

TEST_F(ScrollBarTest, ButtonsScrollOnReleaseInsideThemAndStillReachTheComponent) {
    list.makeScrollable(100, 10, 10);
    show(200, 300);
    clickPart(marlComponent::ScrollLineDown);
    EXPECT_EQ(list.getFirstVisibleLine(), 1);
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].rfind("list mousePressed", 0), 0u);
    EXPECT_EQ(log[1].rfind("list mouseReleased", 0), 0u);
    clickPart(marlComponent::ScrollBottom);
    // The last possible first line is 100 lines less a page of 10, so 90; a page up from there
    // gives 80.
    EXPECT_EQ(list.getFirstVisibleLine(), 90);
    clickPart(marlComponent::ScrollPageUp);
    EXPECT_EQ(list.getFirstVisibleLine(), 80);
    clickPart(marlComponent::ScrollTop);
    EXPECT_EQ(list.getFirstVisibleLine(), 0);
    clickPart(marlComponent::ScrollPageDown);
    EXPECT_EQ(list.getFirstVisibleLine(), 10);

    // Pressed on a button and released elsewhere: nothing scrolls and no release is heard.
    log.clear();
    const marlRect down = list.getScrollRect(marlComponent::ScrollLineDown);
    driver.pressAt(&frame, down.getX() + 5, down.getY() + 5);
    EXPECT_EQ(list.getPressedScrollButton(), marlComponent::kLineDownButton);
    // The release at 50, 50 is inside the list but away from its bar. The press was logged, and
    // the first line stays at 10 from the step before.
    driver.releaseAt(&frame, 50, 50);
    EXPECT_EQ(list.getFirstVisibleLine(), 10);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].rfind("list mousePressed", 0), 0u);
}

TEST_F(ScrollBarTest, DraggingTheThumbPastTheTrackEndsScrollsToTheEnds) {
    list.makeScrollable(100, 10, 10);
    show(200, 300);
    // Starts in the middle, so that the drag has room to scroll both ways.
    list.scrollToLine(40);
    list.repaint();
    const marlRect thumb = list.getScrollRect(marlComponent::ScrollThumb);
    ASSERT_GT(thumb.getHeight(), 0);
    driver.pressAt(&frame, thumb.getX() + 5, thumb.getY() + 5);
    driver.moveTo(&frame, thumb.getX() + 5, 2);
    EXPECT_EQ(list.getFirstVisibleLine(), 0);
    // Far below the list, which is 300 high: the drag goes on outside it, and the first line stops
    // at 100 - 10 = 90.
    driver.moveTo(&frame, thumb.getX() + 5, 900);
    EXPECT_EQ(list.getFirstVisibleLine(), 90);
    driver.releaseAt(&frame, thumb.getX() + 5, 900);
}

TEST_F(ScrollBarTest, ADoubleClickOnTheBarColumnDoesNotReachTheList) {
    list.makeScrollable(100, 10, 10);
    show(200, 300);
    const marlRect track = list.getScrollRect(marlComponent::ScrollTrack);
    // Five pixels above the end of the track, which is clear of the thumb while the list stands at
    // its first line.
    platform::headless::doubleClick(frame.getHandle(), track.getX() + 5,
                                    track.getY() + track.getHeight() - 5);
    driver.pump();
    // Other calls may be logged for these clicks; only the double click must be missing.
    for (const std::string& call : log)
        EXPECT_EQ(call.find("DoubleClicked"), std::string::npos) << call;
    log.clear();
    driver.doubleClick(&list);
    // The same gesture on the list itself is heard, which shows that the check above looks for the
    // right entry.
    EXPECT_NE(std::find_if(log.begin(), log.end(),
                           [](const std::string& c) { return c.rfind("list mouseDoubleClicked", 0) == 0; }),
              log.end());
}

TEST(ComponentPainting, PaintFillsTheBoundsAndDrawsTheBorderWhenAsked) {
    DrawingScreen screen(100, 60);
    marlComponent component;
    component.setBounds(10, 10, 30, 20);
    component.setFillColor(marlColor(10, 200, 10));
    component.setFrameShown(1);
    // Painted straight to the surface, with no window or parent.
    component.paintComponent(&screen.drawable());
    EXPECT_TRUE(screen.isColor(20, 20, marlColor(10, 200, 10)));
    // The corner has the border's grey over the fill, and the point outside the bounds keeps the
    // white of the surface.
    EXPECT_TRUE(screen.isColor(10, 10, marlColor(128, 128, 128)));
    EXPECT_TRUE(screen.isColor(5, 5, marlColor(255, 255, 255)));
}

} // namespace
