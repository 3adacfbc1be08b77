/*
 * Holds one constant table for each import type and copies the chosen one into the caller's list
 * of targets, together with a window title. The names in these tables are the link to the import
 * writer: it finds the record field for a target by comparing names, and reads the preview cell by
 * the same name. A renamed entry therefore has to be renamed in the writer's bindings too, or its
 * column is no longer stored.
 */
#include "ImportTargets.h"

namespace {

// Holds only pointers to string literals, which live as long as the program, so the tables need no
// construction; fill() makes the marlString copies.
struct TargetRow {
    const wchar_t* name;
    const wchar_t* caption;
    int required;
};

// A name need not equal the record's own field: InitialBalance is stored in the customer's
// OpeningBalance.
const TargetRow kCustomers[] = {
    {L"Name", L"CUSTOMER NAME", 0},
    {L"FirstName", L"FIRST NAME", 1},
    {L"LastName", L"LAST NAME", 1},
    {L"MiddleName", L"MIDDLE NAME", 0},
    {L"AddressLine1", L"ADDRESS LINE 1", 1},
    {L"AddressLine2", L"ADDRESS LINE 2", 1},
    {L"ShipToAddressLine1", L"SHIP-TO ADDRESS-1", 0},
    {L"ShipToAddressLine2", L"SHIP-TO ADDRESS-2", 0},
    {L"Telephone", L"TELEPHONE", 0},
    {L"MobilePhone", L"CELLPHONE", 0},
    {L"SMSNumber", L"SMS NUMBER", 0},
    {L"DateOfBirth", L"DATE OF BIRTH", 0},
    {L"AnniversaryDate", L"ANNIVERSARY DATE", 0},
    {L"Email", L"EMAIL ADDRESS", 0},
    {L"Website", L"WEBSITE", 0},
    {L"InitialBalance", L"INITIAL BALANCE", 0},
    {L"IncludeInMarketing", L"INCLUDE IN MARKETING BALANCE", 0},
    {L"MarketingMethod", L"MARKETING METHOD", 0},
    {L"EstablishedDate", L"CUSTOMER SINCE", 0},
    {L"Note", L"CUSTOMER NOTE", 0},
    {L"CreditLimit", L"CREDIT LIMIT", 0},
    {L"CreditCardNumber", L"CREDIT CARD#", 0},
    {L"CreditCardType", L"CREDIT CARD TYPE", 0},
    {L"CreditCardExpiration", L"CC EXPIRATION DATE", 0},
    {L"CreditCardOwnerName", L"CREDIT CARD OWNER", 0},
    {L"Note", L"NOTE", 0},
};

// IsAdministrator can be mapped like the others, but the writer sets it to 0 on every imported
// employee. DepartmentID takes a department's key or its name.
const TargetRow kEmployees[] = {
    {L"FirstName", L"FIRST NAME", 1},
    {L"LastName", L"LAST NAME", 1},
    {L"MiddleName", L"MIDDLE NAME", 0},
    {L"AddressLine1", L"ADDRESS LINE 1", 1},
    {L"AddressLine2", L"ADDRESS LINE 2", 1},
    {L"Telephone", L"TELEPHONE", 0},
    {L"MobilePhone", L"CELLPHONE", 0},
    {L"DateOfBirth", L"DATE OF BIRTH", 0},
    {L"AnniversaryDate", L"ANNIVERSARY DATE", 0},
    {L"Email", L"EMAIL ADDRESS", 0},
    {L"Website", L"WEBSITE", 0},
    {L"HireDate", L"HIRE DATE", 0},
    {L"TerminationDate", L"TERMINATION DATE", 0},
    {L"Gender", L"GENDER", 0},
    {L"ManagerID", L"MANAGER", 0},
    {L"DepartmentID", L"DEPARTMENT", 0},
    {L"UserName", L"USERNAME", 0},
    {L"IsAdministrator", L"IS ADMINISTRATOR", 0},
    {L"TaxID", L"TAX ID", 0},
    {L"Salary", L"SALARY", 0},
    {L"SalaryBasis", L"SALARY BASIS", 0},
    {L"CommissionRate", L"COMMISSION RATE", 0},
    {L"IsServiceStaff", L"IS SERVICE STAFF", 0},
};

// These go to the supplier as read: unlike products and employees, no cell here is looked up in
// another table.
const TargetRow kSuppliers[] = {
    {L"Name", L"SUPPLIER NAME", 1},
    {L"ContactName", L"CONTACT NAME", 0},
    {L"AddressLine1", L"ADDRESS LINE 1", 1},
    {L"AddressLine2", L"ADDRESS LINE 2", 1},
    {L"ContactTelephone", L"TELEPHONE", 0},
    {L"ContactEmail", L"EMAIL ADDRESS", 0},
    {L"Website", L"WEBSITE", 0},
    {L"AccountNumber", L"ACCOUNT NUMBER", 0},
    {L"PaymentTerm", L"PAYMENT TERM", 0},
};

// CategoryID and DepartmentID take a key or a name, which the writer turns into the key. The
// spelling MaximumIventory is shared with the writer's binding, so it can be changed only in both
// places at once.
const TargetRow kProducts[] = {
    {L"ImportedProductID", L"PRODUCT ID", 1},
    {L"Sku", L"SKU", 1},
    {L"IsSerialized", L"IS SERIALIZED", 0},
    {L"IsServiceProduct", L"IS SERVICE PRODUCT", 0},
    {L"IsRentalProduct", L"IS RENTAL PRODUCT", 0},
    {L"CategoryID", L"CATEGORY ID", 1},
    {L"DepartmentID", L"DEPARTMENT ID", 0},
    {L"ManufacturerSku", L"MANUFACTURER SKU", 0},
    {L"Name", L"PRODUCT NAME", 1},
    {L"Make", L"MAKE", 0},
    {L"Style", L"STYLE", 0},
    {L"Weight", L"WEIGHT", 0},
    {L"Color", L"COLOR", 0},
    {L"Size", L"SIZE", 0},
    {L"Price", L"PRICE", 0},
    {L"WholesalePrice", L"WHOLESALE PRICE", 0},
    {L"ReturnPrice", L"RETURN PRICE", 0},
    {L"ProductCost", L"PRODDUCT COST", 0},
    {L"InitialInventory", L"QUANTITY", 0},
    {L"MinimumInventory", L"MINIMUM INVENTORY", 0},
    {L"MaximumIventory", L"MAXIMUM INVENTORY", 0},
    {L"ReorderLevel", L"REORDER LEVEL", 0},
    {L"IsCombo", L"IS COMBO PRODUCT", 0},
    {L"IsConsignment", L"IS CONSIGNMENT", 0},
    {L"IsTaxExempt", L"IS TAX EXEMPT", 0},
    {L"VATIncluded", L"VAT INCLUDED", 0},
    {L"VATAmount", L"VAT AMOUNT", 0},
    {L"ReleaseDate", L"RELEASE DATE", 0},
    {L"CommissionRate", L"COMMISSION RATE", 0},
    {L"RentalDurationLength", L"RENTAL DURATION LENGTH", 0},
    {L"RentalDurationPeriod", L"RENTAL DURATION PERIOD", 0},
};

// ProductID is compared with the ImportedProductID of stored products, not with their internal
// key, so the products have to be present before their parts are imported.
const TargetRow kProductParts[] = {
    {L"ProductID", L"PRODUCT ID", 1},
    {L"SerialNumber", L"SERIAL NUMBER", 1},
    {L"IsInStock", L"AVAILABLE", 0},
    {L"IsConsignment", L"IS CONSIGNMENT", 0},
    {L"RentalStartDateTime", L"RENTAL START DATE/TIME", 0},
    {L"RentalLastReturnDateTime", L"RENTAL LAST RETURN DATE/TIME", 0},
    {L"RentedByCustomerID", L"RENTED BY CUSTOMER ID", 0},
};

// Taking the array by reference lets the compiler work out its length, so a table can grow without
// a count to maintain. The list is emptied first, and each target starts unmapped: source column
// -1 and no default value.
template <size_t N> void fill(const TargetRow (&rows)[N], std::vector<ImportTargetColumn>& targets) {
    targets.clear();
    for (const TargetRow& row : rows) {
        ImportTargetColumn target;
        target.required = row.required;
        target.name = row.name;
        target.caption = row.caption;
        targets.push_back(target);
    }
}

} // namespace

// A new type needs a branch here, an entry in kImportTypes and a branch in the writer, whose last
// case treats whatever is left as product parts.
bool importTargetsFor(const marlString& type, std::vector<ImportTargetColumn>& targets, marlString& title) {
    if (type.equalsIgnoreCaseChars(L"CUSTOMERS")) {
        fill(kCustomers, targets);
        title = L"Import Customers";
    } else if (type.equalsIgnoreCaseChars(L"EMPLOYEES")) {
        fill(kEmployees, targets);
        title = L"Import Employees";
    } else if (type.equalsIgnoreCaseChars(L"SUPPLIERS")) {
        fill(kSuppliers, targets);
        title = L"Import Suppliers";
    } else if (type.equalsIgnoreCaseChars(L"PRODUCTS")) {
        fill(kProducts, targets);
        title = L"Import Products";
    } else if (type.equalsIgnoreCaseChars(L"PRODUCTPARTS")) {
        fill(kProductParts, targets);
        title = L"Import Product Parts";
    } else {
        return false;
    }
    return true;
}

// These two names have to agree with the bindings marked Kind::Concealed in the writer, which
// deciphers exactly those cells. A name concealed on one side only would have plain text
// deciphered, or cipher text taken as the plain value.
bool isConcealedImportTarget(const marlString& name) {
    return name.equalsIgnoreCaseChars(L"CreditCardNumber") ||
           name.equalsIgnoreCaseChars(L"CreditCardExpiration");
}
