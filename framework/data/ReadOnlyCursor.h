// Runs one query given as SQL text on a database object's connection and hands out its rows,
// every value as text.
#pragma once

#include "NativeConnection.h"
#include "RecordsetTypes.h"
#include "SqlParameters.h"
#include "marlString.h"

#include <cstdint>
#include <functional>
#include <sql.h>
#include <string>
#include <utility>
#include <vector>

struct sqlite3_stmt;

class ReadOnlyCursor {
public:
    ReadOnlyCursor() = default;
    virtual ~ReadOnlyCursor();
    ReadOnlyCursor(const ReadOnlyCursor&) = delete;
    ReadOnlyCursor& operator=(const ReadOnlyCursor&) = delete;

    int execute(NativeConnection* connection, int kind, const marlString& sql);
    // The same with values bound to the '?' markers of the text.
    int execute(NativeConnection* connection, int kind, const marlString& sql,
                const SqlParameters& parameters);
    int moveNext();
    // Called now and then while the database works on the rows: after each row, and on SQLite
    // every few thousand engine steps within one, so that a long read can tell the user it goes
    // on. The hook must not use the database.
    void setWaitHook(std::function<void()> hook) { m_waitHook = std::move(hook); }
    marlString getColumnValue(const marlString& columnName);
    marlString getColumnValueAt(int index);
    int getColumnCount() const;
    marlString getLastError() const { return m_lastError; }
    int close();

    // The current row's values, trimmed, one per column (NULL as empty), written over the texts
    // already in `values` so that their storage is reused from row to row.
    bool readRowInto(std::vector<marlString>& values);
    // The current row's value at the index as the database holds it (not trimmed; SQLite's
    // numbers as numbers), for binding it again to compare exactly. False for NULL or no value.
    bool getStoredValueAt(int index, SqlParameter& out);

    // True when the last moveNext stopped on an error rather than at the end of the rows.
    bool hasFailed() const { return m_failed; }
    const std::vector<RecordsetColumn>& getColumns() const { return m_memo.columns; }

private:
    static int callWaitHook(void* cursor);
    void describeColumns();
    void loadRow();
    void readValue(size_t index, marlString& out);
    void releaseStatement(bool handDescriptionBack);

    NativeConnection* m_connection = nullptr;
    int m_kind = 0;
    int m_open = 0;
    marlString m_lastError;
    sqlite3_stmt* m_sqliteStatement = nullptr;
    int64_t m_rowCounter = -1;
    SQLHSTMT m_odbcStatement = SQL_NULL_HSTMT;
    int m_rowLoaded = 0;
    bool m_hasRow = false;
    bool m_failed = false;
    // The query's text and the description of its columns, kept with its statement between runs.
    NativeConnection::QueryMemo m_memo;
    std::wstring m_scratch;
    // ODBC hands each value out once: the current row's values as fetched, and which are NULL.
    std::vector<marlString> m_fetched;
    std::vector<char> m_fetchedNull;
    std::function<void()> m_waitHook;
};
