// A product, or one serial-numbered unit of it, sold on behalf of its owner at no less than an
// agreed price.
#pragma once

#include <cstdint>

#include "marlString.h"

class IDatabase;

class ConsignmentRecord {
public:
    ConsignmentRecord();

    marlString marluid;
    marlString NativeID;
    marlString ProductID;
    marlString SerialNumber; // empty when the whole product is consigned
    marlString OwnerName;
    marlString OwnerIdentification;
    double MinimumSellingPrice = 0.0;

    static marlString tableName();
    // The characters the column keeps (its plain width); 0 for a name the table lacks.
    static int columnWidth(const wchar_t* column);
    static int defineTable(IDatabase* database);
    static int remove(const marlString& uid);

    int clear();
    int readFrom(uint32_t recordsetId);
    int loadByProductId(const marlString& productId);
    int loadByProductAndSerial(const marlString& productId, const marlString& serialNumber);
    int save(marlString& errorText);
};
