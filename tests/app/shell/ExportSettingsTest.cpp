// The settings that making an export target the default database writes.
#include "ConnectionSettings.h"
#include "DatabaseKinds.h"
#include "ExportConnection.h"
#include "RecordTestDatabase.h"
#include "marlIniFile.h"
#include "marlInstallation.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

// Points the installation at a settings file in a temporary home, has makeExportTargetDefault
// rewrite it for one kind of target after another, and checks the result by two routes: key by key
// from the INI file, and through readConnectionSettings as start-up does. A rewrite succeeds only
// on a regular file that already exists, so writeSettings has to run first; it also sets up the
// key that the password's cipher form needs. One target object is reused through the kinds, so
// host, port and password set for MariaDB carry over into the later ones.
class ExportSettingsTest : public TempHomeTest {
protected:
    std::string settings() const { return m_home.path("ToviSalon.ini"); }
    // Starts a case from a SQLite configuration. The mode goes back to 0644 after ensureDefaults,
    // so that a 0600 found later comes from the rewrite. A failed ASSERT returns from this helper
    // only; the calling test goes on.
    void writeSettings(const std::string& connectionString) {
        ASSERT_TRUE(
            TempHome::writeFile(settings(), "[CONNECTIONTYPE]\r\nSqlDialect=SQLITE\r\n[Connection]\r\n"
                                            "ConnectionString=" +
                                                connectionString + "\r\n"));
        ::chmod(settings().c_str(), 0644);
        // The installation's key, which the password's cipher form needs.
        marlInstallation::getInstance().setSettingsPath(marlString::fromUtf8(settings()));
        ASSERT_TRUE(marlInstallation::getInstance().ensureDefaults());
        ::chmod(settings().c_str(), 0644);
    }
    // The installation is one object for the whole process, so a path left set would still point
    // the next test at this test's temporary file.
    void TearDown() override { marlInstallation::getInstance().setSettingsPath(marlString()); }
    // The connection as start-up reads it from the file.
    ConnectionSettings readBack() {
        ConnectionSettings read;
        readConnectionSettings(marlString::fromUtf8(settings()), read);
        return read;
    }
    // Loads the file anew on each call, so a check sees what is on disk now. EXPECT is used
    // because ASSERT needs a function that returns void.
    marlString value(const wchar_t* section, const wchar_t* key) {
        marlIniFile ini;
        EXPECT_TRUE(ini.load(marlString::fromUtf8(settings())));
        return ini.getValue(section, key);
    }
};

TEST_F(ExportSettingsTest, EachTargetBecomesTheDefault) {
    ExportedConnection target;
    target.kind = kExportMariaDb;
    target.hostName = L"db.local";
    target.port = L"3307";
    target.databaseName = L"salon";
    target.userName = L"pos";
    target.password = L"S3cret;";
    // The blanks around the old path are deliberate: it must come back trimmed under
    // MARLDBConnectionString.
    writeSettings(" C:\\data\\old.WDB ");
    ASSERT_TRUE(makeExportTargetDefault(marlString::fromUtf8(settings()), target));
    EXPECT_EQ(TempHome::fileMode(settings()), 0600);
    EXPECT_EQ(narrow(value(L"Connection", L"MARLDBConnectionString")), "C:\\data\\old.WDB");
    EXPECT_EQ(narrow(value(L"CONNECTIONTYPE", L"SqlDb")), "Y");
    EXPECT_EQ(narrow(value(L"CONNECTIONTYPE", L"Multiuser")), "Y");
    EXPECT_EQ(narrow(value(L"CONNECTIONTYPE", L"SqlDialect")), "MARIADB");
    EXPECT_EQ(narrow(value(L"Connection", L"ConnectionString")), "salon");
    EXPECT_EQ(narrow(value(L"Connection", L"ServerIPAddress")), "db.local");
    EXPECT_EQ(narrow(value(L"Connection", L"ServerPort")), "3307");
    EXPECT_EQ(narrow(value(L"Connection", L"UserName")), "pos");
    EXPECT_EQ(narrow(value(L"Connection", L"MARIADBConnectionString")), "salon");
    // The keys the next start connects by.
    EXPECT_EQ(narrow(value(L"Connection", L"Server")), "db.local");
    EXPECT_EQ(narrow(value(L"Connection", L"Port")), "3307");
    EXPECT_EQ(narrow(value(L"Connection", L"DatabaseName")), "salon");
    const ConnectionSettings server = readBack();
    EXPECT_EQ(databaseKindForSqlDialect(server.sqlDialect), kDatabaseKindMariaDb);
    EXPECT_EQ(narrow(server.server) + " " + narrow(server.port) + " " + narrow(server.databaseName) + " " +
                  narrow(server.userName) + " " + narrow(server.password),
              "db.local 3307 salon pos S3cret;");
    marlString stored = value(L"Connection", L"Password");
    EXPECT_NE(narrow(stored), "S3cret;");
    EXPECT_EQ(narrow(decryptText(stored)), "S3cret;");
    // Searches the raw file, so a plain password under some other key or inside a connection
    // string is caught too.
    EXPECT_EQ(TempHome::readFile(settings()).find("S3cret"), std::string::npos);

    target.kind = kExportSqlServer;
    target.provider = L"SQLOLEDB";
    target.userName = L"sa";
    // An old value of old.db, unlike the .WDB path above, leaves MARLDBConnectionString empty.
    writeSettings("old.db");
    ASSERT_TRUE(makeExportTargetDefault(marlString::fromUtf8(settings()), target));
    EXPECT_EQ(narrow(value(L"Connection", L"MARLDBConnectionString")), "");
    EXPECT_EQ(narrow(value(L"CONNECTIONTYPE", L"SqlDialect")), "SQLSERVER");
    const std::string stored2 = "Provider=SQLOLEDB;Data Source=db.local;Initial Catalog=salon;User id=sa;";
    EXPECT_EQ(narrow(value(L"Connection", L"SQLSERVERConnectionString")), stored2);
    EXPECT_EQ(narrow(value(L"Connection", L"ConnectionString")), stored2);
    // Passing true adds the password that the stored text leaves out. Its semicolon would end the
    // value early, so S3cret; is written as {S3cret;}.
    EXPECT_EQ(narrow(exportConnectionText(target, true)), stored2 + "Password={S3cret;};");
    EXPECT_EQ(TempHome::readFile(settings()).find("S3cret"), std::string::npos);

    target.kind = kExportDb2;
    target.provider = L"IBMDADB2";
    target.databaseName = L"a;b";
    // Goes over the SQL Server settings without a fresh file, so the dialect must be replaced. The
    // name a;b needs braces for the same reason as the password did.
    ASSERT_TRUE(makeExportTargetDefault(marlString::fromUtf8(settings()), target));
    EXPECT_EQ(narrow(value(L"CONNECTIONTYPE", L"SqlDialect")), "DB2");
    EXPECT_EQ(narrow(value(L"Connection", L"DB2ConnectionString")),
              "Provider=IBMDADB2;Hostname=db.local;Database={a;b};Protocol=TCPIP;Port=3307;Uid=sa;");

    target.kind = kExportSqlite;
    target.databaseName = L"/srv/salon.db";
    ASSERT_TRUE(makeExportTargetDefault(marlString::fromUtf8(settings()), target));
    // SQLite is the one kind here that turns Multiuser to N; the file's path then stands in for
    // the database name.
    EXPECT_EQ(narrow(value(L"CONNECTIONTYPE", L"Multiuser")), "N");
    EXPECT_EQ(narrow(value(L"CONNECTIONTYPE", L"SqlDialect")), "SQLITE");
    EXPECT_EQ(narrow(value(L"Connection", L"SQLITEConnectionString")), "/srv/salon.db");
    EXPECT_EQ(narrow(value(L"Connection", L"ConnectionString")), "/srv/salon.db");
    EXPECT_EQ(narrow(value(L"Connection", L"DatabaseName")), "/srv/salon.db");
    const ConnectionSettings file = readBack();
    EXPECT_EQ(databaseKindForSqlDialect(file.sqlDialect), kDatabaseKindSqlite);
    EXPECT_EQ(narrow(file.databaseName), "/srv/salon.db");
}

TEST_F(ExportSettingsTest, AMissingFileOrALinkIsLeftAlone) {
    ExportedConnection target;
    target.databaseName = L"x.db";
    EXPECT_FALSE(makeExportTargetDefault(marlString::fromUtf8(settings()), target));
    // The refused call must not create the file either; the symlink below also needs this name to
    // be free.
    EXPECT_FALSE(TempHome::fileExists(settings()));
    const std::string victim = m_home.path("victim.ini");
    ASSERT_TRUE(TempHome::writeFile(victim, "[Connection]\r\nConnectionString=keep\r\n"));
    ASSERT_EQ(0, ::symlink(victim.c_str(), settings().c_str()));
    // The link leads to a valid settings file, so following it would succeed and overwrite the
    // victim. The refusal has to come from the link itself.
    EXPECT_FALSE(makeExportTargetDefault(marlString::fromUtf8(settings()), target));
    EXPECT_EQ(TempHome::readFile(victim), "[Connection]\r\nConnectionString=keep\r\n");
}

} // namespace
