/*
 * Supplies the expected figures for reports that take a date range, and gathers the cells of the
 * listed reports under several editions. The first part is a fixed table that pairs a report title
 * with the function building its SQL, the columns to read and the rows expected for four periods.
 * The second part drives a viewer dialog: it puts ready answers in place of the shared record
 * pickers, switches the application's edition, runs what that edition lists and reads the rows
 * back from the viewer. Pickers and edition are global state, so they are set again at the end of
 * the run.
 */
#include "ReportCases.h"

#include "CellularReports.h"
#include "FulfilmentReports.h"
#include "GasStationReports.h"
#include "RankingReports.h"
#include "RentalReports.h"
#include "SalesReports.h"
#include "TaxReports.h"

#include "App_Software.h"
#include "ReportCatalog.h"
#include "ReportFixture.h"
#include "ReportPickers.h"
#include "ReportViewerDialog.h"

namespace {

// Derives from App_Software only to reach its edition setter; no object of this class is made.
class EditionForCases : public App_Software {
public:
    static void set(const wchar_t* name, int optionFlag) {
        // C++ lets a derived class take the address of a protected base member only when it is
        // named through the derived class. The pointer still has the base's type, so it can be
        // called on the shared App_Software instance, which is not an EditionForCases.
        void (App_Software::*setter)(const marlString&) = &EditionForCases::setEditionName;
        (App_Software::getInstance().*setter)(marlString(name));
        App_Software::getInstance().setOptionFlag(optionFlag);
    }
};

// Makes a picker that answers at once, without a window: the id is handed back as both the record
// and its name, and true reports a choice. The lambda keeps only the pointer, so the id must
// outlive it; the callers here pass literals.
ReportRecordPicker choosing(const wchar_t* id) {
    return [id](marlComponent&, marlString& chosen, marlString& name) {
        chosen = id;
        name = id;
        return true;
    };
}

} // namespace

// The four row lists of a case stand for the same four periods throughout: both parts together,
// the later part, the earlier part, and a narrower later one. Where a report adds up, the second
// and third give the first, as in gross sales of 34.84 + 98.00 = 132.84. The fourth can differ
// from the second: p2's returns of 10.80 are in the second and missing from the fourth. When the
// underlying data changes, all four lists have to be worked out again. An empty list means that
// the report has no rows, as for supplier sup1 in the later periods.
const std::vector<DatedReportCase>& datedReportCases() {
    // A row is its cells in column order joined by bars, so a blank cell leaves two bars together:
    // "20240306|||Gadget|Check|20.00" has neither customer nor order number. Derived columns can
    // be checked by hand. ShouldHave is payments less refunds and expenses, 112 - 6 - 15 = 91.
    // Profit is sales less discount, commission and cost, 133 - 10 - 4.50 - 58 = 60.50. An
    // adjustment is sale price less regular price, 4.50 - 6.00 = -1.50. Rankings run by falling
    // net figure, so customers or products with net returns come last.
    static const std::vector<DatedReportCase> cases = {
        {"Sales Report",
         buildDetailedSalesSql,
         {"ProductID", "salesamount", "salesquantity", "returnsamount", "returnsquantity"},
         {{"p1|98.00|1.00|98.00|1.00", "p2|24.84|2.00|10.80|2.00", "p3|10.00|5.00|4.00|2.00",
           "svc|0.00|0.00|0.00|0.00", "far|0.00|0.00|0.00|0.00"},
          {"p1|0.00|0.00|98.00|1.00", "p2|24.84|2.00|10.80|2.00", "p3|10.00|5.00|2.00|1.00",
           "svc|0.00|0.00|0.00|0.00", "far|0.00|0.00|0.00|0.00"},
          {"p1|98.00|1.00|0.00|0.00", "p2|0.00|0.00|0.00|0.00", "p3|0.00|0.00|2.00|1.00",
           "svc|0.00|0.00|0.00|0.00", "far|0.00|0.00|0.00|0.00"},
          {"p1|0.00|0.00|98.00|1.00", "p2|24.84|2.00|0.00|0.00", "p3|10.00|5.00|2.00|1.00",
           "svc|0.00|0.00|0.00|0.00", "far|0.00|0.00|0.00|0.00"}}},
        {"Revenue Report",
         buildRevenueSql,
         {"GrossSales", "GrossReturns", "Refunds", "Expenses", "PaymentsReceived", "ShouldHave"},
         {{"132.84|112.80|6.00|15.00|112.00|91.00"},
          {"34.84|110.80|6.00|0.00|25.00|19.00"},
          {"98.00|2.00|0.00|15.00|87.00|72.00"},
          {"34.84|100.00|6.00|0.00|25.00|19.00"}}},
        {"Profit Report",
         buildProfitSql,
         {"SalesAmount", "SalesDiscountAmount", "SalesCommissionAmount", "SalesCost", "Profit"},
         {{"133.00|10.00|4.50|58.00|60.50"},
          {"33.00|0.00|0.00|8.00|25.00"},
          {"100.00|10.00|4.50|50.00|35.50"},
          {"33.00|0.00|0.00|8.00|25.00"}}},
        {"Tax Report Totals",
         buildTaxSummarySql,
         {"Tax1Amount", "Tax2Amount", "Tax3Amount"},
         {{"1.04|0.00|0.00"}, {"-6.96|0.00|0.00"}, {"8.00|0.00|0.00"}, {"-6.16|0.00|0.00"}}},
        {"Tax Report - Detailed",
         buildTaxDetailsSql,
         {"TaxDate", "Tax1Amount", "Tax3Amount"},
         {{"20240305|8.00|0.00", "20240306|-6.16|0.00"},
          {"20240306|-6.16|0.00"},
          {"20240305|8.00|0.00"},
          {"20240306|-6.16|0.00"}}},
        {"Customer Ranking Report",
         buildCustomerRankingSql,
         {"CustomerID", "TotalPurchases", "TotalReturns", "NetPurchases"},
         {{"ann|133.00|22.00|111.00", "cat|0.00|0.00|0.00", "dan|0.00|0.00|0.00", "bob|0.00|102.00|-102.00"},
          {"ann|33.00|22.00|11.00", "cat|0.00|0.00|0.00", "dan|0.00|0.00|0.00", "bob|0.00|100.00|-100.00"},
          {"ann|100.00|0.00|100.00", "cat|0.00|0.00|0.00", "dan|0.00|0.00|0.00", "bob|0.00|2.00|-2.00"},
          {"ann|33.00|2.00|31.00", "cat|0.00|0.00|0.00", "dan|0.00|0.00|0.00", "bob|0.00|100.00|-100.00"}}},
        {"Product Popularity Report",
         buildProductPopularitySql,
         {"ProductID", "SoldQuantity", "ReturnedQuantity", "NetSoldQuantity", "NetRevenue"},
         {{"p3|5.00|2.00|3.00|6.00", "p1|1.00|1.00|0.00|0.00", "p2|2.00|2.00|0.00|3.00",
           "svc|0.00|0.00|0.00|0.00", "far|0.00|0.00|0.00|0.00"},
          {"p3|5.00|1.00|4.00|8.00", "p2|2.00|2.00|0.00|3.00", "svc|0.00|0.00|0.00|0.00",
           "far|0.00|0.00|0.00|0.00", "p1|0.00|1.00|-1.00|-100.00"},
          {"p1|1.00|0.00|1.00|100.00", "p2|0.00|0.00|0.00|0.00", "svc|0.00|0.00|0.00|0.00",
           "far|0.00|0.00|0.00|0.00", "p3|0.00|1.00|-1.00|-2.00"},
          {"p3|5.00|1.00|4.00|8.00", "p2|2.00|0.00|2.00|23.00", "svc|0.00|0.00|0.00|0.00",
           "far|0.00|0.00|0.00|0.00", "p1|0.00|1.00|-1.00|-100.00"}}},
        {"Fullfillment Report - All Customers",
         [](const marlString& s, const marlString& e) {
             // The lambda fits a builder with an extra argument to the two dates a case passes.
             // The empty customer id means no filter: order 5 with the Bolt appears here but not
             // in the case for ann.
             return buildFulfillmentByCustomerSql(s, e, marlString());
         },
         {"OrderNumber", "ProductName", "Sku", "Quantity"},
         {{"1.00|Widget|WID-100|1.00", "1.00|Gadget|GAD-10|2.00", "5.00|Bolt|BOLT-2|1.00"},
          {"1.00|Gadget|GAD-10|2.00", "5.00|Bolt|BOLT-2|1.00"},
          {"1.00|Widget|WID-100|1.00"},
          {"1.00|Gadget|GAD-10|2.00", "5.00|Bolt|BOLT-2|1.00"}}},
        {"Fullfillment Report - By Customer",
         [](const marlString& s, const marlString& e) { return buildFulfillmentByCustomerSql(s, e, L"ann"); },
         {"OrderNumber", "ProductName", "Quantity"},
         {{"1.00|Widget|1.00", "1.00|Gadget|2.00"},
          {"1.00|Gadget|2.00"},
          {"1.00|Widget|1.00"},
          {"1.00|Gadget|2.00"}}},
        {"Received Payments Report",
         [](const marlString& s, const marlString& e) {
             // The empty id again stands for all customers. It must also keep payments without a
             // customer, such as the layaway payment of 20.00 for the Gadget.
             return buildReceivedPaymentsSql(s, e, marlString());
         },
         {"PaymentDate", "CustomerName", "OrderNumber", "LayawayItem", "PaymentMethodName", "PaymentAmount"},
         {{"20240306|||Gadget|Check|20.00", "20240301|Ann|2.00|||7.00",
           "20240305|Ann|1.00||Cash Drawer|50.00"},
          {"20240306|||Gadget|Check|20.00"},
          {"20240301|Ann|2.00|||7.00", "20240305|Ann|1.00||Cash Drawer|50.00"},
          {"20240306|||Gadget|Check|20.00"}}},
        {"Cellular Payments Report",
         [](const marlString& s, const marlString& e) { return buildAirtimePaymentsSql(s, e, marlString()); },
         {"EntryDate", "IMEI", "PaymentAmount"},
         {{"20240306|IMEI3|5.00", "20240305|IMEI2|40.00", "20240305|IMEI1|30.00"},
          {"20240306|IMEI3|5.00"},
          {"20240305|IMEI2|40.00", "20240305|IMEI1|30.00"},
          {"20240306|IMEI3|5.00"}}},
        {"Cellular Repairs Report",
         [](const marlString& s, const marlString& e) { return buildRepairsSql(s, e, marlString()); },
         {"IMEI", "RepairStatus", "ReturnedToOwner"},
         {{"IMEI5|Open|N", "IMEI1|Done|Y"}, {"IMEI5|Open|N"}, {"IMEI1|Done|Y"}, {"IMEI5|Open|N"}}},
        {"Rental History By Date",
         [](const marlString& s, const marlString& e) { return buildRentalHistorySql(marlString(), s, e); },
         {"SerialNumber", "ProductName", "CustomerName"},
         {{"S1|Widget|Ann", "S2|Widget|Bob"}, {"S2|Widget|Bob"}, {"S1|Widget|Ann"}, {"S2|Widget|Bob"}}},
        {"Fuel Sales Report",
         buildFuelSalesSql,
         {"EntryDate", "Grade", "Volume", "Amount"},
         {{"20240305|Regular|15.00|45.00", "20240306|Diesel|15.00|37.49", "20240306|Premium|12.50|40.00"},
          {"20240306|Diesel|15.00|37.49", "20240306|Premium|12.50|40.00"},
          {"20240305|Regular|15.00|45.00"},
          {"20240306|Diesel|15.00|37.49", "20240306|Premium|12.50|40.00"}}},
        {"Fuel Purchases Report",
         [](const marlString& s, const marlString& e) { return buildFuelPurchasesSql(s, e, marlString()); },
         {"InvoiceDate", "Grade", "Volume", "Amount"},
         {{"20240305|Regular|1000.00|2500.00", "20240306|Premium|200.00|600.00"},
          {"20240306|Premium|200.00|600.00"},
          {"20240305|Regular|1000.00|2500.00"},
          {"20240306|Premium|200.00|600.00"}}},
        {"Fuel Purchases By Vendor Report",
         [](const marlString& s, const marlString& e) { return buildFuelPurchasesSql(s, e, L"sup1"); },
         {"InvoiceDate", "Grade", "Volume", "Amount"},
         {{"20240305|Regular|1000.00|2500.00"}, {}, {"20240305|Regular|1000.00|2500.00"}, {}}},
        {"Price Adjustments Report",
         buildPriceAdjustmentsSql,
         {"ProductName", "Quantity", "RegularPrice", "SalePrice", "AdjustmentAmount"},
         {{"Chips|2.00|3.00|3.00|0.00", "Soda|3.00|6.00|4.50|-1.50", "Soda|1.00|2.00|2.00|0.00"},
          {"Soda|1.00|2.00|2.00|0.00"},
          {"Chips|2.00|3.00|3.00|0.00", "Soda|3.00|6.00|4.50|-1.50"},
          {"Soda|1.00|2.00|2.00|0.00"}}},
        {"Collected Taxes Report",
         buildCollectedTaxSql,
         {"TaxID", "TaxableAmount", "CollectedTaxAmount"},
         {{"CITY|100.00|1.00", "STATE|150.00|12.00"},
          {"STATE|50.00|4.00"},
          {"CITY|100.00|1.00", "STATE|100.00|8.00"},
          {"STATE|50.00|4.00"}}},
        {"Tender Information Report",
         buildTenderInformationSql,
         {"TenderName", "Amount"},
         {{"Cash|120.00", "Visa|30.00"},
          {"Cash|20.00", "Visa|30.00"},
          {"Cash|100.00"},
          {"Cash|20.00", "Visa|30.00"}}},
    };
    // The table is built on the first call and lives until the program ends, so callers may keep
    // the reference.
    return cases;
}

// Returns the shown rows by report name. The dialog is the caller's and is reused for every run,
// so it is left showing the last report.
std::map<std::string, std::vector<std::string>> everyListedReportsCells(ReportViewerDialog& dialog) {
    ReportPickers& pickers = reportPickers();
    // A full copy, not a reference, because the next lines overwrite the shared pickers that the
    // reports consult.
    const ReportPickers before = pickers;
    // With these answers a report that asks for a record gets one without waiting for a user. The
    // ids ann and sup1 are the ones the filtered cases above use too.
    pickers.customer = choosing(L"ann");
    pickers.supplier = choosing(L"sup1");
    pickers.employee = choosing(L"emp");
    pickers.fuelTank = choosing(L"tank1");
    // March 2024 is the month that the dates in the cases above fall in, 20240301 to 20240306.
    pickers.month = [](marlComponent&, int& year, int& month) {
        year = 2024;
        month = 3;
        return true;
    };
    // A report listed by more than one edition has a single entry here, and the edition run last
    // overwrites the earlier rows.
    std::map<std::string, std::vector<std::string>> cells;
    // The order counts because of that overwriting: for a name listed by all four, the rows from
    // ToviRental remain.
    const std::pair<const wchar_t*, int> editions[] = {
        {L"ToviSalon", 1}, {L"ToviGasStation", 0}, {L"ToviCellular", 0}, {L"ToviRental", 1}};
    for (const auto& [edition, flag] : editions) {
        // Set before the names are fetched, so that the list is the one for this edition and its
        // option flag.
        EditionForCases::set(edition, flag);
        for (const marlString& name : listedReportNames()) {
            // Left out of the run, so the result has no entry under this name.
            if (name == L"Labor Report")
                continue;
            // Both text arguments after the name are empty, so no dates come from here. The result
            // goes into the dialog's own viewer, which the next run fills again; the rows
            // therefore have to be copied out straight away.
            dialog.runSelectedReport(name, marlString(), marlString(), dialog.viewer());
            cells[name.toUtf8()] = shownRows(dialog.viewer());
        }
    }
    // Puts a fixed edition in place, ToviSalon with the flag at 0, rather than the one in force on
    // entry. Code that runs afterwards and needs another edition has to set it itself.
    EditionForCases::set(L"ToviSalon", 0);
    pickers = before;
    return cells;
}
