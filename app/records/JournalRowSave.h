// The save shared by the rows that the fuel controller's journal delivers (fuel sales, store
// sales, tenders, collected taxes): an event read again from a journal is stored once.
#pragma once

#include <initializer_list>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "IDatabase.h"
#include "ReadOnlyCursor.h"
#include "RecordOperations.h"
#include "RecordStore.h"
#include "SqlParameters.h"
#include "marlDatabase.h"
#include "marlString.h"

// While one lives, the journal saves of its database insert through one open recordset per
// table, so a file's thousands of rows share their statement instead of preparing one each.
class JournalInsertSession {
public:
    explicit JournalInsertSession(IDatabase* database) : m_database(database), m_outer(current()) {
        current() = this;
    }
    ~JournalInsertSession() {
        current() = m_outer;
        if (m_database != nullptr) {
            for (const auto& [table, id] : m_recordsets)
                m_database->RecordsetClose(id);
        }
    }
    JournalInsertSession(const JournalInsertSession&) = delete;
    JournalInsertSession& operator=(const JournalInsertSession&) = delete;

    // The session of that database, or null.
    static JournalInsertSession* of(IDatabase* database) {
        JournalInsertSession* session = current();
        return session != nullptr && session->m_database == database ? session : nullptr;
    }

    // Whether an active row of the current location holds the key values, letter case ignored as
    // the recordset's look-up ignores it; the key begins with EventDate. The stored keys of a day
    // are read once, in one query. -1 when they cannot be read.
    int findKey(marlDatabase& database, const marlString& table, const std::vector<ColumnValuePair>& keys) {
        if (keys.empty() || !keys.front().name.equalsIgnoreCaseChars(L"EventDate"))
            return -1;
        const auto day = std::make_pair(shapeOf(table, keys), keys.front().value.str());
        auto known = m_knownKeys.find(day);
        if (known == m_knownKeys.end()) {
            std::set<std::vector<std::wstring>> stored;
            if (!readStoredKeys(database, table, keys, stored))
                return -1;
            known = m_knownKeys.emplace(day, std::move(stored)).first;
        }
        return known->second.count(upperTuple(keys)) != 0 ? 1 : 0;
    }
    void rememberKey(const marlString& table, const std::vector<ColumnValuePair>& keys) {
        if (keys.empty())
            return;
        const auto known = m_knownKeys.find(std::make_pair(shapeOf(table, keys), keys.front().value.str()));
        if (known != m_knownKeys.end())
            known->second.insert(upperTuple(keys));
    }

    int insert(const marlString& table, const std::vector<ColumnValuePair>& values, marlString& uid,
               marlString& nativeId, marlString& errorText) {
        uint32_t id = 0;
        bool found = false;
        for (const auto& [name, open] : m_recordsets) {
            if (name.str() == table.str()) {
                id = open;
                found = true;
            }
        }
        if (!found) {
            if (!m_database->RecordsetCreate(id))
                return RecordStore::insertRow(m_database, table, values, uid, nativeId, errorText);
            if (!m_database->RecordsetOpenEmpty(id, table)) {
                m_database->RecordsetClose(id);
                return RecordStore::insertRow(m_database, table, values, uid, nativeId, errorText);
            }
            m_recordsets.emplace_back(table, id);
        }
        if (!m_database->RecordsetAddNew(id))
            return 0;
        for (const ColumnValuePair& pair : values)
            m_database->RecordsetSetColumnValue(id, pair.name, pair.value);
        marlString newUid;
        marlString newNativeId;
        if (!m_database->RecordsetUpdate(id, newUid, newNativeId)) {
            m_database->getLastError(errorText);
            return 0;
        }
        uid = newUid;
        nativeId = newNativeId;
        return 1;
    }

private:
    // The table and the key's columns: the stored keys of one shape.
    static std::wstring shapeOf(const marlString& table, const std::vector<ColumnValuePair>& keys) {
        std::wstring shape = table.str();
        for (const ColumnValuePair& key : keys)
            shape += L"|" + key.name.str();
        return shape;
    }
    static std::vector<std::wstring> upperTuple(const std::vector<ColumnValuePair>& keys) {
        std::vector<std::wstring> tuple;
        for (const ColumnValuePair& key : keys) {
            marlString value = key.value;
            tuple.push_back(value.toUpper().str());
        }
        return tuple;
    }
    // Each value comes back between two dots, so the reader's trimming cannot change it and a
    // NULL (which no look-up matches) is told from an empty text.
    static bool readStoredKeys(marlDatabase& database, const marlString& table,
                               const std::vector<ColumnValuePair>& keys,
                               std::set<std::vector<std::wstring>>& out) {
        marlString sql = L"SELECT ";
        for (size_t i = 0; i < keys.size(); ++i)
            sql += marlString(i == 0 ? L"" : L", ") + L"'.' || UPPER(" + keys[i].name + L") || '.'";
        sql += L" FROM " + table +
               L" WHERE EventDate=? AND UPPER(locationid)=? AND (UPPER(isactive)<>'N' OR isactive IS NULL)";
        SqlParameters parameters;
        parameters.addText(keys.front().value);
        marlString location = database.getLocationId();
        parameters.addText(location.toUpper());
        ReadOnlyCursor cursor;
        if (!database.runQuery(cursor, sql, parameters))
            return false;
        while (cursor.moveNext()) {
            std::vector<std::wstring> tuple;
            bool complete = true;
            for (size_t i = 0; i < keys.size() && complete; ++i) {
                const marlString value = cursor.getColumnValueAt(static_cast<int>(i));
                const std::wstring& text = value.str();
                complete = text.size() >= 2;
                if (complete)
                    tuple.push_back(text.substr(1, text.size() - 2));
            }
            if (complete)
                out.insert(std::move(tuple));
        }
        return !cursor.hasFailed();
    }

    static JournalInsertSession*& current() {
        static JournalInsertSession* session = nullptr;
        return session;
    }

    IDatabase* m_database = nullptr;
    JournalInsertSession* m_outer = nullptr;
    std::vector<std::pair<marlString, uint32_t>> m_recordsets;
    std::map<std::pair<std::wstring, std::wstring>, std::set<std::vector<std::wstring>>> m_knownKeys;
};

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
        marlString value = key.value;
        if (bare) {
            sql += key.name + L"=?";
        } else {
            sql += L"UPPER(" + key.name + L")=?";
            value.toUpper();
        }
        parameters.addText(value);
    }
    marlString location = database.getLocationId();
    location.toUpper();
    sql += L" AND UPPER(locationid)=? AND (UPPER(isactive)<>'N' OR isactive IS NULL) LIMIT 1";
    parameters.addText(location);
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

// After the record type's own checks. A stored record (marluid set) updates its row, flag 1. A new
// record whose identifying columns match an active row of the current store location writes
// nothing: result 1, flag 1, NativeID emptied. Otherwise the row is inserted, flag 0, and the
// record takes its key, so saving it again updates that row. A hand entry
// (empty EventDate) stems from no journal event and is always inserted: its empty event fields
// would otherwise make every later hand entry with the same item, tender or tax look stored.
// No transaction is opened here, so the import can roll a whole file back.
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
    std::vector<ColumnValuePair> keys;
    for (const wchar_t* name : identity) {
        for (const RecordColumn<R>& column : table.columns) {
            if (column.isWritten() && marlString(column.name).equalsIgnoreCaseChars(name))
                keys.emplace_back(marlString(column.name), recordColumnText(record, column));
        }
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
            const std::vector<ColumnValuePair> values = recordColumnValues(record, table);
            if (session != nullptr) {
                const int inserted =
                    session->insert(tableName, values, record.marluid, record.NativeID, errorText);
                if (inserted)
                    session->rememberKey(tableName, keys);
                return inserted;
            }
            return RecordStore::insertRow(database, tableName, values, record.marluid, record.NativeID,
                                          errorText);
        }
    }
    const std::vector<ColumnValuePair> values = recordColumnValues(record, table);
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
