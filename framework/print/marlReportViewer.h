// The component on which back-office reports are shown: a report builder describes the title
// lines, the columns and their defaults and hands over one query; the viewer runs it once,
// keeps every row in its row store on disk, previews the rows page by page with a totals line
// and prints the whole report through the line printer. A text cut short on the screen shows whole
// under the pointer.
#pragma once

#include "marlComponent.h"
#include "marlCutTextHint.h"
#include "marlFileDB.h"
#include "marlHandlers.h"
#include "marlPrintLine.h"
#include "marlToolBar.h"

#include <cstdint>
#include <vector>

class ReadOnlyCursor;
class marlLinePrinter;

class marlReportViewer : public marlComponent, public marlActionHandler {
public:
    enum Command { kPrint = 1001, kFirstPage = 1002, kNextPage = 1003, kPrevPage = 1004, kLastPage = 1005 };

    marlReportViewer();
    ~marlReportViewer() override;

    void paint(marlDrawable* drawable, const marlRect& content) override;
    void mousePressed(MouseEvent& event) override;
    void mouseDoubleClicked(MouseEvent& event) override;
    void mouseWheel(MouseEvent& event) override;
    void mouseMoved(MouseEvent& event) override;
    void keyArrowUp(KeyEvent& event) override;
    void keyArrowDown(KeyEvent& event) override;
    void keyPageUp(KeyEvent& event) override;
    void keyPageDown(KeyEvent& event) override;
    void keyHome(KeyEvent& event) override;
    void keyEnd(KeyEvent& event) override;
    void focusGained(FocusEvent& event) override;
    void focusLost(FocusEvent& event) override;
    void actionPerformed(ActionEvent& event) override;

    // Describing a report.
    void setQuery(const marlString& sql);
    const marlString& getQuery() const { return m_query; }
    void setDetailLineFlags(int boxed, int ruledBelow, int ruledThrough);
    void addHeaderLine(int boxed, int ruledBelow, int ruledThrough);
    void addHeaderItem(const marlString& text, int widthPercent, int alignment, int valueKind,
                       marlColor backgroundColor, marlColor textColor, const marlString& fontName,
                       int fontSize, int bold, int italic, int boxed, int underlined);
    void addColumn(const marlString& name, int widthPercent, int alignment, int valueKind,
                   marlColor backgroundColor, marlColor textColor, const marlString& fontName, int fontSize,
                   int bold, int italic, int boxed, int underlined, int totalled);
    // The first value of a name (letter case ignored) stays; empty names and values are ignored.
    void addProperty(const marlString& name, const marlString& value);
    marlString getProperty(const marlString& name) const;

    // Empties the description and the stored rows; the query stays.
    void clear();
    // 1, or 0 after a query error (shown under "Report Error" and copied to `error`): a query
    // refused, one that could not run at all, or one whose rows stopped on a fetch error.
    int showPreview(marlString& error);
    // Shows rows worked out by the caller instead of a query's: each row's values by column name
    // (letter case ignored), with the defaults and totals that query rows get.
    void showRows(const std::vector<std::vector<marlProperty>>& rows);
    void printReport();

    int64_t getFirstVisibleRow() const { return m_firstVisibleRow; }
    int64_t getLastVisibleRow() const { return m_lastVisibleRow; }
    int64_t getRowsPerPage() const { return m_rowsPerPage; }
    int64_t getRowCount() const;
    int isPreviewShown() const { return m_previewShown; }
    const marlPrintLine& getDetailLine() const { return m_detailLine; }
    const std::vector<marlPrintLine>& getHeaderLines() const { return m_headerLines; }
    marlToolBar& getToolBar() { return m_toolBar; }
    marlFileDB& getRowStore() { return m_rowStore; }
    // The texts the last paint cut short.
    const marlCutTexts& cutTexts() const { return m_cutTexts; }
    static const wchar_t* tableName() { return L"marlReportViewer"; }

private:
    void runToolBarCommand(int command);
    // Prints, in place of the report, the title and the paper width it needs.
    void printTooNarrowNotice(marlLinePrinter& printer, int leastWidth);
    bool hasTotals() const;
    void fillColumnsFrom(const marlString& row);
    void resetTotals();
    template <typename ValueOf> void storeRow(const marlString& table, ValueOf valueOf);
    int reportFailure(const marlString& reason, marlString& error);
    // The query's rows into the row store; false with the database's reason.
    bool readQueryRows(ReadOnlyCursor& cursor, marlString& failure);

    std::vector<marlPrintLine> m_headerLines;
    marlPrintLine m_detailLine;
    std::vector<marlProperty> m_properties;
    marlToolBar m_toolBar;
    marlString m_query;
    marlFileDB m_rowStore;
    int64_t m_firstVisibleRow = 0;
    int64_t m_lastVisibleRow = -1;
    int64_t m_rowsPerPage = 0;
    int m_previewShown = 0;
    // A query is still being read: the viewer says so in place of the rows.
    bool m_preparing = false;
    marlCutTexts m_cutTexts;
};

// The stored text of a row: one "<name>value</name>" element per column, with "&" and "<" of
// the values escaped so that no value can close or open an element.
void appendTaggedValue(marlString& row, const marlString& column, const marlString& value);
// The column's value in a stored row (names compare exactly), or an empty text.
marlString extractTaggedValue(const marlString& row, const marlString& column);
