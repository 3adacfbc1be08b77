#include "BalanceMovingRow.h"

#include "IDatabase.h"
#include "ReadOnlyCursor.h"
#include "RecordStore.h"
#include "RecordTransaction.h"
#include "RecordsetHandle.h"
#include "SqlParameters.h"
#include "StockAndBalance.h"

namespace {

struct StoredMove {
    marlString customerId;
    double amount = 0.0;
};

// The stored row's customer and amount: the active row of the current location for an update,
// as the update itself sees; any row for a delete, as the delete reaches every location.
RecordLookup readStoredMove(const BalanceMove& move, const marlString& uid, bool anyLocation,
                            StoredMove& stored) {
    IDatabase* database = RecordStore::database();
    if (database == nullptr)
        return RecordLookup::Failed;
    if (anyLocation) {
        // A row that cannot be read is not taken for a row that is not there: its move would be lost.
        SqlParameters key;
        key.addText(uid);
        ReadOnlyCursor cursor;
        if (!RecordStore::runQuery(cursor,
                                   L"SELECT CustomerID, " + marlString(move.amountColumn) + L" FROM " +
                                       marlString(move.table) + L" WHERE marluid=?",
                                   key))
            return RecordLookup::Failed;
        RecordLookup lookup = RecordLookup::NotFound;
        if (cursor.moveNext()) {
            stored.customerId = cursor.getColumnValueAt(0);
            stored.amount = cursor.getColumnValueAt(1).toDouble(-1);
            lookup = RecordLookup::Found;
        } else if (cursor.hasFailed()) {
            lookup = RecordLookup::Failed;
        }
        cursor.close();
        return lookup;
    }
    RecordsetHandle recordset(database);
    const RecordLookup lookup =
        RecordStore::openMatching(recordset, marlString(move.table), RecordScope::Location,
                                  {ColumnValuePair(marlString(L"marluid"), uid)});
    if (lookup == RecordLookup::Found) {
        database->RecordsetGetColumnValue(recordset.id(), marlString(L"CustomerID"), stored.customerId);
        database->RecordsetGetColumnDouble(recordset.id(), marlString(move.amountColumn), stored.amount);
    }
    return lookup;
}

} // namespace

bool isAtLeastOneCent(double amount) {
    // Less the binary error of a computed 0.01.
    return amount >= 0.01 - 1e-9;
}

int saveBalanceMovingRow(const BalanceMove& move, const std::vector<ColumnValuePair>& values,
                         const marlString& customerId, double amount, marlString& uid, marlString& nativeId,
                         marlString& errorText) {
    IDatabase* database = RecordStore::database();
    RecordTransaction transaction(database);
    if (!transaction.isActive())
        return RecordStore::failWithDatabaseError(errorText);
    const bool inserting = uid.isEmpty();
    StoredMove stored;
    if (!inserting && readStoredMove(move, uid, false, stored) != RecordLookup::Found)
        return 0;
    marlString newUid = uid;
    marlString newNativeId = nativeId;
    const marlString table(move.table);
    const int written = inserting
                            ? RecordStore::insertRow(database, table, values, newUid, newNativeId, errorText)
                            : RecordStore::updateRow(database, table, RecordScope::Location, uid, values,
                                                     newNativeId, errorText);
    if (!written)
        return 0;
    const bool moved = (inserting || adjustCustomerBalance(stored.customerId, -move.sign * stored.amount)) &&
                       adjustCustomerBalance(customerId, move.sign * roundToDecimals(amount, 2));
    if (!moved || !transaction.commit())
        return RecordStore::failWithDatabaseError(errorText);
    uid = newUid;
    nativeId = newNativeId;
    return 1;
}

int removeBalanceMovingRow(const BalanceMove& move, const marlString& uid) {
    if (uid.isEmpty())
        return 0;
    RecordTransaction transaction(RecordStore::database());
    if (!transaction.isActive())
        return 0;
    StoredMove stored;
    const RecordLookup lookup = readStoredMove(move, uid, true, stored);
    if (lookup == RecordLookup::Failed)
        return 0;
    const bool found = lookup == RecordLookup::Found;
    if (!RecordStore::removeRow(marlString(move.table), uid))
        return 0;
    if (found && !adjustCustomerBalance(stored.customerId, -move.sign * stored.amount))
        return 0;
    return transaction.commit();
}
