// A product's ingredients over a real database: each add, edit and delete is stored at once, the
// record's refusals come back with the dialog's prefix, and the list keeps the typed texts.
#include "CatalogTestFixture.h"
#include "ProductCostingDialog.h"
#include "marlMultipleInputDialog.h"

#include <gtest/gtest.h>

namespace {

using platform::MessageBoxAnswer;
using Rows = std::vector<std::vector<std::string>>;

// Plays a user at one product's ingredient list and compares both the grid and the ProductCosting
// table with what each step should leave. SetUp stores product 'p1' with a single ingredient;
// answerForm queues what happens when the next form appears, and listed flattens the grid into one
// string. The forms and message boxes come up during a click, so their answers are queued before
// it. The steps run in one dialog and build on each other: the rows left by one are the start of
// the next.
class ProductCostingTest : public CatalogTest {
protected:
    void SetUp() override {
        CatalogTest::SetUp();
        execute("INSERT INTO Product (marluid, NativeID, Name, Sku, CategoryID, ProductCost, isactive, "
                "locationid) "
                "VALUES ('p1', '1', 'Cake', 'C', 'c', 4, 'Y', '1')");
        execute("INSERT INTO ProductCosting (marluid, NativeID, ProductID, Description, Quantity, Cost, "
                "isactive, "
                "locationid) VALUES ('i1', '1', 'p1', 'Flour', 2.75, 1, 'Y', '1')");
    }
    // The next three-value form gets the texts (cancelled when empty); the texts it offered.
    void answerForm(std::vector<std::wstring> values, std::string* offered = nullptr) {
        // This runs after answerForm has returned, so the values are captured by copy. The string
        // behind offered is written at that later time and has to live until the click is over.
        driver.whenIdle([this, values, offered] {
            auto* form = dynamic_cast<marlMultipleInputDialog*>(driver.activeWindow());
            ASSERT_NE(form, nullptr);
            if (offered)
                for (int i = 0; i < 3; ++i)
                    *offered += narrow(form->getLine(i).field.getText()) + "|";
            if (values.empty()) {
                // Only an empty vector cancels. Three texts of which some are blank still go
                // through OK, which is a different case in the table below.
                driver.click(&form->getCancelButton());
                return;
            }
            for (size_t i = 0; i < values.size(); ++i)
                form->getLine(static_cast<int>(i)).field.setText(marlString(values[i].c_str()));
            driver.click(&form->getOkButton());
        });
    }
    std::string listed(ProductCostingDialog& dialog) {
        std::string rows;
        for (int64_t row = 0; row < dialog.ingredientsGrid.sourceGetRowCount(); ++row)
            for (const wchar_t* column : {L"Description", L"Quantity", L"Cost"}) {
                marlString value;
                dialog.ingredientsGrid.getValueByColumnName(row, column, value);
                // Cost is the one column here starting with C, so it closes the row:
                // "Flour|2.75|1.00;".
                rows += narrow(value) + (column[0] == L'C' ? ";" : "|");
            }
        return rows;
    }
};

TEST_F(ProductCostingTest, IngredientsAreStoredAtOnceAndRefusalsExplained) {
    ProductCostingDialog dialog(L"p1");
    run(dialog, [&] {
        EXPECT_EQ(listed(dialog), "Flour|2.75|1.00;");
        // Each list is what stands after all the adds so far. A quantity of 0.01 is refused as not
        // set while 0.02 is taken, and a blank description adds nothing without any box.
        const struct {
            std::vector<std::wstring> values;
            std::string box, list;
        } adds[] = {
            {{}, "", "Flour|2.75|1.00;"},
            {{L"", L"1", L"1"}, "", "Flour|2.75|1.00;"},
            {{L"Sugar", L"0.01", L"1"}, "Error adding item: Quantity is not set", "Flour|2.75|1.00;"},
            {{L"Flour", L"1", L"1"},
             "Error adding item: This description already exists for this product",
             "Flour|2.75|1.00;"},
            {{L"Sugar", L"0.02", L"3.5"}, "", "Flour|2.75|1.00;Sugar|0.02|3.5;"},
        };
        for (const auto& a : adds) {
            SCOPED_TRACE(a.box);
            answerForm(a.values);
            const size_t before = driver.shownPrompts().size();
            if (!a.box.empty())
                driver.answerNextMessageBox(MessageBoxAnswer::Ok);
            driver.click(&dialog.addItemButton);
            EXPECT_EQ(driver.shownPrompts().size(), before + (a.box.empty() ? 0 : 1));
            if (!a.box.empty()) {
                EXPECT_EQ(narrow(marlString(driver.lastPrompt()->text.c_str())), a.box);
            }
            EXPECT_EQ(listed(dialog), a.list);
        }
        // Editing offers the row's texts; a quantity of 0 is refused and the row stays.
        dialog.ingredientsGrid.setSelectedRow(0);
        std::string offered;
        answerForm({L"Flour", L"0", L"1"}, &offered);
        driver.answerNextMessageBox(MessageBoxAnswer::Ok);
        driver.click(&dialog.editItemButton);
        EXPECT_EQ(offered, "Flour|2.75|1.00|");
        EXPECT_EQ(narrow(marlString(driver.lastPrompt()->text.c_str())),
                  "Error updating item: Quantity is not set");
        answerForm({L"Rye flour", L"3", L"1.2"});
        driver.click(&dialog.editItemButton);
        // Row 1 is Sugar, added last in the loop; deleting it leaves the edited first row alone.
        dialog.ingredientsGrid.setSelectedRow(1);
        driver.answerNextMessageBox(MessageBoxAnswer::Yes);
        driver.click(&dialog.deleteItemButton);
        EXPECT_EQ(listed(dialog), "Rye flour|3|1.2;");
    });
    // The query has no filter on isactive, so a deleted ingredient must be gone from the table,
    // not merely marked.
    EXPECT_EQ(query("SELECT Description, Quantity, Cost FROM ProductCosting"),
              (Rows{{"Rye flour", "3", "1.2"}}));
    EXPECT_EQ(queryValue("SELECT ProductCost FROM Product"), "4");
}

} // namespace
