#include "TestProcess.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace testsupport {

namespace {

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

int waitFor(pid_t pid) {
    int status = 0;
    pid_t waited = 0;
    do {
        waited = waitpid(pid, &status, 0);
    } while (waited < 0 && errno == EINTR);
    if (waited != pid || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

} // namespace

int runProgram(const std::vector<std::string>& argv, const std::string& stdinPath,
               const std::string& stdoutPath, const std::string& stderrPath) {
    FileActions actions;
    posix_spawn_file_actions_addopen(actions.get(), 0, stdinPath.empty() ? "/dev/null" : stdinPath.c_str(),
                                     O_RDONLY, 0);
    if (!stdoutPath.empty())
        posix_spawn_file_actions_addopen(actions.get(), 1, stdoutPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0600);
    if (!stderrPath.empty())
        posix_spawn_file_actions_addopen(actions.get(), 2, stderrPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0600);
    const pid_t pid = spawn(argv, actions);
    return pid < 0 ? -1 : waitFor(pid);
}

std::vector<int> runInForkedProcesses(int count, const std::function<int(int)>& work) {
    std::vector<pid_t> children;
    for (int i = 0; i < count; ++i) {
        std::fflush(nullptr);
        const pid_t pid = fork();
        if (pid == 0)
            _exit(work(i));
        children.push_back(pid);
    }
    std::vector<int> codes;
    for (pid_t pid : children)
        codes.push_back(pid < 0 ? -1 : waitFor(pid));
    return codes;
}

bool BackgroundProcess::start(const std::vector<std::string>& argv, const std::string& logPath) {
    stop();
    FileActions actions;
    posix_spawn_file_actions_addopen(actions.get(), 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(actions.get(), 1, logPath.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    posix_spawn_file_actions_adddup2(actions.get(), 1, 2);
    m_pid = spawn(argv, actions);
    return m_pid > 0;
}

bool BackgroundProcess::isRunning() {
    if (m_pid <= 0)
        return false;
    int status = 0;
    if (waitpid(m_pid, &status, WNOHANG) == m_pid) {
        m_pid = -1;
        return false;
    }
    return true;
}

void BackgroundProcess::stop() {
    if (m_pid <= 0)
        return;
    kill(m_pid, SIGTERM);
    waitFor(m_pid);
    m_pid = -1;
}

bool makeSelfSignedCertificate(const std::string& folder, std::string& certFile, std::string& keyFile) {
    certFile = folder + "/server-cert.pem";
    keyFile = folder + "/server-key.pem";
    return runProgram({"openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1",
                       "-nodes", "-keyout", keyFile, "-out", certFile, "-days", "2", "-subj", "/CN=localhost",
                       "-addext", "subjectAltName=IP:127.0.0.1,DNS:localhost"},
                      std::string(), folder + "/openssl-req.out", folder + "/openssl-req.err") == 0;
}

std::string readWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::string();
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace testsupport
