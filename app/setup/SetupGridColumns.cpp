/*
 * Adds one text column to a grid through designated initializers, so column fields not named here
 * keep their default or zero value.
 */
#include "SetupGridColumns.h"

void addSetupTextColumn(marlGrid& grid, const marlString& name, const marlString& caption, int width,
                        int alignment, int editable, int visible) {
    grid.addColumn({.name = name,
                    .caption = caption,
                    .width = width,
                    .alignment = alignment,
                    .editable = editable,
                    .type = kGridText,
                    .visible = visible});
}
