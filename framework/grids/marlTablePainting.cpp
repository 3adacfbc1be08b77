// How the sortable table lays itself out and draws itself; the layout is kept for the mouse.
#include "marlDrawable.h"
#include "marlFont.h"
#include "marlTable.h"
#include "marlTheme.h"

#include <algorithm>

namespace {

// Lays the table out afresh on each paint that gets past the opening checks, and draws it from the
// bottom layer up: title, header, rows, totals, grid lines, the edited cell, its drop-down list,
// then the resize line and export button. The rectangles and counts computed on the way stay in
// members, where the mouse and key handlers read them. The order matters: column rectangles must
// exist before the rows, the row rectangles before the grid lines and edited cell, and the list's
// place before its entries.
const marlColor kGrey(128, 128, 128);
const marlColor kWhite(255, 255, 255);
const marlColor kBlack(0, 0, 0);
const marlColor kHighlight(209, 234, 205);
const marlColor kTrack(212, 212, 212);
const marlColor kBlue(0, 0, 255);
// A longer list is scrolled; this limits the height of the drop-down, not the number of entries it
// can hold.
constexpr int kMaxDropDownEntries = 7;

template <typename Getter> marlColor themed(Getter getter) {
    marlColor color;
    getter(color);
    return color;
}

// Alignment applies only to text that fits. A text that is too wide would lose its beginning if it
// were right-aligned or centred, so it starts at the left edge. The blank added to right-aligned
// text keeps it off the grid line.
void drawCellText(marlDrawable* d, const marlString& text, const marlRect& cell, int alignment) {
    // A text too wide for its cell starts at the left, where left-aligned texts start anyway.
    if (text.isEmpty())
        return;
    // More characters than the cell has pixels are wider than the cell, unmeasured.
    if ((alignment != AlignRight && alignment != AlignCentre) || text.length() > cell.getWidth() ||
        d->getTextWidth(text) > cell.getWidth())
        d->drawText(text, cell, 0, 1, 1);
    else if (alignment == AlignRight)
        d->drawText(text + L" ", cell, 2, 1, 1);
    else if (alignment == AlignCentre)
        d->drawText(text, cell, 4, 1, 1);
    else
        d->drawText(text, cell, 0, 1, 1);
}

void drawTick(marlDrawable* d, const marlRect& cell, bool checked) {
    // The box is square and follows the smaller side less 3 pixels: a cell 40 wide and 18 high
    // gives 15, one only 10 wide gives 7. A cell too small for any box stays empty.
    int side = cell.getHeight() - 3;
    if (cell.getWidth() < side)
        side = cell.getWidth() - 3;
    if (side <= 0)
        return;
    marlRect box(0, 0, side, side);
    box.centerIn(cell);
    d->drawTickBox(box, 1, checked ? 1 : 0, 0, 4, 1);
}

} // namespace

void marlTable::focusGained(FocusEvent&) {
    repaint();
}

void marlTable::paintTitle(marlDrawable* d, const marlRect& inner, marlRect& area) {
    marlColor fill;
    marlColor text;
    getFillColor(fill);
    getTextColor(text);
    d->fillRectWithColor(inner, fill);
    if (m_title.isEmpty()) {
        // Clearing the band keeps a right click from finding the place of a title that is no
        // longer shown, and the table gets the whole inner area.
        m_titleBand = marlRect();
        area = inner;
        return;
    }
    d->setFont(getDefaultFontName(), getDefaultFontSize(), 1, 0, 0);
    // The height has to be measured after the title's own font is set. The normal font is restored
    // below, before the rest of the table is measured.
    const int height = d->getTextHeight(L"AAA") + 2;
    m_titleBand = marlRect(inner.getX(), inner.getY(), inner.getWidth(), height);
    d->fillRectWithColor(m_titleBand, fill);
    d->setForegroundColor(text);
    d->drawText(m_title, m_titleBand, 4, 1, 1);
    d->setFont(getDefaultFontName(), getDefaultFontSize(), 0, 0, 0);
    // What the title takes from the top is taken off the height too: an area of 300 starting at y
    // 6 with a band of 20 leaves 280 starting at 26.
    area = marlRect(inner.getX(), inner.getY() + height, inner.getWidth(), inner.getHeight() - height);
}

void marlTable::drawCalendarGlyph(marlDrawable* d, const marlRect& r) {
    d->fillRectWithColor(r, kWhite);
    const marlRect g(r.getX() + 2, r.getY() + 2, r.getWidth() - 4, r.getHeight() - 4);
    // The inset of 2 pixels on each side can use up a very small cell, leaving nothing to draw.
    if (g.getWidth() <= 0 || g.getHeight() <= 0)
        return;
    for (int x = g.getX() + 2; x < g.getRight(); x += 2)
        d->drawLineWithColor(x, g.getY(), x, g.getBottom(), marlColor(28, 28, 28));
    for (int y = g.getY() + 2; y < g.getBottom(); y += 2)
        d->drawLineWithColor(g.getX(), y, g.getRight(), y,
                             y == g.getY() + 2 ? marlColor(28, 28, 28) : marlColor(192, 192, 192));
    // The outline comes last so that it covers the ends of the grid lines.
    d->drawRectWithColor(g, marlColor(0, 0, 192));
}

void marlTable::paint(marlDrawable* d, const marlRect& rect) {
    // Cleared ahead of the early returns, so a paint that stops there leaves no row or list button
    // that a click could hit.
    m_visibleRowCount = 0;
    m_rowRects.clear();
    m_dropDownUpEnabled = 0;
    m_dropDownDownEnabled = 0;
    if (!d || !isPaintEnabled())
        return;
    d->fillFaceRect(rect);
    m_bounds = rect;
    if (!isVisible() || rect.getWidth() <= 0 || rect.getHeight() <= 0)
        return;
    marlColor fill;
    getFillColor(fill);
    d->fillRectWithColor(rect, fill);
    // The margin is 6 pixels at the left and top and 2 at the right and bottom, as 8 is taken off
    // the size and the origin moves by 6.
    m_inner = marlRect(rect.getX() + 6, rect.getY() + 6, rect.getWidth() - 8, rect.getHeight() - 8);

    const int visibleCount = getVisibleColumnCount();
    int headerLines = 1;
    bool footerShown = false;
    for (int c = 0; c < visibleCount; ++c) {
        // One caption with a line break makes the whole header two lines high; further breaks add
        // no more height.
        if (m_columns[c].caption.contains(L"\n", true))
            headerLines = 2;
        footerShown = footerShown || m_columns[c].showTotal;
    }
    paintTitle(d, m_inner, m_tableArea);
    d->setFont(getDefaultFontName(), getDefaultFontSize(), 0, 0, 0);
    const int h = d->getTextHeight(L"M");
    const int rowHeight = h + 2;
    const int lineHeight = h + h / 5;
    const int64_t rowCount = getRowCount();

    // The gutter is sized for the highest row number plus the width of an M, within 30 to 80
    // pixels, so that it grows with the row count but cannot crowd out the columns.
    const int gutterWidth = std::clamp(d->getTextWidth(marlString::fromInt64(rowCount + 1) + L"M"), 30, 80);
    m_gutter = marlRect(m_tableArea.getX(), m_tableArea.getY(), gutterWidth, m_tableArea.getHeight());
    m_tableArea = marlRect(m_gutter.getRight(), m_tableArea.getY(), m_tableArea.getWidth() - gutterWidth,
                           m_tableArea.getHeight());
    m_headerArea =
        marlRect(m_tableArea.getX(), m_tableArea.getY(), m_tableArea.getWidth(), headerLines * lineHeight);
    // This is the first y below the rows, hence the 1 added to the bottom edge. With a footer its
    // top serves directly, as it already lies one past the rows.
    int rowsBottom = m_tableArea.getBottom() + 1;
    if (footerShown) {
        const int footerHeight = rowHeight + 2;
        m_footer = marlRect(m_tableArea.getX(), m_tableArea.getBottom() - footerHeight,
                            m_tableArea.getWidth(), footerHeight);
        rowsBottom = m_footer.getY();
    } else {
        m_footer = marlRect();
    }
    const int rowsTop = m_headerArea.getBottom() + 2;
    m_rowsArea =
        marlRect(m_tableArea.getX(), rowsTop, m_tableArea.getWidth(), std::max(0, rowsBottom - rowsTop));
    // Only whole rows count: an area of 205 pixels with rows of 18 shows 11, and the rest stays
    // blank.
    m_visibleRowCount = m_rowsArea.getHeight() / rowHeight;

    // The selection may be out of date after the rows have changed. It goes back to row 0, also
    // when there are no rows at all.
    if (m_selectedRow < 0 || m_selectedRow >= rowCount)
        setSelection(0, m_selectedColumn);
    // A selected row outside the window is brought in as its bottom line: with 10 visible rows and
    // row 50 selected, the window starts at 41.
    if (m_selectedRow < m_firstVisibleRow || m_selectedRow > m_lastVisibleRow)
        m_firstVisibleRow = std::max<int64_t>(0, m_selectedRow - m_visibleRowCount + 1);
    // With no rows this becomes -1, which makes paintEditOverlay stop, since the selected row 0
    // then lies after it.
    m_lastVisibleRow = std::min<int64_t>(m_firstVisibleRow + m_visibleRowCount - 1, rowCount - 1);

    // Widths are shares of the header by weight: 600 pixels with weights 1, 2 and 3 give 100, 200
    // and 300. Without a positive sum the columns are equally wide. Pixels lost to rounding go to
    // the last column drawn.
    int weights = 0;
    for (int c = 0; c < visibleCount; ++c)
        weights += m_columns[c].weight;
    for (int c = 0; c < visibleCount; ++c)
        m_columns[c].width = weights > 0 ? m_headerArea.getWidth() * m_columns[c].weight / weights
                                         : m_headerArea.getWidth() / visibleCount;

    // Header.
    d->drawHeaderCell(m_headerArea);
    const marlColor gridText = themed(getGridTextColor);
    m_lastVisibleColumn = -1;
    // Emptied for every column, also hidden ones, so that columns the loop below does not reach
    // keep no rectangle from an earlier layout and cannot be hit by the mouse.
    for (ListBaseColumn& column : m_columns)
        column.headerRect = marlRect();
    int left = m_headerArea.getX();
    for (int c = 0; c < visibleCount && left < m_tableArea.getRight(); ++c) {
        ListBaseColumn& column = m_columns[c];
        m_lastVisibleColumn = c;
        int width = column.width;
        // The column that reaches the right edge, or the last visible one, is cut or stretched to
        // end exactly there. Starting at 500 with the edge at 599 it becomes 100 wide, whatever
        // its weight gave.
        const bool lastOnScreen = c == visibleCount - 1 || left + width >= m_tableArea.getRight();
        if (lastOnScreen)
            width = m_tableArea.getRight() - left + 1;
        column.headerRect = marlRect(left, m_headerArea.getY(), width, m_headerArea.getHeight());
        // An action column shows its caption as a button in each row, so its header stays blank.
        if (column.kind != kAction) {
            d->setForegroundColor(gridText);
            d->drawMultilineText(column.caption, column.headerRect, 4);
        }
        column.sortMarkRect = marlRect(left + 2, m_headerArea.getY() + 2, std::min(16, width - 2),
                                       m_headerArea.getHeight() - 4);
        // Columns narrower than 20 pixels have no room for the sort mark beside the caption.
        if (column.name.equalsIgnoreCase(m_sortColumn) && width >= 20) {
            if (m_sortDirection == L'D')
                d->drawUpArrow(column.sortMarkRect, gridText);
            else if (m_sortDirection == L'A')
                d->drawDownArrow(column.sortMarkRect, gridText);
        }
        // Right edges are inclusive in this arithmetic, so the next column starts one pixel
        // further on.
        left = column.headerRect.getRight() + 1;
        if (lastOnScreen)
            break;
    }

    paintRows(d, rowHeight);

    if (footerShown) {
        marlColor text;
        getTextColor(text);
        d->setForegroundColor(text);
        for (int c = 0; c <= m_lastVisibleColumn; ++c) {
            // Totals are taken ready-made from the column; nothing is summed while painting.
            const ListBaseColumn& column = m_columns[c];
            if (!column.showTotal)
                continue;
            const marlRect cell(column.headerRect.getX(), m_footer.getY(), column.headerRect.getWidth(),
                                m_footer.getHeight());
            d->drawText(marlString::fromDouble(column.total, 2) + L" ", cell, 2, 1, 1);
        }
    }

    // The vertical lines stop at the last row slot, not at the bottom of the table, so that they
    // do not run through the leftover strip below.
    const int linesBottom = m_rowRects.empty() ? m_tableArea.getBottom() : m_rowRects.back().getBottom();
    if (m_lastVisibleColumn >= 0) {
        const int firstLeft = m_columns[0].headerRect.getX();
        d->drawLineWithColor(firstLeft, m_tableArea.getY(), firstLeft, linesBottom, kGrey);
        for (int c = 0; c <= m_lastVisibleColumn; ++c) {
            const int x = m_columns[c].headerRect.getRight();
            d->drawLineWithColor(x, m_tableArea.getY(), x, linesBottom, kGrey);
        }
    }
    d->drawLineWithColor(m_headerArea.getX(), m_headerArea.getY(), m_headerArea.getRight(),
                         m_headerArea.getY(), kGrey);

    // These two come after the rows and the grid so that the edited cell and the list cover them.
    // The first also places the list that the second fills.
    paintEditOverlay(d, rowHeight);
    paintDropDown(d, rowHeight);

    if (m_resizing) {
        d->drawLineWithColor(m_resizeX, rect.getY(), m_resizeX, rect.getBottom(), kBlue);
        d->drawLineWithColor(m_resizeX + 1, rect.getY(), m_resizeX + 1, rect.getBottom(), kBlue);
    }
    // A very small table has no export button, and the empty rectangle keeps mousePressed from
    // finding one.
    if (rect.getWidth() > 50 && rect.getHeight() > 50) {
        m_exportButton = marlRect(rect.getX() + 10, rect.getY() + 10, 16, 16);
        d->drawRightButton(m_exportButton, 1);
    } else {
        m_exportButton = marlRect();
    }
    d->drawLineWithColor(m_headerArea.getX(), m_headerArea.getBottom(), m_headerArea.getRight(),
                         m_headerArea.getBottom(), kGrey);
}

void marlTable::paintRows(marlDrawable* d, int rowHeight) {
    marlColor fill;
    marlColor text;
    getFillColor(fill);
    getTextColor(text);
    const marlColor gridText = themed(getGridTextColor);
    const marlColor accent = themed(getThemeAccentColor);
    const marlColor accentText = themed(getThemeAccentTextColor);
    const int64_t rowCount = m_rowCount;
    int y = m_rowsArea.getY();
    for (int i = 0; i < m_visibleRowCount; ++i, y += rowHeight) {
        const int64_t row = m_firstVisibleRow + i;
        const marlRect slot(m_rowsArea.getX(), y, m_rowsArea.getWidth(), rowHeight);
        // Pushed for blank slots as well and in screen order, so an index into m_rowRects is the
        // distance from m_firstVisibleRow.
        m_rowRects.push_back(slot);
        const marlRect gutterCell(m_gutter.getX(), y, m_gutter.getWidth() - 2, rowHeight);
        d->drawHeaderCell(gutterCell);
        d->drawRectWithColor(gutterCell, kGrey);
        d->fillRectWithColor(slot, fill);
        if (row < rowCount) {
            d->drawHeaderCell(gutterCell);
            d->setForegroundColor(gridText);
            d->drawText(marlString::fromInt64(row + 1), gutterCell, 4, 1, 1);
            d->drawRectWithColor(gutterCell, kGrey);
            for (int c = 0; c <= m_lastVisibleColumn; ++c) {
                ListBaseColumn& column = m_columns[c];
                // Slightly smaller than its slot, so that filling the cell leaves room for the
                // grid lines around it.
                const marlRect cell(column.headerRect.getX() + 1, y, column.headerRect.getWidth() - 2,
                                    rowHeight - 1);
                marlColor cellFill = fill;
                marlColor cellText = text;
                // In the selected row everything takes the accent colours except the selected cell
                // if it is editable, which stays white. In other rows white marks the editable
                // columns.
                if (row == m_selectedRow) {
                    if (c == m_selectedColumn && column.editable) {
                        cellFill = kWhite;
                        cellText = kBlack;
                    } else {
                        cellFill = accent;
                        cellText = accentText;
                    }
                } else if (column.editable) {
                    cellFill = kWhite;
                    cellText = kBlack;
                }
                d->fillRectWithColor(cell, cellFill);
                d->setForegroundColor(cellText);
                marlString value;
                // An action cell has no stored value; it draws the column's caption instead.
                if (column.kind != kAction)
                    getValueAt(row, column.name, value);
                if (column.kind == kCheckBox) {
                    drawTick(d, cell, value.equalsIgnoreCase(column.onValue));
                } else if (column.kind == kLookup) {
                    marlString shown;
                    // An empty code is not looked up, so the field stays blank even if the list
                    // holds an entry for the empty code.
                    if (!value.isEmpty())
                        getLookupText(column.name, value, shown);
                    if (column.editable) {
                        // The rectangle is required by the call but not kept, because clicks judge
                        // the button by its distance from the column's right edge.
                        marlRect button;
                        d->drawDropDownField(cell, shown, button, 1, 0);
                    } else {
                        drawCellText(d, shown, cell, column.alignment);
                    }
                } else if (column.kind == kAction) {
                    d->drawHeaderCell(cell);
                    d->setForegroundColor(gridText);
                    d->drawText(column.caption, cell, 4, 1, 1);
                } else {
                    drawCellText(d, shownText(column, value), cell, column.alignment);
                }
                // Drawn after the text, so the calendar covers the right end of a date that is too
                // long.
                if (column.kind == kDate && column.hasDateButton)
                    drawCalendarGlyph(d, marlRect(cell.getRight() - 19, cell.getY(), 20, cell.getHeight()));
            }
        }
        d->drawLineWithColor(slot.getX(), slot.getBottom(), slot.getRight(), slot.getBottom(), kGrey);
    }
}

void marlTable::paintEditOverlay(marlDrawable* d, int rowHeight) {
    // Reset on each paint, before the tests below, so a cell that is no longer edited or has
    // scrolled away leaves no list area behind for the mouse.
    m_dropDownRect = marlRect();
    m_dropDownUp = marlRect();
    m_dropDownDown = marlRect();
    if (!m_editActive || m_selectedColumn > m_lastVisibleColumn || m_selectedRow < m_firstVisibleRow ||
        m_selectedRow > m_lastVisibleRow)
        return;
    const int slot = static_cast<int>(m_selectedRow - m_firstVisibleRow);
    if (slot >= static_cast<int>(m_rowRects.size()))
        return;
    ListBaseColumn& column = m_columns[m_selectedColumn];
    const marlRect cell(column.headerRect.getX() + 1, m_rowRects[slot].getY(),
                        column.headerRect.getWidth() - 2, rowHeight - 1);
    marlColor fill;
    marlColor text;
    getFillColor(fill);
    getTextColor(text);
    if (column.editable) {
        fill = kWhite;
        text = kBlack;
    }
    d->fillRectWithColor(cell, fill);
    d->setForegroundColor(text);
    marlString value;
    // The edited cell shows the stored value, not the formatted text of the other cells: the caret
    // counts characters of the stored value, and a formatted text could differ in length.
    getValueAt(m_selectedRow, column.name, value);
    if (column.kind == kCheckBox) {
        drawTick(d, cell, value.equalsIgnoreCase(column.onValue));
        return;
    }
    if (column.kind == kLookup) {
        // The list gets its place even while it is closed; whether it is drawn or clickable
        // depends on m_dropDownOpen.
        placeDropDown(cell, rowHeight);
        marlString shown;
        if (!value.isEmpty())
            getLookupText(column.name, value, shown);
        marlRect button;
        d->drawDropDownField(cell, shown, button, 1, 0);
        if (m_dropDownOpen && button.getWidth() > 0) {
            d->fillRectWithColor(button, themed(getThemeAccentColor));
            d->drawDownArrow(button, themed(getThemeAccentTextColor));
        }
        return;
    }
    // A scroll offset from a longer value would lie past the end of this one. The reset also
    // ensures that the caret's lower limit below is not above its upper one.
    if (m_scrollStart < 0 || m_scrollStart > value.length())
        m_scrollStart = 0;
    // Grows the shown piece one character at a time for as long as it fits the cell. m_scrollEnd
    // is the last shown index, so it is one less than m_scrollStart when nothing fits.
    int end = m_scrollStart;
    while (end < value.length() &&
           d->getTextWidth(value.mid(m_scrollStart, end - m_scrollStart + 1)) <= cell.getWidth())
        ++end;
    m_scrollEnd = end - 1;
    d->drawText(value.mid(m_scrollStart, end - m_scrollStart), cell, 0, 1, 1);
    m_caretPos = std::clamp(m_caretPos, m_scrollStart, value.length());
    if (hasFocus()) {
        // The caret's place is the measured width of the text in front of it, counted from the
        // first shown character.
        const int x = cell.getX() + d->getTextWidth(value.mid(m_scrollStart, m_caretPos - m_scrollStart));
        d->drawLineWithColor(x, cell.getY() + 2, x, cell.getBottom() - 2, text);
    }
    if (column.kind == kDate && column.hasDateButton)
        drawCalendarGlyph(d, marlRect(cell.getRight() - 19, cell.getY(), 20, cell.getHeight()));
}

void marlTable::placeDropDown(const marlRect& cell, int rowHeight) {
    const ListBaseColumn& column = m_columns[m_selectedColumn];
    int x = cell.getX();
    int width = cell.getWidth();
    // A narrow column gets a list of up to 200 pixels. The last column extends it to the left: a
    // cell from 300 to 399 gives a list from 200 to 399. Others extend it to the right, stopping
    // at the inner edge.
    if (width < 200) {
        if (m_selectedColumn == m_lastVisibleColumn) {
            const int room = cell.getRight() - m_inner.getX() + 1;
            width = std::min(200, room);
            x = cell.getRight() - width + 1;
        } else {
            width = std::min(200, m_inner.getRight() - cell.getX() + 1);
        }
    }
    const int entries = std::min<int>(kMaxDropDownEntries, static_cast<int>(column.lookupEntries.size()));
    const int needed = entries * rowHeight;
    const int below = m_inner.getBottom() - cell.getBottom();
    const int above = cell.getY() - m_inner.getY();
    // The list goes below the cell if it fits there, otherwise to the side with more room, cut to
    // size. Seven entries of 18 need 126 pixels; with 60 below and 300 above, it opens upwards at
    // full height.
    if (below >= needed)
        m_dropDownRect = marlRect(x, cell.getBottom() + 1, width, needed);
    else if (above > below) {
        const int height = std::min(needed, above - 2);
        m_dropDownRect = marlRect(x, cell.getY() - 1 - height, width, height);
    } else {
        m_dropDownRect = marlRect(x, cell.getBottom() + 1, width, below);
    }
}

void marlTable::paintDropDown(marlDrawable* d, int rowHeight) {
    if (!m_editActive || !m_dropDownOpen || m_dropDownRect.getWidth() <= 0)
        return;
    ListBaseColumn* column = selectedLookupColumn();
    if (!column)
        return;
    const marlRect& list = m_dropDownRect;
    d->fillRectWithColor(list, kWhite);
    const int count = static_cast<int>(column->lookupEntries.size());
    // One before the first means that nothing has been drawn yet; the loop raises it with each
    // entry. The key handlers use the result to decide when to scroll.
    m_dropDownLast = m_dropDownFirst - 1;
    // Entries outside the shown part must not keep a rectangle from an earlier paint, as
    // mousePressed searches them all.
    for (LookupEntry& entry : column->lookupEntries)
        entry.rect = marlRect();
    int y = list.getY();
    // Stops before an entry that would not fit completely, so each entry drawn is whole.
    for (int i = std::max(0, m_dropDownFirst); i < count && y + rowHeight - 1 <= list.getBottom(); ++i) {
        LookupEntry& entry = column->lookupEntries[i];
        // The 20 pixels left free at the right hold the scroll buttons and the track between them.
        entry.rect = marlRect(list.getX(), y, list.getWidth() - 20, rowHeight);
        if (i == m_dropDownIndex)
            d->fillRectWithColor(entry.rect, kHighlight);
        d->setForegroundColor(kBlack);
        d->drawText(marlString(L" ") + entry.text, entry.rect, 0, 1, 1);
        m_dropDownLast = i;
        y += rowHeight;
    }
    const int buttonX = list.getRight() - 20;
    m_dropDownUp = marlRect(buttonX, list.getY() + 1, 19, 19);
    m_dropDownDown = marlRect(buttonX, list.getBottom() - 20, 19, 19);
    d->fillRectWithColor(marlRect(buttonX, list.getY() + 1, 19, list.getHeight() - 2), kTrack);
    // A button is enabled while there are entries beyond its end: with 20 entries and 5 to 11
    // shown, both are. mousePressed checks these flags before it moves the index.
    m_dropDownUpEnabled = m_dropDownFirst > 0;
    m_dropDownDownEnabled = m_dropDownLast < count - 1;
    d->drawUpButton(m_dropDownUp, m_dropDownUpEnabled, 0);
    d->drawDownButton(m_dropDownDown, m_dropDownDownEnabled, 0);
    d->drawButtonFrame(list, 1, marlString(), 0);
    d->drawRectWithColor(list, kBlack);
}
