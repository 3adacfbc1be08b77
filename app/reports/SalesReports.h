// The sales, revenue and profit reports over the settled sales of the current location.
#pragma once

#include "marlString.h"

class marlReportViewer;

marlString buildDetailedSalesSql(const marlString& start, const marlString& end);
marlString buildRevenueSql(const marlString& start, const marlString& end);
marlString buildProfitSql(const marlString& start, const marlString& end);

void buildDetailedSalesReport(marlReportViewer& viewer, const marlString& start, const marlString& end);
void buildRevenueReport(marlReportViewer& viewer, const marlString& start, const marlString& end);
void buildProfitReport(marlReportViewer& viewer, const marlString& start, const marlString& end);
