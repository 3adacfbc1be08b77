// Hands a message to the desktop's mail program (xdg-email), which shows its compose window.
#pragma once

#include <string>

namespace platform {

struct ComposeRequest {
    std::string to; // empty: the composer opens without a recipient
    std::string subject;
    std::string body;
    std::string attachmentPath; // empty: none
};

enum class ComposeOutcome {
    Handed,               // the mail program took the message
    ProgramMissing,       // xdg-email could not be started
    AttachmentMissing,    // the file does not exist
    AttachmentUnreadable, // the file cannot be read
    Failed,               // no mail program, or it failed
};

struct ComposeResult {
    ComposeOutcome outcome = ComposeOutcome::Failed;
    int exitCode = -1; // of xdg-email; -1 when it did not run to an end
};

// Blocks until xdg-email returns. Started with an argument vector, never through a shell.
ComposeResult openMailComposer(const ComposeRequest& request);

} // namespace platform
