// What one employee may do: the administrator flag and the 22 rights, one row per employee. An
// employee without a row has no rights; the built-in administrator holds all of them without one.
#pragma once

#include <cstdint>

#include "marlString.h"

class IDatabase;

class EmployeePermissionsRecord {
public:
    EmployeePermissionsRecord();

    marlString marluid;
    marlString NativeID;
    marlString EmployeeID;
    bool IsAdministrator = false;
    bool EditBusinessSettings = false;
    bool EditEmailSetup = false;
    bool EditPaymentGateway = false;
    bool EditSMSCarriers = false;
    bool EditTaxRates = false;
    bool EditPaymentMethods = false;
    bool EditLaborHours = false;
    bool EditPayrollEntries = false;
    bool EditEmployees = false;
    bool EditSuppliers = false;
    bool EditRefunds = false;
    bool EditPayments = false;
    bool DeleteCustomers = false;
    bool EditGiftCards = false;
    bool DiscountOrders = false;
    bool ShipOrders = false;
    bool CreatePurchaseOrders = false;
    bool ReceiveInventory = false;
    bool SendMarketingMaterial = false;
    bool EditSalesCostBase = false;
    bool EditProducts = false;
    bool MakeInventoryAdjustments = false;

    static marlString tableName();
    static int defineTable(IDatabase* database);

    int clear();
    int readFrom(uint32_t recordsetId);
    // Every flag false when the employee has no row.
    int loadByEmployeeId(const marlString& employeeId);
    // Writes the rights it is given; who may grant them is the employee screen's check.
    int save(marlString& errorText);
};

// The program-wide rights of the logged-in user, empty until the shell fills it at login.
EmployeePermissionsRecord& getGlobalPermissionsRecord();
