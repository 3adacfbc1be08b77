#include "AirtimePaymentRecord.h"

#include "RecordOperations.h"

namespace {

using R = AirtimePaymentRecord;

constexpr RecordColumn<R> kColumns[] = {
    textColumn(L"CarrierID", 40, &R::CarrierID),
    textColumn(L"CustomerID", 40, &R::CustomerID),
    textColumn(L"EmployeeID", 40, &R::EmployeeID),
    textColumn(L"IMEI", 30, &R::IMEI),
    textColumn(L"Telephone", 20, &R::Telephone),
    textColumn(L"Description", 60, &R::Description),
    textColumn(L"ReferenceNumber", 40, &R::ReferenceNumber),
    textColumn(L"EntryDate", 10, &R::EntryDate),
    amountColumn(L"PaymentAmount", &R::PaymentAmount),
};
constexpr RecordIndex kIndexes[] = {
    {L"CarrierID"}, {L"CustomerID"}, {L"IMEI"}, {L"Telephone"}, {L"ReferenceNumber"},
};
constexpr RecordTable<R> kTable{L"AirtimePayment", kColumns, kIndexes};

} // namespace

AirtimePaymentRecord::AirtimePaymentRecord() {
    clear();
}

marlString AirtimePaymentRecord::tableName() {
    return marlString(kTable.name);
}

int AirtimePaymentRecord::columnWidth(const wchar_t* column) {
    return recordColumnWidth(kTable, column);
}

int AirtimePaymentRecord::defineTable(IDatabase* database) {
    return defineRecordTable(database, kTable);
}

int AirtimePaymentRecord::clear() {
    clearRecordColumns(*this, kTable);
    return 1;
}

int AirtimePaymentRecord::readFrom(uint32_t recordsetId) {
    clear();
    readRecordColumns(*this, recordsetId, kTable);
    return 1;
}

int AirtimePaymentRecord::loadByUid(const marlString& uid) {
    return loadRecordByUid(*this, kTable, uid);
}

int AirtimePaymentRecord::loadByNativeId(const marlString& nativeId) {
    return loadRecordWhere(*this, kTable, {ColumnValuePair(marlString(L"NativeID"), nativeId)});
}

int AirtimePaymentRecord::save(marlString& errorText) {
    if (CarrierID.length() == 0) {
        errorText = L"Carrier ID is not set";
        return 0;
    }
    if (CustomerID.trim().length() == 0) {
        errorText = L"Customer ID is not set";
        return 0;
    }
    if (EmployeeID.trim().length() == 0) {
        errorText = L"Employee ID is not set";
        return 0;
    }
    if (IMEI.trim().length() == 0) {
        errorText = L"IMEI is not set";
        return 0;
    }
    if (Telephone.trim().length() == 0) {
        errorText = L"Telephone number is not set";
        return 0;
    }
    if (PaymentAmount < 1.0) {
        errorText = L"Invalid payment amount";
        return 0;
    }
    return saveRecordRow(*this, errorText, kTable);
}
