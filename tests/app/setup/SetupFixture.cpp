#include "SetupFixture.h"

#include "Authentication.h"
#include "EmployeePermissionsRecord.h"
#include "HeadlessWindowing.h"
#include "SchemaBuilder.h"
#include "UserRights.h"
#include "WindowingTypes.h"
#include "marlApplication.h"
#include "marlWindowLayer.h"

void SetupTest::SetUp() {
    RecordDatabaseTest::SetUp();
    ASSERT_TRUE(TempHome::makeFolders(m_home.dataFolder()));
    marlApplication::getInstance().initFoldersAndLog(marlString::fromUtf8(m_home.dataFolder()),
                                                     marlString::fromUtf8(m_home.path("images")),
                                                     marlString::fromUtf8(m_home.path("ToviSalon.ini")));
    ASSERT_EQ(1, createAllTables(&db()));
    installWindowLayer();
    logInAdministrator();
    platform::headless::clearShownPrompts();
    ASSERT_EQ(frame.showFrame(), 1);
}

void SetupTest::TearDown() {
    invalidateUserRights();
    marlApplication::getInstance().setLoggedInUser(marlString(), marlString());
    marlApplication::getInstance().initFoldersAndLog(marlString(), marlString(), marlString());
    RecordDatabaseTest::TearDown();
}

void SetupTest::run(marlDialog& dialog, std::function<void()> steps) {
    driver.whenIdle(std::move(steps));
    dialog.showModal(&frame);
}

void SetupTest::typeInto(marlComponent* field, const std::wstring& text) {
    driver.click(field);
    driver.typeText(text);
}

void SetupTest::clearField(marlComponent* field) {
    driver.click(field);
    driver.pressKey(platform::vk::End);
    for (int i = 0; i < 120; ++i)
        driver.pressKey(platform::vk::Back);
}

void SetupTest::logInAdministrator() {
    marlApplication::getInstance().setLoggedInUser(L"0", builtInAdministratorName());
    invalidateUserRights();
}

void SetupTest::logInEmployee(bool EmployeePermissionsRecord::*right) {
    const marlString id(L"emp-rights");
    EmployeePermissionsRecord permissions;
    permissions.EmployeeID = id;
    if (right)
        permissions.*right = 1;
    marlString error;
    ASSERT_EQ(1, permissions.save(error)) << narrow(error);
    marlApplication::getInstance().setLoggedInUser(id, L"clerk");
    invalidateUserRights();
}

std::vector<std::wstring> SetupTest::boxTexts() const {
    std::vector<std::wstring> texts;
    for (const auto& prompt : driver.shownPrompts())
        if (!prompt.isMenu)
            texts.push_back(prompt.caption + L"\n" + prompt.text);
    return texts;
}
