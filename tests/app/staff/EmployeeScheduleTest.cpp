/*
 * Drives the schedule dialog through its two views, one weekday for the employees or one employee
 * for the seven days, and checks that a changed time reaches the EmployeeSchedule table at once.
 * The steps of a test are queued before the dialog is shown, so they run inside its modal loop,
 * and closing the window at their end lets the test go on. Edits are made as change events on the
 * grid, then compared with both the grid and the table, which may differ when a write is refused.
 * The last test opens the screens by name for a user without the right to them.
 */
#include <algorithm>
#include <cctype>
#include <functional>
#include <string>
#include <vector>

#include "EmployeeRecord.h"
#include "EmployeeScheduleDialog.h"
#include "SchemaBuilder.h"
#include "ShellSlots.h"
#include "StaffFixture.h"
#include "StaffStartup.h"
#include "UserRights.h"
#include "Windowing.h"
#include "marlApplication.h"

namespace {

using platform::MessageBoxAnswer;

class EmployeeScheduleTest : public StaffTest {
protected:
    void SetUp() override {
        StaffTest::SetUp();
        ASSERT_EQ(createAllTables(&db()), 1);
        // The rights are invalidated after the user is set, so that none worked out for an earlier
        // user apply to this one. The last test repeats the two calls in the same order when it
        // changes the user.
        marlApplication::getInstance().setLoggedInUser(L"0", L"TOVIADMIN");
        invalidateUserRights();
        execute(
            "INSERT INTO Department (locationid, marluid, name, isactive) VALUES ('1', 'd1', 'Hair', 'Y'), "
            "('1', 'd2', 'Closed', 'N')");
        // Ana's department is written D1 while the stored key is d1, and the tests still expect
        // Hair, so the key has to match in either case. Bo's d2 is an inactive department, which
        // the grid shows as an empty name.
        ana = addEmployee(L"Ana", L"Zorn", L"D1");
        bo = addEmployee(L"Bo", L"Adams", L"d2");
        gone = addEmployee(L"Gil", L"Gone", L"");
        // Gil is saved as active and then switched off, and he gets a Monday row below. Were
        // inactive employees listed, he would turn up in the Monday view with 0800 to 1200.
        execute("UPDATE Employee SET isactive='N' WHERE marluid='" + gone + "'");
        addRow("s-ana-mon", ana, 2, "Monday", "0900", "1700");
        addRow("s-gone-mon", gone, 2, "Monday", "0800", "1200");
        // DayNumber runs from 1 for Sunday to 7 for Saturday, so Friday is 6. The lower-case day
        // name checks that the row still lands on the dialog's Friday line.
        addRow("s-ana-fri", ana, 6, "friday", "1200", "2000");
    }
    void TearDown() override {
        invalidateUserRights();
        StaffTest::TearDown();
    }
    // Returns the key that the save gave the record. The check is an EXPECT because the ASSERT
    // macros of GoogleTest cannot be used in a function that returns a value.
    std::string addEmployee(const wchar_t* first, const wchar_t* last, const wchar_t* department) {
        EmployeeRecord employee;
        employee.FirstName = first;
        employee.LastName = last;
        employee.UserName = first;
        employee.Password = L"pw";
        employee.LocationNumber = L"1";
        employee.DepartmentID = department;
        marlString error;
        EXPECT_EQ(employee.save(error), 1) << narrow(error);
        return narrow(employee.marluid);
    }
    void addRow(const std::string& uid, const std::string& employee, int number, const std::string& day,
                const std::string& start, const std::string& end) {
        execute(
            "INSERT INTO EmployeeSchedule (locationid, marluid, EmployeeID, DayNumber, DayName, StartTime, "
            "EndTime, isactive) VALUES ('1', '" +
            uid + "', '" + employee + "', " + std::to_string(number) + ", '" + day + "', '" + start + "', '" +
            end + "', 'Y')");
    }
    // A failed ASSERT inside the steps returns from the steps alone, so the window is still closed
    // and showModal still comes back. The dialog is captured by reference and has to outlive the
    // loop, while the steps are copied.
    void run(EmployeeScheduleDialog& dialog, std::function<void()> steps) {
        driver.whenIdle([&dialog, steps] {
            steps();
            dialog.closeWindow();
        });
        dialog.showModal(&frame);
    }
    // Gives one text per grid row, its values joined by "|". An employee without a department or
    // hours reads "Bo Adams||". The separator is added once the line has text, so with several
    // columns the first one should be a column that is filled.
    static std::vector<std::string> rows(EmployeeScheduleDialog& dialog,
                                         std::vector<const wchar_t*> columns) {
        std::vector<std::string> out;
        marlGridMemory& grid = dialog.getGrid();
        for (int64_t row = 0; row < grid.sourceGetRowCount(); ++row) {
            std::string line;
            for (const wchar_t* column : columns) {
                marlString value;
                grid.getValueByColumnName(row, column, value);
                line += (line.empty() ? "" : "|") + narrow(value);
            }
            out.push_back(line);
        }
        return out;
    }
    // The index counts from 0 at Sunday, one below the stored DayNumber: 1 is Monday and 6 is
    // Saturday. The press goes to the middle of the item's own rectangle, so it follows the
    // layout.
    static void chooseDay(EmployeeScheduleDialog& dialog, int index) {
        marlButtonSelector& selector = dialog.getWeekdaySelector();
        const marlRect& rect = selector.getItems()[static_cast<size_t>(index)].hitRect;
        MouseEvent press;
        press.setPosition(rect.getX() + rect.getWidth() / 2, rect.getY() + rect.getHeight() / 2);
        selector.mousePressed(press);
    }
    // A time typed into the grid, as the time column's editor reports it.
    static void changeTime(EmployeeScheduleDialog& dialog, int64_t row, const wchar_t* column,
                           const wchar_t* time) {
        marlGridMemory& grid = dialog.getGrid();
        int index = 0;
        // The event names its column by position, so the name is looked up first. An unknown name
        // would leave the index at the column count, which is no column.
        while (index < grid.getColumnCount() && grid.getColumn(index).name != marlString(column))
            ++index;
        marlString before;
        grid.getValueByColumnName(row, column, before);
        // The old text has to be read before this line overwrites it, since the event carries
        // both: the old one as text 1, the new one as text 2.
        grid.setValueAt(row, column, time);
        ChangeEvent event;
        event.setSourceId(grid.getId());
        event.setRow(row);
        event.setColumn(index);
        event.setChangeText1(before);
        event.setChangeText2(time);
        grid.fireDataChangeEvent(event);
    }
    // Reads the table and not the grid. A second row inserted for the same day would appear as an
    // extra entry, which is how the tests tell an update from an insert.
    std::vector<std::string> stored(const std::string& employee) const {
        std::vector<std::string> out;
        for (const auto& row :
             query("SELECT DayNumber, DayName, StartTime, EndTime FROM EmployeeSchedule WHERE "
                   "EmployeeID='" +
                   employee + "' ORDER BY DayNumber, DayName"))
            out.push_back(row[0] + "|" + row[1] + "|" + row[2] + "|" + row[3]);
        return out;
    }
    std::string ana, bo, gone;
};

TEST_F(EmployeeScheduleTest, BothViewsListTheirRows) {
    EmployeeScheduleDialog dialog;
    run(dialog, [&] {
        // Sunday first: nobody has hours; inactive employees are not listed.
        std::vector<std::string> sunday = rows(dialog, {L"EmployeeName", L"Department", L"StartTime"});
        // Sorted because the order of the employees in the grid is not what is checked here.
        std::sort(sunday.begin(), sunday.end());
        EXPECT_EQ(sunday, (std::vector<std::string>{"Ana Zorn|Hair|", "Bo Adams||"}));
        chooseDay(dialog, 1);
        std::vector<std::string> monday = rows(dialog, {L"EmployeeName", L"StartTime", L"EndTime"});
        std::sort(monday.begin(), monday.end());
        EXPECT_EQ(monday, (std::vector<std::string>{"Ana Zorn|0900|1700", "Bo Adams||"}));

        dialog.showEmployee(marlString::fromUtf8(bo));
        EXPECT_EQ(narrow(dialog.getTitleLabel().getText()), "Schedule of Bo Adams");
        // Always the seven days, Sunday first, also without rows.
        EXPECT_EQ(rows(dialog, {L"DayName", L"StartTime"}),
                  (std::vector<std::string>{"Sunday|", "Monday|", "Tuesday|", "Wednesday|", "Thursday|",
                                            "Friday|", "Saturday|"}));
        dialog.showEmployee(marlString::fromUtf8(ana));
        // Index 5 is Friday, stored as day 6.
        EXPECT_EQ(rows(dialog, {L"StartTime"})[5], "1200");
        // The same employee again, or All Employees twice, does not reload.
        const int loads = dialog.getLoadCount();
        // The key in capitals must count as the same employee. The cast to unsigned char is needed
        // because toupper is undefined for negative values.
        std::string upper = ana;
        for (char& c : upper)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        dialog.showEmployee(marlString::fromUtf8(upper));
        EXPECT_EQ(dialog.getLoadCount(), loads);
        dialog.showAllEmployees();
        dialog.showAllEmployees();
        EXPECT_EQ(dialog.getLoadCount(), loads + 1);
        EXPECT_EQ(narrow(dialog.getTitleLabel().getText()), "All Employees");
    });
}

TEST_F(EmployeeScheduleTest, EachChangeIsStoredAtOnceAndARefusalPutsTheCellBack) {
    EmployeeScheduleDialog dialog;
    run(dialog, [&] {
        dialog.showEmployee(marlString::fromUtf8(bo));
        // A first change inserts the row, a second one updates that same row.
        changeTime(dialog, 3, L"StartTime", L"0815");
        // Row 3 is Wednesday, stored as day 4. The end time not yet given is stored empty.
        EXPECT_EQ(stored(bo), (std::vector<std::string>{"4|Wednesday|0815|"}));
        changeTime(dialog, 3, L"EndTime", L"1630");
        EXPECT_EQ(stored(bo), (std::vector<std::string>{"4|Wednesday|0815|1630"}));

        // A refused write shows its box and the grid keeps the stored time.
        execute("CREATE TRIGGER refuse BEFORE UPDATE ON EmployeeSchedule BEGIN SELECT RAISE(ABORT, "
                "'locked'); END");
        // The answer is queued ahead, since the box opens and waits inside the changeTime call.
        driver.answerNextMessageBox(MessageBoxAnswer::Ok);
        changeTime(dialog, 3, L"EndTime", L"2200");
        EXPECT_EQ(rows(dialog, {L"EndTime"})[3], "1630");
        EXPECT_EQ(stored(bo), (std::vector<std::string>{"4|Wednesday|0815|1630"}));
        execute("DROP TRIGGER refuse");

        // The all-employees view saves under the chosen weekday.
        dialog.showAllEmployees();
        chooseDay(dialog, 6);
        const std::vector<std::string> keys = rows(dialog, {L"employeeid"});
        // The grid's order is not assumed: two employees are active, so if the first key is not
        // Ana's, she is in row 1.
        const int64_t anaRow = keys[0] == ana ? 0 : 1;
        changeTime(dialog, anaRow, L"StartTime", L"0700");
    });
    const std::vector<std::wstring> boxes = boxTexts();
    ASSERT_EQ(boxes.size(), 1u);
    // Finding the text at position 0 tests for a prefix, as the database's own message follows it.
    EXPECT_EQ(boxes[0].rfind(L"Error saving the selected employee schedule\n", 0), 0u);
    // Saturday is day 7 and sorts after Ana's Monday and Friday rows, so the new row is the last.
    EXPECT_EQ(stored(ana).back(), "7|Saturday|0700|");
    marlString message;
    // The view holds two rows, so 99 is out of range and must be answered with 0 and a message.
    EXPECT_EQ(dialog.saveScheduleRow(99, message), 0);
    EXPECT_EQ(narrow(message), "Invalid Row Index");
}

TEST_F(EmployeeScheduleTest, TheScreenChecksItsRightWhoeverOpensIt) {
    // The openers have to be registered before findAdminScreen can find them by name.
    registerStaffScreens();
    marlApplication::getInstance().setLoggedInUser(marlString::fromUtf8(bo), L"Bo");
    invalidateUserRights();
    for (const wchar_t* screen : {L"EmployeeDialog", L"EmployeeScheduleDialog"}) {
        // Cleared for each screen, so that the comparison below sees the one box of this screen.
        platform::headless::clearShownPrompts();
        driver.answerNextMessageBox(MessageBoxAnswer::Ok);
        const AdminScreenOpener* open = findAdminScreen(screen);
        ASSERT_NE(open, nullptr);
        (*open)(frame);
        EXPECT_EQ(boxTexts(),
                  (std::vector<std::wstring>{std::wstring(kUnauthorizedTitle) + L"\n" + kUnauthorizedText}));
    }
}

} // namespace
