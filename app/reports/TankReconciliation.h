// The tank reconciliation of one fuel tank over one month, worked out entry by entry: the stick
// reading before, the gallons sold, the fuel received that day and the stick reading after.
#pragma once

#include "marlString.h"

#include <vector>

class marlReportViewer;

// Gallons to two decimals, as the pumps and the stick measured them: cut to whole gallons, a month
// of entries would drift from the tank by what the report is there to find.
struct TankReconciliationRow {
    marlString entryDate;
    double openingReading = 0.0;
    double gallonsSold = 0.0;
    double receivedVolume = 0.0;
    double stickReading = 0.0;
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
