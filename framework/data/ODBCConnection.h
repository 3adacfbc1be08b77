// One ODBC connection: the environment and connection handles, statements, transactions,
// result data, catalogue listings and the text of the last driver diagnostic.
#pragma once

#include "SqlParameters.h"
#include "marlString.h"

#include <sql.h>
#include <string>
#include <vector>

class OdbcColumnInfo {
public:
    marlString name;
    marlString typeName;
    int columnSize = 0;
    unsigned char flag = 0; // nullability of a result column; always 1 for a table column
};

class ODBCConnection {
public:
    ODBCConnection();
    virtual ~ODBCConnection();
    ODBCConnection(const ODBCConnection&) = delete;
    ODBCConnection& operator=(const ODBCConnection&) = delete;

    bool connect(const marlString& connectionString);
    void disconnect();
    bool isConnected() const { return m_connected != 0; }

    bool beginTransaction();
    bool commitTransaction();
    bool rollbackTransaction();

    marlString getLastError(marlString& out) const;
    marlString getLastSqlState() const { return m_lastSqlState; }
    // The server's own number of the last diagnostic (MariaDB: 1213 for a deadlock).
    int getLastNativeError() const { return m_lastNativeError; }
    // The server's product name as the driver reports it (SQL_DBMS_NAME), read at connect.
    marlString getServerName() const { return m_serverName; }
    // A MariaDB or MySQL server: its sessions run with NO_BACKSLASH_ESCAPES (see connect).
    bool isMariaDbServer() const;

    bool execute(const marlString& sql);
    bool execute(const marlString& sql, const SqlParameters& parameters);
    SQLHSTMT executeQuery(const marlString& sql);
    SQLHSTMT executeQuery(const marlString& sql, const SqlParameters& parameters);
    bool freeStatement(SQLHSTMT statement);

    bool fetchFirst(SQLHSTMT statement);
    bool fetchNext(SQLHSTMT statement);
    // True when the last fetch failed only because the rows had run out.
    bool lastFetchReachedEnd() const { return m_lastFetchReachedEnd; }

    int getColumnCount(SQLHSTMT statement);
    bool describeColumn(SQLHSTMT statement, int index, int& type, marlString& name, int& nameLength,
                        int& dataType, int& decimalDigits, int& nullable, int& columnSize);
    bool getData(SQLHSTMT statement, int index, void* buffer, long bufferLength, long& outLength, int cType);
    // The whole text of a column of the current row, read piece by piece so that nothing is cut;
    // NULL gives an empty text and sets isNull when given.
    bool getText(SQLHSTMT statement, int index, marlString& out, bool* isNull = nullptr);

    void getTableNames(std::vector<marlString>& out);
    std::vector<OdbcColumnInfo> getColumns(const marlString& table);
    std::vector<OdbcColumnInfo> describeResultColumns(SQLHSTMT statement);

    static marlString sqlTypeName(int code);

private:
    void readDiagnostics(SQLSMALLINT handleType, SQLHANDLE handle);
    SQLHSTMT allocateStatement();
    void releaseStatement(SQLHSTMT statement);
    bool fetch(SQLHSTMT statement);
    // Commit or rollback, then automatic commit on again.
    bool endTransaction(SQLSMALLINT completion);
    bool runPrepared(SQLHSTMT statement, const marlString& sql, const SqlParameters& parameters);
    marlString readServerName();
    // The first value of a one-row query; false when it cannot be read.
    bool readSingleValue(const marlString& sql, marlString& out);
    bool requireLiteralBackslashes();

    SQLHENV m_environment = SQL_NULL_HENV;
    SQLHDBC m_connection = SQL_NULL_HDBC;
    unsigned char m_connected = 0;
    marlString m_lastError;
    marlString m_lastSqlState;
    int m_lastNativeError = 0;
    marlString m_serverName;
    bool m_lastFetchReachedEnd = false;
    // Reused by getText, which runs once per value of every row read.
    std::vector<SQLWCHAR> m_chunk;
    std::wstring m_wide;
};
