/*
 * Builds the customer ranking and product popularity queries and describes those reports and the
 * customer summary. Both queries start from a list of customers or products and attach two sets of
 * sums through movementJoins: orderlines, with sales and returns made on orders, and standalone,
 * with rows of the Returns table. The figures are read back by those two join names and their
 * column aliases, so a name changed in movementJoins must change in its readers too.
 */
#include "RankingReports.h"

#include "BusinessQueries.h"
#include "ReportLayout.h"
#include "ReportSql.h"

using namespace reportsql;

namespace {

const wchar_t* const kLineQuantity = L"COALESCE(OrderDetail.OrderQuantity,0)";

// Quantity and amount (no tax, no discount) of the three kinds of rows, grouped by the person or
// product column of each, left-joined to the listed rows; the two kinds of lines in one pass.
marlString movementJoins(const SqlQueryContext& q, const marlString& start, const marlString& end,
                         const wchar_t* lineColumn, const wchar_t* returnsColumn, const wchar_t* key,
                         const wchar_t* listed) {
    const marlString k(key);
    // Completes both join conditions: with key CustomerID and listed customers, the first reads
    // orderlines.CustomerID=customers.CustomerID. The listed subquery therefore has to expose its
    // id under the name given as key.
    const marlString on = L"." + k + L"=" + listed + L"." + k;
    // Outer joins keep a listed row that had no movement in the range. Each side is summed to one
    // row per key before joining; joining raw rows would multiply them, so that 2 order lines and
    // 3 returns of one customer would count as 6.
    return L" LEFT OUTER JOIN " +
           saleAndReturnLineSums(
               q, start, end, marlString(L"OrderDetail.") + lineColumn, k,
               {{kLineQuantity, L"SalesQuantity"}, {settledsql::lineGross(), L"SalesAmount"}},
               {{kLineQuantity, L"OrderReturnsQuantity"}, {settledsql::lineGross(), L"OrderReturnsAmount"}},
               L"orderlines") +
           L" ON orderlines" + on + L" LEFT OUTER JOIN " +
           returnsSums(q, start, end, marlString(L"Returns.") + returnsColumn, k,
                       {{L"COALESCE(Returns.Quantity,0)", L"ReturnsQuantity"},
                        {settledsql::returnedGross(), L"ReturnsAmount"}},
                       L"standalone") +
           L" ON standalone" + on;
}

// The parentheses are needed because callers put a minus sign in front: 100-(20+5) is 75, while
// 100-20+5 would be 85. The text depends on no argument, so it is built once, and it is valid only
// in a query that contains movementJoins.
const marlString& returnedAmount() {
    static const marlString text = L"(" + figure(L"orderlines", L"OrderReturnsAmount") + L"+" +
                                   figure(L"standalone", L"ReturnsAmount") + L")";
    return text;
}

} // namespace

// The subquery renames the customer's marluid to CustomerID, the key the joins use. Each customer
// in it stays in the result, including those without purchases. The order relies on the alias
// NetPurchases, and NativeID settles ties so that equal customers keep a fixed order.
marlString buildCustomerRankingSql(const marlString& start, const marlString& end) {
    const SqlQueryContext q;
    const marlString sales = figure(L"orderlines", L"SalesAmount");
    return L"SELECT customers.CustomerID AS CustomerID, customers.CustomerName AS CustomerName, " +
           shown(sales, L"TotalPurchases") + L", " + shown(returnedAmount(), L"TotalReturns") + L", " +
           shown(sales + L"-" + returnedAmount(), L"NetPurchases") +
           L" FROM (SELECT Customer.marluid AS CustomerID, Customer.Name AS CustomerName, Customer.NativeID "
           L"AS "
           L"NativeID FROM Customer) AS customers" +
           movementJoins(q, start, end, L"CustomerID", L"CustomerID", L"CustomerID", L"customers") +
           L" ORDER BY NetPurchases DESC, customers.NativeID";
}

marlString buildProductPopularitySql(const marlString& start, const marlString& end) {
    const SqlQueryContext q;
    const marlString sold = figure(L"orderlines", L"SalesQuantity");
    // Adds returns made on orders to standalone ones. With 10 sold, 2 returned on orders and 1
    // standalone, the row shows 10, 3 and 7.
    const marlString returned = L"(" + figure(L"orderlines", L"OrderReturnsQuantity") + L"+" +
                                figure(L"standalone", L"ReturnsQuantity") + L")";
    // Revenue is the sales amount less both kinds of returned amount, but the ranking follows net
    // quantity: a cheap product sold often stands above a dear one sold rarely.
    return L"SELECT prods.ProductID AS ProductID, prods.ProductName AS ProductName, " +
           shown(sold, L"SoldQuantity") + L", " + shown(returned, L"ReturnedQuantity") + L", " +
           shown(sold + L"-" + returned, L"NetSoldQuantity") + L", " +
           shown(figure(L"orderlines", L"SalesAmount") + L"-" + returnedAmount(), L"NetRevenue") +
           L" FROM (SELECT Product.marluid AS ProductID, Product.Name AS ProductName, Product.NativeID AS "
           L"NativeID "
           L"FROM Product) AS prods" +
           movementJoins(q, start, end, L"ProductID", L"ProductID", L"ProductID", L"prods") +
           L" ORDER BY NetSoldQuantity DESC, prods.NativeID";
}

// A customer is named by the name, not the key.
void buildCustomerSummaryReport(marlReportViewer& viewer, const marlString& start, const marlString& end) {
    ReportLayout layout;
    layout.title = L"CUSTOMER SUMMARY REPORT";
    layout.columns = {{L"Customer Name", L"CustomerName", 2, AlignLeft, ReportText, 0, 0},
                      {L"Sales", L"Sales", 1, AlignRight, ReportAmount, 0, 0},
                      {L"Returns", L"Returns", 1, AlignRight, ReportAmount, 0, 0},
                      {L"Payments", L"Payments", 1, AlignRight, ReportAmount, 0, 0},
                      {L"Refunds", L"Refunds", 1, AlignRight, ReportAmount, 0, 0},
                      {L"Balance", L"Balance", 1, AlignRight, ReportAmount, 1, 1}};
    // This query comes from BusinessQueries, so the column names above have to follow the aliases
    // given there, not those of the ranking query.
    describeReport(viewer, layout, start, end, buildCustomerAccountSql(marlString(), start, end));
}

void buildCustomerRankingReport(marlReportViewer& viewer, const marlString& start, const marlString& end) {
    ReportLayout layout;
    layout.title = L"CUSTOMER RANKING REPORT (TAXES EXCLUDED)";
    layout.columns = {{L"Customer Name", L"CustomerName", 2, AlignLeft, ReportText, 0, 0},
                      {L"Total Purchases", L"TotalPurchases", 1, AlignRight, ReportAmount, 0, 0},
                      {L"Total Returns", L"TotalReturns", 1, AlignRight, ReportAmount, 0, 0},
                      {L"Net Purchases", L"NetPurchases", 1, AlignRight, ReportAmount, 1, 1}};
    // The query also returns CustomerID, which no column of the layout shows.
    describeReport(viewer, layout, start, end, buildCustomerRankingSql(start, end));
}

void buildProductPopularityReport(marlReportViewer& viewer, const marlString& start, const marlString& end) {
    ReportLayout layout;
    layout.title = L"PRODUCT POPULARITY REPORT";
    layout.columns = {{L"Product Name", L"ProductName", 2, AlignLeft, ReportText, 0, 0},
                      {L"Sold Quantity", L"SoldQuantity", 2, AlignRight, ReportQuantity, 0, 0},
                      {L"Returned Qty", L"ReturnedQuantity", 2, AlignRight, ReportQuantity, 0, 0},
                      {L"Net Sold Qty", L"NetSoldQuantity", 2, AlignRight, ReportQuantity, 0, 0},
                      {L"Net Revenue", L"NetRevenue", 2, AlignRight, ReportAmount, 1, 1}};
    describeReport(viewer, layout, start, end, buildProductPopularitySql(start, end));
}
