// The product costing report and the rental reports: units out now and the rental history.
#pragma once

#include "marlString.h"

class marlReportViewer;

marlString buildProductCostingSql();
marlString buildRentedOutProductsSql();
marlString buildRentalHistorySql(const marlString& customerId, const marlString& start,
                                 const marlString& end);

void buildProductCostingReport(marlReportViewer& viewer);
void buildRentedOutProductsReport(marlReportViewer& viewer);
void buildRentalHistoryReport(marlReportViewer& viewer, const marlString& customerId, const marlString& start,
                              const marlString& end);
