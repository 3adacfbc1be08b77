// The salon's day on the real program under a private X server, driven with xdotool as a user
// would: log in, book a walk-in's service through the booking dialog, drag the block to another
// time, cancel it; then, bare and under a window manager, book a customer's service and check it
// out from the block's menu to a paid sale. The stored rows are checked after each step and a
// screenshot saved.
#include "DesktopUnderX.h"
#include "ProgramUnderX.h"
#include "TempHome.h"
#include "TestProcess.h"
#include "XvfbServer.h"

#include <gtest/gtest.h>

#include <ctime>
#include <functional>

namespace {

using namespace testsupport;

// The pointer's move and the click reach the program in order; what the click needs to find is
// waited for before it.
void click(int x, int y, const char* button = "1") {
    ASSERT_TRUE(xdotool({"mousemove", std::to_string(x), std::to_string(y)}));
    ASSERT_TRUE(xdotool({"click", button}));
}

TEST(X11SalonDayTest, BookDragAndCancelAnAppointment) {
    TempHome home;
    XvfbServer server;
    std::string error;
    if (!server.start(home.root(), error))
        GTEST_SKIP() << error;
    ProgramUnderX program;
    ASSERT_TRUE(program.start(TOVIPOS_PATH, home.path("tovipos.log")));
    // A Return that comes before the box takes the keyboard is lost, and one more after it has
    // gone would reach the login card.
    ASSERT_TRUE(waitUntilActive("Warning", 60));
    ASSERT_TRUE(pressKey("Return"));
    ASSERT_TRUE(waitUntilActive("ToviSalon", 30));
    const std::string data = home.dataFolder();
    const std::string database = data + "/ToviSalon.db";
    ASSERT_TRUE(waitFor(
        [&] { return sqliteValue(database, "SELECT VersionNo FROM DatabaseVersion") == "2.46"; }, 60));
    // A stylist and a service in a category, planted before the first login builds the dashboard.
    ASSERT_TRUE(sqliteExecute(
        database,
        "INSERT INTO Employee (marluid, FirstName, LastName, IsServiceStaff, isActive, locationid, "
        "updatedatetime) VALUES ('e1','Ann','Lee','Y','Y','1','20260101');"
        "INSERT INTO Category (marluid, Name, CategoryType, SortOrder, isActive, locationid) "
        "VALUES ('k1','Hair','STOCK',1,'Y','1');"
        "INSERT INTO Product (marluid, Name, Sku, CategoryID, IsServiceProduct, ServiceDuration, "
        "SortOrder, Price, isActive, locationid) VALUES ('p1','Cut','CUT','k1','Y',30,1,25,'Y','1');"));

    const std::string password = settingsValue(TempHome::readFile(data + "/ToviSalon.ini"), "AdminPassword");
    click(825, 591);
    ASSERT_TRUE(xdotool({"type", "--delay", "5", password}));
    click(793, 661);
    ASSERT_TRUE(waitFor([&] { return TempHome::fileExists(data + "/defaultuser.dat"); }));
    ASSERT_TRUE(waitUntilActive("ToviSalon"));
    settledScreenshot(TOVI_BINARY_DIR, "salon-x11-1-logged-in");

    // A double click on Ann's column at 11:00 opens the booking dialog.
    ASSERT_TRUE(xdotool({"mousemove", "830", "191"}));
    ASSERT_TRUE(xdotool({"click", "--repeat", "2", "--delay", "80", "1"}));
    // Each click in a window that has just opened waits for it: a click before it is there goes
    // to the window beneath.
    ASSERT_TRUE(waitUntilActive("New Appointment"));
    ASSERT_TRUE(waitForDrawn("New Appointment")) << "the booking dialog was never drawn";
    settledScreenshot(TOVI_BINARY_DIR, "salon-x11-2-dialog");
    const std::string beforeCategory = windowPicture("New Appointment");
    click(180, 246); // the category "Hair"
    ASSERT_TRUE(waitForPictureChange("New Appointment", beforeCategory))
        << "the booking dialog never showed the category's services";
    settledScreenshot(TOVI_BINARY_DIR, "salon-x11-3-category");
    click(327, 406); // its service "Cut"
    ASSERT_TRUE(waitUntilActive("Appointment Info"));
    click(618, 561); // the service's provider, start and length as offered: OK
    ASSERT_TRUE(waitUntilActive("New Appointment"));
    settledScreenshot(TOVI_BINARY_DIR, "salon-x11-3b-service");
    click(1104, 357); // Select Customer
    ASSERT_TRUE(waitUntilActive("Customer Selection"));
    settledScreenshot(TOVI_BINARY_DIR, "salon-x11-4-picker");
    click(929, 260); // Walk-in Customer
    ASSERT_TRUE(waitUntilActive("New Appointment"));
    settledScreenshot(TOVI_BINARY_DIR, "salon-x11-4b-chosen");
    click(1033, 783); // OK books the service
    ASSERT_TRUE(waitUntilActive("ToviSalon"));
    const std::string row = "SELECT CustomerID, Name, ServiceID, ServiceName, ScheduleeID, AppointmentTime, "
                            "AppointmentLengthInMinutes, "
                            "AppointmentStatus FROM Appointment";
    const std::string booked = "99999999|Walk-in Customer|p1|Cut|e1|1100|30|ACTIVE";
    EXPECT_TRUE(waitFor([&] { return sqliteValue(database, row) == booked; })) << sqliteValue(database, row);
    settledScreenshot(TOVI_BINARY_DIR, "salon-x11-5-booked");

    // Dragging the block down to 14:00 moves it there.
    ASSERT_TRUE(xdotool({"mousemove", "830", "195"}));
    ASSERT_TRUE(xdotool({"mousedown", "1"}));
    // The press, the moves and the release reach the program in the order sent.
    for (int y = 205; y <= 387; y += 15)
        ASSERT_TRUE(xdotool({"mousemove", "830", std::to_string(y)}));
    ASSERT_TRUE(xdotool({"mousemove", "830", "387"}));
    ASSERT_TRUE(xdotool({"mouseup", "1"}));
    // The move is stored once the program has taken the release, which a loaded machine delays.
    const std::string moved = "99999999|Walk-in Customer|p1|Cut|e1|1400|30|ACTIVE";
    EXPECT_TRUE(waitFor([&] { return sqliteValue(database, row) == moved; })) << sqliteValue(database, row);
    screenshot(TOVI_BINARY_DIR, "salon-x11-6-dragged");

    // The block's menu: Cancel Appointment, confirmed with Yes.
    ASSERT_TRUE(xdotool({"mousemove", "834", "390"}));
    ASSERT_TRUE(xdotool({"mousedown", "3"}));
    ASSERT_TRUE(xdotool({"mouseup", "3"}));
    // The menu, a window without a title, is over the day before its item is clicked.
    ASSERT_TRUE(waitFor([] {
        const std::vector<std::string> titles = stackedTitles();
        return titles.size() == 2 && titles.back().empty();
    }));
    settledScreenshot(TOVI_BINARY_DIR, "salon-x11-7-menu");
    click(922, 455);
    ASSERT_TRUE(waitUntilActive("Confirm Appointment Cancellation"));
    settledScreenshot(TOVI_BINARY_DIR, "salon-x11-8-confirm");
    ASSERT_TRUE(pressKey("Return"));
    ASSERT_TRUE(waitFor([&] { return sqliteValue(database, row).find("CANCELLED") != std::string::npos; }));
    EXPECT_EQ(sqliteValue(database, row), "99999999|Walk-in Customer|p1|Cut|e1|1400|30|CANCELLED");
    settledScreenshot(TOVI_BINARY_DIR, "salon-x11-9-cancelled");
}

const char* const kMain = "ToviSalon";
const char* const kBooking = "New Appointment";
const char* const kSale = "New Order";

class X11SalonCheckoutTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        std::string error;
        if (!m_server.start(m_home.root(), error))
            GTEST_SKIP() << error;
        if (GetParam() && !m_manager.start(m_home.path("openbox.log"), error))
            GTEST_SKIP() << error;
        ASSERT_TRUE(m_program.start(TOVIPOS_PATH, m_home.path("tovipos.log")));
        ASSERT_TRUE(waitUntilActive("Warning", 60));
        ASSERT_TRUE(pressKey("Return"));
        ASSERT_TRUE(waitUntilActive(kMain, 30));
        m_database = m_home.dataFolder() + "/ToviSalon.db";
        ASSERT_TRUE(waitFor(
            [&] { return sqliteValue(m_database, "SELECT VersionNo FROM DatabaseVersion") == "2.46"; }, 60));
        ASSERT_TRUE(sqliteExecute(
            m_database,
            "INSERT INTO Employee (marluid, FirstName, LastName, IsServiceStaff, isActive, locationid, "
            "updatedatetime) VALUES ('e1','Ann','Lee','Y','Y','1','20260101');"
            "INSERT INTO Category (marluid, Name, CategoryType, SortOrder, isActive, locationid) "
            "VALUES ('k1','Hair','STOCK',1,'Y','1');"
            "INSERT INTO Product (marluid, Name, Sku, CategoryID, IsServiceProduct, ServiceDuration, "
            "SortOrder, Price, isActive, locationid) VALUES ('p1','Cut','CUT','k1','Y',30,1,25,'Y','1');"
            "INSERT INTO Customer (marluid, Name, FirstName, LastName, isactive, locationid) "
            "VALUES ('c1','Cy Low','Cy','Low','Y','1');"
            "INSERT INTO PaymentMethod (marluid, Code, Name, PaymentType, isactive, locationid) "
            "VALUES ('m1','CASH','Cash','CASH','Y','1');"));
        const std::string ini = TempHome::readFile(m_home.dataFolder() + "/ToviSalon.ini");
        ASSERT_TRUE(pressKey("Tab")); // to the password, wherever the card is centred
        ASSERT_TRUE(typeText(settingsValue(ini, "AdminPassword")));
        ASSERT_TRUE(pressKey("Return"));
        ASSERT_TRUE(waitFor([&] { return TempHome::fileExists(m_home.dataFolder() + "/defaultuser.dat"); }));
        ASSERT_TRUE(waitUntilActive(kMain));
    }
    void shot(const std::string& name) {
        settledScreenshot(TOVI_BINARY_DIR,
                          "salon-x11-checkout-" + name + (GetParam() ? "-openbox" : "-bare"));
    }
    std::string appointment() const {
        return sqliteValue(m_database, "SELECT CustomerID, ServiceID, AppointmentTime, AppointmentStatus, "
                                       "IsCheckedOut FROM Appointment");
    }

    TempHome m_home;
    XvfbServer m_server;
    WindowManagerUnderX m_manager;
    ProgramUnderX m_program;
    std::string m_database;
};

TEST_P(X11SalonCheckoutTest, ABookedServiceIsCheckedOutFromItsBlockAndPaid) {
    // Ann's 11:00 row: the booking dialog, Hair, Cut with what its form offers, the customer found.
    ASSERT_TRUE(clickIn(kMain, 830, 191, 2));
    ASSERT_TRUE(waitUntilActive(kBooking));
    ASSERT_TRUE(clickIn(kBooking, 90, 77));
    ASSERT_TRUE(clickIn(kBooking, 237, 237));
    ASSERT_TRUE(waitUntilActive("Appointment Info"));
    ASSERT_TRUE(clickIn("Appointment Info", 124, 237));
    ASSERT_TRUE(waitUntilActive(kBooking));
    ASSERT_TRUE(clickIn(kBooking, 1014, 188)); // Select Customer
    ASSERT_TRUE(waitUntilActive("Customer Selection"));
    ASSERT_TRUE(typeText("Cy"));
    ASSERT_TRUE(pressKey("Return"));
    ASSERT_TRUE(waitUntilActive(kBooking));
    ASSERT_TRUE(clickIn(kBooking, 943, 614)); // OK
    ASSERT_TRUE(waitUntilActive(kMain));
    ASSERT_TRUE(waitFor([&] { return appointment() == "c1|p1|1100|ACTIVE|N"; })) << appointment();
    shot("1-booked");

    // The block's menu ends with "Checkout", under the point of the right click.
    ASSERT_TRUE(clickIn(kMain, 834, 195)); // the pointer to the block, which it selects
    ASSERT_TRUE(xdotool({"mousedown", "3"}));
    ASSERT_TRUE(xdotool({"mouseup", "3"}));
    ASSERT_TRUE(waitFor([] {
        const std::vector<std::string> titles = stackedTitles();
        return titles.size() == 2 && titles.back().empty();
    })) << "the block's menu never showed";
    shot("2-menu");
    // Edit, Move | Cancel | Link | Delete Permanently | Checkout: 22 pixels an item, 9 a separator.
    ASSERT_TRUE(xdotool({"mousemove_relative", "--", "50", std::to_string(2 + 5 * 22 + 4 * 9 + 11)}));
    ASSERT_TRUE(xdotool({"click", "1"}));

    // One pickup sale for the customer with the service; nothing is checked out while it is open.
    ASSERT_TRUE(waitUntilActive(kSale));
    shot("3-sale");
    EXPECT_EQ(appointment(), "c1|p1|1100|ACTIVE|N");
    ASSERT_TRUE(clickIn(kSale, 1159, 646)); // Pay and Finalize
    ASSERT_TRUE(waitUntilActive("Settle order?"));
    ASSERT_TRUE(pressKey("Return"));
    ASSERT_TRUE(waitUntilActive("Payments"));
    ASSERT_TRUE(clickIn("Payments", 190, 143, 2)); // the Cash row
    ASSERT_TRUE(waitUntilActive("Payment"));
    ASSERT_TRUE(typeText("25"));
    ASSERT_TRUE(pressKey("Return"));
    ASSERT_TRUE(waitUntilActive("Payments"));
    shot("4-paid");
    ASSERT_TRUE(clickIn("Payments", 226, 469)); // Save
    ASSERT_TRUE(waitUntilActive("Confirm printing"));
    ASSERT_TRUE(pressKey("n"));

    // The paid sale closes the screen and the day shows the appointment checked out.
    ASSERT_TRUE(waitUntilActive(kMain));
    EXPECT_TRUE(waitFor([&] { return appointment() == "c1|p1|1100|CHECKEDOUT|Y"; })) << appointment();
    const std::string chain = sqliteValue(m_database, "SELECT marluid FROM Appointment");
    EXPECT_EQ(sqliteValue(m_database, "SELECT OrderType, OrderStatus, CustomerID, ReferenceID, ReferenceType "
                                      "FROM OrderHeader"),
              "Pickup|Settled|c1|" + chain + "|APPOINTMENT");
    EXPECT_EQ(sqliteValue(m_database, "SELECT ProductID FROM OrderDetail"), "p1");
    EXPECT_EQ(sqliteValue(m_database, "SELECT PaymentAmount FROM OrderPayment"), "25");
    shot("5-checked-out");
}

INSTANTIATE_TEST_SUITE_P(BareAndUnderAWindowManager, X11SalonCheckoutTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? std::string("Openbox") : std::string("Bare");
                         });

} // namespace
