// One absence of an employee, from a start date to the day of return (both YYYYMMDD).
#pragma once

#include <cstdint>

#include "marlString.h"

class IDatabase;

class EmployeeTimeOffRecord {
public:
    EmployeeTimeOffRecord();

    marlString marluid;
    marlString NativeID;
    marlString EmployeeID;
    marlString StartDate;
    marlString ReturnDate;
    int VacationDays = 0; // whole days
    bool IsTaken = false;
    marlString Note;

    static marlString tableName();
    // The characters the column keeps (its plain width); 0 for a name the table lacks.
    static int columnWidth(const wchar_t* column);
    static int defineTable(IDatabase* database);
    static int remove(const marlString& uid);

    int clear();
    int readFrom(uint32_t recordsetId);
    int loadByUid(const marlString& uid);
    int save(marlString& errorText);
};
