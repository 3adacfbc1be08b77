// The live connection of a database object: a SQLite handle while a file is open, with the
// statements kept prepared on it, and the ODBC connection, which exists whatever the kind.
#pragma once

#include "RecordsetTypes.h"
#include "marlString.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;
class ODBCConnection;
class SqlParameters;

class NativeConnection {
public:
    NativeConnection();
    virtual ~NativeConnection();
    NativeConnection(const NativeConnection&) = delete;
    NativeConnection& operator=(const NativeConnection&) = delete;

    sqlite3* getSqliteHandle() const { return m_sqlite; }
    ODBCConnection* getOdbcConnection() const { return m_odbc.get(); }

    // Takes ownership of an open handle, closing any handle held before.
    void setSqliteHandle(sqlite3* handle);
    void closeSqlite();

    // A prepared statement for the text with the values bound to its markers. Null when the
    // text does not prepare or a value does not bind: then `error` holds SQLite's message, or
    // stays empty when the text holds no statement at all.
    // With `runsAtOnce` the caller steps the statement to its end and hands it back before it
    // acquires another: the texts are then bound where the connection keeps them, uncopied.
    sqlite3_stmt* acquireSqliteStatement(const std::string& sql, const SqlParameters& parameters,
                                         marlString& error, bool runsAtOnce = false);
    // A query's text as the program holds it, and the description of its result columns made
    // at its last run: kept with the statement, so that a query run again is neither converted
    // nor described again.
    struct QueryMemo {
        std::wstring text;
        std::vector<RecordsetColumn> columns;
        // How often the statement had been prepared anew when the columns were described.
        int reprepared = -1;
    };
    // The same for a query's own text: a kept statement of that text gives its memo back in
    // `memo` (the caller checks the columns against the statement); any other gets the text and
    // no columns.
    sqlite3_stmt* acquireSqliteQuery(const std::wstring& sql, const SqlParameters& parameters,
                                     marlString& error, QueryMemo& memo);
    // Hands a statement of acquireSqliteStatement back. One with markers is reset and kept for
    // its next use (an insert per row must not be prepared per row); any other is finalized.
    // The memo of acquireSqliteQuery is kept with it.
    void releaseSqliteStatement(sqlite3_stmt* statement, QueryMemo* memo = nullptr);

    // The open file's schema version, -1 when it cannot be read. Asked before every use of a
    // table's kept column list, so its statement stays prepared.
    int64_t sqliteSchemaVersion();
    // Reads the schema version and keeps its read open until the matching release: the
    // statements run in between share that read, so a look-up takes the file's lock once, not
    // once for the version and again for its rows. While held, sqliteSchemaVersion answers the
    // version read.
    void holdSqliteSchemaVersion();
    void releaseSqliteSchemaVersion();

private:
    bool prepareSchemaVersion();
    void finalizeKeptStatements();

    sqlite3* m_sqlite = nullptr;
    std::unique_ptr<ODBCConnection> m_odbc;
    // Most recently used last; reset, so none of them holds a lock.
    struct KeptStatement {
        sqlite3_stmt* statement = nullptr;
        QueryMemo memo;
    };
    sqlite3_stmt* bindKept(sqlite3_stmt* statement, const SqlParameters& parameters, marlString& error,
                           bool runsAtOnce);
    std::vector<KeptStatement> m_kept;
    sqlite3_stmt* m_schemaVersion = nullptr;
    int m_schemaHolds = 0;
    int64_t m_heldSchemaVersion = -1;
    std::string m_bindText;
    std::vector<size_t> m_bindOffsets;
};
