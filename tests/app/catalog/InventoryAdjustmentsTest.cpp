// Stock adjustments of a chosen product through the menu, the two-line form and the grid, over a
// real database: the quantity rule (fractions kept, nothing below a hundredth), who entered an edit, and the
// product's stock left alone.
#include "App_InventoryAdjustments.h"
#include "CatalogTestFixture.h"
#include "marlApplication.h"
#include "marlMultipleInputDialog.h"

#include <gtest/gtest.h>

namespace {

using platform::MessageBoxAnswer;
using Rows = std::vector<std::vector<std::string>>;

class InventoryAdjustmentsTest : public CatalogTest {
protected:
    // Presses the menu entry as a user would.
    void press(App_InventoryAdjustmentsDialog& dialog, const wchar_t* caption) {
        for (const auto& item : dialog.panel().actionMenu().getItems()) {
            if (item.caption.compare(marlString(caption)) == 0) {
                driver.clickAt(&dialog, item.bounds.getX() + item.bounds.getWidth() / 2,
                               item.bounds.getY() + item.bounds.getHeight() / 2);
                return;
            }
        }
        ADD_FAILURE() << "no entry";
    }
    // The next two-line form gets the values and OK; its prefilled values come back.
    void fillNextForm(const std::wstring& reason, const std::wstring& quantity,
                      std::vector<std::string>* shown = nullptr) {
        driver.whenIdle([=, this] {
            auto* form = dynamic_cast<marlMultipleInputDialog*>(driver.activeWindow());
            ASSERT_NE(form, nullptr);
            if (shown != nullptr)
                *shown = {narrow(form->getLine(0).field.getText()), narrow(form->getLine(1).field.getText())};
            form->getLine(0).field.setText(marlString(reason.c_str()));
            form->getLine(1).field.setText(marlString(quantity.c_str()));
            driver.click(&form->getOkButton());
        });
    }
    std::vector<bool> enabledEntries(App_InventoryAdjustmentsDialog& dialog) {
        std::vector<bool> out;
        for (const auto& item : dialog.panel().actionMenu().getItems())
            if (item.kind == 0)
                out.push_back(item.enabled != 0);
        return out;
    }
};

TEST_F(InventoryAdjustmentsTest, AdjustmentsOfTheChosenProductAreAddedEditedAndDeleted) {
    execute("INSERT INTO Product (marluid, Name, Sku, CurrentInventory, IsServiceProduct, IsRentalProduct, "
            "isactive, "
            "locationid) VALUES ('p1', 'Widget', 'W1', '7', 'N', 'N', 'Y', '1'), "
            "('p2', 'Other', 'O1', '0', 'N', 'N', 'Y', '1')");
    execute("INSERT INTO InventoryAdjustment (marluid, ProductID, AdjustmentReason, AdjustmentQuantity, "
            "EnteredBy, isactive, locationid) VALUES ('a0', 'p2', 'other product', '5', 'x', 'Y', '1')");
    logInWith({"MakeInventoryAdjustments"});
    const std::string firstUser = narrow(marlApplication::getInstance().getLoggedInUserId());
    App_InventoryAdjustmentsDialog dialog;
    run(dialog, [&] {
        EXPECT_EQ(enabledEntries(dialog), (std::vector<bool>{true, false, false, false}));
        chooseInNextPicker(L"Name", "Widget");
        press(dialog, L"Select Product");
        EXPECT_EQ(narrow(dialog.panel().secondLine().getText()), "Widget");
        EXPECT_EQ(enabledEntries(dialog), (std::vector<bool>{true, true, true, true}));
        EXPECT_EQ(dialog.panel().grid().sourceGetRowCount(), 0);
        // Nothing listed, nothing selected.
        driver.answerNextMessageBox(MessageBoxAnswer::Ok);
        press(dialog, L"Edit Adjustment");
        EXPECT_EQ(narrow(marlString(driver.lastPrompt()->text)),
                  "Please select the adjustment you wish to modify");

        const struct {
            std::wstring quantity;
            bool saved;
        } adds[] = {{L"0", false},   {L"abc", false}, {L"0.001", false}, {L"0.5", true},
                    {L"-0.5", true}, {L"1", true},    {L"-1", true},     {L"2.5", true}};
        for (const auto& a : adds) {
            fillNextForm(L"count " + a.quantity, a.quantity);
            if (!a.saved)
                driver.answerNextMessageBox(MessageBoxAnswer::Ok);
            const size_t before = driver.shownPrompts().size();
            press(dialog, L"Add Adjustment");
            EXPECT_EQ(driver.shownPrompts().size() > before, !a.saved)
                << narrow(marlString(a.quantity.c_str()));
            if (!a.saved) {
                EXPECT_EQ(narrow(marlString(driver.lastPrompt()->text)),
                          a.quantity == L"abc"
                              ? "Adjustment Quantity must be a number"
                              : "Error saving the adjustment: Adjustment Quantity is not set");
            }
        }
        marlGrid& grid = dialog.panel().grid();
        ASSERT_EQ(grid.sourceGetRowCount(), 5);

        // Another user edits the 2.5.
        logInWith({"MakeInventoryAdjustments"});
        for (int64_t row = 0; row < grid.sourceGetRowCount(); ++row) {
            marlString reason;
            grid.getValueByColumnName(row, L"AdjustmentReason", reason);
            if (narrow(reason) == "count 2.5")
                grid.setSelectedRow(row);
        }
        std::vector<std::string> shown;
        fillNextForm(L"recount", L"3", &shown);
        press(dialog, L"Edit Adjustment");
        EXPECT_EQ(shown, (std::vector<std::string>{"count 2.5", "2.50"}));

        for (int64_t row = 0; row < grid.sourceGetRowCount(); ++row) {
            marlString reason;
            grid.getValueByColumnName(row, L"AdjustmentReason", reason);
            if (narrow(reason) == "count -1")
                grid.setSelectedRow(row);
        }
        driver.answerNextMessageBox(MessageBoxAnswer::No);
        press(dialog, L"Delete Adjustment");
        driver.answerNextMessageBox(MessageBoxAnswer::Yes);
        press(dialog, L"Delete Adjustment");
        EXPECT_EQ(grid.sourceGetRowCount(), 4);
    });
    const std::string secondUser = narrow(marlApplication::getInstance().getLoggedInUserId());
    EXPECT_NE(firstUser, secondUser);
    EXPECT_EQ(query("SELECT ProductID, AdjustmentReason, AdjustmentQuantity, EnteredBy='" + secondUser +
                    "' FROM InventoryAdjustment ORDER BY AdjustmentReason"),
              (Rows{{"p1", "count -0.5", "-0.5", "0"},
                    {"p1", "count 0.5", "0.5", "0"},
                    {"p1", "count 1", "1", "0"},
                    {"p2", "other product", "5", "0"},
                    {"p1", "recount", "3", "1"}}));
    // The stock moves only through the rebuild.
    EXPECT_EQ(queryValue("SELECT CurrentInventory FROM Product WHERE marluid='p1'"), "7");
}

} // namespace
