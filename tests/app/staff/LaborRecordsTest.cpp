/*
 * Checks how the length of a shift is worked out from its stored dates and times, and how the
 * clock-in and clock-out dialog adds and edits shifts. A test runs its steps inside the modal loop
 * of the list dialog. Within them it queues further steps for the entry form and then fires the
 * menu action that opens it, so the queue has to be filled before the menu is used. The outcome is
 * read from the ClockInOutRecord table, from the computed length column and from the texts of the
 * message boxes.
 */
#include <functional>
#include <string>
#include <vector>

#include "EmployeeRecord.h"
#include "LaborRecords.h"
#include "SchemaBuilder.h"
#include "StaffFixture.h"
#include "Windowing.h"
#include "marlApplication.h"
#include "marlDates.h"

namespace {

using platform::MessageBoxAnswer;
namespace vk = platform::vk;

// Today as eight digits, year first, the form in which the records store their dates.
std::string today() {
    marlString date;
    getTodayDate(date);
    return narrow(date);
}

TEST(LaborShiftLength, HoursAndMinutesFromTheFourStoredTexts) {
    struct Case {
        const char* inDate;
        const char* inTime;
        const char* outDate;
        const char* outTime;
        const char* shown;
    };
    // A later date adds 24 hours a day: 0800 to 1000 on the next day is 24 + 2 = 26 hours. On one
    // day a clock-out 90 minutes early gives -1 hour and -30 minutes, because the division drops
    // the fraction and the remainder keeps its sign. 30 minutes early gives 0 and -30. A clock-out
    // on an earlier date, or none at all, gives zero for both.
    const std::vector<Case> cases = {
        {"20260310", "0830", "20260310", "1700", "8h-30m"},
        {"20260310", "2200", "20260311", "0600", "8h-0m"},
        {"20261231", "2200", "20270101", "0600", "8h-0m"},
        {"20260310", "0800", "20260311", "1000", "26h-0m"},
        {"20260310", "1000", "20260310", "0930", "0h--30m"},
        {"20260310", "1000", "20260310", "0830", "-1h--30m"},
        {"20260311", "0800", "20260310", "1000", "0h-0m"},
        {"20260310", "0800", "", "", "0h-0m"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(narrow(shiftLengthText(marlString::fromUtf8(c.inDate), marlString::fromUtf8(c.inTime),
                                         marlString::fromUtf8(c.outDate), marlString::fromUtf8(c.outTime))),
                  c.shown)
            << c.inDate << " " << c.inTime << " " << c.outDate << " " << c.outTime;
}

class LaborRecordsTest : public StaffTest {
protected:
    void SetUp() override {
        StaffTest::SetUp();
        ASSERT_EQ(createAllTables(&db()), 1);
        EmployeeRecord employee;
        employee.FirstName = L"Ana";
        employee.LastName = L"Zorn";
        employee.UserName = L"ana";
        employee.Password = L"pw";
        employee.LocationNumber = L"1";
        marlString error;
        ASSERT_EQ(employee.save(error), 1) << narrow(error);
        ana = narrow(employee.marluid);
        // Set after the employee is saved and different from Ana's key, so the tests can tell the
        // user who saves a shift from the employee who worked it.
        marlApplication::getInstance().setLoggedInUser(L"manager-7", L"boss");
    }
    // The dialog is closed here and not by the steps, so the loop ends even when an ASSERT in them
    // returns early.
    void run(ClockInOutDialog& dialog, std::function<void(DatedEntryListPanel&)> steps) {
        driver.whenIdle([&dialog, steps] {
            steps(dialog.getPanel());
            dialog.closeWithResultZero();
        });
        dialog.showModal(&frame);
    }
    // Call this before pressMenu, which returns after the form it opened has closed. The steps
    // have to close the form themselves. The cast gives null when another kind of window is in
    // front, and the steps are then skipped.
    void inNextForm(std::function<void(ClockInOutEntryDialog&)> steps) {
        driver.whenIdle([this, steps] {
            auto* form = dynamic_cast<ClockInOutEntryDialog*>(driver.activeWindow());
            ASSERT_NE(form, nullptr);
            steps(*form);
        });
    }
    // Fires the event a choice in the menu would fire, with the menu's own id as its source,
    // without opening the menu.
    static void pressMenu(DatedEntryListPanel& panel, int code) {
        ActionEvent event;
        event.setSourceId(panel.getActionMenu().getId());
        event.setCode(code);
        panel.getActionMenu().fireActionEvent(event);
    }
    // The record must exist: the first result is taken without a check.
    std::vector<std::string> row(const std::string& uid) const {
        return query(
            "SELECT ClockedInEmployeeID, ClockedOutEmployeeID, ClockInDate, ClockInTime, ClockOutDate, "
            "ClockOutTime FROM ClockInOutRecord WHERE marluid='" +
            uid + "'")[0];
    }
    std::string ana;
};

TEST_F(LaborRecordsTest, AnOpenShiftStaysOpenUnlessItsClockOutIsChanged) {
    const std::string now = today();
    execute(
        "INSERT INTO ClockInOutRecord (locationid, marluid, ClockedInEmployeeID, ClockInDate, ClockInTime, "
        "ClockOutDate, ClockOutTime, isactive) VALUES ('1', 'open', '" +
        ana + "', '" + now + "', '0830', '', '', 'Y')");
    ClockInOutDialog dialog;
    run(dialog, [&](DatedEntryListPanel& panel) {
        ASSERT_EQ(panel.getGrid().sourceGetRowCount(), 1);
        // Without a clock-out the shift counts zero. The column is named in small letters here and
        // as TotalMinutes in the other tests, so both spellings have to work.
        EXPECT_EQ(narrow(dialog.computeColumnValue(0, 0, L"totalminutes")), "0h-0m");
        panel.getGrid().setSelectedRow(0);
        inNextForm([&](ClockInOutEntryDialog& form) { driver.click(&form.getOkButton()); });
        pressMenu(panel, DatedEntryListPanel::kEditCode);
        // Pressing OK leaves the clock-out empty, although the saving user is stored in
        // ClockedOutEmployeeID.
        EXPECT_EQ(row("open"), (std::vector<std::string>{ana, "manager-7", now, "0830", "", ""}));

        // Changing the clock-out time closes the shift (after its clock-in: one before is refused).
        panel.getGrid().setSelectedRow(0);
        inNextForm([&](ClockInOutEntryDialog& form) {
            // Starting at 17:00 keeps the time after the 08:30 clock-in once the Up key has
            // changed it. The click comes first because the key goes to the field that has the
            // focus.
            form.getOutTime().setTime(L"1700");
            driver.click(&form.getOutTime());
            driver.pressKey(vk::Up);
            driver.click(&form.getOkButton());
        });
        pressMenu(panel, DatedEntryListPanel::kEditCode);
        const std::vector<std::string> closed = row("open");
        EXPECT_EQ(closed[4], now);
        // The exact time is not fixed by this test, just that four digits were stored.
        EXPECT_EQ(closed[5].size(), 4u);
    });
}

TEST_F(LaborRecordsTest, AnAddIsStoredAsGivenWithTheSavingUser) {
    ClockInOutDialog dialog;
    run(dialog, [&](DatedEntryListPanel& panel) {
        // No employee: refused, the form stays with its input.
        inNextForm([&](ClockInOutEntryDialog& form) {
            driver.answerNextMessageBox(MessageBoxAnswer::Ok);
            driver.click(&form.getOkButton());
            // The click returns once the box is answered, so the form being in front shows that
            // the refusal left it open. The same form is then completed and saved.
            EXPECT_EQ(driver.activeWindow(), &form);
            form.getEmployeeBox().selectItemByKey(marlString::fromUtf8(ana));
            driver.click(&form.getOkButton());
        });
        pressMenu(panel, DatedEntryListPanel::kAddCode);
        ASSERT_EQ(panel.getGrid().sourceGetRowCount(), 1);
        EXPECT_EQ(narrow(dialog.computeColumnValue(0, 0, L"TotalMinutes")), "0h-0m");
    });
    // A box text is the title, a line break and the message. The leading break means an empty
    // title.
    EXPECT_EQ(boxTexts(), (std::vector<std::wstring>{L"\nPlease select an employee"}));
    const std::string now = today();
    // Fields left alone are stored as the form shows them: today and 00:00 for both ends, hence
    // the length of zero above.
    EXPECT_EQ(
        query("SELECT ClockedInEmployeeID, ClockedOutEmployeeID, ClockInDate, ClockInTime, ClockOutDate, "
              "ClockOutTime FROM ClockInOutRecord"),
        (std::vector<std::vector<std::string>>{{ana, "manager-7", now, "0000", now, "0000"}}));
}

// A clock-out before the clock-in would count negative hours: refused with both times, nothing
// stored, the form keeping what was typed. A night across midnight ends on the next day: 4 hours.
TEST_F(LaborRecordsTest, AClockOutBeforeTheClockInIsRefusedAndANightAcrossMidnightStaysFourHours) {
    ClockInOutDialog dialog;
    run(dialog, [&](DatedEntryListPanel& panel) {
        inNextForm([&](ClockInOutEntryDialog& form) {
            form.getEmployeeBox().selectItemByKey(marlString::fromUtf8(ana));
            form.getInDate().setDate(L"20261223");
            form.getInTime().setTime(L"0900");
            form.getOutDate().setDate(L"20261223");
            form.getOutTime().setTime(L"0800");
            driver.answerNextMessageBox(MessageBoxAnswer::Ok);
            driver.click(&form.getOkButton());
            EXPECT_EQ(driver.activeWindow(), &form);
            EXPECT_EQ(query("SELECT COUNT(*) FROM ClockInOutRecord"),
                      (std::vector<std::vector<std::string>>{{"0"}}));
            EXPECT_EQ(narrow(form.getOutTime().getTime()), "0800");

            // The same form is corrected, now from 22:00 to 02:00 on the next day, two hours on
            // either side of midnight.
            form.getInTime().setTime(L"2200");
            form.getOutDate().setDate(L"20261224");
            form.getOutTime().setTime(L"0200");
            driver.click(&form.getOkButton());
        });
        pressMenu(panel, DatedEntryListPanel::kAddCode);
        // The range is set to hold the December dates, which need not lie in the one the panel
        // opens with. Picking a date does not fill the grid again, so reload has to follow.
        panel.pickStartDate(L"20261201");
        panel.pickEndDate(L"20261231");
        panel.reload();
        ASSERT_EQ(panel.getGrid().sourceGetRowCount(), 1);
        EXPECT_EQ(narrow(dialog.computeColumnValue(0, 0, L"TotalMinutes")), "4h-0m");
    });
    const std::vector<std::wstring> boxes = boxTexts();
    ASSERT_EQ(boxes.size(), 1u);
    // The dates go through the same display function, so the check does not depend on how it
    // writes them.
    EXPECT_EQ(boxes[0], std::wstring(L"\nError adding entry to the database: The clock-out ") +
                            formatDateForDisplay(L"20261223").str() + L" 08:00 is before the clock-in " +
                            formatDateForDisplay(L"20261223").str() + L" 09:00");
    EXPECT_EQ(query("SELECT ClockInDate, ClockInTime, ClockOutDate, ClockOutTime FROM ClockInOutRecord"),
              (std::vector<std::vector<std::string>>{{"20261223", "2200", "20261224", "0200"}}));
}

} // namespace
