// The live connection of a database object: a SQLite handle while a file is open, and the
// ODBC connection, which exists whatever the database kind.
#pragma once

#include <memory>

struct sqlite3;
class ODBCConnection;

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

private:
    sqlite3* m_sqlite = nullptr;
    std::unique_ptr<ODBCConnection> m_odbc;
};
