// The refund screens on a real SQLite file and the headless screen: a table of steps (add by one
// user, edit by another moving the customer, walk-in, delete) against the stored rows, who is
// credited with each refund and the customers' balances; the form's checks and its size.
#include "EmployeePermissionsRecord.h"
#include "RefundScreens.h"
#include "ReportsStartup.h"
#include "SchemaBuilder.h"
#include "ShellSlots.h"
#include "ShellStartupSteps.h"
#include "StaffFixture.h"
#include "UserRights.h"
#include "Windowing.h"
#include "marlApplication.h"
#include "marlDates.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using platform::MessageBoxAnswer;
namespace vk = platform::vk;

// Each test starts from two customers with a zero balance, three payment methods, user ea logged
// in and open shifts for ea and eb. The screens are modal, so a test queues its steps with
// driver.whenIdle first and then calls showModal, which comes back once a step has closed the
// window.
class RefundsTest : public StaffTest {
protected:
    void SetUp() override {
        StaffTest::SetUp();
        // A fatal failure here makes googletest skip the test body, so no test runs on a
        // half-built schema.
        ASSERT_EQ(createAllTables(&db()), 1);
        execute("INSERT INTO Customer(marluid, locationid, isactive, Name, Balance) "
                "VALUES('c1','1','Y','Ann',0)");
        execute("INSERT INTO Customer(marluid, locationid, isactive, Name, Balance) "
                "VALUES('c2','1','Y','Bob',0)");
        // The shop's own methods instead of the new database's cash.
        execute("DELETE FROM PaymentMethod");
        // The name differs from the type on purpose of the checks below: methods are selected by
        // the key Check, and Check is also what the Refund row stores, never "cheque book".
        execute("INSERT INTO PaymentMethod(marluid, locationid, isactive, Name, PaymentType) "
                "VALUES('m1','1','Y','cheque book','Check')");
        execute("INSERT INTO PaymentMethod(marluid, locationid, isactive, Name, PaymentType) "
                "VALUES('m2','1','Y','Till','Cash')");
        // This method is there to be left out: the add step expects two entries in the form's list
        // although the table holds three.
        execute("INSERT INTO PaymentMethod(marluid, locationid, isactive, Name, PaymentType) "
                "VALUES('m3','1','Y','Card','CreditCard')");
        // Tests that don't log in themselves run as ea, which is where the last test's EmployeeID
        // comes from.
        logIn("ea");
        // The cashiers' shifts are open: the refunds they issue land there.
        startShiftOf(L"ea");
        startShiftOf(L"eb");
    }
    // The id serves as both arguments. The rights are invalidated along with the change of user,
    // so that the next check is not answered from the previous user's rights.
    void logIn(const char* id) {
        marlApplication::getInstance().setLoggedInUser(marlString::fromUtf8(id), marlString::fromUtf8(id));
        invalidateUserRights();
    }
    // Replaces the field's content through real key presses: the caret goes to the end and twelve
    // backspaces clear what is there. A longer text would keep its first characters, so raise the
    // count before using longer amounts.
    void typeAmount(marlMaskedField& field, const std::wstring& amount) {
        driver.click(&field);
        driver.pressKey(vk::End);
        for (int i = 0; i < 12; ++i)
            driver.pressKey(vk::Back);
        driver.typeText(amount);
    }
    // Fires the menu's own event with the given command code instead of clicking an entry. For add
    // and edit, queue inNextForm before this call, because the steps must already be waiting when
    // the form opens.
    static void press(DatedEntryListPanel& panel, int code) {
        ActionEvent event;
        event.setSourceId(panel.getActionMenu().getId());
        event.setCode(code);
        panel.getActionMenu().fireActionEvent(event);
    }
    // Runs the form step inside the next form the panel opens.
    void inNextForm(std::function<void(App_RefundEntryDialog&)> steps) {
        // The steps are captured by copy, since they run after this function has returned. If the
        // active window is not the refund form, the cast gives null and the assertion leaves the
        // lambda before the steps can touch it.
        driver.whenIdle([this, steps] {
            auto* form = dynamic_cast<App_RefundEntryDialog*>(driver.activeWindow());
            ASSERT_NE(form, nullptr);
            steps(*form);
        });
    }
    // Finds a row by its note, as row numbers shift when refunds are added or deleted. The first
    // match wins, so notes have to be unique within a test; -1 means that no row has the note.
    static int rowOf(DatedEntryListPanel& panel, const wchar_t* note) {
        for (int64_t row = 0; row < panel.getGrid().sourceGetRowCount(); ++row) {
            marlString value;
            panel.getGrid().getValueByColumnName(row, L"Note", value);
            if (value.str() == note)
                return static_cast<int>(row);
        }
        return -1;
    }
    // Sorting by note keeps the expected rows independent of the order of insertion: "one" comes
    // before "walk". Amounts are compared as text, so 5 is expected as "5" and not "5.00".
    std::vector<std::vector<std::string>> refunds() const {
        return query(
            "SELECT CustomerID, EmployeeID, PaymentType, RefundAmount, Note FROM Refund ORDER BY Note");
    }
    std::vector<std::vector<std::string>> balances() const {
        return query("SELECT marluid, Balance FROM Customer ORDER BY marluid");
    }
};

// The steps share one database and each builds on the rows the one before it left, so they can't
// be reordered or run alone. A refund raises its customer's balance by the amount: 0.01 for c1,
// then the edit takes that back and gives c2 4, and the delete brings c2 to 0 again.
TEST_F(RefundsTest, StepsKeepWhoEnteredTheRefundAndMoveOnlyRealCustomersBalances) {
    using Rows = std::vector<std::vector<std::string>>;
    // The user is logged in before the act runs inside the open dialog. Both row lists are the
    // whole expected table afterwards, not just the changes, so a step that should change nothing
    // repeats the previous lists.
    struct Step {
        const char* label;
        const char* user;
        std::function<void(DatedEntryListPanel&)> act;
        Rows refunds;
        Rows balances;
    };
    auto add = [this](const wchar_t* customer, const wchar_t* method, const wchar_t* amount,
                      const wchar_t* note) {
        // The step runs long after add has returned, so everything is captured by value. The
        // copied pointers stay valid because the arguments are string literals.
        return [=, this](DatedEntryListPanel& panel) {
            inNextForm([=, this](App_RefundEntryDialog& form) {
                // Only cash and check methods, by name.
                EXPECT_EQ(form.getMethodList().getItemCount(), 2);
                form.pickCustomer(customer);
                form.getMethodList().selectItemByKey(method);
                typeAmount(form.getAmountField(), amount);
                driver.click(&form.getNoteField());
                driver.typeText(note);
                driver.click(&form.getOkButton());
            });
            press(panel, DatedEntryListPanel::kAddCode);
        };
    };
    const std::vector<Step> steps = {
        {"add by A, a cent is an amount",
         "ea",
         add(L"c1", L"Check", L"0.01", L"one"),
         {{"c1", "ea", "Check", "0.01", "one"}},
         {{"c1", "0.01"}, {"c2", "0"}}},
        {"walk-in: no balance moves",
         "ea",
         add(L"99999999", L"Cash", L"5", L"walk"),
         {{"c1", "ea", "Check", "0.01", "one"}, {"99999999", "ea", "Cash", "5", "walk"}},
         {{"c1", "0.01"}, {"c2", "0"}}},
        {"edit by B to another customer: the amount moves, the cashier stays",
         "eb",
         [this](DatedEntryListPanel& panel) {
             // The dialog is a new one in each step, so the row has to be looked up and selected
             // again before the edit command.
             panel.getGrid().setSelectedRow(rowOf(panel, L"one"));
             inNextForm([this](App_RefundEntryDialog& form) {
                 // The form has to show the stored customer's name before anything is changed. The
                 // method is left alone afterwards, and the row is expected to keep Check as well
                 // as employee ea, although eb is the one saving.
                 EXPECT_EQ(form.getCustomerField().getText().str(), L"Ann");
                 form.pickCustomer(L"c2");
                 typeAmount(form.getAmountField(), L"4");
                 driver.click(&form.getOkButton());
             });
             press(panel, DatedEntryListPanel::kEditCode);
         },
         {{"c2", "ea", "Check", "4", "one"}, {"99999999", "ea", "Cash", "5", "walk"}},
         {{"c1", "0"}, {"c2", "4"}}},
        {"the walk-in refund shows as such",
         "eb",
         [this](DatedEntryListPanel& panel) {
             panel.getGrid().setSelectedRow(rowOf(panel, L"walk"));
             inNextForm([this](App_RefundEntryDialog& form) {
                 // No Customer row has the id 99999999, so this text can't come from the table the
                 // way Ann's name does.
                 EXPECT_EQ(form.getCustomerField().getText().str(), L"Walk-in Customer");
                 // Cancelling must leave both tables as they were, which the repeated expected
                 // rows check.
                 driver.click(&form.getCancelButton());
             });
             press(panel, DatedEntryListPanel::kEditCode);
         },
         {{"c2", "ea", "Check", "4", "one"}, {"99999999", "ea", "Cash", "5", "walk"}},
         {{"c1", "0"}, {"c2", "4"}}},
        {"delete gives the balance back",
         "eb",
         [this](DatedEntryListPanel& panel) {
             panel.getGrid().setSelectedRow(rowOf(panel, L"one"));
             // The answer is queued first because the confirmation box comes up while the delete
             // command is being handled.
             driver.answerNextMessageBox(MessageBoxAnswer::Yes);
             press(panel, DatedEntryListPanel::kDeleteCode);
         },
         {{"99999999", "ea", "Cash", "5", "walk"}},
         {{"c1", "0"}, {"c2", "0"}}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.label);
        logIn(step.user);
        // Created after the login and anew for each step, so the list shows what the previous step
        // stored and nothing is carried over in the window.
        App_RefundsDialog dialog;
        driver.whenIdle([&] {
            step.act(dialog.getPanel());
            // Ends showModal below; the tables are compared only after that, when the step's work
            // is done.
            dialog.closeWindow();
        });
        dialog.showModal(&frame);
        EXPECT_EQ(refunds(), step.refunds);
        EXPECT_EQ(balances(), step.balances);
    }
}

TEST_F(RefundsTest, TheFormStartsTodayChecksInOrderAndIs500By250) {
    // The last two arguments switch the optional rows on; both are on here.
    App_RefundEntryDialog form{marlString(), 1, 1};
    marlString today;
    getTodayDate(today);
    EXPECT_EQ(form.dateValue, today);
    // Both optional rows: 500 by 250; one: 225 high.
    EXPECT_EQ(form.getBounds().getWidth(), 500);
    EXPECT_EQ(form.getBounds().getHeight(), 250);
    // Leaving out one optional row takes 25 off the height: 250 - 25 = 225.
    EXPECT_EQ(App_RefundEntryDialog(marlString(), 1, 0).getBounds().getHeight(), 225);
    std::vector<std::wstring> boxes;
    driver.whenIdle([&] {
        // The changes add up on the same form: each one satisfies the check that complained
        // before, so the next OK gets as far as the following check. An amount of 0.009, under one
        // cent, is refused like a missing one, while the first test saves 0.01.
        const std::vector<std::pair<std::function<void()>, const wchar_t*>> steps = {
            {[] {}, L"Please select the customer to whom the refund is issued"},
            {[&] { form.pickCustomer(L"c1"); }, L"Please select the refund method"},
            {[&] { form.getMethodList().selectItemByKey(L"Cash"); }, L"Refund amount is not set"},
            {[&] { typeAmount(form.getAmountField(), L"0.009"); }, L"Refund amount is not set"},
        };
        for (const auto& [change, box] : steps) {
            change();
            driver.answerNextMessageBox(MessageBoxAnswer::Ok);
            driver.click(&form.getOkButton());
            // The comparison with boxTexts() covers the whole list, order included, and expects
            // each text with a line break in front.
            boxes.push_back(std::wstring(L"\n") + box);
            // A refused OK has to keep the form open, or the next change would have nothing to
            // work on.
            EXPECT_FALSE(form.isClosed());
        }
        driver.click(&form.getCancelButton());
    });
    form.showModal(&frame);
    EXPECT_EQ(form.accepted, 0);
    EXPECT_EQ(boxTexts(), boxes);
}

TEST_F(RefundsTest, TheCustomerFilterNarrowsTheListAndClearingBringsEveryoneBack) {
    marlString today;
    getTodayDate(today);
    const std::string day = today.toUtf8();
    // The rows go straight into the table, dated today so that they show up without the test
    // touching the dates. One refund for each customer makes the filter's effect visible as 2, 1
    // and 2 rows.
    execute("INSERT INTO Refund(marluid, locationid, isactive, CustomerID, RefundDate, RefundAmount, Note) "
            "VALUES "
            "('r1','1','Y','c1','" +
            day + "',1,'a'), ('r2','1','Y','c2','" + day + "',2,'b')");
    App_RefundsDialog dialog;
    driver.whenIdle([&] {
        DatedEntryListPanel& panel = dialog.getPanel();
        // Asks the grid again at each call, so every check sees the count after the latest filter
        // change.
        auto rows = [&] { return panel.getGrid().sourceGetRowCount(); };
        EXPECT_EQ(rows(), 2);
        EXPECT_EQ(dialog.getCustomerField().getText().str(), L"");
        driver.click(&dialog.getClearFilterButton()); // nothing set: nothing happens
        EXPECT_EQ(rows(), 2);
        // The first argument is the id to filter by, the second the name shown in the field.
        dialog.filterByCustomer(L"c2", L"Bob");
        EXPECT_EQ(rows(), 1);
        EXPECT_EQ(dialog.getCustomerField().getText().str(), L"Bob");
        driver.click(&dialog.getClearFilterButton());
        EXPECT_EQ(rows(), 2);
        EXPECT_EQ(dialog.getCustomerField().getText().str(), L"");
        dialog.closeWindow();
    });
    dialog.showModal(&frame);
}

// The history lists the refunds oldest first and opens on its last page, on the newest one.
TEST_F(RefundsTest, TheHistoryOpensOnTheNewestRefund) {
    marlString today;
    getTodayDate(today);
    // Has to be more rows than the grid shows at once, otherwise the first shown row would be 0
    // and the check on the last page would fail.
    const int count = 40;
    // All refunds share one date, so the date can't decide their order; NativeID rises with i. The
    // text ids would sort differently, with r10 before r2.
    for (int i = 1; i <= count; ++i)
        execute("INSERT INTO Refund(marluid, NativeID, locationid, isactive, CustomerID, RefundDate, "
                "RefundAmount, Note) VALUES ('r" +
                std::to_string(i) + "', " + std::to_string(i) + ", '1', 'Y', 'c1', '" + today.toUtf8() +
                "', 1, 'refund " + std::to_string(i) + "')");
    App_RefundsDialog dialog;
    driver.whenIdle([&] {
        // The shown range is read only after a repaint has gone through the message loop.
        dialog.repaint();
        driver.pump();
        marlGrid& grid = dialog.getPanel().getGrid();
        ASSERT_EQ(grid.sourceGetRowCount(), count);
        EXPECT_GT(grid.getFirstShownRow(), 0);
        // Rows count from 0, so the fortieth refund is row 39.
        EXPECT_EQ(grid.getLastShownRow(), count - 1);
        marlString note;
        grid.getSelectedValueByColumnName(L"Note", note);
        EXPECT_EQ(narrow(note), "refund 40");
        dialog.closeWindow();
    });
    dialog.showModal(&frame);
}

TEST_F(RefundsTest, TheProfilePanelsFormHandsBackTheCashier) {
    // The library is installed before the startup steps run; the refund slot is checked after
    // both.
    installReportsLibrary();
    runStartupSteps();
    ASSERT_TRUE(shellSlots().refundEntry.isSet());
    // Queued before the slot is called, since that call returns only after the form has been
    // closed.
    inNextForm([this](App_RefundEntryDialog& form) {
        EXPECT_EQ(form.getCustomerField().getText().str(), L"Ann");
        form.getMethodList().selectItemByKey(L"Cash");
        typeAmount(form.getAmountField(), L"2");
        driver.click(&form.getOkButton());
    });
    RefundEntryValues values;
    // The call gets just the customer's id, and the form is expected to show the name Ann for it.
    // A result of 1 means the form was accepted and the values are filled in.
    ASSERT_EQ(shellSlots().refundEntry.get()(&frame, L"c1", values), 1);
    EXPECT_EQ(values.CustomerID.str(), L"c1");
    EXPECT_EQ(values.EmployeeID.str(), L"ea");
    EXPECT_EQ(values.PaymentType.str(), L"Cash");
    EXPECT_DOUBLE_EQ(values.RefundAmount, 2.0);
    EXPECT_TRUE(refunds().empty()) << "the panel saves it itself";
}

} // namespace
