// The send-e-mail dialog and text messages against a real SMTP server, and the carrier dialog.
#include "App_SMSCarrierSetupDialog.h"
#include "EmailSettings.h"
#include "ImportFixture.h"
#include "SendEmailDialog.h"
#include "SetupFixture.h"
#include "SmsCarrierComboBox.h"
#include "SmsMessages.h"
#include "SmtpTestServer.h"
#include "TestProcess.h"
#include "marlApplication.h"
#include "marlComboBox.h"
#include "marlIncrementalSearchDialog.h"
#include "marlInstallation.h"
#include "marlMultipleInputDialog.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using platform::MessageBoxAnswer;
using testsupport::SmtpTestServer;

// Drives the send-e-mail dialog, text messages and the carrier dialog through their controls, and
// checks what a local SMTP server received. The fixture plants four carriers, replaces the file
// chooser with a hook, and starts a server whose port goes into the saved mail account that the
// sending code then loads. Actions for a window that is about to open are queued on the driver
// before the click that opens it. Server, chooser and account belong to one test, while the
// certificate setting lives in a singleton and is cleared in TearDown.
class MessagingDialogsTest : public SetupTest {
protected:
    void SetUp() override {
        SetupTest::SetUp();
        // The application keeps a pointer to this fixture's chooser, so TearDown takes the hook
        // away before the member is destroyed.
        marlApplication::getInstance().setOpenFileDialogHook(&chooser);
        // Each carrier stands for one case: k1 has a prefix, k2 is inactive, k3 has no prefix, and
        // k4 has a domain that carries a line break and a second SMTP command.
        execute(
            "INSERT INTO SMSCarrier (marluid, CarrierName, Prefix, EmailDomain, isActive, locationid) VALUES "
            "('k1','Tel','1','sms.example.test','Y','1'),('k2','Gone','','gone.example.test','N','1'),"
            "('k3','Bare','','bare.example.test','Y','1'),"
            "('k4','Hostile','','sms.example.test>\r\nRCPT TO:<x@y.example.test','Y','1')");
    }
    void TearDown() override {
        marlApplication::getInstance().setOpenFileDialogHook(nullptr);
        // The setting sits in a singleton and would otherwise point the next test at a certificate
        // in this test's home folder.
        marlInstallation::getInstance().setValue(L"SmtpCaFile", marlString());
        SetupTest::TearDown();
    }
    // The account on a server of that mode; a login only when tls is on or login is forced.
    void startServer(SmtpTestServer::Mode mode, bool tls, bool login) {
        // A test may start several servers, so each gets a folder of its own (smtp1, smtp2 and so
        // on) and does not meet the files of the one before.
        const std::string folder = m_home.path("smtp" + std::to_string(++servers));
        ASSERT_TRUE(TempHome::makeFolders(folder));
        std::string cert;
        std::string key;
        // A plain server needs no certificate, so cert and key stay empty for it. In the other
        // modes the self-signed certificate is also named as the CA file, since no public
        // authority vouches for it.
        if (mode != SmtpTestServer::Mode::Plain) {
            ASSERT_TRUE(testsupport::makeSelfSignedCertificate(m_home.root(), cert, key));
            ASSERT_TRUE(marlInstallation::getInstance().setValue(L"SmtpCaFile", marlString::fromUtf8(cert)));
        }
        ASSERT_TRUE(server.start(folder, mode, "clerk", "s3cret", cert, key)) << server.failure();
        EmailProfile profile;
        profile.fromEmail = L"shop@example.test";
        profile.serverHost = L"127.0.0.1";
        // The port is known only once the server runs, so the profile has to be filled and saved
        // after start().
        profile.portNo = marlString::fromInt(server.port());
        if (login) {
            profile.emailAddress = L"clerk";
            marlString password = L"s3cret";
            profile.storedPassword = encryptText(password);
        }
        profile.useSsl = tls ? L'Y' : L'N';
        ASSERT_EQ(SaveEmailSettings(profile), 1);
    }
    void addCustomer(const std::string& uid, const std::string& number, const std::string& carrier,
                     const std::string& email = "") {
        // The uid doubles as the customer's name. The values are joined straight into the
        // statement, so a single quote in one of them would break it.
        execute("INSERT INTO Customer (marluid, Name, SMSNumber, SMSCarrierID, Email, isActive, locationid) "
                "VALUES ('" +
                uid + "','" + uid + "','" + number + "','" + carrier + "','" + email + "','Y','1')");
    }
    // Fills the send dialog, presses Send Email and answers one box; that box as "caption\ntext".
    std::wstring send(SendEmailDialog& dialog, const std::wstring& address, const std::wstring& subject,
                      const std::wstring& body) {
        std::wstring shown;
        run(dialog, [&] {
            dialog.addressField.setText(marlString(address));
            dialog.subjectField.setText(marlString(subject));
            dialog.messageArea.setText(marlString(body));
            // The answer has to be waiting before the click, because the box opens while the click
            // is still being handled.
            driver.answerNextMessageBox(MessageBoxAnswer::Ok);
            driver.click(&dialog.sendButton);
            shown = driver.lastPrompt()->caption + L"\n" + driver.lastPrompt()->text;
            // A refused message leaves the dialog open with result other than 1, so it is
            // cancelled here to let run() finish. After a successful send the dialog has closed by
            // itself and must not be clicked again.
            if (dialog.result != 1)
                driver.click(&dialog.cancelButton);
        });
        return shown;
    }
    SmtpTestServer server;
    ChosenImportFile chooser;
    int servers = 0;
};

TEST_F(MessagingDialogsTest, TheSendDialogSendsTheTrimmedAddressSubjectBodyAndAttachment) {
    startServer(SmtpTestServer::Mode::StartTls, true, true);
    const std::string attachment = m_home.path("note.txt");
    // The bytes 0x01 and 0xff are not printable text, so the attachment comes back equal only if
    // it travels as binary data.
    ASSERT_TRUE(TempHome::writeFile(attachment, "attached bytes\x01\xff"));
    chooser.path = attachment;
    SendEmailDialog dialog;
    dialog.presetAddress = L"preset@example.test";
    std::wstring shown;
    run(dialog, [&] {
        EXPECT_EQ(dialog.addressField.getText().str(), L"preset@example.test");
        EXPECT_EQ(dialog.attachmentField.isEnabled(), 0);
        // The chooser still holds the path of note.txt here. Its path is cleared afterwards to
        // play a cancelled choice.
        driver.click(&dialog.attachButton);
        // A second choice cancelled keeps the first file.
        chooser.path.clear();
        driver.click(&dialog.attachButton);
        EXPECT_EQ(narrow(dialog.attachmentField.getText()), attachment);
        dialog.addressField.setText(L"  bo@example.test  ");
        dialog.subjectField.setText(L" Your order ");
        // The body starts with a line break on purpose: address and subject lose their outer
        // spaces, but the body must arrive with its leading line still there.
        dialog.messageArea.setText(L"\nline one\nline two");
        driver.answerNextMessageBox(MessageBoxAnswer::Ok);
        driver.click(&dialog.sendButton);
        shown = driver.lastPrompt()->caption + L"\n" + driver.lastPrompt()->text;
    });
    // The box names the trimmed address, so the text shown and the recipient the server saw have
    // to agree.
    EXPECT_EQ(shown, L"Email sent...\nEmail sent to bo@example.test");
    EXPECT_EQ(dialog.result, 1);
    const auto messages = server.messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0]["rcpt"], "bo@example.test");
    EXPECT_EQ(messages[0]["h_subject"], "Your order");
    EXPECT_EQ(messages[0]["tls"], "1");
    EXPECT_NE(messages[0]["body"].find("\nline one\nline two"), std::string::npos) << messages[0]["body"];
    EXPECT_EQ(messages[0]["att0_name"], "note.txt");
    EXPECT_EQ(messages[0]["att0_data"], "attached bytes\x01\xff");
    EXPECT_EQ(server.logins().at(0)["password"], "s3cret");
}

TEST_F(MessagingDialogsTest, TheSendDialogRefusesAndSendsNothing) {
    const std::wstring noAccount = L"\nError retrieving the email profile";
    // The leading line break comes from send(), which joins caption and text. These boxes have an
    // empty caption, so the expected text begins with the separator.
    const struct {
        const char* name;
        int account; // 0 none, 1 STARTTLS with a login, 2 no TLS with a login, 3 no TLS, no login
        std::wstring address, subject, body;
        std::wstring shown;
        size_t sent;
    } cases[] = {
        {"blank address", 1, L"   ", L"s", L"b",
         L"\nPlease enter a email address or select a customer with a valid email address", 0},
        {"blank subject", 1, L"a@example.test", L"  ", L"b", L"\nPlease enter a subject", 0},
        {"blank message", 1, L"a@example.test", L"s", L"   ", L"\nPlease enter a message", 0},
        {"no account", 0, L"a@example.test", L"s", L"b", noAccount, 0},
        {"login without TLS", 2, L"a@example.test", L"s", L"b",
         L"Error sending email\nError sending email, please check your email configuration", 0},
        {"empty lines are a message", 3, L"a@example.test", L"s", L"\n\n",
         L"Email sent...\nEmail sent to a@example.test", 1},
    };
    for (const auto& c : cases) {
        // Each case starts with neither server nor account file. Without the unlink the "no
        // account" case would find the account saved by the case before it.
        server.stop();
        ::unlink(narrow(emailSettingsPath()).c_str());
        // Account 1 gives STARTTLS with a login. Accounts 2 and 3 both use the plain server and
        // differ only in the login: 2 must be refused, while 3 has no password to expose and is
        // sent.
        if (c.account == 1)
            startServer(SmtpTestServer::Mode::StartTls, true, true);
        else if (c.account >= 2)
            startServer(SmtpTestServer::Mode::Plain, false, c.account == 2);
        SendEmailDialog dialog;
        const std::wstring shown = send(dialog, c.address, c.subject, c.body);
        // Only the start is compared, because the text of a failed send goes on with the reason,
        // which is checked separately below for account 2.
        EXPECT_EQ(shown.substr(0, c.shown.size()), c.shown) << c.name << ": " << narrow(marlString(shown));
        EXPECT_EQ(dialog.result, c.sent ? 1 : 0) << c.name;
        // No server was started for this case, so there is nothing to ask it.
        if (c.account == 0)
            continue;
        EXPECT_EQ(server.messages().size(), c.sent) << c.name;
        // This holds for the sent case too, since its account has no login. For account 2 it shows
        // that the password was held back before any login was tried.
        EXPECT_TRUE(server.logins().empty()) << c.name;
        EXPECT_EQ(shown.find(L"s3cret"), std::wstring::npos) << c.name;
        if (c.account == 2) {
            EXPECT_NE(shown.find(L"only sent over an encrypted connection"), std::wstring::npos);
        }
    }
}

TEST_F(MessagingDialogsTest, PickingACustomerTakesItsAddressEvenAnEmptyOne) {
    addCustomer("with", "", "", "ann@example.test");
    addCustomer("without", "", "", "");
    // Queues the choice rather than making it: the lambda runs once the picker is open, so pick()
    // must come before the click on the customer button. The uid is captured by value because
    // pick() has returned by then.
    auto pick = [&](const std::string& uid) {
        driver.whenIdle([this, uid] {
            auto* picker = dynamic_cast<marlIncrementalSearchDialog*>(driver.activeWindow());
            ASSERT_NE(picker, nullptr);
            driver.click(&picker->showAllButton);
            // The row is found by its key and not by position, so the test does not depend on the
            // order in which the picker lists customers.
            for (int64_t row = 0; row < picker->grid.sourceGetRowCount(); ++row) {
                marlString key;
                picker->grid.getValueByColumnName(row, L"marluid", key);
                if (narrow(key) == uid) {
                    picker->grid.setSelectedRow(row);
                    driver.click(&picker->selectButton);
                    return;
                }
            }
            ADD_FAILURE() << "the picker lists no " << uid;
        });
    };
    SendEmailDialog dialog;
    run(dialog, [&] {
        pick("with");
        driver.click(&dialog.customerButton);
        EXPECT_EQ(dialog.addressField.getText().str(), L"ann@example.test");
        pick("without");
        driver.click(&dialog.customerButton);
        EXPECT_TRUE(dialog.addressField.getText().isEmpty());
        driver.answerNextMessageBox(MessageBoxAnswer::Ok);
        dialog.subjectField.setText(L"s");
        dialog.messageArea.setText(L"b");
        driver.click(&dialog.sendButton);
        // The emptied field is then refused as a blank address, so the mix-up cannot end in a sent
        // message.
        EXPECT_EQ(driver.lastPrompt()->text,
                  L"Please enter a email address or select a customer with a valid email address");
        driver.click(&dialog.cancelButton);
    });
}

TEST_F(MessagingDialogsTest, TextMessagesGoOnlyToAPlainNumberAtTheCarriersHost) {
    // One customer per case, named after it. Those whose number is the point of the test use k1,
    // so the prefix 1 is put in front of whatever the number holds.
    addCustomer("typed", "(555) 123-45.67", "k1");
    addCustomer("empty", "", "k1");
    addCustomer("bare", "5550000", "k3");
    addCustomer("deleted", "5550000", "k2");
    addCustomer("none", "5550000", "");
    addCustomer("letters", "555abc", "k1");
    addCustomer("second at", "555@evil.example.test", "k1");
    addCustomer("comma", "555,666", "k1");
    addCustomer("line break", "555\r\n666", "k1");
    addCustomer("hostile domain", "5550000", "k4");
    startServer(SmtpTestServer::Mode::StartTls, true, true);
    const struct {
        const char* customer;
        std::string address;  // as BuildSmsAddress gives it
        std::string received; // the server's recipient; empty when nothing is sent
        std::string error;    // the start of the error text
    } cases[] = {
        {"typed", "1(555) 123-45.67@sms.example.test", "15551234567@sms.example.test", ""},
        {"empty", "1@sms.example.test", "1@sms.example.test", ""},
        {"bare", "5550000@bare.example.test", "5550000@bare.example.test", ""},
        {"deleted", "", "", "Error loading the record of the SMS carrier with ID = k2"},
        {"none", "", "", "There is no carrier setup for the selected customer"},
        {"letters", "1555abc@sms.example.test", "", "The SMS address 1555abc@sms.example.test holds"},
        {"second at", "1555@evil.example.test@sms.example.test", "", "The SMS address"},
        {"comma", "1555,666@sms.example.test", "", "The SMS address"},
        {"line break", "1555\r\n666@sms.example.test", "", "The SMS address"},
        {"hostile domain", "5550000@sms.example.test>\r\nRCPT TO:<x@y.example.test", "", "The SMS address"},
    };
    for (const auto& c : cases) {
        // The server keeps its messages over all cases, so each one is judged by growth: one more
        // if sent, the same number if refused.
        const size_t before = server.messages().size();
        marlString error;
        EXPECT_EQ(narrow(BuildSmsAddress(marlString::fromUtf8(c.customer), error)), c.address) << c.customer;
        // BuildSmsAddress may have left its text here, so it is cleared to make the check below
        // speak of SendSms alone.
        error = marlString();
        // Only a sent message is expected to show a box in this loop. The refusals come back
        // through the error argument.
        if (!c.received.empty())
            driver.answerNextMessageBox(MessageBoxAnswer::Ok);
        const bool sent = SendSms(marlString::fromUtf8(c.customer), L"Your cut is at 10:00", error);
        EXPECT_EQ(sent, !c.received.empty()) << c.customer;
        EXPECT_EQ(narrow(error).substr(0, c.error.size()), c.error) << c.customer;
        const auto messages = server.messages();
        ASSERT_EQ(messages.size(), before + (sent ? 1 : 0)) << c.customer;
        if (sent) {
            EXPECT_EQ(messages.back()["rcpt"], c.received) << c.customer;
            EXPECT_EQ(driver.lastPrompt()->caption, L"Message Sent");
        }
    }

    // A login the account would send in the clear: refused, the reason kept, no AUTH seen.
    server.stop();
    // The new server begins without messages or logins, and its account replaces the saved one, so
    // the empty lists checked below speak of this attempt only.
    startServer(SmtpTestServer::Mode::Plain, false, true);
    driver.answerNextMessageBox(MessageBoxAnswer::Ok);
    marlString error;
    // Customer "bare" was accepted in the loop above, so this refusal comes from the account and
    // not from the number.
    EXPECT_FALSE(SendSms(L"bare", L"x", error));
    EXPECT_NE(narrow(error).find("only sent over an encrypted connection"), std::string::npos)
        << narrow(error);
    EXPECT_EQ(driver.lastPrompt()->caption, L"Error sending the sms message");
    EXPECT_TRUE(server.messages().empty());
    EXPECT_TRUE(server.logins().empty());
}

TEST_F(MessagingDialogsTest, CarriersAreAddedEditedAndDeletedSoftly) {
    // Answers the carrier form with three values, or cancels it.
    auto answerForm = [&](std::vector<std::wstring> values, std::vector<std::wstring> shown = {}) {
        // Values and shown are copied, because the handler runs after answerForm has returned,
        // when the click on Add or Edit has opened the form.
        driver.whenIdle([=, this] {
            auto* form = dynamic_cast<marlMultipleInputDialog*>(driver.findWindow(L"New Carrier"));
            ASSERT_NE(form, nullptr);
            // Checks what the form opened with before anything is typed. The add cases pass no
            // list and skip this.
            for (size_t i = 0; i < shown.size(); ++i)
                EXPECT_EQ(form->getLine(static_cast<int>(i)).field.getText().str(), shown[i]);
            if (values.empty()) {
                driver.click(&form->getCancelButton());
                return;
            }
            for (int i = 0; i < 3; ++i)
                form->getLine(i).field.setText(marlString(values[static_cast<size_t>(i)]));
            driver.click(&form->getOkButton());
        });
    };
    // Name/prefix of every row, sorted: the grid keeps the database's order.
    auto rows = [](App_SMSCarrierSetupDialog& dialog) {
        std::vector<std::wstring> out;
        for (int64_t row = 0; row < dialog.grid().sourceGetRowCount(); ++row) {
            marlString name;
            marlString prefix;
            dialog.grid().getValueByColumnName(row, L"CarrierName", name);
            dialog.grid().getValueByColumnName(row, L"Prefix", prefix);
            out.push_back(name.str() + L"/" + prefix.str());
        }
        std::sort(out.begin(), out.end());
        return out;
    };
    // Looks the row up by name each time, since positions can change whenever the grid is filled
    // again. It gives -1 when no row matches.
    auto rowOf = [](App_SMSCarrierSetupDialog& dialog, const wchar_t* name) {
        for (int64_t row = 0; row < dialog.grid().sourceGetRowCount(); ++row) {
            marlString text;
            dialog.grid().getValueByColumnName(row, L"CarrierName", text);
            if (text.str() == name)
                return row;
        }
        // The braces give the same type as row above, which the lambda needs, as all its returns
        // must deduce one type.
        return int64_t{-1};
    };
    App_SMSCarrierSetupDialog dialog;
    run(dialog, [&] {
        // Four carriers are planted and three listed: Gone is inactive.
        EXPECT_EQ(rows(dialog), (std::vector<std::wstring>{L"Bare/", L"Hostile/", L"Tel/1"}));
        answerForm({L"", L"", L"x.example.test"});
        driver.answerNextMessageBox(MessageBoxAnswer::Ok);
        driver.click(&dialog.addButton());
        EXPECT_EQ(driver.lastPrompt()->text, L"Invalid carrier name");
        // The name is filled in this time, so the check that fails is the one on the domain. The
        // empty prefix draws no complaint, as the prefix is optional.
        answerForm({L"New", L"", L""});
        driver.answerNextMessageBox(MessageBoxAnswer::Ok);
        driver.click(&dialog.addButton());
        EXPECT_EQ(driver.lastPrompt()->text, L"Invalid domain name");
        // No box answer is queued, because a valid carrier is stored without a message.
        answerForm({L"Fresh", L"9", L"fresh.example.test"});
        driver.click(&dialog.addButton());
        EXPECT_EQ(rows(dialog), (std::vector<std::wstring>{L"Bare/", L"Fresh/9", L"Hostile/", L"Tel/1"}));
        dialog.grid().setSelectedRow(rowOf(dialog, L"Tel"));
        // The form must open with the row's present values. The emptied name is then refused, and
        // the row stays as it was for the edit that follows.
        answerForm({L"", L"1", L"sms.example.test"}, {L"Tel", L"1", L"sms.example.test"});
        driver.answerNextMessageBox(MessageBoxAnswer::Ok);
        driver.click(&dialog.editButton());
        EXPECT_EQ(driver.lastPrompt()->text, L"Invalid carrier name");
        answerForm({L"Tel Two", L"", L"sms2.example.test"});
        driver.click(&dialog.editButton());

        dialog.grid().setSelectedRow(rowOf(dialog, L"Bare"));
        // Answering No keeps the row and its selection, so the second click asks about the same
        // carrier without selecting it again.
        driver.answerNextMessageBox(MessageBoxAnswer::No);
        driver.click(&dialog.deleteButton());
        EXPECT_EQ(driver.lastPrompt()->caption, L"Confirm Deletion");
        driver.answerNextMessageBox(MessageBoxAnswer::Yes);
        driver.click(&dialog.deleteButton());
        EXPECT_EQ(rows(dialog), (std::vector<std::wstring>{L"Fresh/9", L"Hostile/", L"Tel Two/"}));
        driver.click(&dialog.closeButton());
    });
    // The full list in order also shows that the successful add and edit raised no box of their
    // own.
    EXPECT_EQ(boxTexts(), (std::vector<std::wstring>{
                              L"\nInvalid carrier name",
                              L"\nInvalid domain name",
                              L"\nInvalid carrier name",
                              L"Confirm Deletion\nAre you sure you wish to delete the selected record?",
                              L"Confirm Deletion\nAre you sure you wish to delete the selected record?",
                          }));
    // The row keeps its key k1, so customers that refer to the carrier still find it after the
    // rename. A NULL prefix would turn the whole joined value into NULL, so the result also shows
    // the cleared prefix stored as an empty string.
    EXPECT_EQ(queryValue("SELECT CarrierName || '|' || Prefix || '|' || EmailDomain FROM SMSCarrier WHERE "
                         "marluid='k1'"),
              "Tel Two||sms2.example.test");
    EXPECT_EQ(queryValue("SELECT isActive FROM SMSCarrier WHERE marluid='k3'"), "N");
    // Four planted and one added make five: the deleted carrier is only marked inactive.
    EXPECT_EQ(queryValue("SELECT count(*) FROM SMSCarrier"), "5");

    marlComboBox box;
    // The leftover item shows that filling the box clears it first; otherwise it would appear
    // among the items below.
    box.addItem(L"stale", L"stale", 0);
    fillSmsCarrierComboBox(box);
    std::vector<std::wstring> items;
    for (int i = 0; i < box.getItemCount(); ++i) {
        marlString text;
        marlString key;
        box.getItemAt(i, text, key);
        // The key of the added carrier is not known beforehand, so anything other than k1 or empty
        // is written as "key". Fresh=key then means that some key is present.
        items.push_back(text.str() + L"=" + (key.str() == L"k1" ? L"k1" : key.isEmpty() ? L"" : L"key"));
    }
    std::sort(items.begin(), items.end());
    EXPECT_EQ(items, (std::vector<std::wstring>{L"Fresh=key", L"Hostile=key", L"Tel Two=k1"}));
    // With no active carrier left, the three items from the previous fill must go as well.
    execute("UPDATE SMSCarrier SET isActive='N'");
    fillSmsCarrierComboBox(box);
    EXPECT_EQ(box.getItemCount(), 0);
}

} // namespace
