#include "CommissionsPaymentRecord.h"

#include "RecordOperations.h"

namespace {

using R = CommissionsPaymentRecord;

constexpr RecordColumn<R> kColumns[] = {
    textColumn(L"PaymentDate", 10, &R::PaymentDate),
    textColumn(L"PaidByEmployeeID", 40, &R::PaidByEmployeeID),
    textColumn(L"ReferenceNumber", 40, &R::ReferenceNumber),
    textColumn(L"Note", 100, &R::Note),
    amountColumn(L"PaymentAmount", &R::PaymentAmount),
};
constexpr RecordTable<R> kTable{L"CommissionsPayment", kColumns, {}};

} // namespace

CommissionsPaymentRecord::CommissionsPaymentRecord() {
    clear();
}

marlString CommissionsPaymentRecord::tableName() {
    return marlString(kTable.name);
}

int CommissionsPaymentRecord::columnWidth(const wchar_t* column) {
    return recordColumnWidth(kTable, column);
}

int CommissionsPaymentRecord::defineTable(IDatabase* database) {
    return defineRecordTable(database, kTable);
}

int CommissionsPaymentRecord::remove(const marlString& uid) {
    return RecordStore::removeRow(tableName(), uid);
}

int CommissionsPaymentRecord::clear() {
    clearRecordColumns(*this, kTable);
    return 1;
}

int CommissionsPaymentRecord::readFrom(uint32_t recordsetId) {
    clear();
    readRecordColumns(*this, recordsetId, kTable);
    return 1;
}

int CommissionsPaymentRecord::loadByUid(const marlString& uid) {
    return loadRecordByUid(*this, kTable, uid);
}

int CommissionsPaymentRecord::save(marlString& errorText) {
    if (PaymentDate.length() == 0) {
        errorText = L"Payment Date is not set";
        return 0;
    }
    if (!(PaymentAmount > 0.01)) {
        errorText = L"Payment Amount must be greater than zero";
        return 0;
    }
    return saveRecordRow(*this, errorText, kTable);
}
