/*
 * Keeps the table of reports and runs one of them by name. listedReportNames offers the names that
 * fit the running edition, and dispatchReport finds a name in the same table, checks the user's
 * right and calls the entry's runner. A runner describes its report in the request's viewer and
 * returns true to have dispatchReport show the preview. It returns false when a picker was
 * cancelled or when the preview must not be started from there. Records to report on are asked for
 * through reportPickers.
 */
#include "ReportCatalog.h"

#include "App_Software.h"
#include "CellularReports.h"
#include "EmployeePermissionsRecord.h"
#include "FulfilmentReports.h"
#include "GasStationReports.h"
#include "InventoryReports.h"
#include "RankingReports.h"
#include "RentalReports.h"
#include "ReportPickers.h"
#include "SalesReports.h"
#include "StaffReports.h"
#include "TankReconciliation.h"
#include "TaxReports.h"
#include "UserRights.h"
#include "marlMessageBox.h"
#include "marlReportViewer.h"

namespace {

// Read when a predicate is called, not while the table is built: kEntries holds only function
// pointers, so setting it up at program start does not touch the App_Software instance.
const App_Software& edition() {
    return App_Software::getInstance();
}

bool everyEdition() {
    return true;
}
bool gasStation() {
    return edition().isGasStationEdition();
}
bool notGasStation() {
    return !edition().isGasStationEdition();
}
// A gas-station edition lists no fulfilment reports even when its option flag is set.
bool fulfilment() {
    return edition().getOptionFlag() != 0 && !edition().isGasStationEdition();
}
bool cellular() {
    return edition().isCellularEdition();
}
bool rental() {
    return edition().isRentalEdition();
}

// An unset picker is an empty std::function, and calling one throws; testing it first makes it
// count as cancelled. The chosen name is dropped because the report builders take the id alone.
bool pick(const ReportRecordPicker& picker, marlComponent& owner, marlString& id) {
    marlString name;
    return picker && picker(owner, id, name);
}

using R = ReportRequest;
using Rights = EmployeePermissionsRecord;

// Shared by the two Expenses Report rows, which differ only in edition and in their place in the
// list.
bool expenses(R& r) {
    buildExpensesReport(r.viewer, r.start, r.end, marlString());
    return true;
}

// In list order.
const std::vector<ReportEntry> kEntries = {
    {L"Inventory Count Report", everyEdition,
     [](R& r) {
         buildInventoryCountReport(r.viewer);
         return true;
     }},
    {L"Inventory Value Report", everyEdition,
     [](R& r) {
         buildInventoryValueReport(r.viewer);
         return true;
     }},
    {L"Product Popularity Report", everyEdition,
     [](R& r) {
         buildProductPopularityReport(r.viewer, r.start, r.end);
         return true;
     }},
    // A failing query is also told in a box of its own.
    {L"Commissions Report", everyEdition,
     [](R& r) {
         buildCommissionsReport(r.viewer, 1, r.start, r.end);
         marlString error;
         // Shows the preview itself in order to get at the error text. The box needs both a zero
         // result and a text, so a zero without a message stays silent here.
         if (r.viewer.showPreview(error) == 0 && !error.isEmpty())
             showErrorMessage(&r.owner, error, marlString(L"Error"));
         // False even after a good preview; with true, dispatchReport would call showPreview a
         // second time.
         return false;
     },
     &Rights::EditPayrollEntries},
    {L"Commissions Detailed Report By Employee", everyEdition,
     [](R& r) {
         marlString employee;
         // Cancelling leaves before anything is described, so the viewer stays as empty as
         // dispatchReport made it.
         if (!pick(reportPickers().employee, r.owner, employee))
             return false;
         buildCommissionsDetailReport(r.viewer, 0, r.start, r.end, employee);
         return true;
     },
     &Rights::EditPayrollEntries},
    {L"Customer Balance Sheet Report", everyEdition,
     [](R& r) {
         buildCustomerSummaryReport(r.viewer, r.start, r.end);
         return true;
     }},
    {L"Customer Ranking Report", everyEdition,
     [](R& r) {
         buildCustomerRankingReport(r.viewer, r.start, r.end);
         return true;
     }},
    {L"Tank Reconciliation Report", gasStation,
     [](R& r) {
         marlString tank;
         int year = 0;
         int month = 0;
         // Asks for the tank first, and for the month only once a tank is chosen. The month picker
         // is not a ReportRecordPicker, so pick can't guard it and it is tested here before the
         // call. The chosen month takes the place of the request's dates.
         if (pick(reportPickers().fuelTank, r.owner, tank) && reportPickers().month &&
             reportPickers().month(r.owner, year, month))
             buildTankReconciliationReport(r.viewer, year, month, tank);
         // Returned whether or not the report was built, so dispatchReport never calls showPreview
         // for this entry.
         return false;
     }},
    {L"Fuel Sales Report", gasStation,
     [](R& r) {
         buildFuelSalesReport(r.viewer, r.start, r.end);
         return true;
     }},
    {L"Fuel Purchases Report", gasStation,
     [](R& r) {
         // The by-vendor entry below uses the same builder; here the supplier id is left empty.
         buildFuelPurchasesReport(r.viewer, r.start, r.end, marlString());
         return true;
     }},
    {L"Fuel Purchases By Vendor Report", gasStation,
     [](R& r) {
         marlString supplier;
         if (!pick(reportPickers().supplier, r.owner, supplier))
             return false;
         buildFuelPurchasesReport(r.viewer, r.start, r.end, supplier);
         return true;
     }},
    {L"Price Adjustments Report", gasStation,
     [](R& r) {
         buildPriceAdjustmentsReport(r.viewer, r.start, r.end);
         return true;
     }},
    {L"Collected Taxes Report", gasStation,
     [](R& r) {
         buildCollectedTaxReport(r.viewer, r.start, r.end);
         return true;
     }},
    {L"Tender Information Report", gasStation,
     [](R& r) {
         buildTenderInformationReport(r.viewer, r.start, r.end);
         return true;
     }},
    {L"Expenses Report", gasStation, expenses, &Rights::EditPayments},
    {L"Tax Report Totals", notGasStation,
     [](R& r) {
         buildTaxSummaryReport(r.viewer, r.start, r.end);
         return true;
     }},
    {L"Tax Report - Detailed", notGasStation,
     [](R& r) {
         buildTaxDetailsReport(r.viewer, r.start, r.end);
         return true;
     }},
    {L"Sales Report", notGasStation,
     [](R& r) {
         buildDetailedSalesReport(r.viewer, r.start, r.end);
         return true;
     }},
    {L"Revenue Report", notGasStation,
     [](R& r) {
         buildRevenueReport(r.viewer, r.start, r.end);
         return true;
     }},
    {L"Profit Report", notGasStation,
     [](R& r) {
         buildProfitReport(r.viewer, r.start, r.end);
         return true;
     }},
    // Every customer's shipments: the by-customer report without a customer.
    {L"Fullfillment Report - All Customers", fulfilment,
     [](R& r) {
         buildFulfillmentByCustomerReport(r.viewer, r.start, r.end, marlString());
         return true;
     }},
    {L"Fullfillment Report - By Customer", fulfilment,
     [](R& r) {
         marlString customer;
         if (!pick(reportPickers().customer, r.owner, customer))
             return false;
         buildFulfillmentByCustomerReport(r.viewer, r.start, r.end, customer);
         return true;
     }},
    {L"Fullfillment Report - Unshipped Orders", fulfilment,
     [](R& r) {
         buildUnshippedOrdersReport(r.viewer);
         return true;
     }},
    {L"Received Payments Report", everyEdition,
     [](R& r) {
         buildReceivedPaymentsReport(r.viewer, r.start, r.end, marlString());
         return true;
     },
     &Rights::EditPayments},
    {L"Cellular Payments Report", cellular,
     [](R& r) {
         buildAirtimePaymentsReport(r.viewer, r.start, r.end, marlString());
         return true;
     }},
    {L"Cellular Repairs Report", cellular,
     [](R& r) {
         buildRepairsReport(r.viewer, r.start, r.end, marlString());
         return true;
     }},
    {L"Expenses Report", notGasStation, expenses, &Rights::EditPayments},
    {L"Product Costing Report", notGasStation,
     [](R& r) {
         buildProductCostingReport(r.viewer);
         return true;
     }},
    {L"Gratuity Report", everyEdition,
     [](R& r) {
         buildGratuityReport(r.viewer, r.start, r.end);
         return true;
     },
     &Rights::EditPayrollEntries},
    // Printed straight to the printer; the viewer stays empty.
    {L"Labor Report", everyEdition,
     [](R& r) {
         printLaborReport(&r.owner, r.start, r.end);
         return false;
     },
     &Rights::EditLaborHours},
    {L"Products Rented Out", rental,
     [](R& r) {
         buildRentedOutProductsReport(r.viewer);
         return true;
     }},
    {L"Rental History By Customer", rental,
     [](R& r) {
         marlString customer;
         if (!pick(reportPickers().customer, r.owner, customer))
             return false;
         // The chosen dates play no part here.
         buildRentalHistoryReport(r.viewer, customer, marlString(), marlString());
         return true;
     }},
    {L"Rental History By Date", rental,
     [](R& r) {
         // The reverse of the by-customer entry: no customer, but the request's dates.
         buildRentalHistoryReport(r.viewer, marlString(), r.start, r.end);
         return true;
     }},
    {L"Payroll Report", everyEdition,
     [](R& r) {
         buildPayrollReport(r.viewer, r.start, r.end, marlString());
         return true;
     },
     &Rights::EditPayrollEntries},
};

} // namespace

const std::vector<ReportEntry>& reportEntries() {
    return kEntries;
}

// Asks each entry's predicate anew on every call. Expenses Report stands in the table twice, but
// gasStation and notGasStation are exact opposites, so the name comes out once.
std::vector<marlString> listedReportNames() {
    std::vector<marlString> names;
    for (const ReportEntry& entry : kEntries)
        if (entry.run != nullptr && entry.listed())
            names.emplace_back(entry.name);
    return names;
}

void dispatchReport(const marlString& name, ReportRequest& request) {
    // Cleared before the lookup, so an unknown name, a refused right or a cancelled picker leaves
    // an empty viewer and not the previous report.
    request.viewer.clear();
    for (const ReportEntry& entry : kEntries) {
        // The edition is not asked here, so the first row of a name wins. For Expenses Report that
        // is the gas-station row in every edition; this works because both rows have the same
        // runner and right, and they must be kept alike.
        if (entry.run == nullptr || !name.equalsIgnoreCase(marlString(entry.name)))
            continue;
        // The right is a pointer to a bool member, read from the current user's rights at the time
        // of the call. The check comes before the runner, so a user without EditPayrollEntries is
        // refused before the employee picker opens.
        if (entry.right != nullptr && !(getUserRights().*entry.right)) {
            showErrorMessage(&request.owner, kUnauthorizedText, kUnauthorizedTitle);
            return;
        }
        if (entry.run(request)) {
            marlString error;
            request.viewer.showPreview(error);
        }
        // Also reached when the runner returned false: the search ends at the first match, so a
        // second row of the same name never runs after it.
        return;
    }
}
