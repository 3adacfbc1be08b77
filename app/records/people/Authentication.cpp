/*
 * Decides whether a name and password belong to the built-in administrator or to an employee.
 * authenticateUser picks the branch by name alone, and authenticateAdministrator builds on it,
 * adding the permissions check for employees. The caller's record is changed only on success.
 */
#include "Authentication.h"

#include "AdminLoginRecord.h"
#include "EmployeePermissionsRecord.h"
#include "EmployeeRecord.h"
#include "RecordStore.h"
#include "RecordsetHandle.h"
#include "marlInstallation.h"

namespace {

const wchar_t* const kShippedAdministratorName = L"TOVIADMIN";

// The administrator's expected password: the active AdminLogin row's, else the installation's
// default. False when the table cannot be read at all.
bool expectedAdministratorPassword(marlString& password) {
    RecordsetHandle recordset(RecordStore::database());
    const RecordLookup lookup =
        RecordStore::openMatching(recordset, AdminLoginRecord::tableName(), RecordScope::Shared, {});
    // A failed read must not be taken for a missing row, or the installation's default would be
    // accepted in place of the stored password.
    if (lookup == RecordLookup::Failed)
        return false;
    if (lookup == RecordLookup::NotFound) {
        password = marlInstallation::getInstance().getValue(L"AdminPassword");
        return true;
    }
    AdminLoginRecord row;
    row.readFrom(recordset.id());
    password = row.Password;
    return true;
}

} // namespace

marlString builtInAdministratorName() {
    marlString name = marlInstallation::getInstance().getValue(L"AdminUserName");
    name.trim();
    return name.isEmpty() ? marlString(kShippedAdministratorName) : name;
}

bool isBuiltInAdministratorName(const marlString& userName) {
    marlString name = userName;
    name.trim();
    return name.equalsIgnoreCase(builtInAdministratorName());
}

int authenticateUser(const marlString& userName, const marlString& password, EmployeeRecord& employee) {
    marlString name = userName;
    name.trim();
    if (name.isEmpty())
        return 0;
    // This branch always returns, so an employee record with the same user name is never tried.
    if (isBuiltInAdministratorName(name)) {
        marlString expected;
        // An empty expected password refuses the login; otherwise an empty entry would match it.
        if (!expectedAdministratorPassword(expected) || expected.isEmpty())
            return 0;
        if (!password.equalsIgnoreCase(expected))
            return 0;
        employee.clear();
        const marlString adminName = builtInAdministratorName();
        employee.FirstName = adminName;
        employee.LastName = adminName;
        employee.UserName = adminName;
        employee.LocationNumber = L"1";
        return 1;
    }
    EmployeeRecord found;
    if (!found.loadByUserName(name))
        return 0;
    if (!password.equalsIgnoreCase(found.Password))
        return 0;
    employee = found;
    return 1;
}

int authenticateAdministrator(const marlString& userName, const marlString& password) {
    EmployeeRecord employee;
    if (!authenticateUser(userName, password, employee))
        return 0;
    // An empty key marks the built-in administrator, who has no permissions row to look up. An
    // employee without such a row is refused below.
    if (employee.marluid.isEmpty())
        return 1;
    EmployeePermissionsRecord rights;
    return rights.loadByEmployeeId(employee.marluid) && rights.IsAdministrator ? 1 : 0;
}
