/*
 * Tests the payroll dialog from its menu actions to the rows in PayrollRecord: adding, editing,
 * deleting and filtering payments. As the entry form is modal inside the modal list, each test
 * queues the steps for the form first and then fires the menu action that opens it. Database
 * triggers stand in for a refused insert or delete, and the answers to the message boxes are
 * queued before the action that raises them. The grid, the table and the recorded box texts are
 * then compared with what was typed.
 */
#include <functional>
#include <string>
#include <vector>

#include "EmployeeRecord.h"
#include "Payroll.h"
#include "SchemaBuilder.h"
#include "StaffFixture.h"
#include "UserRights.h"
#include "Windowing.h"
#include "marlApplication.h"
#include "marlDates.h"

namespace {

using platform::MessageBoxAnswer;

std::string today() {
    marlString date;
    getTodayDate(date);
    return narrow(date);
}

class PayrollTest : public StaffTest {
protected:
    void SetUp() override {
        StaffTest::SetUp();
        ASSERT_EQ(createAllTables(&db()), 1);
        marlApplication::getInstance().setLoggedInUser(L"0", L"TOVIADMIN");
        ana = addEmployee(L"Ana", L"Zorn");
        gone = addEmployee(L"Gil", L"Gone");
    }
    // Returns the key that the save gave the record, which the tests use to choose the employee in
    // the form and to write rows of their own.
    std::string addEmployee(const wchar_t* first, const wchar_t* last) {
        EmployeeRecord employee;
        employee.FirstName = first;
        employee.LastName = last;
        employee.UserName = first;
        employee.Password = L"pw";
        employee.LocationNumber = L"1";
        marlString error;
        EXPECT_EQ(employee.save(error), 1) << narrow(error);
        return narrow(employee.marluid);
    }
    void run(PayrollDialog& dialog, std::function<void(DatedEntryListPanel&)> steps) {
        driver.whenIdle([&dialog, steps] {
            steps(dialog.getPanel());
            dialog.closeWithResultZero();
        });
        dialog.showModal(&frame);
    }
    // The steps have to end by closing the form, with OK or without saving, because pressMenu does
    // not return before that.
    void inNextForm(std::function<void(PayrollEntryDialog&)> steps) {
        driver.whenIdle([this, steps] {
            auto* form = dynamic_cast<PayrollEntryDialog*>(driver.activeWindow());
            ASSERT_NE(form, nullptr);
            steps(*form);
        });
    }
    static void pressMenu(DatedEntryListPanel& panel, int code) {
        ActionEvent event;
        event.setSourceId(panel.getActionMenu().getId());
        event.setCode(code);
        panel.getActionMenu().fireActionEvent(event);
    }
    // Gives every row of the grid as name and amount with "|" between them, empty rows included,
    // so the place of a deduction can be checked as well as its content. An empty slot reads "|".
    static std::vector<std::string> deductions(PayrollEntryDialog& form) {
        std::vector<std::string> rows;
        marlGridMemory& grid = form.getDeductionsGrid();
        for (int64_t row = 0; row < grid.sourceGetRowCount(); ++row) {
            marlString name, amount;
            grid.getValueByColumnName(row, L"DeductionName", name);
            grid.getValueByColumnName(row, L"DeductionAmount", amount);
            rows.push_back(narrow(name) + "|" + narrow(amount));
        }
        return rows;
    }
    std::string ana, gone;
};

TEST_F(PayrollTest, SlotsKeepTheirRowsAndNetPayStaysAsTyped) {
    PayrollDialog dialog;
    run(dialog, [&](DatedEntryListPanel& panel) {
        inNextForm([&](PayrollEntryDialog& form) {
            // A fresh entry: today, nobody, zero amounts, nine empty rows.
            EXPECT_EQ(narrow(form.getPayDate().getDate()), today());
            // -1 means that no employee is chosen, which the OK button below must refuse.
            EXPECT_EQ(form.getEmployeeBox().getSelectedIndex(), -1);
            EXPECT_EQ(narrow(form.getGrossField().getText()), "0.00");
            EXPECT_EQ(deductions(form), std::vector<std::string>(9, "|"));
            // No employee: refused, the form stays.
            driver.answerNextMessageBox(MessageBoxAnswer::Ok);
            driver.click(&form.getOkButton());
            EXPECT_EQ(driver.activeWindow(), &form);
            form.getEmployeeBox().selectItemByKey(marlString::fromUtf8(ana));
            form.getReferenceField().setText(L"CHK 17");
            form.getGrossField().setText(L"1000.00");
            // The net pay does not follow from the other fields. 1000 less 150 and 50.5 would be
            // 799.50, and the 900 typed here is what must be stored.
            form.getNetField().setText(L"900.00");
            marlGridMemory& grid = form.getDeductionsGrid();
            grid.setValueAt(0, L"DeductionName", L"Tax");
            grid.setValueAt(0, L"DeductionAmount", L"150");
            // Row 1 is skipped on purpose: the third row has to be stored as the third deduction
            // and not move up into the second.
            grid.setValueAt(2, L"DeductionName", L"Union");
            grid.setValueAt(2, L"DeductionAmount", L"50.5");
            driver.click(&form.getOkButton());
        });
        pressMenu(panel, DatedEntryListPanel::kAddCode);
        ASSERT_EQ(panel.getGrid().sourceGetRowCount(), 1);
        panel.getGrid().setSelectedRow(0);
        inNextForm([&](PayrollEntryDialog& form) {
            EXPECT_EQ(narrow(form.getReferenceField().getText()), "CHK 17");
            const std::vector<std::string> rows = deductions(form);
            // Typed as 150 and 50.5, the amounts come back from the table with two decimals.
            EXPECT_EQ(rows[0], "Tax|150.00");
            EXPECT_EQ(rows[1], "|");
            EXPECT_EQ(rows[2], "Union|50.50");
            // Closed without saving, so the table read below still holds what the add wrote.
            form.closeWithResultZero();
        });
        pressMenu(panel, DatedEntryListPanel::kEditCode);
    });
    // The unused second slot is stored with an empty name and the amount 0, yet the form showed it
    // as an empty row and not as 0.00.
    EXPECT_EQ(query("SELECT EmployeeID, GrossPay, NetPay, Deduction1Name, Deduction1Amount, Deduction2Name, "
                    "Deduction2Amount, Deduction3Name, Deduction3Amount FROM PayrollRecord"),
              (std::vector<std::vector<std::string>>{
                  {ana, "1000", "900", "Tax", "150", "", "0", "Union", "50.5"}}));
}

TEST_F(PayrollTest, AnInactiveEmployeeStaysAndTheRangeWaitsForFilter) {
    // The first six digits are year and month, so 20260310 becomes 20260301.
    const std::string month = today().substr(0, 6) + "01";
    execute("INSERT INTO PayrollRecord (locationid, marluid, EmployeeID, PaymentDate, GrossPay, NetPay, "
            "isactive) "
            "VALUES ('1', 'old', '" +
            gone + "', '" + month + "', 10, 10, 'Y'), ('1', 'before', '" + ana + "', '20000101', 5, 5, 'Y')");
    // Made inactive after the payment exists, so the form has to show an employee who is no longer
    // active.
    execute("UPDATE Employee SET isactive='N' WHERE marluid='" + gone + "'");
    PayrollDialog dialog;
    run(dialog, [&](DatedEntryListPanel& panel) {
        // The panel opens with the first of the month as its start, which lists the payment of
        // that day and leaves out the one from 2000.
        EXPECT_EQ(panel.getStartDate().toUtf8(), month);
        ASSERT_EQ(panel.getGrid().sourceGetRowCount(), 1);
        panel.getGrid().setSelectedRow(0);
        inNextForm([&](PayrollEntryDialog& form) {
            // The payment keeps its employee, shown by name.
            EXPECT_EQ(narrow(form.getEmployeeBox().getSelectedKey()), gone);
            EXPECT_EQ(narrow(form.getEmployeeBox().getSelectedText()), "Gil Gone");
            form.getNetField().setText(L"12.00");
            driver.click(&form.getOkButton());
        });
        pressMenu(panel, DatedEntryListPanel::kEditCode);
        // The new start takes in the payment of 20000101, but the grid keeps its one row until the
        // filter button is clicked.
        panel.pickStartDate(L"19991231");
        EXPECT_EQ(panel.getGrid().sourceGetRowCount(), 1);
        driver.click(&panel.getFilterButton());
        EXPECT_EQ(panel.getGrid().sourceGetRowCount(), 2);
    });
    // The employee's key must survive the edit, in which the net pay alone was changed. The 12.00
    // typed reads as 12 in the table.
    EXPECT_EQ(queryValue("SELECT EmployeeID || ' ' || NetPay FROM PayrollRecord WHERE marluid='old'"),
              gone + " 12");
}

} // namespace

namespace {

TEST_F(PayrollTest, ARefusedSaveKeepsTheFormAndARefusedDeleteIsShown) {
    execute(
        "CREATE TRIGGER refuse BEFORE INSERT ON PayrollRecord BEGIN SELECT RAISE(ABORT, 'no payroll'); END");
    PayrollDialog dialog;
    run(dialog, [&](DatedEntryListPanel& panel) {
        inNextForm([&](PayrollEntryDialog& form) {
            form.getEmployeeBox().selectItemByKey(marlString::fromUtf8(ana));
            form.getNetField().setText(L"5.00");
            driver.answerNextMessageBox(MessageBoxAnswer::Ok);
            driver.click(&form.getOkButton());
            // Still open with what was typed.
            EXPECT_EQ(driver.activeWindow(), &form);
            EXPECT_EQ(narrow(form.getNetField().getText()), "5.00");
            // The trigger is removed while the form is open, so the second click saves the same
            // input without typing it again.
            execute("DROP TRIGGER refuse");
            driver.click(&form.getOkButton());
        });
        pressMenu(panel, DatedEntryListPanel::kAddCode);
        ASSERT_EQ(panel.getGrid().sourceGetRowCount(), 1);
        // The trigger is made after the payment is stored and refuses its deletion, so the row has
        // to stay in the grid and in the table.
        execute("CREATE TRIGGER keep BEFORE DELETE ON PayrollRecord BEGIN SELECT RAISE(ABORT, 'kept'); END");
        panel.getGrid().setSelectedRow(0);
        // The answers are used in the order they are queued: Yes for the question, then Ok for the
        // error that the refused delete shows.
        driver.answerNextMessageBox(MessageBoxAnswer::Yes);
        driver.answerNextMessageBox(MessageBoxAnswer::Ok);
        pressMenu(panel, DatedEntryListPanel::kDeleteCode);
        EXPECT_EQ(panel.getGrid().sourceGetRowCount(), 1);
    });
    const std::vector<std::wstring> boxes = boxTexts();
    ASSERT_EQ(boxes.size(), 3u);
    // The fixed start is tested as a prefix, and the trigger's own text has to follow somewhere
    // after it.
    EXPECT_EQ(boxes[0].rfind(L"\nError adding entry to the database: ", 0), 0u);
    EXPECT_NE(boxes[0].find(L"no payroll"), std::wstring::npos);
    EXPECT_EQ(boxes[1], L"Confirm Deletion\nAre you sure you want to delete the selected payroll entry?");
    EXPECT_EQ(boxes[2].rfind(L"\nError deleting the selected payroll entry: ", 0), 0u);
    EXPECT_EQ(countRows("PayrollRecord"), 1);
}

} // namespace
