// The save shared by the rows that the fuel controller's journal delivers (fuel sales, store
// sales, tenders, collected taxes): an event read again from a journal is stored once.
#pragma once

#include <cwchar>
#include <initializer_list>
#include <vector>

#include "IDatabase.h"
#include "JournalInsertSession.h"
#include "ReadOnlyCursor.h"
#include "RecordOperations.h"
#include "RecordStore.h"
#include "SqlParameters.h"
#include "marlDatabase.h"
#include "marlSqlText.h"
#include "marlString.h"

inline bool isJournalDigitText(const marlString& text) {
    if (text.isEmpty())
        return false;
    for (int i = 0; i < text.length(); ++i) {
        if (text.getCharAt(i) < L'0' || text.getCharAt(i) > L'9')
            return false;
    }
    return true;
}

// The look-up of the save, for an event whose date and time are digit texts (every normalised
// journal event): those two compare bare, so the table's (EventDate, EventTime) index serves it;
// digits have no letter case, so the answer is the one of the recordset's case-blind look-up.
// 1 found, 0 not found, -1 when the query could not run.
inline int findJournalRow(marlDatabase& database, const marlString& table,
                          const std::vector<ColumnValuePair>& keys) {
    marlString sql = L"SELECT 1 FROM " + table + L" WHERE ";
    SqlParameters parameters;
    bool first = true;
    for (const ColumnValuePair& key : keys) {
        if (!first)
            sql += L" AND ";
        first = false;
        const bool bare =
            key.name.equalsIgnoreCaseChars(L"EventDate") || key.name.equalsIgnoreCaseChars(L"EventTime");
        if (bare)
            sql += key.name + L"=?";
        else
            sql += sqlCaseFreeEquals(key.name, marlString(L"?"), database.getSqlDialect());
        parameters.addText(key.value);
    }
    sql += L" AND " +
           sqlCaseFreeEquals(marlString(L"locationid"), marlString(L"?"), database.getSqlDialect()) +
           L" AND " + sqlActiveRow() + L" LIMIT 1";
    parameters.addText(database.getLocationId());
    ReadOnlyCursor cursor;
    if (!database.runQuery(cursor, sql, parameters))
        return -1;
    return cursor.moveNext() ? 1 : 0;
}

// Trims EntryDate in place; true when it then has exactly eight characters.
inline bool checkJournalEntryDate(marlString& entryDate, marlString& errorText) {
    entryDate.trim();
    if (entryDate.length() == 8)
        return true;
    errorText = L"Entry Date not set";
    return false;
}

// The key columns of a record type's journal save, found once in its column table.
template <class R> struct JournalKeyColumns {
    std::vector<const wchar_t*> identity;
    std::vector<const RecordColumn<R>*> columns;

    void update(const RecordTable<R>& table, std::initializer_list<const wchar_t*> names) {
        bool same = identity.size() == names.size();
        size_t i = 0;
        for (const wchar_t* name : names)
            same = same && std::wcscmp(identity[i++], name) == 0;
        if (same)
            return;
        identity.assign(names.begin(), names.end());
        columns.clear();
        for (const wchar_t* name : names) {
            for (const RecordColumn<R>& column : table.columns) {
                if (column.isWritten() && marlString(column.name).equalsIgnoreCaseChars(name))
                    columns.push_back(&column);
            }
        }
    }
};

// After the record type's own checks. A stored record (marluid set) updates its row, flag 1. A new
// record whose identifying columns match an active row of the current store location writes
// nothing: result 1, flag 1, NativeID emptied. Otherwise the row is inserted, flag 0, and the
// record takes its key, so saving it again updates that row. A hand entry
// (empty EventDate) stems from no journal event and is always inserted: its empty event fields
// would otherwise make every later hand entry with the same item, tender or tax look stored.
// No transaction is opened here, so the import can roll a whole file back.
// Rows saved one after another (a journal file) share their lists of keys and values.
template <class R>
int saveJournalRow(R& record, marlString& errorText, int& rowExisted, const RecordTable<R>& table,
                   std::initializer_list<const wchar_t*> identity) {
    IDatabase* database = RecordStore::database();
    if (database == nullptr)
        return 0;
    if (!record.marluid.isEmpty()) {
        rowExisted = 1;
        return saveRecordRow(record, errorText, table);
    }
    const marlString tableName(table.name);
    if (record.EventDate.isEmpty()) {
        rowExisted = 0;
        return RecordStore::insertRow(database, tableName, recordColumnValues(record, table), record.marluid,
                                      record.NativeID, errorText);
    }
    // The key first: a row found stored needs no other column written out.
    static thread_local JournalKeyColumns<R> keyColumns;
    static thread_local std::vector<ColumnValuePair> keptKeys;
    static thread_local std::vector<ColumnValuePair> keptValues;
    static thread_local bool keptInUse = false;
    std::vector<ColumnValuePair> ownKeys;
    std::vector<ColumnValuePair> ownValues;
    const bool shared = !keptInUse;
    std::vector<ColumnValuePair>& keys = shared ? keptKeys : ownKeys;
    std::vector<ColumnValuePair>& values = shared ? keptValues : ownValues;
    struct Release {
        bool shared;
        ~Release() {
            if (shared)
                keptInUse = false;
        }
    } release{shared};
    keptInUse = true;
    keyColumns.update(table, identity);
    keys.resize(keyColumns.columns.size());
    for (size_t i = 0; i < keys.size(); ++i) {
        const RecordColumn<R>& column = *keyColumns.columns[i];
        if (keys[i].name.str() != column.name)
            keys[i].name = column.name;
        if (column.kind == RecordFieldKind::Text && !column.isEncrypted())
            keys[i].value = record.*(column.text);
        else
            keys[i].value = recordColumnText(record, column);
    }
    auto* sqlDatabase = dynamic_cast<marlDatabase*>(database);
    if (sqlDatabase != nullptr && isJournalDigitText(record.EventDate) &&
        isJournalDigitText(record.EventTime)) {
        JournalInsertSession* session = JournalInsertSession::of(database);
        const int known = session != nullptr ? session->findKey(*sqlDatabase, tableName, keys) : -1;
        const int found = known >= 0 ? known : findJournalRow(*sqlDatabase, tableName, keys);
        if (found == 1) {
            rowExisted = 1;
            record.NativeID = marlString();
            return 1;
        }
        if (found == 0) {
            rowExisted = 0;
            fillRecordColumnValues(values, record, table, true);
            const int inserted = RecordStore::insertRow(database, tableName, values, record.marluid,
                                                        record.NativeID, errorText);
            if (inserted && session != nullptr)
                session->rememberKey(tableName, keys);
            return inserted;
        }
    }
    fillRecordColumnValues(values, record, table, true);
    // A refused insert leaves its reason as the last error; a found row leaves none.
    if (sqlDatabase != nullptr)
        sqlDatabase->setLastError(marlString());
    const int result = database->RecordsetInsertOrUpdate(tableName, values, keys, 0, rowExisted,
                                                         record.marluid, record.NativeID);
    if (result == 0 && rowExisted == 0) {
        marlString reason;
        database->getLastError(reason);
        if (!reason.isEmpty())
            errorText = reason;
    }
    return result;
}
