/*
 * Gives each gateway test its own database, folders and settings, while one local peer answers for
 * them all. SetUpTestSuite starts that peer once and keeps it in the static behind shared(). SetUp
 * then points the application's settings at it and clears what earlier tests left in the prompts
 * and the request list. TearDown resets the application object before the base class finishes.
 */
#include "GatewayFixture.h"

#include <filesystem>
#include <memory>

#include <stdlib.h>

#include "HeadlessWindowing.h"
#include "PaymentGatewayRecord.h"
#include "PaymentGatewayStartup.h"
#include "TempHome.h"
#include "TestProcess.h"
#include "marlApplication.h"
#include "marlInstallation.h"
#include "marlLog.h"
#include "marlWindowLayer.h"

namespace {

// Lives for the whole program, in a folder of its own outside every test's home.
struct SharedPeer {
    // The peer goes first because it was started on files in this folder, and the members would
    // otherwise be destroyed only after the folder had been removed.
    ~SharedPeer() {
        peer.reset();
        std::error_code ignored;
        if (!folder.empty())
            std::filesystem::remove_all(folder, ignored);
    }
    std::string folder;
    std::unique_ptr<testsupport::GatewayTestPeer> peer;
    std::string certificate;
};

SharedPeer& shared() {
    static SharedPeer s;
    return s;
}

} // namespace

void GatewayTest::SetUpTestSuite() {
    SharedPeer& s = shared();
    if (s.peer)
        return;
    // mkdtemp replaces the X characters in place, so the string must be writable, and afterwards
    // it holds the real folder name.
    std::string pattern = (std::filesystem::temp_directory_path() / "tovi-gateway-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    s.folder = pattern;
    std::string key;
    ASSERT_TRUE(testsupport::makeSelfSignedCertificate(s.folder, s.certificate, key));
    s.peer = std::make_unique<testsupport::GatewayTestPeer>();
    ASSERT_TRUE(s.peer->start(s.folder, s.certificate, key)) << s.peer->failure();
}

void GatewayTest::TearDownTestSuite() {}

testsupport::GatewayTestPeer& GatewayTest::peer() {
    // Dereferences without a check, so it is valid only once SetUpTestSuite has made the peer;
    // SetUp asserts that before its first call.
    return *shared().peer;
}

const std::string& GatewayTest::certificate() {
    return shared().certificate;
}

void GatewayTest::setSetting(const wchar_t* key, const std::string& value) {
    ASSERT_TRUE(marlInstallation::getInstance().setValue(key, marlString::fromUtf8(value)));
}

void GatewayTest::SetUp() {
    RecordDatabaseTest::SetUp();
    ASSERT_TRUE(shared().peer);
    ASSERT_EQ(PaymentGatewayRecord::defineTable(&db()), 1);
    TempHome::makeFolders(m_home.dataFolder());
    marlApplication::getInstance().initFoldersAndLog(marlString::fromUtf8(m_home.dataFolder()),
                                                     marlString::fromUtf8(m_home.path("images")),
                                                     marlString::fromUtf8(m_home.path("ToviSalon.ini")));
    installWindowLayer();
    installPaymentGatewayHelper();
    setSetting(L"GatewayHost", peer().liveHost());
    setSetting(L"GatewayTestHost", peer().testHost());
    setSetting(L"GatewayCaFile", certificate());
    platform::headless::clearShownPrompts();
    // The peer outlives each test, so requests left from the one before would spoil the counts.
    peer().clearRequests();
}

void GatewayTest::TearDown() {
    marlApplication::getInstance().setPaymentGatewayHelper(nullptr, nullptr);
    marlApplication::getInstance().initFoldersAndLog(marlString(), marlString(), marlString());
    RecordDatabaseTest::TearDown();
}

std::vector<std::wstring> GatewayTest::boxTexts() const {
    std::vector<std::wstring> texts;
    // A box without a caption gives a text that starts with a line break, as the expected texts in
    // the tests do.
    for (const auto& prompt : driver.shownPrompts())
        if (!prompt.isMenu)
            texts.push_back(prompt.caption + L"\n" + prompt.text);
    return texts;
}

void GatewayTest::expectNowhere(const std::vector<std::wstring>& secrets) const {
    const std::string log = TempHome::readFile(getLogFilePath().toUtf8());
    for (const std::wstring& secret : secrets) {
        for (const std::wstring& text : boxTexts())
            EXPECT_EQ(text.find(secret), std::wstring::npos) << marlString(text).toUtf8();
        EXPECT_EQ(log.find(marlString(secret).toUtf8()), std::string::npos) << log;
    }
}
