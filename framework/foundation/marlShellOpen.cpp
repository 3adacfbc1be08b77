/*
 * Starts xdg-open for a path and returns at once. The process ids of started children stay in one
 * list, and the next call collects those that have ended, so they do not remain as zombies.
 */
#include "marlShellOpen.h"

#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace {

// Children that have not been reaped yet; each call collects those that have ended.
std::vector<pid_t>& startedChildren() {
    static std::vector<pid_t> children;
    return children;
}

void reapEndedChildren() {
    std::vector<pid_t>& children = startedChildren();
    for (auto it = children.begin(); it != children.end();) {
        int status = 0;
        // 0 means the child still runs; its own id or -1 means nothing is left to wait for.
        if (::waitpid(*it, &status, WNOHANG) != 0)
            it = children.erase(it);
        else
            ++it;
    }
}

} // namespace

bool openWithShell(const marlString& path) {
    reapEndedChildren();
    if (path.isEmpty())
        return false;
    std::string program = "xdg-open";
    std::string argument = path.toUtf8();
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t child = 0;
    if (posix_spawnp(&child, program.c_str(), nullptr, nullptr, argv, environ) != 0)
        return false;
    startedChildren().push_back(child);
    return true;
}
