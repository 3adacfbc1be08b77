// The few column settings the gas-station grids use, over the grid's long column call.
#pragma once

#include "marlString.h"

class marlGrid;

// Alignment 0 left, 2 right, 4 centred; type 1 text, 6 or 18 number with 2 decimals, 7 date,
// 19 time.
void addGasGridColumn(marlGrid& grid, const wchar_t* name, const wchar_t* caption, int width, int alignment,
                      int type, int visible = 1);
// Money and quantities as the grids are handed them.
marlString gasAmountText(double value);
// A decimal with at most six places and no trailing zeros: 1500.75, 1500.
marlString gasPlainNumberText(double value);
