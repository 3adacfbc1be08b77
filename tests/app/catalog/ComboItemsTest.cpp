// A combo product's components over a real database: the list is edited in memory, a save makes
// the stored rows exactly the list in one transaction, and leaving with changes asks first,
// through Cancel and the close box alike.
#include "CatalogTestFixture.h"
#include "ProductComboItemsDialog.h"

#include <gtest/gtest.h>

namespace {

using platform::MessageBoxAnswer;
using Rows = std::vector<std::vector<std::string>>;

// Drives the combo items dialog against three products and two stored combo rows. Menu commands
// and button clicks go in at the top, and the tests compare two views: listed reads the grid's
// rows as they stand in memory, stored reads the table. While a dialog is open the two may differ,
// and a save or a refusal to save decides which one wins. Pickers and message boxes take answers
// queued beforehand, so every answer has to be set up before the command that raises its question.
class ComboItemsTest : public CatalogTest {
protected:
    void SetUp() override {
        CatalogTest::SetUp();
        execute(
            "INSERT INTO Product (marluid, NativeID, Name, Sku, CategoryID, IsServiceProduct, "
            "IsRentalProduct, "
            "isactive, locationid) VALUES ('meal', '1', 'Meal', 'M', 'c', 'N', 'N', 'Y', '1'), ('side', '2', "
            "'Fries', 'F', 'c', 'N', 'N', 'Y', '1'), ('drink', '3', 'Cola', 'C', 'c', 'N', 'N', 'Y', '1')");
        // k2 belongs to another combo, 'side'. It has to come through every save of 'meal' with
        // its quantity of 3, which shows that a save replaces the rows of its own product and no
        // others.
        execute(
            "INSERT INTO ProductComboItem (marluid, NativeID, ProductID, SubProductID, Quantity, isactive, "
            "locationid) VALUES ('k1', '1', 'meal', 'drink', 1, 'Y', '1'), ('k2', '2', 'side', 'drink', 3, "
            "'Y', "
            "'1')");
    }
    // Fires the menu's event directly with the command's name, without opening the menu. A command
    // that asks something returns after the answer, so the caller can check the list straight
    // away.
    void pressMenu(ProductComboItemsDialog& dialog, const wchar_t* name) {
        ActionEvent event;
        event.setSourceId(dialog.itemMenu.getId());
        event.setText1(name);
        dialog.itemMenu.fireActionEvent(event);
    }
    Rows stored() const {
        // Sorting by all three columns makes the result independent of the order of insertion, and
        // two rows for the same component still come out in a fixed order, 1 before 2.5.
        return query("SELECT ProductID, SubProductID, Quantity FROM ProductComboItem ORDER BY ProductID, "
                     "SubProductID, Quantity");
    }
    // One "component x quantity" entry per grid row, in grid order: a single drink gives
    // "drinkx1;" and an empty list gives "".
    std::string listed(ProductComboItemsDialog& dialog) {
        std::string rows;
        for (int64_t row = 0; row < dialog.comboGrid.sourceGetRowCount(); ++row) {
            marlString id, quantity;
            dialog.comboGrid.getValueByColumnName(row, L"SubProductID", id);
            dialog.comboGrid.getValueByColumnName(row, L"Quantity", quantity);
            rows += narrow(id) + "x" + narrow(quantity) + ";";
        }
        return rows;
    }
};

TEST_F(ComboItemsTest, SaveMakesTheStoredRowsExactlyTheList) {
    ProductComboItemsDialog dialog(L"meal", L"Meal");
    run(dialog, [&] {
        EXPECT_EQ(listed(dialog), "drinkx1;");
        // Itself is refused; another product may come twice.
        chooseInNextPicker(L"Name", "Meal");
        driver.answerNextMessageBox(MessageBoxAnswer::Ok);
        pressMenu(dialog, L"AddItem");
        EXPECT_EQ(narrow(marlString(driver.lastPrompt()->text.c_str())),
                  "You cannot add the same product as a combo item of itself");
        for (int i = 0; i < 2; ++i) {
            chooseInNextPicker(L"Name", "Fries");
            pressMenu(dialog, L"AddItem");
        }
        // Row 2 is the second Fries only if Meal was really refused: the list is then drink, side,
        // side. With Meal in it, the 2.5 would land on the first Fries and the listing below would
        // differ.
        dialog.comboGrid.setValueAt(2, L"Quantity", L"2.5");
        dialog.comboGrid.setSelectedRow(0);
        driver.answerNextMessageBox(MessageBoxAnswer::Yes);
        pressMenu(dialog, L"DeleteItem");
        EXPECT_EQ(listed(dialog), "sidex1;sidex2.5;");
        // Two additions, an edit and a deletion have been made, and the table still holds what the
        // dialog opened with.
        EXPECT_EQ(stored(), (Rows{{"meal", "drink", "1"}, {"side", "drink", "3"}}));
        driver.click(&dialog.saveButton);
    });
    EXPECT_EQ(dialog.result, 1);
    EXPECT_EQ(stored(), (Rows{{"meal", "side", "1"}, {"meal", "side", "2.5"}, {"side", "drink", "3"}}));
}

TEST_F(ComboItemsTest, LeavingWithChangesAsksThroughCancelAndTheCloseBox) {
    // The cases share one database, so their order matters. The first three leave the drink in
    // place for the next one; the last saves the empty list and would leave nothing to delete for
    // a case after it.
    const struct {
        const char* what;
        bool change, closeBox;
        MessageBoxAnswer answer;
        bool asked;
        Rows rows;
    } cases[] = {
        {"cancel unchanged", false, false, MessageBoxAnswer::Yes, false, {{"meal", "drink", "1"}}},
        {"cancel, No", true, false, MessageBoxAnswer::No, true, {{"meal", "drink", "1"}}},
        {"close box, No", true, true, MessageBoxAnswer::No, true, {{"meal", "drink", "1"}}},
        {"close box, Yes", true, true, MessageBoxAnswer::Yes, true, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ProductComboItemsDialog dialog(L"meal", L"Meal");
        const size_t before = driver.shownPrompts().size();
        run(dialog, [&] {
            if (c.change) {
                dialog.comboGrid.setSelectedRow(0);
                driver.answerNextMessageBox(MessageBoxAnswer::Yes);
                pressMenu(dialog, L"DeleteItem");
            }
            // The unchanged case queues no answer, since it must close without a question.
            if (c.asked)
                driver.answerNextMessageBox(c.answer);
            if (c.closeBox)
                driver.closeWindow(&dialog);
            else
                driver.click(&dialog.cancelButton);
            EXPECT_TRUE(dialog.isClosed());
        });
        // Deleting the item asks once and leaving with changes asks once more: 0 boxes for the
        // unchanged case, 2 for each of the others.
        EXPECT_EQ(driver.shownPrompts().size() - before, (c.change ? 1u : 0u) + (c.asked ? 1u : 0u));
        if (c.asked) {
            EXPECT_EQ(narrow(marlString(driver.lastPrompt()->text.c_str())),
                      "Save the changes before existing?");
        }
        // The row of 'side' is left out, so the last case can expect an empty result.
        Rows meal;
        for (const auto& row : stored())
            if (row[0] == "meal")
                meal.push_back(row);
        EXPECT_EQ(meal, c.rows);
    }
}

// Cancel, which Escape answers in the question, keeps the dialog and its changes on either way out.
TEST_F(ComboItemsTest, CancelInTheQuestionKeepsTheDialogAndItsChanges) {
    ProductComboItemsDialog dialog(L"meal", L"Meal");
    run(dialog, [&] {
        dialog.comboGrid.setSelectedRow(0);
        driver.answerNextMessageBox(MessageBoxAnswer::Yes);
        pressMenu(dialog, L"DeleteItem");
        // Both ways out are tried on the same dialog, so the second one also shows that an earlier
        // Cancel did not make it forget its unsaved change.
        for (const bool closeBox : {false, true}) {
            SCOPED_TRACE(closeBox ? "close box" : "cancel");
            driver.answerNextMessageBox(MessageBoxAnswer::Cancel);
            if (closeBox)
                driver.closeWindow(&dialog);
            else
                driver.click(&dialog.cancelButton);
            EXPECT_FALSE(dialog.isClosed());
            EXPECT_EQ(listed(dialog), "");
        }
        // No finally closes the dialog and drops the deletion, which is why the stored drink is
        // still there afterwards.
        driver.answerNextMessageBox(MessageBoxAnswer::No);
        driver.click(&dialog.cancelButton);
        EXPECT_TRUE(dialog.isClosed());
    });
    EXPECT_EQ(stored(), (Rows{{"meal", "drink", "1"}, {"side", "drink", "3"}}));
}

TEST_F(ComboItemsTest, AFailedSaveKeepsTheStoredRowsAndTheDialogOpen) {
    // Created after SetUp, whose own inserts it would refuse. RAISE(ABORT) undoes just the failing
    // statement, so anything the save wrote before it stays unless the save rolls back.
    execute(
        "CREATE TRIGGER refuse BEFORE INSERT ON ProductComboItem BEGIN SELECT RAISE(ABORT, 'refused'); END");
    ProductComboItemsDialog dialog(L"meal", L"Meal");
    run(dialog, [&] {
        chooseInNextPicker(L"Name", "Fries");
        pressMenu(dialog, L"AddItem");
        driver.answerNextMessageBox(MessageBoxAnswer::Ok);
        driver.click(&dialog.saveButton);
        EXPECT_NE(narrow(marlString(driver.lastPrompt()->text.c_str())).find("refused"), std::string::npos);
        EXPECT_FALSE(dialog.isClosed());
        EXPECT_EQ(listed(dialog), "drinkx1;sidex1;");
        // The list still counts as changed after the failed save, so Cancel has to ask again.
        driver.answerNextMessageBox(MessageBoxAnswer::No);
        driver.click(&dialog.cancelButton);
    });
    EXPECT_EQ(dialog.result, 0);
    EXPECT_EQ(stored(), (Rows{{"meal", "drink", "1"}, {"side", "drink", "3"}}));
}

} // namespace
