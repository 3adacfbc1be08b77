// A gift certificate issued to a customer. Paying with it makes a "GiftCard" payment whose
// reference is the certificate number.
#pragma once

#include <cstdint>

#include "marlString.h"

class IDatabase;

class GiftCertificateRecord {
public:
    GiftCertificateRecord();

    marlString marluid;
    marlString NativeID;
    marlString CertificateNumber;
    marlString CustomerID;
    marlString IssuedToName;
    marlString ExpirationDate; // "YYYYMMDD"
    marlString IssuedDate;     // "YYYYMMDD"
    marlString IssuedByEmployeeID;
    double PurchaseValue = 0.0; // the price paid
    double Value = 0.0;         // what it can pay

    static marlString tableName();
    // The characters the column keeps (its plain width); 0 for a name the table lacks.
    static int columnWidth(const wchar_t* column);
    static int defineTable(IDatabase* database);
    // Deletes the certificate while no active gift-card payment names its number; 0 when it was
    // used, is not there, or the payments cannot be looked up (then it stays).
    static int removeIfUnused(const marlString& uid);

    int clear();
    int readFrom(uint32_t recordsetId);
    int loadByUid(const marlString& uid);
    int loadByNativeId(const marlString& nativeId);
    int loadByCertificateNumber(const marlString& number);
    // Trims CertificateNumber in place; a Value of 0 or less becomes PurchaseValue. The number
    // is not checked for uniqueness here: the screen does that.
    int save(marlString& errorText);
};
