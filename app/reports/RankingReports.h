// The customer balance sheet, the customer ranking and the product popularity reports.
#pragma once

#include "marlString.h"

class marlReportViewer;

marlString buildCustomerRankingSql(const marlString& start, const marlString& end);
marlString buildProductPopularitySql(const marlString& start, const marlString& end);

void buildCustomerSummaryReport(marlReportViewer& viewer, const marlString& start, const marlString& end);
void buildCustomerRankingReport(marlReportViewer& viewer, const marlString& start, const marlString& end);
void buildProductPopularityReport(marlReportViewer& viewer, const marlString& start, const marlString& end);
