// A dine-in line rung up on the real sale screen with modifiers chosen in the selection dialog:
// the saved order holds them as the line's add-ons, priced into the line, and the kitchen board
// shows them under their line.
#include "App_KitchenMonitor.h"
#include "App_ModifierSelectionDialog.h"
#include "App_SaleDialog.h"
#include "GridButtonPress.h"
#include "ProductRecord.h"
#include "RestaurantTestFixture.h"
#include "marlButtonGrid.h"
#include "marlButtonMenu.h"
#include "marlTextDialogs.h"

#include <gtest/gtest.h>

namespace {

using platform::MessageBoxAnswer;

class DineInOrderTest : public RestaurantTest {
protected:
    void SetUp() override {
        RestaurantTest::SetUp();
        execute("INSERT INTO Category (marluid, Name, CategoryType, locationid, isactive) VALUES "
                "('c1', 'Sauces', 'MODIFIER', '1', 'Y'), ('k1', 'Mains', 'STOCK', '1', 'Y')");
        execute("INSERT INTO Modifier (marluid, CategoryID, Name, Price, locationid, isactive) VALUES "
                "('m1', 'c1', 'Mayo', 0.5, '1', 'Y'), ('m2', 'c1', 'Chili', 0.25, '1', 'Y')");
        execute("INSERT INTO Customer (marluid, Name, FirstName, LastName, locationid, isactive) VALUES "
                "('cust', 'Ann Lee', 'Ann', 'Lee', '1', 'Y')");
        ProductRecord burger;
        burger.Sku = L"B1";
        burger.Name = L"Burger";
        burger.Price = 8.10;
        burger.CategoryID = L"k1";
        burger.IsTaxExempt = 1;
        burger.CurrentInventory = 50;
        marlString error;
        // A failed save ends SetUp here and prints the store's error text, so a broken product is
        // reported at its source and not later as a missing line.
        ASSERT_EQ(burger.save(error), 1) << narrow(error);
    }
    // A tap on the sale screen's command key, where the key is drawn.
    void pressCommand(App_SaleDialog& sale, int code) {
        // ADD_FAILURE records the missing key but does not return, so the caller goes on to its
        // own checks.
        if (!pressGridButton(driver, &sale, sale.commandGrid, code))
            ADD_FAILURE() << "no command " << code;
    }
};

TEST_F(DineInOrderTest, ModifiersChosenAtTheCounterReachTheBoardUnderTheirLine) {
    App_SaleDialog sale{marlString()};
    ASSERT_EQ(sale.prepareOrderOfType(L"DineIn", L"cust"), 1);
    // The steps for the sale screen are queued now and run once showModal below has it open. An
    // ASSERT in here leaves just the lambda it stands in, not the whole test.
    driver.whenIdle([&] {
        // A dine-in line asks for its seat.
        driver.whenIdle([&] {
            auto* seat = dynamic_cast<marlGetNumberDialog*>(driver.activeWindow());
            ASSERT_NE(seat, nullptr);
            seat->field.setText(L"2");
            driver.click(&seat->getOkButton());
        });
        // The seat steps are queued first because the question comes up during this call. Three
        // burgers go on one line, so add-on prices count three times in the total.
        ASSERT_EQ(sale.addProductBySku(L"B1", marlString(), 3), 1);
        sale.cart.selectItem(0);
        driver.whenIdle([&] {
            auto* selection = dynamic_cast<App_ModifierSelectionDialog*>(driver.activeWindow());
            ASSERT_NE(selection, nullptr);
            // The choice is set on the menu and then announced by an event built by hand, which
            // carries the menu's id as its source and the category key as its text.
            selection->categoryMenu.selectItemByKey(L"c1");
            ActionEvent category;
            category.setSourceId(selection->categoryMenu.getId());
            category.setText1(L"c1");
            selection->categoryMenu.fireActionEvent(category);
            // Chili (m2) is tapped before Mayo (m1), the reverse of the order in which they were
            // inserted, so the saved order can be told from the order of the ids.
            for (const wchar_t* key : {L"m2", L"m1"}) {
                ActionEvent tap;
                tap.setSourceId(selection->modifierButtons.getId());
                tap.setActionText1(key);
                selection->modifierButtons.fireActionEvent(tap);
            }
            // The custom entry is given no price; it is expected in the database at 0.
            selection->customNameField.setText(L"No salt");
            driver.click(&selection->addCustomButton);
            driver.click(&selection->okButton);
        });
        pressCommand(sale, App_SaleDialog::kAddModifier);
        int lines = 0;
        sale.cart.getItemCount(lines);
        // One burger and three modifiers make four rows, with the burger at index 0 and its
        // modifiers at 1 to 3.
        ASSERT_EQ(lines, 4);
        for (int i = 1; i < 4; ++i)
            EXPECT_TRUE(sale.cart.isChildItem(i)) << i;
        // A modifier of a modifier is refused.
        sale.cart.selectItem(1);
        // The answer has to be in place before the key is pressed, since the box appears during
        // the press.
        driver.answerNextMessageBox(MessageBoxAnswer::Ok);
        pressCommand(sale, App_SaleDialog::kAddModifier);
        EXPECT_EQ(lastText(), "Please select a non-modifier item in order to add a modifier to it");
        ASSERT_EQ(sale.saveSale(0), 1);
        sale.session.discardChanges();
        sale.closeCancelled();
    });
    sale.showModal(&frame);

    const std::string order = narrow(sale.session.savedOrderUid());
    ASSERT_FALSE(order.empty());
    const std::string line = queryValue("SELECT marluid FROM OrderDetail WHERE OrderID = '" + order + "'");
    // The chosen row order, each tied to its line and its order.
    std::string addOns;
    // Price text is cut to four characters, so 0.25 stays whole. A row tied to another line or
    // order adds a remark to the text and so fails the comparison.
    for (const auto& row : query("SELECT Description, Price, OrderDetailID, OrderID FROM OrderDetailAddOn "
                                 "ORDER BY NativeID"))
        addOns += row[0] + "=" + row[1].substr(0, 4) + (row[2] == line ? "" : " (other line)") +
                  (row[3] == order ? "" : " (other order)") + "; ";
    EXPECT_EQ(addOns, "Chili=0.25; Mayo=0.5; No salt=0; ");
    // Three burgers at 8.10 with 0.75 of modifiers each, counted in cents.
    EXPECT_EQ(
        queryValue("SELECT ROUND(AddOnsPricePerUnit, 2) FROM OrderDetail WHERE marluid = '" + line + "'"),
        "0.75");
    // (8.10 + 0.75) x 3 = 8.85 x 3 = 26.55. Rounding in SQL keeps binary fractions out of the text
    // comparison.
    EXPECT_EQ(queryValue("SELECT ROUND(OrderTotal, 2) FROM OrderHeader WHERE marluid = '" + order + "'"),
              "26.55");

    App_KitchenMonitor monitor;
    ASSERT_EQ(monitor.queue.getItemCount(), 1);
    const marlFulfillmentItem* card = monitor.queue.cardAt(0);
    std::string shown;
    for (const auto& entry : card->lines)
        shown += (entry.isSubLine ? "+" : "") + narrow(entry.text) +
                 (entry.isSubLine ? "" : "=" + std::to_string(entry.remaining)) + " ";
    EXPECT_EQ(shown, "Burger=3 +Chili +Mayo +No salt ");
    EXPECT_EQ(narrow(card->id), order);

    // Three presses cook the three burgers: the line goes with its add-ons, and the card with it.
    for (int press = 0; press < 3; ++press) {
        ASSERT_EQ(monitor.queue.getItemCount(), 1);
        // The card is fetched anew for every press, so no pointer is carried over a call that may
        // change the queue. The cast is needed because cardAt gives a const card while the handler
        // takes a changeable one.
        auto* shownCard = const_cast<marlFulfillmentItem*>(monitor.queue.cardAt(0));
        marlFulfillmentLine& burger = shownCard->lines.front();
        // The count is lowered before the handler is told, so it receives 2, 1 and 0, and the last
        // argument, which marks the line as finished, is true just for the third press.
        --burger.remaining;
        driver.answerNextMessageBox(MessageBoxAnswer::Yes);
        EXPECT_EQ(monitor.queueItemActivated(0, *shownCard, burger, burger.text, burger.remaining,
                                             burger.remaining < 1),
                  1);
    }
    EXPECT_EQ(monitor.queue.getItemCount(), 0);
    EXPECT_EQ(queryValue("SELECT FullfilledQuantity FROM OrderDetail WHERE marluid = '" + line + "'"), "3");
    monitor.stopRefreshing();
}

} // namespace
