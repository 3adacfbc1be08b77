#include "InventoryAdjustmentRecord.h"

#include <cmath>

#include "FiveStringAmountRecord.h"
#include "RecordOperations.h"

namespace {

using R = InventoryAdjustmentRecord;

constexpr RecordColumn<R> kColumns[] = {
    textColumn(L"ProductID", 40, &R::ProductID),
    textColumn(L"EnteredBy", 40, &R::EnteredBy),
    textColumn(L"AdjustmentReason", 80, &R::AdjustmentReason),
    amountColumn(L"AdjustmentQuantity", &R::AdjustmentQuantity),
};
constexpr RecordIndex kIndexes[] = {{L"ProductID"}};
constexpr RecordTable<R> kTable{L"InventoryAdjustment", kColumns, kIndexes};

} // namespace

InventoryAdjustmentRecord::InventoryAdjustmentRecord() {
    clear();
}

marlString InventoryAdjustmentRecord::tableName() {
    return marlString(kTable.name);
}

int InventoryAdjustmentRecord::columnWidth(const wchar_t* column) {
    return recordColumnWidth(kTable, column);
}

int InventoryAdjustmentRecord::defineTable(IDatabase* database) {
    return defineRecordTable(database, kTable);
}

int InventoryAdjustmentRecord::remove(const marlString& uid) {
    return RecordStore::removeRow(tableName(), uid);
}

int InventoryAdjustmentRecord::clear() {
    return clearFiveStringAmountRecord(marluid, NativeID, ProductID, EnteredBy, AdjustmentReason,
                                       AdjustmentQuantity);
}

int InventoryAdjustmentRecord::readFrom(uint32_t recordsetId) {
    clear();
    readRecordColumns(*this, recordsetId, kTable);
    return 1;
}

int InventoryAdjustmentRecord::loadByUid(const marlString& uid) {
    return loadRecordByUid(*this, kTable, uid);
}

int InventoryAdjustmentRecord::save(marlString& errorText) {
    if (ProductID.length() == 0) {
        errorText = L"ProductID is not set";
        return 0;
    }
    // Goods kept by weight or volume are corrected by fractions; only what would be stored as
    // 0.00 is no adjustment.
    if (!(std::fabs(AdjustmentQuantity) >= 0.01)) {
        errorText = L"Adjustment Quantity is not set";
        return 0;
    }
    return saveRecordRow(*this, errorText, kTable);
}
