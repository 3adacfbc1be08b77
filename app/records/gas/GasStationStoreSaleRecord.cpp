/*
 * Stores item lines of shop sales so that a journal read twice does not store them twice. The
 * column table kTable drives definition, reading and writing, while saving checks the item code
 * and business day and then hands over to saveJournalRow. That function updates a record that has
 * a marluid, and otherwise looks for the same event before it inserts.
 */
#include "GasStationStoreSaleRecord.h"

#include "JournalRowSave.h"

namespace {

using R = GasStationStoreSaleRecord;

constexpr RecordColumn<R> kColumns[] = {
    textColumn(L"EntryDate", 10, &R::EntryDate),     textColumn(L"EventDate", 10, &R::EventDate),
    textColumn(L"EventTime", 10, &R::EventTime),     textColumn(L"TransactionID", 40, &R::TransactionID),
    textColumn(L"CashierID", 40, &R::CashierID),     textColumn(L"RegisterID", 40, &R::RegisterID),
    textColumn(L"POSCode", 30, &R::POSCode),         textColumn(L"POSCodeFormat", 30, &R::POSCodeFormat),
    textColumn(L"Description", 50, &R::Description), amountColumn(L"RegularPrice", &R::RegularPrice),
    amountColumn(L"SalePrice", &R::SalePrice),       amountColumn(L"Amount", &R::Amount),
    amountColumn(L"Quantity", &R::Quantity),         amountColumn(L"AdjustmentAmount", &R::AdjustmentAmount),
};
// The second index covers the date and time pair that findJournalRow compares without case
// folding.
constexpr RecordIndex kIndexes[] = {{L"EntryDate"}, {L"EventDate", false, L"EventTime"}};
constexpr RecordTable<R> kTable{L"GasStationStoreSale", kColumns, kIndexes};

} // namespace

GasStationStoreSaleRecord::GasStationStoreSaleRecord() {
    clear();
}

marlString GasStationStoreSaleRecord::tableName() {
    return marlString(kTable.name);
}

int GasStationStoreSaleRecord::columnWidth(const wchar_t* column) {
    return recordColumnWidth(kTable, column);
}

int GasStationStoreSaleRecord::defineTable(IDatabase* database) {
    return defineRecordTable(database, kTable);
}

int GasStationStoreSaleRecord::remove(const marlString& uid) {
    return RecordStore::removeRow(tableName(), uid);
}

int GasStationStoreSaleRecord::clear() {
    clearRecordColumns(*this, kTable);
    return 1;
}

int GasStationStoreSaleRecord::readFrom(uint32_t recordsetId) {
    clear();
    readRecordColumns(*this, recordsetId, kTable);
    return 1;
}

int GasStationStoreSaleRecord::loadByUid(const marlString& uid) {
    return loadRecordByUid(*this, kTable, uid);
}

int GasStationStoreSaleRecord::save(marlString& errorText, int& rowExisted) {
    // When this check or the next one fails, rowExisted is left as the caller passed it, so the
    // result has to be looked at first.
    if (POSCode.length() == 0) {
        errorText = L"POSCode is not set";
        return 0;
    }
    if (!checkJournalEntryDate(EntryDate, errorText))
        return 0;
    // These six columns identify an event. EventDate must stay first, since
    // JournalInsertSession::findKey answers -1 for any other start and each row would then cost
    // its own query. Quantity and Amount are not in the key, so a line that differs only there
    // counts as already stored.
    return saveJournalRow(
        *this, errorText, rowExisted, kTable,
        {L"EventDate", L"EventTime", L"CashierID", L"RegisterID", L"TransactionID", L"POSCode"});
}
