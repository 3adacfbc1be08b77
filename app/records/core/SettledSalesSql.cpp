#include "SettledSalesSql.h"

#include <string>

#include "DatabaseKinds.h"
#include "IDatabase.h"
#include "RecordStore.h"
#include "SqlParameters.h"
#include "marlDatabase.h"
#include "marlSqlText.h"

SqlQueryContext::SqlQueryContext() {
    IDatabase* db = RecordStore::database();
    if (db != nullptr)
        m_dialect = db->getSqlDialect();
    m_location = RecordStore::locationId();
}

marlString SqlQueryContext::quote(const marlString& value) const {
    return sqlQuote(value, m_dialect);
}

marlString SqlQueryContext::atLocation(const marlString& table) const {
    return table + L".locationid=" + quote(m_location);
}

marlString SqlQueryContext::equalTo(const marlString& column, const marlString& value) const {
    return value.isEmpty() ? marlString() : L" AND " + column + L"=" + quote(value);
}

marlString SqlQueryContext::within(const marlString& column, const marlString& from,
                                   const marlString& to) const {
    marlString text;
    if (!from.isEmpty())
        text += L" AND " + column + L">=" + quote(from);
    if (!to.isEmpty())
        text += L" AND " + column + L"<=" + quote(to);
    return text;
}

marlString SqlValueWriter::operator()(const marlString& value) const {
    if (m_values == nullptr)
        return m_context->quote(value);
    m_values->addText(value);
    return marlString(L"?");
}

namespace settledsql {

namespace {

constexpr int kDayLength = 8;

// The last moment of a period that ends on a day or at a moment: every stamp of that day is at
// most this, as text.
marlString lastMoment(const marlString& end) {
    return end.length() > kDayLength ? end : end + L"999999999";
}

// "<the row is dated before the start>": by its day, and on a moment's own day by the moment it
// was written. Plain comparisons, so that every database kind runs them.
marlString datedBefore(const wchar_t* table, const wchar_t* dateColumn, const marlString& start,
                       const SqlValueWriter& value) {
    const marlString t(table);
    const marlString column = t + L"." + dateColumn;
    if (start.length() <= kDayLength)
        return column + L"<" + value(start);
    const marlString day = start.left(kDayLength);
    marlString text = L"(" + column + L"<";
    text += value(day);
    text += L" OR (" + column + L"=";
    text += value(day);
    text += L" AND " + t + L".updatedatetime<";
    text += value(start);
    text += L"))";
    return text;
}

// "UPPER(column)<op>'WORD'" (op "=" or "<>"), tested on every row a statement reads: on SQLite the
// comparison without regard to case, which folds the same letters as its UPPER and calls no
// function for each row. A server keeps UPPER.
marlString upperIs(const wchar_t* column, const wchar_t* op, const wchar_t* word) {
    const marlString quoted = L"'" + marlString(word) + L"'";
    if (SqlQueryContext().dialect() == kDialectSqlite)
        return sqlCaseFreeCompare(marlString(column), op, quoted, kDialectSqlite);
    return L"UPPER(" + marlString(column) + L")" + op + quoted;
}

// The cashier whose shift paid a void's money out; a void stored before that was kept names only
// who voided, whose shift it was then.
marlString voidCashier() {
    return marlString(L"COALESCE(NULLIF(OrderHeader.VoidCashierID,''),OrderHeader.VoidedByID)");
}

// "<the row was not taken in the voider's own period>": dated before it, or, counted by shift,
// taken by another cashier than the one who voided.
marlString takenElsewhere(const wchar_t* table, const wchar_t* dateColumn, const marlString& start,
                          bool byShift, const SqlValueWriter& value) {
    const marlString before = datedBefore(table, dateColumn, start, value);
    if (!byShift)
        return before;
    const marlString t(table);
    return L"(" + before + L" OR COALESCE(" + t + L".EmployeeID,'')<>COALESCE(" + voidCashier() + L",''))";
}

// "<the row is not one of a sale voided by the period's end>". For a cashier's shift, only her
// own void takes the row out: a sale voided at another's till keeps its payment in the shift that
// took it, and the money goes out of the voider's shift as a refund there.
marlString chargedIn(const wchar_t* table, const MoneyPeriod& period, const marlString& cashier,
                     const SqlValueWriter& value) {
    marlString text = L"NOT EXISTS (SELECT 1 FROM OrderHeader WHERE OrderHeader.marluid=" +
                      marlString(table) + L".OrderID AND " +
                      upperIs(L"OrderHeader.OrderStatus", L"=", L"VOIDED") +
                      L" AND (OrderHeader.VoidDateTime IS NULL OR (";
    if (!cashier.isEmpty()) {
        // A void signed by nobody is an older one: it counts as the cashier's own.
        text += L"(COALESCE(" + voidCashier() + L",'')='' OR " + voidCashier() + L"=";
        text += value(cashier);
        text += L") AND ";
    }
    text += L"OrderHeader.VoidDateTime<=";
    text += value(lastMoment(period.end.isEmpty() ? marlString(L"99991231") : period.end));
    text += L")))";
    return text;
}

// "<the order was voided within the period>", by the void's moment.
marlString voidedWithin(const MoneyPeriod& period, const SqlValueWriter& value) {
    marlString text = L"UPPER(OrderHeader.OrderStatus)='VOIDED' AND OrderHeader.VoidDateTime>=";
    text += value(period.start);
    if (!period.end.isEmpty()) {
        text += L" AND OrderHeader.VoidDateTime<=";
        text += value(lastMoment(period.end));
    }
    return text;
}

// The money of one line or returned row as the order document charges it: the amount, a rate's
// share of it, each in cents, and nothing when the amount is not above zero.
class LineMoney {
public:
    LineMoney(const wchar_t* table, const wchar_t* quantityColumn) {
        const marlString t(table);
        m_table = t;
        m_raw = zeroIfNull(t + L"." + quantityColumn) + L"*(" + zeroIfNull(t + L".UnitPrice") + L"+" +
                zeroIfNull(t + L".AddOnsPricePerUnit") + L")";
    }
    marlString gross() const { return positiveOnly(rounded(m_raw)); }
    // 100.0: whole numbers are stored as integers, and integers divide as integers.
    marlString share(const wchar_t* rateColumn) const {
        const marlString rate = zeroIfNull(m_table + L"." + rateColumn);
        const marlString value = rounded(m_raw + L"*" + rate + L"/100.0");
        // SQLite's ROUND to cents prints the number and reads it back; most lines have no discount,
        // and the share of no rate is 0.0 without it.
        if (SqlQueryContext().dialect() == kDialectSqlite)
            return positiveOnly(L"(CASE WHEN " + rate + L"=0 THEN 0.0 ELSE " + value + L" END)");
        return positiveOnly(value);
    }

    // A tax rate's share of what the customer pays: the gross less the discount, in cents.
    marlString taxShare(const wchar_t* rateColumn, const wchar_t* discountRateColumn) const {
        const marlString paid =
            L"(" + rounded(m_raw) + L"-" +
            rounded(m_raw + L"*" + zeroIfNull(m_table + L"." + discountRateColumn) + L"/100.0") + L")";
        return positiveOnly(rounded(paid + L"*" + zeroIfNull(m_table + L"." + rateColumn) + L"/100.0"));
    }

private:
    marlString positiveOnly(const marlString& value) const {
        return L"(CASE WHEN " + m_raw + L">0 THEN " + value + L" ELSE 0 END)";
    }
    marlString m_table;
    marlString m_raw;
};

const LineMoney& orderLine() {
    static const LineMoney money(L"OrderDetail", L"OrderQuantity");
    return money;
}

const LineMoney& returnedRow() {
    static const LineMoney money(L"Returns", L"Quantity");
    return money;
}

} // namespace

marlString settledLinesFrom() {
    return L" FROM OrderDetail LEFT OUTER JOIN OrderHeader ON OrderDetail.OrderID=OrderHeader.marluid "
           L"WHERE " +
           upperIs(L"OrderHeader.OrderStatus", L"=", L"SETTLED");
}

marlString chargedOrder() {
    return L"OrderHeader.marluid IS NOT NULL AND (OrderHeader.OrderStatus IS NULL OR " +
           upperIs(L"OrderHeader.OrderStatus", L"<>", L"VOIDED") + L")";
}

const wchar_t* chargedPayment() {
    return L"NOT EXISTS (SELECT 1 FROM OrderHeader WHERE OrderHeader.marluid=OrderPayment.OrderID AND "
           L"UPPER(OrderHeader.OrderStatus)='VOIDED')";
}

const wchar_t* chargedRefund() {
    return L"NOT EXISTS (SELECT 1 FROM OrderHeader WHERE OrderHeader.marluid=Refund.OrderID AND "
           L"UPPER(OrderHeader.OrderStatus)='VOIDED')";
}

marlString chargedPaymentIn(const MoneyPeriod& period, const SqlValueWriter& value,
                            const marlString& cashier) {
    return period.end.isEmpty() && cashier.isEmpty() ? marlString(chargedPayment())
                                                     : chargedIn(L"OrderPayment", period, cashier, value);
}

marlString chargedRefundIn(const MoneyPeriod& period, const SqlValueWriter& value,
                           const marlString& cashier) {
    return period.end.isEmpty() && cashier.isEmpty() ? marlString(chargedRefund())
                                                     : chargedIn(L"Refund", period, cashier, value);
}

marlString handedBackRows(const MoneyPeriod& period, const wchar_t* paymentDateColumn,
                          const wchar_t* refundDateColumn, const SqlValueWriter& value, bool byShift) {
    if (period.start.isEmpty())
        return marlString();
    // From the voids, found by their moment, to their rows.
    marlString text =
        L"(SELECT OrderPayment.CustomerID AS CustomerID, " + voidCashier() +
        L" AS EmployeeID, "
        L"OrderPayment.locationid AS locationid, COALESCE(OrderPayment.PaymentAmount,0) AS amount, " +
        paidInCash(L"OrderPayment") +
        L" AS incash FROM OrderHeader INNER JOIN OrderPayment ON OrderPayment.OrderID=OrderHeader.marluid "
        L"WHERE ";
    text += voidedWithin(period, value);
    text += L" AND ";
    text += takenElsewhere(L"OrderPayment", paymentDateColumn, period.start, byShift, value);
    text += L" UNION ALL SELECT Refund.CustomerID, " + voidCashier() +
            L", Refund.locationid, "
            L"0-COALESCE(Refund.RefundAmount,0), " +
            paidInCash(L"Refund") +
            L" FROM OrderHeader INNER JOIN Refund ON "
            L"Refund.OrderID=OrderHeader.marluid WHERE ";
    text += voidedWithin(period, value);
    text += L" AND ";
    text += takenElsewhere(L"Refund", refundDateColumn, period.start, byShift, value);
    text += L")";
    return text;
}

marlString paidInCash(const wchar_t* table) {
    const marlString t(table);
    // A row without a type is change given or an older cash row.
    return L"(CASE WHEN UPPER(COALESCE(" + t + L".PaymentType,''))='CASH' OR COALESCE(" + t +
           L".PaymentType,'')='' THEN 1 ELSE 0 END)";
}

const wchar_t* chargedLine() {
    return L"NOT EXISTS (SELECT 1 FROM OrderHeader WHERE OrderHeader.marluid=OrderDetail.OrderID AND "
           L"UPPER(OrderHeader.OrderStatus)='VOIDED')";
}

marlString chargedLinesFrom() {
    return L" FROM OrderDetail LEFT OUTER JOIN OrderHeader ON OrderDetail.OrderID=OrderHeader.marluid "
           L"WHERE " +
           chargedOrder();
}

marlString chargedLinesOnlyFrom() {
    return L" FROM OrderDetail WHERE OrderDetail.OrderID IN (SELECT OrderHeader.marluid FROM OrderHeader "
           L"WHERE " +
           chargedOrder() + L")";
}

const wchar_t* returnLine() {
    return L" AND UPPER(OrderDetail.ItemType)='RETURN'";
}

marlString returnLineTest() {
    return upperIs(L"COALESCE(OrderDetail.ItemType,'')", L"=", L"RETURN");
}

marlString saleLine() {
    return L" AND (OrderDetail.ItemType IS NULL OR " + upperIs(L"OrderDetail.ItemType", L"<>", L"RETURN") +
           L")";
}

marlString zeroIfNull(const marlString& expression) {
    return L"COALESCE(" + expression + L",0)";
}

marlString rounded(const marlString& expression) {
    return L"ROUND(" + expression + L",2)";
}

marlString lineGross() {
    return orderLine().gross();
}

marlString lineShare(const wchar_t* rateColumn) {
    return orderLine().share(rateColumn);
}

marlString lineTax(int n) {
    return zeroIfNull(L"OrderDetail.Tax" + marlString::fromLong(n) + L"Amount");
}

marlString lineTaxes() {
    return L"(" + lineTax(1) + L"+" + lineTax(2) + L"+" + lineTax(3) + L")";
}

marlString returnedGross() {
    return returnedRow().gross();
}

marlString returnedShare(const wchar_t* rateColumn) {
    return returnedRow().share(rateColumn);
}

marlString returnedTax(int n) {
    return returnedRow().taxShare((L"Tax" + marlString::fromLong(n) + L"Rate").c_str(), L"DiscountRate");
}

} // namespace settledsql
