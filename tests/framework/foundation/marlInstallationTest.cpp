#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "App_Software.h"
#include "TempHome.h"
#include "TestProcess.h"
#include "marlGlobals.h"
#include "marlIniFile.h"
#include "marlInstallation.h"

namespace {

marlString M(const std::string& utf8) {
    return marlString::fromUtf8(utf8);
}

class InstallationTest : public TempHomeTest {
protected:
    void SetUp() override {
        App_Software::getInstance().setSalonEdition();
        settingsFilePath() = L"";
        installation().setSettingsPath(L"");
    }
    void TearDown() override { installation().setSettingsPath(L""); }

    static marlInstallation& installation() { return marlInstallation::getInstance(); }
    std::string settings() const { return m_home.dataFolder() + "/ToviSalon.ini"; }
    marlString iniValue(const wchar_t* section, const wchar_t* key) const {
        marlIniFile ini;
        ini.load(M(settings()));
        return ini.getValue(section, key);
    }
};

TEST_F(InstallationTest, FirstInstallWritesThePrivateDefaults) {
    EXPECT_EQ(installation().getSettingsPath().str(), M(settings()).str());
    EXPECT_TRUE(installation().getStoredValueKey().isEmpty());
    ASSERT_TRUE(installation().ensureDefaults()); // makes the data folder too
    EXPECT_EQ(TempHome::fileMode(settings()), 0600);
    EXPECT_EQ(iniValue(L"CONNECTIONTYPE", L"SqlDialect").str(), L"SQLITE");
    EXPECT_EQ(iniValue(L"CONNECTIONTYPE", L"RebuildDatabase").str(), L"Y");
    const std::string key = installation().getStoredValueKey().toUtf8();
    EXPECT_EQ(key.size(), 32u);
    EXPECT_EQ(key.find_first_not_of("0123456789abcdef"), std::string::npos) << key;
    EXPECT_EQ(installation().getValue(L"AdminPassword").str(), L"TOVIADMIN");
    EXPECT_EQ(installation().getValue(L"AdminUserName").str(), L"TOVIADMIN");
}

TEST_F(InstallationTest, LaterInstallsKeepWhatIsThere) {
    TempHome::makeFolders(m_home.dataFolder());
    TempHome::writeFile(settings(), "[Connection]\nDatabaseName=shop.db\n"
                                    "[Installation]\nAdminPassword=changed\n");
    ::chmod(settings().c_str(), 0644);
    ASSERT_TRUE(installation().ensureDefaults());
    EXPECT_EQ(TempHome::fileMode(settings()), 0600);
    EXPECT_EQ(iniValue(L"Connection", L"DatabaseName").str(), L"shop.db");
    EXPECT_TRUE(iniValue(L"CONNECTIONTYPE", L"SqlDialect").isEmpty()); // only a new file gets these
    EXPECT_EQ(installation().getValue(L"AdminPassword").str(), L"changed");
    const marlString key = installation().getStoredValueKey();
    ASSERT_EQ(key.length(), 32);
    ASSERT_TRUE(installation().ensureDefaults());
    EXPECT_EQ(installation().getStoredValueKey().str(), key.str());
}

TEST_F(InstallationTest, EachInstallationGetsItsOwnKey) {
    installation().setSettingsPath(M(m_home.path("one.ini")));
    ASSERT_TRUE(installation().ensureDefaults());
    const marlString first = installation().getStoredValueKey();
    installation().setSettingsPath(M(m_home.path("two.ini")));
    ASSERT_TRUE(installation().ensureDefaults());
    EXPECT_NE(first.str(), installation().getStoredValueKey().str());
}

TEST_F(InstallationTest, ValuesGoToTheSettingsFileInUse) {
    settingsFilePath() = M(m_home.path("program.ini"));
    EXPECT_EQ(installation().getSettingsPath().str(), M(m_home.path("program.ini")).str());
    installation().setSettingsPath(M(m_home.path("elsewhere/test.ini")));
    ASSERT_TRUE(installation().setValue(L"CalculatorProgram", L"gnome-calculator"));
    EXPECT_EQ(TempHome::fileMode(m_home.path("elsewhere/test.ini")), 0600);
    EXPECT_EQ(installation().getValue(L"calculatorprogram").str(), L"gnome-calculator");
    EXPECT_TRUE(installation().getValue(L"Missing").isEmpty());
    EXPECT_FALSE(TempHome::fileExists(m_home.path("program.ini")));
    settingsFilePath() = L"";
}

TEST_F(InstallationTest, AnUnreadableSettingsFileIsNeverReplaced) {
    // A folder where the file should be: it cannot be read, and nothing may overwrite it.
    TempHome::makeFolders(settings());
    EXPECT_FALSE(installation().ensureDefaults());
    EXPECT_FALSE(installation().setValue(L"AdminPassword", L"x"));
    EXPECT_TRUE(installation().getStoredValueKey().isEmpty());
}

// Each till's station name: the install step names a till without one after its machine (host
// name without the domain), and keeps a name the shop gave; the name is cut to what a table's
// seating holds, and read once, so that a till keeps it while it runs.
TEST_F(InstallationTest, TheInstallStepNamesTheStationAfterItsMachineAndKeepsAGivenName) {
    char host[256] = {};
    ASSERT_EQ(::gethostname(host, sizeof host - 1), 0);
    const std::string machine = std::string(host).substr(0, std::string(host).find('.')).substr(0, 20);
    struct Case {
        const char* stored; // the Installation section's line, or nothing
        std::string used;
    };
    for (const Case& c :
         {Case{"", machine}, Case{"StationName=   \n", machine}, Case{"StationName=TILL-2\n", "TILL-2"},
          Case{"StationName= Bar till by the window\n", "Bar till by the wind"}}) {
        SCOPED_TRACE(c.stored);
        TempHome::makeFolders(m_home.dataFolder());
        TempHome::writeFile(settings(), std::string("[Installation]\n") + c.stored);
        installation().setSettingsPath(L"");
        ASSERT_TRUE(installation().ensureDefaults());
        EXPECT_EQ(installation().getStationName().toUtf8(), c.used);
        // A name changed in the file while the till runs is its name at the next start.
        ASSERT_TRUE(installation().setValue(L"StationName", L"TILL-9"));
        EXPECT_EQ(installation().getStationName().toUtf8(), c.used);
        installation().setSettingsPath(L"");
        EXPECT_EQ(installation().getStationName().toUtf8(), "TILL-9");
    }
}

// Stations starting together on one settings file: each start sets up the installation and reads
// its settings; a start that finds nothing missing writes nothing, and none is refused the file.
TEST_F(InstallationTest, FourStartsTogetherAllStartAndWriteNothingNew) {
    ASSERT_TRUE(installation().ensureDefaults());
    const std::string before = TempHome::readFile(settings());
    utimbuf old{1000000000, 1000000000};
    ASSERT_EQ(0, ::utime(settings().c_str(), &old));
    ASSERT_TRUE(installation().ensureDefaults());
    struct stat st {};
    ASSERT_EQ(0, ::stat(settings().c_str(), &st));
    EXPECT_EQ(st.st_mtime, 1000000000) << "an unchanged installation rewrote its settings";

    // One start writes a missing key while the others read: all four still start.
    marlIniFile ini;
    ASSERT_TRUE(ini.load(M(settings())));
    const std::vector<int> codes = testsupport::runInForkedProcesses(4, [this](int station) {
        for (int start = 0; start < 200; ++start) {
            if (station == 0 && start % 10 == 0) {
                marlIniFile missing;
                missing.load(M(settings()));
                missing.setValue(L"Installation", L"AdminUserName", L"");
                if (!missing.save())
                    return 1;
            }
            if (!installation().ensureDefaults() || installation().getStoredValueKey().isEmpty())
                return 2;
        }
        return 0;
    });
    EXPECT_EQ(codes, (std::vector<int>{0, 0, 0, 0}));
    EXPECT_EQ(TempHome::readFile(settings()), before);
}

// Stations making a brand-new settings file at the same moment: one of them makes it, whole, and
// every station uses the one key it holds.
TEST_F(InstallationTest, FourStationsMakingANewSettingsFileTogetherShareOneKey) {
    constexpr int kStations = 4;
    for (int round = 0; round < 50; ++round) {
        SCOPED_TRACE(round);
        const std::string folder = m_home.path("round-" + std::to_string(round));
        const std::string path = folder + "/ToviSalon.ini";
        installation().setSettingsPath(M(path));
        const auto go = std::chrono::steady_clock::now() + std::chrono::milliseconds(30);
        const std::vector<int> codes = testsupport::runInForkedProcesses(kStations, [&](int station) {
            std::this_thread::sleep_until(go);
            if (!installation().ensureDefaults())
                return 1;
            // The key this station encrypts with, as it reads it back.
            return TempHome::writeFile(path + ".key" + std::to_string(station),
                                       installation().getStoredValueKey().toUtf8())
                       ? 0
                       : 2;
        });
        ASSERT_EQ(codes, std::vector<int>(kStations, 0));
        const std::string text = TempHome::readFile(path);
        const size_t key = text.find("StoredValueKey=");
        ASSERT_NE(key, std::string::npos) << text;
        EXPECT_EQ(text.find("StoredValueKey=", key + 1), std::string::npos) << text;
        EXPECT_NE(text.find("[CONNECTIONTYPE]\r\nSqlDialect=SQLITE\r\nRebuildDatabase=Y\r\n"),
                  std::string::npos)
            << text;
        const std::string stored = text.substr(key + 15, 32);
        for (int station = 0; station < kStations; ++station)
            EXPECT_EQ(TempHome::readFile(path + ".key" + std::to_string(station)), stored);
        EXPECT_EQ(TempHome::fileMode(path), 0600);
    }
}

} // namespace
