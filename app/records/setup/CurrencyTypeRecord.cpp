#include "CurrencyTypeRecord.h"

#include "RecordOperations.h"

namespace {

using R = CurrencyTypeRecord;

constexpr RecordColumn<R> kColumns[] = {
    definedOnlyColumn<R>(L"Name", 40),
    definedOnlyColumn<R>(L"Description", 80),
};
constexpr RecordTable<R> kTable{L"CurrencyType", kColumns, {}};

} // namespace

marlString CurrencyTypeRecord::tableName() {
    return marlString(kTable.name);
}

int CurrencyTypeRecord::defineTable(IDatabase* database) {
    return defineRecordTable(database, kTable);
}
