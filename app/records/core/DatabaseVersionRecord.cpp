#include "DatabaseVersionRecord.h"

#include "RecordOperations.h"

namespace {

using R = DatabaseVersionRecord;

constexpr RecordColumn<R> kColumns[] = {definedOnlyColumn<R>(L"VersionNo", 20)};
constexpr RecordTable<R> kTable{L"DatabaseVersion", kColumns, {}};

} // namespace

marlString DatabaseVersionRecord::tableName() {
    return marlString(kTable.name);
}

int DatabaseVersionRecord::defineTable(IDatabase* database) {
    return defineRecordTable(database, kTable);
}
