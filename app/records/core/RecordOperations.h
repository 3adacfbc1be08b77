// The shared members of every record type, driven by the record's column table: the table
// definition, reading a row, the column values a save writes, the finders and the single-row
// loaders. A record type calls these from its own members and adds only what differs.
#pragma once

#include <cstdint>
#include <vector>

#include "DatabaseKinds.h"
#include "IDatabase.h"
#include "RecordColumn.h"
#include "RecordStore.h"
#include "RecordsetHandle.h"
#include "RecordsetTypes.h"
#include "marlDatabase.h"
#include "marlSqlText.h"
#include "marlString.h"
#include "marlValueTypes.h"

// Look-ups by key ignore letter case (sqlCaseFreeCompare). On SQLite that comparison is answered
// only by an index of the same collation, "<table>_nocase_<column>"; a server's plain index
// answers it in the column's own case-insensitive collation.
inline void defineCaseFreeIndex(IDatabase* database, const marlString& table, const marlString& column) {
    if (database == nullptr || database->getSqlDialect() != kDialectSqlite)
        return;
    database->executeDdl(L"CREATE INDEX IF NOT EXISTS " + table + L"_nocase_" + column + L" ON " + table +
                         L"(" + sqlCaseFreeIndexColumn(column, kDialectSqlite) + L")");
    // The expression indexes of older files served the UPPER() form, which nothing sends now.
    database->executeDdl(L"DROP INDEX IF EXISTS " + table + L"_upper_" + column);
}
inline void defineCaseFreeIndex(IDatabase* database, const wchar_t* table, const wchar_t* column) {
    defineCaseFreeIndex(database, marlString(table), marlString(column));
}

// Creates the table, or adds the columns an older table lacks; results are not examined.
template <class R> int defineRecordTable(IDatabase* database, const RecordTable<R>& table) {
    if (database == nullptr)
        return 1;
    const marlString tableName(table.name);
    // A new table is made whole in one statement; an existing one gains what it lacks.
    std::vector<ColumnDefinition> columns;
    for (const RecordColumn<R>& column : table.columns)
        columns.push_back({marlString(column.name), marlString(column.typeWord), column.definedWidth()});
    auto* sqlDatabase = dynamic_cast<marlDatabase*>(database);
    const bool made = sqlDatabase != nullptr && sqlDatabase->createTableWithColumns(tableName, columns);
    if (!made) {
        std::vector<RecordsetColumn> existing;
        if (database->getColumns(existing, tableName).empty())
            database->createTable(tableName);
        for (const ColumnDefinition& column : columns) {
            bool present = false;
            for (const RecordsetColumn& had : existing)
                present = present || had.name.equalsIgnoreCase(column.name);
            if (!present)
                database->addColumn(tableName, column.name, column.typeWord, 80, column.width, 0, 0, 0, 0, 0,
                                    marlString());
        }
    }
    for (const RecordIndex& index : table.indexes) {
        if (index.second == nullptr) {
            database->createIndex(tableName, marlString(index.column), index.unique);
            continue;
        }
        const marlString column(index.column);
        database->executeDdl(marlString(index.unique ? L"CREATE UNIQUE INDEX " : L"CREATE INDEX ") +
                             tableName + L"_" + column + L" ON " + tableName + L"(" + column + L", " +
                             marlString(index.second) + L")");
    }
    // Every row is looked up by its key, and every indexed column may be a look-up's.
    defineCaseFreeIndex(database, tableName, marlString(L"marluid"));
    for (const RecordIndex& index : table.indexes) {
        if (index.second == nullptr)
            defineCaseFreeIndex(database, tableName, marlString(index.column));
    }
    // Tables made before the default order had its index get it here.
    if (sqlDatabase != nullptr && !made)
        sqlDatabase->createDefaultOrderIndex(tableName);
    return 1;
}

// Empties the key, the row number and every field the column table names: texts empty, numbers
// and switches 0, colours black. The record type then sets its own defaults.
template <class R> void clearRecordColumns(R& record, const RecordTable<R>& table) {
    // Emptied in place: each text keeps its storage for the next row read into it.
    record.marluid.assign(L"");
    record.NativeID.assign(L"");
    for (const RecordColumn<R>& column : table.columns) {
        switch (column.kind) {
        case RecordFieldKind::Text:
            (record.*(column.text)).assign(L"");
            break;
        case RecordFieldKind::Amount:
            record.*(column.amount) = 0.0;
            break;
        case RecordFieldKind::WholeNumber:
            record.*(column.number) = 0;
            break;
        case RecordFieldKind::Flag:
            record.*(column.flag) = false;
            break;
        case RecordFieldKind::Colour:
            record.*(column.colour) = marlColor();
            break;
        case RecordFieldKind::None:
            break;
        }
    }
}

// Reads the current row's key, row number and columns into the record; a column the row lacks
// keeps its default.
template <class R>
void readRecordColumns(R& record, IDatabase* database, uint32_t recordsetId, const RecordTable<R>& table) {
    if (database == nullptr)
        return;
    if constexpr (requires { record.marluid; }) {
        database->RecordsetGetColumnValue(recordsetId, marlString(L"marluid"), record.marluid);
        database->RecordsetGetColumnValue(recordsetId, marlString(L"NativeID"), record.NativeID);
    }
    // One name and one text for every column, written over: a record has dozens of columns.
    marlString name;
    marlString text;
    for (const RecordColumn<R>& column : table.columns) {
        if (!column.isRead())
            continue;
        name.assign(column.name);
        switch (column.kind) {
        case RecordFieldKind::Text:
            database->RecordsetGetColumnValue(recordsetId, name, record.*(column.text));
            if (column.isEncrypted())
                decryptText(record.*(column.text));
            break;
        case RecordFieldKind::Amount:
            database->RecordsetGetColumnDouble(recordsetId, name, record.*(column.amount));
            break;
        case RecordFieldKind::WholeNumber:
            database->RecordsetGetColumnInt(recordsetId, name, record.*(column.number));
            break;
        case RecordFieldKind::Flag:
            if (database->RecordsetGetColumnValue(recordsetId, name, text))
                record.*(column.flag) = text.equalsIgnoreCaseChars(L"Y");
            break;
        case RecordFieldKind::Colour:
            if (database->RecordsetGetColumnValue(recordsetId, name, text))
                marlColor::fromText(text, record.*(column.colour));
            break;
        case RecordFieldKind::None:
            break;
        }
    }
}

// The same on the application's database, where every record's recordsets live.
template <class R> void readRecordColumns(R& record, uint32_t recordsetId, const RecordTable<R>& table) {
    readRecordColumns(record, RecordStore::database(), recordsetId, table);
}

// The stored form of one column of the record.
template <class R> marlString recordColumnText(const R& record, const RecordColumn<R>& column) {
    switch (column.kind) {
    case RecordFieldKind::Text: {
        marlString value = record.*(column.text);
        if (column.isEncrypted())
            encryptText(value);
        return value;
    }
    case RecordFieldKind::Amount:
        return marlString::fromDouble(record.*(column.amount), column.decimals);
    case RecordFieldKind::WholeNumber:
        return marlString::fromLong(record.*(column.number));
    case RecordFieldKind::Flag:
        return marlString(record.*(column.flag) ? L"Y" : L"N");
    case RecordFieldKind::Colour:
        return (record.*(column.colour)).toText();
    case RecordFieldKind::None:
        break;
    }
    return marlString();
}

// Every column the save writes, in table order, in its stored form; an update leaves out the
// columns written on insert only.
template <class R>
std::vector<ColumnValuePair> recordColumnValues(const R& record, const RecordTable<R>& table,
                                                bool inserting = true) {
    std::vector<ColumnValuePair> values;
    values.reserve(table.columns.size());
    for (const RecordColumn<R>& column : table.columns) {
        if (column.isWrittenOn(inserting))
            values.emplace_back(marlString(column.name), recordColumnText(record, column));
    }
    return values;
}

// The same into a list kept from an earlier call, whose names and value storage are reused
// when the same columns are written again.
template <class R>
void fillRecordColumnValues(std::vector<ColumnValuePair>& values, const R& record,
                            const RecordTable<R>& table, bool inserting) {
    size_t next = 0;
    for (const RecordColumn<R>& column : table.columns) {
        if (!column.isWrittenOn(inserting))
            continue;
        if (next == values.size())
            values.emplace_back(marlString(column.name), marlString());
        else if (values[next].name.str() != column.name)
            values[next].name = column.name;
        marlString& value = values[next++].value;
        if (column.kind == RecordFieldKind::Text) {
            value = record.*(column.text);
            if (column.isEncrypted())
                encryptText(value);
        } else {
            value = recordColumnText(record, column);
        }
    }
    values.resize(next);
}

// Whether the table writes the named column on insert only.
template <class R> bool isInsertOnlyColumn(const RecordTable<R>& table, const marlString& name) {
    for (const RecordColumn<R>& column : table.columns)
        if ((column.options & kColumnInsertOnly) != 0 && name.equalsIgnoreCaseChars(column.name))
            return true;
    return false;
}

// Inserts the record when it has no key, else updates its row, with the given column values
// (validation is the caller's). An update leaves out the columns written on insert only, whoever
// listed them.
template <class R>
int saveRecordValues(R& record, const std::vector<ColumnValuePair>& values, marlString& errorText,
                     const RecordTable<R>& table) {
    IDatabase* database = RecordStore::database();
    if (database == nullptr)
        return 0;
    const marlString tableName(table.name);
    if (record.marluid.length() == 0)
        return RecordStore::insertRow(database, tableName, values, record.marluid, record.NativeID,
                                      errorText);
    bool listsInsertOnly = false;
    for (const ColumnValuePair& pair : values)
        listsInsertOnly = listsInsertOnly || isInsertOnlyColumn(table, pair.name);
    if (!listsInsertOnly)
        return RecordStore::updateRow(database, tableName, table.scope, record.marluid, values,
                                      record.NativeID, errorText);
    std::vector<ColumnValuePair> updated;
    for (const ColumnValuePair& pair : values)
        if (!isInsertOnlyColumn(table, pair.name))
            updated.push_back(pair);
    return RecordStore::updateRow(database, tableName, table.scope, record.marluid, updated, record.NativeID,
                                  errorText);
}

// The same with the values of the record's columns.
// Records saved one after another (an import) share one list of values; a save reached from
// inside another save of the same type takes a list of its own.
template <class R> int saveRecordRow(R& record, marlString& errorText, const RecordTable<R>& table) {
    static thread_local std::vector<ColumnValuePair> kept;
    static thread_local bool keptInUse = false;
    const bool inserting = record.marluid.length() == 0;
    if (keptInUse)
        return saveRecordValues(record, recordColumnValues(record, table, inserting), errorText, table);
    keptInUse = true;
    fillRecordColumnValues(kept, record, table, inserting);
    const int saved = saveRecordValues(record, kept, errorText, table);
    keptInUse = false;
    return saved;
}

// Clears the record and loads the newest active row whose columns equal the values. `matchCount`,
// when given, receives the number of matching rows (0 when none).
template <class R>
int loadRecordWhere(R& record, const RecordTable<R>& table, const std::vector<ColumnValuePair>& terms,
                    int64_t* matchCount = nullptr) {
    record.clear();
    RecordsetHandle recordset(RecordStore::database());
    if (RecordStore::openNewestMatching(recordset, marlString(table.name), table.scope, terms, matchCount) !=
        RecordLookup::Found)
        return 0;
    return record.readFrom(recordset.id());
}

template <class R> int loadRecordByUid(R& record, const RecordTable<R>& table, const marlString& uid) {
    return loadRecordWhere(record, table, {ColumnValuePair(marlString(L"marluid"), uid)});
}

// The one active row of a single-row table. With `createWhenMissing` a table that has none gets
// the cleared defaults as its first row, and the result is that save's.
template <class R> int loadSingleRecord(R& record, const RecordTable<R>& table, bool createWhenMissing) {
    record.clear();
    RecordLookup lookup = RecordLookup::Failed;
    {
        RecordsetHandle recordset(RecordStore::database());
        lookup = RecordStore::openMatching(recordset, marlString(table.name), table.scope, {});
        if (lookup == RecordLookup::Found)
            return record.readFrom(recordset.id());
    }
    if (lookup == RecordLookup::Failed || !createWhenMissing)
        return 0;
    marlString ignored;
    return record.save(ignored);
}

// The record's key and its row number; every record type begins with these two texts.
template <class R> marlString copyFirstStringMember(const R& record) {
    return record.marluid;
}
template <class R> marlString copySecondStringMember(const R& record) {
    return record.NativeID;
}
