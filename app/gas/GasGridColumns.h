// The gas-station grids' column call with the setup lists' few settings, and the texts their
// cells are handed.
#pragma once

#include "marlString.h"

class marlGrid;

// A marlAlign and a grid column type (kGridText, kGridAmount, ...).
void addGasGridColumn(marlGrid& grid, const wchar_t* name, const wchar_t* caption, int width, int alignment,
                      int type, int visible = 1);
// Money and quantities as the grids are handed them.
marlString gasAmountText(double value);
// A decimal with at most six places and no trailing zeros: 1500.75, 1500.
marlString gasPlainNumberText(double value);
