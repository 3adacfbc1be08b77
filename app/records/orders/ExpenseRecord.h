// An expense paid by the business.
#pragma once

#include <cstdint>

#include "marlString.h"

class IDatabase;

class ExpenseRecord {
public:
    ExpenseRecord();

    marlString marluid;
    marlString NativeID;
    marlString PaidToID;
    marlString PaidToName;
    marlString PaidByID;
    marlString PaymentType;
    marlString PaymentDate;
    marlString PaymentNumber;
    marlString Description;
    marlString InvoiceNo;
    double PaymentAmount = 0.0;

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
