#include "marlTextArea.h"

#include "marlDrawable.h"
#include "marlGlobalServices.h"
#include "marlPopupMenu.h"
#include "marlTheme.h"
#include "marlWindow.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace {

constexpr int kScrollIntervalMs = 25;
constexpr int kMenuSelectAll = 1;
constexpr int kMenuCut = 2;
constexpr int kMenuCopy = 3;
constexpr int kMenuPaste = 4;

} // namespace

void splitTextLines(const marlString& text, std::vector<marlString>& lines) {
    lines.clear();
    marlString current;
    const int length = text.length();
    for (int i = 0; i < length; ++i) {
        const wchar_t c = text.getCharAt(i);
        if (c == L'\r' || c == L'\n') {
            lines.push_back(current);
            current = marlString();
            if (c == L'\r' && i + 1 < length && text.getCharAt(i + 1) == L'\n')
                ++i;
        } else if (c == L'\t') {
            current += L"    ";
        } else {
            current += c;
        }
    }
    lines.push_back(current);
}

marlTextArea::marlTextArea() {
    setClassName(L"marlTextArea");
    m_lines.resize(1);
    m_leftTimer.setTimerId(kLeftTimer);
    m_rightTimer.setTimerId(kRightTimer);
    m_upTimer.setTimerId(kUpTimer);
    m_downTimer.setTimerId(kDownTimer);
}

marlTextArea::~marlTextArea() {
    stopTimers();
}

void marlTextArea::stopTimers() {
    m_leftTimer.stop();
    m_rightTimer.stop();
    m_upTimer.stop();
    m_downTimer.stop();
}

bool marlTextArea::isPositionAfter(const Position& a, const Position& b) {
    return a.line > b.line || (a.line == b.line && a.column > b.column);
}

int marlTextArea::textLength() const {
    int total = static_cast<int>(m_lines.size()) - 1;
    for (const marlTextAreaLine& line : m_lines)
        total += line.text.length();
    return total;
}

int marlTextArea::roomLeft() const {
    if (m_maxLength <= 0)
        return INT_MAX;
    return std::max(m_maxLength - textLength(), 0);
}

void marlTextArea::setText(const marlString& text) {
    std::vector<marlString> parts;
    splitTextLines(text, parts);
    m_lines.clear();
    for (const marlString& part : parts)
        m_lines.push_back({part, marlRect()});
    m_selecting = 0;
    m_firstVisibleLine = 0;
    m_caretLine = 0;
    m_caretColumn = 0;
    m_lastVisibleLine = -1;
    setValidated(0);
    repaint();
}

marlString marlTextArea::getText() const {
    marlString text;
    for (size_t i = 0; i < m_lines.size(); ++i) {
        if (i > 0)
            text += L'\n';
        text += m_lines[i].text;
    }
    return text;
}

namespace {

// The rows of one line at a width of `width` characters: each ends at the last blank that keeps
// its characters within the width, the blanks of the break staying on it; a word wider than a
// row is broken where the row ends.
void wrapLine(const marlString& text, int width, std::vector<std::pair<int, int>>& rows) {
    rows.clear();
    const int length = text.length();
    int start = 0;
    while (width > 0 && length - start > width) {
        const int end = start + width;
        int next = end;
        if (text.getCharAt(end) == L' ') {
            while (next < length && text.getCharAt(next) == L' ')
                ++next;
        } else {
            int blank = end - 1;
            while (blank > start && text.getCharAt(blank) != L' ')
                --blank;
            if (blank > start)
                next = blank + 1;
        }
        rows.emplace_back(start, next - start);
        start = next;
    }
    if (start < length || rows.empty())
        rows.emplace_back(start, length - start);
}

} // namespace

void marlTextArea::layOutRows() {
    m_rows.clear();
    m_firstRowOfLine.clear();
    std::vector<std::pair<int, int>> parts;
    for (int line = 0; line <= lastLine(); ++line) {
        m_firstRowOfLine.push_back(rowCount());
        wrapLine(lineText(line), m_visibleColumnCount, parts);
        for (const auto& [start, length] : parts)
            m_rows.push_back({line, start, length, marlRect()});
    }
    // Where the shown rows lie, as the last paint placed them.
    if (m_lineHeight <= 0)
        return;
    for (int k = 0; k < m_visibleLineCount && m_firstVisibleLine + k < rowCount(); ++k)
        m_rows[static_cast<size_t>(m_firstVisibleLine + k)].rect.setBounds(
            m_textRect.getX(), m_textRect.getY() + k * m_lineHeight, m_textRect.getWidth(), m_lineHeight);
}

const std::vector<marlTextAreaRow>& marlTextArea::getRows() {
    layOutRows();
    return m_rows;
}

int64_t marlTextArea::getLineCount() {
    layOutRows();
    return rowCount();
}

int marlTextArea::rowOf(int line, int column) const {
    if (m_firstRowOfLine.empty())
        return 0;
    line = std::clamp(line, 0, static_cast<int>(m_firstRowOfLine.size()) - 1);
    int row = m_firstRowOfLine[static_cast<size_t>(line)];
    while (row + 1 < rowCount() && m_rows[static_cast<size_t>(row + 1)].line == line &&
           m_rows[static_cast<size_t>(row + 1)].start <= column)
        ++row;
    return row;
}

int marlTextArea::lastOffsetOn(int row) const {
    const marlTextAreaRow& shown = m_rows[static_cast<size_t>(row)];
    const bool lastOfLine = row + 1 >= rowCount() || m_rows[static_cast<size_t>(row + 1)].line != shown.line;
    // At its very end the caret would stand at the start of the next row.
    return lastOfLine ? shown.length : std::max(shown.length - 1, 0);
}

void marlTextArea::caretToRow(int row, int offset) {
    row = std::clamp(row, 0, rowCount() - 1);
    m_caretLine = m_rows[static_cast<size_t>(row)].line;
    m_caretColumn = m_rows[static_cast<size_t>(row)].start + std::clamp(offset, 0, lastOffsetOn(row));
}

void marlTextArea::scrollToLine(int64_t line) {
    layOutRows();
    if (line < 0 || line >= rowCount())
        return;
    m_firstVisibleLine = static_cast<int>(line);
    repaint();
}

void marlTextArea::keepCaretLineInView() {
    layOutRows();
    m_caretLine = std::clamp(m_caretLine, 0, lastLine());
    m_caretColumn = std::clamp(m_caretColumn, 0, lineLength(m_caretLine));
    const int row = caretRow();
    if (row < m_firstVisibleLine || row > m_lastVisibleLine)
        caretToRow(m_firstVisibleLine, 0);
}

void marlTextArea::scrollToCaret() {
    layOutRows();
    const int row = caretRow();
    if (m_visibleLineCount <= 0)
        return;
    if (row < m_firstVisibleLine)
        m_firstVisibleLine = row;
    else if (row >= m_firstVisibleLine + m_visibleLineCount)
        m_firstVisibleLine = row - m_visibleLineCount + 1;
    m_firstVisibleLine = std::clamp(m_firstVisibleLine, 0, std::max(rowCount() - 1, 0));
    // The next keys may come before the next paint.
    m_lastVisibleLine = std::min(m_firstVisibleLine + m_visibleLineCount - 1, rowCount() - 1);
}

void marlTextArea::selectFromAnchor() {
    const Position caret{m_caretLine, m_caretColumn};
    if (isPositionAfter(m_anchor, caret)) {
        m_selectionStart = caret;
        m_selectionEnd = m_anchor;
    } else {
        m_selectionStart = m_anchor;
        m_selectionEnd = caret;
    }
}

void marlTextArea::beginMove(bool shift) {
    if (shift && !m_selecting) {
        m_anchor = {m_caretLine, m_caretColumn};
        m_selecting = 1;
    }
}

void marlTextArea::endMove(bool shift) {
    scrollToCaret();
    if (shift)
        selectFromAnchor();
    else
        m_selecting = 0;
    repaint();
}

void marlTextArea::cutColumn() {
    m_caretColumn = std::min(m_caretColumn, lineLength(m_caretLine));
}

void marlTextArea::keyArrowLeft(KeyEvent& event) {
    keepCaretLineInView();
    const bool shift = event.isShiftDown();
    if (m_caretColumn == 0 && m_caretLine == 0) {
        if (!shift && m_selecting)
            endMove(false);
        return;
    }
    beginMove(shift);
    cutColumn();
    if (m_caretColumn > 0) {
        const marlString& line = lineText(m_caretLine);
        if (event.isCtrlDown()) {
            while (m_caretColumn > 0 && line.getCharAt(m_caretColumn - 1) == L' ')
                --m_caretColumn;
            while (m_caretColumn > 0 && line.getCharAt(m_caretColumn - 1) != L' ')
                --m_caretColumn;
        } else {
            --m_caretColumn;
        }
    } else {
        --m_caretLine;
        m_caretColumn = lineLength(m_caretLine);
    }
    endMove(shift);
}

void marlTextArea::keyArrowRight(KeyEvent& event) {
    keepCaretLineInView();
    const bool shift = event.isShiftDown();
    cutColumn();
    const int length = lineLength(m_caretLine);
    if (m_caretColumn >= length && m_caretLine == lastLine()) {
        if (!shift && m_selecting)
            endMove(false);
        return;
    }
    if (m_caretColumn >= length && event.isCtrlDown())
        return;
    beginMove(shift);
    if (m_caretColumn < length) {
        const marlString& line = lineText(m_caretLine);
        if (event.isCtrlDown()) {
            while (m_caretColumn < length && line.getCharAt(m_caretColumn) != L' ')
                ++m_caretColumn;
            while (m_caretColumn < length && line.getCharAt(m_caretColumn) == L' ')
                ++m_caretColumn;
        } else {
            ++m_caretColumn;
        }
    } else {
        ++m_caretLine;
        m_caretColumn = 0;
    }
    endMove(shift);
}

void marlTextArea::keyHome(KeyEvent& event) {
    keepCaretLineInView();
    const bool shift = event.isShiftDown();
    beginMove(shift);
    m_caretColumn = 0;
    if (event.isCtrlDown())
        m_caretLine = 0;
    endMove(shift);
}

void marlTextArea::keyEnd(KeyEvent& event) {
    keepCaretLineInView();
    const bool shift = event.isShiftDown();
    beginMove(shift);
    if (event.isCtrlDown())
        m_caretLine = lastLine();
    m_caretColumn = lineLength(m_caretLine);
    endMove(shift);
}

void marlTextArea::moveRows(int count, bool shift) {
    layOutRows();
    const int row = caretRow();
    const int target = std::clamp(row + count, 0, rowCount() - 1);
    if (target == row)
        return;
    beginMove(shift);
    caretToRow(target, m_caretColumn - m_rows[static_cast<size_t>(row)].start);
    endMove(shift);
}

void marlTextArea::keyArrowUp(KeyEvent& event) {
    keepCaretLineInView();
    moveRows(-1, event.isShiftDown());
}

void marlTextArea::keyArrowDown(KeyEvent& event) {
    keepCaretLineInView();
    moveRows(1, event.isShiftDown());
}

void marlTextArea::keyPageUp(KeyEvent& event) {
    keepCaretLineInView();
    moveRows(-std::max(m_visibleLineCount, 1), event.isShiftDown());
}

void marlTextArea::keyPageDown(KeyEvent& event) {
    keepCaretLineInView();
    moveRows(std::max(m_visibleLineCount, 1), event.isShiftDown());
}

void marlTextArea::keyEscape(KeyEvent&) {
    m_selecting = 0;
    repaint();
}

int marlTextArea::deleteSelection() {
    if (!m_selecting || !isPositionAfter(m_selectionEnd, m_selectionStart)) {
        m_selecting = 0;
        return 0;
    }
    const Position start = m_selectionStart;
    const Position end = m_selectionEnd;
    const int endLine = std::min(end.line, lastLine());
    const marlString joined = lineText(start.line).left(start.column) + lineText(endLine).mid(end.column, -1);
    m_lines.erase(m_lines.begin() + start.line, m_lines.begin() + endLine + 1);
    m_lines.insert(m_lines.begin() + start.line, {joined, marlRect()});
    m_caretLine = start.line;
    m_caretColumn = start.column;
    m_selecting = 0;
    scrollToCaret();
    return 1;
}

void marlTextArea::selectAll() {
    m_anchor = {0, 0};
    m_caretLine = lastLine();
    m_caretColumn = lineLength(m_caretLine);
    m_selectionStart = {0, 0};
    m_selectionEnd = {m_caretLine, m_caretColumn};
    m_selecting = 1;
    scrollToCaret();
    repaint();
}

marlString marlTextArea::getSelectedText() const {
    if (!m_selecting || !isPositionAfter(m_selectionEnd, m_selectionStart))
        return marlString();
    const Position& start = m_selectionStart;
    const Position& end = m_selectionEnd;
    const int endLine = std::min(end.line, lastLine());
    const marlString& first = m_lines[static_cast<size_t>(start.line)].text;
    if (start.line == endLine)
        return first.mid(start.column, end.column - start.column);
    marlString text = first.mid(start.column, -1) + L"\r\n";
    for (int line = start.line + 1; line < endLine; ++line)
        text += m_lines[static_cast<size_t>(line)].text + L"\r\n";
    text += m_lines[static_cast<size_t>(endLine)].text.left(end.column);
    return text;
}

void marlTextArea::copySelection() {
    copyToClipboard(getSelectedText());
}

void marlTextArea::paste() {
    marlString clip;
    if (!pasteFromClipboard(clip) || clip.isEmpty())
        return;
    deleteSelection();
    keepCaretLineInView();
    cutColumn();
    std::vector<marlString> parts;
    splitTextLines(clip, parts);
    // Only what fits the maximum length goes in, line breaks counted.
    int room = roomLeft();
    std::vector<marlString> fitting;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) {
            if (room < 1)
                break;
            --room;
        }
        const marlString part = parts[i].left(std::min(room, parts[i].length()));
        room -= part.length();
        fitting.push_back(part);
    }
    const marlString head = lineText(m_caretLine).left(m_caretColumn);
    const marlString tail = lineText(m_caretLine).mid(m_caretColumn, -1);
    fitting.front() = head + fitting.front();
    fitting.back() = fitting.back() + tail;
    m_lines.erase(m_lines.begin() + m_caretLine);
    for (size_t i = 0; i < fitting.size(); ++i)
        m_lines.insert(m_lines.begin() + m_caretLine + static_cast<long>(i), {fitting[i], marlRect()});
    scrollToCaret();
    repaint();
}

void marlTextArea::keyTyped(KeyEvent& event) {
    const int character = event.getKeyCode();
    if (event.isCtrlDown()) {
        // The clipboard letters only; Ctrl+X must not type an "X" over the selection.
        switch (character) {
        case L'A':
        case L'a':
            selectAll();
            return;
        case L'C':
        case L'c':
            copySelection();
            return;
        case L'V':
        case L'v':
            paste();
            return;
        default:
            return;
        }
    }
    if (!isPrintableChar(static_cast<wchar_t>(character)))
        return;
    keepCaretLineInView();
    deleteSelection();
    if (roomLeft() < 1) {
        repaint();
        return;
    }
    cutColumn();
    lineText(m_caretLine).insertChar(m_caretColumn, static_cast<wchar_t>(character));
    ++m_caretColumn;
    scrollToCaret();
    repaint();
}

void marlTextArea::keyEnter(KeyEvent&) {
    keepCaretLineInView();
    if (deleteSelection()) {
        repaint();
        return;
    }
    if (roomLeft() < 1)
        return;
    cutColumn();
    const marlString rest = lineText(m_caretLine).mid(m_caretColumn, -1);
    lineText(m_caretLine) = lineText(m_caretLine).left(m_caretColumn);
    m_lines.insert(m_lines.begin() + m_caretLine + 1, {rest, marlRect()});
    ++m_caretLine;
    m_caretColumn = 0;
    scrollToCaret();
    repaint();
}

void marlTextArea::keyBackspace(KeyEvent&) {
    keepCaretLineInView();
    if (deleteSelection()) {
        repaint();
        return;
    }
    cutColumn();
    if (m_caretColumn == 0) {
        if (m_caretLine == 0)
            return;
        const marlString moved = lineText(m_caretLine);
        m_lines.erase(m_lines.begin() + m_caretLine);
        --m_caretLine;
        m_caretColumn = lineLength(m_caretLine);
        lineText(m_caretLine) += moved;
    } else {
        lineText(m_caretLine).deleteCharAt(m_caretColumn - 1);
        --m_caretColumn;
    }
    scrollToCaret();
    repaint();
}

void marlTextArea::keyDelete(KeyEvent&) {
    keepCaretLineInView();
    if (deleteSelection()) {
        repaint();
        return;
    }
    if (m_caretColumn >= lineLength(m_caretLine)) {
        if (m_caretLine >= lastLine())
            return;
        cutColumn();
        const marlString next = lineText(m_caretLine + 1);
        m_lines.erase(m_lines.begin() + m_caretLine + 1);
        lineText(m_caretLine) += next;
    } else {
        lineText(m_caretLine).deleteCharAt(m_caretColumn);
    }
    scrollToCaret();
    repaint();
}

void marlTextArea::keyInsert(KeyEvent& event) {
    if (event.isCtrlDown())
        copySelection();
    else if (event.isShiftDown())
        paste();
}

void marlTextArea::rightMousePressed(MouseEvent& event) {
    marlPopupMenu menu;
    menu.addItem(L"Select All", kMenuSelectAll, 1);
    menu.addSeparator();
    menu.addItem(L"Cut", kMenuCut, 1);
    menu.addItem(L"Copy", kMenuCopy, 1);
    menu.addItem(L"Paste", kMenuPaste, 1);
    const int command = menu.show(event.getScreenX(), event.getScreenY(), getOwnerWindow());
    if (m_lines.empty())
        return;
    switch (command) {
    case kMenuSelectAll:
        selectAll();
        break;
    case kMenuCut:
        copySelection();
        deleteSelection();
        repaint();
        break;
    case kMenuCopy:
        copySelection();
        break;
    case kMenuPaste:
        paste();
        break;
    default:
        break;
    }
}

bool marlTextArea::positionAtPoint(int x, int y) {
    if (m_charWidth <= 0)
        return false;
    layOutRows();
    const int last = std::min(m_lastVisibleLine, rowCount() - 1);
    for (int row = m_firstVisibleLine; row <= last; ++row) {
        const marlRect& rect = m_rows[static_cast<size_t>(row)].rect;
        if (rect.contains(x, y)) {
            caretToRow(row, (x - rect.getX() + 1) / m_charWidth);
            return true;
        }
    }
    if (last >= 0 && last >= m_firstVisibleLine && y > m_rows[static_cast<size_t>(last)].rect.getBottom()) {
        caretToRow(last, lastOffsetOn(last));
        return true;
    }
    return false;
}

void marlTextArea::mousePressed(MouseEvent& event) {
    focusComponent(this);
    const Position old{m_caretLine, m_caretColumn};
    const bool hadSelection = m_selecting && isPositionAfter(m_selectionEnd, m_selectionStart);
    positionAtPoint(event.getX(), event.getY());
    if (event.isShiftDown()) {
        if (!hadSelection)
            m_anchor = old;
        selectFromAnchor();
    } else {
        m_anchor = {m_caretLine, m_caretColumn};
        m_selectionStart = m_anchor;
        m_selectionEnd = m_anchor;
    }
    m_selecting = 1;
    repaint();
}

void marlTextArea::mouseMoved(MouseEvent& event) {
    if (!event.isLeftButtonDown() || !m_selecting) {
        stopTimers();
        return;
    }
    const int x = event.getX();
    const int y = event.getY();
    if (x < m_textRect.getX()) {
        m_leftTimer.start(this, kScrollIntervalMs);
    } else if (x > m_textRect.getRight()) {
        m_rightTimer.start(this, kScrollIntervalMs);
    } else if (y < m_textRect.getY()) {
        m_upTimer.start(this, kScrollIntervalMs);
    } else if (y > m_textRect.getBottom()) {
        m_downTimer.start(this, kScrollIntervalMs);
    } else {
        stopTimers();
        positionAtPoint(x, y);
        selectFromAnchor();
        repaint();
    }
}

void marlTextArea::timerFired(int64_t timerId) {
    layOutRows();
    m_caretLine = std::clamp(m_caretLine, 0, lastLine());
    cutColumn();
    const int row = caretRow();
    const int offset = m_caretColumn - m_rows[static_cast<size_t>(row)].start;
    switch (timerId) {
    case kLeftTimer:
        if (m_caretColumn == 0)
            m_leftTimer.stop();
        else
            --m_caretColumn;
        break;
    case kRightTimer:
        if (m_caretColumn >= lineLength(m_caretLine))
            m_rightTimer.stop();
        else
            ++m_caretColumn;
        break;
    case kUpTimer:
        if (row == 0)
            m_upTimer.stop();
        else
            caretToRow(row - 1, offset);
        break;
    case kDownTimer:
        if (row >= rowCount() - 1)
            m_downTimer.stop();
        else
            caretToRow(row + 1, offset);
        break;
    default:
        return;
    }
    scrollToCaret();
    selectFromAnchor();
    repaint();
}

void marlTextArea::mouseReleased(MouseEvent&) {
    stopTimers();
    repaint();
}

void marlTextArea::mouseDoubleClicked(MouseEvent& event) {
    stopTimers();
    m_selecting = 0;
    positionAtPoint(event.getX(), event.getY());
    const marlString& line = lineText(m_caretLine);
    if (m_caretColumn < line.length() && line.getCharAt(m_caretColumn) != L' ') {
        int start = m_caretColumn;
        int end = m_caretColumn;
        while (start > 0 && line.getCharAt(start - 1) != L' ')
            --start;
        while (end < line.length() && line.getCharAt(end) != L' ')
            ++end;
        m_anchor = {m_caretLine, start};
        m_selectionStart = m_anchor;
        m_selectionEnd = {m_caretLine, end};
        m_selecting = 1;
    }
    repaint();
}

void marlTextArea::mouseWheel(MouseEvent& event) {
    repaint();
    // One line a notch, the same each way.
    const int lines = std::abs(event.getWheelDelta()) / 120;
    for (int i = 0; i < lines; ++i) {
        keepCaretLineInView();
        moveRows(event.getWheelDelta() > 0 ? -1 : 1, false);
    }
}

void marlTextArea::focusGained(FocusEvent&) {
    repaint();
}

void marlTextArea::focusLost(FocusEvent&) {
    repaint();
}

int marlTextArea::validate() {
    setValidated(1);
    if (!isRequired())
        return 1;
    marlString text = getText();
    if (!text.trim().isEmpty())
        return 1;
    repaint();
    return 0;
}

void marlTextArea::paint(marlDrawable* drawable, const marlRect& rect) {
    if (!drawable)
        return;
    const bool highlight = isRequired() && isValidated() && getText().isEmpty();
    if (highlight)
        drawable->fillRequiredFieldBackground(rect);
    else
        drawable->fillFieldBackground(rect, isEnabled());
    drawable->setFont(L"Courier New", 10, 0, 0, 0);
    m_textRect.setBounds(rect.getX() + 3, rect.getY() + 2, rect.getWidth() - 6, rect.getHeight() - 4);
    const int lineHeight = drawable->getTextHeight(L"M") + 2;
    m_charWidth = drawable->getTextWidth(L"M");
    if (lineHeight <= 2 || m_charWidth <= 0) {
        m_lineHeight = 0;
        drawable->drawBorder(rect);
        return;
    }
    m_lineHeight = lineHeight;
    // Every row that fits shows, each as wide as the area.
    m_visibleLineCount = std::max(m_textRect.getHeight() / lineHeight, 1);
    m_visibleColumnCount = std::max(m_textRect.getWidth() / m_charWidth, 1);
    layOutRows();
    if (m_firstVisibleLine < 0 || m_firstVisibleLine >= rowCount()) {
        m_firstVisibleLine = 0;
        layOutRows();
    }
    m_caretLine = std::clamp(m_caretLine, 0, lastLine());
    cutColumn();
    marlColor textColor;
    if (highlight)
        getInputTextColor(textColor);
    else
        getThemeFieldBorderColor(textColor, isEnabled());
    drawable->setForegroundColor(textColor);

    marlPoint caret(m_textRect.getX(), m_textRect.getY());
    const int caretAt = caretRow();
    const bool selection = m_selecting && isPositionAfter(m_selectionEnd, m_selectionStart);
    for (marlTextAreaLine& line : m_lines)
        line.rect = marlRect();
    int k = 0;
    m_lastVisibleLine = m_firstVisibleLine - 1;
    for (int index = m_firstVisibleLine; k < m_visibleLineCount && index < rowCount(); ++index, ++k) {
        const marlTextAreaRow& row = m_rows[static_cast<size_t>(index)];
        marlTextAreaLine& line = m_lines[static_cast<size_t>(row.line)];
        line.rect = line.rect.getWidth() > 0
                        ? marlRect(line.rect.getX(), line.rect.getY(), line.rect.getWidth(),
                                   row.rect.getBottom() + 1 - line.rect.getY())
                        : row.rect;
        m_lastVisibleLine = index;
        if (index == caretAt)
            caret = marlPoint(m_textRect.getX() + (m_caretColumn - row.start) * m_charWidth, row.rect.getY());
        // The blanks of a break past the right edge show as nothing.
        const marlString part = line.text.mid(row.start, std::min(row.length, m_visibleColumnCount));
        if (part.isEmpty())
            continue;
        const bool touched =
            selection && row.line >= m_selectionStart.line && row.line <= m_selectionEnd.line;
        if (!touched) {
            drawable->drawText(part, row.rect, AlignLeft, 1, 1);
            continue;
        }
        // Split the row into before, inside and after the selection.
        const int from = row.line == m_selectionStart.line ? m_selectionStart.column : 0;
        const int to = row.line == m_selectionEnd.line ? m_selectionEnd.column : line.text.length();
        const int visibleFrom = std::clamp(from - row.start, 0, part.length());
        const int visibleTo = std::clamp(to - row.start, visibleFrom, part.length());
        const marlString before = part.left(visibleFrom);
        const marlString inside = part.mid(visibleFrom, visibleTo - visibleFrom);
        const marlString after = part.mid(visibleTo, -1);
        int x = row.rect.getX();
        const int y = row.rect.getY();
        drawable->drawText(before, marlRect(x, y, before.length() * m_charWidth, lineHeight), AlignLeft, 1,
                           1);
        x += before.length() * m_charWidth;
        const marlRect insideRect(x, y, inside.length() * m_charWidth, lineHeight);
        marlColor accent;
        drawable->fillRectWithColor(insideRect, getThemeAccentColor(accent));
        marlColor accentText;
        drawable->setForegroundColor(getThemeAccentTextColor(accentText));
        drawable->drawText(inside, insideRect, AlignLeft, 1, 1);
        drawable->setForegroundColor(textColor);
        x += inside.length() * m_charWidth;
        drawable->drawText(after, marlRect(x, y, after.length() * m_charWidth, lineHeight), AlignLeft, 1, 1);
    }
    if (hasFocus()) {
        const int x = std::min(caret.getX(), m_textRect.getRight());
        const int bottom = std::min(caret.getY() + lineHeight, m_textRect.getY() + m_textRect.getHeight());
        drawable->drawLineWithColor(x, caret.getY(), x, bottom, textColor);
    }
    drawable->drawBorder(rect);
}
