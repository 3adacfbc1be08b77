// Add-on sets over a real database: groups exist only through their selections, renames and
// deletions are stored at once, "Done" stores the prices that moved by a cent or more; and the
// name-and-choice prompt the set-up asks with.
#include "CatalogTestFixture.h"
#include "ProductAddOnSetupDialog.h"
#include "ProductAddOnsDialog.h"
#include "TextFieldCheckBoxDialog.h"
#include "marlTextDialogs.h"

#include <gtest/gtest.h>

namespace {

using platform::MessageBoxAnswer;
using Rows = std::vector<std::vector<std::string>>;

class AddOnSetupTest : public CatalogTest {
protected:
    void SetUp() override {
        CatalogTest::SetUp();
        execute("INSERT INTO ProductAddOn (marluid, NativeID, ProductAddOnName, GroupName, AddOnName, "
                "AddOnDescription, AddOnPrice, IsMultiSelect, IsDefaultSelection, isactive, locationid, "
                "CreatedDate) "
                "VALUES ('a1', '1', 'Pizza', 'Size', 'Small', 'Small', 2.5, 'N', 'Y', 'Y', '1', '20260101'), "
                "('a2', '2', 'Pizza', 'Size', 'Large', 'Large', 4, 'N', 'N', 'Y', '1', '20260102'), "
                "('a3', '3', 'Old', 'G', 'Gone', 'Gone', 1, 'N', 'N', 'N', '1', '20260101')");
    }
    // The next name-and-choice prompt gets the text and choice (cancelled when text is empty).
    void answerPrompt(const std::wstring& text, int checked, std::string* offered = nullptr) {
        driver.whenIdle([this, text, checked, offered] {
            auto* prompt = dynamic_cast<TextFieldCheckBoxDialog*>(driver.activeWindow());
            ASSERT_NE(prompt, nullptr);
            if (offered)
                *offered = narrow(prompt->valueField.getText()) + "|" +
                           std::to_string(prompt->optionCheckBox.isChecked());
            if (text.empty()) {
                driver.click(&prompt->cancelButton);
                return;
            }
            prompt->valueField.setText(marlString(text.c_str()));
            prompt->optionCheckBox.setChecked(checked);
            driver.click(&prompt->okButton);
        });
    }
    std::string table(ProductAddOnSetupDialog& dialog) {
        std::string rows;
        for (const auto& row : dialog.groupsTable.getRows())
            rows += row.kind == 1 ? "[" + narrow(row.optionName) + (row.multiSelection ? "*" : "") + "]"
                                  : narrow(row.key) + "=" + narrow(row.amount) + ";";
        return rows;
    }
    Rows stored() const {
        return query(
            "SELECT ProductAddOnName, GroupName, AddOnName, AddOnPrice, IsMultiSelect, IsDefaultSelection, "
            "isactive FROM ProductAddOn ORDER BY CAST(NativeID AS INTEGER)");
    }
};

TEST_F(AddOnSetupTest, GroupsLiveThroughTheirSelectionsAndDoneStoresMovedPrices) {
    ProductAddOnSetupDialog dialog;
    run(dialog, [&] {
        // Names of deleted selections still count.
        ASSERT_EQ(dialog.addOnCombo.getItemCount(), 2);
        dialog.addOnCombo.selectItemByKey(L"Pizza");
        EXPECT_EQ(table(dialog), "[Size]Small=2.50;Large=4.00;");

        // A group is refused when the set already has it; a new one holds nothing until a selection.
        answerPrompt(L"size", 0);
        driver.answerNextMessageBox(MessageBoxAnswer::Ok);
        driver.click(&dialog.addGroupButton);
        EXPECT_EQ(narrow(marlString(driver.lastPrompt()->text.c_str())),
                  "The add-on group name (size) already exist under the product add-on Pizza");
        answerPrompt(L"Toppings", 1);
        driver.click(&dialog.addGroupButton);
        answerPrompt(L"Cheese", 1);
        EXPECT_EQ(dialog.addChoiceRequested(L"Toppings", 1), 1);
        EXPECT_EQ(table(dialog), "[Size]Small=2.50;Large=4.00;[Toppings*]Cheese=0.00;");

        // Renaming a group to another group's name is refused; in other letter case it is done.
        marlString group = L"Toppings";
        int multi = 1;
        answerPrompt(L"Size", 1);
        driver.answerNextMessageBox(MessageBoxAnswer::Ok);
        EXPECT_EQ(dialog.editOptionRequested(group, multi), 0);
        std::string offered;
        answerPrompt(L"TOPPINGS", 0, &offered);
        EXPECT_EQ(dialog.editOptionRequested(group, multi), 1);
        EXPECT_EQ(offered, "Toppings|1");
        EXPECT_EQ(narrow(group), "TOPPINGS");

        // Prices typed: 2.5 is the stored price, 4.00 becomes 4.25.
        const struct {
            int row;
            std::wstring typed;
        } prices[] = {{1, L"2.5"}, {2, L"4.25"}};
        for (const auto& p : prices) {
            const marlRect& box = dialog.groupsTable.getRows()[static_cast<size_t>(p.row)].amountRect;
            driver.clickAt(&dialog, box.getX() + box.getWidth() / 2, box.getY() + box.getHeight() / 2);
            for (int i = 0; i < 6; ++i)
                driver.pressKey(0x08);
            driver.typeText(p.typed);
        }
        EXPECT_EQ(table(dialog), "[Size]Small=2.5;Large=4.25;[Toppings*]Cheese=0.00;");
        driver.click(&dialog.doneButton);
    });
    EXPECT_EQ(dialog.result, 1);
    // The sale screen's selection offers what was set up, defaults ticked, with the stored prices.
    ProductAddOnsDialog choose(L"Pizza");
    run(choose, [&] {
        std::string offered;
        for (const auto& row : choose.choicesTable.getRows())
            offered += row.kind == 1
                           ? "[" + narrow(row.optionName) + "]"
                           : narrow(row.key) + "=" + narrow(row.amount) + (row.checked ? "+" : "") + ";";
        EXPECT_EQ(offered, "[Size]Large=4.25;Small=2.50+;[TOPPINGS]Cheese=0.00+;");
        driver.click(&choose.okButton);
    });
    ASSERT_EQ(choose.getSelectedAddOns().size(), 2u);
    EXPECT_EQ(choose.result, 1);
    EXPECT_EQ(stored(), (Rows{{"Pizza", "Size", "Small", "2.5", "N", "Y", "Y"},
                              {"Pizza", "Size", "Large", "4.25", "N", "N", "Y"},
                              {"Old", "G", "Gone", "1", "N", "N", "N"},
                              {"Pizza", "TOPPINGS", "Cheese", "0", "N", "Y", "Y"}}));
}

TEST_F(AddOnSetupTest, ANewSetExistsOnlyThroughItsFirstSelectionAndGroupsAreDeletedSoftly) {
    ProductAddOnSetupDialog dialog;
    run(dialog, [&] {
        driver.whenIdle([this] {
            auto* ask = dynamic_cast<marlGetStringDialog*>(driver.activeWindow());
            ASSERT_NE(ask, nullptr);
            ask->field.setText(L"pizza");
            driver.click(&ask->getOkButton());
        });
        driver.click(&dialog.newAddOnButton);
        EXPECT_EQ(dialog.addOnCombo.getItemCount(), 2);
        driver.whenIdle([this] {
            auto* ask = dynamic_cast<marlGetStringDialog*>(driver.activeWindow());
            ASSERT_NE(ask, nullptr);
            ask->field.setText(L"Drinks");
            driver.click(&ask->getOkButton());
        });
        driver.click(&dialog.newAddOnButton);
        EXPECT_EQ(narrow(dialog.addOnCombo.getSelectedText()), "Drinks");
        EXPECT_EQ(table(dialog), "");
        // Without a current group the button says so.
        EXPECT_EQ(clickExpectingBox(dialog.addSelectionButton).first,
                  "Please select the group that you want to add the new selection to");
        answerPrompt(L"Ice", 0);
        driver.click(&dialog.addGroupButton);
        dialog.addOnCombo.selectItemByKey(L"Pizza");
        dialog.addOnCombo.selectItemByKey(L"Drinks");
        EXPECT_EQ(table(dialog), "");

        dialog.addOnCombo.selectItemByKey(L"Pizza");
        driver.answerNextMessageBox(MessageBoxAnswer::Yes);
        EXPECT_EQ(dialog.canDeleteRow(L"Size", L"a2", L"Large"), 1);
        driver.answerNextMessageBox(MessageBoxAnswer::No);
        EXPECT_EQ(dialog.canDeleteRow(L"Size", L"a1", L"Small"), 0);
        dialog.onCancel();
    });
    EXPECT_EQ(queryValue("SELECT group_concat(marluid || isactive) FROM ProductAddOn ORDER BY marluid"),
              "a1Y,a2N,a3N");
}

TEST_F(AddOnSetupTest, ThePromptKeepsItsCaptionOnOneLineAndRefusesAnEmptyText) {
    const struct {
        std::wstring typed;
        bool viaKeys;
        int result;
        std::string text, box;
    } cases[] = {
        {L"", false, 0, "start", "Please enter a value for : \"Group Name\""},
        {L"   ", false, 1, "   ", ""},
        {L"changed", true, 0, "start", ""}, // Escape
    };
    for (const auto& c : cases) {
        TextFieldCheckBoxDialog prompt;
        prompt.fieldLabel = L"Group\nName";
        prompt.checkBoxLabel = L"Multi\r\nSelection";
        prompt.textValue = L"start";
        prompt.optionChecked = 1;
        run(prompt, [&] {
            EXPECT_EQ(narrow(prompt.promptLabel.getText()), "Group Name");
            EXPECT_EQ(narrow(prompt.optionCheckBox.getText()), "Multi  Selection");
            prompt.valueField.setText(c.typed.c_str());
            prompt.optionCheckBox.setChecked(0);
            if (c.viaKeys) {
                driver.pressKey(0x1B);
            } else if (!c.box.empty()) {
                EXPECT_EQ(clickExpectingBox(prompt.okButton).first, c.box);
                EXPECT_FALSE(prompt.isClosed());
            } else {
                driver.click(&prompt.okButton);
            }
        });
        EXPECT_EQ(prompt.result, c.result);
        EXPECT_EQ(narrow(prompt.textValue), c.text);
        EXPECT_EQ(prompt.optionChecked, c.result ? 0 : 1);
    }
}

} // namespace
