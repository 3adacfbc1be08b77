// The business profile over its table, and the settings that making an export target the
// default database writes.
#include "App_Software.h"
#include "BusinessProfile.h"
#include "BusinessProfileStore.h"
#include "ExportConnection.h"
#include "FixedBusinessProfile.h"
#include "RecordTestDatabase.h"
#include "SqlParameters.h"
#include "marlIniFile.h"
#include "marlInstallation.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

using BusinessProfileReadTest = RecordDatabaseTest;

// The profile's text columns hold cipher text, so comparing a raw column with readable text would
// fail. The stored UTF-8 is widened first and then decrypted, which gives the tests the text as
// the user would see it.
marlString plain(const std::string& stored) {
    marlString text = marlString::fromUtf8(stored);
    return decryptText(text);
}

// An empty table makes the first read succeed with a default profile, which it also stores. The
// second read must find that row instead of adding another, so the count stays at 1 after both
// reads.
TEST_F(BusinessProfileReadTest, AFreshDatabaseStoresTheDefaultProfileOnce) {
    FixedBusinessProfile first;
    ASSERT_EQ(1, getBusinessProfile(db(), first));
    const App_Software& software = App_Software::getInstance();
    EXPECT_EQ(fixedFieldText(first.companyName).str(), software.getMakerName().str());
    // The default's telephone is a fixed placeholder, while the company name and web site come
    // from App_Software.
    EXPECT_EQ(fixedFieldText(first.telephone).str(), L"(999) 999-9999");
    EXPECT_EQ(fixedFieldText(first.webSite).str(), software.getWebAddress().str());
    ASSERT_EQ(countRows("BusinessProfile"), 1);
    EXPECT_EQ(plain(queryValue("SELECT companyname FROM BusinessProfile")).str(),
              software.getMakerName().str());

    FixedBusinessProfile second;
    ASSERT_EQ(1, getBusinessProfile(db(), second));
    EXPECT_EQ(std::wstring(second.email), std::wstring(first.email));
    EXPECT_EQ(countRows("BusinessProfile"), 1);
}

// Covers three paths: a profile without a name is not saved, a saved text loses its outer spaces,
// and a stored text longer than its fixed field is cut when read.
TEST_F(BusinessProfileReadTest, LongTextsAreCutAndSavesTrim) {
    FixedBusinessProfile profile;
    clearFixedBusinessProfile(profile);
    setFixedField(profile.companyName, L"  Salon Rouge  ");
    setFixedField(profile.address, L" 1 Main St");
    // The lambda builds a cleared profile in place. With no company name the save returns 0 and
    // writes no row, which the count after it confirms.
    ASSERT_EQ(0, saveBusinessProfileIfNamed(db(), [] {
                  FixedBusinessProfile unnamed;
                  clearFixedBusinessProfile(unnamed);
                  return unnamed;
              }()));
    EXPECT_EQ(countRows("BusinessProfile"), 0);
    ASSERT_NE(0, saveFixedBusinessProfile(db(), profile));
    EXPECT_EQ(plain(queryValue("SELECT companyname FROM BusinessProfile")).str(), L"Salon Rouge");
    EXPECT_EQ(plain(queryValue("SELECT companyaddress FROM BusinessProfile")).str(), L"1 Main St");

    // Texts longer than their fields, written past the fixed form.
    BusinessProfile row;
    // The row taken by saveBusinessProfile carries cipher text as it will be stored, so each value
    // is encrypted here. Going through the row and not the fixed form lets the overlong texts
    // reach the table uncut.
    const auto cipher = [](const std::wstring& text) {
        marlString value(text);
        return encryptText(value);
    };
    row.companyName = cipher(std::wstring(120, L'n'));
    row.companyState = cipher(std::wstring(60, L's'));
    row.companyWebsite = cipher(std::wstring(300, L'w'));
    row.companyAddress2 = cipher(L"Suite 5");
    // This save must win over the one for Salon Rouge above: the next read has to return these
    // values.
    ASSERT_NE(0, saveBusinessProfile(db(), row));
    FixedBusinessProfile read;
    ASSERT_EQ(1, getBusinessProfile(db(), read));
    // The cut happens on reading: 120 characters come back as 98, 60 as 48 and 300 as 248. A short
    // text such as "Suite 5" comes back whole.
    EXPECT_EQ(std::wstring(read.companyName), std::wstring(98, L'n'));
    EXPECT_EQ(std::wstring(read.state), std::wstring(48, L's'));
    EXPECT_EQ(std::wstring(read.webSite), std::wstring(248, L'w'));
    EXPECT_EQ(std::wstring(read.address2), L"Suite 5");
}

// A read that fails must not be taken for an empty table. In both cases the caller gets the
// default profile, but only the empty table may have it stored; otherwise a passing read error
// would replace the company's own data.
TEST_F(BusinessProfileReadTest, AFailedReadNeverStoresTheDefaultOverTheCompany) {
    FixedBusinessProfile profile;
    clearFixedBusinessProfile(profile);
    setFixedField(profile.companyName, L"Salon Rouge");
    ASSERT_NE(0, saveFixedBusinessProfile(db(), profile));
    // The table can no longer be read in the order the reader asks for.
    execute("ALTER TABLE BusinessProfile RENAME COLUMN NativeID TO OldNativeID");
    std::vector<std::string> writes;
    // Collects each statement that begins with a writing verb. rfind with position 0 matches only
    // at the start, so a SELECT that merely contains such a word is not counted.
    db().setStatementObserver([&](const marlString& sql, const SqlParameters&) {
        const std::string text = narrow(sql);
        for (const char* verb : {"INSERT", "UPDATE", "DELETE"})
            if (text.rfind(verb, 0) == 0)
                writes.push_back(text);
    });
    BusinessProfile raw;
    // The raw load reports the failure as 0, whereas getBusinessProfile still answers 1 and fills
    // in the default. The return value of the latter therefore does not tell a stored profile from
    // a substituted one.
    EXPECT_EQ(0, loadBusinessProfile(db(), raw));
    FixedBusinessProfile read;
    ASSERT_EQ(1, getBusinessProfile(db(), read));
    // The observer holds a reference to the local vector, so it is removed before the vector goes
    // out of scope.
    db().setStatementObserver(nullptr);
    EXPECT_EQ(fixedFieldText(read.companyName).str(), App_Software::getInstance().getMakerName().str());
    // The streamed text is evaluated only when the expectation fails, so front() is not called on
    // an empty vector.
    EXPECT_TRUE(writes.empty()) << writes.front();
    // This query names just companyname, so it still works after the other column was renamed.
    EXPECT_EQ(plain(queryValue("SELECT companyname FROM BusinessProfile")).str(), L"Salon Rouge");
}

// Each test works on a settings file inside its temporary home. The installation object is shared
// by the whole process, so writeSettings points it at that file and TearDown takes the path away
// again.
class ExportSettingsTest : public TempHomeTest {
protected:
    std::string settings() const { return m_home.path("ToviSalon.ini"); }
    // Only the connection string varies between calls. A failed ASSERT here leaves this helper but
    // not the calling test, which then goes on with an incomplete file.
    void writeSettings(const std::string& connectionString) {
        ASSERT_TRUE(
            TempHome::writeFile(settings(), "[CONNECTIONTYPE]\r\nSqlDialect=SQLITE\r\n[Connection]\r\n"
                                            "ConnectionString=" +
                                                connectionString + "\r\n"));
        ::chmod(settings().c_str(), 0644);
        // The installation's key, which the password's cipher form needs.
        marlInstallation::getInstance().setSettingsPath(marlString::fromUtf8(settings()));
        // This must follow setSettingsPath, since the defaults belong to the file named there. The
        // mode is set to 0644 again afterwards, so that a 0600 seen later is the work of
        // makeExportTargetDefault.
        ASSERT_TRUE(marlInstallation::getInstance().ensureDefaults());
        ::chmod(settings().c_str(), 0644);
    }
    void TearDown() override { marlInstallation::getInstance().setSettingsPath(marlString()); }
    // Loads the file anew on each call, so the result is what is on disk at that moment. EXPECT is
    // used because ASSERT cannot return from a function that yields a value.
    marlString value(const wchar_t* section, const wchar_t* key) {
        marlIniFile ini;
        EXPECT_TRUE(ini.load(marlString::fromUtf8(settings())));
        return ini.getValue(section, key);
    }
};

// One target object is changed step by step through four kinds of database. Fields that are not
// reassigned, such as host, port and password, carry over to the next kind.
TEST_F(ExportSettingsTest, EachTargetBecomesTheDefault) {
    ExportedConnection target;
    target.kind = kExportMariaDb;
    target.hostName = L"db.local";
    target.port = L"3307";
    target.databaseName = L"salon";
    target.userName = L"pos";
    target.password = L"S3cret;";
    writeSettings(" C:\\data\\old.WDB ");
    ASSERT_TRUE(makeExportTargetDefault(marlString::fromUtf8(settings()), target));
    EXPECT_EQ(TempHome::fileMode(settings()), 0600);
    // The former default is a .WDB path, so it is kept under its own key with the outer spaces
    // removed.
    EXPECT_EQ(narrow(value(L"Connection", L"MARLDBConnectionString")), "C:\\data\\old.WDB");
    EXPECT_EQ(narrow(value(L"CONNECTIONTYPE", L"SqlDb")), "Y");
    EXPECT_EQ(narrow(value(L"CONNECTIONTYPE", L"Multiuser")), "Y");
    EXPECT_EQ(narrow(value(L"CONNECTIONTYPE", L"SqlDialect")), "MARIADB");
    // For MariaDB the connection string is just the database name; host, port and user are stored
    // under keys of their own.
    EXPECT_EQ(narrow(value(L"Connection", L"ConnectionString")), "salon");
    EXPECT_EQ(narrow(value(L"Connection", L"ServerIPAddress")), "db.local");
    EXPECT_EQ(narrow(value(L"Connection", L"ServerPort")), "3307");
    EXPECT_EQ(narrow(value(L"Connection", L"UserName")), "pos");
    EXPECT_EQ(narrow(value(L"Connection", L"MARIADBConnectionString")), "salon");
    marlString stored = value(L"Connection", L"Password");
    EXPECT_NE(narrow(stored), "S3cret;");
    EXPECT_EQ(narrow(decryptText(stored)), "S3cret;");
    // Searches the whole file, so the password may not appear in readable form under another key
    // either. Leaving out the semicolon also catches a quoted form such as {S3cret;}.
    EXPECT_EQ(TempHome::readFile(settings()).find("S3cret"), std::string::npos);

    target.kind = kExportSqlServer;
    target.provider = L"SQLOLEDB";
    target.userName = L"sa";
    // Starts again from a fresh file. "old.db" is not carried over as the .WDB path was, so
    // MARLDBConnectionString reads as empty.
    writeSettings("old.db");
    ASSERT_TRUE(makeExportTargetDefault(marlString::fromUtf8(settings()), target));
    EXPECT_EQ(narrow(value(L"Connection", L"MARLDBConnectionString")), "");
    EXPECT_EQ(narrow(value(L"CONNECTIONTYPE", L"SqlDialect")), "SQLSERVER");
    const std::string stored2 = "Provider=SQLOLEDB;Data Source=db.local;Initial Catalog=salon;User id=sa;";
    EXPECT_EQ(narrow(value(L"Connection", L"SQLSERVERConnectionString")), stored2);
    EXPECT_EQ(narrow(value(L"Connection", L"ConnectionString")), stored2);
    // The stored string leaves the password out; passing true appends it. Its semicolon would end
    // the item early, so the value is wrapped in braces: S3cret; becomes {S3cret;}.
    EXPECT_EQ(narrow(exportConnectionText(target, true)), stored2 + "Password={S3cret;};");
    EXPECT_EQ(TempHome::readFile(settings()).find("S3cret"), std::string::npos);

    target.kind = kExportDb2;
    target.provider = L"IBMDADB2";
    // A semicolon in the database name needs the same braces. Unlike the SQL Server string, this
    // one carries the port as an item.
    target.databaseName = L"a;b";
    ASSERT_TRUE(makeExportTargetDefault(marlString::fromUtf8(settings()), target));
    EXPECT_EQ(narrow(value(L"CONNECTIONTYPE", L"SqlDialect")), "DB2");
    EXPECT_EQ(narrow(value(L"Connection", L"DB2ConnectionString")),
              "Provider=IBMDADB2;Hostname=db.local;Database={a;b};Protocol=TCPIP;Port=3307;Uid=sa;");

    // SQLite turns Multiuser back to N, and both connection strings hold the bare path although
    // the target still has a host and a user.
    target.kind = kExportSqlite;
    target.databaseName = L"/srv/salon.db";
    ASSERT_TRUE(makeExportTargetDefault(marlString::fromUtf8(settings()), target));
    EXPECT_EQ(narrow(value(L"CONNECTIONTYPE", L"Multiuser")), "N");
    EXPECT_EQ(narrow(value(L"CONNECTIONTYPE", L"SqlDialect")), "SQLITE");
    EXPECT_EQ(narrow(value(L"Connection", L"SQLITEConnectionString")), "/srv/salon.db");
    EXPECT_EQ(narrow(value(L"Connection", L"ConnectionString")), "/srv/salon.db");
}

// Changing the default needs an existing regular file at the path. A missing file is not created,
// and a symbolic link is refused so that the file it points to keeps its content.
TEST_F(ExportSettingsTest, AMissingFileOrALinkIsLeftAlone) {
    ExportedConnection target;
    target.databaseName = L"x.db";
    EXPECT_FALSE(makeExportTargetDefault(marlString::fromUtf8(settings()), target));
    EXPECT_FALSE(TempHome::fileExists(settings()));
    const std::string victim = m_home.path("victim.ini");
    ASSERT_TRUE(TempHome::writeFile(victim, "[Connection]\r\nConnectionString=keep\r\n"));
    // symlink fails if the name is already taken, so this step also relies on the refused call
    // above having created nothing.
    ASSERT_EQ(0, ::symlink(victim.c_str(), settings().c_str()));
    EXPECT_FALSE(makeExportTargetDefault(marlString::fromUtf8(settings()), target));
    EXPECT_EQ(TempHome::readFile(victim), "[Connection]\r\nConnectionString=keep\r\n");
}

} // namespace
