// Whole runs of the program in-process on the headless window system: the first start that
// builds the database, the second that finds it current, a start on the copy an export made the
// default, and a database that cannot be reached.
#include "App_CustomerProfilePanel.h"
#include "App_Dashboard_Pos.h"
#include "App_ExportDatabaseDialog.h"
#include "App_LoginPanel.h"
#include "CustomerRecord.h"
#include "RecordTestDatabase.h"
#include "SalesStartup.h"
#include "ShellStartup.h"
#include "TempHome.h"
#include "ToviPOSMainFrame.h"
#include "WindowTestDriver.h"
#include "marlApplication.h"
#include "marlGlobals.h"
#include "marlInstallation.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <netinet/in.h>
#include <sqlite3.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

using platform::MessageBoxAnswer;

// Each test runs the whole program through runToviPos() inside the test process, then judges it by
// its exit code, the prompts the driver recorded and the files left in the data folder.
class StartupTest : public TempHomeTest {
protected:
    // The application object and the settings path belong to the process, so they are reset here;
    // otherwise the next test would begin with this one's database and settings.
    void TearDown() override {
        marlApplication::getInstance().setDatabase(nullptr, nullptr);
        settingsFilePath() = marlString();
    }
    std::string folder() const { return m_home.dataFolder(); }
    std::string settings() const { return folder() + "/ToviSalon.ini"; }
    // Reads the version table straight from the file, apart from the program's own connection.
    // Every row adds its value and a semicolon, so "2.46;" proves both the version and that there
    // is just one row, while a file that cannot be opened gives an empty text.
    std::string versionRows() const {
        sqlite3* handle = nullptr;
        std::string out;
        if (sqlite3_open_v2((folder() + "/ToviSalon.db").c_str(), &handle, SQLITE_OPEN_READONLY, nullptr) ==
            SQLITE_OK) {
            sqlite3_exec(
                handle, "SELECT VersionNo FROM DatabaseVersion",
                [](void* text, int, char** values, char**) {
                    *static_cast<std::string*>(text) += std::string(values[0] ? values[0] : "<null>") + ";";
                    // Zero tells SQLite to carry on with the next row.
                    return 0;
                },
                &out, nullptr);
        }
        // SQLite can hand out a handle even when opening fails, so the close is not tied to
        // success. Closing a null handle does nothing.
        sqlite3_close(handle);
        return out;
    }
    // The first column of the first row, as SQLite reads the file; "<null>" for no value.
    static std::string fileValue(const std::string& path, const std::string& sql) {
        sqlite3* handle = nullptr;
        // This text stays when the file cannot be opened or the query finds nothing, which keeps
        // both apart from a row whose value is null.
        std::string out = "<no row>";
        if (sqlite3_open_v2(path.c_str(), &handle, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK)
            sqlite3_exec(
                handle, sql.c_str(),
                [](void* text, int, char** values, char**) {
                    *static_cast<std::string*>(text) = values[0] ? values[0] : "<null>";
                    // A value other than zero stops the query after the first row, so later rows
                    // cannot overwrite the result.
                    return 1;
                },
                &out, nullptr);
        sqlite3_close(handle);
        return out;
    }
    // Runs the program; the steps run once the login card is up, then the frame is closed.
    int start(WindowTestDriver& driver, std::function<void(ToviPOSMainFrame&)> steps,
              const std::vector<std::string>& arguments = {}) {
        // The steps are queued first because runToviPos() returns only when the program has ended.
        // Closing the frame after the steps is what ends it.
        driver.whenIdle([&] {
            auto* frame = dynamic_cast<ToviPOSMainFrame*>(marlApplication::getInstance().getMainFrame());
            ASSERT_NE(frame, nullptr);
            steps(*frame);
            driver.closeWindow(frame);
        });
        return runToviPos(arguments);
    }
};

// Both runs use the same data folder. What the first writes there is what lets the second start
// without a question.
TEST_F(StartupTest, TheFirstStartBuildsTheDatabaseAndTheSecondFindsItCurrent) {
    {
        // The inner block ends this driver before the second run makes its own, so the second list
        // of prompts starts empty.
        WindowTestDriver driver;
        driver.answerNextMessageBox(MessageBoxAnswer::Ok);
        const int code = start(driver, [&](ToviPOSMainFrame& frame) {
            EXPECT_EQ(narrow(frame.cardPanel().getCurrentName()), "Login");
            EXPECT_EQ(frame.loginPanel().userNameField().getText().str(), L"TOVIADMIN");
            EXPECT_EQ(frame.loginPanel().statusLabel().getText().str(),
                      L"Rebuilding the database completed successfully");
            marlString title;
            frame.getTitle(title);
            EXPECT_EQ(title.str(), L"ToviSalon");
            driver.saveWindowPng(&frame, TOVI_BINARY_DIR "/shell-first-start.png");
        });
        EXPECT_EQ(code, 0);
        ASSERT_EQ(driver.shownPrompts().size(), 1u);
        EXPECT_EQ(driver.shownPrompts()[0].text,
                  L"Your database is outdated. Click OK to rebuild the database.");
    }
    // The files are read after the run has ended. RebuildDatabase=N is the setting that records
    // the rebuild as done.
    const std::string ini = TempHome::readFile(settings());
    EXPECT_NE(ini.find("SqlDialect=SQLITE"), std::string::npos);
    EXPECT_NE(ini.find("RebuildDatabase=N"), std::string::npos);
    EXPECT_NE(ini.find("AdminPassword="), std::string::npos);
    EXPECT_EQ(versionRows(), "2.46;");
    // Folders are open to their owner alone (0700), and so are the settings, database and log
    // files (0600).
    EXPECT_EQ(TempHome::fileMode(folder()), 0700);
    EXPECT_EQ(TempHome::fileMode(folder() + "/images"), 0700);
    EXPECT_EQ(TempHome::fileMode(settings()), 0600);
    EXPECT_EQ(TempHome::fileMode(folder() + "/ToviSalon.db"), 0600);
    EXPECT_EQ(TempHome::fileMode(folder() + "/ToviSalonLog.txt"), 0600);
    const std::string theme = TempHome::readFile(folder() + "/AppTheme.ini");
    EXPECT_NE(theme.find("AvailableColors=silver|gold|244,250,210|197,188,142|214,225,199|60,98,143"),
              std::string::npos);
    EXPECT_NE(theme.find("DefaultColor=taupe"), std::string::npos);

    WindowTestDriver driver;
    // No answer is queued for this run: an up-to-date database must bring up neither a box nor a
    // status text.
    EXPECT_EQ(0, start(driver, [&](ToviPOSMainFrame& frame) {
                  EXPECT_EQ(frame.loginPanel().statusLabel().getText().str(), L"");
              }));
    EXPECT_TRUE(driver.shownPrompts().empty());
    // Still a single row, so the second start did not record the version again.
    EXPECT_EQ(versionRows(), "2.46;");
}

// "Yes" after Export to Sqlite makes the copy the next start's database: that start opens the
// copy, and a note saved then lands in it and not in the database the copy was made of.
TEST_F(StartupTest, YesAfterAnExportMakesTheCopyTheNextStartsDatabase) {
    const std::vector<std::string> retail = {"--edition", "retail"};
    // The space in the name has to survive the way into the settings and back, as the second run
    // must open exactly this path.
    const std::string copy = m_home.path("backups/shop copy.db");
    const std::string original = folder() + "/ToviRetail.db";
    std::filesystem::create_directories(m_home.path("backups"));
    installSalesLibrary(); // the counter's customer card, as the program's main installs it
    // This only fills in the two fields. The first run goes on to the export from the login card;
    // the second presses the login button afterwards.
    const auto logIn = [](ToviPOSMainFrame& frame) {
        frame.loginPanel().userNameField().setText(L"TOVIADMIN");
        frame.loginPanel().passwordField().setText(L"TOVIADMIN");
    };
    // Both are filled by the steps of the first run but checked after it, so they live outside its
    // block.
    std::string customer;
    std::vector<std::string> drawnWhenDone;
    {
        WindowTestDriver driver;
        driver.answerNextMessageBox(MessageBoxAnswer::Ok); // the first start's rebuild
        EXPECT_EQ(0, start(
                         driver,
                         [&](ToviPOSMainFrame& frame) {
                             // The customer is saved before the export, so the copy holds her and
                             // the second run can select her there by the same key.
                             CustomerRecord ann;
                             ann.FirstName = L"Ann";
                             ann.LastName = L"Lee";
                             marlString error;
                             ASSERT_EQ(ann.save(error), 1) << narrow(error);
                             customer = narrow(ann.marluid);
                             logIn(frame);
                             // The menu choice and the steps for the dialog are both queued before
                             // the command is fired below, because firing it opens the menu and
                             // then the dialog, each waiting for input.
                             driver.chooseNextPopupItemNamed(L"Export to Sqlite");
                             driver.whenIdle([&] {
                                 auto* dialog =
                                     dynamic_cast<App_ExportDatabaseDialog*>(driver.activeWindow());
                                 ASSERT_NE(dialog, nullptr);
                                 dialog->databaseNameField().setText(marlString::fromUtf8(copy));
                                 // "Export Completed" is answered by hand, after a look at the dialog.
                                 platform::headless::leaveNextPromptToSteps();
                                 // These inner steps run while the completion box is up. They note
                                 // what the dialog behind it draws, then press Return to dismiss
                                 // the box.
                                 driver.whenIdle([&, dialog] {
                                     drawnWhenDone = driver.drawnTexts(dialog);
                                     driver.pressKey(platform::vk::Return);
                                 });
                                 // The two answers are used in order: Yes to making the copy the
                                 // default, then Ok to the notice about restarting.
                                 driver.answerNextMessageBox(MessageBoxAnswer::Yes);
                                 driver.answerNextMessageBox(MessageBoxAnswer::Ok);
                                 driver.click(driver.findByCaption(L"OK"));
                             });
                             // The event is built by hand with the command code and the toolbar's
                             // own id, and so stands in for a press of the export button.
                             ActionEvent event;
                             event.setCode(kExportDatabaseCommand);
                             event.setSourceId(frame.loginPanel().toolBar().getId());
                             frame.loginPanel().toolBar().fireActionEvent(event);
                         },
                         retail));
        const auto& shown = driver.shownPrompts();
        // The three boxes of interest are counted from the end, as the rebuild question of the
        // first start comes before them.
        ASSERT_GE(shown.size(), 3u);
        EXPECT_EQ(shown[shown.size() - 3].caption, L"Export Completed");
        EXPECT_EQ(shown[shown.size() - 2].text,
                  L"Would you like to make this SQLite file the default database this program will connect "
                  L"to in the future?");
        EXPECT_EQ(shown[shown.size() - 1].text,
                  L"You must restart the application in order for the new connection to take effect");
    }
    // Without this check the loop below would pass on an empty list, that is, even if the steps
    // that look at the dialog had never run.
    ASSERT_FALSE(drawnWhenDone.empty());
    for (const std::string& text : drawnWhenDone)
        EXPECT_EQ(text.find("Attempting to export"), std::string::npos) << text;
    // Read from the copy's file itself, this shows that the export carried the customer over.
    EXPECT_EQ(fileValue(copy, "SELECT FirstName FROM Customer WHERE marluid='" + customer + "'"), "Ann");

    WindowTestDriver driver;
    std::string opened;
    driver.answerNextMessageBox(MessageBoxAnswer::Ok); // "Note Saved!"
    EXPECT_EQ(0, start(
                     driver,
                     [&](ToviPOSMainFrame& frame) {
                         // The name is taken before the login, so it is the database this start
                         // opened by itself.
                         opened = narrow(marlApplication::getInstance().getDatabase()->getDatabaseName());
                         logIn(frame);
                         driver.click(&frame.loginPanel().loginButton());
                         ASSERT_EQ(frame.isLoggedIn(), 1);
                         // Selecting the customer fills the counter's card. The card's customer id
                         // is checked before the note is typed, so the note cannot be saved for
                         // somebody else unnoticed.
                         frame.customerScreen().setSelectedCustomer(marlString::fromUtf8(customer));
                         auto* counter =
                             dynamic_cast<App_Dashboard_Pos*>(frame.customerScreen().editionDashboard());
                         ASSERT_NE(counter, nullptr);
                         auto* card =
                             dynamic_cast<App_CustomerProfilePanel*>(counter->customerProfilePanel());
                         ASSERT_NE(card, nullptr);
                         EXPECT_EQ(narrow(card->customerId), customer);
                         card->noteArea.setText(L"Calls after five");
                         driver.click(&card->saveNoteButton);
                     },
                     retail));
    EXPECT_EQ(opened, copy);
    ASSERT_EQ(driver.shownPrompts().size(), 1u); // no rebuild: the copy is current
    EXPECT_EQ(driver.shownPrompts()[0].text, L"Note Saved!");
    const std::string note = "SELECT Note FROM Customer WHERE marluid='" + customer + "'";
    EXPECT_EQ(fileValue(copy, note), "Calls after five");
    // The original still has the customer, but her note may read as null or as empty text there.
    // Either is fine as long as it is not the new note.
    EXPECT_NE(fileValue(original, note), "Calls after five");
}

// Each edition keeps its own settings, database, log and remembered user beside the others.
TEST_F(StartupTest, EachEditionStartsOnItsOwnFiles) {
    // The salon is the exception in the last column: its remembered user is kept in a file without
    // the edition's name in front.
    const struct {
        const char* choice;
        const char* edition;
        const char* remembered;
    } cases[] = {
        {"retail", "ToviRetail", "ToviRetaildefaultuser.dat"},
        {"restaurant", "ToviRestaurant", "ToviRestaurantdefaultuser.dat"},
        {"gas", "ToviGasStation", "ToviGasStationdefaultuser.dat"},
        {"salon", "ToviSalon", "defaultuser.dat"},
        {"rental", "ToviRental", "ToviRentaldefaultuser.dat"},
        {"wholesale", "ToviWholesale", "ToviWholesaledefaultuser.dat"},
        {"jewelry", "ToviJewelry", "ToviJewelrydefaultuser.dat"},
        {"cellular", "ToviCellular", "ToviCellulardefaultuser.dat"},
    };
    // The data folder is not emptied between the editions, so every start meets the files of those
    // before it and still has to build its own.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.choice);
        WindowTestDriver driver;
        // Each edition begins without a database, so each first start asks about the rebuild once.
        driver.answerNextMessageBox(MessageBoxAnswer::Ok);
        const int code = start(driver,
                               [&](ToviPOSMainFrame& frame) {
                                   marlString title;
                                   frame.getTitle(title);
                                   EXPECT_EQ(title.toUtf8(), c.edition);
                                   frame.loginPanel().saveRememberedUser(L"ANNA");
                               },
                               {"--edition", c.choice});
        EXPECT_EQ(code, 0);
        const std::string prefix = folder() + "/" + c.edition;
        EXPECT_NE(TempHome::readFile(prefix + ".ini").find("RebuildDatabase=N"), std::string::npos);
        EXPECT_TRUE(TempHome::fileExists(prefix + ".db"));
        EXPECT_TRUE(TempHome::fileExists(prefix + "Log.txt"));
        // The name is stored as two bytes a letter, the second being zero, so the four letters of
        // ANNA take 8 bytes. The length is passed because a plain C string would end at the first
        // zero byte.
        EXPECT_EQ(TempHome::readFile(folder() + "/" + c.remembered), std::string("A\0N\0N\0A\0", 8));
    }
    // No argument after another edition's run is the salon again.
    WindowTestDriver driver;
    // The salon's database was already built in the loop, so no answer is queued for a rebuild
    // box.
    EXPECT_EQ(0, start(driver, [](ToviPOSMainFrame& frame) {
                  marlString title;
                  frame.getTitle(title);
                  EXPECT_EQ(title.toUtf8(), "ToviSalon");
              }));
}

// The settings path is a symbolic link to a file outside the data folder. The start has to fail
// with code 1 and leave that file's content as it was.
TEST_F(StartupTest, ASettingsLinkIsNeverWrittenThrough) {
    ASSERT_TRUE(TempHome::makeFolders(folder()));
    const std::string victim = m_home.path("victim.txt");
    ASSERT_TRUE(TempHome::writeFile(victim, "mine"));
    ASSERT_EQ(0, ::symlink(victim.c_str(), settings().c_str()));
    WindowTestDriver driver;
    // No steps are queued to close a frame, so the run has to end by itself.
    EXPECT_EQ(1, runToviPos());
    EXPECT_EQ(TempHome::readFile(victim), "mine");
}

// Runs the program with its error output caught; the output comes back in `errors`.
int runCatchingErrors(std::string& errors, const std::string& file) {
    // Text still buffered belongs to the real error output, so it is written out before the
    // descriptor is switched.
    std::fflush(stderr);
    // The duplicate remembers where descriptor 2 pointed, so that it can be put back after the
    // run.
    const int kept = ::dup(2);
    const int caught = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    ::dup2(caught, 2);
    ::close(caught);
    WindowTestDriver driver;
    const int code = runToviPos();
    // This flush comes before the switch back; otherwise the program's last messages would go to
    // the real error output and be missing from the file.
    std::fflush(stderr);
    ::dup2(kept, 2);
    ::close(kept);
    errors = TempHome::readFile(file);
    return code;
}

// Counts the places where the part begins, overlapping ones included, since the search resumes one
// character further on: "aa" is found twice in "aaa".
size_t occurrences(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

// A link planted at any file the program writes in the data folder: the start says so once and
// goes no further, and the file the link leads to is neither written, made private nor created.
TEST_F(StartupTest, ALinkAtAnyFileOfTheDataFolderStopsTheStartAndReachesNothing) {
    // Symbolic and hard links lead to an existing file, a dangling one to a name that does not
    // exist yet. Writing through the first two would change the file, and through the third would
    // create it.
    enum class Link { Symbolic, Hard, Dangling };
    const char* const files[] = {"ToviSalon.ini",   "AppTheme.ini",   "ToviSalon.db",     "marlPrinters.dat",
                                 "defaultuser.dat", "emailsetup.dat", "marlDrawerLog.txt"};
    // The number gives every round a victim of its own. Victims outside the data folder outlast
    // the round, and a dangling link needs a name that no earlier round has created.
    int round = 0;
    for (const char* file : files) {
        for (const Link link : {Link::Symbolic, Link::Hard, Link::Dangling}) {
            SCOPED_TRACE(std::string(file) + " " + std::to_string(static_cast<int>(link)));
            // Every round begins as a first start, with nothing in the folder but the planted link
            // and, for a hard link, its victim. Removing the folder deletes the links themselves,
            // not the files they lead to.
            std::filesystem::remove_all(folder());
            ASSERT_TRUE(TempHome::makeFolders(folder()));
            // The hard link's other name must be on the same file system, so in the data folder.
            const std::string victim = (link == Link::Hard ? folder() + "/" : m_home.path("")) + "victim-" +
                                       std::to_string(++round) + ".txt";
            const std::string at = folder() + "/" + file;
            if (link == Link::Dangling) {
                ASSERT_EQ(0, ::symlink(victim.c_str(), at.c_str()));
            } else {
                ASSERT_TRUE(TempHome::writeFile(victim, "mine"));
                // A mode wider than the 0600 the program gives its own files makes it visible if
                // the start tightens the victim's mode through the link.
                ASSERT_EQ(0, ::chmod(victim.c_str(), 0644));
                ASSERT_EQ(0, link == Link::Hard ? ::link(victim.c_str(), at.c_str())
                                                : ::symlink(victim.c_str(), at.c_str()));
            }
            std::string errors;
            // The captured output goes to a file beside the data folder, where the clearing of the
            // next round does not touch it.
            EXPECT_EQ(1, runCatchingErrors(errors, m_home.path("errors.txt")));
            // The path of the link must be named exactly once and the program's prefix must appear
            // once, so the start reports the one file and stops instead of complaining again at a
            // later step.
            EXPECT_EQ(1u, occurrences(errors, at)) << errors;
            EXPECT_EQ(1u, occurrences(errors, "tovipos:")) << errors;
            if (link == Link::Dangling) {
                EXPECT_FALSE(TempHome::fileExists(victim));
            } else {
                EXPECT_EQ(TempHome::readFile(victim), "mine");
                EXPECT_EQ(TempHome::fileMode(victim), 0644);
            }
        }
    }
}

// Finds a local port where nothing listens. The address is zeroed, so binding asks for port 0 and
// the system picks a free one; getsockname() then reads the number back, which must happen before
// the socket is closed. The socket never listens.
int deadPort() {
    const int socketFd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ::bind(socketFd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::getsockname(socketFd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(socketFd);
    // The port is held in network byte order and is turned into the machine's own order for use as
    // text.
    return ntohs(address.sin_port);
}

TEST_F(StartupTest, ADatabaseThatCannotBeReachedShowsOneBoxAndNoWindow) {
    const std::string port = std::to_string(deadPort());
    // The first settings name no database kind at all. The second name a MariaDB server on this
    // machine at a port that refuses the connection. Both say RebuildDatabase=N, so the one box
    // expected is the connection error.
    const std::string cases[] = {
        "[CONNECTIONTYPE]\r\nSqlDialect=\r\nRebuildDatabase=N\r\n",
        "[CONNECTIONTYPE]\r\nSqlDialect=MARIADB\r\nRebuildDatabase=N\r\n[Connection]\r\nServer=127.0.0.1\r\n"
        "Port=" +
            port + "\r\nDatabaseName=salon\r\nUserName=pos\r\n",
    };
    for (const std::string& content : cases) {
        SCOPED_TRACE(content);
        ASSERT_TRUE(TempHome::makeFolders(folder()));
        ASSERT_TRUE(TempHome::writeFile(settings(), content));
        WindowTestDriver driver;
        driver.answerNextMessageBox(MessageBoxAnswer::Ok);
        EXPECT_EQ(1, runToviPos());
        ASSERT_EQ(driver.shownPrompts().size(), 1u);
        const auto& box = driver.shownPrompts()[0];
        EXPECT_EQ(box.caption, L"Connection Error");
        // The message has to give the full path of the settings file, so that the user can find
        // what to correct.
        EXPECT_NE(box.text.find(L"\nMake sure the application settings file " +
                                marlString::fromUtf8(settings()).str() +
                                L" is configured with the correct database path/name"),
                  std::wstring::npos);
        // The box has no owner window because the start fails before a main frame exists. The two
        // checks below confirm that none was left behind.
        EXPECT_EQ(box.owner, 0);
        EXPECT_TRUE(driver.windows().empty());
        EXPECT_EQ(marlApplication::getInstance().getMainFrame(), nullptr);
    }
}

} // namespace
