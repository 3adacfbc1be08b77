#include "InventoryAdjustmentRecord.h"

#include <cmath>

#include "FiveStringAmountRecord.h"
#include "ReadOnlyCursor.h"
#include "RecordOperations.h"
#include "RecordTransaction.h"
#include "SqlParameters.h"
#include "StockAndBalance.h"
#include "marlDatabase.h"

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

// What a stored adjustment put into stock.
struct StoredAdjustment {
    bool found = false;
    marlString productId;
    double quantity = 0.0;
};

// Reads the stored row under its write lock (a server's row lock; a SQLite writer holds the file
// already), so that what it is taken back by is what the row holds when the save runs. False when
// the read failed; the database's reason goes to errorText.
bool lockStoredAdjustment(const marlString& uid, StoredAdjustment& stored, marlString& errorText) {
    marlDatabase* db = RecordStore::sqlDatabase();
    if (db == nullptr) {
        errorText = L"No database is open.";
        return false;
    }
    SqlParameters values;
    values.addText(uid);
    ReadOnlyCursor cursor;
    if (!RecordStore::runQuery(
            cursor,
            db->lockingSelectByUid(marlString(L"ProductID, AdjustmentQuantity"), marlString(kTable.name)),
            values, &errorText))
        return false;
    stored.found = cursor.moveNext() != 0;
    if (stored.found) {
        stored.productId = cursor.getColumnValue(L"ProductID");
        stored.quantity = cursor.getColumnValue(L"AdjustmentQuantity").toDouble(-1);
    }
    const bool failed = cursor.hasFailed();
    if (failed)
        errorText = cursor.getLastError();
    cursor.close();
    return !failed;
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
    StoredAdjustment stored;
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
    StoredAdjustment stored;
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
