/*
 * Drives the cash tip, commission and tax payment history dialogs, and their entry forms, through
 * a scripted window driver and checks the rows, titles, message boxes and saved data. A fixture
 * fills the tables with raw SQL, then opens a dialog modally. Because a modal call holds control
 * until its window closes, the work to do inside it is queued beforehand: steps with whenIdle, box
 * replies with answerNextMessageBox. The boxes shown are read back afterwards as texts and
 * compared in order.
 */
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "CashTipRecord.h"
#include "CashTips.h"
#include "CommissionsPaymentRecord.h"
#include "EmployeeRecord.h"
#include "PaymentForms.h"
#include "PaymentLists.h"
#include "ShellSlots.h"
#include "StaffFixture.h"
#include "StaffStartup.h"
#include "TaxPaymentRecord.h"
#include "UserRights.h"
#include "Windowing.h"
#include "marlApplication.h"
#include "marlDates.h"

namespace {

using platform::MessageBoxAnswer;
namespace vk = platform::vk;

// Yields eight digits, year, month, day, such as 20260415; the tests cut the year and month out of
// it by position.
std::string today() {
    marlString date;
    getTodayDate(date);
    return date.toUtf8();
}

// The day before the first day of this month, and of this year: outside the default ranges.
std::string dayBefore(const std::string& first) {
    // Date arithmetic carries over months and years: 20260101 gives 20251231, which is outside
    // both a month range and a year range starting there.
    marlString date = marlString::fromUtf8(first);
    subtractDaysFromDate(date, 1);
    return date.toUtf8();
}

enum class List { Tips, Commissions, Taxes };

// What differs between the three lists, so that one test body can check them all. A new list needs
// a row in the table below as well as a branch in addRow and in open.
struct ListCase {
    List list;
    const char* name;
    const char* table;
    // Serves both as the SQL column in the test's own INSERT and as the grid column name read back
    // from the panel, so the two must agree.
    const char* dateColumn;
    const wchar_t* dialogTitle;
    // Start of the panel's heading; the date range follows it after a spaced dash. It is separate
    // from the dialog's window title.
    const wchar_t* titleWords;
    // True when the default range starts on the first of the month, false when it starts on
    // January 1.
    bool monthStart;
    // Expected sort direction by date: true puts today's row before the row on the range's first
    // day.
    bool newestFirst;
};

const std::vector<ListCase> kLists = {
    {List::Tips, "tips", "CashTip", "ReportedDate", L"Reported Cash Tips", L"C A S H   T I P S", true, false},
    {List::Commissions, "commissions", "CommissionsPayment", "PaymentDate", L"Commission Payments History",
     L"C O M M I S S I O N   P A Y M E N T S", false, true},
    {List::Taxes, "taxes", "TaxPayment", "PaymentDate", L"Tax Payments History", L"T A X   P A Y M E N T S",
     false, true},
};

// Shared fixture: defines the tables, creates three employees and offers helpers that insert rows,
// open a dialog and act inside it. GoogleTest builds a new instance for each test, so the employee
// ids and the row counter start afresh.
class DatedEntryListTest : public StaffTest {
protected:
    void SetUp() override {
        StaffTest::SetUp();
        // The tables must exist before addEmployee saves and addRow inserts. ASSERT ends SetUp at
        // the first table that fails, rather than letting later statements fail for a less obvious
        // reason.
        ASSERT_EQ(EmployeeRecord::defineTable(&db()), 1);
        ASSERT_EQ(CashTipRecord::defineTable(&db()), 1);
        ASSERT_EQ(CommissionsPaymentRecord::defineTable(&db()), 1);
        ASSERT_EQ(TaxPaymentRecord::defineTable(&db()), 1);
        ana = addEmployee(L"Ana", L"Zorn");
        bo = addEmployee(L"bo", L"Adams");
        gone = addEmployee(L"Gil", L"Gone");
        // The employee is saved normally first and then switched off in SQL, which leaves a valid
        // id that payments can still refer to.
        execute("UPDATE Employee SET isactive='N' WHERE marluid='" + gone + "'");
        // The application object is a singleton and some tests log in as someone else, so the user
        // is set again before each test.
        marlApplication::getInstance().setLoggedInUser(L"0", L"TOVIADMIN");
    }
    std::string addEmployee(const wchar_t* first, const wchar_t* last) {
        EmployeeRecord employee;
        employee.FirstName = first;
        employee.LastName = last;
        employee.UserName = marlString(first) + last;
        employee.Password = L"pw";
        employee.LocationNumber = L"1";
        marlString error;
        // EXPECT is used because ASSERT returns without a value and would not compile in a
        // function that returns a string. The id returned below is read from the record after the
        // save.
        EXPECT_EQ(employee.save(error), 1) << error.toUtf8();
        return employee.marluid.toUtf8();
    }
    // Inserts straight into the table, bypassing forms and their checks. The amount goes into the
    // SQL unquoted, so it must be a numeric literal such as 9.5; date and employee are quoted
    // here.
    void addRow(List list, const std::string& date, const std::string& employee,
                const std::string& amount = "5") {
        // The quotes are part of this string: the first row gets 'u1' in the SQL and u1 in the
        // column. The counter runs across lists, so ids differ between tables too, and right after
        // a call m_rows names the row just added.
        const std::string uid = "'u" + std::to_string(++m_rows) + "'";
        switch (list) {
        case List::Tips:
            execute("INSERT INTO CashTip (locationid, marluid, ReportedDate, ReportedByID, TippedEmployeeID, "
                    "Amount) VALUES ('1', " +
                    uid + ", '" + date + "', '" + employee + "', '" + employee + "', " + amount + ")");
            break;
        case List::Commissions:
            execute("INSERT INTO CommissionsPayment (locationid, marluid, PaymentDate, PaymentAmount, "
                    "PaidByEmployeeID) VALUES ('1', " +
                    uid + ", '" + date + "', " + amount + ", '" + employee + "')");
            break;
        case List::Taxes:
            execute("INSERT INTO TaxPayment (locationid, marluid, PaymentDate, TaxType_1_2_or3, "
                    "PaymentAmount, PaidByEmployeeID) "
                    "VALUES ('1', " +
                    uid + ", '" + date + "', '2', " + amount + ", '" + employee + "')");
            break;
        }
    }
    // The date and employee narrow the two payment lists at opening. The tips dialog takes
    // neither, so both arguments are ignored for it.
    static std::unique_ptr<DatedEntryHistoryDialog> open(List list, const wchar_t* date = L"",
                                                         const std::string& employee = "") {
        const marlString who = marlString::fromUtf8(employee);
        switch (list) {
        case List::Tips:
            return std::make_unique<App_CashTipsDialog>();
        case List::Commissions:
            return std::make_unique<App_CommissionsPaymentsDialog>(date, who);
        case List::Taxes:
            // Taxes leaves the switch and reaches the return below, which also gives the function
            // a value after the switch for the compiler.
            break;
        }
        return std::make_unique<App_TaxPaymentsDialog>(date, who);
    }
    // Runs the steps inside the open dialog and returns once it has closed. The steps are queued
    // before showModal because nothing after that call executes until the window is gone;
    // closeWindow at their end is what lets it return.
    void run(DatedEntryHistoryDialog& dialog, std::function<void(DatedEntryListPanel&)> steps) {
        driver.whenIdle([&dialog, steps] {
            steps(dialog.getPanel());
            dialog.closeWindow();
        });
        dialog.showModal(&frame);
    }
    // Queues steps for a form that a later call will open, so it must come before that call. The
    // steps have to close the form themselves, by OK or Cancel, or the opening call does not
    // return.
    template <typename Form> void inNextForm(std::function<void(Form&)> steps) {
        driver.whenIdle([this, steps] {
            auto* form = dynamic_cast<Form*>(driver.activeWindow());
            // ASSERT leaves just this lambda: with another window in front the failure is recorded
            // and the steps are not run on a null pointer.
            ASSERT_NE(form, nullptr);
            steps(*form);
        });
    }
    // Sends the event a chosen menu item would send, carrying the menu's own id as its source,
    // without opening the menu on screen.
    static void pressMenu(DatedEntryListPanel& panel, int code) {
        ActionEvent event;
        event.setSourceId(panel.getActionMenu().getId());
        event.setCode(code);
        panel.getActionMenu().fireActionEvent(event);
    }
    // Collects one column from top to bottom in grid order, so a comparison checks the sorting as
    // well as the contents.
    static std::vector<std::string> column(DatedEntryListPanel& panel, const wchar_t* name) {
        std::vector<std::string> values;
        marlGridDatabase& grid = panel.getGrid();
        for (int64_t row = 0; row < grid.sourceGetRowCount(); ++row) {
            marlString value;
            grid.getValueByColumnName(row, name, value);
            values.push_back(value.toUtf8());
        }
        return values;
    }
    void typeAmount(marlMaskedField& field, const std::wstring& amount) {
        driver.click(&field);
        // The caret goes to the end and twelve backspaces clear the old amount, so the new text
        // replaces it instead of being added to it. The count is fixed: a longer amount would not
        // be fully cleared.
        driver.pressKey(vk::End);
        for (int i = 0; i < 12; ++i)
            driver.pressKey(vk::Back);
        driver.typeText(amount);
    }

    std::string ana, bo, gone;
    // Number of rows inserted by addRow so far, and the number in the latest row's id.
    int m_rows = 0;
};

TEST_F(DatedEntryListTest, EachListOpensOnItsDefaultRangeInItsOrder) {
    const std::string now = today();
    const std::string first = now.substr(0, 4) + "0101";
    const std::string monthFirst = now.substr(0, 6) + "01";
    for (const ListCase& c : kLists) {
        SCOPED_TRACE(c.name);
        execute(std::string("DELETE FROM ") + c.table);
        const std::string start = c.monthStart ? monthFirst : first;
        // Three rows probe the edges: the first day and today must be listed, the day before the
        // start must not. The start row goes in before today's, so a newest-first list cannot pass
        // merely by showing insertion order.
        addRow(c.list, start, ana, "1");
        addRow(c.list, now, bo, "2");
        addRow(c.list, dayBefore(start), ana, "3");
        // An inactive row dated today lies inside the range, so it would raise the counts below if
        // the list did not leave it out.
        execute(std::string("INSERT INTO ") + c.table + " (locationid, marluid, " + c.dateColumn +
                ", isactive) VALUES ('1', 'dead" + c.name + "', '" + now + "', 'N')");
        std::unique_ptr<DatedEntryHistoryDialog> dialog = open(c.list);
        run(*dialog, [&](DatedEntryListPanel& panel) {
            marlString title;
            dialog->getTitle(title);
            EXPECT_EQ(title.str(), c.dialogTitle);
            EXPECT_EQ(panel.getStartDate().toUtf8(), start);
            EXPECT_EQ(panel.getEndDate().toUtf8(), now);
            const std::vector<std::string> dates = column(panel, marlString::fromUtf8(c.dateColumn).c_str());
            // On the first day of the range, such as January 1 for the payments, the start equals
            // today and both rows carry one date, so the order cannot be told apart.
            const std::vector<std::string> expected = start == now    ? std::vector<std::string>{now, now}
                                                      : c.newestFirst ? std::vector<std::string>{now, start}
                                                                      : std::vector<std::string>{start, now};
            EXPECT_EQ(dates, expected);
            EXPECT_EQ(panel.getTitleText().str(),
                      std::wstring(c.titleWords) + L"  -  " +
                          formatDateForDisplay(marlString::fromUtf8(start)).str() + L"-" +
                          getTodayDateForDisplay().str());
            // Moving the start back lists the older entry at once.
            panel.pickStartDate(marlString::fromUtf8(dayBefore(start)));
            // The third row enters when the start moves back one day. The count is three and not
            // four because the inactive row stays out.
            EXPECT_EQ(column(panel, marlString::fromUtf8(c.dateColumn).c_str()).size(), 3u);
            // A start after the end simply lists nothing.
            panel.pickStartDate(L"29991231");
            EXPECT_EQ(panel.getGrid().sourceGetRowCount(), 0);
        });
        // Tips have no action menu; the deletion test below presses that dialog's Delete button
        // instead.
        EXPECT_EQ(dialog->getPanel().getOptions().hasActionMenu, c.list != List::Tips);
    }
    EXPECT_TRUE(boxTexts().empty());
}

TEST_F(DatedEntryListTest, TheOpenersDateAndEmployeeNarrowThePaymentLists) {
    // Of the three rows one matches both filters; the second has the wrong employee and the third
    // the wrong day. A list that applied just one filter would show two rows.
    for (List list : {List::Commissions, List::Taxes}) {
        addRow(list, "20260310", ana);
        addRow(list, "20260310", bo);
        addRow(list, "20260311", ana);
        std::unique_ptr<DatedEntryHistoryDialog> dialog = open(list, L"20260310", ana);
        run(*dialog, [&](DatedEntryListPanel& panel) {
            EXPECT_EQ(column(panel, L"PaidByEmployeeID"), std::vector<std::string>{ana});
            const std::wstring day = formatDateForDisplay(L"20260310").str();
            // A single date given at opening becomes both ends of the range, so the heading shows
            // the same day twice.
            EXPECT_NE(panel.getTitleText().str().find(day + L"-" + day), std::wstring::npos);
        });
    }
}

// Each form is filled in step by step and OK is pressed after most steps. The box that appears
// names the first check that fails, which reveals the order of the checks.
TEST_F(DatedEntryListTest, TheFormsCheckTheirFieldsInOrder) {
    // One change to the form and the box that pressing OK should then show. Changes add up, since
    // the steps of a case work on the same open form.
    struct Step {
        std::function<void(DatedEntryForm&)> change;
        const wchar_t* box; // nullptr: accepted
    };
    auto date = [](DatedEntryForm& f) { f.pickDate(L"20260105"); };
    // Returns a step that types the given amount. The tip form is tried first; the other two share
    // the commission form's type, so the tax form is reached through that cast. The reference cast
    // throws if a form of another type is passed.
    auto amount = [this](const wchar_t* text) {
        return [this, text](DatedEntryForm& f) {
            marlMaskedField* field = nullptr;
            if (auto* tip = dynamic_cast<App_CashTipEntryDialog*>(&f))
                field = &tip->getAmountField();
            else
                field = &dynamic_cast<App_CommissionsPaymentFormDialog&>(f).getAmountField();
            typeAmount(*field, text);
        };
    };
    auto taxType = [](DatedEntryForm& f) {
        dynamic_cast<App_TaxPaymentFormDialog&>(f).getTaxTypeList().setSelectedIndex(1);
    };
    auto nothing = [](DatedEntryForm&) {};
    struct FormCase {
        const char* name;
        std::function<std::unique_ptr<DatedEntryForm>()> make;
        std::vector<Step> steps;
    };
    // The amounts mark the limit: 0.01 still counts as not set, while 0.02 is accepted for a tip.
    // In the tax case 0.01 brings up the tax type box, which shows that the type is checked before
    // the amount. The commission case resets 5 to 0 without a press, so that adding the date next
    // exposes the amount check.
    const std::vector<FormCase> cases = {
        {"tip",
         [] { return std::make_unique<App_CashTipEntryDialog>(); },
         {{nothing, L"Reported date is not set"},
          {date, L"Amount is not set"},
          {amount(L"0.01"), L"Amount is not set"},
          {amount(L"0.02"), nullptr}}},
        {"commission",
         [] { return std::make_unique<App_CommissionsPaymentFormDialog>(); },
         {{amount(L"5"), L"Payment date is not set"},
          {amount(L"0"), nullptr},
          {date, L"Payment amount is not set"},
          {amount(L"0.01"), L"Payment amount is not set"},
          {amount(L"12.5"), nullptr}}},
        {"tax",
         [] { return std::make_unique<App_TaxPaymentFormDialog>(); },
         {{amount(L"5"), L"Payment date is not set"},
          {date, L"You must select a Tax type"},
          {amount(L"0.01"), L"You must select a Tax type"},
          {taxType, L"Payment amount is not set"},
          {amount(L"7"), nullptr}}},
    };
    for (const FormCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<DatedEntryForm> form = c.make();
        std::vector<std::wstring> expected;
        driver.whenIdle([&] {
            EXPECT_EQ(form->getDateField().getText().str(), L"");
            for (const Step& step : c.steps) {
                step.change(*form);
                if (!step.box)
                    continue; // a change without a press
                // The reply has to be waiting before the click, because the box opens and is
                // answered within it.
                driver.answerNextMessageBox(MessageBoxAnswer::Ok);
                driver.click(&form->getOkButton());
                // A recorded box is its title, a line break and its message. These boxes have an
                // empty title, so the text starts with the break.
                expected.push_back(std::wstring(L"\n") + step.box);
                // A refused press must leave the form open, or the next step would have nothing to
                // act on.
                EXPECT_FALSE(form->isClosed());
            }
            // Return presses OK (Escape is Cancel's).
            driver.pressKey(vk::Return);
            EXPECT_TRUE(form->isClosed());
        });
        // Drops the boxes of the previous form, so the comparison after showModal covers this case
        // alone.
        platform::headless::clearShownPrompts();
        form->showModal(&frame);
        EXPECT_EQ(form->accepted, 1);
        EXPECT_EQ(boxTexts(), expected);
    }
}

TEST_F(DatedEntryListTest, AddingSavesFromTheOpenFormAndARefusedSaveKeepsIt) {
    addRow(List::Commissions, today(), ana);
    // The trigger makes the database refuse one particular note, so a save can fail after the
    // form's own checks have passed, while other inserts go through.
    execute("CREATE TRIGGER refuse BEFORE INSERT ON CommissionsPayment WHEN NEW.Note = 'refuse' "
            "BEGIN SELECT RAISE(ABORT, 'the books are closed'); END");
    std::unique_ptr<DatedEntryHistoryDialog> dialog = open(List::Commissions);
    run(*dialog, [&](DatedEntryListPanel& panel) {
        // Refused: the box shows over the open form with its input; a later cancel saves nothing.
        inNextForm<App_CommissionsPaymentFormDialog>([&](App_CommissionsPaymentFormDialog& form) {
            form.pickDate(marlString::fromUtf8(today()));
            typeAmount(form.getAmountField(), L"40");
            driver.click(&form.getNoteField());
            driver.typeText(L"refuse");
            driver.answerNextMessageBox(MessageBoxAnswer::Ok);
            driver.click(&form.getOkButton());
            EXPECT_FALSE(form.isClosed());
            EXPECT_EQ(form.getNoteField().getText().str(), L"refuse");
            EXPECT_EQ(boxTexts().size(), 1u);
            // A failed EXPECT does not stop the test, so this guard keeps the index from reading
            // an empty vector.
            if (!boxTexts().empty()) {
                EXPECT_NE(boxTexts()[0].find(L"\nError adding entry to the database: "), std::wstring::npos);
            }
            // The error box must belong to the form and not to the list behind it, as the form is
            // still open and holds the input.
            EXPECT_EQ(driver.lastPrompt()->owner, WindowTestDriver::handleOf(&form));
            driver.click(&form.getCancelButton());
        });
        // The error starts with a text so that the check below proves addEntry clears it. The form
        // has already shown the failure, and a cancel afterwards returns 0 with no error left to
        // report.
        marlString date, error = L"stale";
        EXPECT_EQ(panel.addEntry(date, error), 0);
        EXPECT_EQ(error.str(), L"");

        // Saved inside the range: the list reloads; outside: saved, the list stays.
        for (const std::string& day : {today(), std::string("20000101")}) {
            inNextForm<App_CommissionsPaymentFormDialog>([&](App_CommissionsPaymentFormDialog& form) {
                form.pickDate(marlString::fromUtf8(day));
                typeAmount(form.getAmountField(), L"12.34");
                form.getEmployeeList().selectItemByKey(marlString::fromUtf8(bo));
                driver.click(&form.getOkButton());
            });
            pressMenu(panel, DatedEntryListPanel::kAddCode);
        }
        // Two rows are expected: the one inserted at the start and the new one dated today; the
        // entry from 2000 is before the range. Both share a date, so their order is left open and
        // the ids are sorted on both sides before comparing.
        std::vector<std::string> listed = column(panel, L"PaidByEmployeeID");
        std::sort(listed.begin(), listed.end());
        EXPECT_EQ(listed, (std::vector<std::string>{std::min(ana, bo), std::max(ana, bo)}));
    });
    EXPECT_EQ(queryValue("SELECT COUNT(*) FROM CommissionsPayment WHERE Note='refuse'"), "0");
    EXPECT_EQ(queryValue("SELECT COUNT(*) FROM CommissionsPayment WHERE PaymentDate='20000101'"), "1");
    EXPECT_EQ(queryValue("SELECT PaymentAmount FROM CommissionsPayment WHERE PaymentDate='20000101'"),
              "12.34");
}

TEST_F(DatedEntryListTest, EditingKeepsAnEmployeeNoLongerActive) {
    addRow(List::Taxes, today(), gone, "9.5");
    std::unique_ptr<DatedEntryHistoryDialog> dialog = open(List::Taxes);
    run(*dialog, [&](DatedEntryListPanel& panel) {
        // The start is kept so that the list can be filled again after it has been emptied to test
        // Edit with no selection.
        const marlString start = panel.getStartDate();
        panel.pickStartDate(L"29991231"); // an empty list: nothing selected
        driver.answerNextMessageBox(MessageBoxAnswer::Ok);
        pressMenu(panel, DatedEntryListPanel::kEditCode);
        panel.pickStartDate(start);
        panel.getGrid().setSelectedRow(0);
        inNextForm<App_TaxPaymentFormDialog>([&](App_TaxPaymentFormDialog& form) {
            EXPECT_EQ(form.getEmployeeList().getSelectedText().str(), L"Gil Gone");
            EXPECT_EQ(form.getTaxTypeList().getSelectedText().str(), L"Tax 2");
            EXPECT_EQ(form.getAmountField().getValue().toDouble(-1), 9.5);
            // The list shows the active employees by name, letter case ignored.
            std::vector<std::wstring> names;
            for (int i = 0; i < form.getEmployeeList().getItemCount(); ++i) {
                marlString text, key;
                form.getEmployeeList().getItemAt(i, text, key);
                names.push_back(text.str());
            }
            // With case ignored, bo comes before Gil; a plain character comparison would put it
            // last, since lower-case b sorts after capital G. The order follows the first name, as
            // Zorn precedes Adams. The inactive employee is offered too, so the entry can keep
            // him.
            EXPECT_EQ(names, (std::vector<std::wstring>{L"Ana Zorn", L"bo Adams", L"Gil Gone"}));
            driver.click(&form.getReferenceField());
            driver.typeText(L"R-1");
            driver.click(&form.getOkButton());
        });
        pressMenu(panel, DatedEntryListPanel::kEditCode);
    });
    EXPECT_EQ(boxTexts(), std::vector<std::wstring>{L"\nPlease select the entry you wish to modify"});
    // Just the reference was typed, so the employee and tax type must come through the save
    // unchanged.
    EXPECT_EQ(query("SELECT PaidByEmployeeID, ReferenceNumber, TaxType_1_2_or3 FROM TaxPayment"),
              (std::vector<std::vector<std::string>>{{gone, "R-1", "2"}}));
}

TEST_F(DatedEntryListTest, DeletingAsksAndARefusedDeleteSaysWhy) {
    struct Case {
        List list;
        const wchar_t* noSelection;
        const wchar_t* question;
    };
    for (const Case& c : {Case{List::Tips, L"Please select the cash tip you want to delete",
                               L"Are you sure you want to delete the selected record?"},
                          Case{List::Commissions, L"Please select the entry you wish to delete",
                               L"Are you sure you want to delete the selected entry?"}}) {
        platform::headless::clearShownPrompts();
        const char* table = c.list == List::Tips ? "CashTip" : "CommissionsPayment";
        SCOPED_TRACE(table);
        addRow(c.list, today(), ana);
        addRow(c.list, today(), bo);
        // Refuses to delete the row added last, u2 in the first pass and u4 in the second. It
        // fires on a DELETE statement, so the refusal also proves that the row is really deleted
        // and not merely marked inactive. The table name in the trigger's name keeps the two
        // triggers apart.
        execute(std::string("CREATE TRIGGER keep") + table + " BEFORE DELETE ON " + table +
                " WHEN OLD.marluid = 'u" + std::to_string(m_rows) +
                "' BEGIN SELECT RAISE(ABORT, 'row is kept'); END");
        std::unique_ptr<DatedEntryHistoryDialog> dialog = open(c.list);
        run(*dialog, [&](DatedEntryListPanel& panel) {
            auto pressDelete = [&] {
                if (c.list == List::Tips)
                    driver.click(&dialog->getDeleteButton());
                else
                    pressMenu(panel, DatedEntryListPanel::kDeleteCode);
            };
            const marlString start = panel.getStartDate();
            panel.pickStartDate(L"29991231"); // an empty list: nothing selected
            driver.answerNextMessageBox(MessageBoxAnswer::Ok);
            pressDelete();
            panel.pickStartDate(start);
            // Index of the row to try next. After a deletion the other row moves up to 0, so the
            // index stays; after a refusal the row remains and the index moves to 1. Both rows are
            // thus tried whichever is listed first.
            int64_t kept = 0; // the refused row stays listed
            for (int attempt = 0; attempt < 2; ++attempt) {
                panel.getGrid().setSelectedRow(kept);
                marlString uid;
                panel.getGrid().getValueByColumnName(kept, L"marluid", uid);
                // Each row is first answered with No, which must leave it in place, and then with
                // Yes. A refused deletion shows one more box, so it needs one more reply.
                driver.answerNextMessageBox(MessageBoxAnswer::No);
                pressDelete();
                driver.answerNextMessageBox(MessageBoxAnswer::Yes);
                const bool refused = uid.toUtf8() == "u" + std::to_string(m_rows);
                if (refused)
                    driver.answerNextMessageBox(MessageBoxAnswer::Ok);
                pressDelete();
                kept += refused ? 1 : 0;
            }
        });
        const std::vector<std::wstring> boxes = boxTexts();
        // One box for the missing selection, two questions for each of two rows and one error make
        // six. ASSERT stops here on another count, before the indexing below.
        ASSERT_EQ(boxes.size(), 6u);
        EXPECT_EQ(boxes[0], std::wstring(L"\n") + c.noSelection);
        EXPECT_EQ(boxes[1], std::wstring(L"Confirm Deletion\n") + c.question);
        // Rows of the same date have no fixed order, so the error may come after either row's
        // question. It is therefore found by its opening words and counted instead of being
        // expected at one position.
        int refused = 0;
        for (const std::wstring& box : boxes)
            if (box.rfind(L"\nError deleting the selected entry: ", 0) == 0) {
                ++refused;
                EXPECT_NE(box.find(L"row is kept"), std::wstring::npos);
            }
        EXPECT_EQ(refused, 1);
        EXPECT_EQ(countRows(table), 1);
    }
}

TEST_F(DatedEntryListTest, OnlyAnEmployeeReportsATipForHimself) {
    marlString date, error;
    // An empty id and the id 0 both stand for a login without an employee. Each must be turned
    // away with a box and the result 0 before a form opens.
    for (const wchar_t* id : {L"", L"0"}) {
        marlApplication::getInstance().setLoggedInUser(id, L"TOVIADMIN");
        driver.answerNextMessageBox(MessageBoxAnswer::Ok);
        EXPECT_EQ(reportEmployeeCashTip(&frame, date, error), 0);
    }
    EXPECT_EQ(boxTexts(),
              std::vector<std::wstring>(
                  2, L"\nYou must be logged in with your employee credentials in order to report your "
                     L"cash tips"));
    marlApplication::getInstance().setLoggedInUser(marlString::fromUtf8(bo), L"boAdams");
    inNextForm<App_CashTipEntryDialog>([&](App_CashTipEntryDialog& form) {
        form.pickDate(L"20260401");
        typeAmount(form.getAmountField(), L"3.5");
        driver.click(&form.getOkButton());
    });
    EXPECT_EQ(reportEmployeeCashTip(&frame, date, error), 1);
    // The date passed in was empty; on success it holds the day picked in the form.
    EXPECT_EQ(date.str(), L"20260401");
    // The logged-in employee is stored both as the reporter and as the one tipped, without being
    // chosen in the form.
    EXPECT_EQ(query("SELECT ReportedByID, TippedEmployeeID, ReportedDate, Amount FROM CashTip"),
              (std::vector<std::vector<std::string>>{{bo, bo, "20260401", "3.5"}}));
}

TEST_F(DatedEntryListTest, TheAdminScreensCheckTheirRights) {
    // Registration has to come before findAdminScreen, which looks the screens up by name. The
    // employee logged in next has been given no rights by this test.
    registerStaffScreens();
    marlApplication::getInstance().setLoggedInUser(marlString::fromUtf8(ana), L"AnaZorn");
    invalidateUserRights();
    for (const wchar_t* screen : {L"App_CashDrawerSetupDialog", L"App_CashTipsDialog",
                                  L"App_CommissionsPaymentsDialog", L"App_TaxPaymentsDialog"}) {
        const AdminScreenOpener* opener = findAdminScreen(screen);
        ASSERT_NE(opener, nullptr);
        // An opener that refuses shows its box and returns, so one reply per screen is enough and
        // no step to close a dialog is queued.
        driver.answerNextMessageBox(MessageBoxAnswer::Ok);
        (*opener)(frame);
    }
    EXPECT_EQ(boxTexts(),
              std::vector<std::wstring>(4, std::wstring(kUnauthorizedTitle) + L"\n" + kUnauthorizedText));
    marlApplication::getInstance().setLoggedInUser(L"0", L"TOVIADMIN");
    invalidateUserRights();
    // This time the screen does open and blocks, so the step that closes it is queued first. The
    // box count staying at four shows that no further refusal appeared.
    driver.whenIdle([this] { driver.closeWindow(driver.activeWindow()); });
    (*findAdminScreen(L"App_TaxPaymentsDialog"))(frame);
    EXPECT_EQ(boxTexts().size(), 4u) << marlString(boxTexts().back()).toUtf8();
}

} // namespace
