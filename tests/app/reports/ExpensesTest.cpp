// The expenses screens on a real SQLite file and the headless screen: a table of steps through
// the entry form and the list (add by one user, edit by another, typed payee, filter by payee,
// delete) against the stored rows, the form's checks, and who may open what.
#include "EmployeePermissionsRecord.h"
#include "ExpenseScreens.h"
#include "ReportCatalog.h"
#include "ReportsStartup.h"
#include "SchemaBuilder.h"
#include "ShellSlots.h"
#include "ShellStartupSteps.h"
#include "StaffFixture.h"
#include "UserRights.h"
#include "Windowing.h"
#include "marlApplication.h"
#include "marlDates.h"
#include "marlReportViewer.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using platform::MessageBoxAnswer;
namespace vk = platform::vk;

// Gives today's date as UTF-8, taken from getTodayDate. The list test reads it once and uses that
// one string for the picked day, the planted row and the expected rows, so they agree with each
// other.
std::string today() {
    marlString date;
    getTodayDate(date);
    return date.toUtf8();
}

// Each test starts from a fresh schema with one active and one inactive supplier, two payment
// methods, and two employees of whom eb alone is given rights here. The helpers queue work for a
// modal window, type into its fields and read back the stored rows.
class ExpensesTest : public StaffTest {
protected:
    // The base class comes first because db() and the driver are used below. A failed ASSERT here
    // keeps the test body from running on a half-built database.
    void SetUp() override {
        StaffTest::SetUp();
        ASSERT_EQ(createAllTables(&db()), 1);
        execute(
            "INSERT INTO Supplier(marluid, locationid, isactive, Name) VALUES('s1','1','Y','Paper Mill')");
        // The inactive supplier is there to be left out: the form's supplier list has to count one
        // item, not two.
        execute("INSERT INTO Supplier(marluid, locationid, isactive, Name) VALUES('s2','1','N','Gone Ltd')");
        // The shop's own methods instead of the new database's cash.
        execute("DELETE FROM PaymentMethod");
        // The name "cheque book" and the type "Check" differ on purpose, so a test can tell the
        // text shown in the list from the key stored in the row.
        execute("INSERT INTO PaymentMethod(marluid, locationid, isactive, Name, PaymentType) "
                "VALUES('m1','1','Y','cheque book','Check')");
        execute("INSERT INTO PaymentMethod(marluid, locationid, isactive, Name, PaymentType) "
                "VALUES('m2','1','Y','Till','Cash')");
        // A: no right to the list; B: EditPayments and EditSuppliers.
        execute("INSERT INTO Employee(marluid, locationid, isactive, FirstName, LastName) "
                "VALUES('ea','1','Y','Al','A')");
        execute("INSERT INTO Employee(marluid, locationid, isactive, FirstName, LastName) "
                "VALUES('eb','1','Y','Bea','B')");
        // A permissions record is saved for eb and none for ea, which makes ea the user whose
        // requests are refused.
        EmployeePermissionsRecord rights;
        rights.EmployeeID = L"eb";
        rights.EditPayments = 1;
        rights.EditSuppliers = 1;
        marlString error;
        ASSERT_EQ(rights.save(error), 1) << error.toUtf8();
        logIn("ea");
    }
    // Switches the current user, with the id serving as the name as well. The rights are
    // invalidated after the switch, so that the next check is made for the new user.
    void logIn(const char* id) {
        marlApplication::getInstance().setLoggedInUser(marlString::fromUtf8(id), marlString::fromUtf8(id));
        invalidateUserRights();
    }
    // Queues steps for the form that is opened next. Call it before the call that opens the form,
    // because that call does not return until the form is closed. The steps have to close the form
    // themselves, and they are captured by copy since they run after this method has returned.
    template <typename Form> void inNextForm(std::function<void(Form&)> steps) {
        driver.whenIdle([this, steps] {
            auto* form = dynamic_cast<Form*>(driver.activeWindow());
            ASSERT_NE(form, nullptr);
            steps(*form);
        });
    }
    // Replaces the field's text through the keyboard: caret to the end, 30 backspaces, then the
    // new text. A text longer than 30 characters would keep its beginning, so raise the count
    // before using longer ones.
    void type(marlTextField& field, const std::wstring& text) {
        driver.click(&field);
        driver.pressKey(vk::End);
        for (int i = 0; i < 30; ++i)
            driver.pressKey(vk::Back);
        driver.typeText(text);
    }
    // The same approach for the amount field, with 12 backspaces. Typing instead of setting the
    // text sends the amount through the field's own key handling.
    void typeAmount(marlMaskedField& field, const std::wstring& amount) {
        driver.click(&field);
        driver.pressKey(vk::End);
        for (int i = 0; i < 12; ++i)
            driver.pressKey(vk::Back);
        driver.typeText(amount);
    }
    // Ordering by amount gives the rows a fixed order: 3 comes before 12.5 because amounts compare
    // as numbers. There is no isactive condition, so a row that was merely marked inactive would
    // still show up here.
    std::vector<std::vector<std::string>> expenses() const {
        return query(
            "SELECT PaidToID, PaidToName, PaidByID, PaymentType, PaymentDate, PaymentAmount, InvoiceNo "
            "FROM Expense ORDER BY PaymentAmount");
    }
};

// Each step supplies one more value and presses OK, and the box must name the next one missing
// while the form stays open. This pins the order of the checks: date, payee, payment type, amount.
TEST_F(ExpensesTest, FormChecksComeInOrderAndACentIsAnAmount) {
    std::vector<std::wstring> boxes;
    int result = -1;
    marlString date, error;
    inNextForm<App_ExpensesFormDialog>([&](App_ExpensesFormDialog& form) {
        EXPECT_EQ(form.getDateField().getText().str(), L"");
        // Methods by name, letter case ignored; the key is the type word. Only active suppliers.
        EXPECT_EQ(form.getPaymentTypeList().getItemCount(), 2);
        EXPECT_EQ(form.getSupplierList().getItemCount(), 1);
        // The first step changes nothing, so it meets the date check on the untouched form. The
        // last one types 0.009, which is less than a cent and must still count as no amount; 0.01
        // is accepted after the loop.
        const std::vector<std::pair<std::function<void()>, const wchar_t*>> steps = {
            {[] {}, L"Payment date is not set"},
            {[&] { form.pickDate(L"20260105"); }, L"Paid To Name is not set"},
            {[&] { type(form.getPaidToNameField(), L"Window cleaner"); }, L"Payment type is not set"},
            {[&] { form.getPaymentTypeList().selectItemByKey(L"Cash"); }, L"Payment amount is not set"},
            {[&] { typeAmount(form.getAmountField(), L"0.009"); }, L"Payment amount is not set"},
        };
        for (const auto& [change, box] : steps) {
            change();
            // The answer is queued before the click, because the click does not come back until
            // the box has been answered.
            driver.answerNextMessageBox(MessageBoxAnswer::Ok);
            driver.click(&form.getOkButton());
            // A box is recorded as title, line break, text. These boxes have no title, so the
            // expected entry starts with the line break.
            boxes.push_back(std::wstring(L"\n") + box);
            EXPECT_FALSE(form.isClosed());
        }
        EXPECT_EQ(form.getSupplierList().isSideButtonShown(), 0) << "A holds no EditSuppliers";
        typeAmount(form.getAmountField(), L"0.01");
        // No answer is queued this time: with 0.01 the form passes its checks and closes, which
        // lets enterNewExpense below return.
        driver.click(&form.getOkButton());
    });
    // The steps queued above run inside this call. It returns 1 for a saved expense and hands back
    // the date picked in the form.
    result = enterNewExpense(&frame, date, error);
    EXPECT_EQ(result, 1) << error.toUtf8();
    EXPECT_EQ(date.str(), L"20260105");
    EXPECT_EQ(boxTexts(), boxes);
    // With no supplier chosen the form stores an empty PaidToID, and PaidByID is the logged-in
    // user, ea.
    EXPECT_EQ(expenses(), (std::vector<std::vector<std::string>>{
                              {"", "Window cleaner", "ea", "Cash", "20260105", "0.01", ""}}));
}

// Follows one expense through its life: added by ea, changed by eb, then found by payee and
// deleted. The stored rows are compared after each stage, so a failure shows which stage broke
// them.
TEST_F(ExpensesTest, StepsThroughTheListKeepWhoPaidAndTheChosenSupplier) {
    const std::string now = today();
    const marlString day = marlString::fromUtf8(now);
    // Add by A through the hook the dashboards call: the supplier fills the name, which is then
    // changed; the list shows the method names, the row keeps the type word.
    installReportsLibrary();
    runStartupSteps();
    ASSERT_TRUE(shellSlots().enterNewExpense.isSet());
    inNextForm<App_ExpensesFormDialog>([&](App_ExpensesFormDialog& form) {
        form.pickDate(day);
        form.getSupplierList().selectItemByKey(L"s1");
        EXPECT_EQ(form.getPaidToNameField().getText().str(), L"Paper Mill");
        // The name is changed after the supplier was chosen. The row must keep both, s1 as
        // PaidToID and the typed name with its angle brackets unchanged.
        type(form.getPaidToNameField(), L"Paper Mill <north>");
        type(form.getInvoiceField(), L"INV-1");
        form.getPaymentTypeList().selectItemByKey(L"Check");
        EXPECT_EQ(form.getPaymentTypeList().getSelectedText().str(), L"cheque book");
        typeAmount(form.getAmountField(), L"12.5");
        driver.click(&form.getOkButton());
    });
    marlString date, error;
    ASSERT_EQ(shellSlots().enterNewExpense.get()(&frame, date, error), 1) << error.toUtf8();
    // A typed payee without a supplier, on another day.
    execute(
        "INSERT INTO Expense(marluid, locationid, isactive, PaidToName, PaidByID, PaymentType, PaymentDate, "
        "PaymentAmount) VALUES('x9','1','Y','Cash man','ea','Cash','" +
        now + "',3)");
    // The planted row shows "<null>" for the two columns its INSERT leaves out, PaidToID and
    // InvoiceNo. The row from the form has both filled in.
    EXPECT_EQ(expenses(), (std::vector<std::vector<std::string>>{
                              {"<null>", "Cash man", "ea", "Cash", now, "3", "<null>"},
                              {"s1", "Paper Mill <north>", "ea", "Check", now, "12.5", "INV-1"}}));

    // Edit by B: the amount changes, who paid stays A (the paid-out stays on A's shift).
    logIn("eb");
    // Empty day and payee mean no restriction, so the list shows both rows.
    App_ExpensesDialog dialog{marlString(), marlString()};
    driver.whenIdle([&] {
        DatedEntryListPanel& panel = dialog.getPanel();
        EXPECT_EQ(panel.getGrid().sourceGetRowCount(), 2);
        marlString uid;
        int row = -1;
        // Looks the row up by payee name, so the test does not depend on the order of the list. If
        // it is not found, row stays -1 and the ASSERT stops before anything is selected.
        for (int i = 0; i < 2; ++i) {
            panel.getGrid().getValueByColumnName(i, L"PaidToName", uid);
            if (uid.str() == L"Paper Mill <north>")
                row = i;
        }
        ASSERT_GE(row, 0);
        panel.getGrid().setSelectedRow(row);
        // Queued before editSelectedEntry, which opens the form and waits for it. The dialog is
        // closed after the edit has returned.
        inNextForm<App_ExpensesFormDialog>([&](App_ExpensesFormDialog& form) {
            EXPECT_EQ(form.getPaidToNameField().getText().str(), L"Paper Mill <north>");
            EXPECT_EQ(form.getSupplierList().isSideButtonShown(), 1);
            typeAmount(form.getAmountField(), L"14");
            driver.click(&form.getOkButton());
        });
        panel.editSelectedEntry();
        dialog.closeWindow();
    });
    dialog.showModal(&frame);
    // The amount went from 12.5 to 14 while PaidByID is still ea, although eb was logged in for
    // the edit.
    EXPECT_EQ(expenses(), (std::vector<std::vector<std::string>>{
                              {"<null>", "Cash man", "ea", "Cash", now, "3", "<null>"},
                              {"s1", "Paper Mill <north>", "ea", "Check", now, "14", "INV-1"}}));

    // Opened for one payee and day, the typed payee is not listed; a delete removes the row.
    App_ExpensesDialog payee{day, L"s1"};
    // Both rows carry the same day, so it is the payee id s1 that keeps "Cash man" out of this
    // list.
    driver.whenIdle([&] {
        DatedEntryListPanel& panel = payee.getPanel();
        EXPECT_EQ(panel.getGrid().sourceGetRowCount(), 1);
        panel.getGrid().setSelectedRow(0);
        driver.answerNextMessageBox(MessageBoxAnswer::Yes);
        panel.deleteSelectedEntry();
        EXPECT_EQ(panel.getGrid().sourceGetRowCount(), 0);
        payee.closeWindow();
    });
    payee.showModal(&frame);
    EXPECT_EQ(expenses(), (std::vector<std::vector<std::string>>{
                              {"<null>", "Cash man", "ea", "Cash", now, "3", "<null>"}}));
}

// Tries the ways in to the expenses as ea, who has no rights, then as eb. A refusal shows as one
// box with the unauthorized text, and a report that opened shows as header lines in the viewer.
TEST_F(ExpensesTest, GuardedScreensAndReportsAskForTheirRights) {
    installReportsLibrary();
    runStartupSteps();
    const AdminScreenOpener* opener = findAdminScreen(L"App_ExpensesDialog");
    ASSERT_NE(opener, nullptr);
    const std::wstring unauthorized = std::wstring(kUnauthorizedTitle) + L"\n" + kUnauthorizedText;
    driver.answerNextMessageBox(MessageBoxAnswer::Ok);
    (*opener)(frame);
    // The gas-station dashboard's way in checks the same right.
    ASSERT_TRUE(shellSlots().expensesHistory.isSet());
    driver.answerNextMessageBox(MessageBoxAnswer::Ok);
    shellSlots().expensesHistory.get()(frame, L"20260105", L"s1");
    EXPECT_EQ(boxTexts(), std::vector<std::wstring>(2, unauthorized));

    struct Case {
        const wchar_t* report;
        bool open; // to a user without rights
    };
    const std::vector<Case> cases = {
        {L"Received Payments Report", false}, {L"Expenses Report", false}, {L"Commissions Report", false},
        {L"Gratuity Report", false},          {L"Payroll Report", false},  {L"Labor Report", false},
        {L"Inventory Count Report", true},    {L"Sales Report", true},
    };
    marlReportViewer viewer;
    // The viewer is shared by the cases, and the refused reports stand first in the table, so it
    // holds no header lines yet when they are checked for none. Add further refused reports before
    // the open ones.
    for (const Case& c : cases) {
        // Forgets the boxes of the case before, so that the count below covers this report alone.
        platform::headless::clearShownPrompts();
        ReportRequest request{frame, viewer, marlString(), marlString()};
        if (!c.open)
            driver.answerNextMessageBox(MessageBoxAnswer::Ok);
        dispatchReport(marlString(c.report), request);
        EXPECT_EQ(boxTexts().size(), c.open ? 0u : 1u) << marlString(c.report).toUtf8();
        EXPECT_EQ(viewer.getHeaderLines().empty(), !c.open) << marlString(c.report).toUtf8();
    }
    // B holds EditPayments: the expenses report and the list open.
    logIn("eb");
    platform::headless::clearShownPrompts();
    ReportRequest request{frame, viewer, marlString(), marlString()};
    dispatchReport(L"Expenses Report", request);
    EXPECT_TRUE(boxTexts().empty());
    EXPECT_FALSE(viewer.getHeaderLines().empty());
    // The list now opens as a modal window, so closing it has to be queued first; otherwise the
    // opener would not return.
    driver.whenIdle([&] { driver.closeWindow(driver.activeWindow()); });
    (*opener)(frame);
    EXPECT_TRUE(boxTexts().empty());
}

} // namespace
