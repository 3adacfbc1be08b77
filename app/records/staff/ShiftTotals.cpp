#include "ShiftTotals.h"

#include "ReadOnlyCursor.h"
#include "RecordStore.h"
#include "SettledSalesSql.h"

#include <span>

namespace {

// A table whose rows a total sums: its amount, the day each row counts on, and the columns that
// name its party and its employee.
struct Source {
    const wchar_t* table;
    const wchar_t* amountColumn;
    const wchar_t* dateColumn;
    const wchar_t* partyColumn;
    const wchar_t* employeeColumn;
};

constexpr Source kPaymentRows[] = {
    {L"OrderPayment", L"PaymentAmount", L"PaymentDate", L"CustomerID", L"EmployeeID"}};
constexpr Source kRefundRows[] = {{L"Refund", L"RefundAmount", L"RefundDate", L"CustomerID", L"EmployeeID"}};
constexpr Source kExpenseRows[] = {
    {L"Expense", L"PaymentAmount", L"lastupdatedate", L"PaidToID", L"PaidByID"}};
// The airtime taken for the carriers and the repair deposits, both paid in cash.
constexpr Source kCounterRows[] = {
    {L"AirtimePayment", L"PaymentAmount", L"EntryDate", L"CustomerID", L"EmployeeID"},
    {L"RepairOrder", L"PaymentAmount", L"EntryDate", L"CustomerID", L"EmployeeID"},
};

// What a kind sums, and the column its total comes in.
struct Sources {
    std::span<const Source> rows;
    const wchar_t* resultColumn;
};

Sources sourcesOf(ShiftTotalsKind kind) {
    switch (kind) {
    case ShiftTotalsKind::Payments:
    case ShiftTotalsKind::PaymentsByMethod:
        return {kPaymentRows, L"PaymentsTotal"};
    case ShiftTotalsKind::Refunds:
    case ShiftTotalsKind::NonCashRefunds:
        return {kRefundRows, L"RefundsTotal"};
    case ShiftTotalsKind::Expenses:
        return {kExpenseRows, L"ExpensesTotal"};
    case ShiftTotalsKind::CounterTakings:
        break;
    }
    return {kCounterRows, L"CounterTotal"};
}

constexpr int kDateLength = 8;

// The rows' dates are days and the bounds may be moments: a row of the bound's own day counts by
// the moment it was written. Plain comparisons only, so that every database kind runs them.
void addLowerBound(ShiftTotalsQuery& query, const wchar_t* column, const marlString& start) {
    const marlString c(column);
    if (start.length() > kDateLength) {
        const marlString day = start.left(kDateLength);
        query.sql += L" WHERE (" + c + L">? OR (" + c + L"=? AND updatedatetime>=?))";
        query.values.addText(day);
        query.values.addText(day);
        query.values.addText(start);
    } else {
        query.sql += L" WHERE " + c + L">=?";
        query.values.addText(start);
    }
}

void addUpperBound(ShiftTotalsQuery& query, const wchar_t* column, const marlString& end) {
    const marlString c(column);
    if (end.length() > kDateLength) {
        const marlString day = end.left(kDateLength);
        query.sql += L" and (" + c + L"<? OR (" + c + L"=? AND updatedatetime<=?))";
        query.values.addText(day);
        query.values.addText(day);
        query.values.addText(end);
    } else {
        query.sql += L" and " + c + L"<=?";
        query.values.addText(end);
    }
}

bool runTotals(ShiftTotalsKind kind, const marlString& start, const marlString& end,
               const marlString& partyId, const marlString& employeeId, ReadOnlyCursor& cursor,
               marlString* error) {
    const ShiftTotalsQuery query = buildShiftTotalsQuery(kind, start, end, partyId, employeeId);
    return RecordStore::runQuery(cursor, query.sql, query.values, error);
}

double sumOf(ShiftTotalsKind kind, const marlString& start, const marlString& end, const marlString& partyId,
             const marlString& employeeId, marlString* error) {
    ReadOnlyCursor cursor;
    if (!runTotals(kind, start, end, partyId, employeeId, cursor, error))
        return 0.0;
    if (!cursor.moveNext())
        return 0.0;
    return cursor.getColumnValue(sourcesOf(kind).resultColumn).toDouble(-1);
}

} // namespace

ShiftTotalsQuery buildShiftTotalsQuery(ShiftTotalsKind kind, const marlString& start, const marlString& end,
                                       const marlString& partyId, const marlString& employeeId) {
    const Sources sources = sourcesOf(kind);
    const bool everyone = employeeId.isEmpty() || employeeId.str() == L"0";
    const settledsql::MoneyPeriod period{start, end};
    // What a void of this period handed back of a sale paid before it is a refund of this period.
    const bool refunds = kind == ShiftTotalsKind::Refunds || kind == ShiftTotalsKind::NonCashRefunds;
    const bool handedBack = refunds && !start.isEmpty();
    // Only the cash handed back leaves the drawer; the rest went back to the card or the method
    // it was paid by, and is counted apart.
    const marlString inCash = kind == ShiftTotalsKind::Refunds ? L"=1" : L"=0";
    ShiftTotalsQuery query;
    const SqlValueWriter value(query.values);
    // A void within the period takes the sale's payments and change out of it when the shift's own
    // cashier made it (the two cancel out); another's void, or one made after the period ended,
    // leaves them where they were taken.
    const marlString cashier = everyone ? marlString() : employeeId;
    // The source's rows of the period, party, employee and this store (every source counts only
    // its rows), and what the kind asks of them.
    auto addRows = [&](const Source& source) {
        query.sql += marlString(L" FROM ") + source.table;
        addLowerBound(query, source.dateColumn, start);
        addUpperBound(query, source.dateColumn, end);
        if (!partyId.isEmpty()) {
            query.sql += marlString(L" AND ") + source.partyColumn + L"=?";
            query.values.addText(partyId);
        }
        if (!everyone) {
            query.sql += marlString(L" and ") + source.employeeColumn + L"=?";
            query.values.addText(employeeId);
        }
        query.sql += L" AND locationid=?";
        query.values.addText(RecordStore::locationId());
        if (kind == ShiftTotalsKind::Payments || kind == ShiftTotalsKind::PaymentsByMethod)
            query.sql += L" AND " + settledsql::chargedPaymentIn(period, value, cashier);
        if (refunds)
            query.sql += L" AND " + settledsql::chargedRefundIn(period, value, cashier) + L" AND " +
                         settledsql::paidInCash(L"Refund") + inCash;
    };
    const marlString result(sources.resultColumn);
    if (sources.rows.size() == 1 && !handedBack) {
        const Source& source = sources.rows.front();
        query.sql = kind == ShiftTotalsKind::PaymentsByMethod ? marlString(L"select PaymentMethodName,")
                                                              : marlString(L"select ");
        query.sql += L"sum(" + marlString(source.amountColumn) + L") as " + result;
        addRows(source);
        if (kind == ShiftTotalsKind::PaymentsByMethod)
            query.sql += L" GROUP BY PaymentMethodName";
        return query;
    }
    // Several sources: the sum of each source's sum, none counting as 0.
    query.sql = L"select (";
    for (size_t i = 0; i < sources.rows.size(); ++i) {
        const Source& source = sources.rows[i];
        query.sql += (i == 0 ? marlString() : marlString(L"+")) + L"COALESCE((select sum(" +
                     source.amountColumn + L")";
        addRows(source);
        query.sql += L"),0)";
    }
    if (handedBack) {
        // Rows of the shift's own day are dated by the moment they were written, as above.
        query.sql += L"+COALESCE((select sum(h.amount) FROM ";
        query.sql += settledsql::handedBackRows(period, L"PaymentDate", L"RefundDate", value, !everyone);
        query.sql += L" h WHERE h.incash" + inCash + L" AND h.locationid=?";
        query.values.addText(RecordStore::locationId());
        if (!partyId.isEmpty()) {
            query.sql += L" AND h.CustomerID=?";
            query.values.addText(partyId);
        }
        // The drawer that handed the money back is the one of whoever voided.
        if (!everyone) {
            query.sql += L" AND h.EmployeeID=?";
            query.values.addText(employeeId);
        }
        query.sql += L"),0)";
    }
    query.sql += L") as " + result;
    return query;
}

double sumPaymentsForPeriod(const marlString& start, const marlString& end, const marlString& partyId,
                            const marlString& employeeId, marlString* error) {
    return sumOf(ShiftTotalsKind::Payments, start, end, partyId, employeeId, error);
}

double sumRefundsForPeriod(const marlString& start, const marlString& end, const marlString& partyId,
                           const marlString& employeeId, marlString* error) {
    return sumOf(ShiftTotalsKind::Refunds, start, end, partyId, employeeId, error);
}

double sumNonCashRefundsForPeriod(const marlString& start, const marlString& end, const marlString& partyId,
                                  const marlString& employeeId, marlString* error) {
    return sumOf(ShiftTotalsKind::NonCashRefunds, start, end, partyId, employeeId, error);
}

double sumCounterTakingsForPeriod(const marlString& start, const marlString& end, const marlString& partyId,
                                  const marlString& employeeId, marlString* error) {
    return sumOf(ShiftTotalsKind::CounterTakings, start, end, partyId, employeeId, error);
}

double sumExpensesForPeriod(const marlString& start, const marlString& end, const marlString& partyId,
                            const marlString& employeeId, marlString* error) {
    return sumOf(ShiftTotalsKind::Expenses, start, end, partyId, employeeId, error);
}

std::vector<std::pair<marlString, double>>
sumPaymentsByMethodForPeriod(const marlString& start, const marlString& end, const marlString& partyId,
                             const marlString& employeeId, marlString* error) {
    std::vector<std::pair<marlString, double>> pairs;
    ReadOnlyCursor cursor;
    if (!runTotals(ShiftTotalsKind::PaymentsByMethod, start, end, partyId, employeeId, cursor, error))
        return pairs;
    while (cursor.moveNext())
        pairs.emplace_back(cursor.getColumnValue(L"PaymentMethodName"),
                           cursor.getColumnValue(L"PaymentsTotal").toDouble(-1));
    return pairs;
}
