// The salon's booking road on the real program under a private X server, bare and under a window
// manager, driven with xdotool as a user would. After each step the test reads from X which
// window is uppermost and which holds the input focus: a dialog stays above the window it
// belongs to and takes the keyboard back when a dialog it opened closes.
#include "DesktopUnderX.h"
#include "ProgramUnderX.h"
#include "TempHome.h"
#include "XvfbServer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace testsupport;
using Titles = std::vector<std::string>;

const char* const kMain = "ToviSalon";
const char* const kBooking = "New Appointment";
const char* const kService = "Appointment Info";
const char* const kPicker = "Customer Selection";
const char* const kNewCustomer = "Create a New Customer";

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
            "VALUES ('c1','Hair & Co','Hair','& Co','Y','1','1 Main & High St');"));
    }

    // Return in the password field logs in.
    void logIn() {
        const std::string ini = TempHome::readFile(m_home.dataFolder() + "/ToviSalon.ini");
        ASSERT_TRUE(clickIn(kMain, 825, 591));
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
    logIn();
    ASSERT_TRUE(waitUntilActive(kMain));

    // Select Customer, "Hair" and Return in the search take the customer found.
    openBooking(191);
    addHaircut();
    openPicker();
    ASSERT_TRUE(typeText("Hair"));
    ASSERT_TRUE(pressKey("Return"));
    backToBooking();
    shot("booking-chosen");
    book();
    EXPECT_EQ(booked("1100"), "c1|Hair & Co|p1|Haircut|e1|30|ACTIVE");
    shot("booking-booked");

    // A double click on the row found; then Cancel in the picker; then a new customer.
    openBooking(255);
    addHaircut();
    openPicker();
    ASSERT_TRUE(typeText("Hair"));
    ASSERT_TRUE(clickIn(kPicker, 110, 241, 2));
    backToBooking();
    openPicker();
    ASSERT_TRUE(clickIn(kPicker, 703, 564)); // Cancel
    backToBooking();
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
    backToBooking();
    book();
    const std::string uid = sqliteValue(m_database, "SELECT marluid FROM Customer WHERE Name='Nia Ray'");
    EXPECT_EQ(booked("1200"), uid + "|Nia Ray|p1|Haircut|e1|30|ACTIVE");
    shot("booking-second");
}

INSTANTIATE_TEST_SUITE_P(BareAndUnderAWindowManager, X11DesktopTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? std::string("Openbox") : std::string("Bare");
                         });

} // namespace
