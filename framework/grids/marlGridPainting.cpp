// How the grid draws itself and records the geometry that its mouse and keys rely on.
#include "marlGrid.h"

#include "marlColumnShares.h"
#include "marlDates.h"
#include "marlDrawable.h"
#include "marlFont.h"
#include "marlTheme.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

const marlColor kGridLine(128, 128, 128);
const marlColor kPageOutline(158, 158, 158);
const marlColor kBlack(0, 0, 0);
const marlColor kWhite(255, 255, 255);
constexpr int kRowHeaderWidth = 80;
constexpr int kEditorInset = 3;

template <typename Getter> marlColor themed(Getter getter) {
    marlColor color;
    getter(color);
    return color;
}

std::vector<marlString> captionLines(const marlString& caption) {
    std::vector<marlString> lines;
    caption.split(lines, L"<br>");
    if (lines.empty())
        lines.push_back(marlString());
    return lines;
}

// A caption's room in its header cell: a pixel of ink either side may pass its advance.
constexpr int kCaptionPadding = 2;
constexpr int kMostCaptionLines = 3;

// The lines a caption shows in a column `width` wide: its own lines, each one wider than the column
// broken between words, at most kMostCaptionLines of them; where a word or the rest has no room
// the line ends in "…" and `cut` is set. An action's caption is one text, as its cells show it.
std::vector<marlString> fittedCaption(marlDrawable* d, const marlGridColumn& column, int width, bool& cut) {
    cut = false;
    const int room = std::max(1, width - kCaptionPadding);
    std::vector<marlString> own;
    if (column.type == kGridAction)
        own.push_back(column.caption);
    else
        own = captionLines(column.caption);
    std::vector<marlString> lines;
    for (const marlString& line : own) {
        if (d->getTextWidth(line) <= room) {
            lines.push_back(line);
            continue;
        }
        std::vector<marlString> wrapped;
        d->wrapTextLines(line, wrapped, room);
        if (wrapped.empty())
            wrapped.push_back(line);
        lines.insert(lines.end(), wrapped.begin(), wrapped.end());
    }
    if (lines.size() > static_cast<size_t>(kMostCaptionLines)) {
        marlString rest = lines[kMostCaptionLines - 1];
        for (size_t i = kMostCaptionLines; i < lines.size(); ++i)
            rest += L" " + lines[i];
        lines.resize(kMostCaptionLines);
        lines.back() = rest;
    }
    for (marlString& line : lines) {
        line.trim();
        bool shortened = false;
        line = d->elideToWidth(line, room, AlignLeft, shortened);
        cut = cut || shortened;
    }
    return lines;
}

bool isFormattedType(int type) {
    return type == kGridMasked || type == kGridAmount || type == kGridDate || type == kGridConcealed ||
           type == kGridDecimal || type == kGridTime;
}

marlString withMargin(const marlString& value, int alignment) {
    if (alignment == AlignLeft)
        return marlString(L" ") + value;
    if (alignment == AlignRight)
        return value + L" ";
    return value;
}

// A column keeps this much of its own share when a formatted column takes room from it.
constexpr int kLeastTextColumn = 30;
// Room around a formatted value beside its margin: the column lines and a pixel of ink.
constexpr int kFormattedPadding = 6;

} // namespace

void marlGrid::focusGained(FocusEvent&) {
    repaint();
}

void marlGrid::focusLost(FocusEvent&) {
    repaint();
}

void marlGrid::paint(marlDrawable* d, const marlRect& b) {
    if (!d || !isPaintEnabled())
        return;
    if (!isVisible() || b.getWidth() <= 0 || b.getHeight() <= 0) {
        d->fillFaceRect(b);
        return;
    }
    // The fill colour covers the same pixels the face colour would.
    marlColor fill;
    getFillColor(fill);
    d->fillRectWithColor(b, fill);
    d->setFont(getDefaultFontName(), getDefaultFontSize(), 0, 0, 0);
    m_cellHits.clear();
    m_elidedCells.clear();
    m_headerBand = marlRect();
    m_pagerBand = marlRect();
    m_addButton = m_editButton = m_deleteButton = marlRect();
    for (marlRect& button : m_pagingButtons)
        button = marlRect();

    const int right = b.getX() + b.getWidth() - 1;
    const int bottom = b.getY() + b.getHeight() - 1;
    const int lineHeight = d->getTextHeight(L"M");
    const int rowHeaderWidth = m_rowHeaderShown ? kRowHeaderWidth : 0;
    m_rowHeight = std::min(std::max({lineHeight, 20, m_requestedRowHeight}), 100);
    const int titleHeight = m_title.isEmpty() ? 0 : std::max(lineHeight, 25);
    const marlRect titleBand(b.getX(), b.getY(), b.getWidth(), titleHeight);
    if (titleHeight > 0) {
        d->fillHeaderRect(titleBand);
        d->setForegroundColor(themed(getThemeHeaderTextColor));
        d->drawText(m_title, titleBand, 4, 1, 1);
    }
    if (m_columns.empty()) {
        d->drawBorder(b);
        return;
    }

    // Title-band buttons, from the right.
    const int size = std::min(titleHeight, 16);
    if (size > 0) {
        int x = right - 5 - size;
        const int y = b.getY() + (titleHeight - size) / 2;
        const marlColor face = themed(getThemeHeaderColor);
        auto place = [&](int shown, marlRect& rect, const wchar_t* letter) {
            if (!shown)
                return;
            rect = marlRect(x, y, size, size);
            d->drawWrappedText(rect, letter, 1, 0, 0, 0, marlString(), 0, face, kBlack, 0);
            x -= size + 2;
        };
        place(m_deleteRowButtonShown, m_deleteButton, L"X");
        place(m_editRowButtonShown, m_editButton, L"E");
        place(m_addRowButtonShown, m_addButton, L"+");
    }

    const int visibleCount = countVisibleColumns();
    if (visibleCount == 0)
        return;
    // The rows of a header of the captions' own lines measure the columns' values; the header
    // then takes the lines that the captions wrap to in their columns.
    int headerLines = 1;
    for (int c = 0; c < visibleCount; ++c)
        headerLines = std::max(headerLines, static_cast<int>(captionLines(m_columns[c].caption).size()));
    headerLines = std::min(headerLines, kMostCaptionLines);
    auto headerHeightOf = [lineHeight](int lines) { return lines * lineHeight + lineHeight / 2 + 5; };
    const int pagerHeight = m_pagerShown ? std::max(lineHeight, 25) : 0;
    m_pagerBand = m_pagerShown ? marlRect(b.getX(), bottom + 1 - pagerHeight, b.getWidth(), pagerHeight)
                               : marlRect(b.getX(), bottom, b.getWidth(), 0);
    m_pageSize =
        std::max(0, (b.getHeight() - pagerHeight - headerHeightOf(headerLines) - titleHeight) / m_rowHeight);

    // Column layout: each visible column its share, the last one the remainder; a column of dates
    // or amounts narrower than its values takes what it lacks from the columns of text.
    const int available = b.getWidth() - rowHeaderWidth;
    int total = 0;
    for (int c = 0; c < visibleCount; ++c)
        total += m_columns[c].width;
    // Each column's values are measured once a paint.
    std::vector<int> shares(static_cast<size_t>(visibleCount));
    std::vector<int> neededWidths(static_cast<size_t>(visibleCount));
    for (int c = 0; c < visibleCount; ++c) {
        shares[static_cast<size_t>(c)] = total > 0 ? m_columns[c].width * available / total : 0;
        neededWidths[static_cast<size_t>(c)] = neededWidth(d, m_columns[c], m_firstShownRow);
    }
    const std::vector<int> widths = shareColumnWidths(shares, neededWidths, kLeastTextColumn);
    int used = 0;
    for (int c = 0; c < visibleCount; ++c) {
        marlGridColumn& column = m_columns[c];
        column.left = b.getX() + rowHeaderWidth + used;
        column.pixelWidth = widths[static_cast<size_t>(c)];
        if (c == visibleCount - 1)
            column.pixelWidth = available - used;
        used += column.pixelWidth;
    }
    m_firstShownColumn = 0;
    m_lastShownColumn = visibleCount - 1;

    std::vector<std::vector<marlString>> captions(static_cast<size_t>(visibleCount));
    std::vector<char> captionCut(static_cast<size_t>(visibleCount), 0);
    headerLines = 1;
    for (int c = 0; c < visibleCount; ++c) {
        const int width = c == visibleCount - 1 ? right - m_columns[c].left : m_columns[c].pixelWidth;
        bool cut = false;
        captions[static_cast<size_t>(c)] = fittedCaption(d, m_columns[c], width, cut);
        captionCut[static_cast<size_t>(c)] = cut ? 1 : 0;
        headerLines = std::max(headerLines, static_cast<int>(captions[static_cast<size_t>(c)].size()));
    }
    const int headerHeight = headerHeightOf(headerLines);
    m_headerBand = marlRect(b.getX(), b.getY() + titleHeight, b.getWidth(), headerHeight);
    m_pageSize = std::max(0, (b.getHeight() - pagerHeight - headerHeight - titleHeight) / m_rowHeight);
    for (int c = 0; c < visibleCount; ++c) {
        const marlGridColumn& column = m_columns[c];
        const int width = c == visibleCount - 1 ? right - column.left : column.pixelWidth;
        const marlRect header(column.left, m_headerBand.getY(), width, headerHeight);
        paintHeaderCell(d, column, header, captions[static_cast<size_t>(c)], lineHeight);
        // Row -1: the pointer over a caption cut short shows the caption whole.
        if (captionCut[static_cast<size_t>(c)])
            m_elidedCells.push_back(CellHit{header, -1, c});
    }

    // The selection stays inside the rows and in view.
    const int64_t rowCount = sourceGetRowCount();
    if (m_selectedRow < 0)
        m_selectedRow = 0;
    if (m_selectedRow > rowCount - 1)
        m_selectedRow = rowCount - 1;
    if (m_selectedRow < m_firstShownRow)
        m_firstShownRow = m_selectedRow;
    if (m_firstShownRow < 0 || m_selectedRow > m_firstShownRow + m_pageSize - 1)
        m_firstShownRow = m_selectedRow - m_pageSize + 1;
    if (m_firstShownRow < 0)
        m_firstShownRow = 0;

    const bool hasRows = rowCount > 0;
    loadLookupNames(m_firstShownRow, std::min<int64_t>(rowCount, m_firstShownRow + m_pageSize) - 1);
    const int rowsTop = m_headerBand.getY() + headerHeight;
    m_lastShownRow = m_firstShownRow - 1;
    m_cellHits.reserve(static_cast<size_t>(m_pageSize) * static_cast<size_t>(visibleCount));
    const marlColor accentText = themed(getThemeAccentTextColor);
    const marlColor rowHeaderText = themed(getThemeForegroundColor);
    for (int i = 0; i < m_pageSize; ++i) {
        const int64_t r = m_firstShownRow + i;
        const int y = rowsTop + i * m_rowHeight;
        const bool isDataRow = r < rowCount;
        if (isDataRow) {
            if (m_rowHeaderShown) {
                const marlRect numberCell(b.getX(), y, kRowHeaderWidth, m_rowHeight);
                if (r == m_selectedRow) {
                    d->fillAccentRect(numberCell);
                    d->setForegroundColor(accentText);
                } else {
                    d->fillRectWithColor(numberCell, themed(getThemeBackgroundColor));
                    d->setForegroundColor(rowHeaderText);
                    d->drawBorder(numberCell);
                }
                d->drawText(marlString::fromInt64(r + 1), numberCell, 4, 1, 1);
            }
            m_lastShownRow = r;
        }
        for (int c = 0; c < visibleCount; ++c) {
            const marlGridColumn& column = m_columns[c];
            const int width = c == visibleCount - 1 ? right - column.left : column.pixelWidth;
            const marlRect cell(column.left, y, width, m_rowHeight);
            m_cellHits.push_back(CellHit{cell, r, c});
            if (isDataRow)
                paintCell(d, r, c, cell, hasRows, rowCount);
        }
        d->drawLineWithColor(b.getX(), y, right, y, kGridLine);
    }
    // The column lines end with the last whole row: below it a strip too low for a row would look
    // like a row cut off.
    const int endY = rowsTop + m_pageSize * m_rowHeight;
    for (int c = 0; c < visibleCount; ++c)
        d->drawLineWithColor(m_columns[c].left, m_headerBand.getY(), m_columns[c].left, endY, kGridLine);
    d->drawLineWithColor(b.getX(), endY, right, endY, kGridLine);
    d->drawRectWithColor(m_headerBand, kGridLine);
    if (m_pagerShown)
        paintPager(d, rowCount);
    d->drawBorder(b);
}

void marlGrid::paintHeaderCell(marlDrawable* d, const marlGridColumn& column, const marlRect& rect,
                               const std::vector<marlString>& lines, int lineHeight) {
    d->drawHeaderCell(rect);
    const int count = static_cast<int>(lines.size());
    d->setForegroundColor(themed(getGridTextColor));
    int y = rect.getY() + (rect.getHeight() - count * lineHeight) / 2;
    for (int i = 0; i < count; ++i, y += lineHeight)
        d->drawText(lines[i], marlRect(rect.getX(), y, rect.getWidth(), lineHeight), 4, 1, 1);
    if (!m_sortColumn.isEmpty() && column.name.equalsIgnoreCase(m_sortColumn)) {
        const int side = std::min({rect.getHeight(), rect.getWidth(), 20});
        const marlRect box(rect.getX(), rect.getY(), side, rect.getHeight());
        if (m_sortAscending)
            d->drawUpArrow(box, kBlack);
        else
            d->drawDownArrow(box, kBlack);
    }
}

void marlGrid::paintCell(marlDrawable* d, int64_t r, int c, const marlRect& rect, bool hasRows, int64_t) {
    marlGridColumn& column = m_columns[c];
    const bool focused = hasFocus() && hasRows && r == m_selectedRow && c == m_selectedColumn;
    const bool edited = focused && column.editable && sourceCanEditInPlace();
    const bool selectedRow = hasRows && r == m_selectedRow;
    if (selectedRow) {
        d->fillAccentRect(rect);
        d->setForegroundColor(themed(getThemeAccentTextColor));
        if (edited)
            d->drawButtonFrame(rect, 1, marlString(), 0);
    } else {
        marlColor text;
        getTextColor(text);
        d->setForegroundColor(text);
    }
    if (column.type == kGridAction) {
        if (sourceGetRowFlag(r) &&
            d->drawWrappedText(rect, column.caption, 1, 0, 0, 0, marlString(), 0, kBlack, kBlack, 1))
            m_elidedCells.push_back(CellHit{rect, -1, c});
        return;
    }
    // A text far wider than its cell is cut to a little more than the cell can show before it is
    // formatted, from the stored text where the source keeps it, so that it is never copied whole;
    // drawText then cuts it to what the cell shows.
    const bool cuttable = !focused && column.type != kGridImage && column.type != kGridCheckBox;
    const marlString* stored = cuttable && column.type != kGridLookup && column.type != kGridComputed
                                   ? sourcePeekCellValue(r, column.name)
                                   : nullptr;
    marlString value;
    const bool cut =
        stored != nullptr && marlDrawable::cutToLength(*stored, rect.getWidth(), column.alignment, value);
    if (!cut && !getValueByColumnName(r, column.name, value))
        return;
    if (column.type == kGridLookup)
        value = lookupText(column, value);
    marlString part;
    if (cuttable && !cut && marlDrawable::cutToLength(value, rect.getWidth(), column.alignment, part))
        value = std::move(part);
    switch (column.type) {
    case kGridImage: {
        marlRect placed;
        d->drawImage(value, rect, 1, placed, 4);
        return;
    }
    case kGridDate:
        value = storedDateText(value);
        break;
    case kGridTime:
        value = formatTimeForDisplay(value);
        break;
    case kGridMasked:
        value.applyMask(column.format);
        break;
    case kGridAmount:
    case kGridDecimal:
        value = amountForDisplay(value.toDouble(-1));
        break;
    case kGridQuantity:
        value = storedQuantityText(value);
        break;
    case kGridConcealed:
        value.assignRepeated(L'*', value.length());
        break;
    default:
        break;
    }
    if (!focused && !isFormattedType(column.type))
        value = withMargin(value, column.alignment);

    marlString shown = value;
    if (focused) {
        const int length = value.length();
        const int room = rect.getWidth() - d->getTextWidth(L" ");
        if (m_scrollToCaret && column.type != kGridCheckBox) {
            m_lastShownChar = std::min(m_lastShownChar, m_caret - 1);
            if (m_lastShownChar > 0 && m_lastShownChar < length) {
                int k = m_lastShownChar;
                while (k > 0 && d->getTextWidth(value.mid(k - 1, m_lastShownChar - k + 2)) <= room)
                    --k;
                m_firstShownChar = k;
            } else {
                m_firstShownChar = 0;
            }
            m_scrollToCaret = 0;
        }
        int first = 0;
        if (m_firstShownChar > 0 && m_firstShownChar < length) {
            first = m_firstShownChar;
            shown = value.mid(first, length - first);
        }
        int last = first - 1;
        for (int n = 1; n <= shown.length() && d->getTextWidth(shown.left(n)) <= room; ++n)
            last = first + n - 1;
        m_lastShownChar = last;
    }

    // A text wider than its cell is cut short with "…"; the pointer over it shows it whole.
    // (A letter's ink may pass its advance by a pixel.)
    if (!focused && !isFormattedType(column.type) && column.type != kGridCheckBox &&
        (!isEnabled() || !column.editable) &&
        d->getTextWidth(withMargin(shown, column.alignment)) > rect.getWidth() - 2) {
        bool elided = false;
        const int margins = column.alignment == AlignCentre ? 0 : d->getTextWidth(L"  ");
        marlString kept = shown;
        kept.trim();
        kept = d->elideToWidth(kept, rect.getWidth() - margins - 2, column.alignment, elided);
        // A text that fits without its own margin is drawn with the cell's alone.
        shown = elided ? withMargin(kept, column.alignment) : kept;
        if (elided)
            m_elidedCells.push_back(CellHit{rect, r, c});
    }
    if (!isEnabled()) {
        d->drawText(withMargin(shown, column.alignment), rect, column.alignment, 1, 1);
        return;
    }
    if (column.editable) {
        if (column.type == kGridTime) {
            d->drawWrappedText(rect, value, 1, 0, 0, 0, marlString(), 0, kBlack, kBlack, 1);
        } else if (column.type == kGridLookup) {
            d->drawDropDownField(rect, value, column.dropDownRect, 1, selectedRow ? 1 : 0);
        } else if (edited && column.type != kGridDate) {
            marlRect editor(rect.getX() + kEditorInset, rect.getY(), rect.getWidth() - 2 * kEditorInset,
                            rect.getHeight());
            drawCellEditor(d, editor, shown, m_caret, 1, column.type == kGridConcealed);
            d->drawButtonFrame(rect, 1, marlString(), 0);
        } else {
            d->drawText(withMargin(shown, column.alignment), rect, column.alignment, 1, 1);
        }
        return;
    }
    if (column.type == kGridCheckBox) {
        // The flag as stored, without the margin its text was given above.
        marlString flag = value;
        flag.trim();
        const int ticked = flag.equalsIgnoreCaseChars(L"Y") || flag.equalsIgnoreCaseChars(L"Yes") ||
                           flag.equalsIgnoreCaseChars(L"true");
        d->drawTickBox(rect, 1, ticked, 0, column.alignment, 1);
        return;
    }
    d->drawText(withMargin(shown, column.alignment), rect, column.alignment, 1, 1);
}

int marlGrid::neededWidth(marlDrawable* d, const marlGridColumn& column, int64_t first) {
    if (!isFormattedType(column.type) || column.type == kGridConcealed)
        return 0;
    // A date is as wide as the widest one; the other kinds as their widest value on the page.
    int widest = 0;
    if (column.type == kGridDate)
        widest = d->getTextWidth(formatDateForDisplay(marlString(L"20281228")));
    const int64_t last = std::min<int64_t>(sourceGetRowCount(), first + std::max(m_pageSize, 1)) - 1;
    for (int64_t r = std::max<int64_t>(first, 0); r <= last && column.type != kGridDate; ++r) {
        marlString value;
        if (!getValueByColumnName(r, column.name, value))
            continue;
        if (column.type == kGridTime)
            value = formatTimeForDisplay(value);
        else if (column.type == kGridMasked)
            value.applyMask(column.format);
        else
            value = marlString::fromDouble(value.toDouble(-1), 2);
        widest = std::max(widest, d->getTextWidth(value));
    }
    return widest > 0 ? widest + d->getTextWidth(L" ") + kFormattedPadding : 0;
}

marlString marlGrid::wholeCellText(int64_t row, int column) {
    if (column < 0 || column >= static_cast<int>(m_columns.size()))
        return marlString();
    const marlGridColumn& shown = m_columns[static_cast<size_t>(column)];
    if (row < 0) {
        marlString caption = shown.caption;
        caption.replace(L"<br>", L" ");
        return caption;
    }
    marlString value;
    if (!getValueByColumnName(row, shown.name, value))
        return marlString();
    if (shown.type == kGridLookup)
        value = lookupText(shown, value);
    value.trim();
    return value;
}

void marlGrid::drawCellEditor(marlDrawable* d, const marlRect& e, const marlString& text, int caret,
                              int focus, int) {
    d->fillRectWithColor(e, kWhite);
    d->setForegroundColor(kBlack);
    int caretX = e.getX();
    if (!text.isEmpty()) {
        if (m_wholeTextMark) {
            const int width = d->getTextWidth(text);
            if (width >= e.getWidth()) {
                d->fillAccentRect(e);
            } else {
                marlColor fill;
                getFillColor(fill);
                d->fillRectWithColor(e, fill);
                d->fillAccentRect(marlRect(e.getX(), e.getY(), width, e.getHeight()));
            }
            d->setForegroundColor(themed(getThemeAccentTextColor));
            d->drawText(text, e, 0, 1, 1);
        } else {
            d->drawText(text, e, 0, 1, 1);
            if (caret > m_firstShownChar)
                caretX = e.getX() + d->getTextWidth(text.left(caret - m_firstShownChar));
        }
    }
    if (focus) {
        marlColor border;
        getThemeFieldBorderColor(border, 0);
        const int x = std::min(caretX, e.getX() + e.getWidth() - 1);
        d->drawLineWithColor(x, e.getY(), x, e.getY() + e.getHeight(), border);
    }
}

void marlGrid::paintPager(marlDrawable* d, int64_t rowCount) {
    d->fillRectWithColor(m_pagerBand, themed(getGridLineColor));
    if (m_pageSize > 0 && rowCount > m_pageSize) {
        const int64_t wholeCount = sourceGetWholeRowCount();
        const int64_t pages = wholeCount / m_pageSize + (wholeCount % m_pageSize ? 1 : 0);
        const int64_t current = m_firstShownRow / m_pageSize + 1 + (m_firstShownRow % m_pageSize ? 1 : 0);
        const marlString pageCount = marlString::fromInt64(pages);
        const int numberWidth = d->getTextWidth(pageCount) + 20;
        const int height = m_pagerBand.getHeight() - 2;
        const int y = m_pagerBand.getY() + 1;
        const int limit = m_pagerBand.getX() + m_pagerBand.getWidth() - 1;
        const int buttonWidth = d->getTextWidth(L"|<") + 20;
        int x = m_pagerBand.getX() + 10;
        d->setForegroundColor(themed(getGridDarkColor));
        auto element = [&](const marlString& text, int width, int gap, bool outlined, marlRect* button) {
            const marlRect rect(x, y, width, height);
            if (x + width - 1 <= limit) {
                d->drawText(text, rect, 4, 1, 1);
                if (outlined)
                    d->drawRectWithColor(rect, kPageOutline);
                if (button)
                    *button = rect;
            }
            x += width + gap;
        };
        element(L"Page", d->getTextWidth(L"Page") + 20, 5, false, nullptr);
        element(marlString::fromInt64(current), numberWidth, 5, true, nullptr);
        element(L"of", d->getTextWidth(L"of") + 20, 5, false, nullptr);
        element(pageCount, numberWidth, 10, true, nullptr);
        const wchar_t* labels[] = {L"|<", L"<", L">", L">|"};
        for (int i = 0; i < 4; ++i)
            element(labels[i], buttonWidth, 5, false, &m_pagingButtons[i]);
    }
    if (m_pagerBand.getHeight() > 0)
        d->drawRectWithColor(m_pagerBand, kGridLine);
}
