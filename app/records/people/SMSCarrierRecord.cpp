/*
 * Maps a mobile carrier to a row of the SMSCarrier table, with one column list serving definition,
 * clearing, reading and saving. A save tidies and checks the name and the domain before the row is
 * written. A carrier is retired by deactivating its row, after which forEachActiveSmsCarrier no
 * longer lists it.
 */
#include "SMSCarrierRecord.h"

#include "RecordOperations.h"

namespace {

using R = SMSCarrierRecord;

constexpr RecordColumn<R> kColumns[] = {
    textColumn(L"CarrierName", 60, &R::CarrierName),
    textColumn(L"Prefix", 10, &R::Prefix),
    textColumn(L"EmailDomain", 120, &R::EmailDomain),
};
constexpr RecordTable<R> kTable{L"SMSCarrier", kColumns, {}};

} // namespace

SMSCarrierRecord::SMSCarrierRecord() {
    clear();
}

marlString SMSCarrierRecord::tableName() {
    return marlString(kTable.name);
}

int SMSCarrierRecord::columnWidth(const wchar_t* column) {
    return recordColumnWidth(kTable, column);
}

int SMSCarrierRecord::defineTable(IDatabase* database) {
    return defineRecordTable(database, kTable);
}

int SMSCarrierRecord::deactivate(const marlString& uid) {
    return RecordStore::deactivateRow(tableName(), uid);
}

int SMSCarrierRecord::clear() {
    clearRecordColumns(*this, kTable);
    return 1;
}

int SMSCarrierRecord::readFrom(uint32_t recordsetId) {
    // Without this, a field the read leaves untouched would keep the value of the carrier held
    // before.
    clear();
    readRecordColumns(*this, recordsetId, kTable);
    return 1;
}

int SMSCarrierRecord::loadByUid(const marlString& uid) {
    return loadRecordByUid(*this, kTable, uid);
}

int SMSCarrierRecord::save(marlString& errorText) {
    // Both trims change the record itself, even when the save is then refused. A name or domain of
    // blanks becomes empty and is rejected; Prefix is not checked, since a carrier may have none.
    CarrierName.trim();
    if (CarrierName.isEmpty()) {
        errorText = L"Carrier name is not set";
        return 0;
    }
    EmailDomain.trim();
    if (EmailDomain.isEmpty()) {
        errorText = L"Domain name not set";
        return 0;
    }
    return saveRecordRow(*this, errorText, kTable);
}
