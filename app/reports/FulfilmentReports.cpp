/*
 * Builds three reports on shipping and payments, each from a pair of functions: one writes the
 * SELECT as text, the other describes title and columns in a ReportLayout and passes both to
 * describeReport. The two halves meet in the column aliases, so an alias renamed in the SQL must
 * be renamed in the layout too. SqlQueryContext supplies the location, customer and period
 * conditions, and settledsql decides which sale lines and payments count.
 */
#include "FulfilmentReports.h"

#include "CustomerRecord.h"
#include "ReportLayout.h"
#include "SettledSalesSql.h"
#include "marlFont.h"

// Lists the lines of settled orders with something still to ship. An order line without a header
// drops out, because its status is NULL and fails the WHERE; a missing product or customer only
// leaves the name empty.
marlString buildUnshippedOrdersSql() {
    const SqlQueryContext q;
    // A line never shipped has no shipped quantity at all.
    const marlString ordered(L"COALESCE(OrderDetail.OrderQuantity,0)");
    // Used for the shown quantity, the remainder and the condition alike, so the three agree. With
    // 5 ordered and NULL shipped the line shows 0 shipped and 5 remaining; a bare NULL would make
    // the comparison unknown and lose the line. With 5 of 5 shipped, 5<5 is false and the line is
    // left out.
    const marlString shipped(L"COALESCE(OrderDetail.ShippedQuantity,0)");
    // saleLine() follows the status test with no AND between them, so that fragment must bring its
    // own; atLocation() is a bare condition and gets its AND here. Sorting by the order's number
    // first keeps the lines of one order together.
    return L"SELECT OrderHeader.NativeID AS OrderNo, OrderDetail.updatedatetime AS OrderDate, "
           L"OrderDetail.OrderID AS "
           L"OrderID, Customer.Name AS CustomerName, OrderDetail.ProductID AS ProductID, Product.Name AS "
           L"ProductName, " +
           ordered + L" AS OrderQuantity, " + shipped + L" AS ShippedQuantity, " + ordered + L"-" + shipped +
           L" AS Remaining FROM OrderDetail LEFT OUTER JOIN OrderHeader ON "
           L"OrderHeader.marluid=OrderDetail.OrderID "
           L"LEFT OUTER JOIN Product ON Product.marluid=OrderDetail.ProductID LEFT OUTER JOIN Customer ON "
           L"Customer.marluid=OrderDetail.CustomerID WHERE UPPER(OrderHeader.OrderStatus)='SETTLED'" +
           settledsql::saleLine() + L" AND " + shipped + L"<" + ordered + L" AND " +
           q.atLocation(L"OrderDetail") + L" ORDER BY OrderHeader.NativeID, OrderDetail.NativeID";
}

marlString buildFulfillmentByCustomerSql(const marlString& start, const marlString& end,
                                         const marlString& customerId) {
    // atLocation() stands right after WHERE and so must not be empty, while equalTo() and within()
    // are appended directly and must bring their own AND. Putting either of them first would break
    // the statement.
    const SqlQueryContext q;
    // The order by its number and the product by its name and SKU, as people know them.
    return L"SELECT OrderFullfilment.lastupdatedate AS lastupdatedate, OrderFullfilment.OrderID AS OrderID, "
           L"OrderHeader.NativeID AS OrderNumber, OrderFullfilment.ProductID AS ProductID, Product.Name AS "
           L"ProductName, Product.Sku AS Sku, OrderFullfilment.Quantity AS Quantity FROM OrderFullfilment "
           L"LEFT OUTER JOIN OrderHeader ON OrderHeader.marluid=OrderFullfilment.OrderID LEFT OUTER JOIN "
           L"Product ON Product.marluid=OrderFullfilment.ProductID WHERE " +
           q.atLocation(L"OrderFullfilment") + q.equalTo(L"OrderFullfilment.CustomerID", customerId) +
           q.within(L"OrderFullfilment.lastupdatedate", start, end) + L" ORDER BY OrderFullfilment.NativeID";
}

// Only what the report shows: no card reference or gateway column enters the report. A layaway
// payment names the item laid away, not its key; a payment of a type that no method named then
// shows its type. A walk-in's payment names the guests the order was seated for.
marlString buildReceivedPaymentsSql(const marlString& start, const marlString& end,
                                    const marlString& customerId) {
    const SqlQueryContext q;
    // NULLIF turns an empty text into NULL so that COALESCE moves on: an empty method name with
    // type CASH shows CASH. Without a customer the ship-to name is taken, and if that is empty too
    // the name is NULL. The period and the sorting, newest first, go by lastupdatedate, while the
    // date shown is PaymentDate.
    return L"SELECT OrderPayment.PaymentDate AS PaymentDate, "
           L"COALESCE(Customer.Name, NULLIF(OrderHeader.ShipToName,'')) AS CustomerName, "
           L"OrderHeader.NativeID AS OrderNumber, OrderPayment.LayawayItemID AS LayawayItemID, Layaway.Name "
           L"AS LayawayItem, COALESCE(NULLIF(OrderPayment.PaymentMethodName,''),OrderPayment.PaymentType) AS "
           L"PaymentMethodName, OrderPayment.PaymentAmount "
           L"AS PaymentAmount FROM OrderPayment LEFT OUTER JOIN OrderHeader ON "
           L"OrderPayment.OrderID=OrderHeader.marluid LEFT OUTER JOIN Customer ON "
           L"OrderPayment.CustomerID=Customer.marluid LEFT OUTER JOIN Layaway ON "
           L"OrderPayment.LayawayItemID=Layaway.marluid WHERE " +
           q.atLocation(L"OrderPayment") + L" AND " +
           // A sale voided after the period was paid in it.
           settledsql::chargedPaymentIn({start, end}, SqlValueWriter(q)) +
           q.within(L"OrderPayment.lastupdatedate", start, end) +
           q.equalTo(L"OrderPayment.CustomerID", customerId) +
           L" ORDER BY OrderPayment.lastupdatedate DESC, OrderPayment.NativeID DESC";
}

void buildUnshippedOrdersReport(marlReportViewer& viewer) {
    ReportLayout layout;
    layout.title = L"Un-shipped Orders";
    // The query has no period, so the report carries no dates, and describeReport gets empty ones
    // below.
    layout.dated = false;
    layout.captionsBold = true;
    layout.columns = {
        {L"ORDER DATE", L"OrderDate", 1, AlignLeft, ReportDateTime, 0, 0},
        {L"ORDER#", L"OrderNo", 1, AlignLeft, ReportText, 0, 0},
        {L"CUSTOMER", L"CustomerName", 2, AlignLeft, ReportText, 0, 0},
        {L"PRODUCT", L"ProductName", 2, AlignLeft, ReportText, 0, 0},
        {L"ORDERED QUANTITY", L"OrderQuantity", 1, AlignLeft, ReportQuantity, 0, 0, AlignCentre},
        {L"SHIPPED QTY", L"ShippedQuantity", 1, AlignLeft, ReportQuantity, 0, 0, AlignCentre},
        {L"UN-SHIPPED QTY", L"Remaining", 1, AlignLeft, ReportQuantity, 0, 0, AlignCentre}};
    describeReport(viewer, layout, marlString(), marlString(), buildUnshippedOrdersSql());
}

void buildFulfillmentByCustomerReport(marlReportViewer& viewer, const marlString& start,
                                      const marlString& end, const marlString& customerId) {
    ReportLayout layout;
    layout.title = L"ORDER FULLFILMENT REPORT BY CUSTOMER";
    CustomerRecord customer;
    // With an empty id no customer line is printed. An id that cannot be loaded is printed itself,
    // so the reader still sees what the report was asked for.
    if (!customerId.isEmpty())
        layout.recordLines.push_back(L"Customer: " +
                                     (customer.loadByUid(customerId) ? customer.Name : customerId));
    layout.recordAlignment = AlignRight;
    layout.ruleAfterRecords = true;
    layout.detailFace = getDefaultFontName();
    layout.detailSize = 12;
    layout.columns = {{L"DATE", L"lastupdatedate", 20, AlignCentre, ReportDate, 0, 0},
                      {L"ORDER#", L"OrderNumber", 15, AlignLeft, ReportText, 0, 0},
                      {L"PRODUCT", L"ProductName", 30, AlignLeft, ReportText, 0, 0},
                      {L"SKU", L"Sku", 15, AlignLeft, ReportText, 0, 0},
                      {L"QUANTITY", L"Quantity", 20, AlignRight, ReportQuantity, 0, 0}};
    // The same dates and customer go to the layout and the query, so the heading and the rows
    // speak of the same selection.
    describeReport(viewer, layout, start, end, buildFulfillmentByCustomerSql(start, end, customerId));
}

void buildReceivedPaymentsReport(marlReportViewer& viewer, const marlString& start, const marlString& end,
                                 const marlString& customerId) {
    ReportLayout layout;
    layout.title = L"RECEIVED PAYMENTS REPORT";
    layout.columns = {{L"Date", L"PaymentDate", 1, AlignCentre, ReportDate, 0, 0},
                      {L"Customer", L"CustomerName", 3, AlignLeft, ReportText, 0, 0},
                      {L"Order", L"OrderNumber", 1, AlignLeft, ReportText, 0, 0},
                      {L"Layaway Item", L"LayawayItem", 3, AlignLeft, ReportText, 0, 0},
                      {L"Payment Method", L"PaymentMethodName", 2, AlignLeft, ReportText, 0, 0},
                      {L"Amount", L"PaymentAmount", 1, AlignRight, ReportAmount, 1, 1}};
    // Goes with the CustomerName alias, which the query leaves NULL for a payment with neither a
    // customer nor a ship-to name.
    layout.properties = {{L"CustomerName", L"Walk-in Customer"}};
    describeReport(viewer, layout, start, end, buildReceivedPaymentsSql(start, end, customerId));
}
