// What the program's own queries say of one product or one customer after a layaway, on whichever
// database is open: the Inventory Count and Sales Report rows, the stock figures the screens and
// the rebuild use, and the customer's account against the stored balance.
#pragma once

#include <cstdio>
#include <initializer_list>
#include <string>

#include "BusinessQueries.h"
#include "CatalogQueries.h"
#include "ReadOnlyCursor.h"
#include "RecordStore.h"
#include "SalesReports.h"
#include "SqlParameters.h"

namespace layawayfigures {

inline std::string twoDecimals(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value + 0.0);
    return text;
}

// The columns of the query's row whose keyColumn is the key, as numbers of two decimals joined by
// "|"; "no row" when none has it, "failed" when the query cannot run.
inline std::string rowOf(const marlString& sql, const wchar_t* keyColumn, const marlString& key,
                         std::initializer_list<const wchar_t*> columns) {
    ReadOnlyCursor cursor;
    if (!RecordStore::runQuery(cursor, sql, SqlParameters()))
        return "failed";
    std::string found = "no row";
    while (cursor.moveNext()) {
        if (!cursor.getColumnValue(marlString(keyColumn)).equalsIgnoreCase(key))
            continue;
        found.clear();
        for (const wchar_t* column : columns)
            found += (found.empty() ? "" : "|") +
                     twoDecimals(cursor.getColumnValue(marlString(column)).toDouble(-1));
    }
    const bool failed = cursor.hasFailed();
    cursor.close();
    return failed ? "failed" : found;
}

// Inventory Count: sold | received | current.
inline std::string inventoryCount(const marlString& productId) {
    return rowOf(buildProductStockSql(productId), L"ProductID", productId,
                 {L"sold", L"ReceivedInventory", L"CurrentInventory"});
}

// Sales Report of the day: quantity | amount.
inline std::string salesOfDay(const marlString& productId, const marlString& day) {
    return rowOf(buildDetailedSalesSql(day, day), L"ProductID", productId,
                 {L"salesquantity", L"salesamount"});
}

// On hand as the sale screen's check has it | the rebuild's figure.
inline std::string onHand(const marlString& productId) {
    double shown = -99;
    double rebuilt = -99;
    if (!readProductOnHand(productId, shown) || !readProductCurrentInventory(productId, rebuilt))
        return "failed";
    return twoDecimals(shown) + "|" + twoDecimals(rebuilt);
}

// The account query's balance, its sales and payments.
inline std::string account(const marlString& customerId) {
    CustomerAccountFigures figures;
    if (!readCustomerAccount(customerId, figures))
        return "failed";
    return twoDecimals(figures.balance) + " (sales " + twoDecimals(figures.sales) + ", payments " +
           twoDecimals(figures.payments) + ")";
}

} // namespace layawayfigures
