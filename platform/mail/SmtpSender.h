// Sends one message over SMTP through libcurl. Texts are UTF-8.
#pragma once

#include <string>
#include <vector>

namespace platform {

enum class MailSecurity {
    None,        // plain SMTP; refuses to log in
    StartTls,    // upgrade with STARTTLS, and fail rather than go on in the clear
    ImplicitTls, // SMTPS: TLS from the first byte
};

struct SmtpAccount {
    std::string host;
    int port = 25; // 0 or less: the protocol's default port
    MailSecurity security = MailSecurity::None;
    std::string userName; // empty: no login
    std::string password; // empty: no login either
    std::string caFile;   // empty: the system's trusted certificates
    long connectTimeoutSeconds = 15;
    long responseTimeoutSeconds = 60;
    long totalTimeoutSeconds = 300;
};

struct MailMessage {
    std::string from; // "addr" or "Name <addr>"
    std::vector<std::string> to;
    std::vector<std::string> cc;
    std::vector<std::string> bcc;
    std::string subject;
    std::string body;
    std::string attachmentPath; // empty: none
};

enum class SmtpOutcome {
    Sent,
    AttachmentFailed, // the file could not be read; nothing was sent
    Refused,          // the message or account was refused before connecting
    Failed,           // the connection, TLS, login or server said no
};

struct SmtpResult {
    SmtpOutcome outcome = SmtpOutcome::Failed;
    std::string detail; // readable reason; never holds the password
};

SmtpResult sendSmtpMessage(const SmtpAccount& account, const MailMessage& message);

} // namespace platform
