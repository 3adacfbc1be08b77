// Opens the "Start Cashier Shift" dialog (command 1006 of the customer screen's "Shift Opening/Closing"
// menu) over the parent; set at start-up by the library that owns the shifts. Empty while none
// did, and the command is not offered.
#pragma once
#include <functional>

class marlComponent;

using StartCashierShiftFunction = std::function<void(marlComponent& parent)>;

void setStartCashierShiftHook(StartCashierShiftFunction open);
const StartCashierShiftFunction& getStartCashierShiftHook();
