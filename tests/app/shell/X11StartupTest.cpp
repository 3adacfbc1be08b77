// The real program on a private X server: the first start's box, a login typed and clicked as a
// user would, screenshots of both cards, and the window manager's close ending the run with 0.
#include "DesktopUnderX.h"
#include "ProgramUnderX.h"
#include "TempHome.h"
#include "TestProcess.h"
#include "XvfbServer.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <thread>

extern char** environ;

namespace {

// The program as a child whose exit code the test reads.
class ProgramRun {
public:
    bool start(const std::string& path, const std::string& log) {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        std::string program = path;
        char* argv[] = {program.data(), nullptr};
        const int rc = posix_spawn(&m_pid, program.c_str(), &actions, nullptr, argv, environ);
        posix_spawn_file_actions_destroy(&actions);
        return rc == 0;
    }
    // The exit code once it ends within the time; -1 otherwise (it is then killed).
    int wait(int seconds) {
        for (int i = 0; i < seconds * 50 && m_pid > 0; ++i) {
            int status = 0;
            if (waitpid(m_pid, &status, WNOHANG) == m_pid) {
                m_pid = -1;
                return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return -1;
    }
    ~ProgramRun() {
        if (m_pid > 0) {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, nullptr, 0);
        }
    }

private:
    pid_t m_pid = -1;
};

bool xdotoolWithin(int seconds, const std::vector<std::string>& arguments, const std::string& output = "") {
    std::vector<std::string> argv{"timeout", std::to_string(seconds), "xdotool"};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    return testsupport::runProgram(argv, "", output) == 0;
}

// The window manager's close: WM_DELETE_WINDOW to the window.
bool sendCloseBox(unsigned long window) {
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return false;
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    const Status sent = XSendEvent(display, window, False, NoEventMask, &event);
    XFlush(display);
    XCloseDisplay(display);
    return sent != 0;
}

bool waitForFile(const std::string& path, const std::string& content, int seconds) {
    for (int i = 0; i < seconds * 50; ++i) {
        if (TempHome::readFile(path) == content)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

bool waitForVersion(const std::string& database, int seconds) {
    for (int i = 0; i < seconds * 50; ++i) {
        sqlite3* handle = nullptr;
        std::string version;
        if (sqlite3_open_v2(database.c_str(), &handle, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK)
            sqlite3_exec(
                handle, "SELECT VersionNo FROM DatabaseVersion",
                [](void* out, int, char** values, char**) {
                    *static_cast<std::string*>(out) = values[0] ? values[0] : "";
                    return 0;
                },
                &version, nullptr);
        sqlite3_close(handle);
        if (version == "2.46")
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

// One key once the titled window holds the keyboard, then until it has gone: a second key sent
// while a loaded machine is still closing it would reach the card under it.
::testing::AssertionResult closeWith(const std::string& title, const std::string& key) {
    if (!testsupport::waitUntilActive(title, 60))
        return ::testing::AssertionFailure()
               << "\"" << title << "\" did not hold the keyboard within 60 s (top \""
               << testsupport::topTitle() << "\", focus on \"" << testsupport::focusTitle() << "\")";
    if (!xdotoolWithin(10, {"key", key}))
        return ::testing::AssertionFailure() << "xdotool did not send " << key;
    if (!testsupport::waitFor([&] { return !testsupport::windowVisible(title); }, 30))
        return ::testing::AssertionFailure() << "\"" << title << "\" stayed 30 s after " << key;
    return ::testing::AssertionSuccess();
}

TEST(X11StartupTest, FirstStartLoginAndClose) {
    TempHome home;
    XvfbServer server;
    std::string error;
    if (!server.start(home.root(), error))
        GTEST_SKIP() << error;
    ProgramRun program;
    ASSERT_TRUE(program.start(TOVIPOS_PATH, home.path("tovipos.log")));

    // The first start finds no schema version and says so; Return dismisses the box.
    ASSERT_TRUE(xdotoolWithin(30, {"search", "--sync", "--onlyvisible", "--name", "^Warning$"}, "/dev/null"));
    ASSERT_TRUE(closeWith("Warning", "Return"));
    const std::string idFile = home.path("window.txt");
    ASSERT_TRUE(xdotoolWithin(30, {"search", "--sync", "--onlyvisible", "--name", "^ToviSalon$"}, idFile));
    const unsigned long window = std::strtoul(TempHome::readFile(idFile).c_str(), nullptr, 10);
    ASSERT_NE(window, 0u);
    // The rebuild after the box stores the program's version; then the card is painted again.
    ASSERT_TRUE(waitForVersion(home.dataFolder() + "/ToviSalon.db", 20));
    ASSERT_TRUE(testsupport::waitForDrawn("ToviSalon")) << "the login card was never drawn";
    ASSERT_EQ(
        testsupport::runProgram({"import", "-window", "root", TOVI_BINARY_DIR "/shell-x11-login-card.png"}),
        0);

    // The name field already holds the administrator's name; the password is the installation's.
    const std::string dataFolder = home.dataFolder();
    const std::string password =
        testsupport::settingsValue(TempHome::readFile(dataFolder + "/ToviSalon.ini"), "AdminPassword");
    ASSERT_FALSE(password.empty());
    ASSERT_TRUE(xdotoolWithin(10, {"mousemove", "825", "591", "click", "1"}));
    ASSERT_TRUE(xdotoolWithin(10, {"type", "--delay", "5", password}));
    ASSERT_TRUE(xdotoolWithin(10, {"mousemove", "793", "661", "click", "1"}));
    const std::string name("T\0O\0V\0I\0A\0D\0M\0I\0N\0", 18);
    ASSERT_TRUE(waitForFile(dataFolder + "/defaultuser.dat", name, 20))
        << TempHome::readFile(home.path("tovipos.log"));
    ASSERT_EQ(
        testsupport::runProgram({"import", "-window", "root", TOVI_BINARY_DIR "/shell-x11-main-card.png"}),
        0);

    ASSERT_TRUE(sendCloseBox(window));
    EXPECT_EQ(program.wait(20), 0) << TempHome::readFile(home.path("tovipos.log"));
}

// The admin card as a user reaches it: "Settings" on the toolbar, a screen opened and closed over
// the panel, and "Exit Administration" back to the main card. The points are the headless
// layout's centres of the toolbar item and the two buttons on the 1280 x 1024 screen.
TEST(X11StartupTest, TheAdminCardAndBack) {
    TempHome home;
    XvfbServer server;
    std::string error;
    if (!server.start(home.root(), error))
        GTEST_SKIP() << error;
    ProgramRun program;
    ASSERT_TRUE(program.start(TOVIPOS_PATH, home.path("tovipos.log")));
    ASSERT_TRUE(xdotoolWithin(30, {"search", "--sync", "--onlyvisible", "--name", "^Warning$"}, "/dev/null"));
    ASSERT_TRUE(closeWith("Warning", "Return"));
    const std::string idFile = home.path("window.txt");
    ASSERT_TRUE(xdotoolWithin(30, {"search", "--sync", "--onlyvisible", "--name", "^ToviSalon$"}, idFile));
    const unsigned long window = std::strtoul(TempHome::readFile(idFile).c_str(), nullptr, 10);
    ASSERT_TRUE(waitForVersion(home.dataFolder() + "/ToviSalon.db", 20));
    ASSERT_TRUE(testsupport::waitForDrawn("ToviSalon")) << "the login card was never drawn";
    const std::string loginCard = testsupport::windowPicture("ToviSalon");

    const std::string dataFolder = home.dataFolder();
    const std::string password =
        testsupport::settingsValue(TempHome::readFile(dataFolder + "/ToviSalon.ini"), "AdminPassword");
    ASSERT_TRUE(xdotoolWithin(10, {"mousemove", "825", "591", "click", "1"}));
    ASSERT_TRUE(xdotoolWithin(10, {"type", "--delay", "5", password}));
    ASSERT_TRUE(xdotoolWithin(10, {"mousemove", "793", "661", "click", "1"}));
    const std::string name("T\0O\0V\0I\0A\0D\0M\0I\0N\0", 18);
    ASSERT_TRUE(waitForFile(dataFolder + "/defaultuser.dat", name, 20));
    // Each card is drawn in the place of the one before it before its picture is taken.
    ASSERT_TRUE(testsupport::waitForPictureChange("ToviSalon", loginCard) &&
                testsupport::waitForDrawn("ToviSalon"))
        << "the main card was never drawn after the login";
    const std::string mainCard = testsupport::windowPicture("ToviSalon");

    ASSERT_TRUE(xdotoolWithin(10, {"mousemove", "66", "31", "click", "1"})); // "Settings"
    ASSERT_TRUE(testsupport::waitForPictureChange("ToviSalon", mainCard) &&
                testsupport::waitForDrawn("ToviSalon"))
        << "the admin card was never drawn after Settings";
    const std::string adminCard = testsupport::windowPicture("ToviSalon");
    ASSERT_EQ(
        testsupport::runProgram({"import", "-window", "root", TOVI_BINARY_DIR "/shell-x11-admin-card.png"}),
        0);

    ASSERT_TRUE(xdotoolWithin(10, {"mousemove", "640", "122", "click", "1"})); // "Payment Gateway"
    ASSERT_TRUE(xdotoolWithin(
        30, {"search", "--sync", "--onlyvisible", "--name", "^Payment Gateway Account Setup$"}, "/dev/null"));
    ASSERT_TRUE(closeWith("Payment Gateway Account Setup", "Escape"));

    ASSERT_TRUE(xdotoolWithin(10, {"mousemove", "1134", "900", "click", "1"})); // "Exit Administration"
    ASSERT_TRUE(testsupport::waitForPictureChange("ToviSalon", adminCard) &&
                testsupport::waitForDrawn("ToviSalon"))
        << "the main card was never drawn after Exit Administration";
    ASSERT_EQ(testsupport::runProgram(
                  {"import", "-window", "root", TOVI_BINARY_DIR "/shell-x11-main-after-admin.png"}),
              0);

    ASSERT_TRUE(sendCloseBox(window));
    EXPECT_EQ(program.wait(20), 0) << TempHome::readFile(home.path("tovipos.log"));
}

TEST(X11StartupTest, WithoutADisplayTheProgramSaysSoAndEndsWithOne) {
    TempHome home;
    const char* display = std::getenv("DISPLAY");
    const std::string saved = display ? display : "";
    unsetenv("DISPLAY");
    const int code = testsupport::runProgram({TOVIPOS_PATH}, "", home.path("out.txt"), home.path("err.txt"));
    if (display)
        setenv("DISPLAY", saved.c_str(), 1);
    EXPECT_EQ(code, 1);
    EXPECT_NE(TempHome::readFile(home.path("err.txt")).find("cannot open the X display"), std::string::npos);
    EXPECT_FALSE(TempHome::fileExists(home.dataFolder()));
}

// A wrong edition name, or arguments that are not "--edition NAME", end the run before anything
// is opened or written, with the list of names.
TEST(X11StartupTest, AWrongEditionListsTheNamesAndEndsWithTwo) {
    const std::vector<std::vector<std::string>> cases = {{"--edition", "bakery"},
                                                         {"--edition"},
                                                         {"--edition", "Retail"},
                                                         {"retail"},
                                                         {"--edition", "gas", "x"}};
    for (const auto& arguments : cases) {
        SCOPED_TRACE(arguments[0] + " " + (arguments.size() > 1 ? arguments[1] : ""));
        TempHome home;
        std::vector<std::string> argv{TOVIPOS_PATH};
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        EXPECT_EQ(testsupport::runProgram(argv, "", home.path("out.txt"), home.path("err.txt")), 2);
        const std::string err = TempHome::readFile(home.path("err.txt"));
        EXPECT_NE(err.find("retail, restaurant, gas, salon, rental, wholesale, jewelry, cellular"),
                  std::string::npos)
            << err;
        EXPECT_FALSE(TempHome::fileExists(home.dataFolder()));
    }
}

} // namespace
