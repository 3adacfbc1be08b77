// Start-up of the program to its login card on a private X server, against the start of xlogo
// measured the same way: the time from spawning the program until `xdotool search --onlyvisible
// --name` finds its window. xdotool's own --sync waits half a second between tries, so the search
// is repeated here without it. Prints the first start (which builds the database), the mean of the
// second starts, xlogo's, and their ratio; the goal is a second start under 300 ms.
#include "BenchSupport.h"
#include "XvfbServer.h"

#include <X11/Xlib.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

const int kRuns = benchSize(5, 1);

pid_t spawn(std::vector<std::string> argv, bool quiet) {
    std::vector<char*> pointers;
    for (std::string& arg : argv)
        pointers.push_back(arg.data());
    pointers.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (quiet) {
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    }
    pid_t pid = -1;
    if (posix_spawnp(&pid, pointers[0], &actions, nullptr, pointers.data(), environ) != 0)
        pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

int runToEnd(std::vector<std::string> argv) {
    const pid_t pid = spawn(std::move(argv), true);
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid)
        return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The id of the visible window with the name, 0 while there is none.
unsigned long findVisible(const std::string& name) {
    char path[] = "/tmp/tovi-startup-bench-XXXXXX";
    const int fd = mkstemp(path);
    if (fd < 0)
        return 0;
    const pid_t pid = [&] {
        std::vector<std::string> argv{"xdotool", "search", "--onlyvisible", "--name", "^" + name + "$"};
        std::vector<char*> pointers;
        for (std::string& arg : argv)
            pointers.push_back(arg.data());
        pointers.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fd, 1);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        pid_t child = -1;
        if (posix_spawnp(&child, "xdotool", &actions, nullptr, pointers.data(), environ) != 0)
            child = -1;
        posix_spawn_file_actions_destroy(&actions);
        return child;
    }();
    int status = 0;
    if (pid > 0)
        waitpid(pid, &status, 0);
    char buffer[64] = {};
    const ssize_t n = pread(fd, buffer, sizeof buffer - 1, 0);
    close(fd);
    unlink(path);
    return n > 0 ? std::strtoul(buffer, nullptr, 10) : 0;
}

// Milliseconds from the spawn until the window is visible; negative when it never shows.
double timeToVisible(const std::vector<std::string>& argv, const std::string& name, pid_t& pid,
                     unsigned long& window) {
    const auto start = Clock::now();
    pid = spawn(argv, true);
    if (pid < 0)
        return -1;
    while (Clock::now() - start < std::chrono::seconds(30)) {
        window = findVisible(name);
        if (window != 0)
            return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    }
    return -1;
}

void sendCloseBox(unsigned long window) {
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return;
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    XSendEvent(display, window, False, NoEventMask, &event);
    XFlush(display);
    XCloseDisplay(display);
}

bool waitForExit(pid_t pid) {
    for (int i = 0; i < 1000; ++i) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid)
            return WIFEXITED(status) && WEXITSTATUS(status) == 0;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    return false;
}

} // namespace

int main() {
    char home[] = "/tmp/tovi-startup-home-XXXXXX";
    if (!mkdtemp(home))
        return 1;
    // The private X server of the X tests: a free display, told apart from one that another
    // program started at the same moment.
    XvfbServer xvfb;
    std::string error;
    if (!xvfb.start(home, error)) {
        std::fprintf(stderr, "no X server could be started: %s\n", error.c_str());
        return 1;
    }
    setenv("XDG_DATA_HOME", home, 1);
    const std::string program = TOVI_BINARY_DIR "/app/shell/tovipos";

    // The first start builds the database and warns once that it was outdated.
    pid_t pid = -1;
    unsigned long window = 0;
    const double first = timeToVisible({program}, "ToviSalon", pid, window);
    unsigned long box = 0;
    for (int i = 0; i < 3000 && box == 0; ++i)
        box = findVisible("Warning");
    runToEnd({"xdotool", "key", "Return"});
    sendCloseBox(window);
    bool ok = first >= 0 && waitForExit(pid);

    double second = 0;
    double xlogo = 0;
    for (int run = 0; run < kRuns && ok; ++run) {
        const double time = timeToVisible({program}, "ToviSalon", pid, window);
        sendCloseBox(window);
        ok = time >= 0 && waitForExit(pid);
        second += time / kRuns;
        const double logo = timeToVisible({"xlogo"}, "xlogo", pid, window);
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
        ok = ok && logo >= 0;
        xlogo += logo / kRuns;
    }
    xvfb.stop();
    std::filesystem::remove_all(home);
    if (!ok) {
        std::fprintf(stderr, "a start did not reach its window or did not end with 0\n");
        return 1;
    }
    std::printf("first start to login card (ms): %.1f\n", first);
    std::printf("second start to login card (ms, goal < 300): %.1f\n", second);
    std::printf("xlogo start to window (ms): %.1f\n", xlogo);
    std::printf("second start / xlogo: %.2f\n", second / xlogo);
    return 0;
}
