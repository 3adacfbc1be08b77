/*
 * Drives the time-off list and its entry form through real clicks and compares the grid, the
 * message boxes and the EmployeeTimeOff table with what is expected. Both dialogs are modal, so a
 * test queues its steps with the driver first and then makes the call that opens the window; the
 * steps run inside that call and have to close the window for it to return. Answers to message
 * boxes are queued ahead in the same way. The fixture creates the tables and two employees before
 * each test, and dates are counted from today because the list's default range is too.
 */
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "DrawingContext.h"
#include "EmployeeRecord.h"
#include "EmployeeTimeOffRecord.h"
#include "SchemaBuilder.h"
#include "StaffFixture.h"
#include "TimeOff.h"
#include "UserRights.h"
#include "Windowing.h"
#include "marlApplication.h"
#include "marlDates.h"

namespace {

using platform::MessageBoxAnswer;

// The sign picks the call, so both helpers receive a count of zero or more: shifted(-170)
// subtracts 170 days, and shifted(0) adds none and gives today.
std::string shifted(int days) {
    marlString date;
    getTodayDate(date);
    if (days >= 0)
        addDaysToDate(date, days);
    else
        subtractDaysFromDate(date, -days);
    return narrow(date);
}

class TimeOffTest : public StaffTest {
protected:
    // The tables must exist before the employees are saved. The ids that come back are kept in ana
    // and bo, since absences refer to an employee by id.
    void SetUp() override {
        StaffTest::SetUp();
        ASSERT_EQ(createAllTables(&db()), 1);
        marlApplication::getInstance().setLoggedInUser(L"0", L"TOVIADMIN");
        ana = addEmployee(L"Ana", L"Zorn");
        bo = addEmployee(L"Bo", L"Adams");
    }
    std::string addEmployee(const wchar_t* first, const wchar_t* last) {
        EmployeeRecord employee;
        employee.FirstName = first;
        employee.LastName = last;
        employee.UserName = first;
        employee.Password = L"pw";
        employee.LocationNumber = L"1";
        marlString error;
        // EXPECT rather than ASSERT, because an ASSERT can only be used in a function that returns
        // void.
        EXPECT_EQ(employee.save(error), 1) << narrow(error);
        return narrow(employee.marluid);
    }
    // Writes the row directly, past the entry form and its checks. It has 2 days and is not taken,
    // which is the "2" the edit test later finds in the form.
    void addAbsence(const std::string& uid, const std::string& employee, const std::string& start,
                    const std::string& end) {
        execute("INSERT INTO EmployeeTimeOff (locationid, marluid, EmployeeID, StartDate, ReturnDate, "
                "VacationDays, "
                "IsTaken, isactive) VALUES ('1', '" +
                uid + "', '" + employee + "', '" + start + "', '" + end + "', 2, 'N', 'Y')");
    }
    // The steps are queued before showModal, which does not return until the dialog closes. A
    // failed ASSERT inside the steps leaves just that lambda, so closeWindow still runs and the
    // test cannot hang in the modal loop.
    void run(App_TimeoffDialog& dialog, std::function<void()> steps) {
        driver.whenIdle([&dialog, steps] {
            steps();
            dialog.closeWindow();
        });
        dialog.showModal(&frame);
    }
    // Call this before the click that opens the form. If another window is active by then, the
    // cast gives null and the ASSERT ends the callback before the steps touch it.
    void inNextForm(std::function<void(App_TimeoffEntryDialog&)> steps) {
        driver.whenIdle([this, steps] {
            auto* form = dynamic_cast<App_TimeoffEntryDialog*>(driver.activeWindow());
            ASSERT_NE(form, nullptr);
            steps(*form);
        });
    }
    // The ids are sorted so that a comparison does not depend on the order in which the grid shows
    // its rows.
    static std::vector<std::string> listed(App_TimeoffDialog& dialog) {
        std::vector<std::string> values;
        marlGridDatabase& grid = dialog.getPanel().getGrid();
        for (int64_t row = 0; row < grid.sourceGetRowCount(); ++row) {
            marlString value;
            grid.getValueByColumnName(row, L"marluid", value);
            values.push_back(narrow(value));
        }
        std::sort(values.begin(), values.end());
        return values;
    }
    std::string ana, bo;
};

TEST_F(TimeOffTest, TheListFiltersOnTheStartDayAndTheEmployee) {
    // The default range runs from 180 days ago to 180 days ahead and is compared with the start
    // date alone. "starts-before" is left out although it ends inside the range, and "ends-after"
    // is listed although it ends 20 days past it.
    addAbsence("in-range", ana, shifted(-170), shifted(-160));
    addAbsence("starts-before", ana, shifted(-185), shifted(-100));
    addAbsence("ends-after", bo, shifted(175), shifted(200));
    addAbsence("too-late", bo, shifted(185), shifted(190));
    App_TimeoffDialog dialog;
    run(dialog, [&] {
        TimeoffListPanel& panel = dialog.getPanel();
        EXPECT_EQ(panel.getStartDate(), marlString::fromUtf8(shifted(-180)));
        EXPECT_EQ(panel.getEndDate(), marlString::fromUtf8(shifted(180)));
        EXPECT_EQ(listed(dialog), (std::vector<std::string>{"ends-after", "in-range"}));
        EXPECT_EQ(narrow(panel.getTitleText()), "Vacations/Time-off");
        // The two-line caption reads as two words.
        std::vector<std::string> drawn;
        // The listener writes into the local vector, so it has to be removed before the vector
        // goes out of scope.
        platform::DrawingContext::setDrawnLineListener(
            [&drawn](const platform::DrawingContext::DrawnLine& line) { drawn.push_back(line.text); });
        dialog.repaint();
        driver.pump();
        platform::DrawingContext::setDrawnLineListener(nullptr);
        EXPECT_NE(std::find(drawn.begin(), drawn.end(), "Already"), drawn.end());
        EXPECT_NE(std::find(drawn.begin(), drawn.end(), "Taken"), drawn.end());
        // A picked date waits for Filter.
        panel.pickStartDate(marlString::fromUtf8(shifted(-190)));
        EXPECT_EQ(listed(dialog).size(), 2u);
        // The start of the range is now 190 days back, which lets in the absence that began 185
        // days ago.
        driver.click(&panel.getFilterButton());
        EXPECT_EQ(listed(dialog), (std::vector<std::string>{"ends-after", "in-range", "starts-before"}));
        // Choosing an employee reloads at once, without the Filter button. Bo's other absence
        // stays out because it starts 185 days ahead.
        ASSERT_EQ(panel.filterEmployee(marlString::fromUtf8(bo)), 1);
        EXPECT_EQ(narrow(panel.getEmployeeLabel().getText()), "Bo Adams");
        EXPECT_EQ(listed(dialog), (std::vector<std::string>{"ends-after"}));
    });
}

// Every row but the last breaks a single rule, so the box that appears can be put down to that
// rule. "3xy" shows that a leading number is not enough, and equal dates show that the return must
// be strictly later.
TEST_F(TimeOffTest, TheFormChecksInItsOrderAndARefusedSaveKeepsItOpen) {
    struct Check {
        const char* employee;
        const char* start;
        const char* ret;
        const wchar_t* days;
        const wchar_t* box; // empty: saved
    };
    // Held in named strings because the table keeps bare pointers into them; a temporary would be
    // gone before the rows are read.
    const std::string today = shifted(0);
    const std::string later = shifted(3);
    const std::vector<Check> checks = {
        {"", today.c_str(), later.c_str(), L"2", L"Employee not selected"},
        {"ana", "", later.c_str(), L"2", L"Start date is not set"},
        {"ana", today.c_str(), "", L"2", L"Return date is not set"},
        {"ana", today.c_str(), today.c_str(), L"2", L"Return date must be later than the Start date"},
        {"ana", today.c_str(), later.c_str(), L"0", L"Number of Days is not set"},
        {"ana", today.c_str(), later.c_str(), L"-1", L"Number of Days cannot be negative"},
        {"ana", today.c_str(), later.c_str(), L"abc", L"Number of Days must be a number"},
        {"ana", today.c_str(), later.c_str(), L"3xy", L"Number of Days must be a number"},
        {"ana", today.c_str(), later.c_str(), L"3", L""},
    };
    App_TimeoffDialog dialog;
    run(dialog, [&] {
        for (const Check& c : checks) {
            SCOPED_TRACE(narrow(marlString(c.box)));
            // Without this the boxes of earlier rows would still be in boxTexts() and the
            // comparison with a single box would fail.
            platform::headless::clearShownPrompts();
            inNextForm([&](App_TimeoffEntryDialog& form) {
                // "ana" is a marker here, not the employee's id. An empty value in the table means
                // that the field is not touched.
                if (std::string(c.employee) == "ana")
                    form.pickEmployee(marlString::fromUtf8(ana), L"Ana Zorn");
                if (*c.start)
                    form.pickDate(marlString::fromUtf8(c.start));
                if (*c.ret)
                    form.pickReturnDate(marlString::fromUtf8(c.ret));
                form.getDaysField().setText(c.days);
                form.getTakenBox().setChecked(1);
                form.getNoteArea().setText(L"line one\nline two");
                // The answer has to be waiting before the click, since the box opens and blocks
                // inside it.
                if (*c.box)
                    driver.answerNextMessageBox(MessageBoxAnswer::Ok);
                driver.click(&form.getOkButton());
                if (*c.box) {
                    // Still open with its input.
                    EXPECT_EQ(driver.activeWindow(), &form);
                    // The box has no caption, so the text begins with the line break that
                    // boxTexts() puts between the two.
                    EXPECT_EQ(boxTexts(), (std::vector<std::wstring>{std::wstring(L"\n") + c.box}));
                    // A refused save leaves the form open, and the click on Add would not return
                    // until it is closed. A saved form closes by itself.
                    form.closeWithResultZero();
                }
            });
            // Opens the form, in which the steps queued above run.
            driver.click(&dialog.getAddButton());
        }
    });
    // A single row proves that the eight refused saves wrote nothing. IsTaken is "Y" from the
    // ticked box, and the note keeps its line break.
    EXPECT_EQ(
        query("SELECT EmployeeID, StartDate, ReturnDate, VacationDays, IsTaken, Note FROM EmployeeTimeOff"),
        (std::vector<std::vector<std::string>>{{ana, today, later, "3", "Y", "line one\nline two"}}));
}

TEST_F(TimeOffTest, EditAndDeleteWithTheirMessages) {
    addAbsence("t1", ana, shifted(1), shifted(4));
    App_TimeoffDialog dialog;
    run(dialog, [&] {
        TimeoffListPanel& panel = dialog.getPanel();
        // Kept so that the default range can be restored after the list has been emptied.
        const marlString start = panel.getStartDate();
        panel.pickStartDate(L"29991231"); // an empty list: nothing selected
        panel.reload();
        driver.answerNextMessageBox(MessageBoxAnswer::Ok);
        driver.click(&dialog.getEditButton());
        panel.pickStartDate(start);
        panel.reload();
        // The reload brings the row back but the test selects it itself, as Edit works on the
        // selected row.
        panel.getGrid().setSelectedRow(0);
        inNextForm([&](App_TimeoffEntryDialog& form) {
            EXPECT_EQ(narrow(form.getEmployeeField().getText()), "Ana Zorn");
            EXPECT_EQ(narrow(form.getDaysField().getText()), "2");
            form.getDaysField().setText(L"5");
            driver.click(&form.getOkButton());
        });
        driver.click(&dialog.getEditButton());
        EXPECT_EQ(queryValue("SELECT VacationDays FROM EmployeeTimeOff WHERE marluid='t1'"), "5");

        // A refused delete is shown and the row stays.
        execute(
            "CREATE TRIGGER refuse BEFORE DELETE ON EmployeeTimeOff BEGIN SELECT RAISE(ABORT, 'kept'); END");
        // The trigger makes SQLite abort the DELETE, so two boxes follow: the confirmation,
        // answered Yes, and the error, answered Ok. The answers are used in the order they are
        // queued.
        panel.getGrid().setSelectedRow(0);
        driver.answerNextMessageBox(MessageBoxAnswer::Yes);
        driver.answerNextMessageBox(MessageBoxAnswer::Ok);
        driver.click(&dialog.getDeleteButton());
        EXPECT_EQ(countRows("EmployeeTimeOff"), 1);
        execute("DROP TRIGGER refuse");
        // With the trigger gone the same steps delete the row, and just the confirmation is shown.
        panel.getGrid().setSelectedRow(0);
        driver.answerNextMessageBox(MessageBoxAnswer::Yes);
        driver.click(&dialog.getDeleteButton());
        EXPECT_EQ(countRows("EmployeeTimeOff"), 0);
    });
    const std::vector<std::wstring> boxes = boxTexts();
    // Guards the three indexes below. The second deletion adds one more confirmation, which is not
    // compared.
    ASSERT_GE(boxes.size(), 3u);
    EXPECT_EQ(boxes[0], L"\nPlease select the record you wish to modify");
    EXPECT_EQ(boxes[1], L"Confirm Deletion\nAre you sure you want to delete the selected record?");
    // rfind from position 0 matches at the start or not at all, so this tests a prefix and leaves
    // the rest of the message open.
    EXPECT_EQ(boxes[2].rfind(L"\nError deleting the selected record", 0), 0u);
}

} // namespace
