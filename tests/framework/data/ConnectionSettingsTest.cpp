/*
 * Checks how an ini file becomes connection settings, and how those settings become a database
 * object that can connect. The fixture points process-wide state (the data home variable, the
 * settings path, the application's database) at a temporary folder, then clears or restores it.
 * Tests write a settings file with write(), then parse it with read() or hand its path to the
 * factory functions. Creating a database object and connecting it are separate steps, so several
 * tests look at the object between the two.
 */
#include "ConnectionSettings.h"
#include "App_Software.h"
#include "DataTestSupport.h"
#include "DatabaseKinds.h"
#include "ODBCConnection.h"
#include "marlApplication.h"
#include "marlDatabase.h"
#include "marlDatabaseFactory.h"
#include "marlInstallation.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <sqlite3.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

const char* const kKey = "7d3b05ac6e91fd4827ba3c50e6d9a2f8";

class ConnectionSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A TempDir that could not be made has an empty path, which would turn the names below
        // into paths at the file system root.
        ASSERT_FALSE(dir.path().empty());
        // The data home decides the default database path; keep it inside the test's folder.
        const char* saved = std::getenv("XDG_DATA_HOME");
        hadDataHome = saved != nullptr;
        // Copied before setenv() runs, because that call may invalidate the pointer getenv()
        // returned. The separate flag keeps an unset variable apart from one set to an empty text.
        savedDataHome = hadDataHome ? saved : "";
        setenv("XDG_DATA_HOME", dir.path().c_str(), 1);
        App_Software::getInstance().setSalonEdition();
        settings = dir.file("ToviSalon.ini");
        marlInstallation::getInstance().setSettingsPath(marlString::fromUtf8(settings));
    }

    void TearDown() override {
        // The database is dropped while the temporary folder still exists; the folder goes with
        // the fixture object, which is destroyed after TearDown().
        marlApplication::getInstance().setDatabase(nullptr, nullptr);
        marlInstallation::getInstance().setSettingsPath(marlString());
        if (hadDataHome) {
            setenv("XDG_DATA_HOME", savedDataHome.c_str(), 1);
        } else {
            unsetenv("XDG_DATA_HOME");
        }
    }

    // Replaces the whole file on each call. The [Installation] section follows directly, so a
    // non-empty text has to end with a line break. The stream closes on return, so a reader sees
    // the complete file.
    void write(const std::string& text) {
        std::ofstream out(settings, std::ios::binary);
        out << text << "[Installation]\r\nStoredValueKey=" << kKey << "\r\n";
    }

    ConnectionSettings read() {
        ConnectionSettings out;
        EXPECT_TRUE(readConnectionSettings(marlString::fromUtf8(settings), out));
        return out;
    }

    TempDir dir;
    std::string settings;
    bool hadDataHome = false;
    std::string savedDataHome;
};

// Letter case does not matter, and DB2 and the empty name end up as ODBC with the SQL Server
// dialect, just as SQLSERVER does. The kind is checked both from the name alone and through a file
// that the factory reads.
TEST_F(ConnectionSettingsTest, DialectNamesChooseTheKind) {
    struct Case {
        const wchar_t* dialect;
        int kind;
        int sqlDialect;
    } cases[] = {{L"sqlite", kDatabaseKindSqlite, kDialectSqlite},
                 {L"SQLITE", kDatabaseKindSqlite, kDialectSqlite},
                 {L"MariaDb", kDatabaseKindMariaDb, kDialectMariaDb},
                 {L"SQLSERVER", kDatabaseKindOdbc, kDialectSqlServer},
                 {L"DB2", kDatabaseKindOdbc, kDialectSqlServer},
                 {L"", kDatabaseKindOdbc, kDialectSqlServer}};
    for (const Case& c : cases) {
        write("[CONNECTIONTYPE]\r\nSqlDialect=" + marlString(c.dialect).toUtf8() + "\r\n");
        EXPECT_EQ(databaseKindForSqlDialect(marlString(c.dialect)), c.kind);
        std::unique_ptr<marlDatabase> db(createDatabaseFromSettings(marlString::fromUtf8(settings)));
        EXPECT_EQ(db->getDatabaseType(), c.kind) << marlString(c.dialect).toUtf8();
        EXPECT_EQ(db->getSqlDialect(), c.sqlDialect);
        EXPECT_EQ(db->isOpen(), 0) << "the factory does not connect";
    }
}

TEST_F(ConnectionSettingsTest, AbsentKeysTakeTheirDefaults) {
    // The file gives a dialect and a port; the other values asserted below are defaults. The
    // database path starts with the test folder because SetUp() put that in XDG_DATA_HOME.
    write("[CONNECTIONTYPE]\r\nSqlDialect=SQLITE\r\n[Connection]\r\nPort=1433\r\n");
    ConnectionSettings s = read();
    EXPECT_EQ(s.sqlDialect.toUtf8(), "SQLITE");
    EXPECT_EQ(s.databaseName.toUtf8(), dir.path() + "/ToviPointOfSale/ToviSalon.db");
    EXPECT_EQ(s.provider.toUtf8(), "{SQL Server}");
    EXPECT_EQ(s.server.toUtf8(), "127.0.0.1");
    EXPECT_EQ(s.port.toUtf8(), "1433");
    EXPECT_EQ(s.userName.toUtf8(), "");
    EXPECT_EQ(s.password.toUtf8(), "");
    EXPECT_EQ(s.windowsAuthentication, 0);
    EXPECT_EQ(s.rebuildDatabase, 0);
}

// Surrounding blanks and letter case are ignored, so " y " is on, but the word has to match in
// full: "yes" and "1" are off.
TEST_F(ConnectionSettingsTest, FlagsAreOnForYAndTrueOnly) {
    struct Case {
        const char* value;
        int on;
    } cases[] = {{"TRUE", 1}, {" y ", 1}, {"Y", 1}, {"true", 1}, {"1", 0}, {"yes", 0}, {"", 0}};
    for (const Case& c : cases) {
        write(std::string("[CONNECTIONTYPE]\r\nRebuildDatabase=") + c.value +
              "\r\n[Connection]\r\nWindowsAuthentication=" + c.value + "\r\n");
        ConnectionSettings s = read();
        EXPECT_EQ(s.rebuildDatabase, c.on) << c.value;
        EXPECT_EQ(s.windowsAuthentication, c.on) << c.value;
    }
}

// A missing file counts as success and changes nothing: provider stays empty, whereas a file
// without a Provider key yields {SQL Server}. With no dialect to go by, the factory picks ODBC.
TEST_F(ConnectionSettingsTest, AMissingFileLeavesTheCallersValues) {
    ConnectionSettings s;
    s.server = L"mine";
    EXPECT_TRUE(readConnectionSettings(marlString::fromUtf8(dir.file("none.ini")), s));
    EXPECT_EQ(s.server.toUtf8(), "mine");
    EXPECT_EQ(s.provider.toUtf8(), "");
    std::unique_ptr<marlDatabase> db(createDatabaseFromSettings(marlString::fromUtf8(dir.file("none.ini"))));
    EXPECT_EQ(db->getDatabaseType(), kDatabaseKindOdbc);
}

TEST_F(ConnectionSettingsTest, ThePasswordIsKeptInCipherFormAndOlderPlainPasswordsStillWork) {
    // encryptText() is given no key, so a settings file with the key line is put in place first,
    // at the path SetUp() handed to marlInstallation.
    write("");
    // The accented letter takes two bytes in UTF-8 and the semicolon separates entries in an ODBC
    // connection text; both have to survive encryption and the ini file.
    marlString stored(L"s3cr\u00e9t;pw");
    encryptText(stored);
    ASSERT_FALSE(stored.isEmpty());
    ASSERT_NE(stored.toUtf8(), "s3cr\u00e9t;pw");
    write("[Connection]\r\nPassword=" + stored.toUtf8() + "\r\n");
    EXPECT_EQ(read().password.toUtf8(), "s3cr\u00e9t;pw");
    write("[Connection]\r\nPassword=plainOld1\r\n");
    EXPECT_EQ(read().password.toUtf8(), "plainOld1");
    // A plain password that happens to look like Base64 is still taken as it is.
    write("[Connection]\r\nPassword=QUJDREVGR0hJSktMTU5PUA==\r\n");
    EXPECT_EQ(read().password.toUtf8(), "QUJDREVGR0hJSktMTU5PUA==");
}

TEST_F(ConnectionSettingsTest, RebuildFlagIsWrittenBackAndOtherKeysStay) {
    write("[CONNECTIONTYPE]\r\nSqlDialect=SQLITE\r\nRebuildDatabase=Y\r\n[Connection]\r\nServer=db1\r\n");
    setRebuildDatabaseFlag(marlString::fromUtf8(settings), false);
    ConnectionSettings s = read();
    EXPECT_EQ(s.rebuildDatabase, 0);
    EXPECT_EQ(s.server.toUtf8(), "db1");
    EXPECT_EQ(s.sqlDialect.toUtf8(), "SQLITE");
    EXPECT_NE(readTextFile(settings).find("RebuildDatabase=N"), std::string::npos);
    setRebuildDatabaseFlag(marlString::fromUtf8(settings), true);
    EXPECT_EQ(read().rebuildDatabase, 1);
    setRebuildDatabaseFlag(marlString::fromUtf8(dir.file("absent.ini")), true);
    EXPECT_EQ(readTextFile(dir.file("absent.ini")), "") << "no file is made";
}

TEST_F(ConnectionSettingsTest, TheFactoryReplacesAndDeletesTheApplicationsDatabase) {
    std::string dbPath = dir.file("app.db");
    write("[CONNECTIONTYPE]\r\nSqlDialect=SQLITE\r\n[Connection]\r\nDatabaseName=" + dbPath + "\r\n");
    marlString path = marlString::fromUtf8(settings);
    openApplicationDatabase(path);
    IDatabase* first = marlApplication::getInstance().getDatabase();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(marlApplication::getInstance().ownsDatabase());
    ASSERT_TRUE(connectDatabaseFromSettings(first, path));
    // An open transaction with an uncommitted table gives the first object a write lock and
    // pending work, which makes its later closing visible from outside.
    ASSERT_EQ(first->beginTransaction(), 1);
    ASSERT_EQ(first->executeDdl(marlString(L"CREATE TABLE held(a)")), 1);

    // The application owns the first object, so this call ends its life and first must not be used
    // from here on.
    openApplicationDatabase(path);
    IDatabase* second = marlApplication::getInstance().getDatabase();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->isOpen(), 0);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(dbPath.c_str(), &other), SQLITE_OK);
    // BEGIN EXCLUSIVE fails as busy while another connection holds a write lock. The count of 0
    // below shows that the uncommitted table was rolled back.
    EXPECT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE; COMMIT;", nullptr, nullptr, nullptr), SQLITE_OK)
        << "the first object was closed, its lock released";
    sqlite3_close(other);
    EXPECT_EQ(dumpSqliteRows(dbPath, "SELECT count(*) FROM sqlite_master WHERE name='held'"),
              (std::vector<std::string>{"0"}));
}

TEST_F(ConnectionSettingsTest, AFailedConnectionShowsOneConnectionErrorNamingTheFile) {
    write("[CONNECTIONTYPE]\r\nSqlDialect=SQLSERVER\r\n[Connection]\r\nProvider=/no/such/driver.so\r\n"
          "DatabaseName=Salon\r\nUserName=sa\r\n");
    marlString path = marlString::fromUtf8(settings);
    MessageRecorder boxes;
    // A null database gives false without a message box; the failure with a real object further
    // down has to show exactly one.
    EXPECT_FALSE(connectDatabaseFromSettings(nullptr, path));
    EXPECT_TRUE(boxes.messages.empty());
    std::unique_ptr<marlDatabase> db(createDatabaseFromSettings(path));
    EXPECT_FALSE(connectDatabaseFromSettings(db.get(), path));
    ASSERT_EQ(boxes.messages.size(), 1u);
    EXPECT_EQ(boxes.messages[0].kind, marlMessageKind::Warning);
    EXPECT_EQ(boxes.messages[0].title, "Connection Error");
    marlString error;
    db->getLastError(error);
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(boxes.messages[0].text, error.toUtf8() + "\nMake sure the application settings file " +
                                          settings + " is configured with the correct database path/name");
}

// A port nobody listens on: bound once, then let go.
int closedPort() {
    // The zeroed address asks for port 0, which lets the system pick a free one, and getsockname()
    // tells which. As listen() is not called, connections to it are refused unless another program
    // takes the port meanwhile. If bind() fails the result is 0.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    int port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    ::close(fd);
    return port;
}

TEST_F(ConnectionSettingsTest, AMariaDbServerThatCannotBeReachedIsNamedByTheDriversReason) {
    write("[CONNECTIONTYPE]\r\nSqlDialect=MARIADB\r\n[Connection]\r\nServer=127.0.0.1\r\nPort=" +
          std::to_string(closedPort()) +
          "\r\nDatabaseName=salon\r\nUserName=clerk\r\nPassword=Pw4-secret\r\n");
    marlString path = marlString::fromUtf8(settings);
    MessageRecorder boxes;
    std::unique_ptr<marlDatabase> db(createDatabaseFromSettings(path));
    EXPECT_FALSE(connectDatabaseFromSettings(db.get(), path));
    ASSERT_EQ(boxes.messages.size(), 1u);
    const std::string& text = boxes.messages[0].text;
    const std::string tail = "\nMake sure the application settings file " + settings +
                             " is configured with the correct database path/name";
    // Without this check a shorter text would make the unsigned subtraction below wrap to a huge
    // offset, and substr() would throw.
    ASSERT_GT(text.size(), tail.size());
    EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
    const std::string reason = text.substr(0, text.size() - tail.size());
    EXPECT_NE(reason.find("Can't connect"), std::string::npos) << reason;
    EXPECT_EQ(text.find("Pw4-secret"), std::string::npos) << text;
}

TEST_F(ConnectionSettingsTest, StartUpWithARebuildOnSqlite) {
    std::string dbPath = dir.file("salon.db");
    write("[CONNECTIONTYPE]\r\nSqlDialect=SQLITE\r\nRebuildDatabase=Y\r\n[Connection]\r\nDatabaseName=" +
          dbPath + "\r\n");
    marlString path = marlString::fromUtf8(settings);
    openApplicationDatabase(path);
    ConnectionSettings s = read();
    ASSERT_EQ(s.rebuildDatabase, 1);
    {
        // The build uses an object of its own, closed and destroyed before the application's
        // object connects to the same file.
        std::unique_ptr<marlDatabase> builder(createDatabaseFromSettings(path));
        ASSERT_EQ(builder->createDatabase(s.databaseName, s.provider, s.server, 0, s.userName, s.password,
                                          s.windowsAuthentication),
                  1);
        ASSERT_EQ(builder->createTable(marlString(L"Customer")), 1);
        builder->close();
    }
    setRebuildDatabaseFlag(path, false);
    MessageRecorder boxes;
    ASSERT_TRUE(connectDatabaseFromSettings(marlApplication::getInstance().getDatabase(), path));
    EXPECT_TRUE(boxes.messages.empty());
    std::vector<marlString> tables;
    marlApplication::getInstance().getDatabase()->getTableNames(tables);
    EXPECT_EQ(tables.size(), 4u);
    EXPECT_EQ(read().rebuildDatabase, 0);
}

} // namespace

namespace {

// The connection is meant to fail; what counts is who reports it. The [FreeTDS] tag shows that the
// driver manager resolved the name {SQL Server} to that driver, where an unregistered name would
// have been turned down by the manager itself.
TEST(DefaultProvider, SqlServerNamesTheRegisteredFreeTdsDriver) {
    // scripts/install-deps registers FreeTDS as "SQL Server"; nothing listens on port 9 here.
    ODBCConnection odbc;
    EXPECT_FALSE(odbc.connect(
        marlString(L"Driver={SQL Server};Server=127.0.0.1;Port=9;Database=Salon;Uid=sa;Pwd=x;")));
    marlString error;
    odbc.getLastError(error);
    EXPECT_NE(error.toUtf8().find("[FreeTDS]"), std::string::npos) << error.toUtf8();
}

} // namespace
