// What the end-to-end tests of the real program share: the program started in the background,
// xdotool with a time limit, waiting on windows and conditions, reading its SQLite file and its
// settings, and screenshots of the private X server's screen.
#pragma once

#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

namespace testsupport {

// The program with its output and errors in a log; killed on destruction.
class ProgramUnderX {
public:
    ProgramUnderX() = default;
    ~ProgramUnderX();
    ProgramUnderX(const ProgramUnderX&) = delete;
    ProgramUnderX& operator=(const ProgramUnderX&) = delete;

    bool start(const std::string& path, const std::string& logPath);

private:
    pid_t m_pid = -1;
};

// xdotool with the arguments, given at most that many seconds; true when it answered 0.
bool xdotool(const std::vector<std::string>& arguments, int seconds = 10,
             const std::string& output = "/dev/null");
bool windowVisible(const std::string& title);
// Until the window with exactly this title is mapped (a loaded machine may take long).
bool waitForWindow(const std::string& title, int seconds = 30);
bool waitFor(const std::function<bool()>& done, int seconds = 20);
// Presses the key while the window stays: a key that comes before the window takes the
// keyboard is lost.
bool pressUntilGone(const std::string& title, const std::string& key = "Return", int seconds = 30);

// The first row of the query, its columns joined by "|" (NULL as "<null>"); "<none>" without one.
std::string sqliteValue(const std::string& database, const std::string& sql);
bool sqliteExecute(const std::string& database, const std::string& sql);
// The value of "key=" in an ini file's text; empty when absent.
std::string settingsValue(const std::string& ini, const std::string& key);
// The whole screen into the build folder as <name>.png.
void screenshot(const std::string& folder, const std::string& name);

} // namespace testsupport
