#include "ProductCostingRecord.h"

#include "RecordOperations.h"

namespace {

using R = ProductCostingRecord;

constexpr RecordColumn<R> kColumns[] = {
    textColumn(L"ProductID", 40, &R::ProductID),
    textColumn(L"Description", 80, &R::Description),
    amountColumn(L"Quantity", &R::Quantity),
    amountColumn(L"Cost", &R::Cost),
};
constexpr RecordIndex kIndexes[] = {{L"ProductID"}};
constexpr RecordTable<R> kTable{L"ProductCosting", kColumns, kIndexes};

} // namespace

ProductCostingRecord::ProductCostingRecord() {
    clear();
}

marlString ProductCostingRecord::tableName() {
    return marlString(kTable.name);
}

int ProductCostingRecord::columnWidth(const wchar_t* column) {
    return recordColumnWidth(kTable, column);
}

int ProductCostingRecord::defineTable(IDatabase* database) {
    return defineRecordTable(database, kTable);
}

int ProductCostingRecord::remove(const marlString& uid) {
    return RecordStore::removeRow(tableName(), uid);
}

int ProductCostingRecord::clear() {
    clearRecordColumns(*this, kTable);
    return 1;
}

int ProductCostingRecord::readFrom(uint32_t recordsetId) {
    clear();
    readRecordColumns(*this, recordsetId, kTable);
    return 1;
}

int ProductCostingRecord::loadByProductAndDescription(const marlString& productId,
                                                      const marlString& description) {
    return loadRecordWhere(*this, kTable,
                           {ColumnValuePair(marlString(L"ProductID"), productId),
                            ColumnValuePair(marlString(L"Description"), description)});
}

int ProductCostingRecord::save(marlString& errorText) {
    if (ProductID.length() == 0) {
        errorText = L"ProductID is not set";
        return 0;
    }
    if (Description.length() == 0) {
        errorText = L"Description is not set";
        return 0;
    }
    if (!(Quantity > 0.01)) {
        errorText = L"Quantity is not set";
        return 0;
    }
    ProductCostingRecord other;
    if (other.loadByProductAndDescription(ProductID, Description) &&
        !other.marluid.equalsIgnoreCase(marluid)) {
        errorText = L"This description already exists for this product";
        return 0;
    }
    return saveRecordRow(*this, errorText, kTable);
}
