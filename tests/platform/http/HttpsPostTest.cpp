/*
 * Checks form encoding and host validation against tables, then posts a real form over HTTPS to a
 * local test peer. The peer and its self-signed certificate are made once for the suite and shared
 * through static members, while its request log is cleared before each test. Requests start from
 * one helper that trusts that certificate, and the failure cases change the host, the trust file
 * or the time limit. The peer's log shows what did or did not arrive.
 */
#include "HttpsPost.h"
#include "FormEncoding.h"
#include "GatewayTestPeer.h"
#include "TempHome.h"
#include "TestProcess.h"

#include <gtest/gtest.h>

namespace {

TEST(FormEncodingTest, KeepsTheSafeBytesAndEncodesEveryOther) {
    struct Case {
        std::string value;
        std::string encoded;
    };
    // A space becomes '+', so a literal plus has to become %2B or it would read back as a space.
    // Bytes outside ASCII are encoded one at a time: the two UTF-8 bytes C3 AB give %C3%AB. The
    // last value passes its length, 2, because the string would otherwise end at its leading NUL.
    const Case cases[] = {
        {"", ""},
        {"AZaz09-_.*", "AZaz09-_.*"},
        {"a b", "a+b"},
        {"&=%+ /", "%26%3D%25%2B+%2F"},
        {"|", "%7C"},
        {"Zo\xC3\xAB & Co=1", "Zo%C3%AB+%26+Co%3D1"},
        {"~!'()\n", "%7E%21%27%28%29%0A"},
        {std::string("\x00\xFF", 2), "%00%FF"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::formUrlEncode(c.value), c.encoded) << c.value;
}

TEST(HttpsPostTest, HostSettingsAreAHostOrAddressWithAnOptionalPort) {
    struct Case {
        const char* host;
        bool valid;
    };
    // Ports run from 1 to 65535, so 0 and 65536 sit just outside the range. Characters such as
    // '/', '@' and '?' are refused because in a URL they would begin a path, end a user name or
    // begin a query.
    const Case cases[] = {
        {"secure2.authorize.net", true},
        {"test.authorize.net", true},
        {"127.0.0.1:8443", true},
        {"localhost", true},
        {"a-b.example:65535", true},
        {"", false},
        {"host:0", false},
        {"host:65536", false},
        {"host:", false},
        {"host:12a", false},
        {"host/path", false},
        {"127.0.0.1:80/x", false},
        {"user@host", false},
        {"https://host", false},
        {"host?x=1", false},
        {"-host", false},
        {"host-.net", false},
        {"a..b", false},
        {"host.", false},
        {"[::1]:443", false},
        {"host name", false},
        {"host:1:2", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::isValidHostAndPort(c.host), c.valid) << c.host;
}

class HttpsPostPeerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_home = new TempHome();
        ASSERT_TRUE(testsupport::makeSelfSignedCertificate(s_home->root(), s_cert, s_key));
        s_peer = new testsupport::GatewayTestPeer();
        ASSERT_TRUE(s_peer->start(s_home->root(), s_cert, s_key)) << s_peer->failure();
    }
    static void TearDownTestSuite() {
        // The peer goes before the folder it was started with, which also holds its certificate
        // and key.
        delete s_peer;
        s_peer = nullptr;
        delete s_home;
        s_home = nullptr;
    }
    void SetUp() override { s_peer->clearRequests(); }

    platform::HttpsPostRequest request(const std::string& host) const {
        platform::HttpsPostRequest r;
        r.host = host;
        r.path = "/gateway/transact.dll";
        // Already form-encoded: %26 is an ampersand within the password value, not a field
        // separator. The failure test searches error texts for "4111" and "secret", so both must
        // stay in this body.
        r.body = "x_login=live-login&x_card_num=4111111111111111&x_password=secret%26key";
        r.caFile = s_cert;
        return r;
    }

    static TempHome* s_home;
    static testsupport::GatewayTestPeer* s_peer;
    static std::string s_cert;
    static std::string s_key;
};

TempHome* HttpsPostPeerTest::s_home = nullptr;
testsupport::GatewayTestPeer* HttpsPostPeerTest::s_peer = nullptr;
std::string HttpsPostPeerTest::s_cert;
std::string HttpsPostPeerTest::s_key;

TEST_F(HttpsPostPeerTest, TheFormGoesInTheBodyOfAPostWithoutAQuery) {
    const platform::HttpsPostRequest r = request(s_peer->liveHost());
    const platform::HttpsPostResult result = platform::httpsPost(r);
    ASSERT_TRUE(result.answered) << result.error;
    EXPECT_EQ(result.status, 200);
    EXPECT_EQ(result.body.substr(0, 6), "3|1|3|"); // no transaction type
    const auto requests = s_peer->requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].endpoint, "live");
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].path, "/gateway/transact.dll");
    EXPECT_EQ(requests[0].query, "");
    EXPECT_EQ(requests[0].contentType, "application/x-www-form-urlencoded");
    EXPECT_EQ(requests[0].body, r.body);
}

TEST_F(HttpsPostPeerTest, NoVerifiedAnswerIsAFailureThatNeverHoldsTheBody) {
    struct Case {
        const char* name;
        std::string host;
        std::string caFile;
        // The silent port gets 1 second because that case ends by running out of time; the others
        // have 45 as an upper bound.
        long totalSeconds;
    };
    const Case cases[] = {
        {"closed port", s_peer->closedHost(), s_cert, 45},
        {"silent port", s_peer->silentHost(), s_cert, 1},
        {"system store only", s_peer->liveHost(), "", 45},
        {"name not in the certificate", s_peer->strangerHost(), s_cert, 45},
        {"a path in the host", s_peer->liveHost() + "/x", s_cert, 45},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::HttpsPostRequest r = request(c.host);
        r.caFile = c.caFile;
        r.totalTimeoutSeconds = c.totalSeconds;
        const platform::HttpsPostResult result = platform::httpsPost(r);
        EXPECT_FALSE(result.answered);
        EXPECT_FALSE(result.error.empty());
        EXPECT_EQ(result.error.find("4111"), std::string::npos) << result.error;
        EXPECT_EQ(result.error.find("secret"), std::string::npos) << result.error;
    }
    // No case may leave a request in the peer's log, not even those aimed at its live port, so the
    // form must not be sent before the host and certificate have been accepted.
    EXPECT_TRUE(s_peer->requests().empty());
}

} // namespace
