/*
 * Drives check boxes, radio groups and the hook for changing texts, and checks their state,
 * events, geometry and pixels. Event tests place controls in a ControlFrame and call show(), which
 * lays them out, paints them and clears the window's modified mark; a ChoiceRecorder then keeps
 * what the controls raise. Hit rectangles are read after show(), since they come from the layout.
 * The paint tests need no window and draw straight onto a DrawingScreen.
 */
#include "ChoiceFixtures.h"
#include "DrawingScreen.h"
#include "marlButtonGrid.h"
#include "marlChangeTextMenu.h"
#include "marlCheckBox.h"
#include "marlLanguageSettings.h"
#include "marlRadioButton.h"

namespace {

namespace vk = platform::vk;

// The frame is declared last and so destroyed first, while the box it points to and the recorder
// the box reports to still exist. Keep that order when adding members.
struct CheckBoxTest : ::testing::Test {
    marlCheckBox box;
    ChoiceRecorder heard;
    ControlFrame frame;

    void SetUp() override {
        box.setText(L"Taxable");
        box.setActionHandler(&heard);
        frame.place(&box, 20, 20, 200, 24);
        frame.show();
    }
};

TEST_F(CheckBoxTest, PressAndSpaceToggleWithAnEventSetCheckedOnlyMarksTheWindow) {
    frame.driver().click(&box);
    EXPECT_EQ(box.isChecked(), 1);
    EXPECT_TRUE(box.hasFocus());
    EXPECT_EQ(frame.frame().isModified(), 1);
    ASSERT_EQ(heard.actions.size(), 1u);
    EXPECT_EQ(heard.actions[0].getCode(), box.getId());
    EXPECT_EQ(heard.actions[0].getSourceId(), box.getId());
    EXPECT_EQ(heard.actions[0].getText1().str(), L"Taxable");
    EXPECT_TRUE(heard.actions[0].getText2().isEmpty());

    // The click above left the focus on the box, so the typed space reaches it.
    frame.driver().typeText(L" ");
    EXPECT_EQ(box.isChecked(), 0);
    EXPECT_EQ(heard.actions.size(), 2u);

    // Cleared so that the mark found below can come only from setChecked().
    frame.frame().setModified(0);
    box.setChecked(1);
    EXPECT_EQ(box.isChecked(), 1);
    EXPECT_EQ(frame.frame().isModified(), 1);
    EXPECT_EQ(heard.actions.size(), 2u); // the program's change raises nothing
}

// Two toggles end where they began, 0 to 1 to 0, so the state alone would look like no click at
// all; the event count tells the difference.
TEST_F(CheckBoxTest, ADoubleClickTogglesTwiceAndRaisesTwoEvents) {
    frame.driver().doubleClick(&box);
    EXPECT_EQ(box.isChecked(), 0);
    EXPECT_EQ(heard.actions.size(), 2u);
}

TEST_F(CheckBoxTest, ADisabledBoxIgnoresPressAndSpace) {
    box.setEnabled(0);
    frame.driver().click(&box);
    frame.frame().setFocusTo(&box);
    frame.driver().typeText(L" ");
    EXPECT_EQ(box.isChecked(), 0);
    EXPECT_TRUE(heard.actions.empty());
    EXPECT_EQ(frame.frame().isModified(), 0);
}

TEST(CheckBoxPaintTest, AnEmptyCaptionWithAlignmentFourDrawsOnlyTheBoxCentred) {
    DrawingScreen screen(200, 30);
    marlCheckBox box;
    box.setAlignment(4);
    box.paint(&screen.drawable(), marlRect(0, 0, 200, 30));
    // The face fills all but the last column and row; what differs from it is the glyph.
    const marlColor face = screen.pixel(2, 2);
    // The bounds start inverted: if no pixel differs from the face, right stays -1 and left 200,
    // and the ASSERT_GE below fails instead of passing on an empty picture.
    int left = 200;
    int right = -1;
    for (int x = 0; x < 199; ++x)
        for (int y = 0; y < 29; ++y)
            if (!sameColor(screen.pixel(x, y), face)) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    ASSERT_GE(right, left);
    EXPECT_NEAR((left + right) / 2, 100, 2);
    EXPECT_LT(right - left, 30);
}

TEST(CheckBoxPaintTest, ADisabledCaptionIsGrey) {
    DrawingScreen screen(200, 30);
    marlCheckBox box;
    box.setText(L"WWWW");
    box.setEnabled(0);
    box.paint(&screen.drawable(), marlRect(0, 0, 200, 30));
    EXPECT_GT(screen.count(marlColor(128, 128, 128)), 20);
}

// Five options, "Option 0" to "Option 4", with the values 10 to 14, so an index and a value can't
// be mistaken for each other. Each test places the group itself, because the height decides how
// many options are visible.
struct RadioTest : ::testing::Test {
    marlRadioButton radio;
    ChoiceRecorder heard;
    ControlFrame frame;

    void SetUp() override {
        for (int i = 0; i < 5; ++i)
            radio.addOption(marlString(L"Option ") + marlString::fromInt(i), 10 + i);
        radio.setActionHandler(&heard);
    }
    // The height in which exactly n options fit.
    int heightFor(int n) const { return n * itemHeight + (n - 1) * 4; }
    // Stays 0 until measure() runs. heightFor() called earlier would count only the gaps, 8 for
    // three options.
    int itemHeight = 0;
    // Takes the option height from the font in use instead of a fixed number, so the expected
    // geometry follows the fonts of the machine. A text height of 16 would give 18 for an option
    // and 3 * 18 + 2 * 4 = 62 for three.
    void measure() {
        DrawingScreen screen(10, 10);
        screen.drawable().setFont(L"Arial", 10, 0, 0, 0);
        itemHeight = screen.drawable().getTextHeight(L"AAA") + 2;
    }
};

TEST_F(RadioTest, AClickSelectsAndReportsTheValueAlsoAgainOnTheSameOption) {
    measure();
    frame.place(&radio, 10, 10, 200, heightFor(5));
    frame.show();
    const marlRect second = radio.getOptions()[1].hitRect;
    frame.clickAt(second.getX() + 5, second.getY() + 2);
    // Another point of the same option: selecting what is already selected still raises an event.
    frame.clickAt(second.getX() + 30, second.getY() + 3);
    ASSERT_EQ(heard.actions.size(), 2u);
    EXPECT_EQ(heard.actions[0].getCode(), 11);
    EXPECT_EQ(heard.actions[0].getSourceId(), radio.getId());
    EXPECT_EQ(heard.actions[0].getText1().str(), L"Option 1");
    EXPECT_EQ(radio.getSelectedOptionText().str(), L"Option 1");
    EXPECT_EQ(frame.frame().isModified(), 1);
}

TEST_F(RadioTest, ColumnGeometryAndTheVisibleWindowMovedByTheArrows) {
    measure();
    frame.place(&radio, 10, 10, 200, heightFor(3));
    frame.show();
    EXPECT_EQ(radio.getFirstVisible(), 0);
    EXPECT_EQ(radio.getLastVisible(), 2);
    const marlRect first = radio.getOptions()[0].hitRect;
    const marlRect next = radio.getOptions()[1].hitRect;
    // The column starts 4 pixels inside the control's left edge at 10, and an option is 11
    // narrower than the control.
    EXPECT_EQ(first.getX(), 14);
    EXPECT_EQ(first.getWidth(), 200 - 11);
    EXPECT_EQ(first.getY(), 10);
    EXPECT_EQ(next.getY(), 10 + itemHeight + 4);

    // Below the last drawn option nothing is selected.
    frame.clickAt(50, 10 + heightFor(3) + 2);
    EXPECT_TRUE(heard.actions.empty());

    frame.frame().setFocusTo(&radio);
    // With five options and three visible, the first visible index can be at most 2, so the third
    // Down leaves the window at 2 to 4.
    const std::vector<std::pair<int, int>> windows = {{1, 3}, {2, 4}, {2, 4}};
    for (const auto& [firstVisible, lastVisible] : windows) {
        frame.driver().pressKey(vk::Down);
        EXPECT_EQ(radio.getFirstVisible(), firstVisible);
        EXPECT_EQ(radio.getLastVisible(), lastVisible);
    }
    frame.driver().pressKey(vk::Right); // a column ignores the sideways keys
    EXPECT_EQ(radio.getFirstVisible(), 2);
    frame.driver().pressKey(vk::Up);
    EXPECT_EQ(radio.getFirstVisible(), 1);
    EXPECT_EQ(radio.getSelectedIndex(), -1); // scrolling never selects
}

TEST_F(RadioTest, ARowLaysOptionsSideBySideAndScrollsWithLeftAndRight) {
    radio.setHorizontal(1);
    frame.place(&radio, 0, 0, 300, 40);
    frame.show();
    const auto& options = radio.getOptions();
    EXPECT_EQ(options[0].hitRect.getX(), 22);
    // Without a second visible option its rectangle would mean nothing, so the test stops here
    // rather than compare it.
    ASSERT_GE(radio.getLastVisible(), 1);
    EXPECT_EQ(options[1].hitRect.getX(), options[0].hitRect.getRight() + 5);
    // Some options must remain out of view, or Right would have nothing to scroll to.
    EXPECT_LT(radio.getLastVisible(), 4);
    frame.frame().setFocusTo(&radio);
    frame.driver().pressKey(vk::Down);
    EXPECT_EQ(radio.getFirstVisible(), 0);
    frame.driver().pressKey(vk::Right);
    EXPECT_EQ(radio.getFirstVisible(), 1);
}

TEST_F(RadioTest, ARightToLeftRowRunsLeftwardsFromTheRightEdge) {
    radio.setHorizontal(1);
    // The setting is not tied to this group, so it is put back as soon as show() has done the
    // layout; the rectangles computed meanwhile are kept.
    setRightToLeftSetting(L"y");
    frame.place(&radio, 0, 0, 400, 40);
    frame.show();
    setRightToLeftSetting(L"N");
    const auto& options = radio.getOptions();
    // Mirrors the left-to-right row, whose first option starts at 22: in a width of 400 the last
    // column is 399, so the right edge is 377.
    EXPECT_EQ(options[0].hitRect.getRight(), 399 - 22);
    ASSERT_GE(radio.getLastVisible(), 1);
    EXPECT_LT(options[1].hitRect.getRight(), options[0].hitRect.getX());
}

TEST_F(RadioTest, SelectByTextIgnoresCaseAndKeepsTheSelectionOnNoMatch) {
    frame.place(&radio, 10, 10, 200, 200);
    frame.show();
    EXPECT_EQ(radio.getSelectedOptionText().str(), L"");
    radio.selectOptionByText(L"OPTION 3");
    EXPECT_EQ(radio.getSelectedOptionText().str(), L"Option 3");
    EXPECT_EQ(frame.frame().isModified(), 1);
    radio.selectOptionByText(L"nothing like it");
    EXPECT_EQ(radio.getSelectedIndex(), 3);
    // Selecting from the program marks the window as modified but raises no action.
    EXPECT_TRUE(heard.actions.empty());
}

// Index 0 is a real choice and -1 means none; a check that took 0 for "nothing chosen" would fail
// on the first option.
TEST_F(RadioTest, ARequiredGroupPassesWithAnyChosenOptionTheFirstIncluded) {
    radio.setRequired(1);
    EXPECT_EQ(radio.validate(), 0); // nothing chosen
    radio.selectOptionByText(L"Option 0");
    EXPECT_EQ(radio.validate(), 1);
    radio.selectOptionByText(L"Option 1");
    EXPECT_EQ(radio.validate(), 1);
    EXPECT_EQ(radio.isValidated(), 1);
}

} // namespace

namespace {

// Takes the place of the menu: it writes each offer down as "id text showMenu" and returns 1,
// without opening anything.
class HeardChangeText : public IChangeTextMenuHook {
public:
    int showChangeTextMenu(marlComponent* owner, const marlPoint&, const marlString& text,
                           int showMenu) override {
        offered.push_back(std::to_string(owner->getId()) + " " + text.toUtf8() + " " +
                          std::to_string(showMenu));
        return 1;
    }
    std::vector<std::string> offered;
};

TEST(ChangeTextOfferTest, ARightClickOffersTheTextUnderThePointer) {
    HeardChangeText hook;
    // The hook is shared by all controls. The inner block destroys the frame and the controls
    // while it is still registered, and the pointer is taken back before the hook itself goes out
    // of scope.
    setChangeTextMenuHook(&hook);
    {
        marlCheckBox box;
        box.setText(L"Taxable");
        marlRadioButton radio;
        radio.addOption(L"Cash", 1);
        radio.addOption(L"Card", 2);
        marlButtonGrid grid;
        // One row and one column leave a single button for the right click on the grid to hit.
        grid.setRowCount(1);
        grid.setColumnCount(1);
        grid.addButton(L"Coffee", L"7", L"", marlColor(), marlColor());
        ControlFrame frame;
        frame.place(&box, 10, 10, 200, 24);
        frame.place(&radio, 10, 40, 200, 60);
        frame.place(&grid, 250, 10, 200, 120);
        frame.show();
        frame.driver().rightClick(&box);
        const marlRect card = radio.getOptions()[1].hitRect;
        // Aimed at the second option's own rectangle, because a radio group offers the text of the
        // option under the pointer, not one text for the whole control.
        platform::headless::rightClick(frame.frame().getHandle(), card.getX() + 20, card.getY() + 3);
        frame.driver().rightClick(&grid);
        EXPECT_EQ(hook.offered, (std::vector<std::string>{std::to_string(box.getId()) + " Taxable 1",
                                                          std::to_string(radio.getId()) + " Card 1",
                                                          std::to_string(grid.getId()) + " Coffee 1"}));
    }
    setChangeTextMenuHook(nullptr);
}

} // namespace
