#include "StockAndBalance.h"

#include <utility>
#include <vector>

#include "BusinessQueries.h"
#include "IDatabase.h"
#include "ProductRecord.h"
#include "ReadOnlyCursor.h"
#include "RecordStore.h"
#include "SettledSalesSql.h"
#include "SqlParameters.h"
#include "marlApplication.h"
#include "marlDatabase.h"

namespace {

using ComputedValues = std::vector<std::pair<marlString, double>>;

// Reads the key and value columns of every row first: a server connection runs one statement at
// a time, so the writes wait until the cursor is closed.
bool readComputedValues(const marlString& sql, const wchar_t* keyColumn, const wchar_t* valueColumn,
                        ComputedValues& values) {
    ReadOnlyCursor cursor;
    if (!RecordStore::runQuery(cursor, sql, SqlParameters()))
        return false;
    while (cursor.moveNext())
        values.emplace_back(cursor.getColumnValue(keyColumn),
                            cursor.getColumnValue(valueColumn).toDouble(-1));
    const bool complete = !cursor.hasFailed();
    cursor.close();
    return complete;
}

// Balances keep six decimals, as every balance move writes them.
constexpr int kBalanceDecimals = 6;

// `condition`, when given, narrows the rows that take their value.
void storeComputedValues(const wchar_t* table, const wchar_t* column, const ComputedValues& values,
                         int decimals, const marlString& condition = marlString()) {
    const marlString sql = L"UPDATE " + marlString(table) + L" SET " + column + L"=? WHERE marluid=?" +
                           (condition.isEmpty() ? marlString() : L" AND " + condition);
    for (const auto& [key, value] : values) {
        SqlParameters parameters;
        parameters.addNumber(decimals < 0 ? value : roundToDecimals(value, decimals));
        parameters.addText(key);
        RecordStore::executeWithValues(sql, parameters);
    }
}

} // namespace

int adjustProductStock(const marlString& productId, const marlString& serialNumber, double quantity) {
    if (productId.isEmpty() || quantity == 0.0)
        return 1;
    marlString errorText;
    return ProductRecord::applyStockChange(productId, serialNumber, quantity, errorText);
}

int adjustCustomerBalance(const marlString& customerId, double amount) {
    if (customerId.isEmpty() || amount == 0.0)
        return 1;
    marlString walkIn;
    getWalkInCustomerId(walkIn);
    if (customerId.equalsIgnoreCase(walkIn))
        return 1;
    SqlParameters parameters;
    parameters.addNumber(roundToDecimals(amount, kBalanceDecimals));
    parameters.addText(customerId);
    // The sum is rounded as its amount is: 0.10 + 0.20 - 0.30 must leave 0, not a binary residue.
    return RecordStore::executeWithValues(L"UPDATE Customer SET Balance=ROUND(COALESCE(Balance,0)+?," +
                                              marlString::fromInt(kBalanceDecimals) + L") WHERE marluid=?",
                                          parameters);
}

void rebuildInventoryCounts(const marlString& productId) {
    ComputedValues counts;
    // A product kept by unit keeps no count: its stock is its units, which no rebuild overwrites.
    if (readComputedValues(buildProductStockSql(productId), L"ProductID", L"CurrentInventory", counts))
        storeComputedValues(
            L"Product", L"CurrentInventory", counts, -1,
            ProductRecord::keptByCountSql(ProductRecord::tableName(), SqlQueryContext().dialect()));
}

int rebuildCustomerBalances(const marlString& customerId) {
    ComputedValues balances;
    if (!readComputedValues(buildCustomerAccountSql(customerId, marlString(), marlString()), L"CustomerID",
                            L"Balance", balances))
        return 0;
    storeComputedValues(L"Customer", L"Balance", balances, kBalanceDecimals);
    return 1;
}
