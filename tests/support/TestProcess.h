// Runs programs for tests: an argument vector through posix_spawnp, never a shell.
#pragma once

#include "StationStep.h"

#include <chrono>
#include <functional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace testsupport {

// How long a process that a test waits on may take before it counts as stuck: far more than any
// needs on a loaded machine, well within the test runner's own limit, so that the test fails
// there and says what waited.
inline constexpr std::chrono::seconds kStationBound{120};
inline constexpr std::chrono::seconds kProgramBound{300};

// Runs to its end; stdin, stdout and stderr may be redirected to files (empty: inherited, stdin
// from /dev/null). Returns the exit code, or -1 when the program could not start or was killed.
// One still running at the bound fails the test, with its stacks, and is killed.
int runProgram(const std::vector<std::string>& argv, const std::string& stdinPath = std::string(),
               const std::string& stdoutPath = std::string(), const std::string& stderrPath = std::string(),
               std::chrono::seconds bound = kProgramBound);

// Runs work(i) for i = 0 .. count-1 in as many processes forked at once, each ending with work's
// result as its exit code (it never returns into the test). Returns the exit codes in order, -1
// for a process that could not start or did not end on its own. The processes are forked once
// the test's process has no other thread left (a thread that does not end fails the test, and
// none is forked). A process still running at the bound fails the test at once: its last step
// (stationStep) and its threads' stacks are printed, and it is killed.
std::vector<int> runInForkedProcesses(int count, const std::function<int(int)>& work,
                                      std::chrono::milliseconds bound = kStationBound);

// The stacks of every thread of a running process, as gdb reads them; a line saying why when
// they cannot be read.
std::string threadStacks(pid_t pid);

// A program left running in the background; stopped (SIGTERM, then waited for) on destruction.
class BackgroundProcess {
public:
    BackgroundProcess() = default;
    ~BackgroundProcess() { stop(); }
    BackgroundProcess(const BackgroundProcess&) = delete;
    BackgroundProcess& operator=(const BackgroundProcess&) = delete;

    // Output and errors go to logPath.
    bool start(const std::vector<std::string>& argv, const std::string& logPath);
    bool isRunning();
    // True when it ends on its own within the bound; else the test fails, naming what it was
    // and printing its stacks, and it is killed.
    bool endsWithin(std::chrono::milliseconds bound, const std::string& what);
    // SIGTERM, then SIGKILL when it has not gone within a few seconds.
    void stop();

private:
    pid_t m_pid = -1;
};

// A self-signed certificate for 127.0.0.1 and localhost, made by openssl.
bool makeSelfSignedCertificate(const std::string& folder, std::string& certFile, std::string& keyFile);

// Reads a whole file; empty when it cannot be read.
std::string readWholeFile(const std::string& path);

} // namespace testsupport
