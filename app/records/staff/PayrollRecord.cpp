#include "PayrollRecord.h"

#include "RecordOperations.h"

namespace {

using R = PayrollRecord;

constexpr RecordColumn<R> kColumns[] = {
    textColumn(L"EmployeeID", 40, &R::EmployeeID),
    textColumn(L"PaymentDate", 10, &R::PaymentDate),
    textColumn(L"ReferenceNumber", 30, &R::ReferenceNumber),
    amountColumn(L"GrossPay", &R::GrossPay),
    amountColumn(L"NetPay", &R::NetPay),
    textColumn(L"Deduction1Name", 30, &R::Deduction1Name),
    amountColumn(L"Deduction1Amount", &R::Deduction1Amount),
    textColumn(L"Deduction2Name", 30, &R::Deduction2Name),
    amountColumn(L"Deduction2Amount", &R::Deduction2Amount),
    textColumn(L"Deduction3Name", 30, &R::Deduction3Name),
    amountColumn(L"Deduction3Amount", &R::Deduction3Amount),
    textColumn(L"Deduction4Name", 30, &R::Deduction4Name),
    amountColumn(L"Deduction4Amount", &R::Deduction4Amount),
    textColumn(L"Deduction5Name", 30, &R::Deduction5Name),
    amountColumn(L"Deduction5Amount", &R::Deduction5Amount),
    textColumn(L"Deduction6Name", 30, &R::Deduction6Name),
    amountColumn(L"Deduction6Amount", &R::Deduction6Amount),
    textColumn(L"Deduction7Name", 30, &R::Deduction7Name),
    amountColumn(L"Deduction7Amount", &R::Deduction7Amount),
    textColumn(L"Deduction8Name", 30, &R::Deduction8Name),
    amountColumn(L"Deduction8Amount", &R::Deduction8Amount),
    textColumn(L"Deduction9Name", 30, &R::Deduction9Name),
    amountColumn(L"Deduction9Amount", &R::Deduction9Amount),
};
constexpr RecordIndex kIndexes[] = {{L"PaymentDate"}, {L"EmployeeID"}, {L"ReferenceNumber"}};
constexpr RecordTable<R> kTable{L"PayrollRecord", kColumns, kIndexes};

} // namespace

PayrollRecord::PayrollRecord() {
    clear();
}

marlString PayrollRecord::tableName() {
    return marlString(kTable.name);
}

int PayrollRecord::columnWidth(const wchar_t* column) {
    return recordColumnWidth(kTable, column);
}

int PayrollRecord::defineTable(IDatabase* database) {
    return defineRecordTable(database, kTable);
}

int PayrollRecord::remove(const marlString& uid) {
    return RecordStore::removeRow(tableName(), uid);
}

int PayrollRecord::clear() {
    clearRecordColumns(*this, kTable);
    return 1;
}

int PayrollRecord::readFrom(uint32_t recordsetId) {
    clear();
    readRecordColumns(*this, recordsetId, kTable);
    return 1;
}

int PayrollRecord::loadByUid(const marlString& uid) {
    return loadRecordByUid(*this, kTable, uid);
}

int PayrollRecord::save(marlString& errorText) {
    // Not trimmed: an id of blanks is stored as it is.
    if (EmployeeID.isEmpty()) {
        errorText = L"EmployeeID is not set";
        return 0;
    }
    return saveRecordRow(*this, errorText, kTable);
}
