// The grid's mouse, keys and in-place editing.
#include "marlGrid.h"

#include "marlCutTextHint.h"

#include "WindowingTypes.h"
#include "marlGlobalServices.h"
#include "marlGridHooks.h"
#include "marlPopupMenu.h"
#include "marlWindow.h"

#include <algorithm>

namespace {

// A key event with nothing but Ctrl set, with which mousePressed sends the first and last paging
// buttons through keyHome and keyEnd.
KeyEvent ctrlKey() {
    KeyEvent event;
    event.setCtrlDown(true);
    return event;
}

} // namespace

// Returns an index into m_cellHits, or -1. The first rectangle under the point decides, and its
// row and column are checked again because the grid may have changed since the rectangle was
// noted. The strict form leaves out the edge pixels: a cell at x 10 with width 50 answers from 11
// to 58.
int marlGrid::findHit(int x, int y, bool strictlyInside) {
    for (const CellHit& hit : m_cellHits) {
        const marlRect& r = hit.rect;
        const bool inside = strictlyInside ? x > r.getX() && x < r.getX() + r.getWidth() - 1 &&
                                                 y > r.getY() && y < r.getY() + r.getHeight() - 1
                                           : r.contains(x, y);
        // The index comes from the address of the element, so the loop variable has to stay a
        // reference.
        if (inside)
            return isRow(hit.row) && isVisibleColumn(hit.column) ? static_cast<int>(&hit - m_cellHits.data())
                                                                 : -1;
    }
    return -1;
}

// The caret goes to the start in any case, but only a move to another cell ends the edit and
// renews the whole-text mark. Callers therefore pass the selection as it was before the click.
void marlGrid::selectCell(int64_t row, int column, int64_t oldRow, int oldColumn) {
    m_selectedRow = row;
    m_selectedColumn = column;
    m_caret = 0;
    if (row != oldRow || column != oldColumn) {
        m_cellEditing = 0;
        refreshWholeTextMark();
    }
}

// The gate for the editing keys and for most pastes. The column test stands before m_columns is
// indexed, since the selected column may be out of range.
bool marlGrid::editingAllowed() {
    return isEnabled() && sourceGetRowCount() > 0 && sourceCanEditInPlace() && isRow(m_selectedRow) &&
           isVisibleColumn(m_selectedColumn) && m_columns[m_selectedColumn].editable;
}

// Gives the stored value, or an empty text when no cell is selected.
marlString marlGrid::selectedCellValue() {
    marlString value;
    if (isRow(m_selectedRow) && m_selectedColumn >= 0 && m_selectedColumn < getColumnCount())
        getValueByColumnName(m_selectedRow, m_columns[m_selectedColumn].name, value);
    return value;
}

// Judges one character against the text it would join. An amount "12.5" takes another digit but no
// second point, and a restricted text takes one point and one "@". Types that are not listed take
// no typing at all.
bool marlGrid::acceptsTyped(const marlGridColumn& column, const marlString& value, wchar_t c) const {
    switch (column.type) {
    case kGridAmount:
    case kGridDecimal:
        if (c == L'.')
            return !value.contains(L".", true);
        return isDigit(c);
    case kGridDate:
        return isDigit(c);
    case kGridConcealed:
        return isPrintableChar(c);
    case kGridRestricted:
        if (c == L'.')
            return !value.contains(L".", true);
        if (c == L'@')
            return !value.contains(L"@", true);
        return isLetterOrDigit(c);
    case kGridText:
        return true;
    default:
        return false;
    }
}

// Each character is judged against the part of the pasted text before it, not against the cell,
// because a paste replaces the whole value. "1.2.3" fails at its second point, when "1.2" has been
// built.
bool marlGrid::acceptsPaste(const marlGridColumn& column, const marlString& text) const {
    marlString built;
    for (int i = 0; i < text.length(); ++i) {
        if (!acceptsTyped(column, built, text.getCharAt(i)))
            return false;
        built += text.getCharAt(i);
    }
    return true;
}

bool marlGrid::acceptsNumberEdit(const marlGridColumn& column, const marlString& text) {
    if (!column.holdsNumber)
        return true;
    // A text typed so far stands while a digit after it would make a number the column takes:
    // an empty cell, a lone point or sign wait for the rest, checked when the rows are read.
    marlString candidate = text;
    // Only the trial copy is trimmed and extended: "12." is tried as "12.1" and an empty text as
    // "1", while the cell gets the text as typed.
    candidate.trim();
    candidate += L"1";
    double value = 0.0;
    marlString error;
    if (readNumberField(numberField(column), candidate, value, error))
        return true;
    showErrorMessage(error, marlString());
    return false;
}

// Typing, deleting, pasting, the time question and the lookup menu all store through here. The
// number rules come first, then the write; only a written value marks the grid modified. The
// listeners are told last, so they find the new value in the cell. On false the cell was not
// changed by the edit, and callers that have moved the caret put it back.
bool marlGrid::storeUserValue(int64_t row, int column, const marlString& before, const marlString& after) {
    if (!acceptsNumberEdit(m_columns[column], after)) {
        repaint();
        return false;
    }
    if (!setValueAt(row, m_columns[column].name, after))
        return false;
    m_modified = 1;
    repaint();
    fireCellChanged(row, column, before, after);
    return true;
}

// The order of the tests matters: buttons are tried before cells, and each button that is hit ends
// the press. Paging works in a disabled grid too, while the row buttons need an enabled one.
void marlGrid::mousePressed(MouseEvent& event) {
    focusComponent(this);
    m_pointerX = event.getX();
    m_pointerY = event.getY();
    const int64_t oldRow = m_selectedRow;
    const int oldColumn = m_selectedColumn;
    auto fireCommand = [this](const wchar_t* command) {
        ActionEvent action;
        action.setCode(getId());
        action.setSourceId(getId());
        action.setActionText1(command);
        action.setActionText2(command);
        fireActionEvent(action);
    };
    // Tested before the row count, because an empty grid must still be able to get its first row.
    if (isEnabled() && m_addRowButtonShown && m_addButton.contains(m_pointerX, m_pointerY)) {
        fireCommand(L"ADDROW");
        return;
    }
    if (sourceGetRowCount() <= 0)
        return;
    for (int i = 0; i < 4; ++i) {
        if (!m_pagingButtons[i].contains(m_pointerX, m_pointerY))
            continue;
        // The buttons stand for first row, page up, page down and last row. The outer two need
        // Ctrl, since Home and End alone only move the caret within the cell.
        KeyEvent key = i == 0 || i == 3 ? ctrlKey() : KeyEvent();
        if (i == 0)
            keyHome(key);
        else if (i == 1)
            keyPageUp(key);
        else if (i == 2)
            keyPageDown(key);
        else
            keyEnd(key);
        return;
    }
    if (isEnabled()) {
        if (m_deleteRowButtonShown && m_deleteButton.contains(m_pointerX, m_pointerY)) {
            fireCommand(L"DELETEROW");
            return;
        }
        if (m_editRowButtonShown && m_editButton.contains(m_pointerX, m_pointerY)) {
            fireCommand(L"EDITROW");
            return;
        }
    }
    // From here until the release mouseMoved keeps the pointer position up to date.
    m_buttonDown = 1;
    const int hit = findHit(m_pointerX, m_pointerY, false);
    if (hit < 0)
        return;
    // A copy, because listeners, the time question and the menu run before its last use, and
    // m_cellHits may have been filled anew by then.
    const CellHit cell = m_cellHits[hit];
    selectCell(cell.row, cell.column, oldRow, oldColumn);
    // As in a spreadsheet: a click on a cell, selected already or not, lets typing replace it.
    refreshWholeTextMark();
    // Asked after selectCell, as editingAllowed judges the cell that is selected now.
    m_cellEditing = editingAllowed() ? 1 : 0;
    repaint();
    fireSelectionChanged();
    if (!isEnabled() || !m_columns[cell.column].editable)
        return;
    const marlGridColumn& column = m_columns[cell.column];
    if (column.type == kGridTime) {
        marlString before;
        getValueByColumnName(cell.row, column.name, before);
        marlString time = before;
        marlGridTimeAsker* asker = getGridTimeAsker();
        // The asker works on a copy, so confirming the same time stores nothing and does not mark
        // the grid modified.
        if (asker && asker->askTime(this, column.caption, column.caption, time) &&
            !time.equalsIgnoreCase(before))
            storeUserValue(cell.row, cell.column, before, time);
    } else if (column.type == kGridLookup && column.dropDownRect.getWidth() > 0 &&
               m_pointerX >= column.dropDownRect.getX() &&
               m_pointerX <= column.dropDownRect.getX() + column.dropDownRect.getWidth() - 1) {
        // Every cell of the column has its button at the same right end as the last one drawn.
        marlString before;
        getValueByColumnName(cell.row, column.name, before);
        marlPopupMenu menu;
        // Menu ids start at 1, so the third choice has id 3 and is read back from index 2. An
        // answer outside 1 to the number of choices changes nothing. The menu shows the display
        // texts, but the cell gets the key.
        for (size_t i = 0; i < column.choices.size(); ++i)
            menu.addItem(column.choices[i].getValue(), static_cast<int>(i) + 1, 1);
        const int chosen = menu.show(event.getScreenX(), event.getScreenY(), getOwnerWindow());
        if (chosen >= 1 && chosen <= static_cast<int>(column.choices.size())) {
            const marlString key = m_columns[cell.column].choices[chosen - 1].getName();
            if (!key.equalsIgnoreCase(before))
                storeUserValue(cell.row, cell.column, before, key);
        }
    }
}

void marlGrid::mouseReleased(MouseEvent& event) {
    if (sourceGetRowCount() <= 0 || !isEnabled())
        return;
    const int64_t oldRow = m_selectedRow;
    const int oldColumn = m_selectedColumn;
    const int hit = findHit(event.getX(), event.getY(), false);
    if (hit >= 0) {
        const CellHit cell = m_cellHits[hit];
        // Releasing on the selected cell keeps the edit and the mark that the press began;
        // releasing on another cell selects that one and ends the edit.
        selectCell(cell.row, cell.column, oldRow, oldColumn);
        repaint();
        fireSelectionChanged();
        const marlGridColumn& column = m_columns[cell.column];
        // An action cell fires only if it was selected before the release. As the press selects
        // its cell, pressing on one cell and letting go on another fires nothing.
        if (cell.row == oldRow && cell.column == oldColumn && column.type == kGridAction) {
            ActionEvent action;
            action.setCode(getId());
            action.setSourceId(getId());
            action.setActionText1(column.name);
            action.setActionText2(column.caption);
            fireActionEvent(action);
        }
    }
    m_pointerX = -1;
    m_pointerY = -1;
    m_buttonDown = 0;
    repaint();
}

void marlGrid::mouseDoubleClicked(MouseEvent& event) {
    if (sourceGetRowCount() <= 0)
        return;
    focusComponent(this);
    m_pointerX = event.getX();
    m_pointerY = event.getY();
    // Of two fast clicks on a paging button the second arrives as a double click; it is handed on
    // as a press so that it turns a page as well.
    for (const marlRect& button : m_pagingButtons) {
        if (button.contains(m_pointerX, m_pointerY)) {
            mousePressed(event);
            return;
        }
    }
    m_buttonDown = 0;
    if (m_headerBand.contains(m_pointerX, m_pointerY)) {
        const int visibleCount = countVisibleColumns();
        // The count serves as the end of an index range, so this relies on the visible columns
        // standing before the hidden ones in m_columns. keyTab does the same.
        for (int c = 0; c < visibleCount; ++c) {
            const marlGridColumn& column = m_columns[c];
            if (m_pointerX < column.left || m_pointerX > column.left + column.pixelWidth - 1)
                continue;
            const bool sortable =
                std::any_of(m_sortableColumns.begin(), m_sortableColumns.end(),
                            [&](const marlString& name) { return name.equalsIgnoreCase(column.name); });
            if (!sortable)
                return;
            // The column already sorted by turns its direction round; any other column starts
            // ascending.
            const int ascending = column.name.equalsIgnoreCase(m_sortColumn) ? !m_sortAscending : 1;
            const marlString name = column.name;
            // The sort state changes only after a successful reload, and the next double click
            // works from it.
            if (sourceReload(name, ascending)) {
                m_sortColumn = name;
                m_sortAscending = ascending;
                repaint();
            }
            return;
        }
        return;
    }
    const int64_t oldRow = m_selectedRow;
    const int oldColumn = m_selectedColumn;
    // The strict test is used here, so a double click on a cell's edge pixels is ignored.
    const int hit = findHit(m_pointerX, m_pointerY, true);
    if (hit < 0)
        return;
    const CellHit cell = m_cellHits[hit];
    selectCell(cell.row, cell.column, oldRow, oldColumn);
    // The first click marked the cell; typing after a double click replaces it too.
    refreshWholeTextMark();
    repaint();
    fireSelectionChanged();
    MouseEvent doubleClick;
    doubleClick.setCode(getId());
    doubleClick.setSourceId(getId());
    doubleClick.setPosition(event.getX(), event.getY());
    doubleClick.setScreenPosition(event.getScreenX(), event.getScreenY());
    doubleClick.setClickCount(2);
    fireMouseEvent(doubleClick);
}

// Copy and Paste act on the cell that was selected before, not on the one under the pointer. Paste
// is offered by the grid's enabled state alone; pasteIntoSelectedCell then checks the column.
void marlGrid::rightMousePressed(MouseEvent& event) {
    if (sourceGetRowCount() <= 0 || !isRow(m_selectedRow) || !isVisibleColumn(m_selectedColumn))
        return;
    const marlString before = selectedCellValue();
    marlPopupMenu menu;
    menu.addItem(L"Copy", 1, 1);
    if (isEnabled())
        menu.addItem(L"Paste", 2, 1);
    const int chosen = menu.show(event.getScreenX(), event.getScreenY(), getOwnerWindow());
    if (chosen == 1)
        copySelectedCell();
    else if (chosen == 2)
        pasteIntoSelectedCell(true);
}

void marlGrid::mouseMoved(MouseEvent& event) {
    if (m_buttonDown) {
        m_pointerX = event.getX();
        m_pointerY = event.getY();
    }
    // Over a text cut short, its whole text shows under the cell until the pointer leaves it.
    followPointerOverCutTexts(
        getOwnerWindow(), event.getX(), event.getY(), m_elidedCells.size(), m_hintedCell,
        [this](size_t i) -> const marlRect& { return m_elidedCells[i].rect; },
        [this](size_t i) { return wholeCellText(m_elidedCells[i].row, m_elidedCells[i].column); });
}

// Each wheel event moves the selection by one row, however large its delta; the view follows only
// when the selection leaves it.
void marlGrid::mouseWheel(MouseEvent& event) {
    if (sourceGetRowCount() <= 0)
        return;
    KeyEvent key;
    if (event.getWheelDelta() < 0)
        keyArrowDown(key);
    else if (event.getWheelDelta() > 0)
        keyArrowUp(key);
}

// Moves only the first shown row, and not above 0: from row 3 a scroll by 20 ends at row 0.
void marlGrid::scrollUp(int64_t n) {
    if (m_firstShownRow <= 0)
        return;
    m_firstShownRow = std::max<int64_t>(0, m_firstShownRow - n);
}

void marlGrid::scrollDown(int64_t n) {
    const int64_t lastRow = sourceGetRowCount() - 1;
    if (m_lastShownRow >= lastRow)
        return;
    // The number of shown rows is taken before the last one moves, so that the page keeps its
    // size. With 100 rows and 70 to 89 shown, a scroll by 20 stops at 99 and the first row becomes
    // 80.
    const int64_t shown = m_lastShownRow - m_firstShownRow + 1;
    m_lastShownRow = std::min(lastRow, m_lastShownRow + n);
    m_firstShownRow = std::max<int64_t>(0, m_lastShownRow - shown + 1);
}

void marlGrid::keyArrowUp(KeyEvent&) {
    if (sourceGetRowCount() <= 0)
        return;
    m_wholeTextMark = 0;
    if (m_selectedRow <= 0)
        return;
    m_selectedRow -= 1;
    resetEditor();
    if (m_selectedRow < m_firstShownRow)
        scrollUp(1);
    refreshWholeTextMark();
    repaint();
    fireSelectionChanged();
}

void marlGrid::keyArrowDown(KeyEvent&) {
    const int64_t count = sourceGetRowCount();
    if (count <= 0)
        return;
    m_wholeTextMark = 0;
    if (m_selectedRow >= count - 1)
        return;
    // With nothing selected the row is negative, and the first Down selects row 0.
    m_selectedRow = m_selectedRow < 0 ? 0 : m_selectedRow + 1;
    resetEditor();
    if (m_selectedRow > m_lastShownRow)
        scrollDown(1);
    refreshWholeTextMark();
    repaint();
    fireSelectionChanged();
}

void marlGrid::keyPageUp(KeyEvent&) {
    if (sourceGetRowCount() <= 0)
        return;
    m_wholeTextMark = 0;
    // The first press goes to the top row shown, and only the next one turns the page. With rows
    // 20 to 39 shown and 30 selected, it selects 20 and then scrolls to row 0.
    if (m_selectedRow > m_firstShownRow) {
        m_selectedRow = m_firstShownRow;
    } else {
        if (m_firstShownRow <= 0)
            return;
        scrollUp(m_lastShownRow - m_firstShownRow + 1);
        m_selectedRow = m_firstShownRow;
    }
    resetEditor();
    refreshWholeTextMark();
    repaint();
    fireSelectionChanged();
}

void marlGrid::keyPageDown(KeyEvent&) {
    const int64_t count = sourceGetRowCount();
    if (count <= 0)
        return;
    m_wholeTextMark = 0;
    if (m_selectedRow < m_lastShownRow) {
        m_selectedRow = m_lastShownRow;
    } else {
        if (m_lastShownRow >= count - 1)
            return;
        // scrollDown stops at the last row of the grid, so the shown row taken as the selection
        // afterwards exists.
        scrollDown(m_lastShownRow - m_firstShownRow + 1);
        m_selectedRow = m_lastShownRow;
    }
    resetEditor();
    refreshWholeTextMark();
    repaint();
    fireSelectionChanged();
}

void marlGrid::keyHome(KeyEvent& event) {
    if (sourceGetRowCount() <= 0)
        return;
    // Ctrl+Home goes to the first row; Home alone only takes the caret back to the start of the
    // cell's text.
    if (event.isCtrlDown()) {
        m_wholeTextMark = 0;
        if (m_selectedRow <= 0)
            return;
        m_selectedRow = 0;
        m_firstShownRow = 0;
        resetEditor();
        refreshWholeTextMark();
        repaint();
        fireSelectionChanged();
        return;
    }
    if (!isRow(m_selectedRow) || !isVisibleColumn(m_selectedColumn))
        return;
    if (m_caret > 0) {
        resetEditor();
        repaint();
    }
}

void marlGrid::keyEnd(KeyEvent& event) {
    // A grid with a count bound may report 201 rows of a longer table. Ctrl+End asks for the whole
    // count, or it would stop at row 200.
    const int64_t count = event.isCtrlDown() ? sourceGetWholeRowCount() : sourceGetRowCount();
    if (count <= 0)
        return;
    if (event.isCtrlDown()) {
        m_wholeTextMark = 0;
        const int64_t lastRow = count - 1;
        // When the last row is in view already, only the selection moves. Otherwise the view moves
        // by one distance at both ends: with 100 rows and 0 to 19 shown that is 80, which gives 80
        // to 99.
        if (m_lastShownRow >= lastRow) {
            if (m_selectedRow < m_lastShownRow)
                m_selectedRow = m_lastShownRow;
        } else {
            if (m_selectedRow >= lastRow)
                return;
            const int64_t move = lastRow - m_lastShownRow;
            m_lastShownRow = lastRow;
            m_firstShownRow = std::max<int64_t>(0, m_firstShownRow + move);
            m_selectedRow = lastRow;
        }
        resetEditor();
        refreshWholeTextMark();
        repaint();
        fireSelectionChanged();
        return;
    }
    if (!isRow(m_selectedRow) || !isVisibleColumn(m_selectedColumn))
        return;
    const int length = selectedCellValue().length();
    // The caret counts positions between characters, while m_lastShownChar is an index: a text of
    // five characters gives 5 and 4, an empty one 0 and -1.
    m_caret = length;
    m_lastShownChar = length - 1;
    m_scrollToCaret = 1;
    repaint();
}

void marlGrid::keyArrowLeft(KeyEvent&) {
    if (!isRow(m_selectedRow) || !isVisibleColumn(m_selectedColumn))
        return;
    // With the whole text marked, Left only drops the mark and puts the caret at the start; the
    // value stays. Right does the same towards the end.
    if (m_wholeTextMark) {
        m_wholeTextMark = 0;
        m_caret = 0;
        m_firstShownChar = 0;
        repaint();
        return;
    }
    if (m_caret > 0) {
        m_caret -= 1;
        if (m_firstShownChar > m_caret)
            m_firstShownChar = m_caret;
        repaint();
    }
}

void marlGrid::keyArrowRight(KeyEvent&) {
    if (!isRow(m_selectedRow) || !isVisibleColumn(m_selectedColumn))
        return;
    const int length = selectedCellValue().length();
    if (m_wholeTextMark) {
        m_caret = length;
        m_lastShownChar = length - 1;
        m_scrollToCaret = 1;
        m_wholeTextMark = 0;
        repaint();
        return;
    }
    if (m_caret < length) {
        m_caret += 1;
        // The caret may stand just behind the last shown character. If that is character 9, caret
        // 10 needs no scrolling, while caret 11 makes character 10 the last shown.
        if (m_caret > m_lastShownChar + 1) {
            m_lastShownChar = m_caret - 1;
            m_scrollToCaret = 1;
        }
        repaint();
    }
}

// Returns 1 when the selection moved and 0 when it stayed, as with no rows, no editable column or
// no cell left in that direction.
int marlGrid::keyTab(KeyEvent& event) {
    const int64_t count = sourceGetRowCount();
    const int visibleCount = countVisibleColumns();
    if (count <= 0 || visibleCount == 0)
        return 0;
    bool anyEditable = false;
    for (int c = 0; c < visibleCount; ++c)
        anyEditable = anyEditable || m_columns[c].editable;
    if (!anyEditable)
        return 0;
    m_wholeTextMark = 0;
    const int64_t oldRow = m_selectedRow;
    const int oldColumn = m_selectedColumn;
    int64_t row = m_selectedRow;
    int column = m_selectedColumn;
    const int64_t lastRow = count - 1;
    // Steps until an editable column is reached, or the grid's end in that direction.
    do {
        // With three visible columns of which only column 1 is editable, Tab from row 4 passes
        // column 2 and column 0 of row 5 and stops at column 1 there. Where the rows run out, the
        // walk ends on the grid's outermost cell, editable or not.
        if (!event.isShiftDown()) {
            if (column >= visibleCount - 1) {
                if (row >= lastRow)
                    break;
                row += 1;
                column = 0;
            } else {
                column += 1;
            }
        } else {
            if (column <= 0) {
                if (row <= 0)
                    break;
                row -= 1;
                column = visibleCount - 1;
            } else {
                column -= 1;
            }
        }
    } while (!m_columns[column].editable);
    // The walk may have started without a selection and ended at once, leaving -1 in either value.
    if (row < 0)
        row = 0;
    if (column < 0)
        column = 0;
    if (row == oldRow && column == oldColumn)
        return 0;
    m_selectedRow = row;
    m_selectedColumn = column;
    resetEditor();
    if (column < m_firstShownColumn)
        m_firstShownColumn = column;
    if (row < m_firstShownRow) {
        m_firstShownRow = row;
    } else if (row > m_lastShownRow) {
        // Both ends of the view move by the same number of rows, so that the page keeps its size.
        const int64_t move = row - m_lastShownRow;
        m_lastShownRow = row;
        m_firstShownRow += move;
    }
    refreshWholeTextMark();
    repaint();
    // A move within the row fires no selection event here, unlike a click on another cell of the
    // row.
    if (row != oldRow)
        fireSelectionChanged();
    return 1;
}

void marlGrid::keyBackspace(KeyEvent&) {
    if (!editingAllowed())
        return;
    m_cellEditing = 1;
    const marlString before = selectedCellValue();
    marlString value = before;
    // Kept so that the caret can go back when the shorter value is refused.
    const int caret = m_caret;
    if (m_wholeTextMark) {
        value = marlString();
        m_wholeTextMark = 0;
        resetEditor();
    } else {
        // The value may have become shorter than the caret since the last key, so the caret is
        // brought into range before it serves as an index.
        m_caret = std::clamp(m_caret, 0, value.length());
        if (m_caret > 0 && !value.isEmpty()) {
            value.deleteCharAt(m_caret - 1);
            m_caret -= 1;
            m_lastShownChar = std::min(m_lastShownChar, m_caret - 1);
            m_scrollToCaret = 1;
        }
    }
    // At the start of the text there is nothing to remove; leaving the store out keeps the grid
    // unmodified and the listeners quiet.
    if (value.compare(before) == 0)
        repaint();
    else if (!storeUserValue(m_selectedRow, m_selectedColumn, before, value))
        m_caret = caret;
}

void marlGrid::keyDelete(KeyEvent& event) {
    if (!editingAllowed())
        return;
    m_cellEditing = 1;
    // A marked value is emptied in the same way by both keys.
    if (m_wholeTextMark) {
        keyBackspace(event);
        return;
    }
    const marlString before = selectedCellValue();
    marlString value = before;
    if (m_caret >= 0 && m_caret < value.length()) {
        // Removes the character after the caret, which stays in place: "abc" with the caret at 1
        // becomes "ac". A refused edit therefore has no caret to put back.
        value.deleteCharAt(m_caret);
        m_lastShownChar = std::min(m_lastShownChar, value.length() - 1);
        storeUserValue(m_selectedRow, m_selectedColumn, before, value);
    } else {
        repaint();
    }
}

void marlGrid::keyTyped(KeyEvent& event) {
    const wchar_t c = static_cast<wchar_t>(event.getKeyCode());
    // Every combination with Ctrl ends in this branch, so none of them reaches the cell as text.
    if (event.isCtrlDown() || c == 1 || c == 3 || c == 22) {
        // Ctrl+A, Ctrl+C and Ctrl+V arrive as the letter with Ctrl, or as their control characters.
        if (c == L'c' || c == L'C' || c == 3) {
            if (isEnabled())
                copySelectedCell();
        } else if (c == L'v' || c == L'V' || c == 22) {
            pasteIntoSelectedCell(true);
        } else if ((c == L'a' || c == L'A' || c == 1) && editingAllowed()) {
            // The whole value is marked: the next key replaces it.
            m_wholeTextMark = 1;
            m_cellEditing = 1;
            m_caret = selectedCellValue().length();
            repaint();
        }
        return;
    }
    if (!editingAllowed())
        return;
    m_cellEditing = 1;
    const marlGridColumn& column = m_columns[m_selectedColumn];
    const marlString before = selectedCellValue();
    marlString value = before;
    // The character is then judged against an empty text: a point is welcome again and the length
    // limit counts from 0. Only the local copy is emptied, so a refused character leaves the
    // cell's value as it was.
    if (m_wholeTextMark) {
        m_wholeTextMark = 0;
        value = marlString();
        resetEditor();
    }
    m_caret = std::clamp(m_caret, 0, value.length());
    if (!acceptsTyped(column, value, c) || (column.maxLength > 0 && value.length() >= column.maxLength)) {
        repaint();
        return;
    }
    value.insertChar(m_caret, c);
    if (!storeUserValue(m_selectedRow, m_selectedColumn, before, value))
        return;
    // The caret moves on only once the value is stored; after a refusal it still fits the old
    // text.
    m_caret += 1;
    if (m_caret > m_lastShownChar + 1) {
        m_lastShownChar = m_caret - 1;
        m_scrollToCaret = 1;
    }
}

void marlGrid::copySelectedCell() {
    if (sourceGetRowCount() <= 0 || !isRow(m_selectedRow) || !isVisibleColumn(m_selectedColumn))
        return;
    // A concealed value never leaves the grid.
    if (m_columns[m_selectedColumn].type == kGridConcealed)
        return;
    // What is copied is the stored value, so a lookup cell gives its key and not the name shown.
    copyToClipboard(selectedCellValue());
}

void marlGrid::pasteIntoSelectedCell(bool needsEnabled) {
    // Shift+Insert passes false, which leaves out the isEnabled test alone; the tests for rows,
    // source and column are the same.
    const bool allowed = needsEnabled
                             ? editingAllowed()
                             : sourceGetRowCount() > 0 && sourceCanEditInPlace() && isRow(m_selectedRow) &&
                                   isVisibleColumn(m_selectedColumn) && m_columns[m_selectedColumn].editable;
    if (!allowed)
        return;
    marlString pasted;
    if (!pasteFromClipboard(pasted) || pasted.isEmpty())
        return;
    // Only what typing would have let in.
    if (!acceptsPaste(m_columns[m_selectedColumn], pasted))
        return;
    // Only what fits goes in.
    if (m_columns[m_selectedColumn].maxLength > 0)
        pasted = pasted.left(m_columns[m_selectedColumn].maxLength);
    // The paste replaces the whole value and is not inserted at the caret. It was checked before
    // being cut to length, so a refused character beyond the limit still turns the whole text
    // away.
    const marlString before = selectedCellValue();
    resetEditor();
    storeUserValue(m_selectedRow, m_selectedColumn, before, pasted);
}

// Ctrl+Insert copies and Shift+Insert pastes; with both held it copies, and Insert alone does
// nothing.
void marlGrid::keyInsert(KeyEvent& event) {
    if (event.isCtrlDown())
        copySelectedCell();
    else if (event.isShiftDown())
        pasteIntoSelectedCell(false);
}

void marlGrid::keyEnter(KeyEvent&) {
    // The typed value is in the cell already; Return closes the edit and marks the value again.
    if (!m_cellEditing)
        return;
    m_cellEditing = 0;
    refreshWholeTextMark();
    repaint();
}

void marlGrid::keyF2(KeyEvent&) {
    // The cell opens for editing with the caret after its text, as in a spreadsheet.
    if (!editingAllowed())
        return;
    // Without the mark the next character is added to the text instead of replacing it.
    m_wholeTextMark = 0;
    m_cellEditing = 1;
    const int length = selectedCellValue().length();
    m_caret = length;
    m_lastShownChar = length - 1;
    m_scrollToCaret = 1;
    repaint();
}

// Claims Return only while a cell is being edited. keyEnter ends the edit, so a second Return is
// no longer claimed.
int marlGrid::usesWindowKey(int virtualKey) {
    return virtualKey == platform::vk::Return && m_cellEditing ? 1 : 0;
}

// Escape takes nothing back: each accepted key was stored at once by storeUserValue, and the grid
// code here keeps no earlier value to return to.
void marlGrid::keyEscape(KeyEvent&) {}
