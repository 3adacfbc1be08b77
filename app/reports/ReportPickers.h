// The record pickers the report screen asks before some reports: set at start-up by whoever
// provides them. A picker that is not set counts as cancelled, so its report does not run.
#pragma once

#include "marlString.h"

#include <functional>

class marlComponent;

// Gives back the chosen record's marluid and name and returns true, or false when nothing was chosen.
using ReportRecordPicker = std::function<bool(marlComponent& owner, marlString& id, marlString& name)>;
// Gives back the chosen year and month and returns true, or false when cancelled.
using ReportMonthPicker = std::function<bool(marlComponent& owner, int& year, int& month)>;

struct ReportPickers {
    ReportRecordPicker customer;
    ReportRecordPicker supplier;
    ReportRecordPicker fuelTank;
    ReportRecordPicker employee;
    ReportMonthPicker month;
};

ReportPickers& reportPickers();
