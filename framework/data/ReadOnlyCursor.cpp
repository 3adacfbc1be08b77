/*
 * Runs one query at a time, on SQLite directly or through an ODBCConnection, and turns its rows
 * into trimmed text. The order is execute, then moveNext before each row, then the reads, then
 * close or the destructor; no value is given out before a moveNext has succeeded. The columns are
 * described in execute, and their order in m_memo.columns is the index the reads use. Values are
 * fetched late: moveNext clears m_rowLoaded, and the first read by name or index loads the whole
 * row through readValue. The connection is only borrowed, so it must outlive an open cursor.
 */
#include "ReadOnlyCursor.h"

#include "DatabaseKinds.h"
#include "NativeConnection.h"
#include "ODBCConnection.h"

#include <sqlite3.h>

#include <string>

ReadOnlyCursor::~ReadOnlyCursor() {
    if (m_open) {
        releaseStatement(true);
    }
}

// Both handles are cleared after their release, so a second call does nothing. Setting m_open is
// left to the caller, and m_connection must still be the one that made the statement.
void ReadOnlyCursor::releaseStatement(bool handDescriptionBack) {
    if (m_sqliteStatement != nullptr) {
        // The description goes with the statement for its next use, unless it is still asked for.
        m_connection->releaseSqliteStatement(m_sqliteStatement, handDescriptionBack ? &m_memo : nullptr);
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
        releaseStatement(true);
        m_open = 0;
        m_hasRow = false;
    }
    // Only now may the connection change: the release above still needed the one the old statement
    // came from.
    m_connection = connection;
    m_kind = kind;
    // This return and those for a missing handle leave m_lastError as it was, so the result 0
    // tells of the failure, not the text.
    if (connection == nullptr) {
        return 0;
    }
    if (kind == kDatabaseKindSqlite) {
        if (connection->getSqliteHandle() == nullptr) {
            return 0;
        }
        marlString error;
        sqlite3_stmt* statement = connection->acquireSqliteQuery(sql.str(), parameters, error, m_memo);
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
        // -1 means that nothing has been fetched yet: the first moveNext then calls fetchFirst,
        // the later ones fetchNext.
        m_rowCounter = -1;
        m_open = 1;
        describeColumns();
        return 1;
    }
    return 0;
}

namespace {

// Whether a column's name is the UTF-8 name SQLite reports, without converting either.
bool isSameName(const std::wstring& name, const char* reported) {
    if (reported == nullptr) {
        return name.empty();
    }
    size_t i = 0;
    for (; reported[i] != '\0'; ++i) {
        const auto byte = static_cast<unsigned char>(reported[i]);
        // The first byte outside ASCII ends the cheap comparison, since such a character takes
        // several bytes in UTF-8; the whole name is then converted and compared.
        if (byte >= 0x80) {
            return name == utf8ToWide(reported);
        }
        if (i >= name.size() || name[i] != static_cast<wchar_t>(byte)) {
            return false;
        }
    }
    // Both must end together: for the name "id2" and the reported "id" the loop stops at i = 2,
    // but the size is 3.
    return i == name.size();
}

} // namespace

void ReadOnlyCursor::describeColumns() {
    if (m_kind == kDatabaseKindSqlite) {
        int count = sqlite3_column_count(m_sqliteStatement);
        // A kept statement brings the description of its last use: kept while its columns are
        // the ones the statement reports now. Only a schema change, which prepares it anew, can
        // change them.
        const int reprepared = sqlite3_stmt_status(m_sqliteStatement, SQLITE_STMTSTATUS_REPREPARE, 0);
        // Comparing the counts first keeps the loop below within the entries that exist. When the
        // reprepare count has not moved either, the names are not compared at all.
        bool same = m_memo.columns.size() == static_cast<size_t>(count);
        if (same && reprepared != m_memo.reprepared) {
            for (int i = 0; same && i < count; ++i) {
                same = isSameName(m_memo.columns[static_cast<size_t>(i)].name.str(),
                                  sqlite3_column_name(m_sqliteStatement, i));
            }
        }
        // Stored even when the names turn out the same, so that the next run does not compare them
        // again for the same schema change.
        m_memo.reprepared = reprepared;
        // The kept entries may still hold values of an earlier row; the reads by name and index
        // check m_hasRow before giving them out.
        if (same) {
            return;
        }
        m_memo.columns.clear();
        m_memo.columns.reserve(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i) {
            // Described before the first row: SQLite knows no value types yet, so every column
            // is text, not numeric, of width 0.
            RecordsetColumn& column = m_memo.columns.emplace_back();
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
    m_memo.columns.clear();
    ODBCConnection* odbc = m_connection->getOdbcConnection();
    for (const OdbcColumnInfo& info : odbc->describeResultColumns(m_odbcStatement)) {
        m_memo.columns.push_back(describedColumn(info.name, info.typeName, info.columnSize));
    }
}

namespace {

// About a millisecond of the engine's work between two calls of the wait hook.
constexpr int kWaitHookSteps = 20000;

} // namespace

// SQLite takes a plain function and one pointer, so the cursor travels as that pointer. The hook
// is not empty here, because moveNext registers this function only when one is set.
int ReadOnlyCursor::callWaitHook(void* cursor) {
    static_cast<ReadOnlyCursor*>(cursor)->m_waitHook();
    return 0; // never interrupts the statement
}

int ReadOnlyCursor::moveNext() {
    m_failed = false;
    if (!m_open) {
        return 0;
    }
    if (m_kind == kDatabaseKindSqlite) {
        sqlite3* db = sqlite3_db_handle(m_sqliteStatement);
        // The progress handler belongs to the connection, not to the statement, so it is set
        // around this one step only. Left in place, the work of other statements would call into
        // this cursor, even after its destruction.
        if (m_waitHook)
            sqlite3_progress_handler(db, kWaitHookSteps, callWaitHook, this);
        int rc = sqlite3_step(m_sqliteStatement);
        if (m_waitHook) {
            sqlite3_progress_handler(db, 0, nullptr, nullptr);
            // Runs whatever the step returned. The hook must leave the database alone also because
            // sqlite3_errmsg below has to describe this step.
            m_waitHook();
        }
        if (rc == SQLITE_ROW) {
            // The columns still hold the previous row's values until loadRow sees this 0 and reads
            // them again.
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
        if (m_waitHook)
            m_waitHook();
        if (ok) {
            m_rowLoaded = 0;
            m_hasRow = true;
            m_rowCounter = m_rowCounter < 0 ? 0 : m_rowCounter + 1;
            return 1;
        }
        m_hasRow = false;
        // A false fetch means either the end or an error; only this flag tells them apart.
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
    // Only the space character is cut, not tabs or line breaks. For "  ab " first becomes 2 and
    // last 4; a text of nothing but blanks ends with first equal to last and gives an empty text.
    while (first < last && bytes[first] == ' ') {
        ++first;
    }
    while (last > first && bytes[last - 1] == ' ') {
        --last;
    }
    scratch.resize(last - first);
    for (size_t i = first; i < last; ++i) {
        // Plain ASCII is widened byte by byte into reused storage. The first other byte, or a zero
        // byte, drops that work and converts the whole trimmed range.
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
        // The type is asked before any text is read: sqlite3_column_text may convert the value,
        // after which its type is undefined.
        if (sqlite3_column_type(m_sqliteStatement, column) == SQLITE_INTEGER) {
            // The decimal text SQLite would make, without its formatting machinery.
            sqlite3_int64 value = sqlite3_column_int64(m_sqliteStatement, column);
            // Negated as unsigned, because the magnitude of the smallest int64,
            // 9223372036854775808, does not fit the signed type.
            uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
            wchar_t digits[24];
            int n = 23;
            digits[n] = L'\0';
            // Digits are written from the right: for -42, '2' goes to place 22, '4' to 21 and '-'
            // to 20, where the text then starts. The body runs once even for 0, giving "0". The
            // longest value takes 21 places with its sign and terminator.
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
        // The length is asked after sqlite3_column_text, so that it counts the bytes of the UTF-8
        // text that call produced.
        assignTrimmedUtf8(out, m_scratch, text,
                          static_cast<size_t>(sqlite3_column_bytes(m_sqliteStatement, column)));
        return;
    }
    if (m_fetched.size() != m_memo.columns.size()) {
        m_fetched.resize(m_memo.columns.size());
        m_fetchedNull.resize(m_memo.columns.size());
    }
    bool isNull = false;
    if (!m_connection->getOdbcConnection()->getText(m_odbcStatement, static_cast<int>(index),
                                                    m_fetched[index], &isNull)) {
        // A value that cannot be read is treated as NULL.
        m_fetched[index].assign(L"");
        isNull = true;
    }
    m_fetchedNull[index] = isNull ? 1 : 0;
    // m_fetched keeps the value untrimmed for getStoredValueAt; only the copy handed out is
    // trimmed.
    out = m_fetched[index];
    out.trim();
}

void ReadOnlyCursor::loadRow() {
    // Besides saving work, this keeps an ODBC row from being read a second time, when its values
    // are no longer to be had.
    if (m_rowLoaded || !m_hasRow) {
        return;
    }
    for (size_t i = 0; i < m_memo.columns.size(); ++i) {
        readValue(i, m_memo.columns[i].value);
    }
    m_rowLoaded = 1;
}

bool ReadOnlyCursor::readRowInto(std::vector<marlString>& values) {
    if (!m_open || !m_hasRow) {
        return false;
    }
    values.resize(m_memo.columns.size());
    // An earlier read by name or index has already taken the row's values, so they are copied
    // instead of fetched.
    if (m_rowLoaded) {
        for (size_t i = 0; i < m_memo.columns.size(); ++i) {
            values[i] = m_memo.columns[i].value;
        }
        return true;
    }
    // Read straight into the caller's texts. For SQLite m_rowLoaded stays 0, since a later loadRow
    // can still read the same row from the statement.
    for (size_t i = 0; i < m_memo.columns.size(); ++i) {
        readValue(i, values[i]);
    }
    if (m_kind != kDatabaseKindSqlite) {
        // ODBC hands each value out once: keep them for the reads by name that may follow.
        for (size_t i = 0; i < m_memo.columns.size(); ++i) {
            m_memo.columns[i].value = values[i];
        }
        m_rowLoaded = 1;
    }
    return true;
}

bool ReadOnlyCursor::getStoredValueAt(int index, SqlParameter& out) {
    if (!m_open || !m_hasRow || index < 0 || index >= static_cast<int>(m_memo.columns.size())) {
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
    // Fills m_fetched unless readRowInto has already done so for this row. From ODBC every value
    // goes out as text, numbers included.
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
    // The first column of that name wins; a second one with the same name, as a join may give, is
    // reached only by index. An unknown name gives an empty text, just as NULL does.
    for (size_t i = 0; i < m_memo.columns.size(); ++i) {
        if (m_memo.columns[i].name.equalsIgnoreCase(columnName)) {
            loadRow();
            return m_hasRow ? m_memo.columns[i].value : marlString();
        }
    }
    return marlString();
}

marlString ReadOnlyCursor::getColumnValueAt(int index) {
    if (!m_open || index < 0 || index >= static_cast<int>(m_memo.columns.size())) {
        return marlString();
    }
    loadRow();
    // Without a row loadRow does nothing and the column may still hold an older value, hence the
    // check.
    return m_hasRow ? m_memo.columns[static_cast<size_t>(index)].value : marlString();
}

int ReadOnlyCursor::getColumnCount() const {
    if (!m_open) {
        return 0;
    }
    return static_cast<int>(m_memo.columns.size());
}

int ReadOnlyCursor::close() {
    if (m_kind == kDatabaseKindMariaDb) {
        return 0;
    }
    if (m_open) {
        // The description stays with the cursor, because getColumns does not look at m_open and
        // can be asked after closing, whereas getColumnCount then answers 0.
        releaseStatement(false);
    }
    m_open = 0;
    m_hasRow = false;
    return 1;
}
