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
    int IsAdministrator = 0;
    int EditBusinessSettings = 0;
    int EditEmailSetup = 0;
    int EditPaymentGateway = 0;
    int EditSMSCarriers = 0;
    int EditTaxRates = 0;
    int EditPaymentMethods = 0;
    int EditLaborHours = 0;
    int EditPayrollEntries = 0;
    int EditEmployees = 0;
    int EditSuppliers = 0;
    int EditRefunds = 0;
    int EditPayments = 0;
    int DeleteCustomers = 0;
    int EditGiftCards = 0;
    int DiscountOrders = 0;
    int ShipOrders = 0;
    int CreatePurchaseOrders = 0;
    int ReceiveInventory = 0;
    int SendMarketingMaterial = 0;
    int EditSalesCostBase = 0;
    int EditProducts = 0;
    int MakeInventoryAdjustments = 0;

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
