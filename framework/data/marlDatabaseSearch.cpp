// "Contains" searches served by an index: on SQLite a trigram full-text table over the row table's
// text columns ("<table>_search", its rows the row table's own through NativeID), which triggers
// keep in step with every insert, change and delete, however the row was written. A LIKE with a
// leading wildcard reads every row; the trigram index reads only the rows holding the text.
#include "marlDatabase.h"

#include "DatabaseKinds.h"
#include "ReadOnlyCursor.h"
#include "marlSqlText.h"

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cwctype>

namespace {

constexpr int kTrigram = 3;

marlString joined(const std::vector<marlString>& names, const wchar_t* prefix,
                  const wchar_t* separator = L", ") {
    marlString out;
    for (size_t i = 0; i < names.size(); ++i) {
        out += (i > 0 ? separator : L"") + marlString(prefix) + names[i];
    }
    return out;
}

// The text as one FTS5 phrase: between double quotes, each double quote doubled. A trigram phrase
// matches wherever the text occurs inside a value.
marlString ftsPhrase(const marlString& text) {
    std::wstring out = L"\"";
    for (wchar_t c : text.str()) {
        out += c;
        if (c == L'"') {
            out += L'"';
        }
    }
    out += L'"';
    return marlString(out);
}

// The triggers that keep the index of `table` in step with its rows. With a last NativeID, those
// of a bulk insert: no insert trigger, and a change or delete touches the index only for a row it
// holds already (the rows written since are indexed at the end, as they are then).
std::vector<marlString> searchTriggers(const marlString& table, const std::vector<marlString>& columns,
                                       int64_t bulkAfter = -1) {
    const marlString search = table + L"_search";
    const marlString list = joined(columns, L"");
    const marlString newValues = joined(columns, L"new.");
    const marlString oldValues = joined(columns, L"old.");
    const marlString insertNew =
        L"INSERT INTO " + search + L"(rowid, " + list + L") VALUES (new.NativeID, " + newValues + L");";
    const marlString deleteOld = L"INSERT INTO " + search + L"(" + search + L", rowid, " + list +
                                 L") VALUES ('delete', old.NativeID, " + oldValues + L");";
    const marlString guard = bulkAfter < 0
                                 ? marlString(L" ")
                                 : L" WHEN old.NativeID <= " + marlString::fromInt64(bulkAfter) + L" ";
    std::vector<marlString> statements;
    if (bulkAfter < 0) {
        statements.push_back(L"CREATE TRIGGER " + search + L"_insert AFTER INSERT ON " + table + L" BEGIN " +
                             insertNew + L" END");
    }
    statements.push_back(L"CREATE TRIGGER " + search + L"_delete AFTER DELETE ON " + table + guard +
                         L"BEGIN " + deleteOld + L" END");
    // Only a change of a searched text touches the index: a sale's stock update does not.
    statements.push_back(L"CREATE TRIGGER " + search + L"_update AFTER UPDATE OF " + list + L" ON " + table +
                         guard + L"BEGIN " + deleteOld + L" " + insertNew + L" END");
    return statements;
}

} // namespace

int marlDatabase::defineContainsSearch(const marlString& table, const std::vector<marlString>& columns) {
    if (!isOpen() || getDatabaseType() != kDatabaseKindSqlite || table.isEmpty() || columns.empty()) {
        return 1;
    }
    const marlString search = table + L"_search";
    {
        ReadOnlyCursor cursor;
        SqlParameters parameters;
        parameters.addText(search);
        if (!runQuery(cursor, marlString(L"SELECT 1 FROM sqlite_master WHERE name = ?"), parameters)) {
            return 0;
        }
        if (cursor.moveNext()) {
            return 1;
        }
    }
    std::vector<marlString> statements = {
        L"CREATE VIRTUAL TABLE " + search + L" USING fts5(" + joined(columns, L"") + L", content=" +
            sqlQuote(table, kDialectSqlite) + L", content_rowid='NativeID', tokenize='trigram')",
    };
    for (const marlString& trigger : searchTriggers(table, columns)) {
        statements.push_back(trigger);
    }
    // The rows the table held before it had the index.
    statements.push_back(L"INSERT INTO " + search + L"(" + search + L") VALUES('rebuild')");
    // All or nothing: a half-made index would be found next time and its triggers never made.
    if (!executeDdl(marlString(L"SAVEPOINT contains_search"))) {
        return 0;
    }
    for (const marlString& statement : statements) {
        if (!executeDdl(statement)) {
            executeDdl(marlString(L"ROLLBACK TO contains_search"));
            executeDdl(marlString(L"RELEASE contains_search"));
            return 0;
        }
    }
    return executeDdl(marlString(L"RELEASE contains_search"));
}

std::vector<marlString> marlDatabase::containsSearchColumns(const marlString& table) {
    std::vector<marlString> names;
    ReadOnlyCursor cursor;
    SqlParameters parameters;
    parameters.addText(table + L"_search");
    // An FTS5 table lists its columns as any table does; a table without one lists none.
    if (runQuery(cursor, marlString(L"SELECT name FROM pragma_table_info(?)"), parameters)) {
        while (cursor.moveNext()) {
            names.push_back(cursor.getColumnValueAt(0));
        }
    }
    return names;
}

bool marlDatabase::hasSearchInsertTrigger(const marlString& table) {
    ReadOnlyCursor cursor;
    SqlParameters parameters;
    parameters.addText(table + L"_search_insert");
    return runQuery(cursor, marlString(L"SELECT 1 FROM sqlite_master WHERE type = 'trigger' AND name = ?"),
                    parameters) &&
           cursor.moveNext();
}

int marlDatabase::beginBulkInsert(const marlString& table) {
    if (!isOpen() || getDatabaseType() != kDatabaseKindSqlite) {
        return 1;
    }
    if (sqlite3_get_autocommit(m_native.getSqliteHandle()) != 0) {
        return 0;
    }
    marlString key = table;
    key.toLower();
    // A table without the index, or one in a bulk insert already, has nothing to change.
    if (!hasSearchInsertTrigger(table)) {
        return 1;
    }
    const std::vector<marlString> columns = containsSearchColumns(table);
    const int64_t last = columns.empty() ? -1 : tableRowSpan(table);
    if (last < 0) {
        return 0;
    }
    const marlString search = table + L"_search";
    for (const wchar_t* trigger : {L"_insert", L"_delete", L"_update"}) {
        if (!executeDdl(L"DROP TRIGGER " + search + trigger)) {
            return 0;
        }
    }
    for (const marlString& trigger : searchTriggers(table, columns, last)) {
        if (!executeDdl(trigger)) {
            return 0;
        }
    }
    m_bulkInserts[key.str()] = last;
    return 1;
}

int marlDatabase::endBulkInsert(const marlString& table) {
    marlString key = table;
    key.toLower();
    const auto begun = m_bulkInserts.find(key.str());
    if (begun == m_bulkInserts.end()) {
        return 1;
    }
    const int64_t last = begun->second;
    m_bulkInserts.erase(begun);
    // A transaction rolled back since took the bulk insert's triggers with it.
    if (!isOpen() || hasSearchInsertTrigger(table)) {
        return 1;
    }
    if (sqlite3_get_autocommit(m_native.getSqliteHandle()) != 0) {
        return 0;
    }
    const std::vector<marlString> columns = containsSearchColumns(table);
    const marlString search = table + L"_search";
    const marlString list = joined(columns, L"");
    if (columns.empty() ||
        !executeDdl(L"INSERT INTO " + search + L"(rowid, " + list + L") SELECT NativeID, " + list +
                    L" FROM " + table + L" WHERE NativeID > " + marlString::fromInt64(last))) {
        return 0;
    }
    for (const wchar_t* trigger : {L"_delete", L"_update"}) {
        if (!executeDdl(L"DROP TRIGGER " + search + trigger)) {
            return 0;
        }
    }
    for (const marlString& trigger : searchTriggers(table, columns)) {
        if (!executeDdl(trigger)) {
            return 0;
        }
    }
    return 1;
}

marlString marlDatabase::containsSearchCondition(const marlString& table,
                                                 const std::vector<marlString>& columns,
                                                 const marlString& text) {
    if (!isOpen() || getDatabaseType() != kDatabaseKindSqlite || columns.empty() ||
        text.length() < kTrigram) {
        return marlString();
    }
    const int64_t version = m_native.sqliteSchemaVersion();
    if (version < 0 || version != m_searchColumnsVersion) {
        m_searchColumns.clear();
        m_searchColumnsVersion = version;
    }
    marlString key = table;
    key.toLower();
    auto known = m_searchColumns.find(key.str());
    if (known == m_searchColumns.end()) {
        std::vector<std::wstring> names;
        for (marlString name : containsSearchColumns(table)) {
            name.toLower();
            names.push_back(name.str());
        }
        known = m_searchColumns.emplace(key.str(), std::move(names)).first;
    }
    for (const marlString& column : columns) {
        marlString name = column;
        name.toLower();
        bool indexed = false;
        for (const std::wstring& had : known->second) {
            indexed = indexed || had == name.str();
        }
        if (!indexed) {
            return marlString();
        }
    }
    const marlString query = L"{" + joined(columns, L"", L" ") + L"} : " + ftsPhrase(text);
    return L"NativeID IN (SELECT rowid FROM " + table + L"_search WHERE " + table + L"_search MATCH " +
           sqlQuote(query, kDialectSqlite) + L")";
}

int64_t marlDatabase::tableRowSpan(const marlString& table) {
    ReadOnlyCursor cursor;
    if (!runQuery(cursor, L"SELECT max(NativeID) FROM " + table, SqlParameters()) || !cursor.moveNext()) {
        return -1;
    }
    return cursor.getColumnValueAt(0).toInt64();
}

marlString marlDatabase::searchPageIndex(const marlString& table, const marlString& orderColumn,
                                         int64_t matches, int64_t rows, int pageSize) {
    if (matches <= 0 || rows < 0 || pageSize < 1 || orderColumn.equalsIgnoreCaseChars(L"NativeID")) {
        return marlString();
    }
    const marlString index = orderIndexOf(table, orderColumn);
    if (index.isEmpty()) {
        return marlString();
    }
    // Along the index a page passes about rows / matches rows for each one it keeps; sorting
    // reads every match.
    if (matches > rows || static_cast<double>(matches) * static_cast<double>(matches) <=
                              static_cast<double>(rows) * static_cast<double>(pageSize)) {
        return marlString();
    }
    return L" INDEXED BY " + sqlBracketIdentifier(index);
}

int64_t marlDatabase::searchCountBound(int64_t rows, int pageSize) {
    // searchPageIndex takes the order's index once matches * matches > rows * pageSize: counting
    // one past that root settles the choice.
    if (rows < 0 || pageSize < 1) {
        return INT32_MAX;
    }
    return static_cast<int64_t>(std::sqrt(static_cast<double>(std::max<int64_t>(rows, 1)) * pageSize)) + 1;
}

int marlDatabase::servesPrefixSearch(const marlString& table, const marlString& column) {
    // Each index the schema makes has a case-free twin, which serves LIKE 'text%'.
    return getDatabaseType() != kDatabaseKindSqlite || !orderIndexOf(table, column).isEmpty() ? 1 : 0;
}

marlString marlDatabase::orderIndexOf(const marlString& table, const marlString& column) {
    const int64_t version = m_native.sqliteSchemaVersion();
    if (version < 0 || version != m_orderIndexesVersion) {
        m_orderIndexes.clear();
        m_orderIndexesVersion = version;
    }
    marlString key = table + L"." + column;
    key.toLower();
    auto known = m_orderIndexes.find(key.str());
    if (known == m_orderIndexes.end()) {
        marlString found;
        SqlParameters parameters;
        parameters.addText(table);
        parameters.addText(column);
        ReadOnlyCursor cursor;
        // A whole index led by the column in its plain order; its entries end in the row's key,
        // so it also gives the order of equal values.
        if (runQuery(cursor,
                     marlString(L"SELECT list.name FROM pragma_index_list(?) AS list, "
                                L"pragma_index_xinfo(list.name) AS part WHERE part.seqno = 0 AND "
                                L"part.name = ? COLLATE NOCASE AND part.coll = 'BINARY' AND "
                                L"list.partial = 0 ORDER BY list.name LIMIT 1"),
                     parameters) &&
            cursor.moveNext()) {
            found = cursor.getColumnValueAt(0);
        }
        known = m_orderIndexes.emplace(key.str(), found).first;
    }
    return known->second;
}

bool marlDatabase::holdsContainsSearch(const marlString& condition) {
    return condition.contains(L"_search MATCH ", false);
}

namespace {

// Where a trigram search's "NativeID IN (SELECT rowid FROM <t>_search WHERE <t>_search MATCH '...')"
// stands in a condition: its start, its length, the index table's name and the quoted query.
struct ContainsTerm {
    size_t start = std::wstring::npos;
    size_t length = 0;
    std::wstring searchTable;
    std::wstring query;
};

// Only the table's own index counts, and only outside the condition's quoted texts: a typed
// search text that spells such a term is a value, never SQL to be moved into another statement.
ContainsTerm findContainsTerm(const std::wstring& condition, const std::wstring& table) {
    ContainsTerm term;
    const std::wstring search = table + L"_search";
    const std::wstring head = L"NativeID IN (SELECT rowid FROM " + search + L" WHERE " + search + L" MATCH '";
    // Table names are free of case.
    const auto headAt = [&](size_t at) {
        return condition.size() - at >= head.size() &&
               std::equal(head.begin(), head.end(), condition.begin() + static_cast<std::ptrdiff_t>(at),
                          [](wchar_t a, wchar_t b) { return std::towlower(a) == std::towlower(b); });
    };
    size_t start = 0;
    for (bool quoted = false; start < condition.size(); ++start) {
        if (!quoted && headAt(start)) {
            break;
        }
        if (condition[start] == L'\'') {
            quoted = !quoted;
        }
    }
    if (start >= condition.size()) {
        return term;
    }
    const size_t at = start + head.size() - 1;
    // The quoted query ends at a quote that is not doubled.
    size_t end = at + 1;
    while (end < condition.size()) {
        if (condition[end] == L'\'') {
            if (end + 1 < condition.size() && condition[end + 1] == L'\'') {
                end += 2;
                continue;
            }
            break;
        }
        ++end;
    }
    if (end + 1 >= condition.size() || condition[end + 1] != L')') {
        return term;
    }
    term.start = start;
    term.length = end + 2 - start;
    term.searchTable = search;
    term.query = condition.substr(at, end + 1 - at);
    return term;
}

} // namespace

marlString marlDatabase::containsSearchAsProbe(const marlString& table, const marlString& condition) {
    const ContainsTerm term = findContainsTerm(condition.str(), table.str());
    if (term.start == std::wstring::npos) {
        return condition;
    }
    // Each row met along an index asks the trigram index about itself alone: no list of every
    // match is made first.
    std::wstring probe = L"EXISTS (SELECT 1 FROM " + term.searchTable + L" WHERE " + term.searchTable +
                         L" MATCH " + term.query + L" AND " + term.searchTable + L".rowid = " + table.str() +
                         L".NativeID)";
    std::wstring out = condition.str();
    out.replace(term.start, term.length, probe);
    return marlString(out);
}

marlString marlDatabase::countStatement(const marlString& table, const marlString& condition, int64_t bound) {
    const ContainsTerm term = findContainsTerm(condition.str(), table.str());
    const marlString limit = bound > 0 ? pageClause(0, static_cast<int>(bound)) : marlString();
    if (term.start == std::wstring::npos) {
        const marlString where = condition.isEmpty() ? marlString() : L" WHERE " + condition;
        if (bound <= 0) {
            return L"SELECT count(*) as TotalMatchingRecordCount FROM " + table + where;
        }
        return L"SELECT count(*) FROM (SELECT 1 AS found FROM " + table + where + limit + L") counted";
    }
    // The matches stream from the trigram index and are joined to their rows, so a bound stops
    // the count early; the rest of the condition is asked of each row.
    std::wstring rest = condition.str();
    rest.replace(term.start, term.length, L"1=1");
    return L"SELECT count(*) FROM (SELECT 1 AS found FROM (SELECT rowid AS matched FROM " +
           marlString(term.searchTable) + L" WHERE " + marlString(term.searchTable) + L" MATCH " +
           marlString(term.query) + L") matches JOIN " + table + L" ON " + table +
           L".NativeID = matches.matched WHERE " + marlString(rest) + limit + L") counted";
}
