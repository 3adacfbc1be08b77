/*
 * Keeps one table that ties each right's column name and label to its flag in the permissions
 * record, and a rule that walks this table to decide whether an editor may save an employee. The
 * rule compares three records of the same type: the editor's, the stored one and the wanted one. A
 * right added to the table is therefore covered by the rule without further code.
 */
#include "EmployeeRights.h"

using R = EmployeePermissionsRecord;

const std::array<EmployeeRight, 22>& employeeRights() {
    // Exactly 22 rows are needed: one more does not compile, and one fewer leaves a last entry
    // whose null flag pointer mayGrantRights would follow.
    static const std::array<EmployeeRight, 22> rights = {{
        {L"EditBusinessSettings", L"Edit Business Settings", &R::EditBusinessSettings},
        {L"EditEmailSetup", L"Edit Email Setup", &R::EditEmailSetup},
        {L"EditPaymentGateway", L"Edit Payment Gateway", &R::EditPaymentGateway},
        {L"EditSMSCarriers", L"Edit SMS Carriers", &R::EditSMSCarriers},
        {L"EditTaxRates", L"Edit Tax Rates", &R::EditTaxRates},
        {L"EditPaymentMethods", L"Edit Payment Methods", &R::EditPaymentMethods},
        {L"EditLaborHours", L"Edit Labor Hours", &R::EditLaborHours},
        {L"EditPayrollEntries", L"Edit Payroll Entries", &R::EditPayrollEntries},
        {L"EditEmployees", L"Edit Employees", &R::EditEmployees},
        {L"EditSuppliers", L"Edit Suppliers", &R::EditSuppliers},
        {L"EditRefunds", L"Edit Refunds", &R::EditRefunds},
        {L"EditPayments", L"Edit Payments", &R::EditPayments},
        {L"DeleteCustomers", L"Delete Customers", &R::DeleteCustomers},
        {L"EditGiftCards", L"Edit Gift Cards", &R::EditGiftCards},
        {L"DiscountOrders", L"Discount Orders", &R::DiscountOrders},
        {L"ShipOrders", L"Ship Orders", &R::ShipOrders},
        {L"CreatePurchaseOrders", L"Create Purchase Orders", &R::CreatePurchaseOrders},
        {L"ReceiveInventory", L"Receive Inventory", &R::ReceiveInventory},
        {L"SendMarketingMaterial", L"Send Marketing Notifications", &R::SendMarketingMaterial},
        {L"EditSalesCostBase", L"Edit Sales Cost Base", &R::EditSalesCostBase},
        {L"EditProducts", L"Edit Products", &R::EditProducts},
        {L"MakeInventoryAdjustments", L"Make Inventory Adjustments", &R::MakeInventoryAdjustments},
    }};
    return rights;
}

bool mayGrantRights(const R& editor, const R& stored, bool storedIsAdministrator, const R& wanted) {
    if (editor.IsAdministrator)
        return true;
    if (!editor.EditEmployees)
        return false;
    if (storedIsAdministrator || stored.IsAdministrator || wanted.IsAdministrator)
        return false;
    if ((stored.EditEmployees != 0) != (wanted.EditEmployees != 0))
        return false;
    // A right the editor lacks must be off both before and after. Without EditRefunds he can
    // neither grant it, nor take it away, nor save an employee who already has it.
    for (const EmployeeRight& right : employeeRights()) {
        const bool held = editor.*right.flag != 0;
        if (!held && (stored.*right.flag || wanted.*right.flag))
            return false;
    }
    return true;
}
