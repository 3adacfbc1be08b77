// While one lives, the journal saves of its database know which event keys a day already holds:
// each table's stored keys of a day are read once, in one query, and every key the session
// inserts is added, so a file's thousands of look-ups ask no statement of their own.
#pragma once

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "RecordsetTypes.h"
#include "marlString.h"

class IDatabase;
class marlDatabase;

class JournalInsertSession {
public:
    explicit JournalInsertSession(IDatabase* database);
    ~JournalInsertSession();
    JournalInsertSession(const JournalInsertSession&) = delete;
    JournalInsertSession& operator=(const JournalInsertSession&) = delete;

    // The session of that database, or null.
    static JournalInsertSession* of(IDatabase* database);

    // Whether an active row of the current location holds the key values, letter case ignored as
    // the recordset's look-up ignores it; the key begins with EventDate. -1 when the day's stored
    // keys cannot be read.
    int findKey(marlDatabase& database, const marlString& table, const std::vector<ColumnValuePair>& keys);
    // A key just inserted, for the look-ups after it (a day not read yet is read whole later).
    void rememberKey(const marlString& table, const std::vector<ColumnValuePair>& keys);

private:
    using KeySet = std::unordered_set<std::wstring>;

    // The day's keys of the table and the key's columns; null when they were never read.
    KeySet* knownKeys(const marlString& table, const std::vector<ColumnValuePair>& keys);
    static bool readStoredKeys(marlDatabase& database, const marlString& table,
                               const std::vector<ColumnValuePair>& keys, KeySet& out);

    IDatabase* m_database = nullptr;
    JournalInsertSession* m_outer = nullptr;
    // By table, key columns and day; each key is its values, upper-cased, each after its length,
    // so no value can run into the next.
    std::unordered_map<std::wstring, KeySet> m_knownKeys;
    std::wstring m_probe;
    std::wstring m_tuple;
};
