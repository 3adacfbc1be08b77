// The grid's export of every row through the shared row export.
#include "marlGrid.h"

#include "marlRowExport.h"

#include <algorithm>

namespace {

// Every column of the grid, hidden ones included, as the grid reads its cells.
class GridRows : public marlExportRows {
public:
    GridRows(marlGrid& grid) : m_grid(grid) {}
    int64_t exportRowCount() override { return m_grid.sourceGetRowCount(); }
    int exportColumnCount() override { return m_grid.getColumnCount(); }
    marlString exportCaption(int column) override { return m_grid.getColumn(column).caption; }
    bool exportIsNumber(int column) override { return m_grid.getColumn(column).type == kGridAmount; }
    marlString exportValue(int64_t row, int column) override { return m_grid.exportedCellText(row, column); }

private:
    marlGrid& m_grid;
};

// Rows whose lookup names one statement reads.
constexpr int64_t kExportNamesPage = 500;

} // namespace

marlString marlGrid::exportedCellText(int64_t row, int column) {
    const marlGridColumn& c = m_columns[static_cast<size_t>(column)];
    marlString value;
    getValueByColumnName(row, c.name, value);
    if (c.type == kGridConcealed) {
        value.assignRepeated(L'*', value.length());
    } else if (c.type == kGridLookup) {
        // A person reads the file: the names as the grid shows them, not the keys.
        if (row % kExportNamesPage == 0)
            loadLookupNames(row, std::min(row + kExportNamesPage, sourceGetRowCount()) - 1);
        value = lookupText(c, value);
    } else if (c.type == kGridAmount || c.type == kGridDecimal) {
        // Figures and dates as the grid shows them, alike whichever database the rows came from.
        value = storedAmountText(value);
    } else if (c.type == kGridQuantity) {
        value = storedQuantityText(value);
    } else if (c.type == kGridDate) {
        value = storedDateText(value);
    }
    return value;
}

void marlGrid::exportToExcel() {
    GridRows rows(*this);
    exportRowsToExcel(this, rows);
}

void marlGrid::exportToPipeDelimitedText() {
    GridRows rows(*this);
    exportRowsToPipeDelimitedText(this, rows);
}
