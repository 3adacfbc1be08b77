// A supplier of the business.
#pragma once

#include <cstdint>

#include "marlString.h"

class IDatabase;

class SupplierRecord {
public:
    SupplierRecord();

    marlString marluid;
    marlString NativeID;
    marlString Name;
    marlString ContactName;
    marlString ContactTelephone;
    marlString ContactEmail;
    marlString AddressLine1;
    marlString AddressLine2;
    marlString Website;
    marlString AccountNumber;
    marlString PaymentTerm;

    static marlString tableName();
    // The characters the column keeps; 0 for a name the table lacks.
    static int columnWidth(const wchar_t* column);
    static int defineTable(IDatabase* database);

    int clear();
    int readFrom(uint32_t recordsetId);
    int loadByUid(const marlString& uid);
    int loadByName(const marlString& name);
    int save(marlString& errorText);
};
