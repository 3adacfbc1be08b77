// The modifier set-up writing each change at once, and the sale line's modifier selection: what
// it offers, the order it hands back, and the right a price below nothing needs.
#include "App_ModifierDetailDialog.h"
#include "App_ModifierSelectionDialog.h"
#include "App_ModifierSetupDialog.h"
#include "App_TableSelectorPanel.h"
#include "CategoryDialog.h"
#include "DrawingContext.h"
#include "ModulesStartup.h"
#include "SaleScreenHooks.h"
#include "SalonTestFixture.h"
#include "ShellSlots.h"
#include "ShellStartupSteps.h"
#include "UserRights.h"
#include "WindowTestDriver.h"
#include "marlApplication.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using platform::MessageBoxAnswer;

// Each test gets a fresh set of four categories and four modifiers, then drives the real dialogs
// through their buttons. showModal does not return until the dialog closes, so the steps are
// queued with driver.whenIdle beforehand and run while the dialog is open. Each queued block has
// to end by closing its dialog, and the checks on stored rows or returned choices follow
// showModal.
class ModifiersTest : public SalonTest {
protected:
    void SetUp() override {
        SalonTest::SetUp();
        // Only c1 and c2 belong in a modifier menu: s1 has another type and c3 is inactive, so a
        // menu that lists either one fails the tests.
        execute("INSERT INTO Category (marluid, Name, CategoryType, locationid, isactive) VALUES "
                "('c1', 'Sauces', 'MODIFIER', '1', 'Y'), ('c2', 'Sides', 'MODIFIER', '1', 'Y'), "
                "('s1', 'Drinks', 'STOCK', '1', 'Y'), ('c3', 'Gone', 'MODIFIER', '1', 'N')");
        // c1 holds three rows but only two active ones, Mayo and Chili. m4 sits alone under c2,
        // which shows that the grid follows the pressed category.
        execute("INSERT INTO Modifier (marluid, CategoryID, Name, Price, locationid, isactive) VALUES "
                "('m1', 'c1', 'Mayo', 0.5, '1', 'Y'), ('m2', 'c1', 'Old', 1, '1', 'N'), "
                "('m3', 'c1', 'Chili', 0.25, '1', 'Y'), ('m4', 'c2', 'Fries', 2, '1', 'Y')");
    }
    void TearDown() override {
        // The application object is shared by the whole process, so a user logged in by one test
        // would carry over into the next. The rights are invalidated after the user changes, the
        // same pair of calls the price test makes for each case.
        marlApplication::getInstance().setLoggedInUser(marlString(), marlString());
        invalidateUserRights();
        SalonTest::TearDown();
    }
    // What the menu raises when an entry is pressed.
    static void pressCategory(marlButtonMenu& menu, const wchar_t* key) {
        // The entry has to be selected first, because getSelectedItem then supplies the name and
        // caption that go into the event. The name is the category's key, such as c1, and travels
        // in text1; the two colours are only there to fill the call's parameters.
        menu.selectItemByKey(key);
        marlString name;
        marlString caption;
        marlColor face;
        marlColor text;
        menu.getSelectedItem(name, caption, face, text);
        ActionEvent event;
        event.setSourceId(menu.getId());
        event.setText1(name);
        event.setActionText1(caption);
        menu.fireActionEvent(event);
    }
    // What the button grid raises when a button is tapped.
    static void pressButton(marlButtonGrid& grid, const marlString& key) {
        // Here the key, a modifier's marluid such as m1, travels as the action text, unlike the
        // menu event, which carries its key in text1.
        ActionEvent event;
        event.setSourceId(grid.getId());
        event.setActionText1(key);
        grid.fireActionEvent(event);
    }
    // Gives each button's caption as one string, its lines joined without a separator. The result
    // is sorted, so expected lists must be written in sorted order, where a leading space comes
    // before any letter.
    static std::vector<std::string> captions(const marlButtonGrid& grid) {
        std::vector<std::string> out;
        for (int i = 0; i < grid.getButtonCount(); ++i) {
            std::string caption;
            for (const marlString& line : grid.getButton(i)->captionLines)
                caption += narrow(line);
            out.push_back(caption);
        }
        // The database's order is not ours to fix.
        std::sort(out.begin(), out.end());
        return out;
    }
    // Takes a snapshot of the whole table, inactive rows included, one
    // "Name|CategoryID|Price|isactive " group per row. Ordering by NativeID keeps an edited row in
    // its place and lets two snapshots be compared as plain strings.
    std::string modifiers() const {
        std::string out;
        for (const auto& row :
             query("SELECT Name, CategoryID, Price, isactive FROM Modifier ORDER BY NativeID"))
            out += row[0] + "|" + row[1] + "|" + row[2] + "|" + row[3] + " ";
        return out;
    }
    // Runs the modifier form that the step opens, with `fill` inside it.
    void inForm(const std::function<void(App_ModifierDetailDialog&)>& fill) {
        // Must be called before the click that opens the form, since that click does not return
        // until the form is closed. `fill` is copied into the queued block, but whatever it
        // captured by reference must still exist when the block runs. A failed ASSERT leaves only
        // this block, not the test.
        driver.whenIdle([this, fill] {
            auto* form = dynamic_cast<App_ModifierDetailDialog*>(driver.activeWindow());
            ASSERT_NE(form, nullptr);
            fill(*form);
        });
    }
};

// The steps share one open dialog and build on each other: the count for c1 goes from 2 to 3 with
// Ketchup, stays at 3 through the refused name and the rename, and reaches 0 before the category
// can be deleted.
TEST_F(ModifiersTest, TheSetUpWritesEachChangeAndGuardsTheCategoryDelete) {
    App_ModifierSetupDialog setup;
    driver.whenIdle([&] {
        std::vector<std::string> menu;
        for (const auto& item : setup.categoryMenu.getItems())
            menu.push_back(narrow(item.caption));
        std::sort(menu.begin(), menu.end());
        EXPECT_EQ(menu, (std::vector<std::string>{"Sauces", "Sides"}));

        // The answer is queued before the click because the message box holds the click until it
        // is answered. No category has been pressed yet, so adding is refused.
        driver.answerNextMessageBox(MessageBoxAnswer::Ok);
        driver.click(&setup.addModifierButton);
        EXPECT_EQ(lastText(), "You must first select a category to add the modifier to");

        pressCategory(setup.categoryMenu, L"c1");
        // The inactive m2 also belongs to c1 but is neither shown nor counted.
        EXPECT_EQ(captions(setup.modifierGrid), (std::vector<std::string>{"Chili", "Mayo"}));
        EXPECT_EQ(setup.modifierCount, 2);
        driver.answerNextMessageBox(MessageBoxAnswer::Ok);
        driver.click(&setup.deleteCategoryButton);
        EXPECT_EQ(lastText(), "Selected category contains modifiers, to delete a category, you must first "
                              "delete all the modifiers belonging to the category.");

        // A new modifier with no price is stored at 0 and joins the grid.
        inForm([&](App_ModifierDetailDialog& form) {
            // A button without a parent is not on the form: a modifier that has not been stored
            // yet offers no delete.
            EXPECT_EQ(form.deleteButton.getParent(), nullptr);
            // The spaces around the name are deliberate. The grid's caption keeps them as typed,
            // while the stored row checked further down reads "Ketchup".
            form.nameField.setText(L"  Ketchup ");
            driver.click(&form.okButton);
        });
        driver.click(&setup.addModifierButton);
        EXPECT_EQ(setup.modifierCount, 3);
        EXPECT_EQ(captions(setup.modifierGrid).size(), 3u);

        // A name of spaces passes the form and is refused by the store; the form stays open.
        inForm([&](App_ModifierDetailDialog& form) {
            form.nameField.setText(L"   ");
            driver.answerNextMessageBox(MessageBoxAnswer::Ok);
            driver.click(&form.okButton);
            EXPECT_EQ(lastText(), "Modifier Name is not set");
            EXPECT_EQ(driver.activeWindow(), &form);
            // The refused form is still open, so it has to be cancelled here or the click that
            // opened it would never return.
            driver.click(&form.cancelButton);
        });
        driver.click(&setup.addModifierButton);
        EXPECT_EQ(setup.modifierCount, 3);

        // Editing shows the stored row and renames the button.
        inForm([&](App_ModifierDetailDialog& form) {
            EXPECT_EQ(narrow(form.nameField.getText()), "Mayo");
            EXPECT_EQ(form.priceField.getValue().toDouble(-1), 0.5);
            form.nameField.setText(L"Garlic Mayo");
            form.priceField.setText(L"0.75");
            driver.click(&form.okButton);
        });
        pressButton(setup.modifierGrid, L"m1");
        // "  Ketchup " sorts first because of its leading spaces.
        EXPECT_EQ(captions(setup.modifierGrid),
                  (std::vector<std::string>{"  Ketchup ", "Chili", "Garlic Mayo"}));
        // The renamed row keeps first place, so it was updated and not replaced by a new one. Old
        // is untouched, and Ketchup comes last with its spaces trimmed and a price of 0.
        EXPECT_EQ(modifiers(),
                  "Garlic Mayo|c1|0.75|Y Old|c1|1|N Chili|c1|0.25|Y Fries|c2|2|Y Ketchup|c1|0|Y ");

        // Deleting every modifier lets the category go.
        for (const auto& row :
             query("SELECT marluid FROM Modifier WHERE CategoryID = 'c1' AND isactive = 'Y'")) {
            // The loop makes three passes: m1, m3 and Ketchup, whose key the test does not know
            // and so reads from the table. Each pass queues the form's steps first, and the press
            // on the button then opens that form.
            inForm([&](App_ModifierDetailDialog& form) {
                driver.answerNextMessageBox(MessageBoxAnswer::Yes);
                driver.click(&form.deleteButton);
            });
            pressButton(setup.modifierGrid, marlString::fromUtf8(row[0]));
        }
        EXPECT_EQ(setup.modifierCount, 0);
        EXPECT_TRUE(captions(setup.modifierGrid).empty());
        // The same click was refused earlier while modifiers remained; with none left it asks for
        // confirmation instead, and Yes removes c1 from the menu.
        driver.answerNextMessageBox(MessageBoxAnswer::Yes);
        driver.click(&setup.deleteCategoryButton);
        EXPECT_EQ(narrow(marlString(driver.lastPrompt()->caption.c_str())), "Confirm deletion");
        EXPECT_EQ(setup.categoryMenu.getItems().size(), 1u);
        driver.click(&setup.closeButton);
    });
    setup.showModal(&frame);
    // Deleting keeps the row and sets isactive to N, for the category as for its modifiers.
    EXPECT_EQ(queryValue("SELECT isactive FROM Category WHERE marluid = 'c1'"), "N");
    EXPECT_EQ(queryValue("SELECT COUNT(*) FROM Modifier WHERE CategoryID = 'c1' AND isactive = 'Y'"), "0");
}

TEST_F(ModifiersTest, CategoriesAreAddedAndRenamedThroughTheCategoryForm) {
    App_ModifierSetupDialog setup;
    driver.whenIdle([&] {
        // The inner block is queued before the click on the add button and runs while the category
        // form is open on top of the set-up.
        driver.whenIdle([&] {
            auto* form = dynamic_cast<CategoryDialog*>(driver.activeWindow());
            ASSERT_NE(form, nullptr);
            form->nameField().setText(L"Toppings");
            driver.click(&form->saveAndCloseButton());
        });
        driver.click(&setup.addCategoryButton);
        ASSERT_EQ(setup.categoryMenu.getItems().size(), 3u);
        // "Toppings" comes after "Sauces" and "Sides" both by name and by time of adding, so this
        // check holds for either order.
        EXPECT_EQ(narrow(setup.categoryMenu.getItems().back().caption), "Toppings");

        // Rename works on the selected category, so c2 is pressed first and the form opens with
        // its current name.
        pressCategory(setup.categoryMenu, L"c2");
        driver.whenIdle([&] {
            auto* form = dynamic_cast<CategoryDialog*>(driver.activeWindow());
            ASSERT_NE(form, nullptr);
            EXPECT_EQ(narrow(form->nameField().getText()), "Sides");
            form->nameField().setText(L"Side Dishes");
            driver.click(&form->saveAndCloseButton());
        });
        driver.click(&setup.renameCategoryButton);
        // The entry is looked up by its key, which stays c2 while the caption changes.
        for (const auto& item : setup.categoryMenu.getItems())
            if (narrow(item.name) == "c2") {
                EXPECT_EQ(narrow(item.caption), "Side Dishes");
            }
        driver.click(&setup.closeButton);
    });
    setup.showModal(&frame);
    // The test never enters a type, so MODIFIER shows that a category added from this set-up gets
    // the right one by itself.
    EXPECT_EQ(queryValue("SELECT CategoryType || '|' || isactive FROM Category WHERE Name = 'Toppings'"),
              "MODIFIER|Y");
    EXPECT_EQ(queryValue("SELECT CategoryType || '|' || Name FROM Category WHERE marluid = 'c2'"),
              "MODIFIER|Side Dishes");
}

// Every line a grid's last paint drew inside the button's cell must keep clear of its border.
void expectCaptionsInsideButtons(WindowTestDriver& driver, marlButtonGrid& grid, const char* where) {
    std::vector<platform::DrawingContext::DrawnLine> lines;
    // The listener receives every line drawn while it is set, not just this grid's, hence the
    // overlap test below. It holds a reference to `lines`, so it must be removed before this
    // function returns.
    platform::DrawingContext::setDrawnLineListener(
        [&](const platform::DrawingContext::DrawnLine& line) { lines.push_back(line); });
    grid.repaint();
    driver.pump();
    platform::DrawingContext::setDrawnLineListener(nullptr);
    int checked = 0;
    std::string shown;
    for (int i = 0; i < grid.getButtonCount(); ++i) {
        const marlRect cell = grid.getButton(i)->hitRect;
        // A button without width has no area on screen to check against.
        if (cell.getWidth() <= 0)
            continue;
        for (const auto& line : lines) {
            // Any partial overlap counts, so text that sticks out is caught and not skipped. With
            // a cell from x 10 to 110, a line from 105 to 130 overlaps and then fails the
            // right-hand check, while one starting at 110 belongs to the neighbour and is passed
            // over.
            const bool overlaps =
                line.box.left < cell.getX() + cell.getWidth() && line.box.right > cell.getX() &&
                line.box.top < cell.getY() + cell.getHeight() && line.box.bottom > cell.getY();
            if (!overlaps || line.text.empty())
                continue;
            ++checked;
            shown += line.text + "|";
            // The comparisons are strict: in a cell starting at x 10, a line whose box also starts
            // at 10 touches the border and fails.
            EXPECT_GT(line.box.left, cell.getX()) << where << ": " << line.text;
            EXPECT_LT(line.box.right, cell.getX() + cell.getWidth()) << where << ": " << line.text;
            EXPECT_GT(line.box.top, cell.getY()) << where << ": " << line.text;
            EXPECT_LT(line.box.bottom, cell.getY() + cell.getHeight()) << where << ": " << line.text;
        }
    }
    // Without this the function would pass when nothing was drawn or no line matched a button.
    EXPECT_GT(checked, 1) << where;

    // The lines the button has no room for are left out, the last one shown saying so.
    EXPECT_NE(shown.find("\u2026"), std::string::npos) << where << ": " << shown;
}

// A modifier whose name takes more lines than its button holds: in the set-up's grid and in the
// cashier's picker, its lines stay inside the button, ending in "…".
TEST_F(ModifiersTest, ALongModifierNameStaysInsideItsButton) {
    // The row goes in before either dialog exists, so both load it along with the rest of c1.
    execute("INSERT INTO Modifier (marluid, CategoryID, Name, Price, locationid, isactive) VALUES "
            "('m9', 'c1', 'Roasted red pepper and garlic aioli with smoked paprika, lime zest and a little "
            "chopped coriander on the side', 0.75, '1', 'Y')");
    App_ModifierSetupDialog setup;
    driver.whenIdle([&] {
        pressCategory(setup.categoryMenu, L"c1");
        expectCaptionsInsideButtons(driver, setup.modifierGrid, "set-up");
        driver.click(&setup.closeButton);
    });
    setup.showModal(&frame);
    // The picker has a grid of its own, so the set-up passing says nothing about it.
    App_ModifierSelectionDialog selection;
    driver.whenIdle([&] {
        pressCategory(selection.categoryMenu, L"c1");
        expectCaptionsInsideButtons(driver, selection.modifierButtons, "picker");
        driver.click(&selection.cancelButton);
    });
    selection.showModal(&frame);
}

TEST_F(ModifiersTest, TheSelectionKeepsRowOrderAndWritesNothing) {
    // Taken before the dialog opens, to be compared once it has closed.
    const std::string before = modifiers();
    App_ModifierSelectionDialog selection;
    driver.whenIdle([&] {
        EXPECT_EQ(selection.categoryMenu.getItems().size(), 2u);
        // No category is selected at first, so there are no buttons until one is pressed.
        EXPECT_EQ(selection.modifierButtons.getButtonCount(), 0);
        driver.answerNextMessageBox(MessageBoxAnswer::Ok);
        driver.click(&selection.okButton);
        EXPECT_EQ(lastText(), "You did not select any modifiers");

        pressCategory(selection.categoryMenu, L"c1");
        EXPECT_EQ(captions(selection.modifierButtons), (std::vector<std::string>{"Chili", "Mayo"}));
        // m3 is pressed twice with m1 in between, to show that the list keeps the order of the
        // taps and does not merge repeats: Chili, Mayo, Chili.
        pressButton(selection.modifierButtons, L"m3");
        // Deleted since the buttons were loaded: still adds what its button carried.
        execute("UPDATE Modifier SET isactive = 'N' WHERE marluid = 'm1'");
        pressButton(selection.modifierButtons, L"m1");
        pressButton(selection.modifierButtons, L"m3");

        driver.answerNextMessageBox(MessageBoxAnswer::Ok);
        selection.customNameField.setText(L"   ");
        driver.click(&selection.addCustomButton);
        EXPECT_EQ(lastText(), "You did not enter a custom modifier name");
        // The spaces are trimmed and the price is left empty, which gives the "No salt=" entry
        // below with nothing after the sign, not a 0.
        selection.customNameField.setText(L" No salt ");
        driver.click(&selection.addCustomButton);
        selection.customNameField.setText(L"Odd");
        selection.customPriceField.setText(L"abc");
        driver.answerNextMessageBox(MessageBoxAnswer::Ok);
        driver.click(&selection.addCustomButton);
        EXPECT_EQ(lastText(), "Price must be a number");
        // Only the price is corrected. The refusal left "Odd" in the name field, so the next click
        // adds it at 1.5.
        selection.customPriceField.setText(L"1.5");
        driver.click(&selection.addCustomButton);
        driver.click(&selection.okButton);
    });
    selection.showModal(&frame);
    ASSERT_EQ(selection.accepted, 1);
    std::vector<std::string> chosen;
    for (const marlProperty& p : selection.chosenModifiers)
        chosen.push_back(narrow(p.getName()) + "=" + narrow(p.getValue()));
    // Three taps and two custom entries make five. This is an ASSERT because the lines below index
    // up to 4.
    ASSERT_EQ(chosen.size(), 5u);
    // Only the name is compared as text here; the prices are checked as numbers below, so the way
    // they are written out does not matter.
    EXPECT_EQ(chosen[0].substr(0, 6), "Chili=");
    EXPECT_EQ(chosen[1].substr(0, 5), "Mayo=");
    EXPECT_EQ(chosen[2].substr(0, 6), "Chili=");
    EXPECT_EQ(chosen[3], "No salt=");
    EXPECT_EQ(chosen[4].substr(0, 4), "Odd=");
    EXPECT_DOUBLE_EQ(selection.chosenModifiers[0].getValue().toDouble(-1), 0.25);
    EXPECT_DOUBLE_EQ(selection.chosenModifiers[1].getValue().toDouble(-1), 0.5);
    EXPECT_DOUBLE_EQ(selection.chosenModifiers[4].getValue().toDouble(-1), 1.5);
    // Undoes the test's own update of m1, so that any remaining difference would come from the
    // dialog, such as a row stored for "No salt" or "Odd".
    execute("UPDATE Modifier SET isactive = 'Y' WHERE marluid = 'm1'");
    EXPECT_EQ(modifiers(), before);

    // Cancel after choosing hands nothing back.
    App_ModifierSelectionDialog cancelled;
    driver.whenIdle([&] {
        pressCategory(cancelled.categoryMenu, L"c2");
        pressButton(cancelled.modifierButtons, L"m4");
        driver.click(&cancelled.cancelButton);
    });
    cancelled.showModal(&frame);
    EXPECT_EQ(cancelled.accepted, 0);
    EXPECT_TRUE(cancelled.chosenModifiers.empty());
}

TEST_F(ModifiersTest, APriceBelowNothingNeedsTheDiscountRight) {
    // The clerk does hold a permission, just not the one a negative price asks for, so the refusal
    // is about that right and not about a user with no permissions.
    const std::string clerk = addEmployee("clerk", "pw");
    addPermissions(clerk, {{"EditProducts", "Y"}});
    // `accepted` is the value the dialog should end with. The third case is below zero as entered
    // but still passes for the clerk, so the price is judged after rounding: -0.001 becomes 0.
    const struct {
        const char* name;
        const wchar_t* price;
        bool admin;
        int accepted;
    } cases[] = {
        {"negative without the right", L"-1.00", false, 0},
        {"negative with the right", L"-1.00", true, 1},
        {"rounds to nothing", L"-0.001", false, 1},
        {"positive without the right", L"1.00", false, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        marlApplication::getInstance().setLoggedInUser(
            c.admin ? marlString(L"0") : marlString::fromUtf8(clerk), c.admin ? L"TOVIADMIN" : L"clerk");
        // The user changes with each case, so rights worked out for the previous one must not be
        // used again.
        invalidateUserRights();
        App_ModifierSelectionDialog selection;
        // The driver's list of prompts keeps growing over the cases, so each case counts from
        // where it started.
        const size_t shown = driver.shownPrompts().size();
        driver.whenIdle([&] {
            // A custom modifier takes no negative price; a stock one's cell may hold one.
            selection.customNameField.setText(L"Comp");
            selection.customPriceField.setText(L"1.00");
            driver.click(&selection.addCustomButton);
            // Row 0 is the custom modifier just added, the only one in the list. Its price is
            // overwritten in the cell.
            selection.selectedList.setValueAt(0, L"price", c.price);
            if (!c.accepted)
                driver.answerNextMessageBox(MessageBoxAnswer::Ok);
            driver.click(&selection.okButton);
            if (!c.accepted) {
                EXPECT_EQ(lastText(), "You do not have the proper permissions to access this feature");
                EXPECT_EQ(narrow(marlString(driver.lastPrompt()->caption.c_str())), "Unauthorized");
                EXPECT_EQ(driver.activeWindow(), &selection);
                // A refused OK leaves the dialog open with its rows, so it takes a cancel to end
                // showModal, and `accepted` stays 0.
                driver.click(&selection.cancelButton);
            }
        });
        selection.showModal(&frame);
        EXPECT_EQ(selection.accepted, c.accepted);
        // Exactly one prompt for the refused case and none for the others, so an accepted price
        // passes without a question.
        EXPECT_EQ(driver.shownPrompts().size(), shown + (c.accepted ? 0 : 1));
    }
}

TEST_F(ModifiersTest, StartUpHandsTheSelectionToTheSaleScreen) {
    // The library is installed before the start-up steps run, and the slots, admin screens and
    // hook are read only after both.
    installModulesLibrary();
    runStartupSteps();
    EXPECT_TRUE(shellSlots().reservationsDialog.get());
    // An ASSERT, because the next check goes through this pointer to reach the panel's component.
    ASSERT_TRUE(shellSlots().tableSelector.get());
    EXPECT_NE(dynamic_cast<App_TableSelectorPanel*>(&shellSlots().tableSelector.get()()->component()),
              nullptr);
    EXPECT_NE(findAdminScreen(L"App_ModifierSetupDialog"), nullptr);
    EXPECT_NE(findAdminScreen(L"App_RestaurantLayoutDialog"), nullptr);
    EXPECT_TRUE(shellSlots().kitchenMonitor.get());
    const ModifierSelectionHook& hook = getModifierSelectionHook();
    ASSERT_TRUE(hook);
    std::vector<std::pair<marlString, marlString>> chosen;
    // The hook creates the dialog itself, so the test has no object to hold and finds it as the
    // active window.
    driver.whenIdle([&] {
        auto* selection = dynamic_cast<App_ModifierSelectionDialog*>(driver.activeWindow());
        ASSERT_NE(selection, nullptr);
        pressCategory(selection->categoryMenu, L"c2");
        pressButton(selection->modifierButtons, L"m4");
        driver.click(&selection->okButton);
    });
    // The hook blocks while the dialog is open, returns its accepted value and fills `chosen` with
    // pairs of name and price, here Fries at 2.
    ASSERT_EQ(hook(&frame, chosen), 1);
    ASSERT_EQ(chosen.size(), 1u);
    EXPECT_EQ(narrow(chosen[0].first), "Fries");
    EXPECT_DOUBLE_EQ(chosen[0].second.toDouble(-1), 2.0);
}

} // namespace
