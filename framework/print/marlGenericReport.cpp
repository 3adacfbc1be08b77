/*
 * Prints rows one at a time, opening the print job and each page only when a row needs them.
 * printRow drives this: startDocument and beginPage return at once when their work is done,
 * layOutColumns turns weights into pixel spans, and a row that no longer fits closes the page and
 * begins the next. A page's frame is drawn when it closes, from the texts held then. Columns must
 * be added before their values, as setCellValue finds them by caption.
 */
#include "marlGenericReport.h"

#include "marlDictionary.h"
#include "marlDrawable.h"
#include "marlFont.h"
#include "marlPrinterRecord.h"

namespace {

const marlColor kBlack(0, 0, 0);

// A rectangle L high (or the given height) at x, y.
marlRect band(int x, int y, int width, int height) {
    return marlRect(x, y, width, height);
}

} // namespace

marlGenericReport::marlGenericReport() {
    setClassName(marlString(L"marlGenericReport"));
}

marlGenericReport::~marlGenericReport() {
    reset();
}

void marlGenericReport::paint(marlDrawable* drawable, const marlRect& content) {
    if (!drawable)
        return;
    drawable->fillFaceRect(content);
    drawable->setFont(getDefaultFontName(), getDefaultFontSize(), 1, 0, 0);
}

// Only the title is translated; it also names the print job, for which it must be set before the
// first row.
void marlGenericReport::setHeaderTexts(const marlString& top, const marlString& title,
                                       const marlString& bottom) {
    m_topText = top;
    m_titleText = translateLabel(title);
    m_bottomText = bottom;
}

void marlGenericReport::setNumberedText(int n, const marlString& text) {
    if (n >= 1 && n <= 4)
        m_infoTexts[n - 1] = text;
}

void marlGenericReport::addItem(const marlString& caption, int widthPercent, int alignment) {
    marlGenericReportItem item;
    item.caption = caption;
    item.widthPercent = widthPercent;
    item.alignment = alignment;
    m_items.push_back(item);
}

// The first column with this caption takes the value; an unknown caption is ignored. Values stay
// after printRow, so a cell not set again repeats its text in the next row.
void marlGenericReport::setCellValue(const marlString& caption, const marlString& value) {
    for (size_t i = 0; i < m_items.size(); ++i) {
        if (!m_items[i].caption.equalsIgnoreCase(caption))
            continue;
        if (m_cellValues.size() < m_items.size())
            m_cellValues.resize(m_items.size(), marlString(L" "));
        m_cellValues[i] = value;
        return;
    }
}

int marlGenericReport::startDocument() {
    if (m_printing)
        return 1;
    if (m_cancelled)
        return 0;
    m_printer.setDocumentTitle(m_titleText);
    // A failure to open or to start the job stops all further rows until reset.
    if (!m_printer.open(marlString()) || !m_printer.startDocument()) {
        m_cancelled = 1;
        return 0;
    }
    m_printing = 1;
    m_pageNumber = 1;
    return 1;
}

int marlGenericReport::beginPage() {
    if (!m_printing)
        return 0;
    if (m_pageOpen)
        return 1;
    if (!m_printer.startPage())
        return 0;
    marlPrinterRecord settings;
    loadReportPrinterSettings(settings);
    m_printer.getPrintableRect(m_printable, static_cast<int>(settings.marginLeft),
                               static_cast<int>(settings.marginTop), static_cast<int>(settings.marginRight),
                               static_cast<int>(settings.marginBottom));
    m_printer.setFont(getDefaultFontName(), getDefaultFontSize(), 0, 0, 0);
    // Measured in the font just set, as all bands depend on it. With L at 20 and a printable area
    // from 0 to 999 down the page, the title band starts at 139, the captions at 178, the rows at
    // 217 and the ruled line at 879.
    const int L = m_printer.getTextHeight(marlString(L"Ag")) + 4;
    m_lineHeight = L;
    const marlRect& R = m_printable;
    m_topLine = band(R.getX(), R.getY() + L, R.getWidth(), L);
    int y = m_topLine.getBottom() + 1;
    for (marlRect& line : m_infoLines) {
        line = band(R.getX(), y, R.getWidth() / 2, L);
        y = line.getBottom() + 1;
    }
    m_titleBand = band(R.getX(), m_infoLines[3].getBottom() + L, R.getWidth(), 2 * L);
    m_captionRow = band(R.getX(), m_titleBand.getBottom(), R.getWidth(), L);
    m_pageNumberLine = band(R.getX(), R.getBottom() - 2 * L, R.getWidth(), L);
    m_bottomLine = band(R.getX(), m_pageNumberLine.getY() - 2 * L, R.getWidth(), L);
    m_ruledLine = band(R.getX(), m_bottomLine.getY() - 2 * L, R.getWidth(), L);
    m_y = m_captionRow.getBottom() + L;
    m_pageOpen = 1;
    m_columnsLaidOut = 0;
    return 1;
}

// Weights count against their sum, not against 100: 2, 1 and 1 over 400 pixels give 200, 100 and
// 100. A column without width gets a lastX one below its firstX, by which the drawing code skips
// it.
void marlGenericReport::layOutColumns() {
    long sum = 0;
    for (const marlGenericReportItem& item : m_items)
        sum += item.widthPercent;
    int x = m_printable.getX();
    for (marlGenericReportItem& item : m_items) {
        // Weights that add up to nothing give every column no width: nothing is printed.
        const int w =
            sum > 0
                ? static_cast<int>(static_cast<long long>(item.widthPercent) * m_printable.getWidth() / sum)
                : 0;
        item.firstX = x;
        item.lastX = x + w - 1;
        x += w;
    }
    m_columnsLaidOut = 1;
}

void marlGenericReport::printRow() {
    if (!startDocument() || !beginPage())
        return;
    if (!m_columnsLaidOut)
        layOutColumns();
    const int L = m_lineHeight;
    // Rows end at least 20 pixels above the ruled line. With L at 20 and that line at 879, rows
    // from 217 step by 19: the 33rd, at 825, fits, and the next, at 844, starts a new page.
    if (m_y + L - 1 > m_ruledLine.getY() - 20) {
        // The frame shows the current page number, so it comes before the increment and while the
        // page is open.
        drawPageFrame();
        m_printer.endPage();
        m_pageOpen = 0;
        ++m_pageNumber;
        if (!beginPage())
            return;
        layOutColumns();
    }
    m_printer.setForegroundColor(kBlack);
    for (size_t i = 0; i < m_cellValues.size() && i < m_items.size(); ++i) {
        const marlGenericReportItem& item = m_items[i];
        if (item.lastX < item.firstX)
            continue;
        m_printer.drawText(m_cellValues[i], marlRect(item.firstX, m_y, item.lastX - item.firstX + 1, L),
                           item.alignment, 1, 1);
    }
    m_y += L - 1;
}

void marlGenericReport::drawCentred(const marlString& text, const marlRect& rect) {
    m_printer.drawText(text, rect, AlignCentre, 1, 1);
}

void marlGenericReport::drawPageFrame() {
    if (!m_printing || !m_pageOpen)
        return;
    m_printer.setForegroundColor(kBlack);
    drawCentred(m_topText, m_topLine);
    for (int i = 0; i < 4; ++i)
        drawCentred(m_infoTexts[i], m_infoLines[i]);
    drawCentred(m_titleText, m_titleBand);
    for (const marlGenericReportItem& item : m_items)
        if (item.lastX >= item.firstX)
            m_printer.drawText(item.caption,
                               marlRect(item.firstX, m_captionRow.getY(), item.lastX - item.firstX + 1,
                                        m_captionRow.getHeight()),
                               item.alignment, 1, 1);
    drawCentred(marlString::fromInt(m_pageNumber), m_pageNumberLine);
    drawCentred(m_bottomText, m_bottomLine);
    for (const marlRect* rect : {&m_titleBand, &m_captionRow, &m_ruledLine}) {
        // A line leaves out its end point: the last column is rect's right.
        m_printer.drawLine(rect->getX(), rect->getY(), rect->getRight() + 1, rect->getY());
        m_printer.drawLine(rect->getX(), rect->getBottom(), rect->getRight() + 1, rect->getBottom());
    }
}

void marlGenericReport::endReport() {
    if (!m_printing)
        return;
    if (m_pageOpen) {
        drawPageFrame();
        m_printer.endPage();
        m_pageOpen = 0;
    }
    // A job that cannot be ended is aborted; either way it counts as over.
    if (!m_printer.endDocument())
        m_printer.abortDocument();
    m_printing = 0;
    m_columnsLaidOut = 0;
}

void marlGenericReport::reset() {
    // Must come first, as the last page's captions are drawn from m_items. The header texts stay
    // for the next report.
    endReport();
    m_items.clear();
    m_cellValues.clear();
    m_cancelled = 0;
}
