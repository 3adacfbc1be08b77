#include "DrawingContext.h"
#include "DrawingScreen.h"
#include "TextOverlaps.h"
#include "WindowFixtures.h"
#include "marlHandlers.h"
#include "marlRestaurantSalesReceipt.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using platform::MessageBoxAnswer;

struct Heard : public marlDataChangeHandler, public marlMouseHandler {
    void dataChanged(ChangeEvent& event) override {
        ++changes;
        lastSource = event.getSourceId();
    }
    void mouseClicked(MouseEvent& event) override {
        ++mouseEvents;
        lastClickCount = event.getClickCount();
    }
    int changes = 0;
    int mouseEvents = 0;
    int lastClickCount = 0;
    int64_t lastSource = 0;
};

class CartViewTest : public ::testing::Test {
protected:
    WindowTestDriver driver;
    ScriptedFrame frame{L"Sale"};
    marlRestaurantSalesReceipt cart;
    Heard heard;

    void show(int lines, int height = 560) {
        for (int i = 0; i < lines; ++i) {
            const int at = cart.appendItem(L"SALE", 1, marlString(L"Item ") + marlString::fromInt(i), 2.5, 0);
            cart.setItemSeatOrCheckNo(at, L"4");
        }
        cart.setDataChangeHandler(&heard);
        cart.setMouseHandler(&heard);
        frame.setSize(500, height + 40);
        frame.onCreated = [this, height](ScriptedFrame& f) {
            marlTablePanel* panel = f.getContentPanel();
            panel->addColumn(460, -1);
            panel->addRow(height, -1);
            panel->addComponent(&cart, 0, 0, 1, 1, -1);
        };
        ASSERT_EQ(frame.showFrame(), 1);
        frame.repaint();
        driver.pump();
    }
    void clickIn(const marlRect& r, bool twice = false) {
        const int x = r.getX() + r.getWidth() / 2, y = r.getY() + r.getHeight() / 2;
        if (twice)
            platform::headless::doubleClick(WindowTestDriver::handleOf(&cart), x, y);
        else
            platform::headless::click(WindowTestDriver::handleOf(&cart), x, y);
        driver.pump();
    }
    int quantity(int i) {
        int q = 0;
        cart.getItemQuantity(i, q);
        return q;
    }
    int count() {
        int n = 0;
        cart.getItemCount(n);
        return n;
    }
};

TEST_F(CartViewTest, TheBoxesOfALine) {
    show(3);
    ASSERT_GT(cart.getPageSize(), 3);
    // Three lines and room for more: no scroll buttons.
    EXPECT_EQ(cart.getScrollUpRect().getWidth(), 0);
    const marlRestaurantSalesReceipt::CartItem* line = cart.lineAt(1);
    ASSERT_NE(line, nullptr);
    clickIn(line->minusRect); // quantity 1 stays, the owner still hears of it
    EXPECT_EQ(quantity(1), 1);
    EXPECT_EQ(heard.changes, 1);
    EXPECT_EQ(heard.lastSource, cart.getId());
    EXPECT_EQ(cart.getSelectedItemIndex(), 1);
    clickIn(cart.lineAt(1)->plusRect, true); // a double click is two presses
    EXPECT_EQ(quantity(1), 3);
    EXPECT_EQ(heard.changes, 3);
    clickIn(cart.lineAt(1)->seatRect);
    marlString seat;
    cart.getItemSeatOrCheckNo(1, seat);
    EXPECT_EQ(seat.str(), L"5");
    cart.setItemSeatOrCheckNo(1, L"9");
    driver.pump();
    clickIn(cart.lineAt(1)->seatRect);
    cart.getItemSeatOrCheckNo(1, seat);
    EXPECT_EQ(seat.str(), L"1");
    clickIn(cart.lineAt(0)->quantityRect, true); // outside the boxes: the owner hears of the double click
    EXPECT_EQ(heard.mouseEvents, 1);
    EXPECT_EQ(heard.lastClickCount, 2);
    EXPECT_TRUE(
        driver.saveWindowPng(driver.activeWindow(), std::string(TOVI_BINARY_DIR) + "/cart-3-lines.png"));
}

// The column headings stand apart: "CHK", wider than its column, once ran into "PRICE/UNIT".
TEST(CartHeadingTest, EachHeadingStandsApart) {
    for (int seat : {1, 0}) {
        SCOPED_TRACE(seat);
        marlRestaurantSalesReceipt cart;
        cart.setShowSeatOrCheckNo(seat);
        DrawingScreen screen(460, 200);
        cart.paint(&screen.drawable(), marlRect(0, 0, 460, 200));
        // Black is the headings' ink only: the band above is white on blue and there are no lines.
        std::vector<bool> inked(460, false);
        for (int y = 0; y < 120; ++y)
            for (int x = 0; x < 460; ++x) {
                const marlColor p = screen.pixel(x, y);
                if (p.getRed() < 90 && p.getGreen() < 90 && p.getBlue() < 90)
                    inked[static_cast<size_t>(x)] = true;
            }
        // Words are runs of inked columns with gaps under four columns inside them.
        int words = 0;
        int blank = 4;
        for (bool ink : inked) {
            if (ink && blank >= 4)
                ++words;
            blank = ink ? 0 : blank + 1;
        }
        EXPECT_EQ(words, seat ? 4 : 3) << "PRODUCT, PRICE/UNIT, CHK and QTY";
    }
}

// On the narrow cart of a 1024-pixel screen no text runs into another or is cut: "CART ITEMS"
// goes above the order's number and status, the customer's name gives way to the order type, and
// a long name to its price.
TEST(CartHeadingTest, ANarrowCartKeepsEveryTextApart) {
    for (int width : {326, 454, 590}) {
        SCOPED_TRACE(width);
        marlRestaurantSalesReceipt cart;
        cart.setShowSeatOrCheckNo(1);
        cart.setOrderText(L"202612291445");
        cart.setOrderStatusText(L"New");
        cart.setOrderTypeText(L"Delivery");
        cart.setOrderHeaderTexts(L"c1", L"Alexandra Montgomery-Fitzgerald", L"Alexandra",
                                 L"Montgomery-Fitzgerald", L"", L"", L"", L"", L"", L"");
        cart.appendItem(L"SALE", 3, L"Cordless Drill 18V with Two Batteries", 189.00, 0);
        cart.appendItem(L"RETURN", 1, L"Safe", 9999999.99, 0);
        std::vector<std::string> cut;
        platform::DrawingContext::setClippedLineListener(
            [&cut](const std::string& text, int, int) { cut.push_back(text); });
        TextOverlaps overlaps;
        overlaps.begin();
        DrawingScreen screen(width, 300);
        cart.paint(&screen.drawable(), marlRect(0, 0, width, 300));
        const std::vector<std::string> touching = overlaps.end();
        platform::DrawingContext::setClippedLineListener(nullptr);
        EXPECT_TRUE(cut.empty()) << cut.front();
        EXPECT_TRUE(touching.empty()) << touching.front();
        std::vector<std::string> drawn;
        for (const TextOverlaps::Line& line : overlaps.lines())
            drawn.push_back(line.text);
        for (const char* whole :
             {"CART ITEMS", "  ORDER NUMBER: 202612291445", "ORDER STATUS:  New ", "Delivery ", "189.00 ",
              "9999999.99 ", "567.00", "-9999999.99", " PRODUCT", "PRICE/UNIT "})
            EXPECT_NE(std::find(drawn.begin(), drawn.end(), whole), drawn.end()) << whole;
    }
}

TEST_F(CartViewTest, DeletingAsksFirstAndTakesTheChildLines) {
    show(3);
    cart.addChildItem(L"Cheese", L"1.00", cart.getItemId(2), 0, 0);
    driver.pump();
    cart.selectItem(2);
    driver.answerNextMessageBox(MessageBoxAnswer::No);
    clickIn(cart.lineAt(2)->deleteRect);
    EXPECT_EQ(count(), 4);
    ASSERT_NE(driver.lastPrompt(), nullptr);
    EXPECT_EQ(driver.lastPrompt()->text, L"Are you sure you want to delete the item \"Item 2\"?");
    EXPECT_EQ(driver.lastPrompt()->caption, L"Confirm Deletion");
    EXPECT_EQ(heard.changes, 0);
    driver.answerNextMessageBox(MessageBoxAnswer::Yes);
    clickIn(cart.lineAt(2)->deleteRect);
    EXPECT_EQ(count(), 2); // with its child line
    EXPECT_EQ(cart.getSelectedItemIndex(), 1);
    EXPECT_EQ(heard.changes, 1);
}

TEST_F(CartViewTest, SerialNumberedAndDisabledLines) {
    show(2);
    cart.setItemSerialNumber(0, L"SN9");
    driver.pump();
    EXPECT_EQ(cart.lineAt(0)->minusRect.getWidth(), 0);
    cart.setEnabled(0);
    driver.pump();
    clickIn(cart.lineAt(1)->plusRect);
    EXPECT_EQ(quantity(1), 1);
    EXPECT_EQ(cart.getSelectedItemIndex(), 1); // rows can still be chosen
    EXPECT_EQ(heard.changes, 0);
}

TEST_F(CartViewTest, ThirtyLinesScrollWithKeysWheelAndButtons) {
    show(30, 400);
    const int page = cart.getPageSize();
    ASSERT_LT(page, 30);
    EXPECT_GT(cart.getScrollUpRect().getWidth(), 0);
    // The new line was appended before the first paint: the selection stayed at the top.
    EXPECT_EQ(cart.getSelectedItemIndex(), 0);
    driver.pressKey(0x23); // End
    EXPECT_EQ(cart.getSelectedItemIndex(), 29);
    EXPECT_EQ(cart.getLastVisibleItem(), 29);
    EXPECT_EQ(cart.getFirstVisibleItem(), 30 - page);
    driver.pressKey(0x24); // Home
    EXPECT_EQ(cart.getSelectedItemIndex(), 0);
    EXPECT_EQ(cart.getFirstVisibleItem(), 0);
    driver.pressKey(0x22); // Page Down
    EXPECT_EQ(cart.getSelectedItemIndex(), page);
    driver.pressKey(0x21); // Page Up
    EXPECT_EQ(cart.getSelectedItemIndex(), 0);
    driver.pressKey(0x28); // Down
    EXPECT_EQ(cart.getSelectedItemIndex(), 1);
    driver.pressKey(0x26); // Up
    EXPECT_EQ(cart.getSelectedItemIndex(), 0);

    // The wheel keeps what is short of a step: 60 and 60 make one.
    cart.selectItem(5);
    MouseEvent half;
    half.setWheelDelta(60);
    cart.mouseWheel(half);
    EXPECT_EQ(cart.getSelectedItemIndex(), 5);
    cart.mouseWheel(half);
    EXPECT_EQ(cart.getSelectedItemIndex(), 4);
    MouseEvent down;
    down.setWheelDelta(-240);
    cart.mouseWheel(down);
    EXPECT_EQ(cart.getSelectedItemIndex(), 6);

    // The scroll buttons act as the arrow keys.
    clickIn(cart.getScrollDownRect());
    EXPECT_EQ(cart.getSelectedItemIndex(), 7);
    clickIn(cart.getScrollUpRect());
    EXPECT_EQ(cart.getSelectedItemIndex(), 6);
    EXPECT_TRUE(
        driver.saveWindowPng(driver.activeWindow(), std::string(TOVI_BINARY_DIR) + "/cart-30-lines.png"));
}

} // namespace
