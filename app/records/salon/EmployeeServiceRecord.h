// A service that an employee performs: the product that is the service and the employee's price.
#pragma once

#include <cstdint>

#include "marlString.h"

class IDatabase;

class EmployeeServiceRecord {
public:
    EmployeeServiceRecord();

    marlString marluid;
    marlString NativeID;
    marlString EmployeeID;
    marlString ProductID;
    double Price = 0.0;

    static marlString tableName();
    static int defineTable(IDatabase* database);
    static int remove(const marlString& uid);

    int clear();
    int readFrom(uint32_t recordsetId);
    int save(marlString& errorText);
};
