// The main card's customer screen in a real frame: the salon's dashboard and toolbar over
// several logins, toolbar codes, the selected customer, the generic search and the theme file.
#include "App_Dashboard_Salon.h"
#include "App_Software.h"
#include "SetupStartup.h"
#include "ShellStartupSteps.h"
#include "ShellTestFixture.h"
#include "ToviPOSMainFrame.h"
#include "marlIniFile.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using platform::MessageBoxAnswer;

// Naming the setter as &EditionForTest::setEditionName passes the access check C++ makes on a
// protected member. No EditionForTest object is ever created; the pointer is called on the
// App_Software instance itself.
class EditionForTest : public App_Software {
public:
    static void set(const wchar_t* name) {
        void (App_Software::*setter)(const marlString&) = &EditionForTest::setEditionName;
        (App_Software::getInstance().*setter)(marlString(name));
    }
};

class Listener : public CustomerChangeListener {
public:
    // Each call becomes one string, such as "C1|Ann Smith|0", so a test can compare number, order
    // and content of the calls at once.
    void customerChanged(const marlString& id, const marlString& name, int walkIn) override {
        calls.push_back(narrow(id) + "|" + narrow(name) + "|" + std::to_string(walkIn));
    }
    std::vector<std::string> calls;
};

class CustomerScreenTest : public ShellDatabaseTest {
protected:
    void SetUp() override {
        ShellDatabaseTest::SetUp();
        // The rows serve the search test: Smith, SMYTHE, Smart and Small begin with "sm" in mixed
        // case while Simms does not, c4 is inactive, c5 has no address or telephone, and the
        // rising updatedatetime fixes the expected order.
        execute("INSERT INTO Customer (marluid, FirstName, LastName, Telephone, AddressLine1, isActive, "
                "locationid, "
                "updatedatetime) VALUES "
                "('c1','Ann','Smith','555-1234','1 High St','Y','1','20260101'),"
                "('c2','Bo','SMYTHE','555-9876','','Y','1','20260102'),"
                "('c3','Cy','Simms','555-1299','','Y','1','20260103'),"
                "('c4','Di','Smart','555-1288','','N','1','20260104'),"
                "('c5','Ed','Small','','','Y','1','20260105')");
    }
    void TearDown() override {
        // The frame is destroyed while the fixture's database is still up. The edition name is
        // held by a shared instance that outlives the test, so it is put back for the next one.
        frame.reset();
        EditionForTest::set(L"ToviSalon");
        ShellDatabaseTest::TearDown();
    }
    void start(const wchar_t* edition) {
        // The reminders come with the set-up library's messaging, as in the program.
        installSetupLibrary();
        runStartupSteps();
        // The edition has to be set before the frame is built and logged in, since it decides
        // which dashboard and toolbar items the customer screen gets.
        EditionForTest::set(edition);
        frame = std::make_unique<ToviPOSMainFrame>();
        ASSERT_EQ(frame->showFrame(), 1);
    }
    void logIn() {
        frame->loginPanel().userNameField().setText(L"TOVIADMIN");
        frame->loginPanel().passwordField().setText(L"TOVIADMIN");
        driver.click(&frame->loginPanel().loginButton());
        // A failed ASSERT in a helper ends the helper, not the test that called it; the test goes
        // on with its next line.
        ASSERT_EQ(frame->isLoggedIn(), 1);
    }
    std::vector<std::string> toolbarCaptions() {
        std::vector<std::string> out;
        for (const auto& item : screen().toolBar().getItems())
            if (!item.caption.isEmpty())
                out.push_back(narrow(item.caption));
        return out;
    }
    void type(marlTextField& field, const wchar_t* text) {
        field.setText(text);
        // The event is fired by hand with the field's own id as its source, standing in for a
        // user's typing.
        ChangeEvent event;
        event.setSourceId(field.getId());
        field.fireDataChangeEvent(event);
    }
    std::vector<std::string> results() {
        std::vector<std::string> out;
        auto& grid = screen().resultsTable();
        // Ids come out in row order, so comparing with a vector also checks the sorting.
        for (int64_t row = 0; row < grid.sourceGetRowCount(); ++row) {
            marlString uid;
            grid.getValueByColumnName(row, L"marluid", uid);
            out.push_back(narrow(uid));
        }
        return out;
    }
    std::vector<std::string> selectedLines() {
        std::vector<std::string> out;
        for (const auto& row : screen().selectedCustomerGrid().getRows()) {
            // A row without cells counts as an empty line, and padding around the text is dropped
            // before comparing.
            marlString text = row.cells.empty() ? marlString() : row.cells[0].text;
            out.push_back(narrow(text.trim()));
        }
        return out;
    }
    App_CustomerDashboard& screen() { return frame->customerScreen(); }

    std::unique_ptr<ToviPOSMainFrame> frame;
};

TEST_F(CustomerScreenTest, TheSalonShowsItsDashboardAndOneReminderItemAfterSeveralLogins) {
    start(L"ToviSalon");
    for (int login = 0; login < 3; ++login) {
        logIn();
        // Three logins and two logouts: the loop ends logged in, and items added twice by a
        // repeated login would show up in the captions.
        if (login < 2)
            frame->logOut();
    }
    ASSERT_NE(screen().salonDashboard(), nullptr);
    EXPECT_EQ(toolbarCaptions(), (std::vector<std::string>{"Settings", "Change Password", "Logout",
                                                           "Clock In/Out", "Send Reminders"}));
    // Logging in once more without a logout in between must not add items either.
    size_t items = screen().toolBar().getItems().size();
    logIn();
    EXPECT_EQ(screen().toolBar().getItems().size(), items);
}

TEST_F(CustomerScreenTest, CommandCodesCountOnlyFromTheToolbar) {
    start(L"ToviSalon");
    logIn();
    ActionEvent fromButton;
    fromButton.setCode(1003); // a button whose id happens to be the logout code
    // The code is the same in both events; just the source id differs. With the button strip's id
    // the user stays logged in, with the toolbar's id 1003 logs out.
    fromButton.setSourceId(screen().salonDashboard()->buttons().getId());
    screen().salonDashboard()->buttons().fireActionEvent(fromButton);
    EXPECT_EQ(frame->isLoggedIn(), 1);
    ActionEvent fromToolbar;
    fromToolbar.setCode(1003);
    fromToolbar.setSourceId(screen().toolBar().getId());
    screen().toolBar().fireActionEvent(fromToolbar);
    EXPECT_EQ(frame->isLoggedIn(), 0);
}

TEST_F(CustomerScreenTest, AnUnmatchedEditionGetsTheGenericScreenAndItsSearch) {
    start(L"ToviNothing");
    logIn();
    EXPECT_EQ(screen().salonDashboard(), nullptr);
    EXPECT_EQ(toolbarCaptions(),
              (std::vector<std::string>{"Settings", "Change Password", "Logout", "Clock In/Out"}));
    screen().refreshEditionDashboard(); // nothing to refresh

    type(screen().lastNameField(), L"sm'");
    EXPECT_TRUE(results().empty());
    type(screen().lastNameField(), L"sm");
    // Small (0105), SMYTHE (0102) and Smith (0101) match without regard to case. Smart matches too
    // but is inactive, and Simms does not begin with "sm".
    EXPECT_EQ(results(), (std::vector<std::string>{"c5", "c2", "c1"})); // newest first, inactive left out
    // The last name "sm" still applies, so both fields narrow the list: c3 has 555-1299 but is
    // called Simms, and SMYTHE's 555-9876 has no "12".
    type(screen().telephoneField(), L"12");
    EXPECT_EQ(results(), (std::vector<std::string>{"c1"}));
    type(screen().lastNameField(), L""); // an emptied field keeps the results
    // A new search on the telephone alone would also bring c3, so a lone c1 proves that no search
    // ran.
    EXPECT_EQ(results(), (std::vector<std::string>{"c1"}));
    // The percent sign is matched as a plain character. As a wildcard it would find the active
    // customers that have a telephone.
    type(screen().telephoneField(), L"%");
    EXPECT_TRUE(results().empty());
}

TEST_F(CustomerScreenTest, TheSelectionTellsTheListenerOncePerChange) {
    start(L"ToviRetail");
    logIn();
    Listener listener;
    screen().setCustomerChangeListener(&listener);
    // Filled in beforehand to show that a call returning 0 leaves the caller's id as it was.
    marlString id = L"kept";
    marlString name;
    int walkIn = 7;
    EXPECT_EQ(screen().getSelectedCustomer(id, name, walkIn), 0);
    EXPECT_EQ(narrow(id), "kept");
    EXPECT_EQ(selectedLines(), (std::vector<std::string>{"", "No Customer Is Selected"}));

    screen().setSelectedCustomer(L"c4"); // inactive: nothing changes
    screen().setSelectedCustomer(L"nobody");
    EXPECT_TRUE(listener.calls.empty());
    screen().setSelectedCustomer(L"99999999");
    // Choosing the customer already selected is no change and must not reach the listener again.
    screen().setSelectedCustomer(L"99999999");
    EXPECT_EQ(selectedLines(),
              (std::vector<std::string>{"", "Walk-in Customer", "Address Unknown", "Telephone Unknown"}));
    screen().setSelectedCustomer(L"C1");
    // Ids are compared without regard to case, so "c1" after "C1" is no change, and the listener's
    // entry keeps the spelling first given.
    screen().setSelectedCustomer(L"c1");
    EXPECT_EQ(selectedLines(), (std::vector<std::string>{"", "Ann Smith", "1 High St", "555-1234"}));
    screen().setSelectedCustomer(L"c5");
    // A real customer's missing address and telephone are left out, unlike the walk-in's, which
    // get "Unknown" lines.
    EXPECT_EQ(selectedLines(), (std::vector<std::string>{"", "Ed Small"}));
    // Seven calls make three changes: c4 and nobody are refused, and two calls repeat the current
    // customer.
    EXPECT_EQ(listener.calls, (std::vector<std::string>{"99999999||1", "C1|Ann Smith|0", "c5|Ed Small|0"}));
    EXPECT_EQ(screen().getSelectedCustomer(id, name, walkIn), 1);
    EXPECT_EQ(narrow(id) + narrow(name) + std::to_string(walkIn), "c5Ed Small0");

    frame->logOut(); // the selection survives the next login
    logIn();
    EXPECT_EQ(screen().getSelectedCustomer(id, name, walkIn), 1);
    EXPECT_EQ(narrow(id), "c5");
}

TEST_F(CustomerScreenTest, TheThemeSpinnerRewritesTheThemeFile) {
    start(L"ToviSalon");
    logIn();
    screen().spinnerValueChanged(screen().toolBar().getId() + 1, L"blue"); // another toolbar: ignored
    screen().spinnerValueChanged(screen().toolBar().getId(), L"flat");
    // The raw text is read as well as the parsed file, so a trace of the ignored "blue" would be
    // found wherever it stood.
    const std::string text = TempHome::readFile(dataFolder() + "/AppTheme.ini");
    marlIniFile ini;
    ASSERT_TRUE(ini.load(marlString::fromUtf8(dataFolder() + "/AppTheme.ini")));
    // Rewriting replaces the section instead of adding a second one, and the list of available
    // colours stays beside the new default.
    ASSERT_EQ(ini.getSections().size(), 1u);
    EXPECT_EQ(narrow(ini.getValue(L"Theme", L"DefaultColor")), "flat");
    EXPECT_EQ(narrow(ini.getValue(L"Theme", L"AvailableColors")),
              "silver|gold|244,250,210|197,188,142|214,225,199|60,98,143");
    EXPECT_EQ(text.find("blue"), std::string::npos);
}

} // namespace
