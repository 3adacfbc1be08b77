// The transaction monitor with the file monitor chosen, over a real folder: the files already
// there, then each file as it is finished (written in place or moved in), in the order finished;
// and the gas dashboard following the monitor's imports.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>

#include "App_Dashboard_Gas.h"
#include "GasScreenFixture.h"
#include "GasStartup.h"
#include "GasStationPollingMonitorDialog.h"
#include "ShellStartupSteps.h"
#include "marlDates.h"

namespace {

class JournalWatchTest : public GasScreensTest {
protected:
    void SetUp() override {
        GasScreensTest::SetUp();
        m_input = m_home.path("feed");
        ASSERT_TRUE(TempHome::makeFolders(m_input));
        m_settings.InputFolderPath = marlString::fromUtf8(m_input);
        m_settings.MoveFilesAfterProcessing = 1;
        m_settings.PollingIntervalInSeconds = 3600;
        m_settings.UseFileMonitor = 1;
        m_settings.completeFolders();
        addFuelType(L"Regular", L"001");
    }
    // The first fixture as a sale of today at the given time (hh:mm:ss) with its own number.
    static std::string saleOfToday(const std::string& time, const std::string& number) {
        marlString today;
        getTodayDate(today);
        const std::string day = narrow(today);
        const std::string isoDay = day.substr(0, 4) + "-" + day.substr(4, 2) + "-" + day.substr(6, 2);
        std::string text = fixture("journal-v34-latin1.xml");
        for (int i = 0; i < 2; ++i)
            text = replaceFirst(text, "2021-07-03", isoDay);
        return replaceFirst(replaceFirst(text, "16:13:40", time), ">90210<", ">" + number + "<");
    }
    // Lets the monitor's watch timer run until it has read the kernel's events.
    void letTheWatcherLook() {
        for (int i = 0; i < 4; ++i) {
            driver.advanceClock(300);
            driver.pump();
        }
    }
    std::string m_input;
    GasStationPollingSettingsRecord m_settings;
};

TEST_F(JournalWatchTest, EachFinishedFileIsImportedOnceInTheOrderFinished) {
    ASSERT_TRUE(TempHome::writeFile(m_input + "/early.xml", saleOfToday("08:00:00", "90301")));
    GasStationPollingMonitorDialog monitor(m_settings);
    run(monitor, [&] {
        EXPECT_FALSE(monitor.pollingTimer().isRunning()); // no pass over the folder at an interval
        ASSERT_TRUE(monitor.folderWatcher().isWatching());
        // The file there at the start is taken at once.
        EXPECT_EQ(1, monitor.gasSalesGrid().sourceGetRowCount());
        EXPECT_TRUE(TempHome::fileExists(m_input + "/Success/early.xml"));

        // Written in place, then one moved in whole; the later name first.
        ASSERT_TRUE(TempHome::writeFile(m_input + "/z-second.xml", saleOfToday("09:00:00", "90302")));
        const std::string outside = m_home.path("a-third.xml");
        ASSERT_TRUE(TempHome::writeFile(outside, saleOfToday("10:00:00", "90303")));
        ASSERT_EQ(0, std::rename(outside.c_str(), (m_input + "/a-third.xml").c_str()));
        // Not a journal: left where it is.
        ASSERT_TRUE(TempHome::writeFile(m_input + "/notes.txt", "hello"));
        letTheWatcherLook();
        EXPECT_EQ(3, monitor.gasSalesGrid().sourceGetRowCount());
        EXPECT_NE(std::string::npos,
                  narrow(monitor.statusLabel().getText()).find(" - Processed 2 file(s) and imported"));
        letTheWatcherLook();
        EXPECT_EQ(3, monitor.gasSalesGrid().sourceGetRowCount());
        driver.click(&monitor.closeButton());
    });
    EXPECT_FALSE(monitor.folderWatcher().isWatching());
    EXPECT_FALSE(monitor.watchTimer().isRunning());
    // The order finished, not the order of the names.
    EXPECT_EQ((std::vector<std::vector<std::string>>{{"080000"}, {"090000"}, {"100000"}}),
              query("SELECT EventTime FROM FuelSale ORDER BY NativeID"));
    for (const char* name : {"early.xml", "z-second.xml", "a-third.xml"})
        EXPECT_TRUE(TempHome::fileExists(m_input + "/Success/" + name)) << name;
    EXPECT_TRUE(TempHome::fileExists(m_input + "/notes.txt"));
}

// A controller that closes its journal between two halves: the first half waits in the input
// folder for its quiet period instead of going to Error, and the whole is imported once the
// second half is there. A half that is never finished goes to Error after the quiet period.
TEST_F(JournalWatchTest, AJournalWrittenInTwoHalvesIsImportedWhole) {
    const std::string whole = saleOfToday("08:00:00", "90301");
    const auto writeHalf = [](const std::string& path, const std::string& bytes, const char* mode) {
        std::FILE* file = std::fopen(path.c_str(), mode);
        ASSERT_NE(file, nullptr);
        ASSERT_EQ(std::fwrite(bytes.data(), 1, bytes.size(), file), bytes.size());
        ASSERT_EQ(std::fclose(file), 0);
    };
    const std::string path = m_input + "/halves.xml";
    const size_t cut = whole.find("<TransactionLine");
    ASSERT_NE(cut, std::string::npos);
    GasStationPollingMonitorDialog monitor(m_settings);
    run(monitor, [&] {
        writeHalf(path, whole.substr(0, cut), "wb");
        letTheWatcherLook();
        EXPECT_TRUE(TempHome::fileExists(path));
        EXPECT_FALSE(TempHome::fileExists(m_input + "/Error/halves.xml"));
        EXPECT_EQ(0, monitor.gasSalesGrid().sourceGetRowCount());

        writeHalf(path, whole.substr(cut), "ab");
        letTheWatcherLook();
        EXPECT_EQ(1, monitor.gasSalesGrid().sourceGetRowCount());
        EXPECT_TRUE(TempHome::fileExists(m_input + "/Success/halves.xml"));
        EXPECT_FALSE(TempHome::fileExists(m_input + "/Error/halves.xml"));

        writeHalf(m_input + "/unfinished.xml", whole.substr(0, cut), "wb");
        letTheWatcherLook();
        EXPECT_TRUE(TempHome::fileExists(m_input + "/unfinished.xml"));
        letTheWatcherLook();
        EXPECT_TRUE(TempHome::fileExists(m_input + "/Error/unfinished.xml"));
        EXPECT_FALSE(TempHome::fileExists(m_input + "/unfinished.xml"));
        driver.click(&monitor.closeButton());
    });
    EXPECT_EQ(1, countRows("FuelSale"));
    EXPECT_NE(std::string::npos, logText().find("unfinished.xml went to Error: not a readable XML journal"));
}

// The watched folder removed, or moved away, and made again: the monitor says so, watches the new
// folder and takes what is written into it. A file linked into the folder whole is taken too.
TEST_F(JournalWatchTest, TheWatchedFolderRemovedAndMadeAgainIsWatchedAgain) {
    int sale = 90400;
    // Each its own sale: another number, another minute.
    const auto next = [&] {
        ++sale;
        return saleOfToday("09:" + std::to_string(sale % 50 + 10) + ":00", std::to_string(sale));
    };
    const std::pair<const char*, std::function<void()>> goings[] = {
        {"removed", [&] { std::filesystem::remove_all(m_input); }},
        {"moved away",
         [&] { std::filesystem::rename(m_input, m_home.path("feed-" + std::to_string(sale))); }},
    };
    GasStationPollingMonitorDialog monitor(m_settings);
    run(monitor, [&] {
        int64_t rows = 0;
        for (const auto& [how, go] : goings) {
            SCOPED_TRACE(how);
            go();
            letTheWatcherLook();
            EXPECT_FALSE(monitor.folderWatcher().isWatching());
            EXPECT_NE(std::string::npos, narrow(monitor.statusLabel().getText())
                                             .find("The folder " + m_input + " was removed or replaced"));
            ASSERT_TRUE(TempHome::makeFolders(m_input));
            ASSERT_TRUE(TempHome::writeFile(m_input + "/first.xml", next()));
            letTheWatcherLook();
            EXPECT_TRUE(monitor.folderWatcher().isWatching());
            EXPECT_EQ(++rows, monitor.gasSalesGrid().sourceGetRowCount());
            ASSERT_TRUE(TempHome::writeFile(m_input + "/second.xml", next()));
            letTheWatcherLook();
            EXPECT_EQ(++rows, monitor.gasSalesGrid().sourceGetRowCount());
        }
        // Linked in whole: beside its first name, in place of it, or never named before.
        const auto linkFrom = [&](const std::string& name, bool keepFirstName) {
            const std::string outside = m_home.path(name);
            ASSERT_TRUE(TempHome::writeFile(outside, next()));
            ASSERT_EQ(0, ::link(outside.c_str(), (m_input + "/" + name).c_str()));
            if (!keepFirstName) {
                ASSERT_EQ(0, ::unlink(outside.c_str()));
            }
        };
        const std::pair<const char*, std::function<void()>> drops[] = {
            {"linked.xml", [&] { linkFrom("linked.xml", true); }},
            {"relinked.xml", [&] { linkFrom("relinked.xml", false); }},
            {"unnamed.xml",
             [&] {
                 const int fd = ::open(m_input.c_str(), O_TMPFILE | O_WRONLY, 0600);
                 ASSERT_GE(fd, 0);
                 const std::string bytes = next();
                 ASSERT_EQ(::write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
                 const std::string self = "/proc/self/fd/" + std::to_string(fd);
                 ASSERT_EQ(0, ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, (m_input + "/unnamed.xml").c_str(),
                                       AT_SYMLINK_FOLLOW));
                 ::close(fd);
             }},
        };
        for (const auto& [name, drop] : drops) {
            SCOPED_TRACE(name);
            drop();
            letTheWatcherLook();
            EXPECT_EQ(++rows, monitor.gasSalesGrid().sourceGetRowCount());
            EXPECT_TRUE(TempHome::fileExists(m_input + "/Success/" + name));
            EXPECT_FALSE(TempHome::fileExists(m_input + "/" + name));
        }
        driver.click(&monitor.closeButton());
    });
    EXPECT_TRUE(TempHome::fileExists(m_home.path("linked.xml")));
    EXPECT_NE(std::string::npos,
              logText().find("The journal folder " + m_input + " was removed or replaced"));
    EXPECT_NE(std::string::npos, logText().find("The journal folder " + m_input + " is watched again"));
}

// Hosts the dashboard in a window, as the customer screen does.
class DashboardHost : public marlDialog {
public:
    void windowCreated(WindowEvent&) override {
        setSize(1280, 800);
        setTitle(L"Gas");
        if (marlTablePanel* content = getContentPanel()) {
            content->addRow(marlTablePanel::FILL, -1);
            content->addColumn(marlTablePanel::FILL, -1);
            content->addComponent(&dashboard, 0, 0, 1, 1, -1);
        }
    }
    App_Dashboard_Gas dashboard;
};

TEST_F(JournalWatchTest, TheDashboardShowsWhatTheLiveMonitorImported) {
    installGasLibrary();
    runStartupSteps();
    m_settings.UseFileMonitor = 0;
    marlString error;
    ASSERT_EQ(1, m_settings.save(error)) << narrow(error);
    ASSERT_TRUE(TempHome::writeFile(m_input + "/a.xml", saleOfToday("08:00:00", "90301")));
    DashboardHost host;
    const auto fuel = [&](App_Dashboard_Gas& dashboard) {
        marlString volume;
        int first = -1, last = -1;
        if (dashboard.dayGrid().getRowRange(dashboard.fuelSalesGridId(), first, last))
            dashboard.dayGrid().getValueAt(dashboard.fuelSalesGridId(), first, L"Volume", volume);
        return narrow(volume);
    };
    std::string whileOpen;
    run(host, [&] {
        EXPECT_EQ("0.00", fuel(host.dashboard));
        driver.whenIdle([&] {
            auto* monitor = dynamic_cast<GasStationPollingMonitorDialog*>(driver.activeWindow());
            ASSERT_NE(monitor, nullptr);
            monitor->timerFired(0);
            whileOpen = fuel(host.dashboard);
            driver.click(&monitor->closeButton());
        });
        driver.click(&host.dashboard.liveMonitorButton());
        host.closeWindow();
    });
    EXPECT_EQ("12.75", whileOpen);
    EXPECT_EQ("12.75", fuel(host.dashboard));
}

} // namespace
