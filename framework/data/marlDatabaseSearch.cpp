// "Contains" searches served by an index: on SQLite a trigram full-text table over the row table's
// text columns ("<table>_search", its rows the row table's own through NativeID), which triggers
// keep in step with every insert, change and delete, however the row was written. A LIKE with a
// leading wildcard reads every row; the trigram index reads only the rows holding the text.
#include "marlDatabase.h"

#include "DatabaseKinds.h"
#include "ReadOnlyCursor.h"
#include "marlSqlText.h"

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
    const marlString list = joined(columns, L"");
    const marlString newValues = joined(columns, L"new.");
    const marlString oldValues = joined(columns, L"old.");
    const marlString insertNew =
        L"INSERT INTO " + search + L"(rowid, " + list + L") VALUES (new.NativeID, " + newValues + L");";
    const marlString deleteOld = L"INSERT INTO " + search + L"(" + search + L", rowid, " + list +
                                 L") VALUES ('delete', old.NativeID, " + oldValues + L");";
    const std::vector<marlString> statements = {
        L"CREATE VIRTUAL TABLE " + search + L" USING fts5(" + list + L", content=" +
            sqlQuote(table, kDialectSqlite) + L", content_rowid='NativeID', tokenize='trigram')",
        L"CREATE TRIGGER " + search + L"_insert AFTER INSERT ON " + table + L" BEGIN " + insertNew + L" END",
        L"CREATE TRIGGER " + search + L"_delete AFTER DELETE ON " + table + L" BEGIN " + deleteOld + L" END",
        // Only a change of a searched text touches the index: a sale's stock update does not.
        L"CREATE TRIGGER " + search + L"_update AFTER UPDATE OF " + list + L" ON " + table + L" BEGIN " +
            deleteOld + L" " + insertNew + L" END",
        // The rows the table held before it had the index.
        L"INSERT INTO " + search + L"(" + search + L") VALUES('rebuild')",
    };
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
        ReadOnlyCursor cursor;
        SqlParameters parameters;
        parameters.addText(table + L"_search");
        // An FTS5 table lists its columns as any table does; a table without one lists none.
        if (runQuery(cursor, marlString(L"SELECT name FROM pragma_table_info(?)"), parameters)) {
            while (cursor.moveNext()) {
                marlString name = cursor.getColumnValueAt(0);
                name.toLower();
                names.push_back(name.str());
            }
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

marlString marlDatabase::searchPageIndex(const marlString& table, const marlString& orderColumn,
                                         int64_t matches, int pageSize) {
    if (matches <= 0 || pageSize < 1 || orderColumn.equalsIgnoreCaseChars(L"NativeID")) {
        return marlString();
    }
    const marlString index = orderIndexOf(table, orderColumn);
    if (index.isEmpty()) {
        return marlString();
    }
    // Along the index a page passes about rows / matches rows for each one it keeps; sorting
    // reads every match.
    ReadOnlyCursor cursor;
    if (!runQuery(cursor, L"SELECT max(NativeID) FROM " + table, SqlParameters()) || !cursor.moveNext()) {
        return marlString();
    }
    const int64_t rows = cursor.getColumnValueAt(0).toInt64();
    if (matches > rows || static_cast<double>(matches) * static_cast<double>(matches) <=
                              static_cast<double>(rows) * static_cast<double>(pageSize)) {
        return marlString();
    }
    return L" INDEXED BY " + sqlBracketIdentifier(index);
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
