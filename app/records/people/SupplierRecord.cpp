/*
 * Maps a supplier to a row of the Supplier table, with one column list behind table definition,
 * clearing, reading and saving. A supplier can be loaded by row key or by name. A save requires a
 * name and refuses a duplicate before it hands the row to the shared save.
 */
#include "SupplierRecord.h"

#include "RecordOperations.h"

namespace {

using R = SupplierRecord;

constexpr RecordColumn<R> kColumns[] = {
    textColumn(L"Name", 40, &R::Name),
    textColumn(L"ContactName", 40, &R::ContactName),
    textColumn(L"ContactTelephone", 20, &R::ContactTelephone),
    textColumn(L"ContactEmail", 60, &R::ContactEmail),
    textColumn(L"AddressLine1", 70, &R::AddressLine1),
    textColumn(L"AddressLine2", 70, &R::AddressLine2),
    textColumn(L"Website", 100, &R::Website),
    textColumn(L"AccountNumber", 40, &R::AccountNumber),
    textColumn(L"PaymentTerm", 10, &R::PaymentTerm),
};
// Name serves loadByName and the duplicate check in save.
constexpr RecordIndex kIndexes[] = {{L"Name"}, {L"AccountNumber"}};
constexpr RecordTable<R> kTable{L"Supplier", kColumns, kIndexes};

} // namespace

SupplierRecord::SupplierRecord() {
    clear();
}

int SupplierRecord::columnWidth(const wchar_t* column) {
    return recordColumnWidth(kTable, column);
}

marlString SupplierRecord::tableName() {
    return marlString(kTable.name);
}

int SupplierRecord::defineTable(IDatabase* database) {
    return defineRecordTable(database, kTable);
}

int SupplierRecord::clear() {
    clearRecordColumns(*this, kTable);
    return 1;
}

int SupplierRecord::readFrom(uint32_t recordsetId) {
    // Resets the fields first, so one that the read leaves untouched does not carry over from
    // another supplier.
    clear();
    readRecordColumns(*this, recordsetId, kTable);
    return 1;
}

int SupplierRecord::loadByUid(const marlString& uid) {
    return loadRecordByUid(*this, kTable, uid);
}

// The name is compared as given, without trimming. It need not be unique, because save tells
// suppliers apart by name and address together, so more than one row can match.
int SupplierRecord::loadByName(const marlString& name) {
    return loadRecordWhere(*this, kTable, {ColumnValuePair(marlString(L"Name"), name)});
}

int SupplierRecord::save(marlString& errorText) {
    if (Name.length() == 0) {
        errorText = L"Supplier name is not set";
        return 0;
    }
    // Names and values pair up by position. A second supplier called "Acme" is accepted when its
    // AddressLine1 differs and refused when both agree, with the reason left in errorText.
    if (RecordStore::refuseDuplicateInsert(marluid, tableName(), {L"Name", L"AddressLine1"},
                                           {Name, AddressLine1}, errorText))
        return 0;
    return saveRecordRow(*this, errorText, kTable);
}
