// Opens the expenses history of one payee and day, for the gas-station dashboard; set at start-up
// by the library that owns the expenses. Empty while none did, and the command is not offered.
#pragma once
#include "marlString.h"

#include <functional>

class marlComponent;

// The dialog checks the user's right itself.
using ExpensesHistoryFunction =
    std::function<void(marlComponent& parent, const marlString& date, const marlString& payeeId)>;

void setExpensesHistoryHook(ExpensesHistoryFunction open);
const ExpensesHistoryFunction& getExpensesHistoryHook();
