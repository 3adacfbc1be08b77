#include "BalanceMovingRow.h"

#include "IDatabase.h"
#include "ReadOnlyCursor.h"
#include "RecordStore.h"
#include "RecordTransaction.h"
#include "RecordsetHandle.h"
#include "SqlParameters.h"
#include "StockAndBalance.h"

namespace {

// The amount as its column keeps it, the amount that the row moves.
constexpr int kAmountDecimals = 2;

// The stored row's customer, amount and documents: the active row of the current location for an
// update, as the update itself sees; any row for a delete, as the delete reaches every location.
RecordLookup readStoredMove(const BalanceMove& move, const marlString& uid, bool anyLocation,
                            std::span<const wchar_t* const> furtherColumns, StoredBalanceRow& stored) {
    IDatabase* database = RecordStore::database();
    if (database == nullptr)
        return RecordLookup::Failed;
    stored.documents.assign(move.totals.size(), marlString());
    stored.further.assign(furtherColumns.size(), marlString());
    // Per total, the document the row counts in: none when it leaves the column it needs empty.
    auto countedIn = [](const DocumentTotal& total, const marlString& document, const marlString& needed) {
        return total.onlyWith == nullptr || !marlString(needed).trim().isEmpty() ? document : marlString();
    };
    if (anyLocation) {
        // A row that cannot be read is not taken for a row that is not there: its moves would be lost.
        marlString columns = L"CustomerID, " + marlString(move.amountColumn);
        for (const DocumentTotal& total : move.totals) {
            columns += L", " + marlString(total.keyColumn);
            if (total.onlyWith != nullptr)
                columns += L", " + marlString(total.onlyWith);
        }
        for (const wchar_t* further : furtherColumns)
            columns += L", " + marlString(further);
        SqlParameters key;
        key.addText(uid);
        ReadOnlyCursor cursor;
        if (!RecordStore::runQuery(
                cursor, L"SELECT " + columns + L" FROM " + marlString(move.table) + L" WHERE marluid=?", key))
            return RecordLookup::Failed;
        RecordLookup lookup = RecordLookup::NotFound;
        if (cursor.moveNext()) {
            stored.customerId = cursor.getColumnValueAt(0);
            stored.amount = cursor.getColumnValueAt(1).toDouble(-1);
            int at = 2;
            for (size_t i = 0; i < move.totals.size(); ++i) {
                const DocumentTotal& total = move.totals[i];
                const marlString document = cursor.getColumnValueAt(at++);
                const marlString needed =
                    total.onlyWith != nullptr ? cursor.getColumnValueAt(at++) : marlString();
                stored.documents[i] = countedIn(total, document, needed);
            }
            for (marlString& further : stored.further)
                further = cursor.getColumnValueAt(at++);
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
        for (size_t i = 0; i < move.totals.size(); ++i) {
            const DocumentTotal& total = move.totals[i];
            marlString document;
            marlString needed;
            database->RecordsetGetColumnValue(recordset.id(), marlString(total.keyColumn), document);
            if (total.onlyWith != nullptr)
                database->RecordsetGetColumnValue(recordset.id(), marlString(total.onlyWith), needed);
            stored.documents[i] = countedIn(total, document, needed);
        }
    }
    return lookup;
}

// The value the row is written with in that column; empty when it is not written.
marlString writtenValue(const std::vector<ColumnValuePair>& values, const wchar_t* column) {
    for (const ColumnValuePair& pair : values)
        if (pair.name.equalsIgnoreCaseChars(column))
            return pair.value;
    return marlString();
}

// The document the written row counts in for the total; empty for none.
marlString writtenDocument(const std::vector<ColumnValuePair>& values, const DocumentTotal& total) {
    if (total.onlyWith != nullptr && marlString(writtenValue(values, total.onlyWith)).trim().isEmpty())
        return marlString();
    return writtenValue(values, total.keyColumn);
}

// Moves the total of each document the row counts in by the amount, as the total's sign says (a
// negative amount takes back what the row moved).
bool moveDocumentTotals(const BalanceMove& move, const std::vector<marlString>& documents, double amount) {
    for (size_t i = 0; i < move.totals.size() && i < documents.size(); ++i) {
        const DocumentTotal& total = move.totals[i];
        const marlString document = marlString(documents[i]).trim();
        if (!document.isEmpty() &&
            !RecordStore::moveCounter(marlString(total.table), marlString(total.totalColumn), document,
                                      total.sign * amount, kAmountDecimals))
            return false;
    }
    return true;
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
    StoredBalanceRow stored;
    if (!inserting && readStoredMove(move, uid, false, {}, stored) != RecordLookup::Found)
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
    std::vector<marlString> documents;
    for (const DocumentTotal& total : move.totals)
        documents.push_back(writtenDocument(values, total));
    const double newAmount = roundToDecimals(amount, kAmountDecimals);
    // Documents before customers, the order in which a save of an order takes them.
    const bool moved = (inserting || moveDocumentTotals(move, stored.documents, -stored.amount)) &&
                       moveDocumentTotals(move, documents, newAmount) &&
                       (inserting || adjustCustomerBalance(stored.customerId, -move.sign * stored.amount)) &&
                       adjustCustomerBalance(customerId, move.sign * newAmount);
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
    StoredBalanceRow stored;
    return readBalanceMovingRow(move, uid, {}, stored) && removeReadBalanceMovingRow(move, uid, stored) &&
           transaction.commit();
}

bool readBalanceMovingRow(const BalanceMove& move, const marlString& uid,
                          std::span<const wchar_t* const> furtherColumns, StoredBalanceRow& row) {
    row.lookup = readStoredMove(move, uid, true, furtherColumns, row);
    return row.lookup != RecordLookup::Failed;
}

int removeReadBalanceMovingRow(const BalanceMove& move, const marlString& uid, const StoredBalanceRow& row) {
    if (uid.isEmpty() || row.lookup == RecordLookup::Failed)
        return 0;
    if (!RecordStore::removeRow(marlString(move.table), uid))
        return 0;
    return row.lookup != RecordLookup::Found ||
           (moveDocumentTotals(move, row.documents, -row.amount) &&
            adjustCustomerBalance(row.customerId, -move.sign * row.amount));
}
