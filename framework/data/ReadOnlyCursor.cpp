#include "ReadOnlyCursor.h"

#include "DatabaseKinds.h"
#include "NativeConnection.h"
#include "ODBCConnection.h"

#include <sqlite3.h>

#include <string>

ReadOnlyCursor::~ReadOnlyCursor() {
    if (m_open) {
        releaseStatement();
    }
}

void ReadOnlyCursor::releaseStatement() {
    if (m_sqliteStatement != nullptr) {
        m_connection->releaseSqliteStatement(m_sqliteStatement);
        m_sqliteStatement = nullptr;
    }
    if (m_odbcStatement != SQL_NULL_HSTMT) {
        if (m_connection != nullptr && m_connection->getOdbcConnection() != nullptr) {
            m_connection->getOdbcConnection()->freeStatement(m_odbcStatement);
        }
        m_odbcStatement = SQL_NULL_HSTMT;
    }
}

int ReadOnlyCursor::execute(NativeConnection* connection, int kind, const marlString& sql) {
    return execute(connection, kind, sql, SqlParameters());
}

int ReadOnlyCursor::execute(NativeConnection* connection, int kind, const marlString& sql,
                            const SqlParameters& parameters) {
    if (m_open) {
        // One query per cursor; a second one replaces the first rather than leaking it.
        releaseStatement();
        m_open = 0;
        m_hasRow = false;
    }
    m_connection = connection;
    m_kind = kind;
    if (connection == nullptr) {
        return 0;
    }
    if (kind == kDatabaseKindSqlite) {
        if (connection->getSqliteHandle() == nullptr) {
            return 0;
        }
        marlString error;
        sqlite3_stmt* statement = connection->acquireSqliteStatement(sql.toUtf8(), parameters, error);
        if (statement == nullptr) {
            m_lastError = !error.isEmpty() ? error : L"Error executing " + sql;
            return 0;
        }
        m_sqliteStatement = statement;
        m_open = 1;
        describeColumns();
        return 1;
    }
    if (kind == kDatabaseKindOdbc) {
        ODBCConnection* odbc = connection->getOdbcConnection();
        if (odbc == nullptr) {
            return 0;
        }
        SQLHSTMT statement = odbc->executeQuery(sql, parameters);
        if (statement == SQL_NULL_HSTMT) {
            odbc->getLastError(m_lastError);
            return 0;
        }
        m_odbcStatement = statement;
        m_rowCounter = -1;
        m_open = 1;
        describeColumns();
        return 1;
    }
    return 0;
}

void ReadOnlyCursor::describeColumns() {
    m_columns.clear();
    if (m_kind == kDatabaseKindSqlite) {
        int count = sqlite3_column_count(m_sqliteStatement);
        m_columns.reserve(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i) {
            // Described before the first row: SQLite knows no value types yet, so every column
            // is text, not numeric, of width 0.
            RecordsetColumn& column = m_columns.emplace_back();
            const char* name = sqlite3_column_name(m_sqliteStatement, i);
            column.name = marlString::fromUtf8(name != nullptr ? name : "");
            column.typeName = L"varchar";
            column.numeric = 0;
            column.width = 0;
            column.nullable = 1;
            column.primaryKey = 0;
        }
        return;
    }
    ODBCConnection* odbc = m_connection->getOdbcConnection();
    for (const OdbcColumnInfo& info : odbc->describeResultColumns(m_odbcStatement)) {
        m_columns.push_back(describedColumn(info.name, info.typeName, info.columnSize));
    }
}

int ReadOnlyCursor::moveNext() {
    m_failed = false;
    if (!m_open) {
        return 0;
    }
    if (m_kind == kDatabaseKindSqlite) {
        int rc = sqlite3_step(m_sqliteStatement);
        if (rc == SQLITE_ROW) {
            m_rowLoaded = 0;
            m_hasRow = true;
            return 1;
        }
        m_hasRow = false;
        if (rc != SQLITE_DONE) {
            // An error is not the end of the rows: callers must not take a cut list for whole.
            m_failed = true;
            m_lastError = marlString::fromUtf8(sqlite3_errmsg(sqlite3_db_handle(m_sqliteStatement)));
        }
        return 0;
    }
    if (m_kind == kDatabaseKindOdbc) {
        ODBCConnection* odbc = m_connection->getOdbcConnection();
        bool ok = m_rowCounter < 0 ? odbc->fetchFirst(m_odbcStatement) : odbc->fetchNext(m_odbcStatement);
        if (ok) {
            m_rowLoaded = 0;
            m_hasRow = true;
            m_rowCounter = m_rowCounter < 0 ? 0 : m_rowCounter + 1;
            return 1;
        }
        m_hasRow = false;
        if (!odbc->lastFetchReachedEnd()) {
            m_failed = true;
            odbc->getLastError(m_lastError);
        }
        return 0;
    }
    return 0;
}

namespace {

// UTF-8 bytes without the blanks at both ends, written over a text's own storage. Blanks are
// single bytes in UTF-8, so trimming the bytes trims the text.
void assignTrimmedUtf8(marlString& out, std::wstring& scratch, const unsigned char* bytes, size_t count) {
    size_t first = 0;
    size_t last = count;
    while (first < last && bytes[first] == ' ') {
        ++first;
    }
    while (last > first && bytes[last - 1] == ' ') {
        --last;
    }
    scratch.resize(last - first);
    for (size_t i = first; i < last; ++i) {
        if (bytes[i] >= 0x80 || bytes[i] == 0) {
            scratch = utf8ToWide(std::string(reinterpret_cast<const char*>(bytes + first), last - first));
            break;
        }
        scratch[i - first] = static_cast<wchar_t>(bytes[i]);
    }
    out.assign(scratch.c_str());
}

} // namespace

void ReadOnlyCursor::readValue(size_t index, marlString& out) {
    if (m_kind == kDatabaseKindSqlite) {
        int column = static_cast<int>(index);
        if (sqlite3_column_type(m_sqliteStatement, column) == SQLITE_INTEGER) {
            // The decimal text SQLite would make, without its formatting machinery.
            sqlite3_int64 value = sqlite3_column_int64(m_sqliteStatement, column);
            uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
            wchar_t digits[24];
            int n = 23;
            digits[n] = L'\0';
            do {
                digits[--n] = static_cast<wchar_t>(L'0' + magnitude % 10);
                magnitude /= 10;
            } while (magnitude > 0);
            if (value < 0) {
                digits[--n] = L'-';
            }
            out.assign(digits + n);
            return;
        }
        const unsigned char* text = sqlite3_column_text(m_sqliteStatement, column);
        if (text == nullptr) {
            out.assign(L"");
            return;
        }
        assignTrimmedUtf8(out, m_scratch, text,
                          static_cast<size_t>(sqlite3_column_bytes(m_sqliteStatement, column)));
        return;
    }
    if (m_fetched.size() != m_columns.size()) {
        m_fetched.resize(m_columns.size());
        m_fetchedNull.resize(m_columns.size());
    }
    bool isNull = false;
    if (!m_connection->getOdbcConnection()->getText(m_odbcStatement, static_cast<int>(index),
                                                    m_fetched[index], &isNull)) {
        m_fetched[index].assign(L"");
        isNull = true;
    }
    m_fetchedNull[index] = isNull ? 1 : 0;
    out = m_fetched[index];
    out.trim();
}

void ReadOnlyCursor::loadRow() {
    if (m_rowLoaded || !m_hasRow) {
        return;
    }
    for (size_t i = 0; i < m_columns.size(); ++i) {
        readValue(i, m_columns[i].value);
    }
    m_rowLoaded = 1;
}

bool ReadOnlyCursor::readRowInto(std::vector<marlString>& values) {
    if (!m_open || !m_hasRow) {
        return false;
    }
    values.resize(m_columns.size());
    if (m_rowLoaded) {
        for (size_t i = 0; i < m_columns.size(); ++i) {
            values[i] = m_columns[i].value;
        }
        return true;
    }
    for (size_t i = 0; i < m_columns.size(); ++i) {
        readValue(i, values[i]);
    }
    if (m_kind != kDatabaseKindSqlite) {
        // ODBC hands each value out once: keep them for the reads by name that may follow.
        for (size_t i = 0; i < m_columns.size(); ++i) {
            m_columns[i].value = values[i];
        }
        m_rowLoaded = 1;
    }
    return true;
}

bool ReadOnlyCursor::getStoredValueAt(int index, SqlParameter& out) {
    if (!m_open || !m_hasRow || index < 0 || index >= static_cast<int>(m_columns.size())) {
        return false;
    }
    if (m_kind == kDatabaseKindSqlite) {
        int type = sqlite3_column_type(m_sqliteStatement, index);
        if (type == SQLITE_NULL) {
            return false;
        }
        if (type == SQLITE_INTEGER || type == SQLITE_FLOAT) {
            out.isNumber = true;
            out.number = sqlite3_column_double(m_sqliteStatement, index);
            out.text.assign(L"");
            return true;
        }
        const unsigned char* text = sqlite3_column_text(m_sqliteStatement, index);
        int bytes = sqlite3_column_bytes(m_sqliteStatement, index);
        out.isNumber = false;
        out.number = 0.0;
        m_scratch = utf8ToWide(std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(bytes)));
        out.text.assign(m_scratch.c_str());
        return true;
    }
    loadRow();
    if (static_cast<size_t>(index) >= m_fetched.size() || m_fetchedNull[static_cast<size_t>(index)]) {
        return false;
    }
    out.isNumber = false;
    out.number = 0.0;
    out.text = m_fetched[static_cast<size_t>(index)];
    return true;
}

marlString ReadOnlyCursor::getColumnValue(const marlString& columnName) {
    if (!m_open) {
        return marlString();
    }
    for (size_t i = 0; i < m_columns.size(); ++i) {
        if (m_columns[i].name.equalsIgnoreCase(columnName)) {
            loadRow();
            return m_hasRow ? m_columns[i].value : marlString();
        }
    }
    return marlString();
}

marlString ReadOnlyCursor::getColumnValueAt(int index) {
    if (!m_open || index < 0 || index >= static_cast<int>(m_columns.size())) {
        return marlString();
    }
    loadRow();
    return m_hasRow ? m_columns[static_cast<size_t>(index)].value : marlString();
}

int ReadOnlyCursor::getColumnCount() const {
    if (!m_open) {
        return 0;
    }
    return static_cast<int>(m_columns.size());
}

int ReadOnlyCursor::close() {
    if (m_kind == kDatabaseKindMariaDb) {
        return 0;
    }
    if (m_open) {
        releaseStatement();
    }
    m_open = 0;
    m_hasRow = false;
    return 1;
}
