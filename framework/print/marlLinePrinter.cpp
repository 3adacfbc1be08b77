/*
 * Lays out lines of cells on printed pages, on a printer that is held only from beginPrinting to
 * endPrinting. Header and footer lines are collected apart and drawn again by startPage on each
 * page, the footers upwards from the bottom, which sets the limit for the lines between. A body
 * line gathers in m_current, is split into rows by columnRows or wrappedRows where needed, and
 * goes row by row to printLineAt, which closes a full page and opens the next one only when a row
 * needs it. Measuring and drawing choose fonts in the same way, so heights computed beforehand
 * agree with what is drawn.
 */
#include "marlLinePrinter.h"

#include "marlDisplayFormat.h"
#include "marlDrawable.h"
#include "marlFont.h"
#include "marlReceiptLayout.h"
#include "marlTextWrap.h"

#include <algorithm>

namespace {

const marlColor kRuleGrey(158, 158, 158);

// Stands in for the cells' fonts on a line without cells, so that an empty line still has a
// height.
void selectDefaultFont(marlDrawable* d) {
    d->setFont(getDefaultFontName(), 9, 0, 0, 0);
}

// Measuring, wrapping and drawing all choose a cell's font here; choosing it differently in one of
// them would make rows overlap or words overrun their cells. An empty font name means the default
// face.
void selectItemFont(marlDrawable* d, const marlPrintItem& item) {
    d->setFont(item.fontName.isEmpty() ? getDefaultFontName() : item.fontName, item.fontSize, item.bold,
               item.italic, 0);
}

} // namespace

marlLinePrinter::marlLinePrinter() = default;

// Ends a job still in progress. The result is lost here, so a caller that must know whether the
// document was delivered calls endPrinting first; the second call then finds nothing to do.
marlLinePrinter::~marlLinePrinter() {
    endPrinting();
}

marlPrintItem marlLinePrinter::makeItem(const marlString& text, int widthPercent, int alignment,
                                        int valueKind, marlColor backgroundColor, marlColor textColor,
                                        const marlString& fontName, int fontSize, int bold, int italic,
                                        int boxed, int underlined) {
    marlPrintItem item;
    item.text = text;
    item.widthPercent = widthPercent;
    item.alignment = alignment;
    item.valueKind = valueKind;
    item.backgroundColor = backgroundColor;
    item.textColor = textColor;
    item.fontName = fontName;
    item.fontSize = fontSize;
    item.bold = bold;
    item.italic = italic;
    item.boxed = boxed;
    item.underlined = underlined;
    return item;
}

// Items go to the line pushed last, so a header line must exist before its items are added.
void marlLinePrinter::addHeaderLine(int boxed, int ruledBelow, int ruledThrough) {
    m_headerLines.push_back({boxed, ruledBelow, ruledThrough, {}});
}

void marlLinePrinter::addFooterLine(int boxed, int ruledBelow, int ruledThrough) {
    m_footerLines.push_back({boxed, ruledBelow, ruledThrough, {}});
}

void marlLinePrinter::addHeaderItem(const marlString& text, int widthPercent, int alignment, int valueKind,
                                    marlColor backgroundColor, marlColor textColor,
                                    const marlString& fontName, int fontSize, int bold, int italic, int boxed,
                                    int underlined) {
    // Without a line to hold it, the item is dropped silently.
    if (m_headerLines.empty())
        return;
    m_headerLines.back().items.push_back(makeItem(text, widthPercent, alignment, valueKind, backgroundColor,
                                                  textColor, fontName, fontSize, bold, italic, boxed,
                                                  underlined));
}

void marlLinePrinter::addFooterItem(const marlString& text, int widthPercent, int alignment, int valueKind,
                                    marlColor backgroundColor, marlColor textColor,
                                    const marlString& fontName, int fontSize, int bold, int italic, int boxed,
                                    int underlined) {
    if (m_footerLines.empty())
        return;
    m_footerLines.back().items.push_back(makeItem(text, widthPercent, alignment, valueKind, backgroundColor,
                                                  textColor, fontName, fontSize, bold, italic, boxed,
                                                  underlined));
}

// Cells may be gathered before a page or even a job exists; they wait in m_current until a print
// call consumes them.
void marlLinePrinter::addItem(const marlString& text, int widthPercent, int alignment, int valueKind,
                              marlColor backgroundColor, marlColor textColor, const marlString& fontName,
                              int fontSize, int bold, int italic, int boxed, int underlined) {
    m_current.items.push_back(makeItem(text, widthPercent, alignment, valueKind, backgroundColor, textColor,
                                       fontName, fontSize, bold, italic, boxed, underlined));
}

// Returns 1 and leaves the job alone when one is already running. On failure the printer is
// released and m_printing stays 0, so the other print calls do nothing. No page is started here:
// the first printed line does that.
int marlLinePrinter::beginPrinting() {
    if (m_printing)
        return 1;
    m_lastError = marlString();
    m_printer = std::make_unique<marlPrinter>();
    m_printer->setReceiptWidthFromRoles(true);
    // Without a title of its own, a report's is the first text of its header.
    m_printer->setDocumentTitle(m_title);
    // The loop runs to the end, but only the first text that is not blank is taken, because the
    // title is no longer empty after it.
    for (const marlPrintLine& line : m_headerLines)
        for (const marlPrintItem& item : line.items) {
            marlString text = item.text;
            if (!text.trim().isEmpty() && m_printer->getDocumentTitle().isEmpty())
                m_printer->setDocumentTitle(text);
        }
    m_cancelled = false;
    if (!m_printer->open(m_printerName)) {
        // The error and the cancel flag must be read before reset destroys the printer that holds
        // them.
        m_lastError = m_printer->getLastError();
        m_cancelled = m_printer->wasCancelled();
        m_printer.reset();
        return 0;
    }
    marlRect page;
    m_printer->getPageRect(page);
    // A PDF page has no unprintable border: the physical offsets are 0.
    const int wp = page.getWidth(), hp = page.getHeight();
    // A margin of 5 percent on each side, rounded down: a page of 1003 by 2000 pixels has margins
    // of 50 and 100 and a body of 903 by 1800.
    m_bodyArea = marlRect(wp * 5 / 100, hp * 5 / 100, wp - 2 * (wp * 5 / 100), hp - 2 * (hp * 5 / 100));
    if (!m_printer->startDocument()) {
        m_lastError = m_printer->getLastError();
        m_printer.reset();
        return 0;
    }
    m_currentY = 0;
    m_printing = 1;
    return 1;
}

// The widths and the padding are computed from the body's width, so this must follow
// beginPrinting. fitRollPage may still come later, since it changes only the body's top and
// height.
void marlLinePrinter::setColumns(const marlFittedColumns& columns) {
    const int width = m_bodyArea.getWidth();
    m_columns = std::make_unique<marlFittedColumns>(columns);
    m_textsBeside = columns.textsBeside(width);
    m_widths = columns.paperWidths(width, m_textsBeside);
    m_padding = columns.paperPadding(width, m_textsBeside);
}

// When the texts do not fit beside the figures, the line becomes two copies: one with just the
// cells that give way, and one with all cells but those texts blanked. Blanking instead of
// removing keeps each figure at its index and so in its column.
std::vector<marlPrintLine> marlLinePrinter::columnRows(const marlPrintLine& line) {
    if (m_textsBeside)
        return marlFittedColumns::captionRows(m_printer.get(), line, m_widths, m_padding);
    marlPrintLine texts = line, figures = line;
    texts.items.clear();
    // The box or rule of the line is left to the copy with the figures, so that the text rows
    // above it are not ruled as well.
    texts.boxed = texts.ruledBelow = texts.ruledThrough = 0;
    bool anyText = false, anyFigure = false;
    for (size_t i = 0; i < line.items.size(); ++i) {
        if (m_columns->givesWay(i)) {
            texts.items.push_back(line.items[i]);
            anyText = anyText || !line.items[i].text.isEmpty();
            figures.items[i].text = marlString();
        } else {
            anyFigure = anyFigure || !line.items[i].text.isEmpty();
        }
    }
    std::vector<marlPrintLine> rows;
    if (anyText) {
        // Texts that share the width by their weights while each longest word fits in its share;
        // otherwise one text to a row.
        int sum = 0;
        for (const marlPrintItem& item : texts.items)
            sum += item.widthPercent;
        bool share = sum > 0;
        for (const marlPrintItem& item : texts.items) {
            selectItemFont(m_printer.get(), item);
            // The product is taken in 64 bits against overflow. Weights of 30 and 20 on a body of
            // 900 pixels allow 540 and 360; a word of 400 in the second cell then puts each text
            // on a row of its own.
            share = share && marlReceiptLayout::widestWord(*m_printer, item.text) <=
                                 static_cast<long long>(item.widthPercent) * m_bodyArea.getWidth() / sum;
        }
        std::vector<marlPrintLine> groups;
        if (share) {
            groups.push_back(texts);
        } else {
            for (const marlPrintItem& item : texts.items) {
                if (item.text.isEmpty())
                    continue;
                marlPrintLine one = texts;
                one.items = {item};
                // Alone on its row the cell takes the full width: 100 of a sum of 100. This also
                // serves texts whose weights add up to 0.
                one.items.front().widthPercent = 100;
                groups.push_back(one);
            }
        }
        for (const marlPrintLine& group : groups)
            for (marlPrintLine& row : wrappedRows(group))
                rows.push_back(std::move(row));
    }
    // A line with texts only needs no row for figures, but one with no text at all still goes
    // through here, so that it keeps its place on the page.
    if (anyFigure || rows.empty())
        for (marlPrintLine& row :
             marlFittedColumns::captionRows(m_printer.get(), figures, m_widths, m_padding))
            rows.push_back(std::move(row));
    return rows;
}

// Without a job there is no device to measure on, and the result is 0. A line outside the columns
// counts as one row, which is how printLine prints it; printWrappedLine may take more.
int marlLinePrinter::measurePrintedHeight(const marlPrintLine& line) {
    if (!m_printing)
        return 0;
    if (!inColumns(line))
        return measureLineHeight(m_printer.get(), line.items);
    int height = 0;
    for (const marlPrintLine& row : columnRows(line))
        height += measureLineHeight(m_printer.get(), row.items);
    return height;
}

// The size check protects the use of one width per cell: a line with another number of cells is
// laid out by its own percentages.
bool marlLinePrinter::inColumns(const marlPrintLine& line) const {
    return m_columns && m_columns->holds(line) && m_widths.size() == line.items.size();
}

// A text row split off by columnRows usually has fewer cells than m_widths, so it is drawn by
// percentages across the body, while the row of figures keeps its columns.
int marlLinePrinter::drawLine(const marlPrintLine& line, int y) {
    const int x = m_bodyArea.getX(), width = m_bodyArea.getWidth();
    int height = 0;
    if (inColumns(line))
        marlFittedColumns::drawLine(m_printer.get(), y, x, width, line, &m_widths, height, nullptr,
                                    m_padding);
    else
        drawLineItems(m_printer.get(), y, x, width, line, height);
    return height;
}

// Has an effect only on a roll, before the first page is open: afterwards the header and footers
// already stand at places that depend on the page's length.
void marlLinePrinter::fitRollPage(int bodyHeight) {
    if (!m_printing || m_pageOpen || !m_printer->isRollPaper() || m_printer->pagesRunOn())
        return;
    int length = bodyHeight;
    for (const marlPrintLine& header : m_headerLines) {
        const std::vector<marlPrintLine> rows = inColumns(header) ? columnRows(header) : wrappedRows(header);
        length += static_cast<int>(rows.size()) * measureLineHeight(m_printer.get(), header.items);
    }
    // Footers count one row each, because startPage draws them without wrapping.
    for (const marlPrintLine& footer : m_footerLines)
        length += measureLineHeight(m_printer.get(), footer.items);
    marlRect page;
    m_printer->getPageRect(page);
    // The margin is a share of the width, since the length is what is being computed. With a width
    // of 600 and 1000 pixels of lines the margin is 30 and the request 1061; if granted exactly,
    // the body is 1001 high, and its limit of 30 + 1001 - 1 leaves just the 1000 needed.
    const int margin = page.getWidth() * 5 / 100;
    // A line must end above the body's last pixel row (see printLineAt).
    if (!m_printer->setPageLength(length + 1 + 2 * margin))
        return;
    // The length is read back from the printer, not assumed to be the one requested. The body's x
    // and width stay, which keeps the widths from setColumns valid.
    m_printer->getPageRect(page);
    m_bodyArea = marlRect(m_bodyArea.getX(), margin, m_bodyArea.getWidth(), page.getHeight() - 2 * margin);
}

void marlLinePrinter::beginLine(int boxed, int ruledBelow, int ruledThrough) {
    m_current.boxed = boxed;
    m_current.ruledBelow = ruledBelow;
    m_current.ruledThrough = ruledThrough;
    m_current.items.clear();
}

// The cells are cleared whether or not printing succeeds, so that a failed line is not printed
// again by endPrinting.
int marlLinePrinter::printLine() {
    int result = 1;
    if (m_printing && inColumns(m_current)) {
        const std::vector<marlPrintLine> rows = columnRows(m_current);
        // The rows' total decides whether to change the page first. With the body's top at 50, the
        // limit at 1000, the position at 980 and rows of 40 in all, 1020 passes the limit and 950
        // can hold 40, so the page ends here. Rows too tall for the body start where they are and
        // break in printLineAt.
        int height = 0;
        for (const marlPrintLine& row : rows)
            height += measureLineHeight(m_printer.get(), row.items);
        // A row's text and its figures on one page.
        if (m_pageOpen && rows.size() > 1 && m_currentY + height > m_bottomLimit &&
            m_bottomLimit - m_bodyArea.getY() >= height) {
            m_printer->endPage();
            m_pageOpen = 0;
        }
        for (const marlPrintLine& row : rows) {
            result = printLineAt(row);
            if (!result)
                break;
        }
    } else {
        result = printLineAt(m_current);
    }
    m_current.items.clear();
    return result;
}

int marlLinePrinter::printWrappedLine() {
    if (!m_printing) {
        // Cleared without a job too, or these cells would turn up in the next line.
        m_current.items.clear();
        return 0;
    }
    int result = 1;
    for (const marlPrintLine& line : wrappedRows(m_current)) {
        result = printLineAt(line);
        if (!result)
            break;
    }
    m_current.items.clear();
    return result;
}

std::vector<marlPrintLine> marlLinePrinter::wrappedRows(const marlPrintLine& current) {
    int sum = 0;
    for (const marlPrintItem& item : current.items)
        sum += item.widthPercent;
    // Each cell's lines, as wide as drawLineItems makes the cell.
    std::vector<std::vector<marlString>> cells;
    // At least one row, so that a line without cells comes back as one empty row and is still
    // printed.
    size_t count = 1;
    for (const marlPrintItem& item : current.items) {
        std::vector<marlString> lines{item.text};
        // Texts wrap (no kind, or the text kind); a figure, a date or a flag stays as it is.
        if (sum > 0 && (item.valueKind == 0 || item.valueKind == 1) && !item.text.isEmpty()) {
            // The text is measured on the printer, so the cell's font must be selected before
            // wrapping.
            selectItemFont(m_printer.get(), item);
            const int width =
                static_cast<int>(static_cast<long long>(item.widthPercent) * m_bodyArea.getWidth() / sum);
            lines = wrapToWidth(*m_printer, item.text, width);
        }
        count = std::max(count, lines.size());
        cells.push_back(std::move(lines));
    }
    std::vector<marlPrintLine> rows;
    // Cells of three lines and one line give three rows, with the second cell empty on the last
    // two. Each row is a copy of the line, so colours, fonts and rules repeat on it.
    for (size_t row = 0; row < count; ++row) {
        marlPrintLine line = current;
        for (size_t i = 0; i < line.items.size(); ++i)
            line.items[i].text = row < cells[i].size() ? cells[i][row] : marlString();
        rows.push_back(std::move(line));
    }
    return rows;
}

// Replaces whatever was gathered in m_current; the line has no cells and takes the height of the
// default font.
int marlLinePrinter::printBlankLine() {
    beginLine(0, 0, 0);
    return printLineAt(m_current);
}

// Needs m_bodyArea to be final. It leaves m_currentY under the header and m_bottomLimit above the
// footers, the two values printLineAt works between.
bool marlLinePrinter::startPage() {
    if (!m_printer->startPage())
        return false;
    m_pageOpen = 1;
    const int x = m_bodyArea.getX(), width = m_bodyArea.getWidth();
    int y = m_bodyArea.getY();
    for (const marlPrintLine& header : m_headerLines) {
        if (!inColumns(header)) {
            for (const marlPrintLine& row : wrappedRows(header))
                y += drawLine(row, y);
            continue;
        }
        for (const marlPrintLine& row : columnRows(header))
            y += drawLine(row, y);
    }
    m_bottomLimit = m_bodyArea.getY() + m_bodyArea.getHeight() - 1;
    // Backwards, so that the footer added last stands lowest. A body from 50 with a height of 900
    // gives a limit of 949; a last footer of 30 is drawn at 919, one of 20 before it at 899, and
    // 899 is the limit left for lines.
    for (auto it = m_footerLines.rbegin(); it != m_footerLines.rend(); ++it) {
        const int height = measureLineHeight(m_printer.get(), it->items);
        int drawn = 0;
        drawLineItems(m_printer.get(), m_bottomLimit - height, x, width, *it, drawn);
        m_bottomLimit -= height;
    }
    m_currentY = y;
    return true;
}

// A line that ends exactly on the limit still fits. A new page is opened only for a line that
// needs it, so a full last page is not followed by an empty one. After a page change the height is
// not tested again: a line taller than the page is drawn once instead of starting pages without
// end.
int marlLinePrinter::printLineAt(const marlPrintLine& line) {
    if (!m_printing)
        return 0;
    if (m_pageOpen) {
        const int height = measureLineHeight(m_printer.get(), line.items);
        if (m_currentY + height > m_bottomLimit) {
            m_printer->endPage();
            m_pageOpen = 0;
        }
    }
    if (!m_pageOpen && !startPage())
        return 0;
    m_currentY += drawLine(line, m_currentY);
    return 1;
}

// With nothing printing it returns 1, so it can be called repeatedly.
int marlLinePrinter::endPrinting() {
    int result = 1;
    if (m_printing && m_pageOpen) {
        // Cells still waiting are printed while the page is open; the page must then be closed
        // before the document ends.
        if (!m_current.items.empty())
            printLine();
        m_printer->endPage();
    }
    if (m_printing) {
        // The job only counts once the spooler or the file has all of it.
        if (!m_printer->endDocument()) {
            m_lastError = m_printer->getLastError();
            result = 0;
        }
        m_printer.reset();
    }
    m_printing = 0;
    m_pageOpen = 0;
    return result;
}

// The height of a single row, that of its tallest font. The texts themselves are not looked at, so
// wrapping has to be done before.
int marlLinePrinter::measureLineHeight(marlDrawable* d, const std::vector<marlPrintItem>& items) {
    if (items.empty()) {
        selectDefaultFont(d);
        return d->getTextHeight(L"Ay");
    }
    int height = 0;
    for (const marlPrintItem& item : items) {
        selectItemFont(d, item);
        height = std::max(height, d->getTextHeight(L"Ay"));
    }
    return height;
}

void marlLinePrinter::drawLineItems(marlDrawable* d, int y, int x, int width, const marlPrintLine& line,
                                    int& height) {
    int lineHeight = 0;
    if (line.items.empty()) {
        selectDefaultFont(d);
        lineHeight = d->getTextHeight(L"Ay");
    } else {
        int sum = 0;
        for (const marlPrintItem& item : line.items)
            sum += item.widthPercent;
        if (sum == 0) {
            // No widths can be given to the cells: the line keeps its height and shows nothing.
            height = measureLineHeight(d, line.items);
            return;
        }
        int runningX = x;
        for (const marlPrintItem& item : line.items) {
            selectItemFont(d, item);
            const int h = d->getTextHeight(L"Ay");
            lineHeight = std::max(lineHeight, h);
            // The weights need not add up to 100, since each is divided by their sum. Three equal
            // weights on a width of 100 give cells of 33, and the last pixel stays unused.
            const int cellWidth = static_cast<int>(static_cast<long long>(item.widthPercent) * width / sum);
            // A cell is as tall as its own font, not as the line: beside a larger font its
            // background and rules end higher up.
            const marlRect cell(runningX, y, cellWidth, h);
            // The background goes first, as it would cover the text and the rules.
            d->fillRectWithColor(cell, item.backgroundColor);
            d->setForegroundColor(item.textColor);
            if (!item.text.isEmpty())
                d->drawText(formatValueForDisplay(item.text, item.valueKind, L"", 0, 2), cell, item.alignment,
                            1, 1);
            drawItemRules(d, cell, item);
            runningX += cellWidth;
        }
    }
    drawLineRules(d, x, y, width, lineHeight, line);
    height = lineHeight;
}

// A box takes the place of the underline when both are set.
void marlLinePrinter::drawItemRules(marlDrawable* d, const marlRect& cell, const marlPrintItem& item) {
    if (item.boxed)
        d->drawRectWithColor(cell, kRuleGrey);
    else if (item.underlined)
        d->drawLineWithColor(cell.getX(), cell.getBottom(), cell.getRight() + 1, cell.getBottom(), kRuleGrey);
}

// One rule at most is drawn: the box goes before the rule below, and that before the rule through
// the middle.
void marlLinePrinter::drawLineRules(marlDrawable* d, int x, int y, int width, int lineHeight,
                                    const marlPrintLine& line) {
    if (line.boxed)
        d->drawRectWithColor(marlRect(x, y, width, lineHeight), kRuleGrey);
    else if (line.ruledBelow)
        d->drawLineWithColor(x, y + lineHeight, x + width, y + lineHeight, kRuleGrey);
    else if (line.ruledThrough)
        d->drawLineWithColor(x, y + lineHeight / 2, x + width, y + lineHeight / 2, kRuleGrey);
}
