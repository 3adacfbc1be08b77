#include "RecordStore.h"

#include "IDatabase.h"
#include "ReadOnlyCursor.h"
#include "RecordsetHandle.h"
#include "SqlParameters.h"
#include "marlApplication.h"
#include "marlDatabase.h"
#include "marlSqlText.h"

namespace {

// The terms of a shared table's query. The recordset's own terms would add the current store
// location, which such a table must not be limited to, so the condition is given whole.
marlString sharedCondition(IDatabase* database, const std::vector<ColumnValuePair>& terms) {
    marlString where = sqlActiveRow();
    const int dialect = database->getSqlDialect();
    for (const ColumnValuePair& term : terms)
        where += L" AND " + sqlCaseFreeEquals(term.name, sqlQuote(term.value, dialect), dialect);
    return where;
}

} // namespace

IDatabase* RecordStore::database() {
    return marlApplication::getInstance().getDatabase();
}

RecordLookup RecordStore::openMatching(RecordsetHandle& recordset, const marlString& table, RecordScope scope,
                                       const std::vector<ColumnValuePair>& terms, const marlString& orderBy,
                                       int ascending) {
    if (!recordset.isValid())
        return RecordLookup::Failed;
    IDatabase* db = recordset.database();
    const uint32_t id = recordset.id();
    if (scope == RecordScope::Shared) {
        db->RecordsetSetWhereGroupByAndOrderByClause(id, sharedCondition(db, terms));
    } else {
        for (const ColumnValuePair& term : terms)
            db->RecordsetAddFilterColumn(id, term.name, marlString(L"="), term.value, 0, 0);
    }
    if (!db->RecordsetOpen(id, table, orderBy, ascending))
        return RecordLookup::Failed;
    return db->RecordsetMoveFirst(id) ? RecordLookup::Found : RecordLookup::NotFound;
}

RecordLookup RecordStore::openNewestMatching(RecordsetHandle& recordset, const marlString& table,
                                             RecordScope scope, const std::vector<ColumnValuePair>& terms,
                                             int64_t* matchCount) {
    if (matchCount != nullptr)
        *matchCount = 0;
    if (!recordset.isValid())
        return RecordLookup::Failed;
    if (auto* sqlDatabase = dynamic_cast<marlDatabase*>(recordset.database())) {
        int64_t count = 0;
        const int opened =
            sqlDatabase->openKeyedRow(recordset.id(), table, scope == RecordScope::Shared, terms, count);
        if (opened >= 0) {
            if (matchCount != nullptr)
                *matchCount = count;
            return opened ? RecordLookup::Found : RecordLookup::NotFound;
        }
    }
    const RecordLookup lookup = openMatching(recordset, table, scope, terms);
    if (lookup == RecordLookup::Found && matchCount != nullptr)
        recordset.database()->RecordsetGetRecordCount(recordset.id(), *matchCount);
    return lookup;
}

int RecordStore::insertRow(IDatabase* database, const marlString& table,
                           const std::vector<ColumnValuePair>& values, marlString& uid, marlString& nativeId,
                           marlString& errorText) {
    if (auto* sqlDatabase = dynamic_cast<marlDatabase*>(database)) {
        // A plain insert needs no recordset around it.
        marlString newUid;
        marlString newNativeId;
        const int written = sqlDatabase->insertRow(table, values, newUid, newNativeId);
        if (written < 0)
            return 0;
        if (written == 0) {
            database->getLastError(errorText);
            return 0;
        }
        uid = newUid;
        nativeId = newNativeId;
        return 1;
    }
    RecordsetHandle recordset(database);
    if (!recordset.isValid())
        return 0;
    const uint32_t id = recordset.id();
    if (!database->RecordsetOpenEmpty(id, table) || !database->RecordsetAddNew(id))
        return 0;
    for (const ColumnValuePair& pair : values)
        database->RecordsetSetColumnValue(id, pair.name, pair.value);
    marlString newUid;
    marlString newNativeId;
    if (!database->RecordsetUpdate(id, newUid, newNativeId)) {
        database->getLastError(errorText);
        return 0;
    }
    uid = newUid;
    nativeId = newNativeId;
    return 1;
}

int RecordStore::updateRow(IDatabase* database, const marlString& table, RecordScope scope,
                           const marlString& uid, const std::vector<ColumnValuePair>& values,
                           marlString& nativeId, marlString& errorText) {
    RecordsetHandle recordset(database);
    std::vector<ColumnValuePair> key{ColumnValuePair(marlString(L"marluid"), uid)};
    if (openMatching(recordset, table, scope, key) != RecordLookup::Found)
        return 0;
    const uint32_t id = recordset.id();
    for (const ColumnValuePair& pair : values)
        database->RecordsetSetColumnValue(id, pair.name, pair.value);
    marlString storedUid;
    marlString storedNativeId;
    if (!database->RecordsetUpdate(id, storedUid, storedNativeId)) {
        database->getLastError(errorText);
        return 0;
    }
    if (!storedNativeId.isEmpty())
        nativeId = storedNativeId;
    return 1;
}

int RecordStore::removeRow(const marlString& table, const marlString& uid) {
    return executeByUid(L"DELETE FROM " + table + L" WHERE marluid=", uid);
}

int RecordStore::deactivateRow(const marlString& table, const marlString& uid) {
    return executeByUid(L"UPDATE " + table + L" SET isactive='N' WHERE marluid=", uid);
}

int RecordStore::executeByUid(const marlString& statementHead, const marlString& uid) {
    if (uid.isEmpty())
        return 0;
    SqlParameters parameters;
    parameters.addText(uid);
    return executeWithValues(statementHead + L"?", parameters);
}

bool RecordStore::readKeyedValue(const marlString& table, const marlString& column, const marlString& uid,
                                 marlString& value) {
    if (uid.isEmpty())
        return false;
    SqlParameters values;
    values.addText(uid);
    ReadOnlyCursor cursor;
    if (!runQuery(cursor, L"SELECT " + column + L" FROM " + table + L" WHERE marluid=?", values))
        return false;
    const bool found = cursor.moveNext();
    if (found)
        value = cursor.getColumnValueAt(0);
    const bool failed = cursor.hasFailed();
    cursor.close();
    return found && !failed;
}

RecordLookup RecordStore::lockRow(const marlString& table, const marlString& uid) {
    marlDatabase* db = sqlDatabase();
    if (db == nullptr)
        return RecordLookup::Failed;
    SqlParameters values;
    values.addText(uid);
    ReadOnlyCursor cursor;
    if (!db->runQuery(cursor, db->lockingSelectByUid(marlString(L"marluid"), table), values))
        return RecordLookup::Failed;
    const bool found = cursor.moveNext();
    const bool failed = cursor.hasFailed();
    cursor.close();
    if (failed)
        return RecordLookup::Failed;
    return found ? RecordLookup::Found : RecordLookup::NotFound;
}

int RecordStore::moveCounter(const marlString& table, const marlString& column, const marlString& uid,
                             double amount, int decimals) {
    if (uid.isEmpty())
        return 0;
    SqlParameters values;
    values.addNumber(roundToDecimals(amount, decimals));
    values.addText(uid);
    return executeWithValues(L"UPDATE " + table + L" SET " + column + L"=ROUND(COALESCE(" + column +
                                 L",0)+?," + marlString::fromInt(decimals) + L") WHERE marluid=?",
                             values);
}

int RecordStore::failWithDatabaseError(marlString& errorText) {
    if (IDatabase* db = database())
        db->getLastError(errorText);
    return 0;
}

marlDatabase* RecordStore::sqlDatabase() {
    return dynamic_cast<marlDatabase*>(database());
}

marlString RecordStore::locationId() {
    const marlDatabase* db = sqlDatabase();
    return db ? db->getLocationId() : marlString(L"1");
}

bool RecordStore::runQuery(ReadOnlyCursor& cursor, const marlString& sql, const SqlParameters& parameters,
                           marlString* error) {
    marlDatabase* db = sqlDatabase();
    if (db == nullptr) {
        if (error)
            *error = L"No database is open.";
        return false;
    }
    if (db->runQuery(cursor, sql, parameters))
        return true;
    if (error) {
        *error = cursor.getLastError();
        if (error->isEmpty())
            db->getLastError(*error);
    }
    return false;
}

bool RecordStore::readCount(const marlString& sql, const SqlParameters& parameters, long& count,
                            marlString* error) {
    count = 0;
    ReadOnlyCursor cursor;
    if (!runQuery(cursor, sql, parameters, error))
        return false;
    if (cursor.moveNext())
        count = cursor.getColumnValueAt(0).toLong();
    const bool read = !cursor.hasFailed();
    if (!read && error)
        *error = cursor.getLastError();
    cursor.close();
    return read;
}

int RecordStore::executeWithValues(const marlString& sql, const SqlParameters& parameters) {
    IDatabase* db = database();
    if (db == nullptr)
        return 0;
    if (auto* sqlDatabase = dynamic_cast<marlDatabase*>(db))
        return sqlDatabase->executeStatement(sql, parameters);
    // The program's own statements hold no '?' of their own, so each marker is a value.
    marlString text;
    int next = 0;
    for (int i = 0; i < sql.length(); ++i) {
        const wchar_t c = sql.getCharAt(i);
        if (c != L'?' || next >= parameters.count()) {
            text += c;
            continue;
        }
        const SqlParameter& p = parameters.at(next++);
        text += p.isNumber ? marlString::fromDouble(p.number, 6) : sqlQuote(p.text, db->getSqlDialect());
    }
    return db->executeDdl(text);
}

bool RecordStore::refuseDuplicateInsert(const marlString& uid, const marlString& table,
                                        const std::vector<marlString>& names,
                                        const std::vector<marlString>& values, marlString& errorText) {
    if (!uid.isEmpty())
        return false;
    IDatabase* db = database();
    if (db == nullptr || db->recordExists(table, names, values) == 0)
        return false;
    errorText = L"Record Already Exists";
    return true;
}
