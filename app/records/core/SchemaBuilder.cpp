/*
 * Runs a fixed list of definitions against one database, each entry pairing a function that makes
 * tables with the names it must leave behind. createAllTables walks the list twice: first to call
 * the functions, then, through allTablesExist, to look the names up in the database. Between the
 * two come the seeds, which need the new tables and write only where a table counts as empty. The
 * definitions use the database passed in, while the seeds go through the application's database,
 * so on SQLite one transaction covers both only when the two are the same object.
 */
#include "SchemaBuilder.h"

#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <vector>

#include "AdminLoginRecord.h"
#include "AirtimePaymentRecord.h"
#include "AppointmentRecord.h"
#include "AppointmentRequestRecord.h"
#include "BusinessSettingsRecord.h"
#include "CashTipRecord.h"
#include "CashierShiftRecord.h"
#include "CategoryRecord.h"
#include "ClockInOutRecord.h"
#include "CollectedTaxRecord.h"
#include "CommissionsPaymentRecord.h"
#include "ConsignmentRecord.h"
#include "CurrencyDenominationsRecord.h"
#include "CurrencyTypeRecord.h"
#include "CustomerRecord.h"
#include "DatabaseKinds.h"
#include "DatabaseVersionRecord.h"
#include "DepartmentRecord.h"
#include "EmployeePermissionsRecord.h"
#include "EmployeeRecord.h"
#include "EmployeeScheduleRecord.h"
#include "EmployeeServiceRecord.h"
#include "EmployeeTimeOffRecord.h"
#include "ExpenseRecord.h"
#include "FloorLayoutItemRecord.h"
#include "FuelPumpRecord.h"
#include "FuelPurchaseRecord.h"
#include "FuelSaleRecord.h"
#include "FuelTankRecord.h"
#include "FuelTypeRecord.h"
#include "GasStationPollingSettingsRecord.h"
#include "GasStationStorePurchaseRecord.h"
#include "GasStationStoreSaleRecord.h"
#include "GenericTypeRecord.h"
#include "GiftCertificateRecord.h"
#include "IDatabase.h"
#include "InventoryAdjustmentRecord.h"
#include "LayawayRecord.h"
#include "ModifierRecord.h"
#include "OrderFullfilmentRecord.h"
#include "OrderHeaderRecord.h"
#include "OrderPaymentRecord.h"
#include "PaymentGatewayRecord.h"
#include "PaymentMethodRecord.h"
#include "PayrollRecord.h"
#include "ProductAddOnRecord.h"
#include "ProductComboItemRecord.h"
#include "ProductCostingRecord.h"
#include "ProductInventoryRecord.h"
#include "ProductPartRecord.h"
#include "ProductRecord.h"
#include "ProductRentalHistoryRecord.h"
#include "PromotionRecord.h"
#include "PurchaseOrderHeaderRecord.h"
#include "QuoteHeaderRecord.h"
#include "RecordStore.h"
#include "RecordTransaction.h"
#include "RecordsetHandle.h"
#include "RefundRecord.h"
#include "RepairOrderRecord.h"
#include "ReservationRecord.h"
#include "ReturnsRecord.h"
#include "SMSCarrierRecord.h"
#include "SupplierRecord.h"
#include "TaxPaymentRecord.h"
#include "TaxRateRecord.h"
#include "TenderInfoRecord.h"
#include "marlLog.h"

namespace {

// One definition may make several tables, as OrderHeaderRecord's makes three, so the names are a
// list. They are written out because they do not follow from the class name: CustomerRecord makes
// Customer, but PayrollRecord makes PayrollRecord.
struct Definition {
    int (*define)(IDatabase*);
    // An initializer_list does not own its names. They live as long as kDefinitions because
    // Definition is a plain aggregate; a constructor taking the list would leave this member
    // dangling.
    std::initializer_list<const wchar_t*> tables; // what the definition makes
};

// In the order in which they have always run.
const Definition kDefinitions[] = {
    {&AdminLoginRecord::defineTable, {L"AdminLogin"}},
    {&BusinessSettingsRecord::defineTable, {L"BusinessSettings"}},
    {&GenericTypeRecord::defineTable, {L"GenericType"}},
    {&CurrencyDenominationsRecord::defineTable, {L"CurrencyDenominations"}},
    {&CurrencyTypeRecord::defineTable, {L"CurrencyType"}},
    {&EmployeeRecord::defineTable, {L"Employee"}},
    {&EmployeePermissionsRecord::defineTable, {L"EmployeePermissions"}},
    {&CustomerRecord::defineTable, {L"Customer"}},
    {&SupplierRecord::defineTable, {L"Supplier"}},
    {&OrderHeaderRecord::defineTables, {L"OrderHeader", L"OrderDetail", L"OrderDetailAddOn"}},
    {&QuoteHeaderRecord::defineTables, {L"QuoteHeader", L"QuoteDetail", L"QuoteDetailAddOn"}},
    {&ReturnsRecord::defineTable, {L"Returns"}},
    {&OrderFullfilmentRecord::defineTable, {L"OrderFullfilment"}},
    {&CategoryRecord::defineTable, {L"Category"}},
    {&DepartmentRecord::defineTable, {L"Department"}},
    {&ProductRecord::defineTable, {L"Product"}},
    {&ProductPartRecord::defineTable, {L"ProductPart"}},
    {&ProductInventoryRecord::defineTable, {L"ProductInventory"}},
    {&ProductAddOnRecord::defineTable, {L"ProductAddOn"}},
    {&ProductComboItemRecord::defineTable, {L"ProductComboItem"}},
    {&ProductCostingRecord::defineTable, {L"ProductCosting"}},
    {&ModifierRecord::defineTable, {L"Modifier"}},
    {&InventoryAdjustmentRecord::defineTable, {L"InventoryAdjustment"}},
    {&ProductRentalHistoryRecord::defineTable, {L"ProductRentalHistory"}},
    {&ConsignmentRecord::defineTable, {L"Consignment"}},
    {&TaxRateRecord::defineTable, {L"TaxRate"}},
    {&AppointmentRecord::defineTable, {L"Appointment"}},
    {&AppointmentRequestRecord::defineTable, {L"AppointmentRequest"}},
    {&EmployeeScheduleRecord::defineTable, {L"EmployeeSchedule"}},
    {&PaymentMethodRecord::defineTable, {L"PaymentMethod"}},
    {&OrderPaymentRecord::defineTable, {L"OrderPayment"}},
    {&RefundRecord::defineTable, {L"Refund"}},
    {&PurchaseOrderHeaderRecord::defineTables, {L"PurchaseOrderHeader", L"PurchaseOrderDetail"}},
    {&ReservationRecord::defineTable, {L"Reservation"}},
    {&DatabaseVersionRecord::defineTable, {L"DatabaseVersion"}},
    {&FloorLayoutItemRecord::defineTable, {L"FloorLayoutItem"}},
    {&ExpenseRecord::defineTable, {L"Expense"}},
    {&FuelTypeRecord::defineTable, {L"FuelType"}},
    {&FuelTankRecord::defineTable, {L"FuelTank"}},
    {&FuelPumpRecord::defineTable, {L"FuelPump"}},
    {&FuelSaleRecord::defineTable, {L"FuelSale"}},
    {&FuelPurchaseRecord::defineTable, {L"FuelPurchase"}},
    {&GasStationPollingSettingsRecord::defineTable, {L"GasStationPollingSettings"}},
    {&GasStationStoreSaleRecord::defineTable, {L"GasStationStoreSale"}},
    {&GasStationStorePurchaseRecord::defineTable, {L"GasStationStorePurchase"}},
    {&TenderInfoRecord::defineTable, {L"TenderInfo"}},
    {&CollectedTaxRecord::defineTable, {L"CollectedTax"}},
    {&AirtimePaymentRecord::defineTable, {L"AirtimePayment"}},
    {&RepairOrderRecord::defineTable, {L"RepairOrder"}},
    {&CashierShiftRecord::defineTable, {L"CashierShift"}},
    {&ClockInOutRecord::defineTable, {L"ClockInOutRecord"}},
    {&SMSCarrierRecord::defineTable, {L"SMSCarrier"}},
    {&PayrollRecord::defineTable, {L"PayrollRecord"}},
    {&LayawayRecord::defineTable, {L"Layaway"}},
    {&CashTipRecord::defineTable, {L"CashTip"}},
    {&GiftCertificateRecord::defineTable, {L"GiftCertificate"}},
    {&EmployeeTimeOffRecord::defineTable, {L"EmployeeTimeOff"}},
    {&PaymentGatewayRecord::defineTable, {L"PaymentGateway"}},
    {&PromotionRecord::defineTable, {L"Promotion"}},
    {&EmployeeServiceRecord::defineTable, {L"EmployeeService"}},
    {&TaxPaymentRecord::defineTable, {L"TaxPayment"}},
    {&CommissionsPaymentRecord::defineTable, {L"CommissionsPayment"}},
};
// Adding or removing a definition means changing this number too, so an entry lost by accident
// stops the build. It counts entries, not tables: the 62 definitions name 67 tables.
static_assert(std::size(kDefinitions) == 62);

// 1 when every table of every definition is in the database.
int allTablesExist(IDatabase* database) {
    // If the database puts nothing into this list, every table is logged as missing and the result
    // is 0.
    std::vector<marlString> names;
    database->getTableNames(names);
    int result = 1;
    for (const Definition& definition : kDefinitions) {
        for (const wchar_t* table : definition.tables) {
            bool found = false;
            // Letter case is ignored because a server can hand table names back folded to one
            // case.
            for (const marlString& name : names)
                found = found || name.equalsIgnoreCaseChars(table);
            if (!found) {
                // The search goes on after a missing table, so one run logs each missing name and
                // not just the first.
                writeLog(L"Creating the tables: table " + marlString(table) + L" is missing");
                result = 0;
            }
        }
    }
    return result;
}

// Rows in the table, or -1 when it cannot be read.
int64_t tableRowCount(const marlString& table) {
    // Set before anything can fail: without a recordset, or when the open fails, -1 goes back,
    // which callers must keep apart from 0, an empty table.
    int64_t count = -1;
    RecordsetHandle recordset(RecordStore::database());
    if (!recordset.isValid())
        return count;
    IDatabase* db = recordset.database();
    if (db->RecordsetOpen(recordset.id(), table, marlString(), 1))
        db->RecordsetGetRecordCount(recordset.id(), count);
    return count;
}

// A store location without an active floor item gets a grid of 10 by 10 tables, numbered row
// by row from 1. Through the application's database, like every record save.
void seedFloorItems() {
    // Only a count of exactly 0 seeds. An unreadable table gives -1 and is left alone, so a failed
    // read cannot lay a second grid over an existing floor.
    if (tableRowCount(FloorLayoutItemRecord::tableName()) != 0)
        return;
    for (int i = 0; i < 100; ++i) {
        // A fresh record for each table, so that nothing a save leaves in it, such as a key,
        // carries over to the next.
        FloorLayoutItemRecord item;
        item.Name = marlString::fromInt(i + 1);
        item.ActionName = item.Name;
        item.BackgroundColor = marlColor(255, 255, 255);
        item.ForegroundColor = marlColor(0, 0, 0);
        // Names count from 1 but cells from 0: i = 37 becomes table 38 in row 3, column 7, and i =
        // 99 becomes table 100 in row 9, column 9.
        item.StartRow = i / 10;
        item.StartColumn = i % 10;
        item.RowSpan = 1;
        item.ColumnSpan = 1;
        marlString ignored;
        item.save(ignored);
    }
}

// A new database can take cash from its first sale; one that has methods keeps them.
void seedPaymentMethods() {
    // As with the floor, a table that cannot be read (-1) gets no row.
    if (tableRowCount(PaymentMethodRecord::tableName()) != 0)
        return;
    PaymentMethodRecord cash;
    cash.Name = L"Cash";
    cash.PaymentType = PaymentMethodRecord::paymentTypeCash();
    marlString why;
    // A failure here is only logged; it does not by itself turn the result of createAllTables to
    // 0.
    if (!cash.save(why))
        writeLog(L"Creating the tables: the cash payment method could not be saved: " + why);
}

} // namespace

int createAllTables(IDatabase* database) {
    if (database == nullptr)
        return 0;
    // Drops to 0 at the first failure and never goes back to 1, while the remaining steps still
    // run.
    int result = 1;
    {
        // A SQLite file takes the whole schema in one transaction; a server runs each statement
        // on its own.
        const bool sqlite = database->getDatabaseType() == kDatabaseKindSqlite;
        // With a null database the transaction stays inactive and its destructor does nothing.
        // That is normal on a server, so the tests below ask for sqlite first; isActive() alone
        // would report each server run as failed.
        RecordTransaction transaction(sqlite ? database : nullptr);
        if (sqlite && !transaction.isActive()) {
            marlString why;
            database->getLastError(why);
            writeLog(L"Creating the tables: no transaction could begin: " + why);
            result = 0;
        }
        // The return values are not used; the look-up of the table names afterwards decides
        // whether the schema is complete.
        for (const Definition& definition : kDefinitions)
            definition.define(database);
        // The seeds must follow the definitions, whose tables they count and fill, and come before
        // the commit, so that on SQLite a new file gets its tables and first rows together.
        seedFloorItems();
        seedPaymentMethods();
        // A transaction that never began was logged above, and its commit() would return 0 and log
        // a second failure. commit() also returns 0, with everything rolled back, when a
        // transaction that joined this one ended uncommitted.
        if (sqlite && transaction.isActive() && !transaction.commit()) {
            marlString why;
            database->getLastError(why);
            writeLog(L"Creating the tables: the transaction could not be committed: " + why);
            result = 0;
        }
    }
    // Checked once the transaction has ended, so it sees what was really stored: after a rolled
    // back commit on a new file, the tables are logged as missing.
    if (!allTablesExist(database))
        result = 0;
    return result;
}
