/*
 * Drives the employee dialog through a modal session and checks what reaches the screen, the
 * message boxes and the database. The fixture creates the tables and logs in, and its run() queues
 * a test's steps for the moment the dialog is idle, because showModal() holds the calling code
 * until the dialog closes. Answers to message boxes and choices in pickers are likewise queued
 * before the call that opens them. The login, the cached rights, the edition and the shell hooks
 * live outside any one test, so what a test changes there is put back afterwards.
 */
#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "App_Software.h"
#include "BusinessSettingsRecord.h"
#include "EmployeeDialog.h"
#include "EmployeePermissionsRecord.h"
#include "EmployeeRecord.h"
#include "EmployeeRights.h"
#include "SchemaBuilder.h"
#include "ShellSlots.h"
#include "StaffFixture.h"
#include "UserRights.h"
#include "Windowing.h"
#include "marlApplication.h"
#include "marlIncrementalSearchDialog.h"

namespace {

using platform::MessageBoxAnswer;
namespace vk = platform::vk;

// Gives tests a way to set the edition name on the shared App_Software instance. The member
// pointer is formed through the derived class, which is how C++ lets a subclass name a protected
// member, yet its type still belongs to App_Software. It can therefore be applied to the
// singleton, which is not an EditionForTest.
class EditionForTest : public App_Software {
public:
    static void set(const wchar_t* name) {
        void (App_Software::*setter)(const marlString&) = &EditionForTest::setEditionName;
        (App_Software::getInstance().*setter)(marlString(name));
    }
};

// Fixture for the dialog tests: an administrator is logged in at the start, and helpers write
// employees straight through their records or read rows back with SQL. Expectations thus rest on
// stored data and not on what the dialog reports about itself.
class EmployeeDialogTest : public StaffTest {
protected:
    void SetUp() override {
        StaffTest::SetUp();
        // Read before the assertion below: a fatal failure in SetUp skips the test body, but
        // TearDown still runs and needs the name to restore.
        m_edition = App_Software::getInstance().getEditionName().str();
        ASSERT_EQ(createAllTables(&db()), 1);
        loginAsAdministrator();
    }
    void TearDown() override {
        EditionForTest::set(m_edition.c_str());
        // Drops the rights cached for this test's user, so the next test does not start with them.
        invalidateUserRights();
        StaffTest::TearDown();
    }
    // Uid 0 is the built-in administrator, who has no row in Employee; tests that count employees
    // rely on that.
    static void loginAsAdministrator() {
        marlApplication::getInstance().setLoggedInUser(L"0", L"TOVIADMIN");
        invalidateUserRights();
    }
    // Rights are cached apart from the login, so both calls belong together. With the login alone,
    // getUserRights() could still answer for the previous user.
    static void loginAs(const std::string& uid) {
        marlApplication::getInstance().setLoggedInUser(marlString::fromUtf8(uid), L"someone");
        invalidateUserRights();
    }
    // An employee written through its record, with the given rights (keys) in its own row.
    std::string addEmployee(const wchar_t* first, const wchar_t* last, const wchar_t* userName,
                            const std::vector<std::wstring>& rights = {}, bool administrator = false) {
        // Bypasses the dialog, so no permission check or message box of the form is involved. Two
        // rows are written, Employee first, because the permissions row needs the key the employee
        // has after its save.
        EmployeeRecord employee;
        employee.FirstName = first;
        employee.LastName = last;
        employee.AddressLine1 = first;
        employee.UserName = userName;
        employee.Password = L"otherpw";
        employee.LocationNumber = L"1";
        employee.IsAdministrator = administrator ? 1 : 0;
        marlString error;
        // EXPECT is used and not ASSERT, since the ASSERT macros return without a value and so
        // compile only in void functions.
        EXPECT_EQ(employee.save(error), 1) << narrow(error);
        EmployeePermissionsRecord row;
        row.clear();
        row.EmployeeID = employee.marluid;
        row.IsAdministrator = administrator ? 1 : 0;
        // Each entry pairs a key with a pointer to a flag member, so L"EditProducts" sets the flag
        // that belongs to that entry. A key that matches no entry sets nothing and reports
        // nothing; a misspelt one shows up only as a missing right.
        for (const EmployeeRight& right : employeeRights())
            for (const std::wstring& key : rights)
                if (key == right.key)
                    row.*right.flag = 1;
        EXPECT_EQ(row.save(error), 1) << narrow(error);
        return narrow(employee.marluid);
    }
    // Opens the dialog, performs the steps inside its modal loop and closes it. A failed ASSERT
    // inside the steps returns from that lambda alone, so closeWindow() still runs and showModal()
    // comes back. Steps may capture the test's locals by reference, because run() does not return
    // before the dialog has closed.
    void run(EmployeeDialog& dialog, std::function<void()> steps) {
        driver.whenIdle([&dialog, steps] {
            steps();
            dialog.closeWindow();
        });
        dialog.showModal(&frame);
    }
    // Leaves the user name blank, so a save generates it from the first letter of the first name
    // and the whole last name: "Sal" and "On" give "SOn".
    static void fillNew(EmployeeDialog& dialog, const wchar_t* first, const wchar_t* last,
                        const wchar_t* password) {
        dialog.getFirstNameField().setText(first);
        dialog.getLastNameField().setText(last);
        dialog.getAddress1Field().setText(first);
        dialog.getPasswordField().setText(password);
        dialog.getLocationBox().selectItemByKey(L"1");
    }
    // Callers index the result by column position: 0 FirstName, 1 UserName, 2 Password, 3
    // IsAdministrator, then the four dates at 4 to 7. A new column has to go at the end or those
    // indexes shift. An unknown uid gives an empty vector, so check for that before indexing.
    std::vector<std::string> employeeRow(const std::string& uid) const {
        const auto rows =
            query("SELECT FirstName, UserName, Password, IsAdministrator, DateOfBirth, HireDate, "
                  "AnniversaryDate, TerminationDate FROM Employee WHERE marluid='" +
                  uid + "'");
        return rows.empty() ? std::vector<std::string>{} : rows[0];
    }
    // Joins every column of the active permission rows into one string. Comparing two such strings
    // catches a change to any column, not just the right under test, and an employee without an
    // active row gives an empty string.
    std::string rightsRow(const std::string& uid) const {
        std::string flags;
        for (const auto& row :
             query("SELECT * FROM EmployeePermissions WHERE EmployeeID='" + uid + "' AND isactive<>'N'"))
            for (const std::string& value : row)
                flags += value + "|";
        return flags;
    }
    // Looks up by user name, which the dialog keeps unique among employees; tests use it to find
    // the key of a row the dialog has just written.
    std::string uidOf(const std::string& userName) const {
        return queryValue("SELECT marluid FROM Employee WHERE UserName='" + userName + "'");
    }
    std::wstring m_edition;
    // Matches the whole text of a box, which is its caption, a newline and its message. A box
    // without a caption therefore starts with the newline, as in "\nPlease enter a password".
    bool boxShown(const std::wstring& captionAndText) const {
        for (const std::wstring& box : boxTexts())
            if (box == captionAndText)
                return true;
        return false;
    }
};

// Saves a table of new employees through the form, then loads one of them and saves it again. The
// first part covers generated names, passwords, empty dates and the schedule taken from the
// business settings; the second shows that a re-save updates and does not add.
TEST_F(EmployeeDialogTest, SavesInTheirOrderWithTheirDefaultsAndMends) {
    setSetting(L"DefaultEmployeePassword", "");
    // Takes the name that Maria Lopez would be given, so the first case collides.
    addEmployee(L"Mia", L"Other", L"MLopez");
    BusinessSettingsRecord settings;
    // The settings row must exist first, otherwise the UPDATE below would match nothing and the
    // schedule would keep its defaults.
    ASSERT_EQ(settings.loadOrCreate(), 1);
    // Badly stored times that the new schedule has to mend. Hour ' 7' with minute '30 ' becomes
    // 0730 for Monday's start, and the end hour 'x' counts as zero, giving 0000 for Tuesday's end.
    // The other times stay at 1000 and 1800.
    execute("UPDATE BusinessSettings SET MondayStartHour=' 7', MondayStartMinute='30 ', TuesdayEndHour='x'");
    // One row of the table. An empty box means that no message is expected, and in the cases below
    // that goes together with saved being true. The stored values are looked at only for saved
    // cases.
    struct SaveCase {
        const char* name;
        const wchar_t* first;
        const wchar_t* last;
        const wchar_t* userName;
        const wchar_t* password;
        const char* setting;
        bool saved;
        const char* storedUserName;
        const char* storedPassword; // plain
        std::wstring box;
    };
    // A blank user name, even one of spaces, is generated with the letter case kept: "ana" and
    // "DeLuca" give "aDeLuca". Typed names and passwords are stored trimmed, and a password of
    // nothing but spaces counts as blank.
    const std::vector<SaveCase> cases = {
        {"generated name already taken", L"Maria", L"Lopez", L"", L"mine", "", false, "", "",
         L"\nThe user name ( MLopez ) is already used by another employee, please enter a different user "
         L"name and "
         L"click Save again"},
        {"generated name, case kept", L"ana", L"DeLuca", L"  ", L"mine", "", true, "aDeLuca", "mine", L""},
        {"blank password without the setting", L"Bo", L"Blank", L"bo", L"   ", "", false, "", "",
         L"\nPlease enter a password"},
        {"blank password with the setting", L"Cy", L"Default", L"cy", L"", "house1", true, "cy", "house1",
         L""},
        {"padded password", L"Di", L"Padded", L" di ", L"  pw  ", "", true, "di", "pw", L""},
    };
    for (const SaveCase& c : cases) {
        SCOPED_TRACE(c.name);
        setSetting(L"DefaultEmployeePassword", c.setting);
        // Without this a box left by an earlier case could satisfy boxShown() for the current one.
        platform::headless::clearShownPrompts();
        // Earlier cases leave their rows behind, so the check below is on the difference and not
        // on a fixed total.
        const int before = countRows("Employee");
        EmployeeDialog dialog(0);
        run(dialog, [&] {
            fillNew(dialog, c.first, c.last, c.password);
            dialog.getUserNameField().setText(c.userName);
            // Queued before the save, because the box opens inside saveEmployee() and the call
            // cannot return until it is answered.
            if (!c.box.empty())
                driver.answerNextMessageBox(MessageBoxAnswer::Ok);
            EXPECT_EQ(dialog.saveEmployee(0), c.saved ? 1 : 0);
            if (c.saved) {
                // A new, empty employee with the focus on the first name.
                EXPECT_TRUE(dialog.getRecord().marluid.isEmpty());
                EXPECT_TRUE(dialog.getFirstNameField().getText().isEmpty());
                EXPECT_EQ(dialog.getServicesGrid().sourceGetRowCount(), 0);
                EXPECT_TRUE(dialog.getFirstNameField().hasFocus());
            } else if (std::string(c.name) == "generated name already taken") {
                // The form shows this employee's own name; the typed password stays, never the other's.
                EXPECT_EQ(narrow(dialog.getUserNameField().getText()), "MLopez");
                EXPECT_EQ(narrow(dialog.getPasswordField().getText()), "mine");
            }
        });
        if (!c.box.empty()) {
            EXPECT_TRUE(boxShown(c.box)) << narrow(marlString(c.box.c_str()));
        }
        EXPECT_EQ(countRows("Employee"), before + (c.saved ? 1 : 0));
        if (!c.saved)
            continue;
        const std::string uid = uidOf(c.storedUserName);
        ASSERT_FALSE(uid.empty());
        const std::vector<std::string> row = employeeRow(uid);
        // The column holds the enciphered password, so the expected plain text is enciphered the
        // same way before comparing.
        EXPECT_EQ(row[2], cipherOf(marlString::fromUtf8(c.storedPassword).c_str()));
        // Dates given empty stay empty.
        EXPECT_EQ(std::vector<std::string>(row.begin() + 4, row.end()),
                  (std::vector<std::string>{"", "", "", ""}));
        // A permissions row is written even though no right was checked.
        EXPECT_NE(rightsRow(uid), "");
        const auto days = query("SELECT DayNumber, DayName, StartTime, EndTime FROM EmployeeSchedule WHERE "
                                "EmployeeID='" +
                                uid + "' ORDER BY DayNumber");
        // One row per weekday. Day numbers start at 1 for Sunday, so days[1] is Monday, number 2.
        ASSERT_EQ(days.size(), 7u);
        EXPECT_EQ(days[0], (std::vector<std::string>{"1", "Sunday", "1000", "1800"}));
        EXPECT_EQ(days[1], (std::vector<std::string>{"2", "Monday", "0730", "1800"}));
        EXPECT_EQ(days[2], (std::vector<std::string>{"3", "Tuesday", "1000", "0000"}));
        EXPECT_EQ(days[6], (std::vector<std::string>{"7", "Saturday", "1000", "1800"}));
    }

    // The own name re-saved: no second row, no new schedule, and a changed date selector stores its date.
    const std::string di = uidOf("di");
    const int schedules = countRows("EmployeeSchedule");
    EmployeeDialog dialog(0);
    run(dialog, [&] {
        ASSERT_EQ(dialog.findEmployee(marlString::fromUtf8(di)), 1);
        // An empty stored date shows as 19700101 in the selector. Saving must not write that
        // placeholder back, which the empty row[7] confirms below.
        EXPECT_EQ(narrow(dialog.getTerminationDate().getDate()), "19700101");
        driver.click(&dialog.getHireDate());
        // Up changes the focused hire date, marking this one selector as changed. The birth and
        // termination dates are not touched and have to stay empty.
        driver.pressKey(vk::Up);
        EXPECT_EQ(dialog.saveEmployee(1), 1);
    });
    EXPECT_EQ(countRows("EmployeeSchedule"), schedules);
    EXPECT_EQ(queryValue("SELECT COUNT(*) FROM Employee WHERE UserName='di'"), "1");
    const std::vector<std::string> row = employeeRow(di);
    EXPECT_EQ(row[4], "");
    // Eight characters are a date in the form 19700101; which date the key press leads to is left
    // open.
    EXPECT_EQ(row[5].size(), 8u);
    EXPECT_EQ(row[7], "");
}

// The empty password's hint promises the default password only where the installation has one.
TEST_F(EmployeeDialogTest, ThePasswordHintFollowsTheDefaultPasswordSetting) {
    for (const char* setting : {"", "house1"}) {
        SCOPED_TRACE(setting);
        setSetting(L"DefaultEmployeePassword", setting);
        EmployeeDialog dialog(0);
        run(dialog, [&] {
            const std::vector<std::string> shown = driver.drawnTexts(&dialog);
            const bool hinted =
                std::find(shown.begin(), shown.end(), "Empty: default password") != shown.end();
            // Tests the first character of the setting, so "house1" expects the hint and a setting
            // without characters expects none.
            EXPECT_EQ(hinted, *setting != 0);
        });
    }
}

// The form opens with the keyboard in the first name, and Return there presses Save.
TEST_F(EmployeeDialogTest, OpensTypingIntoTheFirstNameAndReturnSaves) {
    const int before = countRows("Employee");
    EmployeeDialog dialog(0);
    run(dialog, [&] {
        EXPECT_TRUE(dialog.getFirstNameField().hasFocus());
        driver.typeText(L"Eva");
        EXPECT_EQ(narrow(dialog.getFirstNameField().getText()), "Eva");
        dialog.getLastNameField().setText(L"Stone");
        dialog.getAddress1Field().setText(L"1 High St");
        dialog.getPasswordField().setText(L"pw");
        dialog.getLocationBox().selectItemByKey(L"1");
        // The key goes to the control with the focus. Filling the other fields by setText() has
        // left that on the first name, so this is Return pressed in that field.
        driver.pressKey(vk::Return);
        // Saved, and the form is new again.
        EXPECT_TRUE(dialog.getFirstNameField().getText().isEmpty());
    });
    EXPECT_EQ(countRows("Employee"), before + 1);
}

TEST_F(EmployeeDialogTest, TheSalonWarningLetsTheSaveGoOn) {
    // Changes the shared instance and not just this dialog; TearDown puts the former name back.
    EditionForTest::set(L"ToviSalon");
    EmployeeDialog dialog(0);
    run(dialog, [&] {
        fillNew(dialog, L"Sal", L"On", L"pw");
        driver.answerNextMessageBox(MessageBoxAnswer::Ok);
        EXPECT_EQ(dialog.saveEmployee(0), 1);
    });
    EXPECT_TRUE(
        boxShown(L"\nWarning: Because you did not check the \"Is Stylist\" option, this employee will not "
                 L"appear on the schedule screen."));
    // The name was generated from "Sal" and "On", so finding it proves the row was written after
    // the warning was answered.
    EXPECT_FALSE(uidOf("SOn").empty());
}

// Makes one of the two dependent inserts fail and expects the whole save to be undone, including
// the Employee row. Running it for both tables covers a failure at either step.
TEST_F(EmployeeDialogTest, AFailedRightsOrScheduleWriteLeavesNothing) {
    for (const char* table : {"EmployeePermissions", "EmployeeSchedule"}) {
        SCOPED_TRACE(table);
        // RAISE(ABORT) makes SQLite fail the insert with the given text, which the error box must
        // then pass on.
        execute(std::string("CREATE TRIGGER refuse BEFORE INSERT ON ") + table +
                " BEGIN SELECT RAISE(ABORT, 'refused by trigger'); END");
        platform::headless::clearShownPrompts();
        EmployeeDialog dialog(0);
        run(dialog, [&] {
            fillNew(dialog, L"Tri", L"Gger", L"pw");
            driver.answerNextMessageBox(MessageBoxAnswer::Ok);
            EXPECT_EQ(dialog.saveEmployee(0), 0);
            // The form stays, and a new employee keeps no key.
            EXPECT_EQ(narrow(dialog.getFirstNameField().getText()), "Tri");
            EXPECT_TRUE(dialog.getRecord().marluid.isEmpty());
        });
        const std::vector<std::wstring> boxes = boxTexts();
        ASSERT_FALSE(boxes.empty());
        // rfind() with position 0 can match only at the very start, so this is a starts-with check
        // on the caption; the database's own message follows it.
        EXPECT_EQ(boxes.back().rfind(L"Error saving the employee\n", 0), 0u);
        EXPECT_NE(boxes.back().find(L"refused by trigger"), std::wstring::npos);
        // No employee was added by hand in this test, so a complete rollback means exactly zero
        // rows.
        EXPECT_EQ(countRows("Employee"), 0);
        EXPECT_EQ(countRows("EmployeePermissions"), 0);
        EXPECT_EQ(countRows("EmployeeSchedule"), 0);
        // The second pass creates a trigger of the same name, and the first table must accept
        // inserts again for the schedule insert to be the one refused.
        execute("DROP TRIGGER refuse");
    }
}

// Tries six changes as four different editors, 24 passes in all. An administrator may do
// everything. Another editor needs EditEmployees to save at all and can pass on only rights of
// their own: holding EditProducts allows granting it, while lacking EditTaxRates refuses that.
// EditEmployees itself cannot be passed on even by a holder, and employees who are administrators
// or hold EditPaymentGateway are closed to such an editor.
TEST_F(EmployeeDialogTest, WhoMayGrantWhat) {
    const std::string adminEmployee = addEmployee(L"Ad", L"Min", L"admin1", {L"EditEmployees"}, true);
    const std::string editor = addEmployee(L"Ed", L"Itor", L"editor", {L"EditEmployees", L"EditProducts"});
    const std::string plain = addEmployee(L"Pl", L"Ain", L"plain", {L"EditProducts"});
    // The values index Editor::allowed and the loop runs from the first to the last. A new change
    // needs its place in this order, an entry in every editor's vector and, if it comes last, a
    // new loop end.
    enum Change {
        GrantProducts,
        GrantTaxRates,
        SetAdministrator,
        GrantEmployees,
        EditAdministrator,
        EditGateway
    };
    struct Editor {
        const char* name;
        std::string uid;           // empty: the built-in administrator
        std::vector<bool> allowed; // by change
    };
    const std::vector<Editor> editors = {
        {"built-in administrator", "", {true, true, true, true, true, true}},
        {"administrator employee", adminEmployee, {true, true, true, true, true, true}},
        {"EditEmployees and EditProducts", editor, {true, false, false, false, false, false}},
        {"no EditEmployees", plain, {false, false, false, false, false, false}},
    };
    for (const Editor& e : editors) {
        for (int change = GrantProducts; change <= EditGateway; ++change) {
            SCOPED_TRACE(std::string(e.name) + " change " + std::to_string(change));
            // The last two changes differ in whom they edit, not in what is ticked: the target
            // already is an administrator or already holds the gateway right. The other four start
            // from an employee without rights.
            const std::string target =
                change == EditAdministrator ? addEmployee(L"Big", L"Boss", L"boss", {L"EditEmployees"}, true)
                : change == EditGateway     ? addEmployee(L"Gate", L"Way", L"gate", {L"EditPaymentGateway"})
                                            : addEmployee(L"Ta", L"Rget", L"target");
            if (e.uid.empty())
                loginAsAdministrator();
            else
                loginAs(e.uid);
            const std::vector<std::string> employeeBefore = employeeRow(target);
            const std::string rightsBefore = rightsRow(target);
            platform::headless::clearShownPrompts();
            EmployeeDialog dialog(0);
            run(dialog, [&] {
                ASSERT_EQ(dialog.findEmployee(marlString::fromUtf8(target)), 1);
                // Made in every pass, so an allowed save leaves a visible trace and a refused one
                // must drop even this harmless edit.
                dialog.getFirstNameField().setText(L"Changed");
                if (change == GrantProducts)
                    dialog.setRightChecked(L"EditProducts", 1);
                if (change == GrantTaxRates)
                    dialog.setRightChecked(L"EditTaxRates", 1);
                if (change == SetAdministrator)
                    dialog.getAdministratorBox().setChecked(1);
                if (change == GrantEmployees)
                    dialog.setRightChecked(L"EditEmployees", 1);
                // An answer is queued only where a refusal is expected, since an allowed save
                // opens no box to use it up.
                if (!e.allowed[static_cast<size_t>(change)])
                    driver.answerNextMessageBox(MessageBoxAnswer::Ok);
                dialog.saveEmployee(1);
            });
            const bool allowed = e.allowed[static_cast<size_t>(change)];
            if (allowed) {
                EXPECT_EQ(employeeRow(target)[0], "Changed");
            } else {
                // Refusal is all or nothing: neither the employee's columns nor any permission
                // column may differ from the copies taken before the dialog opened.
                EXPECT_EQ(employeeRow(target), employeeBefore);
                EXPECT_EQ(rightsRow(target), rightsBefore);
                EXPECT_TRUE(boxShown(std::wstring(kUnauthorizedTitle) + L"\n" + kUnauthorizedText));
            }
            // The next pass adds a target with the same user name, so this one has to go,
            // permissions included.
            execute("DELETE FROM EmployeePermissions WHERE EmployeeID='" + target + "'");
            execute("DELETE FROM Employee WHERE marluid='" + target + "'");
        }
    }
}

TEST_F(EmployeeDialogTest, RightsTabAndTheCacheAfterASave) {
    const std::string me = addEmployee(L"Ad", L"Min", L"admin1", {L"EditEmployees", L"EditProducts"}, true);
    loginAs(me);
    // Also fills the rights cache before the save. Without this read the later check could pass on
    // a first load and would not show that saving renews cached rights.
    ASSERT_EQ(getUserRights().EditProducts, 1);
    EmployeeDialog dialog(0);
    run(dialog, [&] {
        // A new employee: 22 rows in their order, all unchecked.
        const auto& rows = dialog.getPermissionTable().getRows();
        std::vector<std::string> labels;
        // Only rows of kind 0 are counted as rights; the table's other rows are skipped.
        for (const auto& row : rows)
            if (row.kind == 0) {
                labels.push_back(narrow(row.label));
                EXPECT_EQ(row.checked, 0);
            }
        ASSERT_EQ(labels.size(), 22u);
        EXPECT_EQ(labels.front(), "Edit Business Settings");
        EXPECT_EQ(labels[18], "Send Marketing Notifications");
        EXPECT_EQ(labels.back(), "Make Inventory Adjustments");
        // Checking the administrator box checks every row; unchecking keeps them.
        dialog.getTabs().showTab(L"Permissions");
        // The first click checks the administrator box and with it all the rights, the second
        // unchecks the box alone. Hence 22 checked rows beside an unchecked box.
        driver.click(&dialog.getAdministratorBox());
        driver.click(&dialog.getAdministratorBox());
        std::vector<marlCheckedChoice> checked;
        dialog.getPermissionTable().getCheckedRows(checked);
        EXPECT_EQ(checked.size(), 22u);
        EXPECT_EQ(dialog.getAdministratorBox().isChecked(), 0);

        ASSERT_EQ(dialog.findEmployee(marlString::fromUtf8(me)), 1);
        // The administrator flag stays set while a single right is taken away, which shows that
        // the two are stored independently.
        dialog.setRightChecked(L"EditProducts", 0);
        EXPECT_EQ(dialog.saveEmployee(0), 1);
    });
    // The changed right holds at once for the logged-in employee.
    EXPECT_EQ(getUserRights().EditProducts, 0);
    EXPECT_EQ(getUserRights().EditEmployees, 1);
    // The SQL operator || joins the two flags into one string: N for EditProducts and Y for
    // IsAdministrator give "NY".
    EXPECT_EQ(
        queryValue("SELECT EditProducts || IsAdministrator FROM EmployeePermissions WHERE EmployeeID='" + me +
                   "'"),
        "NY");
    EXPECT_EQ(queryValue("SELECT IsAdministrator FROM Employee WHERE marluid='" + me + "'"), "Y");
}

} // namespace

namespace {

// Adds helpers for the services list. Products and links are inserted by SQL under fixed keys, so
// a test can name them and can also set up links that the dialog itself would not create.
class EmployeeServicesTest : public EmployeeDialogTest {
protected:
    void addProduct(const std::string& uid, const std::string& name, const std::string& active = "Y") {
        execute("INSERT INTO Product (locationid, marluid, Name, IsServiceProduct, isactive) VALUES ('1', '" +
                uid + "', '" + name + "', 'Y', '" + active + "')");
    }
    // The product key is not checked against Product, which allows links to missing products or
    // keys in another letter case.
    void linkService(const std::string& employee, const std::string& product, const std::string& uid) {
        execute("INSERT INTO EmployeeService (locationid, marluid, EmployeeID, ProductID, Price, isactive) "
                "VALUES "
                "('1', '" +
                uid + "', '" + employee + "', '" + product + "', 0, 'Y')");
    }
    // Returns the names in grid order, so back() is the row added last. A link whose product
    // cannot be shown contributes an empty string and still counts.
    static std::vector<std::string> names(EmployeeDialog& dialog) {
        std::vector<std::string> values;
        marlGridMemory& grid = dialog.getServicesGrid();
        for (int64_t row = 0; row < grid.sourceGetRowCount(); ++row) {
            marlString value;
            grid.getValueByColumnName(row, L"ProductName", value);
            values.push_back(narrow(value));
        }
        return values;
    }
    // The next service picker chooses the product with this key.
    void pickService(const std::string& key) {
        // Must be queued before addService(), because the picker is modal and opens within that
        // call. The key is captured by value, as the lambda runs after pickService() has returned.
        driver.whenIdle([this, key] {
            auto* picker = dynamic_cast<marlIncrementalSearchDialog*>(driver.activeWindow());
            ASSERT_NE(picker, nullptr);
            driver.click(&picker->showAllButton);
            marlGrid& grid = picker->grid;
            for (int64_t row = 0; row < grid.sourceGetRowCount(); ++row) {
                marlString cell;
                grid.getValueByColumnName(row, L"marluid", cell);
                if (narrow(cell) == key) {
                    grid.setSelectedRow(row);
                    driver.click(&picker->selectButton);
                    return;
                }
            }
            // Reached when no row has the key. The failure is recorded and the picker cancelled,
            // because leaving it open would keep addService() from returning.
            ADD_FAILURE() << "no service " << key;
            driver.click(&picker->cancelButton);
        });
    }
};

TEST_F(EmployeeServicesTest, ListAddAndDeleteWriteAtOnce) {
    const std::string ana = addEmployee(L"Ana", L"Zorn", L"ana");
    addProduct("p-cut", "Haircut");
    addProduct("p-dye", "Colour");
    addProduct("p-old", "Retired", "N");
    addProduct("p-new", "Shave");
    execute(
        "INSERT INTO Product (locationid, marluid, Name, IsServiceProduct, isactive) VALUES ('2', 'p-far', "
        "'Elsewhere', 'Y', 'Y')");
    // Four links, of which one resolves: s4 points to a product of location 2, s2 to a deactivated
    // one and s3 to a key that does not exist. s1 finds Haircut although its key is in capitals.
    linkService(ana, "p-far", "s4");
    linkService(ana, "P-CUT", "s1");
    linkService(ana, "p-old", "s2");
    linkService(ana, "p-gone", "s3");
    EmployeeDialog dialog(0);
    run(dialog, [&] {
        // A new employee gets no services.
        driver.answerNextMessageBox(MessageBoxAnswer::Ok);
        dialog.addService();
        ASSERT_EQ(dialog.findEmployee(marlString::fromUtf8(ana)), 1);
        std::vector<std::string> listed = names(dialog);
        // Sorting makes the comparison independent of the grid's order and puts the empty names
        // first.
        std::sort(listed.begin(), listed.end());
        // Deactivated, deleted and other locations' products list with an empty name.
        EXPECT_EQ(listed, (std::vector<std::string>{"", "", "", "Haircut"}));

        // A repeat, differing only in letter case, is refused.
        pickService("p-cut");
        // The picker comes first and the refusal box after it, so the choice and the answer are
        // queued in that order.
        driver.answerNextMessageBox(MessageBoxAnswer::Ok);
        dialog.addService();
        EXPECT_EQ(dialog.getServicesGrid().sourceGetRowCount(), 4);

        pickService("p-new");
        dialog.addService();
        EXPECT_EQ(names(dialog).back(), "Shave");

        // Deleting asks first; No keeps the row.
        marlGridMemory& grid = dialog.getServicesGrid();
        // The row is found by the link's own key, since s3 shares its empty product name with two
        // others.
        for (int64_t row = 0; row < grid.sourceGetRowCount(); ++row) {
            marlString id;
            grid.getValueByColumnName(row, L"RecordID", id);
            if (narrow(id) == "s3")
                grid.setSelectedRow(row);
        }
        driver.answerNextMessageBox(MessageBoxAnswer::No);
        dialog.deleteSelectedService();
        // Four links at first plus the added Shave make five; the confirmed deletion brings it
        // back to four.
        EXPECT_EQ(grid.sourceGetRowCount(), 5);
        driver.answerNextMessageBox(MessageBoxAnswer::Yes);
        dialog.deleteSelectedService();
        EXPECT_EQ(grid.sourceGetRowCount(), 4);
        dialog.closeWithoutSaving();
    });
    EXPECT_TRUE(boxShown(L"\nServices can ONLY be added to an exiting employee"));
    EXPECT_TRUE(boxShown(L"\nSelected service has already been added to this employee"));
    EXPECT_TRUE(boxShown(L"Confirm Deletion\nDelete the service ?"));
    // Close after the changes keeps them.
    EXPECT_EQ(queryValue("SELECT COUNT(*) FROM EmployeeService WHERE EmployeeID='" + ana +
                         "' AND ProductID='p-new'"),
              "1");
    // Four links, one added and one deleted. The count is taken after closing without saving, so
    // both changes had already been written.
    EXPECT_EQ(countRows("EmployeeService"), 4);
    EXPECT_EQ(queryValue("SELECT COUNT(*) FROM EmployeeService WHERE marluid='s3'"), "0");
}

} // namespace

namespace {

// Replaces the dialogs behind the side buttons with hooks that insert a row, as a user would by
// adding an entry there, and checks when the combo boxes reload.
TEST_F(EmployeeDialogTest, SideButtonsRefillTheirListsThroughTheHooks) {
    int opened = 0;
    shellSlots().genericTypesDialog.set([&](marlComponent&, const marlString& type, const marlString& caption,
                                            const marlString& label, int width, int height) {
        ++opened;
        EXPECT_EQ(narrow(type + L"|" + caption + L"|" + label), "JobTitleType|Job Titles|Title");
        // Packs both sizes into one comparison: 600 * 1000 + 400 is 600400.
        EXPECT_EQ(width * 1000 + height, 600400);
        execute(
            "INSERT INTO GenericType (locationid, marluid, TypeName, TypeText, isactive) VALUES ('1', 'jt1', "
            "'JobTitleType', 'Stylist', 'Y')");
    });
    int departmentSaved = 0;
    // The result tells the employee dialog whether something was saved. It comes from a local
    // captured by reference, so the test can switch it between two presses.
    shellSlots().departmentDialog.set([&](marlComponent&) {
        // The shared counter stands at 1 after the job title visit, so the two departments get the
        // keys d2 and d3.
        execute("INSERT INTO Department (locationid, marluid, name, isactive) VALUES ('1', 'd" +
                std::to_string(++opened) + "', 'Hair', 'Y')");
        return departmentSaved;
    });
    {
        EmployeeDialog dialog(0);
        run(dialog, [&] {
            EXPECT_EQ(dialog.getJobTitleBox().getItemCount(), 0);
            dialog.sideButtonPressed(&dialog.getJobTitleBox());
            // The empty entry first, then the new title.
            EXPECT_EQ(dialog.getJobTitleBox().getItemCount(), 2);
            // Closed without saving: the list stays.
            dialog.sideButtonPressed(&dialog.getDepartmentBox());
            EXPECT_EQ(dialog.getDepartmentBox().getItemCount(), 0);
            departmentSaved = 1;
            dialog.sideButtonPressed(&dialog.getDepartmentBox());
            // The empty entry, d2 and d3. The first department was in the table since the unsaved
            // visit, but the list picks it up only with this reload.
            EXPECT_EQ(dialog.getDepartmentBox().getItemCount(), 3);
        });
    }
    EXPECT_EQ(opened, 3);
    // The hooks hold references to locals of this test and would outlive them, so they are removed
    // before it ends.
    shellSlots().genericTypesDialog.set(nullptr);
    shellSlots().departmentDialog.set(nullptr);
}

TEST_F(EmployeeDialogTest, ThePictureIsTheImagesFolderFileOfAPlainNumber) {
    const std::string uid = addEmployee(L"Pia", L"Picture", L"pia");
    // The file name is built from the employee's NativeID and not from the marluid used to load
    // the record.
    const std::string number = queryValue("SELECT NativeID FROM Employee WHERE marluid='" + uid + "'");
    TempHome::makeFolders(m_home.path("images"));
    // A one-pixel GIF.
    const unsigned char gif[] = {0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 0x01, 0x00, 0x01, 0x00, 0x80,
                                 0x00, 0x00, 0xff, 0xff, 0xff, 0x00, 0x00, 0x00, 0x21, 0xf9, 0x04,
                                 0x01, 0x00, 0x00, 0x00, 0x00, 0x2c, 0x00, 0x00, 0x00, 0x00, 0x01,
                                 0x00, 0x01, 0x00, 0x00, 0x02, 0x02, 0x44, 0x01, 0x00, 0x3b};
    const std::string path = m_home.path("images") + "/employee_" + number + ".gif";
    FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::fwrite(gif, 1, sizeof gif, file);
    // Closing flushes the buffered bytes, so the complete image is on disk before the dialog looks
    // for it.
    std::fclose(file);
    EmployeeDialog dialog(0);
    run(dialog, [&] {
        EXPECT_TRUE(dialog.getPicture().getImageFile().isEmpty());
        // Before its file is there the box says what it is for, not the file's name.
        const std::string other = addEmployee(L"Noa", L"None", L"noa");
        ASSERT_EQ(dialog.findEmployee(marlString::fromUtf8(other)), 1);
        const std::vector<std::string> shown = driver.drawnTexts(&dialog);
        EXPECT_NE(std::find(shown.begin(), shown.end(), "Picture"), shown.end());
        for (const std::string& text : shown)
            EXPECT_EQ(text.find(".gif"), std::string::npos) << text;
        ASSERT_EQ(dialog.findEmployee(marlString::fromUtf8(uid)), 1);
        EXPECT_EQ(narrow(dialog.getPicture().getImageFile()), path);
        // A number that is not all digits never becomes part of a path.
        dialog.getRecord().NativeID = L"../7";
        EXPECT_TRUE(dialog.pictureFile().isEmpty());
    });
}

} // namespace

namespace {

// Queues its steps directly and not through run(), because run() closes the dialog itself and here
// Escape has to do that.
TEST_F(EmployeeDialogTest, EscapeClosesWithoutSavingAsCloseDoes) {
    EmployeeDialog dialog;
    driver.whenIdle([&] {
        fillNew(dialog, L"Esc", L"Ape", L"pw");
        dialog.focusComponent(&dialog.getFirstNameField());
        driver.pressKey(platform::vk::Escape);
        EXPECT_TRUE(dialog.isClosed());
        // If Escape had no effect, the dialog is closed here so that showModal() returns and the
        // failure is reported without a hang.
        if (!dialog.isClosed())
            dialog.closeWindow();
    });
    dialog.showModal(&frame);
    EXPECT_EQ(queryValue("SELECT COUNT(*) FROM Employee WHERE FirstName='Esc'"), "0");
}

} // namespace
