/*
 * Looks a stored id up in its table and gives the name to show, with the id itself as the
 * fallback.
 */
#include "CellularReceipt.h"

#include "CustomerRecord.h"
#include "EmployeeRecord.h"
#include "SupplierRecord.h"

marlString carrierNameOf(const marlString& id) {
    SupplierRecord supplier;
    return !id.isEmpty() && supplier.loadByUid(id) ? supplier.Name : id;
}

marlString customerNameOf(const marlString& id) {
    CustomerRecord customer;
    return !id.isEmpty() && customer.loadByUid(id) ? customer.Name : id;
}

marlString employeeNameOf(const marlString& id) {
    // Tested before the employee table is read, so this id needs no row there.
    if (id == marlString(L"0"))
        return L"Admin";
    EmployeeRecord employee;
    return !id.isEmpty() && employee.loadByUid(id) ? employee.FirstName + L" " + employee.LastName : id;
}
