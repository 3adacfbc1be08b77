// Helpers of the data tests: temporary folders, recorded message boxes, ODBC drivers, child
// programs and a MariaDB server of the test's own.
#pragma once

#include "marlMessageHook.h"
#include "marlString.h"

#include <string>
#include <sys/types.h>
#include <vector>

class ODBCConnection;

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return m_path; }
    std::string file(const std::string& name) const { return m_path + "/" + name; }
    marlString wfile(const std::string& name) const { return marlString::fromUtf8(file(name)); }

private:
    std::string m_path;
};

struct RecordedMessage {
    marlMessageKind kind;
    std::string title;
    std::string text;
};

// Takes the place of the message boxes while it lives.
class MessageRecorder : public marlMessageHandler {
public:
    MessageRecorder();
    ~MessageRecorder() override;
    int show(marlMessageKind kind, const marlString& title, const marlString& text) override;

    std::vector<RecordedMessage> messages;
};

// The driver library of an installed ODBC driver, or an empty text.
std::string findOdbcDriver(const std::string& libraryName);
std::string sqliteOdbcDriver();
std::string mariaDbOdbcDriver();

// Every row of a query as its values joined by '|', fetched to the end of the rows (a failed
// query or a fetch that stops early fails the test).
std::vector<std::string> fetchAllRows(ODBCConnection& odbc, const marlString& sql);

// Runs a program with an argument vector (no shell); its output and errors go to outputPath.
// Returns the exit status, or -1 when it could not be started.
int runProgram(const std::vector<std::string>& argv, const std::string& outputPath);
std::string readTextFile(const std::string& path);
std::string findProgram(const std::string& name);

// Texts that end a literal early or act as wildcards on a server that reads backslashes as
// escapes or brackets as sets: each must only ever match itself.
std::vector<marlString> hostileTexts();
// How many of the texts contain the given one, letter case ignored.
int countContaining(const std::vector<marlString>& texts, const marlString& part);

// Parses each statement as T-SQL (SQL Server) with node-sql-parser, installed into the build
// folder on first use; ODBC's '?' markers count as parameters. Empty when every statement
// parses, else the parser's report. `folder` takes the statements file and the log.
std::string tsqlParseFailures(const std::vector<std::string>& statements, const std::string& folder);

// Rows of a SQLite file as text, read with a connection of its own, for comparing states.
std::vector<std::string> dumpSqliteRows(const std::string& path, const std::string& query);

class MariaDbServer {
public:
    MariaDbServer() = default;
    ~MariaDbServer();
    MariaDbServer(const MariaDbServer&) = delete;
    MariaDbServer& operator=(const MariaDbServer&) = delete;

    // Makes a data folder, starts the server on a free loopback port and waits until it
    // answers; on failure the reason is in error().
    bool start();
    void stop();

    int port() const { return m_port; }
    const std::string& error() const { return m_error; }
    // A folder of the server's own that a test may write files to.
    const std::string& dataFolder() const { return m_dir.path(); }
    // A connection text for the test database "tovitest".
    std::string connectionText() const;

private:
    TempDir m_dir;
    int m_slot = -1; // the held lock of one of the few servers the machine runs at once
    pid_t m_pid = -1;
    int m_port = 0;
    std::string m_error;
};
