#include "NativeConnection.h"

#include "ODBCConnection.h"

#include <sqlite3.h>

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
    if (m_sqlite != nullptr) {
        // close_v2 lets a cursor that is still open finish before the handle goes away.
        sqlite3_close_v2(m_sqlite);
        m_sqlite = nullptr;
    }
}
