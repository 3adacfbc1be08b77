#include "CurrencyDenominationsRecord.h"

#include "RecordOperations.h"

namespace {

using R = CurrencyDenominationsRecord;

constexpr RecordColumn<R> kColumns[] = {
    textColumn(L"Denomination1", 10, &R::denomination1),
    textColumn(L"Denomination2", 10, &R::denomination2),
    textColumn(L"Denomination3", 10, &R::denomination3),
    textColumn(L"Denomination4", 10, &R::denomination4),
    textColumn(L"Denomination5", 10, &R::denomination5),
    textColumn(L"Denomination6", 10, &R::denomination6),
    textColumn(L"Denomination7", 10, &R::denomination7),
    textColumn(L"Denomination8", 10, &R::denomination8),
    textColumn(L"Denomination9", 10, &R::denomination9),
    textColumn(L"Denomination10", 10, &R::denomination10),
    textColumn(L"Denomination11", 10, &R::denomination11),
    textColumn(L"Denomination12", 10, &R::denomination12),
};
constexpr RecordTable<R> kTable{L"CurrencyDenominations", kColumns, {}};

} // namespace

CurrencyDenominationsRecord::CurrencyDenominationsRecord() {
    clear();
}

marlString CurrencyDenominationsRecord::tableName() {
    return marlString(kTable.name);
}

int CurrencyDenominationsRecord::columnWidth(const wchar_t* column) {
    return recordColumnWidth(kTable, column);
}

int CurrencyDenominationsRecord::defineTable(IDatabase* database) {
    return defineRecordTable(database, kTable);
}

int CurrencyDenominationsRecord::clear() {
    marluid = marlString();
    NativeID = marlString();
    denomination1 = L"0.01";
    denomination2 = L"0.05";
    denomination3 = L"0.10";
    denomination4 = L"0.25";
    denomination5 = L"0.50";
    denomination6 = L"1.00";
    denomination7 = L"2.00";
    denomination8 = L"5.00";
    denomination9 = L"10.00";
    denomination10 = L"20.0";
    denomination11 = L"50.00";
    denomination12 = L"100.00";
    return 1;
}

int CurrencyDenominationsRecord::readFrom(uint32_t recordsetId) {
    clear();
    readRecordColumns(*this, recordsetId, kTable);
    return 1;
}

int CurrencyDenominationsRecord::loadActive() {
    return loadSingleRecord(*this, kTable, false);
}

int CurrencyDenominationsRecord::save(marlString& errorText) {
    return saveRecordRow(*this, errorText, kTable);
}
