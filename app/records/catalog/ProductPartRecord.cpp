#include "ProductPartRecord.h"

#include "ReadOnlyCursor.h"
#include "RecordOperations.h"
#include "SqlParameters.h"
#include "marlDatabase.h"

namespace {

using R = ProductPartRecord;

constexpr RecordColumn<R> kColumns[] = {
    textColumn(L"ProductID", 40, &R::ProductID),
    textColumn(L"SerialNumber", 30, &R::SerialNumber),
    // Sales, returns and rentals of other stations move it; a save of the unit must not put back
    // the flag it loaded.
    flagColumn(L"IsInStock", 1, &R::IsInStock, kColumnInsertOnly),
    flagColumn(L"IsConsignment", 1, &R::IsConsignment),
    textColumn(L"RentalStartDateTime", 20, &R::RentalStartDateTime),
    textColumn(L"RentalLastReturnDateTime", 20, &R::RentalLastReturnDateTime),
    textColumn(L"RentedByCustomerID", 40, &R::RentedByCustomerID),
};
constexpr RecordIndex kIndexes[] = {{L"ProductID"}, {L"SerialNumber"}};
constexpr RecordTable<R> kTable{L"ProductPart", kColumns, kIndexes};

} // namespace

ProductPartRecord::ProductPartRecord() {
    clear();
}

marlString ProductPartRecord::tableName() {
    return marlString(kTable.name);
}

int ProductPartRecord::columnWidth(const wchar_t* column) {
    return recordColumnWidth(kTable, column);
}

int ProductPartRecord::defineTable(IDatabase* database) {
    if (!defineRecordTable(database, kTable))
        return 0;
    // The rental counter's customer card lists the units out with a customer.
    defineCaseFreeIndex(database, kTable.name, L"RentedByCustomerID");
    return 1;
}

int ProductPartRecord::deactivate(const marlString& uid) {
    return RecordStore::deactivateRow(tableName(), uid);
}

int ProductPartRecord::markInStock(const marlString& uid, bool inStock) {
    if (uid.isEmpty())
        return 0;
    SqlParameters values;
    values.addText(marlString(inStock ? L"Y" : L"N"));
    values.addText(uid);
    return RecordStore::executeWithValues(L"UPDATE ProductPart SET IsInStock=? WHERE marluid=?", values);
}

ProductPartRecord::TakeOut ProductPartRecord::takeOutOfStock(const marlString& uid) {
    marlDatabase* db = RecordStore::sqlDatabase();
    if (db == nullptr || uid.isEmpty())
        return TakeOut::Failed;
    SqlParameters key;
    key.addText(uid);
    // A locking read sees what other stations committed, whatever this transaction read before.
    ReadOnlyCursor cursor;
    if (!db->runQuery(cursor, db->lockingSelectByUid(marlString(L"IsInStock"), tableName()), key))
        return TakeOut::Failed;
    const bool found = cursor.moveNext();
    marlString flag = found ? cursor.getColumnValueAt(0) : marlString();
    const bool failed = cursor.hasFailed();
    cursor.close();
    if (failed || !found)
        return TakeOut::Failed;
    // An empty flag counts as in stock, as the unit picker lists it.
    if (flag.trim().equalsIgnoreCaseChars(L"N"))
        return TakeOut::NotInStock;
    return markInStock(uid, false) ? TakeOut::Taken : TakeOut::Failed;
}

ProductPartRecord::TakeOut ProductPartRecord::takeOutBySerial(const marlString& productId,
                                                              const marlString& serialNumber,
                                                              ProductPartRecord& unit) {
    switch (unit.findByProductAndSerial(productId, serialNumber)) {
    case RecordLookup::Found:
        return takeOutOfStock(unit.marluid);
    case RecordLookup::NotFound:
        return TakeOut::NotFound;
    case RecordLookup::Failed:
        break;
    }
    return TakeOut::Failed;
}

marlString ProductPartRecord::notInStockText(const marlString& serialNumber, const marlString& productName) {
    return L"The unit [" + serialNumber + L"] of [" + productName + L"] is no longer in stock";
}

int ProductPartRecord::clear() {
    clearRecordColumns(*this, kTable);
    IsInStock = true;
    return 1;
}

int ProductPartRecord::readFrom(uint32_t recordsetId) {
    clear();
    readRecordColumns(*this, recordsetId, kTable);
    return 1;
}

int ProductPartRecord::loadByUid(const marlString& uid) {
    return loadRecordByUid(*this, kTable, uid);
}

int ProductPartRecord::loadBySerialNumber(const marlString& serialNumber) {
    return findBySerialNumber(serialNumber) == RecordLookup::Found ? 1 : 0;
}

int ProductPartRecord::loadByProductAndSerial(const marlString& productId, const marlString& serialNumber) {
    return findByProductAndSerial(productId, serialNumber) == RecordLookup::Found ? 1 : 0;
}

RecordLookup ProductPartRecord::findByProductAndSerial(const marlString& productId,
                                                       const marlString& serialNumber) {
    clear();
    RecordsetHandle recordset(RecordStore::database());
    const RecordLookup lookup =
        RecordStore::openNewestMatching(recordset, tableName(), kTable.scope,
                                        {ColumnValuePair(marlString(L"ProductID"), productId),
                                         ColumnValuePair(marlString(L"SerialNumber"), serialNumber)});
    if (lookup == RecordLookup::Found)
        readFrom(recordset.id());
    return lookup;
}

RecordLookup ProductPartRecord::findBySerialNumber(const marlString& serialNumber) {
    clear();
    RecordsetHandle recordset(RecordStore::database());
    const RecordLookup lookup = RecordStore::openNewestMatching(
        recordset, tableName(), kTable.scope, {ColumnValuePair(marlString(L"SerialNumber"), serialNumber)});
    if (lookup == RecordLookup::Found)
        readFrom(recordset.id());
    return lookup;
}

int ProductPartRecord::save(marlString& errorText) {
    if (SerialNumber.length() == 0) {
        errorText = L"SerialNumber is not set";
        return 0;
    }
    if (ProductID.length() == 0) {
        errorText = L"Product ID is not set";
        return 0;
    }
    // The newest unit of the number answers both: of another product it refuses the number, and
    // of this one it is the newest of this product's units with it too.
    ProductPartRecord other;
    if (other.loadBySerialNumber(SerialNumber)) {
        if (!other.ProductID.equalsIgnoreCase(ProductID)) {
            errorText = L"This Serial Number is assigned to another product";
            return 0;
        }
        if (!other.marluid.equalsIgnoreCase(marluid)) {
            errorText = L"This Serial Number already exists for this product";
            return 0;
        }
    }
    if (RecordStore::refuseDuplicateInsert(marluid, tableName(), {L"ProductID", L"SerialNumber"},
                                           {ProductID, SerialNumber}, errorText))
        return 0;
    return saveRecordRow(*this, errorText, kTable);
}

ProductPartRecord::PutBack ProductPartRecord::putBackInStock(const marlString& uid) {
    marlDatabase* db = RecordStore::sqlDatabase();
    if (db == nullptr || uid.isEmpty())
        return PutBack::Failed;
    SqlParameters key;
    key.addText(uid);
    // Read under the lock: what the screen listed as sold may have come back by another till.
    ReadOnlyCursor cursor;
    if (!db->runQuery(cursor, db->lockingSelectByUid(marlString(L"IsInStock"), tableName()), key))
        return PutBack::Failed;
    const bool found = cursor.moveNext();
    marlString flag = found ? cursor.getColumnValueAt(0) : marlString();
    const bool failed = cursor.hasFailed();
    cursor.close();
    if (failed || !found)
        return PutBack::Failed;
    // Only "N" is out of stock: an empty flag is in stock, as the unit picker lists it.
    if (!flag.trim().equalsIgnoreCaseChars(L"N"))
        return PutBack::InStock;
    return markInStock(uid, true) ? PutBack::Returned : PutBack::Failed;
}

ProductPartRecord::PutBack ProductPartRecord::putBackBySerial(const marlString& productId,
                                                              const marlString& serialNumber) {
    ProductPartRecord unit;
    switch (unit.findByProductAndSerial(productId, serialNumber)) {
    case RecordLookup::Found:
        return putBackInStock(unit.marluid);
    case RecordLookup::NotFound:
        return PutBack::NotFound;
    case RecordLookup::Failed:
        break;
    }
    return PutBack::Failed;
}

marlString ProductPartRecord::inStockAlreadyText(const marlString& serialNumber,
                                                 const marlString& productName) {
    return L"The unit [" + serialNumber + L"] of [" + productName + L"] is in stock already";
}

marlString ProductPartRecord::unknownUnitText(const marlString& serialNumber, const marlString& productName) {
    return L"[" + productName + L"] has no unit [" + serialNumber + L"]";
}
