/*
 * Stores the payments of sales, each journal event once. The column table kTable describes the row
 * for definition, clearing, reading and writing. Saving requires a tender name and an
 * eight-character business day, then leaves the choice between update, insert and "already stored"
 * to saveJournalRow.
 */
#include "TenderInfoRecord.h"

#include "JournalRowSave.h"

namespace {

using R = TenderInfoRecord;

// AccountNumber is the one column flagged as encrypted, so code that reads the table directly
// meets the cipher form, not the number.
constexpr RecordColumn<R> kColumns[] = {
    textColumn(L"EntryDate", 10, &R::EntryDate),
    textColumn(L"EventDate", 10, &R::EventDate),
    textColumn(L"EventTime", 10, &R::EventTime),
    textColumn(L"TransactionID", 40, &R::TransactionID),
    textColumn(L"CashierID", 40, &R::CashierID),
    textColumn(L"RegisterID", 40, &R::RegisterID),
    textColumn(L"TenderName", 30, &R::TenderName),
    amountColumn(L"Amount", &R::Amount),
    textColumn(L"CardType", 30, &R::CardType),
    textColumn(L"AuthorizationResponseCode", 30, &R::AuthorizationResponseCode),
    textColumn(L"ApprovalReferenceCode", 30, &R::ApprovalReferenceCode),
    textColumn(L"ApprovalDate", 10, &R::ApprovalDate),
    textColumn(L"ApprovalTime", 10, &R::ApprovalTime),
    textColumn(L"AccountNumber", 30, &R::AccountNumber, kColumnEncrypted),
    textColumn(L"AccountFirstName", 30, &R::AccountFirstName),
    textColumn(L"AccountLastName", 30, &R::AccountLastName),
};
// findJournalRow filters on EventDate and EventTime together, which the last, two-column index
// supports.
constexpr RecordIndex kIndexes[] = {{L"TenderName"}, {L"EntryDate"}, {L"EventDate", false, L"EventTime"}};
constexpr RecordTable<R> kTable{L"TenderInfo", kColumns, kIndexes};

} // namespace

TenderInfoRecord::TenderInfoRecord() {
    clear();
}

marlString TenderInfoRecord::tableName() {
    return marlString(kTable.name);
}

int TenderInfoRecord::columnWidth(const wchar_t* column) {
    return recordColumnWidth(kTable, column);
}

int TenderInfoRecord::defineTable(IDatabase* database) {
    return defineRecordTable(database, kTable);
}

int TenderInfoRecord::remove(const marlString& uid) {
    return RecordStore::removeRow(tableName(), uid);
}

int TenderInfoRecord::clear() {
    clearRecordColumns(*this, kTable);
    return 1;
}

int TenderInfoRecord::readFrom(uint32_t recordsetId) {
    // A reused record must not carry card or account details over from the row it held before.
    clear();
    readRecordColumns(*this, recordsetId, kTable);
    return 1;
}

int TenderInfoRecord::loadByUid(const marlString& uid) {
    return loadRecordByUid(*this, kTable, uid);
}

int TenderInfoRecord::save(marlString& errorText, int& rowExisted) {
    if (TenderName.length() == 0) {
        errorText = L"Tender Name is not set";
        return 0;
    }
    // Trims the record's own EntryDate: " 20240131 " passes as "20240131", while "2024-01-31" has
    // ten characters and is refused.
    if (!checkJournalEntryDate(EntryDate, errorText))
        return 0;
    // The name match ignores letter case, so "CASH" and "Cash" with the same date, time, cashier,
    // register and transaction are one event. Amount and CardType play no part in it: a second
    // line that differs only in these is reported as existing and not written.
    return saveJournalRow(
        *this, errorText, rowExisted, kTable,
        {L"EventDate", L"EventTime", L"CashierID", L"RegisterID", L"TransactionID", L"TenderName"});
}
