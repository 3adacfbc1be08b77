// The date selector and the three calendars: one table of date moves, the events they raise,
// and a seeded random walk that checks every date handed out.
#include "ChoiceFixtures.h"
#include "DateFixtures.h"
#include "DrawingScreen.h"
#include "HeadlessWindowing.h"
#include "marlDateSelector.h"
#include "marlDates.h"
#include "marlHorizontalCalendar.h"
#include "marlLanguageSettings.h"
#include "marlTimeField.h"
#include "marlTimeSelector.h"
#include "marlVerticalCalendar.h"
#include "marlYearMonthCalendar.h"

#include <functional>
#include <random>

namespace {

namespace vk = platform::vk;

// Holds all six controls in one frame, so that a test can move from one to another. The frame is
// declared first and therefore destroyed last, after the controls placed in it. The skip object
// supplies the answers to the calendars' Skip prompt.
struct DateControls : ::testing::Test {
    ControlFrame frame;
    marlDateSelector selector;
    marlHorizontalCalendar horizontal;
    marlVerticalCalendar vertical;
    marlYearMonthCalendar yearMonth;
    marlTimeField timeField;
    marlTimeSelector timeSelector;
    ChoiceRecorder heard;
    ScriptedSkip skip;

    void SetUp() override {
        frame.place(&selector, 10, 10, 240, 24);
        frame.place(&horizontal, 10, 50, 900, 130);
        frame.place(&vertical, 10, 200, 300, 300);
        frame.place(&yearMonth, 350, 200, 300, 250);
        frame.place(&timeField, 10, 520, 240, 24);
        frame.place(&timeSelector, 300, 520, 240, 24);
        // Just the three calendars report to the recorder. The date and time selectors raise
        // actions instead, which a test listens to with setAction.
        for (marlComponent* c : std::initializer_list<marlComponent*>{&horizontal, &vertical, &yearMonth})
            c->setSelectionHandler(&heard);
        frame.show();
    }

    void click(const marlRect& r) {
        frame.clickAt(r.getX() + r.getWidth() / 2, r.getY() + r.getHeight() / 2);
    }
    void key(int code) { frame.driver().pressKey(code); }
    void focus(marlComponent* c) { frame.frame().setFocusTo(c); }
    // Turns the wheel at the centre of the rectangle, then pumps the messages so that the control
    // has handled the turn before the caller reads its date.
    void wheelAt(const marlRect& r, int notches) {
        platform::headless::turnWheel(frame.frame().getHandle(), r.getX() + r.getWidth() / 2,
                                      r.getY() + r.getHeight() / 2, notches);
        frame.driver().pump();
    }
    // Delete empties the shown year first, so the digits start a new one instead of adding to the
    // old.
    void typeYear(marlComponent* calendar, const std::wstring& digits) {
        focus(calendar);
        key(vk::Delete);
        frame.driver().typeText(digits);
    }
    // The calendar also hands back year and month as numbers; the tests compare just the text, so
    // these are dropped.
    marlString yearMonthText() {
        marlString out;
        int year = 0;
        int month = 0;
        yearMonth.formatYearMonth(out, year, month);
        return out;
    }
};

// One row of the table: act performs the move, read fetches the resulting date from the control
// concerned, and what names the row when it fails.
struct DateMove {
    const char* what;
    std::function<void(DateControls&)> act;
    std::function<marlString(DateControls&)> read;
    const wchar_t* expected;
};

marlString readSelector(DateControls& t) {
    return t.selector.getDate();
}
marlString readHorizontal(DateControls& t) {
    return t.horizontal.getSelectedDate();
}
marlString readVertical(DateControls& t) {
    return t.vertical.getSelectedDate();
}
marlString readYearMonth(DateControls& t) {
    return t.yearMonthText();
}

TEST_F(DateControls, EveryMoveInTheTableEndsOnARealDay) {
    using S = marlDateSelector;
    // The rows run in order on the same controls, so each sets its own starting date. The date
    // selector moves impossible parts to the nearest real one: February 31 becomes 28, month 13
    // becomes 12, and day 00 or year 0 becomes 1.
    const std::vector<DateMove> moves = {
        {"selector: February 31", [](DateControls& t) { t.selector.setDate(L"20250231"); }, readSelector,
         L"20250228"},
        {"selector: month 13, day 00", [](DateControls& t) { t.selector.setDate(L"20241300"); }, readSelector,
         L"20241201"},
        {"selector: year 0", [](DateControls& t) { t.selector.setDate(L"00000115"); }, readSelector,
         L"00010115"},
        {"selector: month up from 31 January",
         [](DateControls& t) {
             // One month on from 31 January would be 31 February, so the day drops to 28.
             t.selector.setDate(L"20250131");
             t.click(t.selector.getUpButton(S::MonthPart));
         },
         readSelector, L"20250228"},
        {"selector: year up from 29 February",
         [](DateControls& t) {
             // 2025 is no leap year, so 29 February drops to the 28th instead of running over into
             // March.
             t.selector.setDate(L"20240229");
             t.click(t.selector.getUpButton(S::YearPart));
         },
         readSelector, L"20250228"},
        {"selector: Up key and wheel at year 9999",
         [](DateControls& t) {
             // The click selects the year part, which the keys and the wheel then act on. None of
             // the three may go past 9999.
             t.selector.setDate(L"99991231");
             t.click(t.selector.getPartRect(S::YearPart));
             t.key(vk::Up);
             t.key(vk::Prior);
             t.wheelAt(t.selector.getPartRect(S::YearPart), -1);
         },
         readSelector, L"99991231"},
        {"selector: Down and Page Down stop at year 1",
         [](DateControls& t) {
             // Year 5 has just four years below it, so Page Down is held at 1, and Down then has
             // nowhere to go.
             t.selector.setDate(L"00050610");
             t.click(t.selector.getPartRect(S::YearPart));
             t.key(vk::Next);
             t.key(vk::Down);
         },
         readSelector, L"00010610"},
        {"selector: month Up key from 31 January",
         [](DateControls& t) {
             t.selector.setDate(L"20250131");
             t.click(t.selector.getPartRect(S::MonthPart));
             t.key(vk::Up);
         },
         readSelector, L"20250228"},
        {"selector: day 28 of February 2023: button stays, key wraps",
         [](DateControls& t) {
             // The click on the button selects the day part but leaves the 28th alone; the Up key
             // then wraps to the 1st. Had the button wrapped as well, the key would have ended on
             // the 2nd.
             t.selector.setDate(L"20230228");
             t.click(t.selector.getUpButton(S::DayPart));
             t.key(vk::Up);
         },
         readSelector, L"20230201"},
        {"horizontal: February chosen on the 31st",
         [](DateControls& t) {
             // Month cells count from 1, so cell 2 is February, and the 31st drops to the 28th.
             t.horizontal.setSelectedDate(L"20250131");
             t.click(t.horizontal.getMonthCell(2));
         },
         readHorizontal, L"20250228"},
        {"horizontal: February 31 refused",
         [](DateControls& t) {
             // Unlike the selector, this calendar ignores a date it cannot take: February 31 and a
             // text of seven digits both leave 15 January in place.
             t.horizontal.setSelectedDate(L"20250115");
             t.horizontal.setSelectedDate(L"20250231");
             t.horizontal.setSelectedDate(L"2025013");
         },
         readHorizontal, L"20250115"},
        {"horizontal: year up at 9999",
         [](DateControls& t) {
             t.horizontal.setSelectedDate(L"99991231");
             t.click(t.horizontal.getYearUpButton());
         },
         readHorizontal, L"99991231"},
        {"horizontal: Skip one month",
         [](DateControls& t) {
             // Skip counts a month as 30 days: 15 January plus 30 is 14 February, not 15 February.
             t.horizontal.setSelectedDate(L"20250115");
             // Answers are given in the order months, weeks, days, and must be queued before the
             // click that asks for them.
             t.skip.answers.push_back({L"1", L"0", L"0"});
             t.click(t.horizontal.getSkipButton());
         },
         readHorizontal, L"20250214"},
        {"horizontal: Skip of 2147483647 months is not applied",
         [](DateControls& t) {
             // Counts as large as a 32-bit int can hold must neither wrap round nor move the date.
             t.horizontal.setSelectedDate(L"20250115");
             t.skip.answers.push_back({L"2147483647", L"2147483647", L"2147483647"});
             t.click(t.horizontal.getSkipButton());
         },
         readHorizontal, L"20250115"},
        {"horizontal: Skip past 99991231 is not applied",
         [](DateControls& t) {
             // 31 days after 1 December 9999 is 1 January 10000. The skip is dropped as a whole,
             // not cut back to the last day. The empty month and week texts count as nothing.
             t.horizontal.setSelectedDate(L"99991201");
             t.skip.answers.push_back({L"", L"", L"31"});
             t.click(t.horizontal.getSkipButton());
         },
         readHorizontal, L"99991201"},
        {"horizontal: typed year from 29 February",
         [](DateControls& t) {
             // Completing the year by typing follows the same rule as the year buttons: a day
             // missing from the new year's February becomes the 28th.
             t.horizontal.setSelectedDate(L"20240229");
             t.typeYear(&t.horizontal, L"2025");
         },
         readHorizontal, L"20250228"},
        {"vertical: impossible and day-00 dates refused",
         [](DateControls& t) {
             // Sets the date that must survive the three calls after it: 29 February in a common
             // year, a day 00, and a year of five digits.
             t.vertical.setDate(2025, 1, 15);
             t.vertical.setDate(2025, 2, 29);
             t.vertical.setSelectedDate(L"20250100");
             t.vertical.setDate(10000, 1, 1);
         },
         readVertical, L"20250115"},
        {"vertical: April chosen on the 31st",
         [](DateControls& t) {
             // April has 30 days, so the 31st drops to the 30th.
             t.vertical.setDate(2025, 1, 31);
             t.click(t.vertical.getMonthCell(4));
         },
         readVertical, L"20250430"},
        {"vertical: year up at 9999",
         [](DateControls& t) {
             t.vertical.setDate(9999, 12, 31);
             t.click(t.vertical.getYearUpButton());
         },
         readVertical, L"99991231"},
        {"vertical: Skip one week over the new year",
         [](DateControls& t) {
             // One week is seven days: 28 December plus 7 is 4 January of the next year.
             t.vertical.setDate(2025, 12, 28);
             t.skip.answers.push_back({L"0", L"1", L""});
             t.click(t.vertical.getSkipButton());
         },
         readVertical, L"20260104"},
        {"year-month: year up at 9999",
         [](DateControls& t) {
             // This calendar holds no day, so its year is typed and its month clicked to reach the
             // starting point.
             t.typeYear(&t.yearMonth, L"9999");
             t.click(t.yearMonth.getMonthCell(1));
             t.click(t.yearMonth.getYearUpButton());
         },
         readYearMonth, L"999901"},
        {"year-month: year down stops below 1584",
         [](DateControls& t) {
             // Two clicks down from 1584 move once, to 1583; the second one changes nothing.
             t.typeYear(&t.yearMonth, L"1584");
             t.click(t.yearMonth.getMonthCell(6));
             t.click(t.yearMonth.getYearDownButton());
             t.click(t.yearMonth.getYearDownButton());
         },
         readYearMonth, L"158306"},
    };
    for (const DateMove& move : moves) {
        move.act(*this);
        EXPECT_EQ(move.read(*this).str(), std::wstring(move.expected)) << move.what;
    }
}

TEST_F(DateControls, SelectorPartsShowTheirTextsInThirds) {
    selector.setDate(L"20240105");
    EXPECT_EQ(selector.getPartText(marlDateSelector::MonthPart).str(), L" JAN");
    EXPECT_EQ(selector.getPartText(marlDateSelector::DayPart).str(), L" 05");
    EXPECT_EQ(selector.getPartText(marlDateSelector::YearPart).str(), L" 2024");
    EXPECT_EQ(selector.getDate().str(), L"20240105");
    // The selector starts at x 10 and is 240 wide, so each part gets 80: month at 10, day at 90,
    // year at 170.
    const marlRect& month = selector.getPartRect(marlDateSelector::MonthPart);
    EXPECT_EQ(month.getX(), 10);
    EXPECT_EQ(month.getWidth(), 80);
    EXPECT_EQ(selector.getPartRect(marlDateSelector::YearPart).getX(), 170);
    const marlRect& up = selector.getUpButton(marlDateSelector::DayPart);
    // The day part covers x 90 to 169. A button 13 wide that starts at 157 ends exactly on that
    // last pixel.
    EXPECT_EQ(up.getX(), 90 + 79 - 12);
    EXPECT_EQ(up.getWidth(), 13);
    EXPECT_EQ(up.getHeight(), 12);
    EXPECT_EQ(selector.getDownButton(marlDateSelector::DayPart).getY(), 10 + 23 - 12);
    // Tab walks the parts and leaves at the year; Shift+Tab leaves at the month.
    focus(&selector);
    // The key is handed to the selector directly. A return of 1 means it used Tab to move to
    // another part, and 0 lets the focus go on to the next control.
    KeyEvent tab;
    EXPECT_EQ(selector.keyTab(tab), 1);
    EXPECT_EQ(selector.keyTab(tab), 1);
    EXPECT_EQ(selector.keyTab(tab), 0);
    // The walk back starts at the year, where the walk forward ended, so it also takes two moves
    // before the selector lets go.
    tab.setShiftDown(true);
    EXPECT_EQ(selector.keyTab(tab), 1);
    EXPECT_EQ(selector.keyTab(tab), 1);
    EXPECT_EQ(selector.keyTab(tab), 0);
    // A press on a disabled selector selects the part but does not step it.
    selector.setEnabled(0);
    click(selector.getUpButton(marlDateSelector::YearPart));
    EXPECT_EQ(selector.getSelectedPart(), marlDateSelector::YearPart);
    EXPECT_EQ(selector.getDate().str(), L"20240105");
}

// Each change by the user raises one action, a double click on a step button steps twice, and
// a value set by the program or a step that changes nothing raises none.
TEST_F(DateControls, TheSelectorsRaiseAnActionForEachChangeByTheUserOnly) {
    // Both selectors share a base class, so one run of steps covers them; the functions hide that
    // one is set with a date and the other with a time.
    struct Case {
        marlThreePartSelector* control;
        std::function<void()> set;
        std::function<marlString()> value;
        const wchar_t* clicked;
        const wchar_t* doubleClicked;
    };
    // Part 1 is the day in one and the minutes in the other. A click adds one and a double click
    // two more: day 05, 06, 08 and minute 50, 51, 53.
    const Case cases[] = {
        {&selector, [this] { selector.setDate(L"20240105"); }, [this] { return selector.getDate(); },
         L"20240106", L"20240108"},
        {&timeSelector, [this] { timeSelector.setTime(L"0950"); }, [this] { return timeSelector.getTime(); },
         L"0951", L"0953"},
    };
    for (const Case& c : cases) {
        int actions = 0;
        c.control->setAction([&actions](ActionEvent&) { ++actions; });
        // Set after the action is in place, so a report caused by the program would be counted.
        c.set();
        EXPECT_EQ(actions, 0);
        const marlRect up = c.control->getUpButton(1);
        frame.clickAt(up.getX() + up.getWidth() / 2, up.getY() + up.getHeight() / 2);
        EXPECT_EQ(c.value().str(), c.clicked);
        EXPECT_EQ(actions, 1);
        // Both presses of the double click step and both report, which brings the count from 1 to
        // 3.
        frame.doubleClickAt(up.getX() + up.getWidth() / 2, up.getY() + up.getHeight() / 2);
        EXPECT_EQ(c.value().str(), c.doubleClicked);
        EXPECT_EQ(actions, 3);
        // A press on the part itself selects it and changes nothing.
        const marlRect part = c.control->getPartRect(0);
        // Four pixels in from the left keeps the press off the step buttons, which sit at the
        // part's right end.
        frame.clickAt(part.getX() + 4, part.getY() + part.getHeight() / 2);
        EXPECT_EQ(actions, 3);
        // The action refers to a counter that ends with this round of the loop, so it is taken off
        // first.
        c.control->setAction(std::function<void(ActionEvent&)>());
    }
}

TEST_F(DateControls, CalendarEventsCarryTheDateBeforeAndAfterAndSkipLeavesTheFirstEmpty) {
    horizontal.setSelectedDate(L"20250115");
    // The year goes from 2025 to 2024 while month and day stay, and the event carries both dates
    // in full.
    click(horizontal.getYearDownButton());
    ASSERT_EQ(heard.selections.size(), 1u);
    EXPECT_EQ(heard.selections[0].getSelectionText1().str(), L"20250115");
    EXPECT_EQ(heard.selections[0].getSelectionText2().str(), L"20240115");
    EXPECT_EQ(heard.selections[0].getSourceId(), horizontal.getId());
    EXPECT_EQ(heard.selections[0].getCode(), horizontal.getId());

    skip.answers.push_back({L"", L"", L"-3"});
    click(horizontal.getSkipButton());
    // The script also keeps the prompt it was asked, which shows the three fields start out empty
    // and in the order months, weeks, days.
    ASSERT_EQ(skip.asked.size(), 1u);
    EXPECT_EQ(skip.asked[0], "Skip: Months [] Weeks [] Days [] -1 -1 -1 250");
    ASSERT_EQ(heard.selections.size(), 2u);
    EXPECT_TRUE(heard.selections[1].getSelectionText1().isEmpty());
    EXPECT_EQ(heard.selections[1].getSelectionText2().str(), L"20240115");
    // A cancelled Skip and one of zero days raise nothing.
    click(horizontal.getSkipButton());
    // Zero days is answered on the other calendar, so both the cancelled and the empty skip are
    // covered by the one count below.
    skip.answers.push_back({L"0", L"", L"0"});
    click(vertical.getSkipButton());
    EXPECT_EQ(heard.selections.size(), 2u);

    // Clicking the chosen month again raises an event with equal texts.
    typeYear(&yearMonth, L"2024");
    click(yearMonth.getMonthCell(3));
    click(yearMonth.getMonthCell(3));
    ASSERT_EQ(heard.selections.size(), 4u);
    EXPECT_EQ(heard.selections[3].getSelectionText1().str(), L"202403");
    EXPECT_EQ(heard.selections[3].getSelectionText2().str(), L"202403");

    vertical.setDate(2025, 3, 1); // a Saturday
    // The day cells are painted anew for March 2025 before one is looked up and clicked.
    frame.frame().repaint();
    // The vertical calendar's day cells are asked for by day of the month, so 20 is 20 March.
    // Setting the date by program raised nothing, which makes this click the fifth event.
    click(vertical.getDayCell(20));
    ASSERT_EQ(heard.selections.size(), 5u);
    EXPECT_EQ(heard.selections[4].getSelectionText1().str(), L"20250301");
    EXPECT_EQ(heard.selections[4].getSelectionText2().str(), L"20250320");
}

TEST_F(DateControls, ATypedYearIsShownButTheDateKeepsItsYearUntilFourDigits) {
    horizontal.setSelectedDate(L"20240310");
    focus(&horizontal);
    // Emptying the typed year shows 0, but the date goes on using 2024, so a caller never gets a
    // date without a year.
    key(vk::Delete);
    EXPECT_EQ(horizontal.getShownYear(), 0);
    EXPECT_EQ(horizontal.getSelectedDate().str(), L"20240310");
    frame.driver().typeText(L"199");
    EXPECT_EQ(horizontal.getShownYear(), 199);
    EXPECT_EQ(horizontal.getSelectedDate().str(), L"20240310");
    // The first 9 completes 1999 and moves the date; the 5 after it no longer fits.
    frame.driver().typeText(L"95");
    EXPECT_EQ(horizontal.getSelectedDate().str(), L"19990310"); // the fifth digit is ignored
    // Taking a digit back shortens the shown year to 199, while the date keeps 1999, the last
    // complete year.
    key(vk::Back);
    EXPECT_EQ(horizontal.getShownYear(), 199);
    EXPECT_EQ(horizontal.getSelectedDate().str(), L"19990310");
    // A year typed in changes the date without telling the selection handler.
    EXPECT_TRUE(heard.selections.empty());
}

TEST_F(DateControls, DaysRunFromSundayAndMirrorInRightToLeftLanguages) {
    horizontal.setSelectedDate(L"20250601"); // June 2025 begins on a Sunday
    frame.frame().repaint();
    EXPECT_TRUE(horizontal.getDayCell(0).isDay);
    // The horizontal calendar's cells count from 0 at a Sunday. The 1st falls on a Saturday, cell
    // 6, so the 31st is cell 36, and cells 5 and 37 are empty.
    horizontal.setSelectedDate(L"20250301"); // a 31-day month beginning on a Saturday
    frame.frame().repaint();
    EXPECT_FALSE(horizontal.getDayCell(5).isDay);
    EXPECT_TRUE(horizontal.getDayCell(36).isDay);
    EXPECT_FALSE(horizontal.getDayCell(37).isDay);
    vertical.setDate(2025, 3, 1);
    frame.frame().repaint();
    // Saturday is the last column, so the 1st stands to the right of the 2nd, which opens the next
    // row. The 30th is again a Sunday and begins a sixth row, shared with the 31st.
    const int lastColumn = vertical.getDayCell(1).getX();
    EXPECT_GT(lastColumn, vertical.getDayCell(2).getX());
    EXPECT_EQ(vertical.getDayCell(31).getY(), vertical.getDayCell(30).getY()); // the sixth grid row
    EXPECT_GT(vertical.getDayCell(30).getY(), vertical.getDayCell(23).getY());

    // Left-to-right order is checked first, so the opposite results below can come from the
    // setting alone.
    EXPECT_LT(horizontal.getMonthCell(1).getX(), horizontal.getMonthCell(12).getX());
    EXPECT_LT(vertical.getMonthCell(1).getX(), vertical.getMonthCell(6).getX());
    EXPECT_LT(yearMonth.getMonthCell(1).getX(), yearMonth.getMonthCell(3).getX());
    // The setting is not held by the calendars, so it takes a repaint for them to lay out their
    // cells again.
    setRightToLeftSetting(L"Y");
    frame.frame().repaint();
    EXPECT_GT(horizontal.getMonthCell(1).getX(), horizontal.getMonthCell(12).getX());
    EXPECT_GT(vertical.getMonthCell(1).getX(), vertical.getMonthCell(6).getX());
    EXPECT_GT(yearMonth.getMonthCell(1).getX(), yearMonth.getMonthCell(3).getX());
    EXPECT_GT(horizontal.getDayCell(0).rect.getX(), horizontal.getDayCell(1).rect.getX());
    EXPECT_LT(vertical.getDayCell(1).getX(), vertical.getDayCell(2).getX()); // Saturday is now leftmost
    // Put back so that tests run later in the same process start from left to right. The checks
    // above are EXPECTs, which carry on after a failure, so this line is still reached.
    setRightToLeftSetting(L"N");
}

TEST(DateRulesTest, IsValidDateRefusesDayZeroAndTheSkipArithmeticIsExact) {
    EXPECT_FALSE(isValidDate(2025, 1, 0));
    EXPECT_TRUE(isValidDate(2024, 2, 29));
    EXPECT_FALSE(isValidDate(2023, 2, 29));
    int year = 2025, month = 1, day = 15;
    EXPECT_TRUE(addDaysWithinCalendar(year, month, day, 2000000)); // about 5476 years, at once
    EXPECT_EQ(formatCalendarDate(year, month, day).str(), L"75001109");
    // Another 2000000 days would end beyond year 9999. The call fails and must leave year, month
    // and day as they were, which the next line checks.
    EXPECT_FALSE(addDaysWithinCalendar(year, month, day, 2000000));
    EXPECT_EQ(formatCalendarDate(year, month, day).str(), L"75001109");
    // The same number of days back returns to the starting date exactly, so no leap day was lost
    // or counted twice on the way.
    EXPECT_TRUE(addDaysWithinCalendar(year, month, day, -2000000));
    EXPECT_EQ(formatCalendarDate(year, month, day).str(), L"20250115");
}

// Random presses, keys, wheel turns and setter calls; every date or time handed out is real.
TEST_F(DateControls, ARandomWalkNeverHandsOutAnImpossibleDateOrTime) {
    // The fixed seed gives the same walk on each run, so a failing step number can be reproduced.
    std::mt19937 random(20260101);
    // Takes the remainder instead of using a standard distribution, whose results may differ
    // between libraries. The argument must be above zero; results run from 0 to n - 1.
    auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    // About one character in ten is a letter and the rest are digits, so the setters see both
    // unreadable texts and plausible ones.
    auto randomText = [&](int length) {
        std::wstring text;
        for (int i = 0; i < length; ++i)
            text +=
                pick(10) == 0 ? static_cast<wchar_t>(L'a' + pick(26)) : static_cast<wchar_t>(L'0' + pick(10));
        return text;
    };
    const int keys[] = {vk::Up,  vk::Down,   vk::Prior, vk::Next, vk::Left, vk::Right,
                        vk::Tab, vk::Delete, vk::Back,  vk::Home, vk::End};
    std::vector<marlComponent*> controls = {&selector,  &horizontal, &vertical,
                                            &yearMonth, &timeField,  &timeSelector};
    for (int step = 0; step < 1500; ++step) {
        marlComponent* c = controls[static_cast<size_t>(pick(static_cast<int>(controls.size())))];
        const marlRect b = c->getBounds();
        // Stays inside the control: a width of 240 gives offsets 0 to 239.
        const int x = b.getX() + pick(b.getWidth());
        const int y = b.getY() + pick(b.getHeight());
        // Keeps an answer ready in case the step hits a Skip button: up to three characters for
        // months, two for weeks and five for days, with a minus before the days in about a third
        // of the answers.
        if (skip.answers.empty())
            skip.answers.push_back({randomText(pick(4)), randomText(pick(3)),
                                    (pick(3) == 0 ? L"-" : L"") + randomText(pick(6))});
        // Of eight draws, two click, one each double clicks, presses a key, types a digit or turns
        // the wheel, and the last two call a setter.
        switch (pick(8)) {
        case 0:
        case 1:
            frame.clickAt(x, y);
            break;
        case 2:
            frame.doubleClickAt(x, y);
            break;
        case 3:
            focus(c);
            key(keys[pick(static_cast<int>(std::size(keys)))]);
            break;
        case 4:
            focus(c);
            frame.driver().typeText(std::wstring(1, static_cast<wchar_t>(L'0' + pick(10))));
            break;
        case 5:
            platform::headless::turnWheel(frame.frame().getHandle(), x, y, pick(2) ? 1 : -1);
            frame.driver().pump();
            break;
        default: {
            // Two times in three the text has the length the control expects, 4 for a time and 8
            // for a date. Otherwise it has 0 to 9 characters, to reach the handling of short and
            // long input.
            const marlString text(
                randomText(pick(3) == 0 ? pick(10) : (c == &timeField || c == &timeSelector ? 4 : 8)));
            // The year-month calendar has no branch here, so a setter step that picks it changes
            // nothing.
            if (c == &selector)
                selector.setDate(text);
            else if (c == &horizontal)
                horizontal.setSelectedDate(text);
            else if (c == &vertical)
                vertical.setSelectedDate(text);
            else if (c == &timeField)
                timeField.setTimeText(text);
            else if (c == &timeSelector)
                timeSelector.setTime(text);
            break;
        }
        }
        // All controls are checked after each step, not just the one touched. An ASSERT ends the
        // walk at the first bad value, and the message gives the step and the text.
        ASSERT_TRUE(isRealDate(selector.getDate())) << step << " " << selector.getDate().toUtf8();
        ASSERT_TRUE(isRealDate(horizontal.getSelectedDate()))
            << step << " " << horizontal.getSelectedDate().toUtf8();
        ASSERT_TRUE(isRealDate(vertical.getSelectedDate()))
            << step << " " << vertical.getSelectedDate().toUtf8();
        ASSERT_TRUE(isRealYearMonth(yearMonthText())) << step << " " << yearMonthText().toUtf8();
        marlString time;
        timeField.getTimeText(time);
        ASSERT_TRUE(isClockTime(time)) << step << " " << time.toUtf8();
        ASSERT_TRUE(isClockTime(timeSelector.getTime())) << step << " " << timeSelector.getTime().toUtf8();
        for (const SelectionEvent& event : heard.selections) {
            const marlString& before = event.getSelectionText1();
            const marlString& after = event.getSelectionText2();
            // The year-month calendar reports texts without a day, so the source of the event
            // decides which check applies.
            const bool months = event.getSourceId() == yearMonth.getId();
            // The text before may be empty, as it is after a Skip, but the text after must be a
            // real date each time.
            ASSERT_TRUE(before.isEmpty() || (months ? isRealYearMonth(before) : isRealDate(before))) << step;
            ASSERT_TRUE(months ? isRealYearMonth(after) : isRealDate(after)) << step << " " << after.toUtf8();
        }
        // Leaves the next step with its own events only, so a failure names the step that caused
        // it.
        heard.clear();
    }
}

} // namespace
