#include "ProductInventoryRecord.h"

#include "ProductPartRecord.h"
#include "ProductRecord.h"
#include "RecordOperations.h"
#include "RecordTransaction.h"
#include "SqlParameters.h"
#include "StockAndBalance.h"

#include <cmath>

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
    textColumn(L"SerialNumber", 30, &R::SerialNumber),
};
constexpr RecordIndex kIndexes[] = {{L"ProductID"}, {L"SupplierID"}};
constexpr RecordTable<R> kTable{L"ProductInventory", kColumns, kIndexes};

// The further stored columns that a correction reads under the row's lock.
constexpr int kStoredOrder = 0;
constexpr int kStoredSerial = 1;

// The receipt's stored row held for the caller's transaction and read under the hold, with the
// further columns above; false with the reason when it cannot be read or is no longer on file.
bool lockStoredReceipt(const marlString& uid, StoredStockRow& stored, marlString& errorText) {
    if (!lockStoredStockRow(kTable.name, L"Quantity", uid, stored, errorText,
                            {L"PurchaseOrderID", L"SerialNumber"}))
        return false;
    if (!stored.found) {
        errorText = L"The receipt is no longer on file";
        return false;
    }
    return true;
}

constexpr const wchar_t* kUnitQuantityText =
    L"The quantity received of a product kept by unit is its count of serial numbers: delete the "
    L"receipt of a unit that was not received";

bool keptByUnit(const marlString& productId) {
    ProductRecord product;
    return !productId.isEmpty() && product.loadByUid(productId) && product.keepsStockByUnit();
}

bool sameQuantity(double a, double b) {
    return std::fabs(a - b) < 1e-9;
}

// The unit that a receipt brought goes out with it, while it is still in stock; one sold, rented
// or put aside since stays, and so does its receipt. A unit deleted since is gone already.
bool takeBackReceivedUnit(const marlString& productId, const marlString& serialNumber,
                          marlString& errorText) {
    if (serialNumber.isEmpty())
        return true;
    ProductPartRecord unit;
    switch (ProductPartRecord::takeOutBySerial(productId, serialNumber, unit)) {
    case ProductPartRecord::TakeOut::Taken:
        return ProductPartRecord::deactivate(unit.marluid) != 0;
    case ProductPartRecord::TakeOut::NotFound:
        return true;
    case ProductPartRecord::TakeOut::NotInStock:
        errorText = L"The unit " + serialNumber + L" is no longer in stock, so its receipt cannot be deleted";
        return false;
    case ProductPartRecord::TakeOut::Failed:
        break;
    }
    return false;
}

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
    marlString ignored;
    return removeReceipt(uid, ignored);
}

int ProductInventoryRecord::removeReceipt(const marlString& uid, marlString& errorText,
                                          StoredStockRow* removed) {
    if (uid.isEmpty())
        return 0;
    RecordTransaction transaction(RecordStore::database());
    if (!transaction.isActive())
        return 0;
    StoredStockRow stored;
    marlString ignored;
    if (!lockStoredStockRow(kTable.name, L"Quantity", uid, stored, ignored,
                            {L"PurchaseOrderID", L"SerialNumber"}))
        return 0;
    // The receipt takes back with it what it brought into stock: its count, or its unit.
    if (stored.found && !takeBackReceivedUnit(stored.productId, stored.others[kStoredSerial], errorText))
        return 0;
    if (!RecordStore::removeRow(tableName(), uid) ||
        (stored.found && !adjustProductStock(stored.productId, marlString(), -stored.quantity)))
        return 0;
    if (!transaction.commit())
        return 0;
    if (removed != nullptr)
        *removed = stored;
    return 1;
}

int ProductInventoryRecord::changeQuantity(const marlString& uid, double quantity, marlString& errorText,
                                           StoredStockRow* before) {
    if (uid.isEmpty())
        return 0;
    RecordTransaction transaction(RecordStore::database());
    if (!transaction.isActive())
        return RecordStore::failWithDatabaseError(errorText);
    StoredStockRow stored;
    if (!lockStoredReceipt(uid, stored, errorText))
        return 0;
    if (!stored.others[kStoredSerial].isEmpty() || keptByUnit(stored.productId)) {
        errorText = kUnitQuantityText;
        return 0;
    }
    SqlParameters values;
    values.addNumber(quantity);
    values.addText(uid);
    if (!RecordStore::executeWithValues(L"UPDATE ProductInventory SET Quantity=? WHERE marluid=?", values) ||
        !adjustProductStock(stored.productId, marlString(), quantity - stored.quantity) ||
        !transaction.commit())
        return RecordStore::failWithDatabaseError(errorText);
    if (before != nullptr)
        *before = stored;
    return 1;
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
    // What the stored row brought into stock, read under its lock rather than taken from the
    // record's copy.
    const bool inserting = marluid.length() == 0;
    StoredStockRow stored;
    if (!inserting) {
        if (!lockStoredReceipt(marluid, stored, errorText))
            return 0;
    }
    const bool byUnit = keptByUnit(ProductID);
    if (inserting && !byUnit)
        SerialNumber = marlString();
    if (inserting && byUnit) {
        SerialNumber = SerialNumber.trim();
        if (SerialNumber.isEmpty()) {
            errorText = L"The serial number of each unit received must be entered";
            return 0;
        }
        if (!sameQuantity(Quantity, 1)) {
            errorText = kUnitQuantityText;
            return 0;
        }
        // The unit itself, refused when any product has that serial number already.
        ProductPartRecord unit;
        unit.ProductID = ProductID;
        unit.SerialNumber = SerialNumber;
        if (!unit.save(errorText))
            return 0;
    }
    // A stored receipt of a unit keeps its product, its unit and its one.
    if (!inserting) {
        const marlString& storedSerial = stored.others[kStoredSerial];
        const bool unitReceipt = byUnit || !storedSerial.isEmpty() || keptByUnit(stored.productId);
        if (unitReceipt &&
            (!stored.productId.equalsIgnoreCase(ProductID) || !sameQuantity(stored.quantity, Quantity) ||
             !storedSerial.equalsIgnoreCase(SerialNumber))) {
            errorText = kUnitQuantityText;
            return 0;
        }
        if (!unitReceipt)
            SerialNumber = marlString();
    }
    const marlString uidBefore = marluid;
    const marlString nativeIdBefore = NativeID;
    if (!saveRecordRow(*this, errorText, kTable))
        return 0;
    int done = 0;
    if (inserting)
        done = adjustProductStock(ProductID, marlString(), Quantity);
    else if (stored.productId.equalsIgnoreCase(ProductID))
        done = adjustProductStock(ProductID, marlString(), Quantity - stored.quantity);
    else
        done = adjustProductStock(stored.productId, marlString(), -stored.quantity) &&
               adjustProductStock(ProductID, marlString(), Quantity);
    if (!done || !transaction.commit()) {
        marluid = uidBefore;
        NativeID = nativeIdBefore;
        return RecordStore::failWithDatabaseError(errorText);
    }
    QuantityAsLoaded = Quantity;
    return 1;
}
