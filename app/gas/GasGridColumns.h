// The texts the gas-station grids' cells are handed.
#pragma once

#include "marlString.h"

// Money and quantities as the grids are handed them.
marlString gasAmountText(double value);
// A decimal with at most six places and no trailing zeros: 1500.75, 1500.
marlString gasPlainNumberText(double value);
