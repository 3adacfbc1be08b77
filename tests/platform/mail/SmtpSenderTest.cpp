/*
 * Sends mail through the SMTP client to a local test server and compares the server's record of
 * logins and messages with what was asked for. Two self-signed certificates are made once for the
 * suite, one that the server presents and one unrelated to it, while the server belongs to the
 * fixture and so is new for each test. A test starts the server in a mode, builds an account from
 * its port, sends, and then reads the logs. The outcomes separate input that is refused,
 * attachments that cannot be used and exchanges that fail. The last test uses raw sockets in place
 * of the server to provoke a failed connection and a silent one.
 */
#include "SmtpSender.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "SmtpTestServer.h"
#include "TempHome.h"

namespace {

using platform::MailMessage;
using platform::MailSecurity;
using platform::SmtpAccount;
using platform::SmtpOutcome;
using testsupport::SmtpTestServer;

// Drops a CR only when an LF follows, so "a\r\nb" becomes "a\nb" and a lone CR stays. Bodies can
// then be compared whatever line ending the transfer left them with.
std::string unixLines(std::string text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            continue;
        out += text[i];
    }
    return out;
}

class SmtpSenderTest : public TempHomeTest {
protected:
    static void SetUpTestSuite() {
        s_certificates = new TempHome();
        ASSERT_TRUE(testsupport::makeSelfSignedCertificate(s_certificates->root(), s_cert, s_key));
        // A second certificate, which did not sign the server's. Trusting it alone must make
        // verification fail. Its key is not needed, as no server presents it.
        s_strangers = new TempHome();
        std::string unusedKey;
        ASSERT_TRUE(testsupport::makeSelfSignedCertificate(s_strangers->root(), s_strangerCert, unusedKey));
    }
    static void TearDownTestSuite() {
        delete s_strangers;
        s_strangers = nullptr;
        delete s_certificates;
        s_certificates = nullptr;
    }

    // Every mode gets the same login and certificate, so tests differ in how the client connects
    // and what it trusts.
    void startServer(SmtpTestServer::Mode mode) {
        const std::string folder = m_home.path("smtp");
        ASSERT_TRUE(TempHome::makeFolders(folder));
        ASSERT_TRUE(m_server.start(folder, mode, "clerk", "s3cret", s_cert, s_key)) << m_server.failure();
    }
    // Reads the port from the running server, so startServer must come first. The user name,
    // password and trust file are left unset, and a test that logs in or uses TLS adds them
    // itself.
    SmtpAccount account(MailSecurity security) const {
        SmtpAccount a;
        a.host = "127.0.0.1";
        a.port = m_server.port();
        a.security = security;
        a.connectTimeoutSeconds = 5;
        a.responseTimeoutSeconds = 10;
        a.totalTimeoutSeconds = 30;
        return a;
    }
    // The smallest message these tests expect to be sent. The refusal cases start from it and
    // spoil one thing at a time.
    static MailMessage simpleMessage() {
        MailMessage m;
        m.from = "shop@example.com";
        m.to = {"customer@example.com"};
        m.subject = "Your receipt";
        m.body = "Thank you.";
        return m;
    }

    static TempHome* s_certificates;
    static std::string s_cert;
    static std::string s_key;
    static TempHome* s_strangers;
    static std::string s_strangerCert;
    SmtpTestServer m_server;
};

TempHome* SmtpSenderTest::s_certificates = nullptr;
std::string SmtpSenderTest::s_cert;
std::string SmtpSenderTest::s_key;
TempHome* SmtpSenderTest::s_strangers = nullptr;
std::string SmtpSenderTest::s_strangerCert;

TEST_F(SmtpSenderTest, PlainMessageArrivesWithEncodedHeadersBodyAndAttachment) {
    startServer(SmtpTestServer::Mode::Plain);
    std::string binary;
    // Covers each byte value once, NUL, CR and LF among them, and the append below doubles it to
    // 512 bytes. An attachment handled as text or cut at a NUL would not come back equal.
    for (int i = 0; i < 256; ++i)
        binary += static_cast<char>(i);
    binary += binary;
    const std::string attachment = m_home.path("report.bin");
    std::ofstream(attachment, std::ios::binary) << binary;

    MailMessage m;
    m.from = "Caf\u00e9 Tovi <shop@example.com>";
    m.to = {"Jane Doe <jane@example.com>"};
    m.cc = {"copy@example.com"};
    m.bcc = {"hidden@example.com"};
    m.subject = "Re\u00e7u n\u00b0 42 \u2014 merci";
    // A line holding just "." ends the message in SMTP, and a leading dot is removed by the
    // receiver, so both must be escaped in transit. The 120 x's exceed the 76 characters that a
    // quoted-printable or base64 line may have, so the line has to be split and joined again.
    m.body = "Bonjour K\u00e4the,\r\n.\r\n.leading dot\r\n" + std::string(120, 'x') + "\r\nFin\r\n";
    m.attachmentPath = attachment;

    const auto sent = platform::sendSmtpMessage(account(MailSecurity::None), m);
    ASSERT_EQ(sent.outcome, SmtpOutcome::Sent) << sent.detail;

    const auto messages = m_server.messages();
    ASSERT_EQ(messages.size(), 1u);
    const auto& got = messages[0];
    EXPECT_EQ(got["mail_from"], "shop@example.com");
    // The envelope lists To, Cc and Bcc in that order, as bare addresses without display names.
    // The hidden recipient must be here to get the mail at all, though the headers leave it out.
    EXPECT_EQ(got["rcpt"], "jane@example.com\ncopy@example.com\nhidden@example.com");
    EXPECT_EQ(got["ascii"], "1") << "every header and body byte is 7-bit";
    EXPECT_EQ(got["h_subject"], m.subject);
    // h_subject above matches the original text, so it is the decoded form; the raw header shows
    // that encoding really took place.
    EXPECT_EQ(got["subject_raw"].rfind("=?UTF-8?Q?", 0), 0u) << got["subject_raw"];
    EXPECT_EQ(got["h_from"], "Caf\u00e9 Tovi <shop@example.com>");
    EXPECT_EQ(got["h_to"], "Jane Doe <jane@example.com>");
    EXPECT_EQ(got["h_cc"], "copy@example.com");
    EXPECT_EQ(got["h_bcc"], "") << "blind copies stay out of the headers";
    EXPECT_FALSE(got["h_date"].empty());
    EXPECT_FALSE(got["h_message-id"].empty());
    EXPECT_EQ(got["h_mime-version"], "1.0");
    EXPECT_EQ(got["body_type"], "text/plain");
    EXPECT_EQ(unixLines(got["body"]), unixLines(m.body));
    EXPECT_EQ(got["attachments"], "1");
    EXPECT_EQ(got["att0_name"], "report.bin");
    EXPECT_EQ(got["att0_type"], "application/octet-stream");
    EXPECT_EQ(got["att0_data"], binary);
}

TEST_F(SmtpSenderTest, StartTlsLogsInOnlyAfterTheUpgrade) {
    startServer(SmtpTestServer::Mode::StartTls);
    SmtpAccount a = account(MailSecurity::StartTls);
    // The server's certificate is self-signed, so trusting it directly is what lets verification
    // succeed.
    a.caFile = s_cert;
    a.userName = "clerk";
    a.password = "s3cret";
    const auto sent = platform::sendSmtpMessage(a, simpleMessage());
    ASSERT_EQ(sent.outcome, SmtpOutcome::Sent) << sent.detail;

    const auto logins = m_server.logins();
    ASSERT_EQ(logins.size(), 1u);
    // The server notes whether TLS was on at the moment of login, which shows that the upgrade
    // came before the credentials.
    EXPECT_EQ(logins[0]["tls"], "1");
    EXPECT_EQ(logins[0]["login"], "clerk");
    EXPECT_EQ(logins[0]["ok"], "1");
    const auto messages = m_server.messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0]["tls"], "1");
    EXPECT_EQ(messages[0]["login"], "clerk");
    EXPECT_EQ(messages[0]["h_subject"], "Your receipt");
}

TEST_F(SmtpSenderTest, TlsFailuresAreReportedAndSendNothing) {
    startServer(SmtpTestServer::Mode::StartTls);
    SmtpAccount wrongPassword = account(MailSecurity::StartTls);
    wrongPassword.caFile = s_cert;
    wrongPassword.userName = "clerk";
    wrongPassword.password = "wrong";
    auto sent = platform::sendSmtpMessage(wrongPassword, simpleMessage());
    EXPECT_EQ(sent.outcome, SmtpOutcome::Failed);
    EXPECT_NE(sent.detail.find("Login denied"), std::string::npos) << sent.detail;
    // The password is literally "wrong", so an error text that used that word for another reason
    // would fail here too.
    EXPECT_EQ(sent.detail.find("wrong"), std::string::npos) << "the password never shows in a message";

    // A server certificate that the trusted one does not vouch for stops the connection before the login.
    SmtpAccount untrusted = account(MailSecurity::StartTls);
    // The credentials are right this time, so the certificate is the only reason left for a
    // failure.
    untrusted.caFile = s_strangerCert;
    untrusted.userName = "clerk";
    untrusted.password = "s3cret";
    sent = platform::sendSmtpMessage(untrusted, simpleMessage());
    EXPECT_EQ(sent.outcome, SmtpOutcome::Failed);
    EXPECT_NE(sent.detail.find("certificate"), std::string::npos) << sent.detail;

    // The server logs failed logins as well, so the first attempt accounts for the one entry. A
    // second would mean that credentials were sent to a server whose certificate had not been
    // verified.
    EXPECT_EQ(m_server.logins().size(), 1u) << "only the wrong-password attempt reached the server";
    EXPECT_TRUE(m_server.messages().empty());
}

TEST_F(SmtpSenderTest, ImplicitTlsDeliversOverSmtps) {
    startServer(SmtpTestServer::Mode::ImplicitTls);
    // TLS begins with the connection itself here, without a STARTTLS command, so the server's mode
    // and the account's security have to match.
    SmtpAccount a = account(MailSecurity::ImplicitTls);
    a.caFile = s_cert;
    a.userName = "clerk";
    a.password = "s3cret";
    const auto sent = platform::sendSmtpMessage(a, simpleMessage());
    ASSERT_EQ(sent.outcome, SmtpOutcome::Sent) << sent.detail;
    const auto messages = m_server.messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0]["tls"], "1");
    EXPECT_EQ(messages[0]["login"], "clerk");
}

TEST_F(SmtpSenderTest, CredentialsNeverTravelInTheClear) {
    // This server would accept a login without TLS; the client must not offer one.
    startServer(SmtpTestServer::Mode::Plain);
    SmtpAccount plain = account(MailSecurity::None);
    plain.userName = "clerk";
    plain.password = "s3cret";
    auto sent = platform::sendSmtpMessage(plain, simpleMessage());
    // Refused, not Failed: a password combined with no encryption is turned down as a setting,
    // whatever the server offers.
    EXPECT_EQ(sent.outcome, SmtpOutcome::Refused);
    EXPECT_NE(sent.detail.find("encrypted connection"), std::string::npos) << sent.detail;

    // Asking for STARTTLS from a server that cannot do it fails instead of going on in the clear.
    SmtpAccount upgrade = plain;
    // The copy keeps the user name and password, so going on without TLS would show up as a login
    // in the server's log.
    upgrade.security = MailSecurity::StartTls;
    sent = platform::sendSmtpMessage(upgrade, simpleMessage());
    EXPECT_EQ(sent.outcome, SmtpOutcome::Failed);

    // Covers both attempts, since they used the same server.
    EXPECT_TRUE(m_server.logins().empty());
    EXPECT_TRUE(m_server.messages().empty());
}

// A relay that needs no login: a user name without a password sends without logging in, with or
// without TLS.
TEST_F(SmtpSenderTest, AUserNameWithoutAPasswordSendsWithoutALogin) {
    for (const auto mode : {SmtpTestServer::Mode::Plain, SmtpTestServer::Mode::StartTls}) {
        SCOPED_TRACE(mode == SmtpTestServer::Mode::Plain ? "plain" : "starttls");
        // The fixture has one server object for both passes, so the previous mode has to end
        // before the next begins. Each pass also gets its own folder.
        m_server.stop();
        const std::string folder = m_home.path(mode == SmtpTestServer::Mode::Plain ? "plain" : "starttls");
        ASSERT_TRUE(TempHome::makeFolders(folder));
        ASSERT_TRUE(m_server.start(folder, mode, "clerk", "s3cret", s_cert, s_key)) << m_server.failure();
        SmtpAccount a =
            account(mode == SmtpTestServer::Mode::Plain ? MailSecurity::None : MailSecurity::StartTls);
        a.caFile = s_cert;
        // The password is deliberately left unset; the user name alone must not start a login,
        // even though this server knows "clerk".
        a.userName = "clerk";
        const auto sent = platform::sendSmtpMessage(a, simpleMessage());
        ASSERT_EQ(sent.outcome, SmtpOutcome::Sent) << sent.detail;
        EXPECT_TRUE(m_server.logins().empty());
        // One message per pass, which relies on the restarted server not counting the message from
        // the pass before.
        ASSERT_EQ(m_server.messages().size(), 1u);
        EXPECT_EQ(m_server.messages()[0]["login"], "");
    }
}

TEST_F(SmtpSenderTest, HeaderInjectionAndBadInputAreRefusedBeforeConnecting) {
    startServer(SmtpTestServer::Mode::Plain);
    struct Case {
        const char* what;
        // Lambdas without captures convert to this plain function pointer. Each one alters a fresh
        // message and account, so no case carries over into the next.
        void (*change)(MailMessage&, SmtpAccount&);
        SmtpOutcome outcome;
        const char* detail;
    };
    // Line breaks are tried as CRLF, LF alone and CR alone, because any of them could end a header
    // line and let the rest pass as a new header. A recipient of blanks counts as none. The folder
    // exists but cannot serve as an attachment, which is a different failure from a path that is
    // not there.
    const Case cases[] = {
        {"subject", [](MailMessage& m, SmtpAccount&) { m.subject = "Hi\r\nBcc: victim@example.com"; },
         SmtpOutcome::Refused, "subject"},
        {"subject LF", [](MailMessage& m, SmtpAccount&) { m.subject = "Hi\nX: y"; }, SmtpOutcome::Refused,
         "subject"},
        {"to", [](MailMessage& m, SmtpAccount&) { m.to = {"a@example.com\nBcc: b@example.com"}; },
         SmtpOutcome::Refused, "recipient"},
        {"cc", [](MailMessage& m, SmtpAccount&) { m.cc = {"a@example.com\r"}; }, SmtpOutcome::Refused,
         "recipient"},
        {"from", [](MailMessage& m, SmtpAccount&) { m.from = "a@example.com\r\nX: y"; }, SmtpOutcome::Refused,
         "sender"},
        {"no recipient", [](MailMessage& m, SmtpAccount&) { m.to = {"  "}; }, SmtpOutcome::Refused,
         "recipient"},
        {"no host", [](MailMessage&, SmtpAccount& a) { a.host.clear(); }, SmtpOutcome::Refused, "server"},
        {"host as URL", [](MailMessage&, SmtpAccount& a) { a.host = "evil.example/path?x"; },
         SmtpOutcome::Refused, "server"},
        {"missing attachment",
         [](MailMessage& m, SmtpAccount&) { m.attachmentPath = "/nonexistent/folder/receipt.pdf"; },
         SmtpOutcome::AttachmentFailed, "receipt.pdf"},
        {"folder as attachment", [](MailMessage& m, SmtpAccount&) { m.attachmentPath = "/tmp"; },
         SmtpOutcome::AttachmentFailed, "/tmp"},
    };
    for (const Case& c : cases) {
        MailMessage m = simpleMessage();
        SmtpAccount a = account(MailSecurity::None);
        c.change(m, a);
        const auto sent = platform::sendSmtpMessage(a, m);
        EXPECT_EQ(sent.outcome, c.outcome) << c.what;
        // The detail must name the field or file concerned, so a refusal for some other reason
        // does not pass.
        EXPECT_NE(sent.detail.find(c.detail), std::string::npos) << c.what << ": " << sent.detail;
    }
    // The account points at a running server that needs no login, so a message that slipped past
    // the checks would be recorded here.
    EXPECT_TRUE(m_server.messages().empty());
}

TEST(SmtpSenderReach, UnreachableOrSilentServersFailWithinTheTimeouts) {
    // A port nobody listens on.
    int probe = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // Port 0 asks the system for a free port, and getsockname then tells which one it chose. The
    // socket never listens, and closing it gives the port back, so a connection there is refused.
    ASSERT_EQ(bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length), 0);
    const int closedPort = ntohs(address.sin_port);
    close(probe);

    SmtpAccount a;
    a.host = "127.0.0.1";
    a.port = closedPort;
    a.connectTimeoutSeconds = 2;
    a.responseTimeoutSeconds = 1;
    MailMessage m;
    m.from = "shop@example.com";
    m.to = {"customer@example.com"};
    auto sent = platform::sendSmtpMessage(a, m);
    EXPECT_EQ(sent.outcome, SmtpOutcome::Failed);
    EXPECT_NE(sent.detail.find("connect"), std::string::npos) << sent.detail;

    // A server that takes the connection and never greets: the response timeout ends the wait.
    int silent = socket(AF_INET, SOCK_STREAM, 0);
    // getsockname wrote the first port into this structure, so it is set back to 0 to get a new
    // one.
    address.sin_port = 0;
    ASSERT_EQ(bind(silent, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    // The system completes connections into the backlog without any accept, so the client connects
    // and then waits for a greeting that does not come.
    ASSERT_EQ(listen(silent, 4), 0);
    // getsockname takes the buffer size in this variable and writes the used size back, so it is
    // set again before reuse.
    length = sizeof address;
    ASSERT_EQ(getsockname(silent, reinterpret_cast<sockaddr*>(&address), &length), 0);
    a.port = ntohs(address.sin_port);
    const auto started = std::chrono::steady_clock::now();
    sent = platform::sendSmtpMessage(a, m);
    const auto waited = std::chrono::steady_clock::now() - started;
    // The socket stays open until the send has returned; closed earlier, it would cause a
    // connection error instead of a timeout.
    close(silent);
    EXPECT_EQ(sent.outcome, SmtpOutcome::Failed);
    // Leaves out the first letter so that both "Timeout" and "timeout" match.
    EXPECT_NE(sent.detail.find("imeout"), std::string::npos) << sent.detail;
    // A loose bound for slow machines: the connect and response limits add up to 3 seconds, and
    // the steady clock is unaffected by changes to the system time.
    EXPECT_LT(waited, std::chrono::seconds(15));
}

} // namespace
