/*
 * Describes the two stock reports: each fills a layout and passes it to describeReport with a
 * query from BusinessQueries. Neither has a date range, so dated is switched off and both dates
 * are passed empty.
 */
#include "InventoryReports.h"

#include "BusinessQueries.h"
#include "ReportLayout.h"

// A product is named by its name and SKU, not its key; a SKU of digits is shown as text, not as a
// date.
void buildInventoryCountReport(marlReportViewer& viewer) {
    ReportLayout layout;
    layout.title = L"INVENTORY COUNT REPORT";
    layout.dated = false;
    // The second value of each entry has to match a result column of buildProductStockSql, so a
    // rename there must be repeated here.
    layout.columns = {{L"Product Name", L"ProductName", 2, AlignLeft, ReportText, 0, 0},
                      {L"SKU", L"Sku", 2, AlignLeft, ReportText, 0, 0},
                      {L"Sold", L"sold", 1, AlignRight, ReportQuantity, 0, 0},
                      {L"Returned", L"returnedquantity", 1, AlignRight, ReportQuantity, 0, 0},
                      {L"Adjustments", L"AdjustmentQuantity", 1, AlignRight, ReportQuantity, 0, 0},
                      {L"Received", L"ReceivedInventory", 1, AlignRight, ReportQuantity, 0, 0},
                      {L"Current", L"CurrentInventory", 1, AlignRight, ReportQuantity, 0, 0}};
    describeReport(viewer, layout, marlString(), marlString(), buildProductStockSql(marlString()));
}

void buildInventoryValueReport(marlReportViewer& viewer) {
    ReportLayout layout;
    layout.title = L"INVENTORY VALUE REPORT";
    // Nothing here drops a row: the note holds only as long as buildInventoryValueSql itself keeps
    // to products with positive inventory.
    layout.note = L"( Note: Only products with positive inventory are shown )";
    layout.dated = false;
    layout.columns = {{L"Product Name", L"ProductName", 2, AlignLeft, ReportText, 0, 0},
                      {L"SKU", L"Sku", 2, AlignLeft, ReportText, 0, 0},
                      {L"Quantity", L"CurrentInventory", 1, AlignRight, ReportQuantity, 0, 0},
                      {L"Value", L"InventoryValue", 1, AlignRight, ReportAmount, 1, 1}};
    describeReport(viewer, layout, marlString(), marlString(), buildInventoryValueSql(marlString()));
}
