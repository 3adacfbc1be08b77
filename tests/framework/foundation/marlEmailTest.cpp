/*
 * Checks sending mail in two ways: over SMTP to a small local test server, and through the desktop
 * mail program started by xdg-email. Each test works in a temporary home with its own settings
 * file, so the installation settings it changes are not the user's. For SMTP the tests read back
 * the messages and logins the server recorded; for the mail program they read the link a script
 * saved. Errors also take two paths: SMTP failures leave a text in the mail object, while mail
 * program failures appear as message boxes, which a recorder collects.
 */
#include "marlEmail.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <vector>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "SmtpTestServer.h"
#include "TempHome.h"
#include "TestProcess.h"
#include "marlInstallation.h"
#include "marlMessageHook.h"

namespace {

using testsupport::SmtpTestServer;

// Fixed first line of an SMTP failure. The specific reason follows it, so the tests compare the
// start of the error text and search for the reason separately.
const std::wstring kSendFailed = L"Error sending email, please check your email configuration information to "
                                 L"make sure they are correct:\n";
const std::wstring kAttachmentFailed = L"Failed to add the attachment to the email:\n";

struct Box {
    marlMessageKind kind;
    std::wstring title;
    std::wstring text;
};

// Installs itself as the message handler for as long as it lives and answers OK at once, so no box
// waits for a user. The destructor must reset the handler, or later messages would go to a dead
// object.
class BoxRecorder : public marlMessageHandler {
public:
    BoxRecorder() { setMessageHandler(this); }
    ~BoxRecorder() override { setMessageHandler(nullptr); }
    int show(marlMessageKind kind, const marlString& title, const marlString& text) override {
        boxes.push_back({kind, title.str(), text.str()});
        return kMessageAnswerOk;
    }
    std::vector<Box> boxes;
};

std::string percentDecode(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        // An escape is decoded only if two characters follow the percent sign; otherwise the sign
        // is copied. Those two must be hex digits, as std::stoi throws when it finds none.
        if (text[i] == '%' && i + 2 < text.size()) {
            out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

// Binds to port 0 so that the system picks a free port, reads the number back, and closes the
// socket. Nothing listens there afterwards, so a connection attempt is refused.
int unusedPort() {
    const int probe = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address);
    getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
    close(probe);
    return ntohs(address.sin_port);
}

marlString text(const std::string& utf8) {
    return marlString::fromUtf8(utf8);
}

class marlEmailTest : public TempHomeTest {
protected:
    void SetUp() override {
        marlInstallation::getInstance().setSettingsPath(text(m_home.path("ToviSalon.ini")));
    }
    // The installation object is shared by the whole process, so the path is reset here and does
    // not keep pointing into this test's folder.
    void TearDown() override { marlInstallation::getInstance().setSettingsPath(marlString()); }

    // Must run before port() is used, as the port comes from the running server. The return type
    // has to stay void, because gtest's ASSERT macros leave the function with a plain return.
    void startServer(SmtpTestServer::Mode mode, const std::string& cert = "", const std::string& key = "") {
        const std::string folder = m_home.path("smtp");
        ASSERT_TRUE(TempHome::makeFolders(folder));
        ASSERT_TRUE(m_server.start(folder, mode, "clerk", "s3cret", cert, key)) << m_server.failure();
    }
    marlString port() const { return marlString::fromInt(m_server.port()); }
    std::string writeFile(const std::string& name, const std::string& bytes) {
        const std::string path = m_home.path(name);
        EXPECT_TRUE(TempHome::writeFile(path, bytes));
        return path;
    }

    SmtpTestServer m_server;
};

TEST_F(marlEmailTest, StartsInSmtpModeOnPort25WithoutTlsAndSwitchesToTheMailClient) {
    marlEmail mail;
    EXPECT_EQ(mail.getSmtpMode(), 1);
    EXPECT_EQ(mail.getUseTls(), 0);
    EXPECT_EQ(mail.getSmtpPort().str(), L"25");
    EXPECT_TRUE(mail.getErrorText().isEmpty());
    // Adding a path does not check the file; a missing one is reported only when the message is
    // sent.
    EXPECT_TRUE(mail.addAttachment(L"/any/path"));

    // The first argument selects the mail program, the reverse of what getSmtpMode reports:
    // passing 1 here gives mode 0 there.
    mail.setSmtpAccount(1, 1, L"a@b.c", L"host", L"587", L"u", L"p", L"profile");
    EXPECT_EQ(mail.getSmtpMode(), 0);
    EXPECT_EQ(mail.getUseTls(), 1);
    mail.setSmtpAccount(0, 0, L"a@b.c", L"host", L"587", L"u", L"p", L"profile");
    EXPECT_EQ(mail.getSmtpMode(), 1);
}

TEST_F(marlEmailTest, SmtpSendCarriesTextAndOnlyTheFirstAttachment) {
    startServer(SmtpTestServer::Mode::Plain);
    const std::string first = writeFile("receipt-1001.txt", "Total 12.50\n");
    const std::string second = writeFile("second.txt", "never sent");

    marlEmail mail;
    mail.setSmtpAccount(0, 0, L"Caf\u00e9 Tovi <shop@example.com>", L"127.0.0.1", port(), L"", L"", L"");
    // The blanks around the path must be trimmed, or the file would not be found.
    mail.addAttachment(text("  " + first + " "));
    mail.addAttachment(text(second));
    ASSERT_TRUE(mail.send(L"jane@example.com", L"Re\u00e7u 1001", L"Merci, K\u00e4the!\r\nA bient\u00f4t."))
        << marlString(mail.getErrorText()).toUtf8();

    const auto messages = m_server.messages();
    ASSERT_EQ(messages.size(), 1u);
    const auto& got = messages[0];
    EXPECT_EQ(got["rcpt"], "jane@example.com");
    // The envelope sender is the bare address taken out of the brackets, while the From header
    // keeps the display name with it.
    EXPECT_EQ(got["mail_from"], "shop@example.com");
    EXPECT_EQ(got["h_from"], "Caf\u00e9 Tovi <shop@example.com>");
    EXPECT_EQ(got["h_subject"], "Re\u00e7u 1001");
    EXPECT_NE(got["body"].find("Merci, K\u00e4the!"), std::string::npos) << got["body"];
    EXPECT_EQ(got["attachments"], "1");
    EXPECT_EQ(got["att0_name"], "receipt-1001.txt");
    EXPECT_EQ(got["att0_type"], "text/plain");
    EXPECT_EQ(got["att0_data"], "Total 12.50\n");

    // A path of blanks is no attachment at all.
    marlEmail blanks;
    blanks.setSmtpAccount(0, 0, L"shop@example.com", L"127.0.0.1", port(), L"", L"", L"");
    blanks.addAttachment(L"   ");
    ASSERT_TRUE(blanks.send(L"jane@example.com", L"No file", L"Body"));
    ASSERT_EQ(m_server.messages().size(), 2u);
    EXPECT_EQ(m_server.messages()[1]["attachments"], "0");

    // Copies: the copy is a header, the blind copy only an envelope recipient.
    marlString error;
    ASSERT_TRUE(sendSmtpMail(error, 0, L"shop@example.com", L"127.0.0.1", port(), L"", L"",
                             L"jane@example.com", L"boss@example.com", L"audit@example.com", L"Copies",
                             L"Body", L""));
    // The server keeps messages in order of arrival across the whole test, and this is the third
    // one sent.
    const auto copies = m_server.messages().at(2);
    EXPECT_EQ(copies["rcpt"], "jane@example.com\nboss@example.com\naudit@example.com");
    EXPECT_EQ(copies["h_cc"], "boss@example.com");
    EXPECT_EQ(copies["h_bcc"], "");
}

TEST_F(marlEmailTest, FailuresLeaveTheirTextAndASuccessKeepsAnOlderOne) {
    startServer(SmtpTestServer::Mode::Plain);
    marlEmail mail;
    mail.setSmtpAccount(0, 0, L"shop@example.com", L"127.0.0.1", marlString::fromInt(unusedPort()), L"", L"",
                        L"");
    EXPECT_FALSE(mail.send(L"jane@example.com", L"Hello", L"Body"));
    // Kept for the comparison after the next send, which succeeds on the same object.
    const std::wstring unreachable = mail.getErrorText().str();
    EXPECT_EQ(unreachable.rfind(kSendFailed, 0), 0u);
    EXPECT_GT(unreachable.size(), kSendFailed.size()) << "the reason follows the first line";

    mail.setSmtpAccount(0, 0, L"shop@example.com", L"127.0.0.1", port(), L"", L"", L"");
    ASSERT_TRUE(mail.send(L"jane@example.com", L"Hello", L"Body"));
    // A successful send does not clear the older error text, so callers must go by the return
    // value and not by an empty text.
    EXPECT_EQ(mail.getErrorText().str(), unreachable);

    // One failing send: the account and message that cause it, the fixed line its error must start
    // with, and a piece of the reason that must appear in it.
    struct Case {
        const char* what;
        int useTls;
        const wchar_t* user;
        const wchar_t* recipient;
        const wchar_t* subject;
        std::string attachment;
        std::wstring prefix;
        std::wstring reason;
    };
    // A user name without TLS is refused so that the password never travels unencrypted. Line
    // breaks in the subject or recipient are refused because they would start a new header line,
    // such as the Bcc in these rows.
    const Case cases[] = {
        {"missing attachment", 0, L"", L"jane@example.com", L"Hi", m_home.path("gone.pdf"), kAttachmentFailed,
         L"gone.pdf"},
        {"login in the clear", 0, L"clerk", L"jane@example.com", L"Hi", "", kSendFailed,
         L"encrypted connection"},
        {"subject with a line break", 0, L"", L"jane@example.com", L"Hi\r\nBcc: x@example.com", "",
         kSendFailed, L"subject"},
        {"recipient with a line break", 0, L"", L"jane@example.com\nBcc: x@example.com", L"Hi", "",
         kSendFailed, L"recipient"},
    };
    for (const Case& c : cases) {
        // A new object for each case, so an error text left by an earlier one cannot satisfy the
        // checks.
        marlEmail failing;
        failing.setSmtpAccount(0, c.useTls, L"shop@example.com", L"127.0.0.1", port(), c.user, L"s3cret",
                               L"");
        if (!c.attachment.empty())
            failing.addAttachment(text(c.attachment));
        EXPECT_FALSE(failing.send(c.recipient, c.subject, L"Body")) << c.what;
        const std::wstring error = failing.getErrorText().str();
        EXPECT_EQ(error.rfind(c.prefix, 0), 0u) << c.what;
        EXPECT_NE(error.find(c.reason), std::wstring::npos) << c.what << ": " << marlString(error).toUtf8();
        // The password is part of each account here and must not leak into a text that may be
        // shown to the user.
        EXPECT_EQ(error.find(L"s3cret"), std::wstring::npos) << c.what;
    }
    // The single message is the successful one sent before the loop.
    EXPECT_EQ(m_server.messages().size(), 1u) << "none of the refused messages reached the server";
    EXPECT_TRUE(m_server.logins().empty());
}

TEST_F(marlEmailTest, TlsAccountLogsInOverStartTlsTrustingTheInstallationCaFile) {
    std::string cert, key;
    ASSERT_TRUE(testsupport::makeSelfSignedCertificate(m_home.root(), cert, key));
    startServer(SmtpTestServer::Mode::StartTls, cert, key);
    // The certificate signs itself, so it can only be verified if it is also given as the CA file.
    ASSERT_TRUE(marlInstallation::getInstance().setValue(L"SmtpCaFile", text(cert)));

    marlEmail mail;
    mail.setSmtpAccount(0, 1, L"shop@example.com", L"127.0.0.1", port(), L"clerk", L"s3cret", L"");
    ASSERT_TRUE(mail.send(L"jane@example.com", L"Secure", L"Body")) << mail.getErrorText().toUtf8();
    const auto logins = m_server.logins();
    ASSERT_EQ(logins.size(), 1u);
    EXPECT_EQ(logins[0]["tls"], "1");
    EXPECT_EQ(logins[0]["ok"], "1");
    ASSERT_EQ(m_server.messages().size(), 1u);
    EXPECT_EQ(m_server.messages()[0]["tls"], "1");

    // Without the CA file the server's certificate is not trusted and nothing is sent.
    ASSERT_TRUE(marlInstallation::getInstance().setValue(L"SmtpCaFile", marlString()));
    EXPECT_FALSE(mail.send(L"jane@example.com", L"Secure", L"Body"));
    EXPECT_EQ(mail.getErrorText().str().rfind(kSendFailed, 0), 0u);
    // The count is still 1: the connection was dropped at the certificate check, before the user
    // name and password were sent.
    EXPECT_EQ(m_server.logins().size(), 1u);
}

// The mail client is the real xdg-email; $MAILER points it at a script that records the link.
class marlEmailClientTest : public marlEmailTest {
protected:
    void SetUp() override {
        marlEmailTest::SetUp();
        m_uriFile = m_home.path("uri.txt");
        // The script writes its first argument, the mailto link, to a file without a final
        // newline, so handed() returns exactly what was passed.
        const std::string recorder =
            writeFile("mailer.sh", "#!/bin/sh\nprintf '%s' \"$1\" > '" + m_uriFile + "'\n");
        // The script is started as a program, so it needs the execute bit.
        chmod(recorder.c_str(), 0700);
        setenv("MAILER", recorder.c_str(), 1);
    }
    void TearDown() override {
        unsetenv("MAILER");
        marlEmailTest::TearDown();
    }
    // The link is percent-encoded, so it is decoded as a whole and the tests can search for plain
    // text, accents included.
    std::string handed() const { return percentDecode(TempHome::readFile(m_uriFile)); }

    std::string m_uriFile;
    BoxRecorder m_boxes;
};

TEST_F(marlEmailClientTest, HandsTheMessageWithTheFirstAttachmentToTheMailProgram) {
    const std::string first = writeFile("quote.pdf", "%PDF");
    const std::string second = writeFile("other.pdf", "%PDF");
    marlEmail mail;
    mail.setSmtpAccount(1, 0, L"", L"", L"", L"", L"", L"Front desk");
    mail.addAttachment(text(first));
    mail.addAttachment(text(second));
    ASSERT_TRUE(mail.send(L"jane@example.com", L"Quote \u00e9t\u00e9", L"See attached"));
    const std::string uri = handed();
    EXPECT_NE(uri.find("to=jane@example.com"), std::string::npos) << uri;
    EXPECT_NE(uri.find("subject=Quote \u00e9t\u00e9"), std::string::npos) << uri;
    EXPECT_NE(uri.find("body=See attached"), std::string::npos) << uri;
    EXPECT_NE(uri.find("attach=" + first), std::string::npos) << uri;
    // As with SMTP, only the first attachment is passed on, and the second must leave no trace in
    // the link.
    EXPECT_EQ(uri.find("other.pdf"), std::string::npos) << uri;
    EXPECT_TRUE(m_boxes.boxes.empty());

    EXPECT_FALSE(mail.sendMapi({}, L"s", L"b"));
    EXPECT_TRUE(m_boxes.boxes.empty()) << "an empty recipient list shows nothing";
}

TEST_F(marlEmailClientTest, MailProgramFailuresAreShownAsErrorBoxes) {
    marlEmail mail;
    mail.setSmtpAccount(1, 0, L"", L"", L"", L"", L"", L"Front desk");
    // The path is accepted here, and the missing file shows up as an error box when the message is
    // sent.
    mail.addAttachment(text(m_home.path("gone.pdf")));
    EXPECT_FALSE(mail.send(L"jane@example.com", L"s", L"b"));
    ASSERT_EQ(m_boxes.boxes.size(), 1u);
    EXPECT_EQ(m_boxes.boxes[0].kind, marlMessageKind::Error);
    EXPECT_EQ(m_boxes.boxes[0].title, L"Profile Used: Front desk");
    EXPECT_EQ(m_boxes.boxes[0].text, L"The specified attachment was not found.");

    const std::string noPrograms = m_home.path("no-programs");
    ASSERT_TRUE(TempHome::makeFolders(noPrograms));
    // The old value is copied into a string because the pointer from getenv may no longer be valid
    // once setenv changes the variable.
    const std::string savedPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    // With PATH pointing to an empty folder no mail program can be found, which brings up the
    // second kind of box.
    setenv("PATH", noPrograms.c_str(), 1);
    const bool handed = mail.send(L"jane@example.com", L"s", L"b");
    // PATH is restored before the result is checked, so a failing assertion cannot leave later
    // tests without their programs.
    setenv("PATH", savedPath.c_str(), 1);
    EXPECT_FALSE(handed);
    ASSERT_EQ(m_boxes.boxes.size(), 2u);
    EXPECT_EQ(m_boxes.boxes[1].title, L"MAPI Library");
    EXPECT_EQ(m_boxes.boxes[1].text, L"Unable to load MAPI dll");
    EXPECT_TRUE(mail.getErrorText().isEmpty()) << "mail-program failures do not touch the SMTP error text";
}

} // namespace
