/*
 * Drives the card gateway client and the helper in front of it against a local peer that plays the
 * payment service, and checks both the bytes posted and what the caller is told. A charge goes
 * from a gateway object to the test or live endpoint, and the reply is split into status, reason,
 * code and transaction id. Two results are kept apart throughout: a call returns 1 when the
 * gateway answered, while isApproved tells whether the answer was yes. Flag and credentials must
 * be set before a charge, and state stays in the gateway object between calls, so many tests
 * approve one charge first and then look for leftovers.
 */
#include <chrono>
#include <functional>

#include "GatewayFixture.h"
#include "marlAuthorizeNet.h"
#include "marlPaymentGatewayHelper.h"

namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>;
using platform::MessageBoxAnswer;

class AuthorizeNetTest : public GatewayTest {
protected:
    // A gateway on the test endpoint signed with the peer's test login.
    void useTestAccount(marlAuthorizeNet& gateway, const marlString& key = L"K") {
        gateway.setTestMode(1);
        gateway.setCredentials(L"test-login", key);
    }
    // Sends a charge that is valid unless the caller changes it; the six optional texts go in
    // empty. The code and id arguments are filled from the reply.
    int authorize(marlAuthorizeNet& gateway, marlString& code, marlString& id, const marlString& amount,
                  const marlString& card = L"4111111111111111", const marlString& expiry = L"0130") {
        const marlString none;
        return gateway.AuthorizeOnly(code, id, amount, card, expiry, none, none, none, none, none, none);
    }
};

// Builds the text without posting it. The delimiter "|" is written as %7C, and empty names still
// appear as pairs with no value.
TEST_F(AuthorizeNetTest, TheTestChargeIsExactlyThePairsInTheirOrder) {
    marlAuthorizeNet gateway;
    gateway.setCredentials(L"L", L"K");
    EXPECT_EQ(
        gateway.buildAuthOnlyRequest(L"8.95", L"4111111111111111", L"0130", L"", L""),
        "x_version=3.1&x_delim_data=True&x_delim_char=%7C&x_login=L&x_password=K&x_type=AUTH_ONLY&x_exp_"
        "date=0130&x_card_num=4111111111111111&x_amount=8.95&x_first_name=&x_last_name=");
}

TEST_F(AuthorizeNetTest, EachOperationPostsItsFieldsAsOneFormBody) {
    // The key "&=%+ /" holds characters that have a meaning in a form body: "&" becomes %26, "="
    // %3D, "%" %25, "+" %2B and "/" %2F, while the blank becomes "+".
    const std::string head =
        "x_version=3.1&x_delim_data=True&x_delim_char=%7C&x_login=test-login&x_password=%26%3D%25%2B+%2F";
    const Pairs headPairs = {{"x_version", "3.1"},
                             {"x_delim_data", "True"},
                             {"x_delim_char", "|"},
                             {"x_login", "test-login"},
                             {"x_password", "&=%+ /"}};
    const marlString none;
    // Each request is described twice: tail is the encoded text after the common head, and pairs
    // is what the peer must decode from it.
    struct Case {
        const char* name;
        std::function<int(marlAuthorizeNet&)> send;
        std::string tail;
        Pairs pairs;
    };
    const Case cases[] = {
        {"AuthorizeOnly",
         [&](marlAuthorizeNet& g) {
             // The "ë" goes out as its two UTF-8 bytes, %C3%AB. The values 90210, x1, x2 and x3
             // are passed in but stand in neither the tail nor the pairs, so the request must not
             // carry them.
             marlString code, id;
             return g.AuthorizeOnly(code, id, L"8.95", L"4111111111111111", L"0130", L"90210", L"x1",
                                    L"Zo\u00eb & Co=1", L"O'Neil", L"x2", L"x3");
         },
         "&x_type=AUTH_ONLY&x_exp_date=0130&x_card_num=4111111111111111&x_amount=8.95&x_first_name=Zo%C3%AB+%"
         "26+"
         "Co%3D1&x_last_name=O%27Neil",
         {{"x_type", "AUTH_ONLY"},
          {"x_exp_date", "0130"},
          {"x_card_num", "4111111111111111"},
          {"x_amount", "8.95"},
          {"x_first_name", "Zo\xC3\xAB & Co=1"},
          {"x_last_name", "O'Neil"}}},
        {"AuthorizeAndCapture",
         [&](marlAuthorizeNet& g) {
             // The amount is text and is posted as given, here with all six decimals.
             marlString code, id;
             return g.AuthorizeAndCapture(code, id, L"12.500000", L"4111111111111111", L"1230", none, none,
                                          none, none, none, none);
         },
         "&x_type=AUTH_CAPTURE&x_exp_date=1230&x_card_num=4111111111111111&x_amount=12.500000&x_first_name=&"
         "x_"
         "last_name=",
         {{"x_type", "AUTH_CAPTURE"},
          {"x_exp_date", "1230"},
          {"x_card_num", "4111111111111111"},
          {"x_amount", "12.500000"},
          {"x_first_name", ""},
          {"x_last_name", ""}}},
        {"PriorAuthCapture",
         [&](marlAuthorizeNet& g) {
             // The id contains "&x_type=CREDIT". Posted unescaped it would split into a second
             // x_type field; escaped, the peer reads it back as one x_trans_id.
             marlString code, id;
             return g.PriorAuthCapture(code, id, L"8.95", L"60001&x_type=CREDIT");
         },
         "&x_type=PRIOR_AUTH_CAPTURE&x_trans_id=60001%26x_type%3DCREDIT&x_amount=8.95",
         {{"x_type", "PRIOR_AUTH_CAPTURE"}, {"x_trans_id", "60001&x_type=CREDIT"}, {"x_amount", "8.95"}}},
        {"VoidTransaction",
         [&](marlAuthorizeNet& g) { return g.VoidTransaction(L"60001"); },
         "&x_type=VOID&x_trans_id=60001",
         {{"x_type", "VOID"}, {"x_trans_id", "60001"}}},
        {"Credit",
         [&](marlAuthorizeNet& g) { return g.Credit(L"1.00", L"60001", L"4111111111111111"); },
         "&x_type=CREDIT&x_trans_id=60001&x_card_num=4111111111111111&x_amount=1.00",
         {{"x_type", "CREDIT"},
          {"x_trans_id", "60001"},
          {"x_card_num", "4111111111111111"},
          {"x_amount", "1.00"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        peer().clearRequests();
        marlAuthorizeNet gateway;
        useTestAccount(gateway, L"&=%+ /");
        EXPECT_EQ(c.send(gateway), 1);
        const auto requests = peer().requests();
        ASSERT_EQ(requests.size(), 1u);
        const auto& r = requests[0];
        EXPECT_EQ(r.endpoint, "test");
        EXPECT_EQ(r.method, "POST");
        EXPECT_EQ(r.path, "/gateway/transact.dll");
        EXPECT_EQ(r.query, "");
        EXPECT_EQ(r.contentType, "application/x-www-form-urlencoded");
        EXPECT_EQ(r.body, head + c.tail);
        // Compared as an ordered list, so a field that is missing, doubled or out of place fails,
        // not just a wrong value.
        Pairs expected = headPairs;
        expected.insert(expected.end(), c.pairs.begin(), c.pairs.end());
        EXPECT_EQ(r.pairs, expected);
    }
}

TEST_F(AuthorizeNetTest, TheReplyGivesStatusTextsAndTheOutArguments) {
    // status and approved are separate expectations because a held charge has status 4 and a
    // declined one status 2, and neither is approved.
    struct Case {
        const char* name;
        std::string reply;
        int status;
        int approved;
        const wchar_t* reason;
        const wchar_t* code;
        const wchar_t* id;
    };
    // Field 1 of the reply is the response code, field 4 the reason, field 5 the authorization
    // code and field 7 the transaction id. So "2|1|2|This transaction has been declined.||N|60002"
    // gives status 2, an empty code and id 60002. Codes 3 and 9 give status 0, as does text with
    // no leading number, while "  1x" still reads as 1. Fields that a short reply lacks come out
    // empty.
    const Case cases[] = {
        {"approved", "1|1|1|This transaction has been approved.|A1B2C3|Y|60001|||8.95|CC|auth_only", 1, 1,
         L"This transaction has been approved.", L"A1B2C3", L"60001"},
        {"declined", "2|1|2|This transaction has been declined.||N|60002", 2, 0,
         L"This transaction has been declined.", L"", L"60002"},
        {"held", "4|1|253|Your order has been received.|H4D5E6|P|60003", 4, 0,
         L"Your order has been received.", L"H4D5E6", L"60003"},
        {"error", "3|1|13|The merchant login ID or password is invalid.||P|0", 0, 0,
         L"The merchant login ID or password is invalid.", L"", L"0"},
        {"unknown code", "9|1|1|Odd.|C|Y|7", 0, 0, L"Odd.", L"C", L"7"},
        {"leading blanks", "  1x|1|1|Fine.|Q|Y|8", 1, 1, L"Fine.", L"Q", L"8"},
        {"three fields after an approval", "1|1|1", 1, 1, L"", L"", L""},
        {"error page", "<html><body>Server Error</body></html>", 0, 0, L"", L"", L""},
        {"empty body", "", 0, 0, L"", L"", L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        marlAuthorizeNet gateway;
        useTestAccount(gateway);
        marlString code = L"old-code", id = L"old-id";
        // Leaves an approval in the object, so a reply that fails to parse must clear it rather
        // than let the old one show through.
        ASSERT_EQ(authorize(gateway, code, id, L"8.95"), 1); // a real approval first
        ASSERT_EQ(gateway.isApproved(), 1);
        peer().setNextReply(c.reply);
        // Stale values, to prove that an answer overwrites both arguments even when it has nothing
        // to put there.
        code = L"old-code";
        id = L"old-id";
        // Returns 1 for the error page and the empty body too: something was answered, and the
        // status says what it was worth.
        EXPECT_EQ(authorize(gateway, code, id, L"8.95"), 1);
        EXPECT_EQ(gateway.getStatus(), c.status);
        EXPECT_EQ(gateway.isApproved(), c.approved);
        EXPECT_EQ(gateway.getResponseReasonText().str(), c.reason);
        EXPECT_EQ(code.str(), c.code);
        EXPECT_EQ(id.str(), c.id);
        EXPECT_EQ(gateway.getAuthorizationCode().str(), c.code);
        EXPECT_EQ(gateway.getTransactionId().str(), c.id);
    }
    EXPECT_TRUE(boxTexts().empty());
}

TEST_F(AuthorizeNetTest, ThePeerAnswersAsTheGateway) {
    struct Case {
        const char* name;
        const wchar_t* card;
        const wchar_t* amount;
        const wchar_t* expiry;
        const wchar_t* responseCode;
        int status;
    };
    // With card 4222222222222 the amount steers the peer: 2.00 brings a decline and 253 a held
    // charge. The expiry is month then year, so 3012 asks for month 30 and 0120 is January 2020;
    // both bring code 3, which the client reports as status 0.
    const Case cases[] = {
        {"test card", L"4111111111111111", L"8.95", L"0130", L"1", 1},
        {"declined", L"4222222222222", L"2.00", L"0130", L"2", 2},
        {"held", L"4222222222222", L"253", L"0130", L"4", 4},
        {"month 30", L"4111111111111111", L"8.95", L"3012", L"3", 0},
        {"expired", L"4111111111111111", L"8.95", L"0120", L"3", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        marlAuthorizeNet gateway;
        useTestAccount(gateway);
        marlString code, id;
        EXPECT_EQ(authorize(gateway, code, id, c.amount, c.card, c.expiry), 1);
        EXPECT_EQ(gateway.getResponseCode().str(), c.responseCode);
        EXPECT_EQ(gateway.getStatus(), c.status);
    }
    marlAuthorizeNet gateway;
    useTestAccount(gateway);
    EXPECT_EQ(gateway.VoidTransaction(L"1"), 1); // answered, though refused
    EXPECT_EQ(gateway.isApproved(), 0);
    EXPECT_EQ(gateway.getResponseReasonText().str(), L"The transaction cannot be found.");
    marlString code, id;
    // The credit needs an id the peer knows, or it would be refused for another reason. This
    // charge has been authorized but not captured, so the refusal is about its state.
    ASSERT_EQ(authorize(gateway, code, id, L"8.95"), 1);
    EXPECT_EQ(gateway.Credit(L"8.95", id, L"4111111111111111"), 1);
    EXPECT_EQ(gateway.isApproved(), 0);
    EXPECT_EQ(gateway.getResponseReasonText().str(),
              L"The referenced transaction does not meet the criteria for issuing a credit.");
}

TEST_F(AuthorizeNetTest, TheFlagChoosesTheEndpointAndEachKnowsOnlyItsOwnLogin) {
    struct Case {
        int flag;
        const wchar_t* login;
        const char* endpoint;
        int status;
        const wchar_t* reason;
    };
    // Each login is tried at both endpoints. The two crossed pairs must be refused, which shows
    // that the flag picks the endpoint and the login has no say in it.
    const Case cases[] = {
        {1, L"test-login", "test", 1, L"This transaction has been approved."},
        {0, L"live-login", "live", 1, L"This transaction has been approved."},
        {0, L"test-login", "live", 0,
         L"The merchant login ID or password is invalid or the account is inactive."},
        {1, L"live-login", "test", 0,
         L"The merchant login ID or password is invalid or the account is inactive."},
    };
    marlAuthorizeNet gateway; // one object: setting the flag back returns to production
    for (const Case& c : cases) {
        SCOPED_TRACE(c.endpoint);
        peer().clearRequests();
        gateway.setTestMode(c.flag);
        gateway.setCredentials(c.login, L"K");
        marlString code, id;
        EXPECT_EQ(authorize(gateway, code, id, L"8.95"), 1);
        EXPECT_EQ(gateway.getStatus(), c.status);
        EXPECT_EQ(gateway.getResponseReasonText().str(), c.reason);
        const auto requests = peer().requests();
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0].endpoint, c.endpoint);
    }
}

// The type given is that of the transaction to be cancelled. For a type outside the three the call
// still returns 1 but posts nothing.
TEST_F(AuthorizeNetTest, CancellingVoidsOnlyTheThreeKnownTypes) {
    struct Case {
        const wchar_t* type;
        bool voids;
    };
    // Letter case does not matter, but the match is otherwise exact: "AUTH_ONLY " with its
    // trailing blank voids nothing.
    const Case cases[] = {{L"AUTH_ONLY", true},    {L"auth_only", true}, {L"Auth_Capture", true},
                          {L"CAPTURE_ONLY", true}, {L"", false},         {L"PRIOR_AUTH_CAPTURE", false},
                          {L"AUTH_ONLY ", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(marlString(c.type).toUtf8());
        marlAuthorizeNet gateway;
        useTestAccount(gateway);
        marlString code, id;
        ASSERT_EQ(authorize(gateway, code, id, L"8.95"), 1);
        // Drops the authorization from the record, so the count below is 1 for a void and 0 for
        // none.
        peer().clearRequests();
        EXPECT_EQ(gateway.CancelTransaction(code, id, c.type), 1);
        const auto requests = peer().requests();
        ASSERT_EQ(requests.size(), c.voids ? 1u : 0u);
        if (c.voids) {
            EXPECT_EQ(requests[0].body.find("&x_type=VOID&x_trans_id=" + id.toUtf8()) != std::string::npos,
                      true);
            // Checked for voids alone: where nothing was posted, this value would say nothing
            // about the cancelling.
            EXPECT_EQ(gateway.isApproved(), 1);
        }
    }
}

TEST_F(AuthorizeNetTest, NoVerifiedAnswerShowsOneBoxAndApprovesNothing) {
    struct Case {
        const char* name;
        // Breaks one setting, and runs after the first charge has been approved under good ones.
        std::function<void()> setUp;
    };
    const Case cases[] = {
        {"closed port", [] { setSetting(L"GatewayTestHost", peer().closedHost()); }},
        {"silent port",
         [] {
             setSetting(L"GatewayTestHost", peer().silentHost());
             setSetting(L"GatewayTimeoutSeconds", "2");
         }},
        {"empty CA setting", [] { setSetting(L"GatewayCaFile", ""); }},
        {"host the certificate does not name", [] { setSetting(L"GatewayTestHost", peer().strangerHost()); }},
        {"host setting with a path", [] { setSetting(L"GatewayTestHost", peer().testHost() + "/other"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases overwrite these settings, so each round restores them; otherwise the silent
        // host of one case would fail the first charge of the next.
        setSetting(L"GatewayTestHost", peer().testHost());
        setSetting(L"GatewayCaFile", certificate());
        setSetting(L"GatewayTimeoutSeconds", "45");
        marlAuthorizeNet gateway;
        useTestAccount(gateway, L"key&secret");
        marlString code, id;
        ASSERT_EQ(authorize(gateway, code, id, L"8.95"), 1);
        ASSERT_EQ(gateway.isApproved(), 1);
        c.setUp();
        peer().clearRequests();
        platform::headless::clearShownPrompts();
        // The answer must be waiting before the charge, since the box comes up during the call.
        driver.answerNextMessageBox(MessageBoxAnswer::Ok);
        // Unlike an answered call, a failed one must leave the caller's two arguments as they
        // were.
        code = L"kept-code";
        id = L"kept-id";
        const auto started = std::chrono::steady_clock::now();
        EXPECT_EQ(authorize(gateway, code, id, L"8.95"), 0);
        // The silent host never answers, so that case ends through its timeout of 2 seconds; with
        // the 45 set above it would break this limit.
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(6));
        EXPECT_EQ(gateway.isApproved(), 0);
        EXPECT_EQ(gateway.getStatus(), 0);
        EXPECT_EQ(gateway.getResponseCode().str(), L"");
        EXPECT_EQ(gateway.getResponseReasonText().str(), L"");
        EXPECT_EQ(gateway.getTransactionId().str(), L"");
        EXPECT_EQ(code.str(), L"kept-code");
        EXPECT_EQ(id.str(), L"kept-id");
        const auto texts = boxTexts();
        ASSERT_EQ(texts.size(), 1u);
        // A search from the end limited to position 0 is a test for the beginning. The text starts
        // with a line break because the caption before it is empty.
        EXPECT_EQ(texts[0].rfind(L"\nThe payment gateway could not be reached: ", 0), 0u)
            << marlString(texts[0]).toUtf8();
        // Some reason must follow the fixed words.
        EXPECT_GT(texts[0].size(), std::wstring(L"\nThe payment gateway could not be reached: ").size());
        EXPECT_TRUE(peer().requests().empty());
        // The key is looked for both as typed and in its form-encoded spelling, since the request
        // body holds the latter.
        expectNowhere({L"4111111111111111", L"key&secret", L"key%26secret", L"x_card_num"});
    }
}

TEST_F(AuthorizeNetTest, TheHelperSelectsForwardsAndRefusesWithoutAGateway) {
    // One helper goes through all the steps, so their order matters: each starts from the gateway,
    // flag and credentials the step before left behind.
    marlPaymentGatewayHelper helper;
    const marlString none;
    marlString code, id, text;
    struct Step {
        const char* name;
        std::function<void()> run;
        std::vector<std::wstring> boxes; // caption "\n" text
    };
    const std::wstring notSet =
        L"Payment Gateway not currently set\nPlease call SetPaymentGateway in order to do that.";
    const Step steps[] = {
        {"authorising before any gateway",
         [&] {
             EXPECT_EQ(helper.authorizeOnly(code, id, L"8.95", L"4111111111111111", L"0130", none, none, none,
                                            none, none, none),
                       0u);
         },
         {notSet}},
        {"cancelling before any gateway",
         [&] { EXPECT_EQ(helper.cancelTransaction(L"A", L"1", L"AUTH_ONLY"), 0u); },
         {notSet}},
        {"getters before any gateway",
         [&] {
             // The getter both fills its argument and returns the text, so the stale value must be
             // gone from each.
             text = L"stale";
             EXPECT_EQ(helper.getResponseReasonText(text).str(), L"");
             EXPECT_EQ(text.str(), L"");
         },
         {notSet}},
        {"letter case ignored",
         [&] {
             // Selecting comes first, because it resets the flag and credentials, as the last step
             // shows.
             helper.SetPaymentGateway(L"authorize.net");
             helper.setGatewayFlag(1);
             helper.setCredentials(L"test-login", L"K");
             EXPECT_EQ(helper.authorizeOnly(code, id, L"8.95", L"4111111111111111", L"0130", none, none, none,
                                            none, none, none),
                       1u);
             EXPECT_EQ(helper.isApproved(), 1u);
             // The name is the gateway's own spelling, while getGatewayCode in the next step still
             // gives the code as it was typed.
             EXPECT_EQ(helper.getGatewayName(text).str(), L"Authorize.Net");
             EXPECT_EQ(text.str(), L"Authorize.Net");
             EXPECT_EQ(helper.getResponseCode(text).str(), L"1");
         },
         {}},
        {"another code keeps the gateway",
         [&] {
             // The refused code changes nothing: the charge after it is approved at the test
             // endpoint, so the flag and the login were kept as well.
             helper.SetPaymentGateway(L"Stripe");
             EXPECT_EQ(helper.getGatewayCode().str(), L"authorize.net");
             EXPECT_EQ(helper.authorizeOnly(code, id, L"8.95", L"4111111111111111", L"0130", none, none, none,
                                            none, none, none),
                       1u);
             EXPECT_EQ(helper.isApproved(), 1u);
             EXPECT_EQ(peer().requests().back().endpoint, "test");
         },
         {L"Invalid Payment Gateway Code\nGateway Code: Stripe"}},
        {"selecting again drops flag and credentials",
         [&] {
             // Even the same gateway starts afresh. The flag is back to live and the login and
             // password go out empty, so the charge is answered (1) but not approved (0).
             helper.SetPaymentGateway(L"Authorize.Net");
             EXPECT_EQ(helper.authorizeOnly(code, id, L"8.95", L"4111111111111111", L"0130", none, none, none,
                                            none, none, none),
                       1u);
             EXPECT_EQ(helper.isApproved(), 0u);
             EXPECT_EQ(peer().requests().back().endpoint, "live");
             EXPECT_EQ(peer().requests().back().body.find("&x_login=&x_password=&") != std::string::npos,
                       true);
         },
         {}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        platform::headless::clearShownPrompts();
        for (size_t i = 0; i < step.boxes.size(); ++i)
            driver.answerNextMessageBox(MessageBoxAnswer::Ok);
        step.run();
        // Compares the whole list, so a step with no boxes named also proves that none was shown.
        EXPECT_EQ(boxTexts(), step.boxes);
    }
}

} // namespace
