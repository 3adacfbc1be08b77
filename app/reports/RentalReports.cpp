/*
 * Builds the SQL and the printed form of three reports: product costs, units out on rental now,
 * and rental history. Each report function fills a ReportLayout and passes it to describeReport
 * with the text of the matching SQL function; the query is only handed to the viewer here, not
 * run. The column names in a layout repeat the AS names of its SELECT, so rename them in both
 * places. Nothing is kept between calls.
 */
#include "RentalReports.h"

#include "CustomerRecord.h"
#include "ReportLayout.h"
#include "SettledSalesSql.h"
#include "marlDates.h"

// Groups by name and price, so two products alike in both share one row and their costs are added
// together. The inner join leaves out products without a costing row. Costs of 1.25, 2.50 and NULL
// give 3.75.
marlString buildProductCostingSql() {
    const SqlQueryContext q;
    return L"SELECT Product.Name AS productname, Product.Price AS productprice, "
           L"ROUND(SUM(COALESCE(ProductCosting.Cost,0)),2) AS cost FROM ProductCosting INNER JOIN Product ON "
           L"ProductCosting.ProductID=Product.marluid WHERE " +
           q.atLocation(L"Product") + L" GROUP BY Product.Name, Product.Price";
}

// A unit is out while its last rental start is later than its last return. COALESCE turns a
// missing return into an empty text, which sorts before a start time; a comparison with NULL would
// drop the row instead. The outer joins keep a unit whose product or customer record is not found,
// with that name empty. NativeID settles the order of equal start times.
marlString buildRentedOutProductsSql() {
    const SqlQueryContext q;
    // A unit never returned has no return time at all.
    return L"SELECT ProductPart.SerialNumber AS SerialNumber, ProductPart.RentalStartDateTime AS "
           L"RentalStartDateTime, Product.Sku AS Sku, Product.Name AS ProductName, Customer.Name AS "
           L"CustomerName "
           L"FROM ProductPart LEFT OUTER JOIN Product ON Product.marluid=ProductPart.ProductID LEFT OUTER "
           L"JOIN "
           L"Customer ON Customer.marluid=ProductPart.RentedByCustomerID WHERE "
           L"ProductPart.RentalStartDateTime>"
           L"COALESCE(ProductPart.RentalLastReturnDateTime,'') AND " +
           q.atLocation(L"ProductPart") + L" ORDER BY ProductPart.RentalStartDateTime, ProductPart.NativeID";
}

marlString buildRentalHistorySql(const marlString& customerId, const marlString& start,
                                 const marlString& end) {
    const SqlQueryContext q;
    // A serial number belongs to one product; the unit's product is read for each row, so that no
    // row is repeated.
    marlString sql =
        L"SELECT ProductRentalHistory.SerialNumber AS SerialNumber, ProductRentalHistory.RentalDateTime "
        L"AS RentalDateTime, ProductRentalHistory.RentalReturnDateTime AS RentalReturnDateTime, "
        L"(SELECT MIN(Product.Name) FROM ProductPart INNER JOIN Product ON "
        L"Product.marluid=ProductPart.ProductID WHERE "
        L"ProductPart.SerialNumber=ProductRentalHistory.SerialNumber AND " +
        q.atLocation(L"ProductPart") +
        L") AS ProductName, Customer.Name AS CustomerName FROM ProductRentalHistory LEFT OUTER JOIN Customer "
        L"ON Customer.marluid=ProductRentalHistory.RentedByCustomerID WHERE " +
        q.atLocation(L"ProductRentalHistory");
    // The by-date report passes an empty customerId here, the by-customer report a chosen one.
    sql += q.equalTo(L"ProductRentalHistory.RentedByCustomerID", customerId);
    // A text shorter than 8 characters is no full date and leaves this side open. Times compare as
    // text: 20240301 sorts before 20240301000000, so the first day is included from its first
    // second.
    if (start.length() >= 8)
        sql += L" AND ProductRentalHistory.RentalDateTime>=" + q.quote(start);
    // The end is cut to its day and stretched to the last second, so 20240331 becomes
    // 20240331235959. Compared as it stands, it would drop a rental made at 20240331101500.
    if (end.length() >= 8)
        sql += L" AND ProductRentalHistory.RentalDateTime<=" + q.quote(end.left(8) + L"235959");
    return sql + L" ORDER BY ProductRentalHistory.RentalDateTime, ProductRentalHistory.NativeID";
}

void buildProductCostingReport(marlReportViewer& viewer) {
    ReportLayout layout;
    layout.title = L"PRODUCT COSTING REPORT";
    // The query has no period, so no date caption is asked for and both dates go on empty.
    layout.dated = false;
    layout.columns = {{L"Product Name", L"productname", 4, AlignLeft, ReportText, 0, 0},
                      {L"Price", L"productprice", 1, AlignRight, ReportAmount, 0, 0},
                      {L"Cost", L"cost", 1, AlignRight, ReportAmount, 0, 0}};
    describeReport(viewer, layout, marlString(), marlString(), buildProductCostingSql());
}

void buildRentedOutProductsReport(marlReportViewer& viewer) {
    ReportLayout layout;
    layout.title = L"RENTED OUT PRODUCTS REPORT";
    layout.leftTitle = true;
    layout.captionsBold = true;
    layout.dated = false;
    layout.columns = {{L"PRODUCT", L"ProductName", 2, AlignLeft, ReportText, 0, 0},
                      {L"SERIAL#", L"SerialNumber", 2, AlignLeft, ReportText, 0, 0},
                      {L"RENTED ON", L"RentalStartDateTime", 1, AlignLeft, ReportDateTime, 0, 0},
                      {L"CUSTOMER", L"CustomerName", 2, AlignLeft, ReportText, 0, 0}};
    describeReport(viewer, layout, marlString(), marlString(), buildRentedOutProductsSql());
}

void buildRentalHistoryReport(marlReportViewer& viewer, const marlString& customerId, const marlString& start,
                              const marlString& end) {
    ReportLayout layout;
    layout.title = L"RENTAL HISTORY REPORT";
    CustomerRecord customer;
    // Falls back to the id when the record can't be loaded, so that the title still tells whose
    // rentals are shown.
    if (!customerId.isEmpty())
        layout.title += L" Customer: " + (customer.loadByUid(customerId) ? customer.Name : customerId);
    // Uses the same length test as the SQL, so the title names a date only when the query is
    // limited by it.
    if (start.length() >= 8)
        layout.title += L" From Date: " + formatTimestampForDisplay(start);
    if (end.length() >= 8)
        layout.title += L" To Date: " + formatTimestampForDisplay(end);
    layout.leftTitle = true;
    layout.captionsBold = true;
    // The period already stands in the title; with dated on, describeReport could print it a
    // second time as a caption.
    layout.dated = false;
    layout.columns = {{L"PRODUCT", L"ProductName", 2, AlignLeft, ReportText, 0, 0},
                      {L"SERIAL NUMBER", L"SerialNumber", 2, AlignLeft, ReportText, 0, 0},
                      {L"RENTED ON", L"RentalDateTime", 1, AlignLeft, ReportDateTime, 0, 0},
                      {L"RETURNED ON", L"RentalReturnDateTime", 1, AlignLeft, ReportDateTime, 0, 0},
                      {L"CUSTOMER", L"CustomerName", 2, AlignLeft, ReportText, 0, 0}};
    describeReport(viewer, layout, start, end, buildRentalHistorySql(customerId, start, end));
}
