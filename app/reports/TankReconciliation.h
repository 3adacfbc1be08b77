// The tank reconciliation of one fuel tank over one month, worked out entry by entry: the stick
// reading before, the gallons sold, the fuel received that day and the stick reading after.
#pragma once

#include "marlString.h"

#include <cstdint>
#include <vector>

class marlReportViewer;

struct TankReconciliationRow {
    marlString entryDate;
    int32_t openingReading = 0;
    int32_t gallonsSold = 0;
    int32_t receivedVolume = 0;
    int32_t stickReading = 0;
};

// The three statements of one month of a fuel type: the last reading before the month, the
// month's entries and the month's deliveries per day.
struct TankReconciliationSql {
    marlString readingBefore;
    marlString entries;
    marlString deliveries;
};
TankReconciliationSql buildTankReconciliationSql(int year, int month, const marlString& fuelTypeId);

// The month's rows; false (no rows, the database's reason in `error`) when a query could not run.
// A tank's rows are the fuel sales and deliveries of its fuel type; an unknown tank has none.
bool computeTankReconciliation(int year, int month, const marlString& tankId,
                               std::vector<TankReconciliationRow>& rows, marlString& error);
// Shows the rows in the viewer, or "Report Error" with no rows; nothing outside the gas station.
void buildTankReconciliationReport(marlReportViewer& viewer, int year, int month, const marlString& tankId);
