/*
 * Runs the table definition of each record type in a fixed order, then reads the database's own
 * list of tables to decide whether the schema is complete. The definitions and the table names
 * expected from them stand side by side in one list, which both the run and the check walk
 * through. On SQLite the run is wrapped in one transaction that ends before the check begins. The
 * result starts at 1 and can only drop to 0.
 */
#include "SchemaBuilder.h"

#include <initializer_list>

#include "AdminLoginRecord.h"
#include "BusinessSettingsRecord.h"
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
#include "GenericTypeRecord.h"
#include "IDatabase.h"
#include "InventoryAdjustmentRecord.h"
#include "OrderFullfilmentRecord.h"
#include "PayrollRecord.h"
#include "ProductComboItemRecord.h"
#include "ProductCostingRecord.h"
#include "ProductInventoryRecord.h"
#include "ProductPartRecord.h"
#include "ProductRecord.h"
#include "ProductRentalHistoryRecord.h"
#include "RecordTransaction.h"
#include "SMSCarrierRecord.h"
#include "SupplierRecord.h"
#include "TaxPaymentRecord.h"
#include "TaxRateRecord.h"
#include "marlLog.h"

namespace {

// A new table needs an entry with both parts. The names are what allTablesExist looks for, so a
// name that differs from the one its definition creates makes createAllTables return 0 on every
// run.
struct Definition {
    int (*define)(IDatabase*);
    std::initializer_list<const wchar_t*> tables; // what the definition makes
};

// In the order they run: a later table may be read by the code that fills an earlier one.
const std::initializer_list<Definition> kDefinitions = {
    {&AdminLoginRecord::defineTable, {L"AdminLogin"}},
    {&BusinessSettingsRecord::defineTable, {L"BusinessSettings"}},
    {&GenericTypeRecord::defineTable, {L"GenericType"}},
    {&CurrencyDenominationsRecord::defineTable, {L"CurrencyDenominations"}},
    {&CurrencyTypeRecord::defineTable, {L"CurrencyType"}},
    {&EmployeeRecord::defineTable, {L"Employee"}},
    {&CustomerRecord::defineTable, {L"Customer"}},
    {&SupplierRecord::defineTable, {L"Supplier"}},
    {&OrderFullfilmentRecord::defineTable, {L"OrderFullfilment"}},
    {&CategoryRecord::defineTable, {L"Category"}},
    {&DepartmentRecord::defineTable, {L"Department"}},
    {&ProductRecord::defineTable, {L"Product"}},
    {&ProductPartRecord::defineTable, {L"ProductPart"}},
    {&ProductInventoryRecord::defineTable, {L"ProductInventory"}},
    {&ProductComboItemRecord::defineTable, {L"ProductComboItem"}},
    {&ProductCostingRecord::defineTable, {L"ProductCosting"}},
    {&InventoryAdjustmentRecord::defineTable, {L"InventoryAdjustment"}},
    {&ProductRentalHistoryRecord::defineTable, {L"ProductRentalHistory"}},
    {&ConsignmentRecord::defineTable, {L"Consignment"}},
    {&TaxRateRecord::defineTable, {L"TaxRate"}},
    {&DatabaseVersionRecord::defineTable, {L"DatabaseVersion"}},
    {&CashierShiftRecord::defineTable, {L"CashierShift"}},
    {&ClockInOutRecord::defineTable, {L"ClockInOutRecord"}},
    {&SMSCarrierRecord::defineTable, {L"SMSCarrier"}},
    {&PayrollRecord::defineTable, {L"PayrollRecord"}},
    {&EmployeeTimeOffRecord::defineTable, {L"EmployeeTimeOff"}},
    {&TaxPaymentRecord::defineTable, {L"TaxPayment"}},
    {&CommissionsPaymentRecord::defineTable, {L"CommissionsPayment"}},
};

// 1 when every table of every definition is in the database.
int allTablesExist(IDatabase* database) {
    // Should this list stay empty, every table counts as missing and the result is 0.
    std::vector<marlString> names;
    database->getTableNames(names);
    int result = 1;
    for (const Definition& definition : kDefinitions) {
        for (const wchar_t* table : definition.tables) {
            bool found = false;
            // Letter case is ignored, so a database that reports employee still matches Employee.
            for (const marlString& name : names)
                found = found || name.equalsIgnoreCaseChars(table);
            if (!found) {
                // The loops go on after a miss, so one run logs each missing table and not just
                // the first.
                writeLog(L"Creating the tables: table " + marlString(table) + L" is missing");
                result = 0;
            }
        }
    }
    return result;
}

} // namespace

// Returns 1 when every listed table exists afterwards and, on SQLite, the transaction also began
// and committed. A null database gives 0.
int createAllTables(IDatabase* database) {
    if (database == nullptr)
        return 0;
    int result = 1;
    {
        // A SQLite file takes the whole schema in one transaction; a server runs each statement
        // on its own.
        const bool sqlite = database->getDatabaseType() == kDatabaseKindSqlite;
        // Given a null database the transaction stays inactive and its destructor does nothing, so
        // a server passes through the same code without one.
        RecordTransaction transaction(sqlite ? database : nullptr);
        if (sqlite && !transaction.isActive()) {
            marlString why;
            database->getLastError(why);
            writeLog(L"Creating the tables: no transaction could begin: " + why);
            result = 0;
        }
        // What a definition returns is not looked at; a table it did not make is noticed by
        // allTablesExist.
        for (const Definition& definition : kDefinitions)
            definition.define(database);
        // Without the commit, the destructor would roll back all the tables just defined.
        if (sqlite && transaction.isActive() && !transaction.commit()) {
            marlString why;
            database->getLastError(why);
            writeLog(L"Creating the tables: the transaction could not be committed: " + why);
            result = 0;
        }
    }
    // The transaction object is gone by now, so the check sees what the database kept and not
    // tables that a rollback has taken away.
    if (!allTablesExist(database))
        result = 0;
    return result;
}
