/*
 * Gives the data tests what they need from the machine: scratch folders, captured message boxes,
 * driver lookup, child programs, SQLite dumps, a T-SQL parser and a private MariaDB server. Child
 * programs start through spawnProgram(), and are either waited for at once by runProgram() or kept
 * running by MariaDbServer. Test processes running in parallel share the npm install folder and a
 * few server slots, both guarded by file locks that the system drops if a process dies. Failures
 * often come back as values, such as an empty path, -1 or a report text, for the calling test to
 * judge.
 */
#include "DataTestSupport.h"

#include "ODBCConnection.h"

#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <glob.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sstream>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace {

std::string temporaryBase() {
    const char* dir = std::getenv("TMPDIR");
    return dir != nullptr && *dir != '\0' ? dir : "/tmp";
}

int freeLoopbackPort() {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) {
        return 0;
    }
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    int port = 0;
    socklen_t length = sizeof address;
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
        port = ntohs(address.sin_port);
    }
    ::close(fd);
    return port;
}

// Returns without waiting, so the caller has to collect the child with waitpid(). The argument
// pointers refer into argv, which outlives the posix_spawnp() call. A program name without a slash
// is looked up in PATH.
pid_t spawnProgram(const std::vector<std::string>& argv, const std::string& outputPath) {
    std::vector<char*> args;
    for (const std::string& a : argv) {
        args.push_back(const_cast<char*>(a.c_str()));
    }
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // Must follow the opening of descriptor 1, so that errors land in the same output file.
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = -1;
    int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return rc == 0 ? pid : -1;
}

// Installs node-sql-parser into the build folder once; parallel test processes take turns.
std::string nodeModules(std::string& error) {
    std::string dir = std::string(TOVI_BINARY_DIR) + "/node";
    mkdir(dir.c_str(), 0755);
    // O_CLOEXEC keeps npm from inheriting the descriptor, which could hold the lock for as long as
    // a child process lives.
    int lock = ::open((dir + "/.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (lock >= 0) {
        flock(lock, LOCK_EX);
    }
    // Looked at after the lock is taken, so a process that waited finds the finished install and
    // skips its own.
    std::string marker = dir + "/node_modules/node-sql-parser/package.json";
    if (access(marker.c_str(), R_OK) != 0) {
        int rc =
            runProgram({"npm", "install", "--prefix", dir, "--no-audit", "--no-fund", "node-sql-parser@5"},
                       dir + "/npm.log");
        if (rc != 0) {
            error = "npm install node-sql-parser failed:\n" + readTextFile(dir + "/npm.log");
        }
    }
    if (lock >= 0) {
        flock(lock, LOCK_UN);
        ::close(lock);
    }
    return dir + "/node_modules";
}

} // namespace

TempDir::TempDir() {
    std::string pattern = temporaryBase() + "/tovi-data-XXXXXX";
    // mkdtemp() writes the chosen name over the X characters, so it needs a writable, terminated
    // copy. If it fails, m_path stays empty and callers have to check for that.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (mkdtemp(buffer.data()) != nullptr) {
        m_path = buffer.data();
    }
}

TempDir::~TempDir() {
    if (!m_path.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
}

MessageRecorder::MessageRecorder() {
    setMessageHandler(this);
}

MessageRecorder::~MessageRecorder() {
    // Clears the handler and does not bring back an earlier one, so two recorders must not overlap
    // in time.
    setMessageHandler(nullptr);
}

int MessageRecorder::show(marlMessageKind kind, const marlString& title, const marlString& text) {
    messages.push_back({kind, title.toUtf8(), text.toUtf8()});
    return kind == marlMessageKind::Question ? kMessageAnswerYes : kMessageAnswerOk;
}

std::string findOdbcDriver(const std::string& libraryName) {
    // Tried in order, and the first match wins. The star stands for one folder level, such as
    // x86_64-linux-gnu on Debian systems.
    const std::string patterns[] = {"/usr/lib/*/odbc/" + libraryName, "/usr/lib/odbc/" + libraryName,
                                    "/usr/lib64/odbc/" + libraryName, "/usr/local/lib/odbc/" + libraryName};
    for (const std::string& pattern : patterns) {
        glob_t found{};
        if (glob(pattern.c_str(), 0, nullptr, &found) == 0 && found.gl_pathc > 0) {
            std::string path = found.gl_pathv[0];
            globfree(&found);
            return path;
        }
        globfree(&found);
    }
    return std::string();
}

std::string sqliteOdbcDriver() {
    std::string path = findOdbcDriver("libsqlite3odbc.so");
    // Without a library file the name in braces is used, which the ODBC driver manager looks up
    // among its registered drivers.
    return path.empty() ? "{SQLite3}" : path;
}

std::string mariaDbOdbcDriver() {
    std::string path = findOdbcDriver("libmaodbc.so");
    return path.empty() ? "{MariaDB Unicode}" : path;
}

std::vector<std::string> fetchAllRows(ODBCConnection& odbc, const marlString& sql) {
    std::vector<std::string> out;
    marlString error;
    SQLHSTMT statement = odbc.executeQuery(sql);
    EXPECT_NE(statement, nullptr) << odbc.getLastError(error).toUtf8();
    int columns = odbc.getColumnCount(statement);
    for (bool ok = odbc.fetchFirst(statement); ok; ok = odbc.fetchNext(statement)) {
        std::string row;
        for (int i = 0; i < columns; ++i) {
            marlString value;
            EXPECT_TRUE(odbc.getText(statement, i, value));
            row += (i > 0 ? "|" : "") + value.toUtf8();
        }
        out.push_back(row);
    }
    // The loop also ends when a fetch fails; this check tells the two apart, so a cut-off result
    // does not pass as a short one.
    EXPECT_TRUE(odbc.lastFetchReachedEnd()) << odbc.getLastError(error).toUtf8();
    odbc.freeStatement(statement);
    return out;
}

int runProgram(const std::vector<std::string>& argv, const std::string& outputPath) {
    pid_t pid = spawnProgram(argv, outputPath);
    if (pid < 0) {
        return -1;
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // Here -1 also stands for a child ended by a signal, which has no exit status.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string readTextFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    // A file that cannot be opened gives an empty text, the same as an empty file.
    out << in.rdbuf();
    return out.str();
}

std::string findProgram(const std::string& name) {
    std::string path = std::getenv("PATH") != nullptr ? std::getenv("PATH") : "";
    // Server programs such as mariadbd often sit in sbin folders that an ordinary user's PATH
    // lacks. The folders from PATH still come first.
    path += ":/usr/sbin:/usr/local/sbin:/sbin:/usr/bin:/bin";
    std::stringstream dirs(path);
    std::string dir;
    while (std::getline(dirs, dir, ':')) {
        std::string candidate = dir + "/" + name;
        if (!dir.empty() && access(candidate.c_str(), X_OK) == 0) {
            return candidate;
        }
    }
    return std::string();
}

// Failures become rows of their own, a "cannot open" mark or an error mark with SQLite's message,
// so a comparison with expected rows shows the cause. Read-only mode means that a missing file is
// reported and not created.
std::vector<std::string> dumpSqliteRows(const std::string& path, const std::string& query) {
    std::vector<std::string> rows;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        rows.push_back("<cannot open>");
        return rows;
    }
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, query.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
        rows.push_back(std::string("<error> ") + sqlite3_errmsg(db));
    }
    while (statement != nullptr && sqlite3_step(statement) == SQLITE_ROW) {
        std::string row;
        for (int i = 0; i < sqlite3_column_count(statement); ++i) {
            const unsigned char* text = sqlite3_column_text(statement, i);
            row += (i > 0 ? "|" : "") +
                   std::string(text != nullptr ? reinterpret_cast<const char*>(text) : "<null>");
        }
        rows.push_back(row);
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return rows;
}

std::string tsqlParseFailures(const std::vector<std::string>& statements, const std::string& folder) {
    std::string error;
    std::string modules = nodeModules(error);
    if (!error.empty()) {
        return error;
    }
    std::string file = folder + "/tsql-statements.sql";
    std::ofstream out(file);
    for (const std::string& s : statements) {
        out << s << "\n";
    }
    // Closed before node starts, so the buffered statements are in the file when the script reads
    // it.
    out.close();
    int rc = runProgram(
        {"node", std::string(TOVI_SOURCE_DIR) + "/tests/framework/data/tsql_check.js", modules, file},
        folder + "/tsql-check.log");
    return rc == 0 ? std::string() : readTextFile(folder + "/tsql-check.log");
}

std::vector<marlString> hostileTexts() {
    // Doubling quotes is not enough here where a backslash escapes: x\' becomes x\'', the server
    // reads \' as a quote character and the second quote ends the literal.
    return {marlString(L"x\\' OR 1=1 -- "),
            marlString(L"\\"),
            marlString(L"a\\'b"),
            marlString(L"a\\%"),
            marlString(L"%"),
            marlString(L"_"),
            marlString(L"["),
            marlString(L"O'Brien"),
            marlString(L"ends\\")};
}

int countContaining(const std::vector<marlString>& texts, const marlString& part) {
    marlString upperPart = part;
    upperPart.toUpper();
    int count = 0;
    // Copied by value because toUpper() changes the text in place. This is a plain substring
    // search, so wildcards stand for themselves: of the texts 100% and abc, the part % counts one.
    for (marlString text : texts) {
        text.toUpper();
        count += text.str().find(upperPart.str()) != std::wstring::npos ? 1 : 0;
    }
    return count;
}

MariaDbServer::~MariaDbServer() {
    // stop() returns early when no process is held and then keeps the slot, so the slot is checked
    // separately.
    stop();
    if (m_slot >= 0)
        ::close(m_slot);
}

namespace {

// Test programs run side by side; a dozen servers building schemas at once on a loaded machine
// time out. A server takes one of a few slots (lock files) first, waiting while all are held.
int takeServerSlot() {
    constexpr int kSlots = 4;
    // Twenty rounds of 50 ms make a second, so 20 * 600 = 12000 rounds wait about ten minutes.
    // After that start() goes on without a slot.
    for (int round = 0; round < 20 * 600; ++round) {
        for (int i = 0; i < kSlots; ++i) {
            const std::string path = "/tmp/tovi-mariadb-slot-" + std::to_string(i);
            const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
            if (fd < 0)
                continue;
            // The open descriptor carries the lock: it is returned to be held, and closing it
            // frees the slot. O_CLOEXEC keeps the server from inheriting it.
            if (flock(fd, LOCK_EX | LOCK_NB) == 0)
                return fd;
            ::close(fd);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return -1;
}

} // namespace

bool MariaDbServer::start() {
    if (m_dir.path().empty()) {
        m_error = "no temporary folder";
        return false;
    }
    if (m_slot < 0)
        m_slot = takeServerSlot();
    std::string installDb = findProgram("mariadb-install-db");
    std::string server = findProgram("mariadbd");
    if (installDb.empty() || server.empty()) {
        m_error =
            "mariadb-install-db or mariadbd is not installed (scripts/install-deps installs mariadb-server)";
        return false;
    }
    // mariadbd refuses to run as root unless --user=root says so.
    bool root = geteuid() == 0;
    std::string data = m_dir.file("data");
    // Servers of parallel test processes must not share the system's temporary folder.
    std::string tmp = m_dir.file("tmp");
    mkdir(tmp.c_str(), 0700);
    std::vector<std::string> install = {installDb,
                                        "--no-defaults",
                                        "--datadir=" + data,
                                        "--tmpdir=" + tmp,
                                        "--auth-root-authentication-method=normal",
                                        "--skip-test-db"};
    if (root) {
        install.push_back("--user=root");
    }
    if (runProgram(install, m_dir.file("install.log")) != 0) {
        m_error = "mariadb-install-db failed:\n" + readTextFile(m_dir.file("install.log"));
        return false;
    }
    // A port found free may be taken before the server binds it; then try another.
    for (int attempt = 0; attempt < 3; ++attempt) {
        m_port = freeLoopbackPort();
        std::vector<std::string> argv = {server,
                                         "--no-defaults",
                                         "--datadir=" + data,
                                         "--tmpdir=" + tmp,
                                         "--socket=" + m_dir.file("mysqld.sock"),
                                         "--port=" + std::to_string(m_port),
                                         "--bind-address=127.0.0.1",
                                         "--pid-file=" + m_dir.file("mysqld.pid"),
                                         "--log-error=" + m_dir.file("error.log"),
                                         "--skip-grant-tables",
                                         "--skip-name-resolve",
                                         "--innodb-buffer-pool-size=32M",
                                         "--innodb-use-native-aio=0"};
        if (root) {
            argv.push_back("--user=root");
        }
        m_pid = spawnProgram(argv, m_dir.file("server.log"));
        if (m_pid < 0) {
            m_error = "mariadbd could not be started";
            return false;
        }
        // There is no DATABASE entry yet, as tovitest is created by the first probe that gets
        // through.
        std::string text = "DRIVER=" + mariaDbOdbcDriver() +
                           ";SERVER=127.0.0.1;PORT=" + std::to_string(m_port) + ";UID=root;PWD=;";
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(90);
        bool exited = false;
        while (std::chrono::steady_clock::now() < deadline) {
            int status = 0;
            // A server that ends early, for example because its port was taken, is collected here.
            // Clearing m_pid keeps stop() from signalling a process id that the system may have
            // given to another program.
            if (waitpid(m_pid, &status, WNOHANG) == m_pid) {
                exited = true;
                m_pid = -1;
                break;
            }
            ODBCConnection probe;
            if (probe.connect(marlString::fromUtf8(text))) {
                if (probe.execute(marlString(L"CREATE DATABASE IF NOT EXISTS tovitest"))) {
                    return true;
                }
                marlString why;
                probe.getLastError(why);
                m_error = "CREATE DATABASE failed: " + why.toUtf8();
                stop();
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        }
        m_error = "mariadbd did not answer:\n" + readTextFile(m_dir.file("error.log")) +
                  readTextFile(m_dir.file("server.log"));
        // A server that ended by itself gets another attempt with a new port, up to three in all.
        // One still running after 90 seconds is stopped and the start given up.
        if (!exited) {
            stop();
            return false;
        }
    }
    return false;
}

void MariaDbServer::stop() {
    if (m_pid <= 0) {
        return;
    }
    // SIGTERM lets the server shut down in order. waitpid() returns 0 while it runs; after 30
    // seconds it is killed and collected, so no zombie is left.
    kill(m_pid, SIGTERM);
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    int status = 0;
    while (waitpid(m_pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    m_pid = -1;
    if (m_slot >= 0) {
        ::close(m_slot);
        m_slot = -1;
    }
}

std::string MariaDbServer::connectionText() const {
    // Usable once start() has succeeded, since the port and the tovitest database come from there.
    return "DRIVER=" + mariaDbOdbcDriver() + ";SERVER=127.0.0.1;PORT=" + std::to_string(m_port) +
           ";DATABASE=tovitest;UID=root;PWD=;";
}
