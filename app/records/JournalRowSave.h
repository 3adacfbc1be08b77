// The save shared by the rows that the fuel controller's journal delivers (fuel sales, store
// sales, tenders, collected taxes): an event read again from a journal is stored once.
#pragma once

#include <initializer_list>
#include <vector>

#include "IDatabase.h"
#include "RecordOperations.h"
#include "marlDatabase.h"
#include "marlString.h"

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
    const std::vector<ColumnValuePair> values = recordColumnValues(record, table);
    const marlString tableName(table.name);
    if (record.EventDate.isEmpty()) {
        rowExisted = 0;
        return RecordStore::insertRow(database, tableName, values, record.marluid, record.NativeID,
                                      errorText);
    }
    std::vector<ColumnValuePair> keys;
    for (const wchar_t* name : identity) {
        for (const ColumnValuePair& value : values) {
            if (value.name.equalsIgnoreCaseChars(name))
                keys.push_back(value);
        }
    }
    // A refused insert leaves its reason as the last error; a found row leaves none.
    auto* sqlDatabase = dynamic_cast<marlDatabase*>(database);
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
