#include "CatalogTestFixture.h"

#include "SearchDialog.h"
#include "UserRights.h"
#include "marlApplication.h"
#include "marlButton.h"
#include "marlIncrementalSearchDialog.h"

#include <gtest/gtest.h>

void CatalogTest::SetUp() {
    ShellDatabaseTest::SetUp();
    ASSERT_EQ(frame.showFrame(), 1);
}

void CatalogTest::run(marlDialog& dialog, std::function<void()> steps) {
    driver.whenIdle([&dialog, steps] {
        steps();
        if (!dialog.isClosed())
            dialog.closeWindow();
    });
    dialog.showModal(&frame);
}

std::pair<std::string, std::string> CatalogTest::clickExpectingBox(marlButton& button,
                                                                   platform::MessageBoxAnswer answer) {
    driver.answerNextMessageBox(answer);
    const size_t before = driver.shownPrompts().size();
    driver.click(&button);
    EXPECT_GT(driver.shownPrompts().size(), before);
    const auto* box = driver.lastPrompt();
    return box ? std::make_pair(narrow(marlString(box->text)), narrow(marlString(box->caption)))
               : std::make_pair(std::string(), std::string());
}

void CatalogTest::chooseInNextPicker(const wchar_t* column, const std::string& value) {
    driver.whenIdle([this, column, value] {
        marlWindow* window = driver.activeWindow();
        auto* picker = dynamic_cast<marlIncrementalSearchDialog*>(window);
        auto* search = dynamic_cast<SearchDialog*>(window);
        ASSERT_TRUE(picker != nullptr || search != nullptr);
        if (value.empty()) {
            driver.pressKey(0x1B);
            return;
        }
        // The incremental picker lists what is typed.
        if (picker)
            driver.click(&picker->showAllButton);
        marlGrid& grid = picker ? static_cast<marlGrid&>(picker->grid) : search->list();
        marlButton& select = picker ? picker->selectButton : search->selectButton();
        for (int64_t row = 0; row < grid.sourceGetRowCount(); ++row) {
            marlString cell;
            grid.getValueByColumnName(row, column, cell);
            if (narrow(cell) == value) {
                grid.setSelectedRow(row);
                driver.click(&select);
                return;
            }
        }
        ADD_FAILURE() << "the picker lists no " << value;
        driver.pressKey(0x1B);
    });
}

void CatalogTest::logInWith(const std::vector<std::string>& rights) {
    static int logins = 0;
    const std::string userName = "clerk" + std::to_string(++logins);
    const std::string id = addEmployee(userName, "pw");
    std::vector<std::pair<std::string, std::string>> flags;
    for (const std::string& right : rights)
        flags.emplace_back(right, "Y");
    addPermissions(id, flags);
    marlApplication::getInstance().setLoggedInUser(marlString::fromUtf8(id), marlString::fromUtf8(userName));
    invalidateUserRights();
}
