// The open orders list over orders of two locations and every status: what is listed and in
// which order, and how the dialog ends.
#include "App_OpenOrdersDialog.h"
#include "SaleFixture.h"

#include <gtest/gtest.h>

namespace {

using platform::MessageBoxAnswer;

// Checks the list by reading the panel's grid directly, then drives the dialog around that panel
// to each of its endings. SetUp stores seven orders, of which three belong in the list. The dialog
// test selects by row index and so depends on the sort order that the list test pins down.
class OpenOrdersTest : public SaleTest {
protected:
    void SetUp() override {
        SaleTest::SetUp();
        // The four orders that must stay out are dated in February, so any that slipped in would
        // head the list. The status 'new' in lower case does not count as 'New'. Order 12 is
        // inserted before 7, so insertion order cannot pass for the tie rule.
        execute(
            "INSERT INTO OrderHeader (marluid, NativeID, OrderType, OrderStatus, updatedatetime, isactive, "
            "locationid) VALUES "
            "('late', 5, 'Pickup', 'New', '20260302090000', 'Y', '1'),"
            "('tie12', 12, 'DineIn', 'New', '20260301090000', 'Y', '1'),"
            "('tie7', 7, 'Delivery', 'New', '20260301090000', 'Y', '1'),"
            "('settled', 8, 'DineIn', 'Settled', '20260201090000', 'Y', '1'),"
            "('voided', 9, 'DineIn', 'Voided', '20260201090000', 'Y', '1'),"
            "('lower', 10, 'DineIn', 'new', '20260201090000', 'Y', '1'),"
            "('elsewhere', 11, 'DineIn', 'New', '20260201090000', 'Y', '2')");
    }
    // Joins number and id from the same row, as in "7:tie7", so a mismatch between the two columns
    // shows up.
    static std::vector<std::string> listed(App_OpenOrdersPanel& panel) {
        std::vector<std::string> out;
        for (int64_t row = 0; row < panel.grid.sourceGetRowCount(); ++row) {
            marlString number;
            marlString uid;
            panel.grid.getValueByColumnName(row, L"orderno", number);
            panel.grid.getValueByColumnName(row, L"orderid", uid);
            out.push_back(narrow(number) + ":" + narrow(uid));
        }
        return out;
    }
};

TEST_F(OpenOrdersTest, ListsNewOrdersOfThisLocationOldestFirstWithTheNumberBreakingTies) {
    App_OpenOrdersPanel panel;
    // Time comes first: 5 is the lowest number but the latest order. At equal times the numbers
    // compare as numbers, since as text "12" would come before "7".
    EXPECT_EQ(listed(panel), (std::vector<std::string>{"7:tie7", "12:tie12", "5:late"}));
    EXPECT_EQ(narrow(panel.grid.getTitle()), "U N - S E T T L L E D    O R D E R S");
    execute("UPDATE OrderHeader SET OrderStatus = 'Settled'");
    // The panel loaded its rows when it was built; the change in the database shows only after
    // this reload.
    panel.loadOpenOrders();
    EXPECT_TRUE(listed(panel).empty());
}

TEST_F(OpenOrdersTest, TheDialogEndsAcceptedWithTheChosenNumberOrCancelled) {
    // Select, or a double-click on the list, with a row chosen: accepted with its number.
    for (const bool doubleClick : {false, true}) {
        SCOPED_TRACE(doubleClick);
        App_OpenOrdersDialog dialog;
        driver.whenIdle([&] {
            // Rows count from zero, so this is the second one, order 12.
            dialog.panel.grid.setSelectedRow(1);
            if (doubleClick) {
                // The event is built by hand: it carries the grid's id as its source and a click
                // count of 2 to stand for a double-click.
                MouseEvent click;
                click.setSourceId(dialog.panel.grid.getId());
                click.setClickCount(2);
                dialog.panel.grid.fireMouseEvent(click);
            } else {
                driver.click(&dialog.panel.selectButton);
            }
        });
        dialog.showModal(&frame);
        EXPECT_EQ(dialog.selectionAccepted, 1);
        EXPECT_EQ(narrow(dialog.chosenOrderNumber), "12");
    }
    // No open order, so no row to select: a warning, the dialog stays; then Cancel.
    execute("UPDATE OrderHeader SET OrderStatus = 'Settled'");
    {
        App_OpenOrdersDialog dialog;
        driver.whenIdle([&] {
            driver.answerNextMessageBox(MessageBoxAnswer::Ok);
            driver.click(&dialog.panel.selectButton);
            ASSERT_NE(driver.lastPrompt(), nullptr);
            EXPECT_EQ(driver.lastPrompt()->text, L"No order is currently selected");
            // This click ends showModal, so it also shows that the warning left the dialog open.
            driver.click(&dialog.panel.cancelButton);
        });
        dialog.showModal(&frame);
        EXPECT_EQ(dialog.selectionAccepted, 0);
        EXPECT_TRUE(dialog.chosenOrderNumber.isEmpty());
    }
    // Enter: accepted with no number; Escape and the close box: cancelled.
    for (int way = 0; way < 3; ++way) {
        SCOPED_TRACE(way);
        App_OpenOrdersDialog dialog;
        driver.whenIdle([&] {
            if (way == 0)
                dialog.onDefaultAction();
            else if (way == 1)
                dialog.onCancel();
            else
                driver.closeWindow(&dialog);
        });
        dialog.showModal(&frame);
        // All orders are settled by now, so Enter accepts even over an empty list. An accepted
        // dialog therefore does not guarantee an order number.
        EXPECT_EQ(dialog.selectionAccepted, way == 0 ? 1 : 0);
        EXPECT_TRUE(dialog.chosenOrderNumber.isEmpty());
    }
}

} // namespace
