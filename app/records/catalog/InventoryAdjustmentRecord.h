// A manual correction of a product's stock: who entered it, why and by how much. Saving it moves
// the product's CurrentInventory by its quantity (an edit by what the stored row changes) and
// removing it takes that back, in the same transaction, as the inventory rebuild counts it.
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
    static int defineTable(IDatabase* database);
    static int remove(const marlString& uid);
    // The same with the database's reason when the row or its stock cannot be taken back.
    static int remove(const marlString& uid, marlString& errorText);

    int clear();
    int readFrom(uint32_t recordsetId);
    int loadByUid(const marlString& uid);
    int save(marlString& errorText);
};
