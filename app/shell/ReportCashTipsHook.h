// Lets the logged-in employee report a cash tip, for the restaurant dashboard's "Report Cash
// Tips"; set at start-up by the library that owns the tips. Empty while none did, and the command
// is not offered.
#pragma once
#include "marlString.h"

#include <functional>

class marlComponent;

// 1 and the tip's date when one was saved; else 0 and a message for the caller to show (empty
// when there is nothing more to say).
using ReportCashTipsFunction = std::function<int(marlComponent* parent, marlString& date, marlString& error)>;

void setReportCashTipsHook(ReportCashTipsFunction report);
const ReportCashTipsFunction& getReportCashTipsHook();
