/*
 * Collects a day's invoice keys with one read-only query; DISTINCT folds the many lines of one
 * invoice into a single pair.
 */
#include "GasInvoiceQueries.h"

#include "ReadOnlyCursor.h"
#include "RecordStore.h"
#include "SqlParameters.h"

std::vector<GasInvoiceKey> loadDayInvoices(const marlString& purchaseTable, const marlString& invoiceDate,
                                           int limit) {
    std::vector<GasInvoiceKey> invoices;
    SqlParameters parameters;
    // Bound in the order of the question marks below: date first, then location.
    parameters.addText(invoiceDate);
    parameters.addText(RecordStore::locationId());
    ReadOnlyCursor cursor;
    if (!RecordStore::runQuery(cursor,
                               L"SELECT DISTINCT SupplierID, InvoiceNo FROM " + purchaseTable +
                                   L" WHERE InvoiceDate = ? AND locationid = ?",
                               parameters))
        return invoices;
    std::vector<marlString> values;
    // The limit is tested before moveNext, so no row beyond it is fetched, and a limit of 0 gives
    // an empty list.
    while (static_cast<int>(invoices.size()) < limit && cursor.moveNext() && cursor.readRowInto(values))
        invoices.push_back({values[0], values[1]});
    cursor.close();
    return invoices;
}
