/*
 * Drives card authorisation, voiding, account selection, the gateway install step and the sign-up
 * launch, with a test peer standing in for the gateway. A payment goes through
 * authorizeCardPayment, and the tests then look at three sides of it: the gateway fields of the
 * entry, the requests the peer recorded, and the message boxes shown. An account must be selected
 * first, either directly on the helper or from a stored record; without one no request goes out.
 * Requests and boxes accumulate, so they are cleared before a step that counts them, and the
 * answer to a box is queued before the call that shows it.
 */
#include <chrono>
#include <thread>

#include <sys/stat.h>

#include "App_AuthorizeDotNetSetupPanel.h"
#include "CardPaymentAuthorization.h"
#include "GatewayFixture.h"
#include "GatewaySettings.h"
#include "OrderPaymentEntry.h"
#include "PaymentGatewayRecord.h"
#include "PaymentGatewayStartup.h"
#include "TempHome.h"
#include "marlApplication.h"
#include "marlIniFile.h"
#include "marlInstallation.h"
#include "marlPaymentGatewayHelper.h"

namespace {

using platform::MessageBoxAnswer;

// The helper comes from the application singleton, so the selected gateway is not held in the
// fixture. The tests that expect no gateway rely on starting with none selected.
class CardPaymentTest : public GatewayTest {
protected:
    marlPaymentGatewayHelper& helper() { return *marlApplication::getInstance().getPaymentGatewayHelper(); }
    // Sets on the helper the same name, login and password that the stored-account test saves as a
    // record, so no database row is needed.
    void selectTestAccount() {
        helper().SetPaymentGateway(L"Authorize.Net");
        helper().setGatewayFlag(1);
        helper().setCredentials(L"test-login", L"K");
    }
    // Leaves the Gateway fields untouched, so a value found there later came from the call under
    // test. An entry fresh from here also serves as one with nothing to release.
    static OrderPaymentEntry cardPayment(double amount, const wchar_t* card) {
        OrderPaymentEntry payment;
        payment.PaymentType = L"CreditCard";
        payment.PaymentAmount = amount;
        payment.PaymentReferenceNo = card;
        payment.CardExpirationDate = L"1230";
        payment.CardSecurityCode = L"123";
        payment.NameOnCard = L"DOE JOHN";
        return payment;
    }
    static std::string pair(const testsupport::GatewayRequest& request, const std::string& name) {
        for (const auto& [key, value] : request.pairs)
            if (key == name)
                return value;
        return "<none>";
    }
};

TEST_F(CardPaymentTest, AnApprovalFillsTheGatewayFieldsWithTheAmountUnchanged) {
    selectTestAccount();
    OrderPaymentEntry payment = cardPayment(12.5, L"4111111111111111");
    EXPECT_EQ(authorizeCardPayment(nullptr, payment), 1);
    const auto requests = peer().requests();
    ASSERT_EQ(requests.size(), 1u);
    // Compared as text: 12.5 must arrive with six decimals, so rounding or formatting it to cents
    // would fail here.
    EXPECT_EQ(pair(requests[0], "x_amount"), "12.500000");
    EXPECT_EQ(pair(requests[0], "x_exp_date"), "1230");
    // The entry carries "DOE JOHN", yet both name fields must be present and empty.
    EXPECT_EQ(pair(requests[0], "x_first_name"), "");
    EXPECT_EQ(pair(requests[0], "x_last_name"), "");
    // The "&" keeps the search from matching the expiry date: in "1230" the digits 123 are
    // followed by a 0.
    EXPECT_EQ(requests[0].body.find("123&"), std::string::npos); // the security code stays here
    EXPECT_EQ(payment.GatewayAuthorizationCode.str(), L"A1B2C3");
    EXPECT_FALSE(payment.GatewayTransactionID.isEmpty());
    EXPECT_EQ(payment.GatewayID.str(), L"Authorize.Net");
    EXPECT_EQ(payment.GatewayStatusCode.str(), L"1");
    EXPECT_EQ(payment.GatewayErrorText.str(), L"This transaction has been approved.");
    EXPECT_EQ(payment.GatewayAuthorizationType.str(), L"AUTH_ONLY");
    EXPECT_TRUE(boxTexts().empty());

    // Dropped by its opener: the authorisation is voided.
    peer().clearRequests();
    // The requests were cleared just before, so the single one counted below is the void and not
    // the authorisation.
    EXPECT_EQ(releaseCardAuthorization(payment), 1);
    const auto voids = peer().requests();
    ASSERT_EQ(voids.size(), 1u);
    EXPECT_EQ(pair(voids[0], "x_type"), "VOID");
    EXPECT_EQ(pair(voids[0], "x_trans_id"), payment.GatewayTransactionID.toUtf8());
    peer().clearRequests();
    EXPECT_EQ(releaseCardAuthorization(cardPayment(1, L"4111111111111111")), 1); // nothing authorised
    EXPECT_TRUE(peer().requests().empty());
}

TEST_F(CardPaymentTest, ARefusalKeepsThePaymentAndVoidsOnlyAHeldAuthorisation) {
    struct Case {
        const char* name;
        double amount;
        bool voided;
        std::wstring box;
    };
    // Both cases use the same card, and the amount picks the answer: 2 is declined outright, 253
    // is held. A held one exists at the gateway and needs a void, so two requests are expected
    // instead of one.
    const Case cases[] = {
        {"declined", 2, false, L"Payment Processing Error\nThis transaction has been declined."},
        {"held for review", 253, true,
         L"Payment Processing Error\nYour order has been received. Thank you for your business!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        selectTestAccount();
        peer().clearRequests();
        platform::headless::clearShownPrompts();
        driver.answerNextMessageBox(MessageBoxAnswer::Ok);
        OrderPaymentEntry payment = cardPayment(c.amount, L"4222222222222");
        EXPECT_EQ(authorizeCardPayment(nullptr, payment), 0);
        // The entry comes back without an id even when the gateway had given one, so the id of the
        // void has to be read from the second request.
        EXPECT_EQ(payment.GatewayTransactionID.str(), L"");
        EXPECT_EQ(payment.GatewayAuthorizationType.str(), L"");
        EXPECT_EQ(boxTexts(), std::vector<std::wstring>{c.box});
        const auto requests = peer().requests();
        ASSERT_EQ(requests.size(), c.voided ? 2u : 1u);
        if (c.voided) {
            const std::string id = requests[0].pairs.empty() ? "" : pair(requests[1], "x_trans_id");
            EXPECT_EQ(pair(requests[1], "x_type"), "VOID");
            EXPECT_FALSE(id.empty());
            EXPECT_NE(id, "<none>");
        }
        expectNowhere({L"4222222222222"});
    }
}

// No account is selected here. The refusal must come before anything is sent, hence the empty
// request list.
TEST_F(CardPaymentTest, WithoutAGatewayTheAuthorisationFailsAfterOneBox) {
    driver.answerNextMessageBox(MessageBoxAnswer::Ok);
    OrderPaymentEntry payment = cardPayment(5, L"4111111111111111");
    EXPECT_EQ(authorizeCardPayment(nullptr, payment), 0);
    EXPECT_EQ(boxTexts(), std::vector<std::wstring>{L"Payment Gateway not currently set\nPlease call "
                                                    L"SetPaymentGateway in order to do that."});
    EXPECT_TRUE(peer().requests().empty());
}

TEST_F(CardPaymentTest, TheStoredAccountIsSelectedAfterLogin) {
    marlPaymentGatewayHelper& h = helper();
    EXPECT_EQ(selectStoredPaymentGateway(h), 0); // nothing stored: nothing selected
    EXPECT_EQ(h.getGateway(), nullptr);
    PaymentGatewayRecord account;
    account.Code = L"Authorize.Net";
    account.AccessTokenId = L"test-login";
    account.AccessPassword = L"K";
    account.IsDefault = 1;
    account.IsTestAccount = 1;
    marlString error;
    ASSERT_EQ(account.save(error), 1) << error.toUtf8();
    // The record's 1 is stored as the text "Y". The "test" endpoint checked further down shows
    // that the flag also survives being read back.
    ASSERT_EQ(queryValue("SELECT IsTestAccount FROM PaymentGateway"), "Y");
    EXPECT_EQ(selectStoredPaymentGateway(h), 1);
    OrderPaymentEntry payment = cardPayment(8.95, L"4111111111111111");
    EXPECT_EQ(authorizeCardPayment(nullptr, payment), 1);
    const auto requests = peer().requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].endpoint, "test");
    EXPECT_EQ(pair(requests[0], "x_login"), "test-login");
}

// A host set beforehand must survive, and the test host must still be the peer's, while the
// sign-up address is filled in with its default.
TEST_F(CardPaymentTest, TheInstallStepAddsOnlyTheMissingGatewaySettings) {
    marlInstallation& installation = marlInstallation::getInstance();
    ASSERT_TRUE(installation.setValue(L"GatewayHost", L"gateway.example:8443"));
    ASSERT_TRUE(writeMissingGatewaySettings());
    marlIniFile ini;
    ASSERT_TRUE(ini.load(installation.getSettingsPath()));
    EXPECT_EQ(ini.getValue(L"Installation", L"GatewayHost").str(), L"gateway.example:8443");
    EXPECT_EQ(ini.getValue(L"Installation", L"GatewayTestHost").toUtf8(), peer().testHost());
    EXPECT_EQ(ini.getValue(L"Installation", L"GatewaySignUpUrl").str(),
              L"https://www.authorize.net/sign-up/");
    EXPECT_EQ(TempHome::fileMode(installation.getSettingsPath().toUtf8()), 0600);

    // A fresh installation gets every default.
    installation.setSettingsPath(marlString::fromUtf8(m_home.path("fresh/ToviSalon.ini")));
    // The step refuses without creating the file itself. Once ensureDefaults has run, the same
    // call succeeds, so the two must run in that order.
    EXPECT_FALSE(writeMissingGatewaySettings()); // no settings file yet: the install step comes first
    EXPECT_FALSE(TempHome::fileExists(m_home.path("fresh/ToviSalon.ini")));
    ASSERT_TRUE(installation.ensureDefaults());
    ASSERT_TRUE(writeMissingGatewaySettings());
    ASSERT_TRUE(ini.load(installation.getSettingsPath()));
    EXPECT_EQ(ini.getValue(L"Installation", L"GatewayHost").str(), L"secure2.authorize.net");
    EXPECT_EQ(ini.getValue(L"Installation", L"GatewayTestHost").str(), L"test.authorize.net");
    EXPECT_EQ(ini.getValue(L"Installation", L"GatewayCaFile").str(), L"");
    EXPECT_EQ(ini.getValue(L"Installation", L"GatewayTimeoutSeconds").str(), L"45");
    EXPECT_EQ(ini.getValue(L"Installation", L"GatewaySignUpUrl").str(),
              L"https://www.authorize.net/sign-up/");
    // A key from another section is checked as well, since the gateway step must leave the rest of
    // the file in place.
    EXPECT_EQ(ini.getValue(L"CONNECTIONTYPE", L"SqlDialect").str(), L"SQLITE");
    const GatewaySettings settings = readGatewaySettings();
    EXPECT_EQ(settings.timeoutSeconds, 45);
    EXPECT_EQ(settings.host.str(), L"secure2.authorize.net");
}

// Puts a stub xdg-open first in PATH that records its argument count and first argument. The
// address holds a space, "&", ";" and "$(...)", so passing it through a shell would split or
// expand it.
TEST_F(CardPaymentTest, SignUpOpensTheSettingsPageAsOneArgument) {
    const std::string bin = m_home.path("bin");
    ASSERT_TRUE(TempHome::makeFolders(bin));
    const std::string out = m_home.path("xdg-open.out");
    // The stub writes to a temporary name and renames it, so the wait loop, which looks only for
    // the file's existence, cannot read a half-written result.
    ASSERT_TRUE(TempHome::writeFile(bin + "/xdg-open", "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > " + out +
                                                           ".tmp && mv " + out + ".tmp " + out + "\n"));
    ::chmod((bin + "/xdg-open").c_str(), 0755);
    const std::string url = "https://sign.example/up?a=1&b=two words;$(echo no)";
    setSetting(L"GatewaySignUpUrl", url);
    const char* oldPath = getenv("PATH");
    // Copied before setenv, which may invalidate the pointer getenv returned.
    const std::string savedPath = oldPath ? oldPath : "";
    setenv("PATH", (bin + ":" + savedPath).c_str(), 1);
    App_AuthorizeDotNetSetupPanel panel;
    panel.signUp();
    setenv("PATH", savedPath.c_str(), 1);
    // The browser runs as a separate process, so its output may appear after signUp has returned.
    // The loop polls every 10 ms and gives up after 30 s.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!TempHome::fileExists(out) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(TempHome::fileExists(out)) << "the browser started for the sign-up wrote nothing within 30 s";
    EXPECT_EQ(TempHome::readFile(out), "1\n" + url + "\n");
}

} // namespace
