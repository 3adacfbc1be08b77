// A test's own installation, SQLite database and headless screen, with the gateway settings
// pointing at one local gateway peer that the whole program shares.
#pragma once

#include <string>
#include <vector>

#include "GatewayTestPeer.h"
#include "RecordTestDatabase.h"
#include "WindowTestDriver.h"

class GatewayTest : public RecordDatabaseTest {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    void TearDown() override;

    static testsupport::GatewayTestPeer& peer();
    static const std::string& certificate();
    static void setSetting(const wchar_t* key, const std::string& value);

    // Box texts and captions shown so far.
    std::vector<std::wstring> boxTexts() const;
    // Fails when a box or the log holds any of the texts.
    void expectNowhere(const std::vector<std::wstring>& secrets) const;

    WindowTestDriver driver;
};
