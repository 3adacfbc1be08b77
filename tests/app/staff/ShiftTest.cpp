/*
 * Drives the dialogs that start and close a cashier's shift through simulated clicks and keys,
 * then compares their labels, the message boxes shown and the CashierShift rows with worked
 * numbers. A test plants its rows with SQL, queues its steps and opens the dialog, whose modal
 * loop runs those steps. Answers to message boxes and to the password prompt are queued before the
 * click that brings them up. The fixture supplies two employees, of whom the first is logged in,
 * and location '1', which ties the planted rows together. Where a field index meets a column name,
 * the index counts from 0 and the column from 1, so countFields[11] belongs to
 * InDenomination12Count.
 */
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "App_CloseCashierShiftDialog.h"
#include "App_StartCashierShiftDialog.h"
#include "CashierShiftRecord.h"
#include "EmployeeRecord.h"
#include "NumberRuleCases.h"
#include "PdfReading.h"
#include "SchemaBuilder.h"
#include "ShiftTakings.h"
#include "ShiftTotals.h"
#include "StaffFixture.h"
#include "TestWallClock.h"
#include "Windowing.h"
#include "marlApplication.h"
#include "marlLog.h"
#include "marlPrinterRecordManager.h"
#include "marlTextDialogs.h"

namespace {

using platform::MessageBoxAnswer;
namespace vk = platform::vk;

class ShiftTest : public StaffTest {
protected:
    void SetUp() override {
        StaffTest::SetUp();
        // A fatal failure here makes the framework skip the test body, so no test runs on a
        // half-built schema.
        ASSERT_EQ(createAllTables(&db()), 1);
        // The second employee gives the planted takings another person's id to carry, so that sums
        // which ignore the employee would show.
        cashier = addEmployee(L"Cara", L"Cash", L"cara", L"pw-cara");
        other = addEmployee(L"Otto", L"Other", L"otto", L"pw-otto");
        // The shop's own methods instead of the new database's cash.
        execute("DELETE FROM PaymentMethod");
        execute("INSERT INTO PaymentMethod (marluid, locationid, Name, PaymentType) VALUES "
                "('pm1', '1', 'Cash', 'Cash'), ('pm2', '1', 'Visa', 'CreditCard'), ('pm3', '1', 'Check', "
                "'Check')");
        // The dialogs take the user from here, which is why login() supplies a password and no
        // user name. The name cara also turns up in the text of the box about a missing shift.
        marlApplication::getInstance().setLoggedInUser(marlString::fromUtf8(cashier), L"cara");
    }
    // Saves an employee and returns the marluid the record holds after the save. The check is an
    // EXPECT because a fatal assertion cannot be used in a function that returns a value.
    std::string addEmployee(const wchar_t* first, const wchar_t* last, const wchar_t* user,
                            const wchar_t* pw) {
        EmployeeRecord e;
        e.FirstName = first;
        e.LastName = last;
        e.UserName = user;
        e.Password = pw;
        e.LocationNumber = L"1";
        marlString error;
        EXPECT_EQ(e.save(error), 1) << error.toUtf8();
        return e.marluid.toUtf8();
    }
    // Adds a shift of the same cashier that was already closed at 12:00, an hour before the 13:00
    // start the other rows are built around, and then the takings themselves. Code that picked up
    // this row as the open shift would go wrong in the tests that use it.
    void plantTakings() {
        execute("INSERT INTO CashierShift (marluid, locationid, EmployeeID, InDateTime, OutDateTime, "
                "IsCheckedOut) "
                "VALUES ('morning', '1', '" +
                cashier + "', '20260310080000000', '20260310120000000', 'Y')");
        for (const std::string& sql : shiftTakingsStatements(cashier, other))
            execute(sql);
    }
    // Inserts an open shift directly, without the start dialog. The counts argument is a piece of
    // SQL with two quoted values, for denominations 12 and 11 in that order, so the default means
    // 4 x 100.00 and 0 x 50.00. The denominations are stored with trailing spaces on purpose, as
    // the labels show them.
    void openShift(const std::string& start, const std::string& counts = "'4', '0'") {
        execute("INSERT INTO CashierShift (marluid, locationid, EmployeeID, InDateTime, IsCheckedOut, "
                "InDenomination12, InDenomination11, InDenomination12Count, InDenomination11Count, "
                "InAdditionalAmount) VALUES ('open', '1', '" +
                cashier + "', '" + start + "', 'N', '100.00      ', '50.00      ', " + counts + ", 0)");
    }
    // Queues the answer to the password prompt, so it has to come before the click on the Login
    // button: that click does not return until the prompt is gone. The lambda keeps the pointer
    // and not the text, which is fine for the literals passed here but not for a temporary string.
    void login(const wchar_t* password) {
        driver.whenIdle([this, password] {
            auto* ask = dynamic_cast<marlGetStringDialog*>(driver.activeWindow());
            ASSERT_NE(ask, nullptr);
            EXPECT_EQ(ask->field.isPasswordMode(), 1);
            ask->field.setText(password);
            driver.click(&ask->getOkButton());
        });
    }
    // Replaces a field's content by keys alone, so the field's own key handling takes part, unlike
    // with setText. Ten Backspaces from the end clear at most ten characters; a longer content
    // would leave its beginning in front of the new text.
    void type(marlMaskedField& field, const std::wstring& text) {
        driver.click(&field);
        driver.pressKey(vk::End);
        for (int i = 0; i < 10; ++i)
            driver.pressKey(vk::Back);
        driver.typeText(text);
    }
    // Queues the steps first, because showModal returns only once the dialog is closed. The steps
    // must therefore end with the dialog closed, and what they capture by reference stays alive
    // while they run.
    template <typename Dialog> void run(Dialog& dialog, std::function<void()> steps) {
        driver.whenIdle(std::move(steps));
        dialog.showModal(&frame);
    }
    static std::wstring text(marlLabel& label) { return label.getText().str(); }

    std::string cashier, other;
};

TEST_F(ShiftTest, TheTotalsCountTheShiftFromItsMomentAtThisLocation) {
    plantTakings();
    expectShiftTotals(cashier);
    // The voids work on the rows planted above, so they come after the first check, which needs
    // the takings still unvoided.
    for (const std::string& sql : voidedTakingsStatements(cashier))
        execute(sql);
    expectVoidedShiftTotals(cashier, other);
    const marlString start = marlString::fromUtf8(kShiftStart);
    // An upper bound far in the future, the last millisecond of the year 2200, in the 17-digit
    // form of the stored times.
    const marlString end = L"22001231235959999";
    // Values are bound, never part of the text.
    const ShiftTotalsQuery query =
        buildShiftTotalsQuery(ShiftTotalsKind::Expenses, start, end, L"o'brien", L"x' OR '1'='1");
    // The search is for the part after the quote, so it would also find a name pasted in with its
    // quote doubled. In the same way '1' would be found inside ''1''.
    EXPECT_EQ(query.sql.str().find(L"brien"), std::wstring::npos);
    EXPECT_EQ(query.sql.str().find(L"'1'"), std::wstring::npos);
    // An expense names two employees, and the query filters on both columns, each through a
    // placeholder.
    EXPECT_NE(query.sql.str().find(L"PaidToID=?"), std::wstring::npos);
    EXPECT_NE(query.sql.str().find(L"PaidByID=?"), std::wstring::npos);
}

// Round 0 creates the shift and round 1 finds it again and changes it. The single row checked at
// the end proves that the second save updates the open shift instead of adding another.
TEST_F(ShiftTest, StartingAskThePasswordThenSavesOneOpenShift) {
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        // The boxes are checked by position below, so those of the previous round must not be in
        // the list.
        platform::headless::clearShownPrompts();
        App_StartCashierShiftDialog dialog;
        run(dialog, [&] {
            EXPECT_EQ(dialog.getSaveButton().isEnabled(), 0);
            EXPECT_EQ(dialog.getPrintButton().isEnabled(), 0);
            EXPECT_EQ(dialog.getCounts().countFields[0].isEnabled(), 0);
            // A refused password leaves the dialog open and locked, and the same button can be
            // used again. Both the password and the answer to the refusal are queued, since the
            // click runs through both windows.
            login(L"wrong");
            driver.answerNextMessageBox(MessageBoxAnswer::Ok);
            driver.click(&dialog.getLoginButton());
            EXPECT_EQ(dialog.getSaveButton().isEnabled(), 0);
            login(L"pw-cara");
            driver.click(&dialog.getLoginButton());
            EXPECT_EQ(dialog.getSaveButton().isEnabled(), 1);
            ShiftCountGrid& counts = dialog.getCounts();
            // The comparison includes the trailing spaces of the label.
            EXPECT_EQ(text(counts.denominationLabels[11]), L"100.00      ");
            EXPECT_EQ(text(counts.denominationLabels[9]), L"20.00      "); // stored "20.0"
            if (round == 0) {
                EXPECT_EQ(text(dialog.getShiftStartedLabel()), L"");
                // Amounts follow the count at once: 2 x 100.00 gives 200.00 and 7 x 0.01 gives
                // 0.07.
                type(counts.countFields[11], L"2");
                type(counts.countFields[0], L"7");
                type(counts.otherField, L"3");
                EXPECT_EQ(text(counts.amountLabels[11]), L"200.00");
                EXPECT_EQ(text(counts.amountLabels[0]), L"0.07");
            } else {
                // The count saved in round 0 is loaded by the login, and the label now tells when
                // the shift began.
                EXPECT_EQ(counts.countFields[11].getValue().str(), L"2");
                EXPECT_NE(text(dialog.getShiftStartedLabel()).find(L"Shift started on: "),
                          std::wstring::npos);
                // This edit is what makes both ways of cancelling ask. Answering No must bring the
                // user back to the open dialog.
                type(counts.countFields[11], L"3");
                // Escape is Cancel, which asks first once edited.
                driver.answerNextMessageBox(MessageBoxAnswer::No);
                driver.pressKey(vk::Escape);
                EXPECT_FALSE(dialog.isClosed());
                driver.answerNextMessageBox(MessageBoxAnswer::No);
                driver.click(&dialog.getCancelButton()); // edited: asks first
                EXPECT_FALSE(dialog.isClosed());
            }
            // Answers the receipt question that follows a successful save in both rounds.
            driver.answerNextMessageBox(MessageBoxAnswer::No);
            if (round == 0) {
                driver.click(&dialog.getSaveButton());
            } else {
                // Return in a count presses Save.
                driver.click(&counts.countFields[11]);
                driver.pressKey(vk::Return);
            }
        });
        EXPECT_TRUE(dialog.isClosed());
        std::vector<std::wstring> boxes = boxTexts();
        EXPECT_EQ(boxes.front(), L"Invalid Credentials\nInvalid username and/or password");
        EXPECT_EQ(boxes.back(), L"Print Report?\nWould you like to print a receipt");
        // Round 1 shows four boxes: the refused password, the two cancel questions from Escape and
        // the button, and the receipt question last.
        if (round == 1) {
            EXPECT_EQ(boxes[1], L"Confirm Cancel\nAre you sure you wish to cancel?");
            EXPECT_EQ(boxes[2], L"Confirm Cancel\nAre you sure you wish to cancel?");
        }
    }
    const auto rows =
        query("SELECT EmployeeID, IsCheckedOut, length(InDateTime), InDenomination12, "
              "InDenomination12Count, InDenomination1Count, InAdditionalAmount FROM CashierShift");
    ASSERT_EQ(rows.size(), 1u);
    // The 3 notes of round 1 replaced the 2 of round 0, while the 7 cents and the other amount of
    // 3 were loaded and saved again untouched.
    EXPECT_EQ(rows[0], (std::vector<std::string>{cashier, "N", "17", "100.00      ", "3", "7", "3"}));
}

// Logging in fills the fields but does not count as an edit, so Cancel asks nothing. It also
// writes nothing: the row comes into being with Save.
TEST_F(ShiftTest, CancelWithoutEditsClosesAtOnce) {
    App_StartCashierShiftDialog dialog;
    run(dialog, [&] {
        login(L"pw-cara");
        driver.click(&dialog.getLoginButton());
        driver.click(&dialog.getCancelButton());
    });
    EXPECT_TRUE(dialog.isClosed());
    EXPECT_TRUE(boxTexts().empty());
    EXPECT_EQ(countRows("CashierShift"), 0);
}

// Follows the sum from opening cash to the stored row. The drawer should hold 100.00 + 20.00 cash
// + 80.00 non-cash - 5.00 refunds - 3.00 paid out = 192.00.
TEST_F(ShiftTest, ClosingSetsWhatTheDrawerShouldHoldAgainstWhatItHolds) {
    plantTakings();
    openShift(kShiftStart, "'1', '0'"); // 100.00 in notes
    App_CloseCashierShiftDialog dialog;
    run(dialog, [&] {
        EXPECT_EQ(dialog.getCloseShiftButton().isEnabled(), 0);
        login(L"pw-cara");
        driver.click(&dialog.getLoginButton());
        EXPECT_EQ(dialog.getCloseShiftButton().isEnabled(), 1);
        // The opening count stays locked after the login; it is shown here, not recounted.
        EXPECT_EQ(dialog.getOpening().countFields[11].isEnabled(), 0);
        using D = App_CloseCashierShiftDialog;
        auto value = [&](int item) { return text(dialog.getSummaryValue(item)); };
        EXPECT_EQ(value(D::kStartingTotal), L"100.00");
        EXPECT_EQ(value(D::kCashPayments), L"20.00");
        EXPECT_EQ(value(D::kNonCashPayments), L"80.00");
        EXPECT_EQ(value(D::kCreditCardPayments), L"0.00");
        EXPECT_EQ(value(D::kRefunds), L"5.00");
        EXPECT_EQ(value(D::kPaidouts), L"3.00");
        EXPECT_EQ(value(D::kShouldHave), L"192.00");
        // Counting the drawer: cash 112 (the card and check slips are counted below).
        type(dialog.getClosing().countFields[11], L"1");
        type(dialog.getClosing().otherField, L"12");
        // So far 1 x 100.00 + 12 = 112.00 is counted against 192.00, so 80.00 is missing and the
        // caption changes from its neutral text.
        EXPECT_EQ(text(dialog.getSummaryCaption(D::kShortOver)), L"Short:");
        marlColor red;
        dialog.getSummaryCaption(D::kShortOver).getTextColor(red);
        // Packs the three parts into one number to compare them at once; 255 * 65536 is full red
        // with no green or blue.
        EXPECT_EQ(red.getRed() * 65536 + red.getGreen() * 256 + red.getBlue(), 255 * 65536);
        // The slips fill the gap: 112 + 30 + 50 = 192. At exactly zero the caption goes back to
        // the neutral text.
        type(dialog.getCreditCardsField(), L"30");
        type(dialog.getChecksField(), L"50");
        EXPECT_EQ(value(D::kHave), L"192.00");
        EXPECT_EQ(value(D::kShortOver), L"0.00");
        EXPECT_EQ(text(dialog.getSummaryCaption(D::kShortOver)), L"Over/Short:");
        // Five more makes 197.00 against 192.00, which is over by 5.00.
        type(dialog.getNonCashField(), L"5");
        EXPECT_EQ(text(dialog.getSummaryCaption(D::kShortOver)), L"Over:");
        EXPECT_EQ(value(D::kShortOver), L"5.00");
        driver.click(&dialog.getNote());
        driver.typeText(L"slip for table 4");
        // Closing asks for confirmation. No leaves the dialog and its entries as they are, so the
        // second click can still store them.
        driver.answerNextMessageBox(MessageBoxAnswer::No);
        driver.click(&dialog.getCloseShiftButton());
        EXPECT_FALSE(dialog.isClosed());
        driver.answerNextMessageBox(MessageBoxAnswer::Yes);
        driver.click(&dialog.getCloseShiftButton());
    });
    EXPECT_TRUE(dialog.isClosed());
    // The row takes both what was counted (1, 12, 30, 50, 5) and the sums shown at that time (20,
    // 80, 5, 3), so later changes to the takings do not alter the closed shift.
    EXPECT_EQ(query("SELECT IsCheckedOut, length(OutDateTime), OutDenomination12Count, OutAmountOther, "
                    "OutAmountCreditCards, OutAmountChecks, OutAmountNonCash, OutCashPayments, "
                    "OutOtherNonCashPayments, OutCashRefunds, OutCashPaidouts, OutNote, InDenomination12 "
                    "FROM CashierShift WHERE marluid='open'"),
              (std::vector<std::vector<std::string>>{{"Y", "17", "1", "12", "30", "50", "5", "20", "80", "5",
                                                      "3", "slip for table 4", "100.00"}}));

    // A closed shift is never loaded again.
    platform::headless::clearShownPrompts();
    // Both shifts of this cashier are closed by now, so the login finds none to load and the Close
    // button stays disabled.
    App_CloseCashierShiftDialog again;
    run(again, [&] {
        login(L"pw-cara");
        driver.answerNextMessageBox(MessageBoxAnswer::Ok);
        driver.click(&again.getLoginButton());
        EXPECT_EQ(again.getCloseShiftButton().isEnabled(), 0);
        driver.click(&again.getCancelButton());
    });
    // The texts are title, line break, message; a leading line break means the box had no title.
    EXPECT_EQ(boxTexts(), std::vector<std::wstring>{L"\nThere is currently no shift started for user cara"});
}

// A pasted text gets past the keys of a count or amount field; its save refuses it, naming the field.
TEST_F(ShiftTest, ACountOrAnAmountThatIsNotANumberIsRefusedAndNothingIsStored) {
    platform::headless::clearShownPrompts();
    App_StartCashierShiftDialog start;
    run(start, [&] {
        login(L"pw-cara");
        driver.click(&start.getLoginButton());
        // setText puts the text in without a key press, as a paste would.
        start.getCounts().countFields[3].setText(L"2x");
        driver.answerNextMessageBox(MessageBoxAnswer::Ok);
        driver.click(&start.getSaveButton());
        EXPECT_FALSE(start.isClosed());
        // Closes without the question that Cancel asks after an edit; the check below allows for
        // one box only.
        start.closeWindow();
    });
    EXPECT_EQ(boxTexts(), std::vector<std::wstring>{L"\nCount must be a number"});
    EXPECT_EQ(countRows("CashierShift"), 0);

    // The close dialog needs an open shift to load, and the refused start above stored none.
    openShift(kShiftStart);
    using D = App_CloseCashierShiftDialog;
    // The field is given as a function of the dialog because each case builds its own dialog, so
    // no field exists yet when the table is filled.
    const struct {
        std::function<marlMaskedField&(D&)> field;
        const wchar_t* text;
        const wchar_t* box;
    } cases[] = {
        {[](D& d) -> marlMaskedField& { return d.getClosing().countFields[0]; }, L"1.5",
         L"\nCount must be a whole number"},
        {[](D& d) -> marlMaskedField& { return d.getClosing().otherField; }, L"1.2.3",
         L"\nOther Denominations Total must be a number"},
        {[](D& d) -> marlMaskedField& { return d.getCreditCardsField(); }, L"30$",
         L"\nCredit Cards Total must be a number"},
        {[](D& d) -> marlMaskedField& { return d.getChecksField(); }, L"-5",
         L"\nChecks Total cannot be negative"},
        {[](D& d) -> marlMaskedField& { return d.getNonCashField(); }, L"five",
         L"\nOther Non-Cash Total must be a number"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(marlString(c.box).toUtf8());
        platform::headless::clearShownPrompts();
        D dialog;
        run(dialog, [&] {
            login(L"pw-cara");
            driver.click(&dialog.getLoginButton());
            c.field(dialog).setText(c.text);
            driver.answerNextMessageBox(MessageBoxAnswer::Ok);
            driver.click(&dialog.getCloseShiftButton());
            EXPECT_FALSE(dialog.isClosed());
            dialog.closeWindow();
        });
        // The refusal is the only box, so the entries are checked before the question whether to
        // close.
        EXPECT_EQ(boxTexts(), std::vector<std::wstring>{c.box});
        EXPECT_EQ(query("SELECT IsCheckedOut FROM CashierShift"),
                  (std::vector<std::vector<std::string>>{{"N"}}));
    }
}

// A count typed key by key: each key goes in and the reader refuses at save what is not a count.
TEST_F(ShiftTest, ACountIsTypedAsItIsAndReadByTheOneRule) {
    // Gives the number of shifts and the highest stored count as one text, such as 0| for an empty
    // table and 1|7 after a good save. Without IFNULL the NULL of an empty table would turn the
    // whole text into NULL.
    const std::string shifts =
        "SELECT COUNT(*) || '|' || IFNULL(MAX(InDenomination4Count), '') FROM CashierShift";
    for (const NumberRuleCase& c : numberRuleCases(L"Count", L"2147483647", L"2147483648", L"7")) {
        SCOPED_TRACE(narrow(marlString(c.typed.c_str())));
        platform::headless::clearShownPrompts();
        // Read anew for each case, because an accepted case leaves its shift behind for those that
        // follow.
        const std::string before = queryValue(shifts);
        App_StartCashierShiftDialog start;
        run(start, [&] {
            login(L"pw-cara");
            driver.click(&start.getLoginButton());
            type(start.getCounts().countFields[3], c.typed);
            // The refusal's box, or the question of a receipt.
            driver.answerNextMessageBox(c.box.empty() ? MessageBoxAnswer::No : MessageBoxAnswer::Ok);
            driver.click(&start.getSaveButton());
            // A refused save leaves the dialog open, and run() would not return until it is
            // closed.
            if (!start.isClosed())
                start.closeWindow();
        });
        if (c.box.empty()) {
            // An accepted case must end in a count of 7 however it was typed. The number of rows
            // stays at 1, since later cases load the same open shift.
            EXPECT_EQ(queryValue(shifts), "1|7");
            continue;
        }
        EXPECT_EQ(boxTexts(), std::vector<std::wstring>{L"\n" + c.box});
        EXPECT_EQ(queryValue(shifts), before);
    }
}

// A shift begun before midnight closes after it with the takings of both days.
TEST_F(ShiftTest, AShiftBegunBeforeMidnightClosesAfterItWithBothDaysTakings) {
    TestWallClock clock;
    // The clock is set before the dialog is opened, so the shift starts at 22:00 on the 14th.
    clock.setLocal(2026, 3, 14, 22, 0);
    App_StartCashierShiftDialog start;
    run(start, [&] {
        login(L"pw-cara");
        driver.click(&start.getLoginButton());
        type(start.getCounts().countFields[11], L"1");
        driver.answerNextMessageBox(MessageBoxAnswer::No);
        driver.click(&start.getSaveButton());
    });
    // The 7 was paid at 21:00, before the shift, and must be left out. The 10 at 23:30 and the 5
    // at 00:30 lie on either side of midnight and both count, so 15.00 is expected; a sum by
    // calendar day would miss one of them.
    for (const char* row :
         {"('n1', '20260314', 7, '20260314210000000')", "('n2', '20260314', 10, '20260314233000000')",
          "('n3', '20260315', 5, '20260315003000000')"})
        execute("INSERT INTO OrderPayment (marluid, PaymentDate, PaymentAmount, updatedatetime) VALUES " +
                std::string(row));
    // Fills in the columns the three payments share. Without the method, location and employee
    // they would not be this cashier's cash.
    execute("UPDATE OrderPayment SET PaymentMethodName='Cash', locationid='1', EmployeeID='" + cashier + "'");

    clock.setLocal(2026, 3, 15, 1, 0);
    App_CloseCashierShiftDialog close;
    run(close, [&] {
        login(L"pw-cara");
        driver.click(&close.getLoginButton());
        ASSERT_EQ(close.getCloseShiftButton().isEnabled(), 1);
        EXPECT_EQ(text(close.getSummaryValue(App_CloseCashierShiftDialog::kCashPayments)), L"15.00");
        type(close.getClosing().countFields[11], L"1");
        driver.answerNextMessageBox(MessageBoxAnswer::Yes);
        driver.click(&close.getCloseShiftButton());
    });
    EXPECT_TRUE(close.isClosed());
    // EntryDate is the day of closing, not the day the shift began. The times are cut to the
    // minute, so seconds play no part.
    EXPECT_EQ(
        query("SELECT IsCheckedOut, EntryDate, substr(InDateTime, 1, 12), substr(OutDateTime, 1, 12), "
              "OutCashPayments FROM CashierShift"),
        (std::vector<std::vector<std::string>>{{"Y", "20260315", "202603142200", "202603150100", "15"}}));
}

TEST_F(ShiftTest, ARefusedCloseKeepsTheShiftOpen) {
    openShift(kShiftStart);
    // Makes the database refuse every update of a shift while still allowing it to be read, so the
    // failure comes at the save and not at the login.
    execute(
        "CREATE TRIGGER frozen BEFORE UPDATE ON CashierShift BEGIN SELECT RAISE(ABORT, 'shift frozen'); END");
    App_CloseCashierShiftDialog dialog;
    run(dialog, [&] {
        login(L"pw-cara");
        driver.click(&dialog.getLoginButton());
        // Three boxes come in this order: the question whether to close, the database's own
        // message and the dialog's general one.
        driver.answerNextMessageBox(MessageBoxAnswer::Yes);
        driver.answerNextMessageBox(MessageBoxAnswer::Ok);
        driver.answerNextMessageBox(MessageBoxAnswer::Ok);
        driver.click(&dialog.getCloseShiftButton());
        EXPECT_FALSE(dialog.isClosed());
        driver.click(&dialog.getCancelButton());
    });
    const std::vector<std::wstring> boxes = boxTexts();
    // Fatal, because the entries are read by index below.
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_NE(boxes[1].find(L"shift frozen"), std::wstring::npos);
    EXPECT_EQ(boxes[2], L"Database Error\nError saving the information");
    EXPECT_EQ(queryValue("SELECT IsCheckedOut FROM CashierShift"), "N");
}

TEST_F(ShiftTest, AFailedSumIsShownAndTheShiftCannotClose) {
    openShift(kShiftStart);
    // With the table gone one of the sums fails at login. The Close button must then stay
    // disabled, or a shift could be stored with totals that were never worked out.
    execute("DROP TABLE Expense");
    App_CloseCashierShiftDialog dialog;
    run(dialog, [&] {
        login(L"pw-cara");
        driver.answerNextMessageBox(MessageBoxAnswer::Ok);
        driver.click(&dialog.getLoginButton());
        EXPECT_EQ(dialog.getCloseShiftButton().isEnabled(), 0);
        driver.click(&dialog.getCancelButton());
    });
    ASSERT_EQ(boxTexts().size(), 1u);
    // rfind with position 0 matches only at the very start, so this tests for a prefix.
    EXPECT_EQ(boxTexts()[0].rfind(L"\n", 0), 0u); // empty title
    EXPECT_EQ(queryValue("SELECT IsCheckedOut FROM CashierShift"), "N");
}

// The currency's denominations change while a shift is open. The opening side goes on using those
// stored with the shift, and the closing side takes the new ones.
TEST_F(ShiftTest, TheOpeningSideKeepsTheDenominationsItWasCountedIn) {
    openShift(kShiftStart, "'4', '2'"); // 4 x 100.00 and 2 x 50.00 as stored
    execute("INSERT INTO CurrencyDenominations (marluid, locationid, Denomination11, Denomination12) VALUES "
            "('d', '1', '20.00', '500.00')");
    App_CloseCashierShiftDialog dialog;
    run(dialog, [&] {
        login(L"pw-cara");
        driver.click(&dialog.getLoginButton());
        EXPECT_EQ(text(dialog.getOpening().denominationLabels[11]), L"100.00      ");
        EXPECT_EQ(text(dialog.getClosing().denominationLabels[11]), L"500.00      ");
        // 4 x 100.00 + 2 x 50.00 = 500.00. With the new denominations the same counts would give 4
        // x 500.00 + 2 x 20.00 = 2040.00.
        EXPECT_EQ(text(dialog.getSummaryValue(App_CloseCashierShiftDialog::kStartingTotal)), L"500.00");
        driver.answerNextMessageBox(MessageBoxAnswer::Yes);
        driver.click(&dialog.getCloseShiftButton());
    });
    // The record layer reads texts trimmed; the opening denominations stay what they were.
    EXPECT_EQ(query("SELECT trim(InDenomination12), trim(InDenomination11), OutDenomination12, "
                    "InDenomination12Count FROM CashierShift"),
              (std::vector<std::vector<std::string>>{{"100.00", "50.00", "500.00      ", "4"}}));
}

TEST_F(ShiftTest, TheReceiptPrintsWhatTheScreenShows) {
    // The path serves as the printer's name, so the receipt ends up in a file whose text can be
    // read back.
    const std::string pdf = m_home.path("start.pdf");
    marlPrinterRecord station;
    station.printerName = marlString::fromUtf8(pdf);
    station.isActive = 1;
    station.printerType = marlPrinterRecord::kStationPrinter;
    station.fontName = L"Arial";
    station.fontSize = 10;
    marlPrinterRecordManager manager;
    ASSERT_EQ(manager.savePrinters({station}), 1);
    // One note is stored and two are typed below, which tells a receipt made from the screen apart
    // from one made from the row.
    openShift(kShiftStart, "'1', '0'");
    App_StartCashierShiftDialog dialog;
    run(dialog, [&] {
        login(L"pw-cara");
        driver.click(&dialog.getLoginButton());
        type(dialog.getCounts().countFields[11], L"2"); // not saved, but shown
        type(dialog.getCounts().countFields[0], L"3");
        type(dialog.getCounts().otherField, L"4");
        driver.click(&dialog.getPrintButton());
        // Printing does not save, so the edits are still open and Cancel asks before it drops
        // them.
        driver.answerNextMessageBox(MessageBoxAnswer::Yes);
        driver.click(&dialog.getCancelButton());
    });
    // Runs of spaces become one, so the checks do not depend on the width of the columns.
    const std::string printed = std::regex_replace(pdfreading::text(pdf), std::regex(" +"), " ");
    EXPECT_NE(printed.find("Shift Start Date/Time: 03/10/2026-13:00:00"), std::string::npos) << printed;
    EXPECT_NE(printed.find("STARTING CASH"), std::string::npos);
    // A line holds denomination, count and amount. A denomination that was not counted has no
    // count, only 0.00, as with 0.05 below.
    EXPECT_NE(printed.find(" 100.00 2 200.00"), std::string::npos) << printed;
    EXPECT_NE(printed.find(" 0.01 3 0.03"), std::string::npos) << printed;
    EXPECT_NE(printed.find(" 0.05 0.00"), std::string::npos) << printed;
    EXPECT_NE(printed.find("Other Amount 4.00"), std::string::npos);
    // 2 x 100.00 + 3 x 0.01 + 4.00 = 204.03.
    EXPECT_NE(printed.find("Total: 204.03"), std::string::npos) << printed;
    EXPECT_EQ(queryValue("SELECT InDenomination12Count FROM CashierShift"), "1");
}

} // namespace
