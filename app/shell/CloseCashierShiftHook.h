// Opens the "Close Cashier Shift" dialog (command 1007 of the customer screen's "Shift Opening/Closing"
// menu) over the parent; set at start-up by the library that owns the shifts. Empty while none
// did, and the command is not offered.
#pragma once
#include <functional>

class marlComponent;

using CloseCashierShiftFunction = std::function<void(marlComponent& parent)>;

void setCloseCashierShiftHook(CloseCashierShiftFunction open);
const CloseCashierShiftFunction& getCloseCashierShiftHook();
