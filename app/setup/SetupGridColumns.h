// A text column of a set-up screen's grid, with the settings the grid leaves unused at zero.
#pragma once

#include "marlGrid.h"

// Alignment 0 left, 4 centred.
void addSetupTextColumn(marlGrid& grid, const marlString& name, const marlString& caption, int width,
                        int alignment, int editable, int visible = 1);
