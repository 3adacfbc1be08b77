#include "ProductComboItemRecord.h"

#include "RecordOperations.h"

namespace {

using R = ProductComboItemRecord;

constexpr RecordColumn<R> kColumns[] = {
    definedOnlyColumn<R>(L"ProductID", 40),
    definedOnlyColumn<R>(L"SubProductID", 40),
    definedOnlyDecimalColumn<R>(L"Quantity"),
};
constexpr RecordTable<R> kTable{L"ProductComboItem", kColumns, {}};

} // namespace

marlString ProductComboItemRecord::tableName() {
    return marlString(kTable.name);
}

int ProductComboItemRecord::defineTable(IDatabase* database) {
    return defineRecordTable(database, kTable);
}
