/*
 * Draws a grid of rows nested by level and handles its keys and mouse: rows without children carry
 * cells, rows with children act as group headings. Rows sit in one flat vector in display order,
 * each parent followed by its descendants, so nesting is read from the levels alone. paint works
 * out the rectangles and the visible range, and hit testing and scrolling rely on what the last
 * paint stored. Typed edits reach the cell through selectedText and end in raiseChange, which
 * reports them to listeners.
 */
#include "marlGroupedRowsDataEntry.h"

#include "WindowingTypes.h"
#include "marlDrawable.h"
#include "marlFont.h"
#include "marlNumberText.h"

#include <algorithm>

namespace {

// Upper bound on the cells padCells may append in one call.
constexpr int kMaxPadding = 5000;
const marlColor kBlack(0, 0, 0);
const marlColor kWhite(255, 255, 255);

} // namespace

marlGroupedRowsDataEntry::marlGroupedRowsDataEntry() {
    setClassName(L"marlGroupedRowsDataEntry");
}

marlGroupedRowsDataEntry::~marlGroupedRowsDataEntry() = default;

void marlGroupedRowsDataEntry::setCaption(const marlString& text) {
    m_caption = text;
    repaint();
}

// Splits the caption at each "<br>" into header lines. "Net<br>price" is found at 3, giving "Net",
// and the next search starts at 7, giving "price". A caption without the mark becomes a single
// line. Rows that already exist get no cell here; padCells supplies it when the row is next used.
void marlGroupedRowsDataEntry::addColumn(const marlString& key, const marlString& caption, int editable,
                                         int type, int maxWidth) {
    Column column;
    column.key = key;
    column.editable = editable;
    column.type = type;
    column.maxWidth = maxWidth;
    int start = 0;
    for (;;) {
        const int at = caption.indexOf(L"<br>", start, false);
        if (at < 0) {
            column.captionLines.push_back(caption.mid(start, caption.length() - start));
            break;
        }
        column.captionLines.push_back(caption.mid(start, at - start));
        // Skips the four characters of "<br>" itself.
        start = at + 4;
    }
    m_columns.push_back(column);
    if (editable)
        ++m_editableCount;
    repaint();
}

// The pointer goes straight into m_rows, so it must not be kept across addRow or removeAllRows,
// which may move or destroy the rows.
marlGroupedRowsDataEntry::Row* marlGroupedRowsDataEntry::rowById(int id) {
    for (Row& row : m_rows)
        if (row.id == id)
            return &row;
    return nullptr;
}

const marlGroupedRowsDataEntry::Row* marlGroupedRowsDataEntry::rowById(int id) const {
    for (const Row& row : m_rows)
        if (row.id == id)
            return &row;
    return nullptr;
}

int marlGroupedRowsDataEntry::columnByKey(const marlString& key) const {
    for (size_t k = 0; k < m_columns.size(); ++k)
        if (m_columns[k].key.equalsIgnoreCase(key))
            return static_cast<int>(k);
    return -1;
}

// Appends the row as the last descendant of its parent, or at the very end when parentId is not
// positive or matches no row. The parent turns into a group heading, and from then on setCellValue
// and getCellInfo refuse it.
int marlGroupedRowsDataEntry::addRow(const marlString& key, const marlString& caption, int parentId,
                                     const marlColor& background, const marlColor& text) {
    Row row;
    row.id = m_nextRowId++;
    row.key = key;
    row.caption = caption;
    row.background = background;
    row.text = text;
    size_t at = m_rows.size();
    if (parentId > 0) {
        for (size_t p = 0; p < m_rows.size(); ++p) {
            if (m_rows[p].id != parentId)
                continue;
            row.level = m_rows[p].level + 1;
            m_rows[p].hasChildren = 1;
            // The parent's block ends at the first later row whose level is not deeper than its
            // own. With levels 0, 1, 2, 1, 0 and the parent at index 1, index 2 is passed over and
            // index 3 stops the search, so the new level 2 row goes in at 3. If nothing stops the
            // search, the block reaches the end and so does the new row.
            for (size_t i = p + 1; i < m_rows.size(); ++i)
                if (m_rows[i].level <= m_rows[p].level) {
                    at = i;
                    break;
                }
            break;
        }
    }
    // Taken before the row is moved into the vector, because the id is also the return value.
    const int id = row.id;
    m_rows.insert(m_rows.begin() + static_cast<long>(at), std::move(row));
    // The selection stays on its cell.
    if (m_selectedRow >= static_cast<int>(at))
        ++m_selectedRow;
    repaint();
    return id;
}

// m_nextRowId keeps counting, so an id handed out before the clear does not come to mean a row
// added later.
void marlGroupedRowsDataEntry::removeAllRows() {
    m_rows.clear();
    repaint();
}

// Keys are compared without case and need not be unique: the first match in display order wins. On
// failure id is left untouched.
int marlGroupedRowsDataEntry::findRowIdByKey(const marlString& key, int& id) const {
    for (const Row& row : m_rows)
        if (row.key.equalsIgnoreCase(key)) {
            id = row.id;
            return 1;
        }
    return 0;
}

// Collects the rows that can hold cell values, in display order. Group headings are left out, and
// an empty grid gives an empty list and still returns 1.
int marlGroupedRowsDataEntry::getDataRowIds(std::vector<int>& ids) const {
    ids.clear();
    for (const Row& row : m_rows)
        if (!row.hasChildren)
            ids.push_back(row.id);
    return 1;
}

// Cells are created lazily: a row starts with whatever it has and grows to one cell per column
// when it is read, written or painted. Callers index cells by column, so they must respect a false
// result, which means the row is still too short.
bool marlGroupedRowsDataEntry::padCells(Row& row) const {
    int added = 0;
    while (row.cells.size() < m_columns.size() && added < kMaxPadding) {
        row.cells.emplace_back();
        ++added;
    }
    return row.cells.size() >= m_columns.size();
}

// Returns 0 and changes nothing in the text if the row is unknown or a group heading, or the
// column is out of range. This path does not raise a change event, unlike typing, and it also
// accepts columns that are not editable.
int marlGroupedRowsDataEntry::setCellValue(int rowId, int column, const marlString& text) {
    Row* row = rowById(rowId);
    if (!row || row->hasChildren || column < 0 || column >= static_cast<int>(m_columns.size()) ||
        !padCells(*row))
        return 0;
    row->cells[column] = text;
    repaint();
    return 1;
}

int marlGroupedRowsDataEntry::setCellValueByKey(int rowId, const marlString& columnKey,
                                                const marlString& text) {
    const int column = columnByKey(columnKey);
    return column < 0 ? 0 : setCellValue(rowId, column, text);
}

// Not const because a short row is padded before its cell is read. The three outputs are written
// only on success.
int marlGroupedRowsDataEntry::getCellInfo(int rowId, const marlString& columnKey, marlString& key,
                                          marlString& caption, marlString& text) {
    Row* row = rowById(rowId);
    const int column = columnByKey(columnKey);
    if (!row || row->hasChildren || column < 0 || !padCells(*row))
        return 0;
    key = row->key;
    caption = row->caption;
    text = row->cells[column];
    return 1;
}

// Adds without looking for an existing name. Since getRowProperty returns the first match, a
// second value under the same name stays hidden behind the first.
int marlGroupedRowsDataEntry::addRowProperty(int rowId, const marlString& name, const marlString& value) {
    Row* row = rowById(rowId);
    if (!row)
        return 0;
    row->properties.emplace_back(name, value);
    return 1;
}

int marlGroupedRowsDataEntry::getRowProperty(int rowId, const marlString& name, marlString& value) const {
    const Row* row = rowById(rowId);
    if (!row)
        return 0;
    for (const marlProperty& property : row->properties)
        if (property.getName().equalsIgnoreCase(name)) {
            value = property.getValue();
            return 1;
        }
    return 0;
}

// Checks editable number cells row by row, left to right, and stops at the first that cannot be
// read. The parsed value is not kept; what counts is whether reading succeeded. Returns 1 when no
// cell fails.
int marlGroupedRowsDataEntry::checkNumberCells() {
    for (int r = 0; r < static_cast<int>(m_rows.size()); ++r) {
        Row& row = m_rows[r];
        if (row.hasChildren || !padCells(row))
            continue;
        for (int k = 0; k < static_cast<int>(m_columns.size()); ++k) {
            const Column& column = m_columns[k];
            if (!column.editable || column.type != kNumberType)
                continue;
            // The field name for the message is the caption put back on one line: "Net" and
            // "price" become "Net price".
            NumberField field;
            for (const marlString& line : column.captionLines)
                field.name += (field.name.isEmpty() ? marlString() : marlString(L" ")) + line;
            field.emptyIsZero = true;
            double value = 0.0;
            marlString error;
            if (readNumberField(field, row.cells[k], value, error))
                continue;
            // Selecting first scrolls the failing cell into view and turns m_replace on, so the
            // user's next digit overwrites the bad figure.
            setSelectedCell(r, k);
            repaint();
            showErrorMessage(error, marlString());
            return 0;
        }
    }
    return 1;
}

// Moves the selection to an editable cell, scrolls it into view and turns m_replace on. A refused
// target returns 0 and leaves the old selection. It does not test for group headings and does not
// repaint; callers take care of both.
int marlGroupedRowsDataEntry::setSelectedCell(int row, int column) {
    if (m_editableCount == 0 || row < 0 || row >= static_cast<int>(m_rows.size()) || column < 0 ||
        column >= static_cast<int>(m_columns.size()) || !m_columns[column].editable)
        return 0;
    m_selectedRow = row;
    m_selectedColumn = column;
    if (row < m_firstVisible) {
        m_firstVisible = row;
    } else if (row > m_lastVisible) {
        m_lastVisible = std::min(row, static_cast<int>(m_rows.size()) - 1);
        // Makes the row the last one in the window: for row 14 and 10 visible rows, the first
        // becomes 14 - 10 + 1 = 5.
        m_firstVisible = std::max(m_lastVisible - m_visibleCount + 1, 0);
    }
    m_replace = 1;
    return 1;
}

// Gives the text to edit, or null when there is none, for instance when a group heading is
// selected. The range checks matter because the stored row index can outlive the rows it pointed
// to.
marlString* marlGroupedRowsDataEntry::selectedText() {
    if (m_editableCount == 0 || m_selectedRow < 0 || m_selectedRow >= static_cast<int>(m_rows.size()) ||
        m_selectedColumn < 0 || m_selectedColumn >= static_cast<int>(m_columns.size()))
        return nullptr;
    Row& row = m_rows[m_selectedRow];
    if (row.hasChildren || !padCells(row))
        return nullptr;
    return &row.cells[m_selectedColumn];
}

// Reads m_columns and m_rows at the selection without checks, so call it only after selectedText
// has returned a cell. The event carries the row's id, not its index, since indexes shift when
// rows are inserted.
void marlGroupedRowsDataEntry::raiseChange() {
    ChangeEvent event;
    event.setCode(getId());
    event.setSourceId(getId());
    event.setText1(m_columns[m_selectedColumn].key);
    event.setRow(m_rows[m_selectedRow].id);
    event.setColumn(m_selectedColumn);
    fireDataChangeEvent(event);
}

// There is no caret: characters are added at the end, or replace the whole figure while m_replace
// is set. With "12" selected, typing 5 gives "5", and then 7 gives "57". Anything but digits and a
// first decimal point is dropped.
void marlGroupedRowsDataEntry::keyTyped(KeyEvent& event) {
    marlString* text = selectedText();
    if (!text || m_columns[m_selectedColumn].type != kNumberType)
        return;
    const wchar_t c = static_cast<wchar_t>(event.getKeyCode());
    if (event.isCtrlDown()) {
        // Ctrl+A selects the cell's figure: the next key replaces it.
        if (c == L'A' || c == L'a') {
            m_replace = 1;
            repaint();
        }
        return;
    }
    const bool digit = c >= L'0' && c <= L'9';
    const bool point = c == L'.' && text->indexOf(L".", 0, true) < 0;
    if (digit || point) {
        if (m_replace) {
            *text = marlString();
            m_replace = 0;
        }
        *text = *text + marlString(std::wstring(1, c));
    }
    repaint();
    if (digit || point)
        raiseChange();
}

// Clears the whole figure while m_replace is set, otherwise removes the last character. An empty
// cell raises no change.
void marlGroupedRowsDataEntry::keyBackspace(KeyEvent&) {
    marlString* text = selectedText();
    if (!text || text->isEmpty())
        return;
    if (m_replace) {
        *text = marlString();
        m_replace = 0;
    } else {
        *text = text->left(text->length() - 1);
    }
    repaint();
    raiseChange();
}

// With no caret there is nothing to the right to delete, so the key works only on a figure
// selected as a whole.
void marlGroupedRowsDataEntry::keyDelete(KeyEvent&) {
    marlString* text = selectedText();
    if (!text || text->isEmpty() || !m_replace)
        return;
    *text = marlString();
    m_replace = 0;
    repaint();
    raiseChange();
}

// Keeps the text but ends the whole-figure selection, so the next digit is appended.
void marlGroupedRowsDataEntry::leaveReplace() {
    if (!m_replace)
        return;
    m_replace = 0;
    repaint();
}

void marlGroupedRowsDataEntry::keyArrowLeft(KeyEvent&) {
    leaveReplace();
}

void marlGroupedRowsDataEntry::keyArrowRight(KeyEvent&) {
    leaveReplace();
}

// Claims Escape just while m_replace is set, which is the one time keyEscape would change
// anything.
int marlGroupedRowsDataEntry::usesWindowKey(int virtualKey) {
    return virtualKey == platform::vk::Escape && m_replace ? 1 : 0;
}

void marlGroupedRowsDataEntry::keyEscape(KeyEvent&) {
    leaveReplace();
}

// Moves to the next editable cell, or with Shift the previous one, passing over group headings and
// wrapping to neighbouring rows. Returns 0 when no such cell is left, and the selection then stays
// put.
int marlGroupedRowsDataEntry::keyTab(KeyEvent& event) {
    if (m_editableCount == 0 || m_selectedRow < 0 || m_selectedColumn < 0 ||
        m_selectedRow >= static_cast<int>(m_rows.size()))
        return 0;
    const int columns = static_cast<int>(m_columns.size());
    int firstEditable = -1;
    int lastEditable = -1;
    for (int k = 0; k < columns; ++k)
        if (m_columns[k].editable) {
            if (firstEditable < 0)
                firstEditable = k;
            lastEditable = k;
        }
    const bool back = event.isShiftDown();
    const int step = back ? -1 : 1;
    int column = m_selectedColumn + step;
    // With columns 1 and 3 editable and 1 selected, the search starts at 2, skips it and stops at
    // 3. From 3 it starts at 4, past lastEditable, so the next data row is entered at column 1.
    for (int r = m_selectedRow; r >= 0 && r < static_cast<int>(m_rows.size()); r += step) {
        if (r != m_selectedRow)
            column = back ? lastEditable : firstEditable;
        if (m_rows[r].hasChildren)
            continue;
        for (; column >= firstEditable && column <= lastEditable; column += step)
            if (m_columns[column].editable) {
                setSelectedCell(r, column);
                repaint();
                return 1;
            }
    }
    return 0;
}

// Moves to the nearest data row in the given direction, keeping the column. If there is none, or
// no cell is selected, it scrolls by one row instead; that is how a group heading above the first
// data row can still be brought into view.
void marlGroupedRowsDataEntry::moveVertically(int direction) {
    if (m_selectedRow >= 0 && m_selectedColumn >= 0)
        for (int r = m_selectedRow + direction; r >= 0 && r < static_cast<int>(m_rows.size()); r += direction)
            if (!m_rows[r].hasChildren) {
                setSelectedCell(r, m_selectedColumn);
                repaint();
                return;
            }
    if (direction < 0 && m_firstVisible > 0) {
        --m_firstVisible;
        repaint();
    } else if (direction > 0 && m_lastVisible < static_cast<int>(m_rows.size()) - 1) {
        // Moving the first row is enough, as paint derives m_lastVisible from it.
        ++m_firstVisible;
        repaint();
    }
}

void marlGroupedRowsDataEntry::keyArrowUp(KeyEvent&) {
    moveVertically(-1);
}

void marlGroupedRowsDataEntry::keyArrowDown(KeyEvent&) {
    moveVertically(1);
}

void marlGroupedRowsDataEntry::mouseWheel(MouseEvent& event) {
    if (event.getWheelDelta() > 0)
        moveVertically(-1);
    else if (event.getWheelDelta() < 0)
        moveVertically(1);
}

// Paging drops the selection, so the arrow keys afterwards scroll from here rather than jump back
// to the old cell.
void marlGroupedRowsDataEntry::keyPageUp(KeyEvent&) {
    if (m_firstVisible <= 0)
        return;
    m_firstVisible = std::max(m_firstVisible - m_visibleCount, 0);
    m_selectedRow = m_selectedColumn = -1;
    repaint();
}

void marlGroupedRowsDataEntry::keyPageDown(KeyEvent&) {
    const int last = static_cast<int>(m_rows.size()) - 1;
    if (m_lastVisible >= last)
        return;
    // Keeps the window the same height when the end cuts the step short. With rows 0 to 9 of 25
    // shown, a page gives 10 to 19, and the next is held at 24 and gives 15 to 24.
    const int distance = m_lastVisible - m_firstVisible;
    m_lastVisible = std::min(m_lastVisible + m_visibleCount, last);
    m_firstVisible = std::max(m_lastVisible - distance, 0);
    m_selectedRow = m_selectedColumn = -1;
    repaint();
}

void marlGroupedRowsDataEntry::keyHome(KeyEvent&) {
    if (m_firstVisible <= 0)
        return;
    m_firstVisible = 0;
    m_selectedRow = m_selectedColumn = -1;
    repaint();
}

void marlGroupedRowsDataEntry::keyEnd(KeyEvent&) {
    const int last = static_cast<int>(m_rows.size()) - 1;
    if (m_lastVisible >= last)
        return;
    m_lastVisible = last;
    m_firstVisible = std::max(last - m_visibleCount + 1, 0);
    m_selectedRow = m_selectedColumn = -1;
    repaint();
}

void marlGroupedRowsDataEntry::mouseDoubleClicked(MouseEvent& event) {
    mousePressed(event);
}

// Hit testing uses the rectangles from the last paint, so it is limited to rows that paint found
// visible. The upper bound is checked against the row count again, since rows may have gone since
// then.
void marlGroupedRowsDataEntry::mousePressed(MouseEvent& event) {
    if (m_rows.empty())
        return;
    focusComponent(this);
    const int x = event.getX();
    const int y = event.getY();
    const int last = std::min(m_lastVisible, static_cast<int>(m_rows.size()) - 1);
    for (int r = std::max(m_firstVisible, 0); r <= last; ++r) {
        if (!m_rows[r].rect.contains(x, y))
            continue;
        int column = -1;
        if (!m_rows[r].hasChildren)
            for (size_t k = 0; k < m_columns.size(); ++k) {
                // Only x is compared, because a column's rectangle covers the header band and not
                // the rows.
                const marlRect& c = m_columns[k].rect;
                if (c.getX() <= x && x <= c.getRight()) {
                    column = m_columns[k].editable ? static_cast<int>(k) : -1;
                    break;
                }
            }
        // Pressing the cell that is already selected leaves this off, so digits are appended.
        // Pressing another editable cell goes through setSelectedCell, which turns it on again. A
        // press elsewhere in a row moves the row and keeps the column.
        m_replace = 0;
        if (column < 0)
            m_selectedRow = r;
        else if (r != m_selectedRow || column != m_selectedColumn)
            setSelectedCell(r, column);
        repaint();
        return;
    }
}

// Besides drawing, this computes the layout the input handlers depend on: column and row
// rectangles, m_visibleCount and m_lastVisible. Until it has run, clicks and paging have no valid
// geometry to work with.
void marlGroupedRowsDataEntry::paint(marlDrawable* d, const marlRect& a) {
    if (!d || !isPaintEnabled())
        return;
    d->fillFaceRect(a);
    if (!isVisible() || a.getWidth() == 0 || a.getHeight() == 0)
        return;
    marlColor fill;
    getFillColor(fill);
    d->fillRectWithColor(a, fill);
    const marlRect inner(a.getX() + 5, a.getY() + 5, a.getWidth() - 10, a.getHeight() - 10);
    int lineHeight = d->getTextHeight(L"M") + 4;
    // The height is a divisor further down, so it must not be zero.
    if (lineHeight < 1)
        lineHeight = 18;
    int headerTop = inner.getY();
    if (!m_caption.isEmpty()) {
        const marlRect band(inner.getX(), inner.getY(), inner.getWidth(), lineHeight);
        d->setForegroundColor(kBlack);
        d->drawText(m_caption, band, AlignCentre, 1, 1);
        headerTop = band.getBottom() + 1 + 2;
    }
    // The left third is kept free for row captions; the columns share the rest.
    const int third = inner.getWidth() / 3;
    const int count = static_cast<int>(m_columns.size());
    size_t lines = 0;
    // Without columns there are no cells to share the width among.
    if (count > 0) {
        // Takes out a 10 pixel gap between neighbouring columns before dividing. For inner x 5,
        // right edge 604, width 600 and 4 columns: (604 + 10 - 40 - 5 - 200) / 4 = 92. Four
        // columns and three gaps then need 398 of the 400 pixels.
        const int share = (inner.getRight() + 10 - 10 * count - inner.getX() - third) / count;
        int right = inner.getRight();
        // Columns are laid from the right edge inwards, so any width saved by the 200 or maxWidth
        // limit goes to the captions. The height stays 0 until the tallest caption is known.
        for (int k = count - 1; k >= 0; --k) {
            Column& column = m_columns[k];
            column.width = std::min({share, 200, column.maxWidth});
            column.rect = marlRect(right - column.width + 1, headerTop, column.width, 0);
            right = column.rect.getX() - 10 - 1;
            lines = std::max(lines, column.captionLines.size());
        }
    }
    m_headerBand = marlRect(inner.getX(), headerTop, inner.getWidth(), static_cast<int>(lines) * lineHeight);
    d->drawHeaderCell(m_headerBand);
    for (Column& column : m_columns) {
        column.rect.setHeight(m_headerBand.getHeight());
        d->setForegroundColor(kBlack);
        for (size_t i = 0; i < column.captionLines.size(); ++i)
            d->drawText(column.captionLines[i],
                        marlRect(column.rect.getX(), headerTop + static_cast<int>(i) * lineHeight,
                                 column.rect.getWidth(), lineHeight),
                        AlignCentre, 1, 1);
    }
    const int rowsTop = m_headerBand.getY() + m_headerBand.getHeight() + 5;
    // Counts whole rows: 205 free pixels at a line height of 20 give 10. The lower bound of 0
    // covers a component too small for its header.
    m_visibleCount = std::max(inner.getBottom() + 1 - rowsTop, 0) / lineHeight;
    if (m_firstVisible < 0 || m_firstVisible >= static_cast<int>(m_rows.size()))
        m_firstVisible = 0;
    // One below the first row means nothing is shown yet; the loop raises it for each row that
    // fits completely.
    m_lastVisible = m_firstVisible - 1;
    int y = rowsTop;
    for (int r = m_firstVisible; r < static_cast<int>(m_rows.size()); ++r) {
        Row& row = m_rows[r];
        // Each level shifts the row by 20 pixels, but cells take their x from the column, so
        // figures line up across levels.
        const int indent = 20 * row.level;
        row.rect = marlRect(inner.getX() + indent, y, inner.getWidth() - indent, lineHeight);
        if (row.rect.getBottom() > inner.getBottom())
            break;
        m_lastVisible = r;
        d->fillRectWithColor(row.rect, row.background);
        d->setForegroundColor(row.text);
        if (row.hasChildren) {
            d->drawText(marlString(L" ") + row.caption, row.rect, AlignLeft, 1, 1);
            d->drawRectWithColor(row.rect, row.text);
        } else {
            d->setFont(getDefaultFontName(), getDefaultFontSize(), 1, 0, 0);
            d->drawText(marlString(L" ") + row.caption, row.rect, AlignLeft, 1, 1);
            // The font flag set for the caption is put back before the cells are drawn and
            // measured.
            d->setFont(getDefaultFontName(), getDefaultFontSize(), 0, 0, 0);
            // Columns added after the row are filled in here. The loop still checks the cell
            // count, as padding is bounded.
            padCells(row);
            for (int k = 0; k < count && k < static_cast<int>(row.cells.size()); ++k) {
                const Column& column = m_columns[k];
                const marlRect cell(column.rect.getX(), row.rect.getY(), column.rect.getWidth(),
                                    row.rect.getHeight());
                // The trailing space keeps right-aligned text off the cell edge and is included
                // when the highlight is measured.
                const marlString shown = row.cells[k] + L" ";
                if (!column.editable) {
                    d->fillRectWithColor(cell, marlColor(241, 241, 241));
                    d->setForegroundColor(kBlack);
                    d->drawText(shown, cell, AlignRight, 1, 1);
                    d->drawBorder(cell);
                } else if (r == m_selectedRow && k == m_selectedColumn) {
                    d->fillRectWithColor(cell, marlColor(100, 150, 200));
                    if (m_replace) {
                        // The highlight covers just the figure at the right of the cell and is cut
                        // to the cell's width when the text is longer.
                        const int w = std::min(d->getTextWidth(shown), cell.getWidth());
                        d->fillRectWithColor(
                            marlRect(cell.getRight() + 1 - w, cell.getY(), w, cell.getHeight()),
                            marlColor(0, 0, 255));
                    }
                    d->setForegroundColor(kWhite);
                    d->drawText(shown, cell, AlignRight, 1, 1);
                    d->drawButtonFrame(cell, 1, marlString(), 4);
                } else {
                    d->fillRectWithColor(cell, kWhite);
                    d->setForegroundColor(kBlack);
                    d->drawText(shown, cell, AlignRight, 1, 1);
                    d->drawButtonFrame(cell, 1, marlString(), 4);
                }
            }
        }
        y += lineHeight;
    }
    d->drawRectWithColor(m_headerBand, marlColor(128, 128, 128));
    // Comes last because the background fill covers the whole area, including the edge where the
    // border goes.
    d->drawBorder(a);
}
