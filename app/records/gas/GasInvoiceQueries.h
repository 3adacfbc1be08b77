// The reads of the gas-station invoice desks that span a purchase table's rows.
#pragma once

#include <vector>

#include "marlString.h"

struct GasInvoiceKey {
    marlString supplierId;
    marlString invoiceNo;
};

// The distinct vendor and invoice number pairs of one day's rows (YYYYMMDD) of a purchase table
// (FuelPurchase or GasStationStorePurchase) at the current store location, whatever the rows'
// isactive; at most limit of them. Empty without an SQL database or when the read fails.
std::vector<GasInvoiceKey> loadDayInvoices(const marlString& purchaseTable, const marlString& invoiceDate,
                                           int limit);
