#include "marlReceiptLayout.h"

#include "marlDrawable.h"
#include "marlPrinterRecord.h"
#include "marlTextWrap.h"

#include <algorithm>

namespace {

const marlColor kBlack(0, 0, 0);
const marlColor kWhite(255, 255, 255);
const marlColor kBand(53, 102, 151);
// The header steps down from the first size to the last, the size of a receipt printer's small font.
constexpr int kLargestHeaderSize = 18;
constexpr int kSmallestHeaderSize = 6;

// The rows one under the other from `top` on a strip cut into pages: each page shows what of the
// strip falls on it, a row across a page's foot drawn on both pages, so that the paper shows no
// break. A row's text may reach a little past its height: its neighbours' pages draw it too.
bool printStrip(marlPrinter& printer, int top, const std::vector<marlReceiptLayout::Row>& rows) {
    marlRect page;
    printer.getPageRect(page);
    const int length = page.getHeight();
    int end = top;
    for (const marlReceiptLayout::Row& row : rows)
        end += row.height;
    for (int pageTop = 0; pageTop == 0 || pageTop < end; pageTop += length) {
        if (!printer.startPage())
            return false;
        int y = top;
        for (const marlReceiptLayout::Row& row : rows) {
            if (row.draw && y - row.height < pageTop + length && y + 2 * row.height > pageTop)
                row.draw(&printer, y - pageTop);
            y += row.height;
        }
        if (!printer.endPage())
            return false;
    }
    return true;
}

} // namespace

bool marlReceiptLayout::open(const marlPrinterRecord& settings, const marlString& title,
                             bool askWhenMissing) {
    m_lastError = marlString();
    m_rows.clear();
    m_printer.setAskWhenMissing(askWhenMissing);
    m_printer.setWaitForCompletion(true);
    m_printer.setReceiptWidth(settings.paperWidth);
    m_printer.setDocumentTitle(title);
    if (!m_printer.open(settings.printerName)) {
        m_lastError = m_printer.wasCancelled() ? marlString() : m_printer.getLastError();
        return false;
    }
    if (!m_printer.getPrintableRect(
            m_printable, static_cast<int>(settings.marginLeft), static_cast<int>(settings.marginTop),
            static_cast<int>(settings.marginRight), static_cast<int>(settings.marginBottom)) ||
        !m_printer.startDocument()) {
        m_lastError = m_printer.getLastError();
        return false;
    }
    m_printer.setForegroundColor(kBlack);
    m_area = m_printer.receiptArea(m_printable);
    m_fontName = settings.fontName;
    m_fontSize = std::max(1, static_cast<int>(settings.fontSize));
    bodyFont(true);
    m_lineHeight = m_printer.getTextHeight(L"Ay");
    // At least one character between a label and its value, whatever the rounding to pixels.
    m_gap = m_printer.getTextWidth(L"0") + 1;
    return true;
}

void marlReceiptLayout::bodyFont(bool bold) {
    m_printer.setFont(m_fontName, m_fontSize, bold ? 1 : 0, 0, 0);
}

void marlReceiptLayout::addHeaderLines(const std::vector<std::pair<marlString, int>>& lines) {
    headerRows(m_printer, m_area, m_fontName, m_fontSize, lines, m_rows);
    m_rows.pop_back();
}

void marlReceiptLayout::textRows(const marlString& text, int x, int room, int align, bool bold) {
    bodyFont(bold);
    const int h = m_lineHeight;
    for (const marlString& piece : wrapToWidth(m_printer, text, room))
        m_rows.push_back({h, [=, fontName = m_fontName, size = m_fontSize](marlDrawable* d, int y) {
                              // Every row selects its font, since a page may begin with any of them.
                              d->setFont(fontName, size, bold ? 1 : 0, 0, 0);
                              d->setForegroundColor(kBlack);
                              d->drawText(piece, marlRect(x, y, std::max(room, 0), h), align, 1, 1);
                          }});
}

void marlReceiptLayout::addText(const marlString& text, int align, bool bold) {
    textRows(text, m_area.getX(), m_area.getWidth(), align, bold);
}

void marlReceiptLayout::addBand(const marlString& text) {
    bodyFont(true);
    const marlRect r = m_area;
    const int h = m_lineHeight;
    const int inset = m_gap;
    for (const marlString& piece : wrapToWidth(m_printer, text, r.getWidth() - 2 * inset))
        m_rows.push_back({h, [=, fontName = m_fontName, size = m_fontSize](marlDrawable* d, int y) {
                              d->fillRectWithColor(marlRect(r.getX(), y, r.getWidth(), h), kBand);
                              d->setFont(fontName, size, 1, 0, 0);
                              d->setForegroundColor(kWhite);
                              d->drawText(piece, marlRect(r.getX() + inset, y, r.getWidth() - 2 * inset, h),
                                          AlignCentre, 1, 1);
                              d->setForegroundColor(kBlack);
                          }});
}

void marlReceiptLayout::addBlank() {
    m_rows.push_back({m_lineHeight, {}});
}

void marlReceiptLayout::addRule() {
    m_rows.push_back(ruleRow(m_area, m_lineHeight));
}

void marlReceiptLayout::addField(const marlString& label, const marlString& value) {
    const int width = m_area.getWidth();
    bodyFont(true);
    const int labelWidth = m_printer.getTextWidth(label);
    bodyFont(false);
    const int valueWidth = m_printer.getTextWidth(value);
    if (labelWidth + m_gap + valueWidth <= width) {
        const marlRect r = m_area;
        const int h = m_lineHeight;
        m_rows.push_back({h, [=, fontName = m_fontName, size = m_fontSize](marlDrawable* d, int y) {
                              d->setForegroundColor(kBlack);
                              d->setFont(fontName, size, 1, 0, 0);
                              d->drawText(label, marlRect(r.getX(), y, width, h), AlignLeft, 1, 1);
                              d->setFont(fontName, size, 0, 0, 0);
                              d->drawText(value, marlRect(r.getX(), y, width, h), AlignRight, 1, 1);
                          }});
        return;
    }
    addText(label, AlignLeft, true);
    if (!value.isEmpty())
        addText(value, AlignRight, false);
}

void marlReceiptLayout::addNote(const marlString& label, const marlString& note) {
    bodyFont(true);
    const int indent = m_printer.getTextWidth(label) + m_gap;
    const int room = m_area.getWidth() - indent;
    bodyFont(false);
    if (room <= 0 || widestWord(m_printer, note) > room) {
        addText(label, AlignLeft, true);
        addText(note, AlignLeft, false);
        return;
    }
    const size_t first = m_rows.size();
    textRows(note.isEmpty() ? marlString(L" ") : note, m_area.getX() + indent, room, AlignLeft, false);
    // The label on the note's first row.
    const marlRect r = m_area;
    const int h = m_lineHeight;
    m_rows[first].draw = [=, draw = m_rows[first].draw, fontName = m_fontName,
                          size = m_fontSize](marlDrawable* d, int y) {
        d->setForegroundColor(kBlack);
        d->setFont(fontName, size, 1, 0, 0);
        d->drawText(label, marlRect(r.getX(), y, indent, h), AlignLeft, 1, 1);
        draw(d, y);
    };
}

void marlReceiptLayout::addTable(const std::vector<std::vector<marlString>>& table) {
    bodyFont(true);
    const marlRect r = m_area;
    const int width = r.getWidth();
    std::vector<int> columns;
    for (const std::vector<marlString>& row : table)
        for (size_t i = 1; i < row.size(); ++i) {
            if (columns.size() < i)
                columns.resize(i, 0);
            columns[i - 1] = std::max(columns[i - 1], m_printer.getTextWidth(row[i]));
        }
    // Each figure's column, from the right, and where the text's room ends.
    std::vector<int> rights;
    int x = r.getX() + width;
    for (auto it = columns.rbegin(); it != columns.rend(); ++it) {
        rights.insert(rights.begin(), x);
        x -= *it + m_gap;
    }
    const int textRoom = x - r.getX();
    bool stacked = textRoom <= 0;
    for (size_t i = 0; i < table.size() && !stacked; ++i)
        stacked = !table[i].empty() && widestWord(m_printer, table[i][0]) > textRoom;
    const int h = m_lineHeight;
    for (const std::vector<marlString>& row : table) {
        if (row.empty()) {
            addRule();
            continue;
        }
        // The text's leading blanks indent each of its rows.
        const std::wstring& whole = row[0].str();
        const size_t blanks = std::min(whole.find_first_not_of(L' '), whole.size());
        const int indent = m_printer.getTextWidth(marlString(whole.substr(0, blanks)));
        const std::vector<marlString> pieces = wrapToWidth(
            m_printer, marlString(whole.substr(blanks)), std::max((stacked ? width : textRoom) - indent, 1));
        std::vector<marlString> figures(row.begin() + 1, row.end());
        bool figuresShown = false;
        for (const marlString& figure : figures)
            figuresShown = figuresShown || !figure.isEmpty();
        const size_t count = pieces.size() + (stacked && figuresShown ? 1 : 0);
        for (size_t k = 0; k < count; ++k) {
            const marlString piece = k < pieces.size() ? pieces[k] : marlString();
            const bool withFigures = stacked ? k + 1 == count && figuresShown : k == 0;
            m_rows.push_back(
                {h, [=, fontName = m_fontName, size = m_fontSize](marlDrawable* d, int y) {
                     d->setForegroundColor(kBlack);
                     d->setFont(fontName, size, 1, 0, 0);
                     d->drawText(piece, marlRect(r.getX() + indent, y, width - indent, h), AlignLeft, 1, 1);
                     if (!withFigures)
                         return;
                     for (size_t i = 0; i < figures.size() && i < rights.size(); ++i) {
                         const int w = columns[i];
                         d->drawText(figures[i], marlRect(rights[i] - w, y, w, h), AlignRight, 1, 1);
                     }
                 }});
        }
    }
}

int marlReceiptLayout::print() {
    marlRect r = m_area;
    const int firstOffset = firstRowOffset(m_printer, m_lineHeight);
    fitPageToRows(m_printer, m_printable, r, firstOffset, m_rows);
    if (!printRows(m_printer, r, firstOffset, m_rows)) {
        m_lastError = m_printer.getLastError().isEmpty() ? marlString(L"The page cannot be printed.")
                                                         : m_printer.getLastError();
        m_printer.abortDocument();
        return 0;
    }
    if (!m_printer.endDocument()) {
        m_lastError = m_printer.getLastError();
        return 0;
    }
    return 1;
}

// Puts the rows on pages from the top of the printable rectangle, the first page's `firstOffset`
// lower. A strip begins at its top margin: the paper between the cutter and the print head is
// blank already. False when a page cannot be started or ended.
bool marlReceiptLayout::printRows(marlPrinter& printer, const marlRect& r, int firstOffset,
                                  const std::vector<Row>& rows) {
    if (printer.pagesRunOn())
        return printStrip(printer, r.getY(), rows);
    if (!printer.startPage())
        return false;
    int y = r.getY() + firstOffset;
    bool pageHasRows = false;
    for (const Row& row : rows) {
        if (pageHasRows && y + row.height - 1 > r.getBottom()) {
            if (!printer.endPage() || !printer.startPage())
                return false;
            y = r.getY() + firstOffset;
            pageHasRows = false;
        }
        if (row.draw)
            row.draw(&printer, y);
        y += row.height;
        pageHasRows = true;
    }
    return printer.endPage() != 0;
}

// On receipt paper the first row stands at the top margin, which is blank paper already; on a
// sheet a line lower.
int marlReceiptLayout::firstRowOffset(const marlPrinter& printer, int lineHeight) {
    return printer.isRollPaper() ? 0 : lineHeight;
}

// On a roll with a driver the page becomes as long as the rows, its bottom margin below the last
// of them, and the area `r` reaches down to that margin.
void marlReceiptLayout::fitPageToRows(marlPrinter& printer, const marlRect& printable, marlRect& r,
                                      int firstOffset, const std::vector<Row>& rows) {
    marlRect page;
    printer.getPageRect(page);
    const int bottomMargin = page.getHeight() - (printable.getY() + printable.getHeight());
    int length = r.getY() + firstOffset + bottomMargin;
    for (const Row& row : rows)
        length += row.height;
    if (!printer.setPageLength(length))
        return;
    printer.getPageRect(page);
    r = marlRect(r.getX(), r.getY(), r.getWidth(), page.getHeight() - bottomMargin - r.getY());
    printer.setForegroundColor(kBlack);
}

marlReceiptLayout::Row marlReceiptLayout::ruleRow(const marlRect& r, int h) {
    return {h, [r](marlDrawable* d, int y) {
                d->setForegroundColor(kBlack);
                d->drawLine(r.getX(), y, r.getX() + r.getWidth(), y);
            }};
}

// The header steps down until its longest line fits, to the smallest size at most. A line too
// long even at that size wraps between words, at the body's size where that is smaller; the
// other lines decide the header's size. A blank row of the header's size follows it.
void marlReceiptLayout::headerRows(marlPrinter& printer, const marlRect& r, const marlString& fontName,
                                   int fontSize, const std::vector<std::pair<marlString, int>>& lines,
                                   std::vector<Row>& rows) {
    const int width = r.getWidth();
    const int smallest = std::max(1, std::min(kSmallestHeaderSize, fontSize));
    auto widthAt = [&](int size, const marlString& text) {
        printer.setFont(fontName, size, 1, 0, 0);
        return printer.getTextWidth(text);
    };
    std::vector<bool> fits;
    for (const auto& line : lines)
        fits.push_back(widthAt(smallest, line.first) <= width);
    int headerSize = std::max(kLargestHeaderSize, smallest);
    for (bool smaller = true; smaller && headerSize > smallest;) {
        smaller = false;
        for (size_t i = 0; i < lines.size() && !smaller; ++i)
            smaller = fits[i] && widthAt(headerSize, lines[i].first) > width;
        if (smaller)
            --headerSize;
    }
    for (size_t i = 0; i < lines.size(); ++i) {
        const int size = fits[i] ? headerSize : std::min(headerSize, fontSize);
        printer.setFont(fontName, size, 1, 0, 0);
        const int lineH = printer.getTextHeight(L"Ay");
        for (const marlString& piece : wrapToWidth(printer, lines[i].first, width))
            rows.push_back(
                {lineH, [r, lineH, piece, style = lines[i].second, fontName, size](marlDrawable* d, int y) {
                     d->setFont(fontName, size, 1, 0, 0);
                     d->drawText(piece, marlRect(r.getX(), y, r.getWidth(), lineH), style, 1, 1);
                 }});
    }
    printer.setFont(fontName, headerSize, 1, 0, 0);
    rows.push_back({printer.getTextHeight(L"Ay"), {}});
}

int marlReceiptLayout::widestWord(marlDrawable& d, const marlString& text) {
    const std::wstring& all = text.str();
    int widest = 0;
    for (size_t at = 0; at < all.size();) {
        size_t end = all.find_first_of(L" \r\n", at);
        if (end == std::wstring::npos)
            end = all.size();
        if (end > at)
            widest = std::max(widest, d.getTextWidth(marlString(all.substr(at, end - at))));
        at = end + 1;
    }
    return widest;
}
