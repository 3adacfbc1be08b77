/*
 * Checks where a hint window is placed, that it leaves the keyboard with its owner, and what makes
 * it go away. A component asks for the hint and the frame holds it, so tests call showTooltip on
 * the field and look at the frame's tooltip and its popup window. Events that end a hint are
 * played through the driver or the platform calls, and pump lets the waiting ones arrive before
 * the check.
 */
#include "MessageBox.h"
#include "WindowFixtures.h"
#include "Windowing.h"
#include "marlPopupMenu.h"

#include <functional>

namespace {

// Counts the cancels that reach the frame, to show whether Escape went to the hint or to the
// window.
class EscapeFrame : public ScriptedFrame {
public:
    void onCancel() override { ++cancels; }
    int cancels = 0;
};

struct TooltipTest : ::testing::Test {
    WindowTestDriver driver;
    EscapeFrame frame;
    CallLog log;
    RecordingComponent field{&log, "field"};

    void SetUp() override {
        // Filling the screen and centring are switched off so that the bounds below hold; the
        // corner test needs the frame near the lower right.
        frame.setFillScreen(0);
        frame.setCentered(0);
        frame.setBounds(900, 600, 360, 380);
        frame.onCreated = [this](ScriptedFrame& f) { stackComponents(f.getContentPanel(), {&field}); };
        ASSERT_EQ(frame.showFrame(), 1);
        frame.setFocusTo(&field);
        // Drops whatever showing and focusing wrote, so a test compares just its own calls.
        log.clear();
    }
    platform::PixelRect popupRect() {
        platform::PixelRect rect;
        EXPECT_TRUE(platform::getWindowRect(frame.getTooltip().getPopup(), rect));
        return rect;
    }
    // Left, top, width and height as a vector, which gtest can compare and print.
    std::vector<int> placeOf(const platform::PixelRect& r) { return {r.left, r.top, r.width(), r.height()}; }
};

TEST_F(TooltipTest, AHintNearTheCornerMovesLeftAndUpToStayOnTheScreenAboveItsBottomTenRows) {
    // The hint is asked for in the frame's client coordinates but placed in screen coordinates, so
    // the client origin links the two.
    platform::PixelPoint origin{0, 0};
    platform::clientToScreen(frame.getHandle(), origin);
    field.showTooltip(300, 350, L"Scan the item's barcode");
    ASSERT_TRUE(frame.getTooltip().isShowing());
    // A hint window, not a dialog: no title for a window manager or task bar to show.
    EXPECT_EQ(platform::getWindowKind(frame.getTooltip().getPopup()), platform::WindowKind::Hint);
    EXPECT_EQ(platform::getWindowTitle(frame.getTooltip().getPopup()), L"");
    // The screen is 1280 x 1024: the box ends at column 1279 and row 1014.
    ASSERT_GT(origin.x + 300 + 299, 1279);
    // These two guards make sure that the asked place really runs past both limits; otherwise the
    // move would not be tested.
    ASSERT_GT(origin.y + 350 + 299, 1014);
    // The left edge is 1279 - 299 = 980 and the top edge 1014 - 299 = 715.
    EXPECT_EQ(placeOf(popupRect()), (std::vector<int>{980, 715, 300, 300}));
    // A hint in the open places it where asked, 300 x 300.
    frame.hideTooltip();
    // The old hint had to be hidden first, since a hint asked for while one shows stays where it
    // is.
    field.showTooltip(10, 20, L"Hint");
    EXPECT_EQ(placeOf(popupRect()), (std::vector<int>{origin.x + 10, origin.y + 20, 300, 300}));
}

// The same popup window is kept at its place and just the text changes. An empty text neither
// replaces the text nor closes the hint.
TEST_F(TooltipTest, ASecondHintWhileOneShowsDoesNotMoveIt) {
    field.showTooltip(10, 20, L"First");
    const std::vector<int> first = placeOf(popupRect());
    const platform::WindowHandle popup = frame.getTooltip().getPopup();
    field.showTooltip(100, 120, L"Second");
    EXPECT_EQ(frame.getTooltip().getPopup(), popup);
    EXPECT_EQ(placeOf(popupRect()), first);
    field.showTooltip(100, 120, L""); // an empty hint is ignored
    EXPECT_EQ(frame.getTooltipText().str(), L"Second");
}

TEST_F(TooltipTest, KeysStillReachTheFocusedFieldAndEscapeClosesOnlyTheHint) {
    frame.setHandlesEscapeKey(1);
    field.showTooltip(10, 20, L"Scan now");
    EXPECT_EQ(platform::getFocus(), frame.getHandle()); // the popup never takes the focus
    driver.typeText(L"12");
    // 49 and 50 are the character codes of 1 and 2.
    EXPECT_EQ(log, (CallLog{"field keyTyped 49", "field keyTyped 50"}));
    driver.pressKey(platform::vk::Escape);
    EXPECT_FALSE(frame.getTooltip().isShowing());
    // The first Escape is used up by the hint; the second, with no hint left, reaches onCancel.
    EXPECT_EQ(frame.cancels, 0);
    driver.pressKey(platform::vk::Escape);
    EXPECT_EQ(frame.cancels, 1);
}

TEST_F(TooltipTest, APressInTheOwnerALossOfFocusOrAResizeClosesTheHint) {
    field.showTooltip(10, 20, L"Hint");
    driver.click(&field);
    EXPECT_FALSE(frame.getTooltip().isShowing());

    field.showTooltip(10, 20, L"Hint");
    // Handle 0 takes the focus away from every window.
    platform::setFocus(0);
    driver.pump();
    EXPECT_FALSE(frame.getTooltip().isShowing());

    // The focus must be back before the next hint, so that the resize alone can be what closes it.
    platform::setFocus(frame.getHandle());
    field.showTooltip(10, 20, L"Hint");
    ASSERT_TRUE(frame.getTooltip().isShowing());
    // Same corner, smaller size (from 360 x 380 to 300 x 300), so this is a resize and not a move.
    platform::moveWindow(frame.getHandle(), 900, 600, 300, 300);
    driver.pump();
    EXPECT_FALSE(frame.getTooltip().isShowing());
}

// What the hint was about is out of sight or out of reach: the pointer went off the window, the
// window lost the keyboard, another window came up. Each road ends the hint by itself.
TEST_F(TooltipTest, TheHintGoesWhenThePointerLeavesTheFocusGoesOrAnotherWindowOpens) {
    // A second window well clear of the first, for the pointer and the focus to go to.
    ScriptedFrame other(L"Other");
    other.setFillScreen(0);
    other.setCentered(0);
    other.setBounds(10, 10, 200, 200);
    ASSERT_EQ(other.showFrame(), 1);
    const struct {
        const char* road;
        std::function<void()> take;
    } roads[] = {
        {"the pointer goes off the program's windows", [&] { driver.movePointerAway(); }},
        {"the pointer goes into another window", [&] { driver.moveTo(&other, 20, 20); }},
        {"the keyboard goes to another window", [&] { platform::setFocus(other.getHandle()); }},
        {"a dialog opens",
         [&] {
             ScriptedDialog dialog(L"Fuel Sale");
             bool hintGone = false;
             // Looks while the dialog is still open: a check after showModal returns could not
             // tell whether the hint went when the dialog opened or when it closed.
             driver.whenIdle([&] {
                 hintGone = !frame.getTooltip().isShowing();
                 dialog.closeWindow();
             });
             dialog.showModal(&frame);
             EXPECT_TRUE(hintGone);
         }},
        {"a menu opens",
         [&] {
             marlPopupMenu menu;
             menu.addItem(L"Copy", 1, 1);
             // The choice is queued before show, which waits for an answer.
             driver.chooseNextPopupItem(1);
             EXPECT_EQ(menu.show(0, 0, &frame), 1);
         }},
        {"a message box opens",
         [&] {
             driver.answerNextMessageBox(platform::MessageBoxAnswer::Ok);
             platform::showMessageBox(frame.getHandle(), L"Saved", L"Tender", platform::MessageBoxIcon::None,
                                      platform::MessageBoxButtons::Ok);
         }},
    };
    for (const auto& road : roads) {
        SCOPED_TRACE(road.road);
        // Earlier roads moved the focus and the pointer away, so each turn puts both back before
        // it shows a new hint.
        platform::setFocus(frame.getHandle());
        driver.moveTo(&field);
        field.showTooltip(10, 20, L"1562498.75");
        ASSERT_TRUE(frame.getTooltip().isShowing());
        road.take();
        driver.pump();
        EXPECT_FALSE(frame.getTooltip().isShowing());
        // Goes past the tooltip's own word: no hint window may be left among the open ones.
        for (platform::WindowHandle handle : platform::listWindows())
            EXPECT_NE(platform::getWindowKind(handle), platform::WindowKind::Hint);
    }
}

TEST(TooltipLifeTest, TheHintGoesWithItsWindow) {
    WindowTestDriver driver;
    // Kept outside the block so that the handle can still be asked about once the frame is gone.
    platform::WindowHandle popup = 0;
    {
        ScriptedFrame frame;
        ASSERT_EQ(frame.showFrame(), 1);
        frame.showTooltip(10, 10, L"Hint");
        popup = frame.getTooltip().getPopup();
        ASSERT_TRUE(platform::isWindow(popup));
    }
    // The frame ended without hiding the hint, so its own end must have destroyed the popup.
    EXPECT_FALSE(platform::isWindow(popup));
}

} // namespace
