/*
 * Reads a report's rows from a query or takes them from the caller, keeps each as tagged text in a
 * row store, and shows them a page at a time on screen or prints them in fitted columns. Columns
 * and properties have to be set before showPreview or showRows, because a row is stored with the
 * columns known at that moment and its totals are added up in the same pass. The column items of
 * m_detailLine also serve as working space: their text is overwritten for row after row, so a
 * measurement or a drawing must directly follow the filling it belongs to. Paging works from the
 * row range and page size that the last paint recorded, and printing reads the stored rows again
 * without running the query.
 */
#include "marlReportViewer.h"

#include "marlFittedColumns.h"

#include "ReadOnlyCursor.h"
#include "SqlParameters.h"
#include "marlApplication.h"
#include "marlDatabase.h"
#include "marlDisplayFormat.h"
#include "marlDrawable.h"
#include "marlFont.h"
#include "marlLinePrinter.h"
#include "marlLog.h"
#include "marlMessageBox.h"
#include "marlPrinter.h"
#include "marlTextWrap.h"
#include "marlWindow.h"

#include "Windowing.h"

#include <algorithm>
#include <cstdint>

namespace {

// Compared with the milliseconds since the read began: at 499 the old report stays on screen, at
// 500 the notice replaces it. Quick queries therefore pass without a flicker.
constexpr std::uint64_t kPreparingNoticeAfterMs = 500;
constexpr const wchar_t* kPreparingNotice = L"The report is being prepared\u2026";
// The size a report's columns step down to on narrow paper at the smallest, a receipt printer's
// small font.
constexpr int kSmallestPrintSize = 6;

// The line with its sizes `step` points smaller, none below the smallest (a smaller one stays).
marlPrintLine steppedDown(const marlPrintLine& line, int step) {
    // Works on a copy, so the report keeps its own sizes and a step always counts from them. With
    // a step of 3, size 10 becomes 7, size 8 becomes 6 and size 5 stays 5.
    marlPrintLine stepped = line;
    for (marlPrintItem& item : stepped.items)
        if (item.fontSize > kSmallestPrintSize)
            item.fontSize = std::max(kSmallestPrintSize, item.fontSize - step);
    return stepped;
}

// Fills what header items and columns have in common. The name and the totalled flag are left at
// their defaults; addColumn sets them afterwards.
marlPrintItem makeItem(const marlString& text, int widthPercent, int alignment, int valueKind,
                       marlColor backgroundColor, marlColor textColor, const marlString& fontName,
                       int fontSize, int bold, int italic, int boxed, int underlined) {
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

// With `<` replaced, a stored value can never contain something that looks like a tag, so the
// search in extractTaggedValue stops at the real closing tag. `&` has to be replaced too, or a
// value that already reads `&lt;` would come back as `<`.
void appendEscaped(marlString& out, const marlString& value) {
    for (wchar_t c : value.str()) {
        if (c == L'&')
            out += L"&amp;";
        else if (c == L'<')
            out += L"&lt;";
        else
            out += c;
    }
}

// Undoes appendEscaped in one pass from left to right, so that no character is decoded twice:
// `&amp;lt;` gives `&lt;` and not `<`. A `&` that starts neither sequence is copied as it is.
marlString unescaped(const std::wstring& text, size_t start, size_t end) {
    std::wstring out;
    out.reserve(end - start);
    for (size_t i = start; i < end; ++i) {
        if (text[i] == L'&') {
            // The comparison may look past `end`, but it cannot match across it: `end` is where
            // the closing tag's `<` stands, and neither sequence contains that character.
            if (text.compare(i, 5, L"&amp;") == 0) {
                out += L'&';
                // Four here and one more from the loop step over the five characters of the
                // sequence; the shorter one below skips three and one.
                i += 4;
                continue;
            }
            if (text.compare(i, 4, L"&lt;") == 0) {
                out += L'<';
                i += 3;
                continue;
            }
        }
        out += text[i];
    }
    return marlString(out);
}

} // namespace

// Only the value is escaped. The column name goes into the tags as given, and extractTaggedValue
// must be called with the same spelling, case included, to find it.
void appendTaggedValue(marlString& row, const marlString& column, const marlString& value) {
    row += L"<";
    row += column;
    row += L">";
    appendEscaped(row, value);
    row += L"</";
    row += column;
    row += L">";
}

// A missing tag, an unclosed one and an empty value all give an empty text, so a caller cannot
// tell them apart. The first matching tag wins, so two columns of the same name both read the
// value stored first.
marlString extractTaggedValue(const marlString& row, const marlString& column) {
    if (row.isEmpty())
        return marlString();
    const std::wstring& text = row.str();
    const std::wstring open = L"<" + column.str() + L">";
    const std::wstring close = L"</" + column.str() + L">";
    const size_t start = text.find(open);
    if (start == std::wstring::npos)
        return marlString();
    const size_t valueStart = start + open.size();
    const size_t end = text.find(close, valueStart);
    if (end == std::wstring::npos || end == valueStart)
        return marlString();
    return unescaped(text, valueStart, end);
}

marlReportViewer::marlReportViewer() {
    setClassName(marlString(L"marlReportViewer"));
    const marlString images = marlApplication::getInstance().getImagesFolder();
    // Holds `images` by reference, which is fine because it is called only while the constructor
    // runs. The toolbar action below outlives the constructor and captures `this` instead.
    auto image = [&images](const wchar_t* file) { return images + L"/" + file; };
    m_toolBar.addButton(marlString(L"Print"), kPrint, image(L"print.gif"), 1, 2, 0);
    m_toolBar.addSeparator(200);
    m_toolBar.addButton(marlString(L"First Page"), kFirstPage, image(L"pagefirst.gif"), 1, 2, 0);
    m_toolBar.addButton(marlString(L"Prev Page"), kPrevPage, image(L"pageprev.gif"), 1, 2, 0);
    m_toolBar.addButton(marlString(L"Next Page"), kNextPage, image(L"pagenext.gif"), 1, 2, 0);
    m_toolBar.addButton(marlString(L"Last Page"), kLastPage, image(L"pagelast.gif"), 1, 2, 0);
    m_toolBar.setAction([this](ActionEvent& event) { runToolBarCommand(static_cast<int>(event.getCode())); });
}

marlReportViewer::~marlReportViewer() = default;

// Nothing is read here; the query runs when showPreview is called, and reportFailure quotes it in
// its message.
void marlReportViewer::setQuery(const marlString& sql) {
    m_query = sql;
}

void marlReportViewer::setDetailLineFlags(int boxed, int ruledBelow, int ruledThrough) {
    m_detailLine.boxed = boxed;
    m_detailLine.ruledBelow = ruledBelow;
    m_detailLine.ruledThrough = ruledThrough;
}

void marlReportViewer::addHeaderLine(int boxed, int ruledBelow, int ruledThrough) {
    marlPrintLine line;
    line.boxed = boxed;
    line.ruledBelow = ruledBelow;
    line.ruledThrough = ruledThrough;
    m_headerLines.push_back(line);
}

// The item joins the line added last, so addHeaderLine has to come first; with no line yet the
// item is dropped without a word.
void marlReportViewer::addHeaderItem(const marlString& text, int widthPercent, int alignment, int valueKind,
                                     marlColor backgroundColor, marlColor textColor,
                                     const marlString& fontName, int fontSize, int bold, int italic,
                                     int boxed, int underlined) {
    if (m_headerLines.empty())
        return;
    m_headerLines.back().items.push_back(makeItem(text, widthPercent, alignment, valueKind, backgroundColor,
                                                  textColor, fontName, fontSize, bold, italic, boxed,
                                                  underlined));
}

void marlReportViewer::addColumn(const marlString& name, int widthPercent, int alignment, int valueKind,
                                 marlColor backgroundColor, marlColor textColor, const marlString& fontName,
                                 int fontSize, int bold, int italic, int boxed, int underlined,
                                 int totalled) {
    // The text starts empty because a column's text belongs to the row being handled. The name has
    // two uses: it is what storeRow asks the query or the caller for, and it is the tag the value
    // is stored under.
    marlPrintItem item = makeItem(marlString(), widthPercent, alignment, valueKind, backgroundColor,
                                  textColor, fontName, fontSize, bold, italic, boxed, underlined);
    item.name = name;
    item.totalled = totalled;
    m_detailLine.items.push_back(item);
}

// The first value given for a name stays, and names differing only in case count as the same:
// after `Shop`, adding `SHOP` changes nothing. Properties stand in for columns that a row leaves
// empty, which is why an empty value is not worth keeping.
void marlReportViewer::addProperty(const marlString& name, const marlString& value) {
    if (name.isEmpty() || value.isEmpty())
        return;
    for (const marlProperty& property : m_properties)
        if (property.getName().equalsIgnoreCase(name))
            return;
    m_properties.emplace_back(name, value);
}

marlString marlReportViewer::getProperty(const marlString& name) const {
    for (const marlProperty& property : m_properties)
        if (property.getName().equalsIgnoreCase(name))
            return property.getValue();
    return marlString();
}

// Forgets the layout, the properties and the stored rows, but keeps the query and the detail
// line's flags. A first row of 0 with a last row of -1 is how an empty range is written
// throughout.
void marlReportViewer::clear() {
    m_headerLines.clear();
    m_detailLine.items.clear();
    m_properties.clear();
    m_rowStore.resetTable(marlString(tableName()));
    m_firstVisibleRow = 0;
    m_lastVisibleRow = -1;
    m_rowsPerPage = 0;
    m_previewShown = 0;
}

int64_t marlReportViewer::getRowCount() const {
    return m_rowStore.getRowCount(marlString(tableName()));
}

bool marlReportViewer::hasTotals() const {
    return std::any_of(m_detailLine.items.begin(), m_detailLine.items.end(),
                       [](const marlPrintItem& item) { return item.totalled != 0; });
}

// The totals live in the column items and storeRow only ever adds to them, so this must run before
// a new set of rows is stored; otherwise the new totals would include the old rows.
void marlReportViewer::resetTotals() {
    for (marlPrintItem& item : m_detailLine.items)
        item.total = 0.0;
}

// Shared by query rows and rows handed in; `valueOf` returns the value for a column name, or an
// empty text when there is none. The total is taken from the converted text, after the property
// fallback, so a property that fills a totalled column counts once for each row it fills.
template <typename ValueOf> void marlReportViewer::storeRow(const marlString& table, ValueOf valueOf) {
    marlString row;
    for (marlPrintItem& item : m_detailLine.items) {
        marlString value = valueOf(item.name);
        if (value.isEmpty())
            value = getProperty(item.name);
        // Kept as every database reads alike, so that the rows, their totals and the pages agree.
        value = storedTextForKind(value, item.valueKind);
        appendTaggedValue(row, item.name, value);
        if (item.totalled)
            item.total += value.toDouble(-1);
    }
    m_rowStore.appendRow(table, row);
}

// An empty reason gives the query alone, a reason that already starts with `Error executing` is
// used as it is, and another one is put on a new line under the query. Returns 0 so that
// showPreview can hand it on as its own result.
int marlReportViewer::reportFailure(const marlString& reason, marlString& error) {
    // The cursor keeps the database's own reason; the report says which query failed too.
    const marlString message = reason.isEmpty() || reason.startsWith(L"Error executing", true)
                                   ? (reason.isEmpty() ? L"Error executing " + m_query : reason)
                                   : L"Error executing " + m_query + L"\n" + reason;
    error = message;
    // A report that could not be read whole shows nothing rather than a part of it.
    m_rowStore.resetTable(marlString(tableName()));
    resetTotals();
    m_firstVisibleRow = 0;
    m_lastVisibleRow = -1;
    ::showErrorMessage(marlApplication::getInstance().getMainWindow(), message, marlString(L"Report Error"));
    return 0;
}

// Returns 1 when the report is shown and 0 with `error` filled when the read failed. An empty
// query is no error: the header is shown with whatever rows the store holds.
int marlReportViewer::showPreview(marlString& error) {
    if (m_query.isEmpty()) {
        m_previewShown = 1;
        repaint();
        return 1;
    }
    ReadOnlyCursor cursor;
    // A read still going on after a moment says so, with the wait pointer, in place of the
    // report shown before.
    const std::uint64_t started = platform::currentTime();
    // m_preparing makes this act once: the first call past the delay sets it and asks for a
    // repaint, and later calls return at once. While it is set, paint draws the notice and leaves
    // the half-filled row store alone.
    cursor.setWaitHook([this, started] {
        if (m_preparing || platform::currentTime() - started < kPreparingNoticeAfterMs)
            return;
        m_preparing = true;
        setCursor(CursorWait);
        repaint();
    });
    marlString failure;
    const bool read = readQueryRows(cursor, failure);
    // The hook goes before m_preparing is cleared below, so that nothing done with the cursor
    // afterwards can bring the notice back.
    cursor.setWaitHook(nullptr);
    // Remembered because the flag is cleared before a failure is reported. Were it still set while
    // the error message is open, a repaint behind the message would go on showing the notice.
    const bool noticeShown = m_preparing;
    if (noticeShown) {
        m_preparing = false;
        setCursor(CursorArrow);
    }
    if (!read) {
        const int reported = reportFailure(failure, error);
        // The notice gives way to the empty report that the failure leaves.
        if (noticeShown)
            repaint();
        return reported;
    }
    m_previewShown = 1;
    repaint();
    return 1;
}

bool marlReportViewer::readQueryRows(ReadOnlyCursor& cursor, marlString& failure) {
    // The cast gives null both when there is no database and when it is of another kind. The
    // reason taken from the cursor may then be empty, and reportFailure falls back to naming the
    // query.
    auto* database = dynamic_cast<marlDatabase*>(marlApplication::getInstance().getDatabase());
    // A query that never ran is an error even when no database gave a reason (an unknown kind).
    if (!database || !database->runQuery(cursor, m_query, SqlParameters())) {
        failure = cursor.getLastError();
        return false;
    }
    const marlString table(tableName());
    resetTotals();
    // Without columns a row would have nothing to store, so the cursor is not read at all and the
    // report shows its header only.
    if (m_rowStore.createTable(table) && !m_detailLine.items.empty()) {
        while (cursor.moveNext())
            storeRow(table, [&cursor](const marlString& name) { return cursor.getColumnValue(name); });
    }
    // The loop ends the same way after the last row and after a read that broke off, so the cursor
    // is asked which it was. The reason is fetched before the cursor is closed.
    const bool failed = cursor.hasFailed();
    if (failed)
        failure = cursor.getLastError();
    cursor.close();
    return !failed;
}

// Takes the place of showPreview when the caller already has the values. Names are matched without
// regard to case, the first match counts, and a column with no match falls back to its property in
// storeRow.
void marlReportViewer::showRows(const std::vector<std::vector<marlProperty>>& rows) {
    const marlString table(tableName());
    resetTotals();
    m_rowStore.resetTable(table);
    if (m_rowStore.createTable(table) && !m_detailLine.items.empty()) {
        for (const std::vector<marlProperty>& values : rows)
            storeRow(table, [&values](const marlString& name) {
                for (const marlProperty& value : values)
                    if (value.getName().equalsIgnoreCase(name))
                        return value.getValue();
                return marlString();
            });
    }
    m_previewShown = 1;
    repaint();
}

// Overwrites the text of the shared column items, so whatever they held before, the totals
// included, is gone.
void marlReportViewer::fillColumnsFrom(const marlString& row) {
    for (marlPrintItem& item : m_detailLine.items)
        item.text = extractTaggedValue(row, item.name);
}

void marlReportViewer::paint(marlDrawable* drawable, const marlRect& content) {
    if (!drawable || !isPaintEnabled())
        return;
    drawable->fillFaceRect(content);
    if (!isVisible() || content.getWidth() == 0 || content.getHeight() == 0)
        return;
    marlColor background;
    marlColor foreground;
    getEffectiveColors(background, foreground);
    drawable->fillRectWithColor(content, background);
    // The cut texts belong to one drawing of the page; drawLine collects them anew below and
    // mouseMoved looks them up by position. Kept from an earlier paint, they would answer for
    // places that now show something else.
    m_cutTexts.clear();
    if (m_preparing) {
        drawable->setFont(getDefaultFontName(), getDefaultFontSize(), 0, 0, 0);
        drawable->setForegroundColor(foreground);
        const int h = drawable->getTextHeight(marlString(L"Ag"));
        drawable->drawText(marlString(kPreparingNotice),
                           marlRect(content.getX() + 10, content.getY() + 10, content.getWidth() - 20, h),
                           AlignCentre, 1, 1);
        return;
    }
    if (m_previewShown) {
        const int left = content.getX() + 10;
        const int width = content.getWidth() - 20;
        const int top = content.getY() + 10;
        int bottom = content.getY() + content.getHeight() - 10 - 1;
        // Where the header lines end and how many rows fit under them, before anything is drawn:
        // the columns are laid out from the captions and the rows the page shows.
        int y = top;
        size_t headerShown = 0;
        for (const marlPrintLine& line : m_headerLines) {
            // The line that reaches the bottom edge is still counted and drawn; the ones after it
            // are left out.
            y += marlLinePrinter::measureLineHeight(drawable, line.items);
            ++headerShown;
            if (y >= bottom)
                break;
        }
        const bool totals = hasTotals();
        if (totals) {
            drawable->setFont(getDefaultFontName(), getDefaultFontSize(), 0, 0, 0);
            // The totals line is kept free at the bottom of the page before the rows are counted,
            // so a full page of rows does not run into it.
            bottom -= drawable->getTextHeight(marlString(L"Ag"));
        }
        const int64_t n = getRowCount();
        // After a shorter report has replaced a longer one, the old position may lie past the end;
        // the page then starts again at the first row.
        if (m_firstVisibleRow < 0 || m_firstVisibleRow >= n)
            m_firstVisibleRow = 0;
        m_rowsPerPage = 0;
        // Starts one before the first row and goes up with each row drawn, so it ends on the last
        // one really shown: from row 20 with 16 rows drawn it becomes 35, and with none it stays
        // 19.
        m_lastVisibleRow = m_firstVisibleRow - 1;
        const int h = marlLinePrinter::measureLineHeight(drawable, m_detailLine.items);
        // Only whole rows count: with 300 pixels left and rows of 18, the division gives 16. A
        // header that already fills the page gives 0 rather than a negative number.
        if (h > 0)
            m_rowsPerPage = std::max(0, bottom - y) / h;
        const marlString table(tableName());
        std::vector<marlString> rows;
        marlString row;
        for (int64_t i = 0; n > 0 && i < m_rowsPerPage; ++i)
            if (m_rowStore.readRow(table, m_firstVisibleRow + i, row))
                rows.push_back(row);
        marlFittedColumns columns(m_detailLine);
        for (size_t i = 0; i < headerShown; ++i)
            columns.measure(drawable, m_headerLines[i]);
        for (const marlString& stored : rows) {
            fillColumnsFrom(stored);
            columns.measure(drawable, m_detailLine);
        }
        // The totals are measured too, as a sum can be wider than any figure above it. Columns
        // without a total are emptied so that the last row's texts are not measured or drawn in
        // the totals line.
        if (totals) {
            for (marlPrintItem& item : m_detailLine.items)
                item.text = item.totalled ? marlString::fromDouble(item.total, 2) : marlString();
            columns.measure(drawable, m_detailLine);
        }
        const std::vector<int> widths = columns.widths(width);

        y = top;
        for (size_t i = 0; i < headerShown; ++i) {
            const marlPrintLine& line = m_headerLines[i];
            int height = 0;
            marlFittedColumns::drawLine(drawable, y, left, width, line,
                                        columns.holds(line) ? &widths : nullptr, height, &m_cutTexts);
            y += height;
        }
        // Drawn before the rows because the items still hold the totals set for measuring. After
        // the row loop they would hold the last row's values.
        if (totals) {
            int height = 0;
            marlFittedColumns::drawLine(drawable, bottom, left, width, m_detailLine, &widths, height,
                                        &m_cutTexts);
        }
        for (const marlString& stored : rows) {
            fillColumnsFrom(stored);
            int height = 0;
            marlFittedColumns::drawLine(drawable, y, left, width, m_detailLine, &widths, height, &m_cutTexts);
            y += height;
            ++m_lastVisibleRow;
        }
    }
    drawable->drawButtonFrame(content, 0, marlString(), 4);
}

void marlReportViewer::mouseMoved(MouseEvent& event) {
    m_cutTexts.follow(getOwnerWindow(), event.getX(), event.getY());
}

void marlReportViewer::keyArrowUp(KeyEvent&) {
    if (getRowCount() > 0 && m_firstVisibleRow > 0) {
        --m_firstVisibleRow;
        repaint();
    }
}

// Compares against the last row drawn, so scrolling stops once the final row is in view. Only the
// first row is moved; the next paint works out the last one.
void marlReportViewer::keyArrowDown(KeyEvent&) {
    const int64_t n = getRowCount();
    if (n > 0 && m_lastVisibleRow < n - 1) {
        ++m_firstVisibleRow;
        repaint();
    }
}

void marlReportViewer::keyPageUp(KeyEvent&) {
    if (getRowCount() > 0 && m_firstVisibleRow > 0) {
        m_firstVisibleRow = std::max<int64_t>(0, m_firstVisibleRow - m_rowsPerPage);
        repaint();
    }
}

void marlReportViewer::keyPageDown(KeyEvent&) {
    const int64_t n = getRowCount();
    if (n > 0 && m_lastVisibleRow < n - 1) {
        // The last row is moved first and the first one derived from it, which keeps the final
        // page full. With 40 rows and 16 to a page, 0 to 15 becomes 16 to 31, and then 24 to 39
        // rather than 32 to 39.
        m_lastVisibleRow = std::min(m_lastVisibleRow + m_rowsPerPage, n - 1);
        m_firstVisibleRow = std::max<int64_t>(0, m_lastVisibleRow - m_rowsPerPage + 1);
        repaint();
    }
}

void marlReportViewer::keyHome(KeyEvent&) {
    if (getRowCount() > 0 && m_firstVisibleRow > 0) {
        m_firstVisibleRow = 0;
        repaint();
    }
}

void marlReportViewer::keyEnd(KeyEvent&) {
    const int64_t n = getRowCount();
    if (n > 0 && m_lastVisibleRow < n - 1) {
        m_lastVisibleRow = n - 1;
        m_firstVisibleRow = std::max<int64_t>(0, n - m_rowsPerPage);
        repaint();
    }
}

// One row for each wheel event, whatever the size of the turn. The key event is blank because the
// arrow handlers do not look at it.
void marlReportViewer::mouseWheel(MouseEvent& event) {
    KeyEvent key;
    if (event.getWheelDelta() < 0)
        keyArrowDown(key);
    else if (event.getWheelDelta() > 0)
        keyArrowUp(key);
}

void marlReportViewer::mousePressed(MouseEvent&) {
    focusComponent(this);
}

void marlReportViewer::mouseDoubleClicked(MouseEvent&) {
    focusComponent(this);
}

void marlReportViewer::focusGained(FocusEvent&) {
    repaint();
}

void marlReportViewer::focusLost(FocusEvent&) {
    repaint();
}

// The toolbar runs its commands itself.
void marlReportViewer::actionPerformed(ActionEvent&) {}

// The buttons go through the key handlers, so both share the same limits at the first and last
// row.
void marlReportViewer::runToolBarCommand(int command) {
    KeyEvent key;
    switch (command) {
    case kPrint:
        printReport();
        break;
    case kFirstPage:
        keyHome(key);
        break;
    case kNextPage:
        keyPageDown(key);
        break;
    case kPrevPage:
        keyPageUp(key);
        break;
    case kLastPage:
        keyEnd(key);
        break;
    default:
        break;
    }
}

void marlReportViewer::printReport() {
    if (!m_previewShown) {
        showErrorMessage(marlString(L"showPreview was never called"), marlString(L"Nothing to print"));
        return;
    }
    marlLinePrinter printer;
    // The job is named by the title, the first text of the header.
    marlString title;
    for (const marlPrintLine& line : m_headerLines)
        for (const marlPrintItem& item : line.items) {
            marlString text = item.text;
            // The first text that is not blank is taken, so an empty first item does not leave the
            // job without a name. Trimming is done on the copy, and the title keeps its own
            // spacing.
            if (title.isEmpty() && !text.trim().isEmpty())
                title = item.text;
        }
    printer.setDocumentTitle(title);
    if (printer.beginPrinting() != 1)
        return;
    // The columns laid out from every row the report prints, at the paper's width: its figures,
    // codes and caption words whole, its texts wrapped between words beside them or on rows of
    // their own. Where even the figures do not fit, the columns step down in size to the smallest
    // a receipt printer prints; where they do not fit at that, the paper says how wide it must
    // be instead of showing cut figures.
    marlDrawable* drawable = printer.getPrinter();
    const int width = printer.getBodyArea().getWidth();
    const marlString table(tableName());
    const int64_t rowCount = getRowCount();
    marlFittedColumns columns(m_detailLine);
    // Each row is read from the store once; every font step measures the texts kept from it.
    std::vector<std::vector<marlString>> rowTexts;
    rowTexts.reserve(static_cast<size_t>(std::max<int64_t>(rowCount, 0)));
    marlString stored;
    // A row that cannot be read is left out of the measuring here, and the print loop skips such a
    // row too. Each list of texts has the order of the columns, which is what lets `measured` put
    // them back by index.
    for (int64_t i = 0; i < rowCount; ++i)
        if (m_rowStore.readRow(table, i, stored)) {
            fillColumnsFrom(stored);
            std::vector<marlString>& texts = rowTexts.emplace_back();
            texts.reserve(m_detailLine.items.size());
            for (const marlPrintItem& item : m_detailLine.items)
                texts.push_back(item.text);
        }
    // Starts from fresh columns for every step, since widths measured at a larger size would keep
    // the columns too wide. It leaves the column items holding the last texts measured, so they
    // are filled again before printing.
    auto measured = [&](int step) {
        marlFittedColumns fitted(m_detailLine);
        fitted.keepCodesWhole();
        for (const marlPrintLine& line : m_headerLines)
            fitted.measureCaptions(drawable, steppedDown(line, step));
        for (const std::vector<marlString>& texts : rowTexts) {
            for (size_t k = 0; k < texts.size(); ++k)
                m_detailLine.items[k].text = texts[k];
            fitted.measure(drawable, steppedDown(m_detailLine, step));
        }
        if (hasTotals()) {
            for (marlPrintItem& item : m_detailLine.items)
                item.text = item.totalled ? marlString::fromDouble(item.total, 2) : marlString();
            fitted.measure(drawable, steppedDown(m_detailLine, step));
        }
        return fitted;
    };
    // The largest size among the columns and the header lines that follow them, because it decides
    // how many steps can still change anything. Other header lines keep their size and do not
    // count.
    int largest = 0;
    for (const marlPrintItem& item : m_detailLine.items)
        largest = std::max(largest, item.fontSize);
    for (const marlPrintLine& line : m_headerLines)
        if (columns.holds(line))
            for (const marlPrintItem& item : line.items)
                largest = std::max(largest, item.fontSize);
    int step = 0;
    for (;; ++step) {
        columns = measured(step);
        // Ends at the first step that fits, or at the one where every size has reached the
        // smallest. From a largest size of 10 that is step 4 at the latest; from 6 or less there
        // is a single pass at step 0.
        if (columns.leastWidth() <= width || largest - step <= kSmallestPrintSize)
            break;
    }
    if (columns.leastWidth() > width) {
        printTooNarrowNotice(printer, columns.leastWidth());
        return;
    }
    printer.setColumns(columns);
    for (const marlPrintLine& header : m_headerLines) {
        // Caption lines shrink together with their columns; titles and other lines that do not
        // follow the columns are printed at full size.
        const marlPrintLine line = columns.holds(header) ? steppedDown(header, step) : header;
        printer.addHeaderLine(line.boxed, line.ruledBelow, line.ruledThrough);
        for (const marlPrintItem& item : line.items)
            printer.addHeaderItem(item.text, item.widthPercent, item.alignment, item.valueKind,
                                  item.backgroundColor, item.textColor, item.fontName, item.fontSize,
                                  item.bold, item.italic, item.boxed, item.underlined);
    }
    const int64_t n = getRowCount();
    marlString row;
    // Index n, one past the last row, stands for the totals line, so measuring and printing can
    // run through the same loop. False means that the row could not be read and is to be skipped.
    auto fillRow = [&](int64_t i) {
        if (i < n) {
            if (!m_rowStore.readRow(table, i, row))
                return false;
            for (marlPrintItem& item : m_detailLine.items)
                item.text = extractTaggedValue(row, item.name);
        } else {
            // The totals line the preview shows under the rows.
            for (marlPrintItem& item : m_detailLine.items)
                item.text = item.totalled ? marlString::fromDouble(item.total, 2) : marlString();
        }
        return true;
    };
    // At least one line, because a report without rows prints a blank one. Three rows with totals
    // make 4 lines; no rows with totals make 2.
    const int64_t lines = std::max<int64_t>(n, 1) + (hasTotals() ? 1 : 0);
    int64_t bodyHeight = lines * marlLinePrinter::measureLineHeight(drawable, m_detailLine.items);
    if (printer.getPrinter()->isRollPaper() && !printer.getPrinter()->pagesRunOn()) {
        // A roll's page is as long as the rows the lines print on.
        bodyHeight = n == 0 ? marlLinePrinter::measureLineHeight(drawable, {}) : 0;
        // Rows may wrap and differ in height, so each is measured as it will be printed, at the
        // chosen step. The sum stops growing once it passes 1 << 30, and the limit below then
        // keeps it within an int.
        for (int64_t i = 0; i < n + (hasTotals() ? 1 : 0) && bodyHeight < (1 << 30); ++i)
            if (fillRow(i))
                bodyHeight += printer.measurePrintedHeight(steppedDown(m_detailLine, step));
    }
    printer.fitRollPage(static_cast<int>(std::min<int64_t>(bodyHeight, 1 << 30)));
    if (n == 0)
        printer.printBlankLine();
    for (int64_t i = 0; i < n + (hasTotals() ? 1 : 0); ++i) {
        if (!fillRow(i))
            continue;
        printer.beginLine(0, 0, 0);
        for (const marlPrintItem& item : steppedDown(m_detailLine, step).items)
            printer.addItem(item.text, item.widthPercent, item.alignment, item.valueKind,
                            item.backgroundColor, item.textColor, item.fontName, item.fontSize, item.bold,
                            item.italic, item.boxed, item.underlined);
        printer.printLine();
    }
    printer.endPrinting();
}

// Prints the report's first header text and a sentence with both widths in place of the report. It
// ends the print job itself, so the caller just returns.
void marlReportViewer::printTooNarrowNotice(marlLinePrinter& printer, int leastWidth) {
    marlPrinter* device = printer.getPrinter();
    marlRect page;
    device->getPageRect(page);
    const int dpi = std::max(device->getResolution(), 1);
    const marlRect& body = printer.getBodyArea();
    // The page keeps its margins: it must be as much wider as the columns need more room.
    const int pagePixels = page.getWidth() + leastWidth - body.getWidth();
    // Pixels to millimetres in whole numbers, 25.4 mm to the inch. The needed width is rounded up,
    // since a rounded-down figure would name paper that is still too narrow; the paper's own width
    // goes to the nearest. At 203 dpi, a page of 640 pixels with a body of 576 and columns needing
    // 700 must be 764 wide, which gives 96 mm against 80 mm.
    const long long neededMm = (static_cast<long long>(pagePixels) * 254 + dpi * 10 - 1) / (dpi * 10);
    const long long paperMm = (static_cast<long long>(page.getWidth()) * 254 + dpi * 5) / (dpi * 10);
    const marlString face = getDefaultFontName();
    const marlColor white(255, 255, 255), black(0, 0, 0);
    const std::vector<marlString> texts = {
        m_headerLines.empty() || m_headerLines.front().items.empty()
            ? marlString()
            : m_headerLines.front().items.front().text,
        marlString(L"This report needs paper ") + marlString::fromLong(static_cast<long>(neededMm)) +
            L" mm wide to print its figures whole; this paper is " +
            marlString::fromLong(static_cast<long>(paperMm)) + L" mm wide."};
    // Set before the wrapping because the rows are counted in the device's current font. It has to
    // match the size and bold given to addItem below, or the roll page would be fitted to a
    // different number of rows.
    device->setFont(face, 10, 1, 0, 0);
    int rows = 0;
    for (const marlString& text : texts)
        rows += static_cast<int>(wrapToWidth(*device, text, body.getWidth()).size());
    printer.fitRollPage(rows * device->getTextHeight(L"Ay"));
    for (const marlString& text : texts) {
        printer.beginLine(0, 0, 0);
        printer.addItem(text, 100, AlignLeft, 0, white, black, face, 10, 1, 0, 0, 0);
        printer.printWrappedLine();
    }
    writeLog(L"Printing: the report \"" + device->getDocumentTitle() + L"\" needs paper " +
             marlString::fromLong(static_cast<long>(neededMm)) + L" mm wide; the printer's is " +
             marlString::fromLong(static_cast<long>(paperMm)) + L" mm.");
    printer.endPrinting();
}
