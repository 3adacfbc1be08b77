/*
 * Builds the fixed table from which App_AdminPanel makes its buttons. Small predicates decide by
 * edition whether an entry is shown, and helper functions fill in the three kinds of entry: a
 * screen, a popup and the exit. The panel reads the table when it is constructed, drops entries
 * that are not shown or have nothing to open, and keeps pointers to the rest. Rights are not
 * applied here: the panel tests them when a button is pressed, so a user without the right still
 * sees the button.
 */
#include "AdminPanelEntries.h"

#include "App_Software.h"
#include "EmployeePermissionsRecord.h"

namespace {

using P = EmployeePermissionsRecord;

// The default predicate. The panel calls shown without a null check, so an entry for every edition
// needs a real function here.
bool always(const App_Software&) {
    return true;
}
// Exact opposite of gasStation. Entries of the two groups may therefore use the same cell of
// column 9, since only one group is shown at a time.
bool notGasStation(const App_Software& s) {
    return !s.isGasStationEdition();
}
bool gasStation(const App_Software& s) {
    return s.isGasStationEdition();
}
// In the salon edition neither this nor gasStation holds, so the cell at column 9, row 7 stays
// empty there.
bool addOnsShown(const App_Software& s) {
    return !s.isGasStationEdition() && !s.isSalonEdition();
}
bool restaurant(const App_Software& s) {
    return s.isRestaurantEdition();
}
bool optionFlag(const App_Software& s) {
    return s.getOptionFlag() != 0;
}
// Ship Order and Floor Layout share column 7, row 1. Ship Order needs a non-zero option flag, so
// this one asks for zero: a restaurant with the flag set gets Ship Order, one without it gets
// Floor Layout, and the two are never placed together.
bool restaurantWithoutOptionFlag(const App_Software& s) {
    return s.isRestaurantEdition() && s.getOptionFlag() == 0;
}

// Column and row are cells of the panel's grid, where odd numbers are button cells and even ones
// gaps or edges: columns 1 to 9, rows 1 to 19. The entry stores the text pointers and copies
// nothing, so the strings must live as long as the table; literals do.
AdminPanelEntry screen(int column, int row, const wchar_t* caption, const wchar_t* image, AdminRight right,
                       const wchar_t* key, bool (*shown)(const App_Software&) = always) {
    AdminPanelEntry entry;
    entry.column = column;
    entry.row = row;
    entry.caption = caption;
    entry.image = image;
    entry.shown = shown;
    entry.right = right;
    entry.screen = key;
    return entry;
}

// Takes the entry by value and returns it changed, so it can wrap a screen() call inside the
// table. The panel uses this caption only in the cellular edition.
AdminPanelEntry withCellularCaption(AdminPanelEntry entry, const wchar_t* caption) {
    entry.cellularCaption = caption;
    return entry;
}

// The entry's own screen key stays null, because the panel asks the popup's items for their keys
// instead. If none of them can be opened, the whole button is left out. The right given here
// covers the whole popup; its items carry none of their own.
AdminPanelEntry popup(int column, int row, const wchar_t* caption, const wchar_t* image, AdminRight right,
                      std::vector<AdminPopupEntry> entries) {
    AdminPanelEntry entry = screen(column, row, caption, image, right, nullptr);
    entry.popup = std::move(entries);
    return entry;
}

// Carries no right and no screen key. The panel tests the exit flag before it looks at popup or
// screen, so the null key is not used to open anything. The table calls this once for each of the
// two edition groups, which gives every edition exactly one exit button.
AdminPanelEntry exitButton(bool (*shown)(const App_Software&)) {
    AdminPanelEntry entry = screen(9, 19, L"Exit Administration", L"exit.gif", nullptr, nullptr, shown);
    entry.exit = 1;
    return entry;
}

// Two entries may name the same cell only if their predicates exclude each other. A popup item's
// id must not be 0, which the panel takes for no choice, and must be unique within its popup,
// since the panel opens every item whose id matches. Gaps do no harm: Utilities uses 3 and 5.
// Product Setup appears once for each edition group, at row 5 or 11, so a change to its right or
// key belongs in both places.
std::vector<AdminPanelEntry> buildEntries() {
    // A screen key must be one of the three constants that the panel handles itself or a name that
    // some library registers. Utilities, and Reports through its customer activity item, hold such
    // constants, so these two buttons appear even when no library has registered a screen.
    return {
        // The business's own settings: what every receipt, count, printer and drawer uses.
        screen(1, 1, L"Company Profile", L"companyprofile.gif", &P::EditBusinessSettings,
               L"CompanyProfileDialog"),
        screen(1, 3, L"General Settings", L"businesssettings.gif", &P::EditBusinessSettings,
               L"BusinessSettingsDialog"),
        screen(1, 5, L"Sales Tax Setup", L"taxsetup.gif", &P::EditTaxRates, L"TaxRateDialog"),
        screen(1, 7, L"Email Server Setup", L"emailsetup.gif", &P::EditEmailSetup, L"EmailSettingsDialog"),
        screen(1, 9, L"Currency Setup", L"currencydenominations.gif", &P::EditBusinessSettings,
               L"CurrencyDenominationsSetupDialog"),
        screen(1, 13, L"Payment Methods", L"paymentmethods.gif", &P::EditPaymentMethods,
               L"PaymentMethodDialog"),
        screen(1, 15, L"Printer Settings", L"printersetup.gif", &P::EditBusinessSettings,
               L"PrintersSetupDialog"),
        screen(1, 17, L"Cash Drawer Setup", L"cashdrawersetup.gif", &P::EditBusinessSettings,
               L"App_CashDrawerSetupDialog"),
        screen(1, 19, L"SMS Carriers Setup", L"smssetup.gif", &P::EditSMSCarriers,
               L"App_SMSCarrierSetupDialog"),

        screen(3, 1, L"Customer Terms", L"consenttermssetup.gif", nullptr,
               L"GenericTypesDialog:CustomerConsentTermType"),
        screen(3, 3, L"Customers", L"customersetup.gif", nullptr, L"CustomerDialog"),
        screen(3, 5, L"Job Titles", L"jobtitlesetup.gif", nullptr, L"GenericTypesDialog:JobTitleType"),
        popup(3, 7, L"Employees", L"employeesetup.gif", &P::EditEmployees,
              {{L"Setup", 1, L"EmployeeDialog", 0},
               {L"Schedule", 2, L"EmployeeScheduleDialog", 1},
               {L"Vacations/Time-off", 3, L"App_TimeoffDialog", 1}}),
        screen(3, 9, L"Labor Hours", L"laborhours.gif", &P::EditLaborHours, L"ClockInOutDialog"),
        screen(3, 11, L"Payroll Entries", L"payrollentries.gif", &P::EditPayrollEntries, L"PayrollDialog"),
        withCellularCaption(
            screen(3, 15, L"Suppliers", L"suppliersetup.gif", &P::EditSuppliers, L"SupplierDialog"),
            L"Suppliers and Carriers"),
        screen(3, 19, L"Marketing Campaign", L"marketing.gif", &P::SendMarketingMaterial,
               L"App_MarketingDialog"),

        screen(5, 1, L"Payment Gateway", L"paymentgateway.gif", &P::EditPaymentGateway,
               L"App_PaymentGatewaySetupDialog"),
        screen(5, 3, L"Gift Certificates", L"giftcards.gif", &P::EditGiftCards, L"App_GiftCertificate"),
        // A promotion is a standing discount.
        screen(5, 5, L"Promotions", L"pricechange.gif", &P::DiscountOrders, L"App_PromotionDialog"),
        screen(5, 7, L"Cash Tips", L"cashtips.gif", &P::EditPayrollEntries, L"App_CashTipsDialog"),
        screen(5, 9, L"Expense History", L"expenseshistory.gif", &P::EditPayments, L"App_ExpensesDialog",
               notGasStation),
        screen(5, 11, L"Refund History", L"refundhistory.gif", &P::EditRefunds, L"App_RefundsDialog"),
        screen(5, 13, L"Payment History", L"paymenthistory.gif", &P::EditPayments,
               L"App_PaymentHistoryDialog"),
        // Deleting a return changes what the customer is owed, as a refund does.
        screen(5, 15, L"Returns History", L"returnshistory.gif", &P::EditRefunds,
               L"App_ReturnsHistoryDialog"),
        screen(5, 17, L"Sales Cost Base", L"edit.gif", &P::EditSalesCostBase, L"App_SalesCostDialog"),
        popup(5, 19, L"Reports", L"reports.gif", nullptr,
              {{L"Exportable Reports", 1, L"FilteredReports", 0},
               {L"Other Reports", 2, L"ReportViewerDialog", 0},
               {L"Customer Activity Report", 3, kCustomerHistoryScreen, 1}}),

        screen(7, 1, L"Ship Order", L"shiporder.gif", &P::ShipOrders, L"App_OrderFullfilmentDialog",
               optionFlag),
        screen(7, 1, L"Floor Layout", L"floorlayout.gif", nullptr, L"App_RestaurantLayoutDialog",
               restaurantWithoutOptionFlag),
        screen(7, 11, L"Tax Payments", L"cash.gif", &P::EditTaxRates, L"App_TaxPaymentsDialog"),
        screen(7, 13, L"Paid Commissions", L"cash.gif", &P::EditPayrollEntries,
               L"App_CommissionsPaymentsDialog"),
        // The import creates employees.
        screen(7, 17, L"Import Data", L"importdata.gif", &P::IsAdministrator, L"DataImportDialog",
               notGasStation),
        popup(7, 19, L"Utilities", L"utilities.gif", nullptr,
              {{L"Loan Payment Calculator", 3, kLoanCalculatorScreen, 0},
               {L"Standard Calculator", 5, kSystemCalculatorScreen, 0}}),

        screen(9, 1, L"Department Setup", L"departmentsetup.gif", nullptr, L"DepartmentDialog",
               notGasStation),
        screen(9, 3, L"Category Setup", L"categorysetup.gif", nullptr, L"CategoryDialog", notGasStation),
        screen(9, 5, L"Product Setup", L"productsetup.gif", &P::EditProducts, L"ProductDialog",
               notGasStation),
        screen(9, 7, L"Product Add-ons", L"productoptionssetup.gif", &P::EditProducts,
               L"ProductAddOnSetupDialog", addOnsShown),
        screen(9, 9, L"Product Modifiers", L"productmodifiers.gif", &P::EditProducts,
               L"App_ModifierSetupDialog", restaurant),
        screen(9, 11, L"Stock Adjustment(s)", L"inventoryadjustments.gif", &P::MakeInventoryAdjustments,
               L"App_InventoryAdjustmentsDialog", notGasStation),
        screen(9, 13, L"Purchase Orders", L"purchaseorders.gif", &P::CreatePurchaseOrders,
               L"App_PurchaseOrderDialog", notGasStation),
        screen(9, 15, L"Receive Inventory", L"receiveinventory.gif", &P::ReceiveInventory,
               L"App_ReceivedInventoryDialog", notGasStation),
        screen(9, 17, L"Received Inventory", L"receivedinventoryhistory.gif", &P::ReceiveInventory,
               L"App_ReceivedInventoryHistoryDialog", notGasStation),
        exitButton(notGasStation),

        // The journal folder and its FTP password are business settings too.
        screen(9, 1, L"Gas Station Settings", L"setup.gif", &P::EditBusinessSettings,
               L"GasStationSettingsDialog", gasStation),
        screen(9, 3, L"Fuel Type Setup", L"fueltypesetup.gif", nullptr, L"FuelTypesDialog", gasStation),
        screen(9, 5, L"Fuel Tank Setup", L"fueltanksetup.gif", nullptr, L"FuelTanksDialog", gasStation),
        screen(9, 7, L"Fuel Pump Setup", L"fuelpumpsetup.gif", nullptr, L"FuelPumpsDialog", gasStation),
        screen(9, 11, L"Product Setup", L"productsetup.gif", &P::EditProducts, L"ProductDialog", gasStation),
        exitButton(gasStation),
    };
}

} // namespace

const std::vector<AdminPanelEntry>& adminPanelEntries() {
    // Built once, at the first call, and not changed afterwards. App_AdminPanel stores the
    // addresses of entries and of their popup items, so the table has to stay in place for the
    // whole run; returning a copy would leave those pointers dangling.
    static const std::vector<AdminPanelEntry> entries = buildEntries();
    return entries;
}
