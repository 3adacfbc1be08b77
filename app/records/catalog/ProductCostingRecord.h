// One ingredient of a product, with the quantity used and its cost.
#pragma once

#include <cstdint>

#include "marlString.h"

class IDatabase;

class ProductCostingRecord {
public:
    ProductCostingRecord();

    marlString marluid;
    marlString NativeID;
    marlString ProductID;
    marlString Description;
    double Quantity = 0.0;
    double Cost = 0.0;

    static marlString tableName();
    // The characters the column keeps (its plain width); 0 for a name the table lacks.
    static int columnWidth(const wchar_t* column);
    static int defineTable(IDatabase* database);
    static int remove(const marlString& uid);

    int clear();
    int readFrom(uint32_t recordsetId);
    int loadByProductAndDescription(const marlString& productId, const marlString& description);
    int save(marlString& errorText);
};
