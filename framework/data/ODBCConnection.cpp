/*
 * Keeps one ODBC session: it connects, runs statements with or without bound values, and turns the
 * driver's UTF-16 text into wide strings. Both execute and executeQuery allocate a statement and
 * run it through runPrepared; execute frees it at once, while executeQuery hands it to the caller,
 * who fetches rows, reads columns and gives it back to freeStatement. The m_connected flag gates
 * this work, so connect must have succeeded first. Driver failures are copied by readDiagnostics
 * into the shared last-error fields, which later successes do not clear.
 */
#include "ODBCConnection.h"

#include <sqlext.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace {

// unixODBC's SQLWCHAR is a UTF-16 code unit while wchar_t holds a whole code point.
std::vector<SQLWCHAR> toSqlWide(const std::wstring& text) {
    // The result ends in a zero unit, so callers that need the text length take size() - 1. The
    // reserve is only a starting size: a character beyond the basic plane takes two units.
    std::vector<SQLWCHAR> out;
    out.reserve(text.size() + 1);
    for (wchar_t wc : text) {
        auto c = static_cast<uint32_t>(wc);
        // Splits a code point into a surrogate pair. For 0x1F600 the rest is 0xF600, whose upper
        // bits give 0xD800 + 0x3D = 0xD83D and whose lower ten bits give 0xDC00 + 0x200 = 0xDE00.
        if (c >= 0x10000 && c <= 0x10FFFF) {
            c -= 0x10000;
            out.push_back(static_cast<SQLWCHAR>(0xD800 + (c >> 10)));
            out.push_back(static_cast<SQLWCHAR>(0xDC00 + (c & 0x3FF)));
        } else {
            out.push_back(static_cast<SQLWCHAR>(c));
        }
    }
    out.push_back(0);
    return out;
}

// The count is an upper limit, not an exact length: conversion stops at the first zero unit, so a
// caller may pass the size of a whole zero-filled buffer.
std::wstring fromSqlWide(const SQLWCHAR* text, size_t count) {
    std::wstring out;
    out.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        uint32_t c = text[i];
        if (c == 0) {
            break;
        }
        // Joins a pair back together: 0xD83D, 0xDE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. The
        // bound on i + 1 keeps a high surrogate at the very end from reading past the text; an
        // unpaired one is passed on unchanged.
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < count && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        }
        out += static_cast<wchar_t>(c);
    }
    return out;
}

// SQL_NO_DATA does not count as success here, so the callers that accept it test for it
// themselves.
bool succeeded(SQLRETURN rc) {
    return rc == SQL_SUCCESS || rc == SQL_SUCCESS_WITH_INFO;
}

constexpr int kMessageBufferChars = 4096;
constexpr int kNameBufferChars = 512;
// In bytes, unlike the character counts around it: getText divides it by the unit size, which
// gives 4048 units of two bytes.
constexpr int kTextChunkBytes = 8096;
// Room for 128 characters of a catalogue name and the terminating zero.
constexpr int kCatalogTextChars = 129;
// Texts longer than this go to the driver as long data.
constexpr SQLULEN kLongTextChars = 4000;

} // namespace

// A handle that cannot be allocated is left null and nothing is thrown; a missing environment is
// reported later, by connect.
ODBCConnection::ODBCConnection() {
    if (!succeeded(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &m_environment))) {
        m_environment = SQL_NULL_HENV;
        return;
    }
    // The driver manager allocates no connection handle on an environment until its ODBC version
    // has been set.
    SQLSetEnvAttr(m_environment, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    if (!succeeded(SQLAllocHandle(SQL_HANDLE_DBC, m_environment, &m_connection))) {
        m_connection = SQL_NULL_HDBC;
    }
}

// The order matters: ODBC refuses to free a connection handle that is still connected, or an
// environment that still has connection handles.
ODBCConnection::~ODBCConnection() {
    disconnect();
    if (m_connection != SQL_NULL_HDBC) {
        SQLFreeHandle(SQL_HANDLE_DBC, m_connection);
    }
    if (m_environment != SQL_NULL_HENV) {
        SQLFreeHandle(SQL_HANDLE_ENV, m_environment);
    }
}

// Takes only the first diagnostic record, and leaves the last error untouched when there is none.
// Call it right after the failing call and before the handle is freed, because the next ODBC call
// on the same handle discards its records.
void ODBCConnection::readDiagnostics(SQLSMALLINT handleType, SQLHANDLE handle) {
    if (handle == SQL_NULL_HANDLE) {
        return;
    }
    SQLWCHAR state[6] = {};
    SQLWCHAR message[kMessageBufferChars] = {};
    SQLINTEGER nativeError = 0;
    SQLSMALLINT length = 0;
    SQLRETURN rc =
        SQLGetDiagRecW(handleType, handle, 1, state, &nativeError, message, kMessageBufferChars, &length);
    if (succeeded(rc)) {
        // The driver reports the full length of the message even when it had to cut it, so a
        // longer one is read as the 4095 characters that fit before the terminator.
        size_t count = length < kMessageBufferChars ? static_cast<size_t>(length) : kMessageBufferChars - 1;
        m_lastError = marlString(fromSqlWide(message, count));
        m_lastSqlState = marlString(fromSqlWide(state, 5));
        m_lastNativeError = static_cast<int>(nativeError);
    }
}

// Ends any session already open and starts on a fresh connection handle, so no attribute of the
// former session carries over. After a failed attempt the new handle stays allocated, to be freed
// by the next connect or by the destructor.
bool ODBCConnection::connect(const marlString& connectionString) {
    if (m_environment == SQL_NULL_HENV) {
        m_lastError = L"The ODBC environment could not be created";
        return false;
    }
    if (m_connected) {
        SQLDisconnect(m_connection);
        m_connected = 0;
    }
    m_serverName = marlString();
    if (m_connection != SQL_NULL_HDBC) {
        SQLFreeHandle(SQL_HANDLE_DBC, m_connection);
        m_connection = SQL_NULL_HDBC;
    }
    if (!succeeded(SQLAllocHandle(SQL_HANDLE_DBC, m_environment, &m_connection))) {
        m_connection = SQL_NULL_HDBC;
        readDiagnostics(SQL_HANDLE_ENV, m_environment);
        return false;
    }
    // Set before connecting, since the login timeout, in seconds, applies to the connection
    // attempt itself.
    SQLSetConnectAttrW(m_connection, SQL_ATTR_LOGIN_TIMEOUT, reinterpret_cast<SQLPOINTER>(30),
                       SQL_IS_UINTEGER);
    SQLSetConnectAttrW(m_connection, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_ON),
                       SQL_IS_UINTEGER);

    std::vector<SQLWCHAR> text = toSqlWide(connectionString.str());
    SQLWCHAR completed[kNameBufferChars] = {};
    SQLSMALLINT completedLength = 0;
    // With SQL_DRIVER_NOPROMPT the driver shows no dialog, so the connection string has to hold
    // everything it needs. The length passed leaves out the terminating zero.
    SQLRETURN rc =
        SQLDriverConnectW(m_connection, nullptr, text.data(), static_cast<SQLSMALLINT>(text.size() - 1),
                          completed, kNameBufferChars, &completedLength, SQL_DRIVER_NOPROMPT);
    // The text may carry a password; keep no copy of it beyond this call.
    std::fill(text.begin(), text.end(), 0);
    // The driver writes the completed connection string here, which can repeat the password.
    // Clearing it before the result is checked covers the failing path too.
    std::memset(completed, 0, sizeof completed);
    if (!succeeded(rc)) {
        readDiagnostics(SQL_HANDLE_DBC, m_connection);
        return false;
    }
    // Set before the server checks below, because executeQuery, execute and fetch refuse to work
    // while it is 0.
    m_connected = 1;
    m_serverName = readServerName();
    // On refusal m_lastError already holds the full explanation, so no diagnostics are read here:
    // they could overwrite it.
    if (isMariaDbServer() && !requireLiteralBackslashes()) {
        SQLDisconnect(m_connection);
        m_connected = 0;
        return false;
    }
    return true;
}

// SQLGetInfoW counts its buffer and its result in bytes, not characters: a name of 7 units comes
// back as 14 and is divided down again. A failure gives an empty name.
marlString ODBCConnection::readServerName() {
    SQLWCHAR buffer[kNameBufferChars] = {};
    SQLSMALLINT bytes = 0;
    if (!succeeded(SQLGetInfoW(m_connection, SQL_DBMS_NAME, buffer, sizeof buffer, &bytes))) {
        return marlString();
    }
    return marlString(fromSqlWide(buffer, static_cast<size_t>(bytes) / sizeof(SQLWCHAR)));
}

// Matches part of the name, so a longer product name that contains either word counts as well.
bool ODBCConnection::isMariaDbServer() const {
    return m_serverName.contains(L"MariaDB", false) || m_serverName.contains(L"MySQL", false);
}

// Reads the first column of the first row and frees the statement whether or not that worked. No
// row at all gives false, while a NULL gives true with empty text.
bool ODBCConnection::readSingleValue(const marlString& sql, marlString& out) {
    SQLHSTMT statement = executeQuery(sql);
    if (statement == SQL_NULL_HSTMT) {
        return false;
    }
    bool ok = fetchFirst(statement) && getText(statement, 0, out);
    freeStatement(statement);
    return ok;
}

bool ODBCConnection::requireLiteralBackslashes() {
    // By default MariaDB reads a backslash inside a literal as an escape, so a value quoted the
    // standard way (single quotes doubled) could end its literal early and change the statement.
    // NO_BACKSLASH_ESCAPES gives literals their standard meaning; without it the session is not used.
    const marlString readMode(L"SELECT @@SESSION.sql_mode");
    const wchar_t* const mode = L"NO_BACKSLASH_ESCAPES";
    // Emptied first, so that any text found in it at the end comes from this check and not from an
    // earlier failure.
    m_lastError = marlString();
    marlString current;
    bool read = readSingleValue(readMode, current);
    if (read && !current.contains(mode, false)) {
        // NULLIF turns an empty mode into NULL and CONCAT_WS skips NULLs, so an empty mode becomes
        // just NO_BACKSLASH_ESCAPES without a leading comma, while a mode such as ANSI_QUOTES is
        // kept and becomes ANSI_QUOTES,NO_BACKSLASH_ESCAPES. The mode is then read back, because
        // the decision rests on what the session reports, not on the SET having succeeded.
        read = execute(marlString(L"SET SESSION sql_mode = CONCAT_WS(',', NULLIF(@@SESSION.sql_mode, ''), "
                                  L"'NO_BACKSLASH_ESCAPES')")) &&
               readSingleValue(readMode, current);
    }
    if (read && current.contains(mode, false)) {
        return true;
    }
    // Saved before the next assignment replaces it, so the driver's own reason can be appended to
    // the explanation.
    marlString reason = m_lastError;
    m_lastError = L"The connection to the " + m_serverName +
                  L" server was closed: its session could not be given the sql_mode NO_BACKSLASH_ESCAPES, "
                  L"without which a backslash in a text value could change a statement.";
    if (!reason.isEmpty()) {
        m_lastError += L" " + reason;
    }
    return false;
}

// Leaves the connection handle allocated for connect or the destructor to free. A second call does
// nothing to the driver.
void ODBCConnection::disconnect() {
    if (m_connected) {
        SQLDisconnect(m_connection);
    }
    m_connected = 0;
}

// ODBC has no call that begins a transaction: with automatic commit off, the next statement opens
// one. Each begin needs a commit or rollback, which turns automatic commit back on. Calls do not
// nest, so the first commit ends everything run since the first begin.
bool ODBCConnection::beginTransaction() {
    if (!m_connected) {
        return false;
    }
    SQLRETURN rc = SQLSetConnectAttrW(m_connection, SQL_ATTR_AUTOCOMMIT,
                                      reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF), SQL_IS_UINTEGER);
    if (succeeded(rc)) {
        return true;
    }
    readDiagnostics(SQL_HANDLE_DBC, m_connection);
    return false;
}

bool ODBCConnection::commitTransaction() {
    return endTransaction(SQL_COMMIT);
}

bool ODBCConnection::rollbackTransaction() {
    return endTransaction(SQL_ROLLBACK);
}

// The result is that of the requested commit or rollback alone; the clean-up calls after it do not
// change it.
bool ODBCConnection::endTransaction(SQLSMALLINT completion) {
    if (!m_connected) {
        return false;
    }
    bool ok = succeeded(SQLEndTran(SQL_HANDLE_DBC, m_connection, completion));
    if (!ok) {
        // Read before the rollback below, which runs on the same handle and would discard the
        // reason for the failed commit.
        readDiagnostics(SQL_HANDLE_DBC, m_connection);
        if (completion == SQL_COMMIT) {
            // Turning automatic commit back on would commit what is left of the transaction:
            // a commit that failed must leave the database as it was.
            SQLEndTran(SQL_HANDLE_DBC, m_connection, SQL_ROLLBACK);
        }
    }
    // Done after a failure as well, so that later statements are again committed one by one.
    SQLSetConnectAttrW(m_connection, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_ON),
                       SQL_IS_UINTEGER);
    return ok;
}

// Gives the same text twice, in `out` and as the result. It may stem from an older failure, so it
// tells something only right after a call that failed.
marlString ODBCConnection::getLastError(marlString& out) const {
    out = m_lastError;
    return m_lastError;
}

// With no statement handle to ask yet, the reason for a failure is read from the connection
// handle.
SQLHSTMT ODBCConnection::allocateStatement() {
    SQLHSTMT statement = SQL_NULL_HSTMT;
    if (!succeeded(SQLAllocHandle(SQL_HANDLE_STMT, m_connection, &statement))) {
        readDiagnostics(SQL_HANDLE_DBC, m_connection);
        return SQL_NULL_HSTMT;
    }
    return statement;
}

void ODBCConnection::releaseStatement(SQLHSTMT statement) {
    if (statement != SQL_NULL_HSTMT) {
        SQLFreeHandle(SQL_HANDLE_STMT, statement);
    }
}

// Reports only success or failure: the caller must read the diagnostics from the statement before
// releasing it. Text without parameters is executed directly and skips the separate prepare step.
bool ODBCConnection::runPrepared(SQLHSTMT statement, const marlString& sql, const SqlParameters& parameters) {
    std::vector<SQLWCHAR> text = toSqlWide(sql.str());
    if (parameters.isEmpty()) {
        SQLRETURN rc = SQLExecDirectW(statement, text.data(), SQL_NTS);
        // SQL_NO_DATA is what an UPDATE or DELETE that touches no row returns, so it counts as
        // success.
        return succeeded(rc) || rc == SQL_NO_DATA;
    }
    SQLRETURN rc = SQLPrepareW(statement, text.data(), SQL_NTS);
    if (!succeeded(rc)) {
        return false;
    }
    // The bound buffers must stay where they are until SQLExecute has read them.
    std::vector<std::vector<SQLWCHAR>> texts(static_cast<size_t>(parameters.count()));
    // All three vectors get their full size before the first bind. Growing them inside the loop
    // would move elements whose addresses the driver already holds.
    std::vector<double> numbers(static_cast<size_t>(parameters.count()));
    std::vector<SQLLEN> indicators(static_cast<size_t>(parameters.count()));
    for (int i = 0; i < parameters.count(); ++i) {
        const SqlParameter& p = parameters.at(i);
        auto n = static_cast<size_t>(i);
        auto marker = static_cast<SQLUSMALLINT>(i + 1);
        if (p.isNumber) {
            numbers[n] = p.number;
            indicators[n] = 0;
            rc = SQLBindParameter(statement, marker, SQL_PARAM_INPUT, SQL_C_DOUBLE, SQL_DOUBLE, 15, 0,
                                  &numbers[n], 0, &indicators[n]);
        } else {
            texts[n] = toSqlWide(p.text.str());
            // Counts UTF-16 units without the terminator, while the indicator counts bytes: for
            // "abc" the buffer has 4 units, chars is 3 and the indicator is 6. A character stored
            // as a surrogate pair counts as two.
            SQLULEN chars = texts[n].size() - 1;
            indicators[n] = static_cast<SQLLEN>(chars * sizeof(SQLWCHAR));
            SQLSMALLINT sqlType = chars > kLongTextChars ? SQL_WLONGVARCHAR : SQL_WVARCHAR;
            // Empty text is bound as an empty value, not as NULL: its indicator is 0, and only the
            // declared column size is raised to 1, since a driver may reject a size of 0.
            rc = SQLBindParameter(statement, marker, SQL_PARAM_INPUT, SQL_C_WCHAR, sqlType,
                                  chars > 0 ? chars : 1, 0, texts[n].data(),
                                  static_cast<SQLLEN>(texts[n].size() * sizeof(SQLWCHAR)), &indicators[n]);
        }
        if (!succeeded(rc)) {
            return false;
        }
    }
    // The bound buffers end with this method, so the statement must not be executed again later
    // without binding new ones.
    rc = SQLExecute(statement);
    return succeeded(rc) || rc == SQL_NO_DATA;
}

bool ODBCConnection::execute(const marlString& sql) {
    return execute(sql, SqlParameters());
}

bool ODBCConnection::execute(const marlString& sql, const SqlParameters& parameters) {
    if (!m_connected) {
        return false;
    }
    SQLHSTMT statement = allocateStatement();
    if (statement == SQL_NULL_HSTMT) {
        return false;
    }
    bool ok = runPrepared(statement, sql, parameters);
    if (!ok) {
        // Must come before the release, which destroys the statement's diagnostic records with it.
        readDiagnostics(SQL_HANDLE_STMT, statement);
    }
    releaseStatement(statement);
    return ok;
}

SQLHSTMT ODBCConnection::executeQuery(const marlString& sql) {
    return executeQuery(sql, SqlParameters());
}

// The caller owns the returned statement and has to hand it to freeStatement. A null handle means
// failure; when there is no connection, the last error is not updated.
SQLHSTMT ODBCConnection::executeQuery(const marlString& sql, const SqlParameters& parameters) {
    if (!m_connected) {
        return SQL_NULL_HSTMT;
    }
    SQLHSTMT statement = allocateStatement();
    if (statement == SQL_NULL_HSTMT) {
        return SQL_NULL_HSTMT;
    }
    // Cursor attributes have to be set before the statement runs. A static cursor works on a fixed
    // copy of the result, so changes made while the rows are being read do not show up in it.
    SQLSetStmtAttrW(statement, SQL_ATTR_CURSOR_TYPE, reinterpret_cast<SQLPOINTER>(SQL_CURSOR_STATIC), 0);
    SQLSetStmtAttrW(statement, SQL_ATTR_CONCURRENCY, reinterpret_cast<SQLPOINTER>(SQL_CONCUR_READ_ONLY), 0);
    if (runPrepared(statement, sql, parameters)) {
        return statement;
    }
    readDiagnostics(SQL_HANDLE_STMT, statement);
    releaseStatement(statement);
    return SQL_NULL_HSTMT;
}

// SQLDisconnect drops the connection's statements itself, so after a disconnect the handle is
// already gone and must not be freed again. For the same reason a statement must not be kept
// across a reconnect: m_connected would be set again while the old handle is dead. The result is
// true in every case.
bool ODBCConnection::freeStatement(SQLHSTMT statement) {
    if (m_connected && statement != SQL_NULL_HSTMT) {
        SQLFreeHandle(SQL_HANDLE_STMT, statement);
    }
    return true;
}

// False means either the end of the rows or a failure; m_lastFetchReachedEnd tells them apart, and
// it is set only for the end.
bool ODBCConnection::fetch(SQLHSTMT statement) {
    m_lastFetchReachedEnd = false;
    if (statement == SQL_NULL_HSTMT || !m_connected) {
        return false;
    }
    SQLRETURN rc = SQLFetchScroll(statement, SQL_FETCH_NEXT, 0);
    if (succeeded(rc)) {
        return true;
    }
    if (rc == SQL_NO_DATA) {
        m_lastFetchReachedEnd = true;
    }
    readDiagnostics(SQL_HANDLE_STMT, statement);
    return false;
}

// Moves one row forward just as fetchNext does, so it lands on the first row only when nothing has
// been fetched from the statement yet.
bool ODBCConnection::fetchFirst(SQLHSTMT statement) {
    return fetch(statement);
}

bool ODBCConnection::fetchNext(SQLHSTMT statement) {
    return fetch(statement);
}

// A statement without a result set and a failed call both give 0.
int ODBCConnection::getColumnCount(SQLHSTMT statement) {
    if (statement == SQL_NULL_HSTMT || !m_connected) {
        return 0;
    }
    SQLSMALLINT count = 0;
    if (!succeeded(SQLNumResultCols(statement, &count))) {
        readDiagnostics(SQL_HANDLE_STMT, statement);
        return 0;
    }
    return count;
}

// The index counts from 0 and is shifted by one for ODBC, which counts columns from 1. When the
// index is out of range or there is no statement or connection, the result is false and no output
// is touched.
bool ODBCConnection::describeColumn(SQLHSTMT statement, int index, int& type, marlString& name,
                                    int& nameLength, int& dataType, int& decimalDigits, int& nullable,
                                    int& columnSize) {
    if (statement == SQL_NULL_HSTMT || !m_connected || index < 0 || index >= getColumnCount(statement)) {
        return false;
    }
    type = 99;
    SQLWCHAR buffer[kNameBufferChars] = {};
    SQLSMALLINT length = 0;
    SQLSMALLINT sqlType = 0;
    SQLULEN size = 0;
    SQLSMALLINT digits = 0;
    SQLSMALLINT nullability = 0;
    SQLRETURN rc = SQLDescribeColW(statement, static_cast<SQLUSMALLINT>(index + 1), buffer, kNameBufferChars,
                                   &length, &sqlType, &size, &digits, &nullability);
    if (!succeeded(rc)) {
        readDiagnostics(SQL_HANDLE_STMT, statement);
    }
    // ODBC also has a value for unknown nullability, 2, which becomes 1 here: a column counts as
    // nullable unless the driver says it is not.
    nullable = nullability != 0 ? 1 : 0;
    // A name that does not fit is cut to 511 characters, while nameLength still gets the full
    // length the driver reported.
    size_t count = length < kNameBufferChars ? static_cast<size_t>(length) : kNameBufferChars - 1;
    name = marlString(fromSqlWide(buffer, count));
    nameLength = length;
    dataType = sqlType;
    decimalDigits = digits;
    columnSize = static_cast<int>(size);
    type = sqlType;
    return true;
}

// Reads into the caller's buffer in the C type given by `cType`, without any conversion here.
bool ODBCConnection::getData(SQLHSTMT statement, int index, void* buffer, long bufferLength, long& outLength,
                             int cType) {
    if (statement == SQL_NULL_HSTMT || !m_connected || index < 0 || index >= getColumnCount(statement)) {
        return false;
    }
    SQLLEN indicator = 0;
    SQLRETURN rc = SQLGetData(statement, static_cast<SQLUSMALLINT>(index + 1),
                              static_cast<SQLSMALLINT>(cType), buffer, bufferLength, &indicator);
    if (!succeeded(rc)) {
        readDiagnostics(SQL_HANDLE_STMT, statement);
        return false;
    }
    // NULL and an unknown total are both negative indicators and give length 0, so a caller who
    // must recognise NULL needs getText. For a value that was cut, the length can exceed
    // bufferLength, as it tells what was available and not what was written.
    outLength = indicator < 0 ? 0 : static_cast<long>(indicator);
    return true;
}

// Reads text of any length by calling SQLGetData until the value is complete. Each call continues
// where the previous one stopped, so a column should be read once per fetched row.
bool ODBCConnection::getText(SQLHSTMT statement, int index, marlString& out, bool* isNull) {
    out.assign(L"");
    if (isNull != nullptr) {
        *isNull = false;
    }
    if (statement == SQL_NULL_HSTMT || !m_connected || index < 0) {
        return false;
    }
    // The driver ends every piece with a zero unit, so a chunk of 4048 units carries at most 4047
    // of text.
    constexpr size_t chunkChars = kTextChunkBytes / sizeof(SQLWCHAR);
    m_chunk.resize(chunkChars);
    std::vector<SQLWCHAR> whole;
    for (;;) {
        SQLLEN indicator = 0;
        SQLRETURN rc =
            SQLGetData(statement, static_cast<SQLUSMALLINT>(index + 1), SQL_C_WCHAR, m_chunk.data(),
                       static_cast<SQLLEN>(chunkChars * sizeof(SQLWCHAR)), &indicator);
        if (rc == SQL_NO_DATA) {
            break;
        }
        if (!succeeded(rc)) {
            readDiagnostics(SQL_HANDLE_STMT, statement);
            return false;
        }
        // NULL counts as a successful read with empty text; only `isNull` distinguishes it from an
        // empty value.
        if (indicator == SQL_NULL_DATA) {
            if (isNull != nullptr) {
                *isNull = true;
            }
            return true;
        }
        // The indicator tells the bytes that were left before this call, not those written. For
        // 5000 units the first call reports 10000, at least 8094, so 4047 are taken and the loop
        // goes on; the second reports 1906 and brings the last 953. The size is tested too because
        // SQL_SUCCESS_WITH_INFO can also carry an unrelated warning.
        bool truncated = rc == SQL_SUCCESS_WITH_INFO &&
                         (indicator == SQL_NO_TOTAL ||
                          static_cast<size_t>(indicator) >= (chunkChars - 1) * sizeof(SQLWCHAR));
        size_t got = truncated ? chunkChars - 1 : static_cast<size_t>(indicator) / sizeof(SQLWCHAR);
        // Keeps the copy inside the chunk even when a driver reports a larger length without
        // flagging it as truncated.
        if (got > chunkChars - 1) {
            got = chunkChars - 1;
        }
        if (!truncated && whole.empty()) {
            // The usual case: the whole value came in one piece.
            m_wide = fromSqlWide(m_chunk.data(), got);
            out.assign(m_wide.c_str());
            return true;
        }
        whole.insert(whole.end(), m_chunk.begin(), m_chunk.begin() + static_cast<std::ptrdiff_t>(got));
        if (!truncated) {
            break;
        }
    }
    // Converted only after all pieces are joined: a surrogate pair split between two chunks would
    // otherwise come out as two broken halves.
    m_wide = fromSqlWide(whole.data(), whole.size());
    out.assign(m_wide.c_str());
    return true;
}

// The list is emptied first and stays empty without a connection or when the catalogue call fails.
// Only the type TABLE is asked for, so views are not listed.
void ODBCConnection::getTableNames(std::vector<marlString>& out) {
    out.clear();
    if (!m_connected) {
        return;
    }
    SQLHSTMT statement = allocateStatement();
    if (statement == SQL_NULL_HSTMT) {
        return;
    }
    std::vector<SQLWCHAR> tableType = toSqlWide(L"TABLE");
    if (succeeded(SQLTablesW(statement, nullptr, 0, nullptr, 0, nullptr, 0, tableType.data(), SQL_NTS))) {
        while (succeeded(SQLFetch(statement))) {
            SQLLEN indicator = 0;
            SQLWCHAR buffer[2048 / sizeof(SQLWCHAR)] = {};
            SQLRETURN rc = SQLGetData(statement, 3, SQL_C_WCHAR, buffer, sizeof buffer, &indicator);
            if (succeeded(rc) && indicator != SQL_NULL_DATA) {
                // The whole buffer size can be passed because the buffer is zeroed for each row
                // and conversion stops at the first zero.
                out.emplace_back(fromSqlWide(buffer, sizeof buffer / sizeof(SQLWCHAR)));
            }
        }
    } else {
        readDiagnostics(SQL_HANDLE_STMT, statement);
    }
    releaseStatement(statement);
}

// An empty list can mean a table without matches, no connection or a failed catalogue call; only
// the last two kinds of driver failure leave a message.
std::vector<OdbcColumnInfo> ODBCConnection::getColumns(const marlString& table) {
    std::vector<OdbcColumnInfo> out;
    if (!m_connected) {
        return out;
    }
    SQLHSTMT statement = allocateStatement();
    if (statement == SQL_NULL_HSTMT) {
        return out;
    }
    std::vector<SQLWCHAR> name = toSqlWide(table.str());
    if (succeeded(SQLColumnsW(statement, nullptr, 0, nullptr, 0, name.data(), SQL_NTS, nullptr, 0))) {
        SQLWCHAR columnName[kCatalogTextChars] = {};
        SQLINTEGER columnSize = 0;
        SQLSMALLINT sqlDataType = 0;
        SQLLEN nameIndicator = 0, sizeIndicator = 0, typeIndicator = 0;
        // Every SQLFetch below writes through these addresses, so the variables must stay in scope
        // for as long as rows are fetched.
        SQLBindCol(statement, 4, SQL_C_WCHAR, columnName, sizeof columnName, &nameIndicator);
        SQLBindCol(statement, 7, SQL_C_SLONG, &columnSize, 0, &sizeIndicator);
        SQLBindCol(statement, 14, SQL_C_SSHORT, &sqlDataType, 0, &typeIndicator);
        for (;;) {
            // The driver writes nothing to a bound variable when its column is NULL, so without
            // the reset a row could show the values of the one before.
            columnName[0] = 0;
            columnSize = 0;
            sqlDataType = 0;
            if (!succeeded(SQLFetch(statement))) {
                break;
            }
            OdbcColumnInfo info;
            if (nameIndicator != SQL_NULL_DATA) {
                info.name = marlString(fromSqlWide(columnName, kCatalogTextChars));
            }
            // A NULL type is passed as 0, which sqlTypeName answers with varchar.
            info.typeName = sqlTypeName(typeIndicator == SQL_NULL_DATA ? 0 : sqlDataType);
            info.columnSize = sizeIndicator == SQL_NULL_DATA ? 0 : columnSize;
            // Fixed at 1 for catalogue columns, whereas describeResultColumns stores the column's
            // nullability in this field.
            info.flag = 1;
            out.push_back(info);
        }
    } else {
        readDiagnostics(SQL_HANDLE_STMT, statement);
    }
    releaseStatement(statement);
    return out;
}

// Describes the result without fetching, so the row position does not move, and the statement
// stays with the caller.
std::vector<OdbcColumnInfo> ODBCConnection::describeResultColumns(SQLHSTMT statement) {
    std::vector<OdbcColumnInfo> out;
    if (statement == SQL_NULL_HSTMT || !m_connected) {
        return out;
    }
    int count = getColumnCount(statement);
    for (int i = 0; i < count; ++i) {
        int type = 0, nameLength = 0, dataType = 0, digits = 0, nullable = 0, size = 0;
        marlString name;
        if (!describeColumn(statement, i, type, name, nameLength, dataType, digits, nullable, size)) {
            continue;
        }
        OdbcColumnInfo info;
        info.name = name;
        info.typeName = sqlTypeName(dataType);
        info.columnSize = size;
        info.flag = static_cast<unsigned char>(nullable);
        out.push_back(info);
    }
    return out;
}

// Maps ODBC type codes to names. Codes without a case, among them the wide text types such as -9,
// fall to varchar. The catalogue can give dates and times the general code 9, so a column that
// getColumns calls datetime may be called timestamp (93) when a result is described.
marlString ODBCConnection::sqlTypeName(int code) {
    switch (code) {
    case -7:
        return marlString(L"bit");
    case -6:
        return marlString(L"tinyint");
    case -5:
        return marlString(L"bigint");
    case -4:
        return marlString(L"longvarbinary");
    case -3:
        return marlString(L"varbinary");
    case -2:
        return marlString(L"binary");
    case 1:
        return marlString(L"char");
    case 2:
        return marlString(L"numeric");
    case 3:
        return marlString(L"decimal");
    case 4:
        return marlString(L"integer");
    case 5:
        return marlString(L"smallint");
    case 6:
        return marlString(L"float");
    case 7:
        return marlString(L"real");
    case 8:
        return marlString(L"double");
    case 9:
        return marlString(L"datetime");
    case 91:
        return marlString(L"date");
    case 92:
        return marlString(L"time");
    case 93:
        return marlString(L"timestamp");
    default:
        return marlString(L"varchar");
    }
}
