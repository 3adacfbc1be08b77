// The edition dashboards in the real frame: which one the customer screen hosts and its toolbar
// over several logins, the counters' commands and what they open, the look-ups by SKU and the
// restaurant's paid-outs and cash drawer.
#include "App_CustomerDashboard.h"
#include "App_CustomerProfilePanel.h"
#include "App_Dashboard_Cellphone.h"
#include "App_Dashboard_Gas.h"
#include "App_Dashboard_Jewelry.h"
#include "App_Dashboard_Pos.h"
#include "App_Dashboard_Restaurant.h"
#include "App_Dashboard_Salon.h"
#include "App_Dashboard_TitleRental.h"
#include "App_Dashboard_Wholesale.h"
#include "App_SaleDialog.h"
#include "App_Software.h"
#include "MessageBox.h"
#include "ProductRecord.h"
#include "SalesStartup.h"
#include "SetupStartup.h"
#include "ShellSlots.h"
#include "ShellStartupSteps.h"
#include "ShellTestFixture.h"
#include "TestWallClock.h"
#include "ToviPOSMainFrame.h"
#include "Windowing.h"
#include "marlMultipleInputDialog.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using platform::MessageBoxAnswer;
namespace vk = platform::vk;

class EditionForTest : public App_Software {
public:
    // The name is set on the shared App_Software instance and so outlasts the frame it was set
    // for; TearDown puts ToviSalon back.
    static void set(const wchar_t* name) {
        void (App_Software::*setter)(const marlString&) = &EditionForTest::setEditionName;
        (App_Software::getInstance().*setter)(marlString(name));
    }
};

std::vector<std::string> captions(marlToolBar& toolBar) {
    // Items without a caption are skipped, so the expected lists hold just the entries that show
    // text.
    std::vector<std::string> out;
    for (const auto& item : toolBar.getItems())
        if (!item.caption.isEmpty())
            out.push_back(narrow(item.caption));
    return out;
}

class EditionDashboardsTest : public ShellDatabaseTest {
public:
    void SetUp() override {
        ShellDatabaseTest::SetUp();
        execute("INSERT INTO Customer (marluid, FirstName, LastName, isActive, locationid) VALUES "
                "('c1','Ann','Smith','Y','1')");
        // The products are built for the look-ups: p1's SKU holds a quote and a percent sign, its
        // stock of 2.9 and p2's of -0.5 test the cut to whole units, p2's price of 12.345 tests
        // rounding, and p3 is inactive.
        execute(
            "INSERT INTO Product (marluid, Name, Sku, Price, CurrentInventory, isActive, locationid) VALUES "
            "('p1','Ring','R''1%',5,2.9,'Y','1'),('p2','Chain','CH',12.345,-0.5,'Y','1'),"
            "('p3','Gone','OLD',1,1,'N','1')");
    }
    void TearDown() override {
        // The frame goes first, while the hooks are still set. The hooks are then emptied because
        // test bodies fill them with lambdas that refer to their own locals, and those are gone by
        // the time TearDown runs.
        frame.reset();
        shellSlots().startCashierShift.set(nullptr);
        shellSlots().returnRental.set(nullptr);
        shellSlots().kitchenMonitor.set(nullptr);
        shellSlots().reportCashTips.set(nullptr);
        shellSlots().enterNewExpense.set(nullptr);
        shellSlots().openCashDrawer.set(nullptr);
        EditionForTest::set(L"ToviSalon");
        ShellDatabaseTest::TearDown();
    }
    void start(const wchar_t* edition) {
        // The static is initialised on the first call, so the two libraries are installed once per
        // test process however many frames are started. The startup steps below run for each
        // start.
        static const bool installed = [] {
            installSetupLibrary();
            installSalesLibrary();
            return true;
        }();
        (void)installed;
        runStartupSteps();
        if (afterStartupSteps)
            afterStartupSteps();
        // The name must be in place before the frame is built and logged in, as the hosted
        // dashboard and its toolbar follow from it.
        EditionForTest::set(edition);
        frame = std::make_unique<ToviPOSMainFrame>();
        ASSERT_EQ(frame->showFrame(), 1);
    }
    // A test that needs a hook unset clears it here, after the libraries set theirs.
    std::function<void()> afterStartupSteps;
    void logIn() {
        frame->loginPanel().userNameField().setText(L"TOVIADMIN");
        frame->loginPanel().passwordField().setText(L"TOVIADMIN");
        driver.click(&frame->loginPanel().loginButton());
        ASSERT_EQ(frame->isLoggedIn(), 1);
    }
    App_CustomerDashboard& screen() { return frame->customerScreen(); }
    // The edition's dashboard, shown in the logged-in frame.
    template <class Dashboard> Dashboard& hosted(const wchar_t* edition) {
        // make_unique in start() builds the new frame before the assignment destroys the old one,
        // so the old frame is dropped here to avoid having two at once. A dashboard reference from
        // an earlier call is invalid from this point on.
        frame.reset();
        start(edition);
        logIn();
        // The cast accepts derived dashboards: App_Dashboard_Pos also fits the wholesale and
        // rental editions, and marlTablePanel fits whatever dashboard is shown.
        auto* dashboard = dynamic_cast<Dashboard*>(screen().editionDashboard());
        EXPECT_NE(dashboard, nullptr);
        return *dashboard;
    }
    // The command sent from the toolbar that holds it.
    void command(marlToolBar& toolBar, int code) {
        ActionEvent event;
        // The source id matters as much as the code, because toolbars reuse numbers: 1003 logs out
        // from the customer screen's toolbar but starts a pick-up order from the restaurant's
        // lower one.
        event.setSourceId(toolBar.getId());
        event.setCode(code);
        toolBar.fireActionEvent(event);
    }
    // Types the text into the asking box that the next step opens.
    void typeWhenAsked(const std::wstring& text) {
        // This has to be queued before the command is sent, since the command does not return
        // until the box is closed. The text is captured by copy because the lambda runs after this
        // function has returned.
        driver.whenIdle([this, text] {
            driver.typeText(text);
            driver.pressKey(vk::Return);
        });
    }

    std::unique_ptr<ToviPOSMainFrame> frame;
};

TEST_F(EditionDashboardsTest, EachEditionGetsItsDashboardAndToolbarOverSeveralLogins) {
    // One row per edition: a check of the dashboard's type, the exact captions in order, and
    // whether the dashboard supplies a listener that hands the selected customer to a sale.
    struct Case {
        const wchar_t* edition;
        std::function<bool(marlTablePanel*)> isItsDashboard;
        std::vector<std::string> toolbar;
        bool answersForSales;
    };
    const std::vector<std::string> head{"Settings", "Change Password"};
    // Puts the two items that every edition starts with in front of the edition's own.
    auto with = [&](std::vector<std::string> tail) {
        std::vector<std::string> all = head;
        all.insert(all.end(), tail.begin(), tail.end());
        return all;
    };
    // The argument is a null pointer used just for its type, which the returned check takes up
    // with decltype. When no dashboard is shown the cast yields null and the check fails.
    auto is = [](auto* typed) {
        return [](marlTablePanel* shown) { return dynamic_cast<decltype(typed)>(shown) != nullptr; };
    };
    auto none = [](marlTablePanel* shown) { return shown == nullptr; };
    const std::vector<std::string> common{"Logout", "Clock In/Out", "Shift Opening/Closing"};
    const std::vector<Case> cases{
        {L"ToviRestaurant", is((App_Dashboard_Restaurant*)nullptr),
         with({"Logout", "Clock In/Out", "Shift Opening/Closing", "Kitchen Monitor", "Main Menu"}), true},
        {L"ToviGasStation", is((App_Dashboard_Gas*)nullptr), with({"Logout", "Clock In/Out"}), false},
        {L"ToviCellular", is((App_Dashboard_Cellphone*)nullptr), with(common), true},
        {L"ToviRetail", is((App_Dashboard_Pos*)nullptr), with(common), true},
        {L"ToviJewelry", is((App_Dashboard_Jewelry*)nullptr), with(common), true},
        {L"ToviSalon", is((App_Dashboard_Salon*)nullptr),
         with({"Logout", "Clock In/Out", "Shift Opening/Closing", "Send Reminders"}), false},
        {L"ToviRental", is((App_Dashboard_TitleRental*)nullptr),
         with({"Return Rental", "Logout", "Clock In/Out", "Shift Opening/Closing"}), true},
        {L"ToviWholesale", is((App_Dashboard_Wholesale*)nullptr), with({"Logout", "Clock In/Out"}), true},
        {L"ToviNothing", none, with({"Logout", "Clock In/Out"}), false},
    };
    // The counter must still be 0 at the end: building the toolbar and logging in may offer a
    // shift, but must not start one.
    int shifts = 0;
    shellSlots().startCashierShift.set([&](marlComponent&) { ++shifts; });
    shellSlots().returnRental.set([](marlComponent&) {});
    shellSlots().kitchenMonitor.set([](marlComponent&) {});
    for (const Case& c : cases) {
        SCOPED_TRACE(narrow(c.edition));
        start(c.edition);
        // The third login is not followed by a logout, so the checks below run in a logged-in
        // frame whose toolbar has been through repeated logins.
        for (int login = 0; login < 3; ++login) {
            logIn();
            if (login < 2)
                frame->logOut();
        }
        // The type check alone would not tell retail from wholesale or rental, which also cast to
        // App_Dashboard_Pos; the captions compared next do.
        EXPECT_TRUE(c.isItsDashboard(screen().editionDashboard()));
        EXPECT_EQ(captions(screen().toolBar()), c.toolbar);
        screen().refreshEditionDashboard();
        command(screen().toolBar(), 1009); // "Main Menu" has no effect anywhere

        screen().setSelectedCustomer(L"c1");
        App_SaleDialogListener* listener = screen().saleDialogListener();
        ASSERT_EQ(listener != nullptr, c.answersForSales);
        if (listener) {
            // Filled with another value so the test sees that the listener really writes the id.
            marlString id = L"stale";
            EXPECT_EQ(listener->getCustomerForSale(id), 1);
            EXPECT_EQ(narrow(id), "c1");
        }
        frame->logOut();
        // Dropped here so that the next start() does not build its frame beside this one.
        frame.reset();
    }
    EXPECT_EQ(shifts, 0);
}

TEST_F(EditionDashboardsTest, TheCountersLookUpProductsBySkuAsTyped) {
    // Code 1006 is "Price Check" and 1007 "Inventory Check". Both show the same facts, with price
    // and quantity in opposite order.
    struct Case {
        int code;
        std::wstring sku;
        std::string shown; // the box's text; empty: no box
    };
    // 2.9 in stock shows as 2 and -0.5 as 0, so the fraction is cut off; 12.345 shows as 12.35.
    // "ch" finds CH, so case does not count. "R%" finds nothing although R'1% exists, so the
    // percent sign is no wildcard. OLD is inactive, and an empty entry ends without a box.
    const std::vector<Case> cases{
        {1006, L"R'1%",
         "Product Name:\n     Ring\n\nPrice Per Unit:\n     5.00\n\nAvailable Quantity:\n     2"},
        {1007, L"ch",
         "Product Name:\n     Chain\n\nAvailable Quantity:\n     0\n\nPrice Per Unit:\n     12.35"},
        // A serial-numbered phone has its units in stock on hand, whatever its count column says.
        {1007, L"PH",
         "Product Name:\n     Phone\n\nAvailable Quantity:\n     2\n\nPrice Per Unit:\n     299.00"},
        {1006, L"R%", "Unable to lookup the product for the entered Sku "},
        {1007, L"OLD", "Unable to lookup the product for the entered Sku "},
        {1006, L"", ""},
    };
    // The phone's count column says -1, yet 2 is expected: u1 and u3 are in stock, with 'Y' and
    // 'y' both accepted, u2 is not in stock, and u4 is inactive.
    execute("INSERT INTO Product (marluid, Name, Sku, Price, CurrentInventory, IsSerialized, isActive, "
            "locationid) VALUES ('p4','Phone','PH',299,-1,'Y','Y','1')");
    execute(
        "INSERT INTO ProductPart (marluid, ProductID, SerialNumber, IsInStock, isActive, locationid) VALUES "
        "('u1','p4','IMEI-1','Y','Y','1'),('u2','p4','IMEI-2','N','Y','1'),('u3','p4','IMEI-3','y','Y','1'),"
        "('u4','p4','IMEI-4','Y','N','1')");
    for (const wchar_t* edition : {L"ToviRetail", L"ToviWholesale"}) {
        auto& dashboard = hosted<App_Dashboard_Pos>(edition);
        for (const Case& c : cases) {
            SCOPED_TRACE(narrow(marlString(c.sku.c_str())));
            // Prompts are counted because lastPrompt() would still hold the previous case's box
            // when none opens. The box that asks for the SKU is not among them.
            const size_t before = driver.shownPrompts().size();
            typeWhenAsked(c.sku);
            // An answer is queued just where a message box is expected, so that none is left over
            // for a later case.
            if (!c.shown.empty())
                driver.answerNextMessageBox(MessageBoxAnswer::Ok);
            command(dashboard.commandToolBar(), c.code);
            const bool boxed = driver.shownPrompts().size() > before;
            ASSERT_EQ(boxed, !c.shown.empty());
            if (boxed) {
                EXPECT_EQ(narrow(marlString(driver.lastPrompt()->text.c_str())), c.shown);
            }
        }
        if (std::wstring(edition) == L"ToviWholesale")
            EXPECT_EQ(captions(dashboard.commandToolBar()),
                      (std::vector<std::string>{"New Order", "Edit Order", "Select Order", "Quote", "Layaway",
                                                "Price Check", "Inventory Check"}));
        else
            EXPECT_EQ(narrow(dashboard.titleLabel().getText()),
                      "         ToviRetail: Point-of-Sale Software");
    }
    // The rental counter has no look-ups: those codes open nothing.
    auto& rental = hosted<App_Dashboard_TitleRental>(L"ToviRental");
    // 1003 and 1007 are used because 1006 does mean something here: the rental counter's "Quote"
    // is 1005 and its "Layaway" 1006, one higher than on the retail counter.
    const size_t before = driver.shownPrompts().size();
    command(rental.commandToolBar(), 1003);
    command(rental.commandToolBar(), 1007);
    EXPECT_EQ(driver.shownPrompts().size(), before);
    EXPECT_EQ(captions(rental.commandToolBar()),
              (std::vector<std::string>{"New Order", "Edit Order", "Select Order", "Quote", "Layaway"}));
    // "Quote" runs the sales library's quote dialog; unchanged, Escape closes it.
    std::string quoteTitle;
    // Queued before the command, which returns once the dialog is closed; Escape in here is what
    // lets the test go on. If no dialog opened, the title would stay empty and the comparison
    // would fail.
    driver.whenIdle([&] {
        marlString title;
        driver.activeWindow()->getTitle(title);
        quoteTitle = narrow(title);
        driver.pressKey(0x1B);
    });
    command(rental.commandToolBar(), 1005);
    EXPECT_EQ(quoteTitle, "Customer Quote");
}

TEST_F(EditionDashboardsTest, NewOrdersOpenTheRealSaleScreenOfTheirType) {
    struct Case {
        const wchar_t* edition;
        int code;
        std::string orderType;
        std::string customer;
    };
    // The customer column is empty throughout although c1 is selected on the customer screen: that
    // selection alone must not end up in a new order.
    const std::vector<Case> cases{
        {L"ToviRetail", 1001, "Pickup", ""},       {L"ToviJewelry", 1001, "Pickup", ""},
        {L"ToviRental", 1001, "Pickup", ""},       {L"ToviWholesale", 1001, "Pickup", ""},
        {L"ToviRestaurant", 1002, "Delivery", ""}, {L"ToviRestaurant", 1003, "Pickup", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(narrow(c.edition) + std::to_string(c.code));
        hosted<marlTablePanel>(c.edition);
        // The customer chosen on the customer screen reaches a sale only through the profile panel.
        screen().setSelectedCustomer(L"c1");
        marlTablePanel* shown = screen().editionDashboard();
        marlToolBar* toolBar = nullptr;
        // Retail, wholesale and rental all take this branch, since their dashboards derive from
        // App_Dashboard_Pos. The restaurant has two toolbars, and its order buttons are on the
        // lower one.
        if (auto* pos = dynamic_cast<App_Dashboard_Pos*>(shown))
            toolBar = &pos->commandToolBar();
        else if (auto* jewelry = dynamic_cast<App_Dashboard_Jewelry*>(shown))
            toolBar = &jewelry->commandToolBar();
        else if (auto* restaurant = dynamic_cast<App_Dashboard_Restaurant*>(shown))
            toolBar = &restaurant->lowerToolBar();
        ASSERT_NE(toolBar, nullptr);
        // The starting text tells a sale screen that did not open from one that opened with the
        // wrong type.
        std::string shownType = "not opened";
        std::string shownCustomer;
        driver.whenIdle([&] {
            auto* sale = dynamic_cast<App_SaleDialog*>(driver.activeWindow());
            // A failed ASSERT in the lambda leaves just the lambda, so the checks after the
            // command still run and report "not opened".
            ASSERT_NE(sale, nullptr);
            shownType = narrow(sale->session.order().OrderType);
            shownCustomer = narrow(sale->session.order().CustomerID);
            // The order is read while the dialog is still alive, and closing it lets the waiting
            // command return.
            driver.closeWindow(sale);
        });
        command(*toolBar, c.code);
        EXPECT_EQ(shownType, c.orderType);
        EXPECT_EQ(shownCustomer, c.customer);
    }
}

// A customer chosen inside the sale screen is the one the retail card shows once the sale is held,
// with the sale in the order history.
TEST_F(EditionDashboardsTest, TheCardShowsTheCustomerOfTheSaleJustSaved) {
    auto& retail = hosted<App_Dashboard_Pos>(L"ToviRetail");
    auto* panel = dynamic_cast<App_CustomerProfilePanel*>(retail.customerProfilePanel());
    ASSERT_NE(panel, nullptr);
    // The panel has to start without a customer, otherwise finding c1 later would prove nothing
    // about the sale.
    ASSERT_TRUE(panel->getCustomer().isEmpty());
    driver.whenIdle([&] {
        auto* sale = dynamic_cast<App_SaleDialog*>(driver.activeWindow());
        ASSERT_NE(sale, nullptr);
        // The customer is set on the sale, not on the panel, so c1 can reach the card just by way
        // of the saved order.
        sale->setCustomer(L"c1");
        ProductRecord ring;
        ASSERT_TRUE(ring.loadByUid(L"p1"));
        ASSERT_EQ(sale->addProduct(ring, marlString(), 1), 1);
        sale->holdAndClose();
    });
    command(retail.commandToolBar(), 1001); // "New Order"
    ASSERT_EQ(countRows("OrderHeader"), 1);
    // No refresh is asked for here: by the time the command returns, the dashboard has taken over
    // the sale's customer and listed the order in the history.
    EXPECT_EQ(narrow(panel->getCustomer()), "c1");
    EXPECT_EQ(panel->historyGrid.sourceGetRowCount(), 1);
}

// A quote converted and paid in part on the quote screen moves the shown customer's balance, shown
// as soon as that screen closes.
TEST_F(EditionDashboardsTest, TheWholesaleCardShowsTheBalanceLeftByTheQuoteScreen) {
    auto& wholesale = hosted<App_Dashboard_Pos>(L"ToviWholesale");
    auto* panel = dynamic_cast<App_CustomerProfilePanel*>(wholesale.customerProfilePanel());
    ASSERT_NE(panel, nullptr);
    panel->showChosenCustomer(L"c1");
    // Finds the row by its "Balance" type, not by position. Without such a row the result is an
    // empty string, which differs from a balance of "0.00".
    const auto balance = [&] {
        marlString shown;
        for (int64_t row = 0; row < panel->summaryGrid.sourceGetRowCount(); ++row) {
            marlString type;
            panel->summaryGrid.getValueByColumnName(row, L"Type", type);
            if (type.equalsIgnoreCaseChars(L"Balance"))
                panel->summaryGrid.getValueByColumnName(row, L"Total", shown);
        }
        return narrow(shown);
    };
    ASSERT_EQ(balance(), "0.00");
    // The rows are written while the quote screen is open, after the card has shown 0.00, so the
    // new figure has to come from a reload when the screen closes.
    driver.whenIdle([&] {
        marlWindow* window = driver.activeWindow();
        ASSERT_NE(window, nullptr);
        // What the conversion stores: the order of 50.00, and 20.00 paid on it.
        execute("INSERT INTO OrderHeader (marluid, CustomerID, OrderStatus, isActive, locationid) VALUES "
                "('q1','c1','Settled','Y','1')");
        // One unit at 50 less the payment of 20 gives the 30.00 expected on the card.
        execute("INSERT INTO OrderDetail (marluid, OrderID, CustomerID, ProductID, Name, OrderQuantity, "
                "UnitPrice, UpdateDateTime, isActive, locationid) VALUES "
                "('q1d','q1','c1','p1','Ring',1,50,'20261229','Y','1')");
        execute("INSERT INTO OrderPayment (marluid, OrderID, CustomerID, PaymentDate, PaymentMethodName, "
                "PaymentAmount, isActive, locationid) VALUES ('q1p','q1','c1','20261229','Cash',20,'Y','1')");
        driver.closeWindow(window);
    });
    command(wholesale.commandToolBar(), 1004); // "Quote"
    EXPECT_EQ(balance(), "30.00");
}

TEST_F(EditionDashboardsTest, LayawayOpensTheLayawayScreenOnEveryCounterThatOffersIt) {
    // The rental counter offers layaway under 1006, the other three under 1005.
    const std::vector<std::pair<const wchar_t*, int>> cases{
        {L"ToviRetail", 1005}, {L"ToviWholesale", 1005}, {L"ToviJewelry", 1005}, {L"ToviRental", 1006}};
    for (const auto& [edition, code] : cases) {
        SCOPED_TRACE(narrow(edition));
        hosted<marlTablePanel>(edition);
        marlTablePanel* shown = screen().editionDashboard();
        marlToolBar* toolBar = nullptr;
        if (auto* pos = dynamic_cast<App_Dashboard_Pos*>(shown))
            toolBar = &pos->commandToolBar();
        else if (auto* jewelry = dynamic_cast<App_Dashboard_Jewelry*>(shown))
            toolBar = &jewelry->commandToolBar();
        else if (auto* rental = dynamic_cast<App_Dashboard_TitleRental*>(shown))
            toolBar = &rental->commandToolBar();
        ASSERT_NE(toolBar, nullptr);
        // Stays empty when no window opens, so the title comparison also proves that the command
        // opened something.
        std::wstring opened;
        driver.whenIdle([&] {
            marlWindow* window = driver.activeWindow();
            ASSERT_NE(window, nullptr);
            marlString title;
            window->getTitle(title);
            opened = title.str();
            driver.closeWindow(window);
        });
        command(*toolBar, code);
        EXPECT_EQ(opened, L"Layway Order Entry");
    }
}

TEST_F(EditionDashboardsTest, TheRestaurantReportsFailedPaidOutsAndAsksTheDrawersReason) {
    std::vector<std::string> drawer;
    int saves = 0;
    shellSlots().openCashDrawer.set([&](const marlString& name, const marlString& reason) {
        drawer.push_back(narrow(name) + "|" + narrow(reason));
    });
    // Returning 0 with an error text is a failure to report; the text is appended to the message
    // shown to the user.
    shellSlots().reportCashTips.set([&](marlComponent*, marlString&, marlString& error) {
        ++saves;
        error = L"disk full";
        return 0;
    });
    // Returning 0 with an empty error means the user cancelled, and no message box may follow.
    shellSlots().enterNewExpense.set([&](marlComponent*, marlString&, marlString& error) {
        ++saves;
        error = marlString(); // cancelled: nothing more to say
        return 0;
    });
    // Without their screens these are not offered.
    afterStartupSteps = [] { shellSlots().openOrdersDialog.set(nullptr); };
    auto& restaurant = hosted<App_Dashboard_Restaurant>(L"ToviRestaurant");
    EXPECT_EQ(captions(restaurant.upperToolBar()),
              (std::vector<std::string>{"Report Cash Tips", "Report Expense", "Open Cash Drawer"}));
    EXPECT_EQ(captions(restaurant.lowerToolBar()),
              (std::vector<std::string>{"Delivery Order", "Pick-up Order"}));

    driver.answerNextMessageBox(MessageBoxAnswer::Ok);
    command(restaurant.upperToolBar(), 1010);
    EXPECT_EQ(narrow(marlString(driver.lastPrompt()->text.c_str())),
              "Error adding entry to the database: disk full");
    // The count is taken after the tips message, so an unchanged number shows that the cancelled
    // expense opened no box. Two saves prove that both hooks were really called.
    const size_t before = driver.shownPrompts().size();
    command(restaurant.upperToolBar(), 1011);
    EXPECT_EQ(driver.shownPrompts().size(), before);
    EXPECT_EQ(saves, 2);

    // An empty reason brings the message and does not open the drawer.
    typeWhenAsked(L"");
    driver.answerNextMessageBox(MessageBoxAnswer::Ok);
    command(restaurant.upperToolBar(), 1012);
    EXPECT_EQ(narrow(marlString(driver.lastPrompt()->text.c_str())),
              "You must enter a reason for manually opening the cash drawer");
    // A single space is accepted as a reason. Of the two attempts just this one reaches the
    // drawer, hence one entry.
    typeWhenAsked(L" ");
    command(restaurant.upperToolBar(), 1012);
    EXPECT_EQ(drawer.size(), 1u);
    EXPECT_EQ(saves, 2);
}

TEST_F(EditionDashboardsTest, AReturnedRentalLeavesTheShownCustomersRentedItems) {
    execute("INSERT INTO Product (marluid, Name, Sku, Price, IsSerialized, IsRentalProduct, isActive, "
            "locationid) VALUES ('dvd', 'Film', 'FILM', 3, 'Y', 'Y', 'Y', '1')");
    // Both units are out with c1 and have no return time, so the rentals grid starts with two
    // rows.
    execute("INSERT INTO ProductPart (marluid, ProductID, SerialNumber, IsInStock, RentalStartDateTime, "
            "RentalLastReturnDateTime, RentedByCustomerID, isactive, locationid) VALUES "
            "('u1', 'dvd', 'F-1', 'N', '20260101100000', '', 'c1', 'Y', '1'), "
            "('u2', 'dvd', 'F-2', 'N', '20260101110000', '', 'c1', 'Y', '1')");
    auto& rental = hosted<App_Dashboard_TitleRental>(L"ToviRental");
    auto* panel = dynamic_cast<App_CustomerProfilePanel*>(rental.customerProfilePanel());
    ASSERT_NE(panel, nullptr);
    const auto returnUnit = [this](const wchar_t* serial) {
        driver.whenIdle([this, serial] {
            auto* form = dynamic_cast<marlMultipleInputDialog*>(driver.activeWindow());
            ASSERT_NE(form, nullptr);
            form->getLine(0).field.setText(L"FILM");
            form->getLine(1).field.setText(serial);
            driver.click(&form->getOkButton());
        });
        driver.answerNextMessageBox(MessageBoxAnswer::No); // no late fee
        driver.answerNextMessageBox(MessageBoxAnswer::Ok);
        // "Return Rental" is on the customer screen's toolbar, not on the counter's, so the
        // dashboard has to learn of the return from outside its own commands.
        command(screen().toolBar(), 9001); // "Return Rental"
        EXPECT_EQ(driver.lastPrompt()->text, L"This product is now available for rental");
    };
    // The customer chosen with the counter's own "Select Customer", as a cashier does.
    panel->showChosenCustomer(L"c1");
    ASSERT_EQ(panel->rentalsGrid.sourceGetRowCount(), 2);
    returnUnit(L"F-1");
    // The customer is not chosen again after the return: the grid must drop the row by itself, and
    // reading the serial shows that the right unit went.
    ASSERT_EQ(panel->rentalsGrid.sourceGetRowCount(), 1);
    marlString serial;
    panel->rentalsGrid.getValueByColumnName(0, L"SerialNumber", serial);
    EXPECT_EQ(narrow(serial), "F-2");
    // The customer chosen on the customer screen.
    execute("UPDATE ProductPart SET RentalLastReturnDateTime='', IsInStock='N' WHERE marluid='u1'");
    // Choosing c1 here reloads the grid, so the unit put back on rent appears again. Returning F-2
    // this time leaves F-1, which shows that the refresh works for either way of choosing the
    // customer.
    screen().setSelectedCustomer(L"c1");
    ASSERT_EQ(panel->rentalsGrid.sourceGetRowCount(), 2);
    returnUnit(L"F-2");
    ASSERT_EQ(panel->rentalsGrid.sourceGetRowCount(), 1);
    panel->rentalsGrid.getValueByColumnName(0, L"SerialNumber", serial);
    EXPECT_EQ(narrow(serial), "F-1");
}

// The main window's hint over a cut cell of its dashboard goes as any window's does: when the
// pointer moves off the cell, off the window, or a box opens.
TEST_F(EditionDashboardsTest, AHintOverACutDashboardCellGoesWithThePointer) {
    // The long description is there to be cut in its column; a cell that fits its text would give
    // no hint.
    execute(
        "INSERT INTO RepairOrder (marluid, NativeID, CustomerID, IMEI, Telephone, Description, RepairStatus, "
        "ReturnedToOwner, EntryDate, isActive, locationid) VALUES ('r1', 1, 'c1', '35-1', '5550000', "
        "'Screen cracked across the top left corner and touch dead in lower half', 'Not Started', 'N', "
        "'20260105', 'Y', '1')");
    App_Dashboard_Cellphone& dashboard = hosted<App_Dashboard_Cellphone>(L"ToviCellular");
    // The grid is painted and the messages handled before the list of cut cells is read.
    frame->repaint();
    driver.pump();
    const std::vector<marlGrid::CellHit>& cut = dashboard.repairGrid().getElidedCells();
    ASSERT_FALSE(cut.empty());
    // A copy of the rectangle, so later repaints of the grid cannot change it under the test.
    const marlRect cell = cut[0].rect;
    const platform::PixelRect client{0, 0, frame->getClientWidth(), frame->getClientHeight()};
    // Points 5 pixels inside the cell's left edge at half its height. Called before each way of
    // leaving, so each one starts from a hint that is showing.
    auto pointAtTheCell = [&] {
        driver.moveTo(frame.get(), cell.getX() + 5, cell.getY() + cell.getHeight() / 2);
        ASSERT_TRUE(frame->getTooltip().isShowing());
        EXPECT_EQ(platform::getWindowKind(frame->getTooltip().getPopup()), platform::WindowKind::Hint);
        EXPECT_EQ(platform::getWindowTitle(frame->getTooltip().getPopup()), L"");
    };
    pointAtTheCell();
    driver.moveTo(frame.get(), client.width() / 2, client.height() - 3); // the status bar
    EXPECT_FALSE(frame->getTooltip().isShowing());
    pointAtTheCell();
    driver.movePointerAway();
    EXPECT_FALSE(frame->getTooltip().isShowing());
    pointAtTheCell();
    // The answer is queued first because showMessageBox does not return until the box is closed.
    driver.answerNextMessageBox(MessageBoxAnswer::Ok);
    platform::showMessageBox(frame->getHandle(), L"Saved", L"Tender", platform::MessageBoxIcon::None,
                             platform::MessageBoxButtons::Ok);
    EXPECT_FALSE(frame->getTooltip().isShowing());
}

// A till left on over midnight: the main card's date and the day the dashboards show follow the
// clock, by the watch and at the next login; a day chosen on the calendar stays chosen.
TEST_F(EditionDashboardsTest, TheMainCardMovesOnToTheNewDayAtMidnight) {
    TestWallClock clock;
    const auto beforeMidnight = [&] { clock.setLocal(2026, 12, 29, 23, 58); };
    const auto afterMidnight = [&] { clock.setLocal(2026, 12, 30, 0, 1); };
    const auto label = [](marlLabel& shown) { return narrow(shown.getText()); };
    // Setting the wall clock alone does not run the watch; advancing the driver's clock by one
    // full interval makes it tick once.
    const auto watch = [&] { driver.advanceClock(App_CustomerDashboard::kDayWatchMs); };

    for (const wchar_t* edition : {L"ToviRetail", L"ToviWholesale", L"ToviRental"}) {
        SCOPED_TRACE(narrow(edition));
        // The clock has to be set back before hosted() builds the next frame, or the new dashboard
        // would start on the 30th and the change of day could not be seen.
        beforeMidnight();
        App_Dashboard_Pos& pos = hosted<App_Dashboard_Pos>(edition);
        EXPECT_EQ(label(pos.todayLabel()), "Today: 12/29/2026  ");
        afterMidnight();
        watch();
        EXPECT_EQ(label(pos.todayLabel()), "Today: 12/30/2026  ");
    }

    // Logged out over midnight: the next login shows the new day before any tick.
    beforeMidnight();
    App_Dashboard_Pos& retail = hosted<App_Dashboard_Pos>(L"ToviRetail");
    // The frame is kept through logout and login, so the reference to its dashboard stays valid.
    // The watch is not advanced here, which leaves the login as the cause of the new date.
    frame->logOut();
    afterMidnight();
    logIn();
    EXPECT_EQ(label(retail.todayLabel()), "Today: 12/30/2026  ");

    beforeMidnight();
    App_Dashboard_Gas& gas = hosted<App_Dashboard_Gas>(L"ToviGasStation");
    EXPECT_EQ(narrow(gas.dayCalendar().getSelectedDate()), "20261229");
    afterMidnight();
    watch();
    EXPECT_EQ(narrow(gas.todayLabel().getText()), "Today: 12/30/2026  ");
    // The calendar stood on the old today, so it moves along with the label, and the day grid
    // loads the new date.
    EXPECT_EQ(narrow(gas.dayCalendar().getSelectedDate()), "20261230");
    EXPECT_EQ(narrow(gas.dayGrid().getTitle()), "12/30/2026");
    // A past day looked at stays on the screen over the next midnight.
    gas.dayCalendar().setSelectedDate(L"20261201");
    // Selecting the date in code is followed by an explicit reload, so the grid shows 12/01 before
    // midnight comes.
    gas.reloadDay();
    clock.setLocal(2026, 12, 31, 0, 1);
    watch();
    EXPECT_EQ(narrow(gas.todayLabel().getText()), "Today: 12/31/2026  ");
    // The label moves to the 31st while the grid stays: the shown day follows the clock just when
    // it was the day that has ended.
    EXPECT_EQ(narrow(gas.dayGrid().getTitle()), "12/01/2026");

    beforeMidnight();
    App_Dashboard_Salon& salon = hosted<App_Dashboard_Salon>(L"ToviSalon");
    EXPECT_EQ(narrow(salon.shownDate()), "20261229");
    afterMidnight();
    watch();
    // The shown date and the calendar's selection are checked separately, as the two have to move
    // together.
    EXPECT_EQ(narrow(salon.shownDate()), "20261230");
    EXPECT_EQ(narrow(salon.calendar().getSelectedDate()), "20261230");
}

} // namespace
