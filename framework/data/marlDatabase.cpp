#include "marlDatabase.h"

#include "DatabaseKinds.h"
#include "ODBCConnection.h"
#include "ReadOnlyCursor.h"

#include <linux/magic.h>
#include <sqlite3.h>
#include <sys/vfs.h>

#include <cstdlib>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <thread>

// A connection-string value that holds ';', '{', '}' or '=' or blanks at its ends would be
// read as more than one attribute; in braces (a '}' doubled) it stays one value.
marlString marlDatabase::connectionValue(const marlString& value) {
    bool plain = true;
    for (wchar_t c : value.str()) {
        if (c == L';' || c == L'{' || c == L'}' || c == L'=') {
            plain = false;
        }
    }
    if (!value.isEmpty() && (value.str().front() == L' ' || value.str().back() == L' ')) {
        plain = false;
    }
    if (plain) {
        return value;
    }
    std::wstring out = L"{";
    for (wchar_t c : value.str()) {
        out += c;
        if (c == L'}') {
            out += L'}';
        }
    }
    out += L'}';
    return marlString(out);
}

marlDatabase::marlDatabase() = default;

marlDatabase::~marlDatabase() {
    // Pending recordset changes are written while the connection still exists.
    closeAllRecordsets();
    close();
}

void marlDatabase::setDatabaseType(int kind) {
    switch (kind) {
    case kDatabaseKindSqlite:
        setKindAndDialect(kind, kDialectSqlite);
        break;
    case kDatabaseKindMariaDb:
        setKindAndDialect(kind, kDialectMariaDb);
        break;
    case kDatabaseKindOdbc:
        setKindAndDialect(kind, kDialectSqlServer);
        break;
    default:
        setKindAndDialect(kind, getSqlDialect());
        break;
    }
}

void marlDatabase::notify(const marlString& sql, const SqlParameters& parameters) {
    if (m_observer) {
        m_observer(sql, parameters);
    }
}

marlString marlDatabase::buildConnectionText(const marlString& provider, const marlString& server,
                                             const marlString& databaseName, const marlString& userName,
                                             const marlString& password, int windowsAuthentication) {
    marlString text = L"Driver=" + provider + L";Server=" + connectionValue(server) + L";Database=" +
                      connectionValue(databaseName) + L";";
    if (windowsAuthentication) {
        text += L"Trusted_Connection=1;";
    } else {
        text += L"Uid=" + connectionValue(userName) + L";Pwd=" + connectionValue(password) + L";";
    }
    return text;
}

int marlDatabase::connect(const marlString& databaseName, const marlString& provider,
                          const marlString& server, int port, const marlString& userName,
                          const marlString& password, int windowsAuthentication) {
    if (getDatabaseType() == kDatabaseKindSqlite) {
        return open(databaseName);
    }
    if (getDatabaseType() == kDatabaseKindMariaDb) {
        return connectMariaDb(databaseName, provider, server, port, userName, password);
    }
    if (getDatabaseType() == kDatabaseKindOdbc && getSqlDialect() == kDialectSqlServer) {
        marlString text =
            buildConnectionText(provider, server, databaseName, userName, password, windowsAuthentication);
        if (!open(text)) {
            return 0;
        }
        m_databaseName = databaseName;
        return 1;
    }
    return 0;
}

namespace {

constexpr auto kSqliteLockWait = std::chrono::milliseconds(5000);

// The busy handler: retries for up to five seconds from the first refusal. It polls every 50 to
// 200 microseconds rather than with the library's growing sleeps of up to 100 ms, during
// which the station that just committed would take the lock again and again. The first retries
// come sooner still: a commit waits only for the brief read locks of stations trying to begin.
int waitForSqliteLock(void* /*unused*/, int attempt) {
    thread_local std::chrono::steady_clock::time_point firstRefusal;
    thread_local std::minstd_rand jitter(static_cast<unsigned>(getpid()));
    const auto now = std::chrono::steady_clock::now();
    if (attempt == 0) {
        firstRefusal = now;
    } else if (now - firstRefusal >= kSqliteLockWait) {
        return 0;
    }
    std::this_thread::sleep_for(std::chrono::microseconds(attempt < 3 ? 10 << attempt : 50 + jitter() % 150));
    return 1;
}

// ROUND(x, n) rounds as the program rounds money (roundToDecimals: the decimal a person reads,
// halves away from zero) instead of the library's trip through text and back, which took an
// eighth of a report over years of sale lines. NULL in, NULL out; a whole-number rounding, the
// largest values and the result's type stay as the library has them.
void roundAsTheProgramDoes(sqlite3_context* context, int /*count*/, sqlite3_value** values) {
    if (sqlite3_value_type(values[0]) == SQLITE_NULL || sqlite3_value_type(values[1]) == SQLITE_NULL)
        return;
    const int decimals = std::clamp(sqlite3_value_int(values[1]), 0, 30);
    double value = sqlite3_value_double(values[0]);
    constexpr double kNoFraction = 4503599627370496.0; // 2^52: every double beyond is whole
    if (value > -kNoFraction && value < kNoFraction) {
        if (decimals == 0)
            value = static_cast<double>(static_cast<int64_t>(value + (value < 0 ? -0.5 : 0.5)));
        else
            value = roundToDecimals(value, decimals);
    }
    sqlite3_result_double(context, value);
}

// Whether the file at this path (made or not yet) lies on a disk of this machine rather than a
// network share.
bool onLocalDisk(const std::string& file) {
    const size_t slash = file.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : file.substr(0, slash);
    struct statfs disk {};
    if (statfs(folder.c_str(), &disk) != 0) {
        return false;
    }
    switch (static_cast<unsigned long>(disk.f_type)) {
    case NFS_SUPER_MAGIC:
    case SMB_SUPER_MAGIC:
    case CIFS_SUPER_MAGIC:
    case SMB2_SUPER_MAGIC:
    case V9FS_MAGIC:
    case CEPH_SUPER_MAGIC:
    case AFS_SUPER_MAGIC:
    case AFS_FS_MAGIC:
    case CODA_SUPER_MAGIC:
    case OCFS2_SUPER_MAGIC:
    case FUSE_SUPER_MAGIC:
        return false;
    default:
        return true;
    }
}

} // namespace

marlString marlDatabase::mariaDbConnectionText(const marlString& databaseName, const marlString& provider,
                                               const marlString& server, int port, const marlString& userName,
                                               const marlString& password) {
    // A MariaDB server is reached through its ODBC driver; the settings' default provider names
    // SQL Server's, so then the MariaDB driver is taken.
    const marlString driver = provider.isEmpty() || provider.equalsIgnoreCaseChars(L"{SQL Server}")
                                  ? marlString(L"{MariaDB Unicode}")
                                  : provider;
    marlString text = buildConnectionText(driver, server, databaseName, userName, password, 0);
    if (port > 0) {
        text += L"Port=" + marlString::fromLong(port) + L";";
    }
    return text;
}

void marlDatabase::keepServerError(const marlString& server, const marlString& password) {
    marlString error;
    m_native.getOdbcConnection()->getLastError(error);
    // The reason shown in a box: the driver's own words, never the password.
    if (!password.isEmpty()) {
        error.replace(password.c_str(), L"********");
    }
    setLastErrorText(error.isEmpty() ? L"The MariaDB server " + server + L" could not be reached" : error);
}

int marlDatabase::connectMariaDb(const marlString& databaseName, const marlString& provider,
                                 const marlString& server, int port, const marlString& userName,
                                 const marlString& password) {
    takeNewConnectionSerial();
    ODBCConnection* odbc = m_native.getOdbcConnection();
    if (!odbc->connect(mariaDbConnectionText(databaseName, provider, server, port, userName, password))) {
        keepServerError(server, password);
        return 0;
    }
    // From here on the object works as any ODBC source that is a MariaDB server.
    setDatabaseType(kDatabaseKindOdbc);
    m_databaseName = databaseName;
    followServerLikeEscapes();
    m_open = 1;
    ensureProfileTables();
    return 1;
}

bool marlDatabase::openSqliteFile(const marlString& path) {
    sqlite3* handle = nullptr;
    // Read-write, create, exclusive (a VFS-only flag the library ignores here) and no mutex.
    // Never through a link: a planted one would make or write a database somewhere else.
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_EXCLUSIVE | SQLITE_OPEN_NOMUTEX |
                SQLITE_OPEN_NOFOLLOW;
    // SQLite refuses a link anywhere in the path: the folders the user chose to link (a data
    // folder on another disk) are resolved first, so only the file itself must not be one.
    std::string file = path.toUtf8();
    const size_t slash = file.rfind('/');
    if (slash != std::string::npos && slash > 0) {
        if (char* folder = realpath(file.substr(0, slash).c_str(), nullptr)) {
            file = std::string(folder) + file.substr(slash);
            std::free(folder);
        }
    }
    int rc = sqlite3_open_v2(file.c_str(), &handle, flags, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_close(handle);
        return false;
    }
    m_native.setSqliteHandle(handle);
    // Other stations write the same file: a write waits for their lock instead of failing at
    // once with "database is locked".
    sqlite3_busy_handler(handle, waitForSqliteLock, nullptr);
    sqlite3_create_function(handle, "round", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS,
                            nullptr, roundAsTheProgramDoes, nullptr, nullptr);
    // The rollback journal, not WAL: WAL keeps its index in memory shared by the processes of one
    // machine, so tills that open the file over a shared disk would corrupt it; the database also
    // stays one file. FULL syncs the journal and the file at each commit, so a committed sale
    // survives a crash of the program or the machine, and a save cut short is rolled back.
    // A 16 MiB page cache holds the upper levels of the look-ups' indexes at a million products.
    // The rest is read through a mapping of the file: its pages are the system's file cache,
    // shared and dropped at need, with no copy per page read. A file on a network share is read
    // instead: a share that goes away would kill the program at a mapped page rather than fail
    // the read.
    std::vector<const char*> pragmas = {"PRAGMA encoding = \"UTF-8\"", "PRAGMA cache_size = -16384",
                                        "PRAGMA journal_mode = DELETE", "PRAGMA synchronous = FULL"};
    if (onLocalDisk(file)) {
        // SQLite caps the size at its own limit.
        pragmas.push_back("PRAGMA mmap_size = 1099511627776");
    }
    for (const char* pragma : pragmas) {
        char* message = nullptr;
        sqlite3_exec(handle, pragma, nullptr, nullptr, &message);
        sqlite3_free(message);
    }
    m_open = 1;
    ensureProfileTables();
    return true;
}

int marlDatabase::open(const marlString& pathOrConnectionText) {
    takeNewConnectionSerial();
    m_columnCache.clear();
    m_columnCacheVersion = -1;
    m_directInserts.clear();
    m_bulkInserts.clear();
    if (pathOrConnectionText.isEmpty()) {
        return 0;
    }
    if (getDatabaseType() == kDatabaseKindSqlite) {
        m_databaseName = pathOrConnectionText;
        return openSqliteFile(pathOrConnectionText) ? 1 : m_open;
    }
    if (getDatabaseType() == kDatabaseKindOdbc) {
        ODBCConnection* odbc = m_native.getOdbcConnection();
        if (!odbc->connect(pathOrConnectionText)) {
            marlString error;
            odbc->getLastError(error);
            setLastErrorText(error);
            m_open = 0;
            return 0;
        }
        followServerLikeEscapes();
        m_open = 1;
        ensureProfileTables();
        return 1;
    }
    return m_open;
}

void marlDatabase::followServerLikeEscapes() {
    // MariaDB knows no bracket sets in LIKE patterns; it takes the escape character instead.
    setLikeDialect(m_native.getOdbcConnection()->isMariaDbServer() ? kDialectMariaDb : getSqlDialect());
}

int marlDatabase::close() {
    takeNewConnectionSerial();
    m_columnCache.clear();
    m_columnCacheVersion = -1;
    m_directInserts.clear();
    if (!m_open) {
        return 1;
    }
    switch (getDatabaseType()) {
    case kDatabaseKindSqlite:
        m_native.closeSqlite();
        m_open = 0;
        return 1;
    case kDatabaseKindMariaDb:
        return 0;
    case kDatabaseKindOdbc:
        m_native.getOdbcConnection()->disconnect();
        m_open = 0;
        return 1;
    default:
        return 1;
    }
}

int marlDatabase::getLastError(marlString& out) {
    out = lastErrorText();
    return 1;
}

void* marlDatabase::getNativeHandle() {
    if (getDatabaseType() == kDatabaseKindSqlite) {
        return m_native.getSqliteHandle();
    }
    if (getDatabaseType() == kDatabaseKindOdbc) {
        return m_native.getOdbcConnection();
    }
    return nullptr;
}

marlString marlDatabase::getLengthFunctionName() {
    return marlString(getSqlDialect() == kDialectSqlServer ? L"LEN" : L"LENGTH");
}

marlString marlDatabase::lockingSelectByUid(const marlString& columns, const marlString& table) const {
    const marlString select = L"SELECT " + columns + L" FROM " + table;
    const ODBCConnection* odbc =
        getDatabaseType() == kDatabaseKindOdbc ? m_native.getOdbcConnection() : nullptr;
    if (odbc != nullptr && odbc->isMariaDbServer())
        return select + L" WHERE marluid=? FOR UPDATE";
    if (odbc != nullptr && odbc->getServerName().contains(L"SQL Server", false))
        return select + L" WITH (UPDLOCK, ROWLOCK) WHERE marluid=?";
    return select + L" WHERE marluid=?";
}

void marlDatabase::classifyFailure() {
    m_lockConflict = false;
    m_duplicateKey = false;
    if (getDatabaseType() == kDatabaseKindSqlite && m_native.getSqliteHandle() != nullptr) {
        const int code = sqlite3_extended_errcode(m_native.getSqliteHandle());
        m_lockConflict = (code & 0xff) == SQLITE_BUSY || (code & 0xff) == SQLITE_LOCKED;
        m_duplicateKey = code == SQLITE_CONSTRAINT_UNIQUE || code == SQLITE_CONSTRAINT_PRIMARYKEY;
        return;
    }
    if (getDatabaseType() == kDatabaseKindOdbc) {
        const ODBCConnection* odbc = m_native.getOdbcConnection();
        // MariaDB: 1213 deadlock, 1205 lock wait timeout, 1062 duplicate key; SQL Server: 1205
        // deadlock victim, 1222 lock request timeout, 2627 and 2601 duplicate key.
        const int native = odbc->getLastNativeError();
        m_lockConflict = native == 1213 || native == 1205 || native == 1222 ||
                         odbc->getLastSqlState().equalsIgnoreCaseChars(L"40001");
        m_duplicateKey = native == 1062 || native == 2627 || native == 2601;
    }
}

int marlDatabase::runSqliteScript(const std::string& sql) {
    char* message = nullptr;
    int rc = sqlite3_exec(m_native.getSqliteHandle(), sql.c_str(), nullptr, nullptr, &message);
    if (rc != SQLITE_OK) {
        classifyFailure();
        setLastErrorText(
            marlString::fromUtf8(message != nullptr ? message : sqlite3_errmsg(m_native.getSqliteHandle())));
        sqlite3_free(message);
        return 0;
    }
    sqlite3_free(message);
    return 1;
}

bool marlDatabase::isToleratedFailure(const marlString& sql, const marlString& error) const {
    // The rebuild runs every table definition again; on a server an existing column or index
    // is not a failure.
    marlString text = L"Error executing : " + sql + L"\n" + error;
    return (text.contains(L"Error executing : ALTER TABLE", false) &&
            text.contains(L"Column names in each table must be unique", false)) ||
           (text.contains(L"Error executing : CREATE", false) &&
            text.contains(L"already exists on table", false));
}

int marlDatabase::executeDdl(const marlString& sql) {
    return executeStatement(sql, SqlParameters());
}

int marlDatabase::executeStatement(const marlString& sql, const SqlParameters& parameters) {
    return runStatement(sql, nullptr, parameters);
}

int marlDatabase::runStatement(const marlString& sql, const std::string* utf8,
                               const SqlParameters& parameters) {
    if (!m_open || getDatabaseType() == kDatabaseKindMariaDb) {
        return 0;
    }
    notify(sql, parameters);
    if (getDatabaseType() == kDatabaseKindSqlite) {
        std::string converted;
        const std::string& text = utf8 != nullptr ? *utf8 : (converted = sql.toUtf8());
        if (parameters.isEmpty()) {
            return runSqliteScript(text);
        }
        marlString error;
        sqlite3_stmt* statement = m_native.acquireSqliteStatement(text, parameters, error, true);
        int rc = SQLITE_ERROR;
        if (statement != nullptr) {
            while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
            }
            if (rc != SQLITE_DONE) {
                error = marlString::fromUtf8(sqlite3_errmsg(m_native.getSqliteHandle()));
            }
            m_native.releaseSqliteStatement(statement);
        }
        if (rc != SQLITE_DONE) {
            classifyFailure();
            setLastErrorText(!error.isEmpty() ? error : L"Error executing " + sql);
            return 0;
        }
        return 1;
    }
    if (getDatabaseType() == kDatabaseKindOdbc) {
        ODBCConnection* odbc = m_native.getOdbcConnection();
        if (odbc->execute(sql, parameters)) {
            return 1;
        }
        marlString error;
        odbc->getLastError(error);
        setLastErrorText(error);
        classifyFailure();
        return isToleratedFailure(sql, error) ? 1 : 0;
    }
    return 1;
}

int marlDatabase::runQuery(ReadOnlyCursor& cursor, const marlString& sql, const SqlParameters& parameters) {
    notify(sql, parameters);
    if (cursor.execute(&m_native, getDatabaseType(), sql, parameters))
        return 1;
    // A locking read that waited for another station's row fails as a statement would.
    setLastErrorText(cursor.getLastError());
    classifyFailure();
    return 0;
}

int marlDatabase::takeOdbcResult(bool ok) {
    if (ok) {
        return 1;
    }
    marlString error;
    m_native.getOdbcConnection()->getLastError(error);
    setLastErrorText(error);
    classifyFailure();
    return 0;
}

int marlDatabase::beginTransaction() {
    if (!m_open) {
        return 0;
    }
    m_lockConflict = false;
    m_duplicateKey = false;
    if (getDatabaseType() == kDatabaseKindSqlite) {
        // The write lock is taken now: a transaction that read first would have to upgrade its
        // lock while another station writes, and SQLite refuses that at once, without waiting.
        notify(marlString(L"BEGIN IMMEDIATE TRANSACTION"), SqlParameters());
        return runSqliteScript("BEGIN IMMEDIATE TRANSACTION");
    }
    if (getDatabaseType() == kDatabaseKindOdbc) {
        return takeOdbcResult(m_native.getOdbcConnection()->beginTransaction());
    }
    return 1;
}

int marlDatabase::commitTransaction() {
    if (!m_open) {
        return 0;
    }
    if (getDatabaseType() == kDatabaseKindSqlite) {
        notify(marlString(L"COMMIT TRANSACTION"), SqlParameters());
        if (runSqliteScript("COMMIT TRANSACTION")) {
            return 1;
        }
        // A commit that failed (a reader holding the file, say) leaves the transaction open;
        // roll it back so that the failed save leaves the database as it was.
        sqlite3* db = m_native.getSqliteHandle();
        if (sqlite3_get_autocommit(db) == 0) {
            sqlite3_exec(db, "ROLLBACK TRANSACTION", nullptr, nullptr, nullptr);
        }
        return 0;
    }
    if (getDatabaseType() == kDatabaseKindOdbc) {
        return takeOdbcResult(m_native.getOdbcConnection()->commitTransaction());
    }
    return 1;
}

int marlDatabase::rollbackTransaction() {
    if (!m_open) {
        return 0;
    }
    if (getDatabaseType() == kDatabaseKindSqlite) {
        notify(marlString(L"ROLLBACK TRANSACTION"), SqlParameters());
        return runSqliteScript("ROLLBACK TRANSACTION");
    }
    if (getDatabaseType() == kDatabaseKindOdbc) {
        return takeOdbcResult(m_native.getOdbcConnection()->rollbackTransaction());
    }
    return 1;
}
