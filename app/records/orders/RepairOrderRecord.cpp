/*
 * Stores repair orders through one column table shared by defining, clearing, reading and saving,
 * so a column added there reaches all four. save checks the required fields one after another and
 * stops at the first that is missing, so errorText names a single field and nothing is written
 * until every check has passed.
 */
#include "RepairOrderRecord.h"

#include "App_Software.h"
#include "RecordOperations.h"

namespace {

using R = RepairOrderRecord;

// Password carries the encrypted flag, so SQL that selects this column directly gets the stored
// form and not the text held in the field.
constexpr RecordColumn<R> kColumns[] = {
    textColumn(L"CarrierID", 40, &R::CarrierID),
    textColumn(L"CustomerID", 40, &R::CustomerID),
    textColumn(L"EmployeeID", 40, &R::EmployeeID),
    textColumn(L"IMEI", 30, &R::IMEI),
    textColumn(L"Telephone", 20, &R::Telephone),
    textColumn(L"Password", 40, &R::Password, kColumnEncrypted),
    textColumn(L"Description", 255, &R::Description),
    textColumn(L"RepairStatus", 40, &R::RepairStatus),
    textColumn(L"EntryDate", 10, &R::EntryDate),
    amountColumn(L"EstimatedRepairAmount", &R::EstimatedRepairAmount),
    amountColumn(L"PaymentAmount", &R::PaymentAmount),
    flagColumn(L"ReturnedToOwner", 1, &R::ReturnedToOwner),
    textColumn(L"ReturnedToOwnerDate", 10, &R::ReturnedToOwnerDate),
};
constexpr RecordIndex kIndexes[] = {{L"CarrierID"}, {L"CustomerID"}, {L"IMEI"}, {L"Telephone"}};
constexpr RecordTable<R> kTable{L"RepairOrder", kColumns, kIndexes};

} // namespace

RepairOrderRecord::RepairOrderRecord() {
    clear();
}

marlString RepairOrderRecord::tableName() {
    return marlString(kTable.name);
}

int RepairOrderRecord::columnWidth(const wchar_t* column) {
    return recordColumnWidth(kTable, column);
}

int RepairOrderRecord::defineTable(IDatabase* database) {
    return defineRecordTable(database, kTable);
}

int RepairOrderRecord::clear() {
    clearRecordColumns(*this, kTable);
    return 1;
}

int RepairOrderRecord::readFrom(uint32_t recordsetId) {
    // Clearing first keeps values of a previously loaded order from remaining in the record.
    clear();
    readRecordColumns(*this, recordsetId, kTable);
    return 1;
}

int RepairOrderRecord::loadByUid(const marlString& uid) {
    return loadRecordByUid(*this, kTable, uid);
}

int RepairOrderRecord::loadByNativeId(const marlString& nativeId) {
    return loadRecordWhere(*this, kTable, {ColumnValuePair(marlString(L"NativeID"), nativeId)});
}

int RepairOrderRecord::save(marlString& errorText) {
    const bool cellular = App_Software::getInstance().isCellularEdition();
    if (cellular && CarrierID.length() == 0) {
        errorText = L"Carrier ID is not set";
        return 0;
    }
    // trim changes the field itself, so a customer id of blanks becomes empty and is refused, and
    // " C7 " is saved as "C7".
    if (CustomerID.trim().length() == 0) {
        errorText = L"Customer ID is not set";
        return 0;
    }
    if (EmployeeID.trim().length() == 0) {
        errorText = L"Employee ID is not set";
        return 0;
    }
    // Outside the cellular edition the test ends at the flag, so the IMEI is neither required nor
    // trimmed and is saved as it was entered.
    if (cellular && IMEI.trim().length() == 0) {
        errorText = L"IMEI is not set";
        return 0;
    }
    if (Telephone.trim().length() == 0) {
        errorText = L"Telephone number is not set";
        return 0;
    }
    return saveRecordRow(*this, errorText, kTable);
}
