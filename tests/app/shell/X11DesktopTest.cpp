// The salon's booking road on the real program under a private X server, bare and under a window
// manager, driven with xdotool as a user would. After each step the test reads from X which
// window is uppermost and which holds the input focus: a dialog stays above the window it
// belongs to and takes the keyboard back when a dialog it opened closes.
#include "DesktopUnderX.h"
#include "ProgramUnderX.h"
#include "TempHome.h"
#include "XvfbServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace testsupport;
using Titles = std::vector<std::string>;

const char* const kMain = "ToviSalon";
const char* const kBooking = "New Appointment";
const char* const kService = "Appointment Info";
const char* const kPicker = "Customer Selection";
const char* const kNewCustomer = "Create a New Customer";

void pause(int milliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

std::string shown(const Titles& titles) {
    std::string text;
    for (const std::string& title : titles)
        text += (text.empty() ? "" : " < ") + title;
    return text + " (focus: " + focusTitle() + ")";
}

class X11DesktopTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        std::string error;
        if (!m_server.start(m_home.root(), error))
            GTEST_SKIP() << error;
        if (GetParam() && !m_manager.start(m_home.path("openbox.log"), error))
            GTEST_SKIP() << error;
        ASSERT_TRUE(m_program.start(TOVIPOS_PATH, m_home.path("tovipos.log")));
        // The first start's box takes the keyboard as it opens: Return answers it.
        ASSERT_TRUE(waitUntilActive("Warning", 60)) << shown(stackedTitles());
        ASSERT_TRUE(pressKey("Return"));
        ASSERT_TRUE(waitUntilActive(kMain, 30)) << shown(stackedTitles());
        m_database = m_home.dataFolder() + "/ToviSalon.db";
        ASSERT_TRUE(waitFor(
            [&] { return sqliteValue(m_database, "SELECT VersionNo FROM DatabaseVersion") == "2.46"; }, 60));
        // A stylist, a service in its category and a customer whose name holds an ampersand, there
        // before the first login builds the day.
        ASSERT_TRUE(sqliteExecute(
            m_database,
            "INSERT INTO Employee (marluid, FirstName, LastName, IsServiceStaff, isActive, locationid, "
            "updatedatetime) VALUES ('e1','Ann','Lee','Y','Y','1','20260101');"
            "INSERT INTO Category (marluid, Name, CategoryType, SortOrder, isActive, locationid) "
            "VALUES ('k1','Hair Care','STOCK',1,'Y','1');"
            "INSERT INTO Product (marluid, Name, Sku, CategoryID, IsServiceProduct, ServiceDuration, "
            "SortOrder, Price, isActive, locationid) VALUES ('p1','Haircut','CUT','k1','Y',30,1,25,'Y','1');"
            "INSERT INTO Customer (marluid, Name, FirstName, LastName, isactive, locationid, AddressLine1) "
            "VALUES ('c1','Hair & Co','Hair','& Co','Y','1','1 Main & High St');"
            "INSERT INTO PaymentMethod (marluid, Code, Name, PaymentType, isactive, locationid) "
            "VALUES ('m1','CASH','Cash','CASH','Y','1');"));
    }

    // Return in the password field logs in. The user name holds the keyboard as the window opens:
    // Tab reaches the password wherever the window manager's frame put the centred fields.
    void logIn() {
        const std::string ini = TempHome::readFile(m_home.dataFolder() + "/ToviSalon.ini");
        ASSERT_TRUE(pressKey("Tab"));
        ASSERT_TRUE(typeText(settingsValue(ini, "AdminPassword")));
        ASSERT_TRUE(pressKey("Return"));
        ASSERT_TRUE(waitFor([&] { return TempHome::fileExists(m_home.dataFolder() + "/defaultuser.dat"); }));
    }
    void expectStack(const Titles& titles) {
        const Titles stack = stackedTitles();
        EXPECT_EQ(stack, titles) << shown(stack);
        EXPECT_EQ(focusTitle(), titles.back());
    }
    // A double click on Ann's column at the row's height opens the booking dialog over the day.
    void openBooking(int y) {
        ASSERT_TRUE(clickIn(kMain, 830, y, 2));
        ASSERT_TRUE(waitUntilActive(kBooking)) << shown(stackedTitles());
        expectStack({kMain, kBooking});
    }
    // Hair Care, then Haircut, then the service form's OK with what it offers.
    void addHaircut() {
        ASSERT_TRUE(clickIn(kBooking, 90, 77));
        ASSERT_TRUE(clickIn(kBooking, 237, 237));
        ASSERT_TRUE(waitUntilActive(kService)) << shown(stackedTitles());
        expectStack({kMain, kBooking, kService});
        ASSERT_TRUE(clickIn(kService, 124, 237));
        ASSERT_TRUE(waitUntilActive(kBooking)) << shown(stackedTitles());
        expectStack({kMain, kBooking});
    }
    void openPicker() {
        ASSERT_TRUE(clickIn(kBooking, 1014, 188)); // Select Customer
        ASSERT_TRUE(waitUntilActive(kPicker)) << shown(stackedTitles());
        expectStack({kMain, kBooking, kPicker});
        // The picker is asked for by the day's screen, yet belongs to the dialog that holds the input.
        EXPECT_EQ(ownerTitle(kPicker), kBooking);
        EXPECT_EQ(ownerTitle(kBooking), kMain);
    }
    void backToBooking() {
        ASSERT_TRUE(waitUntilActive(kBooking)) << shown(stackedTitles());
        expectStack({kMain, kBooking});
    }
    void book() {
        ASSERT_TRUE(clickIn(kBooking, 943, 614)); // OK
        ASSERT_TRUE(waitUntilActive(kMain)) << shown(stackedTitles());
        expectStack({kMain});
    }
    std::string booked(const std::string& time) {
        return sqliteValue(m_database, "SELECT CustomerID, Name, ServiceID, ServiceName, ScheduleeID, "
                                       "AppointmentLengthInMinutes, AppointmentStatus FROM Appointment "
                                       "WHERE AppointmentTime='" +
                                           time + "'");
    }
    // The toolbar's Settings, then a button of the admin card.
    void openAdminCard() { ASSERT_TRUE(clickIn(kMain, 84, 30)); }
    // A menu, which has no title, has come up over the others.
    static bool untitledOnTop(size_t windows) {
        const Titles stack = stackedTitles();
        return stack.size() == windows && stack.back().empty();
    }
    // A box without a caption of its own (an input box, a message) has come up over the others: it
    // carries the edition's name, so that no window manager shows it unnamed.
    static bool uncaptionedBoxOnTop(size_t windows) {
        const Titles stack = stackedTitles();
        return stack.size() == windows && stack.back() == kMain;
    }
    void shot(const std::string& name) {
        const std::string folder = std::string(TOVI_BINARY_DIR) + "/x11-desktop";
        TempHome::makeFolders(folder);
        screenshot(folder, name + (GetParam() ? "-openbox" : "-bare"));
    }

    TempHome m_home;
    XvfbServer m_server;
    WindowManagerUnderX m_manager;
    ProgramUnderX m_program;
    std::string m_database;
};

TEST_P(X11DesktopTest, EachDialogOfTheBookingRoadStaysAboveAndTakesTheKeyboardBack) {
    ASSERT_NO_FATAL_FAILURE(logIn());
    ASSERT_TRUE(waitUntilActive(kMain));

    // Select Customer, "Hair" and Return in the search take the customer found.
    ASSERT_NO_FATAL_FAILURE(openBooking(191));
    ASSERT_NO_FATAL_FAILURE(addHaircut());
    ASSERT_NO_FATAL_FAILURE(openPicker());
    ASSERT_TRUE(typeText("Hair"));
    ASSERT_TRUE(pressKey("Return"));
    ASSERT_NO_FATAL_FAILURE(backToBooking());
    shot("booking-chosen");
    ASSERT_NO_FATAL_FAILURE(book());
    // The booking is written once the dialog has gone.
    EXPECT_TRUE(waitFor([&] { return booked("1100") == "c1|Hair & Co|p1|Haircut|e1|30|ACTIVE"; }))
        << booked("1100");
    shot("booking-booked");

    // A double click on the row found; then Cancel in the picker; then a new customer.
    ASSERT_NO_FATAL_FAILURE(openBooking(255));
    ASSERT_NO_FATAL_FAILURE(addHaircut());
    ASSERT_NO_FATAL_FAILURE(openPicker());
    ASSERT_TRUE(typeText("Hair"));
    ASSERT_TRUE(clickIn(kPicker, 110, 241, 2));
    ASSERT_NO_FATAL_FAILURE(backToBooking());
    ASSERT_NO_FATAL_FAILURE(openPicker());
    ASSERT_TRUE(clickIn(kPicker, 703, 564)); // Cancel
    ASSERT_NO_FATAL_FAILURE(backToBooking());
    ASSERT_TRUE(clickIn(kBooking, 1014, 250)); // New Customer
    ASSERT_TRUE(waitUntilActive(kNewCustomer)) << shown(stackedTitles());
    expectStack({kMain, kBooking, kNewCustomer});
    ASSERT_TRUE(typeText("Nia"));
    ASSERT_TRUE(pressKey("Tab"));
    ASSERT_TRUE(typeText("Ray"));
    for (const auto& [y, text] : std::vector<std::pair<int, std::string>>{
             {153, "2 Elm St"}, {205, "Springfield"}, {257, "5551234567"}}) {
        ASSERT_TRUE(clickIn(kNewCustomer, 200, y));
        ASSERT_TRUE(typeText(text));
    }
    ASSERT_TRUE(clickIn(kNewCustomer, 243, 406)); // OK
    ASSERT_NO_FATAL_FAILURE(backToBooking());
    ASSERT_NO_FATAL_FAILURE(book());
    const std::string uid = sqliteValue(m_database, "SELECT marluid FROM Customer WHERE Name='Nia Ray'");
    EXPECT_TRUE(waitFor([&] { return booked("1200") == uid + "|Nia Ray|p1|Haircut|e1|30|ACTIVE"; }))
        << booked("1200");
    shot("booking-second");
}

// After Logout the login card gives the keyboard to the password, the name being remembered,
// whichever field of the main card had it: the cashier types the password and Return, without a
// click or a Tab, and the main card is back.
TEST_P(X11DesktopTest, AfterLogoutThePasswordTakesTheTypedKeys) {
    ASSERT_NO_FATAL_FAILURE(logIn());
    ASSERT_TRUE(waitUntilActive(kMain));
    shot("logged-in");
    // The main card's search field takes the keyboard first, as a cashier's click leaves it.
    ASSERT_TRUE(waitForDrawn(kMain)) << "the main card was never drawn";
    const std::string mainCard = windowPicture(kMain);
    ASSERT_TRUE(clickIn(kMain, 110, 966));
    ASSERT_TRUE(typeText("x"));
    ASSERT_TRUE(clickIn(kMain, 365, 30)); // Logout
    // The click and the keys below reach the program after the Logout; the picture wants the card.
    ASSERT_TRUE(waitForPictureChange(kMain, mainCard) && waitForDrawn(kMain))
        << "nothing was drawn after Logout";
    shot("logged-out");
    const std::string loginCard = windowPicture(kMain);
    // The login card holds no New Sale.
    ASSERT_TRUE(clickIn(kMain, 230, 614));
    pause(1000);
    ASSERT_EQ(topTitle(), kMain);
    const std::string ini = TempHome::readFile(m_home.dataFolder() + "/ToviSalon.ini");
    ASSERT_TRUE(typeText(settingsValue(ini, "AdminPassword")));
    ASSERT_TRUE(pressKey("Return"));
    ASSERT_TRUE(waitForPictureChange(kMain, loginCard) && waitUntilActive(kMain))
        << "the main card was never drawn after the password";
    ASSERT_TRUE(clickIn(kMain, 230, 614)); // New Sale, on the main card only
    EXPECT_TRUE(waitFor([] { return topTitle() == "New Order"; })) << shown(stackedTitles());
}

TEST_P(X11DesktopTest, AScannersBurstReachesTheSaleScreenAsItOpensAndReturnPays) {
    ASSERT_NO_FATAL_FAILURE(logIn());
    ASSERT_TRUE(waitUntilActive(kMain));
    ASSERT_TRUE(clickIn(kMain, 230, 614)); // New Sale
    // The scanner types as soon as the screen is there, before anyone clicks into it.
    ASSERT_TRUE(waitFor([] { return topTitle() == "New Order"; })) << shown(stackedTitles());
    ASSERT_TRUE(typeText("CUT\n"));
    ASSERT_TRUE(clickIn("New Order", 670, 40));   // Select Walk-In Customer
    ASSERT_TRUE(clickIn("New Order", 1159, 646)); // Pay and Finalize
    ASSERT_TRUE(waitUntilActive("Settle order?")) << shown(stackedTitles());
    ASSERT_TRUE(pressKey("Return"));
    ASSERT_TRUE(waitUntilActive("Payments")) << shown(stackedTitles());
    ASSERT_TRUE(clickIn("Payments", 190, 143, 2)); // the Cash row
    ASSERT_TRUE(waitUntilActive("Payment")) << shown(stackedTitles());
    expectStack({kMain, "New Order", "Payments", "Payment"});
    ASSERT_TRUE(typeText("25"));
    ASSERT_TRUE(pressKey("Return")); // in Payment Amount: saves the payment
    ASSERT_TRUE(waitUntilActive("Payments")) << shown(stackedTitles());
    shot("sale-paid");
    ASSERT_TRUE(clickIn("Payments", 226, 469)); // Save
    ASSERT_TRUE(waitUntilActive("Confirm printing")) << shown(stackedTitles());
    EXPECT_TRUE(
        waitFor([&] { return sqliteValue(m_database, "SELECT PaymentAmount FROM OrderPayment") == "25"; }));
    EXPECT_EQ(sqliteValue(m_database, "SELECT Sku, ProductID FROM OrderDetail"), "CUT|p1");
}

TEST_P(X11DesktopTest, EscapeGivesUpEmployeeSetupTheAdminCardAndTheBooking) {
    ASSERT_NO_FATAL_FAILURE(logIn());
    ASSERT_TRUE(waitUntilActive(kMain));
    ASSERT_NO_FATAL_FAILURE(openAdminCard());
    ASSERT_TRUE(clickIn(kMain, 394, 382)); // Employees: its menu opens at the button
    ASSERT_TRUE(waitFor([] { return untitledOnTop(2); })) << shown(stackedTitles());
    ASSERT_TRUE(pressKey("Down"));
    ASSERT_TRUE(pressKey("Return")); // Setup
    ASSERT_TRUE(waitUntilActive("Employee Setup")) << shown(stackedTitles());
    ASSERT_TRUE(pressKey("Escape"));
    ASSERT_TRUE(waitUntilActive(kMain)) << shown(stackedTitles());
    expectStack({kMain});
    // Escape leaves the admin card: a slot of the day takes the double click again.
    ASSERT_TRUE(pressKey("Escape"));
    ASSERT_NO_FATAL_FAILURE(openBooking(191));
    ASSERT_TRUE(pressKey("Escape")); // Cancel, which asks first
    ASSERT_TRUE(waitUntilActive("Confirm Cancel")) << shown(stackedTitles());
    expectStack({kMain, kBooking, "Confirm Cancel"});
    ASSERT_TRUE(pressKey("Return"));
    ASSERT_TRUE(waitUntilActive(kMain)) << shown(stackedTitles());
    expectStack({kMain});
}

TEST_P(X11DesktopTest, AnOrderedQuantityTakesCtrlAAndReturnWithoutClosingTheOrder) {
    ASSERT_TRUE(sqliteExecute(
        m_database,
        "INSERT INTO Supplier (marluid, Name, isactive, locationid) VALUES ('s1','Shears Ltd','Y','1');"
        "INSERT INTO PurchaseOrderHeader (marluid, OrderDate, SupplierID, isactive, locationid) "
        "VALUES ('o1','20261201','s1','Y','1');"
        "INSERT INTO PurchaseOrderDetail (marluid, OrderID, Sku, ProductID, Name, OrderQuantity, "
        "ReceivedQuantity, UnitCost, isactive, locationid) VALUES "
        "('d1','o1','CUT','p1','Haircut',0,0,5,'Y','1');"));
    const char* const order = "Purchase Order";
    ASSERT_NO_FATAL_FAILURE(logIn());
    ASSERT_TRUE(waitUntilActive(kMain));
    ASSERT_NO_FATAL_FAILURE(openAdminCard());
    ASSERT_TRUE(clickIn(kMain, 1152, 642)); // Purchase Orders
    ASSERT_TRUE(waitUntilActive(order)) << shown(stackedTitles());
    ASSERT_TRUE(clickIn(order, 1088, 202)); // Find Order By Number
    ASSERT_TRUE(waitFor([] { return uncaptionedBoxOnTop(3); })) << shown(stackedTitles());
    ASSERT_TRUE(typeText("1\n"));
    ASSERT_TRUE(waitUntilActive(order)) << shown(stackedTitles());
    ASSERT_TRUE(clickIn(order, 745, 143, 2)); // Ordered Qty of the order's line
    ASSERT_TRUE(pressKey("ctrl+a"));
    ASSERT_TRUE(typeText("10"));
    ASSERT_TRUE(pressKey("Return"));
    // The order is still open after that Return, with its change: finding another asks to save it.
    ASSERT_TRUE(clickIn(order, 1088, 202));
    ASSERT_TRUE(waitUntilActive("SAVE CHANGES?")) << shown(stackedTitles());
    expectStack({kMain, order, "SAVE CHANGES?"});
    shot("order-edited");
    ASSERT_TRUE(pressKey("Return")); // Yes
    ASSERT_TRUE(waitFor([] { return uncaptionedBoxOnTop(3); })) << shown(stackedTitles());
    EXPECT_EQ(sqliteValue(m_database, "SELECT OrderQuantity FROM PurchaseOrderDetail WHERE isactive<>'N'"),
              "10");
    const unsigned long savedBox = topWindow();
    ASSERT_TRUE(pressKey("Return")); // "Purchase order saved!"
    ASSERT_TRUE(waitFor([&] { return uncaptionedBoxOnTop(3) && topWindow() != savedBox; }))
        << shown(stackedTitles());
    ASSERT_TRUE(pressKey("Escape")); // the number's input box gives up
    ASSERT_TRUE(waitUntilActive(order)) << shown(stackedTitles());
    ASSERT_TRUE(clickIn(order, 1121, 684)); // Close
    ASSERT_TRUE(waitUntilActive(kMain)) << shown(stackedTitles());
}

INSTANTIATE_TEST_SUITE_P(BareAndUnderAWindowManager, X11DesktopTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? std::string("Openbox") : std::string("Bare");
                         });

} // namespace
