#include "FuelSaleRecord.h"

#include "JournalRowSave.h"

namespace {

using R = FuelSaleRecord;

constexpr RecordColumn<R> kColumns[] = {
    textColumn(L"PositionID", 40, &R::PositionID), textColumn(L"FuelTypeID", 40, &R::FuelTypeID),
    textColumn(L"EntryDate", 10, &R::EntryDate),   textColumn(L"EventDate", 10, &R::EventDate),
    textColumn(L"EventTime", 10, &R::EventTime),   amountColumn(L"Amount", &R::Amount),
    amountColumn(L"Gallons", &R::Gallons),         amountColumn(L"StickReading", &R::StickReading),
};
constexpr RecordIndex kIndexes[] = {{L"FuelTypeID"}, {L"EntryDate"}, {L"EventDate", false, L"EventTime"}};
constexpr RecordTable<R> kTable{L"FuelSale", kColumns, kIndexes};

} // namespace

FuelSaleRecord::FuelSaleRecord() {
    clear();
}

marlString FuelSaleRecord::tableName() {
    return marlString(kTable.name);
}

int FuelSaleRecord::columnWidth(const wchar_t* column) {
    return recordColumnWidth(kTable, column);
}

int FuelSaleRecord::defineTable(IDatabase* database) {
    return defineRecordTable(database, kTable);
}

int FuelSaleRecord::remove(const marlString& uid) {
    return RecordStore::removeRow(tableName(), uid);
}

int FuelSaleRecord::clear() {
    clearRecordColumns(*this, kTable);
    return 1;
}

int FuelSaleRecord::readFrom(uint32_t recordsetId) {
    clear();
    readRecordColumns(*this, recordsetId, kTable);
    return 1;
}

int FuelSaleRecord::loadByUid(const marlString& uid) {
    return loadRecordByUid(*this, kTable, uid);
}

int FuelSaleRecord::save(marlString& errorText, int& rowExisted) {
    if (FuelTypeID.length() == 0) {
        errorText = L"Fuel Type ID is not set";
        return 0;
    }
    if (!checkJournalEntryDate(EntryDate, errorText))
        return 0;
    return saveJournalRow(*this, errorText, rowExisted, kTable,
                          {L"EventDate", L"EventTime", L"FuelTypeID", L"PositionID"});
}
