// The grid's export of every row through the shared row export.
#include "marlGrid.h"

#include "marlRowExport.h"

namespace {

// Every column of the grid, hidden ones included, as the grid reads its cells.
class GridRows : public marlExportRows {
public:
    GridRows(marlGrid& grid) : m_grid(grid) {}
    int64_t exportRowCount() override { return m_grid.sourceGetRowCount(); }
    int exportColumnCount() override { return m_grid.getColumnCount(); }
    marlString exportCaption(int column) override { return m_grid.getColumn(column).caption; }
    bool exportIsNumber(int column) override { return m_grid.getColumn(column).type == kGridAmount; }
    marlString exportValue(int64_t row, int column) override {
        const marlGridColumn& c = m_grid.getColumn(column);
        marlString value;
        m_grid.getValueByColumnName(row, c.name, value);
        // Concealed values leave the grid as one star per character.
        if (c.type == kGridConcealed)
            value.assignRepeated(L'*', value.length());
        return value;
    }

private:
    marlGrid& m_grid;
};

} // namespace

void marlGrid::exportToExcel() {
    GridRows rows(*this);
    exportRowsToExcel(this, rows);
}

void marlGrid::exportToPipeDelimitedText() {
    GridRows rows(*this);
    exportRowsToPipeDelimitedText(this, rows);
}
