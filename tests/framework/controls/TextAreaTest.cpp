/*
 * Tests a multi-line text area through its text calls and through simulated keys, mouse, wheel and
 * clipboard. Setting a text splits it into lines at the line breaks, and getText joins them again
 * with a single newline, while selected and copied text uses CR LF. Long lines are wrapped into
 * rows for display, but the caret position stays a line and a column in the unwrapped line. The
 * fixture shows the area in a real frame, resets the clipboard and gives the area the focus, since
 * the keys go to the focused control.
 */
#include "ControlFixtures.h"
#include "DrawingContext.h"
#include "Windowing.h"
#include "marlTextArea.h"
#include "marlTextField.h"

#include <gtest/gtest.h>

namespace vk = platform::vk;

namespace {

std::vector<std::wstring> linesOf(const marlTextArea& area) {
    std::vector<std::wstring> lines;
    for (const marlTextAreaLine& line : area.getLines())
        lines.push_back(line.text.str());
    return lines;
}

TEST(TextAreaLines, SetTextAndGetTextRoundTrip) {
    struct Case {
        std::wstring text;
        std::vector<std::wstring> lines;
        std::wstring joined;
    };
    // CR LF counts as one break, but LF CR as two, so a, LF, CR, b gives three lines with an empty
    // one in the middle. A break at the end leaves an empty last line, a tab becomes four spaces,
    // and an empty text is still one line.
    const Case cases[] = {
        {L"one\r\ntwo\r\n\r\nthree", {L"one", L"two", L"", L"three"}, L"one\ntwo\n\nthree"},
        {L"\n\nnote", {L"", L"", L"note"}, L"\n\nnote"},
        {L"a\rb", {L"a", L"b"}, L"a\nb"},
        {L"a\n\rb", {L"a", L"", L"b"}, L"a\n\nb"},
        {L"last\r\n", {L"last", L""}, L"last\n"},
        {L"x\ty", {L"x    y"}, L"x    y"},
        {L"", {L""}, L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.joined));
        marlTextArea area;
        area.setText(marlString(c.text));
        EXPECT_EQ(linesOf(area), c.lines);
        EXPECT_EQ(area.getText().str(), c.joined);
        // Feeding the joined text into another area must give the same lines, so nothing is lost
        // on a save and reload.
        marlTextArea again;
        again.setText(area.getText());
        EXPECT_EQ(linesOf(again), c.lines);
    }
    marlTextArea fresh;
    EXPECT_EQ(linesOf(fresh), std::vector<std::wstring>{L""});
}

struct TextAreaTest : ::testing::Test {
    WindowTestDriver driver;
    FormFrame frame;
    marlTextArea area;
    marlTextField other;

    void SetUp() override {
        // Set before showFrame, which builds the content and calls it.
        frame.onCreated = [&](FormFrame& f) { stackControls(f.getContentPanel(), {&area, &other}, 120); };
        ASSERT_EQ(frame.showFrame(), 1);
        driver.pump();
        // A known marker, so text left by an earlier test cannot pass for something copied here.
        setClipboard(L"<nothing>");
        focus(area);
    }
    void focus(marlComponent& target) {
        frame.setFocusTo(&target);
        driver.pump();
    }
    void key(int virtualKey, bool ctrl = false, bool shift = false) {
        driver.pressKey(virtualKey, ctrl, shift);
    }
};

TEST_F(TextAreaTest, ASelectionAcrossLinesIsCopiedWithCrLf) {
    area.setText(L"ab\ncd\nef");
    key(vk::Home, true);
    key(vk::Right);
    // Each Shift+Down keeps column 1, so the selection runs from after the a to after the e,
    // across two line breaks.
    key(vk::Down, false, true);
    key(vk::Down, false, true);
    EXPECT_EQ(area.getSelectedText().str(), L"b\r\ncd\r\ne");
    // Letter key codes follow the alphabet, so C is KeyA + 2.
    key(vk::KeyA + ('C' - 'A'), true);
    EXPECT_EQ(clipboard(), L"b\r\ncd\r\ne");
    // Moving without Shift drops the old selection, so the next one holds just the a.
    key(vk::Home, true);
    key(vk::Right, false, true);
    EXPECT_EQ(area.getSelectedText().str(), L"a");
}

TEST_F(TextAreaTest, PasteSplitsCrLfOnceAndLoneBreaksEach) {
    area.setText(L"AB");
    key(vk::Home);
    key(vk::Right);
    setClipboard(L"x\r\ny\n\nz\rw");
    key(vk::KeyA + ('V' - 'A'), true);
    // The pasted text has four breaks and makes five lines. The first piece joins the A before the
    // caret and the last takes the B after it.
    EXPECT_EQ(linesOf(area), (std::vector<std::wstring>{L"Ax", L"y", L"", L"z", L"wB"}));
}

TEST_F(TextAreaTest, CutFromTheMenuKeepsTheTextAndEnterOnASelectionOnlyDeletesIt) {
    area.setText(L"one two");
    key(vk::Home);
    for (int i = 0; i < 3; ++i)
        key(vk::Right, false, true);
    // Item 2 cuts: the selected text must be on the clipboard and gone from the area.
    driver.chooseNextPopupItem(2);
    driver.rightClick(&area);
    EXPECT_EQ(clipboard(), L"one");
    EXPECT_EQ(area.getText().str(), L" two");
    // Selects the leading space. Enter then removes it and adds no line break, so there is still
    // one line.
    key(vk::Right, false, true);
    key(vk::Return);
    EXPECT_EQ(linesOf(area), std::vector<std::wstring>{L"two"});
    // With everything selected, an X that was typed as a character would replace the whole text
    // and show up below.
    key(vk::KeyA, true);
    key(vk::KeyA + ('X' - 'A'), true); // no Ctrl letter but A, C and V types anything
    EXPECT_EQ(area.getText().str(), L"two");
}

TEST_F(TextAreaTest, TheMaximumLengthHoldsForTypingEnterAndPaste) {
    area.setMaxLength(10);
    area.setText(L"abcdefgh");
    key(vk::End);
    // Eight characters leave room for two, so the 3 is dropped.
    driver.typeText(L"123");
    EXPECT_EQ(area.getText().str(), L"abcdefgh12");
    // The text is full, and a line break needs a place too, so Enter and the paste change nothing.
    key(vk::Return);
    setClipboard(L"zz");
    key(vk::KeyA + ('V' - 'A'), true);
    EXPECT_EQ(area.getText().str(), L"abcdefgh12");

    area.setText(L"abc");
    key(vk::End);
    setClipboard(L"1\n2\n3456789");
    key(vk::KeyA + ('V' - 'A'), true);
    // A paste is cut to what fits, not refused: 3 characters are there, and the 7 taken from the
    // clipboard include two line breaks, counted as one each.
    EXPECT_EQ(area.getText().str(), L"abc1\n2\n345");
    EXPECT_EQ(area.getText().length(), 10);
}

TEST_F(TextAreaTest, OneWheelNotchMovesOneLineEachWay) {
    marlString text;
    for (int i = 0; i < 30; ++i)
        text += marlString::fromInt(i) + L"\n";
    area.setText(text);
    // Negative notches move down. The caret itself moves, so its line shows the distance.
    driver.turnWheel(&area, -1);
    EXPECT_EQ(area.getCaretLine(), 1);
    driver.turnWheel(&area, 1);
    EXPECT_EQ(area.getCaretLine(), 0);
    driver.turnWheel(&area, -3);
    EXPECT_EQ(area.getCaretLine(), 3);
    driver.turnWheel(&area, 2);
    EXPECT_EQ(area.getCaretLine(), 1);
}

TEST_F(TextAreaTest, LeftAndRightCrossLineEnds) {
    area.setText(L"ab\ncd");
    key(vk::End);
    key(vk::Right);
    EXPECT_EQ(area.getCaretLine(), 1);
    EXPECT_EQ(area.getCaretColumn(), 0);
    // Going back over the line end selects the break itself, which reads as CR LF.
    key(vk::Left, false, true);
    EXPECT_EQ(area.getCaretLine(), 0);
    EXPECT_EQ(area.getCaretColumn(), 2);
    EXPECT_EQ(area.getSelectedText().str(), L"\r\n");
    // Right returns the caret to the start of cd, and Backspace there joins the two lines with the
    // caret between them, where the next character lands.
    key(vk::Right);
    key(vk::Back);
    EXPECT_EQ(area.getText().str(), L"abcd");
    driver.typeText(L"!");
    EXPECT_EQ(area.getText().str(), L"ab!cd");
}

// A note longer than a row, as a shop types one: all on one line, with a word wider than a row.
const std::wstring kNote = L"Deliveries after ten only, never early morning; allergic to latex, so "
                           L"nitrile gloves please. Ring twice at the back door.";

// Row offsets count from the start of the line, so this works on the whole text only because the
// notes used here are a single line.
std::wstring rowText(const std::wstring& text, const marlTextAreaRow& row) {
    return text.substr(static_cast<size_t>(row.start), static_cast<size_t>(row.length));
}

std::wstring trimmed(std::wstring text) {
    while (!text.empty() && text.back() == L' ')
        text.pop_back();
    return text;
}

TEST_F(TextAreaTest, ALongNoteWrapsBetweenWordsAndShowsEveryRowThatFits) {
    const std::wstring longWord(60, L'x');
    for (const std::wstring& note : {kNote, L"Serial " + longWord + L" ends"}) {
        SCOPED_TRACE(marlString(note).toUtf8());
        area.setText(marlString(note));
        std::vector<std::string> cut;
        // Collects any text that drawing had to clip. A correct wrap leaves the list empty.
        platform::DrawingContext::setClippedLineListener(
            [&cut](const std::string& text, int, int) { cut.push_back(text); });
        std::vector<std::string> drawn = driver.drawnTexts(&frame);
        // Removed before cut goes out of scope, because the listener holds a reference to it.
        platform::DrawingContext::setClippedLineListener(nullptr);
        // Trailing spaces are dropped on both sides of the later comparison. For a text of spaces
        // only, npos + 1 wraps to 0 and the string becomes empty.
        for (std::string& text : drawn)
            text.erase(text.find_last_not_of(' ') + 1);
        // The message is evaluated only when the check fails, so front is not called on an empty
        // list.
        EXPECT_TRUE(cut.empty()) << cut.front();
        const std::vector<marlTextAreaRow> rows = area.getRows();
        ASSERT_GT(rows.size(), 2u);
        // Every row there is fits: the area shows them all, each whole.
        EXPECT_EQ(area.getFirstVisibleLine(), 0);
        EXPECT_EQ(area.getLastVisibleLine(), static_cast<int>(rows.size()) - 1);
        std::wstring joined;
        for (size_t i = 0; i < rows.size(); ++i) {
            const std::wstring text = rowText(note, rows[i]);
            joined += text;
            const std::string shown = marlString(trimmed(text)).toUtf8();
            EXPECT_NE(std::find(drawn.begin(), drawn.end(), shown), drawn.end()) << shown;
            // A row ends between words, unless a word is wider than a row.
            const bool broken = text.find(longWord.substr(0, 10)) != std::wstring::npos;
            // The last row has no following word, and a row with part of the long word may end
            // inside it, so neither needs a closing space.
            if (i + 1 < rows.size() && !broken) {
                EXPECT_EQ(text.back(), L' ') << shown;
            }
        }
        // The rows put end to end give the note back, spaces at the breaks included, so wrapping
        // neither drops nor adds a character.
        EXPECT_EQ(joined, note);
        EXPECT_EQ(area.getText().str(), note);
    }
}

TEST_F(TextAreaTest, TheCaretMovesByRowsAndTypingWrapsAsItGoes) {
    area.setText(marlString(kNote));
    driver.pump();
    std::vector<marlTextAreaRow> rows = area.getRows();
    ASSERT_GT(rows.size(), 2u);
    key(vk::Home, true);
    for (int i = 0; i < 3; ++i)
        key(vk::Right);
    key(vk::Down);
    EXPECT_EQ(area.getCaretLine(), 0);
    // Down goes to the same offset in the next row, while the line stays 0 because the note has no
    // line break.
    EXPECT_EQ(area.getCaretColumn(), rows[1].start + 3);
    key(vk::Up, false, true);
    // The selection runs from column 3 to column rows[1].start + 3, so its length is exactly
    // rows[1].start.
    EXPECT_EQ(area.getSelectedText().str(), kNote.substr(3, static_cast<size_t>(rows[1].start)));
    // A click on the second row at its third character.
    driver.clickAt(&frame, rows[1].rect.getX() + 2 * rows[1].rect.getWidth() / rows[1].length + 1,
                   rows[1].rect.getY() + 2);
    EXPECT_EQ(area.getCaretColumn(), rows[1].start + 2);

    // Typed on and on, the note takes more rows than fit and the caret's row stays in view.
    key(vk::End, true);
    // Adds 120 characters, enough to overflow the visible rows.
    for (int i = 0; i < 12; ++i)
        driver.typeText(L" and again");
    driver.pump();
    // Read again, since the earlier copy describes the wrapping before the typing.
    rows = area.getRows();
    ASSERT_GT(static_cast<int>(rows.size()), area.getVisibleLineCount());
    // The line count follows the wrapped rows, although the text is still one line.
    EXPECT_EQ(area.getLineCount(), static_cast<int64_t>(rows.size()));
    EXPECT_GT(area.getFirstVisibleLine(), 0);
    EXPECT_EQ(area.getLastVisibleLine(), static_cast<int>(rows.size()) - 1);
    EXPECT_EQ(area.getCaretColumn(), area.getText().length());
    key(vk::Home, true);
    EXPECT_EQ(area.getFirstVisibleLine(), 0);
}

TEST_F(TextAreaTest, AClickRightOfALinePutsTheCaretAtItsEnd) {
    area.setText(L"short\nlonger line");
    const marlTextAreaLine& first = area.getLines()[0];
    // Five pixels inside the right edge of the line's rectangle, well past its short text. The
    // caret must stop at column 5, the length of that word, and not move to the next line.
    driver.clickAt(&frame, first.rect.getX() + first.rect.getWidth() - 5, first.rect.getY() + 2);
    EXPECT_EQ(area.getCaretLine(), 0);
    EXPECT_EQ(area.getCaretColumn(), 5);
}

} // namespace
