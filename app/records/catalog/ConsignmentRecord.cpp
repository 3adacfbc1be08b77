#include "ConsignmentRecord.h"

#include "RecordOperations.h"

namespace {

using R = ConsignmentRecord;

constexpr RecordColumn<R> kColumns[] = {
    textColumn(L"ProductID", 40, &R::ProductID),
    textColumn(L"SerialNumber", 30, &R::SerialNumber),
    textColumn(L"OwnerName", 50, &R::OwnerName),
    textColumn(L"OwnerIdentification", 40, &R::OwnerIdentification),
    amountColumn(L"MinimumSellingPrice", &R::MinimumSellingPrice),
};
constexpr RecordIndex kIndexes[] = {{L"ProductID"}, {L"SerialNumber"}, {L"OwnerName"}};
constexpr RecordTable<R> kTable{L"Consignment", kColumns, kIndexes};

} // namespace

ConsignmentRecord::ConsignmentRecord() {
    clear();
}

marlString ConsignmentRecord::tableName() {
    return marlString(kTable.name);
}

int ConsignmentRecord::columnWidth(const wchar_t* column) {
    return recordColumnWidth(kTable, column);
}

int ConsignmentRecord::defineTable(IDatabase* database) {
    return defineRecordTable(database, kTable);
}

int ConsignmentRecord::remove(const marlString& uid) {
    return RecordStore::removeRow(tableName(), uid);
}

int ConsignmentRecord::clear() {
    clearRecordColumns(*this, kTable);
    return 1;
}

int ConsignmentRecord::readFrom(uint32_t recordsetId) {
    clear();
    readRecordColumns(*this, recordsetId, kTable);
    return 1;
}

int ConsignmentRecord::loadByProductId(const marlString& productId) {
    return loadRecordWhere(*this, kTable, {ColumnValuePair(marlString(L"ProductID"), productId)});
}

int ConsignmentRecord::loadByProductAndSerial(const marlString& productId, const marlString& serialNumber) {
    return loadRecordWhere(*this, kTable,
                           {ColumnValuePair(marlString(L"ProductID"), productId),
                            ColumnValuePair(marlString(L"SerialNumber"), serialNumber)});
}

int ConsignmentRecord::save(marlString& errorText) {
    if (ProductID.length() == 0) {
        errorText = L"Product ID is not set";
        return 0;
    }
    if (OwnerName.length() == 0) {
        errorText = L"Owner Name is not set";
        return 0;
    }
    ConsignmentRecord other;
    const int found = SerialNumber.length() != 0 ? other.loadByProductAndSerial(ProductID, SerialNumber)
                                                 : other.loadByProductId(ProductID);
    if (found && !other.marluid.equalsIgnoreCase(marluid)) {
        errorText = L"The specified Product is already on consignment";
        return 0;
    }
    return saveRecordRow(*this, errorText, kTable);
}
