// The multi-line editor: a list of lines in a fixed-pitch font, each wrapped between words into
// rows as wide as the area (a word wider than a row is broken), scrolled by rows through the
// built-in scroll bar, with selection across lines, clipboard and a right-click menu. It raises no
// events: owners read the text when they save.
#pragma once

#include "marlComponent.h"
#include "marlTimer.h"

#include <vector>

class marlTextAreaLine {
public:
    marlString text;
    // Where its shown rows lie (empty when none shows).
    marlRect rect;
};

// One shown row: the characters of a line from start on; a row that ends at a break keeps the
// blanks of the break, which show as nothing past its right edge.
struct marlTextAreaRow {
    int line = 0;
    int start = 0;
    int length = 0;
    marlRect rect;
};

// A text cut into lines: CR LF ends one line, a lone CR or LF each ends one, empty lines stay,
// a tab becomes four blanks. Always at least one line.
void splitTextLines(const marlString& text, std::vector<marlString>& lines);

class marlTextArea : public marlComponent, public marlTimerHandler {
public:
    static constexpr int64_t kLeftTimer = 1001;
    static constexpr int64_t kRightTimer = 1002;
    static constexpr int64_t kUpTimer = 1003;
    static constexpr int64_t kDownTimer = 1004;

    marlTextArea();
    ~marlTextArea() override;
    marlTextArea(const marlTextArea&) = delete;
    marlTextArea& operator=(const marlTextArea&) = delete;

    int validate() override;
    void paint(marlDrawable* drawable, const marlRect& rect) override;
    void mousePressed(MouseEvent& event) override;
    void mouseReleased(MouseEvent& event) override;
    void mouseDoubleClicked(MouseEvent& event) override;
    void rightMousePressed(MouseEvent& event) override;
    void mouseMoved(MouseEvent& event) override;
    void mouseWheel(MouseEvent& event) override;
    void keyTyped(KeyEvent& event) override;
    void keyArrowUp(KeyEvent& event) override;
    void keyArrowDown(KeyEvent& event) override;
    void keyPageUp(KeyEvent& event) override;
    void keyPageDown(KeyEvent& event) override;
    void keyArrowLeft(KeyEvent& event) override;
    void keyArrowRight(KeyEvent& event) override;
    void keyHome(KeyEvent& event) override;
    void keyEnd(KeyEvent& event) override;
    void keyInsert(KeyEvent& event) override;
    void keyDelete(KeyEvent& event) override;
    void keyBackspace(KeyEvent& event) override;
    void keyEnter(KeyEvent& event) override;
    void keyEscape(KeyEvent& event) override;
    void focusGained(FocusEvent& event) override;
    void focusLost(FocusEvent& event) override;
    // The scroll bar counts rows.
    int isScrollable() override { return 1; }
    int64_t getLineCount() override;
    int64_t getFirstVisibleLine() override { return m_firstVisibleLine; }
    int getVisibleLineCount() override { return m_visibleLineCount; }
    void scrollToLine(int64_t line) override;
    void timerFired(int64_t timerId) override;

    void setText(const marlString& text);
    // Every line joined with "\n"; setText of it gives the same lines back.
    marlString getText() const;
    // Characters a note may hold (line breaks count one each); 0 or less: no limit.
    void setMaxLength(int count) { m_maxLength = count; }
    int getMaxLength() const { return m_maxLength; }
    void selectAll();
    // Lines of the selection joined with "\r\n".
    marlString getSelectedText() const;
    void copySelection();
    void paste();
    int deleteSelection();

    int getCaretLine() const { return m_caretLine; }
    int getCaretColumn() const { return m_caretColumn; }
    // The last row shown by the last paint.
    int getLastVisibleLine() const { return m_lastVisibleLine; }
    bool isSelecting() const { return m_selecting != 0; }
    const std::vector<marlTextAreaLine>& getLines() const { return m_lines; }
    // The rows of every line at the width of the last paint (one a line before the first).
    const std::vector<marlTextAreaRow>& getRows();

private:
    struct Position {
        int line = 0;
        int column = 0;
    };
    static bool isPositionAfter(const Position& a, const Position& b);
    int lastLine() const { return static_cast<int>(m_lines.size()) - 1; }
    int lineLength(int line) const { return m_lines[static_cast<size_t>(line)].text.length(); }
    marlString& lineText(int line) { return m_lines[static_cast<size_t>(line)].text; }
    int textLength() const;
    // Room left under the maximum length; a large number without a limit.
    int roomLeft() const;
    // Lays the lines out in rows of the shown width again.
    void layOutRows();
    int rowCount() const { return static_cast<int>(m_rows.size()); }
    // The row that shows the position: the last of its line that starts at or before it.
    int rowOf(int line, int column) const;
    int caretRow() const { return rowOf(m_caretLine, m_caretColumn); }
    // How far into the row a caret may stand and still show on it.
    int lastOffsetOn(int row) const;
    // The caret to the row, as far into it as the offset, or to its end.
    void caretToRow(int row, int offset);
    void keepCaretLineInView();
    // Scrolls the rows so that the caret's row shows.
    void scrollToCaret();
    void beginMove(bool shift);
    void endMove(bool shift);
    void selectFromAnchor();
    void cutColumn();
    void stopTimers();
    bool positionAtPoint(int x, int y);
    void moveRows(int count, bool shift);

    std::vector<marlTextAreaLine> m_lines;
    std::vector<marlTextAreaRow> m_rows;
    // The first row of each line.
    std::vector<int> m_firstRowOfLine;
    int m_maxLength = -1;
    marlTimer m_leftTimer;
    marlTimer m_rightTimer;
    marlTimer m_upTimer;
    marlTimer m_downTimer;
    // Rows, not lines: the first shown and the last the last paint showed.
    int m_firstVisibleLine = 0;
    int m_lastVisibleLine = -1;
    int m_caretLine = 0;
    int m_visibleLineCount = 0;
    int m_caretColumn = 0;
    // The characters a row holds; 0 before the first paint, when no line wraps.
    int m_visibleColumnCount = 0;
    int m_charWidth = 0;
    int m_lineHeight = 0;
    int m_selecting = 0;
    Position m_anchor;
    Position m_selectionStart;
    Position m_selectionEnd;
    marlRect m_textRect;
};
