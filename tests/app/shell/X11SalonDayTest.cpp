// The salon's day on the real program under a private X server, driven with xdotool as a user
// would: log in, book a walk-in's service through the booking dialog, drag the block to another
// time, cancel it; the stored row is checked after each step and a screenshot saved.
#include "ProgramUnderX.h"
#include "TempHome.h"
#include "TestProcess.h"
#include "XvfbServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <functional>
#include <thread>

namespace {

using namespace testsupport;

void click(int x, int y, const char* button = "1") {
    ASSERT_TRUE(xdotool({"mousemove", std::to_string(x), std::to_string(y)}));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    ASSERT_TRUE(xdotool({"click", button}));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
}

TEST(X11SalonDayTest, BookDragAndCancelAnAppointment) {
    TempHome home;
    XvfbServer server;
    std::string error;
    if (!server.start(home.root(), error))
        GTEST_SKIP() << error;
    ProgramUnderX program;
    ASSERT_TRUE(program.start(TOVIPOS_PATH, home.path("tovipos.log")));
    ASSERT_TRUE(waitFor([] { return windowVisible("Warning"); }, 30));
    // A Return that comes before the box takes the keyboard is lost: press again while it stays.
    ASSERT_TRUE(waitFor([] {
        xdotool({"key", "Return"});
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        return !windowVisible("Warning");
    }));
    ASSERT_TRUE(waitFor([] { return windowVisible("ToviSalon"); }, 30));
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
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    screenshot(TOVI_BINARY_DIR, "salon-x11-1-logged-in");

    // A double click on Ann's column at 11:00 opens the booking dialog.
    ASSERT_TRUE(xdotool({"mousemove", "830", "191"}));
    ASSERT_TRUE(xdotool({"click", "--repeat", "2", "--delay", "80", "1"}));
    ASSERT_TRUE(waitFor([] { return windowVisible("New Appointment"); }, 10));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    screenshot(TOVI_BINARY_DIR, "salon-x11-2-dialog");
    click(180, 246); // the category "Hair"
    screenshot(TOVI_BINARY_DIR, "salon-x11-3-category");
    click(327, 406); // its service "Cut"
    click(618, 561); // the service's provider, start and length as offered: OK
    screenshot(TOVI_BINARY_DIR, "salon-x11-3b-service");
    click(1104, 357); // Select Customer
    ASSERT_TRUE(waitFor([] { return windowVisible("Customer Selection"); }, 10));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    screenshot(TOVI_BINARY_DIR, "salon-x11-4-picker");
    click(929, 260); // Walk-in Customer
    ASSERT_TRUE(waitFor([] { return !windowVisible("Customer Selection"); }, 10));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    screenshot(TOVI_BINARY_DIR, "salon-x11-4b-chosen");
    click(1033, 783); // OK books the service
    ASSERT_TRUE(waitFor([] { return !windowVisible("New Appointment"); }, 10));
    const std::string row = "SELECT CustomerID, Name, ServiceID, ServiceName, ScheduleeID, AppointmentTime, "
                            "AppointmentLengthInMinutes, "
                            "AppointmentStatus FROM Appointment";
    EXPECT_EQ(sqliteValue(database, row), "99999999|Walk-in Customer|p1|Cut|e1|1100|30|ACTIVE");
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    screenshot(TOVI_BINARY_DIR, "salon-x11-5-booked");

    // Dragging the block down to 14:00 moves it there.
    ASSERT_TRUE(xdotool({"mousemove", "830", "195"}));
    ASSERT_TRUE(xdotool({"mousedown", "1"}));
    for (int y = 205; y <= 387; y += 15) {
        ASSERT_TRUE(xdotool({"mousemove", "830", std::to_string(y)}));
        std::this_thread::sleep_for(std::chrono::milliseconds(40));
    }
    ASSERT_TRUE(xdotool({"mousemove", "830", "387"}));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    ASSERT_TRUE(xdotool({"mouseup", "1"}));
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    screenshot(TOVI_BINARY_DIR, "salon-x11-6-dragged");
    EXPECT_EQ(sqliteValue(database, row), "99999999|Walk-in Customer|p1|Cut|e1|1400|30|ACTIVE");

    // The block's menu: Cancel Appointment, confirmed with Yes.
    ASSERT_TRUE(xdotool({"mousemove", "834", "390"}));
    ASSERT_TRUE(xdotool({"mousedown", "3"}));
    ASSERT_TRUE(xdotool({"mouseup", "3"}));
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    screenshot(TOVI_BINARY_DIR, "salon-x11-7-menu");
    click(922, 455);
    ASSERT_TRUE(waitFor([] { return windowVisible("Confirm Appointment Cancellation"); }, 10));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    screenshot(TOVI_BINARY_DIR, "salon-x11-8-confirm");
    ASSERT_TRUE(waitFor([] {
        xdotool({"key", "Return"});
        return !windowVisible("Confirm Appointment Cancellation");
    }));
    ASSERT_TRUE(
        waitFor([&] { return sqliteValue(database, row).find("CANCELLED") != std::string::npos; }, 10));
    EXPECT_EQ(sqliteValue(database, row), "99999999|Walk-in Customer|p1|Cut|e1|1400|30|CANCELLED");
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    screenshot(TOVI_BINARY_DIR, "salon-x11-9-cancelled");
}

} // namespace
