#include "GasGridColumns.h"

#include "marlGrid.h"

void addGasGridColumn(marlGrid& grid, const wchar_t* name, const wchar_t* caption, int width, int alignment,
                      int type, int visible) {
    grid.addColumn(marlString(name), marlString(caption), width, alignment, 0, type, marlString(), 0, 0,
                   marlColor(), marlColor(), visible, 0, 0, 0, 0, marlString(), marlString(), 0);
}

marlString gasAmountText(double value) {
    return marlString::fromDouble(value, 2);
}
