// The pieces of SQL text that every query over settled sales shares: the location and quoting of
// the application's database, and what a sale line, an order return line and a stand-alone
// return are and what each of them charges. Line amounts are taken per line in cents, as the
// order document charges them: gross = quantity x (unit price + add-ons per unit). A test of a
// status or a line's type made on every row read is written for the application's database: on
// SQLite without a function of the column.
#pragma once

#include "marlString.h"

class SqlParameters;

// The location and dialect of the application's database, and the quoting of values for it.
class SqlQueryContext {
public:
    SqlQueryContext();

    marlString quote(const marlString& value) const;
    // "table.locationid='<location>'"
    marlString atLocation(const marlString& table) const;
    // " AND column=value" when the value is given.
    marlString equalTo(const marlString& column, const marlString& value) const;
    // " AND column>=from" and " AND column<=to", each only when its date is given.
    marlString within(const marlString& column, const marlString& from, const marlString& to) const;
    int dialect() const { return m_dialect; }
    const marlString& location() const { return m_location; }

private:
    int m_dialect = 4;
    marlString m_location = L"1";
};

// Writes a statement's values as the statement is built, left to right: as quoted literals of the
// application's database, or as "?" markers whose values are kept in the order written.
class SqlValueWriter {
public:
    explicit SqlValueWriter(const SqlQueryContext& context) : m_context(&context) {}
    explicit SqlValueWriter(SqlParameters& values) : m_values(&values) {}
    marlString operator()(const marlString& value) const;

private:
    const SqlQueryContext* m_context = nullptr;
    SqlParameters* m_values = nullptr;
};

namespace settledsql {

// " FROM OrderDetail LEFT OUTER JOIN OrderHeader ... WHERE <the order is settled>"
marlString settledLinesFrom();
// " FROM OrderDetail LEFT OUTER JOIN OrderHeader ... WHERE <the order is not voided>": the lines
// whose stock and money a save moves, held orders as much as settled ones.
marlString chargedLinesFrom();
// " FROM OrderDetail WHERE <its order is there and not voided>": the same lines for a statement
// that reads nothing of the order, which then reads the orders once instead of once a line.
marlString chargedLinesOnlyFrom();
// "<the order is not voided>", on OrderHeader.
marlString chargedOrder();
// "<the payment is not one of a voided order>", on OrderPayment: a void takes its payments back,
// and a payment of no order (on the account, on a layaway) always counts.
const wchar_t* chargedPayment();
// "<the refund is not one of a voided order>", on Refund: a void takes back the change given on
// the sale with its payments.
const wchar_t* chargedRefund();
// The span over which takings are summed, each end a day (YYYYMMDD) or a moment
// (YYYYMMDDhhmmssmmm), empty for none. A row is dated by its day column and, on a moment's own
// day, by the moment it was written (updatedatetime).
//
// A void is booked when it happens: it takes a sale's payments and change out of a period that it
// falls in (a void stored without its moment, as older ones are, falls in every period), a period
// that had ended before the void keeps them, and what the void hands back of a sale paid before a
// period counts in that period as a refund.
struct MoneyPeriod {
    marlString start;
    marlString end;
};
// chargedPayment() and chargedRefund() over a period: the rows of a sale voided after its end
// count too. With no end, the two themselves. With a cashier (her shift), only a void that she
// signed takes a row out: a payment stays in the shift that took it when another voids the sale.
marlString chargedPaymentIn(const MoneyPeriod& period, const SqlValueWriter& value,
                            const marlString& cashier = marlString());
marlString chargedRefundIn(const MoneyPeriod& period, const SqlValueWriter& value,
                           const marlString& cashier = marlString());
// "(SELECT ...)": a derived table of what voids made within the period handed back of sales paid
// before it, a row per payment (its amount) and per change given (less its amount), with
// CustomerID, EmployeeID (who voided), locationid and incash (1 for the cash that left a drawer,
// 0 for what went back to a card or by another method); each row is dated by the column of its table
// given here. Empty for a period without a start, before which nothing was paid. By shift, a row
// that another cashier than the voider took within the period is handed back too: only within
// one shift do a sale and its void cancel out.
marlString handedBackRows(const MoneyPeriod& period, const wchar_t* paymentDateColumn,
                          const wchar_t* refundDateColumn, const SqlValueWriter& value, bool byShift = false);

// "1 when the row, of OrderPayment or Refund, is money in cash, else 0": its PaymentType is the
// cash type, or it has none (change given, older rows).
marlString paidInCash(const wchar_t* table);

// "<the line is not one of a voided order>", on OrderDetail: a held order's lines count.
const wchar_t* chargedLine();
// " AND <the line is a RETURN>" and " AND <the line is a sale>" (a line without a type is a sale).
const wchar_t* returnLine();
// "<the line is a RETURN>" itself, false rather than NULL for a line without a type; a line that
// is not one is a sale.
marlString returnLineTest();
marlString saleLine();

marlString zeroIfNull(const marlString& expression);
marlString rounded(const marlString& expression);

// An order line's gross and its discount, each in cents.
marlString lineGross();
marlString lineShare(const wchar_t* rateColumn);
// The stored tax n of an order line, and the three added.
marlString lineTax(int n);
marlString lineTaxes();

// A stand-alone return's gross, discount and its tax n (rate n of the gross less the discount,
// the tax the sale charged).
marlString returnedGross();
marlString returnedShare(const wchar_t* rateColumn);
marlString returnedTax(int n);

} // namespace settledsql
