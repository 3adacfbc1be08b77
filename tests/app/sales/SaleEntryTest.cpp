// The sale screen's pickers and choice dialogs on the real screens, headless: the customer from
// the picker, a promotion on the selected line, a product's add-ons chosen or refused.
#include <algorithm>

#include "App_Software.h"
#include "CatalogQueries.h"
#include "CategoryRecord.h"
#include "DatabaseKinds.h"
#include "OrderHeaderRecord.h"
#include "ProductAddOnRecord.h"
#include "ProductAddOnsDialog.h"
#include "PromotionRecord.h"
#include "SaleFixture.h"
#include "SearchDialogs.h"
#include "StockAndBalance.h"
#include "TestProcess.h"
#include "WindowTestDriver.h"
#include "marlApplication.h"
#include "marlDatabase.h"
#include "marlIncrementalSearchDialog.h"

namespace {

namespace vk = platform::vk;
using platform::MessageBoxAnswer;

// Opens the edition setter to the tests without creating an object of this class. Naming the
// member through EditionForTest satisfies the access check, yet the pointer's type is that of
// App_Software, where the member is declared, so it can be applied to the one App_Software
// instance.
class EditionForTest : public App_Software {
public:
    static void set(const marlString& name) {
        void (App_Software::*setter)(const marlString&) = &EditionForTest::setEditionName;
        (App_Software::getInstance().*setter)(name);
    }
};

class SaleEntryTest : public SaleTest {
protected:
    // A reader's burst into the focused field: no click, which would undo a selection.
    void scan(const std::wstring& code) {
        driver.typeText(code);
        driver.pressKey(vk::Return);
    }
    static int lineCount(App_SaleDialog& sale) {
        int lines = 0;
        sale.cart.getItemCount(lines);
        return lines;
    }
    // getOrderTotals() hands back six figures through its parameters; only the last, the total
    // with tax, is wanted here.
    static double cartTotal(App_SaleDialog& sale) {
        double s = 0, t = 0, d = 0, g = 0, c = 0, total = 0;
        sale.cart.getOrderTotals(s, t, d, g, c, total);
        return total;
    }
    // Subtotal less discount, before tax, so the expected values in the tests are plain price
    // arithmetic.
    static double cartNet(App_SaleDialog& sale) {
        double s = 0, t = 0, d = 0, g = 0, c = 0, total = 0;
        sale.cart.getOrderTotals(s, t, d, g, c, total);
        return s - d;
    }
};

TEST_F(SaleEntryTest, SelectCustomerTakesThePickedCustomer) {
    App_SaleDialog sale{marlString()};
    sale.prepareOrderOfType(L"Pickup", marlString());
    runSale(sale, [&] {
        // The click opens a modal picker and does not return until it is closed, so the choice is
        // queued before the click.
        driver.whenIdle([&] { chooseInPicker(L"Customer Selection", L"Lovelace", L"marluid", customerId); });
        driver.click(&sale.selectCustomerButton);
        EXPECT_EQ(narrow(sale.session.customerId()), customerId);
        EXPECT_EQ(narrow(sale.session.customerName()), "Ada Lovelace");
        // Cancelled, the picker leaves the customer as it was.
        driver.whenIdle([&] {
            auto* picker =
                dynamic_cast<marlIncrementalSearchDialog*>(driver.findWindow(L"Customer Selection"));
            ASSERT_NE(picker, nullptr);
            picker->closeWindow();
        });
        driver.click(&sale.selectCustomerButton);
        EXPECT_EQ(narrow(sale.session.customerId()), customerId);
    });
}

TEST_F(SaleEntryTest, ApplyPromotionDiscountsTheSelectedLineOrSaysWhyNot) {
    addProduct(L"1001", L"Shampoo", 12.50);
    // For a percentage the rate is taken off the price: 10 % of 12.50 leaves 11.25. With percent 0
    // the rate is an amount: 12.50 - 2.00 = 10.50.
    struct Case {
        const char* number;
        double rate;
        int percent;
        const char* effective;
        const char* expires;
        double net;         // the cart's SUBTOTAL less DISCOUNT after the promotion
        const wchar_t* box; // the start of the box's text, nullptr for none but the price question
    };
    // 12.50 untouched.
    const Case cases[] = {
        {"P10", 10.0, 1, "", "", 11.25, nullptr},
        {"F2", 2.0, 0, "", "", 10.50, nullptr}, // the new price, confirmed
        {"SOON", 10.0, 1, "29991231", "", 12.50, L"The selected promotion activate on "},
        {"OLD", 10.0, 1, "20000101", "20000102", 12.50, L"The selected promotion expired on "},
        // Stored before such rates were refused: the line is given away, never paid out.
        {"BIG", 150.0, 1, "", "", 0.0, nullptr},
    };
    for (const Case& c : cases) {
        PromotionRecord promotion;
        promotion.PromotionNumber = marlString::fromUtf8(c.number);
        promotion.PromotionName = marlString::fromUtf8(c.number);
        // save() is given at most 100, so BIG is stored as 100 here and raised to 150 by the
        // UPDATE after the loop.
        promotion.DiscountRate = std::min(c.rate, 100.0);
        promotion.DiscountRateIsPercentagePoint = c.percent;
        promotion.EffectiveDate = marlString::fromUtf8(c.effective);
        promotion.ExpirationDate = marlString::fromUtf8(c.expires);
        marlString error;
        ASSERT_EQ(promotion.save(error), 1) << narrow(error);
    }
    // Written past the record class to get a stored rate above 100. Taken literally it would give
    // 12.50 - 18.75 = -6.25; the cart has to stop at 0.
    execute("UPDATE Promotion SET DiscountRate = 150 WHERE PromotionNumber = 'BIG'");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        // A new sale for each case, so no promotion is applied on top of an earlier one.
        App_SaleDialog sale{marlString()};
        sale.prepareOrderOfType(L"Pickup", marlString::fromUtf8(customerId));
        runSale(sale, [&] {
            driver.click(&sale.skuField);
            scan(L"1001");
            ASSERT_EQ(lineCount(sale), 1);
            // 12.50 with 8.25 % tax is 13.53125, rounded to 13.53.
            EXPECT_NEAR(cartTotal(sale), 13.53, 1e-9);
            // Earlier cases have left prompts in the driver's list, so the checks below count from
            // here.
            const size_t before = driver.shownPrompts().size();
            driver.whenIdle([&] {
                // The answer is queued before the picker's choice because the box follows from
                // that choice. P10 and BIG get no answer queued, as a percentage promotion in
                // force asks nothing.
                if (!c.percent && c.box == nullptr)
                    driver.answerNextMessageBox(MessageBoxAnswer::Yes); // the new price, confirmed
                else if (c.box != nullptr)
                    driver.answerNextMessageBox(MessageBoxAnswer::Ok);
                chooseInPicker(L"Promotion Selection", marlString::fromUtf8(c.number).str(),
                               L"PromotionNumber", c.number);
            });
            sale.applyPromotion();
            EXPECT_NEAR(cartNet(sale), c.net, 1e-9);
            // The balance shown follows the cart's TOTAL.
            EXPECT_EQ(sale.balanceValue.getCaption().str(), marlString::fromDouble(cartTotal(sale), 2).str());
            const auto& prompts = driver.shownPrompts();
            if (c.box != nullptr) {
                ASSERT_EQ(prompts.size(), before + 1);
                // rfind() from position 0 can match only at the start of the text, so this
                // compares the prefix and leaves the rest of the message open.
                EXPECT_EQ(prompts.back().text.rfind(c.box, 0), 0u) << narrow(marlString(prompts.back().text));
            } else {
                // An amount promotion adds exactly one prompt, the price question; a percentage
                // adds none.
                EXPECT_EQ(prompts.size(), before + (c.percent ? 0u : 1u));
            }
        });
    }
}

TEST_F(SaleEntryTest, AProductsAddOnsAreChosenInTheSaleAndStoredWithItsLine) {
    const std::string latte = addProduct(L"2001", L"Latte", 3.00);
    // The product names its add-on set here; the rows saved below carry the same name, which is
    // what brings up the selection dialog when the product is scanned.
    execute("UPDATE Product SET ProductAddOn='Extras' WHERE marluid='" + latte + "'");
    struct Choice {
        const wchar_t* group;
        const wchar_t* name;
        double price;
        int isDefault;
    };
    // Large is the default and costs 1.25, Small is free, so the price in the cart tells which of
    // the two was taken.
    for (const Choice& c : {Choice{L"Size", L"Large", 1.25, 1}, Choice{L"Size", L"Small", 0.0, 0}}) {
        ProductAddOnRecord row;
        row.ProductAddOnName = L"Extras";
        row.GroupName = c.group;
        row.AddOnName = c.name;
        row.AddOnPrice = c.price;
        row.IsDefaultSelection = c.isDefault;
        marlString error;
        ASSERT_EQ(row.save(error), 1) << narrow(error);
    }
    App_SaleDialog sale{marlString()};
    sale.prepareOrderOfType(L"Pickup", marlString::fromUtf8(customerId));
    runSale(sale, [&] {
        // Refused: no line, and the code stays selected for the next scan to replace.
        driver.whenIdle([&] {
            auto* dialog = dynamic_cast<ProductAddOnsDialog*>(driver.findWindow(L"Product Add-on Selection"));
            ASSERT_NE(dialog, nullptr);
            driver.click(&dialog->cancelButton);
        });
        // Only the first scan needs the click. The second types straight over the code left
        // selected, and a click in between would undo that selection.
        driver.click(&sale.skuField);
        scan(L"2001");
        EXPECT_EQ(lineCount(sale), 0);
        EXPECT_EQ(sale.skuField.getSelectedText().str(), L"2001");

        // Taken with its default choice: the add-on's price is in the line and the TOTAL.
        driver.whenIdle([&] {
            auto* dialog = dynamic_cast<ProductAddOnsDialog*>(driver.findWindow(L"Product Add-on Selection"));
            ASSERT_NE(dialog, nullptr);
            driver.click(&dialog->okButton);
        });
        scan(L"2001");
        EXPECT_GE(lineCount(sale), 1);
        EXPECT_NEAR(cartTotal(sale), 4.60, 1e-9); // (3.00 + 1.25) + 8.25 %
        EXPECT_EQ(sale.skuField.getText().str(), L"");
        // Saved without payments; the rows are read back after the dialog has closed.
        EXPECT_EQ(sale.saveSale(0), 1);
    });
    EXPECT_EQ(value("SELECT OrderTotal FROM OrderHeader"), "4.6");
    // One row for the chosen Large and none for Small, which was offered but not taken.
    EXPECT_EQ(countRows("OrderDetailAddOn"), 1);
    EXPECT_EQ(value("SELECT COUNT(*) FROM OrderDetailAddOn WHERE Description LIKE '%Large%'"), "1");
}

// The restaurant layout: the STOCK categories but System in the category menu, a category's
// products as menu items, and a pressed item rung up as a line.
TEST_F(SaleEntryTest, TheRestaurantMenuListsCategoriesAndTheirItemsAndRingsUpAnItem) {
    // The edition is held by the one App_Software instance and outlives this test, so it is put
    // back at the end.
    const marlString edition = App_Software::getInstance().getEditionName();
    EditionForTest::set(L"ToviRestaurant");
    marlString error;
    CategoryRecord drinks;
    drinks.Name = L"Drinks";
    drinks.CategoryType = L"STOCK";
    ASSERT_EQ(drinks.save(error), 1) << narrow(error);
    // Has the same type as Drinks and differs only in its name, so the name is what keeps it out
    // of the menu.
    CategoryRecord system;
    system.Name = L"System";
    system.CategoryType = L"STOCK";
    ASSERT_EQ(system.save(error), 1) << narrow(error);
    const std::string tea = addProduct(L"T1", L"Tea", 2.00);
    // Moves the tea into Drinks, so that it is the one item shown for that category.
    execute("UPDATE Product SET CategoryID='" + narrow(drinks.marluid) + "' WHERE marluid='" + tea + "'");

    App_SaleDialog sale{marlString()};
    sale.prepareOrderOfType(L"Pickup", marlString::fromUtf8(customerId));
    runSale(sale, [&] {
        // Hair (the fixture's) and Drinks; System is not offered.
        EXPECT_EQ(sale.categoryMenu.getLineCount(), 2);
        marlString key, caption;
        marlColor fill, text;
        // Selecting a key that the menu lacks may leave another item selected, so the check is
        // only that System is not the one reported.
        sale.categoryMenu.selectItemByKey(system.marluid);
        EXPECT_FALSE(sale.categoryMenu.getSelectedItem(key, caption, fill, text) && key == system.marluid);
        sale.showCategoryProducts(drinks.marluid, L"Drinks");
        EXPECT_EQ(narrow(sale.session.selectedCategoryId()), narrow(drinks.marluid));
        ASSERT_EQ(sale.menuItemGrid.getButtonCount(), 1);
        marlString image;
        ASSERT_EQ(sale.menuItemGrid.getButtonInfo(marlString::fromUtf8(tea), caption, image, fill, text), 1);
        EXPECT_EQ(narrow(caption), "Tea");
        // The grid held the tea a moment ago; an empty category has to clear it, not leave the old
        // buttons standing.
        sale.showCategoryProducts(system.marluid, L"System");
        EXPECT_EQ(sale.menuItemGrid.getButtonCount(), 0);

        // A pressed menu item: its ticket number asked (left as offered), then one line.
        driver.whenIdle([&] {
            marlWindow* ticket = driver.findWindow(L"Ticket Selection");
            ASSERT_NE(ticket, nullptr);
            ticket->closeWindow();
        });
        // The press is delivered as the event itself: the source id names the grid and the action
        // text carries the product's id, which the sale needs to find the item.
        ActionEvent press;
        press.setSourceId(sale.menuItemGrid.getId());
        press.setActionText1(marlString::fromUtf8(tea));
        sale.actionPerformed(press);
        EXPECT_EQ(lineCount(sale), 1);
        EXPECT_NEAR(cartNet(sale), 2.00, 1e-9);
    });
    EditionForTest::set(edition);
}

// The seat or ticket column ("CHK") is the restaurant's: the other carts leave it out.
TEST_F(SaleEntryTest, OnlyTheRestaurantCartShowsTheSeatColumn) {
    const marlString edition = App_Software::getInstance().getEditionName();
    const std::pair<const wchar_t*, int> cases[] = {
        {L"ToviRetail", 0}, {L"ToviWholesale", 0}, {L"ToviSalon", 0}, {L"ToviRestaurant", 1}};
    for (const auto& [name, shown] : cases) {
        SCOPED_TRACE(narrow(marlString(name)));
        EditionForTest::set(name);
        // Built after the edition is set, once for each edition. The flag is read from the cart
        // without opening the dialog.
        App_SaleDialog sale{marlString()};
        EXPECT_EQ(sale.cart.getShowSeatOrCheckNo(), shown);
    }
    EditionForTest::set(edition);
}

// "Product Count" and "Service Count" follow the cart's units as lines come, change and go.
TEST_F(SaleEntryTest, TheCountsFollowTheCartsLines) {
    const std::string shampoo = addProduct(L"1001", L"Shampoo", 12.50);
    const std::string haircut = addProduct(L"S1", L"Haircut", 20.00);
    // Turns the haircut into a service; with the shampoo left as a product, each count has one
    // item of its own to follow.
    execute("UPDATE Product SET IsServiceProduct = 'Y' WHERE Sku = 'S1'");
    App_SaleDialog sale{marlString()};
    sale.prepareOrderOfType(L"Pickup", marlString::fromUtf8(customerId));
    runSale(sale, [&] {
        // Reads both captions as "products/services", so "2/1" means two product units and one
        // service unit.
        auto counts = [&] {
            return narrow(sale.productCountValue.getCaption()) + "/" +
                   narrow(sale.serviceCountValue.getCaption());
        };
        // Clicks the middle of a rectangle given in the cart's coordinates, through the window
        // itself, then pumps so that the click is handled before the next check.
        auto clickIn = [&](const marlRect& r) {
            platform::headless::click(WindowTestDriver::handleOf(&sale.cart), r.getX() + r.getWidth() / 2,
                                      r.getY() + r.getHeight() / 2);
            driver.pump();
        };
        EXPECT_EQ(counts(), "0/0");
        driver.click(&sale.skuField);
        scan(L"1001");
        EXPECT_EQ(counts(), "1/0");
        scan(L"S1");
        EXPECT_EQ(counts(), "1/1");
        scan(L"1001");
        // Scanning the shampoo twice makes a second line instead of raising the first one's
        // quantity. The lines are shampoo, haircut, shampoo, and the indexes below rely on that
        // order.
        ASSERT_EQ(lineCount(sale), 3);
        EXPECT_EQ(counts(), "2/1");
        // The buttons' rectangles are read only after this repaint has gone through, so that they
        // belong to the three lines now in the cart.
        sale.cart.repaint();
        driver.pump();
        clickIn(sale.cart.lineAt(1)->plusRect);
        EXPECT_EQ(counts(), "2/2");
        clickIn(sale.cart.lineAt(0)->minusRect); // a quantity of 1 stays
        EXPECT_EQ(counts(), "2/2");
        // Deleting a line asks first, so the answer has to be waiting before the click.
        driver.answerNextMessageBox(MessageBoxAnswer::Yes);
        clickIn(sale.cart.lineAt(0)->deleteRect);
        ASSERT_EQ(lineCount(sale), 2);
        // One shampoo line is left, with the haircut at quantity 2: one product unit and two
        // service units.
        EXPECT_EQ(counts(), "1/2");
    });
    // A held order reopened counts its lines by their products.
    execute("INSERT INTO OrderHeader (marluid, NativeID, CustomerID, OrderStatus, OrderType, locationid, "
            "isactive) "
            "VALUES ('held', '77', '" +
            customerId + "', 'New', 'Pickup', '1', 'Y')");
    // The shampoo line has quantity 3, so the expected "3/1" holds only if units are counted;
    // counting lines would give "1/1". Nothing in these rows says which is a service, that comes
    // from the product each one points to.
    execute("INSERT INTO OrderDetail (marluid, OrderID, ProductID, Name, Sku, ItemType, OrderQuantity, "
            "UnitPrice, "
            "locationid, isactive) VALUES ('d1', 'held', '" +
            shampoo + "', 'Shampoo', '1001', 'SALE', 3, 12.5, '1', 'Y'), ('d2', 'held', '" + haircut +
            "', 'Haircut', 'S1', 'SALE', 1, 20, '1', 'Y')");
    App_SaleDialog reopened{marlString()};
    runSale(reopened, [&] {
        ASSERT_EQ(reopened.loadOrder(L"held"), 1);
        EXPECT_EQ(narrow(reopened.productCountValue.getCaption()) + "/" +
                      narrow(reopened.serviceCountValue.getCaption()),
                  "3/1");
    });
}

// The customer's histories list the newest line first and open on it, on the first of their
// pages, however many pages the lines take.
TEST_F(SaleEntryTest, TheCustomersHistoriesOpenOnTheirNewestLines) {
    const std::string shampoo = addProduct(L"1001", L"Shampoo", 12.50);
    const std::string haircut = addProduct(L"S1", L"Haircut", 20.00);
    execute("UPDATE Product SET IsServiceProduct = 'Y' WHERE Sku = 'S1'");
    // Enough lines that neither history fits on one page, which is checked below before the
    // position is.
    const int lines = 30;
    for (int i = 1; i <= lines; ++i) {
        const std::string n = std::to_string(i);
        const std::string stamp = std::to_string(20260101000000LL + i * 100);
        // Stores one product line and one service line for each i, so both histories get the same
        // 30 entries. The product's id plus the number keeps the line ids unique.
        for (const auto& [product, name] : {std::pair{shampoo, "Shampoo "}, std::pair{haircut, "Haircut "}})
            execute("INSERT INTO OrderDetail (marluid, OrderID, CustomerID, ProductID, Name, ItemType, "
                    "OrderQuantity, UnitPrice, LastUpdateDate, updatedatetime, locationid, isactive) VALUES "
                    "('" +
                    product + n + "', 'old', '" + customerId + "', '" + product + "', '" + name + n +
                    "', 'SALE', 1, 5, '" + stamp.substr(0, 8) + "', '" + stamp + "', '1', 'Y')");
    }
    App_SaleDialog sale{marlString()};
    sale.prepareOrderOfType(L"Pickup", marlString::fromUtf8(customerId));
    runSale(sale, [&] {
        // The page size and the shown rows are read after a paint has gone through, since they
        // depend on the grids' laid-out height.
        sale.repaint();
        driver.pump();
        for (marlGridMemory* grid : {&sale.productHistory, &sale.serviceHistory}) {
            ASSERT_EQ(grid->sourceGetRowCount(), lines);
            ASSERT_GT(grid->getPageSize(), 0);
            EXPECT_LT(grid->getLastShownRow(), lines - 1); // more than one page
            EXPECT_EQ(grid->getFirstShownRow(), 0);
            marlString name;
            grid->getSelectedValueByColumnName(L"Name", name);
            EXPECT_TRUE(name.endsWith(L" 30", true)) << narrow(name);
        }
    });
}

// A double click on a history row offers its product for the cart; one on a cart line asks its
// price. A single click does neither.
TEST_F(SaleEntryTest, ADoubleClickOnAHistoryRowOrACartLineActsOnIt) {
    const std::string shampoo = addProduct(L"1001", L"Shampoo", 12.50);
    const std::string haircut = addProduct(L"S1", L"Haircut", 20.00);
    execute("UPDATE Product SET IsServiceProduct = 'Y' WHERE Sku = 'S1'");
    // One past line for each product, so each history has exactly one row and row 0 is known.
    execute("INSERT INTO OrderDetail (marluid, OrderID, CustomerID, ProductID, Name, Sku, ItemType, "
            "OrderQuantity, UnitPrice, locationid, isactive) VALUES ('h1', 'old', '" +
            customerId + "', '" + shampoo +
            "', 'Shampoo', '1001', 'SALE', 1, 12.5, '1', 'Y'), ('h2', 'old', '" + customerId + "', '" +
            haircut + "', 'Haircut', 'S1', 'SALE', 1, 20, '1', 'Y')");
    App_SaleDialog sale{marlString()};
    sale.prepareOrderOfType(L"Pickup", marlString::fromUtf8(customerId));
    runSale(sale, [&] {
        ASSERT_EQ(sale.productHistory.sourceGetRowCount(), 1);
        ASSERT_EQ(sale.serviceHistory.sourceGetRowCount(), 1);
        // Fires the mouse event at the control with a given click count. It carries no position,
        // so what is acted on is the selected row or line, and the test selects one first.
        auto clickOn = [](marlComponent& control, int clicks) {
            MouseEvent click;
            click.setSourceId(control.getId());
            click.setClickCount(clicks);
            control.fireMouseEvent(click);
        };
        const size_t prompts = driver.shownPrompts().size();
        sale.productHistory.setSelectedRow(0);
        clickOn(sale.productHistory, 1);
        // A single click shows no box; comparing the number of prompts proves it without having to
        // queue an answer.
        EXPECT_EQ(driver.shownPrompts().size(), prompts);
        driver.answerNextMessageBox(MessageBoxAnswer::Yes);
        clickOn(sale.productHistory, 2);
        ASSERT_NE(driver.lastPrompt(), nullptr);
        EXPECT_EQ(narrow(marlString(driver.lastPrompt()->caption.c_str())), "Confirm adding of item");
        ASSERT_EQ(lineCount(sale), 1);
        EXPECT_NEAR(cartNet(sale), 12.50, 1e-9);
        // Refused, the service stays out of the cart.
        sale.serviceHistory.setSelectedRow(0);
        driver.answerNextMessageBox(MessageBoxAnswer::No);
        clickOn(sale.serviceHistory, 2);
        EXPECT_EQ(lineCount(sale), 1);

        sale.cart.selectItem(0);
        marlString asked;
        clickOn(sale.cart, 1);
        EXPECT_TRUE(asked.isEmpty());
        // Takes the title of the window that the double click opens and closes it with no price
        // entered, which is why the net stays 12.50 below.
        driver.whenIdle([&] {
            marlWindow* price = driver.activeWindow();
            ASSERT_NE(price, nullptr);
            price->getTitle(asked);
            price->closeWindow();
        });
        clickOn(sale.cart, 2);
        EXPECT_EQ(narrow(asked), "Item Price...");
        EXPECT_NEAR(cartNet(sale), 12.50, 1e-9);
    });
}

// A serial-numbered unit is sold once. The next sale's unit picker leaves out a unit sold
// already, a unit already on the order is refused in the cart, and one that another till sells
// meanwhile is refused at the save, naming it, with nothing stored.
TEST_F(SaleEntryTest, ASoldUnitIsNotOfferedAgainNorSoldTwice) {
    // Put back at the end, since the edition is shared by every test in the process.
    const marlString edition = App_Software::getInstance().getEditionName();
    EditionForTest::set(L"ToviCellular");
    const std::string phone = addProduct(L"PHONE1", L"Phone X", 199.00, 1);
    // Marks the product as sold by unit, which makes a scan of its SKU ask which one. Three units
    // are stored so that one is left after the two sales.
    execute("UPDATE Product SET IsSerialized='Y' WHERE marluid='" + phone + "'");
    execute("INSERT INTO ProductPart (marluid, ProductID, SerialNumber, IsInStock, isActive, locationid) "
            "VALUES ('u1', '" +
            phone + "', '356938035643817', 'Y', 'Y', '1'), ('u2', '" + phone +
            "', '356938035643825', 'Y', 'Y', '1'), ('u3', '" + phone +
            "', '356938035643833', 'Y', 'Y', '1')");
    // The units the picker lists, and the one chosen from them.
    std::vector<std::string> offered;
    // Queues the picker's step and has to be called before the scan that opens it. The serial is
    // captured by value because the step runs after pickUnit() has returned. Each run replaces the
    // contents of offered, so that list always shows the latest picker.
    auto pickUnit = [&](const std::string& serial) {
        driver.whenIdle([&, serial] {
            auto* picker = dynamic_cast<ProductPartSearchDialog*>(driver.activeWindow());
            ASSERT_NE(picker, nullptr);
            offered.clear();
            for (int64_t row = 0; row < picker->list().sourceGetRowCount(); ++row) {
                marlString cell;
                picker->list().getValueByColumnName(row, L"SerialNumber", cell);
                offered.push_back(narrow(cell));
                if (narrow(cell) == serial)
                    picker->list().setSelectedRow(row);
            }
            driver.click(&picker->selectButton());
        });
    };
    // Gives an empty text when there has been no prompt, so a missing box shows up as a failed
    // comparison instead of a null dereference.
    auto lastText = [this] { return driver.lastPrompt() ? driver.lastPrompt()->text : std::wstring(); };
    // The order is built from the cart before its total is read, because the payment is made out
    // for exactly that amount. Returns what saveSale() does: 1 when stored, 0 when refused.
    auto payInFull = [](App_SaleDialog& sale) {
        sale.buildOrderFromCart();
        OrderPaymentRecord cash;
        cash.PaymentType = L"Cash";
        cash.PaymentAmount = sale.session.totals().total;
        sale.session.takePayments({cash});
        return sale.saveSale(1);
    };

    App_SaleDialog first{marlString()};
    first.prepareOrderOfType(L"Pickup", marlString::fromUtf8(customerId));
    runSale(first, [&] {
        driver.click(&first.skuField);
        pickUnit("356938035643817");
        scan(L"PHONE1");
        ASSERT_EQ(lineCount(first), 1);
        EXPECT_EQ(payInFull(first), 1);
    });
    EXPECT_EQ(offered, (std::vector<std::string>{"356938035643817", "356938035643825", "356938035643833"}));
    EXPECT_EQ(value("SELECT IsInStock FROM ProductPart WHERE marluid='u1'"), "N");

    // Kept as a query, not a number, so that it can be run again after each attempt to save.
    const std::string stored = "SELECT COUNT(*) FROM OrderHeader";
    App_SaleDialog second{marlString()};
    second.prepareOrderOfType(L"Pickup", marlString::fromUtf8(customerId));
    runSale(second, [&] {
        driver.click(&second.skuField);
        pickUnit("356938035643825");
        scan(L"PHONE1");
        EXPECT_EQ(offered, (std::vector<std::string>{"356938035643825", "356938035643833"}));
        ASSERT_EQ(lineCount(second), 1);
        // The unit is in this cart but not yet sold, so stock alone does not rule it out. The
        // picker's step is queued first, then the answer to the refusal that follows the choice.
        pickUnit("356938035643825");
        driver.answerNextMessageBox(MessageBoxAnswer::Ok);
        scan(L"PHONE1");
        EXPECT_EQ(lastText(), L"The unit [356938035643825] of [Phone X] is already on this order");
        EXPECT_EQ(lineCount(second), 1);

        // Another till, a process of its own on its own connection, sells that unit meanwhile.
        const std::string file = databasePath();
        const std::string customer = customerId;
        // The child's exit code tells how far it came: 2 if the database did not open, 1 if the
        // save was refused, 0 if the unit was sold. A SQLite connection must not be carried across
        // a fork, so the child opens its own from the file's path.
        const std::vector<int> codes = testsupport::runInForkedProcesses(1, [&](int) {
            marlDatabase db;
            db.setDatabaseType(kDatabaseKindSqlite);
            if (db.open(marlString::fromUtf8(file)) != 1)
                return 2;
            // Makes the application use the child's connection in place of the inherited one,
            // before any record is built or saved.
            marlApplication::getInstance().setDatabase(&db, nullptr);
            OrderHeaderRecord sale;
            sale.CustomerID = marlString::fromUtf8(customer);
            sale.OrderDate = L"20240305";
            sale.OrderStatus = L"Settled";
            OrderLineFields line;
            line.productId = marlString::fromUtf8(phone);
            line.sku = L"PHONE1";
            line.serialNumber = L"356938035643825";
            line.name = L"Phone X";
            line.orderQuantity = 1;
            line.unitPrice = 199.00;
            sale.addDetail(line);
            marlString error;
            // Saved with no payments, which is why only the first sale's payment is counted at the
            // end.
            const int saved = sale.save({}, 0, error);
            // db is destroyed when this lambda returns, so the application lets go of it first.
            marlApplication::getInstance().setDatabase(nullptr, nullptr);
            return saved ? 0 : 1;
        });
        ASSERT_EQ(codes, std::vector<int>{0});
        // The first sale and the other till's. The refused save below must leave this number
        // unchanged.
        ASSERT_EQ(value(stored), "2");

        driver.answerNextMessageBox(MessageBoxAnswer::Ok);
        // The cart took the unit while it was in stock, so only a check made during the save can
        // notice that it has gone since.
        EXPECT_EQ(payInFull(second), 0);
        EXPECT_EQ(
            lastText(),
            L"The unit [356938035643825] of [Phone X] is no longer in stock, remove it from this order");
        // The order is left without an id and the cart keeps its line, so the cashier can remove
        // the unit and carry on with the same sale.
        EXPECT_TRUE(second.session.order().marluid.isEmpty());
        EXPECT_EQ(lineCount(second), 1);
    });
    EXPECT_EQ(value(stored), "2");
    // One line from each of the two stored sales, and one payment, the first sale's cash. The
    // refused sale left no header, line or payment behind, and u3, which nobody picked, is still
    // in stock.
    EXPECT_EQ(value("SELECT COUNT(*) FROM OrderDetail"), "2");
    EXPECT_EQ(value("SELECT COUNT(*) FROM OrderPayment"), "1");
    EXPECT_EQ(value("SELECT IsInStock FROM ProductPart WHERE marluid='u3'"), "Y");
    EditionForTest::set(edition);
}

// The cellular counter's CODE/IMEI field: a code that is no product's SKU but a unit's serial
// number adds that unit of its product, with no picker; a unit sold already (or held) is named as
// no longer in stock; a code that is neither is still no SKU. Stock agrees with the units and the
// rebuild throughout.
TEST_F(SaleEntryTest, TheCellularCodeTakesTheImeiOfAUnitInStock) {
    const marlString edition = App_Software::getInstance().getEditionName();
    EditionForTest::set(L"ToviCellular");
    const std::string phone = addProduct(L"PHONE1", L"Phone X1 Smartphone", 199.00, 1, 0.0);
    execute("UPDATE Product SET IsSerialized='Y' WHERE marluid='" + phone + "'");
    execute("INSERT INTO ProductPart (marluid, ProductID, SerialNumber, IsInStock, isActive, locationid) "
            "VALUES ('u1', '" +
            phone + "', '356938035643817', 'Y', 'Y', '1'), ('u2', '" + phone +
            "', '356938035643825', 'Y', 'Y', '1')");
    auto lastText = [this] { return driver.lastPrompt() ? driver.lastPrompt()->text : std::wstring(); };
    // Checks three sources against one figure: the stored on-hand quantity, the inventory worked
    // out anew, and the number of units still marked in stock. Both variables start at -99, so a
    // read that leaves its result unset cannot pass for a real quantity.
    auto expectStock = [&](const char* expected) {
        double onHand = -99;
        double rebuilt = -99;
        ASSERT_TRUE(readProductOnHand(marlString::fromUtf8(phone), onHand));
        ASSERT_TRUE(readProductCurrentInventory(marlString::fromUtf8(phone), rebuilt));
        EXPECT_EQ(narrow(marlString::fromDouble(onHand, 2)), expected);
        EXPECT_EQ(narrow(marlString::fromDouble(rebuilt, 2)), expected);
        // Formatted to two decimals in SQL so that a count of 1 reads "1.00", like the other two
        // figures.
        EXPECT_EQ(
            value("SELECT printf('%.2f', COUNT(*)) FROM ProductPart WHERE IsInStock='Y' AND ProductID='" +
                  phone + "'"),
            expected);
    };

    App_SaleDialog first{marlString()};
    first.prepareOrderOfType(L"Pickup", marlString::fromUtf8(customerId));
    runSale(first, [&] {
        EXPECT_EQ(first.session.rules().skuCaption(), std::wstring(L"CODE/IMEI: [Enter] "));
        driver.click(&first.skuField);
        // No picker step is queued: the serial number already says which unit is meant, so the
        // line has to appear without a question.
        scan(L"356938035643825");
        ASSERT_EQ(lineCount(first), 1);
        // The serial number is read from the order, so the order has to be built from the cart
        // first; this shows that the scanned unit, not just its product, was taken over.
        first.buildOrderFromCart();
        ASSERT_EQ(first.session.order().details.size(), 1u);
        EXPECT_EQ(first.session.order().details[0].SerialNumber.str(), L"356938035643825");
        OrderPaymentRecord cash;
        cash.PaymentType = L"Cash";
        cash.PaymentAmount = first.session.totals().total;
        first.session.takePayments({cash});
        EXPECT_EQ(first.saveSale(1), 1);
    });
    EXPECT_EQ(value("SELECT IsInStock FROM ProductPart WHERE marluid='u2'"), "N");
    // Two units stored and one sold leaves 1.00 in all three sources.
    expectStock("1.00");

    App_SaleDialog second{marlString()};
    second.prepareOrderOfType(L"Pickup", marlString::fromUtf8(customerId));
    runSale(second, [&] {
        driver.click(&second.skuField);
        // Queued before the scan, as the refusal box comes up while the code is being handled.
        driver.answerNextMessageBox(MessageBoxAnswer::Ok);
        scan(L"356938035643825");
        EXPECT_EQ(lastText(), L"The unit [356938035643825] of [Phone X1 Smartphone] is no longer in stock");
        EXPECT_EQ(lineCount(second), 0);
        // Kept selected for the next scan, which replaces it.
        driver.answerNextMessageBox(MessageBoxAnswer::Ok);
        // Matches neither a SKU nor either unit's serial number, so the ordinary message for an
        // unknown SKU appears, not the one about stock.
        scan(L"356938035643899");
        EXPECT_EQ(lastText(), L"No matching SKU found");
        EXPECT_EQ(lineCount(second), 0);
        // u1 has not been sold, so its number still adds a line after two refused codes.
        scan(L"356938035643817");
        EXPECT_EQ(lineCount(second), 1);
    });
    // The second sale was closed with u1 in its cart but never saved, so stock has not moved.
    expectStock("1.00");
    // Recounting must arrive at the figure already stored; a difference would mean that the sale
    // and the rebuild count units differently.
    rebuildInventoryCounts(marlString::fromUtf8(phone));
    expectStock("1.00");
    EditionForTest::set(edition);
}

} // namespace
