// The admin card in a real frame: which buttons each edition places where, the rights checked at
// each press, the popups of registered screens, and the way in and out of the card.
#include "AdminPanelEntries.h"
#include "App_AdminPanel.h"
#include "App_CustomerHistoryReport.h"
#include "App_Dashboard_Salon.h"
#include "App_Software.h"
#include "SalesStartup.h"
#include "ShellSlots.h"
#include "ShellStartupSteps.h"
#include "ShellTestFixture.h"
#include "ToviPOSMainFrame.h"
#include "Windowing.h"
#include "marlDates.h"
#include "marlInstallation.h"
#include "marlWindow.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <set>
#include <thread>

namespace {

using platform::MessageBoxAnswer;
using Placement = std::set<std::string>;

// Gives the tests a way to change the edition name held by the one shared App_Software object. The
// class is never instantiated; it exists so that set() can name the inherited setter.
class EditionForTest : public App_Software {
public:
    static void set(const wchar_t* name) {
        // The language lets a subclass form a pointer to an inherited protected member only when
        // it names it through itself. The pointer's type still belongs to the base, so the next
        // line can call it on the shared instance, which is no EditionForTest, without a cast.
        void (App_Software::*setter)(const marlString&) = &EditionForTest::setEditionName;
        (App_Software::getInstance().*setter)(marlString(name));
    }
};

// Every key the table names, once.
std::vector<std::wstring> allScreenKeys() {
    // A set, because the same screen may stand under more than one button or popup; the result
    // comes out sorted by key, not in table order.
    std::set<std::wstring> keys;
    for (const AdminPanelEntry& entry : adminPanelEntries()) {
        // An entry may have no screen of its own, and building a wstring from a null pointer is
        // undefined. Popup items are inserted without such a test, so each of them must name a
        // screen.
        if (entry.screen)
            keys.insert(entry.screen);
        for (const AdminPopupEntry& item : entry.popup)
            keys.insert(item.screen);
    }
    return {keys.begin(), keys.end()};
}

std::string utf8(const std::wstring& text) {
    return marlString(text.c_str()).toUtf8();
}

// Tells the three screens that the panel supplies itself from those that other libraries register.
// A panel built after unregisterAll() still offers them, so registerEveryKey() leaves them alone
// and the real screens open.
bool isPanelsOwn(const std::wstring& key) {
    return key == kLoanCalculatorScreen || key == kCustomerHistoryScreen || key == kSystemCalculatorScreen;
}

// Builds the main frame over the test database and drives it as a user would. The screen registry,
// the edition and the option flag outlive a single test, so each test starts with an empty
// registry and TearDown() puts the other two back. A test registers its screens first, then calls
// start(), logIn() and openAdminCard() in that order, because a panel settles its buttons when it
// is built.
class AdminPanelTest : public ShellDatabaseTest {
protected:
    void SetUp() override {
        ShellDatabaseTest::SetUp();
        // Startup steps or recorders of an earlier test in the same process may have left screens
        // behind.
        unregisterAll();
    }
    void TearDown() override {
        // The frame goes first, while the openers, the edition and the database it was built on
        // still exist.
        frame.reset();
        unregisterAll();
        App_Software::getInstance().setOptionFlag(0);
        EditionForTest::set(L"ToviSalon");
        ShellDatabaseTest::TearDown();
    }
    // Registering a null opener takes a screen out again: its button or popup item is absent from
    // panels built afterwards. Only keys named in the entry table are covered.
    static void unregisterAll() {
        for (const std::wstring& key : allScreenKeys())
            registerAdminScreen(marlString(key.c_str()), nullptr);
    }
    // Stands for a screen not built yet: the opener records its key.
    void registerRecorder(const std::wstring& key) {
        // The key is captured by value, since the caller's loop variable is gone when the button
        // is pressed. The captured fixture pointer is why TearDown() must unregister the recorders
        // before the fixture is destroyed.
        registerAdminScreen(marlString(key.c_str()),
                            [this, key](marlComponent&) { opened.push_back(utf8(key)); });
    }
    // Replaces whatever opener a key had, real ones included. A test that wants a real screen
    // among the recorders has to save its opener before this call and register it again
    // afterwards.
    void registerEveryKey() {
        for (const std::wstring& key : allScreenKeys())
            if (!isPanelsOwn(key))
                registerRecorder(key);
    }
    // Edition and registrations must be in place before this call, as the frame builds its admin
    // panel from them. Later changes need a new frame.
    void start(const wchar_t* edition = L"ToviSalon") {
        EditionForTest::set(edition);
        frame = std::make_unique<ToviPOSMainFrame>();
        // A failed ASSERT in a helper leaves only the helper; the test itself goes on with its
        // next line.
        ASSERT_EQ(frame->showFrame(), 1);
    }
    void logIn(const wchar_t* name, const wchar_t* password) {
        frame->loginPanel().userNameField().setText(name);
        frame->loginPanel().passwordField().setText(password);
        driver.click(&frame->loginPanel().loginButton());
        ASSERT_EQ(frame->isLoggedIn(), 1);
    }
    void logInAsAdministrator() { logIn(L"TOVIADMIN", L"TOVIADMIN"); }
    // Sends the event a press of the toolbar's "Settings" would send, with the toolbar as source
    // and code 1001, and then checks that the frame really switched cards. Somebody must be logged
    // in already.
    void openAdminCard() {
        ActionEvent event;
        event.setCode(1001);
        event.setSourceId(frame->customerScreen().toolBar().getId());
        frame->customerScreen().toolBar().fireActionEvent(event);
        ASSERT_EQ(narrow(frame->cardPanel().getCurrentName()), "Admin");
    }
    // Asks the frame at each call, so the reference is right even after a test has replaced the
    // frame.
    App_AdminPanel& panel() { return frame->adminPanel(); }
    // Uses EXPECT, because ASSERT cannot be used in a function that returns a value. A missing
    // button is recorded as a failure and null is returned. Tests that expect no button call
    // findButton() directly.
    marlButton* button(const wchar_t* caption) {
        marlButton* found = panel().findButton(caption);
        EXPECT_NE(found, nullptr) << narrow(caption);
        return found;
    }
    // Writes each button as column, row and caption, for example "9,19 Exit Administration", so
    // that two panels compare as plain sets. The order in which the panel created its buttons does
    // not matter, and a failure prints readable text.
    static Placement placementOf(const App_AdminPanel& admin) {
        Placement out;
        for (const auto& placed : admin.buttons())
            out.insert(std::to_string(placed.button->getCellColumn()) + "," +
                       std::to_string(placed.button->getCellRow()) + " " + narrow(placed.button->getText()));
        return out;
    }
    // Leaves popup menus out, since the driver keeps both kinds of prompt in one list. Tests
    // compare the count before and after a press to see whether a box came up.
    std::vector<std::string> boxTexts() const {
        std::vector<std::string> out;
        for (const auto& prompt : driver.shownPrompts())
            if (!prompt.isMenu)
                out.push_back(utf8(prompt.caption) + ": " + utf8(prompt.text));
        return out;
    }
    // Writes an item as text and command id, "Setup=1", and a separator as "-", so one comparison
    // covers wording, order, ids and separators.
    static std::vector<std::string> menuItems(const platform::headless::ShownPrompt& prompt) {
        std::vector<std::string> out;
        for (const auto& item : prompt.items)
            out.push_back(item.separator ? "-" : utf8(item.text) + "=" + std::to_string(item.commandId));
        return out;
    }

    // Null until start() has run.
    std::unique_ptr<ToviPOSMainFrame> frame;
    // Keys of the screens opened so far, oldest first. It grows over the whole test, so a check on
    // a single press needs a clear() before it or must count the earlier ones.
    std::vector<std::string> opened;
};

// The retail edition with every screen there; the other editions differ from it as listed.
const Placement kRetail = {
    "1,1 Company Profile",
    "1,3 General Settings",
    "1,5 Sales Tax Setup",
    "1,7 Email Server Setup",
    "1,9 Currency Setup",
    "1,13 Payment Methods",
    "1,15 Printer Settings",
    "1,17 Cash Drawer Setup",
    "1,19 SMS Carriers Setup",
    "3,1 Customer Terms",
    "3,3 Customers",
    "3,5 Job Titles",
    "3,7 Employees",
    "3,9 Labor Hours",
    "3,11 Payroll Entries",
    "3,15 Suppliers",
    "3,19 Marketing Campaign",
    "5,1 Payment Gateway",
    "5,3 Gift Certificates",
    "5,5 Promotions",
    "5,7 Cash Tips",
    "5,9 Expense History",
    "5,11 Refund History",
    "5,13 Payment History",
    "5,15 Returns History",
    "5,17 Sales Cost Base",
    "5,19 Reports",
    "7,11 Tax Payments",
    "7,13 Paid Commissions",
    "7,17 Import Data",
    "7,19 Utilities",
    "9,1 Department Setup",
    "9,3 Category Setup",
    "9,5 Product Setup",
    "9,7 Product Add-ons",
    "9,11 Stock Adjustment(s)",
    "9,13 Purchase Orders",
    "9,15 Receive Inventory",
    "9,17 Received Inventory",
    "9,19 Exit Administration",
};

// Builds one panel per edition and option flag and compares every placement with the retail set
// after the listed changes. For the gas station ten of the 40 retail buttons go and five come,
// which leaves 35. A changed caption counts as one removal and one addition, as with "3,15
// Suppliers and Carriers".
TEST_F(AdminPanelTest, EachEditionPlacesItsButtonsWithEveryScreenRegistered) {
    const struct {
        const wchar_t* edition;
        int optionFlag;
        Placement added;
        Placement removed;
    } cases[] = {
        {L"ToviRetail", 0, {}, {}},
        {L"ToviSalon", 0, {}, {"9,7 Product Add-ons"}},
        {L"ToviSalon", 1, {"7,1 Ship Order"}, {"9,7 Product Add-ons"}},
        {L"ToviRestaurant", 0, {"7,1 Floor Layout", "9,9 Product Modifiers"}, {}},
        {L"ToviRestaurant", 1, {"7,1 Ship Order", "9,9 Product Modifiers"}, {}},
        {L"ToviCellular", 0, {"3,15 Suppliers and Carriers"}, {"3,15 Suppliers"}},
        {L"ToviGasStation",
         0,
         {"9,1 Gas Station Settings", "9,3 Fuel Type Setup", "9,5 Fuel Tank Setup", "9,7 Fuel Pump Setup",
          "9,11 Product Setup"},
         {"5,9 Expense History", "7,17 Import Data", "9,1 Department Setup", "9,3 Category Setup",
          "9,5 Product Setup", "9,7 Product Add-ons", "9,11 Stock Adjustment(s)", "9,13 Purchase Orders",
          "9,15 Receive Inventory", "9,17 Received Inventory"}},
    };
    registerEveryKey();
    for (const auto& c : cases) {
        SCOPED_TRACE(narrow(c.edition) + " option flag " + std::to_string(c.optionFlag));
        EditionForTest::set(c.edition);
        App_Software::getInstance().setOptionFlag(c.optionFlag);
        Placement expected = kRetail;
        // Each removal has to hit exactly one retail entry. A misspelt or outdated line in the
        // table therefore fails here instead of silently removing nothing.
        for (const std::string& gone : c.removed)
            ASSERT_EQ(expected.erase(gone), 1u) << gone;
        expected.insert(c.added.begin(), c.added.end());
        // A new panel for each case, built after the edition and flag are set, because both are
        // read while the buttons are placed.
        App_AdminPanel admin;
        EXPECT_EQ(placementOf(admin), expected);
    }
}

// With only the sales library's startup steps run, a button must appear for just the screens that
// are there. Reports and Utilities appear as well, since the panel's own screens fill their
// popups, and so does the exit button.
TEST_F(AdminPanelTest, OnlyRegisteredScreensGetButtons) {
    installSalesLibrary();
    runStartupSteps();
    for (const wchar_t* edition : {L"ToviSalon", L"ToviGasStation"}) {
        EditionForTest::set(edition);
        App_AdminPanel admin;
        Placement expected = {"5,1 Payment Gateway", "5,19 Reports", "7,19 Utilities",
                              "9,19 Exit Administration"};
        // The sales library's other screens, as it registers them.
        const std::pair<const wchar_t*, const char*> sales[] = {
            {L"App_PaymentHistoryDialog", "5,13 Payment History"},
            {L"App_ReturnsHistoryDialog", "5,15 Returns History"},
            {L"App_SalesCostDialog", "5,17 Sales Cost Base"},
            {L"App_MarketingDialog", "3,19 Marketing Campaign"},
            {L"App_GiftCertificate", "5,3 Gift Certificates"},
            {L"App_PromotionDialog", "5,5 Promotions"}};
        // The registry itself decides which of these six are expected, so the test holds whether
        // or not the library registers a given one.
        for (const auto& [screen, placement] : sales)
            if (findAdminScreen(screen))
                expected.insert(placement);
        EXPECT_EQ(placementOf(admin), expected) << narrow(edition);
    }
}

// Cell numbers are odd for buttons and even for the gaps between them, so column c starts after (c
// - 1) / 2 buttons and gaps. The five button columns share what is left of the width after two
// margins of 25 and four gaps of 10, which is the 90 in the formula below.
TEST_F(AdminPanelTest, TheGridFollowsThePanelsWidth) {
    App_AdminPanel admin;
    EXPECT_EQ(narrow(admin.titleLabel().getText()), "Settings");
    EXPECT_EQ(admin.titleLabel().getFontSize(), 24);
    EXPECT_EQ(admin.titleLabel().getFontStyle1(), 1);
    EXPECT_EQ(admin.titleLabel().getAlignment(), 4);
    marlButton* exit = admin.findButton(L"Exit Administration");
    marlButton* reports = admin.findButton(L"Reports");
    ASSERT_NE(exit, nullptr);
    ASSERT_NE(reports, nullptr);
    for (const int width : {1000, 1190, 1280}) {
        SCOPED_TRACE(width);
        const int height = 80 + 45 + 11 * 50;
        admin.setBounds(0, 0, width, height);
        // This panel stands in no frame, so the test runs the layout itself after setting the
        // bounds.
        admin.layoutChildren(0, 0, width, height);
        EXPECT_EQ(admin.titleLabel().getX(), 0);
        EXPECT_EQ(admin.titleLabel().getWidth(), width);
        EXPECT_EQ(admin.titleLabel().getHeight(), 80);
        // For width 1000 this gives 182: column 5 starts at 25 + 2 * 192 = 409 and column 9 at
        // 793, whose right edge 975 leaves the margin of 25.
        const int fill = (width - 90) / 5;
        EXPECT_EQ(reports->getX(), 25 + 2 * (fill + 10)); // column 5
        EXPECT_EQ(exit->getX(), 25 + 4 * (fill + 10));    // column 9
        EXPECT_EQ(exit->getWidth(), fill);
        // Row 19 is the tenth button row: nine rows of 50 and nine gaps of 5 above it.
        EXPECT_EQ(exit->getY(), 80 + 9 * 55);
        EXPECT_EQ(exit->getHeight(), 50);
    }
}

// Presses seven buttons as four users: the administrator, a clerk holding the needed rights, one
// with an unrelated right, and one without any permissions row. A granted press must open one
// screen and show no box; a refused one must show one box and open nothing.
TEST_F(AdminPanelTest, EachPressChecksTheUsersRightFirst) {
    // The built gateway screen opens for real; every other press reaches a recorder.
    installSalesLibrary();
    runStartupSteps();
    // Copies the real opener before registerEveryKey() puts a recorder in its place; two lines
    // down it is registered again. The pointer is dereferenced unchecked, so the startup steps
    // must have run by now.
    const AdminScreenOpener gateway = *findAdminScreen(L"App_PaymentGatewaySetupDialog");
    registerEveryKey();
    registerAdminScreen(L"App_PaymentGatewaySetupDialog", gateway);
    const std::string withRights = addEmployee("clerk", "pw");
    // The flags mix "y" and "Y" on purpose for the check: the clerk is expected to get through
    // everywhere, so both spellings count as granted.
    addPermissions(withRights, {{"EditPaymentGateway", "y"},
                                {"EditBusinessSettings", "Y"},
                                {"IsAdministrator", "Y"},
                                {"DiscountOrders", "y"},
                                {"EditRefunds", "Y"},
                                {"EditPayrollEntries", "Y"}});
    // This user has a permissions row, but none of the rights asked for here; "norow" has no row
    // at all. Both must be refused alike.
    const std::string without = addEmployee("temp", "pw");
    addPermissions(without, {{"EditEmployees", "Y"}});
    addEmployee("norow", "pw");
    start();

    const struct {
        const wchar_t* caption;
        const char* screen;
    } entries[] = {
        {L"Payment Gateway", "App_PaymentGatewaySetupDialog"},
        {L"Company Profile", "CompanyProfileDialog"},
        {L"Import Data", "DataImportDialog"},
        {L"Promotions", "App_PromotionDialog"},
        {L"Returns History", "App_ReturnsHistoryDialog"},
        {L"Cash Tips", "App_CashTipsDialog"},
        {L"Customers", nullptr}, // open to everyone
    };
    const struct {
        const wchar_t* user;
        const wchar_t* password;
        bool granted;
    } users[] = {{L"TOVIADMIN", L"TOVIADMIN", true},
                 {L"clerk", L"pw", true},
                 {L"temp", L"pw", false},
                 {L"norow", L"pw", false}};
    for (const auto& user : users) {
        logIn(user.user, user.password);
        openAdminCard();
        for (const auto& entry : entries) {
            SCOPED_TRACE(narrow(user.user) + " presses " + narrow(entry.caption));
            opened.clear();
            const size_t boxes = boxTexts().size();
            // A null screen in the table marks the entry that needs no right, so "Customers" opens
            // even for the two refused users.
            const bool opens = user.granted || entry.screen == nullptr;
            // Answers and idle steps are set up before the click, because the click does not
            // return while a box or dialog is waiting for input.
            if (!opens)
                driver.answerNextMessageBox(MessageBoxAnswer::Ok);
            else if (std::string(entry.screen ? entry.screen : "") == "App_PaymentGatewaySetupDialog")
                driver.whenIdle([&] {
                    // Runs while the real dialog is up. Noting the key in the recorders' list lets
                    // the count below treat this screen like the others, and Escape closes the
                    // dialog so that the click can return. If the window never shows, the list
                    // stays empty and the count fails.
                    if (driver.findWindow(L"Payment Gateway Account Setup")) {
                        opened.push_back(entry.screen);
                        driver.pressKey(platform::vk::Escape);
                    }
                });
            driver.click(button(entry.caption));
            if (opens) {
                EXPECT_EQ(opened.size(), 1u);
                EXPECT_EQ(boxTexts().size(), boxes);
            } else {
                EXPECT_TRUE(opened.empty());
                // ASSERT here, since back() on an empty list would be undefined.
                ASSERT_EQ(boxTexts().size(), boxes + 1);
                EXPECT_EQ(boxTexts().back(),
                          "Unauthorized: You do not have the proper permissions to access this feature");
                // The box must belong to the admin panel's window.
                EXPECT_EQ(driver.lastPrompt()->owner, WindowTestDriver::handleOf(&panel()));
            }
        }
        frame->logOut();
    }

    // A right granted meanwhile counts from the next login.
    logIn(L"temp", L"pw");
    openAdminCard();
    driver.answerNextMessageBox(MessageBoxAnswer::Ok);
    driver.click(button(L"Import Data"));
    // Changes the row while the user is still logged in. IsAdministrator is the right behind
    // "Import Data", so the same press that was refused above must succeed after the new login.
    execute("UPDATE EmployeePermissions SET IsAdministrator='Y' WHERE EmployeeID='" + without + "'");
    frame->logOut();
    logIn(L"temp", L"pw");
    openAdminCard();
    opened.clear();
    driver.click(button(L"Import Data"));
    EXPECT_EQ(opened, std::vector<std::string>{"DataImportDialog"});
}

// Separators stand only between entries that are shown. Without the schedule screen, Employees
// lists "Setup=1", one "-" and "Vacations/Time-off=3": a single separator, and the last item keeps
// its command id 3. An entry left alone gets no separator.
TEST_F(AdminPanelTest, PopupsListOnlyRegisteredEntries) {
    const struct {
        const wchar_t* button;
        std::vector<std::wstring> registered;
        std::vector<std::string> items;
    } cases[] = {
        {L"Employees",
         {L"EmployeeDialog", L"EmployeeScheduleDialog", L"App_TimeoffDialog"},
         {"Setup=1", "-", "Schedule=2", "-", "Vacations/Time-off=3"}},
        {L"Employees", {L"EmployeeDialog", L"App_TimeoffDialog"}, {"Setup=1", "-", "Vacations/Time-off=3"}},
        {L"Employees", {L"EmployeeScheduleDialog"}, {"Schedule=2"}},
        {L"Reports",
         {L"FilteredReports", L"ReportViewerDialog"},
         {"Exportable Reports=1", "Other Reports=2", "-", "Customer Activity Report=3"}},
        {L"Reports", {}, {"Customer Activity Report=3"}},
        {L"Utilities", {}, {"Loan Payment Calculator=3", "Standard Calculator=5"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(narrow(c.button) + " with " + std::to_string(c.registered.size()) + " registered");
        unregisterAll();
        for (const std::wstring& key : c.registered)
            registerRecorder(key);
        // Drops the old frame before start() builds the next; assigning over it would keep the old
        // one alive until the new one was complete.
        frame.reset();
        start();
        logInAsAdministrator();
        openAdminCard();
        opened.clear();
        driver.dismissNextPopup();
        driver.click(button(c.button));
        ASSERT_NE(driver.lastPrompt(), nullptr);
        ASSERT_TRUE(driver.lastPrompt()->isMenu);
        EXPECT_EQ(menuItems(*driver.lastPrompt()), c.items);
        EXPECT_TRUE(opened.empty()); // dismissed: nothing opens
    }

    // Nothing registered under a popup: no button.
    unregisterAll();
    frame.reset();
    // With all of its entries unregistered the Employees button disappears, whereas Reports and
    // Utilities keep theirs through the panel's own screens.
    start();
    EXPECT_EQ(panel().findButton(L"Employees"), nullptr);
}

// Checks where the menu opens, that Escape opens no screen, that a choice opens the right one, and
// that the right is tested before the menu is shown.
TEST_F(AdminPanelTest, APopupOpensBelowItsButtonAndItsChoiceOpensTheScreen) {
    registerEveryKey();
    start();
    logInAsAdministrator();
    openAdminCard();
    marlButton* employees = button(L"Employees");
    // The button's lower left corner, where the menu's upper left corner must be. clientToScreen()
    // turns the point into screen coordinates in place.
    marlPoint expected(employees->getX(), employees->getY() + employees->getHeight());
    employees->clientToScreen(expected);
    platform::PixelRect menu{};
    // Leaves the menu open, without an automatic answer, so that the idle step can measure its
    // window before closing it.
    platform::headless::leaveNextPromptToSteps();
    // An ASSERT inside the lambda leaves only the lambda. The rectangle then keeps its zeros and
    // the position checks below report the failure.
    driver.whenIdle([&] {
        ASSERT_NE(driver.lastPrompt(), nullptr);
        ASSERT_TRUE(platform::getWindowRect(driver.lastPrompt()->window, menu));
        driver.pressKey(platform::vk::Escape);
    });
    driver.click(employees);
    EXPECT_EQ(menu.left, expected.getX());
    EXPECT_EQ(menu.top, expected.getY());
    EXPECT_TRUE(opened.empty());

    // The number is the item's command id, not its position: 2 is "Schedule", although a separator
    // stands before it.
    driver.chooseNextPopupItem(2);
    driver.click(employees);
    EXPECT_EQ(opened, std::vector<std::string>{"EmployeeScheduleDialog"});

    // Refused: the box, and no popup after it.
    frame->logOut();
    const std::string clerk = addEmployee("clerk", "pw");
    addPermissions(clerk, {{"EditPayments", "Y"}});
    logIn(L"clerk", L"pw");
    openAdminCard();
    driver.answerNextMessageBox(MessageBoxAnswer::Ok);
    driver.click(button(L"Employees"));
    // The last prompt is the message box, so no menu followed it. The one entry still in the list
    // is the schedule opened before.
    EXPECT_FALSE(driver.lastPrompt()->isMenu);
    EXPECT_EQ(opened.size(), 1u);
}

// Nothing is registered here, so the popups offer just what the panel brings itself: the loan
// calculator, the customer history and the system calculator.
TEST_F(AdminPanelTest, ThePanelsOwnScreensOpenForReal) {
    start();
    logInAsAdministrator();
    openAdminCard();

    driver.chooseNextPopupItem(3);
    bool calculatorShown = false;
    // The window exists only while the click is running, so the step notes what it saw and closes
    // it; the check follows once the click has returned.
    driver.whenIdle([&] {
        marlWindow* calculator = driver.findWindow(L"Payment Calculator");
        calculatorShown = calculator != nullptr;
        if (calculator)
            driver.closeWindow(calculator);
    });
    driver.click(button(L"Utilities"));
    EXPECT_TRUE(calculatorShown);

    // The same id 3 as above means another screen here, because command ids count within one
    // popup.
    driver.chooseNextPopupItem(3);
    // Stays as it is when the report never appears, so the failure message says so.
    std::string historyTitle = "<not shown>";
    driver.whenIdle([&] {
        marlWindow* window = driver.findWindow(L"Customer History");
        // The cast gives null both for a missing window and for one of another type, and the test
        // below handles the two together.
        auto* report = dynamic_cast<App_CustomerHistoryReport*>(window);
        if (!report)
            return;
        // Joins customer id, grid title and button visibility into one string. The expected text
        // starts with "|" because no customer was chosen, and ends in 0 because the customer
        // button is hidden.
        historyTitle = narrow(report->customerId()) + "|" +
                       narrow(report->historyPanel().multiGrid().getTitle()) + "|" +
                       std::to_string(report->customerButton().isVisible());
        driver.pressKey(platform::vk::Escape);
    });
    driver.click(button(L"Reports"));
    EXPECT_EQ(historyTitle, "|10 Most Recent transactions/type|0"); // no picker: no "Customer"

    // The system calculator is the installation's program.
    const std::string marker = dataFolder() + "/calculator-ran";
    // A small script takes the calculator's place and leaves a file as proof that it was started.
    // It needs the owner's execute permission, set below.
    const std::string script = dataFolder() + "/calculator.sh";
    ASSERT_TRUE(TempHome::writeFile(script, "#!/bin/sh\necho ran > '" + marker + "'\n"));
    ASSERT_EQ(chmod(script.c_str(), 0700), 0);
    ASSERT_TRUE(marlInstallation::getInstance().setValue(L"CalculatorProgram", marlString::fromUtf8(script)));
    driver.chooseNextPopupItem(5);
    driver.click(button(L"Utilities"));
    bool ran = false;
    // The program runs as a process of its own, so the test polls for the file: 1500 turns of 20
    // ms make the 30 s named in the message.
    for (int i = 0; i < 1500 && !ran; ++i) {
        // Compares the whole content, because the shell creates the file before echo has written
        // to it.
        ran = TempHome::readFile(marker) == "ran\n";
        if (!ran)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_TRUE(ran) << "the calculator program wrote no \"ran\" within 30 s";
}

// Follows the way in and out of the card: from the toolbar, from the salon's button grid, and back
// through the exit button, which must also refresh the dashboard it returns to.
TEST_F(AdminPanelTest, SettingsLeadsToTheAdminCardAndExitBackToTheReloadedMainCard) {
    registerEveryKey();
    start();
    logInAsAdministrator();
    EXPECT_EQ(narrow(frame->cardPanel().getCurrentName()), "Main");
    openAdminCard(); // the toolbar's "Settings"

    // Exit from another component is not the panel's.
    frame->exitRequested(panel().getId() + 1);
    EXPECT_EQ(narrow(frame->cardPanel().getCurrentName()), "Admin");

    App_Dashboard_Salon* salon = frame->customerScreen().salonDashboard();
    ASSERT_NE(salon, nullptr);
    // Counted before the insert, so the test does not depend on what the day already holds.
    const size_t shown = salon->scheduler().getAppointments().size();
    const std::string stylist = addEmployee("stylist", "pw");
    execute("UPDATE Employee SET IsServiceStaff='Y' WHERE marluid='" + stylist + "'");
    marlString today;
    getTodayDate(today);
    // Goes straight into the database for today's date, behind the dashboard's back. Only a reload
    // on the way out of the card can raise the count by one.
    execute(
        "INSERT INTO Appointment (marluid, CustomerID, Name, ServiceName, AppointmentDate, AppointmentTime, "
        "AppointmentLengthInMinutes, AppointmentStatus, ScheduleeID, isActive, locationid) VALUES ('A1','C1',"
        "'Cy','Cut','" +
        narrow(today) + "','1100',30,'ACTIVE','" + stylist + "','Y','1')");
    driver.click(button(L"Exit Administration"));
    EXPECT_EQ(narrow(frame->cardPanel().getCurrentName()), "Main");
    EXPECT_EQ(salon->scheduler().getAppointments().size(), shown + 1); // the day reloaded

    // The salon grid's "Settings" asks for the card too; no right is tested on the way.
    ActionEvent event;
    // The salon grid's event is told apart by its action text, not by a code like the toolbar's
    // 1001.
    event.setSourceId(salon->buttons().getId());
    event.setActionText1(L"Settings");
    salon->buttons().fireActionEvent(event);
    EXPECT_EQ(narrow(frame->cardPanel().getCurrentName()), "Admin");
    EXPECT_TRUE(boxTexts().empty());

    // Without a listener the exit does nothing.
    App_AdminPanel loose;
    marlButton* exit = loose.findButton(L"Exit Administration");
    ASSERT_NE(exit, nullptr);
    ActionEvent press;
    press.setSourceId(exit->getId());
    exit->fireActionEvent(press);
    EXPECT_EQ(narrow(frame->cardPanel().getCurrentName()), "Admin");
}

// A double click brings two presses in quick succession; the second must not open the screen
// again.
TEST_F(AdminPanelTest, ADoubleClickOpensOneScreen) {
    registerEveryKey();
    start();
    logInAsAdministrator();
    openAdminCard();
    driver.doubleClick(button(L"Payment History"));
    EXPECT_EQ(opened, std::vector<std::string>{"App_PaymentHistoryDialog"});
}

// Escape on the main card changes nothing, while on the admin card it acts like the exit button,
// without asking.
TEST_F(AdminPanelTest, EscapeLeavesTheAdminCardAndNotTheMainCard) {
    registerEveryKey();
    start();
    logInAsAdministrator();
    driver.pressKey(platform::vk::Escape);
    EXPECT_EQ(narrow(frame->cardPanel().getCurrentName()), "Main");
    openAdminCard();
    // With the focus on a button the key reaches that button first, so this checks that the card
    // still gets it.
    frame->focusComponent(button(L"Payment History")); // the focus on one of the card's buttons
    driver.pressKey(platform::vk::Escape);
    EXPECT_EQ(narrow(frame->cardPanel().getCurrentName()), "Main");
    EXPECT_TRUE(boxTexts().empty());
}

} // namespace
