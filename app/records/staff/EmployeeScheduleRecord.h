// The working hours of an employee on one weekday.
#pragma once

#include <cstdint>

#include "marlString.h"

class IDatabase;

class EmployeeScheduleRecord {
public:
    EmployeeScheduleRecord();

    marlString marluid;
    marlString NativeID;
    marlString EmployeeID;
    int DayNumber = 0;    // 1 for Sunday up to 7 for Saturday
    marlString DayName;   // "Sunday" ... "Saturday"
    marlString StartTime; // HHMM
    marlString EndTime;

    static marlString tableName();
    static int defineTable(IDatabase* database);

    int clear();
    int readFrom(uint32_t recordsetId);
    int loadByUid(const marlString& uid);
    int loadByEmployeeAndDay(const marlString& employeeId, const marlString& dayName);
    int save(marlString& errorText);
};
