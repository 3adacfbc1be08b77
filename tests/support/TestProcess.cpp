/*
 * Starts programs and forked copies of the test's process, waits for them up to a deadline, and
 * turns one that hangs into a test failure instead of a hung run. Waits with a bound go through
 * endedBy, which polls and reaps; at the bound threadStacks has gdb print where the process
 * stands, and only then is it killed, since gdb needs it alive. A code of -1 stands for no start,
 * a death by signal or a kill at the bound. BackgroundProcess sets m_pid to -1 once its child is
 * reaped, because the system may give that id away again.
 */
#include "TestProcess.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <new>
#include <sstream>
#include <thread>

#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace testsupport {

namespace {

// Ties the init and destroy calls of the spawn actions to a scope, so that early returns release
// them too. A copy would destroy the same list twice, hence the deleted copies. The child carries
// out the actions in the order they were added.
class FileActions {
public:
    FileActions() { posix_spawn_file_actions_init(&m_actions); }
    ~FileActions() { posix_spawn_file_actions_destroy(&m_actions); }
    FileActions(const FileActions&) = delete;
    FileActions& operator=(const FileActions&) = delete;
    posix_spawn_file_actions_t* get() { return &m_actions; }

private:
    posix_spawn_file_actions_t m_actions{};
};

// posix_spawnp wants writable, null-terminated strings, so the arguments are copied and the copy
// must outlive the call. An empty argv leaves only the closing null, size 1, and returns -1 before
// pointers[0] is used as a program name. Errors come back as the return value of posix_spawnp, not
// through errno.
pid_t spawn(const std::vector<std::string>& argv, FileActions& actions) {
    std::vector<std::string> copy(argv);
    std::vector<char*> pointers;
    for (std::string& arg : copy)
        pointers.push_back(arg.data());
    pointers.push_back(nullptr);
    pid_t pid = -1;
    if (pointers.size() < 2 ||
        posix_spawnp(&pid, pointers[0], actions.get(), nullptr, pointers.data(), environ) != 0)
        return -1;
    return pid;
}

int exitCodeOf(int status) {
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Blocks without a bound, so it is for a process that is sure to end, as after SIGKILL. A signal
// that interrupts waitpid only repeats it; any other error gives -1.
int waitFor(pid_t pid) {
    int status = 0;
    pid_t waited = 0;
    do {
        waited = waitpid(pid, &status, 0);
    } while (waited < 0 && errno == EINTR);
    if (waited != pid)
        return -1;
    return exitCodeOf(status);
}

using Clock = std::chrono::steady_clock;

constexpr std::chrono::seconds kThreadsBound{60};

// True, with the exit code, when the process has ended by the deadline; one that is no child of
// ours counts as ended with -1.
bool endedBy(pid_t pid, Clock::time_point deadline, int& code) {
    for (;;) {
        int status = 0;
        // WNOHANG gives 0 while the child still runs. The status is asked before the clock is
        // read, so a child that has already ended counts as ended even when the deadline is past;
        // runInForkedProcesses relies on this for its later stations.
        const pid_t waited = waitpid(pid, &status, WNOHANG);
        if (waited == pid) {
            code = exitCodeOf(status);
            return true;
        }
        if (waited < 0 && errno != EINTR) {
            code = -1;
            return true;
        }
        if (Clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

void killAndReap(pid_t pid) {
    kill(pid, SIGKILL);
    waitFor(pid);
}

long long wholeSeconds(std::chrono::milliseconds span) {
    return static_cast<long long>(std::chrono::duration_cast<std::chrono::seconds>(span).count());
}

// Starts the program and waits for it until the bound; false when it was still running then
// (it is left running), else the exit code (-1: could not start).
bool runUntil(const std::vector<std::string>& argv, FileActions& actions, std::chrono::milliseconds bound,
              pid_t& pid, int& code) {
    pid = spawn(argv, actions);
    code = -1;
    return pid < 0 || endedBy(pid, Clock::now() + bound, code);
}

// The names of this process's threads other than the calling one.
std::vector<std::string> otherThreads() {
    std::vector<std::string> names;
    const std::string own = std::to_string(gettid());
    DIR* tasks = opendir("/proc/self/task");
    if (tasks == nullptr)
        return names;
    while (const dirent* entry = readdir(tasks)) {
        const std::string id = entry->d_name;
        if (id == "." || id == ".." || id == own)
            continue;
        // A thread that ends while it is listed has no name to read: it is not one left.
        const int fd = open(("/proc/self/task/" + id + "/comm").c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            continue;
        char buffer[64];
        const ssize_t got = read(fd, buffer, sizeof buffer);
        close(fd);
        if (got <= 0)
            continue;
        std::string name(buffer, static_cast<size_t>(got));
        while (!name.empty() && name.back() == '\n')
            name.pop_back();
        names.push_back(name + " (" + id + ")");
    }
    closedir(tasks);
    return names;
}

std::string commandLine(const std::vector<std::string>& argv) {
    std::string line;
    for (const std::string& arg : argv)
        line += (line.empty() ? "" : " ") + arg;
    return line;
}

} // namespace

int runProgram(const std::vector<std::string>& argv, const std::string& stdinPath,
               const std::string& stdoutPath, const std::string& stderrPath, std::chrono::seconds bound) {
    FileActions actions;
    posix_spawn_file_actions_addopen(actions.get(), 0, stdinPath.empty() ? "/dev/null" : stdinPath.c_str(),
                                     O_RDONLY, 0);
    if (!stdoutPath.empty())
        posix_spawn_file_actions_addopen(actions.get(), 1, stdoutPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0600);
    if (!stderrPath.empty())
        posix_spawn_file_actions_addopen(actions.get(), 2, stderrPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0600);
    pid_t pid = -1;
    int code = -1;
    if (runUntil(argv, actions, bound, pid, code))
        return code;
    ADD_FAILURE() << commandLine(argv) << " (process " << pid << ") did not end within " << bound.count()
                  << " s; it is killed. Its stacks:\n"
                  << threadStacks(pid);
    killAndReap(pid);
    return -1;
}

std::vector<int> runInForkedProcesses(int count, const std::function<int(int)>& work,
                                      std::chrono::milliseconds bound) {
    // Each station names its steps in a slot of memory that this process reads when one is stuck.
    const std::size_t size = sizeof(StationStepSlot) * static_cast<std::size_t>(count > 0 ? count : 1);
    // MAP_SHARED keeps these pages common to both sides of the fork; in private memory a station's
    // step would stay in its own copy. If the mapping fails, slots stays null and the stations run
    // without named steps.
    void* shared = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    StationStepSlot* slots = nullptr;
    if (shared != MAP_FAILED) {
        slots = static_cast<StationStepSlot*>(shared);
        for (int i = 0; i < count; ++i)
            new (&slots[i]) StationStepSlot();
    }
    // A fork copies only the calling thread: what another thread holds just then (a lock of the
    // allocator, or a start-up under way, such as the thread in which Pango reads fontconfig
    // when the first text is drawn) would stay held in the station for ever. Stations start from
    // a process of one thread, once the others have ended.
    std::vector<std::string> others = otherThreads();
    const Clock::time_point threadsGiveUp = Clock::now() + kThreadsBound;
    while (!others.empty() && Clock::now() < threadsGiveUp) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        others = otherThreads();
    }
    if (!others.empty()) {
        std::string names;
        for (const std::string& name : others)
            names += (names.empty() ? "" : ", ") + name;
        ADD_FAILURE() << "no station is forked: the test's process still runs other threads after "
                      << kThreadsBound.count() << " s: " << names;
        if (slots)
            munmap(shared, size);
        return std::vector<int>(static_cast<std::size_t>(count > 0 ? count : 0), -1);
    }
    std::vector<pid_t> children;
    for (int i = 0; i < count; ++i) {
        // Text still in the stdio buffers would be copied into the station and could be printed
        // twice.
        std::fflush(nullptr);
        const pid_t pid = fork();
        if (pid == 0) {
            ownStationStepSlot = slots ? &slots[i] : nullptr;
            stationStep("started");
            // _exit skips the atexit handlers and static destructors copied from the test's
            // process. Only the low eight bits of the result reach the parent: 256 arrives as 0,
            // and -1 as 255.
            _exit(work(i));
        }
        // A failed fork stores -1 as well, so that positions here and in codes match the station
        // numbers; the wait below skips it and its code stays -1.
        children.push_back(pid);
    }
    // One deadline serves all stations, though they are waited for in turn. With a bound of 2 s,
    // if station 0 uses it all, station 1 gets a single look, so the waiting takes about 2 s and
    // not 4.
    const Clock::time_point deadline = Clock::now() + bound;
    std::vector<int> codes(children.size(), -1);
    std::vector<std::size_t> stuck;
    for (std::size_t i = 0; i < children.size(); ++i)
        if (children[i] > 0 && !endedBy(children[i], deadline, codes[i]))
            stuck.push_back(i);
    // Every stuck station's stacks first, while they still stand where they wait; then they go.
    const std::int64_t now = steadyMilliseconds();
    for (std::size_t i : stuck) {
        std::string step = "(none named)";
        long long ago = 0;
        if (slots && slots[i].namedAtMs != 0) {
            // The station still runs and may be writing this slot, so the last byte is forced to a
            // terminator before the text is read as a string.
            slots[i].text[StationStepSlot::kTextSize - 1] = '\0';
            step = slots[i].text;
            ago = (now - slots[i].namedAtMs) / 1000;
        }
        ADD_FAILURE() << "station " << i << " (process " << children[i] << ") did not end within "
                      << wholeSeconds(bound) << " s and is killed; its last step, " << ago
                      << " s before: " << step << "\nIts stacks:\n"
                      << threadStacks(children[i]);
    }
    for (std::size_t i : stuck)
        killAndReap(children[i]);
    if (slots)
        munmap(shared, size);
    return codes;
}

std::string threadStacks(pid_t pid) {
    char path[] = "/tmp/tovi-stacks-XXXXXX";
    const int fd = mkstemp(path);
    if (fd < 0)
        return "(no stacks: no file for gdb's output)\n";
    close(fd);
    FileActions actions;
    posix_spawn_file_actions_addopen(actions.get(), 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(actions.get(), 1, path, O_WRONLY | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(actions.get(), 2, "/dev/null", O_WRONLY, 0);
    // gdb has its own bound, so that a gdb that hangs cannot hold the test either.
    pid_t gdb = -1;
    int code = -1;
    // timeout ends gdb after 60 s, and the 90 s here cover timeout itself not returning. The exit
    // code is not looked at: what counts is whether any stack lines were written.
    if (!runUntil({"timeout", "60", "gdb", "-nx", "-batch", "-p", std::to_string(pid), "-ex",
                   "set pagination off", "-ex", "thread apply all bt"},
                  actions, std::chrono::seconds(90), gdb, code))
        killAndReap(gdb);
    std::istringstream lines(readWholeFile(path));
    unlink(path);
    std::string stacks;
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("Thread ", 0) == 0 || line.rfind("#", 0) == 0)
            stacks += line + "\n";
    if (stacks.empty())
        return "(no stacks: gdb could not read process " + std::to_string(pid) + ")\n";
    return stacks;
}

bool BackgroundProcess::start(const std::vector<std::string>& argv, const std::string& logPath) {
    // An earlier child is ended first; overwriting m_pid would leave it running with nobody to
    // reap it.
    stop();
    FileActions actions;
    posix_spawn_file_actions_addopen(actions.get(), 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(actions.get(), 1, logPath.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    // Must follow the open of 1: it makes 2 a copy of that descriptor, so both streams append to
    // the one log.
    posix_spawn_file_actions_adddup2(actions.get(), 1, 2);
    m_pid = spawn(argv, actions);
    return m_pid > 0;
}

bool BackgroundProcess::isRunning() {
    if (m_pid <= 0)
        return false;
    int status = 0;
    // waitpid collects the status here, after which the id may be reused; clearing m_pid keeps a
    // later stop from signalling a stranger.
    if (waitpid(m_pid, &status, WNOHANG) == m_pid) {
        m_pid = -1;
        return false;
    }
    return true;
}

bool BackgroundProcess::endsWithin(std::chrono::milliseconds bound, const std::string& what) {
    if (m_pid <= 0)
        return true;
    int code = -1;
    if (endedBy(m_pid, Clock::now() + bound, code)) {
        m_pid = -1;
        return true;
    }
    ADD_FAILURE() << what << " (process " << m_pid << ") did not end within " << wholeSeconds(bound)
                  << " s and is killed. Its stacks:\n"
                  << threadStacks(m_pid);
    killAndReap(m_pid);
    m_pid = -1;
    return false;
}

void BackgroundProcess::stop() {
    if (m_pid <= 0)
        return;
    kill(m_pid, SIGTERM);
    int code = -1;
    // A child that ends on SIGTERM is noticed within about 5 ms; one that ignores it costs the
    // full 10 s before SIGKILL.
    if (!endedBy(m_pid, Clock::now() + std::chrono::seconds(10), code))
        killAndReap(m_pid);
    m_pid = -1;
}

bool makeSelfSignedCertificate(const std::string& folder, std::string& certFile, std::string& keyFile) {
    certFile = folder + "/server-cert.pem";
    keyFile = folder + "/server-key.pem";
    // The two file names are set even when this fails. -nodes leaves the key without a passphrase,
    // so a server can load it with nobody there to type one.
    return runProgram({"openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1",
                       "-nodes", "-keyout", keyFile, "-out", certFile, "-days", "2", "-subj", "/CN=localhost",
                       "-addext", "subjectAltName=IP:127.0.0.1,DNS:localhost"},
                      std::string(), folder + "/openssl-req.out", folder + "/openssl-req.err") == 0;
}

std::string readWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::string();
    // A read that fails (a file of a process that has just ended) ends the text, it throws nothing.
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace testsupport
