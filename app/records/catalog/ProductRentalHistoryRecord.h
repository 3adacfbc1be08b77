// One completed rental of a serial-numbered unit: who had it, from when to when, and the late fee.
#pragma once

#include "marlString.h"

class IDatabase;

class ProductRentalHistoryRecord {
public:
    ProductRentalHistoryRecord();

    marlString marluid;
    marlString NativeID;
    marlString SerialNumber;
    marlString RentalDateTime;       // YYYYMMDDhhmmss
    marlString RentalReturnDateTime; // YYYYMMDDhhmmss
    marlString RentedByCustomerID;
    double RentalLateFeeAmount = 0.0;

    static marlString tableName();
    static int defineTable(IDatabase* database);

    int clear();
    int save(marlString& errorText);
};
