/*
 * Books the return of a rented unit as one transaction. It locks and reads the unit's row, checks
 * that the unit is still out on the rental the caller was shown, then stamps the return and adds a
 * history row. The checks must follow the lock, because their answer holds only while no other
 * writer can change the row. Every outcome but a completed return leaves before the commit.
 */
#include "RentalReturn.h"

#include "ProductPartRecord.h"
#include "ProductRentalHistoryRecord.h"
#include "ReadOnlyCursor.h"
#include "RecordStore.h"
#include "RecordTransaction.h"
#include "SqlParameters.h"
#include "marlDatabase.h"

namespace {

// The unit's rental columns as read under the lock; found stays false when no row has the id.
struct StoredRental {
    bool found = false;
    marlString start;
    marlString lastReturn;
    marlString renter;
};

// On a server the row lock is held to the end of the transaction; a SQLite writer holds the file.
bool lockStoredRental(const marlString& unitId, StoredRental& stored, marlString& errorText) {
    marlDatabase* db = RecordStore::sqlDatabase();
    if (db == nullptr) {
        errorText = L"No database is open.";
        return false;
    }
    SqlParameters key;
    key.addText(unitId);
    ReadOnlyCursor cursor;
    if (!RecordStore::runQuery(
            cursor,
            db->lockingSelectByUid(
                marlString(L"RentalStartDateTime, RentalLastReturnDateTime, RentedByCustomerID"),
                ProductPartRecord::tableName()),
            key, &errorText))
        return false;
    stored.found = cursor.moveNext() != 0;
    if (stored.found) {
        // Positions follow the column list passed to lockingSelectByUid: start, last return,
        // renter. Reordering that list means changing these indexes.
        stored.start = cursor.getColumnValueAt(0);
        stored.lastReturn = cursor.getColumnValueAt(1);
        stored.renter = cursor.getColumnValueAt(2);
    }
    // A moveNext of 0 can mean no row or a broken read. This check keeps a failure from being
    // reported as a unit that is gone.
    const bool failed = cursor.hasFailed();
    if (failed)
        errorText = cursor.getLastError();
    cursor.close();
    return !failed;
}

} // namespace

// Compares the stamps as text, which orders fixed-width YYYYMMDDhhmmss values by time. Start
// "20240105100000" with return "20240104090000" is open; equal stamps are not.
bool isRentalOpen(const marlString& rentalStart, const marlString& lastReturn) {
    marlString start = rentalStart;
    marlString back = lastReturn;
    return start.trim().toUpper().str() > back.trim().toUpper().str();
}

RentalReturnResult bookRentalReturn(const RentalReturn& request, marlString& errorText) {
    if (request.unitId.isEmpty())
        return RentalReturnResult::Gone;
    RecordTransaction transaction(RecordStore::database());
    if (!transaction.isActive()) {
        RecordStore::failWithDatabaseError(errorText);
        return RentalReturnResult::Failed;
    }
    StoredRental stored;
    if (!lockStoredRental(request.unitId, stored, errorText))
        return RentalReturnResult::Failed;
    if (!stored.found)
        return RentalReturnResult::Gone;
    // Tested before the start is compared, so a unit already back gives NotOut even when its last
    // rental is a different one.
    if (!isRentalOpen(stored.start, stored.lastReturn))
        return RentalReturnResult::NotOut;
    // The comparison works on copies, as stored.start goes into the history row below as it was
    // read.
    marlString storedStart = stored.start;
    marlString shownStart = request.rentalStart;
    if (!storedStart.trim().equalsIgnoreCase(shownStart.trim()))
        return RentalReturnResult::RentedAgain;

    // Only the return's own columns: the rental's start and renter stay as stored.
    SqlParameters unit;
    // Values bind by position: the return time for the first placeholder, the unit's id for the
    // second.
    unit.addText(request.returnedAt);
    unit.addText(request.unitId);
    if (!RecordStore::executeWithValues(
            L"UPDATE ProductPart SET RentalLastReturnDateTime=?, IsInStock='Y' WHERE marluid=?", unit)) {
        RecordStore::failWithDatabaseError(errorText);
        return RentalReturnResult::Failed;
    }
    // Renter and start come from the locked row, while the serial number, return time and late fee
    // come from the request.
    ProductRentalHistoryRecord history;
    history.SerialNumber = request.serialNumber;
    history.RentedByCustomerID = stored.renter;
    history.RentalDateTime = stored.start;
    history.RentalReturnDateTime = request.returnedAt;
    history.RentalLateFeeAmount = request.lateFee;
    if (!history.save(errorText))
        return RentalReturnResult::Failed;
    if (!transaction.commit()) {
        RecordStore::failWithDatabaseError(errorText);
        return RentalReturnResult::Failed;
    }
    return RentalReturnResult::Returned;
}
