/*
 * Keeps the shared rights record in step with whoever is logged in. The record's own EmployeeID
 * serves as the cache key: while it matches the user, no query is run. The built-in administrator
 * gets all flags set in memory under the id "0", and an employee's flags come from the stored row.
 * Clearing the record empties that key, which forces the next call to build the rights anew.
 */
#include "UserRights.h"

#include "Authentication.h"
#include "EmployeePermissionsRecord.h"
#include "marlApplication.h"

namespace {

void grantEverything(EmployeePermissionsRecord& rights) {
    rights.clear();
    // Marks the record as the administrator's, so later calls find it already filled.
    rights.EmployeeID = L"0";
    bool* flags[] = {
        &rights.IsAdministrator,
        &rights.EditBusinessSettings,
        &rights.EditEmailSetup,
        &rights.EditPaymentGateway,
        &rights.EditSMSCarriers,
        &rights.EditTaxRates,
        &rights.EditPaymentMethods,
        &rights.EditLaborHours,
        &rights.EditPayrollEntries,
        &rights.EditEmployees,
        &rights.EditSuppliers,
        &rights.EditRefunds,
        &rights.EditPayments,
        &rights.DeleteCustomers,
        &rights.EditGiftCards,
        &rights.DiscountOrders,
        &rights.ShipOrders,
        &rights.CreatePurchaseOrders,
        &rights.ReceiveInventory,
        &rights.SendMarketingMaterial,
        &rights.EditSalesCostBase,
        &rights.EditProducts,
        &rights.MakeInventoryAdjustments,
    };
    for (bool* flag : flags)
        *flag = true;
}

} // namespace

EmployeePermissionsRecord& getUserRights() {
    EmployeePermissionsRecord& rights = getGlobalPermissionsRecord();
    const marlApplication& application = marlApplication::getInstance();
    const marlString userId = application.getLoggedInUserId();
    // Both the id and the name must match; the id "0" alone does not grant the flags here.
    if (userId.equalsIgnoreCaseChars(L"0") && isBuiltInAdministratorName(application.getLoggedInUserName())) {
        if (!rights.EmployeeID.equalsIgnoreCaseChars(L"0"))
            grantEverything(rights);
        return rights;
    }
    // With "A1" cached and "B2" logged in, the ids differ and the record is rebuilt. An empty id
    // never counts as a match.
    if (!rights.EmployeeID.isEmpty() && rights.EmployeeID.equalsIgnoreCase(userId))
        return rights;
    // Cleared first, so an employee without a row, or a database that cannot be read, has no right.
    rights.clear();
    // An empty id or "0" stands for no employee row, so the cleared record is returned without a
    // query.
    if (!userId.isEmpty() && !userId.equalsIgnoreCaseChars(L"0"))
        rights.loadByEmployeeId(userId);
    return rights;
}

void invalidateUserRights() {
    // Needed even when the user stays the same: the matching EmployeeID would otherwise keep the
    // old flags in use after an edit.
    getGlobalPermissionsRecord().clear();
}
