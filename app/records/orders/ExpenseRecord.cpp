#include "ExpenseRecord.h"

#include "RecordOperations.h"

namespace {

using R = ExpenseRecord;

constexpr RecordColumn<R> kColumns[] = {
    textColumn(L"PaidToID", 40, &R::PaidToID),           textColumn(L"PaidToName", 40, &R::PaidToName),
    textColumn(L"InvoiceNo", 40, &R::InvoiceNo),         textColumn(L"PaidByID", 40, &R::PaidByID),
    textColumn(L"PaymentType", 40, &R::PaymentType),     textColumn(L"PaymentDate", 10, &R::PaymentDate),
    textColumn(L"PaymentNumber", 25, &R::PaymentNumber), textColumn(L"Description", 50, &R::Description),
    amountColumn(L"PaymentAmount", &R::PaymentAmount),
};
constexpr RecordIndex kIndexes[] = {{L"PaidToID"}, {L"PaidToName"}, {L"InvoiceNo"}};
constexpr RecordTable<R> kTable{L"Expense", kColumns, kIndexes};

} // namespace

ExpenseRecord::ExpenseRecord() {
    clear();
}

marlString ExpenseRecord::tableName() {
    return marlString(kTable.name);
}

int ExpenseRecord::columnWidth(const wchar_t* column) {
    return recordColumnWidth(kTable, column);
}

int ExpenseRecord::defineTable(IDatabase* database) {
    return defineRecordTable(database, kTable);
}

int ExpenseRecord::remove(const marlString& uid) {
    return RecordStore::removeRow(tableName(), uid);
}

int ExpenseRecord::clear() {
    clearRecordColumns(*this, kTable);
    return 1;
}

int ExpenseRecord::readFrom(uint32_t recordsetId) {
    clear();
    readRecordColumns(*this, recordsetId, kTable);
    return 1;
}

int ExpenseRecord::loadByUid(const marlString& uid) {
    return loadRecordByUid(*this, kTable, uid);
}

int ExpenseRecord::save(marlString& errorText) {
    if (PaymentType.isEmpty()) {
        errorText = L"Payment type is not set";
        return 0;
    }
    if (!(PaymentAmount > 0.0)) {
        errorText = L"Payment amount is not set";
        return 0;
    }
    return saveRecordRow(*this, errorText, kTable);
}
