#include "NativeConnection.h"

#include "ODBCConnection.h"
#include "SqlParameters.h"

#include <sqlite3.h>

#include <cstring>
#include <iterator>

namespace {

// Enough for the statements a save or a listing repeats; texts that differ every time (a page
// at another offset) only pass through.
constexpr size_t kKeptStatementLimit = 16;

void appendUtf8Text(std::string& out, const std::wstring& text) {
    for (wchar_t c : text) {
        if (static_cast<uint32_t>(c) < 0x80) {
            out += static_cast<char>(c);
        } else {
            appendUtf8(out, static_cast<char32_t>(c));
        }
    }
}

// Texts are converted into `buffer`. Copied by SQLite one by one, or, when `inPlace`, all
// converted first and bound where they lie: the buffer must then stay as it is until the
// statement has run.
int bindParameters(sqlite3_stmt* statement, const SqlParameters& parameters, std::string& buffer,
                   std::vector<size_t>& offsets, bool inPlace) {
    int rc = SQLITE_OK;
    if (inPlace) {
        buffer.clear();
        offsets.clear();
        for (int i = 0; i < parameters.count(); ++i) {
            offsets.push_back(buffer.size());
            if (!parameters.at(i).isNumber) {
                appendUtf8Text(buffer, parameters.at(i).text.str());
            }
        }
        offsets.push_back(buffer.size());
    }
    for (int i = 0; rc == SQLITE_OK && i < parameters.count(); ++i) {
        const SqlParameter& p = parameters.at(i);
        if (p.isNumber) {
            rc = sqlite3_bind_double(statement, i + 1, p.number);
        } else if (inPlace) {
            auto n = static_cast<size_t>(i);
            rc = sqlite3_bind_text(statement, i + 1, buffer.data() + offsets[n],
                                   static_cast<int>(offsets[n + 1] - offsets[n]), SQLITE_STATIC);
        } else {
            buffer.clear();
            appendUtf8Text(buffer, p.text.str());
            rc = sqlite3_bind_text(statement, i + 1, buffer.c_str(), static_cast<int>(buffer.size()),
                                   SQLITE_TRANSIENT);
        }
    }
    return rc;
}

} // namespace

NativeConnection::NativeConnection() : m_odbc(std::make_unique<ODBCConnection>()) {}

NativeConnection::~NativeConnection() {
    closeSqlite();
}

void NativeConnection::setSqliteHandle(sqlite3* handle) {
    if (handle != m_sqlite) {
        closeSqlite();
    }
    m_sqlite = handle;
}

void NativeConnection::closeSqlite() {
    finalizeKeptStatements();
    if (m_sqlite != nullptr) {
        // close_v2 lets a cursor that is still open finish before the handle goes away.
        sqlite3_close_v2(m_sqlite);
        m_sqlite = nullptr;
    }
}

bool NativeConnection::prepareSchemaVersion() {
    if (m_schemaVersion == nullptr &&
        sqlite3_prepare_v3(m_sqlite, "PRAGMA schema_version", -1, SQLITE_PREPARE_PERSISTENT, &m_schemaVersion,
                           nullptr) != SQLITE_OK) {
        sqlite3_finalize(m_schemaVersion);
        m_schemaVersion = nullptr;
    }
    return m_schemaVersion != nullptr;
}

int64_t NativeConnection::sqliteSchemaVersion() {
    if (m_sqlite == nullptr) {
        return -1;
    }
    if (m_schemaHolds > 0) {
        return m_heldSchemaVersion;
    }
    if (!prepareSchemaVersion()) {
        return -1;
    }
    int64_t version = -1;
    if (sqlite3_step(m_schemaVersion) == SQLITE_ROW) {
        version = sqlite3_column_int64(m_schemaVersion, 0);
    }
    sqlite3_reset(m_schemaVersion);
    return version;
}

void NativeConnection::holdSqliteSchemaVersion() {
    if (m_schemaHolds++ > 0) {
        return;
    }
    m_heldSchemaVersion = -1;
    if (m_sqlite == nullptr || !prepareSchemaVersion()) {
        return;
    }
    // Stepped to its row and not reset: the read it began stays open for what follows.
    if (sqlite3_step(m_schemaVersion) == SQLITE_ROW) {
        m_heldSchemaVersion = sqlite3_column_int64(m_schemaVersion, 0);
    } else {
        sqlite3_reset(m_schemaVersion);
    }
}

void NativeConnection::releaseSqliteSchemaVersion() {
    if (m_schemaHolds == 0 || --m_schemaHolds > 0) {
        return;
    }
    if (m_schemaVersion != nullptr) {
        sqlite3_reset(m_schemaVersion);
    }
    m_heldSchemaVersion = -1;
}

void NativeConnection::finalizeKeptStatements() {
    m_schemaHolds = 0;
    m_heldSchemaVersion = -1;
    sqlite3_finalize(m_schemaVersion);
    m_schemaVersion = nullptr;
    for (KeptStatement& kept : m_kept) {
        sqlite3_finalize(kept.statement);
    }
    m_kept.clear();
}

sqlite3_stmt* NativeConnection::acquireSqliteStatement(const std::string& sql,
                                                       const SqlParameters& parameters, marlString& error,
                                                       bool runsAtOnce) {
    sqlite3_stmt* statement = nullptr;
    for (auto it = m_kept.rbegin(); it != m_kept.rend(); ++it) {
        if (std::strcmp(sqlite3_sql(it->statement), sql.c_str()) == 0) {
            statement = it->statement;
            m_kept.erase(std::next(it).base());
            break;
        }
    }
    if (statement == nullptr) {
        if (m_sqlite == nullptr) {
            return nullptr;
        }
        // Statements with markers are kept for their next use (releaseSqliteStatement).
        const unsigned flags = parameters.isEmpty() ? 0U : static_cast<unsigned>(SQLITE_PREPARE_PERSISTENT);
        if (sqlite3_prepare_v3(m_sqlite, sql.c_str(), -1, flags, &statement, nullptr) != SQLITE_OK) {
            error = marlString::fromUtf8(sqlite3_errmsg(m_sqlite));
            sqlite3_finalize(statement);
            return nullptr;
        }
        if (statement == nullptr) {
            return nullptr;
        }
    }
    return bindKept(statement, parameters, error, runsAtOnce);
}

sqlite3_stmt* NativeConnection::acquireSqliteQuery(const std::wstring& sql, const SqlParameters& parameters,
                                                   marlString& error, QueryMemo& memo) {
    memo.columns.clear();
    for (auto it = m_kept.rbegin(); it != m_kept.rend(); ++it) {
        if (it->memo.text == sql) {
            sqlite3_stmt* statement = it->statement;
            std::swap(memo, it->memo);
            m_kept.erase(std::next(it).base());
            return bindKept(statement, parameters, error, false);
        }
    }
    memo.text = sql;
    memo.reprepared = -1;
    return acquireSqliteStatement(wstringToUtf8(sql), parameters, error, false);
}

sqlite3_stmt* NativeConnection::bindKept(sqlite3_stmt* statement, const SqlParameters& parameters,
                                         marlString& error, bool runsAtOnce) {
    if (parameters.count() < sqlite3_bind_parameter_count(statement)) {
        // Markers without a value read NULL, never a value left from the statement's last use.
        sqlite3_clear_bindings(statement);
    }
    if (bindParameters(statement, parameters, m_bindText, m_bindOffsets, runsAtOnce) != SQLITE_OK) {
        error = marlString::fromUtf8(sqlite3_errmsg(sqlite3_db_handle(statement)));
        releaseSqliteStatement(statement);
        return nullptr;
    }
    return statement;
}

void NativeConnection::releaseSqliteStatement(sqlite3_stmt* statement, QueryMemo* memo) {
    if (statement == nullptr) {
        return;
    }
    // A statement of a handle closed in the meantime is not kept for the next one.
    if (sqlite3_bind_parameter_count(statement) == 0 || sqlite3_db_handle(statement) != m_sqlite) {
        sqlite3_finalize(statement);
        return;
    }
    // Reset only: whoever takes it next binds every marker again (acquireSqliteStatement).
    sqlite3_reset(statement);
    KeptStatement& kept = m_kept.emplace_back();
    kept.statement = statement;
    if (memo != nullptr) {
        std::swap(kept.memo, *memo);
    }
    if (m_kept.size() > kKeptStatementLimit) {
        sqlite3_finalize(m_kept.front().statement);
        m_kept.erase(m_kept.begin());
    }
}
