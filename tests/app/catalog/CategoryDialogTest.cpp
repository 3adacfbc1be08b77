// The category set-up driven as a user would over a real database: types kept, presets, the
// reserved name, deleting with a replacement in one transaction, and the product rearranger.
#include "CategoryDialog.h"
#include "CatalogTestFixture.h"
#include "CategoryRecord.h"
#include "marlRearranger.h"

#include <gtest/gtest.h>

namespace {

using platform::MessageBoxAnswer;
using Rows = std::vector<std::vector<std::string>>;

class CategoryDialogTest : public CatalogTest {
protected:
    std::string addCategory(const wchar_t* name, const wchar_t* type, int sortOrder = 0,
                            marlColor background = marlColor(255, 255, 255)) {
        CategoryRecord category;
        category.Name = name;
        category.CategoryType = type;
        category.SortOrder = sortOrder;
        category.BackgroundColor = background;
        marlString error;
        EXPECT_EQ(category.save(error), 1) << narrow(error);
        return narrow(category.marluid);
    }
    void addProduct(const std::string& uid, const std::string& categoryId,
                    const std::string& sortOrder = "0") {
        execute("INSERT INTO Product (marluid, Name, Sku, CategoryID, sortorder, isactive, locationid) "
                "VALUES ('" +
                uid + "', 'P " + uid + "', 'S" + uid + "', '" + categoryId + "', '" + sortOrder +
                "', 'Y', '1')");
    }
};

TEST_F(CategoryDialogTest, SavesKeepTheLoadedTypeRefuseTheReservedNameAndStartANewForm) {
    const std::string modifier = addCategory(L"Toppings", L"MODIFIER", 4);
    CategoryDialog dialog(L"STOCK", 1, 0);
    run(dialog, [&] {
        EXPECT_FALSE(dialog.deleteButton().isEnabled());
        chooseInNextPicker(L"Name", "Toppings");
        driver.click(&dialog.editButton());
        EXPECT_EQ(narrow(dialog.nameField().getText()), "Toppings");
        EXPECT_EQ(narrow(dialog.sortOrderField().getText()), "4");
        EXPECT_TRUE(dialog.deleteButton().isEnabled());
        dialog.nameField().setText(L"Extra Toppings");
        driver.click(&dialog.saveButton());
        // The form is empty for the next one, in white and black.
        EXPECT_EQ(narrow(dialog.nameField().getText()), "");
        EXPECT_EQ(narrow(dialog.backgroundChooser().getColor().toText()), "255,255,255");

        const struct {
            const wchar_t* name;
            std::string text, title;
        } refusals[] = {
            {L"sYsTem", "The category [System] is reserved, it cannot be added or updated",
             "Error saving category"},
            {L"", "Category name is not set", "Error saving category"},
        };
        for (const auto& r : refusals) {
            dialog.nameField().setText(r.name);
            EXPECT_EQ(clickExpectingBox(dialog.saveButton()), std::make_pair(r.text, r.title));
        }
        // Not trimmed: "System " is an ordinary name.
        dialog.nameField().setText(L"System ");
        driver.click(&dialog.saveAndCloseButton());
    });
    EXPECT_EQ(dialog.categorySaved, 1);
    EXPECT_EQ(narrow(dialog.resultName), "System ");
    EXPECT_EQ(query("SELECT Name, CategoryType, SortOrder FROM Category ORDER BY Name"),
              (Rows{{"Extra Toppings", "MODIFIER", "4"}, {"System ", "STOCK", "0"}}));
    EXPECT_EQ(queryValue("SELECT marluid FROM Category WHERE Name='Extra Toppings'"), modifier);
}

// "Select" hands over only a record that was edited; "Close" hands over nothing.
TEST_F(CategoryDialogTest, SelectNeedsAnEditedRecordAndCloseTakesNothing) {
    const std::string uid = addCategory(L"Hats", L"STOCK");
    CategoryDialog dialog(L"STOCK", 1, 1);
    run(dialog, [&] {
        EXPECT_EQ(
            clickExpectingBox(dialog.selectButton()),
            std::make_pair(std::string("No record is currently selected"), std::string("Nothing selected")));
        EXPECT_EQ(dialog.categorySaved, 0);
        chooseInNextPicker(L"Name", "Hats");
        driver.click(&dialog.editButton());
        driver.click(&dialog.selectButton());
    });
    EXPECT_EQ(dialog.categorySaved, 1);
    EXPECT_EQ(narrow(dialog.resultUid), uid);
    EXPECT_EQ(narrow(dialog.resultName), "Hats");

    CategoryDialog closing(L"STOCK", 1, 1);
    run(closing, [&] { driver.click(&closing.closeButton()); });
    EXPECT_EQ(closing.categorySaved, 0);
}

TEST_F(CategoryDialogTest, APresetRenameShowsAndKeepsTheStoredColoursAndSortOrder) {
    const std::string uid = addCategory(L"Old", L"STOCK", 7, marlColor(10, 20, 30));
    CategoryDialog dialog(L"STOCK", 0, 0);
    dialog.resultUid = marlString::fromUtf8(uid);
    dialog.resultName = L"New Name";
    run(dialog, [&] {
        EXPECT_EQ(narrow(dialog.nameField().getText()), "New Name");
        EXPECT_EQ(narrow(dialog.sortOrderField().getText()), "7");
        EXPECT_EQ(narrow(dialog.saveAndCloseButton().getText()), "Save");
        driver.click(&dialog.saveAndCloseButton());
    });
    CategoryRecord stored;
    ASSERT_EQ(stored.loadByUid(marlString::fromUtf8(uid)), 1);
    EXPECT_EQ(narrow(stored.Name), "New Name");
    EXPECT_EQ(stored.SortOrder, 7);
    EXPECT_EQ(narrow(stored.BackgroundColor.toText()), "10,20,30");
    EXPECT_EQ(countRows("Category"), 1);

    // A preset key that is gone stops the save.
    execute("DELETE FROM Category");
    CategoryDialog gone(L"STOCK", 0, 0);
    gone.resultUid = marlString::fromUtf8(uid);
    run(gone, [&] {
        gone.nameField().setText(L"X");
        EXPECT_EQ(clickExpectingBox(gone.saveAndCloseButton()),
                  std::make_pair(std::string("Error updating existing category"), std::string()));
    });
    EXPECT_EQ(countRows("Category"), 0);
}

TEST_F(CategoryDialogTest, DeletingMovesTheProductsAndSoftDeletesInOneTransaction) {
    const std::string doomed = addCategory(L"Doomed", L"STOCK");
    const std::string keeper = addCategory(L"Keeper", L"STOCK");
    addProduct("p1", doomed);
    addProduct("p2", doomed);
    addProduct("p3", keeper);
    const auto deleteDoomed = [&](CategoryDialog& dialog, const std::string& replacement,
                                  MessageBoxAnswer confirm) {
        chooseInNextPicker(L"Name", "Doomed");
        driver.click(&dialog.editButton());
        driver.answerNextMessageBox(MessageBoxAnswer::Ok);
        chooseInNextPicker(L"Name", replacement);
        driver.answerNextMessageBox(confirm);
    };
    const std::string categoryOf = "SELECT CategoryID FROM Product ORDER BY marluid";
    const Rows before{{doomed}, {doomed}, {keeper}};
    {
        // The picker cancelled, the same category chosen, or No: nothing moves.
        CategoryDialog dialog(L"STOCK", 1, 0);
        run(dialog, [&] {
            chooseInNextPicker(L"Name", "Doomed");
            driver.click(&dialog.editButton());
            driver.answerNextMessageBox(MessageBoxAnswer::Ok);
            chooseInNextPicker(L"Name", "");
            driver.click(&dialog.deleteButton());
            driver.answerNextMessageBox(MessageBoxAnswer::Ok);
            chooseInNextPicker(L"Name", "Doomed");
            EXPECT_EQ(clickExpectingBox(dialog.deleteButton()).first,
                      "The category you selected is the same as the category you are attempting to delete");
            driver.answerNextMessageBox(MessageBoxAnswer::Ok);
            chooseInNextPicker(L"Name", "Keeper");
            driver.answerNextMessageBox(MessageBoxAnswer::No);
            driver.click(&dialog.deleteButton());
        });
        EXPECT_EQ(query(categoryOf), before);
    }
    {
        // The soft delete refused after the move: the move is rolled back with it.
        execute("CREATE TRIGGER no_deactivate BEFORE UPDATE OF isactive ON Category BEGIN "
                "SELECT RAISE(ABORT, 'category locked'); END");
        CategoryDialog dialog(L"STOCK", 1, 0);
        run(dialog, [&] {
            deleteDoomed(dialog, "Keeper", MessageBoxAnswer::Yes);
            EXPECT_EQ(clickExpectingBox(dialog.deleteButton()).first.find("category locked") !=
                          std::string::npos,
                      true);
        });
        EXPECT_EQ(query(categoryOf), before);
        EXPECT_EQ(queryValue("SELECT isactive FROM Category WHERE marluid='" + doomed + "'"), "Y");
        execute("DROP TRIGGER no_deactivate");
    }
    {
        CategoryDialog dialog(L"STOCK", 1, 0);
        run(dialog, [&] {
            deleteDoomed(dialog, "Keeper", MessageBoxAnswer::Yes);
            EXPECT_EQ(clickExpectingBox(dialog.deleteButton()).first, "Record deleted");
            EXPECT_FALSE(dialog.deleteButton().isEnabled());
            EXPECT_EQ(narrow(dialog.nameField().getText()), "");
        });
        EXPECT_EQ(query(categoryOf), (Rows{{keeper}, {keeper}, {keeper}}));
        EXPECT_EQ(queryValue("SELECT isactive FROM Category WHERE marluid='" + doomed + "'"), "N");
    }
    {
        // Without products only the confirmation is asked.
        CategoryDialog dialog(L"STOCK", 1, 0);
        run(dialog, [&] {
            chooseInNextPicker(L"Name", "Keeper");
            driver.click(&dialog.editButton());
            execute("UPDATE Product SET isactive='N'");
            driver.answerNextMessageBox(MessageBoxAnswer::Yes);
            EXPECT_EQ(clickExpectingBox(dialog.deleteButton()).first, "Record deleted");
            const auto& prompts = driver.shownPrompts();
            ASSERT_GE(prompts.size(), 2u);
            EXPECT_EQ(narrow(marlString(prompts[prompts.size() - 2].text)),
                      "Are you sure you want to permanently delete this category?");
        });
        EXPECT_EQ(queryValue("SELECT isactive FROM Category WHERE marluid='" + keeper + "'"), "N");
    }
}

TEST_F(CategoryDialogTest, RearrangingListsOnlyTheKeysProductsAndNumbersThemInTheNewOrder) {
    const std::string a = addCategory(L"A", L"STOCK", 2);
    const std::string b = addCategory(L"B", L"STOCK", 1);
    addCategory(L"M", L"MODIFIER", 0);
    addProduct("p1", a, "1");
    addProduct("p2", a, "2");
    addProduct("p3", b, "1");
    const auto listedAndReversed = [&](std::vector<std::string>& listed) {
        driver.whenIdle([&] {
            auto* dialog = dynamic_cast<marlRearrangerDialog*>(driver.activeWindow());
            ASSERT_NE(dialog, nullptr);
            std::vector<marlProperty> items;
            dialog->getItems(items);
            for (const marlProperty& item : items)
                listed.push_back(narrow(item.getValue()));
            // With two items one press of the down button swaps them.
            const marlRect down = dialog->rearranger.getDownButton();
            driver.clickAt(dialog, down.getX() + down.getWidth() / 2, down.getY() + down.getHeight() / 2);
            driver.click(&dialog->getOkButton());
        });
    };
    std::vector<std::string> listed;
    listedAndReversed(listed);
    EXPECT_EQ(CategoryDialog::RearrangeCategories(&frame), 1);
    EXPECT_EQ(listed, (std::vector<std::string>{"B", "A"}));
    EXPECT_EQ(query("SELECT Name, SortOrder FROM Category WHERE CategoryType='STOCK' ORDER BY Name"),
              (Rows{{"A", "1"}, {"B", "2"}}));

    // A key that is not a number still narrows the list to its category.
    execute("UPDATE Product SET CategoryID='abc' WHERE CategoryID='" + a + "'");
    listed.clear();
    listedAndReversed(listed);
    EXPECT_EQ(CategoryDialog::RearrangeCategoryItems(&frame, L"abc"), 1);
    EXPECT_EQ(listed, (std::vector<std::string>{"P p1", "P p2"}));
    EXPECT_EQ(query("SELECT marluid, sortorder FROM Product ORDER BY marluid"),
              (Rows{{"p1", "2"}, {"p2", "1"}, {"p3", "1"}}));
}

} // namespace
