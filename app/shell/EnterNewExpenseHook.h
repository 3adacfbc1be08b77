// Lets a dashboard record a paid-out without opening the expenses list; set at start-up by the
// library that owns the expenses. Empty while none did, and the command is not offered.
#pragma once
#include "marlString.h"

#include <functional>

class marlComponent;

// The date given (empty for none) presets the form's. 1 and the expense's payment date when one
// was saved; else 0 and the save's message (empty when the form was cancelled).
using EnterNewExpenseFunction =
    std::function<int(marlComponent* parent, marlString& date, marlString& error)>;

void setEnterNewExpenseHook(EnterNewExpenseFunction enter);
const EnterNewExpenseFunction& getEnterNewExpenseHook();
