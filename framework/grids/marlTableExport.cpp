// The sortable table's cell menu, its export menu, and what their items do: show, copy and
// paste a cell's stored value; export the visible columns; print every row as a table report.
#include "marlDates.h"
#include "marlGlobalServices.h"
#include "marlPopupMenu.h"
#include "marlRowExport.h"
#include "marlStoredValues.h"
#include "marlTable.h"
#include "marlTableReportHook.h"
#include "marlWindow.h"

namespace {

// Turns the number a pop-up menu returns into an action on the table: the identifiers below go
// into addItem and are compared with what show returns, and a number that matches none does
// nothing. Both exports wrap the table in a short-lived TableRows adapter, through which the
// export functions read captions and values. Printing uses no adapter: it walks the selection down
// the rows with m_selectedRow as its cursor, so it moves the user's selection.
constexpr int kShowFullValue = 2;
constexpr int kCopy = 3;
constexpr int kPaste = 4;
constexpr int kExportExcel = 2024;
constexpr int kExportText = 2025;
constexpr int kPrint = 2027;

// The visible columns only, packed side by side; figures and dates as the table shows them, alike
// whichever database the rows came from, every other value as stored.
class TableRows : public marlExportRows {
public:
    // The column count is fixed here while the row count is asked for live. Column numbers index
    // getColumns() directly, so the visible columns have to be the first m_count entries of that
    // list.
    explicit TableRows(marlTable& table) : m_table(table), m_count(table.getVisibleColumnCount()) {}
    int64_t exportRowCount() override { return m_table.getRowCount(); }
    int exportColumnCount() override { return m_count; }
    marlString exportCaption(int column) override { return m_table.getColumns()[column].caption; }
    bool exportIsNumber(int column) override {
        return m_table.getColumns()[column].kind == marlTable::kNumber;
    }
    marlString exportValue(int64_t row, int column) override {
        const marlTable::ListBaseColumn& c = m_table.getColumns()[column];
        marlString value;
        m_table.getValueAt(row, c.name, value);
        // Lookup cells take neither branch, so an export carries their stored code, whereas
        // printTable replaces the code with its text.
        if (c.kind == marlTable::kNumber)
            return storedAmountText(value);
        if (c.kind == marlTable::kDate)
            return storedDateText(value);
        return value;
    }

private:
    marlTable& m_table;
    int m_count;
};

} // namespace

void marlTable::showCellMenu(int x, int y) {
    const int column = visibleColumnAt(x);
    // Row rectangles are in screen order, so the index of the one hit is an offset from the first
    // visible row: slot 3 with first row 40 is row 43.
    int64_t row = -1;
    for (size_t i = 0; i < m_rowRects.size(); ++i)
        if (m_rowRects[i].contains(x, y))
            row = m_firstVisibleRow + static_cast<int64_t>(i);
    if (column < 0 || row < 0)
        return;
    marlString value;
    // The value is read once, before the menu opens; both showing and copying use this stored
    // form, not the formatted one on screen.
    if (!getValueAt(row, m_columns[column].name, value))
        return;
    marlPopupMenu menu;
    menu.addItem(L"Show full cell value", kShowFullValue, 1);
    menu.addSeparator();
    menu.addItem(L"Copy", kCopy, 1);
    menu.addItem(L"Paste", kPaste, 1);
    marlPoint point(x, y);
    marlWindow* window = getOwnerWindow();
    // Without an owner window there is nothing to convert against, and the point goes to the menu
    // unchanged.
    if (window)
        window->clientToScreen(point);
    const int chosen = menu.show(point.getX(), point.getY(), window);
    if (chosen == kShowFullValue) {
        showErrorMessage(value, L"Full Cell Value");
    } else if (chosen == kCopy) {
        copyToClipboard(value);
    } else if (chosen == kPaste) {
        marlString pasted;
        // The data is read-only: the offer is refused and the cell keeps its value.
        if (pasteFromClipboard(pasted) && !pasted.isEmpty() &&
            setValueAt(row, m_columns[column].name, pasted))
            repaint();
    }
}

void marlTable::showExportMenu(int screenX, int screenY) {
    marlPopupMenu menu;
    menu.addItem(L"Export to Excel", kExportExcel, 1);
    menu.addItem(L"Export to Text (Pipe Delimited Text File)", kExportText, 1);
    menu.addItem(L"Print", kPrint, 1);
    const int chosen = menu.show(screenX, screenY, getOwnerWindow());
    if (chosen == kExportExcel)
        exportToExcel();
    else if (chosen == kExportText)
        exportToPipeDelimitedText();
    else if (chosen == kPrint)
        printTable();
}

void marlTable::exportToExcel() {
    TableRows rows(*this);
    exportRowsToExcel(this, rows);
}

void marlTable::exportToPipeDelimitedText() {
    TableRows rows(*this);
    exportRowsToPipeDelimitedText(this, rows);
}

void marlTable::printTable() {
    // The print loop starts from m_selectedRow, so the selection has to be at row 0 first. It is
    // not put back afterwards and ends on the last printed row.
    setSelection(0, m_selectedColumn);
    const int64_t count = getRowCount();
    if (m_columns.empty() || count <= 0)
        return;
    marlTableReportMaker* maker = getTableReportMaker();
    std::unique_ptr<marlTableReport> report = maker ? maker->createReport() : nullptr;
    if (!report)
        return;
    report->setHeaderTexts(getTodayDateForDisplay(), m_title, marlString());
    for (int n = 1; n <= 4; ++n)
        report->setNumberedText(n, marlString());
    // Cell values are later set by caption, so the captions added here must be the same ones the
    // row loop uses.
    for (const ListBaseColumn& column : m_columns)
        report->addItem(column.caption, column.weight, 4);
    for (;;) {
        for (const ListBaseColumn& column : m_columns) {
            marlString value;
            if (!column.showTotal) {
                getValueAt(m_selectedRow, column.name, value);
                if (column.kind == kLookup) {
                    marlString text;
                    if (getLookupText(column.name, value, text))
                        value = text;
                } else if (column.kind == kDate || column.kind == kTime || column.kind == kStamp) {
                    value = shownText(column, value);
                } else if (column.kind == kNumber) {
                    // A server's "2.500000" prints as SQLite's 2.5 does.
                    value = storedAmountText(value);
                }
            }
            report->setCellValue(column.caption, value);
        }
        report->printRow();
        // The test follows printing because count is at least 1 here. With count 3, rows 0, 1 and
        // 2 are printed and the loop ends when m_selectedRow is 2.
        if (m_selectedRow >= count - 1)
            break;
        setSelection(m_selectedRow + 1, m_selectedColumn);
    }
    report->reset();
}
