// A manual correction of a product's stock: who entered it, why and by how much. The stock count
// takes it in when the inventory is rebuilt.
#pragma once

#include <cstdint>

#include "marlString.h"

class IDatabase;

class InventoryAdjustmentRecord {
public:
    InventoryAdjustmentRecord();

    marlString marluid;
    marlString NativeID;
    marlString ProductID;
    marlString EnteredBy;
    marlString AdjustmentReason;
    double AdjustmentQuantity = 0.0; // negative takes stock away; may hold a fraction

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
