// The spinner, the time field and the time selector.
#include "ChoiceFixtures.h"
#include "DateFixtures.h"
#include "HeadlessWindowing.h"
#include "marlGlobalServices.h"
#include "marlSpinner.h"
#include "marlTimeField.h"
#include "marlTimeSelector.h"

namespace {

namespace vk = platform::vk;

// The spinner starts with the focus so that the driver's keys reach it. The second spinner is
// there to take the focus away.
struct SpinnerTest : ::testing::Test {
    ControlFrame frame;
    marlSpinner spinner;
    marlSpinner other;
    ChangeRecorder heard;

    void SetUp() override {
        spinner.setDataChangeHandler(&heard);
        frame.place(&spinner, 10, 10, 150, 24);
        frame.place(&other, 10, 50, 150, 24);
        frame.show();
        frame.frame().setFocusTo(&spinner);
    }
    std::wstring value() const { return spinner.getValue().str(); }
    // A point 9 pixels inside the button. The tests pair it with y 20, which lies within the
    // spinner's 10 to 34.
    int increaseX() const { return spinner.getIncreaseButton().getX() + 9; }
    int decreaseX() const { return spinner.getDecreaseButton().getX() + 9; }
};

TEST_F(SpinnerTest, StepsStayInTheRangeAndRaiseOneChangeEventEach) {
    EXPECT_TRUE(spinner.getValue().isEmpty());
    // An empty spinner counts as 0, so the first step gives 1 while the event still reports the
    // old text as empty.
    frame.driver().pressKey(vk::Up);
    EXPECT_EQ(value(), L"1");
    ASSERT_EQ(heard.changes.size(), 1u);
    EXPECT_EQ(heard.changes[0].getSourceId(), spinner.getId());
    EXPECT_EQ(heard.changes[0].getCode(), spinner.getId());
    EXPECT_TRUE(heard.changes[0].getChangeText1().isEmpty());
    EXPECT_EQ(heard.changes[0].getChangeText2().str(), L"1");
    EXPECT_EQ(frame.frame().isModified(), 1);

    spinner.setNumericRange(15, 360, 15);
    // 350 + 15 would be 365, so the step is cut to the maximum of 360.
    spinner.setValue(L"350");
    frame.driver().pressKey(vk::Up);
    EXPECT_EQ(value(), L"360");
    const size_t before = heard.changes.size();
    frame.driver().pressKey(vk::Up);
    EXPECT_EQ(heard.changes.size(), before); // at the maximum nothing happens
    // 20 - 15 would be 5, below the minimum of 15.
    spinner.setValue(L"20");
    frame.driver().pressKey(vk::Down);
    EXPECT_EQ(value(), L"15");
    // setValue does not clamp. From 500 a step up does nothing, and a step down takes off the
    // plain 15 rather than jumping to 360.
    spinner.setValue(L"500");
    frame.driver().pressKey(vk::Up);
    EXPECT_EQ(value(), L"500");
    frame.driver().pressKey(vk::Down);
    EXPECT_EQ(value(), L"485");
    // The same number again raises nothing.
    const size_t now = heard.changes.size();
    spinner.setValue(L"485");
    EXPECT_EQ(heard.changes.size(), now);

    marlSpinner fresh;
    ChangeRecorder quiet;
    fresh.setDataChangeHandler(&quiet);
    // Empty and 0 are the same number here, so the text stays empty and no event is raised.
    fresh.setValue(L"0");
    EXPECT_TRUE(fresh.getValue().isEmpty());
    EXPECT_TRUE(quiet.changes.empty());
}

TEST_F(SpinnerTest, TheWheelStepsOncePer120AndKeepsTheRemainder) {
    spinner.setValue(L"10");
    // setValue raises an event of its own, which would spoil the count below.
    heard.changes.clear();
    MouseEvent half;
    half.setWheelDelta(60);
    spinner.mouseWheel(half);
    EXPECT_EQ(value(), L"10");
    spinner.mouseWheel(half);
    EXPECT_EQ(value(), L"11");
    MouseEvent down;
    down.setWheelDelta(-240);
    spinner.mouseWheel(down);
    EXPECT_EQ(value(), L"9");
    // One step from the two halves and two from -240, each with its own event.
    EXPECT_EQ(heard.changes.size(), 3u);
}

TEST_F(SpinnerTest, TypingEditsWithoutEventsButMarksTheWindowModified) {
    spinner.setNumericRange(0, 360, 1);
    spinner.setValue(L"36");
    heard.changes.clear();
    frame.frame().setModified(0);
    // Two moves to the right put the caret behind both digits, wherever it stood before.
    frame.driver().pressKey(vk::Right);
    frame.driver().pressKey(vk::Right);
    frame.driver().typeText(L"5");
    // Past the maximum the digit still stays: the form's number rule refuses it at save.
    EXPECT_EQ(value(), L"365");
    frame.driver().pressKey(vk::Back);
    EXPECT_EQ(frame.frame().isModified(), 1);
    spinner.setValue(L"300");
    // Three moves left and one right put the caret after the 3. Typing replaces the character at
    // the caret, so 300 becomes 390 and not 3900. Back then removes the 9, and the x below
    // replaces the remaining 0.
    frame.driver().pressKey(vk::Left);
    frame.driver().pressKey(vk::Left);
    frame.driver().pressKey(vk::Left);
    frame.driver().pressKey(vk::Right);
    frame.driver().typeText(L"9");
    EXPECT_EQ(value(), L"390");
    frame.frame().setModified(0);
    frame.driver().pressKey(vk::Back);
    EXPECT_EQ(value(), L"30");
    EXPECT_EQ(frame.frame().isModified(), 1);
    // A key that is no digit is kept as typed, for the rule to name.
    frame.driver().typeText(L"x");
    EXPECT_EQ(value(), L"3x");
    EXPECT_EQ(heard.changes.size(), 1u); // only the setValue
}

TEST_F(SpinnerTest, HoldingAButtonRepeatsEvery200MsUntilTheRelease) {
    spinner.setValue(L"5");
    heard.changes.clear();
    // The press steps at once and the repeats follow at 200 ms intervals: 6 on the press, 7 at 200
    // ms, then 8 and 9 during the next 400 ms. That makes the four events counted below.
    frame.driver().pressAt(&frame.frame(), increaseX(), 20);
    EXPECT_EQ(value(), L"6");
    EXPECT_TRUE(spinner.isRepeating());
    frame.driver().advanceClock(199);
    EXPECT_EQ(value(), L"6");
    frame.driver().advanceClock(1);
    EXPECT_EQ(value(), L"7");
    frame.driver().advanceClock(400);
    EXPECT_EQ(value(), L"9");
    frame.driver().releaseAt(&frame.frame(), increaseX(), 20);
    EXPECT_FALSE(spinner.isRepeating());
    frame.driver().advanceClock(1000);
    EXPECT_EQ(value(), L"9");
    EXPECT_EQ(heard.changes.size(), 4u);

    frame.driver().pressAt(&frame.frame(), decreaseX(), 20);
    frame.driver().advanceClock(200);
    // One step for the press and one for the first repeat: 9, 8, 7.
    EXPECT_EQ(value(), L"7");
    frame.driver().releaseAt(&frame.frame(), decreaseX(), 20);
}

TEST_F(SpinnerTest, RepeatingStopsWhenTheButtonIsUpOrTheFocusHasGoneWithoutARelease) {
    spinner.setValue(L"5");
    // A press whose release never reaches the spinner: the left button is not held.
    MouseEvent press;
    press.setPosition(increaseX(), 20);
    // Calling the handler directly leaves the driver's mouse button up. The press itself still
    // steps once, but the repeat finds no held button and ends without a second step.
    spinner.mousePressed(press);
    EXPECT_EQ(value(), L"6");
    frame.driver().advanceClock(1000);
    EXPECT_EQ(value(), L"6");
    EXPECT_FALSE(spinner.isRepeating());

    // Held, but the focus moves to another control (a box opened by a change handler).
    frame.driver().pressAt(&frame.frame(), increaseX(), 20);
    EXPECT_EQ(value(), L"7");
    // The button is still down here, so only the loss of focus can end the repeating.
    frame.frame().setFocusTo(&other);
    frame.driver().advanceClock(1000);
    EXPECT_EQ(value(), L"7");
    EXPECT_FALSE(spinner.isRepeating());
    frame.driver().releaseAt(&frame.frame(), increaseX(), 20);
}

TEST_F(SpinnerTest, ADisabledSpinnerTakesTheFocusButNeitherStepsNorRepeats) {
    frame.frame().setFocusTo(&other);
    spinner.setEnabled(0);
    // The focus was moved to the other spinner first, so hasFocus below can only come from this
    // click.
    frame.clickAt(increaseX(), 20);
    EXPECT_TRUE(spinner.hasFocus());
    EXPECT_TRUE(spinner.getValue().isEmpty());
    EXPECT_FALSE(spinner.isRepeating());
}

struct TimeFieldTest : ::testing::Test {
    ControlFrame frame;
    marlTimeField first;
    marlTimeField second;
    marlTimeSelector selector;
    void SetUp() override {
        frame.place(&first, 10, 10, 240, 24);
        frame.place(&second, 10, 50, 240, 24);
        frame.place(&selector, 10, 90, 240, 24);
        frame.show();
    }
    std::wstring time(marlTimeField& field) {
        marlString out;
        field.getTimeText(out);
        return out.str();
    }
};

TEST_F(TimeFieldTest, OnlyFourDigitsOfARealTimeAreTaken) {
    EXPECT_EQ(time(first), L"0000");
    struct Case {
        const wchar_t* text;
        const wchar_t* stored;
        const wchar_t* hour;
        const wchar_t* minute;
        const wchar_t* marker;
    };
    // The order matters: a refused text leaves the field as it was, so the rows that expect 2359
    // after a bad text rely on the 2359 stored before them. 0075 fails on its minute, 2500 on its
    // hour, ab12 on its letters and 930 on its length. Hour 0 shows as 12 AM.
    const Case cases[] = {
        {L"1230", L"1230", L" 12", L" 30", L" PM"}, {L"0005", L"0005", L" 12", L" 05", L" AM"},
        {L"2359", L"2359", L" 11", L" 59", L" PM"}, {L"0075", L"2359", L" 11", L" 59", L" PM"},
        {L"2500", L"2359", L" 11", L" 59", L" PM"}, {L"ab12", L"2359", L" 11", L" 59", L" PM"},
        {L"930", L"2359", L" 11", L" 59", L" PM"},  {L"0100", L"0100", L" 01", L" 00", L" AM"},
    };
    for (const Case& c : cases) {
        first.setTimeText(c.text);
        EXPECT_EQ(time(first), c.stored) << c.text;
        EXPECT_EQ(first.getPartText(marlTimeField::HourPart).str(), c.hour) << c.text;
        EXPECT_EQ(first.getPartText(marlTimeField::MinutePart).str(), c.minute) << c.text;
        EXPECT_EQ(first.getPartText(marlTimeField::AmPmPart).str(), c.marker) << c.text;
    }
    // Hour down from 1 gives 0: "00" with AM, "12" with PM.
    frame.clickAt(first.getDownButton(marlTimeField::HourPart).getX() + 6,
                  first.getDownButton(marlTimeField::HourPart).getY() + 6);
    EXPECT_EQ(time(first), L"0000");
    // Switching the marker moves the time by twelve hours, from 0000 to 1200.
    first.toggleAmPm();
    EXPECT_EQ(time(first), L"1200");
    // The AM/PM part takes what is left up to the right edge.
    EXPECT_EQ(first.getPartRect(marlTimeField::AmPmPart).getRight(), 10 + 239);
}

TEST_F(TimeFieldTest, CopyAndPasteCarryTheTimeAndAPastedNonTimeChangesNothing) {
    first.setTimeText(L"1745");
    frame.frame().setFocusTo(&first);
    // The letter keys have consecutive codes, so A + 2 is C and, below, A + 21 is V.
    frame.driver().pressKey(vk::KeyA + 2, true); // Ctrl+C
    frame.frame().setFocusTo(&second);
    frame.driver().pressKey(vk::KeyA + 21, true); // Ctrl+V
    EXPECT_EQ(time(second), L"1745");
    // One text for each reason to refuse: letters, minute 60, too few digits and too many.
    for (const wchar_t* pasted : {L"ab12", L"2460", L"930", L"12345"}) {
        ASSERT_TRUE(copyToClipboard(pasted));
        frame.driver().pressKey(vk::Insert, false, true); // Shift+Insert
        EXPECT_EQ(time(second), L"1745") << pasted;
    }
    // A disabled field offers only Copy and ignores the paste keys.
    ASSERT_TRUE(copyToClipboard(L"0815"));
    second.setEnabled(0);
    // Called directly, so the field itself has to refuse while disabled, not just its menu or its
    // keys.
    second.pasteTime();
    EXPECT_EQ(time(second), L"1745");
    frame.driver().dismissNextPopup();
    frame.driver().rightClick(&second);
    ASSERT_NE(frame.driver().lastPrompt(), nullptr);
    second.setEnabled(1);
    // The clipboard still holds 0815 from above, so the same field takes it once it is enabled
    // again.
    frame.driver().chooseNextPopupItem(2);
    frame.driver().rightClick(&second);
    EXPECT_EQ(time(second), L"0815");
}

TEST_F(TimeFieldTest, TheSelectorClampsTheHourAndTheMinuteAndWrapsByItsStep) {
    struct Case {
        const wchar_t* text;
        const wchar_t* stored;
    };
    // Unlike the time field, the selector limits each part by itself: 1275 keeps its hour and
    // becomes 1259, 2500 becomes 2300. Letters in the hour count as 0, giving 0012. The three
    // digits of 930 change nothing, so that case repeats the result of the one before it and must
    // follow it.
    for (const Case& c :
         {Case{L"1330", L"1330"}, Case{L"0000", L"0000"}, Case{L"1275", L"1259"}, Case{L"2500", L"2300"},
          Case{L"9999", L"2359"}, Case{L"ab12", L"0012"}, Case{L"930", L"0012"}}) {
        selector.setTime(c.text);
        EXPECT_EQ(selector.getTime().str(), c.stored) << c.text;
    }
    selector.setTimeValues(-5, -1);
    EXPECT_EQ(selector.getTime().str(), L"0000");
    selector.setTimeValues(30, 90);
    EXPECT_EQ(selector.getTime().str(), L"2359");
    // Neither 0 nor 60 is accepted as a step; both leave it at 1.
    selector.setMinuteStep(0);
    EXPECT_EQ(selector.getMinuteStep(), 1);
    selector.setMinuteStep(60);
    EXPECT_EQ(selector.getMinuteStep(), 1);
    selector.setMinuteStep(15);
    // The minute wraps within the hour: 50 + 15 = 65 gives 05, and 5 - 15 = -10 gives 50. The hour
    // stays 09 both times.
    selector.setTime(L"0950");
    const marlRect up = selector.getUpButton(marlTimeSelector::MinutePart);
    frame.clickAt(up.getX() + 6, up.getY() + 5);
    EXPECT_EQ(selector.getTime().str(), L"0905");
    const marlRect down = selector.getDownButton(marlTimeSelector::MinutePart);
    frame.clickAt(down.getX() + 6, down.getY() + 5);
    EXPECT_EQ(selector.getTime().str(), L"0950");
    // Page keys: the hour stops at 12, the minute at 0.
    selector.setTime(L"1107");
    frame.driver().pressKey(vk::Left); // from the minute to the hour
    frame.driver().pressKey(vk::Prior);
    // The hour goes from 11 to 12 while the marker stays AM, and 12 AM is stored as 00.
    EXPECT_EQ(selector.getTime().str(), L"0007");
    frame.driver().pressKey(vk::Right);
    frame.driver().pressKey(vk::Next);
    EXPECT_EQ(selector.getTime().str(), L"0000");
    KeyEvent tab;
    frame.driver().pressKey(vk::Right);
    // Answering 0 means the selector has no further part to go to, as Tab was pressed past the
    // minute.
    EXPECT_EQ(selector.keyTab(tab), 0);
}

} // namespace
