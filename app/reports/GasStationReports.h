// The gas station's summary reports: fuel sold and bought, store price adjustments, collected
// taxes and tenders, each grouped over one table of the location's rows in a date range.
#pragma once

#include "marlString.h"

class marlReportViewer;

marlString buildFuelSalesSql(const marlString& start, const marlString& end);
marlString buildFuelPurchasesSql(const marlString& start, const marlString& end,
                                 const marlString& supplierId);
marlString buildPriceAdjustmentsSql(const marlString& start, const marlString& end);
marlString buildCollectedTaxSql(const marlString& start, const marlString& end);
marlString buildTenderInformationSql(const marlString& start, const marlString& end);

void buildFuelSalesReport(marlReportViewer& viewer, const marlString& start, const marlString& end);
void buildFuelPurchasesReport(marlReportViewer& viewer, const marlString& start, const marlString& end,
                              const marlString& supplierId);
void buildPriceAdjustmentsReport(marlReportViewer& viewer, const marlString& start, const marlString& end);
void buildCollectedTaxReport(marlReportViewer& viewer, const marlString& start, const marlString& end);
void buildTenderInformationReport(marlReportViewer& viewer, const marlString& start, const marlString& end);
