// How the multi-section grid lays itself out, paints, scrolls, answers the mouse and prints.
#include "marlColumnShares.h"
#include "marlCutTextHint.h"
#include "marlDictionary.h"
#include "marlDrawable.h"
#include "marlFont.h"
#include "marlGridColumn.h"
#include "marlMessageBox.h"
#include "marlMultiGrid.h"
#include "marlPrinterHook.h"
#include "marlPrinterRecord.h"
#include "marlTheme.h"
#include "marlWindow.h"

#include <algorithm>
#include <memory>

namespace {

const marlColor kBlack(0, 0, 0);
const marlColor kWhite(255, 255, 255);
const marlColor kOutline(72, 72, 72);
const marlColor kShade(241, 241, 241);
const marlColor kFooterLine(128, 128, 128);
const marlColor kBoxOutline(158, 158, 158);
// The order matches m_pagerButtons and the tests in mousePressed, so a change here must be made
// there as well.
const wchar_t* const kPagerLabels[4] = {L"First Page", L"Prev Page", L"Next Page", L"Last Page"};

// Turns a getter that fills a reference into one that returns the colour, so it can stand inside a
// call's arguments.
template <typename Getter> marlColor themed(Getter getter) {
    marlColor color;
    getter(color);
    return color;
}

// One space on the aligned side keeps the text off the cell's edge; centred text needs none.
marlString padded(const marlString& text, int alignment) {
    if (alignment == AlignLeft)
        return marlString(L" ") + text;
    if (alignment == AlignRight)
        return text + marlString(L" ");
    return text;
}

// A text wider than its cell is cut short with "…"; true when it was. (A letter's ink may pass
// its advance by a pixel.)
bool drawCell(marlDrawable* d, const marlString& text, const marlRect& rect, int alignment) {
    const marlString shown = padded(text, alignment);
    // One pixel of the cell is kept free: in a cell 100 wide, a padded text of up to 99 is drawn
    // whole.
    if (d->getTextWidth(shown) <= rect.getWidth() - 1) {
        d->drawText(shown, rect, alignment, 1, 1);
        return false;
    }
    bool cut = false;
    // The text is shortened without its padding, so room for that space is taken off first. With a
    // space 4 wide, a cell of 100 leaves 95 for the text; otherwise the padding added afterwards
    // could push it over the edge.
    const int margin = alignment == AlignCentre ? 0 : d->getTextWidth(L" ");
    const marlString kept = d->elideToWidth(text, rect.getWidth() - margin - 1, alignment, cut);
    d->drawText(padded(kept, alignment), rect, alignment, 1, 1);
    return cut;
}

// Used both for the button itself and for the room the title leaves beside it, so the two stay in
// step.
constexpr int kPrintButtonWidth = 80;
// What a text column keeps when the figures beside it take room.
constexpr int kLeastTextColumn = 30;

// Figures, dates, times and codes are never cut.
bool keptWhole(const marlMultiGrid::Column& column) {
    return column.kind == kGridDecimal || column.kind == kGridAmount || column.kind == kGridDate ||
           column.kind == kGridTime || column.kind == kGridMasked;
}

// The right and bottom edges are drawn as part of the box; throughout the layout a neighbour
// starts at getRight() + 1.
void outline(marlDrawable* d, const marlRect& r) {
    d->drawLineWithColor(r.getX(), r.getY(), r.getX(), r.getBottom(), kOutline);
    d->drawLineWithColor(r.getX(), r.getY(), r.getRight(), r.getY(), kOutline);
    d->drawLineWithColor(r.getRight(), r.getY(), r.getRight(), r.getBottom(), kOutline);
    d->drawLineWithColor(r.getX(), r.getBottom(), r.getRight(), r.getBottom(), kOutline);
}

// Layout gives a column only its x and width, so the vertical extent has to come from the row.
marlRect cellRect(const marlMultiGrid::Column& column, const marlRect& row) {
    return marlRect(column.bounds.getX(), row.getY(), column.bounds.getWidth(), row.getHeight());
}

} // namespace

// Measures like drawCell but returns the text for the caller to draw, and notes a shortened one
// with its full text so that mouseMoved can show it. It belongs inside a paint, after
// m_elidedCells has been cleared.
marlString marlMultiGrid::fitted(marlDrawable* d, const marlString& text, const marlRect& box,
                                 int alignment) {
    const marlString shown = padded(text, alignment);
    if (d->getTextWidth(shown) <= box.getWidth() - 1)
        return shown;
    bool cut = false;
    const int margin = alignment == AlignCentre ? 0 : d->getTextWidth(L" ");
    const marlString kept = d->elideToWidth(text, box.getWidth() - margin - 1, AlignLeft, cut);
    if (cut)
        m_elidedCells.push_back({box, text});
    return padded(kept, alignment);
}

// The label is translated here, so callers pass it untranslated.
void marlMultiGrid::drawButton(marlDrawable* d, const marlRect& rect, const marlString& label) {
    d->drawWrappedText(rect, translateLabel(label), 1, 0, 0, 1, marlString(), 0, kBlack, kBlack, 0);
}

// Sets x and width of each column from left to right. Weights give the first shares: 1, 1 and 2 in
// a width of 400 make 100, 100 and 200. Then shareColumnWidths weighs these against the widths
// that figures and codes need. The drawable must already have the font the cells will be drawn in,
// as the texts are measured with it.
void marlMultiGrid::layoutColumns(marlDrawable* d, Table& table, const std::vector<Row>& rows, int left,
                                  int width) {
    int weights = 0;
    for (const Column& column : table.columns)
        weights += column.widthWeight;
    // Prevents a division by zero when the table has no columns or its weights are all 0.
    weights = std::max(weights, 1);
    // A column of figures, dates or codes is as wide as its widest value (its total too), so that
    // none is ever cut; the columns of text give up the room.
    std::vector<int> shares;
    std::vector<int> needed;
    for (size_t k = 0; k < table.columns.size(); ++k) {
        const Column& column = table.columns[k];
        shares.push_back(column.widthWeight * width / weights);
        int widest = 0;
        if (keptWhole(column)) {
            auto measure = [&](const marlString& text) {
                // drawCell accepts a text up to one pixel less than the cell, so a column given
                // these 2 extra pixels shows its widest value uncut.
                if (!text.isEmpty())
                    widest = std::max(widest, d->getTextWidth(padded(text, column.alignment)) + 2);
            };
            // The rows are those of the whole section, hence the test of the id. Rows scrolled out
            // of view count too, so the columns do not change width while scrolling.
            for (const Row& row : rows)
                if (row.tableId == table.id && row.isData() && k < row.values.size())
                    measure(row.values[k]);
            // The total is formatted just as it is drawn, with two decimals; a different format
            // here would measure the wrong width.
            if (column.totalled)
                measure(marlString::fromDouble(column.total, 2));
        }
        needed.push_back(widest);
    }
    const std::vector<int> widths = shareColumnWidths(shares, needed, kLeastTextColumn);
    const int right = left + width - 1;
    int x = left;
    for (size_t k = 0; k < table.columns.size(); ++k) {
        Column& column = table.columns[k];
        // The last column takes whatever is left up to the right edge, including pixels lost in
        // the whole-number division above.
        const int w = k + 1 == table.columns.size() ? right - x : widths[k];
        column.bounds.setX(x);
        column.bounds.setWidth(w);
        x = column.bounds.getRight() + 1;
    }
}

// Besides drawing, this works out what the keys and the mouse rely on: the visible row range, the
// page size and the places of rows, columns and buttons. The handlers therefore act on the state
// of the last paint.
void marlMultiGrid::paint(marlDrawable* d, const marlRect& a) {
    if (!d || !isPaintEnabled())
        return;
    // Filled before the visibility test, so a hidden grid still leaves a plain area behind.
    d->fillFaceRect(a);
    if (!isVisible() || a.getWidth() == 0 || a.getHeight() == 0)
        return;
    d->setForegroundColor(themed(getThemeTextColor));
    // The noted cells describe the previous paint; fitted and paintRow collect them anew.
    m_elidedCells.clear();
    int lineHeight = d->getTextHeight(L"M") + 8;
    // The height is a divisor further down, so it must not be zero.
    if (lineHeight <= 0)
        lineHeight = 18;
    // Both are emptied first because only the arrows that are needed get a place below.
    m_upArrow = marlRect();
    m_downArrow = marlRect();

    const marlRect footer(a.getX(), a.getBottom() - 4 - lineHeight, a.getWidth(), lineHeight + 4);
    d->fillRectWithColor(footer, kShade);
    d->drawLineWithColor(footer.getX(), footer.getY(), footer.getRight(), footer.getY(), kFooterLine);
    // The footer begins lineHeight + 4 above the bottom, so ending the rows lineHeight + 24 above
    // it keeps 20 pixels clear between them.
    const int reserve = lineHeight + 24;

    int top = 20;
    if (!m_title.isEmpty()) {
        d->setFont(getDefaultFontName(), getDefaultFontSize(), 1, 0, 0);
        const marlRect bar(a.getX(), a.getY(), a.getWidth(), 34);
        d->fillRectWithColor(bar, marlColor(246, 246, 246));
        d->setForegroundColor(kBlack);
        // Centred between the sides that the print button keeps clear.
        const int side = m_printButtonShown ? kPrintButtonWidth + 4 : 0;
        // For a bar 600 wide with the print button shown, each side gives up 84 and the title gets
        // 432. In a narrow grid the width stops at 0 instead of going negative.
        const marlRect titleBox(bar.getX() + side, bar.getY(), std::max(0, bar.getWidth() - 2 * side),
                                bar.getHeight());
        d->drawText(fitted(d, m_title, titleBox, AlignCentre), titleBox, AlignCentre, 1, 1);
        d->drawLineWithColor(bar.getX(), bar.getBottom(), bar.getRight(), bar.getBottom(), kFooterLine);
        // Back to the plain font before the columns are laid out, since their values are measured
        // in the font set here.
        d->setFont(getDefaultFontName(), getDefaultFontSize(), 0, 0, 0);
        marlColor background;
        getBackgroundColor(background);
        d->setForegroundColor(background);
        // The title bar's 34 pixels plus the same 20 of space that an untitled grid has.
        top = 54;
    }

    const int rowCount = getMaxRowCount();
    // After rows were removed the old scroll position may lie past the end; the grid then starts
    // again from the top.
    if (m_firstVisibleRow < 0 || m_firstVisibleRow >= rowCount)
        m_firstVisibleRow = 0;
    // One below the first row means that nothing is visible, which stays true if not even one row
    // fits.
    m_lastVisibleRow = m_firstVisibleRow - 1;
    // Whole rows that fit: a height of 500 with a reserve of 44, a top of 54 and lines of 20 gives
    // 402 / 20 = 20. A very low area can give 0 or less, which paintPager tests for.
    m_pageRows = (a.getHeight() - reserve - top) / lineHeight;

    int weights = 0;
    for (const Section& section : m_sections)
        weights += section.widthWeight;
    weights = std::max(weights, 1);
    int x = a.getX();
    for (size_t s = 0; s < m_sections.size(); ++s) {
        Section& section = m_sections[s];
        // The last section takes the remaining width, so rounding in the shares leaves no strip
        // unused at the right.
        const int w =
            s + 1 == m_sections.size() ? a.getRight() - x : section.widthWeight * a.getWidth() / weights;
        section.bounds = marlRect(x, a.getY(), w, a.getHeight());
        x = section.bounds.getRight() + 1;
        // This margin of 20 on both sides must agree with the row bounds set in the loop below, or
        // cells and rows would no longer line up.
        const int left = section.bounds.getX() + 20;
        const int right = section.bounds.getRight() - 20;
        for (Table& table : section.tables)
            layoutColumns(d, table, section.rows, left, right - left + 1);
    }

    int y = a.getY() + top;
    // One pass paints the same row index in each section at the same height, which is why the
    // sections scroll in step.
    for (int r = m_firstVisibleRow; r < rowCount; ++r) {
        // A row that would reach into the reserve is left for the next page, so rows are never
        // painted in part.
        if (y + lineHeight - 1 > a.getBottom() - reserve)
            break;
        m_lastVisibleRow = r;
        for (size_t s = 0; s < m_sections.size(); ++s) {
            Section& section = m_sections[s];
            // A shorter section has simply run out of rows; the others carry on.
            if (r >= static_cast<int>(section.rows.size()))
                continue;
            Row& row = section.rows[r];
            // Only painted rows get new bounds. Those scrolled out of view keep old ones, so a hit
            // test must stay within the visible range.
            row.bounds = marlRect(section.bounds.getX() + 20, y, section.bounds.getWidth() - 40, lineHeight);
            paintRow(d, section, static_cast<int>(s), r, row);
        }
        y += lineHeight;
    }

    if (m_printButtonShown) {
        m_printButton = marlRect(a.getRight() - kPrintButtonWidth - 2, a.getY() + 2, kPrintButtonWidth, 30);
        drawButton(d, m_printButton, L"Print");
    }
    paintPager(d, footer, rowCount);

    const bool above = m_firstVisibleRow > 0;
    const bool below = m_lastVisibleRow < rowCount - 1;
    const int arrowY = footer.getY() - 32;
    // With rows hidden both ways, the up arrow stands left of the down arrow with one pixel
    // between; a single arrow takes the corner itself.
    if (above && below) {
        m_downArrow = marlRect(a.getRight() - 32, arrowY, 30, 30);
        m_upArrow = marlRect(m_downArrow.getX() - 31, arrowY, 30, 30);
    } else if (above) {
        m_upArrow = marlRect(a.getRight() - 32, arrowY, 30, 30);
    } else if (below) {
        m_downArrow = marlRect(a.getRight() - 32, arrowY, 30, 30);
    }
    if (above)
        d->drawUpButton(m_upArrow, 1, 0);
    if (below)
        d->drawDownButton(m_downArrow, 1, 0);
    // Drawn last, so that no fill or button covers the border.
    d->drawBorder(a);
}

// Title and header rows are finished in their own branches and return early; data and totals rows
// share the background choice, the cell loop and the side lines below. A gap row draws nothing.
void marlMultiGrid::paintRow(marlDrawable* d, Section& section, int sectionIndex, int r, Row& row) {
    if (row.gap)
        return;
    Table* table = findTableIn(section, row.tableId);
    if (!table)
        return;
    const marlRect& b = row.bounds;
    d->setForegroundColor(kBlack);
    if (row.title) {
        d->fillRectWithColor(b, table->titleBackground);
        d->setForegroundColor(table->titleText);
        // Finds where the title must end. With the row's right edge at 500, it ends at 399 beside
        // both buttons, 449 beside Edit alone, 450 beside Add alone and 500 without buttons.
        int edge = b.getRight() - 50;
        if (table->editButton)
            edge -= 51;
        const int titleRight = table->addButton ? edge : edge + 50;
        const marlRect titleBox(b.getX(), b.getY(), std::max(0, titleRight - b.getX()), b.getHeight());
        d->drawText(fitted(d, table->title, titleBox, AlignLeft), titleBox, AlignLeft, 1, 1);
        // Starts again from the right edge, this time to place the buttons: Edit outermost and Add
        // one pixel to its left, or Add outermost when there is no Edit.
        edge = b.getRight() - 50;
        if (table->editButton) {
            // In a row narrower than its buttons the left edge is the limit. The bounds are stored
            // in the table for pressTitleRow to test.
            table->editBounds = marlRect(std::max(edge, b.getX()), b.getY(), 50, b.getHeight());
            drawButton(d, table->editBounds, L"Edit");
            edge = table->editBounds.getX() - 1 - 50;
        }
        if (table->addButton) {
            table->addBounds = marlRect(std::max(edge, b.getX()), b.getY(), 50, b.getHeight());
            drawButton(d, table->addBounds, L"Add");
        }
        outline(d, b);
        return;
    }
    if (row.columnHeader) {
        d->drawHeaderCell(b);
        d->setForegroundColor(themed(getGridTextColor));
        // An action column's name is the label of its buttons, so it is not repeated as a heading.
        for (const Column& column : table->columns)
            if (column.kind != kActionColumn && !column.name.isEmpty() &&
                drawCell(d, column.name, cellRect(column, b), column.alignment))
                m_elidedCells.push_back({cellRect(column, b), column.name});
        outline(d, b);
        return;
    }
    // The first case that holds decides the background, so shading comes before the selection
    // colour. Text colour starts as black and changes only for totals and the selected row.
    if (row.shaded) {
        d->fillRectWithColor(b, kShade);
    } else if (row.totals) {
        d->fillRectWithColor(b, kOutline);
        d->setForegroundColor(kWhite);
    } else if (r == m_selectedRow && sectionIndex == m_selectedSection) {
        d->fillRectWithColor(marlRect(b.getX(), b.getY() + 1, b.getWidth(), b.getHeight()),
                             themed(getThemeAccentColor));
        d->setForegroundColor(themed(getThemeAccentTextColor));
    } else {
        d->fillRect(b);
    }
    for (size_t k = 0; k < table->columns.size(); ++k) {
        const Column& column = table->columns[k];
        const marlRect cell = cellRect(column, b);
        // In the totals row only totalled columns show a figure; the row's own values are not
        // used.
        if (row.totals) {
            if (column.totalled)
                drawCell(d, marlString::fromDouble(column.total, 2), cell, column.alignment);
        } else if (column.kind == kActionColumn) {
            if (row.showActions)
                drawButton(d, cell, column.name);
        } else if (k < row.values.size()) {
            // A row may hold fewer values than there are columns, hence the bound just tested. A
            // shortened text is noted with its whole wording for the pointer hint.
            if (drawCell(d, row.values[k], cell, column.alignment))
                m_elidedCells.push_back({cell, row.values[k]});
        }
    }
    // The sides start one pixel higher to meet the bottom line of the row above, which also serves
    // as this row's top line.
    d->drawLineWithColor(b.getX(), b.getY() - 1, b.getX(), b.getBottom(), kOutline);
    d->drawLineWithColor(b.getX(), b.getBottom(), b.getRight(), b.getBottom(), kOutline);
    d->drawLineWithColor(b.getRight(), b.getBottom(), b.getRight(), b.getY() - 1, kOutline);
}

void marlMultiGrid::paintPager(marlDrawable* d, const marlRect& footer, int rowCount) {
    // Emptied before the early return, so that places from an earlier paint do not linger once all
    // rows fit.
    for (marlRect& button : m_pagerButtons)
        button = marlRect();
    const int page = m_pageRows;
    // No pager when everything fits on one page; the test also keeps a zero page size out of the
    // divisions below.
    if (page <= 0 || rowCount <= page)
        return;
    // A part page counts as a page: 45 rows at 20 a page make 3.
    const int pages = rowCount / page + (rowCount % page ? 1 : 0);
    // A position between two pages counts as the later one: first row 20 is page 2, first row 25
    // is page 3.
    const int current = m_firstVisibleRow / page + 1 + (m_firstVisibleRow % page ? 1 : 0);
    const int y = footer.getY() + 1;
    const int h = footer.getHeight() - 2;
    const marlString pagesText = marlString::fromInt(pages);
    const marlRect pageLabel(footer.getX() + 10, y, d->getTextWidth(L"Page") + 20, h);
    const int boxWidth = d->getTextWidth(pagesText) + 20;
    const marlRect currentBox(pageLabel.getRight() + 1 + 5, y, boxWidth, h);
    const marlRect ofLabel(currentBox.getRight() + 1 + 5, y, d->getTextWidth(L"of") + 20, h);
    const marlRect countBox(ofLabel.getRight() + 1 + 5, y, boxWidth, h);
    int x = countBox.getRight() + 1 + 10;
    for (int i = 0; i < 4; ++i) {
        m_pagerButtons[i] = marlRect(x, y, d->getTextWidth(kPagerLabels[i]) + 20, h);
        x = m_pagerButtons[i].getRight() + 1 + 5;
    }
    d->setForegroundColor(kBlack);
    d->drawText(L"Page", pageLabel, AlignCentre, 1, 1);
    d->drawText(marlString::fromInt(current), currentBox, AlignCentre, 1, 1);
    d->drawText(L"of", ofLabel, AlignCentre, 1, 1);
    d->drawText(pagesText, countBox, AlignCentre, 1, 1);
    d->drawRectWithColor(currentBox, kBoxOutline);
    d->drawRectWithColor(countBox, kBoxOutline);
    for (int i = 0; i < 4; ++i)
        drawButton(d, m_pagerButtons[i], kPagerLabels[i]);
}

// The arrow keys scroll by one row and leave the selection where it is.
void marlMultiGrid::keyArrowUp(KeyEvent&) {
    if (m_firstVisibleRow > 0) {
        --m_firstVisibleRow;
        repaint();
    }
}

// Stops once the last row is in view, so the list cannot scroll on into empty space.
void marlMultiGrid::keyArrowDown(KeyEvent&) {
    if (m_lastVisibleRow < getMaxRowCount() - 1) {
        ++m_firstVisibleRow;
        repaint();
    }
}

void marlMultiGrid::keyPageUp(KeyEvent&) {
    if (m_firstVisibleRow > 0) {
        m_firstVisibleRow = std::max(m_firstVisibleRow - m_pageRows, 0);
        repaint();
    }
}

// Moves by the last visible row and derives the first from it, so the final page is full. With 45
// rows at 20 a page, rows 0 to 19 are followed by 20 to 39 and then 25 to 44.
void marlMultiGrid::keyPageDown(KeyEvent&) {
    const int rowCount = getMaxRowCount();
    if (m_lastVisibleRow < rowCount - 1) {
        m_lastVisibleRow = std::min(m_lastVisibleRow + m_pageRows, rowCount - 1);
        m_firstVisibleRow = std::max(m_lastVisibleRow - m_pageRows + 1, 0);
        repaint();
    }
}

void marlMultiGrid::keyHome(KeyEvent&) {
    if (m_firstVisibleRow > 0) {
        m_firstVisibleRow = 0;
        repaint();
    }
}

// The last page is a full one: 45 rows at 20 a page start at 25. With fewer rows than a page it
// stays at 0.
void marlMultiGrid::keyEnd(KeyEvent&) {
    const int rowCount = getMaxRowCount();
    if (m_lastVisibleRow < rowCount - 1) {
        m_lastVisibleRow = rowCount - 1;
        m_firstVisibleRow = std::max(rowCount - m_pageRows, 0);
        repaint();
    }
}

// Rectangles and texts are looked up by index in m_elidedCells, so they match what the last paint
// drew.
void marlMultiGrid::mouseMoved(MouseEvent& event) {
    followPointerOverCutTexts(
        getOwnerWindow(), event.getX(), event.getY(), m_elidedCells.size(), m_hintedCell,
        [this](size_t i) -> const marlRect& { return m_elidedCells[i].rect; },
        [this](size_t i) { return m_elidedCells[i].text; });
}

// Each wheel event scrolls one row, whatever the size of its delta; a negative delta scrolls down.
// The key event is blank because the handlers ignore it.
void marlMultiGrid::mouseWheel(MouseEvent& event) {
    KeyEvent key;
    if (event.getWheelDelta() < 0)
        keyArrowDown(key);
    else if (event.getWheelDelta() > 0)
        keyArrowUp(key);
}

// Takes the same path as a single press; mousePressed tells them apart by the click count.
void marlMultiGrid::mouseDoubleClicked(MouseEvent& event) {
    mousePressed(event);
}

// The caller must have checked that there is a listener, as it is used here without a test. The
// buttons are tested at the places the last paint gave them.
void marlMultiGrid::pressTitleRow(Section& section, int sectionIndex, Row& row, int x, int y) {
    Table* table = findTableIn(section, row.tableId);
    if (!table)
        return;
    if (table->addButton && table->addBounds.contains(x, y)) {
        // Nothing in the section is read once the listener returns; keep it so, because a listener
        // that adds tables or rows can move what these references point to.
        m_listener->rowActionRequested(getId(), L"Add", table->title, table->id, -1);
        repaint();
        return;
    }
    if (!table->editButton || !table->editBounds.contains(x, y))
        return;
    if (!table->editNeedsSelection) {
        m_listener->rowActionRequested(getId(), L"Edit", table->title, table->id, -1);
        repaint();
        return;
    }
    // Finds the range of this table's data rows within the section, to compare with the selection.
    // A table without data rows has nothing to edit, so the press is dropped.
    int first = -1;
    int last = -1;
    bool found = false;
    for (size_t i = 0; i < section.rows.size(); ++i)
        if (section.rows[i].tableId == table->id && section.rows[i].isData()) {
            if (!found)
                first = static_cast<int>(i);
            last = static_cast<int>(i);
            found = true;
        }
    if (!found)
        return;
    // The selection is one for the whole grid, so it may lie in another section or table. As a
    // table's rows lie together, the range test is enough to tell.
    if (m_selectedSection != sectionIndex || m_selectedRow < first || m_selectedRow > last) {
        showInformationMessage(nullptr, L"Please select the item you wish to edit", L"Nothing selected");
        return;
    }
    m_listener->rowActionRequested(getId(), L"Edit", table->title, table->id, m_selectedRow);
    repaint();
}

// Takes the keyboard focus, then tries the print button, the pager and last the rows; the first
// hit ends the search.
void marlMultiGrid::mousePressed(MouseEvent& event) {
    const int x = event.getX();
    const int y = event.getY();
    focusComponent(this);
    if (m_printButtonShown && m_printButton.contains(x, y)) {
        print();
        return;
    }
    // A blank event will do, since the scrolling handlers do not look at it.
    KeyEvent key;
    if (m_pagerButtons[0].contains(x, y))
        return keyHome(key);
    if (m_pagerButtons[1].contains(x, y))
        return keyPageUp(key);
    if (m_pagerButtons[2].contains(x, y))
        return keyPageDown(key);
    if (m_pagerButtons[3].contains(x, y))
        return keyEnd(key);
    for (size_t s = 0; s < m_sections.size(); ++s) {
        Section& section = m_sections[s];
        if (!section.bounds.contains(x, y))
            continue;
        // Limits the search to rows painted last time, because rows out of view still hold the
        // bounds of an earlier scroll position. A section shorter than the visible range ends at
        // its own last row.
        const int last = std::min(m_lastVisibleRow, static_cast<int>(section.rows.size()) - 1);
        for (int r = std::max(m_firstVisibleRow, 0); r <= last; ++r) {
            Row& row = section.rows[r];
            if (!row.bounds.contains(x, y))
                continue;
            if (row.title) {
                if (m_listener)
                    pressTitleRow(section, static_cast<int>(s), row, x, y);
                return;
            }
            // Headers, gaps and totals cannot be selected, and a press on them leaves the
            // selection alone.
            if (!row.isData())
                return;
            // The selection is set before the listener is called, so a listener that asks for the
            // selected row gets the one just pressed.
            m_selectedRow = r;
            m_selectedSection = static_cast<int>(s);
            repaint();
            Table* table = findTableIn(section, row.tableId);
            if (!m_listener || !table)
                return;
            // A double click on a data row acts as Edit for that very row, so no selection test is
            // needed; without an Edit button it does no more than select.
            if (event.getClickCount() > 1) {
                if (table->editButton)
                    m_listener->rowActionRequested(getId(), L"Edit", table->title, table->id, r);
                return;
            }
            // Only x is compared, since column bounds carry no vertical position and the row is
            // already known. The listener hears of a single click only in an action column.
            if (event.getClickCount() == 1)
                for (const Column& column : table->columns)
                    if (column.bounds.getX() <= x && x <= column.bounds.getRight()) {
                        if (column.kind == kActionColumn)
                            m_listener->cellClicked(getId(), column.name, table->title, table->id, r);
                        break;
                    }
            return;
        }
        // The point lay in this section but on no visible row, so the sections beside it are not
        // tried.
        return;
    }
}

// Prints all rows of all sections, whatever is scrolled into view. It gives up quietly when there
// are no sections, no printer hook or no printer that opens; the unique_ptr releases the device on
// each way out.
void marlMultiGrid::print() {
    if (m_sections.empty())
        return;
    IPrintDeviceHook* hook = getPrintDeviceHook();
    if (!hook)
        return;
    marlPrinterRecord settings;
    loadReportPrinterSettings(settings);
    std::unique_ptr<IPrintDevice> printer = hook->createPrinter();
    if (printer)
        printer->setDocumentTitle(m_title);
    if (!printer || !printer->open(settings.printerName))
        return;
    marlRect pr;
    printer->getPrintableRect(pr, static_cast<int>(settings.marginLeft), static_cast<int>(settings.marginTop),
                              static_cast<int>(settings.marginRight),
                              static_cast<int>(settings.marginBottom));
    if (!printer->startDocument())
        return;
    // From here on the document has been started, so a page that fails to start must abort it
    // rather than just return.
    if (!printer->startPage()) {
        printer->abortDocument();
        return;
    }
    marlDrawable* d = printer->getDrawable();
    d->setFont(settings.fontName, static_cast<int>(settings.fontSize), 0, 0, 0);
    const int lineHeight = d->getTextHeight(L"M") + 2;
    const int topLine = pr.getY() + 1;
    const int lowest = pr.getBottom() - 1;
    // Extra height for title and header rows: a line of 16 adds 4.
    const int quarter = lineHeight * 25 / 100;
    int y = topLine;
    d->setForegroundColor(kBlack);
    if (!m_title.isEmpty()) {
        const marlRect titleRect(pr.getX() + 10, topLine, pr.getWidth() - 20, lineHeight);
        d->drawText(m_title, titleRect, AlignCentre, 1, 1);
        y = titleRect.getBottom() + lineHeight;
    }
    // On paper the sections follow one another down the page, each at full width, instead of
    // standing side by side. Their columns need a new layout for that width and for the printer's
    // font.
    for (Section& section : m_sections) {
        // Laid out once for the page, apart from the bounds the mouse press reads.
        Section laidOutSection = section;
        for (Table& table : laidOutSection.tables)
            layoutColumns(d, table, section.rows, pr.getX() + 10, pr.getWidth() - 20);
        for (const Row& row : section.rows) {
            // A row that would pass the lower limit begins a new page. The finished page must be
            // ended before the next is started, and the heading is not repeated.
            if (y + lineHeight > lowest) {
                printer->endPage();
                if (!printer->startPage()) {
                    printer->abortDocument();
                    return;
                }
                y = topLine;
            }
            // A gap only moves the position down by one line.
            if (row.gap) {
                y += lineHeight;
                continue;
            }
            Table* table = findTableIn(laidOutSection, row.tableId);
            if (!table)
                continue;
            marlRect rect(pr.getX() + 10, y, pr.getWidth() - 20, lineHeight);
            const Table& laidOut = *table;
            d->setForegroundColor(kBlack);
            if (row.title) {
                // The position of the next row is taken from this rectangle's bottom, so making it
                // taller also pushes down what follows.
                rect.setHeight(rect.getHeight() + quarter);
                d->fillRectWithColor(rect, kWhite);
                d->drawText(marlString(L" ") + table->title, rect, AlignLeft, 1, 1);
                d->drawRectWithColor(rect, kOutline);
            } else if (row.columnHeader) {
                rect.setHeight(rect.getHeight() + quarter);
                d->fillRectWithColor(rect, marlColor(231, 231, 231));
                for (const Column& column : laidOut.columns)
                    if (!column.name.isEmpty())
                        drawCell(d, column.name, cellRect(column, rect), column.alignment);
                d->drawRectWithColor(rect, kOutline);
                // Grown again after the box is drawn, which leaves a quarter line of space between
                // the header and the first data row.
                rect.setHeight(rect.getHeight() + quarter);
            } else {
                // Data and totals rows print as plain text, without the shading, selection colour
                // and buttons of the screen.
                for (size_t k = 0; k < laidOut.columns.size(); ++k) {
                    const Column& column = laidOut.columns[k];
                    if (row.totals) {
                        if (column.totalled)
                            drawCell(d, marlString::fromDouble(column.total, 2), cellRect(column, rect),
                                     column.alignment);
                    } else if (k < row.values.size() && !row.values[k].isEmpty()) {
                        drawCell(d, row.values[k], cellRect(column, rect), column.alignment);
                    }
                }
            }
            // Reads the height the row ended up with, including any quarter lines added above.
            y = rect.getBottom();
        }
        // One blank line separates this section from the next.
        y += lineHeight;
    }
    printer->endDocument();
}
