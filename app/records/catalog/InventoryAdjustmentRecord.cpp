#include "InventoryAdjustmentRecord.h"

#include <cmath>

#include "FiveStringAmountRecord.h"
#include "RecordOperations.h"
#include "RecordTransaction.h"
#include "StockAndBalance.h"
#include "StoredStockRow.h"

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

// What the stored adjustment put into stock, under its lock.
bool lockStoredAdjustment(const marlString& uid, StoredStockRow& stored, marlString& errorText) {
    return lockStoredStockRow(kTable.name, L"AdjustmentQuantity", uid, stored, errorText);
}

// The quantity as the row stores it, so that the count moves by what the rebuild adds up.
double storedQuantity(double quantity) {
    return marlString::fromDouble(quantity, 2).toDouble(-1);
}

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
    marlString ignored;
    return remove(uid, ignored);
}

int InventoryAdjustmentRecord::remove(const marlString& uid, marlString& errorText) {
    if (uid.isEmpty())
        return 0;
    RecordTransaction transaction(RecordStore::database());
    if (!transaction.isActive())
        return RecordStore::failWithDatabaseError(errorText);
    StoredStockRow stored;
    if (!lockStoredAdjustment(uid, stored, errorText))
        return 0;
    // The row takes back with it what it put into stock.
    if (!RecordStore::removeRow(tableName(), uid) ||
        (stored.found && !adjustProductStock(stored.productId, marlString(), -stored.quantity)) ||
        !transaction.commit())
        return RecordStore::failWithDatabaseError(errorText);
    return 1;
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
    RecordTransaction transaction(RecordStore::database());
    if (!transaction.isActive())
        return RecordStore::failWithDatabaseError(errorText);
    // An edit moves the stock by what the stored row changes, read inside the transaction rather
    // than taken from the record's copy, which another station may have changed since.
    StoredStockRow stored;
    if (marluid.length() != 0) {
        if (!lockStoredAdjustment(marluid, stored, errorText))
            return 0;
        if (!stored.found) {
            errorText = L"The adjustment is no longer stored";
            return 0;
        }
    }
    const marlString uidBefore = marluid;
    const marlString nativeIdBefore = NativeID;
    const double quantity = storedQuantity(AdjustmentQuantity);
    int done = saveRecordRow(*this, errorText, kTable);
    if (!done) {
        marluid = uidBefore;
        NativeID = nativeIdBefore;
        return 0;
    }
    if (!stored.found)
        done = adjustProductStock(ProductID, marlString(), quantity);
    else if (stored.productId.equalsIgnoreCase(ProductID))
        done = adjustProductStock(ProductID, marlString(), storedQuantity(quantity - stored.quantity));
    else
        done = adjustProductStock(stored.productId, marlString(), -stored.quantity) &&
               adjustProductStock(ProductID, marlString(), quantity);
    if (!done || !transaction.commit()) {
        marluid = uidBefore;
        NativeID = nativeIdBefore;
        return RecordStore::failWithDatabaseError(errorText);
    }
    return 1;
}
