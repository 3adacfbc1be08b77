/*
 * Writes finished rentals of units to their own table, one row for each. A caller fills the
 * members and calls save(), which checks them and stores the row; the class has no method that
 * reads one back.
 */
#include "ProductRentalHistoryRecord.h"

#include "RecordOperations.h"

namespace {

using R = ProductRentalHistoryRecord;

// The times are text of 14 digits, year first, so their text order is also their order in time.
constexpr RecordColumn<R> kColumns[] = {
    textColumn(L"SerialNumber", 40, &R::SerialNumber),
    textColumn(L"RentedByCustomerID", 40, &R::RentedByCustomerID),
    textColumn(L"RentalDateTime", 20, &R::RentalDateTime),
    textColumn(L"RentalReturnDateTime", 20, &R::RentalReturnDateTime),
    amountColumn(L"RentalLateFeeAmount", &R::RentalLateFeeAmount),
};
constexpr RecordIndex kIndexes[] = {
    {L"SerialNumber"}, {L"RentedByCustomerID"}, {L"RentalDateTime"}, {L"RentalReturnDateTime"}};
constexpr RecordTable<R> kTable{L"ProductRentalHistory", kColumns, kIndexes};

} // namespace

ProductRentalHistoryRecord::ProductRentalHistoryRecord() {
    clear();
}

marlString ProductRentalHistoryRecord::tableName() {
    return marlString(kTable.name);
}

int ProductRentalHistoryRecord::defineTable(IDatabase* database) {
    return defineRecordTable(database, kTable);
}

int ProductRentalHistoryRecord::clear() {
    clearRecordColumns(*this, kTable);
    return 1;
}

// Both times are required, so a rental still running, with no return time yet, is refused. The
// customer and the late fee are not checked here.
int ProductRentalHistoryRecord::save(marlString& errorText) {
    if (SerialNumber.length() == 0) {
        errorText = L"Serial Number is not set";
        return 0;
    }
    if (RentalDateTime.length() == 0) {
        errorText = L"Rental DateTime is not set";
        return 0;
    }
    if (RentalReturnDateTime.length() == 0) {
        errorText = L"Rental Return DateTime is not set";
        return 0;
    }
    return saveRecordRow(*this, errorText, kTable);
}
