/*
 * Keeps hand-entered purchase lines by passing one column table, kTable, to the shared record
 * operations. Saving is the only step with rules of its own: it tests the required fields one by
 * one and reaches the database only when they are all filled.
 */
#include "GasStationStorePurchaseRecord.h"

#include "RecordOperations.h"

namespace {

using R = GasStationStorePurchaseRecord;

// Clearing, reading and saving take their columns from this list, so a new stored field needs an
// entry here as well as a member in the class.
constexpr RecordColumn<R> kColumns[] = {
    textColumn(L"SupplierID", 40, &R::SupplierID),   textColumn(L"InvoiceNo", 20, &R::InvoiceNo),
    textColumn(L"InvoiceDate", 10, &R::InvoiceDate), textColumn(L"POSCode", 30, &R::POSCode),
    textColumn(L"Description", 50, &R::Description), amountColumn(L"Quantity", &R::Quantity, -1),
    amountColumn(L"Amount", &R::Amount, -1),
};
constexpr RecordIndex kIndexes[] = {{L"SupplierID"}, {L"InvoiceNo"}, {L"POSCode"}};
constexpr RecordTable<R> kTable{L"GasStationStorePurchase", kColumns, kIndexes};

} // namespace

GasStationStorePurchaseRecord::GasStationStorePurchaseRecord() {
    clear();
}

marlString GasStationStorePurchaseRecord::tableName() {
    return marlString(kTable.name);
}

int GasStationStorePurchaseRecord::columnWidth(const wchar_t* column) {
    return recordColumnWidth(kTable, column);
}

int GasStationStorePurchaseRecord::defineTable(IDatabase* database) {
    return defineRecordTable(database, kTable);
}

int GasStationStorePurchaseRecord::clear() {
    clearRecordColumns(*this, kTable);
    return 1;
}

int GasStationStorePurchaseRecord::readFrom(uint32_t recordsetId) {
    // Clearing first keeps values of a previously loaded row from remaining in a reused record.
    clear();
    readRecordColumns(*this, recordsetId, kTable);
    return 1;
}

int GasStationStorePurchaseRecord::loadByUid(const marlString& uid) {
    return loadRecordByUid(*this, kTable, uid);
}

// The first empty field decides the message: with InvoiceNo and POSCode both empty, the caller
// gets "Invoice Number is not set". Description, Quantity and Amount are not tested, so a line
// with a zero amount is accepted.
int GasStationStorePurchaseRecord::save(marlString& errorText) {
    if (SupplierID.length() == 0) {
        errorText = L"Supplier ID is not set";
        return 0;
    }
    if (InvoiceNo.length() == 0) {
        errorText = L"Invoice Number is not set";
        return 0;
    }
    if (InvoiceDate.length() == 0) {
        errorText = L"Invoice Date is not set";
        return 0;
    }
    if (POSCode.length() == 0) {
        errorText = L"POSCode is not set";
        return 0;
    }
    return saveRecordRow(*this, errorText, kTable);
}
