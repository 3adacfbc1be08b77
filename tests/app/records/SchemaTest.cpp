// The table definitions against the column tables of the tables they define, read back from a
// fresh SQLite file with PRAGMA table_info and PRAGMA index_list.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <utility>
#include <vector>

#include "AdminLoginRecord.h"
#include "BusinessSettingsRecord.h"
#include "CashTipRecord.h"
#include "CashierShiftRecord.h"
#include "CategoryRecord.h"
#include "ClockInOutRecord.h"
#include "CommissionsPaymentRecord.h"
#include "ConsignmentRecord.h"
#include "CurrencyDenominationsRecord.h"
#include "CurrencyTypeRecord.h"
#include "CustomerRecord.h"
#include "DatabaseKinds.h"
#include "DatabaseVersionRecord.h"
#include "DepartmentRecord.h"
#include "EmployeeRecord.h"
#include "EmployeeTimeOffRecord.h"
#include "ExpenseRecord.h"
#include "GenericTypeRecord.h"
#include "GiftCertificateRecord.h"
#include "InventoryAdjustmentRecord.h"
#include "LayawayRecord.h"
#include "OrderFullfilmentRecord.h"
#include "OrderHeaderRecord.h"
#include "OrderPaymentRecord.h"
#include "PaymentGatewayRecord.h"
#include "PaymentMethodRecord.h"
#include "PayrollRecord.h"
#include "ProductComboItemRecord.h"
#include "ProductCostingRecord.h"
#include "ProductInventoryRecord.h"
#include "ProductPartRecord.h"
#include "ProductRecord.h"
#include "ProductRentalHistoryRecord.h"
#include "PromotionRecord.h"
#include "PurchaseOrderHeaderRecord.h"
#include "QuoteHeaderRecord.h"
#include "RecordTestDatabase.h"
#include "RefundRecord.h"
#include "ReturnsRecord.h"
#include "SMSCarrierRecord.h"
#include "SchemaBuilder.h"
#include "SupplierRecord.h"
#include "TaxPaymentRecord.h"
#include "TaxRateRecord.h"

#include "AirtimePaymentRecord.h"
#include "AppointmentRecord.h"
#include "AppointmentRequestRecord.h"
#include "CollectedTaxRecord.h"
#include "EmployeePermissionsRecord.h"
#include "EmployeeScheduleRecord.h"
#include "EmployeeServiceRecord.h"
#include "FloorLayoutItemRecord.h"
#include "FuelPumpRecord.h"
#include "FuelPurchaseRecord.h"
#include "FuelSaleRecord.h"
#include "FuelTankRecord.h"
#include "FuelTypeRecord.h"
#include "GasStationPollingSettingsRecord.h"
#include "GasStationStorePurchaseRecord.h"
#include "GasStationStoreSaleRecord.h"
#include "ModifierRecord.h"
#include "ProductAddOnRecord.h"
#include "RepairOrderRecord.h"
#include "ReservationRecord.h"
#include "TenderInfoRecord.h"

namespace {

struct Column {
    std::string name;
    std::string type;   // as declared: varchar(W) or decimal(30,2)
    int plainWidth = 0; // for encrypted columns: the width of the plain value
};

// The type text is spelled exactly as tableColumns returns it, in lower case and without spaces,
// because expectDefined compares strings: v("Name", 40) must meet "varchar(40)". A plain column
// leaves plainWidth at 0.
Column v(const char* name, int width) {
    return {name, "varchar(" + std::to_string(width) + ")"};
}
// One precision serves amounts, rates, quantities and even row numbers, so a definition that
// declares a bare "decimal" fails the type comparison.
Column d(const char* name) {
    return {name, "decimal(30,2)"};
}
// An encrypted column: created wide enough for the cipher form of a plain value of plainWidth.
Column e(const char* name, int plainWidth, int width) {
    // Two widths are kept because they answer different questions: width is what the table must
    // declare, plainWidth is how long a value the cipher test encrypts. For e("Password", 40, 216)
    // the column must be varchar(216), and the cipher of 40 characters must fit in it.
    return {name, "varchar(" + std::to_string(width) + ")", plainWidth};
}

// One expected table. The columns hold only the table's own ones, in stored order; expectDefined
// puts the standard columns before them and adds the standard indexes, so neither belongs in an
// entry.
struct Table {
    std::string name;
    // A plain function pointer, which the records' static definition functions and the local
    // defineProfileTables both fit. Tables made together name the same function: QuoteHeader,
    // QuoteDetail and QuoteDetailAddOn all carry QuoteHeaderRecord::defineTables, so walking the
    // list runs it three times. A result of 1 means success.
    int (*define)(IDatabase*);
    std::vector<Column> columns;
    // Each name here stands for two indexes in the file, the plain "<Table>_<Column>" and its
    // "<Table>_nocase_<Column>" twin. The order in an entry is for reading only, since
    // expectDefined sorts before comparing.
    std::vector<std::string> indexes; // plain indexes on one column each, in order
    // For these only the plain index must be unique; the case-free twin is expected to be an
    // ordinary one. The default lets entries without unique indexes leave the member out.
    std::vector<std::string> uniqueIndexes = {};
    // The journal tables' look-up index "<Table>_EventDate" on (EventDate, EventTime).
    bool eventIndex = false;
};

// Builds 44 columns: four for each of the seven days, then sixteen single settings. The position
// counts as much as the name, because expectDefined compares column by column.
std::vector<Column> businessSettingsColumns() {
    std::vector<Column> columns;
    for (const char* day : {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"}) {
        // The part runs inside the day, giving SundayStartHour, SundayStartMinute, SundayEndHour,
        // SundayEndMinute and then MondayStartHour. The joined name is a temporary that lives
        // until the end of the statement, long enough for v to copy it into the column.
        for (const char* part : {"StartHour", "StartMinute", "EndHour", "EndMinute"})
            columns.push_back(v((std::string(day) + part).c_str(), 3));
    }
    for (Column c :
         {v("InvoiceNote", 1024), v("DateFormatPartOne", 10), v("DateFormatPartTwo", 10),
          v("DateFormatPartThree", 10), v("TelephoneMask", 30), v("CurrencyName", 40),
          v("CurrencySymbol", 10), v("PrinterMarginLeft", 5), v("PrinterMarginTop", 5),
          v("PrinterMarginRight", 5), v("PrinterMarginBottom", 5), v("WeightUnit", 30), v("SizeUnit", 30),
          v("VolumeUnit", 30), v("IsReservationSystemEnabled", 1), v("IsWaitingListEnabled", 1)})
        columns.push_back(c);
    return columns;
}

// Denomination1 to Denomination12, counted from 1 as in the stored names.
std::vector<Column> denominationColumns() {
    std::vector<Column> columns;
    for (int i = 1; i <= 12; ++i)
        columns.push_back(v(("Denomination" + std::to_string(i)).c_str(), 10));
    return columns;
}

// Builds 66 columns: five leading ones, 24 for the opening count with one extra amount, 24 for the
// closing count, eleven closing amounts and the note.
std::vector<Column> cashierShiftColumns() {
    std::vector<Column> columns = {v("EntryDate", 10), v("InDateTime", 20), v("OutDateTime", 20),
                                   v("EmployeeID", 40), v("IsCheckedOut", 1)};
    for (const char* side : {"In", "Out"}) {
        // The empty suffix comes first, so the twelve InDenomination1 to InDenomination12 columns
        // stand together before InDenomination1Count to InDenomination12Count. Swapping this loop
        // with the inner one would pair each denomination with its count and break the expected
        // order.
        for (const char* count : {"", "Count"}) {
            for (int i = 1; i <= 12; ++i)
                columns.push_back(
                    v((side + std::string("Denomination") + std::to_string(i) + count).c_str(), 10));
        }
        // The extra amount exists for the opening side only and sits between the two sides, after
        // InDenomination12Count and before OutDenomination1, so it has to be added inside the
        // loop.
        if (std::string(side) == "In")
            columns.push_back(d("InAdditionalAmount"));
    }
    // All the closing amounts are decimals, which is why a list of bare names is enough here; the
    // note that follows is text and is added separately.
    for (const char* amount :
         {"OutAmountOther", "OutAmountCreditCards", "OutAmountChecks", "OutAmountNonCash",
          "OutCreditCardPayments", "OutOtherNonCashPayments", "OutCashPayments", "OutCashRefunds",
          "OutCashPaidouts", "OutTips", "OutNonCashRefunds"})
        columns.push_back(d(amount));
    columns.push_back(v("OutNote", 255));
    return columns;
}

// Builds 23 columns: five leading ones and nine pairs of a deduction's name and amount.
std::vector<Column> payrollColumns() {
    std::vector<Column> columns = {v("EmployeeID", 40), v("PaymentDate", 10), v("ReferenceNumber", 30),
                                   d("GrossPay"), d("NetPay")};
    // Name and amount alternate, Deduction1Name, Deduction1Amount, Deduction2Name, unlike the
    // cashier shift's columns, where each group of twelve is kept together.
    for (int i = 1; i <= 9; ++i) {
        columns.push_back(v(("Deduction" + std::to_string(i) + "Name").c_str(), 30));
        columns.push_back(d(("Deduction" + std::to_string(i) + "Amount").c_str()));
    }
    return columns;
}

// The employee, the administrator flag and the 22 rights, in their stored positions.
std::vector<Column> permissionColumns() {
    // Parentheses or braces matter little to the result here, but the order does: the rights
    // follow these two columns in the exact sequence of the list below, and each is a
    // one-character flag.
    std::vector<Column> columns{v("EmployeeID", 40), v("IsAdministrator", 1)};
    for (const char* right :
         {"EditBusinessSettings", "EditEmailSetup",          "EditPaymentGateway",    "EditSMSCarriers",
          "EditTaxRates",         "EditPaymentMethods",      "EditLaborHours",        "EditPayrollEntries",
          "EditEmployees",        "EditSuppliers",           "EditRefunds",           "EditPayments",
          "DeleteCustomers",      "EditGiftCards",           "DiscountOrders",        "ShipOrders",
          "CreatePurchaseOrders", "ReceiveInventory",        "SendMarketingMaterial", "EditSalesCostBase",
          "EditProducts",         "MakeInventoryAdjustments"})
        columns.push_back(v(right, 1));
    return columns;
}

// The database object makes its own two tables whenever it opens a database; making them again
// changes nothing.
int defineProfileTables(IDatabase* database) {
    // ensureProfileTables belongs to marlDatabase and not to the interface the function pointer
    // passes, hence the cast down. It is unchecked, so this definition may only be given an object
    // that really is a marlDatabase.
    static_cast<marlDatabase*>(database)->ensureProfileTables();
    // ensureProfileTables' outcome is not passed on: the constant 1 just fits the contract of
    // Table::define. For the two profile tables the real check is therefore expectDefined, not the
    // returned number.
    return 1;
}

// The 69 expected tables: the two profile tables and the 67 that kSchemaTables names. A new table
// needs an entry here and a name there, and the count in AFreshFileGetsExactlyTheSchema has to
// grow with them.
const std::vector<Table>& expectedTables() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid and the tests can loop over it without copying.
    static const std::vector<Table> tables = {
        {"BusinessProfile",
         &defineProfileTables,
         {v("locationnumber", 20), e("companyname", 200, 1068), e("companyaddress", 200, 1068),
          e("companyaddress2", 200, 1068), e("companycity", 60, 320), e("companystate", 30, 172),
          e("companyzipcode", 30, 172), e("companytelephone", 30, 172), e("companyfax", 30, 172),
          e("companyemail", 200, 1068), e("companywebsite", 200, 1068)},
         {}},
        // A code is the company name (200), "_SEP_" and the location number (20).
        {"BusinessLocation",
         &defineProfileTables,
         {e("code", 225, 1216), e("address", 200, 1068), e("address2", 200, 1068), e("telephone", 30, 172),
          e("fax", 30, 172), e("email", 200, 1068)},
         {}},
        {"DatabaseVersion", &DatabaseVersionRecord::defineTable, {v("VersionNo", 20)}, {}},
        {"AdminLogin",
         &AdminLoginRecord::defineTable,
         {v("UserName", 100), e("Password", 100, 536)},
         {"UserName"}},
        {"BusinessSettings", &BusinessSettingsRecord::defineTable, businessSettingsColumns(), {}},
        {"GenericType",
         &GenericTypeRecord::defineTable,
         {v("TypeName", 40), v("TypeText", 255)},
         {"TypeName"}},
        {"CurrencyDenominations", &CurrencyDenominationsRecord::defineTable, denominationColumns(), {}},
        {"CurrencyType", &CurrencyTypeRecord::defineTable, {v("Name", 40), v("Description", 80)}, {}},
        // Money around a sale, quotes, purchase orders and the back office.
        {"PaymentGateway",
         &PaymentGatewayRecord::defineTable,
         {v("Code", 80), e("AccessTokenId", 255, 1368), e("AccessPassword", 255, 1368), v("IsDefault", 1),
          v("IsTestAccount", 1)},
         {}},
        {"PaymentMethod",
         &PaymentMethodRecord::defineTable,
         {v("Code", 80), v("Name", 80), v("PaymentType", 30)},
         {}},
        {"OrderPayment",
         &OrderPaymentRecord::defineTable,
         {v("OrderID", 40), v("LayawayItemID", 40), v("CustomerID", 40), v("EmployeeID", 40),
          v("PaymentType", 40), v("PaymentMethodName", 40), e("PaymentReferenceNo", 100, 536),
          v("PaymentDate", 10), e("GatewayTransactionID", 100, 536), e("GatewayAuthorizationCode", 100, 536),
          e("GatewayCancelAuthorizationCode", 100, 536), v("GatewayStatusCode", 50),
          v("GatewayErrorText", 150), v("GatewayAuthorizationType", 50), v("GatewayID", 40),
          d("PaymentAmount")},
         {"OrderID", "CustomerID", "PaymentDate"}},
        {"Refund",
         &RefundRecord::defineTable,
         {v("CustomerID", 40), v("EmployeeID", 40), v("OrderID", 40), v("OrderPaymentID", 40),
          v("ReturnsBatchID", 40), v("Note", 80), v("RefundDate", 10), v("PaymentType", 40),
          d("RefundAmount")},
         {"CustomerID", "OrderID", "OrderPaymentID", "ReturnsBatchID"}},
        {"Layaway",
         &LayawayRecord::defineTable,
         {v("CustomerID", 40),   v("EmployeeID", 40),   v("ProductID", 40),  v("Sku", 40),
          v("CategoryID", 40),   v("Name", 60),         d("OrderQuantity"),  d("UnitPrice"),
          d("DiscountRate"),     d("VATAmountPerUnit"), d("Tax1Amount"),     d("Tax1Rate"),
          d("Tax2Amount"),       d("Tax2Rate"),         d("Tax3Amount"),     d("Tax3Rate"),
          v("IsTaxExempt", 1),   v("VATIncluded", 1),   d("PaymentsTotal"),  d("ItemTotal"),
          v("SerialNumber", 30), v("PickedUpDate", 8),  v("OrderNumber", 40)},
         {"CustomerID", "Sku", "ProductID", "Name"}},
        {"GiftCertificate",
         &GiftCertificateRecord::defineTable,
         {v("CertificateNumber", 40), v("CustomerID", 40), v("IssuedToName", 50), v("ExpirationDate", 10),
          v("IssuedDate", 10), v("IssuedByEmployeeID", 40), d("PurchaseValue"), d("Value")},
         {"CustomerID"}},
        {"QuoteHeader",
         &QuoteHeaderRecord::defineTables,
         {v("QuoteDate", 10), v("CustomerID", 40), v("EmployeeID", 40), v("IsConverted", 1),
          v("QuoteNote", 255), d("SurchargeAmount"), d("DiscountAmount"), d("DiscountPercent"),
          d("QuoteTotal")},
         {}},
        {"QuoteDetail",
         &QuoteHeaderRecord::defineTables,
         {v("CustomerID", 40), v("EmployeeID", 40), v("QuoteID", 40), v("ProductID", 40), v("Sku", 40),
          v("CategoryID", 40), v("Name", 60), d("QuoteQuantity"), d("UnitPrice"), d("AddOnsPricePerUnit"),
          d("DiscountRate")},
         {"QuoteID", "Sku"}},
        {"QuoteDetailAddOn",
         &QuoteHeaderRecord::defineTables,
         {v("OrderID", 40), v("OrderDetailID", 40), v("Description", 60), d("Price")},
         {}},
        {"PurchaseOrderHeader",
         &PurchaseOrderHeaderRecord::defineTables,
         {v("OrderDate", 10), v("SupplierID", 40), v("PaymentTerm", 10), v("OrderNote", 255)},
         {"SupplierID"}},
        {"PurchaseOrderDetail",
         &PurchaseOrderHeaderRecord::defineTables,
         {v("OrderID", 40), v("Sku", 40), v("SupplierSku", 30), v("ProductID", 40), v("Name", 60),
          d("OrderQuantity"), d("ReceivedQuantity"), d("UnitCost")},
         {"OrderID", "Name", "Sku"}},
        {"Expense",
         &ExpenseRecord::defineTable,
         {v("PaidToID", 40), v("PaidToName", 40), v("InvoiceNo", 40), v("PaidByID", 40), v("PaymentType", 40),
          v("PaymentDate", 10), v("PaymentNumber", 25), v("Description", 50), d("PaymentAmount")},
         {"PaidToID", "PaidToName", "InvoiceNo"}},
        {"CashTip",
         &CashTipRecord::defineTable,
         {v("ReportedByID", 40), v("TippedEmployeeID", 40), v("ReportedDate", 10), d("Amount")},
         {"TippedEmployeeID", "ReportedDate"}},
        {"Promotion",
         &PromotionRecord::defineTable,
         {v("ProductID", 40), v("PromotionNumber", 40), v("PromotionName", 40), v("EffectiveDate", 10),
          v("ExpirationDate", 10), d("DiscountRate"), v("DiscountRateIsPercentagePoint", 1)},
         {},
         {"PromotionNumber"}},
        {"Employee",
         &EmployeeRecord::defineTable,
         {v("FirstName", 40),
          v("LastName", 40),
          v("MiddleName", 30),
          v("TitleID", 40),
          v("DateOfBirth", 10),
          v("AddressLine1", 70),
          v("AddressLine2", 70),
          v("Telephone", 20),
          v("MobilePhone", 20),
          v("Email", 60),
          v("Website", 100),
          v("HireDate", 10),
          v("TerminationDate", 10),
          v("MarketingMethod", 20),
          v("AnniversaryDate", 10),
          v("Gender", 1),
          v("ManagerID", 40),
          v("DepartmentID", 40),
          v("LocationNumber", 20),
          v("UserName", 40),
          e("Password", 40, 216),
          v("IsAdministrator", 2),
          v("TaxID", 30),
          d("CommissionRate"),
          d("Salary"),
          v("SalaryBasis", 20),
          v("Picture", 40),
          v("IsServiceStaff", 1),
          v("BackgroundColor", 15),
          v("ForegroundColor", 15),
          v("Active", 1)},
         {"FirstName", "LastName", "DateOfBirth", "Telephone", "Email", "UserName"}},
        {"Customer",
         &CustomerRecord::defineTable,
         {v("Name", 80),
          v("FirstName", 40),
          v("LastName", 40),
          v("MiddleName", 30),
          v("DateOfBirth", 10),
          v("AnniversaryDate", 10),
          v("AddressLine1", 70),
          v("AddressLine2", 70),
          v("ShipToAddressLine1", 70),
          v("ShipToAddressLine2", 70),
          v("Telephone", 20),
          v("MobilePhone", 20),
          v("SMSNumber", 20),
          v("SMSCarrierID", 40),
          v("Email", 60),
          v("Website", 100),
          d("Balance"),
          d("CreditLimit"),
          e("CreditCardNumber", 30, 172),
          v("CreditCardType", 20),
          e("CreditCardExpiration", 10, 64),
          v("CreditCardOwnerName", 40),
          v("Note", 255),
          v("IncludeInMarketing", 1),
          v("ChargeWholesalePrices", 1),
          v("MarketingMethod", 20),
          v("EstablishedDate", 10),
          v("LastActivityDate", 10),
          v("Picture", 40),
          v("Active", 1),
          d("OpeningBalance"),
          v("OpeningBalanceDate", 10)},
         {"Name", "FirstName", "LastName", "DateOfBirth", "Telephone", "Email"}},
        {"Supplier",
         &SupplierRecord::defineTable,
         {v("Name", 40), v("ContactName", 40), v("ContactTelephone", 20), v("ContactEmail", 60),
          v("AddressLine1", 70), v("AddressLine2", 70), v("Website", 100), v("AccountNumber", 40),
          v("PaymentTerm", 10)},
         {"Name", "AccountNumber"}},
        {"Category",
         &CategoryRecord::defineTable,
         {v("CategoryType", 20), v("Name", 80), v("BackgroundColor", 15), v("ForegroundColor", 15),
          d("SortOrder")},
         {"Name", "SortOrder"}},
        {"Department", &DepartmentRecord::defineTable, {v("Location", 80), v("Name", 80)}, {"Name"}},
        {"Product",
         &ProductRecord::defineTable,
         {v("Sku", 40),
          v("SkuType", 40),
          v("IsSerialized", 1),
          v("ImportedProductID", 40),
          v("CategoryID", 40),
          v("DepartmentID", 40),
          v("IsServiceProduct", 1),
          v("IsRentalProduct", 1),
          v("IsCombo", 1),
          d("CommissionRate"),
          v("IsTaxExempt", 1),
          v("VATIncluded", 1),
          d("VATAmount"),
          d("ServiceDuration"),
          d("ProductCost"),
          d("Price"),
          d("WholesalePrice"),
          d("ReturnPrice"),
          d("InitialInventory"),
          d("CurrentInventory"),
          d("MinimumInventory"),
          d("MaximumInventory"),
          d("ReorderLevel"),
          v("Name", 50),
          v("ManufacturerSku", 30),
          v("Size", 10),
          v("Color", 20),
          v("Make", 20),
          v("Weight", 20),
          v("Style", 20),
          v("ReleaseDate", 10),
          v("BackgroundColor", 15),
          v("ForegroundColor", 15),
          v("ProductAddOn", 40),
          v("Picture", 40),
          v("CustomField1Label", 40),
          v("CustomField1Value", 80),
          v("CustomField2Label", 40),
          v("CustomField2Value", 80),
          v("CustomField3Label", 40),
          v("CustomField3Value", 80),
          v("CustomField4Label", 40),
          v("CustomField4Value", 80),
          v("IsConsignment", 1),
          d("SortOrder"),
          d("RentalDurationLength"),
          v("RentalDurationPeriod", 10)},
         {"Name", "Sku", "CategoryID", "DepartmentID", "SortOrder", "ImportedProductID"}},
        {"ProductPart",
         &ProductPartRecord::defineTable,
         {v("ProductID", 40), v("SerialNumber", 30), v("IsInStock", 1), v("IsConsignment", 1),
          v("RentalStartDateTime", 20), v("RentalLastReturnDateTime", 20), v("RentedByCustomerID", 40)},
         {"ProductID", "SerialNumber"}},
        {"Consignment",
         &ConsignmentRecord::defineTable,
         {v("ProductID", 40), v("SerialNumber", 30), v("OwnerName", 50), v("OwnerIdentification", 40),
          d("MinimumSellingPrice")},
         {"ProductID", "SerialNumber", "OwnerName"}},
        {"ProductInventory",
         &ProductInventoryRecord::defineTable,
         {v("ProductID", 40), v("PurchaseOrderID", 40), v("SupplierID", 40), v("SupplierInvoiceNo", 40),
          v("ShipmentDate", 10), d("Cost"), d("Quantity"), v("SerialNumber", 30)},
         {"ProductID", "SupplierID"}},
        {"ProductComboItem",
         &ProductComboItemRecord::defineTable,
         {v("ProductID", 40), v("SubProductID", 40), d("Quantity")},
         {}},
        {"ProductCosting",
         &ProductCostingRecord::defineTable,
         {v("ProductID", 40), v("Description", 80), d("Quantity"), d("Cost")},
         {"ProductID"}},
        {"InventoryAdjustment",
         &InventoryAdjustmentRecord::defineTable,
         {v("ProductID", 40), v("EnteredBy", 40), v("AdjustmentReason", 80), d("AdjustmentQuantity")},
         {"ProductID"}},
        {"ProductRentalHistory",
         &ProductRentalHistoryRecord::defineTable,
         {v("SerialNumber", 40), v("RentedByCustomerID", 40), v("RentalDateTime", 20),
          v("RentalReturnDateTime", 20), d("RentalLateFeeAmount")},
         {"SerialNumber", "RentedByCustomerID", "RentalDateTime", "RentalReturnDateTime"}},
        {"TaxRate",
         &TaxRateRecord::defineTable,
         {v("TaxEffectiveDate", 10), v("TaxEndDate", 10), d("Tax1Rate"), d("Tax2Rate"), d("Tax3Rate")},
         {}},
        // Staff time, payroll, time off and carriers.
        {"CashierShift",
         &CashierShiftRecord::defineTable,
         cashierShiftColumns(),
         {"EntryDate", "EmployeeID", "IsCheckedOut"}},
        {"ClockInOutRecord",
         &ClockInOutRecord::defineTable,
         {v("ClockedInEmployeeID", 40), v("ClockedOutEmployeeID", 40), v("ClockInDate", 10),
          v("ClockOutDate", 10), v("ClockInTime", 10), v("ClockOutTime", 10)},
         {"ClockedInEmployeeID", "ClockedOutEmployeeID"}},
        {"SMSCarrier",
         &SMSCarrierRecord::defineTable,
         {v("CarrierName", 60), v("Prefix", 10), v("EmailDomain", 120)},
         {}},
        {"PayrollRecord",
         &PayrollRecord::defineTable,
         payrollColumns(),
         {"PaymentDate", "EmployeeID", "ReferenceNumber"}},
        {"EmployeeTimeOff",
         &EmployeeTimeOffRecord::defineTable,
         {v("EmployeeID", 40), v("StartDate", 10), v("ReturnDate", 10), d("VacationDays"), v("IsTaken", 1),
          v("Note", 256)},
         {"EmployeeID", "StartDate", "ReturnDate", "IsTaken"}},
        {"OrderFullfilment",
         &OrderFullfilmentRecord::defineTable,
         {v("CustomerID", 40), v("EmployeeID", 40), v("OrderID", 40), v("ProductID", 40),
          v("SerialNumber", 40), d("Quantity")},
         {"CustomerID", "OrderID", "ProductID", "SerialNumber"}},
        {"TaxPayment",
         &TaxPaymentRecord::defineTable,
         {v("PaymentDate", 10), v("TaxType_1_2_or3", 2), v("PaidByEmployeeID", 40), v("ReferenceNumber", 40),
          v("Note", 100), d("PaymentAmount")},
         {}},
        {"CommissionsPayment",
         &CommissionsPaymentRecord::defineTable,
         {v("PaymentDate", 10), v("PaidByEmployeeID", 40), v("ReferenceNumber", 40), v("Note", 100),
          d("PaymentAmount")},
         {}},
        // Restaurant, gas station, salon, staff rights and cellular store.
        {"Reservation",
         &ReservationRecord::defineTable,
         {v("ReservationDate", 10), v("ReservationTime", 10), v("ReservationName", 40),
          v("ReservationTelephone", 20), d("ReservationCount"), v("ReservedObject", 20), v("ReservedOn", 10),
          v("ReservedBy", 40), v("ReservationStatus", 20)},
         {"ReservationName", "ReservationDate"}},
        {"FloorLayoutItem",
         &FloorLayoutItemRecord::defineTable,
         {v("Name", 30), v("ActionName", 30), v("ImagePath", 255), v("BackgroundColor", 15),
          v("ForegroundColor", 15), d("StartRow"), d("StartColumn"), d("RowSpan"), d("ColumnSpan"),
          v("Status", 30), d("GuestCount"), v("GuestName", 30), v("OrderID", 40), v("SeatedStation", 20),
          v("SeatedAt", 14)},
         {}},
        {"ProductAddOn",
         &ProductAddOnRecord::defineTable,
         {v("ProductAddOnName", 30), v("GroupName", 40), v("AddOnName", 30), v("AddOnDescription", 50),
          d("AddOnPrice"), v("IsMultiSelect", 1), v("IsDefaultSelection", 1)},
         {}},
        {"Modifier", &ModifierRecord::defineTable, {v("CategoryID", 40), v("Name", 60), d("Price")}, {}},
        {"FuelType",
         &FuelTypeRecord::defineTable,
         {v("Code", 40), v("Name", 40), v("IsBlended", 1), v("Blend1ID", 40), d("Blend1Percent"),
          v("Blend2ID", 40), d("Blend2Percent"), v("FuelCategory", 20), v("MappedFuelGradeID", 20)},
         {}},
        {"FuelTank",
         &FuelTankRecord::defineTable,
         {v("TankNo", 20), v("Description", 50), d("InitialInventory"), v("FuelTypeID", 40),
          v("TankType", 30), v("TankVolume", 20), v("DealerDailyPercentage", 20), v("DealerDailyVolume", 20),
          v("FederalDailyPercentage", 20), v("FederalDailyVolume", 20), v("LocalDailyPercentage", 20),
          v("LocalDailyVolume", 20), v("MaximumWater", 20), v("OilDailyPercentage", 20),
          v("OilDailyVolume", 20), v("Position", 40), v("Depth", 20)},
         {}},
        {"FuelPump",
         &FuelPumpRecord::defineTable,
         {v("PumpNo", 20), v("Description", 60), v("Location", 40)},
         {}},
        // The definition's request for an index on TankID names no column of the table.
        {"FuelSale",
         &FuelSaleRecord::defineTable,
         {v("PositionID", 40), v("FuelTypeID", 40), v("EntryDate", 10), v("EventDate", 10),
          v("EventTime", 10), d("Amount"), d("Gallons"), d("StickReading")},
         {"FuelTypeID", "EntryDate"},
         {},
         true},
        {"FuelPurchase",
         &FuelPurchaseRecord::defineTable,
         {v("SupplierID", 40), v("InvoiceNo", 20), v("InvoiceDate", 10), v("FuelTypeID", 40),
          d("GrossVolume"), d("Volume"), d("CostPerGallon"), d("FederalExciseTax"), d("StateExciseTax"),
          d("OtherStateTax"), d("SalesTax"), d("TaxAmount"), d("TotalCostPerGallon")},
         {"SupplierID", "InvoiceNo", "InvoiceDate", "FuelTypeID"}},
        {"GasStationPollingSettings",
         &GasStationPollingSettingsRecord::defineTable,
         {v("UseFileMonitor", 1), v("MoveFilesAfterProcessing", 1), v("IsFtp", 1), v("FtpUserName", 100),
          e("FtpPassword", 255, 1368), v("InputFolderPath", 512), v("ErrorFolderPath", 512),
          v("SuccessFolderPath", 512), d("PollingIntervalInSeconds")},
         {}},
        {"GasStationStoreSale",
         &GasStationStoreSaleRecord::defineTable,
         {v("EntryDate", 10), v("EventDate", 10), v("EventTime", 10), v("TransactionID", 40),
          v("CashierID", 40), v("RegisterID", 40), v("POSCode", 30), v("POSCodeFormat", 30),
          v("Description", 50), d("RegularPrice"), d("SalePrice"), d("Amount"), d("Quantity"),
          d("AdjustmentAmount")},
         {"EntryDate"},
         {},
         true},
        {"GasStationStorePurchase",
         &GasStationStorePurchaseRecord::defineTable,
         {v("SupplierID", 40), v("InvoiceNo", 20), v("InvoiceDate", 10), v("POSCode", 30),
          v("Description", 50), d("Quantity"), d("Amount")},
         {"SupplierID", "InvoiceNo", "POSCode"}},
        {"TenderInfo",
         &TenderInfoRecord::defineTable,
         {v("EntryDate", 10), v("EventDate", 10), v("EventTime", 10), v("TransactionID", 40),
          v("CashierID", 40), v("RegisterID", 40), v("TenderName", 30), d("Amount"), v("CardType", 30),
          v("AuthorizationResponseCode", 30), v("ApprovalReferenceCode", 30), v("ApprovalDate", 10),
          v("ApprovalTime", 10), e("AccountNumber", 30, 172), v("AccountFirstName", 30),
          v("AccountLastName", 30)},
         {"TenderName", "EntryDate"},
         {},
         true},
        {"CollectedTax",
         &CollectedTaxRecord::defineTable,
         {v("TransactionID", 40), v("CashierID", 40), v("RegisterID", 40), v("TaxID", 30), v("EntryDate", 10),
          v("EventDate", 10), v("EventTime", 10), d("TaxableAmount"), d("CollectedTaxAmount")},
         {"EntryDate"},
         {},
         true},
        {"Appointment",
         &AppointmentRecord::defineTable,
         {v("CustomerID", 40), v("Name", 50), v("Telephone", 20), v("RequestedService", 60),
          v("Description", 60), v("ServiceID", 40), v("ServiceName", 60), v("AppointmentDate", 10),
          v("AppointmentTime", 10), d("AppointmentLengthInMinutes"), v("AppointmentStatus", 15),
          v("ScheduleeID", 40), v("EmployeeID", 40), v("LinkedToAppointmentID", 40), v("IsCheckedOut", 1)},
         {"CustomerID", "Name", "Telephone", "ScheduleeID", "AppointmentDate"}},
        {"AppointmentRequest",
         &AppointmentRequestRecord::defineTable,
         {v("CustomerID", 40), v("CustomerName", 50), v("StylistID", 40), v("StylistName", 50),
          v("Telephone", 20), v("RequestedService", 60), v("Note", 60), v("FromDate", 10), v("FromTime", 10),
          v("ToDate", 10), v("ToTime", 10), d("AppointmentLengthInMinutes"), v("EmployeeID", 40)},
         {"CustomerID", "StylistID", "StylistName", "CustomerName"}},
        {"EmployeeSchedule",
         &EmployeeScheduleRecord::defineTable,
         {v("EmployeeID", 40), d("DayNumber"), v("DayName", 10), v("StartTime", 5), v("EndTime", 5)},
         {"EmployeeID"}},
        {"EmployeePermissions", &EmployeePermissionsRecord::defineTable, permissionColumns(), {"EmployeeID"}},
        {"EmployeeService",
         &EmployeeServiceRecord::defineTable,
         {v("EmployeeID", 40), v("ProductID", 40), d("Price")},
         {"EmployeeID"}},
        {"AirtimePayment",
         &AirtimePaymentRecord::defineTable,
         {v("CarrierID", 40), v("CustomerID", 40), v("EmployeeID", 40), v("IMEI", 30), v("Telephone", 20),
          v("Description", 60), v("ReferenceNumber", 40), v("EntryDate", 10), d("PaymentAmount")},
         {"CarrierID", "CustomerID", "IMEI", "Telephone", "ReferenceNumber"}},
        {"RepairOrder",
         &RepairOrderRecord::defineTable,
         {v("CarrierID", 40), v("CustomerID", 40), v("EmployeeID", 40), v("IMEI", 30), v("Telephone", 20),
          e("Password", 40, 216), v("Description", 255), v("RepairStatus", 40), v("EntryDate", 10),
          d("EstimatedRepairAmount"), d("PaymentAmount"), v("ReturnedToOwner", 1),
          v("ReturnedToOwnerDate", 10)},
         {"CarrierID", "CustomerID", "IMEI", "Telephone"}},
        // The order tables and the returns table.
        {"OrderHeader",
         &OrderHeaderRecord::defineTables,
         {v("OrderDate", 10),       v("CustomerID", 40),         v("EmployeeID", 40),
          v("ShipToName", 50),      v("ShipToAddressLine1", 60), v("ShipToAddressLine2", 60),
          v("ShipToTelephone", 20), v("ShippingMethod", 40),     v("OrderStatus", 12),
          v("OrderType", 15),       v("OrderNote", 255),         d("GratuityAmount"),
          d("SurchargeAmount"),     d("GratuityPercent"),        v("GratuityPaidToEmployeeNo", 40),
          d("OrderTotal"),          d("PaymentsTotal"),          v("ReferenceID", 40),
          v("ReferenceType", 25),   v("VoidDateTime", 17),       v("VoidedByID", 40),
          v("VoidCashierID", 40),   v("TableName", 30),          d("GuestCount")},
         {"CustomerID", "EmployeeID", "ShipToName", "ShipToTelephone", "VoidDateTime", "ReferenceID"}},
        {"OrderDetail",
         &OrderHeaderRecord::defineTables,
         {v("ItemType", 20),
          v("CustomerID", 40),
          v("EmployeeID", 40),
          v("OrderID", 40),
          v("ProductID", 40),
          v("Sku", 40),
          v("SerialNumber", 30),
          v("CategoryID", 40),
          v("Name", 60),
          d("OrderQuantity"),
          d("ShippedQuantity"),
          d("FullfilledQuantity"),
          d("OrderQuantityPrintedToKitchen"),
          d("UnitPrice"),
          d("AddOnsPricePerUnit"),
          d("VATAmountPerUnit"),
          d("Tax1Amount"),
          d("Tax1Rate"),
          d("Tax2Amount"),
          d("Tax2Rate"),
          d("Tax3Amount"),
          d("Tax3Rate"),
          d("DiscountRate"),
          v("SeatOrCheckNo", 10),
          v("IsTaxExempt", 1),
          v("VATIncluded", 1),
          d("ProductCost"),
          d("CommissionRate"),
          v("RentalStartDateTime", 20),
          v("GiftCertificateID", 40),
          v("PromotionID", 40)},
         {"ItemType", "OrderID", "ProductID", "CustomerID", "Sku", "SerialNumber", "Name"}},
        {"OrderDetailAddOn",
         &OrderHeaderRecord::defineTables,
         {v("OrderID", 40), v("OrderDetailID", 40), v("Description", 60), d("Price"),
          d("QuantityPrintedToKitchen")},
         {"OrderDetailID", "OrderID"}},
        {"Returns",
         &ReturnsRecord::defineTable,
         {v("CustomerID", 40), v("EmployeeID", 40), v("ProductID", 40), v("SerialNumber", 40),
          v("InvoiceItemID", 40), v("ReturnsBatchID", 40), d("Quantity"), d("UnitPrice"),
          d("AddOnsPricePerUnit"), d("VATAmountPerUnit"), d("Tax1Rate"), d("Tax2Rate"), d("Tax3Rate"),
          d("DiscountRate"), v("IsTaxExempt", 1), v("VATIncluded", 1)},
         {"CustomerID", "EmployeeID", "ProductID", "SerialNumber", "InvoiceItemID", "ReturnsBatchID"}},
    };
    // The callers get a const reference, so no test can alter the expectations another test relies
    // on.
    return tables;
}

// The eight columns that precede a table's own ones, in this order and this mix of upper and lower
// case. expectDefined compares their names but not their types, and uses the size of this list as
// the offset to the first own column.
const std::vector<std::string> kStandardColumns = {"NativeID",       "marluid",        "lastupdatedate",
                                                   "lastupdatetime", "updatedatetime", "locationid",
                                                   "isactive",       "CreatedDate"};

std::string lower(std::string text) {
    // The parameter is unsigned char because std::tolower is only defined for values in that range
    // and EOF; a plain char may be negative for bytes above 127.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// Reads a table's real shape back from SQLite. The helpers are const and only query, so a test may
// call them between two definitions without changing what it is measuring.
class SchemaTest : public RecordDatabaseTest {
protected:
    std::vector<std::pair<std::string, std::string>> tableColumns(const std::string& table) const {
        std::vector<std::pair<std::string, std::string>> columns;
        // A table_info row is cid, name, type, notnull, default value and pk, so fields 1 and 2
        // are wanted. The type is lowered because SQLite keeps the declaration's own spelling; the
        // name is left alone, so a column with the wrong case is noticed.
        for (const auto& row : query("PRAGMA table_info(" + table + ")"))
            columns.emplace_back(row[1], lower(row[2]));
        return columns;
    }
    // Index name -> (unique flag, indexed column), sorted by name.
    std::vector<std::pair<std::string, std::pair<int, std::string>>>
    tableIndexes(const std::string& table) const {
        // Each entry nests as name, then flag and columns. Index names are unique within a
        // database, so the name alone decides the sorted order.
        std::vector<std::pair<std::string, std::pair<int, std::string>>> indexes;
        for (const auto& row : query("PRAGMA index_list(" + table + ")")) {
            const auto info = query("PRAGMA index_info(" + row[1] + ")");
            std::string columns;
            // The key columns arrive in key order and are joined by commas without spaces, so the
            // index on updatedatetime and NativeID reads "updatedatetime,NativeID". index_info
            // reports no collation, so a case-free twin shows the same column text as its plain
            // index and differs by name.
            for (const auto& part : info)
                columns += (columns.empty() ? "" : ",") + part[2];
            indexes.push_back({row[1], {std::stoi(row[2]), columns}});
        }
        // SQLite's listing order is no part of the schema. Sorting here and in expectDefined makes
        // the comparison depend on content only.
        std::sort(indexes.begin(), indexes.end());
        return indexes;
    }
    // Compares one table with its entry: number of columns, names in order, own types, then the
    // complete set of indexes. An index too many fails just as a missing one does. The function
    // has to return void, since a failed ASSERT leaves it by a plain return.
    void expectDefined(const Table& table) const {
        // The same assertions run for dozens of tables, and the trace adds the table's name to
        // each failure reported from here.
        SCOPED_TRACE(table.name);
        const auto columns = tableColumns(table.name);
        // Fatal on purpose, because the loops below index into columns by the expected sizes. A
        // failure ends only this function; the calling loop goes on with its next table.
        ASSERT_EQ(kStandardColumns.size() + table.columns.size(), columns.size());
        for (size_t i = 0; i < kStandardColumns.size(); ++i)
            EXPECT_EQ(kStandardColumns[i], columns[i].first);
        for (size_t i = 0; i < table.columns.size(); ++i) {
            // Own columns start after the eight standard ones, so for Supplier the entry's column
            // 0, Name, is compared with the table's column 8.
            EXPECT_EQ(table.columns[i].name, columns[kStandardColumns.size() + i].first);
            EXPECT_EQ(table.columns[i].type, columns[kStandardColumns.size() + i].second)
                << table.columns[i].name;
        }
        // The three indexes expected of every table in the list. Only the one on marluid is
        // unique. The updatedatetime index carries NativeID as its second column.
        std::vector<std::pair<std::string, std::pair<int, std::string>>> expected = {
            {table.name + "_marluid", {1, "marluid"}},
            {table.name + "_lastupdatedate", {0, "lastupdatedate"}},
            {table.name + "_updatedatetime", {0, "updatedatetime,NativeID"}}};
        // Every record is read by its key, and each indexed column may be a look-up's: each gets
        // the case-free index that the look-ups' comparison needs. The profile tables are the
        // database's own.
        const bool profile = table.name == "BusinessProfile" || table.name == "BusinessLocation";
        // The two profile tables have no index names in their entries, so with this one left out
        // as well they must have exactly the three standard indexes. A table such as
        // DatabaseVersion, also without index names, must have four.
        if (!profile)
            expected.push_back({table.name + "_nocase_marluid", {0, "marluid"}});
        // Every listed column adds two expected indexes. GenericType, with TypeName alone, comes
        // to six: three standard, the case-free one on marluid, GenericType_TypeName and
        // GenericType_nocase_TypeName.
        for (const std::string& column : table.indexes) {
            expected.push_back({table.name + "_" + column, {0, column}});
            expected.push_back({table.name + "_nocase_" + column, {0, column}});
        }
        for (const std::string& column : table.uniqueIndexes) {
            // The flag 1 is the only difference from the loop above. Promotion_PromotionNumber
            // must refuse a duplicate, while its case-free twin only serves reading.
            expected.push_back({table.name + "_" + column, {1, column}});
            expected.push_back({table.name + "_nocase_" + column, {0, column}});
        }
        if (table.name == "ProductPart")
            expected.push_back({table.name + "_nocase_RentedByCustomerID", {0, "RentedByCustomerID"}});
        // A fuel invoice holds one line per grade.
        if (table.name == "FuelPurchase")
            expected.push_back(
                {"FuelPurchase_InvoiceLine", {1, "SupplierID,InvoiceNo,FuelTypeID,locationid"}});
        // Only the first column goes into the name although the key has two, the same habit as
        // with updatedatetime. The naming check in AFreshFileGetsExactlyTheSchema depends on it.
        if (table.eventIndex)
            expected.push_back({table.name + "_EventDate", {0, "EventDate,EventTime"}});
        std::sort(expected.begin(), expected.end());
        // Comparing whole vectors also reports unexpected indexes, and a failure prints both lists
        // in the same sorted order.
        EXPECT_EQ(expected, tableIndexes(table.name));
    }
};

TEST_F(SchemaTest, DefinitionsGiveTheColumnsWidthsAndIndexesOfTheirTables) {
    for (const Table& table : expectedTables()) {
        // The result is checked without stopping, so one failing definition does not hide the
        // tables after it. For a function shared by several entries only the first call meets a
        // file without its tables; the later calls already test a repetition.
        EXPECT_EQ(1, table.define(&db())) << table.name;
        expectDefined(table);
    }
    // Tables that only the definition fills stay empty.
    EXPECT_EQ(0, countRows("DatabaseVersion"));
    // Row counts are taken after all the definitions have run, so a row added to this table by
    // another table's definition would show here too.
    EXPECT_EQ(0, countRows("CurrencyType"));
    EXPECT_EQ(0, countRows("ProductComboItem"));
}

// A program start may meet a file that is already complete, so a definition has to be repeatable.
TEST_F(SchemaTest, DefiningAgainChangesNothing) {
    for (const Table& table : expectedTables()) {
        // This first result is left to the previous test; here the call just makes sure that the
        // table exists before the one that counts.
        table.define(&db());
        EXPECT_EQ(1, table.define(&db())) << table.name;
        // The exact comparison of columns and indexes would reveal a column added twice or a
        // second index under another name.
        expectDefined(table);
    }
}

TEST_F(SchemaTest, AnOlderTableGetsTheMissingColumnsAndKeepsItsRows) {
    // A Supplier table as a file may hold it: the standard columns and Name, no other own column
    // and no index. CREATE TABLE IF NOT EXISTS alone would leave it as it is, so the definition
    // has to look at the columns.
    execute("CREATE TABLE Supplier(NativeID INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL,marluid VARCHAR(40), "
            "lastupdatedate VARCHAR(20), lastupdatetime VARCHAR(20),updatedatetime VARCHAR(17), "
            "locationid VARCHAR(20), isactive VARCHAR(1), CreatedDate VARCHAR(10), Name varchar(40))");
    // The row leaves several standard columns null as well. It must survive the change and remain
    // readable by its key.
    execute("INSERT INTO Supplier(marluid, locationid, isactive, Name) VALUES('old1', '1', 'Y', 'Acme')");
    EXPECT_EQ(1, SupplierRecord::defineTable(&db()));
    const auto columns = tableColumns("Supplier");
    // Name was there and eight columns are added, giving nine own columns and seventeen in all.
    // The size is asserted fatally because back() on an empty vector is undefined.
    ASSERT_EQ(kStandardColumns.size() + 9, columns.size());
    // SQLite appends an added column at the end of the table, so the definition must add the
    // missing ones in their listed order for PaymentTerm to come last.
    EXPECT_EQ("PaymentTerm", columns.back().first);
    SupplierRecord supplier;
    ASSERT_EQ(1, supplier.loadByUid(L"old1"));
    EXPECT_EQ("Acme", narrow(supplier.Name));
    // The added column is null in the old row, and the record shows it as empty text.
    EXPECT_TRUE(supplier.AccountNumber.isEmpty());
}

// An order's add-ons stored before the kitchen's sent count was kept: the column is added and the
// rows stay, each add-on not yet sent.
TEST_F(SchemaTest, AnOlderAddOnTableGetsTheKitchensSentCount) {
    execute(
        "CREATE TABLE OrderDetailAddOn(NativeID INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL, marluid "
        "VARCHAR(40), lastupdatedate VARCHAR(20), lastupdatetime VARCHAR(20), updatedatetime VARCHAR(17), "
        "locationid VARCHAR(20), isactive VARCHAR(1), CreatedDate VARCHAR(10), OrderID varchar(40), "
        "OrderDetailID varchar(40), Description varchar(60), Price decimal)");
    execute(
        "INSERT INTO OrderDetailAddOn(marluid, locationid, isactive, OrderID, OrderDetailID, Description, "
        "Price) VALUES('a1', '1', 'Y', 'o1', 'd1', 'Extra Bacon', 1.5)");
    // The function makes the order tables as a group. Here OrderHeader and OrderDetail are missing
    // while OrderDetailAddOn exists, so one call has to create some tables and complete another.
    EXPECT_EQ(1, OrderHeaderRecord::defineTables(&db()));
    const auto columns = tableColumns("OrderDetailAddOn");
    ASSERT_FALSE(columns.empty());
    EXPECT_EQ("QuantityPrintedToKitchen", columns.back().first);
    // The query helper writes a null as "<null>", which keeps it apart from an empty string and
    // from 0. The extra parentheses around the expected value keep its commas from being read as
    // separate macro arguments.
    EXPECT_EQ((std::vector<std::vector<std::string>>{{"Extra Bacon", "<null>"}}),
              query("SELECT Description, QuantityPrintedToKitchen FROM OrderDetailAddOn"));
}

// Layaway items stored before a pick-up made a sale: the sale's number column is added and the
// rows stay, one picked up then keeping its day with no sale named.
TEST_F(SchemaTest, AnOlderLayawayTableGetsTheSalesNumber) {
    // This table lacks more than the sale's number: EmployeeID, ProductID and the price and tax
    // columns are missing too, so the definition has several columns to add before OrderNumber.
    execute("CREATE TABLE Layaway(NativeID INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL, marluid VARCHAR(40), "
            "lastupdatedate VARCHAR(20), lastupdatetime VARCHAR(20), updatedatetime VARCHAR(17), "
            "locationid VARCHAR(20), isactive VARCHAR(1), CreatedDate VARCHAR(10), CustomerID varchar(40), "
            "Sku varchar(40), Name varchar(60), ItemTotal decimal, PickedUpDate varchar(8))");
    execute("INSERT INTO Layaway(marluid, locationid, isactive, Sku, Name, ItemTotal, PickedUpDate) "
            "VALUES('l1', '1', 'Y', 'R-RING', 'Ring', 2500, '20240305')");
    EXPECT_EQ(1, LayawayRecord::defineTable(&db()));
    const auto columns = tableColumns("Layaway");
    ASSERT_FALSE(columns.empty());
    // OrderNumber is the last column of the Layaway entry and was not in the old table, so being
    // last here means it was appended after the others.
    EXPECT_EQ("OrderNumber", columns.back().first);
    LayawayRecord item;
    ASSERT_EQ(1, item.loadByUid(L"l1"));
    // Joining the three fields checks them at once, and the closing bar with nothing after it is
    // the empty OrderNumber. The day stays in its eight-digit form, as the column's width of 8
    // demands.
    EXPECT_EQ("Ring|20240305|", narrow(item.Name + L"|" + item.PickedUpDate + L"|" + item.OrderNumber));
}

// The widened columns hold the cipher form of the longest plain value, in the widest UTF-8.
TEST_F(SchemaTest, EncryptedColumnsHoldTheCipherOfTheirLongestPlainValue) {
    // Takes the entries as they are and defines no table: it checks the expected widths against
    // encryptText, while expectDefined ties those same widths to the real tables. Changing the
    // cipher's output length means changing both the entries and the definitions.
    for (const Table& table : expectedTables()) {
        for (const Column& column : table.columns) {
            // A plainWidth of 0 marks a column stored as plain text, which has no cipher to
            // measure.
            if (column.plainWidth == 0)
                continue;
            // "varchar(" is eight characters long, so the rest of "varchar(172)" is "172)", and
            // std::stoi stops at the bracket. This works because encrypted columns are never
            // decimals: e always writes a varchar.
            const int declared = std::stoi(column.type.substr(8));
            // The four characters take one, two, three and four bytes in UTF-8. The width counts
            // characters, so 30 of the last kind make 120 bytes of plain text, four times what 30
            // letters x need. The last value needs a wchar_t wider than 16 bits to be kept whole.
            for (wchar_t c : {L'x', L'\u00e9', L'\u20ac', static_cast<wchar_t>(0x1F600)}) {
                marlString value(std::wstring(static_cast<size_t>(column.plainWidth), c).c_str());
                // At most, not exactly: the shorter encodings leave room to spare. The table and
                // column are added to the message because the loop gives no other hint of where it
                // failed.
                EXPECT_LE(encryptText(value).length(), declared) << table.name << "." << column.name;
            }
        }
    }
}

// ---- The whole schema

class AllTablesTest : public SchemaTest {
protected:
    // Names the ordinary tables in byte order, which is also how std::sort orders strings, so the
    // result can be compared with a sorted vector directly. Both the virtual tables and the shadow
    // tables that hold their data are left out.
    std::vector<std::string> tableSet() const {
        std::vector<std::string> names;
        // The trigram search indexes are SQLite's tables, not the program's.
        for (const auto& row :
             query("SELECT name FROM sqlite_master WHERE type='table' AND name NOT IN (SELECT "
                   "name FROM pragma_table_list WHERE type IN ('virtual', 'shadow')) ORDER BY name"))
            names.push_back(row[0]);
        return names;
    }
    // Every schema object's text and every table's row count, to compare two states.
    std::vector<std::string> schemaState() const {
        // The text form makes two states comparable with one equality check. It covers the
        // definitions and the number of rows but not the rows' contents;
        // ARebuildKeepsEveryRowAndCompletesOlderTables compares those.
        std::vector<std::string> state;
        // SQLite stores no text for the indexes it makes by itself, so a null is turned into an
        // empty string. Here the search tables are included, as nothing filters them.
        for (const auto& row : query("SELECT type, name, COALESCE(sql, '') FROM sqlite_master ORDER BY name"))
            state.push_back(row[0] + " " + row[1] + " " + row[2]);
        // Counting the rows catches a repeated run that leaves the definitions alone but adds
        // default rows a second time.
        for (const std::string& table : tableSet())
            state.push_back(table + " rows " + std::to_string(countRows(table)));
        return state;
    }
};

// The tables of the whole schema, in the order they are made.
// clang-format off
const std::vector<std::string> kSchemaTables = {
    "AdminLogin",
    "BusinessSettings",
    "GenericType",
    "CurrencyDenominations",
    "CurrencyType",
    "Employee",
    "EmployeePermissions",
    "Customer",
    "Supplier",
    "OrderHeader",
    "OrderDetail",
    "OrderDetailAddOn",
    "QuoteHeader",
    "QuoteDetail",
    "QuoteDetailAddOn",
    "Returns",
    "OrderFullfilment",
    "Category",
    "Department",
    "Product",
    "ProductPart",
    "ProductInventory",
    "ProductAddOn",
    "ProductComboItem",
    "ProductCosting",
    "Modifier",
    "InventoryAdjustment",
    "ProductRentalHistory",
    "Consignment",
    "TaxRate",
    "Appointment",
    "AppointmentRequest",
    "EmployeeSchedule",
    "PaymentMethod",
    "OrderPayment",
    "Refund",
    "PurchaseOrderHeader",
    "PurchaseOrderDetail",
    "Reservation",
    "DatabaseVersion",
    "FloorLayoutItem",
    "Expense",
    "FuelType",
    "FuelTank",
    "FuelPump",
    "FuelSale",
    "FuelPurchase",
    "GasStationPollingSettings",
    "GasStationStoreSale",
    "GasStationStorePurchase",
    "TenderInfo",
    "CollectedTax",
    "AirtimePayment",
    "RepairOrder",
    "CashierShift",
    "ClockInOutRecord",
    "SMSCarrier",
    "PayrollRecord",
    "Layaway",
    "CashTip",
    "GiftCertificate",
    "EmployeeTimeOff",
    "PaymentGateway",
    "Promotion",
    "EmployeeService",
    "TaxPayment",
    "CommissionsPayment",
};
// clang-format on

TEST_F(AllTablesTest, AFreshFileGetsExactlyTheSchema) {
    // Guards the list itself: a name dropped by mistake would otherwise surface only as a
    // confusing difference in the comparison below.
    ASSERT_EQ(67u, kSchemaTables.size());
    EXPECT_EQ(1, createAllTables(&db()));
    // sqlite_sequence is SQLite's own table and appears because the tables use AUTOINCREMENT. The
    // profile tables come from opening the database and so are not in kSchemaTables.
    std::vector<std::string> expected = {"sqlite_sequence", "BusinessProfile", "BusinessLocation"};
    expected.insert(expected.end(), kSchemaTables.begin(), kSchemaTables.end());
    std::sort(expected.begin(), expected.end());
    // Both sides are sorted, so this proves which tables exist and not the order in which they
    // were made.
    EXPECT_EQ(expected, tableSet());
    for (const Table& table : expectedTables())
        expectDefined(table);
    // Every table has the three standard indexes; only the key, a promotion's number and a fuel
    // invoice's lines are unique.
    for (const std::string& table : kSchemaTables) {
        SCOPED_TRACE(table);
        // Counts the standard indexes found. The loop below judges only indexes that are present,
        // so without this count a missing one would go unnoticed by it.
        int standard = 0;
        for (const auto& [name, index] : tableIndexes(table)) {
            // rfind with a start position of 0 can match only at the beginning, so this asks
            // whether the name starts with the prefix. The twins' names would not fit the rule
            // checked below.
            if (name.rfind(table + "_nocase_", 0) == 0)
                continue; // the case-free twin of a column's index
            if (name == "FuelPurchase_InvoiceLine")
                continue; // named after what it keeps single
            // The two permitted unique indexes, told by name. FuelPurchase_InvoiceLine is unique
            // too and was skipped above, as its name does not follow from its first column,
            // SupplierID.
            const bool unique = name == table + "_marluid" || name == "Promotion_PromotionNumber";
            // For "updatedatetime,NativeID" the text up to the comma is "updatedatetime", giving
            // Customer_updatedatetime in the Customer table. With one column there is no comma;
            // find returns npos, and substr then takes the whole text.
            EXPECT_EQ(unique ? 1 : 0, index.first) << name;
            // A two-column index is named after its first column.
            EXPECT_EQ(table + "_" + index.second.substr(0, index.second.find(',')), name);
            standard += name == table + "_marluid" || name == table + "_lastupdatedate" ||
                        name == table + "_updatedatetime";
        }
        EXPECT_EQ(3, standard);
    }
    // The loop accepts a unique promotion number but does not demand one, so its presence is asked
    // for separately, with the flag and the column.
    const auto promotion = tableIndexes("Promotion");
    EXPECT_NE(promotion.end(), std::find(promotion.begin(), promotion.end(),
                                         std::make_pair(std::string("Promotion_PromotionNumber"),
                                                        std::make_pair(1, std::string("PromotionNumber")))));

    // The pickers' "contains" searches have their trigram indexes.
    std::vector<std::string> searches;
    // tableSet leaves these out, so they need their own query. Only the virtual tables are asked
    // for; their shadow tables have another type.
    for (const auto& row : query("SELECT name FROM pragma_table_list WHERE type='virtual' ORDER BY name"))
        searches.push_back(row[0]);
    EXPECT_EQ(searches,
              (std::vector<std::string>{"Customer_search", "OrderHeader_search", "Product_search"}));

    // Taken after the first build, default rows included. The second build must succeed and leave
    // the definitions and row counts equal to this.
    const std::vector<std::string> before = schemaState();
    EXPECT_EQ(1, createAllTables(&db()));
    EXPECT_EQ(before, schemaState());
}

// Covers the default floor: its shape, that it is made once, and when a location without active
// items gets another.
TEST_F(AllTablesTest, TheFirstFloorIsAGridOfAHundredTables) {
    ASSERT_EQ(1, createAllTables(&db()));
    // NativeID follows the order of insertion, so the rows arrive as they were laid out. COALESCE
    // lets a null image path and an empty one count as the same.
    const auto items =
        query("SELECT Name, ActionName, COALESCE(ImagePath, ''), BackgroundColor, ForegroundColor, "
              "StartRow, StartColumn, RowSpan, ColumnSpan, Status, locationid, isactive "
              "FROM FloorLayoutItem ORDER BY NativeID");
    ASSERT_EQ(100u, items.size());
    for (int i = 0; i < 100; ++i) {
        const std::string n = std::to_string(i + 1);
        // Names count from 1 and positions from 0, ten to a row: for i = 37 the item is called 38
        // and stands in row 3, column 7. The last one, 100, stands in row 9, column 9.
        EXPECT_EQ((std::vector<std::string>{n, n, "", "255,255,255", "0,0,0", std::to_string(i / 10),
                                            std::to_string(i % 10), "1", "1", "Available", "1", "Y"}),
                  items[static_cast<size_t>(i)]);
    }
    ASSERT_EQ(1, createAllTables(&db()));
    EXPECT_EQ(100, countRows("FloorLayoutItem"));

    // Items of another location do not count; when all of this location's are gone, it gets
    // a new floor beside the old one.
    execute("UPDATE FloorLayoutItem SET isactive='N' WHERE NativeID > 1");
    // After the two updates location 1 has 99 inactive items and no active one, and the only
    // active item belongs to location 2. The next build must treat location 1 as having no floor.
    execute("UPDATE FloorLayoutItem SET locationid='2' WHERE NativeID = 1");
    ASSERT_EQ(1, createAllTables(&db()));
    EXPECT_EQ(200, countRows("FloorLayoutItem"));
    // The total of 200 could also come from switching the old items back on; counting the active
    // ones of location 1 shows that exactly the new hundred are in use.
    EXPECT_EQ("100",
              queryValue("SELECT count(*) FROM FloorLayoutItem WHERE isactive='Y' AND locationid='1'"));
    // The new floor is active and belongs to location 1, so the condition for adding one no longer
    // holds and the total stays the same.
    ASSERT_EQ(1, createAllTables(&db()));
    EXPECT_EQ(200, countRows("FloorLayoutItem"));
}

TEST_F(AllTablesTest, ANewDatabaseTakesCashAndOneWithMethodsKeepsThem) {
    ASSERT_EQ(1, createAllTables(&db()));
    const char* methods = "SELECT Name, Code, PaymentType, locationid, isactive FROM PaymentMethod";
    // One row in the order of the query's columns. It is kept in a variable because it is expected
    // both after the first build and after the second, where a repeated insert would give two
    // rows.
    const std::vector<std::vector<std::string>> cash = {{"Cash", "cash", "Cash", "1", "Y"}};
    EXPECT_EQ(cash, query(methods));
    ASSERT_EQ(1, createAllTables(&db()));
    EXPECT_EQ(cash, query(methods));

    // A shop that set up its own methods and no cash gets none added.
    execute("DELETE FROM PaymentMethod");
    execute("INSERT INTO PaymentMethod(marluid, locationid, isactive, Name, Code, PaymentType) "
            "VALUES('m1', '1', 'Y', 'Visa', 'visa', 'CreditCard')");
    // The condition is an empty method table and not a missing cash method: with Visa present
    // nothing is added, although no cash entry exists.
    ASSERT_EQ(1, createAllTables(&db()));
    EXPECT_EQ((std::vector<std::vector<std::string>>{{"Visa", "visa", "CreditCard", "1", "Y"}}),
              query(methods));
}

TEST_F(AllTablesTest, ARebuildKeepsEveryRowAndCompletesOlderTables) {
    ASSERT_EQ(1, createAllTables(&db()));
    CustomerRecord customer;
    customer.FirstName = L"Ann";
    customer.LastName = L"O'Neil";
    // The card number is included because it is stored encrypted, so the test can follow it both
    // in the file and through the record. The apostrophe in the last name likewise has to pass
    // through SQL unharmed.
    customer.CreditCardNumber = L"4111111111111111";
    marlString error;
    ASSERT_EQ(1, customer.save(error)) << narrow(error);
    PayrollRecord pay;
    pay.EmployeeID = L"emp-1";
    pay.GrossPay = 12.5;
    ASSERT_EQ(1, pay.save(error)) << narrow(error);
    // A carrier table of an older version: the name only.
    execute("DROP TABLE SMSCarrier");
    execute(
        "CREATE TABLE SMSCarrier(NativeID INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL, marluid VARCHAR(40), "
        "lastupdatedate VARCHAR(20), lastupdatetime VARCHAR(20), updatedatetime VARCHAR(17), "
        "locationid VARCHAR(20), isactive VARCHAR(1), CreatedDate VARCHAR(10), CarrierName varchar(60))");
    // Dropping the table removed its indexes, so their names are free again. Only two of the
    // standard ones are made by hand, which leaves the updatedatetime index and the case-free one
    // on marluid for the rebuild to add.
    execute("CREATE UNIQUE INDEX SMSCarrier_marluid ON SMSCarrier(marluid)");
    execute("CREATE INDEX SMSCarrier_lastupdatedate ON SMSCarrier(lastupdatedate)");
    execute(
        "INSERT INTO SMSCarrier(marluid, locationid, isactive, CarrierName) VALUES('c1', '1', 'Y', 'Acme')");
    // Customer, PayrollRecord and FloorLayoutItem are already complete, so every column may be
    // compared. SMSCarrier is read by named columns, since the rebuild adds two and a SELECT *
    // would then differ although no row was lost.
    const auto dump = [this] {
        return std::vector<std::vector<std::vector<std::string>>>{
            query("SELECT * FROM Customer ORDER BY NativeID"),
            query("SELECT * FROM PayrollRecord ORDER BY NativeID"),
            query("SELECT * FROM FloorLayoutItem ORDER BY NativeID"),
            query("SELECT NativeID, marluid, locationid, isactive, CarrierName FROM SMSCarrier")};
    };
    const auto before = dump();
    // Looks at the file itself, before the rebuild, so that the later comparison is known to cover
    // the stored form of the number. The load at the end of the test shows that it still reads
    // back as the plain one.
    ASSERT_EQ(cipherOf(L"4111111111111111"), queryValue("SELECT CreditCardNumber FROM Customer"));

    EXPECT_EQ(1, createAllTables(&db()));
    EXPECT_EQ(before, dump());
    EXPECT_EQ(100, countRows("FloorLayoutItem"));
    for (const Table& table : expectedTables()) {
        // Of the whole list only the hand-made table is checked, as it is the one the rebuild had
        // to change. The comparison covers the two added columns and the added indexes.
        if (table.name == "SMSCarrier")
            expectDefined(table);
    }
    // The old row gets no invented values: the added columns are null in the file and empty in the
    // record loaded below.
    EXPECT_EQ((std::vector<std::vector<std::string>>{{"<null>", "<null>"}}),
              query("SELECT Prefix, EmailDomain FROM SMSCarrier"));
    SMSCarrierRecord carrier;
    ASSERT_EQ(1, carrier.loadByUid(L"c1"));
    EXPECT_EQ("Acme", narrow(carrier.CarrierName));
    EXPECT_TRUE(carrier.EmailDomain.isEmpty());
    CustomerRecord loaded;
    ASSERT_EQ(1, loaded.loadByUid(customer.marluid));
    EXPECT_EQ("4111111111111111", narrow(loaded.CreditCardNumber));
}

// The start-up rebuild works on a database object of its own while the application's has no
// floor table: the schema is built and no floor is seeded anywhere.
TEST_F(AllTablesTest, ASeparateDatabaseGetsNoFloorWhenTheApplicationsHasNoFloorTable) {
    marlDatabase separate;
    // The kind is set before opening. The file lies in the test's own home directory, beside the
    // application's database.
    separate.setDatabaseType(kDatabaseKindSqlite);
    const std::string path = m_home.path("separate.db");
    ASSERT_EQ(1, separate.open(marlString::fromUtf8(path)));
    EXPECT_EQ(1, createAllTables(&separate));
    // Closed first, so that the check below opens the finished file through a connection of its
    // own, without either database object.
    separate.close();
    sqlite3* file = nullptr;
    ASSERT_EQ(SQLITE_OK, sqlite3_open_v2(path.c_str(), &file, SQLITE_OPEN_READONLY, nullptr));
    sqlite3_stmt* statement = nullptr;
    // Preparing the statement succeeds only if the table exists, so this line proves that the
    // schema was built, and the count of 0 that no floor was put in.
    ASSERT_EQ(SQLITE_OK,
              sqlite3_prepare_v2(file, "SELECT count(*) FROM FloorLayoutItem", -1, &statement, nullptr));
    ASSERT_EQ(SQLITE_ROW, sqlite3_step(statement));
    EXPECT_EQ(0, sqlite3_column_int(statement, 0));
    sqlite3_finalize(statement);
    // The statement is finalized before this, because sqlite3_close refuses to close a connection
    // that still has one.
    sqlite3_close(file);
    // The other half of the check: the build of the separate file must not have created the floor
    // table in the application's database either.
    EXPECT_EQ("0", queryValue("SELECT count(*) FROM sqlite_master WHERE name='FloorLayoutItem'"));
}

// A transaction that cannot begin still builds the schema, but says so.
TEST_F(AllTablesTest, ARefusedTransactionIsReported) {
    // SQLite does not nest transactions, so with this one open the builder's own cannot begin.
    ASSERT_EQ(1, db().beginTransaction());
    EXPECT_EQ(0, createAllTables(&db()));
    // The tables were made inside the test's transaction, so it must be committed before the check
    // means that they are kept.
    ASSERT_EQ(1, db().commitTransaction());
    for (const Table& table : expectedTables())
        expectDefined(table);
}

// A reader on another connection keeps the commit from taking the file: nothing is built, and
// the builder does not claim it was.
TEST_F(AllTablesTest, ARefusedCommitIsReported) {
    sqlite3* reader = nullptr;
    ASSERT_EQ(SQLITE_OK, sqlite3_open_v2(databasePath().c_str(), &reader, SQLITE_OPEN_READONLY, nullptr));
    sqlite3_stmt* statement = nullptr;
    ASSERT_EQ(SQLITE_OK,
              sqlite3_prepare_v2(reader, "SELECT name FROM sqlite_master", -1, &statement, nullptr));
    // Stepping once and stopping is what holds the lock: the query stays unfinished and keeps its
    // shared lock on the file. It needs a row to stop at, and the profile tables provide one; had
    // it run to the end, the lock would be gone.
    ASSERT_EQ(SQLITE_ROW, sqlite3_step(statement));
    EXPECT_EQ(0, createAllTables(&db()));
    // Ends the read and with it the lock, which must happen before the second attempt below can
    // commit.
    sqlite3_finalize(statement);
    sqlite3_close(reader);
    EXPECT_EQ(0, std::stoi(queryValue("SELECT count(*) FROM sqlite_master WHERE name='Customer'")));
    // The repeated call also shows that the failed one left no transaction open: beginning a new
    // one would then be refused and the result would be 0, as in ARefusedTransactionIsReported.
    EXPECT_EQ(1, createAllTables(&db()));
}

} // namespace
