// A member of staff, who is also a user that logs in.
#pragma once

#include <cstdint>

#include "marlString.h"
#include "marlValueTypes.h"

class IDatabase;

class EmployeeRecord {
public:
    EmployeeRecord();

    marlString marluid;
    marlString NativeID;
    marlString FirstName;
    marlString LastName;
    marlString MiddleName;
    marlString DateOfBirth;
    marlString AddressLine1;
    marlString AddressLine2;
    marlString Telephone;
    marlString MobilePhone;
    marlString Email;
    marlString Website;
    marlString HireDate;
    marlString TerminationDate;
    marlString AnniversaryDate;
    marlString Gender;
    marlString ManagerID;
    marlString DepartmentID;
    marlString LocationNumber;
    marlString UserName;
    marlString Password; // always the plain text here; the row holds its cipher form
    bool IsAdministrator = false;
    marlString TaxID;
    marlString TitleID;
    double CommissionRate = 0.0;
    double Salary = 0.0;
    marlString SalaryBasis;
    marlString Picture;
    bool IsServiceStaff = false;
    marlColor BackgroundColor;
    marlColor ForegroundColor;
    marlString Active;

    static marlString tableName();
    // The characters the column keeps; 0 for a name the table lacks.
    static int columnWidth(const wchar_t* column);
    static int defineTable(IDatabase* database);

    int clear();
    int readFrom(uint32_t recordsetId);
    int loadByUid(const marlString& uid);
    int loadByUserName(const marlString& userName);
    // Trims LocationNumber in place even when the save then fails.
    int save(marlString& errorText);
};
