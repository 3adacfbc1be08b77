// The purchase order on paper: the page the e-mail carries, printed on the Report Printer role's
// printer, or through the print dialog when the role has none.
#pragma once

#include "marlString.h"

class PurchaseOrderHeaderRecord;

// 1 when printed; 0 with the reason, which is empty when the order has no lines or the print
// dialog was cancelled.
int printPurchaseOrder(const PurchaseOrderHeaderRecord& order, marlString& error);
