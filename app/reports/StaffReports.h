// What the staff earned and what the store paid out: commissions (summary and one employee's
// lines), gratuities, payroll, paid-outs and expenses, and the labor hours printed straight to
// the line printer.
#pragma once

#include "marlString.h"

#include <vector>

class marlComponent;
class marlReportViewer;

// Summary (non-zero flag): every employee with CommissionAmount, PaidCommissionAmount and Balance.
// Detail (0): one row per commissioned line of settled sales.
void buildCommissionsSql(marlString& sql, int summary, const marlString& start, const marlString& end,
                         const marlString& employeeId);
// The expenses of the current location paid within the given dates (each bound only when given).
marlString buildExpensesReportSql(const marlString& start, const marlString& end, const marlString& payeeId);

void buildCommissionsReport(marlReportViewer& viewer, int summary, const marlString& start,
                            const marlString& end);
void buildCommissionsDetailReport(marlReportViewer& viewer, int summary, const marlString& start,
                                  const marlString& end, const marlString& employeeId);
void buildGratuityReport(marlReportViewer& viewer, const marlString& start, const marlString& end);
void buildPayrollReport(marlReportViewer& viewer, const marlString& start, const marlString& end,
                        const marlString& employeeId);
void buildExpensesReport(marlReportViewer& viewer, const marlString& start, const marlString& end,
                         const marlString& payeeId);

struct LaborLine {
    marlString name;
    int minutes = 0;
};
// The clocked minutes of each employee with at least one, in the query's order, shifts cut at
// the range; false with the reason when the query could not run.
bool computeLaborLines(const marlString& start, const marlString& end, std::vector<LaborLine>& lines,
                       marlString& error);
// "37 Hours and 5 Minutes"
marlString laborHoursText(int minutes);
// Prints the hours worked per employee; nothing when there are no clock rows. A query that
// cannot run shows "Report Error" over the owner.
void printLaborReport(marlComponent* owner, const marlString& start, const marlString& end);
