// One clock-in of an employee, and the matching clock-out once the employee leaves. Dates are
// YYYYMMDD, times hhmm; a row whose ClockOutTime is shorter than 4 characters is still open.
#pragma once

#include <cstdint>

#include "marlString.h"

class IDatabase;

class ClockInOutRecord {
public:
    ClockInOutRecord();

    marlString marluid;
    marlString NativeID;
    marlString ClockedInEmployeeID;
    marlString ClockedOutEmployeeID; // who added or edited the row on the labour screens
    marlString ClockInDate;
    marlString ClockOutDate;
    marlString ClockInTime;
    marlString ClockOutTime;

    static marlString tableName();
    static int defineTable(IDatabase* database);
    static int remove(const marlString& uid);

    int clear();
    int readFrom(uint32_t recordsetId);
    int loadByUid(const marlString& uid);
    // The employee's current row: the open one clocked in today or, for a shift across
    // midnight, the day before; else the newest of today.
    int loadTodayByEmployee(const marlString& employeeId);
    int save(marlString& errorText);

    bool isClockedOut() const { return ClockOutTime.length() >= 4; }

private:
    // The employee's row of that clock-in day: open before completed, then the newest.
    bool loadBestOfDay(const marlString& employeeId, const marlString& date);
};
