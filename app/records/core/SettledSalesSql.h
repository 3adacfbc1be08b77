// The pieces of SQL text that every query over settled sales shares: the location and quoting of
// the application's database, and what a sale line, an order return line and a stand-alone
// return are and what each of them charges. Line amounts are taken per line in cents, as the
// order document charges them: gross = quantity x (unit price + add-ons per unit).
#pragma once

#include "marlString.h"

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

namespace settledsql {

// " FROM OrderDetail LEFT OUTER JOIN OrderHeader ... WHERE <the order is settled>"
const wchar_t* settledLinesFrom();
// " FROM OrderDetail LEFT OUTER JOIN OrderHeader ... WHERE <the order is not voided>": the lines
// whose stock and money a save moves, held orders as much as settled ones.
const wchar_t* chargedLinesFrom();
// "<the order is not voided>", on OrderHeader.
const wchar_t* chargedOrder();
// "<the payment is not one of a voided order>", on OrderPayment: a void takes its payments back,
// and a payment of no order (on the account, on a layaway) always counts.
const wchar_t* chargedPayment();
// "<the refund is not one of a voided order>", on Refund: a void takes back the change given on
// the sale with its payments.
const wchar_t* chargedRefund();
// "<the line is not one of a voided order>", on OrderDetail: a held order's lines count.
const wchar_t* chargedLine();
// " AND <the line is a RETURN>" and " AND <the line is a sale>" (a line without a type is a sale).
const wchar_t* returnLine();
const wchar_t* saleLine();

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
