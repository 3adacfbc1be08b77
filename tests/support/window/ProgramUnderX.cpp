/*
 * Starts the program under test as a child process and works on it from outside: keys and window
 * searches go through the xdotool command, stored values come straight from SQLite or from an ini
 * file's text. pressUntilGone builds on the polling loop in waitFor, while waitForWindow lets
 * xdotool itself block. Failures come back as false or as a placeholder text, so the caller
 * decides whether the test fails.
 */
#include "ProgramUnderX.h"

#include "TestProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>

#include <chrono>
#include <thread>

extern char** environ;

namespace testsupport {

ProgramUnderX::~ProgramUnderX() {
    // Before a successful start the pid is -1, and kill with -1 would signal every process the
    // user may signal. waitpid reaps the killed child so that no zombie stays.
    if (m_pid > 0) {
        kill(m_pid, SIGKILL);
        waitpid(m_pid, nullptr, 0);
    }
}

bool ProgramUnderX::start(const std::string& path, const std::string& logPath) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // Has to follow the open: descriptor 2 becomes a copy of the log on descriptor 1, not of the
    // test's own output.
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    std::string program = path;
    char* argv[] = {program.data(), nullptr};
    const int rc = posix_spawn(&m_pid, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    return rc == 0;
}

bool xdotool(const std::vector<std::string>& arguments, int seconds, const std::string& output) {
    std::vector<std::string> argv{"timeout", std::to_string(seconds), "xdotool"};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    return runProgram(argv, "", output) == 0;
}

// The anchors ask for the whole title, but xdotool reads it as a regular expression, so characters
// such as "(" or "." keep their special meaning.
bool windowVisible(const std::string& title) {
    return xdotool({"search", "--onlyvisible", "--name", "^" + title + "$"});
}

bool waitForWindow(const std::string& title, int seconds) {
    return xdotool({"search", "--sync", "--onlyvisible", "--name", "^" + title + "$"}, seconds);
}

bool waitFor(const std::function<bool()>& done, int seconds) {
    // Twenty looks for each second, so 20 seconds give 400; the time spent in `done` itself comes
    // on top.
    for (int i = 0; i < seconds * 20; ++i) {
        if (done())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

bool pressUntilGone(const std::string& title, const std::string& key, int seconds) {
    return waitFor(
        [&] {
            // Sent before the first look, so at least one press goes out, to whatever holds the
            // focus. The pause after it gives the window time to close.
            xdotool({"key", key});
            std::this_thread::sleep_for(std::chrono::milliseconds(150));
            return !windowVisible(title);
        },
        seconds);
}

std::string sqliteValue(const std::string& database, const std::string& sql) {
    sqlite3* handle = nullptr;
    std::string value = "<none>";
    if (sqlite3_open_v2(database.c_str(), &handle, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
        sqlite3_busy_timeout(handle, 10000) == SQLITE_OK)
        // The program may be writing just then: wait for its lock rather than read nothing.
        sqlite3_exec(
            handle, sql.c_str(),
            [](void* out, int count, char** values, char**) {
                std::string row;
                for (int i = 0; i < count; ++i)
                    row += (i ? "|" : "") + std::string(values[i] ? values[i] : "<null>");
                *static_cast<std::string*>(out) = row;
                return 0;
            },
            &value, nullptr);
    sqlite3_close(handle);
    return value;
}

bool sqliteExecute(const std::string& database, const std::string& sql) {
    sqlite3* handle = nullptr;
    const bool ok = sqlite3_open(database.c_str(), &handle) == SQLITE_OK &&
                    sqlite3_busy_timeout(handle, 10000) == SQLITE_OK &&
                    sqlite3_exec(handle, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(handle);
    return ok;
}

std::string settingsValue(const std::string& ini, const std::string& key) {
    const size_t at = ini.find("\n" + key + "=");
    if (at == std::string::npos)
        return std::string();
    // With "[a]\nport=80\r\n" and "port", `at` is 3 and the value starts at 3 + 4 + 2 = 9, past
    // the line break and the "=".
    const size_t start = at + key.size() + 2;
    return ini.substr(start, ini.find_first_of("\r\n", start) - start);
}

void screenshot(const std::string& folder, const std::string& name) {
    runProgram({"import", "-window", "root", folder + "/" + name + ".png"});
}

} // namespace testsupport
