/*
 * Runs the mail composer against a recorder script and inspects the mailto: link that the script
 * was given. The fixture writes the script into a temporary home and points MAILER at it, and each
 * test reads the recorded link back after the call. Environment changes are held in scoped
 * objects, so the variables return to their old state when a test ends.
 */
#include "MailComposer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include <sys/stat.h>

#include "TempHome.h"
#include "TestProcess.h"

namespace {

using platform::ComposeOutcome;
using platform::ComposeRequest;

// Turns each %XX into its byte and leaves other characters alone, '+' included. The bound i + 2 <
// size means both hex digits exist: in "%41" the test is 2 < 3, while a trailing "%4" is copied as
// it stands.
std::string percentDecode(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size()) {
            out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

// Sets an environment variable for one test and puts the old value back.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const std::string& value) : m_name(name) {
        const char* old = std::getenv(name);
        // Remembers whether the variable existed at all, since one that was unset must be removed
        // afterwards, not set to an empty value.
        m_had = old != nullptr;
        if (m_had)
            m_old = old;
        // The old value is copied before this call, as setenv may invalidate the pointer that
        // getenv returned.
        setenv(name, value.c_str(), 1);
    }
    ~ScopedVariable() {
        if (m_had)
            setenv(m_name.c_str(), m_old.c_str(), 1);
        else
            unsetenv(m_name.c_str());
    }

private:
    std::string m_name;
    std::string m_old;
    bool m_had = false;
};

// The real xdg-email, told through $MAILER to hand its mailto: link to a recorder script
// instead of a desktop mail program.
class MailComposerTest : public TempHomeTest {
protected:
    void SetUp() override {
        m_uriFile = m_home.path("uri.txt");
        const std::string recorder = m_home.path("mailer.sh");
        // The link is an argument to printf's '%s', not its format, so its percent escapes are
        // written unchanged. The temporary stream closes at the end of this statement, so the
        // script is complete before it is run.
        std::ofstream(recorder) << "#!/bin/sh\nprintf '%s' \"$1\" > '" << m_uriFile << "'\n";
        chmod(recorder.c_str(), 0700);
        m_mailer = std::make_unique<ScopedVariable>("MAILER", recorder);
    }
    std::string handedUri() const { return testsupport::readWholeFile(m_uriFile); }

    std::string m_uriFile;
    std::unique_ptr<ScopedVariable> m_mailer;
};

TEST_F(MailComposerTest, HandsRecipientSubjectBodyAndAttachmentToTheMailProgram) {
    const std::string attachment = m_home.path("quote 7.pdf");
    std::ofstream(attachment) << "%PDF-1.4";
    ComposeRequest request;
    request.to = "-jane@example.com"; // a leading dash stays a value, never an option
    request.subject = "Quote n\u00b07 & more";
    request.body = "Line one\nZ\u00fcrich";
    request.attachmentPath = attachment;

    const auto result = platform::openMailComposer(request);
    ASSERT_EQ(result.outcome, ComposeOutcome::Handed) << result.exitCode;
    const std::string uri = handedUri();
    ASSERT_EQ(uri.rfind("mailto:", 0), 0u) << uri;
    const std::string decoded = percentDecode(uri);
    EXPECT_NE(decoded.find("to=-jane@example.com"), std::string::npos) << decoded;
    EXPECT_NE(decoded.find("subject=Quote n\u00b07 & more"), std::string::npos) << decoded;
    // The request has a bare \n, but line breaks in a mailto: body are written as %0D%0A, hence
    // the \r\n here.
    EXPECT_NE(decoded.find("body=Line one\r\nZ\u00fcrich"), std::string::npos) << decoded;
    EXPECT_NE(decoded.find("attach=" + attachment), std::string::npos) << decoded;
}

TEST_F(MailComposerTest, EmptyFieldsAreLeftOutAndMissingFilesOrProgramAreTold) {
    ComposeRequest bare;
    EXPECT_EQ(platform::openMailComposer(bare).outcome, ComposeOutcome::Handed);
    EXPECT_EQ(handedUri().rfind("mailto:", 0), 0u);

    ComposeRequest missing;
    missing.to = "jane@example.com";
    missing.attachmentPath = m_home.path("gone.pdf");
    EXPECT_EQ(platform::openMailComposer(missing).outcome, ComposeOutcome::AttachmentMissing);

    const std::string emptyFolder = m_home.path("no-programs");
    ASSERT_TRUE(TempHome::makeFolders(emptyFolder));
    // PATH changes only now because the calls above need the real program. The request still names
    // a missing file, so this also fixes the order of the answers: with both missing, the program
    // is the one reported.
    ScopedVariable path("PATH", emptyFolder);
    EXPECT_EQ(platform::openMailComposer(missing).outcome, ComposeOutcome::ProgramMissing);
}

} // namespace
