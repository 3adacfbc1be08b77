// The fulfilment reports (unshipped lines, shipments by customer) and the received payments.
#pragma once

#include "marlString.h"

class marlReportViewer;

marlString buildUnshippedOrdersSql();
// An empty customer id: the shipments of every customer.
marlString buildFulfillmentByCustomerSql(const marlString& start, const marlString& end,
                                         const marlString& customerId);
marlString buildReceivedPaymentsSql(const marlString& start, const marlString& end,
                                    const marlString& customerId);

void buildUnshippedOrdersReport(marlReportViewer& viewer);
void buildFulfillmentByCustomerReport(marlReportViewer& viewer, const marlString& start,
                                      const marlString& end, const marlString& customerId);
void buildReceivedPaymentsReport(marlReportViewer& viewer, const marlString& start, const marlString& end,
                                 const marlString& customerId);
