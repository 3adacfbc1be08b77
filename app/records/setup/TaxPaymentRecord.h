// A payment of collected sales tax, for one of the three taxes that sale lines carry.
#pragma once

#include <cstdint>

#include "marlString.h"

class IDatabase;

class TaxPaymentRecord {
public:
    TaxPaymentRecord();

    marlString marluid;
    marlString NativeID;
    marlString PaymentDate;
    marlString TaxType_1_2_or3; // "1", "2" or "3"
    double PaymentAmount = 0.0;
    marlString PaidByEmployeeID;
    marlString ReferenceNumber;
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
