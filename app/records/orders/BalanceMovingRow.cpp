#include "BalanceMovingRow.h"

#include "IDatabase.h"
#include "RecordStore.h"
#include "RecordTransaction.h"
#include "RecordsetHandle.h"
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
        std::vector<ColumnValuePair> pairs{ColumnValuePair(marlString(L"CustomerID"), marlString()),
                                           ColumnValuePair(marlString(move.amountColumn), marlString())};
        if (!database->selectByMarluid(marlString(move.table), 0, uid, pairs))
            return RecordLookup::NotFound;
        stored.customerId = pairs[0].value;
        stored.amount = pairs[1].value.toDouble(-1);
        return RecordLookup::Found;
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
    const bool found = readStoredMove(move, uid, true, stored) == RecordLookup::Found;
    if (!RecordStore::removeRow(marlString(move.table), uid))
        return 0;
    if (found && !adjustCustomerBalance(stored.customerId, -move.sign * stored.amount))
        return 0;
    return transaction.commit();
}
