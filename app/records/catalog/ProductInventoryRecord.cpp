#include "ProductInventoryRecord.h"

#include "RecordOperations.h"
#include "RecordTransaction.h"
#include "StockAndBalance.h"
#include "StoredStockRow.h"

namespace {

using R = ProductInventoryRecord;

constexpr RecordColumn<R> kColumns[] = {
    textColumn(L"ProductID", 40, &R::ProductID),
    textColumn(L"PurchaseOrderID", 40, &R::PurchaseOrderID),
    textColumn(L"SupplierID", 40, &R::SupplierID),
    textColumn(L"SupplierInvoiceNo", 40, &R::SupplierInvoiceNo),
    textColumn(L"ShipmentDate", 10, &R::ShipmentDate),
    amountColumn(L"Cost", &R::Cost),
    amountColumn(L"Quantity", &R::Quantity),
};
constexpr RecordIndex kIndexes[] = {{L"ProductID"}, {L"SupplierID"}};
constexpr RecordTable<R> kTable{L"ProductInventory", kColumns, kIndexes};

} // namespace

ProductInventoryRecord::ProductInventoryRecord() {
    clear();
}

marlString ProductInventoryRecord::tableName() {
    return marlString(kTable.name);
}

int ProductInventoryRecord::columnWidth(const wchar_t* column) {
    return recordColumnWidth(kTable, column);
}

int ProductInventoryRecord::defineTable(IDatabase* database) {
    return defineRecordTable(database, kTable);
}

int ProductInventoryRecord::remove(const marlString& uid) {
    if (uid.isEmpty())
        return 0;
    RecordTransaction transaction(RecordStore::database());
    if (!transaction.isActive())
        return 0;
    StoredStockRow stored;
    marlString ignored;
    if (!lockStoredStockRow(kTable.name, L"Quantity", uid, stored, ignored))
        return 0;
    // The receipt takes back with it what it brought into stock.
    if (!RecordStore::removeRow(tableName(), uid) ||
        (stored.found && !adjustProductStock(stored.productId, marlString(), -stored.quantity)))
        return 0;
    return transaction.commit() ? 1 : 0;
}

int ProductInventoryRecord::clear() {
    // QuantityAsLoaded belongs to the stored row, not to the fields a clear resets.
    clearRecordColumns(*this, kTable);
    return 1;
}

int ProductInventoryRecord::readFrom(uint32_t recordsetId) {
    clear();
    readRecordColumns(*this, recordsetId, kTable);
    QuantityAsLoaded = Quantity;
    return 1;
}

int ProductInventoryRecord::loadByUid(const marlString& uid) {
    return loadRecordByUid(*this, kTable, uid);
}

int ProductInventoryRecord::save(marlString& errorText) {
    if (ProductID.length() == 0) {
        errorText = L"Product ID is not set";
        return 0;
    }
    RecordTransaction transaction(RecordStore::database());
    if (!transaction.isActive())
        return RecordStore::failWithDatabaseError(errorText);
    // What the stored row brought into stock, read inside the transaction rather than taken from
    // the record's copy.
    const bool inserting = marluid.length() == 0;
    ProductInventoryRecord stored;
    if (!inserting && !stored.loadByUid(marluid))
        return 0;
    const marlString uidBefore = marluid;
    const marlString nativeIdBefore = NativeID;
    if (!saveRecordRow(*this, errorText, kTable))
        return 0;
    int done = 0;
    if (inserting)
        done = adjustProductStock(ProductID, marlString(), Quantity);
    else if (stored.ProductID.equalsIgnoreCase(ProductID))
        done = adjustProductStock(ProductID, marlString(), Quantity - stored.Quantity);
    else
        done = adjustProductStock(stored.ProductID, marlString(), -stored.Quantity) &&
               adjustProductStock(ProductID, marlString(), Quantity);
    if (!done || !transaction.commit()) {
        marluid = uidBefore;
        NativeID = nativeIdBefore;
        return RecordStore::failWithDatabaseError(errorText);
    }
    QuantityAsLoaded = Quantity;
    return 1;
}
