/*
 * Drives a two-way switch and a row-of-buttons selector with simulated mouse and keyboard input,
 * and paints both on an off-screen drawing to probe single pixels. In the input tests a
 * ControlFrame places and shows the control, the driver sends clicks or keys, and a ChoiceRecorder
 * or a callback collects the events that come out. The paint tests need no frame: they call paint
 * with a rectangle and then read back the geometry or the colours. Choosing by press raises an
 * event, while arrow keys and setValue change the switch silently.
 */
#include "ChoiceFixtures.h"
#include "DrawingScreen.h"
#include "marlButtonSelector.h"
#include "marlSwitch.h"
#include "marlTheme.h"

#include <vector>

namespace {

namespace vk = platform::vk;

// The switch covers x 10 to 129, so presses at x 100 fall in its second half (70 to 129, OFF) and
// presses at x 30 in its first (10 to 69, ON).
struct SwitchTest : ::testing::Test {
    marlSwitch toggle;
    ChoiceRecorder heard;
    ControlFrame frame;

    void SetUp() override {
        toggle.setActionHandler(&heard);
        frame.place(&toggle, 10, 10, 120, 30);
        frame.show();
    }
};

TEST_F(SwitchTest, ANewSwitchHasNoValueAndTheArrowsFlipWithoutEvents) {
    EXPECT_TRUE(toggle.getValue().isEmpty());
    frame.frame().setFocusTo(&toggle);
    // From no value an arrow picks ON. After that both arrows just flip the value, whatever their
    // direction: Left gives OFF, then Right gives ON.
    frame.driver().pressKey(vk::Left);
    EXPECT_EQ(toggle.getValue().str(), L"ON");
    frame.driver().pressKey(vk::Left);
    EXPECT_EQ(toggle.getValue().str(), L"OFF");
    frame.driver().pressKey(vk::Right);
    EXPECT_EQ(toggle.getValue().str(), L"ON");
    EXPECT_TRUE(heard.actions.empty());
}

TEST_F(SwitchTest, PressingTheOtherHalfRaisesOneEventWithItsTextTheSameHalfNone) {
    frame.clickAt(100, 20);
    ASSERT_EQ(heard.actions.size(), 1u);
    const ActionEvent& event = heard.actions[0];
    EXPECT_EQ(event.getCode(), 1);
    EXPECT_EQ(event.getSourceId(), toggle.getId());
    EXPECT_EQ(event.getText1().str(), L"OFF");
    EXPECT_EQ(event.getText2().str(), L"OFF");
    EXPECT_EQ(event.getActionText1().str(), L"OFF");
    // OFF is already chosen, so the count must stay at 1.
    frame.clickAt(100, 20);
    EXPECT_EQ(heard.actions.size(), 1u);
    // A double click on the half not selected switches once: its second press finds it chosen.
    frame.doubleClickAt(30, 20);
    EXPECT_EQ(heard.actions.size(), 2u);
    EXPECT_EQ(toggle.getValue().str(), L"ON");
}

TEST_F(SwitchTest, SetValueTakesEitherOptionInTheCallersCaseAndSetOptionsNeedsAText) {
    toggle.setValue(L"on");
    EXPECT_EQ(toggle.getValue().str(), L"on");
    // A text that matches neither option leaves the value as it was.
    toggle.setValue(L"maybe");
    EXPECT_EQ(toggle.getValue().str(), L"on");
    // Empty texts do not replace the options, which is why OFF is still accepted on the next line.
    toggle.setOptions(L"", L"");
    toggle.setValue(L"OFF");
    EXPECT_EQ(toggle.getValue().str(), L"OFF");
    toggle.setOptions(L"Starts with", L"Contains");
    // Matching ignores case but the value keeps the caller's spelling, so contains is stored and
    // not Contains.
    toggle.setValue(L"contains");
    EXPECT_EQ(toggle.getValue().str(), L"contains");
    EXPECT_TRUE(heard.actions.empty());
}

TEST(SwitchPaintTest, HalvesSplitTheWidthAndTheChosenOneIsInTheAccentColour) {
    struct Case {
        int width;
        int first;
        int second;
    };
    // The odd pixel goes to the second half: 121 splits into 60 and 61, and the second half still
    // starts at x 60.
    for (const Case c : {Case{120, 60, 60}, Case{121, 60, 61}}) {
        DrawingScreen screen(200, 40);
        marlSwitch toggle;
        toggle.setValue(L"OFF");
        toggle.paint(&screen.drawable(), marlRect(0, 0, c.width, 30));
        EXPECT_EQ(toggle.getFirstHalf().getWidth(), c.first);
        EXPECT_EQ(toggle.getSecondHalf().getWidth(), c.second);
        EXPECT_EQ(toggle.getSecondHalf().getX(), c.first);
        marlColor accent;
        getThemeAccentColor(accent);
        EXPECT_TRUE(screen.isColor(c.first + 3, 5, accent)) << c.width;
        EXPECT_FALSE(screen.isColor(3, 5, accent)) << c.width;
    }
}

// The chosen half's text stands clear of its tick box at the right, as wide as the picker's.
TEST(SwitchPaintTest, TheChosenTextStandsClearOfItsTickBox) {
    DrawingScreen screen(220, 40);
    marlSwitch toggle;
    toggle.setOptions(L"Starts with", L"Contains");
    toggle.setValue(L"Contains");
    toggle.paint(&screen.drawable(), marlRect(0, 0, 200, 28));
    const marlRect half = toggle.getSecondHalf();
    // getRight is the last column inside the rectangle, hence the + 1. The tick box is as wide as
    // the half is high: a half from 100 to 199 and 28 high has its box at 172.
    const int boxLeft = half.getRight() + 1 - half.getHeight();
    marlColor accent;
    getThemeAccentColor(accent);
    // The text's ink: the columns of the half, left of the box's column, that are not accent.
    int rightmost = -1;
    for (int x = half.getX() + 2; x < boxLeft; ++x)
        for (int y = half.getY() + 2; y < half.getBottom() - 1; ++y)
            if (!screen.isColor(x, y, accent))
                rightmost = x;
    // Without any ink rightmost would stay -1 and pass the next check, so this first proves that
    // text was drawn.
    ASSERT_GT(rightmost, half.getX());
    EXPECT_LT(rightmost, boxLeft - 2) << "box at " << boxLeft;
}

struct SelectorTest : ::testing::Test {
    marlButtonSelector selector;
    ChoiceRecorder heard;
    ControlFrame frame;
};

TEST_F(SelectorTest, TheFirstItemIsSelectedAnEmptyKeyAddsNothing) {
    marlString text;
    marlString key;
    // The return value tells whether there is a selection: 0 with both strings left empty, 1 with
    // text and key filled in.
    EXPECT_EQ(selector.getSelectedItem(text, key), 0);
    EXPECT_TRUE(text.isEmpty() && key.isEmpty());
    // An item without a key is not added, so Sunday, the first one with a key, becomes the
    // selected item.
    selector.addItem(L"Nobody", L"");
    EXPECT_EQ(selector.getSelectedItem(text, key), 0);
    selector.addItem(L"Sunday", L"1");
    selector.addItem(L"Monday", L"2");
    EXPECT_EQ(selector.getSelectedItem(text, key), 1);
    EXPECT_EQ(text.str(), L"Sunday");
    EXPECT_EQ(key.str(), L"1");
}

TEST_F(SelectorTest, APressOnAnotherItemRaisesItsKeyAsTheCodeTheSelectedOneNothing) {
    const wchar_t* days[] = {L"Sunday",   L"Monday", L"Tuesday", L"Wednesday",
                             L"Thursday", L"Friday", L"Saturday"};
    for (int i = 0; i < 7; ++i)
        selector.addItem(days[i], marlString::fromInt(i + 1));
    selector.setActionHandler(&heard);
    frame.place(&selector, 0, 0, 400, 30);
    frame.show();
    const auto& items = selector.getItems();
    // 400 / 7 gives 57 whole pixels for an item. Seven of them fill 399 columns, 0 to 398.
    EXPECT_EQ(items[0].hitRect.getWidth(), 57);
    EXPECT_EQ(items[6].hitRect.getX(), 6 * 57);
    EXPECT_EQ(items[6].hitRect.getRight(), 398); // the last column stays empty

    frame.clickAt(10, 10);
    EXPECT_TRUE(heard.actions.empty());
    // x 124 lies in the third item (114 to 170), whose key 3 arrives both as the code and as the
    // action text.
    frame.clickAt(57 * 2 + 10, 12);
    ASSERT_EQ(heard.actions.size(), 1u);
    EXPECT_EQ(heard.actions[0].getCode(), 3);
    EXPECT_EQ(heard.actions[0].getActionText1().str(), L"3");
    EXPECT_EQ(heard.actions[0].getText1().str(), L"Tuesday");
    EXPECT_EQ(heard.actions[0].getX(), 57 * 2 + 10);
    EXPECT_EQ(heard.actions[0].getY(), 12);
    EXPECT_EQ(heard.actions[0].getSourceId(), selector.getId());
    // The first press selects the fifth item and the second finds it selected, so a double click
    // adds one event.
    frame.doubleClickAt(57 * 4 + 10, 12);
    EXPECT_EQ(heard.actions.size(), 2u);
}

// A selector whose only listener is its own action still reports the press.
TEST_F(SelectorTest, APressRunsTheSelectorsOwnActionWithoutAWindowHandler) {
    selector.addItem(L"Sunday", L"1");
    selector.addItem(L"Monday", L"2");
    std::vector<int64_t> codes;
    selector.setAction([&codes](ActionEvent& event) { codes.push_back(event.getCode()); });
    frame.place(&selector, 0, 0, 400, 30);
    frame.show();
    frame.clickAt(selector.getItems()[1].hitRect.getX() + 5, 10);
    EXPECT_EQ(codes, (std::vector<int64_t>{2}));
}

TEST(SelectorPaintTest, AnEmptySelectorPaintsFaceAndBorderOnly) {
    DrawingScreen screen(100, 30);
    marlButtonSelector selector;
    selector.paint(&screen.drawable(), marlRect(0, 0, 100, 30));
    EXPECT_TRUE(screen.isColor(0, 0, marlColor(128, 128, 128)));
    marlColor face;
    // getThemeFaceColor fills its argument and also returns the colour, so it can stand inside the
    // check.
    EXPECT_TRUE(screen.isColor(50, 15, getThemeFaceColor(face)));
}

} // namespace
