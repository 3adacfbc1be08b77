/*
 * Writes the SQL of three sales reports and describes their columns to the viewer. The SQL
 * functions join sub-selects that are already summed, and the report functions pair that text with
 * a layout whose column names repeat the result names. The parts are linked by name: a prefix such
 * as Sales goes into lineFigures and again into net, and an alias such as orderlines goes into the
 * sub-select and again into figure. A name changed in one place must change in the other.
 */
#include "SalesReports.h"

#include "ReportLayout.h"
#include "ReportSql.h"

using namespace reportsql;

namespace {

// A missing quantity counts as 0, so a product of quantity and cost does not turn NULL because of
// it.
const wchar_t* const kQuantity = L"COALESCE(OrderDetail.OrderQuantity,0)";

// The prefix keeps sale and return figures apart when one sub-select holds both: Sales gives
// SalesAmount, OrderReturns gives OrderReturnsAmount.
Sums lineFigures(const wchar_t* prefix) {
    const marlString p(prefix);
    return {{kQuantity, p + L"Quantity"},
            {settledsql::lineGross(), p + L"Amount"},
            {settledsql::lineShare(L"DiscountRate"), p + L"DiscountAmount"},
            {settledsql::lineTaxes(), p + L"TaxAmount"}};
}

// Uses the same four name endings as lineFigures, with the prefix Returns, so net can read the
// stand-alone returns in the same way.
Sums returnsFigures() {
    return {
        {L"COALESCE(Returns.Quantity,0)", L"ReturnsQuantity"},
        {settledsql::returnedGross(), L"ReturnsAmount"},
        {settledsql::returnedShare(L"DiscountRate"), L"ReturnsDiscountAmount"},
        {settledsql::returnedTax(1) + L"+" + settledsql::returnedTax(2) + L"+" + settledsql::returnedTax(3),
         L"ReturnsTaxAmount"}};
}

// Amount + tax - discount of one of the three sub-selects.
marlString net(const wchar_t* alias, const wchar_t* prefix) {
    // An amount of 100 with tax 13 and discount 10 gives 103. The outer brackets let the result
    // stand after a minus sign. A sum over no rows is NULL, which figure turns into 0.
    const marlString p(prefix);
    return L"(" + figure(alias, (p + L"Amount").c_str()) + L"+" + figure(alias, (p + L"TaxAmount").c_str()) +
           L"-" + figure(alias, (p + L"DiscountAmount").c_str()) + L")";
}

// Returned order lines plus stand-alone returns. The sum has no brackets of its own: it fits
// inside ROUND as it is but would need them after a minus sign.
marlString grossReturns() {
    return net(L"orderlines", L"OrderReturns") + L"+" + net(L"standalone", L"Returns");
}

// The one-row sum of a column over a table's rows of the location and dates.
marlString tableSum(const SqlQueryContext& q, const wchar_t* table, const wchar_t* column,
                    const wchar_t* dateColumn, const marlString& start, const marlString& end,
                    const marlString& condition, const wchar_t* name) {
    // The condition follows the location test directly, so it must be empty or begin with AND. The
    // text ends in AS and a space: the caller must add the alias next, and figure must be given
    // that same alias.
    const marlString t(table);
    return L"(SELECT SUM(COALESCE(" + t + L"." + column + L",0)) AS " + name + L" FROM " + t + L" WHERE " +
           q.atLocation(t) + condition + q.within(t + L"." + dateColumn, start, end) + L") AS ";
}

} // namespace

marlString buildDetailedSalesSql(const marlString& start, const marlString& end) {
    const SqlQueryContext q;
    const marlString byProduct(L"OrderDetail.ProductID");
    // Starts from the Product table, so a product without sales or returns still gets a row, with
    // zeros. Both sub-selects are grouped by product and give at most one row for each, so the
    // joins repeat no product. NativeID is carried along just for the sorting.
    return L"SELECT prods.ProductID AS ProductID, prods.ProductName AS ProductName, " +
           shown(net(L"orderlines", L"Sales"), L"salesamount") + L", " +
           shown(figure(L"orderlines", L"SalesQuantity"), L"salesquantity") + L", " +
           shown(grossReturns(), L"returnsamount") + L", " +
           shown(figure(L"orderlines", L"OrderReturnsQuantity") + L"+" +
                     figure(L"standalone", L"ReturnsQuantity"),
                 L"returnsquantity") +
           L" FROM (SELECT Product.marluid AS ProductID, Product.Name AS ProductName, Product.NativeID AS "
           L"NativeID FROM Product) AS prods LEFT OUTER JOIN " +
           saleAndReturnLineSums(q, start, end, byProduct, L"ProductID", lineFigures(L"Sales"),
                                 lineFigures(L"OrderReturns"), L"orderlines") +
           L" ON orderlines.ProductID=prods.ProductID LEFT OUTER JOIN " +
           returnsSums(q, start, end, L"Returns.ProductID", L"ProductID", returnsFigures(), L"standalone") +
           L" ON standalone.ProductID=prods.ProductID ORDER BY prods.NativeID";
}

marlString buildRevenueSql(const marlString& start, const marlString& end) {
    const SqlQueryContext q;
    const SqlValueWriter value(q);
    // A sale voided after the period keeps its takings in it; what a void within the period handed
    // back of a sale paid before it is one of its refunds.
    const settledsql::MoneyPeriod period{start, end};
    // Worked out first because it may be empty. The added refund figure and the handedback join
    // must agree on that: the figure without the join would name an unknown alias.
    const marlString handedBackRows =
        settledsql::handedBackRows(period, L"lastupdatedate", L"lastupdatedate", value);
    const marlString payments = L"(" + figure(L"payments", L"PaymentAmount") + L"+" +
                                figure(L"airtimepayments", L"AirtimePaymentAmount") + L")";
    marlString refunds = figure(L"refunds", L"RefundAmount");
    // The brackets matter in ShouldHave, where refunds follow a minus sign. With payments 500,
    // refunds 30, handed back 20 and expenses 40 it is 500-(30+20)-40=410; without the brackets
    // the 20 would be added instead.
    if (!handedBackRows.isEmpty())
        refunds = L"(" + refunds + L"+" + figure(L"handedback", L"HandedBackAmount") + L")";
    const marlString paidOut = figure(L"expenses", L"PaidoutAmount");
    const marlString handedBack = handedBackRows.isEmpty()
                                      ? marlString()
                                      : L" CROSS JOIN (SELECT SUM(h.amount) AS HandedBackAmount FROM " +
                                            handedBackRows + L" h WHERE " + q.atLocation(L"h") +
                                            L") AS handedback";
    // The joined sub-selects are ungrouped sums, so each gives exactly one row even with nothing
    // to add up, and the cross joins keep the result at one row. A GROUP BY in one of them could
    // multiply the row or remove it. ShouldHave is built from money movements only; GrossSales and
    // GrossReturns do not enter it.
    return L"SELECT " + shown(net(L"orderlines", L"Sales"), L"GrossSales") + L", " +
           shown(grossReturns(), L"GrossReturns") + L", " + shown(refunds, L"Refunds") + L", " +
           shown(paidOut, L"Expenses") + L", " + shown(payments, L"PaymentsReceived") + L", " +
           shown(payments + L"-" + refunds + L"-" + paidOut, L"ShouldHave") + L" FROM " +
           saleAndReturnLineSums(q, start, end, marlString(), marlString(), lineFigures(L"Sales"),
                                 lineFigures(L"OrderReturns"), L"orderlines") +
           L" CROSS JOIN " +
           returnsSums(q, start, end, marlString(), marlString(), returnsFigures(), L"standalone") +
           L" CROSS JOIN " +
           tableSum(q, L"OrderPayment", L"PaymentAmount", L"lastupdatedate", start, end,
                    L" AND " + settledsql::chargedPaymentIn(period, value), L"PaymentAmount") +
           L"payments CROSS JOIN " +
           tableSum(q, L"AirtimePayment", L"PaymentAmount", L"lastupdatedate", start, end,
                    L" AND (AirtimePayment.ReferenceNumber IS NULL OR AirtimePayment.ReferenceNumber='')",
                    L"AirtimePaymentAmount") +
           L"airtimepayments CROSS JOIN " +
           // A paid-out belongs to the day it was paid, not the day its row was last edited.
           tableSum(q, L"Expense", L"PaymentAmount", L"PaymentDate", start, end, marlString(),
                    L"PaidoutAmount") +
           L"expenses CROSS JOIN " +
           tableSum(q, L"Refund", L"RefundAmount", L"lastupdatedate", start, end,
                    L" AND " + settledsql::chargedRefundIn(period, value), L"RefundAmount") +
           L"refunds" + handedBack;
}

marlString buildProfitSql(const marlString& start, const marlString& end) {
    const SqlQueryContext q;
    const marlString gross = settledsql::lineGross();
    const marlString discount = settledsql::lineShare(L"DiscountRate");
    // The commission is taken on the amount left after the discount. kQuantity is a plain pointer,
    // so the other side of its + has to be a marlString.
    const Sums sums{{gross, L"SalesAmount"},
                    {discount, L"SalesDiscountAmount"},
                    {L"(" + gross + L"-" + discount + L")*COALESCE(OrderDetail.CommissionRate,0)/100.0",
                     L"SalesCommissionAmount"},
                    {kQuantity + marlString(L"*COALESCE(OrderDetail.ProductCost,0)"), L"SalesCost"}};
    const marlString amount = figure(L"sales", L"SalesAmount");
    const marlString off = figure(L"sales", L"SalesDiscountAmount");
    const marlString commission = figure(L"sales", L"SalesCommissionAmount");
    const marlString cost = figure(L"sales", L"SalesCost");
    // Sales of 100 with a discount of 10, a commission of 5 percent on the remaining 90, which is
    // 4.50, and a cost of 60 leave a profit of 25.50. Only sale lines are read, so returns do not
    // lower it.
    return L"SELECT " + shown(amount, L"SalesAmount") + L", " + shown(off, L"SalesDiscountAmount") + L", " +
           shown(commission, L"SalesCommissionAmount") + L", " + shown(cost, L"SalesCost") + L", " +
           shown(amount + L"-" + off + L"-" + commission + L"-" + cost, L"Profit") + L" FROM " +
           lineSums(q, LineKind::Sale, start, end, marlString(), marlString(), sums, L"sales");
}

void buildDetailedSalesReport(marlReportViewer& viewer, const marlString& start, const marlString& end) {
    ReportLayout layout;
    layout.title = L"DETAILED SALES REPORT";
    // The second entry of each column is a result name of buildDetailedSalesSql. ProductID is in
    // that result too but is not shown.
    layout.columns = {{L"Product", L"ProductName", 2, AlignLeft, ReportText, 0, 0},
                      {L"Quantity Sold", L"salesquantity", 1, AlignRight, ReportQuantity, 0, 0},
                      {L"Sales Amount", L"salesamount", 1, AlignRight, ReportAmount, 1, 0},
                      {L"Quantity Returned", L"returnsquantity", 1, AlignRight, ReportQuantity, 0, 0},
                      {L"Returns Amount", L"returnsamount", 1, AlignRight, ReportAmount, 1, 0}};
    describeReport(viewer, layout, start, end, buildDetailedSalesSql(start, end));
}

void buildRevenueReport(marlReportViewer& viewer, const marlString& start, const marlString& end) {
    ReportLayout layout;
    layout.title = L"REVENUE REPORT";
    // The query returns a single row, so the report is one line of these six figures.
    layout.columns = {{L"Gross Sales", L"GrossSales", 1, AlignRight, ReportAmount, 0, 0},
                      {L"Gross Returns", L"GrossReturns", 1, AlignRight, ReportAmount, 0, 0},
                      {L"Refunds", L"Refunds", 1, AlignRight, ReportAmount, 0, 0},
                      {L"Expenses", L"Expenses", 1, AlignRight, ReportAmount, 0, 0},
                      {L"Received Payments", L"PaymentsReceived", 1, AlignRight, ReportAmount, 0, 0},
                      {L"SHOULD HAVE", L"ShouldHave", 1, AlignRight, ReportAmount, 0, 0}};
    describeReport(viewer, layout, start, end, buildRevenueSql(start, end));
}

void buildProfitReport(marlReportViewer& viewer, const marlString& start, const marlString& end) {
    ReportLayout layout;
    layout.title = L"PROFIT REPORT";
    layout.columns = {{L"Gross Sales", L"SalesAmount", 1, AlignRight, ReportAmount, 0, 0},
                      {L"Discounts", L"SalesDiscountAmount", 1, AlignRight, ReportAmount, 0, 0},
                      {L"Commissions", L"SalesCommissionAmount", 1, AlignRight, ReportAmount, 0, 0},
                      {L"Cost", L"SalesCost", 1, AlignRight, ReportAmount, 0, 0},
                      {L"Profit", L"Profit", 1, AlignRight, ReportAmount, 0, 0}};
    describeReport(viewer, layout, start, end, buildProfitSql(start, end));
}
