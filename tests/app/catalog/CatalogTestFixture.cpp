#include "CatalogTestFixture.h"

#include "CatalogQueries.h"
#include "InventoryReports.h"
#include "SearchDialog.h"
#include "StockAndBalance.h"
#include "UserRights.h"
#include "marlApplication.h"
#include "marlButton.h"
#include "marlIncrementalSearchDialog.h"
#include "marlReportViewer.h"

#include <gtest/gtest.h>

#include <cstdio>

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

std::string CatalogTest::checkedStock(const std::string& productId) {
    const auto twoDecimals = [](double value) {
        char text[32];
        std::snprintf(text, sizeof text, "%.2f", value + 0.0);
        return std::string(text);
    };
    const std::string sku = queryValue("SELECT Sku FROM Product WHERE marluid='" + productId + "'");
    const bool byUnit =
        queryValue("SELECT UPPER(COALESCE(IsSerialized,''))='Y' OR UPPER(COALESCE(IsRentalProduct,''))='Y' "
                   "FROM Product WHERE marluid='" +
                   productId + "'") == "1";
    std::string figures;
    for (const char* when : {"as the saves left it", "after the rebuild"}) {
        SCOPED_TRACE(when);
        marlReportViewer viewer;
        buildInventoryCountReport(viewer);
        marlString error;
        EXPECT_EQ(viewer.showPreview(error), 1) << narrow(error);
        std::string reported = "<not listed>";
        for (int64_t i = 0; i < viewer.getRowCount(); ++i) {
            marlString row;
            if (viewer.getRowStore().readRow(marlString(marlReportViewer::tableName()), i, row) &&
                narrow(extractTaggedValue(row, L"Sku")) == sku)
                reported = twoDecimals(extractTaggedValue(row, L"ReceivedInventory").toDouble(-1)) + "|" +
                           twoDecimals(extractTaggedValue(row, L"CurrentInventory").toDouble(-1));
        }
        const std::string current = reported.substr(reported.find('|') + 1);
        double moved = -99;
        double onHand = -99;
        EXPECT_TRUE(readProductCurrentInventory(marlString::fromUtf8(productId), moved));
        EXPECT_TRUE(readProductOnHand(marlString::fromUtf8(productId), onHand));
        EXPECT_EQ(twoDecimals(moved), current);
        EXPECT_EQ(twoDecimals(onHand), current);
        const std::string kept =
            byUnit ? queryValue("SELECT printf('%.2f', COUNT(*)) FROM ProductPart WHERE ProductID='" +
                                productId + "' AND UPPER(IsInStock)='Y' AND COALESCE(isactive,'Y')<>'N'")
                   : queryValue(
                         "SELECT printf('%.2f', COALESCE(CurrentInventory,0)) FROM Product WHERE marluid='" +
                         productId + "'");
        EXPECT_EQ(kept, current);
        if (!figures.empty()) {
            EXPECT_EQ(reported, figures);
        }
        figures = reported;
        rebuildInventoryCounts(marlString());
    }
    return figures;
}
