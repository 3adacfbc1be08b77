#include "TaxPaymentRecord.h"

#include "RecordOperations.h"

namespace {

using R = TaxPaymentRecord;

constexpr RecordColumn<R> kColumns[] = {
    textColumn(L"PaymentDate", 10, &R::PaymentDate),
    textColumn(L"TaxType_1_2_or3", 2, &R::TaxType_1_2_or3),
    textColumn(L"PaidByEmployeeID", 40, &R::PaidByEmployeeID),
    textColumn(L"ReferenceNumber", 40, &R::ReferenceNumber),
    textColumn(L"Note", 100, &R::Note),
    amountColumn(L"PaymentAmount", &R::PaymentAmount),
};
constexpr RecordTable<R> kTable{L"TaxPayment", kColumns, {}};

} // namespace

TaxPaymentRecord::TaxPaymentRecord() {
    clear();
}

marlString TaxPaymentRecord::tableName() {
    return marlString(kTable.name);
}

int TaxPaymentRecord::columnWidth(const wchar_t* column) {
    return recordColumnWidth(kTable, column);
}

int TaxPaymentRecord::defineTable(IDatabase* database) {
    return defineRecordTable(database, kTable);
}

int TaxPaymentRecord::remove(const marlString& uid) {
    return RecordStore::removeRow(tableName(), uid);
}

int TaxPaymentRecord::clear() {
    clearRecordColumns(*this, kTable);
    return 1;
}

int TaxPaymentRecord::readFrom(uint32_t recordsetId) {
    clear();
    readRecordColumns(*this, recordsetId, kTable);
    return 1;
}

int TaxPaymentRecord::loadByUid(const marlString& uid) {
    return loadRecordByUid(*this, kTable, uid);
}

int TaxPaymentRecord::save(marlString& errorText) {
    if (PaymentDate.length() == 0) {
        errorText = L"Payment Date is not set";
        return 0;
    }
    const long taxType = TaxType_1_2_or3.toLong();
    if (taxType < 1 || taxType > 3) {
        errorText = L"Tax Type must be set to a value of 1, 2, or 3";
        return 0;
    }
    if (!(PaymentAmount > 0.01)) {
        errorText = L"Payment Amount must be greater than zero";
        return 0;
    }
    return saveRecordRow(*this, errorText, kTable);
}
