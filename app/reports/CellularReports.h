// The cellular store's airtime payments and repair orders over a date range.
#pragma once

#include "marlString.h"

// Each report comes as a pair: one function returns the SQL text, the other describes the report
// to a viewer with that same SQL. Both take the same dates and customer key.
class marlReportViewer;

marlString buildAirtimePaymentsSql(const marlString& start, const marlString& end,
                                   const marlString& customerId);
marlString buildRepairsSql(const marlString& start, const marlString& end, const marlString& customerId);

void buildAirtimePaymentsReport(marlReportViewer& viewer, const marlString& start, const marlString& end,
                                const marlString& customerId);
void buildRepairsReport(marlReportViewer& viewer, const marlString& start, const marlString& end,
                        const marlString& customerId);
