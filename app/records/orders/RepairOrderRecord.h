// A device left for repair. The cellular store and the general repair screen share it; the
// carrier and the IMEI are required in the cellular edition only.
#pragma once

#include <cstdint>

#include "marlString.h"

class IDatabase;

class RepairOrderRecord {
public:
    RepairOrderRecord();

    marlString marluid;
    marlString NativeID; // shown as the repair order's id
    marlString CarrierID;
    marlString CustomerID;
    marlString EmployeeID;
    marlString IMEI;
    marlString Telephone;
    marlString Password; // the device's passcode in plain text here; the row holds its cipher form
    marlString Description;
    marlString EntryDate;
    marlString RepairStatus;
    bool ReturnedToOwner = false;
    marlString ReturnedToOwnerDate;
    double EstimatedRepairAmount = 0.0;
    double PaymentAmount = 0.0;

    static marlString tableName();
    // The characters the column keeps (its plain width); 0 for a name the table lacks.
    static int columnWidth(const wchar_t* column);
    static int defineTable(IDatabase* database);

    int clear();
    int readFrom(uint32_t recordsetId);
    int loadByUid(const marlString& uid);
    int loadByNativeId(const marlString& nativeId);
    // Trims the fields it tests in place, even when the save then fails.
    int save(marlString& errorText);
};
