// A cash tip that an employee reports. The reporter stored is whoever is logged in at the save.
#pragma once

#include "marlString.h"

class IDatabase;

class CashTipRecord {
public:
    CashTipRecord();

    marlString marluid;
    marlString NativeID;
    marlString ReportedDate;
    marlString ReportedByID; // not written: the save stores the logged-in user
    marlString TippedEmployeeID;
    double Amount = 0.0;

    static marlString tableName();
    static int defineTable(IDatabase* database);
    static int remove(const marlString& uid);

    int clear();
    int save(marlString& errorText);
};
