/*
 * Runs xdg-email as a child process with the message in its arguments, waits for it to end and
 * translates its exit code into an outcome. Empty parts of the request add no option.
 */
#include "MailComposer.h"

#include <cerrno>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace platform {

namespace {

// Owns the spawn file actions and destroys them only if their initialisation succeeded. Copying is
// off because two owners would destroy the same actions.
class SpawnActions {
public:
    SpawnActions() { m_ready = posix_spawn_file_actions_init(&m_actions) == 0; }
    ~SpawnActions() {
        if (m_ready)
            posix_spawn_file_actions_destroy(&m_actions);
    }
    SpawnActions(const SpawnActions&) = delete;
    SpawnActions& operator=(const SpawnActions&) = delete;
    posix_spawn_file_actions_t* get() { return m_ready ? &m_actions : nullptr; }

private:
    posix_spawn_file_actions_t m_actions{};
    bool m_ready = false;
};

} // namespace

ComposeResult openMailComposer(const ComposeRequest& request) {
    // Every value follows its option, so a text that starts with '-' stays a value.
    std::vector<std::string> args{"xdg-email", "--utf8"};
    if (!request.subject.empty())
        args.insert(args.end(), {"--subject", request.subject});
    if (!request.body.empty())
        args.insert(args.end(), {"--body", request.body});
    if (!request.attachmentPath.empty())
        args.insert(args.end(), {"--attach", request.attachmentPath});
    if (!request.to.empty())
        args.insert(args.end(), {"--to", request.to});
    // The pointers refer to the strings in args, so args must not change from here until the child
    // is started. The closing null marks the end of the vector.
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);

    SpawnActions actions;
    // Gives the child an empty standard input instead of the caller's. If the actions could not be
    // set up, it inherits the caller's input.
    if (actions.get() != nullptr)
        posix_spawn_file_actions_addopen(actions.get(), 0, "/dev/null", O_RDONLY, 0);
    pid_t child = 0;
    if (posix_spawnp(&child, argv[0], actions.get(), nullptr, argv.data(), environ) != 0)
        return ComposeResult{ComposeOutcome::ProgramMissing, -1};

    int status = 0;
    pid_t waited = 0;
    // A signal can interrupt the wait before the child has ended, so EINTR waits again.
    do {
        waited = waitpid(child, &status, 0);
    } while (waited < 0 && errno == EINTR);
    // A child killed by a signal has no exit code, hence -1.
    if (waited != child || !WIFEXITED(status))
        return ComposeResult{ComposeOutcome::Failed, -1};

    const int code = WEXITSTATUS(status);
    switch (code) {
    case 0:
        return ComposeResult{ComposeOutcome::Handed, code};
    case 2:
        return ComposeResult{ComposeOutcome::AttachmentMissing, code};
    case 5:
        return ComposeResult{ComposeOutcome::AttachmentUnreadable, code};
    default:
        return ComposeResult{ComposeOutcome::Failed, code};
    }
}

} // namespace platform
