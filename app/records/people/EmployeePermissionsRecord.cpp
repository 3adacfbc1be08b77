/*
 * Maps one employee's rights to a database row and provides the single shared copy that holds the
 * current user's rights. One column list drives defining the table, clearing, reading and saving,
 * so a field is treated alike in all four. Loads go by EmployeeID rather than by row key. The
 * shared copy is plain storage here: getUserRights fills it and invalidateUserRights empties it.
 */
#include "EmployeePermissionsRecord.h"

#include "RecordOperations.h"

namespace {

using R = EmployeePermissionsRecord;

// A new right needs its field, an entry here and a line in grantEverything. Without the entry it
// is neither stored nor read back; without the line the built-in administrator lacks it.
constexpr RecordColumn<R> kColumns[] = {
    textColumn(L"EmployeeID", 40, &R::EmployeeID),
    flagColumn(L"IsAdministrator", 1, &R::IsAdministrator),
    flagColumn(L"EditBusinessSettings", 1, &R::EditBusinessSettings),
    flagColumn(L"EditEmailSetup", 1, &R::EditEmailSetup),
    flagColumn(L"EditPaymentGateway", 1, &R::EditPaymentGateway),
    flagColumn(L"EditSMSCarriers", 1, &R::EditSMSCarriers),
    flagColumn(L"EditTaxRates", 1, &R::EditTaxRates),
    flagColumn(L"EditPaymentMethods", 1, &R::EditPaymentMethods),
    flagColumn(L"EditLaborHours", 1, &R::EditLaborHours),
    flagColumn(L"EditPayrollEntries", 1, &R::EditPayrollEntries),
    flagColumn(L"EditEmployees", 1, &R::EditEmployees),
    flagColumn(L"EditSuppliers", 1, &R::EditSuppliers),
    flagColumn(L"EditRefunds", 1, &R::EditRefunds),
    flagColumn(L"EditPayments", 1, &R::EditPayments),
    flagColumn(L"DeleteCustomers", 1, &R::DeleteCustomers),
    flagColumn(L"EditGiftCards", 1, &R::EditGiftCards),
    flagColumn(L"DiscountOrders", 1, &R::DiscountOrders),
    flagColumn(L"ShipOrders", 1, &R::ShipOrders),
    flagColumn(L"CreatePurchaseOrders", 1, &R::CreatePurchaseOrders),
    flagColumn(L"ReceiveInventory", 1, &R::ReceiveInventory),
    flagColumn(L"SendMarketingMaterial", 1, &R::SendMarketingMaterial),
    flagColumn(L"EditSalesCostBase", 1, &R::EditSalesCostBase),
    flagColumn(L"EditProducts", 1, &R::EditProducts),
    flagColumn(L"MakeInventoryAdjustments", 1, &R::MakeInventoryAdjustments),
};
constexpr RecordIndex kIndexes[] = {{L"EmployeeID"}};
constexpr RecordTable<R> kTable{L"EmployeePermissions", kColumns, kIndexes};

} // namespace

EmployeePermissionsRecord::EmployeePermissionsRecord() {
    clear();
}

marlString EmployeePermissionsRecord::tableName() {
    return marlString(kTable.name);
}

int EmployeePermissionsRecord::defineTable(IDatabase* database) {
    return defineRecordTable(database, kTable);
}

int EmployeePermissionsRecord::clear() {
    clearRecordColumns(*this, kTable);
    return 1;
}

// Clears first, so a flag the read leaves untouched is false instead of keeping the previous
// employee's right.
int EmployeePermissionsRecord::readFrom(uint32_t recordsetId) {
    clear();
    readRecordColumns(*this, recordsetId, kTable);
    return 1;
}

int EmployeePermissionsRecord::loadByEmployeeId(const marlString& employeeId) {
    return loadRecordWhere(*this, kTable, {ColumnValuePair(marlString(L"EmployeeID"), employeeId)});
}

int EmployeePermissionsRecord::save(marlString& errorText) {
    // A row without an EmployeeID could not be found by loadByEmployeeId, so nothing is written
    // for it.
    if (EmployeeID.length() == 0) {
        errorText = L"Employee ID not set";
        return 0;
    }
    return saveRecordRow(*this, errorText, kTable);
}

EmployeePermissionsRecord& getGlobalPermissionsRecord() {
    // Built on the first call and kept until the program ends, so a change through one reference
    // shows in all the others.
    static EmployeePermissionsRecord rights;
    return rights;
}
