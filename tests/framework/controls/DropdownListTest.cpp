/*
 * Exercises a dropdown list first as plain data, then as a popup over a frame. The data tests
 * cover sorted insertion, lookups, type-ahead and moves of the current item without opening
 * anything. The popup tests open the list under an anchor, feed it keys, presses, wheel turns and
 * clock ticks, and read the outcome from the list's state and from the lines its listener
 * recorded. The driver is pumped after opening, before any input is sent or row position read.
 */
#include "ChoiceFixtures.h"
#include "HeadlessWindowing.h"
#include "Windowing.h"
#include "marlComboBox.h"
#include "marlDropdownList.h"

#include <algorithm>
#include <memory>

namespace {

namespace vk = platform::vk;

// Keeps list order and letter case, so a comparison checks both the position and the spelling of
// equal texts.
std::vector<std::wstring> texts(const marlDropdownList& list) {
    std::vector<std::wstring> out;
    for (int i = 0; i < list.getItemCount(); ++i)
        out.push_back(list.getItem(i)->text.str());
    return out;
}

// Items are added unsorted, so in a list that starts empty the index, text and key agree: index 5
// is "Item 05" with key "k5".
void fill(marlDropdownList& list, int count) {
    for (int i = 0; i < count; ++i) {
        marlString text;
        text.format(L"Item %02d", i);
        list.addItem(text, marlString(L"k") + marlString::fromInt(i), 0);
    }
}

TEST(DropdownItemsTest, SortedInsertGoesAfterEqualTextsAndAnEmptyKeyIsTheText) {
    marlDropdownList list;
    list.addItem(L"Banana", L"", 1);
    list.addItem(L"cherry", L"c", 1);
    EXPECT_EQ(list.addItem(L"apple", L"", 1), 0);
    // The list is apple, Banana, cherry by now. The new banana passes its equal at 1 and stops
    // before cherry, so it lands at 2.
    EXPECT_EQ(list.addItem(L"banana", L"", 1), 2);
    EXPECT_EQ(texts(list), (std::vector<std::wstring>{L"apple", L"Banana", L"banana", L"cherry"}));
    marlString text;
    marlString key;
    EXPECT_EQ(list.getItemAt(1, text, key), 1);
    EXPECT_EQ(key.str(), L"Banana");
    // An index past the end clears both outputs, so the Banana of the call before does not linger.
    EXPECT_EQ(list.getItemAt(9, text, key), 0);
    EXPECT_TRUE(text.isEmpty() && key.isEmpty());
    EXPECT_EQ(list.findKey(L"C"), 3);
    EXPECT_EQ(list.findText(L"BANANA"), 1);
    // The first rename finds its item by the key "c". The second has no key and finds apple by its
    // old text, ignoring case.
    list.setItemText(L"Cherries", L"", L"c");
    list.setItemText(L"Apples", L"APPLE", L"");
    EXPECT_EQ(texts(list), (std::vector<std::wstring>{L"Apples", L"Banana", L"banana", L"Cherries"}));
}

// Sorted additions land where a scan from the top put them: after their equals in any arrival
// order, and after unsorted additions have broken the order, before the first item that sorts
// after them.
TEST(DropdownItemsTest, SortedInsertsKeepTheirPlaceInOrderOrOutOfIt) {
    marlDropdownList list;
    std::vector<std::wstring> expected;
    for (int i = 0; i < 500; ++i) {
        marlString text;
        // 37 and 250 share no factor, so the first 250 rounds give each number from 0 to 249 once,
        // out of order, and the next 250 repeat them.
        text.format(i % 2 ? L"item %03d" : L"Item %03d", (i * 37) % 250);
        list.addItem(text, marlString::fromInt(i), 1);
        expected.push_back(text.str());
    }
    // A stable sort keeps equal texts in arrival order, just as inserting each one after its
    // equals does.
    std::stable_sort(expected.begin(), expected.end(), [](const std::wstring& a, const std::wstring& b) {
        return marlString(a).compareIgnoreCase(marlString(b)) < 0;
    });
    EXPECT_EQ(texts(list), expected);
    // Number 000 comes at i = 0 and again at i = 250, with the same text. Only the keys can tell
    // that the earlier one stayed in front.
    EXPECT_EQ(list.getItem(0)->key.str(), L"0");
    EXPECT_EQ(list.getItem(1)->key.str(), L"250");

    marlDropdownList mixed;
    for (const wchar_t* text : {L"delta", L"bravo", L"echo"})
        mixed.addItem(text, L"", 0);
    // The place is before the first item that sorts after the new one. charlie stops at delta and
    // lands at 0, although bravo further down sorts before it. foxtrot meets no such item and goes
    // to the end, at 5.
    EXPECT_EQ(mixed.addItem(L"charlie", L"", 1), 0);
    EXPECT_EQ(mixed.addItem(L"alpha", L"", 1), 0);
    EXPECT_EQ(mixed.addItem(L"foxtrot", L"", 1), 5);
    EXPECT_EQ(texts(mixed),
              (std::vector<std::wstring>{L"alpha", L"charlie", L"delta", L"bravo", L"echo", L"foxtrot"}));
    // Emptied, the list is in order again.
    mixed.removeAllItems();
    for (const wchar_t* text : {L"b", L"a", L"c", L"a"})
        mixed.addItem(text, L"", 1);
    EXPECT_EQ(texts(mixed), (std::vector<std::wstring>{L"a", L"a", L"b", L"c"}));
}

// Texts that share their first sixteen letters, end early, or hold letters beyond one byte (at
// the byte's edge and past it) still sort as their case-free comparison does.
TEST(DropdownItemsTest, SortedInsertsOrderLongSharedAndWideTextsAsTheirComparison) {
    // The two spellings of "Customer 00017 North" are equal without case, as are "a" and "A", so
    // those pairs depend on arrival order and the others on the comparison.
    const std::vector<std::wstring> given = {
        L"Customer 00017 North",
        L"customer 00017 north",
        L"CUSTOMER 00017 NORTH!",
        L"Customer 00017",
        L"Customer 00017 Nort",
        L"customer 00017 south",
        L"Customer 00017 \u017D",
        L"Customer 00017 \u00FF",
        L"Customer 00017 \u00FE",
        L"\u0160imon",
        L"\u00FFes",
        L"",
        L"a",
        L"A",
        L"Customer 0001",
        L"Customer 00017 Nor\u00E9",
        L"Customer 00017 Nor\u0100a",
        L"Customer 00017 Nor\u0100",
    };
    for (int round = 0; round < 4; ++round) {
        std::vector<std::wstring> order = given;
        // The rounds start at offsets 0, 5, 10 and 15 of the 18 texts, and the odd rounds are
        // reversed as well, so equal pairs arrive both ways round. More rounds would need more
        // texts, as the offset may not pass the end.
        std::rotate(order.begin(), order.begin() + round * 5, order.end());
        if (round % 2)
            std::reverse(order.begin(), order.end());
        marlDropdownList list;
        for (const std::wstring& text : order)
            list.addItem(marlString(text), L"", 1);
        std::vector<std::wstring> expected = order;
        std::stable_sort(expected.begin(), expected.end(), [](const std::wstring& a, const std::wstring& b) {
            return marlString(a).compareIgnoreCase(marlString(b)) < 0;
        });
        EXPECT_EQ(texts(list), expected) << "round " << round;
    }
}

TEST(DropdownItemsTest, TypeAheadWalksARunOfOneInitialAndStopsAtItsEnd) {
    marlDropdownList list;
    for (const wchar_t* text : {L"Apple", L"Banana", L"Berry", L"Cherry"})
        list.addItem(text, L"", 0);
    struct Step {
        wchar_t typed;
        int changed;
        int current;
    };
    // The first b finds Banana, the second moves on to Berry, and the third answers 0 because
    // Cherry ends the run; it does not wrap back to Banana. z matches nothing and leaves Cherry
    // current. a finds Apple although it lies above the current item.
    const Step steps[] = {{L'b', 1, 1}, {L'b', 1, 2}, {L'b', 0, 2}, {L'C', 1, 3}, {L'z', 0, 3}, {L'a', 1, 0}};
    for (const Step& step : steps) {
        EXPECT_EQ(list.typeAhead(step.typed), step.changed) << static_cast<char>(step.typed);
        EXPECT_EQ(list.getCurrent(), step.current) << static_cast<char>(step.typed);
    }
}

TEST(DropdownItemsTest, MovesOfTheCurrentItemAnswerWhetherItChanged) {
    marlDropdownList list;
    // With no items there is nothing to move to, so both answer 0.
    EXPECT_EQ(list.selectNext(), 0);
    EXPECT_EQ(list.pageDown(), 0);
    fill(list, 5);
    struct Step {
        int (marlDropdownList::*move)();
        int changed;
        int current;
    };
    // Each step starts from the row the one before it left. With no current item even
    // selectPrevious lands on row 0, and a move against either end answers 0 and stays.
    const Step steps[] = {
        {&marlDropdownList::selectPrevious, 1, 0},
        {&marlDropdownList::selectPrevious, 0, 0},
        {&marlDropdownList::selectNext, 1, 1},
        {&marlDropdownList::selectLast, 1, 4},
        {&marlDropdownList::selectNext, 0, 4},
        {&marlDropdownList::pageUp, 1, 3}, // one row before any paint
        {&marlDropdownList::pageDown, 1, 4},
        {&marlDropdownList::selectFirst, 1, 0},
        {&marlDropdownList::selectFirst, 0, 0},
    };
    for (const Step& step : steps) {
        EXPECT_EQ((list.*step.move)(), step.changed);
        EXPECT_EQ(list.getCurrent(), step.current);
    }
    // Index 9 is past the five items, and row 0 stays current.
    list.setCurrent(9);
    EXPECT_EQ(list.getCurrent(), 0);
    list.removeAllItems();
    // -1 stands for no item, both for the current row and for the last visible one.
    EXPECT_EQ(list.getCurrent(), -1);
    EXPECT_EQ(list.getLastVisible(), -1);
}

// A list opened over a frame, as a combo box opens it.
struct PopupTest : ::testing::Test {
    marlComponent anchor;
    ChoiceRecorder heard;
    ControlFrame frame;
    // Held by pointer so that a test can destroy it early. Being the last member it is also
    // destroyed first, while the listener, frame and anchor still exist.
    std::unique_ptr<marlDropdownList> list = std::make_unique<marlDropdownList>();

    void SetUp() override {
        frame.place(&anchor, 100, 100, 150, 24);
        frame.show();
        list->setListener(&heard);
    }
    // Adds its items on every call, so a test that opens the list a second time calls show
    // directly.
    void open(int count, int height = 150) {
        fill(*list, count);
        // The anchor starts at y 100 and is 24 high, so 124 puts the list right beneath it.
        list->show(&anchor, 100, 124, 300, height, 1);
        frame.driver().pump();
    }
    platform::WindowHandle popup() const { return list->getPopupWindow(); }
    // Takes the popup's own coordinates and leaves the button held, so a test can let time pass
    // before releasing it.
    void pressInPopup(int x, int y) {
        platform::headless::pressButton(popup(), platform::MouseButton::Left, x, y);
        frame.driver().pump();
    }
    void releaseInPopup(int x, int y) {
        platform::headless::releaseButton(popup(), platform::MouseButton::Left, x, y);
        frame.driver().pump();
    }
    void clickInPopup(int x, int y) {
        platform::headless::click(popup(), x, y);
        frame.driver().pump();
    }
    // Uses the row rectangle the list holds at that moment, so the popup should be open and pumped
    // first.
    int rowCentreY(int index) const {
        const marlRect& row = list->getItem(index)->rowRect;
        return row.getY() + row.getHeight() / 2;
    }
};

TEST_F(PopupTest, NineteenItemsOpenAMenuOfTheTextsAndADismissedMenuCallsNothing) {
    fill(*list, 19);
    // The choice is queued before show because the result is checked right after it, with no pump
    // between. Choices count from 1, so 6 picks index 5.
    frame.driver().chooseNextPopupItem(6);
    list->show(&anchor, 100, 124, 300, 150, 1);
    ASSERT_NE(frame.driver().lastPrompt(), nullptr);
    EXPECT_TRUE(frame.driver().lastPrompt()->isMenu);
    EXPECT_EQ(frame.driver().lastPrompt()->items.size(), 19u);
    EXPECT_EQ(frame.driver().lastPrompt()->items[5].text, L"Item 05");
    EXPECT_EQ(heard.lines, (std::vector<std::string>{"chosen 5 'Item 05' 'k5'"}));
    EXPECT_EQ(list->getCurrent(), 5);
    heard.clear();
    frame.driver().dismissNextPopup();
    // A dismissed menu reports nothing, whereas Escape in the popup window reports "cancelled".
    list->show(&anchor, 100, 124, 300, 150, 1);
    EXPECT_TRUE(heard.lines.empty());
    EXPECT_EQ(list->isOpen(), 0);
}

TEST_F(PopupTest, TwentyItemsOpenThePopupWindowBelowTheFieldWithAScrollBar) {
    // One item more than the menu test above, and the list opens a window of its own.
    open(20);
    ASSERT_EQ(list->isOpen(), 1);
    EXPECT_EQ(platform::getWindowKind(popup()), platform::WindowKind::Popup);
    platform::PixelRect placed;
    platform::getWindowRect(popup(), placed);
    platform::PixelPoint corner{100, 124};
    // show was given frame coordinates but the window reports screen coordinates, so the corner is
    // converted before the two are compared.
    platform::clientToScreen(frame.frame().getHandle(), corner);
    EXPECT_EQ(placed.left, corner.x);
    EXPECT_EQ(placed.top, corner.y);
    EXPECT_EQ(placed.width(), 300);
    EXPECT_EQ(placed.height(), 150);
    EXPECT_GT(list->getUpButton().getHeight(), 0);
    EXPECT_EQ(list->getUpButton().getWidth(), 18);
    EXPECT_EQ(list->getFirstVisible(), 0);
    EXPECT_LT(list->getLastVisible(), 19);
}

TEST_F(PopupTest, KeysMoveTheHighlightEnterChoosesAndEscapeCancels) {
    open(25);
    // The rows that fit are measured, so the steps below hold for other row heights too.
    const int page = list->getLastVisible() - list->getFirstVisible() + 1;
    ASSERT_GT(page, 2);
    frame.driver().pressKey(vk::Return); // no current item: stays open
    EXPECT_EQ(list->isOpen(), 1);
    EXPECT_TRUE(heard.lines.empty());
    struct Step {
        int key;
        int current;
        int first;
    };
    // With a page of 6, Next goes from row 0 to 6 and scrolls by one to show it. End reaches 24
    // with 19 on top, and Prior goes back to 18, which becomes the top row. The view moves no
    // further than the current row requires.
    const std::vector<Step> steps = {
        {vk::Down, 0, 0},
        {vk::Down, 1, 0},
        {vk::Up, 0, 0},
        {vk::Up, 0, 0},
        {vk::Next, page, 1},
        {vk::End, 24, 25 - page},
        {vk::Prior, 24 - page, 24 - page},
        {vk::Home, 0, 0},
    };
    for (const Step& step : steps) {
        frame.driver().pressKey(step.key);
        EXPECT_EQ(list->getCurrent(), step.current) << step.key;
        EXPECT_EQ(list->getFirstVisible(), step.first) << step.key;
    }
    frame.driver().pressKey(vk::Down);
    frame.driver().pressKey(vk::Return);
    EXPECT_EQ(list->isOpen(), 0);
    EXPECT_EQ(heard.lines, (std::vector<std::string>{"chosen 1 'Item 01' 'k1'"}));

    heard.clear();
    // The items outlive the choice, so show alone reopens the list.
    list->show(&anchor, 100, 124, 300, 150, 1);
    frame.driver().pump();
    frame.driver().pressKey(vk::Escape);
    EXPECT_EQ(list->isOpen(), 0);
    EXPECT_EQ(heard.lines, (std::vector<std::string>{"cancelled"}));
}

TEST_F(PopupTest, APressOutsideCancelsAndAPressOnARowChoosesIt) {
    open(25);
    // The popup covers x 100 to 400 and y 124 to 274 of the frame, so this point is well outside
    // it.
    frame.clickAt(700, 600);
    EXPECT_EQ(list->isOpen(), 0);
    EXPECT_EQ(heard.lines, (std::vector<std::string>{"cancelled"}));
    heard.clear();
    list->show(&anchor, 100, 124, 300, 150, 1);
    frame.driver().pump();
    clickInPopup(40, rowCentreY(3));
    EXPECT_EQ(list->isOpen(), 0);
    EXPECT_EQ(heard.lines, (std::vector<std::string>{"chosen 3 'Item 03' 'k3'"}));
}

TEST_F(PopupTest, TheWheelStepsOneItemPerNotch) {
    open(25);
    // Negative notches move down. With no current item, three of them reach rows 0, 1 and 2. The
    // wheel is turned over the anchor, yet the open list follows it.
    frame.driver().turnWheel(&anchor, -3);
    EXPECT_EQ(list->getCurrent(), 2);
    frame.driver().turnWheel(&anchor, 1);
    EXPECT_EQ(list->getCurrent(), 1);
}

TEST_F(PopupTest, HoldingTheDownButtonWalksEveryHundredMillisecondsAndTheReleaseStepsOnce) {
    open(25);
    const marlRect down = list->getDownButton();
    const int last = list->getLastVisible();
    pressInPopup(down.getX() + 5, down.getY() + 3);
    EXPECT_EQ(list->getPressedScrollButton(), marlDropdownList::kDownTimer);
    // The press alone moves nothing; the first step comes with the first tick.
    EXPECT_EQ(list->getCurrent(), -1);
    // Counting starts from no current item, so reaching row last takes last + 1 ticks: six ticks
    // for row 5.
    for (int tick = 0; tick <= last; ++tick)
        frame.driver().advanceClock(100);
    EXPECT_EQ(list->getCurrent(), last);
    EXPECT_EQ(list->getFirstVisible(), 0);
    frame.driver().advanceClock(100); // past the last row: the view scrolls by one
    EXPECT_EQ(list->getCurrent(), last + 1);
    EXPECT_EQ(list->getFirstVisible(), 1);
    releaseInPopup(down.getX() + 5, down.getY() + 3);
    // The release adds a step of its own, from last + 1 to last + 2.
    EXPECT_EQ(list->getCurrent(), last + 2);
    EXPECT_EQ(list->getPressedScrollButton(), -1);
    // Five more intervals pass without a step.
    frame.driver().advanceClock(500);
    EXPECT_EQ(list->getCurrent(), last + 2); // the timer stopped
}

TEST_F(PopupTest, TheThumbDoesNothingTheTrackBelowItPagesOn) {
    open(25);
    const marlRect thumb = list->getThumb();
    const marlRect track = list->getTrack();
    clickInPopup(thumb.getX() + 5, thumb.getY() + 2);
    EXPECT_EQ(list->getCurrent(), -1);
    EXPECT_EQ(list->isOpen(), 1);
    // The view is at the top, so the foot of the track lies below the thumb and the click pages
    // down. How far depends on the rows that fit, so the check only asks for a row above 0.
    clickInPopup(track.getX() + 5, track.getBottom() - 1);
    EXPECT_GT(list->getCurrent(), 0);
    EXPECT_EQ(list->isOpen(), 1);
}

TEST_F(PopupTest, DestroyingTheListWhileOpenClosesThePopupWithoutAWord) {
    open(25);
    // Saved now, because popup() reads it through the list that is about to go.
    const platform::WindowHandle handle = popup();
    // The button stays held, so the list is destroyed in the middle of a scroll.
    pressInPopup(list->getDownButton().getX() + 5, list->getDownButton().getY() + 3);
    list.reset();
    EXPECT_FALSE(platform::isWindow(handle));
    // A timer or key handler that outlived the list would be called by these two lines.
    frame.driver().advanceClock(500);
    frame.driver().pressKey(vk::Escape);
    // Destruction is not a cancel: the listener hears neither a choice nor "cancelled".
    EXPECT_TRUE(heard.lines.empty());
}

} // namespace
