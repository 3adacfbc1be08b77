/*
 * Drives one combo box in a headless window and checks how its selection, reports and list behave.
 * The fixture hangs a single recorder on the box as both selection handler and list handler, so a
 * test reads whatever the box reported from heard. Tests that send mouse or key input place and
 * show the box first, then fill it. A five-item list is answered through the driver's popup
 * script, while a list of 25 items opens the box's own popup window, which the tests then steer
 * with keys and clicks.
 */
#include "ChoiceFixtures.h"
#include "HeadlessWindowing.h"
#include "PopupInput.h"
#include "Windowing.h"
#include "marlComboBox.h"

namespace {

namespace vk = platform::vk;

struct ComboBoxTest : ::testing::Test {
    // Members are destroyed in reverse order, so the frame goes first, while the box and recorder
    // it may still refer to exist.
    marlComboBox combo;
    ChoiceRecorder heard;
    ControlFrame frame;

    // Runs before each test body. Both handlers are the same object, so a test that needs a box
    // without a list handler has to take that one off itself.
    void SetUp() override {
        combo.setSelectionHandler(&heard);
        combo.setListHandler(&heard);
    }
    void showAt(int x, int y, int width = 120) {
        frame.place(&combo, x, y, width, 24);
        frame.show();
    }
    // Keys are the text with "k-" in front, so a test can tell whether a text or a key was
    // returned. The last argument 0 keeps the order given here: "Select..." stays at index 0 and
    // Cherry at 4, and later tests count on those indexes.
    void addFruit() {
        for (const wchar_t* text : {L"Select...", L"Apple", L"Banana", L"Berry", L"Cherry"})
            combo.addItem(text, marlString(L"k-") + text, 0);
    }
};

TEST_F(ComboBoxTest, ProgramSelectionsReportEveryChangeAndMarkTheWindow) {
    showAt(50, 50);
    addFruit();
    EXPECT_TRUE(heard.selections.empty()); // adding to an unselected box changes nothing
    // The key is found although its case differs from the stored "k-Banana". The report then
    // carries the new item's text and key, followed by the old and new selection texts; the old
    // one is empty because nothing was selected before.
    EXPECT_EQ(combo.selectItemByKey(L"K-BANANA"), 1);
    ASSERT_EQ(heard.selections.size(), 1u);
    const SelectionEvent& event = heard.selections[0];
    EXPECT_EQ(event.getSourceId(), combo.getId());
    EXPECT_EQ(event.getText1().str(), L"Banana");
    EXPECT_EQ(event.getText2().str(), L"k-Banana");
    EXPECT_EQ(event.getSelectionText1().str(), L"");
    EXPECT_EQ(event.getSelectionText2().str(), L"Banana");
    EXPECT_EQ(event.getCode(), 0);
    EXPECT_EQ(frame.frame().isModified(), 1);

    // Cleared so that the failed lookup below can be seen to leave the mark alone.
    frame.frame().setModified(0);
    EXPECT_EQ(combo.selectItemByKey(L"nothing"), 0);
    EXPECT_EQ(heard.selections.size(), 1u);
    EXPECT_EQ(frame.frame().isModified(), 0);
    EXPECT_EQ(combo.getSelectedKey().str(), L"k-Banana");

    // Reports two and three: Cherry is selected, then the empty key clears the selection. Clearing
    // counts as a success and returns 1, unlike the unknown key above.
    EXPECT_EQ(combo.selectItemByText(L"cherry"), 1);
    EXPECT_EQ(combo.selectItemByKey(L""), 1);
    ASSERT_EQ(heard.selections.size(), 3u);
    EXPECT_EQ(heard.selections[2].getSelectionText1().str(), L"Cherry");
    EXPECT_TRUE(combo.getSelectedText().isEmpty());

    // Selecting index 2 is the fourth report. Emptying the box drops that selection and is the
    // fifth, with empty text and key.
    combo.setSelectedIndex(2);
    combo.removeAllItems();
    ASSERT_EQ(heard.selections.size(), 5u);
    EXPECT_TRUE(heard.selections[4].getText1().isEmpty());
    EXPECT_TRUE(heard.selections[4].getText2().isEmpty());
    EXPECT_EQ(combo.getSelectedIndex(), -1);
}

// An item sorted in before the selected one leaves that one selected, with nothing to report.
TEST_F(ComboBoxTest, AnItemSortedInBeforeTheSelectionKeepsIt) {
    for (const wchar_t* text : {L"Banana", L"Cherry"})
        combo.addItem(text, marlString(L"k-") + text, 1);
    EXPECT_EQ(combo.selectItemByKey(L"k-Cherry"), 1);
    // Taken after the selection has been made, so what follows compares against the reports that
    // the two insertions might add.
    const size_t reported = heard.selections.size();
    // The return value is the index the item landed on. Apple goes in at 0 and pushes Cherry from
    // 1 to 2; Date goes after it at 3 and moves nothing.
    EXPECT_EQ(combo.addItem(L"Apple", L"k-Apple", 1), 0);
    EXPECT_EQ(combo.addItem(L"Date", L"k-Date", 1), 3);
    EXPECT_EQ(combo.getSelectedKey().str(), L"k-Cherry");
    EXPECT_EQ(combo.getSelectedIndex(), 2);
    marlString text, key;
    // Looks the item up by index, which shows that the stored index moved along with the item and
    // not just the key.
    combo.getItemAt(combo.getSelectedIndex(), text, key);
    EXPECT_EQ(text.str(), L"Cherry");
    EXPECT_EQ(heard.selections.size(), reported);
}

TEST_F(ComboBoxTest, ARequiredBoxNeedsAnItemAfterThePlaceholder) {
    addFruit();
    // Three states are tried: nothing selected (-1) and the placeholder at index 0 both fail, and
    // index 1 passes. The box is never shown, so validating needs no window.
    combo.setRequired(1);
    EXPECT_EQ(combo.validate(), 0);
    combo.setSelectedIndex(0);
    EXPECT_EQ(combo.validate(), 0);
    combo.setSelectedIndex(1);
    EXPECT_EQ(combo.validate(), 1);
}

TEST_F(ComboBoxTest, KeysMoveTheSelectionWhileTheListStaysClosed) {
    showAt(50, 50);
    addFruit();
    // The driver's keys name no control, so the box must hold the focus before the steps run.
    frame.frame().setFocusTo(&combo);
    struct Step {
        int key; // 0: type the character
        wchar_t typed;
        const wchar_t* selected;
    };
    // One running sequence: each row starts from the selection the row before left. The first Down
    // goes from nothing to index 0. The first b moves from Apple to Banana, the second to Berry,
    // and the third stays there instead of going back to Banana. The backquote matches no item and
    // changes nothing. Page Down and Page Up move between index 0 and 1.
    const Step steps[] = {
        {vk::Down, 0, L"Select..."}, {vk::Down, 0, L"Apple"},      {0, L'b', L"Banana"},
        {0, L'b', L"Berry"},         {0, L'b', L"Berry"},          {0, L'`', L"Berry"},
        {vk::End, 0, L"Cherry"},     {vk::Up, 0, L"Berry"},        {vk::Home, 0, L"Select..."},
        {vk::Next, 0, L"Apple"},     {vk::Prior, 0, L"Select..."},
    };
    for (const Step& step : steps) {
        if (step.key)
            frame.driver().pressKey(step.key);
        else
            frame.driver().typeText(std::wstring(1, step.typed));
        EXPECT_EQ(combo.getSelectedText().str(), step.selected)
            << step.key << " " << static_cast<char>(step.typed);
    }
}

TEST_F(ComboBoxTest, WheelTravelIsKeptUntilItMakesAWholeStep) {
    showAt(50, 50);
    addFruit();
    combo.setSelectedIndex(3);
    MouseEvent half;
    // Half of a 120-unit wheel step. The first half moves nothing; the second completes 120 and
    // moves up one, from index 3 to 2.
    half.setWheelDelta(60);
    combo.mouseWheel(half);
    EXPECT_EQ(combo.getSelectedIndex(), 3);
    combo.mouseWheel(half);
    EXPECT_EQ(combo.getSelectedIndex(), 2);
    // Negative notches move down the list: two from index 2 give 4, the last item.
    frame.driver().turnWheel(&combo, -2);
    EXPECT_EQ(combo.getSelectedIndex(), 4);
}

TEST_F(ComboBoxTest, ThePopupPlaceFollowsTheRoomInTheWindow) {
    showAt(50, 50);
    const int clientWidth = frame.frame().getClientWidth();
    const int clientHeight = frame.frame().getClientHeight();
    struct Case {
        int x;
        int y; // of the field, 24 high
        int width;
        int left, top, popupWidth, popupHeight;
    };
    const int lastRow = clientHeight - 100; // 100 rows above the window's bottom edge
    // The list's top is the field's y plus its height: 50 + 24 = 74. A field 200 from the right
    // edge gets a list of 190, so 10 pixels stay free. In the fourth case the field's last row is
    // lastRow, the list starts one below it, and the 99 pixels left there give a height of 90.
    const Case cases[] = {
        {50, 50, 120, 50, 74, 300, 150},
        {clientWidth - 200, 50, 120, clientWidth - 200, 74, 190, 150},
        {50, 50, 250, 50, 74, 250, 150},
        {50, lastRow - 23, 120, 50, lastRow + 1, 300, 90},
        // Close to the bottom the list opens above the field.
        {50, clientHeight - 40, 120, 50, clientHeight - 40 - 150, 300, 150},
    };
    for (const Case& c : cases) {
        // The shown box is moved for each case and asked for the place directly, so no list has to
        // open.
        combo.setBounds(c.x, c.y, c.width, 24);
        int left = 0, top = 0, width = 0, height = 0;
        combo.computePopupPlace(left, top, width, height);
        EXPECT_EQ(left, c.left) << c.x << "," << c.y;
        EXPECT_EQ(top, c.top) << c.x << "," << c.y;
        EXPECT_EQ(width, c.popupWidth) << c.x << "," << c.y;
        EXPECT_EQ(height, c.popupHeight) << c.x << "," << c.y;
    }
}

TEST_F(ComboBoxTest, AChoiceInTheMenuSelectsAndReports) {
    showAt(50, 50);
    addFruit();
    // The answer is queued before the click that opens the menu. Choices count from 1, so 3 is
    // Banana at index 2.
    frame.driver().chooseNextPopupItem(3);
    frame.driver().click(&combo);
    EXPECT_EQ(combo.getSelectedText().str(), L"Banana");
    EXPECT_EQ(heard.selections.size(), 1u);
    frame.driver().dismissNextPopup();
    frame.driver().click(&combo);
    EXPECT_EQ(combo.getSelectedText().str(), L"Banana");
    EXPECT_EQ(heard.selections.size(), 1u);
}

TEST_F(ComboBoxTest, ALongListOpensThePopupWindowAndReportsTheChoiceLater) {
    showAt(50, 50);
    for (int i = 0; i < 25; ++i)
        combo.addItem(marlString(L"Customer ") + marlString::fromInt(100 + i), marlString::fromInt(i), 0);
    combo.selectItemByKey(L"4");
    // Drops the report of the selection just made, so the count below covers the user's choice
    // alone.
    heard.clear();
    frame.driver().click(&combo);
    ASSERT_EQ(combo.getList().isOpen(), 1);
    // The list starts at the box's selection, index 4. Two presses of Down reach 6, which the box
    // takes over and reports only on Return.
    EXPECT_EQ(combo.getList().getCurrent(), 4);
    frame.driver().pressKey(vk::Down);
    frame.driver().pressKey(vk::Down);
    EXPECT_TRUE(heard.selections.empty());
    frame.driver().pressKey(vk::Return);
    EXPECT_EQ(combo.getList().isOpen(), 0);
    EXPECT_EQ(combo.getSelectedKey().str(), L"6");
    EXPECT_EQ(heard.selections.size(), 1u);
    // Escape keeps the selection.
    frame.driver().click(&combo);
    frame.driver().pressKey(vk::Down);
    frame.driver().pressKey(vk::Escape);
    EXPECT_EQ(combo.getSelectedKey().str(), L"6");
}

TEST_F(ComboBoxTest, TheSideButtonCallsTheListHandlerOrOnlyTakesTheFocus) {
    combo.setSideButtonShown(1);
    showAt(50, 50, 200);
    addFruit();
    const marlRect side = combo.getSideButton();
    ASSERT_GT(side.getHeight(), 0);
    // The side button ends one pixel before the arrow button begins, so the two neither overlap
    // nor leave a gap.
    EXPECT_EQ(side.getRight() + 1, combo.getArrowButton().getX());
    EXPECT_EQ(side.getWidth(), combo.getArrowButton().getWidth() + 2);
    frame.clickAt(side.getX() + 2, side.getY() + 5);
    EXPECT_EQ(heard.lines, (std::vector<std::string>{"side " + std::to_string(combo.getId())}));
    // Without a list handler the same click has nobody to call and just leaves the box with the
    // focus.
    combo.setListHandler(nullptr);
    heard.clear();
    frame.clickAt(side.getX() + 2, side.getY() + 5);
    EXPECT_TRUE(heard.lines.empty());
    EXPECT_TRUE(combo.hasFocus());
}

// On a busy X server the button's release can be read after the press has opened the list: it
// comes to the frame, and must not take the list's hold on the pointer away.
TEST_F(ComboBoxTest, AReleaseReadAfterThePressOpenedTheListLeavesItHoldingThePointer) {
    showAt(50, 50, 200);
    for (int i = 0; i < 25; ++i)
        combo.addItem(marlString(L"Customer ") + marlString::fromInt(100 + i), marlString::fromInt(i), 0);
    const platform::WindowHandle window = frame.frame().getHandle();
    // The press is sent without its release, so the test decides when the release arrives. The
    // point (150, 62) lies in the field, which covers x 50 to 249 and y 50 to 73.
    platform::headless::pressButton(window, platform::MouseButton::Left, 150, 62);
    // The messages up to the press, and no further.
    platform::Message message;
    while (platform::peekMessage(message)) {
        platform::dispatchMessage(message);
        if (message.kind == platform::MessageKind::LeftDown)
            break;
    }
    ASSERT_EQ(combo.getList().isOpen(), 1);
    platform::headless::releaseButton(window, platform::MouseButton::Left, 150, 62);
    frame.driver().pump();
    ASSERT_EQ(combo.getList().isOpen(), 1);
    EXPECT_TRUE(platform::isInputGrabbedBy(combo.getList().getPopupWindow()));
    // A click far outside the list closes it without choosing, which also shows that the list
    // still gets the pointer's input.
    frame.clickAt(700, 600);
    EXPECT_EQ(combo.getList().isOpen(), 0);
    EXPECT_TRUE(heard.selections.empty());
}

} // namespace
