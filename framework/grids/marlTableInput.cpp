// What the sortable table does with keys and the mouse: moving the selected cell, the caret of
// an edited cell, the drop-down list of a lookup cell, the click editors, column resizing, header
// sorting, the wheel and the routing of the right button to the menus.
#include "marlCalendarDialogs.h"
#include "marlChangeTextMenu.h"
#include "marlTable.h"
#include "marlTableListener.h"

#include "WindowingTypes.h"
#include <algorithm>

namespace {

// Translates keys and mouse events into changes of the selection, scroll position, edit state and
// column weights, and then asks for a repaint. Hit testing relies on rectangles stored by the last
// paint, so a click is judged against what was last drawn. An open drop-down list takes precedence
// over the rows for the arrow, page, Home and End keys. Changes made by the lookup, check box and
// date editors go through setValueAt and are then reported by raiseCellChanged with the old and
// the new value. The mouse reuses the key handlers for the list buttons and the wheel.
constexpr int kLookupButtonWidth = 24;
constexpr int kDateButtonWidth = 21;
// Pixels on either side of a column's right edge that still count as the edge: with the edge at
// 200, x from 197 to 203 starts a resize.
constexpr int kEdgeSlack = 3;
constexpr int kMinColumnWidth = 10;

} // namespace

// ---- Keys ------------------------------------------------------------------------------------

marlTable::ListBaseColumn* marlTable::selectedLookupColumn() {
    // A null result means either no valid selected column or one that is not a lookup, so callers
    // use it as a test as well as to get the column. The pointer refers into m_columns and must
    // not be kept across a change of that vector.
    if (m_selectedColumn < 0 || m_selectedColumn >= static_cast<int>(m_columns.size()))
        return nullptr;
    ListBaseColumn& column = m_columns[m_selectedColumn];
    return column.kind == kLookup ? &column : nullptr;
}

int marlTable::dropDownEntryCount() {
    ListBaseColumn* column = selectedLookupColumn();
    return column ? static_cast<int>(column->lookupEntries.size()) : 0;
}

void marlTable::openDropDown() {
    m_dropDownOpen = 1;
    // The index is kept between openings and across columns: bring it back inside this list.
    const int count = dropDownEntryCount();
    // std::max keeps the upper bound at 0 for an empty list, since std::clamp needs its low bound
    // not above its high one. A kept index of 9 becomes 3 in a list of 4 entries.
    m_dropDownIndex = std::clamp(m_dropDownIndex, 0, std::max(0, count - 1));
    // The first shown entry must not lie after the chosen one or past the end of the list.
    // Continuing the example, a kept first entry of 6 becomes 3.
    if (m_dropDownIndex < m_dropDownFirst || m_dropDownFirst >= count)
        m_dropDownFirst = std::max(0, std::min(m_dropDownFirst, m_dropDownIndex));
}

marlString marlTable::selectedValue() {
    marlString value;
    if (m_selectedColumn >= 0 && m_selectedColumn < static_cast<int>(m_columns.size()))
        getValueAt(m_selectedRow, m_columns[m_selectedColumn].name, value);
    return value;
}

void marlTable::chooseEntry(int index, bool closeList) {
    ListBaseColumn* column = selectedLookupColumn();
    // An index left over from another list chooses nothing.
    if (!column || index < 0 || index >= static_cast<int>(column->lookupEntries.size()))
        return;
    // The old value has to be read before the store, because raiseCellChanged reports both.
    const marlString oldValue = selectedValue();
    const marlString code = column->lookupEntries[index].code;
    setValueAt(m_selectedRow, column->name, code);
    m_modified = 1;
    if (closeList)
        m_dropDownOpen = 0;
    repaint();
    // The listeners are told last, when the value, the modified flag and the list state are
    // already up to date.
    raiseCellChanged(m_selectedRow, m_selectedColumn, oldValue, code);
}

void marlTable::moveRowTo(int64_t row) {
    // Selects a row and scrolls just far enough to show it. A row above the window becomes its
    // first line; a row below becomes its last. With 10 visible rows starting at 0, moving to row
    // 12 makes row 3 the first and row 12 the last.
    setSelection(row, m_selectedColumn);
    if (m_selectedRow < m_firstVisibleRow)
        m_firstVisibleRow = m_selectedRow;
    else if (m_selectedRow > m_lastVisibleRow && m_visibleRowCount > 0)
        m_firstVisibleRow = std::max<int64_t>(0, m_selectedRow - m_visibleRowCount + 1);
    // Before a paint has counted the visible rows the count can be 0; the window is then taken as
    // one row high, so that its last row does not fall before its first.
    m_lastVisibleRow = m_firstVisibleRow + std::max(1, m_visibleRowCount) - 1;
}

void marlTable::keyTyped(KeyEvent&) {}
// Typing, Delete and Backspace leave the cell alone; in an edited text cell the keys move only the
// caret.
void marlTable::keyDelete(KeyEvent&) {}
void marlTable::keyBackspace(KeyEvent&) {}

void marlTable::keyArrowUp(KeyEvent&) {
    if (!hasRows())
        return;
    // A lookup cell being edited with its list closed uses the arrows to step through the entries
    // and stores each one at once, instead of moving between rows.
    const bool lookupEdit = m_editActive && selectedLookupColumn();
    if (m_dropDownOpen || lookupEdit) {
        // An index left outside this list by another one chooses nothing.
        const bool inside = m_dropDownIndex >= 0 && m_dropDownIndex < dropDownEntryCount();
        if (m_dropDownIndex > 0) {
            // If the index moves above the shown part, the list scrolls with it so that the
            // highlighted entry stays in sight.
            m_dropDownIndex -= 1;
            if (m_dropDownIndex < m_dropDownFirst)
                m_dropDownFirst = m_dropDownIndex;
        }
        if (!m_dropDownOpen && inside)
            chooseEntry(m_dropDownIndex, false);
        repaint();
        return;
    }
    // Only the first visible row is corrected here; paint works out the last one again from it.
    if (m_selectedRow > 0) {
        setSelection(m_selectedRow - 1, m_selectedColumn);
        if (m_selectedRow < m_firstVisibleRow)
            m_firstVisibleRow = m_selectedRow;
    }
    repaint();
}

void marlTable::keyArrowDown(KeyEvent&) {
    if (!hasRows())
        return;
    const bool lookupEdit = m_editActive && selectedLookupColumn();
    if (m_dropDownOpen || lookupEdit) {
        // Taken before the index moves: a stale index of 10 in a list of 4 is not stored just
        // because it changes in this call.
        const bool inside = m_dropDownIndex >= 0 && m_dropDownIndex < dropDownEntryCount();
        if (m_dropDownIndex < dropDownEntryCount() - 1) {
            m_dropDownIndex += 1;
            if (m_dropDownIndex > m_dropDownLast) {
                // The page is taken as at least 1, as a page of 0 would put the first shown entry
                // after the chosen one. With a page of 7, stepping from entry 6 to 7 makes entry 1
                // the first shown.
                const int page = std::max(1, dropDownPageSize());
                m_dropDownFirst = std::max(0, m_dropDownIndex - page + 1);
                m_dropDownLast = m_dropDownIndex;
            }
        }
        if (!m_dropDownOpen && inside)
            chooseEntry(m_dropDownIndex, false);
        repaint();
        return;
    }
    if (m_selectedRow < m_rowCount - 1) {
        setSelection(m_selectedRow + 1, m_selectedColumn);
        // Both ends of the window move together, so its height is kept and a run of presses
        // between two paints still scrolls one row at a time.
        if (m_selectedRow > m_lastVisibleRow) {
            m_firstVisibleRow += 1;
            m_lastVisibleRow += 1;
        }
    }
    repaint();
}

void marlTable::keyPageUp(KeyEvent&) {
    if (!hasRows())
        return;
    if (m_dropDownOpen) {
        // The first press goes to the top entry in view, and only the next one goes back a whole
        // page.
        if (m_dropDownIndex > m_dropDownFirst)
            m_dropDownIndex = m_dropDownFirst;
        else
            m_dropDownIndex = std::max(0, m_dropDownIndex - dropDownPageSize());
        if (m_dropDownIndex < m_dropDownFirst)
            m_dropDownFirst = m_dropDownIndex;
        repaint();
        return;
    }
    if (m_selectedRow > 0) {
        // Stops at row 0 when less than a page is left above.
        setSelection(std::max<int64_t>(0, m_selectedRow - m_visibleRowCount), m_selectedColumn);
        if (m_selectedRow < m_firstVisibleRow)
            m_firstVisibleRow = m_selectedRow;
    }
    repaint();
}

void marlTable::keyPageDown(KeyEvent&) {
    if (!hasRows())
        return;
    if (m_dropDownOpen) {
        const int page = dropDownPageSize();
        // The first press goes to the last entry in view and later ones advance a page. With 20
        // entries, a page of 7 and entries 0 to 6 shown, index 2 goes to 6, then to 13, and
        // entries 7 to 13 come into view.
        if (m_dropDownIndex < m_dropDownLast) {
            m_dropDownIndex = m_dropDownLast;
        } else {
            m_dropDownIndex = std::min(dropDownEntryCount() - 1, m_dropDownIndex + page);
            m_dropDownFirst = std::max(0, m_dropDownIndex - page + 1);
            m_dropDownLast = m_dropDownIndex;
        }
        repaint();
        return;
    }
    const int64_t last = m_rowCount - 1;
    if (m_selectedRow < last) {
        setSelection(std::min<int64_t>(last, m_selectedRow + m_visibleRowCount), m_selectedColumn);
        if (m_selectedRow > m_lastVisibleRow) {
            // The new row becomes the bottom line of the window, and the first row is counted back
            // from it.
            m_firstVisibleRow = std::max<int64_t>(0, m_selectedRow - m_visibleRowCount + 1);
            m_lastVisibleRow = m_selectedRow;
        }
    }
    repaint();
}

void marlTable::keyHome(KeyEvent&) {
    if (!hasRows())
        return;
    // Home serves three states in this order: the open list, the caret of an edited text cell, and
    // otherwise the row selection. End follows the same order.
    if (m_dropDownOpen) {
        m_dropDownIndex = 0;
        m_dropDownFirst = 0;
    } else if (m_editActive && isTextLike(m_columns[m_selectedColumn].kind)) {
        m_caretPos = 0;
    } else if (m_selectedRow > 0) {
        setSelection(0, m_selectedColumn);
        m_firstVisibleRow = 0;
    }
    repaint();
}

void marlTable::keyEnd(KeyEvent&) {
    if (!hasRows())
        return;
    if (m_dropDownOpen) {
        // An empty list gives -1 here, which chooseEntry refuses and openDropDown brings back to
        // 0.
        m_dropDownIndex = dropDownEntryCount() - 1;
        if (m_dropDownIndex > m_dropDownLast) {
            const int page = std::max(1, dropDownPageSize());
            m_dropDownFirst = std::max(0, m_dropDownIndex - page + 1);
            m_dropDownLast = m_dropDownIndex;
        }
    } else if (m_editActive && isTextLike(m_columns[m_selectedColumn].kind)) {
        m_caretPos = selectedValue().length();
    } else if (m_selectedRow < m_rowCount - 1) {
        setSelection(m_rowCount - 1, m_selectedColumn);
        m_firstVisibleRow = std::max<int64_t>(0, m_selectedRow - m_visibleRowCount + 1);
        m_lastVisibleRow = m_selectedRow;
    }
    repaint();
}

void marlTable::keyArrowLeft(KeyEvent& event) {
    if (!hasRows() || m_dropDownOpen || !m_editActive || !isTextLike(m_columns[m_selectedColumn].kind))
        return;
    const marlString value = selectedValue();
    // The caret may be left over from a longer value, so it is brought into range before it is
    // used as an index.
    m_caretPos = std::clamp(m_caretPos, 0, value.length());
    if (m_caretPos == 0)
        return;
    if (!event.isCtrlDown()) {
        m_caretPos -= 1;
    } else {
        // Goes to the start of a word: first back over blanks, then over the word, then one
        // forward if it stopped on a blank. In "one two" the caret goes from 7 to 4, and from 4 to
        // 0.
        int i = m_caretPos - 1;
        while (i > 0 && value.getCharAt(i) == L' ')
            --i;
        while (i > 0 && value.getCharAt(i) != L' ')
            --i;
        if (value.getCharAt(i) == L' ')
            ++i;
        m_caretPos = i;
    }
    repaint();
}

void marlTable::keyArrowRight(KeyEvent& event) {
    if (!hasRows() || m_dropDownOpen || !m_editActive || !isTextLike(m_columns[m_selectedColumn].kind))
        return;
    const marlString value = selectedValue();
    const int length = value.length();
    m_caretPos = std::clamp(m_caretPos, 0, length);
    if (m_caretPos == length)
        return;
    if (!event.isCtrlDown()) {
        m_caretPos += 1;
    } else {
        // Skips the rest of the word and the blanks behind it, landing on the start of the next
        // word: in "one two" from 0 to 4. Without a further word it stops at the end of the text.
        int i = m_caretPos + 1;
        while (i < length && value.getCharAt(i) != L' ')
            ++i;
        while (i < length && value.getCharAt(i) == L' ')
            ++i;
        m_caretPos = i;
    }
    repaint();
}

void marlTable::keyEnter(KeyEvent&) {
    // With the list closed Return does nothing here, in step with usesWindowKey, which then
    // answers 0.
    if (!hasRows() || !m_dropDownOpen)
        return;
    chooseEntry(m_dropDownIndex, true);
    repaint();
}

int marlTable::usesWindowKey(int virtualKey) {
    // An open list takes its own Return and Escape.
    return (virtualKey == platform::vk::Return || virtualKey == platform::vk::Escape) && m_dropDownOpen ? 1
                                                                                                        : 0;
}

int marlTable::keyTab(KeyEvent& event) {
    if (!hasRows())
        return 0;
    // Tab moves among visible columns only, although m_columns may hold more. The result is 1 when
    // the key was used; 0 comes back without rows or for Shift+Tab in the first column of the
    // first row.
    const int last = getVisibleColumnCount() - 1;
    if (!event.isShiftDown()) {
        if (m_selectedColumn < last)
            setSelection(m_selectedRow, m_selectedColumn + 1);
        else if (m_selectedRow < m_rowCount - 1) {
            // setSelection changes row and column together; moveRowTo then selects the same row
            // again for the sake of its scrolling.
            setSelection(m_selectedRow + 1, 0);
            moveRowTo(m_selectedRow);
        } else
            setSelection(m_selectedRow, 0);
        repaint();
        return 1;
    }
    if (m_selectedColumn > 0) {
        // A selected column beyond the visible ones goes to the last visible one: with last 3 and
        // column 6 selected, min(6, 4) - 1 gives 3.
        setSelection(m_selectedRow, std::min(m_selectedColumn, last + 1) - 1);
        repaint();
        return 1;
    }
    if (m_selectedRow > 0) {
        setSelection(m_selectedRow - 1, last);
        moveRowTo(m_selectedRow);
        repaint();
        return 1;
    }
    return 0;
}

void marlTable::keyF4(KeyEvent&) {
    if (!m_editActive || !selectedLookupColumn())
        return;
    if (m_dropDownOpen)
        m_dropDownOpen = 0;
    else
        openDropDown();
    repaint();
}

void marlTable::keyEscape(KeyEvent&) {
    if (!m_dropDownOpen)
        return;
    m_dropDownOpen = 0;
    repaint();
}

void marlTable::focusLost(FocusEvent&) {
    m_editActive = 0;
    repaint();
}

// ---- Click editors ---------------------------------------------------------------------------

void marlTable::askCellDate() {
    const ListBaseColumn& column = m_columns[m_selectedColumn];
    const marlString oldValue = selectedValue();
    marlString date;
    int day = 0;
    int month = 0;
    int year = 0;
    // A dialog left without a date returns before anything is stored, flagged or reported.
    if (!marlCalendarDialog::askDate(this, date, day, month, year, marlString()))
        return;
    setValueAt(m_selectedRow, column.name, date);
    m_modified = 1;
    raiseCellChanged(m_selectedRow, m_selectedColumn, oldValue, date);
}

void marlTable::runClickEditors(int x, bool wasSelected) {
    ListBaseColumn& column = m_columns[m_selectedColumn];
    const int rightEnd = column.headerRect.getRight();
    // The buttons are recognised by distance from the right edge of the column, not by a stored
    // rectangle. With the edge at 200, x from 177 counts as the lookup button and x from 180 as
    // the date button.
    const bool nearLookupButton = x > rightEnd - kLookupButtonWidth;
    const bool nearDateButton = x > rightEnd - kDateButtonWidth;
    // A click on a cell that was already selected starts editing. On a newly selected cell only
    // the lookup and date buttons react, so a check box takes one click to select and another to
    // toggle.
    if (wasSelected) {
        m_editActive = column.editable;
        if (column.editable && column.kind == kLookup && nearLookupButton) {
            if (m_dropDownOpen)
                m_dropDownOpen = 0;
            else
                openDropDown();
        } else if (column.editable && column.kind == kCheckBox) {
            const marlString oldValue = selectedValue();
            // Any value other than onValue, compared without regard to case, counts as off and is
            // switched to onValue.
            const marlString newValue =
                oldValue.equalsIgnoreCase(column.onValue) ? column.offValue : column.onValue;
            setValueAt(m_selectedRow, column.name, newValue);
            m_modified = 1;
            repaint();
            raiseCellChanged(m_selectedRow, m_selectedColumn, oldValue, newValue);
        } else if (column.kind == kDate && column.hasDateButton && nearDateButton) {
            askCellDate();
        }
        return;
    }
    if (column.editable && column.kind == kLookup && nearLookupButton)
        openDropDown();
    else if (column.kind == kDate && column.hasDateButton && nearDateButton)
        askCellDate();
}

// ---- Mouse -----------------------------------------------------------------------------------

int marlTable::rowSlotAt(int y) const {
    // Returns a position on the screen, not a row number; callers add m_firstVisibleRow. Slots
    // below the last row have rectangles too, so the resulting row still has to be checked against
    // the row count.
    for (size_t i = 0; i < m_rowRects.size(); ++i)
        if (y >= m_rowRects[i].getY() && y <= m_rowRects[i].getBottom())
            return static_cast<int>(i);
    return -1;
}

int marlTable::visibleColumnAt(int x) const {
    // Before the first layout m_lastVisibleColumn may not match the column list, hence both
    // bounds. Columns that did not fit on the screen have empty rectangles and are passed over by
    // the width test.
    for (int c = 0; c <= m_lastVisibleColumn && c < static_cast<int>(m_columns.size()); ++c) {
        const marlRect& r = m_columns[c].headerRect;
        if (r.getWidth() > 0 && x >= r.getX() && x <= r.getRight())
            return c;
    }
    return -1;
}

void marlTable::mousePressed(MouseEvent& event) {
    focusComponent(this);
    if (!hasRows())
        return;
    const int x = event.getX();
    const int y = event.getY();
    // The list is drawn over the rest of the table, so its scroll buttons and the strip between
    // them are tested first. A disabled button still swallows the click, which would otherwise
    // reach the cell beneath.
    if (m_dropDownOpen) {
        if (m_dropDownUp.contains(x, y)) {
            KeyEvent key;
            if (m_dropDownUpEnabled)
                keyArrowUp(key);
            return;
        }
        if (m_dropDownDown.contains(x, y)) {
            KeyEvent key;
            if (m_dropDownDownEnabled)
                keyArrowDown(key);
            return;
        }
        if (m_dropDownRect.getWidth() > 0 && x >= m_dropDownUp.getX() && x <= m_dropDownUp.getRight() &&
            y >= m_dropDownUp.getY() && y <= m_dropDownDown.getBottom())
            return;
    }
    if (m_exportButton.contains(x, y)) {
        showExportMenu(event.getScreenX(), event.getScreenY());
        return;
    }
    if (m_dropDownOpen) {
        if (m_dropDownRect.contains(x, y)) {
            // Entries scrolled out of sight were given empty rectangles by paintDropDown, so the
            // hit test can run over all of them.
            if (ListBaseColumn* column = selectedLookupColumn())
                for (int i = 0; i < static_cast<int>(column->lookupEntries.size()); ++i)
                    if (column->lookupEntries[i].rect.contains(x, y)) {
                        chooseEntry(i, true);
                        break;
                    }
            return;
        }
        // A press outside the list closes it and then carries on, so the same click can also
        // select a cell or take hold of a column edge.
        m_dropDownOpen = 0;
        repaint();
    }
    if (m_headerArea.contains(x, y)) {
        for (int c = 0; c <= m_lastVisibleColumn; ++c) {
            // The drag starts with the line at the pointer; until the button is released only
            // m_resizeX changes, not the column widths.
            if (std::abs(m_columns[c].headerRect.getRight() - x) <= kEdgeSlack) {
                m_resizing = 1;
                m_resizeColumn = c;
                m_resizeX = x;
                setCursor(CursorSizeWe);
                repaint();
                break;
            }
        }
        return;
    }
    const int slot = rowSlotAt(y);
    if (slot < 0)
        return;
    const int64_t row = m_firstVisibleRow + slot;
    // Blank slots below the last row are clickable areas without data.
    if (row >= m_rowCount)
        return;
    // The cell area starts at the gutter's right edge, so the second test gives a pixel column
    // shared by both to the cells.
    if (m_gutter.contains(x, y) && x < m_rowsArea.getX()) {
        setSelection(row, m_selectedColumn);
        repaint();
        return;
    }
    const int column = visibleColumnAt(x);
    if (column < 0)
        return;
    if (m_columns[column].kind == kAction) {
        // An action cell selects its row but leaves the selected column as it was; the click
        // itself goes to the listener.
        setSelection(row, m_selectedColumn);
        repaint();
        if (m_tableListener)
            m_tableListener->cellClicked(this, row, m_columns[column].name);
        return;
    }
    // Must be taken before setSelection, after which every clicked cell would look as if it had
    // been selected already.
    const bool wasSelected = row == m_selectedRow && column == m_selectedColumn;
    if (!wasSelected)
        setSelection(row, column);
    runClickEditors(x, wasSelected);
    repaint();
}

void marlTable::mouseReleased(MouseEvent& event) {
    if (!hasRows())
        return;
    if (m_resizing && m_resizeColumn <= m_lastVisibleColumn &&
        m_columns[m_resizeColumn].headerRect.getWidth() > 0) {
        const int last = m_lastVisibleColumn;
        ListBaseColumn& column = m_columns[m_resizeColumn];
        const int left = column.headerRect.getX();
        int finalX = m_resizeX;
        if (m_resizeX < left + kMinColumnWidth)
            finalX = left + kMinColumnWidth;
        else if (event.getX() < m_bounds.getRight())
            finalX = event.getX();
        // Pixels handed to the neighbours, negative when the column grows. With four columns of
        // 100 starting at x 0, dragging the edge of column 1 from 199 to 180 gives 20, which
        // columns 2 and 3 share as 10 each.
        const int given = column.headerRect.getRight() + 1 - finalX;
        // The columns that take up the change: those to the right, or to the left of the last.
        const int first = m_resizeColumn < last ? m_resizeColumn + 1 : 0;
        const int end = m_resizeColumn < last ? last : m_resizeColumn - 1;
        const int sharing = end - first + 1;
        if (sharing > 0) {
            int share = given / sharing;
            int narrowest = column.width;
            for (int c = first; c <= end; ++c)
                narrowest = std::min(narrowest, m_columns[c].headerRect.getWidth());
            // No neighbour may end up narrower than the least width.
            share = std::max(share, kMinColumnWidth - narrowest);
            // The share is a whole number, so the resized column gives up share times sharing and
            // not the dragged distance; otherwise a division remainder would be lost from the
            // total. In the example the widths become 100, 80, 110 and 110, still 400.
            if (share != 0) {
                for (int c = first; c <= end; ++c)
                    m_columns[c].width = m_columns[c].headerRect.getWidth() + share;
                // What the neighbours took, so the columns still fill the header.
                column.width = column.headerRect.getWidth() - share * sharing;
                for (int c = 0; c <= last; ++c)
                    if (c < first || c > end)
                        if (c != m_resizeColumn)
                            m_columns[c].width = m_columns[c].headerRect.getWidth();
                // paint derives widths from weights, so the new pixel widths are stored as
                // weights; without this the next paint would undo the drag.
                for (int c = 0; c <= last; ++c)
                    m_columns[c].weight = m_columns[c].width;
            }
        }
    }
    m_resizing = 0;
    repaint();
}

void marlTable::mouseMoved(MouseEvent& event) {
    if (!hasRows())
        return;
    const int x = event.getX();
    if (m_resizing && m_resizeColumn <= m_lastVisibleColumn) {
        const int left = m_columns[m_resizeColumn].headerRect.getX();
        // A pointer beyond the right border of the table leaves the line where it was, and one too
        // far left is held 5 pixels inside the column.
        int moved = m_resizeX;
        if (x < m_bounds.getRight())
            moved = std::max(x, left + 5);
        setCursor(CursorSizeWe);
        if (moved != m_resizeX) {
            m_resizeX = moved;
            repaint();
        }
        return;
    }
    bool onEdge = false;
    if (m_headerArea.contains(x, event.getY()))
        for (int c = 0; c <= m_lastVisibleColumn; ++c)
            onEdge = onEdge || std::abs(m_columns[c].headerRect.getRight() - x) <= kEdgeSlack;
    setCursor(onEdge ? 8 : 1);
}

void marlTable::mouseDoubleClicked(MouseEvent& event) {
    const int x = event.getX();
    const int y = event.getY();
    if (m_headerArea.contains(x, y)) {
        const int c = visibleColumnAt(x);
        if (c < 0)
            return;
        const ListBaseColumn& column = m_columns[c];
        // A newly chosen column sorts ascending; double-clicking the current sort column reverses
        // its direction.
        int ascending = 1;
        if (column.name.equalsIgnoreCase(m_sortColumn))
            ascending = m_sortDirection == L'D' ? 1 : 0;
        sortBy(column.name, ascending);
        return;
    }
    // The second press of a double-click is handled like an ordinary one first, so the click
    // editors also respond to fast clicking.
    mousePressed(event);
    if (event.getClickCount() > 1 && rowSlotAt(y) >= 0 && m_rowsArea.contains(x, y)) {
        // A new event carries the table's own id and a click count of 2, whatever the count of the
        // original.
        MouseEvent doubleClick;
        doubleClick.setCode(getId());
        doubleClick.setSourceId(getId());
        doubleClick.setPosition(x, y);
        doubleClick.setScreenPosition(event.getScreenX(), event.getScreenY());
        doubleClick.setClickCount(2);
        fireMouseEvent(doubleClick);
    }
}

void marlTable::mouseWheel(MouseEvent& event) {
    // Small deltas are collected until they make a step of 120: a remainder of 80 plus a delta of
    // 50 gives one step and leaves 10. Division rounds towards zero, so scrolling down works the
    // same way with negative numbers.
    const int sum = m_wheelRemainder + event.getWheelDelta();
    const int steps = sum / 120;
    m_wheelRemainder = sum % 120;
    if (m_dropDownOpen && m_dropDownRect.contains(event.getX(), event.getY())) {
        const int page = dropDownPageSize();
        // Over the list the wheel scrolls the entries without changing the highlighted one.
        // Downwards steps is negative, so subtracting it moves the last entry forward and the
        // first is counted back from it.
        if (steps >= 0) {
            m_dropDownFirst = std::max(0, m_dropDownFirst - steps);
        } else {
            m_dropDownLast = std::min(dropDownEntryCount() - 1, m_dropDownLast - steps);
            m_dropDownFirst = std::max(0, m_dropDownLast - page + 1);
        }
        repaint();
        return;
    }
    // Painting is held off while the steps run through the arrow handlers, each of which asks for
    // a repaint, and a single repaint follows.
    setPaintEnabled(0);
    KeyEvent key;
    for (int i = 0; i < steps; ++i)
        keyArrowUp(key);
    for (int i = 0; i < -steps; ++i)
        keyArrowDown(key);
    setPaintEnabled(1);
    repaint();
}

void marlTable::rightMousePressed(MouseEvent& event) {
    const int x = event.getX();
    const int y = event.getY();
    const marlPoint screen(event.getScreenX(), event.getScreenY());
    // The header and the title offer a menu for their text and never reach the cell selection
    // below.
    if (m_headerArea.contains(x, y)) {
        const int c = visibleColumnAt(x);
        if (c >= 0 && showChangeTextMenu(this, screen, m_columns[c].caption, 1))
            repaint();
        return;
    }
    if (!m_title.isEmpty() && m_titleBand.contains(x, y)) {
        if (showChangeTextMenu(this, screen, m_title, 1))
            repaint();
        return;
    }
    // The cell under the pointer is selected first, by the same path as a left click, which
    // includes the click editors. The cell menu then finds its row and column again from the
    // coordinates.
    mousePressed(event);
    int64_t row = -1;
    if (getSelectedRow(row) && m_selectedColumn < getVisibleColumnCount())
        showCellMenu(x, y);
}
