/*
 * Drives a text field through simulated keys, mouse, clipboard and clock, then reads back its
 * text, caret, selection and the events it raised. A fixture shows a frame with two fields and
 * moves the focus between them, so that edits arrive as messages and not as direct calls. Gaining
 * the focus selects the whole text, which many steps rely on: the first typed character or paste
 * replaces everything unless a key moves the caret first. One log gathers the field's changes and
 * actions, and the tests count its entries.
 */
#include "ControlFixtures.h"
#include "Windowing.h"
#include "marlApplication.h"
#include "marlDrawable.h"
#include "marlKeyboardHook.h"
#include "marlTextField.h"

#include <gtest/gtest.h>

namespace vk = platform::vk;

namespace {

// The driver is declared first, so it is built before the frame and the controls and destroyed
// after them.
struct TextFieldTest : ::testing::Test {
    WindowTestDriver driver;
    FormFrame frame;
    marlTextField field;
    marlTextField other;
    EventLog log;

    void SetUp() override {
        // Only `field` reports to the log; what happens in `other` never changes the counts.
        field.setActionHandler(&log);
        field.setDataChangeHandler(&log);
        // Has to be set before showFrame, since this callback is what puts the two fields into the
        // frame.
        frame.onCreated = [&](FormFrame& f) { stackControls(f.getContentPanel(), {&field, &other}); };
        ASSERT_EQ(frame.showFrame(), 1);
        driver.pump();
        // The frame gives the first field the focus; start from the other one.
        focus(other);
        // A marker text: a test that still finds it knows that nothing was copied.
        setClipboard(L"<nothing>");
    }
    // Pumps after moving the focus, so that the change is handled before the next key is sent.
    void focus(marlComponent& target) {
        frame.setFocusTo(&target);
        driver.pump();
    }
    // The flags come in the order Ctrl, Shift: key(vk::Insert, false, true) is Shift+Insert,
    // key(vk::Insert, true) is Ctrl+Insert.
    void key(int virtualKey, bool ctrl = false, bool shift = false) {
        driver.pressKey(virtualKey, ctrl, shift);
    }
};

using Steps = std::function<void(TextFieldTest&)>;

// One row of the editing table. The steps start with the whole of `start` selected, and a
// maxLength of -1 sets no limit.
struct EditCase {
    const char* name;
    std::wstring start;
    int maxLength;
    Steps steps;
    std::wstring expected;
};

void paste(TextFieldTest& t, const std::wstring& text) {
    setClipboard(text);
    t.key(vk::KeyA + ('V' - 'A'), true);
}

TEST_F(TextFieldTest, EditsFromKeysAndClipboard) {
    const EditCase cases[] = {
        {"focus selects all, the first character replaces it", L"hello", -1,
         [](TextFieldTest& t) { t.driver.typeText(L"X"); }, L"X"},
        {"a full field refuses typing", L"abcde", 5,
         [](TextFieldTest& t) {
             // End drops the selection that the focus made. Without it the Z would replace all
             // five characters instead of meeting a full field.
             t.key(vk::End);
             t.driver.typeText(L"Z");
         },
         L"abcde"},
        {"a full field takes a character over its selection", L"abcde", 5,
         [](TextFieldTest& t) { t.driver.typeText(L"Z12345"); }, L"Z1234"},
        {"paste at the end puts in only what fits", L"abc", 5,
         [](TextFieldTest& t) {
             // With the caret at 3 and nothing selected, 5 - 3 = 2 places are free, so only "12"
             // goes in.
             t.key(vk::End);
             paste(t, L"123456789");
         },
         L"abc12"},
        {"paste at the front keeps the text's tail", L"abc", 5,
         [](TextFieldTest& t) {
             // The two free places take "XY" at the front; "abc" is neither overwritten nor pushed
             // out.
             t.key(vk::Home);
             paste(t, L"XYZ");
         },
         L"XYabc"},
        {"paste into an empty field leaves the first five", L"", 5,
         [](TextFieldTest& t) { paste(t, L"1234567890"); }, L"12345"},
        {"paste turns a tab into four blanks and drops the carriage return", L"", -1,
         [](TextFieldTest& t) { paste(t, L"a\tb\r\nc"); }, L"a    b\nc"},
        {"Shift+Insert pastes over the selection", L"old", -1,
         [](TextFieldTest& t) {
             setClipboard(L"new");
             t.key(vk::Insert, false, true);
         },
         L"new"},
        {"the menu's Paste replaces the selection", L"old", -1,
         [](TextFieldTest& t) {
             setClipboard(L"menu");
             // The choice is queued before the right click, because the click is what opens the
             // menu. Here 2 picks Paste; the clipboard test picks Copy with 1.
             t.driver.chooseNextPopupItem(2);
             t.driver.rightClick(&t.field);
         },
         L"menu"},
        {"Ctrl+X on a selection changes nothing", L"keep", -1,
         [](TextFieldTest& t) { t.key(vk::KeyA + ('X' - 'A'), true); }, L"keep"},
        {"Ctrl+Enter and Ctrl+B type nothing", L"keep", -1,
         [](TextFieldTest& t) {
             t.key(vk::KeyA + ('B' - 'A'), true);
             t.key(vk::Return, true);
         },
         L"keep"},
        {"Backspace removes the character before the caret", L"abc", -1,
         [](TextFieldTest& t) {
             // End and Left leave the caret at 2, between b and c, so Backspace takes the b.
             t.key(vk::End);
             t.key(vk::Left);
             t.key(vk::Back);
         },
         L"ac"},
        {"Delete removes the character at the caret", L"abc", -1,
         [](TextFieldTest& t) {
             t.key(vk::Home);
             t.key(vk::Delete);
         },
         L"bc"},
        {"Shift+Left selects, typing replaces the selection", L"abcdef", -1,
         [](TextFieldTest& t) {
             t.key(vk::End);
             // Two steps from 6 to 4 select "ef", which the Z then replaces.
             t.key(vk::Left, false, true);
             t.key(vk::Left, false, true);
             t.driver.typeText(L"Z");
         },
         L"abcdZ"},
        {"Ctrl+Left goes before the word", L"ab  cd", -1,
         [](TextFieldTest& t) {
             t.key(vk::End);
             // Left moves from 6 to 5, inside "cd"; Ctrl+Left then stops at 4, the start of that
             // word, and the X lands there.
             t.key(vk::Left);
             t.key(vk::Left, true);
             t.driver.typeText(L"X");
         },
         L"ab  Xcd"},
        {"Ctrl+Right goes to the next word", L"ab  cd", -1,
         [](TextFieldTest& t) {
             t.key(vk::Home);
             // From 0 the jump passes "ab" and both blanks and stops at 4.
             t.key(vk::Right, true);
             t.driver.typeText(L"X");
         },
         L"ab  Xcd"},
    };
    for (const EditCase& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one field, so the limit is set each time; a 5 left over would cut the
        // texts of later cases.
        field.setMaxLength(c.maxLength);
        field.setText(marlString(c.start));
        // From the second case on the field already has the focus. Leaving it and coming back is
        // what selects the new text.
        focus(other);
        focus(field);
        c.steps(*this);
        EXPECT_EQ(field.getText().str(), c.expected);
    }
}

TEST_F(TextFieldTest, EveryEditRaisesOneChangeAndFocusOrSetTextNone) {
    field.setText(L"ab");
    focus(field);
    driver.typeText(L"xyz");
    ASSERT_EQ(log.changes.size(), 3u);
    // The x replaced the selected "ab", yet the change is expected to give an empty old text.
    EXPECT_EQ(log.changes[0].oldText, L"");
    EXPECT_EQ(log.changes[0].newText, L"x");
    EXPECT_EQ(log.changes[2].newText, L"xyz");
    EXPECT_EQ(log.changes[2].source, field.getId());
    key(vk::KeyA, true); // Ctrl+A changes nothing but still tells the owner
    ASSERT_EQ(log.changes.size(), 4u);
    EXPECT_EQ(log.changes[3].newText, L"xyz");
    EXPECT_EQ(field.getSelectedText().str(), L"xyz");
    // Ctrl+A left everything selected, so a single Backspace empties the field and counts as one
    // change, the fifth.
    key(vk::Back);
    EXPECT_EQ(log.changes.size(), 5u);
    EXPECT_EQ(field.getText().str(), L"");
    focus(other);
    field.setText(L"set");
    EXPECT_EQ(log.changes.size(), 5u);
    EXPECT_EQ(field.getCommittedText().str(), L"set");
}

TEST_F(TextFieldTest, EnterRaisesTheActionWithTheFieldsIdAndText) {
    focus(field);
    // Enter on an empty field raises an action too, with an empty text.
    key(vk::Return);
    driver.typeText(L"123");
    key(vk::Return);
    ASSERT_EQ(log.actions.size(), 2u);
    EXPECT_EQ(log.actions[0].text, L"");
    EXPECT_EQ(log.actions[1].text, L"123");
    EXPECT_EQ(log.actions[1].code, field.getId());
    EXPECT_EQ(log.actions[1].source, field.getId());
    field.setEnabled(0);
    key(vk::Return);
    EXPECT_EQ(log.actions.size(), 2u);
}

TEST_F(TextFieldTest, SetTextWithAShorterTextPutsTheNextTypingAtItsEnd) {
    field.setText(L"4006381333931");
    focus(field);
    // Puts the caret at 13, which lies beyond the end of the empty text set next.
    key(vk::End);
    field.setText(L"");
    driver.typeText(L"12");
    EXPECT_EQ(field.getText().str(), L"12");
    field.setText(L"0123456789012345678901234567890123456789012345678901234567890123456789");
    key(vk::End);
    field.setText(L"abc");
    EXPECT_EQ(field.getCaret(), 3);
    EXPECT_FALSE(field.isSelecting());
    // End on the long text may have scrolled far to the right. The view has to come back to index
    // 2 or less, or none of "abc" would show.
    EXPECT_LE(field.getFirstVisible(), 2);
    driver.typeText(L"X");
    EXPECT_EQ(field.getText().str(), L"abcX");
}

TEST_F(TextFieldTest, CopyGoesToTheClipboardButNeverFromAPasswordField) {
    field.setText(L"secret word");
    focus(field);
    // No selecting is needed, since the focus has already selected the whole text.
    key(vk::KeyA + ('C' - 'A'), true);
    EXPECT_EQ(clipboard(), L"secret word");
    setClipboard(L"<nothing>");
    key(vk::Insert, true);
    EXPECT_EQ(clipboard(), L"secret word");
    // Ctrl+C, Ctrl+Insert and the menu all copy the same text, so the marker is put back in
    // between to make each prove itself.
    setClipboard(L"<nothing>");
    driver.chooseNextPopupItem(1);
    driver.rightClick(&field);
    EXPECT_EQ(clipboard(), L"secret word");

    field.setPasswordMode();
    setClipboard(L"<nothing>");
    // Selects the whole text again in password mode, so that the copies are refused although there
    // is a selection.
    focus(other);
    focus(field);
    key(vk::KeyA + ('C' - 'A'), true);
    key(vk::Insert, true);
    driver.chooseNextPopupItem(1);
    driver.rightClick(&field);
    EXPECT_EQ(clipboard(), L"<nothing>");
}

TEST_F(TextFieldTest, APasswordShowsNoWordRuns) {
    field.setPasswordMode();
    field.setText(L"ab cd!ef");
    // Word ends would give away the shape of the hidden text, so the double click takes all 8
    // characters and the Ctrl+arrows below jump straight to 0 and 8.
    driver.doubleClick(&field);
    EXPECT_EQ(field.getSelectedText().str(), L"ab cd!ef");
    key(vk::End);
    key(vk::Left, true);
    EXPECT_EQ(field.getCaret(), 0);
    key(vk::Right, true);
    EXPECT_EQ(field.getCaret(), 8);
}

TEST_F(TextFieldTest, ADoubleClickOnABlankSelectsTheRunOfBlanks) {
    field.setText(L"ab     cd");
    focus(field);
    // The run of five blanks lies in the middle of a Courier field.
    marlDrawable* drawable = frame.getDrawable(&field);
    ASSERT_NE(drawable, nullptr);
    const int charWidth = drawable->getTextWidth(L"M");
    // The blanks have the indexes 2 to 6. Four and a half character widths from the left hit the
    // middle of index 4, which holds only because all characters are equally wide.
    const int x = field.getTextRect().getX() + 4 * charWidth + charWidth / 2;
    const int y = field.getY() + field.getHeight() / 2;
    platform::headless::doubleClick(frame.getHandle(), x, y);
    driver.pump();
    EXPECT_EQ(field.getSelectedText().str(), L"     ");
}

TEST_F(TextFieldTest, ADragPastTheRightEdgeMovesOneCharacterPerTick) {
    std::wstring text;
    for (int i = 0; i < 80; ++i)
        text += static_cast<wchar_t>(L'a' + i % 26);
    field.setText(marlString(text));
    focus(field);
    key(vk::Home);
    const int y = field.getY() + field.getHeight() / 2;
    driver.pressAt(&frame, field.getX() + 20, y);
    // Holding the button 30 pixels past the edge starts the scroll timer; from here the caret
    // moves with the driver's clock, without more mouse messages.
    driver.moveTo(&frame, field.getX() + field.getWidth() + 30, y);
    ASSERT_TRUE(field.isScrollTimerRunning());
    const int start = field.getCaret();
    // Leaves at least 20 of the 80 characters for the single ticks counted below.
    EXPECT_LT(start, 60);
    driver.advanceClock(25);
    EXPECT_EQ(field.getCaret(), start + 1);
    // One tick per 25, so 50 gives two more steps: start + 1 becomes start + 3.
    driver.advanceClock(50);
    EXPECT_EQ(field.getCaret(), start + 3);
    EXPECT_EQ(field.getSelectionEnd(), start + 3);
    // 200 ticks are more than the characters left. The caret stops at 80, behind the last index
    // 79, and the timer ends by itself with the button still down.
    driver.advanceClock(25 * 200);
    EXPECT_EQ(field.getCaret(), 80);
    EXPECT_FALSE(field.isScrollTimerRunning());
    EXPECT_EQ(field.getLastVisible(), 79);
    driver.releaseAt(&frame, field.getX() + field.getWidth() + 30, y);
}

TEST_F(TextFieldTest, ACopyKeepsTheTimerIdsButNoRunningTimer) {
    field.setText(L"copied");
    field.setMaxLength(12);
    marlTextField copy(field);
    EXPECT_EQ(copy.getText().str(), L"copied");
    EXPECT_EQ(copy.getMaxLength(), 12);
    EXPECT_EQ(copy.getId(), field.getId());
    EXPECT_EQ(copy.getLeftTimerId(), 1001);
    EXPECT_EQ(copy.getRightTimerId(), 1002);
    EXPECT_FALSE(copy.isScrollTimerRunning());
    EXPECT_TRUE(copy.getClassName().equalsIgnoreCaseChars(L"marlTextField"));
}

TEST_F(TextFieldTest, ARequiredFieldOfBlanksFailsValidation) {
    field.setRequired(1);
    field.setText(L"   ");
    EXPECT_EQ(field.validate(), 0);
    field.setText(L"x");
    // Setting a text that would pass does not validate it; the flag stays 0 until validate is
    // called.
    EXPECT_EQ(field.isValidated(), 0);
    EXPECT_EQ(field.validate(), 1);
}

} // namespace

namespace {

// Stands in for the grids' on-screen keyboard: answers OK with a fixed text.
struct TypingKeyboard : IKeyboardDialogHook {
    bool showKeyboard(marlComponent*, int kind, const marlString&, int, int, const marlString& title,
                      marlString& text) override {
        kinds.push_back(kind);
        titles.push_back(title.str());
        // The text goes back through the reference, and the true below tells the field to take it.
        text = L"typed on screen";
        return true;
    }
    std::vector<int> kinds;
    std::vector<std::wstring> titles;
};

TEST_F(TextFieldTest, InTouchModeTheKeyboardButtonOpensTheRegisteredKeyboard) {
    // The application object is shared by the whole process, so the old flag is kept and put back;
    // otherwise later tests would run in touch mode.
    const int touchMode = marlApplication::getInstance().getFieldButtonFlag();
    marlApplication::getInstance().setFieldButtonFlag(1);
    field.setText(L"before");
    field.repaint();
    const marlRect button = field.getKeyboardRect();
    EXPECT_EQ(button.getWidth(), 25);
    driver.clickAt(&frame, button.getX() + 5, button.getY() + 5); // no keyboard registered: nothing
    EXPECT_EQ(field.getText().str(), L"before");
    TypingKeyboard keyboard;
    setKeyboardDialogHook(&keyboard);
    field.setCaption(L"Customer Name");
    field.setMaxLength(3); // the keyboard's text is not cut
    driver.clickAt(&frame, button.getX() + 5, button.getY() + 5);
    field.setPasswordMode();
    driver.clickAt(&frame, button.getX() + 5, button.getY() + 5);
    // The hook points to a local object and must be cleared before that goes away. Both globals
    // are restored ahead of the checks, because a failing ASSERT_EQ leaves the test at once.
    setKeyboardDialogHook(nullptr);
    marlApplication::getInstance().setFieldButtonFlag(touchMode);
    EXPECT_EQ(field.getText().str(), L"typed on screen");
    // The plain field asks for kind 1, the same field in password mode for kind 15.
    EXPECT_EQ(keyboard.kinds, (std::vector<int>{1, 15}));
    EXPECT_EQ(keyboard.titles[0], L"Customer Name");
    // The second answer equals the text already there and still raises a change.
    ASSERT_EQ(log.changes.size(), 2u);
    EXPECT_EQ(log.changes[0].newText, L"typed on screen");
}

TEST_F(TextFieldTest, SetTextKeepsATextLongerThanTheMaximum) {
    field.setMaxLength(5);
    // The maximum holds for typing and pasting, not for setText: all 16 characters stay.
    field.setText(L"longer than five");
    EXPECT_EQ(field.getText().str(), L"longer than five");
}

} // namespace
