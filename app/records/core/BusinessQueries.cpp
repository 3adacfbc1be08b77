/*
 * Builds the SQL text behind the sales, returns, payments, stock, account, labor and payroll
 * reports, and runs the account statement for a single customer. Most builders take a
 * SqlQueryContext for the location, id and date conditions and join fragments from settledsql, so
 * that lists, totals and balances share one definition of a sale, a return and a charge. Fragments
 * are joined as plain text: a FROM fragment already holds its WHERE, and conditions bring or are
 * given their own AND. The public builders only return text; readCustomerAccount and
 * computeCustomerAccountTotals reach the database.
 */
#include "BusinessQueries.h"

#include "CustomerRecord.h"
#include "IDatabase.h"
#include "ProductRecord.h"
#include "ReadOnlyCursor.h"
#include "RecordStore.h"
#include "SettledSalesSql.h"
#include "SqlParameters.h"
#include "marlDatabase.h"
#include "marlSqlText.h"

namespace {

using QueryContext = SqlQueryContext;
using settledsql::rounded;
using settledsql::zeroIfNull;

// The lines of settled orders; and what stock and balances follow: every order that is not
// voided, as its save moved them. Written for the database in use, so made per statement.
marlString settledLines() {
    return settledsql::settledLinesFrom();
}
marlString chargedLines() {
    return settledsql::chargedLinesFrom();
}
// Carries its own leading AND, as settledsql::saleLine() does, so it is appended straight after
// another condition.
const wchar_t* const kReturnLine = settledsql::returnLine();
// The account lists' tie-breaker: a row's number, 0 for the opening balance.
const wchar_t* const kRowNumber = L"RowNumber";

marlString direction(int newestFirst) {
    return newestFirst ? marlString(L" DESC") : marlString();
}

// " ORDER BY column[, table.NativeID]": the row number keeps equal values in one order.
marlString orderBy(const marlString& column, const marlString& table, int newestFirst) {
    // For the column Refund.RefundDate of table Refund, newest first, this gives " ORDER BY
    // Refund.RefundDate DESC,Refund.NativeID DESC". Both keys take the same direction, so
    // reversing the list reverses rows with equal dates too.
    return L" ORDER BY " + column + direction(newestFirst) + L"," + table + L".NativeID" +
           direction(newestFirst);
}

// Money expressions for a row of OrderDetail. ReturnedRowMoney offers the same two calls for a row
// of Returns, which lets returnsSql build its two sides alike.
struct OrderLineMoney {
    marlString gross() const { return settledsql::lineGross(); }
    marlString share(const wchar_t* rateColumn) const { return settledsql::lineShare(rateColumn); }
};
struct ReturnedRowMoney {
    marlString gross() const { return settledsql::returnedGross(); }
    marlString share(const wchar_t* rateColumn) const { return settledsql::returnedShare(rateColumn); }
};
const OrderLineMoney kOrderLine;
const ReturnedRowMoney kReturnedRow;

// Tax n of an order line, with n from 1 to 3 in this code; rateTax is the counterpart for a row of
// Returns.
marlString storedTax(int n) {
    return settledsql::lineTax(n);
}
marlString storedTaxes() {
    return settledsql::lineTaxes();
}
marlString rateTax(int n) {
    return settledsql::returnedTax(n);
}

// The units of the current location in stock, per product (ProductID, qty), only productId's
// when given.
marlString unitsInStockTable(const QueryContext& q, const marlString& productId) {
    // A parenthesised subquery that the caller must give an alias. A product with no unit in stock
    // has no row in it, so callers wrap qty in zeroIfNull after the outer join.
    return L"(SELECT ProductPart.ProductID AS ProductID, COUNT(*) AS qty FROM ProductPart WHERE " +
           q.atLocation(L"ProductPart") + L" AND " + sqlActiveRow(L"ProductPart") +
           L" AND UPPER(ProductPart.IsInStock)='Y'" + q.equalTo(L"ProductPart.ProductID", productId) +
           L" GROUP BY ProductPart.ProductID)";
}

// Movements of the goods of the current location. A product kept by unit counts the units that
// its lines took out and brought back and its receipts brought in, and its stock is its units in
// stock; a line or a receipt that names no unit, and an adjustment, moved none of them.
marlString productStockSelect(const QueryContext& q, const marlString& productId, bool narrowProducts,
                              bool withPrice) {
    // One walk over the order lines gives both what they sold and what they brought back: the
    // history is the report's whole cost.
    const marlString isReturn = settledsql::returnLineTest();
    // Builds one of four sums over the same lines: sold or returned, by quantity or by unit. A
    // sale line with quantity 2 and a serial number adds 2 to soldqty, 1 to soldunits and 0 to
    // both return sums.
    auto lineSum = [&](bool returned, bool units) {
        return L"SUM(CASE WHEN " + (returned ? isReturn : L"NOT " + isReturn) + L" THEN " +
               (units ? marlString(L"CASE WHEN COALESCE(OrderDetail.SerialNumber,'')<>'' THEN 1 ELSE 0 END")
                      : marlString(L"COALESCE(OrderDetail.OrderQuantity,0)")) +
               L" ELSE 0 END)";
    };
    // Grouped to one row per product before it is joined. Joining raw lines with raw receipts
    // would pair each line with each receipt and multiply both sums.
    const marlString lineQuantities =
        L"(SELECT OrderDetail.ProductID AS ProductID, " + lineSum(false, false) + L" AS soldqty, " +
        lineSum(false, true) + L" AS soldunits, " + lineSum(true, false) + L" AS returnqty, " +
        lineSum(true, true) + L" AS returnunits" + settledsql::chargedLinesOnlyFrom() + L" AND " +
        q.atLocation(L"OrderDetail") + q.equalTo(L"OrderDetail.ProductID", productId) +
        L" GROUP BY OrderDetail.ProductID)";
    // The same one-row-per-product shape for the tables outside the orders. Without withUnits the
    // units column is a constant 0, which keeps the column names equal for moved().
    auto tableQuantities = [&](const wchar_t* table, const wchar_t* column, bool withUnits) {
        const marlString t(table);
        return L"(SELECT " + t + L".ProductID AS ProductID, SUM(COALESCE(" + t + L"." + column +
               L",0)) AS qty, " +
               (withUnits ? L"SUM(CASE WHEN COALESCE(" + t + L".SerialNumber,'')<>'' THEN 1 ELSE 0 END)"
                          : marlString(L"0")) +
               L" AS units FROM " + t + L" WHERE " + q.atLocation(t) +
               q.equalTo(t + L".ProductID", productId) + L" GROUP BY " + t + L".ProductID)";
    };
    // The condition that a product is kept by unit, written against the outer Product row; it
    // picks between units and quantity in each figure below.
    const marlString byUnit = ProductRecord::keptByUnitSql(marlString(L"Product"));
    // What moved the product's stock: its units, or its count.
    auto moved = [&](const marlString& units, const marlString& quantity) {
        // With 3 units and a quantity of 5, a product kept by unit shows 3 and any other shows 5.
        // A missing joined row counts as 0 either way.
        return L"CASE WHEN " + byUnit + L" THEN " + zeroIfNull(units) + L" ELSE " + zeroIfNull(quantity) +
               L" END";
    };
    const marlString sold = moved(L"orderlines.soldunits", L"orderlines.soldqty");
    // Goods come back by two routes, return lines on orders and rows of Returns, and both are
    // added.
    const marlString returned = L"(" + moved(L"orderlines.returnunits", L"orderlines.returnqty") + L")+(" +
                                moved(L"tablereturn.units", L"tablereturn.qty") + L")";
    const marlString adjusted = moved(L"adjusted.units", L"adjusted.qty");
    const marlString received = moved(L"received.units", L"received.qty");
    // A product kept by unit takes its stock from the units themselves, not from the movements.
    // For the others the movements are added up: 1 returned on an order, 0 in Returns, -2
    // adjusted, 10 received and 3 sold give 1+0-2+10-3 = 6.
    const marlString current = L"CASE WHEN " + byUnit + L" THEN " + zeroIfNull(L"unitsinstock.qty") +
                               L" ELSE " + zeroIfNull(L"orderlines.returnqty") + L"+" +
                               zeroIfNull(L"tablereturn.qty") + L"+" + zeroIfNull(L"adjusted.qty") + L"+" +
                               zeroIfNull(L"received.qty") + L"-" + zeroIfNull(L"orderlines.soldqty") +
                               L" END";
    // Quantities keep the decimals that the stock moves keep (0.125 kg), so that a rebuilt count
    // equals the count the saves left.
    marlString sql = L"SELECT Product.marluid AS ProductID, Product.Name AS ProductName, Product.Sku AS Sku, "
                     L"ROUND(" +
                     sold + L",6) AS sold, ROUND(" + returned + L",6) AS returnedquantity, ROUND(" +
                     adjusted + L",6) AS AdjustmentQuantity, ROUND(" + received +
                     L",6) AS ReceivedInventory, ROUND(" + current + L",6) AS CurrentInventory";
    // Added only for the inventory value, whose outer select multiplies it by the stock.
    if (withPrice)
        sql += L", " + zeroIfNull(L"Product.Price") + L" AS Price";
    sql += L" FROM Product";
    // Outer joins keep a product that never moved in the result, with zeros. The aliases here are
    // the ones that the expressions above refer to.
    sql += L" LEFT OUTER JOIN " + lineQuantities + L" AS orderlines ON orderlines.ProductID=Product.marluid";
    sql += L" LEFT OUTER JOIN " + tableQuantities(L"Returns", L"Quantity", true) +
           L" AS tablereturn ON tablereturn.ProductID=Product.marluid";
    sql += L" LEFT OUTER JOIN " + tableQuantities(L"InventoryAdjustment", L"AdjustmentQuantity", false) +
           L" AS adjusted ON adjusted.ProductID=Product.marluid";
    sql += L" LEFT OUTER JOIN " + tableQuantities(L"ProductInventory", L"Quantity", true) +
           L" AS received ON received.ProductID=Product.marluid";
    sql += L" LEFT OUTER JOIN " + unitsInStockTable(q, productId) +
           L" AS unitsinstock ON unitsinstock.ProductID=Product.marluid";
    sql += L" WHERE " + ProductRecord::goodsSql(marlString(L"Product"), q.dialect()) + L" AND " +
           q.atLocation(L"Product");
    // The subqueries are narrowed to productId in any case; this narrows the product list as well.
    // Without it the other products stay listed, but with no movements or units joined to them.
    if (narrowProducts)
        sql += q.equalTo(L"Product.marluid", productId);
    return sql;
}

// Every column of one table's rows of the location, of the customer, within the dates.
marlString customerRowsSql(const wchar_t* table, const wchar_t* customerColumn, const marlString& customerId,
                           const wchar_t* dateColumn, const marlString& fromDate, const marlString& toDate,
                           const marlString& order, int newestFirst) {
    // order is a bare column name, to which the table name is added here. A null dateColumn leaves
    // the rows unfiltered by date.
    const QueryContext q;
    const marlString t(table);
    marlString sql = L"SELECT * FROM " + t + L" WHERE " + q.atLocation(t) +
                     q.equalTo(t + L"." + customerColumn, customerId);
    if (dateColumn != nullptr)
        sql += q.within(t + L"." + dateColumn, fromDate, toDate);
    return sql + orderBy(t + L"." + order, t, newestFirst);
}

// The first row's values of a totals statement, read by name; false when it cannot run.
bool readFirstRow(const marlString& sql, const std::vector<const wchar_t*>& columns,
                  std::vector<double>& values) {
    // Sized before the query runs, so the caller can index each value even when no row comes back.
    // An empty result gives zeros and true; only a statement that cannot run gives false.
    values.assign(columns.size(), 0.0);
    ReadOnlyCursor cursor;
    if (!RecordStore::runQuery(cursor, sql, SqlParameters()))
        return false;
    if (cursor.moveNext()) {
        for (size_t i = 0; i < columns.size(); ++i)
            values[i] = cursor.getColumnValue(columns[i]).toDouble(-1);
    }
    cursor.close();
    return true;
}

// The sale lines of the orders that linesFrom takes (settled ones, or all but voided ones).
marlString salesLinesSql(const marlString& linesFrom, const marlString& customerId,
                         const marlString& fromDate, const marlString& toDate, int totals, int newestFirst) {
    const QueryContext q;
    // Shared by the totals and the row list, so a total covers exactly the lines that the list
    // shows for the same arguments. It opens with linesFrom, which supplies the FROM and the
    // WHERE.
    const marlString where = linesFrom + L" AND " + q.atLocation(L"OrderDetail") + settledsql::saleLine() +
                             q.equalTo(L"OrderDetail.CustomerID", customerId) +
                             q.within(L"OrderDetail.lastupdatedate", fromDate, toDate);
    const marlString gross = kOrderLine.gross();
    const marlString discount = kOrderLine.share(L"DiscountRate");
    // The totals form is a single row, so newestFirst has no effect on it. Each amount is summed
    // first and rounded once, which keeps line-by-line rounding out of the total.
    if (totals) {
        return L"SELECT " + rounded(L"SUM(" + gross + L")") + L" AS SalesAmount, " +
               rounded(L"SUM(" + discount + L")") + L" AS DiscountAmount, " +
               rounded(L"SUM(" + storedTax(1) + L")") + L" AS Tax1Amount, " +
               rounded(L"SUM(" + storedTax(2) + L")") + L" AS Tax2Amount, " +
               rounded(L"SUM(" + storedTax(3) + L")") + L" AS Tax3Amount" + where;
    }
    // The item total is gross plus taxes minus discount: 20.00 gross, 1.60 tax and 2.00 discount
    // give 19.60. Rows are filtered by lastupdatedate but ordered by the finer UpdateDateTime.
    return L"SELECT OrderDetail.*, OrderHeader.*, " + rounded(storedTaxes()) + L" AS taxamount, " + discount +
           L" AS discountamount, " + rounded(gross + L"+" + storedTaxes() + L"-" + discount) +
           L" AS itemtotal" + where + orderBy(L"OrderDetail.UpdateDateTime", L"OrderDetail", newestFirst);
}

// Adds up returns from two places, the return lines of orders and the Returns table. Each side is
// grouped in its own subquery and the two are then joined, so neither multiplies the other. With
// totals the grouping is per customer, otherwise per customer, day and product.
marlString returnsSql(const marlString& linesFrom, const marlString& customerId, const marlString& fromDate,
                      const marlString& toDate, int totals) {
    const QueryContext q;
    const bool rows = !totals;
    // The order side always names the customer, an empty id too.
    marlString orderSide = L"(SELECT OrderDetail.CustomerID AS OrderCustomerID";
    // The day and product selected here must also be in the GROUP BY further down; both places
    // test the same flag so that they change together.
    if (rows)
        orderSide += L", OrderDetail.lastupdatedate AS ReturnDate, OrderDetail.ProductID AS ProductID, "
                     L"SUM(COALESCE(OrderDetail.OrderQuantity,0)) AS OrderReturnsQuantity";
    orderSide += L", SUM(" + kOrderLine.gross() + L") AS OrderReturnsAmount, SUM(" +
                 kOrderLine.share(L"DiscountRate") + L") AS OrderReturnsDiscountAmount, SUM(" + storedTax(1) +
                 L") AS OrderReturnsTax1Amount, SUM(" + storedTax(2) + L") AS OrderReturnsTax2Amount, SUM(" +
                 storedTax(3) + L") AS OrderReturnsTax3Amount" + linesFrom + L" AND " +
                 q.atLocation(L"OrderDetail") + kReturnLine + L" AND OrderDetail.CustomerID=" +
                 q.quote(customerId) + q.within(L"OrderDetail.lastupdatedate", fromDate, toDate) +
                 L" GROUP BY OrderDetail.CustomerID";
    if (rows)
        orderSide += L", OrderDetail.lastupdatedate, OrderDetail.ProductID";
    orderSide += L")";

    // Mirrors the order side column for column. Its customer condition can stay optional because
    // the join below ties each of its rows to a customer of the order side.
    marlString tableSide = L"(SELECT Returns.CustomerID AS CustomerID";
    if (rows)
        tableSide += L", Returns.lastupdatedate AS ReturnDate, Returns.ProductID AS ProductID, "
                     L"SUM(COALESCE(Returns.Quantity,0)) AS ReturnsQuantity";
    tableSide += L", SUM(" + kReturnedRow.gross() + L") AS ReturnsAmount, SUM(" +
                 kReturnedRow.share(L"DiscountRate") + L") AS ReturnsDiscountAmount, SUM(" + rateTax(1) +
                 L") AS ReturnsTax1Amount, SUM(" + rateTax(2) + L") AS ReturnsTax2Amount, SUM(" + rateTax(3) +
                 L") AS ReturnsTax3Amount FROM Returns WHERE " + q.atLocation(L"Returns") +
                 q.equalTo(L"Returns.CustomerID", customerId) +
                 q.within(L"Returns.lastupdatedate", fromDate, toDate) + L" GROUP BY Returns.CustomerID";
    if (rows)
        tableSide += L", Returns.lastupdatedate, Returns.ProductID";
    tableSide += L")";

    // Adds one column of each side, relying on the aliases o and r given in the FROM clause below.
    // Where the table side has no matching row its part is NULL and counts as 0.
    auto both = [](const wchar_t* orderColumn, const wchar_t* tableColumn) {
        return L"(" + zeroIfNull(L"o." + marlString(orderColumn)) + L"+" +
               zeroIfNull(L"r." + marlString(tableColumn)) + L")";
    };
    // Kept as unrounded expressions because each is used both on its own and inside the Amount of
    // the row form.
    const marlString amount = both(L"OrderReturnsAmount", L"ReturnsAmount");
    const marlString discount = both(L"OrderReturnsDiscountAmount", L"ReturnsDiscountAmount");
    const marlString tax1 = both(L"OrderReturnsTax1Amount", L"ReturnsTax1Amount");
    const marlString tax2 = both(L"OrderReturnsTax2Amount", L"ReturnsTax2Amount");
    const marlString tax3 = both(L"OrderReturnsTax3Amount", L"ReturnsTax3Amount");
    marlString sql = L"SELECT ";
    sql += rows ? L"o.ReturnDate AS ReturnDate, o.ProductID AS ProductID, Product.Name AS ProductName, "
                : L"o.OrderCustomerID AS OrderCustomerID, ";
    sql += rounded(amount) + L" AS ReturnAmount, " + rounded(discount) + L" AS DiscountAmount, " +
           rounded(tax1) + L" AS Tax1Amount, " + rounded(tax2) + L" AS Tax2Amount, " + rounded(tax3) +
           L" AS Tax3Amount";
    // Amount is built from the sums themselves and not from the rounded columns beside it, so
    // rounding happens once. It is the refund value: goods minus discount plus the three taxes.
    if (rows)
        sql += L", " + rounded(both(L"OrderReturnsQuantity", L"ReturnsQuantity")) + L" AS Quantity, " +
               rounded(amount + L"-" + discount + L"+" + tax1 + L"+" + tax2 + L"+" + tax3) + L" AS Amount";
    sql +=
        L" FROM " + orderSide + L" o LEFT OUTER JOIN " + tableSide + L" r ON r.CustomerID=o.OrderCustomerID";
    // Each day's product is paired with the same day's product only, and named.
    if (rows)
        sql += L" AND r.ProductID=o.ProductID AND r.ReturnDate=o.ReturnDate LEFT OUTER JOIN Product ON "
               L"Product.marluid=o.ProductID ORDER BY o.ReturnDate DESC, o.ProductID";
    return sql;
}

// " FROM Customer WHERE ...": the balance a customer was brought in with, within the dates, as
// one row of the account's lists; owed (credit false) it is among the sales, a credit among the
// payments, as the account counts it.
marlString openingBalanceFrom(const QueryContext& q, const marlString& customerId, const marlString& fromDate,
                              const marlString& toDate, bool credit) {
    // A balance of exactly 0 matches neither sign, so it adds no row to either list. The caller
    // puts its own SELECT list in front.
    return L" FROM Customer WHERE Customer.OpeningBalance" + marlString(credit ? L"<" : L">") + L"0" +
           q.equalTo(L"Customer.marluid", customerId) +
           q.within(L"Customer.OpeningBalanceDate", fromDate, toDate);
}

} // namespace

// Sale lines of settled orders only. buildChargedSalesLinesSql takes the same arguments and gives
// the same columns, but covers each order that is not voided, as stock and balances do.
marlString buildSalesLinesSql(const marlString& customerId, const marlString& fromDate,
                              const marlString& toDate, int totals, int newestFirst) {
    return salesLinesSql(settledLines(), customerId, fromDate, toDate, totals, newestFirst);
}

marlString buildChargedSalesLinesSql(const marlString& customerId, const marlString& fromDate,
                                     const marlString& toDate, int totals, int newestFirst) {
    return salesLinesSql(chargedLines(), customerId, fromDate, toDate, totals, newestFirst);
}

// The sort argument is accepted but unused: the row form is fixed to the newest day first, and the
// totals form has no order.
marlString buildReturnsSql(const marlString& customerId, const marlString& fromDate, const marlString& toDate,
                           int totals, int /*newestFirst*/) {
    return returnsSql(settledLines(), customerId, fromDate, toDate, totals);
}

// The counterpart of buildReturnsSql over all orders that are not voided, with the same columns
// and the same fixed order.
marlString buildChargedReturnsSql(const marlString& customerId, const marlString& fromDate,
                                  const marlString& toDate, int totals, int /*newestFirst*/) {
    return returnsSql(chargedLines(), customerId, fromDate, toDate, totals);
}

marlString buildPaymentsSql(const marlString& customerId, const marlString& fromDate,
                            const marlString& toDate, int totals, int newestFirst) {
    // The period is passed on twice: chargedPaymentIn uses it to decide whether a payment counts,
    // and the last condition limits the payment's own date.
    const QueryContext q;
    const marlString where = L" FROM OrderPayment LEFT OUTER JOIN OrderHeader ON "
                             L"OrderPayment.OrderID=OrderHeader.marluid WHERE " +
                             q.atLocation(L"OrderPayment") + L" AND " +
                             settledsql::chargedPaymentIn({fromDate, toDate}, SqlValueWriter(q)) +
                             q.equalTo(L"OrderPayment.CustomerID", customerId) +
                             q.within(L"OrderPayment.PaymentDate", fromDate, toDate);
    if (totals)
        return L"SELECT " + rounded(L"SUM(COALESCE(OrderPayment.PaymentAmount,0))") + L" AS Payments" + where;
    // The order's number as the screens show it, not its key.
    return L"SELECT OrderHeader.NativeID AS OrderNumber, OrderPayment.*" + where +
           orderBy(L"OrderPayment.PaymentDate", L"OrderPayment", newestFirst);
}

marlString buildAccountSalesRowsSql(const marlString& customerId, const marlString& fromDate,
                                    const marlString& toDate, int newestFirst) {
    // Lists a customer's charged sale lines together with the opening balance that was owed. The
    // two selects are stacked with UNION ALL, so they need the same eight columns in the same
    // order, and the names come from the first.
    const QueryContext q;
    const marlString gross = kOrderLine.gross();
    const marlString discount = kOrderLine.share(L"DiscountRate");
    const marlString lines =
        L"SELECT OrderDetail.Name AS Name, OrderDetail.UpdateDateTime AS UpdateDateTime, "
        L"OrderDetail.OrderQuantity AS OrderQuantity, OrderDetail.UnitPrice AS UnitPrice, " +
        rounded(storedTaxes()) + L" AS taxamount, " + discount + L" AS discountamount, " +
        rounded(gross + L"+" + storedTaxes() + L"-" + discount) + L" AS itemtotal, OrderDetail.NativeID AS " +
        marlString(kRowNumber) + chargedLines() + L" AND " + q.atLocation(L"OrderDetail") +
        settledsql::saleLine() + q.equalTo(L"OrderDetail.CustomerID", customerId) +
        q.within(L"OrderDetail.lastupdatedate", fromDate, toDate);
    // The seventh column, itemtotal, carries the opening balance; quantity, price, tax and
    // discount are NULL because no goods stand behind it. Its row number 0 settles its place among
    // rows with an equal time.
    const marlString opening =
        L"SELECT " + q.quote(kOpeningBalanceName) +
        L", Customer.OpeningBalanceDate, NULL, NULL, NULL, NULL, Customer.OpeningBalance, 0" +
        openingBalanceFrom(q, customerId, fromDate, toDate, false);
    // The union is wrapped so that the sort can use the column names of the combined rows,
    // whichever select a row came from.
    return L"SELECT * FROM (" + lines + L" UNION ALL " + opening + L") AS accountrows ORDER BY " +
           L"accountrows.UpdateDateTime" + direction(newestFirst) + L",accountrows." + kRowNumber +
           direction(newestFirst);
}

marlString buildAccountPaymentsRowsSql(const marlString& customerId, const marlString& fromDate,
                                       const marlString& toDate, int newestFirst) {
    // The payments twin of buildAccountSalesRowsSql, with six columns on each side of the union.
    // An opening balance of -25 appears here as a payment of 25, while one of 25 appears among the
    // sales instead.
    const QueryContext q;
    const marlString payments =
        L"SELECT OrderHeader.NativeID AS OrderNumber, OrderPayment.PaymentDate AS PaymentDate, "
        L"OrderPayment.PaymentMethodName AS PaymentMethodName, OrderPayment.PaymentAmount AS PaymentAmount, "
        L"OrderPayment.LayawayItemID AS LayawayItemID, OrderPayment.NativeID AS " +
        marlString(kRowNumber) +
        L" FROM OrderPayment LEFT OUTER JOIN OrderHeader ON OrderPayment.OrderID=OrderHeader.marluid WHERE " +
        q.atLocation(L"OrderPayment") + L" AND " +
        settledsql::chargedPaymentIn({fromDate, toDate}, SqlValueWriter(q)) +
        q.equalTo(L"OrderPayment.CustomerID", customerId) +
        q.within(L"OrderPayment.PaymentDate", fromDate, toDate);
    // A credit is money the customer has paid in: a positive payment.
    const marlString opening = L"SELECT NULL, Customer.OpeningBalanceDate, " + q.quote(kOpeningBalanceName) +
                               L", -Customer.OpeningBalance, NULL, 0" +
                               openingBalanceFrom(q, customerId, fromDate, toDate, true);
    // Sorted by payment date, then by row number in the same direction, so rows of one day keep a
    // fixed order.
    return L"SELECT * FROM (" + payments + L" UNION ALL " + opening + L") AS accountrows ORDER BY " +
           L"accountrows.PaymentDate" + direction(newestFirst) + L",accountrows." + kRowNumber +
           direction(newestFirst);
}

marlString buildRefundsSql(const marlString& customerId, const marlString& fromDate, const marlString& toDate,
                           int totals, int newestFirst) {
    const QueryContext q;
    // The change given on a voided sale was taken back with its payments, unless the period had
    // ended before the void.
    const marlString where = L" FROM Refund WHERE " + q.atLocation(L"Refund") + L" AND " +
                             settledsql::chargedRefundIn({fromDate, toDate}, SqlValueWriter(q)) +
                             q.equalTo(L"Refund.CustomerID", customerId) +
                             q.within(L"Refund.lastupdatedate", fromDate, toDate);
    // The list and the total share one condition, so the sum matches the rows listed.
    if (totals)
        return L"SELECT " + rounded(L"SUM(COALESCE(Refund.RefundAmount,0))") + L" AS Refunds" + where;
    return L"SELECT Refund.*" + where + orderBy(L"Refund.RefundDate", L"Refund", newestFirst);
}

marlString buildFulfilmentHistorySql(const marlString& customerId, const marlString& fromDate,
                                     const marlString& toDate, int newestFirst) {
    // Outer joins keep a fulfilment row whose order or product is no longer stored; its order
    // number or product name is then NULL.
    const QueryContext q;
    return L"SELECT OrderFullfilment.*, OrderHeader.NativeID AS OrderNumber, Product.Name AS ProductName "
           L"FROM "
           L"OrderFullfilment LEFT OUTER JOIN OrderHeader ON OrderFullfilment.OrderID=OrderHeader.marluid "
           L"LEFT "
           L"OUTER JOIN Product ON OrderFullfilment.ProductID=Product.marluid WHERE " +
           q.atLocation(L"OrderFullfilment") + q.equalTo(L"OrderFullfilment.CustomerID", customerId) +
           q.within(L"OrderFullfilment.lastupdatedate", fromDate, toDate) +
           orderBy(L"OrderFullfilment.lastupdatedate", L"OrderFullfilment", newestFirst);
}

marlString buildLayawayHistorySql(const marlString& customerId, const marlString& fromDate,
                                  const marlString& toDate, int newestFirst) {
    return customerRowsSql(L"Layaway", L"CustomerID", customerId, L"lastupdatedate", fromDate, toDate,
                           L"lastupdatedate", newestFirst);
}

marlString buildRentedPartsSql(const marlString& customerId, int newestFirst) {
    // Applies the rule of isRentalOpen in SQL: out while the last start is later than the last
    // return. Without the COALESCE, comparing with NULL would not be true and units that were
    // never returned would drop out.
    const QueryContext q;
    // A unit never returned has no return time at all.
    return L"SELECT * FROM ProductPart WHERE ProductPart.RentalStartDateTime>"
           L"COALESCE(ProductPart.RentalLastReturnDateTime,'') AND " +
           q.atLocation(L"ProductPart") + q.equalTo(L"ProductPart.RentedByCustomerID", customerId) +
           orderBy(L"ProductPart.RentalStartDateTime", L"ProductPart", newestFirst);
}

marlString buildOpenRepairOrdersSql(const marlString& customerId, const marlString& fromDate,
                                    const marlString& toDate, int newestFirst) {
    const QueryContext q;
    // The NULL test is needed because NULL<>'Y' is not true in SQL, which would hide orders whose
    // flag was never set. The parentheses keep the OR from escaping the location and customer
    // conditions.
    return L"SELECT * FROM RepairOrder WHERE (RepairOrder.ReturnedToOwner IS NULL OR "
           L"UPPER(RepairOrder.ReturnedToOwner)<>'Y') AND " +
           q.atLocation(L"RepairOrder") + q.equalTo(L"RepairOrder.CustomerID", customerId) +
           q.within(L"RepairOrder.lastupdatedate", fromDate, toDate) +
           orderBy(L"RepairOrder.EntryDate", L"RepairOrder", newestFirst);
}

marlString buildRepairDepositsSql(const marlString& customerId, int newestFirst) {
    const QueryContext q;
    // Takes no dates, so deposits of any age are listed. A NULL payment fails the comparison and
    // is left out.
    return L"SELECT * FROM RepairOrder WHERE RepairOrder.PaymentAmount>0 AND " +
           q.atLocation(L"RepairOrder") + q.equalTo(L"RepairOrder.CustomerID", customerId) +
           orderBy(L"RepairOrder.EntryDate", L"RepairOrder", newestFirst);
}

// Rebuilds the stock figures from the movements, with both the sums and the product list narrowed
// to the id.
marlString buildProductStockSql(const marlString& productId) {
    return productStockSelect(QueryContext(), productId, true, false);
}

marlString buildProductOnHandSql(const marlString& productId) {
    const QueryContext q;
    // Reads the count stored on the product, where buildProductStockSql works it out from the
    // movements; products kept by unit are counted from their units in both. The id is compared
    // even when empty, so a missing id does not turn this into a list of all products.
    return L"SELECT Product.marluid AS ProductID, CASE WHEN " +
           ProductRecord::keptByUnitSql(marlString(L"Product")) + L" THEN " +
           zeroIfNull(L"unitsinstock.qty") + L" ELSE " + zeroIfNull(L"Product.CurrentInventory") +
           L" END AS OnHand FROM Product LEFT OUTER JOIN " + unitsInStockTable(q, productId) +
           L" AS unitsinstock ON unitsinstock.ProductID=Product.marluid WHERE "
           L"Product.marluid=" +
           q.quote(productId);
}

marlString buildInventoryValueSql(const marlString& productId) {
    // Three in stock at 2.50 give 7.50. The product list is not narrowed to productId, but other
    // products then show a stock of 0 and the last condition removes them, together with products
    // whose stock is negative.
    return L"SELECT stock.ProductID AS ProductID, stock.ProductName AS ProductName, stock.Sku AS Sku, "
           L"stock.CurrentInventory AS CurrentInventory, ROUND(stock.CurrentInventory*stock.Price,2) AS "
           L"InventoryValue FROM (" +
           productStockSelect(QueryContext(), productId, false, true) +
           L") AS stock WHERE stock.CurrentInventory>0";
}

// Builds one row per customer with sales, returns, payments, refunds, charges and balance. Each
// source is summed per customer in its own subquery and joined to Customer once, so no source
// multiplies another. An empty id leaves the customer unrestricted, and customers without
// movements still get a row.
marlString buildCustomerAccountSql(const marlString& customerId, const marlString& fromDate,
                                   const marlString& toDate) {
    const QueryContext q;
    // Gross, discount and tax of the charged sale lines and of the return lines, per customer, in
    // one pass over the lines: a line of the other kind adds NULL, which SUM skips.
    const marlString isReturn = settledsql::returnLineTest();
    // Picks one kind of line out of the shared pass. For a sale line of 20 the sale sum adds 20
    // and the return sum adds NULL, and the other way round for a return line.
    auto ofKind = [&](bool returned, const marlString& expression) {
        return L"SUM(CASE WHEN " + isReturn +
               (returned ? L" THEN " + expression + L" END)" : L" THEN NULL ELSE " + expression + L" END)");
    };
    // The prefix makes the names salegross, salediscount, saletax and returngross, returndiscount,
    // returntax. net() puts the same names together again, so the endings must match there.
    auto kindSums = [&](bool returned, const wchar_t* prefix) {
        const marlString p(prefix);
        return ofKind(returned, kOrderLine.gross()) + L" AS " + p + L"gross, " +
               ofKind(returned, kOrderLine.share(L"DiscountRate")) + L" AS " + p + L"discount, " +
               ofKind(returned, storedTaxes()) + L" AS " + p + L"tax";
    };
    const marlString lineSums =
        L"(SELECT OrderDetail.CustomerID AS CustomerID, " + kindSums(false, L"sale") + L", " +
        kindSums(true, L"return") + chargedLines() + L" AND " + q.atLocation(L"OrderDetail") +
        q.equalTo(L"OrderDetail.CustomerID", customerId) +
        q.within(L"OrderDetail.lastupdatedate", fromDate, toDate) + L" GROUP BY OrderDetail.CustomerID)";
    // The returns table keeps rates, not amounts.
    const marlString tableReturns =
        L"(SELECT Returns.CustomerID AS CustomerID, SUM(" + kReturnedRow.gross() + L") AS gross, SUM(" +
        kReturnedRow.share(L"DiscountRate") + L") AS discount, SUM(" + rateTax(1) + L"+" + rateTax(2) + L"+" +
        rateTax(3) + L") AS tax FROM Returns WHERE " + q.atLocation(L"Returns") +
        q.equalTo(L"Returns.CustomerID", customerId) + q.within(L"Returns.lastupdatedate", fromDate, toDate) +
        L" GROUP BY Returns.CustomerID)";
    // condition is empty or starts with its own AND, because it is set between two other
    // conditions. Every table passed here needs CustomerID and lastupdatedate columns.
    auto amountSum = [&](const wchar_t* table, const wchar_t* column, const marlString& condition) {
        const marlString t(table);
        return L"(SELECT " + t + L".CustomerID AS CustomerID, SUM(COALESCE(" + t + L"." + column +
               L",0)) AS amount FROM " + t + L" WHERE " + q.atLocation(t) + condition +
               q.equalTo(t + L".CustomerID", customerId) +
               q.within(t + L".lastupdatedate", fromDate, toDate) + L" GROUP BY " + t + L".CustomerID)";
    };
    // An order charges its gratuity and surcharge besides its lines; payments cover both.
    const marlString gratuities =
        L"(SELECT OrderHeader.CustomerID AS CustomerID, ROUND(SUM(COALESCE(OrderHeader.GratuityAmount,0)),2)+"
        L"ROUND(SUM(COALESCE(OrderHeader.SurchargeAmount,0)),2) AS amount FROM OrderHeader WHERE " +
        settledsql::chargedOrder() + L" AND " + q.atLocation(L"OrderHeader") +
        q.equalTo(L"OrderHeader.CustomerID", customerId) +
        q.within(L"OrderHeader.lastupdatedate", fromDate, toDate) + L" GROUP BY OrderHeader.CustomerID)";

    // prefix: "alias." or "alias.<kind>" before gross, tax and discount.
    auto net = [](const wchar_t* prefix) {
        const marlString a(prefix);
        // Gross plus tax minus discount: 100 + 8 - 10 = 98. Each part is turned from NULL to 0 by
        // itself, since one NULL would make the whole sum NULL.
        return L"(" + zeroIfNull(a + L"gross") + L"+" + zeroIfNull(a + L"tax") + L"-" +
               zeroIfNull(a + L"discount") + L")";
    };
    // A balance brought in with the customer is an entry of its day: what was owed counts with the
    // sales, a credit with the payments, so that every figure shown still adds up to the balance.
    auto opening = [&](const wchar_t* sign) {
        // sign serves as the comparison and also decides the negation. With "<" a balance of -25
        // gives 25 on the payments side; with ">" a balance of 40 gives 40 on the sales side.
        // Outside the dates it counts as 0.
        return L"(CASE WHEN Customer.OpeningBalance" + marlString(sign) + L"0" +
               q.within(L"Customer.OpeningBalanceDate", fromDate, toDate) + L" THEN " +
               (sign[0] == L'<' ? L"-" : L"") + L"Customer.OpeningBalance ELSE 0 END)";
    };
    const marlString sales = L"(" + net(L"orderlines.sale") + L"+" + opening(L">") + L")";
    // Has no parentheses of its own, so it cannot follow a minus sign as it stands. The balance
    // below therefore subtracts the two parts one by one.
    const marlString returns = net(L"orderlines.return") + L"+" + net(L"tablereturns.");
    // Gratuity and surcharge are not in the line sums, so they are taken off the payments instead.
    // Lines of 98 with charges of 15 and a payment of 100 give payments of 85 and a balance of 98
    // - 85 = 13, the same as 113 - 100.
    const marlString payments = L"(" + zeroIfNull(L"payments.amount") + L"-" +
                                zeroIfNull(L"gratuities.amount") + L"+" + opening(L"<") + L")";
    // A sale voided after the period keeps its payments and change in it; what a void within the
    // period handed back of a sale paid before it counts among its refunds.
    const settledsql::MoneyPeriod period{fromDate, toDate};
    const SqlValueWriter value(q);
    const marlString handedBackRows =
        settledsql::handedBackRows(period, L"lastupdatedate", L"lastupdatedate", value);
    // An empty fragment means there is nothing to add for this period. The term is then left out,
    // because the handedback alias exists only when the join below is added under the same test.
    const marlString refunds = handedBackRows.isEmpty() ? zeroIfNull(L"refunds.amount")
                                                        : L"(" + zeroIfNull(L"refunds.amount") + L"+" +
                                                              zeroIfNull(L"handedback.amount") + L")";
    // Balance is sales minus returns minus payments plus refunds, worked out from the unrounded
    // expressions and rounded once at the end. Refunds are added because money handed back no
    // longer covers what was bought.
    marlString sql = L"SELECT Customer.marluid AS CustomerID, Customer.Name AS CustomerName, ROUND(" + sales +
                     L",2) AS sales, ROUND(" + returns + L",2) AS returns, ROUND(" + payments +
                     L",2) AS payments, ROUND(" + refunds + L",2) AS refunds, ROUND(" +
                     zeroIfNull(L"gratuities.amount") + L",2) AS charges, ROUND(" + sales + L"-" +
                     net(L"orderlines.return") + L"-" + net(L"tablereturns.") + L"-" + payments + L"+" +
                     refunds + L",2) AS Balance FROM Customer";
    sql += L" LEFT OUTER JOIN " + gratuities + L" AS gratuities ON gratuities.CustomerID=Customer.marluid";
    sql += L" LEFT OUTER JOIN " + lineSums + L" AS orderlines ON orderlines.CustomerID=Customer.marluid";
    sql +=
        L" LEFT OUTER JOIN " + tableReturns + L" AS tablereturns ON tablereturns.CustomerID=Customer.marluid";
    sql +=
        L" LEFT OUTER JOIN " +
        amountSum(L"OrderPayment", L"PaymentAmount", L" AND " + settledsql::chargedPaymentIn(period, value)) +
        L" AS payments ON payments.CustomerID=Customer.marluid";
    sql += L" LEFT OUTER JOIN " +
           amountSum(L"Refund", L"RefundAmount", L" AND " + settledsql::chargedRefundIn(period, value)) +
           L" AS refunds ON refunds.CustomerID=Customer.marluid";
    // Must test the same condition as the refunds expression above, which names this alias.
    if (!handedBackRows.isEmpty())
        sql += L" LEFT OUTER JOIN (SELECT h.CustomerID AS CustomerID, SUM(h.amount) AS amount FROM " +
               handedBackRows + L" h WHERE " + q.atLocation(L"h") + q.equalTo(L"h.CustomerID", customerId) +
               L" GROUP BY h.CustomerID) AS handedback ON handedback.CustomerID=Customer.marluid";
    // The subqueries are already narrowed by customer; this limits the Customer rows too, so one
    // id gives at most one row.
    if (!customerId.isEmpty())
        sql += L" WHERE Customer.marluid=" + q.quote(customerId);
    return sql;
}

marlString buildLaborReportSql(const marlString& fromDate, const marlString& toDate) {
    const QueryContext q;
    marlString sql =
        L"SELECT Employee.FirstName, Employee.LastName, ClockInOutRecord.* FROM ClockInOutRecord "
        L"LEFT OUTER JOIN Employee ON Employee.marluid=ClockInOutRecord.ClockedInEmployeeID WHERE " +
        q.atLocation(L"Employee");
    // The date filter applies only when both ends are given. A shift counts when its clock-in or
    // its clock-out day lies in the range: in on 20240131 and out on 20240201 appears in a report
    // for either month. The outer parentheses keep the OR within the location condition.
    if (!fromDate.isEmpty() && !toDate.isEmpty()) {
        sql += L" AND ((ClockInOutRecord.ClockInDate>=" + q.quote(fromDate) +
               L" AND ClockInOutRecord.ClockInDate<=" + q.quote(toDate) +
               L") OR (ClockInOutRecord.ClockOutDate>=" + q.quote(fromDate) +
               L" AND ClockInOutRecord.ClockOutDate<=" + q.quote(toDate) + L"))";
    }
    return sql + orderBy(L"ClockInOutRecord.ClockedInEmployeeID", L"ClockInOutRecord", 0);
}

marlString buildGratuityReportSql(const marlString& fromDate, const marlString& toDate) {
    // Adds gratuities on settled orders to reported cash tips, per employee. Both are summed
    // separately before the join, so two orders and three tips of one employee do not become six
    // rows.
    const QueryContext q;
    const marlString gratuities =
        L"(SELECT OrderHeader.GratuityPaidToEmployeeNo AS EmployeeID, "
        L"SUM(COALESCE(OrderHeader.GratuityAmount,0)) "
        L"AS amount FROM OrderHeader WHERE UPPER(OrderHeader.OrderStatus)='SETTLED' AND " +
        q.atLocation(L"OrderHeader") + q.within(L"OrderHeader.lastupdatedate", fromDate, toDate) +
        L" GROUP BY OrderHeader.GratuityPaidToEmployeeNo)";
    // Tips are dated by the day they were reported, gratuities by the order's lastupdatedate.
    const marlString tips =
        L"(SELECT CashTip.TippedEmployeeID AS EmployeeID, SUM(COALESCE(CashTip.Amount,0)) AS "
        L"amount FROM CashTip WHERE " +
        q.atLocation(L"CashTip") + q.within(L"CashTip.ReportedDate", fromDate, toDate) +
        L" GROUP BY CashTip.TippedEmployeeID)";
    // Each source is rounded before they are added, so the amount equals the sum of the two
    // rounded figures: 12.50 + 3.25 = 15.75. Starting from Employee, the list also holds people
    // with neither, at 0.
    return L"SELECT Employee.marluid AS EmployeeID, Employee.FirstName AS FirstName, Employee.LastName AS "
           L"LastName, "
           L"ROUND(ROUND(" +
           zeroIfNull(L"gratuities.amount") + L",2)+ROUND(" + zeroIfNull(L"tips.amount") +
           L",2),2) AS Amount FROM Employee LEFT OUTER JOIN " + gratuities +
           L" AS gratuities ON gratuities.EmployeeID=Employee.marluid LEFT OUTER JOIN " + tips +
           L" AS tips ON tips.EmployeeID=Employee.marluid";
}

marlString buildPayrollReportSql(const marlString& fromDate, const marlString& toDate,
                                 const marlString& employeeId) {
    const QueryContext q;
    marlString deductions;
    // Builds Deduction1Amount+...+Deduction9Amount. Each is turned from NULL to 0 first, as a
    // single empty deduction would otherwise make the row's whole sum NULL.
    for (int i = 1; i <= 9; ++i)
        deductions += (i > 1 ? L"+" : L"") +
                      zeroIfNull(L"PayrollRecord.Deduction" + marlString::fromLong(i) + L"Amount");
    // Starts from the payroll rows, so pay is still reported when its employee row is missing,
    // with NULL names. The names are in the GROUP BY because they are selected beside sums; the id
    // at the end of the sort separates people with the same name.
    return L"SELECT PayrollRecord.EmployeeID AS EmployeeID, Employee.FirstName AS FirstName, "
           L"Employee.LastName AS "
           L"LastName, " +
           rounded(L"SUM(COALESCE(PayrollRecord.GrossPay,0))") + L" AS PayrollGrossPay, " +
           rounded(L"SUM(COALESCE(PayrollRecord.NetPay,0))") + L" AS PayrollNetPay, " +
           rounded(L"SUM(" + deductions + L")") +
           L" AS PayrollDeductionsAmount FROM PayrollRecord LEFT OUTER JOIN Employee ON "
           L"Employee.marluid=PayrollRecord.EmployeeID WHERE " +
           q.atLocation(L"PayrollRecord") + q.within(L"PayrollRecord.PaymentDate", fromDate, toDate) +
           q.equalTo(L"PayrollRecord.EmployeeID", employeeId) +
           L" GROUP BY PayrollRecord.EmployeeID, Employee.FirstName, Employee.LastName ORDER BY "
           L"Employee.LastName, "
           L"Employee.FirstName, PayrollRecord.EmployeeID";
}

bool readCustomerAccount(const marlString& customerId, CustomerAccountFigures& figures) {
    // Reset before any check, so a caller that gets false does not see figures left from an
    // earlier customer.
    figures = CustomerAccountFigures();
    CustomerRecord customer;
    // An empty id has to stop here, because the statement below would otherwise cover the whole
    // Customer table and the first row could belong to anyone.
    if (customerId.isEmpty() || !customer.loadByUid(customerId))
        return false;
    // The figures the balance rebuild adds up; an order's gratuity and surcharge are part of what
    // it sold, and its payments are shown whole.
    std::vector<double> v;
    // The order of these names fixes the indexes used below: 0 sales, 1 returns, 2 payments, 3
    // refunds, 4 charges, 5 balance. The empty dates leave the period open.
    if (!readFirstRow(buildCustomerAccountSql(customerId, marlString(), marlString()),
                      {L"sales", L"returns", L"payments", L"refunds", L"charges", L"Balance"}, v))
        return false;
    // The statement takes charges off the payments; here they are added to both sides. Sales 98,
    // payments 85 and charges 15 become 113 and 100, and the balance of 13 still equals their
    // difference.
    figures.sales = v[0] + v[4];
    figures.returns = v[1];
    figures.payments = v[2] + v[4];
    figures.refunds = v[3];
    figures.balance = v[5];
    return true;
}

bool computeCustomerAccountTotals(const marlString& customerId, double& sales, double& returns,
                                  double& refunds, double& payments) {
    CustomerAccountFigures figures;
    // The four outputs are assigned whether or not the read worked, so the caller must look at the
    // result before using them.
    const bool read = readCustomerAccount(customerId, figures);
    sales = figures.sales;
    returns = figures.returns;
    refunds = figures.refunds;
    payments = figures.payments;
    return read;
}
