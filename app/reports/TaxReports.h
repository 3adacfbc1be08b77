// The tax reports: the three taxes of the settled sales net of the taxes given back on returns,
// in total and per day.
#pragma once

#include "marlString.h"

class marlReportViewer;

marlString buildTaxSummarySql(const marlString& start, const marlString& end);
marlString buildTaxDetailsSql(const marlString& start, const marlString& end);

void buildTaxSummaryReport(marlReportViewer& viewer, const marlString& start, const marlString& end);
void buildTaxDetailsReport(marlReportViewer& viewer, const marlString& start, const marlString& end);
