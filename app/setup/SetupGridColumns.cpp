#include "SetupGridColumns.h"

void addSetupTextColumn(marlGrid& grid, const marlString& name, const marlString& caption, int width,
                        int alignment, int editable, int visible) {
    grid.addColumn(name, caption, width, alignment, editable, kGridText, marlString(), 0, 0, marlColor(),
                   marlColor(), visible, 0, 0, 0, 0, marlString(), marlString(), 0);
}
