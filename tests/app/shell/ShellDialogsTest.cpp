// The small shell dialogs driven as a user would: change password, clock card, loan calculator
// and the export dialog, over a real frame and database.
#include "AdminLoginRecord.h"
#include "App_ChangePassword.h"
#include "App_ClockCardDialog.h"
#include "App_ExportDatabaseDialog.h"
#include "ClockInOutRecord.h"
#include "EmployeeRecord.h"
#include "LoanCalculator.h"
#include "ShellTestFixture.h"
#include "TestWallClock.h"
#include "marlApplication.h"
#include "marlDates.h"
#include "marlFrame.h"
#include "marlGlobalServices.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

using platform::MessageBoxAnswer;

// Each test gets a shown frame to own its dialogs. The two helpers nest: run() queues the steps
// and enters the dialog's loop, and the steps call clickExpectingBox() from inside that loop.
class ShellDialogsTest : public ShellDatabaseTest {
protected:
    void SetUp() override {
        // The base goes first, since it sets up the database, the folders and the application that
        // the frame and the dialogs work on. A fatal failure in SetUp makes gtest skip the test
        // body.
        ShellDatabaseTest::SetUp();
        ASSERT_EQ(frame.showFrame(), 1);
    }
    // Runs the steps inside the dialog's loop; the steps close it or it is closed after them.
    void run(marlDialog& dialog, std::function<void()> steps) {
        // The steps are queued before showModal(), which does not return until the dialog is
        // closed. That wait also keeps the variables captured by reference alive while the steps
        // run.
        driver.whenIdle([&] {
            steps();
            // A failed ASSERT inside the steps returns from the steps alone, so this close is
            // still reached and the modal loop ends instead of hanging the test.
            if (!dialog.isClosed())
                dialog.closeWindow();
        });
        dialog.showModal(&frame);
    }
    // Clicks the button with a box expected; answers the box's text and caption.
    std::pair<std::wstring, std::wstring> clickExpectingBox(marlButton& button,
                                                            MessageBoxAnswer answer = MessageBoxAnswer::Ok) {
        // The answer has to be waiting before the click, because the box opens and is answered
        // while the click is still being handled.
        driver.answerNextMessageBox(answer);
        const size_t before = driver.shownPrompts().size();
        driver.click(&button);
        // Exactly one more prompt shows that the text returned below belongs to this click. With
        // two boxes shown before, the count must be three; a click that showed none would
        // otherwise hand back the text of an older box.
        EXPECT_EQ(driver.shownPrompts().size(), before + 1);
        const auto* box = driver.lastPrompt();
        return box ? std::make_pair(box->text, box->caption) : std::make_pair(std::wstring(), std::wstring());
    }
    marlFrame frame;
};

// The administrator's password is changed first while no AdminLogin row exists, then an
// employee's, whose password is in the employee record. Both parts read the records back from the
// database instead of relying on the box alone.
TEST_F(ShellDialogsTest, ChangePasswordOfTheAdministratorAndOfAnEmployee) {
    addEmployee("ann", "Old1");
    marlApplication::getInstance().setLoggedInUser(L"0", L"TOVIADMIN");
    struct Step {
        std::wstring user, current, fresh, confirm;
        std::wstring text;
        bool closes;
    };
    {
        // No AdminLogin row: the default password is the current one, and the row is made.
        App_ChangePassword dialog;
        // The rows share one open dialog, and each fails on a different check until the last
        // succeeds. Blanks alone count as nothing entered, as " " and "  " show. Case is ignored:
        // "toviadmin" passes as the current password in the third row. In the last row " New9 "
        // and "NEW9" agree once trimmed and compared without case.
        const Step steps[] = {
            {L" ", L"x", L"a", L"a", L"You did not enter a user name.", false},
            {L"TOVIADMIN", L"wrong", L"a", L"a", L"Invalid password. Please re-enter your old password.",
             false},
            {L"TOVIADMIN", L"toviadmin", L"  ", L"", L"You did not enter a new password.", false},
            {L"TOVIADMIN", L"TOVIADMIN", L"New9", L"New8",
             L"The (confirm) password you entered does not match the new password.", false},
            {L"toviadmin", L"TOVIADMIN", L" New9 ", L"NEW9",
             L"Your password has been changed. The new password becomes effective on your next login.", true},
        };
        run(dialog, [&] {
            EXPECT_EQ(dialog.userNameField().getText().str(), L"TOVIADMIN");
            EXPECT_TRUE(dialog.currentPasswordField().hasFocus());
            for (const Step& s : steps) {
                dialog.userNameField().setText(marlString(s.user));
                dialog.currentPasswordField().setText(marlString(s.current));
                dialog.newPasswordField().setText(marlString(s.fresh));
                dialog.confirmationField().setText(marlString(s.confirm));
                EXPECT_EQ(clickExpectingBox(dialog.okButton()).first, s.text);
                // A refusal must leave the dialog open, since the next row types into the same
                // fields. Only the last row expects it closed.
                EXPECT_EQ(dialog.isClosed() != 0, s.closes);
            }
        });
        EXPECT_EQ(dialog.result, 1);
        EXPECT_EQ(driver.lastPrompt()->caption, L"Password change confirmed");
    }
    AdminLoginRecord admin;
    ASSERT_EQ(1, admin.loadActive());
    // What is kept is the new password trimmed but in the case it was typed: " New9 " becomes
    // "New9", not the "NEW9" of the confirmation.
    EXPECT_EQ(admin.Password.str(), L"New9");
    EXPECT_EQ(admin.UserName.str(), L"toviadmin");
    // Four refusals and one success leave a single row, so the change created the missing row
    // once.
    EXPECT_EQ(countRows("AdminLogin"), 1);

    App_ChangePassword dialog;
    run(dialog, [&] {
        // An unknown name is refused without closing the dialog, so the steps can go on to ann in
        // the same dialog.
        dialog.userNameField().setText(L"nobody");
        dialog.currentPasswordField().setText(L"x");
        const auto box = clickExpectingBox(dialog.okButton());
        EXPECT_EQ(box.first, L"Error loading the information of the selected user!");
        EXPECT_EQ(box.second, L"Database Error");
        dialog.userNameField().setText(L"ann");
        // Stored as "Old1" and typed as "old1": the employee's current password is compared
        // without case too. The confirmation below also differs from the new password in case
        // alone.
        dialog.currentPasswordField().setText(L"old1");
        dialog.newPasswordField().setText(L"Fresh2");
        dialog.confirmationField().setText(L"fresh2");
        clickExpectingBox(dialog.okButton());
    });
    EmployeeRecord ann;
    ASSERT_EQ(1, ann.loadByUserName(L"ann"));
    EXPECT_EQ(ann.Password.str(), L"Fresh2");
}

// Every press uses a new dialog, so the state that carries from one row to the next is what the
// database holds. The order of the rows therefore matters.
TEST_F(ShellDialogsTest, ClockInOutInOut) {
    const std::string ann = addEmployee("ann", "Pass1");
    struct Step {
        int mode;
        std::wstring user, password;
        std::wstring text, caption;
        bool closes;
    };
    // Mode 1 clocks in and mode 0 clocks out. The first four rows are refused with the dialog left
    // open and no shift recorded. The fifth opens a shift, the sixth finds it open, the seventh
    // ends it and the eighth finds it ended. The last two rows make a second shift on the same
    // day.
    const Step steps[] = {
        {1, L"", L"", L"Please select/enter your user name", L"Error", false},
        {1, L"ToviAdmin", L"TOVIADMIN", L"The TOVIADMIN user cannot clock in or out", L"", false},
        {1, L"ann", L"wrong", L"Invalid password", L"User/Password mismatch", false},
        {0, L"ann", L"Pass1", L"This user is not clocked in.", L"Cannot clock out user", false},
        {1, L"ann", L"pass1", L"You are now clocked-in", L"Successful", true},
        {1, L"ann", L"Pass1", L"This user has already clocked in", L"", true},
        {0, L"ann", L"Pass1", L"You are now clocked-out", L"Successful", true},
        {0, L"ann", L"Pass1", L"This user is not currently clocked in", L"", true},
        {1, L"ann", L"Pass1", L"You are now clocked-in", L"Successful", true},
        // The second shift of the day is found open, though the first is complete.
        {0, L"ann", L"Pass1", L"You are now clocked-out", L"Successful", true},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(narrow(marlString(s.text)));
        EXPECT_EQ(countRows("ClockInOutRecord") >= 0, true);
        App_ClockCardDialog dialog(s.mode);
        bool closed = false;
        run(dialog, [&] {
            dialog.userNameField().setText(marlString(s.user));
            dialog.passwordField().setText(marlString(s.password));
            const auto box = clickExpectingBox(dialog.actionButton());
            EXPECT_EQ(box.first, s.text);
            EXPECT_EQ(box.second, s.caption);
            // This is read inside the steps because run() closes a dialog that is still open;
            // after it returns, every dialog would look closed.
            closed = dialog.isClosed() != 0;
        });
        EXPECT_EQ(closed, s.closes);
    }
    marlString today;
    getTodayDate(today);
    // The times depend on when the test runs, so their length is compared instead of their value:
    // four characters each, as in "0640".
    const auto rows = query("SELECT ClockInDate, ClockOutDate, length(ClockInTime), length(ClockOutTime), "
                            "ClockedInEmployeeID FROM ClockInOutRecord ORDER BY NativeID");
    // Ten presses leave two rows, one for each successful clock-in. The repeated clock-in and the
    // refused clock-outs add none.
    ASSERT_EQ(rows.size(), 2u);
    for (const auto& row : rows)
        EXPECT_EQ(row, (std::vector<std::string>{narrow(today), narrow(today), "4", "4", ann}));
}

// The test sets the wall clock itself, so it can step across midnight and check exact dates and
// times whenever it is run.
TEST_F(ShellDialogsTest, ANightShiftClocksOutAfterMidnight) {
    addEmployee("ann", "Pass1");
    TestWallClock clock;
    // Opens a dialog in the given mode, signs in as ann, presses the button and returns the text
    // of the box.
    const auto press = [&](int mode) {
        App_ClockCardDialog dialog(mode);
        std::wstring text;
        run(dialog, [&] {
            dialog.userNameField().setText(L"ann");
            dialog.passwordField().setText(L"Pass1");
            text = clickExpectingBox(dialog.actionButton()).first;
        });
        return text;
    };
    struct Step {
        int day, hour, minute, mode;
        const wchar_t* text;
    };
    // The shift begun on the 14th at 22:10 is still open at 00:05 on the 15th, so a second
    // clock-in is refused, and the clock-out at 06:40 completes that same row. One minute later
    // there is nothing left to close. The shift begun on the 16th is two dates old by the 18th at
    // 01:00, although only 26 hours have passed.
    const Step steps[] = {
        {14, 22, 10, 1, L"You are now clocked-in"},
        {15, 0, 5, 1, L"This user has already clocked in"}, // still on the shift begun yesterday
        {15, 6, 40, 0, L"You are now clocked-out"},
        {15, 6, 41, 0, L"This user is not clocked in."},
        // A clock-in left open two days ago is no night shift: it is not closed today.
        {16, 23, 0, 1, L"You are now clocked-in"},
        {18, 1, 0, 0, L"This user is not clocked in."},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.hour);
        // The clock is moved before the press, because the dialog takes its date and time while
        // handling it.
        clock.setLocal(2026, 3, s.day, s.hour, s.minute);
        EXPECT_EQ(press(s.mode), s.text);
    }
    // COALESCE turns the missing clock-out of the second shift into empty text, so the open row
    // can be compared like the finished one.
    EXPECT_EQ(query("SELECT ClockInDate, ClockInTime, COALESCE(ClockOutDate, ''), COALESCE(ClockOutTime, '') "
                    "FROM ClockInOutRecord ORDER BY NativeID"),
              (std::vector<std::vector<std::string>>{{"20260314", "2210", "20260315", "0640"},
                                                     {"20260316", "2300", "", ""}}));
}

TEST_F(ShellDialogsTest, LoanCalculator) {
    struct Case {
        std::wstring amount, payments, rate, shown, warning;
    };
    // With no interest 1200 over 12 payments is 100.00. A rate of 12 is yearly, so 1 percent a
    // month: 1000 * 0.01 / (1 - 1.01^-12) = 88.85. A count of "2.9" is cut to 2 and an empty rate
    // counts as zero, giving 1000 / 2 = 500.00. Over five billion payments the principal share
    // vanishes and the monthly interest remains, 1000 * 0.01 = 10.00.
    const Case cases[] = {
        {L"1200", L"12", L"0", L"100.00", L""},
        {L"1000", L"12", L"12", L"88.85", L""},
        {L"1000", L"2.9", L"", L"500.00", L""},
        {L"0", L"12", L"5", L"", L"Please enter a loan amount greater than zero"},
        {L"abc", L"12", L"5", L"", L"Loan Amount must be a number"},
        {L"100", L"12", L"5%", L"", L"Interest Rate must be a number"},
        {L"100", L"", L"5", L"", L"Please enter a number of payments greater than zero"},
        // Counts far beyond 32 bits neither hang nor overflow to nothing.
        {L"1000", L"5000000000", L"12", L"10.00", L""},
    };
    LoanCalculator dialog;
    run(dialog, [&] {
        // The payment is output only, so its field cannot be typed into.
        EXPECT_EQ(dialog.paymentField().isEnabled(), 0);
        for (const Case& c : cases) {
            SCOPED_TRACE(narrow(marlString(c.amount + L"/" + c.payments)));
            // The same dialog serves all rows. Without this reset, the 500.00 of the third row
            // could still stand in the field when the fourth is refused, where an empty result is
            // expected.
            dialog.paymentField().setText(marlString());
            dialog.amountField().setText(marlString(c.amount));
            dialog.paymentsField().setText(marlString(c.payments));
            dialog.rateField().setText(marlString(c.rate));
            if (!c.warning.empty())
                EXPECT_EQ(clickExpectingBox(dialog.calculateButton()).first, c.warning);
            else
                driver.click(&dialog.calculateButton());
            EXPECT_EQ(dialog.paymentField().getText().str(), c.shown);
        }
        driver.click(&dialog.closeButton());
        EXPECT_TRUE(dialog.isClosed());
    });
    double payment = 0;
    // 1.01 raised to 2147483647 is far beyond the range of a double, yet the payment must still
    // settle at the monthly interest of 10.
    computeLoanPayment(1000, 12, 2147483647, payment);
    EXPECT_NEAR(payment, 10.0, 1e-9);
    computeLoanPayment(1000, 12, 20000, payment);
    EXPECT_TRUE(std::isfinite(payment));
}

// The first dialog checks the values offered for MariaDB. The second goes through the SQL Server
// refusals one field at a time, then the refusal of the export itself.
TEST_F(ShellDialogsTest, ExportDialogRefusalsAndDefaults) {
    {
        App_ExportDatabaseDialog dialog(kExportMariaDb);
        run(dialog, [&] {
            marlString title;
            dialog.getTitle(title);
            EXPECT_EQ(title.str(), L"MariaDB Connection Parameters...");
            EXPECT_EQ(dialog.hostNameField().getText().str(), L"localhost");
            EXPECT_EQ(dialog.portField().getText().str(), L"3306");
            EXPECT_EQ(dialog.userNameField().getText().str(), L"root");
            // MariaDB takes no provider, so the field is both hidden and disabled.
            EXPECT_FALSE(dialog.providerField().isVisible());
            EXPECT_EQ(dialog.providerField().isEnabled(), 0);
        });
    }
    App_ExportDatabaseDialog dialog(kExportSqlServer);
    run(dialog, [&] {
        EXPECT_EQ(dialog.providerField().getText().str(), L"SQLOLEDB");
        EXPECT_EQ(dialog.hostNameField().getText().str(), L"(local)");
        // The lookup by caption gives a general window, while clickExpectingBox() needs a button.
        // If the cast fails the steps end here and run() closes the dialog.
        marlButton* ok = dynamic_cast<marlButton*>(driver.findByCaption(L"OK"));
        ASSERT_NE(ok, nullptr);
        struct Step {
            const wchar_t* provider;
            const wchar_t* host;
            const wchar_t* database;
            const wchar_t* user;
            std::wstring text;
        };
        // Each row leaves out one value that the row after it supplies. The password field is
        // never filled, so the last row, complete in all else, stops there.
        const Step steps[] = {
            {L" ", L"h", L"d", L"u", L"Please enter the provider name!"},
            {L"SQLOLEDB", L"", L"d", L"u", L"Please enter the server name!"},
            {L"SQLOLEDB", L"h", L" ", L"u", L"Please enter the destination database name!"},
            {L"SQLOLEDB", L"h", L"d", L"", L"Please enter your username!"},
            {L"SQLOLEDB", L"h", L"d", L"sa", L"Please enter your password!"},
        };
        for (const Step& s : steps) {
            dialog.providerField().setText(s.provider);
            dialog.hostNameField().setText(s.host);
            dialog.databaseNameField().setText(s.database);
            dialog.userNameField().setText(s.user);
            const auto box = clickExpectingBox(*ok);
            EXPECT_EQ(box.first, s.text);
            EXPECT_EQ(box.second, L"Error");
            EXPECT_FALSE(dialog.isClosed());
        }
        // Windows authentication needs neither name nor password; this program writes no SQL Server
        // database, so the dialog says so and stays with its status hidden.
        driver.click(&dialog.windowsAuthenticationBox());
        EXPECT_EQ(dialog.userNameField().isEnabled(), 0);
        EXPECT_EQ(dialog.passwordField().isEnabled(), 0);
        const auto refused = clickExpectingBox(*ok);
        EXPECT_EQ(refused.first,
                  L"This program cannot export the database to SQL Server. \"Export to Sqlite\" "
                  L"writes a whole copy of the database to a file.");
        EXPECT_EQ(refused.second, L"Export Failed");
        EXPECT_FALSE(dialog.isClosed());
        EXPECT_FALSE(dialog.statusLabel().isVisible());
        // The server h and database d are still those of the last row. With Windows authentication
        // on, the text carries the integrated security setting and no user name or password.
        EXPECT_EQ(narrow(exportConnectionText(dialog.target(), true)),
                  "Provider=SQLOLEDB;Data Source=h;Initial Catalog=d;Integrated Security=SSPI;");
        driver.click(driver.findByCaption(L"Cancel"));
        EXPECT_TRUE(dialog.isClosed());
    });
    // Cancel leaves the result at 0, where a completed dialog such as the password change reports
    // 1.
    EXPECT_EQ(dialog.result, 0);
}

} // namespace
