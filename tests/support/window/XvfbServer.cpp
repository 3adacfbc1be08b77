/*
 * Launches Xvfb as a child process and points DISPLAY at it, then undoes both. start() walks
 * through display numbers, spawns a server on one that looks free and polls until the lock file,
 * the socket and a real connection all agree that this child serves it. Only then are the process
 * id, the name and the previous DISPLAY stored, so stop() has something to undo only after a
 * successful start. The free functions at the end send input through xdotool and let this process
 * handle the resulting messages.
 */
#include "XvfbServer.h"

#include "TestProcess.h"
#include "Windowing.h"

// Before Xlib, whose macros would break it.
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <thread>

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <X11/Xlib.h>

extern char** environ;

namespace {

bool pathExists(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0;
}

bool displayAnswers(const std::string& name) {
    Display* display = XOpenDisplay(name.c_str());
    if (!display)
        return false;
    XCloseDisplay(display);
    return true;
}

// The server that holds the display writes its process id into the lock file.
bool lockBelongsTo(const std::string& lockPath, pid_t pid) {
    // Extraction skips leading blanks, and a missing or still empty file makes it fail, which
    // counts as not ours yet.
    std::ifstream lock(lockPath);
    long owner = 0;
    return static_cast<bool>(lock >> owner) && owner == static_cast<long>(pid);
}

pid_t spawnServer(const std::string& name, const std::string& size, const std::string& logPath) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, logPath.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    // Must follow the opening of descriptor 1, so that error output lands in the same log.
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    // With -noreset the server does not reset when its last client leaves, as happens each time
    // displayAnswers() closes its probe connection.
    std::vector<std::string> argv{"Xvfb", name, "-screen", "0", size + "x24", "-nolisten", "tcp", "-noreset"};
    // These pointers borrow the strings in argv, which must stay unchanged until the spawn call
    // returns.
    std::vector<char*> pointers;
    for (std::string& arg : argv)
        pointers.push_back(arg.data());
    pointers.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawnp(&pid, "Xvfb", &actions, nullptr, pointers.data(), environ) != 0)
        pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

// Zero means the child has not ended. Once it has, this call reaps it, so the pid must not be
// signalled or waited for afterwards.
bool running(pid_t pid) {
    int status = 0;
    return waitpid(pid, &status, WNOHANG) == 0;
}

// Asks politely first, polls 100 times at 20 ms, about two seconds, then kills and blocks until
// the child is reaped.
void endServer(pid_t pid) {
    if (pid <= 0)
        return;
    kill(pid, SIGTERM);
    for (int i = 0; i < 100; ++i) {
        int status = 0;
        const pid_t waited = waitpid(pid, &status, WNOHANG);
        if (waited == pid || (waited < 0 && errno != EINTR))
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
}

} // namespace

XvfbServer::~XvfbServer() {
    stop();
}

bool XvfbServer::start(const std::string& logFolder, std::string& error) {
    // Restores DISPLAY first, so that a second start does not save the old server's name as the
    // previous value.
    stop();
    if (testsupport::runProgram({"sh", "-c", "command -v Xvfb"}, "", "/dev/null", "/dev/null") != 0) {
        error = "Xvfb is not installed";
        return false;
    }
    // Start at a number that depends on the process, so that test programs running side by
    // side rarely reach for the same one; a taken number is skipped, and a race for one is
    // told by the lock file, which names the server that won it.
    int number = 100 + static_cast<int>(getpid() % 800);
    // Process 12345 begins at 100 + 345 = 445 and tries numbers up to 484.
    for (int attempt = 0; attempt < 40; ++attempt, ++number) {
        const std::string digits = std::to_string(number);
        const std::string lock = "/tmp/.X" + digits + "-lock";
        const std::string socket = "/tmp/.X11-unix/X" + digits;
        if (pathExists(lock) || pathExists(socket))
            continue;
        const std::string name = ":" + digits;
        const pid_t pid = spawnServer(name, m_size, logFolder + "/xvfb-" + digits + ".log");
        if (pid <= 0) {
            error = "Xvfb could not be started";
            return false;
        }
        // A server that lost the race for the number ends; one that runs on without taking
        // connections is not waited for again on the next number.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        bool ready = false;
        bool ended = false;
        while (std::chrono::steady_clock::now() < giveUp && !(ended = !running(pid))) {
            // Ownership is checked before connecting, since another program's server could answer
            // under the same name.
            if (lockBelongsTo(lock, pid) && pathExists(socket) && displayAnswers(name)) {
                ready = true;
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        if (!ready) {
            if (!ended) {
                endServer(pid);
                error = "Xvfb on " + name + " did not take connections within 60 s";
                ADD_FAILURE() << error;
                return false;
            }
            // The ended child was already reaped by running(), so no cleanup is needed before the
            // next number.
            continue;
        }
        m_pid = pid;
        m_displayName = name;
        const char* current = std::getenv("DISPLAY");
        // Kept apart from the value, so that stop() can tell an unset DISPLAY from an empty one.
        m_hadDisplay = current != nullptr;
        m_savedDisplay = current ? current : "";
        setenv("DISPLAY", name.c_str(), 1);
        return true;
    }
    error = "no X display could be started";
    return false;
}

void XvfbServer::stop() {
    if (m_pid <= 0)
        return;
    endServer(m_pid);
    m_pid = -1;
    if (m_hadDisplay)
        setenv("DISPLAY", m_savedDisplay.c_str(), 1);
    else
        unsetenv("DISPLAY");
    m_displayName.clear();
}

bool runXdotool(const std::vector<std::string>& arguments) {
    std::vector<std::string> argv{"xdotool"};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    return testsupport::runProgram(argv) == 0;
}

// The condition is tested before every message, so nothing is dispatched if it already holds. The
// caller is not told whether it held or time ran out.
void pumpWindowMessages(int ms, const std::function<bool()>& done) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < until && !done()) {
        platform::Message message;
        if (platform::peekMessage(message))
            platform::dispatchMessage(message);
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}
