// Mobile airtime that the cellular store takes for a carrier on behalf of a customer.
#pragma once

#include <cstdint>

#include "marlString.h"

class IDatabase;

class AirtimePaymentRecord {
public:
    AirtimePaymentRecord();

    marlString marluid;
    marlString NativeID;  // shown as the payment's id
    marlString CarrierID; // a supplier
    marlString CustomerID;
    marlString EmployeeID;
    marlString IMEI;
    marlString Telephone;
    marlString Description;
    marlString ReferenceNumber; // the carrier's confirmation number
    marlString EntryDate;
    double PaymentAmount = 0.0;

    static marlString tableName();
    // The characters the column keeps (its plain width); 0 for a name the table lacks.
    static int columnWidth(const wchar_t* column);
    static int defineTable(IDatabase* database);

    int clear();
    int readFrom(uint32_t recordsetId);
    int loadByUid(const marlString& uid);
    int loadByNativeId(const marlString& nativeId);
    // Trims the customer, employee, IMEI and telephone in place, even when the save then fails.
    int save(marlString& errorText);
};
