/*
 * Points the application object at the test's own folders and ini file and opens the host frame,
 * then clears the logged-in user and the folders again, because that object is reached through
 * getInstance() and would carry them into the next test.
 */
#include "StaffFixture.h"

#include "HeadlessWindowing.h"
#include "marlApplication.h"
#include "marlInstallation.h"
#include "marlWindowLayer.h"

void StaffTest::SetUp() {
    RecordDatabaseTest::SetUp();
    TempHome::makeFolders(m_home.dataFolder());
    marlApplication::getInstance().initFoldersAndLog(marlString::fromUtf8(m_home.dataFolder()),
                                                     marlString::fromUtf8(m_home.path("images")),
                                                     marlString::fromUtf8(m_home.path("ToviSalon.ini")));
    installWindowLayer();
    platform::headless::clearShownPrompts();
    ASSERT_EQ(frame.showFrame(), 1);
}

void StaffTest::TearDown() {
    marlApplication::getInstance().setLoggedInUser(marlString(), marlString());
    marlApplication::getInstance().initFoldersAndLog(marlString(), marlString(), marlString());
    RecordDatabaseTest::TearDown();
}

std::vector<std::wstring> StaffTest::boxTexts() const {
    std::vector<std::wstring> texts;
    // Menus are left out, so an index into the result counts message boxes and a popup menu in
    // between does not shift it.
    for (const auto& prompt : driver.shownPrompts())
        if (!prompt.isMenu)
            texts.push_back(prompt.caption + L"\n" + prompt.text);
    return texts;
}

void StaffTest::setSetting(const wchar_t* key, const std::string& value) {
    ASSERT_TRUE(marlInstallation::getInstance().setValue(key, marlString::fromUtf8(value)));
}
