/*
 * Runs a grid whose cells can be edited in place, with one editor, m_editor, for the selected
 * cell. Cell values, editor kinds and choices come from calls such as getEditorInfo and
 * getCellValue, and changes go back through setCellValue. Typed text stays in m_editor.text until
 * startEditing writes it and opens the editor of the cell now selected, so code that moves the
 * selection calls startEditing afterwards. A tick or a picked choice is written at once. paint
 * draws the rows, then the editor over them, and records the drop-down's rectangles that
 * mousePressed tests.
 */
#include "marlScrollableEditableComponent.h"

#include "marlDrawable.h"
#include "marlTheme.h"
#include "marlWindow.h"

#include <algorithm>

namespace {

const marlColor kOutline(92, 92, 92);

} // namespace

marlScrollableEditableComponent::marlScrollableEditableComponent() {
    setClassName(L"marlScrollableEditableComponent");
}

marlScrollableEditableComponent::~marlScrollableEditableComponent() = default;

// A cell without editor information counts as read-only. The kind and info arguments are handed on
// to getEditorInfo, so the caller gets them from the same call.
int marlScrollableEditableComponent::isCellEditable(int row, int column, int& kind, marlString& info) {
    int editable = 0;
    if (!getEditorInfo(row, column, editable, kind, info))
        return 0;
    return editable ? 1 : 0;
}

// Closes the current editor and opens one for the selected cell, returning 1 if that cell can be
// edited. The pending text goes to e.row and e.column rather than to the selection, because
// callers have usually moved the selection already. Text equal to the opening value is not
// written.
int marlScrollableEditableComponent::startEditing() {
    EditorItem& e = m_editor;
    // Every change is written, one of letter case too: "abc" corrected to "ABC" must stick.
    if (e.editing && isTextEditorKind(e.kind) && e.row >= 0 && e.column >= 0 &&
        e.text.str() != e.openingValue.str())
        setCellValue(e.row, e.column, e.text);
    // The editor is fully closed before the new cell is asked for, so a read-only cell leaves no
    // choices, list or cell position of the previous one behind.
    e.editing = 0;
    e.kind = 1;
    e.listOpen = 0;
    e.choices.clear();
    e.choiceBoxes.clear();
    e.firstShownChoice = 0;
    e.lastShownChoice = -1;
    e.highlightedChoice = 0;
    e.row = -1;
    e.column = -1;
    e.openingValue = marlString();

    int editable = 0;
    int kind = 1;
    marlString info;
    if (getEditorInfo(m_selectedRow, m_selectedColumn, editable, kind, info) && editable) {
        marlString value;
        // Read after the write above, so reopening the same cell starts from the value as it is
        // now stored.
        getCellValue(m_selectedRow, m_selectedColumn, value);
        e.kind = kind;
        e.editing = 1;
        e.openingValue = value;
        e.text = value;
        e.row = m_selectedRow;
        e.column = m_selectedColumn;
        switch (kind) {
        case 2:
            // The choices are fetched once per opening, and the list is open from the start. Which
            // of them are shown is decided by paintDropDown.
            getChoices(m_selectedRow, m_selectedColumn, e.choices);
            e.listOpen = 1;
            break;
        case 3:
            e.textState.setPatternMask(info);
            break;
        case 6:
            e.textState.setDecimalKind(2);
            break;
        case 1:
        case 7:
            e.textState.setPlainKind();
            break;
        default:
            break;
        }
        return 1;
    }
    // Without an editor, no caret may stay blinking in the cell that was left.
    if (marlWindow* owner = getOwnerWindow())
        owner->hideCaret();
    return 0;
}

// The line becomes both the first visible and the selected row. The last visible row is not set
// here.
void marlScrollableEditableComponent::scrollToLine(int64_t line) {
    m_firstVisible = static_cast<int>(line);
    m_selectedRow = static_cast<int>(line);
    repaint();
}

void marlScrollableEditableComponent::paint(marlDrawable* drawable, const marlRect& rect) {
    if (!drawable)
        return;
    drawable->fillFaceRect(rect);
    if (!isVisible())
        return;
    marlColor fill;
    getFillColor(fill);
    drawable->fillRectWithColor(rect, fill);
    paintRows(drawable, marlRect(rect));
    // The editor is drawn only while the component has the focus; without it the rows and the
    // outline are the whole picture.
    if (!hasFocus()) {
        drawable->drawRectWithColor(rect, kOutline);
        return;
    }
    const int page = getVisibleRowCount();
    if (page <= 0)
        return;
    // The range ends at the last row when the page is not full: first 10, page 8 and 15 rows give
    // min(17, 14), so 14. A selection outside the range is pulled to its first row, because the
    // editor is drawn in the selected cell.
    m_lastVisible = std::min(m_firstVisible + page - 1, getItemCount() - 1);
    if (m_selectedRow < m_firstVisible || m_selectedRow > m_lastVisible)
        m_selectedRow = m_firstVisible;
    marlRect cell;
    if (!getCellRect(m_selectedRow, m_selectedColumn, cell))
        return;
    if (m_editor.editing) {
        if (isTextEditorKind(m_editor.kind)) {
            m_editor.textState.paint(drawable, cell, m_editor.text, 1, this);
        } else if (m_editor.kind == 4) {
            marlString value;
            marlString on;
            marlString off;
            getCellValue(m_selectedRow, m_selectedColumn, value);
            getCheckValues(m_selectedRow, m_selectedColumn, on, off);
            const int w = cell.getWidth();
            const int h = cell.getHeight();
            // The box is a square limited by the smaller side, less 3. A cell 100 by 20 gives side
            // 17 at offset 42, 2; a cell 10 by 20 gives side 7. A cell too small for a box gets
            // none.
            const int side = w < h - 3 ? w - 3 : h - 3;
            if (side > 0)
                drawable->drawTickBox(
                    marlRect(cell.getX() + (w - side) / 2 + 1, cell.getY() + (h - side) / 2 + 1, side, side),
                    isEnabled(), value.equalsIgnoreCase(on) ? 1 : 0, 0, 4, 1);
        } else if (m_editor.kind == 2 && m_editor.listOpen) {
            paintDropDown(drawable, rect, cell);
        }
    }
    drawable->drawRectWithColor(rect, kOutline);
}

void marlScrollableEditableComponent::paintDropDown(marlDrawable* drawable, const marlRect& rect,
                                                    const marlRect& cell) {
    EditorItem& e = m_editor;
    marlString value;
    getCellValue(m_selectedRow, m_selectedColumn, value);
    // A choice's name is what the cell stores and its value is what the user reads. If no name
    // matches, the stored value itself is shown.
    marlString shown = value;
    for (const marlProperty& choice : e.choices) {
        if (choice.getName().equalsIgnoreCase(value)) {
            shown = choice.getValue();
            break;
        }
    }
    drawable->fillRectWithColor(cell, marlColor(255, 255, 255));
    marlRect button;
    drawable->drawDropDownField(cell, shown, button, isEnabled(), 0);
    const int count = static_cast<int>(e.choices.size());
    // At most three choices are shown at a time; the others are reached by moving
    // firstShownChoice. With no choices just the field is drawn.
    const int n = std::min(3, count);
    if (n == 0)
        return;
    marlRect list(cell.getX(), cell.getY() + cell.getHeight() + 1, cell.getWidth(), n * cell.getHeight());
    // A narrow list is widened to 200, to the right if there is room, otherwise to the left from
    // the cell's right edge. In a component at x 0 and 600 wide, a cell at 500 with width 80 gets
    // a list at 379. If that would start before the component, the list starts at the component's
    // left edge and is made to end near the cell's right edge.
    if (list.getWidth() < 200) {
        if (list.getX() + 200 < rect.getX() + rect.getWidth() - 1) {
            list.setWidth(200);
        } else {
            list.setX(cell.getX() + cell.getWidth() - 1 - 200);
            list.setWidth(200);
            if (list.getX() < rect.getX()) {
                list.setX(rect.getX());
                list.setWidth(cell.getX() + cell.getWidth() - 2 - rect.getX());
            }
        }
    }
    // The list moves above the cell when it would pass the bottom and fits above. In a component
    // 200 high from y 0, a cell at y 170 with height 20 and three choices would have its list end
    // at 250, so it goes to 109. If it fits in neither place it stays below.
    const int above = cell.getY() - list.getHeight() - 1;
    if (list.getY() + list.getHeight() - 1 > rect.getY() + rect.getHeight() - 1 && above >= rect.getY())
        list.setY(above);
    // Stored after the final placement, since mousePressed uses it to tell a press on the list
    // from one on the rows beneath.
    e.listRect = list;
    drawable->fillFaceRect(list);
    marlColor themeText;
    drawable->setForegroundColor(getThemeTextColor(themeText));
    // Moves the shown part back inside the choices: with 5 choices, 3 shown and first 4, first
    // becomes 2 and last 4. This also sets lastShownChoice, which startEditing leaves at -1, and
    // moves a highlight outside the part to its first choice.
    if (e.firstShownChoice + n - 1 > count - 1)
        e.firstShownChoice = count - n;
    e.firstShownChoice = std::max(e.firstShownChoice, 0);
    e.lastShownChoice = e.firstShownChoice + n - 1;
    if (e.highlightedChoice < e.firstShownChoice || e.highlightedChoice > e.lastShownChoice)
        e.highlightedChoice = e.firstShownChoice;
    // Rebuilt on each paint, so the boxes match the choices on screen after scrolling.
    e.choiceBoxes.clear();
    int y = list.getY();
    for (int i = e.firstShownChoice; i <= e.lastShownChoice; ++i) {
        const marlProperty& choice = e.choices[static_cast<size_t>(i)];
        ChoiceBox box;
        box.rect = marlRect(list.getX(), y, list.getWidth(), cell.getHeight());
        box.value = choice.getName();
        box.text = choice.getValue();
        box.index = i;
        box.column = m_selectedColumn;
        box.row = m_selectedRow;
        e.choiceBoxes.push_back(box);
        if (i == e.highlightedChoice) {
            drawable->fillAccentRect(box.rect);
            marlColor accentText;
            drawable->setForegroundColor(getThemeAccentTextColor(accentText));
            drawable->drawText(L" " + box.text, box.rect, AlignLeft, 1, 1);
            // The colour has to be changed back here, or the choices below the highlighted one
            // would be drawn in the accent text colour.
            marlColor own;
            getTextColor(own);
            drawable->setForegroundColor(own);
        } else {
            drawable->drawText(L" " + box.text, box.rect, AlignLeft, 1, 1);
        }
        // Neighbouring boxes share one pixel line. A press on that line takes the upper choice,
        // because mousePressed stops at the first box that contains the point.
        y = box.rect.getY() + box.rect.getHeight() - 1;
    }
    // The outlines come last so that the fills of the field and the choices do not cover them.
    drawable->drawRectWithColor(cell, marlColor(0, 0, 0));
    drawable->drawRectWithColor(list, marlColor(0, 0, 0));
}

// A value other than the "on" value counts as off, an empty one too. With "Y" and "N", "y" becomes
// "N" and "" becomes "Y", given an empty value is not the "on" value.
void marlScrollableEditableComponent::toggleCheck(int row, int column) {
    marlString value;
    marlString on;
    marlString off;
    getCellValue(row, column, value);
    getCheckValues(row, column, on, off);
    setCellValue(row, column, value.equalsIgnoreCase(on) ? off : on);
}

void marlScrollableEditableComponent::mousePressed(MouseEvent& event) {
    if (!canAct())
        return;
    focusComponent(this);
    const int x = event.getX();
    const int y = event.getY();
    EditorItem& e = m_editor;
    // The open list lies over other cells, so it gets the press first. A press inside it that hits
    // no box is swallowed and does not select the row underneath.
    if (listOpen() && e.listRect.contains(x, y)) {
        for (const ChoiceBox& box : e.choiceBoxes) {
            if (box.rect.contains(x, y)) {
                setCellValue(m_selectedRow, m_selectedColumn, box.value);
                // Only the list closes; the editor stays on the cell, so a further press or F4 can
                // open the list again.
                e.listOpen = 0;
                e.highlightedChoice = box.index;
                repaint();
                break;
            }
        }
        return;
    }
    const int row = itemAtPoint(x, y);
    const int column = hitTestEditor(x, y);
    // Presses outside the visible rows change nothing. A press on a row but beside the columns
    // still selects the row and keeps the column.
    if (row < m_firstVisible || row > m_lastVisible)
        return;
    const int oldRow = m_selectedRow;
    const int oldColumn = m_selectedColumn;
    m_selectedRow = row;
    if (column >= 0)
        m_selectedColumn = column;
    if (row != oldRow)
        selectionMoved(oldRow, row);
    int kind = 1;
    marlString info;
    if (isCellEditable(m_selectedRow, m_selectedColumn, kind, info)) {
        // Tells a press in the cell already being edited from one that has just arrived there. A
        // first press on a list cell opens the list through startEditing below, and the next one
        // closes it. A tick box changes on the first press.
        const bool editedCell = e.editing && e.row == m_selectedRow && e.column == m_selectedColumn;
        if (kind == 4) {
            toggleCheck(m_selectedRow, m_selectedColumn);
        } else if (editedCell && kind == 2) {
            e.listOpen = e.listOpen ? 0 : 1;
        } else if (editedCell && isTextEditorKind(kind)) {
            e.textState.mousePressed(marlPoint(x, y), e.text, this);
        }
    }
    // Calling this for an unchanged cell would open a list that the press has just closed, because
    // startEditing sets listOpen for kind 2.
    if (m_selectedRow != oldRow || m_selectedColumn != oldColumn)
        startEditing();
    repaint();
}

// Counts as one more press, so the selection is up to date before the row is reported.
void marlScrollableEditableComponent::mouseDoubleClicked(MouseEvent& event) {
    mousePressed(event);
    itemDoubleClicked(event, m_selectedRow);
}

void marlScrollableEditableComponent::rightMousePressed(MouseEvent& event) {
    if (!textEditorOpen())
        return;
    EditorItem& e = m_editor;
    // The menu works on what the editor shows, and a change is written at once, so that the next
    // commit does not overwrite it with stale text.
    if (e.textState.showPopupMenu(marlPoint(event.getScreenX(), event.getScreenY()), e.text, this) &&
        e.text.str() != e.openingValue.str()) {
        setCellValue(e.row, e.column, e.text);
        // The written text becomes the new opening value, so the next startEditing does not write
        // it a second time.
        e.openingValue = e.text;
    }
    repaint();
}

void marlScrollableEditableComponent::moveRows(RowMove move) {
    const int count = getItemCount();
    const int page = getVisibleRowCount();
    const int old = m_selectedRow;
    // These are references, so each assignment below changes the component's own selection and
    // visible range.
    int& sel = m_selectedRow;
    int& first = m_firstVisible;
    int& last = m_lastVisible;
    bool changed = false;
    switch (move) {
    case RowMove::Up:
        // Inside the visible range only the selection moves; at its top the range scrolls along.
        // With selection and first at 10, page 8 and 30 rows, the selection and first become 9 and
        // last 16.
        if (sel > first) {
            --sel;
            changed = true;
        } else if (sel > 0 && page > 0) {
            --sel;
            first = sel;
            last = std::min(first + page - 1, count - 1);
            changed = true;
        }
        break;
    case RowMove::Down:
        if (sel > last) {
            ++sel;
            changed = true;
        } else if (sel < count - 1 && page > 0) {
            ++sel;
            last = sel;
            first = std::max(0, sel - page + 1);
            changed = true;
        }
        break;
    case RowMove::PageUp:
        if (page <= 0)
            break;
        // The first press goes to the top of the range, the next one a page further. With
        // selection 20, first 15 and page 8, the selection becomes 15, then 7, and the range is
        // then 7 to 14.
        if (sel > first) {
            sel = first;
            changed = true;
        } else if (sel > 0) {
            sel = std::max(0, sel - page);
            first = sel;
            last = std::min(sel + page - 1, count - 1);
            changed = true;
        }
        break;
    case RowMove::PageDown:
        if (page <= 0)
            break;
        if (sel <= last) {
            if (sel < count - 1) {
                sel = std::min(sel + page, count - 1);
                last = sel;
                first = std::max(0, sel - page + 1);
                changed = true;
            }
        } else {
            sel = last;
            changed = true;
        }
        break;
    case RowMove::First:
        if (sel > 0 && page > 0) {
            sel = 0;
            first = 0;
            last = std::min(page - 1, count - 1);
            changed = true;
        }
        break;
    case RowMove::Last:
        if (sel < count - 1 && page > 0) {
            sel = count - 1;
            last = count - 1;
            // With 30 rows and page 8 the range is 22 to 29. With fewer rows than a page it starts
            // at 0.
            first = std::max(0, count - page);
            changed = true;
        }
        break;
    }
    // No move leaves the rows, whatever the last paint left in the visible range.
    sel = std::clamp(sel, 0, std::max(count - 1, 0));
    // A key that moves nothing ends here, so the open editor keeps its caret and its unwritten
    // text.
    if (!changed && sel == old)
        return;
    // The pending text is written before selectionMoved, so a handler that reads the old row finds
    // the edited value.
    startEditing();
    repaint();
    if (sel != old)
        selectionMoved(old, sel);
}

// Moves the highlight within the choices and scrolls the shown part when it passes an edge.
// Nothing is written to the cell; that takes Enter or a press. Where only f changes, the repaint
// works out l again.
void marlScrollableEditableComponent::moveChoice(ChoiceMove move) {
    EditorItem& e = m_editor;
    const int n = static_cast<int>(e.choices.size());
    int& f = e.firstShownChoice;
    int& l = e.lastShownChoice;
    int& h = e.highlightedChoice;
    switch (move) {
    case ChoiceMove::Previous:
        if (h > f) {
            --h;
        } else if (f > 0) {
            --f;
            h = f;
        }
        break;
    case ChoiceMove::Next:
        if (h < l) {
            ++h;
        } else if (l < n - 1) {
            ++f;
            ++h;
        }
        break;
    case ChoiceMove::PageUp:
        if (h > f) {
            h = f;
        } else if (f > 0) {
            // Goes back by as many choices as are shown: with 4 to 6 shown and the highlight on 4,
            // f and h become 1.
            f = std::max(0, f - (l - f + 1));
            h = f;
        }
        break;
    case ChoiceMove::PageDown:
        if (h < l) {
            h = l;
        } else if (l < n - 1) {
            // The page size v is taken before l changes. With 5 choices, 0 to 2 shown and the
            // highlight on 2, l becomes 4, f 2 and h 4, so the last page stays full.
            const int v = l - f + 1;
            l = std::min(l + v, n - 1);
            f = std::max(0, l - v + 1);
            h = l;
        }
        break;
    case ChoiceMove::First:
        if (h > 0) {
            f = 0;
            h = 0;
        }
        break;
    case ChoiceMove::Last:
        if (h < n - 1) {
            const int v = l - f + 1;
            l = n - 1;
            // The shown part must move with the highlight, otherwise the next paint would pull the
            // highlight back into the old part.
            f = std::max(0, n - v);
            h = n - 1;
        }
        break;
    }
    repaint();
}

// While the list is open the arrow and page keys belong to it, and the selected row stays where it
// is.
void marlScrollableEditableComponent::keyArrowUp(KeyEvent&) {
    if (!canAct())
        return;
    if (listOpen())
        moveChoice(ChoiceMove::Previous);
    else
        moveRows(RowMove::Up);
}

void marlScrollableEditableComponent::keyArrowDown(KeyEvent&) {
    if (!canAct() || getItemCount() < 1)
        return;
    if (listOpen())
        moveChoice(ChoiceMove::Next);
    else
        moveRows(RowMove::Down);
}

void marlScrollableEditableComponent::keyPageUp(KeyEvent&) {
    if (!canAct())
        return;
    if (listOpen())
        moveChoice(ChoiceMove::PageUp);
    else
        moveRows(RowMove::PageUp);
}

void marlScrollableEditableComponent::keyPageDown(KeyEvent&) {
    if (!canAct() || getItemCount() < 1)
        return;
    if (listOpen())
        moveChoice(ChoiceMove::PageDown);
    else
        moveRows(RowMove::PageDown);
}

void marlScrollableEditableComponent::keyHome(KeyEvent& event) {
    if (!canAct())
        return;
    // Ctrl is tested first, so Ctrl+Home goes for the first row even while the list or a text
    // editor would take plain Home.
    if (event.isCtrlDown()) {
        moveRows(RowMove::First);
    } else if (listOpen()) {
        moveChoice(ChoiceMove::First);
    } else if (textEditorOpen()) {
        if (m_editor.textState.keyHome(m_editor.text, this))
            repaint();
    } else {
        moveRows(RowMove::First);
    }
}

void marlScrollableEditableComponent::keyEnd(KeyEvent& event) {
    if (!canAct() || getItemCount() < 1)
        return;
    // The same order of cases as in keyHome: Ctrl, then the open list, then the caret in the text,
    // then the rows.
    if (event.isCtrlDown()) {
        moveRows(RowMove::Last);
    } else if (listOpen()) {
        moveChoice(ChoiceMove::Last);
    } else if (textEditorOpen()) {
        if (m_editor.textState.keyEnd(m_editor.text, this))
            repaint();
    } else {
        moveRows(RowMove::Last);
    }
}

// Moves the caret inside the text and never the selected column; the columns are walked with Tab.
void marlScrollableEditableComponent::keyArrowLeft(KeyEvent&) {
    if (canAct() && !listOpen() && textEditorOpen() && m_editor.textState.keyArrowLeft(m_editor.text, this))
        repaint();
}

void marlScrollableEditableComponent::keyArrowRight(KeyEvent&) {
    if (canAct() && !listOpen() && textEditorOpen() && m_editor.textState.keyArrowRight(m_editor.text, this))
        repaint();
}

void marlScrollableEditableComponent::keyInsert(KeyEvent&) {
    if (canAct() && textEditorOpen() && m_editor.textState.keyInsert(m_editor.text, this))
        repaint();
}

// Changes the editor's text only. The cell keeps its value until startEditing writes the text.
void marlScrollableEditableComponent::keyDelete(KeyEvent&) {
    if (canAct() && textEditorOpen() && m_editor.textState.keyDelete(m_editor.text, this))
        repaint();
}

void marlScrollableEditableComponent::keyBackspace(KeyEvent&) {
    if (canAct() && textEditorOpen() && m_editor.textState.keyBackspace(m_editor.text, this))
        repaint();
}

void marlScrollableEditableComponent::keyEnter(KeyEvent&) {
    if (!canAct())
        return;
    EditorItem& e = m_editor;
    if (listOpen()) {
        // The check keeps an empty list from being indexed. With no choices Enter does nothing and
        // the list stays open.
        if (e.highlightedChoice >= 0 && e.highlightedChoice < static_cast<int>(e.choices.size())) {
            setCellValue(m_selectedRow, m_selectedColumn,
                         e.choices[static_cast<size_t>(e.highlightedChoice)].getName());
            e.listOpen = 0;
            repaint();
        }
    } else if (textEditorOpen()) {
        repaint();
    }
}

void marlScrollableEditableComponent::keyF4(KeyEvent&) {
    if (!canAct())
        return;
    int kind = 1;
    marlString info;
    // The cell is asked again on each press, so one that has become read-only since the editor
    // opened does not react.
    if (!isCellEditable(m_selectedRow, m_selectedColumn, kind, info) || kind != 2)
        return;
    if (m_editor.editing && m_editor.kind == 2) {
        m_editor.listOpen = m_editor.listOpen ? 0 : 1;
        repaint();
    }
}

void marlScrollableEditableComponent::keyTyped(KeyEvent& event) {
    if (!canAct())
        return;
    const int character = event.getKeyCode();
    int kind = 1;
    marlString info;
    // The space bar works a tick box; in a text editor it is a character like the others.
    if (character == L' ' && isCellEditable(m_selectedRow, m_selectedColumn, kind, info) && kind == 4)
        toggleCheck(m_selectedRow, m_selectedColumn);
    else if (textEditorOpen())
        m_editor.textState.keyTyped(m_editor.text, character, this);
    repaint();
}

// Walks the cells row by row, backwards with Shift, and returns 1 when it has moved. It returns 0
// when there is no cell left in that direction, the grid has no rows or the component cannot act.
int marlScrollableEditableComponent::keyTab(KeyEvent& event) {
    const int count = getItemCount();
    if (!canAct() || count < 1)
        return 0;
    const int page = getVisibleRowCount();
    const int columns = getColumnCount();
    const int old = m_selectedRow;
    if (!event.isShiftDown()) {
        if (m_selectedColumn < columns - 1) {
            ++m_selectedColumn;
        } else if (m_selectedRow >= count - 1) {
            // The selection stays, but the call is still needed: it writes the pending text before
            // the key is given back as unused.
            startEditing();
            repaint();
            return 0;
        } else {
            // Past the last column the walk goes on in column 0 of the next row: with 3 columns,
            // row 4 column 2 leads to row 5 column 0. The new row becomes the last visible one, or
            // the range starts at 0.
            ++m_selectedRow;
            m_lastVisible = m_selectedRow;
            m_firstVisible = std::max(0, m_selectedRow - page + 1);
            selectionMoved(old, m_selectedRow);
            m_selectedColumn = 0;
        }
    } else {
        if (m_selectedColumn >= 1) {
            --m_selectedColumn;
        } else if (m_selectedRow <= 0) {
            startEditing();
            repaint();
            return 0;
        } else {
            // The mirror case: row 5 column 0 leads to row 4 column 2, and row 4 becomes the first
            // visible one.
            --m_selectedRow;
            m_firstVisible = m_selectedRow;
            m_lastVisible = std::min(m_firstVisible + page - 1, count - 1);
            selectionMoved(old, m_selectedRow);
            m_selectedColumn = columns - 1;
        }
    }
    startEditing();
    repaint();
    return 1;
}

void marlScrollableEditableComponent::focusGained(FocusEvent&) {
    if (textEditorOpen())
        m_editor.textState.focusGained(this);
    repaint();
}

void marlScrollableEditableComponent::focusLost(FocusEvent&) {
    if (marlWindow* owner = getOwnerWindow())
        owner->hideCaret();
    // Called here to write the pending text. It also reopens the editor on the selected cell if
    // that is editable, ready for the focus to come back; until then paint does not draw it.
    if (textEditorOpen())
        startEditing();
    repaint();
}
