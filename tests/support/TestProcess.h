// Runs programs for tests: an argument vector through posix_spawnp, never a shell.
#pragma once

#include <functional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace testsupport {

// Runs to its end; stdin, stdout and stderr may be redirected to files (empty: inherited, stdin
// from /dev/null). Returns the exit code, or -1 when the program could not start or was killed.
int runProgram(const std::vector<std::string>& argv, const std::string& stdinPath = std::string(),
               const std::string& stdoutPath = std::string(), const std::string& stderrPath = std::string());

// Runs work(i) for i = 0 .. count-1 in as many processes forked at once, each ending with work's
// result as its exit code (it never returns into the test). Returns the exit codes in order, -1
// for a process that could not start or did not end on its own.
std::vector<int> runInForkedProcesses(int count, const std::function<int(int)>& work);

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
    void stop();

private:
    pid_t m_pid = -1;
};

// A self-signed certificate for 127.0.0.1 and localhost, made by openssl.
bool makeSelfSignedCertificate(const std::string& folder, std::string& certFile, std::string& keyFile);

// Reads a whole file; empty when it cannot be read.
std::string readWholeFile(const std::string& path);

} // namespace testsupport
