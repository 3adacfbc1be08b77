// The marketing campaign over customers who may and may not be mailed: who is listed, who gets the
// e-mail (one account, one message each, over STARTTLS), who the text message, and a list longer
// than one page of the grid mailed whole, once each, in list order.
#include "App_MarketingDialog.h"
#include "EmailSettings.h"
#include "SaleFixture.h"
#include "SetupStartup.h"
#include "ShellStartupSteps.h"
#include "SmtpTestServer.h"
#include "TestProcess.h"
#include "UserRights.h"
#include "marlApplication.h"
#include "marlInstallation.h"
#include "marlTextDialogs.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

using platform::MessageBoxAnswer;
using testsupport::SmtpTestServer;

// Runs the campaign dialog over customers inserted by SQL and checks both the counts it returns
// and the messages a local SMTP server received. SetUp leaves the mail hooks installed, the
// customers already there out of marketing, and one SMS carrier, k1, that a text message can go
// through. Answers to prompts are queued on the driver before the call that opens the prompt,
// because that call does not return until the prompt is closed. A test that expects mail has to
// call startServer first, since that stores the account settings and the certificate path.
class MarketingTest : public SaleTest {
protected:
    void SetUp() override {
        SaleTest::SetUp();
        // The set-up library hands the shell its mail and text messages, as at start-up.
        static bool installed = false;
        // SetUp runs for each test, but the function static survives from one fixture object to
        // the next, so the library is installed and the start-up steps run once per process.
        if (!installed) {
            installSetupLibrary();
            runStartupSteps();
            installed = true;
        }
        // The fixture's own customer has opted out; these are the campaign's.
        execute("UPDATE Customer SET IncludeInMarketing = 'N'");
        execute(
            "INSERT INTO SMSCarrier (marluid, CarrierName, Prefix, EmailDomain, isActive, locationid) VALUES "
            "('k1','Tel','','sms.example.com','Y','1')");
    }
    void TearDown() override {
        // The installation object is shared by the whole process, so the path set by startServer
        // would otherwise carry over into the next test.
        marlInstallation::getInstance().setValue(L"SmtpCaFile", marlString());
        SaleTest::TearDown();
    }
    // The order matters: the server needs the certificate to start, and the profile needs the port
    // of the running server. The assertions in here leave only this function, so callers wrap it
    // in ASSERT_NO_FATAL_FAILURE to stop as well.
    void startServer() {
        std::string cert;
        std::string key;
        ASSERT_TRUE(testsupport::makeSelfSignedCertificate(m_home.root(), cert, key));
        const std::string folder = m_home.path("smtp");
        ASSERT_TRUE(TempHome::makeFolders(folder));
        ASSERT_TRUE(server.start(folder, SmtpTestServer::Mode::StartTls, "clerk", "s3cret", cert, key))
            << server.failure();
        // The certificate is self-signed, so no usual authority vouches for it; the client is
        // given that same file as its CA.
        ASSERT_TRUE(marlInstallation::getInstance().setValue(L"SmtpCaFile", marlString::fromUtf8(cert)));
        EmailProfile profile;
        profile.fromEmail = L"salon@example.com";
        profile.serverHost = L"127.0.0.1";
        profile.portNo = marlString::fromInt(server.port());
        profile.emailAddress = L"clerk";
        marlString password = L"s3cret";
        profile.storedPassword = encryptText(password);
        profile.useSsl = L'Y';
        ASSERT_EQ(SaveEmailSettings(profile), 1);
    }
    // showModal blocks until the dialog is closed, so the steps are queued first and run inside
    // its loop. The cancel afterwards lets showModal return when the steps leave the dialog open.
    // A fatal assertion written in the steps leaves only their lambda, so the cancel still runs.
    void run(App_MarketingDialog& dialog, std::function<void()> steps) {
        driver.whenIdle([&dialog, steps] {
            steps();
            if (!dialog.isClosed())
                dialog.onCancel();
        });
        dialog.showModal(&frame);
    }
    // Answers the next message prompt with the text; null cancels it.
    void answerNote(const wchar_t* text) {
        driver.whenIdle([this, text] {
            auto* ask = dynamic_cast<marlGetNoteDialog*>(driver.activeWindow());
            // The cast gives null when some other window is in front, which fails here instead of
            // typing into the wrong dialog.
            ASSERT_NE(ask, nullptr);
            if (text == nullptr) {
                driver.closeWindow(ask);
                return;
            }
            ask->area.setText(text);
            driver.click(&ask->getOkButton());
        });
    }
    // Queues the answer to the prompt that sendSms opens. There is no cancel case: an empty text
    // is still confirmed with OK.
    void answerText(const wchar_t* text) {
        driver.whenIdle([this, text] {
            auto* ask = dynamic_cast<marlGetStringDialog*>(driver.activeWindow());
            ASSERT_NE(ask, nullptr);
            ask->field.setText(text);
            driver.click(&ask->getOkButton());
        });
    }
    // Reads the names from the grid's data source by row number, so the result covers the whole
    // list in list order and not just the rows on screen.
    static std::vector<std::string> listed(App_MarketingDialog& dialog) {
        std::vector<std::string> names;
        for (int64_t row = 0; row < dialog.grid.sourceGetRowCount(); ++row) {
            marlString name;
            dialog.grid.getValueByColumnName(row, L"Name", name);
            names.push_back(narrow(name));
        }
        return names;
    }
    // Collects the envelope recipient of each message, in the order the server returns them. Text
    // messages appear here too, as mail to the carrier's domain.
    std::vector<std::string> recipients() const {
        std::vector<std::string> out;
        for (const auto& message : server.messages())
            out.push_back(message["rcpt"]);
        return out;
    }
    SmtpTestServer server;
};

TEST_F(MarketingTest, AddressesWithoutAnAtOrWithSeparatorsAreNeverMailed) {
    // An address needs an @ and may hold no comma, semicolon, space, tab or line break. The line
    // break case matters because SMTP commands end at one: the rest of that string would be read
    // as a second RCPT TO.
    struct Case {
        const wchar_t* address;
        bool mailable;
    } cases[] = {
        {L"ann@example.com", true},
        {L"555-1234", false},
        {L"", false},
        {L"a@example.com, b@example.com", false},
        {L"a@example.com;b@x.org", false},
        {L"a@example.com\r\nRCPT TO:<evil@x.org>", false},
        {L"a b@example.com", false},
        {L"a@example.com\t", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(App_MarketingDialog::isMailableAddress(c.address), c.mailable)
            << narrow(marlString(c.address));
}

TEST_F(MarketingTest, TheListFiltersBoundValuesAndMailsOnlyUsableAddresses) {
    // Ann can get both kinds of message and Bob only e-mail. Cy has no marketing flag and neither
    // a usable address nor a usable number. Di has good contact data but has opted out, and Ed has
    // two addresses in one field.
    execute("INSERT INTO Customer (marluid, Name, FirstName, LastName, AddressLine2, Email, SMSNumber, "
            "SMSCarrierID, "
            "IncludeInMarketing, isActive, locationid) VALUES "
            "('c1','Ann Smith','Ann','Smith','Austin TX','ann@example.com','5551234','k1','Y','Y','1'),"
            "('c2','Bob O''Brien','Bob','O''Brien','Reno NV','bob@example.com','','','Y','Y','1'),"
            "('c3','Cy 50%','Cy','Smithers','','555-1234','555 1234;x','k1',NULL,'Y','1'),"
            "('c4','Di a_b','Di','Jones','','di@example.com','5559999','k1','N','Y','1'),"
            "('c5','Ed axb','Ed','Jones','','ed@example.com, eve@example.com','','','Y','Y','1')");
    App_MarketingDialog dialog;
    run(dialog, [&] {
        // A NULL flag counts as included, so Cy is listed; only Di's explicit 'N' keeps a customer
        // out.
        EXPECT_EQ(listed(dialog), (std::vector<std::string>{"Ann Smith", "Bob O'Brien", "Cy 50%", "Ed axb"}));
        // Each case sets all three fields, so nothing is left over from the one before. Blanks
        // filter nothing, and "smi" finds Smith and Smithers whatever the case. "a_b" must find
        // nobody: as a wildcard the underscore would match "Ed axb", and the real "a_b" is Di, who
        // has opted out. The last case empties the fields, so the sends below run over all four
        // customers.
        struct Filter {
            const wchar_t* first;
            const wchar_t* last;
            const wchar_t* name;
            std::vector<std::string> rows;
        } filters[] = {
            {L"", L"smi", L"", {"Ann Smith", "Cy 50%"}},
            {L"   ", L"  ", L" ", {"Ann Smith", "Bob O'Brien", "Cy 50%", "Ed axb"}},
            {L"", L"O'Brien", L"", {"Bob O'Brien"}},
            {L"", L"", L"50%", {"Cy 50%"}},
            {L"", L"", L"a_b", {}},
            {L"", L"", L"x' OR '1'='1", {}},
            {L"", L"", L"", {"Ann Smith", "Bob O'Brien", "Cy 50%", "Ed axb"}},
        };
        for (const Filter& f : filters) {
            dialog.firstNameField.setText(f.first);
            dialog.lastNameField.setText(f.last);
            dialog.customerNameField.setText(f.name);
            driver.click(&dialog.filterButton);
            EXPECT_EQ(listed(dialog), f.rows) << narrow(marlString(f.last)) << narrow(marlString(f.name));
        }
        // Without the account file nothing is sent.
        answerNote(L"Spring sale");
        // The note is confirmed here, so the zero comes from the missing account and not from a
        // cancelled prompt.
        EXPECT_EQ(dialog.sendEmail(), 0);
        ASSERT_NO_FATAL_FAILURE(startServer());
        answerNote(nullptr);
        // The account is now in place, so this zero comes from the cancelled note alone.
        EXPECT_EQ(dialog.sendEmail(), 0);
        answerNote(L"Spring sale");
        // Two of the four listed: Ann and Bob. Cy's address has no @ and Ed's holds a comma.
        EXPECT_EQ(dialog.sendEmail(), 2);
        // A text message to each listed customer's phone; Cy's number holds more than digits.
        answerText(L"");
        EXPECT_EQ(dialog.sendSms(), 0);
        driver.answerNextMessageBox(MessageBoxAnswer::Ok); // "Message Sent"
        answerText(L"Sale today");
        // Only Ann counts: Bob and Ed have no number, and Cy's "555 1234;x" is refused although
        // his carrier is valid.
        EXPECT_EQ(dialog.sendSms(), 1);
        // An empty list says so.
        dialog.customerNameField.setText(L"nobody");
        dialog.applyFilter();
        // Only the message box gets an answer. No note is queued, because an empty list is
        // expected to be reported before any text is asked for.
        driver.answerNextMessageBox(MessageBoxAnswer::Ok);
        EXPECT_EQ(dialog.sendEmail(), 0);
        EXPECT_EQ(driver.lastPrompt()->text, L"There are no customers to email");
        driver.answerNextMessageBox(MessageBoxAnswer::Ok);
        EXPECT_EQ(dialog.sendSms(), 0);
        EXPECT_EQ(driver.lastPrompt()->text, L"There are no customers to send SMS to");
    });
    const auto messages = server.messages();
    // These three are all the mail of the whole test, so the attempts that returned zero left
    // nothing on the server.
    EXPECT_EQ(recipients(),
              (std::vector<std::string>{"ann@example.com", "bob@example.com", "5551234@sms.example.com"}));
    ASSERT_EQ(messages.size(), 3u);
    // Indexes 0 and 1 are the e-mails to Ann and Bob; index 2 is the text message, which has no
    // subject or body check here.
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(messages[i]["h_subject"], narrow(marlString(L"Tovi Software")));
        // Compares only the first 11 characters, the length of "Spring sale", so anything the
        // mailer puts after the note does not matter.
        EXPECT_EQ(messages[i]["body"].substr(0, 11), "Spring sale");
        EXPECT_EQ(messages[i]["tls"], "1") << "credentials only over TLS";
    }
    for (const auto& login : server.logins())
        EXPECT_EQ(login["tls"], "1") << "credentials only over TLS";
}

TEST_F(MarketingTest, EveryRowOfAListOfThreePagesIsMailedOnceInOrder) {
    std::string values;
    std::vector<std::string> expected;
    for (int i = 0; i < 130; ++i) {
        char name[16];
        // Three digits with leading zeros make name order equal number order: C009 comes before
        // C010, whereas C10 would sort before C9.
        std::snprintf(name, sizeof name, "C%03d", i);
        values += std::string(values.empty() ? "" : ",") + "('u" + name + "','" + name + "','F','L','" +
                  name + "@example.com','Y','Y','1')";
        expected.push_back(std::string(name) + "@example.com");
    }
    execute("INSERT INTO Customer (marluid, Name, FirstName, LastName, Email, IncludeInMarketing, isActive, "
            "locationid) VALUES " +
            values);
    ASSERT_NO_FATAL_FAILURE(startServer());
    App_MarketingDialog dialog;
    run(dialog, [&] {
        // The row count is that of the whole list, not of the page loaded so far.
        EXPECT_EQ(dialog.grid.sourceGetRowCount(), 130);
        answerNote(L"Once each");
        EXPECT_EQ(dialog.sendEmail(), 130);
    });
    // Comparing whole vectors catches a skipped row, a repeated one at a page boundary and a
    // changed order alike.
    EXPECT_EQ(recipients(), expected);
}

TEST_F(MarketingTest, OpeningAsksForTheMarketingRight) {
    // The fixture's employee becomes the current user, and the rights are invalidated so that they
    // are looked up again for that user. The box is answered in advance because open shows it
    // before returning.
    marlApplication::getInstance().setLoggedInUser(marlString::fromUtf8(employeeId), L"grace");
    invalidateUserRights();
    driver.answerNextMessageBox(MessageBoxAnswer::Ok);
    App_MarketingDialog::open(frame);
    ASSERT_NE(driver.lastPrompt(), nullptr);
    EXPECT_EQ(driver.lastPrompt()->text, kUnauthorizedText);
    EXPECT_EQ(driver.lastPrompt()->caption, kUnauthorizedTitle);
}

} // namespace
