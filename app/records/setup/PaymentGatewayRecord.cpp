#include "PaymentGatewayRecord.h"

#include "RecordOperations.h"

namespace {

using R = PaymentGatewayRecord;

constexpr RecordColumn<R> kColumns[] = {
    // The gateway a row was made for; an update keeps it.
    textColumn(L"Code", 80, &R::Code, kColumnInsertOnly),
    textColumn(L"AccessTokenId", 255, &R::AccessTokenId, kColumnEncrypted),
    textColumn(L"AccessPassword", 255, &R::AccessPassword, kColumnEncrypted),
    flagColumn(L"IsDefault", 1, &R::IsDefault),
    flagColumn(L"IsTestAccount", 1, &R::IsTestAccount),
};
constexpr RecordTable<R> kTable{L"PaymentGateway", kColumns, {}};

} // namespace

PaymentGatewayRecord::PaymentGatewayRecord() {
    clear();
}

marlString PaymentGatewayRecord::tableName() {
    return marlString(kTable.name);
}

int PaymentGatewayRecord::columnWidth(const wchar_t* column) {
    return recordColumnWidth(kTable, column);
}

int PaymentGatewayRecord::defineTable(IDatabase* database) {
    return defineRecordTable(database, kTable);
}

int PaymentGatewayRecord::clear() {
    clearRecordColumns(*this, kTable);
    return 1;
}

int PaymentGatewayRecord::readFrom(uint32_t recordsetId) {
    clear();
    readRecordColumns(*this, recordsetId, kTable);
    return 1;
}

int PaymentGatewayRecord::loadOrCreate() {
    return loadSingleRecord(*this, kTable, true);
}

int PaymentGatewayRecord::save(marlString& errorText) {
    if (Code.isEmpty()) {
        errorText = L"Payment gateway code is not set";
        return 0;
    }
    return saveRecordRow(*this, errorText, kTable);
}
