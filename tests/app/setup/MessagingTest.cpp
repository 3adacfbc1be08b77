// The mail account file, text messages through a carrier's gateway and mail to a customer, sent
// to a real SMTP server over STARTTLS; and the salon's appointment reminders that use them.
#include "App_CustomerDashboard.h"
#include "App_Software.h"
#include "EmailSettings.h"
#include "SetupStartup.h"
#include "ShellStartupSteps.h"
#include "ShellTestFixture.h"
#include "SmsMessages.h"
#include "SmtpTestServer.h"
#include "TestProcess.h"
#include "ToviPOSMainFrame.h"
#include "marlCalendarDialogs.h"
#include "marlDates.h"
#include "marlEmail.h"
#include "marlFile.h"
#include "marlInstallation.h"
#include "marlTextDialogs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>

namespace {

using platform::MessageBoxAnswer;
using testsupport::SmtpTestServer;

// Checks the mail account file byte by byte, then sends text messages and customer mail to a local
// STARTTLS server, first by direct calls and then from the customer screen. The base fixture
// plants carriers and customers that each stand for one case; the two fixtures built on it also
// log in to a main frame, one for appointment reminders and one for the Send Email button. The
// account file is the link between them: startServer() saves it and the sending code loads it, so
// a test that has not called startServer() runs without an account. Clicks and box answers are
// queued on the driver before the action that opens the window.
std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class MessagingTest : public ShellDatabaseTest {
protected:
    void SetUp() override {
        ShellDatabaseTest::SetUp();
        // k1 is usable, k2 is inactive and k3 has no domain, which gives three different outcomes
        // when an address is built.
        execute(
            "INSERT INTO SMSCarrier (marluid, CarrierName, Prefix, EmailDomain, isActive, locationid) VALUES "
            "('k1','Tel','1','sms.example.com','Y','1'),('k2','Gone','','gone.example.com','N','1'),"
            "('k3','NoDomain','','','Y','1')");
        // c1 can be reached by text only and c2 by mail only. c3 has no carrier and an address
        // without an at sign, so neither way works. c4 to c7 vary the number or the carrier, and
        // c7 holds a second address after a comma.
        execute("INSERT INTO Customer (marluid, Name, FirstName, LastName, SMSNumber, SMSCarrierID, Email, "
                "isActive, locationid) VALUES "
                "('c1','Ann A','Ann','A','5551234','k1','','Y','1'),"
                "('c2','Bo B','Bo','B','','','bo@example.com','Y','1'),"
                "('c3','Cy C','Cy','C','','','no-at-sign','Y','1'),"
                "('c4','Di D','Di','D','555 12-34','k1','','Y','1'),"
                "('c5','Ed E','Ed','E','5550000','k2','','Y','1'),"
                "('c6','Fay F','Fay','F','5550000','k3','','Y','1'),"
                "('c7','Gil G','Gil','G','5551234,evil@x.org','k1','','Y','1')");
    }
    void TearDown() override {
        // The setting sits in a singleton and would outlive the certificate made in this test's
        // home folder.
        marlInstallation::getInstance().setValue(L"SmtpCaFile", marlString());
        ShellDatabaseTest::TearDown();
    }
    // The account on a STARTTLS server that trusts only our certificate; the password is stored
    // in its cipher form.
    void startServer() {
        std::string cert;
        std::string key;
        ASSERT_TRUE(testsupport::makeSelfSignedCertificate(m_home.root(), cert, key));
        const std::string folder = m_home.path("smtp");
        ASSERT_TRUE(TempHome::makeFolders(folder));
        ASSERT_TRUE(server.start(folder, SmtpTestServer::Mode::StartTls, "clerk", "s3cret", cert, key))
            << server.failure();
        ASSERT_TRUE(marlInstallation::getInstance().setValue(L"SmtpCaFile", marlString::fromUtf8(cert)));
        EmailProfile profile;
        profile.fromEmail = L"salon@example.com";
        profile.serverHost = L"127.0.0.1";
        // The server's port is known only after start(), so the profile cannot be saved any
        // earlier.
        profile.portNo = marlString::fromInt(server.port());
        profile.emailAddress = L"clerk";
        marlString password = L"s3cret";
        profile.storedPassword = encryptText(password);
        profile.useSsl = L'Y';
        ASSERT_EQ(SaveEmailSettings(profile), 1);
    }
    // Lists the recipients in the order the server holds the messages. Callers that expect no
    // fixed order sort the result.
    std::vector<std::string> recipients() const {
        std::vector<std::string> out;
        for (const auto& message : server.messages())
            out.push_back(message["rcpt"]);
        return out;
    }
    SmtpTestServer server;
};

TEST_F(MessagingTest, TheAccountFileIsTheFixedRecordAndAShortFileIsNoAccount) {
    EmailProfile profile;
    // Nothing has been saved yet, so a missing file has to count as no account.
    EXPECT_EQ(LoadEmailSettings(profile), 0);
    profile.fromEmail = L"shop@example.com";
    profile.serverHost = L"mail.example.com";
    profile.portNo = L"587";
    profile.emailAddress = L"clerk";
    profile.storedPassword = L"CIPHER==";
    profile.useSsl = L'Y';
    ASSERT_EQ(SaveEmailSettings(profile), 1);
    const std::string bytes = readAll(narrow(emailSettingsPath()));
    // The record has a fixed size whatever the texts in it: the last four bytes start at 2760,
    // which gives 2764.
    ASSERT_EQ(bytes.size(), 2764u);
    // The port 587 lies at offset 1024 as two-byte characters, low byte first, and ends with a
    // two-byte zero. The literal is split because \0 followed directly by 7 would be read as one
    // octal escape, and the length 8 is given because the string would otherwise end at its first
    // zero byte.
    EXPECT_EQ(bytes.substr(1024, 8), std::string("5\0"
                                                 "8\0"
                                                 "7\0"
                                                 "\0\0",
                                                 8));
    // These 512 bytes run from 2248 up to 2759, right before the two flags, and must be zeros and
    // not leftover memory.
    EXPECT_EQ(bytes.substr(2248, 512), std::string(512, '\0'));
    // The flags are two-byte characters too. The first is the N that comes back as useMapi, which
    // the test never set, and the second is the Y given for useSsl.
    EXPECT_EQ(bytes.substr(2760, 4), std::string("N\0Y\0", 4));
    EmailProfile back;
    ASSERT_EQ(LoadEmailSettings(back), 1);
    EXPECT_EQ(narrow(back.serverHost), "mail.example.com");
    EXPECT_EQ(narrow(back.storedPassword), "CIPHER==");
    EXPECT_EQ(back.useMapi, L'N');
    EXPECT_EQ(back.useSsl, L'Y');

    // One byte less than the full 2764 is enough for the file to be refused as a whole, so no
    // half-read account is used.
    ASSERT_TRUE(marlFile::writeFileBytes(emailSettingsPath(), bytes.data(), 2763));
    EXPECT_EQ(LoadEmailSettings(back), 0);
}

TEST_F(MessagingTest, SmsAddressesAndTheirRefusals) {
    const struct {
        const wchar_t* customer;
        std::string address;
        std::string error;
    } cases[] = {
        {L"c1", "15551234@sms.example.com", ""},
        {L"zz", "", "Error retrieving the record of the customer with id = zz"},
        {L"c2", "", "There is no carrier setup for the selected customer"},
        {L"c5", "", "Error loading the record of the SMS carrier with ID = k2"},
        {L"c6", "", "The domain name for the SMS Carrier [NoDomain] is not specified in the setup"},
        // Joined as stored; SendSms refuses it.
        {L"c4", "1555 12-34@sms.example.com", ""},
    };
    for (const auto& c : cases) {
        marlString error;
        EXPECT_EQ(narrow(BuildSmsAddress(c.customer, error)), c.address) << narrow(c.customer);
        // Compared in full, so a case that yields an address must also leave the error empty.
        EXPECT_EQ(narrow(error), c.error);
    }
    // One good address, then one defect at a time: punctuation in the number, a second address
    // after a comma, a line break with an SMTP command, no number at all, a host label that starts
    // with a hyphen, and an empty host label.
    for (const auto& [address, accepted] :
         std::vector<std::pair<const wchar_t*, bool>>{{L"15551234@sms.example.com", true},
                                                      {L"1555 12-34@sms.example.com", false},
                                                      {L"5551234,evil@x.org@sms.example.com", false},
                                                      {L"5551234@sms.example.com>\r\nRCPT TO:<x@y", false},
                                                      {L"@sms.example.com", false},
                                                      {L"5551234@-bad.example.com", false},
                                                      {L"5551234@sms..example.com", false}}) {
        EXPECT_EQ(isAcceptedSmsAddress(address), accepted) << narrow(address);
    }
}

TEST_F(MessagingTest, SendSmsAndEmailCustomerReachTheServerOnlyWhenTheyShould) {
    marlString error;
    // This has to come before startServer(), which saves the account whose absence is tested here.
    EXPECT_FALSE(SendSms(L"c1", L"hi", error));
    EXPECT_EQ(narrow(error), "Error retrieving the email profile");
    startServer();

    driver.answerNextMessageBox(MessageBoxAnswer::Ok);
    ASSERT_TRUE(SendSms(L"c1", L"Your cut is at 10:00", error)) << narrow(error);
    EXPECT_EQ(driver.lastPrompt()->text, L"Message Sent");
    // Only the server took it: nothing says the carrier delivered it.
    EXPECT_EQ(driver.lastPrompt()->caption, L"Message Sent");
    error = marlString();
    // The number of c7 holds a comma and a second address. It must be refused with a reason, and
    // the message count below shows that it did not reach the server.
    EXPECT_FALSE(SendSms(L"c7", L"x", error));
    EXPECT_FALSE(error.isEmpty());

    EmailProfile profile;
    // The mailer gets its server and login from the saved file, so this also shows that the stored
    // form of the password can be turned back into a working login.
    ASSERT_EQ(LoadEmailSettings(profile), 1);
    marlEmail mailer;
    applyEmailProfile(profile, mailer);
    // c2 has a proper address and gives 1. c3 has text without an at sign and zz has no record,
    // and both give 0.
    EXPECT_EQ(emailCustomer(mailer, L"c2", L"Appointment Reminder", L"See you"), 1);
    EXPECT_EQ(emailCustomer(mailer, L"c3", L"Appointment Reminder", L"See you"), 0);
    EXPECT_EQ(emailCustomer(mailer, L"zz", L"Appointment Reminder", L"See you"), 0);

    const auto messages = server.messages();
    // The two messages are the text to c1 and the mail to c2. The refused calls in between left
    // nothing on the server.
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0]["rcpt"], "15551234@sms.example.com");
    EXPECT_EQ(messages[0]["tls"], "1");
    EXPECT_NE(messages[0]["body"].find("Your cut is at 10:00"), std::string::npos);
    EXPECT_EQ(messages[1]["rcpt"], "bo@example.com");
    EXPECT_EQ(messages[1]["h_subject"], "Appointment Reminder");
    // The password went to the server and nowhere else.
    ASSERT_FALSE(server.logins().empty());
    EXPECT_EQ(server.logins()[0]["password"], "s3cret");
    EXPECT_EQ(readAll(dataFolder() + "/ToviSalonLog.txt").find("s3cret"), std::string::npos);
}

class RemindersTest : public MessagingTest {
protected:
    void SetUp() override {
        MessagingTest::SetUp();
        // The library and the startup steps come before the frame, and the login comes last,
        // because the customer screen is used as a logged-in user would see it.
        installSetupLibrary();
        runStartupSteps();
        marlString day;
        getTodayDate(day);
        today = narrow(day);
        frame = std::make_unique<ToviPOSMainFrame>();
        ASSERT_EQ(frame->showFrame(), 1);
        frame->loginPanel().userNameField().setText(L"TOVIADMIN");
        frame->loginPanel().passwordField().setText(L"TOVIADMIN");
        driver.click(&frame->loginPanel().loginButton());
        ASSERT_EQ(frame->isLoggedIn(), 1);
    }
    void TearDown() override {
        // The frame is destroyed while the database of the base fixture is still there, since its
        // screens may use it until they are gone.
        frame.reset();
        MessagingTest::TearDown();
    }
    void plant(const std::string& uid, const std::string& customer, const std::string& date,
               const char* status = "ACTIVE") {
        // The time is fixed at 1415, which the reminder text has to show as 14:15.
        execute("INSERT INTO Appointment (marluid, CustomerID, Name, ServiceName, AppointmentDate, "
                "AppointmentTime, AppointmentLengthInMinutes, AppointmentStatus, ScheduleeID, isActive, "
                "locationid) VALUES ('" +
                uid + "','" + customer + "','x','Haircut','" + date + "','1415',30,'" + status +
                "','e1','Y','1')");
    }
    // Presses Send Reminders, picks the day and answers every box; the texts of the boxes shown.
    std::vector<std::wstring> remind(const std::string& date, int boxes) {
        // Queued first, because the event fired below opens the calendar. The handler may capture
        // by reference, as date lives until remind() returns.
        driver.whenIdle([&] {
            auto* calendar = dynamic_cast<marlCalendarDialog*>(driver.activeWindow());
            ASSERT_NE(calendar, nullptr);
            marlString title;
            calendar->getTitle(title);
            EXPECT_EQ(narrow(title), "Select Appointments Date");
            const marlString day = marlString::fromUtf8(date);
            // The day is cut out of a YYYYMMDD text: 20000101 gives year 2000, month 1 and day 1.
            calendar->calendar.setDate(static_cast<int>(day.mid(0, 4).toLong()),
                                       static_cast<int>(day.mid(4, 2).toLong()),
                                       static_cast<int>(day.mid(6, 2).toLong()));
            driver.click(&calendar->getOkButton());
        });
        // The caller gives the number of boxes it expects, and each needs its own answer queued
        // before the event is fired.
        for (int i = 0; i < boxes; ++i)
            driver.answerNextMessageBox(MessageBoxAnswer::Ok);
        // Boxes shown earlier in the test stay in the driver's list, so only those from this index
        // on belong to this run.
        const size_t before = driver.shownPrompts().size();
        // The toolbar's event is built by hand, with the toolbar as its source and the code of the
        // reminder button, in place of a click on the button.
        ActionEvent event;
        event.setSourceId(frame->customerScreen().toolBar().getId());
        event.setCode(1010);
        frame->customerScreen().toolBar().fireActionEvent(event);
        std::vector<std::wstring> texts;
        for (size_t i = before; i < driver.shownPrompts().size(); ++i)
            texts.push_back(driver.shownPrompts()[i].text);
        return texts;
    }
    std::string today;
    std::unique_ptr<ToviPOSMainFrame> frame;
};

TEST_F(RemindersTest, ThreeAppointmentsCarrierOnlyEmailOnlyAndNeither) {
    startServer();
    // a1 goes out as a text message and a2 as mail. a3 is planned but its customer can be reached
    // neither way, and a4 is cancelled, so it must not bring c2 a second mail. That leaves 2
    // processed.
    plant("a1", "c1", today);
    plant("a2", "c2", today);
    plant("a3", "c3", today);
    plant("a4", "c2", today, "CANCELLED");
    // The text message's own box, then the total of the two that reached their customer.
    EXPECT_EQ(remind(today, 2),
              (std::vector<std::wstring>{L"Message Sent", L"A total of 2 reminders were processed!"}));
    std::vector<std::string> got = recipients();
    // Sorted because the order in which the appointments are handled is not part of what is
    // checked.
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, (std::vector<std::string>{"15551234@sms.example.com", "bo@example.com"}));
    for (const auto& message : server.messages())
        EXPECT_NE(message["body"].find("This is a reminder that you have an appointment for a Haircut on " +
                                       narrow(formatDateForDisplay(marlString::fromUtf8(today))) +
                                       " at 14:15 with "),
                  std::string::npos)
            << message["body"];
}

TEST_F(RemindersTest, PastDaysEmptyDaysAndAMissingAccount) {
    EXPECT_EQ(remind("20000101", 1),
              (std::vector<std::wstring>{
                  L"You have selected a past date, reminders cannot be sent for dates that have passed"}));
    // There is no account in this test, yet a day without appointments reports 0 and no error. The
    // missing account shows only once an appointment is planted.
    EXPECT_EQ(remind(today, 1), (std::vector<std::wstring>{L"A total of 0 reminders were processed!"}));
    plant("a1", "c1", today);
    EXPECT_EQ(remind(today, 1), (std::vector<std::wstring>{L"Error retrieving the email profile"}));
}

class EditionForTest : public App_Software {
public:
    static void set(const wchar_t* name) {
        // Naming the setter through the derived class is allowed even if it is protected, and the
        // pointer still has the base class type. It can therefore be called on the singleton,
        // which is not an EditionForTest.
        void (App_Software::*setter)(const marlString&) = &EditionForTest::setEditionName;
        (App_Software::getInstance().*setter)(marlString(name));
    }
};

// The generic customer screen (an edition without a dashboard) and its Send Email button.
class SendEmailTest : public MessagingTest {
protected:
    void SetUp() override {
        MessagingTest::SetUp();
        installSetupLibrary();
        runStartupSteps();
        // The edition has to be set before the frame is built, as it decides which customer screen
        // the frame gets.
        EditionForTest::set(L"ToviBakery");
        frame = std::make_unique<ToviPOSMainFrame>();
        ASSERT_EQ(frame->showFrame(), 1);
        frame->loginPanel().userNameField().setText(L"TOVIADMIN");
        frame->loginPanel().passwordField().setText(L"TOVIADMIN");
        driver.click(&frame->loginPanel().loginButton());
        ASSERT_EQ(frame->isLoggedIn(), 1);
    }
    void TearDown() override {
        frame.reset();
        // The edition is kept in a singleton, so it is put back for the tests that run after this
        // one.
        EditionForTest::set(L"ToviSalon");
        MessagingTest::TearDown();
    }
    std::unique_ptr<ToviPOSMainFrame> frame;
};

TEST_F(SendEmailTest, TheSelectedCustomerOrATypedAddressGetsTheMessage) {
    App_CustomerDashboard& screen = frame->customerScreen();
    // No customer is selected and no account exists yet. The box speaks of the customer, so that
    // check comes first.
    driver.answerNextMessageBox(MessageBoxAnswer::Ok);
    driver.click(&screen.sendEmailButton());
    EXPECT_EQ(driver.lastPrompt()->text, L"There is no customer currently selected");
    startServer();

    // c1 has a carrier but an empty e-mail field. The button sends mail only and does not fall
    // back to a text message.
    screen.setSelectedCustomer(L"c1");
    driver.answerNextMessageBox(MessageBoxAnswer::Ok);
    driver.click(&screen.sendEmailButton());
    EXPECT_EQ(driver.lastPrompt()->text, L"Selected customer does not have an email address setup");

    screen.setSelectedCustomer(L"c2");
    driver.whenIdle([&] {
        auto* note = dynamic_cast<marlGetNoteDialog*>(driver.activeWindow());
        ASSERT_NE(note, nullptr);
        note->area.setText(L"Your order is ready");
        // Queued from inside the handler, ahead of the OK click, because the box with the result
        // follows once the note is accepted.
        driver.answerNextMessageBox(MessageBoxAnswer::Ok);
        driver.click(&note->getOkButton());
    });
    driver.click(&screen.sendEmailButton());
    EXPECT_EQ(driver.lastPrompt()->text, L"Email sent to bo@example.com");

    // The walk-in customer is asked for the address; cancelling sends nothing.
    screen.setSelectedCustomer(L"99999999");
    driver.whenIdle([&] {
        auto* ask = dynamic_cast<marlGetStringDialog*>(driver.activeWindow());
        ASSERT_NE(ask, nullptr);
        driver.click(&ask->getCancelButton());
    });
    driver.click(&screen.sendEmailButton());
    const auto messages = server.messages();
    // Only the mail to c2 arrived. The two refused clicks and the cancelled question for the
    // walk-in customer added nothing.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0]["rcpt"], "bo@example.com");
    // The test types only a body, so the subject is the screen's own fixed text.
    EXPECT_EQ(messages[0]["h_subject"], "Email");
    EXPECT_NE(messages[0]["body"].find("Your order is ready"), std::string::npos);
}

} // namespace
