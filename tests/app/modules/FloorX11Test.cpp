// The restaurant's counter in real X windows on a private Xvfb, driven with xdotool as a cashier
// would: a table of the floor seated, a burger rung up with a modifier on the sale screen that
// opens, paid in cash and settled, and the table free again; the floor and the kitchen's board
// are kept as screenshots in the build folder.
#include "App_KitchenMonitor.h"
#include "App_ModifierSelectionDialog.h"
#include "App_OrderPaymentsDialog.h"
#include "App_PaymentDialog.h"
#include "App_SaleDialog.h"
#include "App_Software.h"
#include "App_TableSelectorPanel.h"
#include "DesktopUnderX.h"
#include "ModulesStartup.h"
#include "PrivateFontHome.h"
#include "ProgramUnderX.h"
#include "RecordTestDatabase.h"
#include "SchemaBuilder.h"
#include "ShellStartup.h"
#include "UserRights.h"
#include "WindowTestDriver.h"
#include "Windowing.h"
#include "XvfbServer.h"
#include "marlApplication.h"
#include "marlButton.h"
#include "marlDialog.h"
#include "marlFrame.h"
#include "marlGlobals.h"
#include "marlMultipleInputDialog.h"
#include "marlTablePanel.h"
#include "marlTextDialogs.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

namespace {

// Runs the program's windows on the test's thread while a second thread acts as the cashier
// through xdotool, because showModal holds the first until its window closes. The driver waits for
// a window to be visible, active and drawn before it clicks, and records the first step that
// fails. The shared results are read after the join: driven tells whether the last click was made,
// failure why not, and occupied what the table looked like during the sale. The same pattern then
// serves the kitchen board. This registration runs before main, so the font home is in place for
// the tests; GoogleTest owns the object and the pointer is just a means to register it.
[[maybe_unused]] testing::Environment* const fontHome =
    testing::AddGlobalTestEnvironment(new PrivateFontHome);

using namespace testsupport;

// Naming the setter through the derived class meets the C++ access rule for protected members. The
// pointer's type still belongs to App_Software, so it can be applied to the singleton, which is no
// EditionForTest.
class EditionForTest : public App_Software {
public:
    static void set(const marlString& name) {
        void (App_Software::*setter)(const marlString&) = &EditionForTest::setEditionName;
        (App_Software::getInstance().*setter)(name);
    }
};

// Hosts the floor in a window, as the dashboard does, with a key that closes it.
class FloorWindow : public marlDialog {
public:
    void windowCreated(WindowEvent&) override {
        setSize(1280, 800);
        setTitle(L"Floor");
        closeButton.setText(L"Close");
        closeButton.setActionHandler(this);
        if (marlTablePanel* content = getContentPanel()) {
            // The filling row and column take what the row of 30 and the column of 120 leave over;
            // the close button sits where those two meet.
            content->addRow(marlTablePanel::FILL, -1);
            content->addRow(30, -1);
            content->addColumn(marlTablePanel::FILL, -1);
            content->addColumn(120, -1);
            content->addComponent(&floor, 0, 0, 2, 1, -1);
            content->addComponent(&closeButton, 1, 1, 1, 1, -1);
        }
    }
    void actionPerformed(ActionEvent& event) override {
        // Closing ends the showModal that the test's thread is waiting in.
        if (event.getSourceId() == closeButton.getId())
            closeWindow();
    }
    App_TableSelectorPanel floor;
    marlButton closeButton;
};

// The visible window of this process with the title, of the type.
template <typename T> T* shownWindow(const char* title) {
    for (platform::WindowHandle handle : platform::listWindows()) {
        auto* window = static_cast<marlWindow*>(platform::getWindowData(handle));
        if (!window || !platform::isWindowVisible(handle))
            continue;
        marlString text;
        window->getTitle(text);
        if (text.toUtf8() == title)
            return dynamic_cast<T*>(window);
    }
    return nullptr;
}

// Waits for X to show the title, then for the window object, then for focus and drawing. It
// returns null as soon as one of these runs out of time, so callers test the pointer before they
// use the window.
template <typename T> T* waitForShown(const char* title) {
    T* found = nullptr;
    // The windows are the program thread's: they are looked at once X shows the one awaited, while
    // that thread waits in its loop, and not while menus and dialogs come and go.
    if (!waitFor([&] { return windowVisible(title); }, 30))
        return nullptr;
    waitFor([&] { return (found = shownWindow<T>(title)) != nullptr; }, 30);
    // Clicks and keys go to it once it is uppermost with the keyboard and drawn.
    if (found && (!waitUntilActive(title, 30) || !waitForDrawn(title)))
        return nullptr;
    return found;
}

// Clicks the middle of a rectangle given in the coordinates of the component's window. With x 100
// and width 41 the point lies at 100 + 20 = 120, and clientToScreen then turns it into a screen
// position in place. With twice set, two clicks 80 ms apart make a double click.
bool clickAt(marlComponent& within, const marlRect& r, bool twice = false) {
    platform::PixelPoint point{r.getX() + r.getWidth() / 2, r.getY() + r.getHeight() / 2};
    platform::clientToScreen(WindowTestDriver::handleOf(&within), point);
    // The move and the click reach the window in order; what the click brings is waited for after.
    if (!xdotool({"mousemove", std::to_string(point.x), std::to_string(point.y)}))
        return false;
    return twice ? xdotool({"click", "--repeat", "2", "--delay", "80", "1"}) : xdotool({"click", "1"});
}

// The program's menu, a window without a title, over the window it was opened on.
bool waitForMenu() {
    // The last entry of the stack is taken as the uppermost window, and an empty title there means
    // that the menu is up.
    return waitFor([] {
        const std::vector<std::string> titles = stackedTitles();
        return !titles.empty() && titles.back().empty();
    });
}

bool clickOn(marlComponent& component) {
    return clickAt(component,
                   marlRect(component.getX(), component.getY(), component.getWidth(), component.getHeight()));
}

// The click gives the field the keyboard, and End with shift+Home selects what it holds, so the
// typed text replaces the old text and is not added to it.
bool typeInto(marlComponent& field, const std::string& text) {
    return clickOn(field) && xdotool({"key", "End", "shift+Home"}) &&
           xdotool({"type", "--delay", "20", text});
}

class FloorX11Test : public RecordDatabaseTest {
protected:
    // An ASSERT that fails in here returns at once, yet GoogleTest still calls TearDown, which
    // therefore has to cope with a setup that was half done.
    void SetUp() override {
        RecordDatabaseTest::SetUp();
        // Kept so that TearDown can put it back: the edition lives in a singleton that outlasts
        // this test.
        previousEdition = App_Software::getInstance().getEditionName();
        EditionForTest::set(L"ToviRestaurant");
        // The folders are made before initFoldersAndLog is given their paths.
        ASSERT_TRUE(TempHome::makeFolders(m_home.dataFolder() + "/images"));
        const marlString folder = marlString::fromUtf8(m_home.dataFolder());
        settingsFilePath() = marlString::fromUtf8(m_home.path("ToviSalon.ini"));
        marlApplication::getInstance().initFoldersAndLog(folder, folder + L"/images", settingsFilePath());
        ASSERT_EQ(createAllTables(&db()), 1);
        // There is one category of each type, one modifier and one dish, so the driver can take
        // the first entry of each menu and wait for exactly one button.
        execute("INSERT INTO Category (marluid, Name, CategoryType, SortOrder, locationid, isactive) VALUES "
                "('k1', 'Mains', 'STOCK', 1, '1', 'Y'), ('c1', 'Sauces', 'MODIFIER', 1, '1', 'Y')");
        execute("INSERT INTO Modifier (marluid, CategoryID, Name, Price, locationid, isactive) VALUES "
                "('m1', 'c1', 'Mayo', 0.5, '1', 'Y')");
        execute("INSERT INTO Product (marluid, Name, Sku, CategoryID, Price, IsTaxExempt, CurrentInventory, "
                "SortOrder, locationid, isactive) VALUES ('p1', 'Burger', 'B1', 'k1', 8.1, 'Y', 50, 1, '1', "
                "'Y')");
        execute("INSERT INTO PaymentMethod (marluid, Name, PaymentType, locationid, isactive) VALUES "
                "('cash', 'Cash', 'Cash', '1', 'Y')");
        marlApplication::getInstance().setLoggedInUser(L"0", L"TOVIADMIN");
        // The user has just changed, so rights worked out for an earlier one must not be used;
        // TearDown does the same after logging out.
        invalidateUserRights();
        setModulesHooks();
        std::string error;
        // The X server has to be running first, since windowing connects to the display name it
        // provides.
        ASSERT_TRUE(server.start(m_home.root(), error)) << error;
        ASSERT_TRUE(platform::startWindowing(platform::BackendKind::X11, server.displayName(), error))
            << error;
        // Set once windowing has really started, so TearDown does not stop what never began.
        windowing = true;
    }
    void TearDown() override {
        // Windowing is stopped while its X server still runs; the process-wide settings are then
        // reset, and the base class comes last.
        if (windowing)
            platform::stopWindowing();
        server.stop();
        marlApplication::getInstance().setLoggedInUser(marlString(), marlString());
        invalidateUserRights();
        settingsFilePath() = marlString();
        EditionForTest::set(previousEdition);
        RecordDatabaseTest::TearDown();
    }
    std::string tableSeven() const {
        // In SQL, joining text with a null gives null, so COALESCE keeps the result readable: a
        // free table gives "Available||".
        return queryValue("SELECT COALESCE(Status, '') || '|' || COALESCE(GuestName, '') || '|' || "
                          "COALESCE(OrderID, '') FROM FloorLayoutItem WHERE Name = '7'");
    }

    XvfbServer server;
    bool windowing = false;
    marlString previousEdition;
};

TEST_F(FloorX11Test, ASeatedTableIsFreeOnceItsOrderIsSettled) {
    marlFrame frame;
    frame.setTitle(L"Restaurant");
    frame.setSize(400, 300);
    ASSERT_EQ(frame.showFrame(), 1);

    // A plain string is enough here and for occupied: the driver writes them, and the test's
    // thread reads them after the join.
    std::string failure;
    std::atomic<bool> driven{false};
    std::string occupied;
    {
        // The block keeps the window alive until the driver, which holds a reference to it, has
        // been joined.
        FloorWindow floorWindow;
        // The driver runs beside the windows' own loops; it reads only laid-out geometry and waits
        // on the windows and the database file.
        std::thread driver([&] {
            // After noting the reason it sends Escape six times, to close the dialogs that may be
            // stacked over the floor. Without that, showModal would not return and the join would
            // never be reached. It returns nothing, so a step can stop the driver with "return
            // fail(...)".
            auto fail = [&](const std::string& why) {
                failure = why;
                for (int i = 0; i < 6; ++i)
                    xdotool({"key", "Escape"});
            };
            if (!waitForShown<FloorWindow>("Floor"))
                return fail("the floor never showed");
            settledScreenshot(TOVI_BINARY_DIR, "restaurant-x11-1-floor");
            const marlIconGrid& tiles = floorWindow.floor.tiles;
            marlRect seven;
            // The table is looked up by its name, and its laid-out rectangle is where the click
            // goes.
            for (const marlIconGrid::Tile& tile : tiles.getTiles())
                if (tile.name.toUtf8() == "7")
                    seven = tile.hitRect;
            if (!clickAt(floorWindow.floor.tiles, seven))
                return fail("xdotool failed");
            // "Seat Guest(s)", the menu's first entry.
            if (!waitForMenu())
                return fail("the table's menu never showed");
            xdotool({"key", "Down"});
            xdotool({"key", "Return"});
            auto* guests = waitForShown<marlMultipleInputDialog>("Enter guest name and count");
            if (!guests)
                return fail("no guest dialog");
            if (!typeInto(guests->getLine(0).field, "Kim") || !typeInto(guests->getLine(1).field, "4") ||
                !clickOn(guests->getOkButton()))
                return fail("xdotool failed");

            App_SaleDialog* sale = nullptr;
            if (!waitFor([] { return windowVisible("New Order"); }, 30) ||
                !waitFor(
                    [&] {
                        // The sale screen is picked by its type among the visible windows, once X
                        // shows the title. A window of another type fails the cast and is passed
                        // over.
                        for (platform::WindowHandle handle : platform::listWindows())
                            if (auto* window = static_cast<marlWindow*>(platform::getWindowData(handle)))
                                if (platform::isWindowVisible(handle))
                                    if (auto* found = dynamic_cast<App_SaleDialog*>(window))
                                        sale = found;
                        return sale != nullptr;
                    },
                    30))
                return fail("no sale screen");
            if (!waitUntilActive("New Order", 30) || !waitForDrawn("New Order"))
                return fail("the sale screen never came up drawn with the keyboard");
            // Read now, while the sale is open, because settling the order sets the table free
            // again. The value is compared after the driver has finished.
            occupied = sqliteValue(databasePath(), "SELECT Status || '|' || GuestName FROM FloorLayoutItem "
                                                   "WHERE Name = '7'");
            // The restaurant's screen rings up from its menu: the category, then the dish.
            if (sale->categoryMenu.getItems().empty() ||
                !clickAt(sale->categoryMenu, sale->categoryMenu.getItems().front().bounds))
                return fail("no menu category");
            // The dish's button is clicked where it has been laid out.
            if (!waitFor([&] {
                    // A button can exist before it has a place; a width above 0 shows that its
                    // rectangle can be clicked.
                    return sale->menuItemGrid.getButtonCount() == 1 &&
                           sale->menuItemGrid.getButton(0)->hitRect.getWidth() > 0;
                }))
                return fail("no dish on the menu");
            if (!clickAt(sale->menuItemGrid, sale->menuItemGrid.getButton(0)->hitRect))
                return fail("xdotool failed");
            auto* seat = waitForShown<marlGetNumberDialog>("Seat Selection");
            if (!seat)
                return fail("no seat selection");
            if (!typeInto(seat->field, "2") || !clickOn(seat->getOkButton()))
                return fail("xdotool failed");
            // The seat's line is on the sale once its question has gone and the sale has the keyboard.
            if (!waitFor([] { return !windowVisible("Seat Selection"); }) ||
                !waitUntilActive("New Order", 30))
                return fail("the sale never came back after the seat");
            // Finds the button by the number held in its key and clicks its rectangle. It gives
            // false both when no button has the code and when the click fails.
            auto command = [&](int code) {
                for (int i = 0; i < sale->commandGrid.getButtonCount(); ++i)
                    if (sale->commandGrid.getButton(i)->key.toLong() == code)
                        return clickAt(sale->commandGrid, sale->commandGrid.getButton(i)->hitRect);
                return false;
            };
            if (!command(App_SaleDialog::kAddModifier))
                return fail("no modifier command");
            auto* modifiers = waitForShown<App_ModifierSelectionDialog>("Product Modifiers");
            if (!modifiers)
                return fail("no modifier selection");
            if (modifiers->categoryMenu.getItems().empty() ||
                !clickAt(modifiers->categoryMenu, modifiers->categoryMenu.getItems().front().bounds))
                return fail("no modifier category");
            // The category click has to fill the grid first, so the one modifier's button is
            // awaited with a real width before it is clicked.
            if (!waitFor([&] {
                    return modifiers->modifierButtons.getButtonCount() == 1 &&
                           modifiers->modifierButtons.getButton(0)->hitRect.getWidth() > 0;
                }) ||
                !clickAt(modifiers->modifierButtons, modifiers->modifierButtons.getButton(0)->hitRect))
                return fail("no modifier button");
            settledScreenshot(TOVI_BINARY_DIR, "restaurant-x11-2-modifiers");
            if (!clickOn(modifiers->okButton))
                return fail("xdotool failed");
            // The dialog must be gone and the sale must have the keyboard again, or the next click
            // could meet the wrong window.
            if (!waitFor([] { return !windowVisible("Product Modifiers"); }) ||
                !waitUntilActive("New Order", 30))
                return fail("the sale never came back after the modifiers");
            settledScreenshot(TOVI_BINARY_DIR, "restaurant-x11-3-sale");

            if (!command(App_SaleDialog::kPay))
                return fail("no pay command");
            // The title is given as a pattern, so its question mark is escaped to stand for
            // itself.
            if (!waitForWindow("Settle order\\?") || !pressUntilGone("Settle order\\?", "y"))
                return fail("no settle question");
            auto* payments = waitForShown<App_OrderPaymentsDialog>("Payments");
            if (!payments)
                return fail("no payments");
            // -1 stands for no cash row. The methods are compared by type, ignoring case, and not
            // by the name shown.
            int64_t cashRow = -1;
            for (int64_t r = 0; r < payments->grid.sourceGetRowCount(); ++r) {
                marlString type;
                payments->grid.getValueByColumnName(r, L"paymentmethodtype", type);
                if (type.equalsIgnoreCaseChars(L"Cash"))
                    cashRow = r;
            }
            const marlRect header = payments->grid.getHeaderBand();
            const int rowHeight = payments->grid.getRowHeightInPixels();
            // Rows start one pixel below the header: with a header bottom of 30 and rows of 20,
            // row 2 starts at 30 + 1 + 40 = 71. The rectangle covers half the grid's width, so the
            // double click lands a quarter of the way across. Testing cashRow first keeps -1 out
            // of this sum.
            if (cashRow < 0 ||
                !clickAt(payments->grid,
                         marlRect(payments->grid.getX(),
                                  header.getBottom() + 1 + static_cast<int>(cashRow) * rowHeight,
                                  payments->grid.getWidth() / 2, rowHeight),
                         true))
                return fail("no cash row");
            auto* cash = waitForShown<App_PaymentDialog>("Payment");
            if (!cash)
                return fail("no payment entry");
            // The burger at 8.10 and Mayo at 0.50 come to 8.60, so this one payment covers the
            // whole order.
            if (!typeInto(cash->amountField, "8.60") || !clickOn(cash->saveButton))
                return fail("xdotool failed");
            // The payment entry has to be gone before the list's save button beneath it is
            // clicked.
            if (!waitFor([] { return !windowVisible("Payment"); }))
                return fail("the payment entry stayed");
            if (!clickOn(payments->saveButton))
                return fail("xdotool failed");
            if (!waitForWindow("Confirm printing") || !pressUntilGone("Confirm printing", "n"))
                return fail("no printing question");
            // The table is polled in the database, because the change follows the last answer
            // after some delay. "Available" shows that settling has released it.
            if (!waitFor([&] {
                    return sqliteValue(databasePath(),
                                       "SELECT COALESCE(Status, '') FROM FloorLayoutItem WHERE "
                                       "Name = '7'") == "Available";
                }))
                return fail("the table stayed taken");
            if (!waitUntilActive("Floor", 30))
                return fail("the floor never came back after the sale");
            settledScreenshot(TOVI_BINARY_DIR, "restaurant-x11-4-floor-freed");
            // The flag becomes true when this last click is sent, so a driver that gave up earlier
            // leaves it false. The click also closes the floor and releases the test's thread.
            driven = clickOn(floorWindow.closeButton);
        });
        floorWindow.showModal(&frame);
        // Joining makes the driver's writes visible to this thread, and it must come before the
        // window and the strings it refers to go away.
        driver.join();
    }
    ASSERT_TRUE(driven) << failure;
    EXPECT_EQ(occupied, "Occupied|Kim");
    // The guest and the order are cleared along with the status, hence nothing after either bar.
    EXPECT_EQ(tableSeven(), "Available||");
    // The joins give one row for each add-on of each line, so a single row also proves that
    // nothing was stored twice.
    EXPECT_EQ(
        query("SELECT h.OrderStatus, h.OrderType, d.Name, d.SeatOrCheckNo, a.Description FROM OrderHeader h "
              "JOIN OrderDetail d ON d.OrderID = h.marluid JOIN OrderDetailAddOn a ON a.OrderDetailID = "
              "d.marluid"),
        (std::vector<std::vector<std::string>>{{"Settled", "DineIn", "Burger", "2", "Mayo"}}));

    // The kitchen still cooks what was settled at the counter.
    driven = false;
    App_KitchenMonitorDialog board;
    std::thread driver([&] {
        if (!waitForShown<App_KitchenMonitorDialog>("Active Orders")) {
            failure = "the board never showed";
            // Just the board is open this time, so one Escape is sent to let showModal return.
            xdotool({"key", "Escape"});
            return;
        }
        settledScreenshot(TOVI_BINARY_DIR, "restaurant-x11-5-kitchen-board");
        driven = clickOn(board.closeButton);
    });
    board.showModal(&frame);
    driver.join();
    ASSERT_TRUE(driven) << failure;
    // The queue is read after the join, once the driver is done with the board and its loop has
    // ended.
    ASSERT_EQ(board.monitor.queue.getItemCount(), 1);
    const marlFulfillmentItem* card = board.monitor.queue.cardAt(0);
    // The modifier takes a line of its own after the burger, so one dish with one add-on makes two
    // lines.
    ASSERT_EQ(card->lines.size(), 2u);
    EXPECT_EQ(narrow(card->lines[0].text), "Burger");
    EXPECT_EQ(narrow(card->lines[1].text), "Mayo");
    frame.closeWindow();
}

} // namespace
