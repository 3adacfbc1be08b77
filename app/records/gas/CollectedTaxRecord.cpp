#include "CollectedTaxRecord.h"

#include "JournalRowSave.h"

namespace {

using R = CollectedTaxRecord;

constexpr RecordColumn<R> kColumns[] = {
    textColumn(L"TransactionID", 40, &R::TransactionID),
    textColumn(L"CashierID", 40, &R::CashierID),
    textColumn(L"RegisterID", 40, &R::RegisterID),
    textColumn(L"TaxID", 30, &R::TaxID),
    textColumn(L"EntryDate", 10, &R::EntryDate),
    textColumn(L"EventDate", 10, &R::EventDate),
    textColumn(L"EventTime", 10, &R::EventTime),
    amountColumn(L"TaxableAmount", &R::TaxableAmount),
    amountColumn(L"CollectedTaxAmount", &R::CollectedTaxAmount),
};
constexpr RecordIndex kIndexes[] = {{L"EntryDate"}, {L"EventDate", false, L"EventTime"}};
constexpr RecordTable<R> kTable{L"CollectedTax", kColumns, kIndexes};

} // namespace

CollectedTaxRecord::CollectedTaxRecord() {
    clear();
}

marlString CollectedTaxRecord::tableName() {
    return marlString(kTable.name);
}

int CollectedTaxRecord::columnWidth(const wchar_t* column) {
    return recordColumnWidth(kTable, column);
}

int CollectedTaxRecord::defineTable(IDatabase* database) {
    return defineRecordTable(database, kTable);
}

int CollectedTaxRecord::remove(const marlString& uid) {
    return RecordStore::removeRow(tableName(), uid);
}

int CollectedTaxRecord::clear() {
    clearRecordColumns(*this, kTable);
    return 1;
}

int CollectedTaxRecord::readFrom(uint32_t recordsetId) {
    clear();
    readRecordColumns(*this, recordsetId, kTable);
    return 1;
}

int CollectedTaxRecord::loadByUid(const marlString& uid) {
    return loadRecordByUid(*this, kTable, uid);
}

// An empty TaxID is accepted.
int CollectedTaxRecord::save(marlString& errorText, int& rowExisted) {
    if (!checkJournalEntryDate(EntryDate, errorText))
        return 0;
    return saveJournalRow(
        *this, errorText, rowExisted, kTable,
        {L"EventDate", L"EventTime", L"CashierID", L"RegisterID", L"TransactionID", L"TaxID"});
}
