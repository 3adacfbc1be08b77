// A real SMTP server for tests (Debian's aiosmtpd) on 127.0.0.1, listening on a free port.
// Each received message and each login attempt is written to the server's folder, already
// decoded by Python's own mail parser, so tests check what a real receiver sees.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "TestProcess.h"

namespace testsupport {

// One received message or login attempt: named UTF-8 values.
struct SmtpRecord {
    std::map<std::string, std::string> values;
    std::string operator[](const std::string& name) const;
};

class SmtpTestServer {
public:
    enum class Mode {
        Plain,       // no TLS; accepts a login even in the clear (so the client must refuse)
        StartTls,    // STARTTLS required before anything else
        ImplicitTls, // TLS from the first byte (SMTPS)
    };

    SmtpTestServer() = default;
    ~SmtpTestServer() { stop(); }
    SmtpTestServer(const SmtpTestServer&) = delete;
    SmtpTestServer& operator=(const SmtpTestServer&) = delete;

    // folder: an empty folder of the test's own. The login it accepts is user/password.
    bool start(const std::string& folder, Mode mode, const std::string& user = "clerk",
               const std::string& password = "s3cret", const std::string& certFile = std::string(),
               const std::string& keyFile = std::string());
    void stop();
    int port() const { return m_port; }
    const std::string& failure() const { return m_failure; }

    // Records in arrival order. Fields of a message: mail_from, rcpt (one per line), raw, ascii,
    // tls, login, subject_raw, h_subject, h_from, h_to, h_cc, h_bcc, h_date, h_message-id,
    // h_mime-version, body, body_type, attachments, att0_name, att0_type, att0_data.
    // Fields of a login attempt: mechanism, tls, login, password, ok.
    std::vector<SmtpRecord> messages() const;
    std::vector<SmtpRecord> logins() const;

private:
    std::vector<SmtpRecord> read(const std::string& prefix) const;

    BackgroundProcess m_process;
    std::string m_folder;
    std::string m_failure;
    int m_port = 0;
};

} // namespace testsupport
