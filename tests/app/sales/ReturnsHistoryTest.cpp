// The returns history over returns of two customers, two days, another store and a deactivated
// row: its filters, the right it asks on opening, and deletions.
#include "App_ReturnsHistoryDialog.h"
#include "SaleFixture.h"
#include "UserRights.h"
#include "marlApplication.h"

#include <gtest/gtest.h>

namespace {

using platform::MessageBoxAnswer;

// Each test starts from the same five rows, and run() or a step queued on the driver works the
// dialog while it is open.
class ReturnsHistoryTest : public SaleTest {
protected:
    void SetUp() override {
        SaleTest::SetUp();
        execute("INSERT INTO Customer (marluid, Name, locationid, isactive) VALUES ('c2', 'Bo O''Brien', "
                "'1', 'Y')");
        // r1 to r3 fall on three different days, so newest first has one possible order. 'other'
        // and 'gone' share customer c2 and the day 20260302 with r2, so a filter that lost its
        // store or active condition would list them beside r2.
        execute(
            "INSERT INTO Returns (marluid, lastupdatedate, updatedatetime, CustomerID, ProductID, UnitPrice, "
            "Quantity, InvoiceItemID, isactive, locationid) VALUES "
            "('r1', '20260301', '20260301090000', '" +
            customerId +
            "', 'p', 2.5, 1, 'i1', 'Y', '1'),"
            "('r2', '20260302', '20260302090000', 'c2', 'p', 4, 2, 'i2', 'Y', '1'),"
            "('r3', '20260303', '20260303090000', '" +
            customerId +
            "', 'p', 1, 1, 'i3', 'Y', '1'),"
            "('other', '20260302', '20260302100000', 'c2', 'p', 1, 1, 'i4', 'Y', '2'),"
            "('gone', '20260302', '20260302110000', 'c2', 'p', 1, 1, 'i5', 'N', '1')");
    }
    // Collects the ids in grid order, so comparing the result checks the sorting as well as which
    // rows are there.
    static std::vector<std::string> listed(App_ReturnsHistoryDialog& dialog) {
        std::vector<std::string> out;
        for (int64_t row = 0; row < dialog.grid.sourceGetRowCount(); ++row) {
            marlString uid;
            dialog.grid.getValueByColumnName(row, L"marluid", uid);
            out.push_back(narrow(uid));
        }
        return out;
    }
    // showModal() blocks until the dialog closes, so the steps are queued first and run from
    // inside its loop. A failed ASSERT in the steps returns from that lambda alone, so onCancel()
    // still runs and ends the loop.
    void run(App_ReturnsHistoryDialog& dialog, std::function<void()> steps) {
        driver.whenIdle([&dialog, steps] {
            steps();
            dialog.onCancel();
        });
        dialog.showModal(&frame);
    }
};

TEST_F(ReturnsHistoryTest, FiltersCombineAndNeverShowAnotherStoresOrDeactivatedRows) {
    App_ReturnsHistoryDialog dialog;
    run(dialog, [&] {
        // Opening loads nothing: the grid stays empty until a filter is set or cleared.
        EXPECT_EQ(dialog.grid.sourceGetRowCount(), 0);
        EXPECT_EQ(dialog.clearButton.isEnabled(), 0);
        // The cases run in order on one dialog and build on each other. The range case still has
        // Ada's filter from the case before, which leaves r3 because r1 is dated 20260301;
        // changing the customer to c2 then keeps the range and gives r2.
        struct Case {
            const char* name;
            std::function<void()> apply;
            std::vector<std::string> rows;
        } cases[] = {
            {"cleared: all, newest first", [&] { dialog.clearFilters(); }, {"r3", "r2", "r1"}},
            {"one customer",
             [&] { dialog.setCustomerFilter(marlString::fromUtf8(customerId), L"Ada"); },
             {"r3", "r1"}},
            {"customer and a range", [&] { dialog.setDateFilter(L"20260302", L"20260303"); }, {"r3"}},
            {"another customer keeps the range", [&] { dialog.setCustomerFilter(L"c2", L"Bo"); }, {"r2"}},
            {"one day",
             [&] {
                 // Clearing first drops customer c2, so r2 is found by its day alone. Both ends of
                 // the range are the same day, which shows that they are inclusive.
                 dialog.clearFilters();
                 dialog.setDateFilter(L"20260302", L"20260302");
             },
             {"r2"}},
            {"a hostile customer key matches nothing",
             [&] { dialog.setCustomerFilter(L"x' OR '1'='1", L"?"); },
             {}},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            c.apply();
            EXPECT_EQ(listed(dialog), c.rows);
        }
        // The last case leaves its customer and day filters set, so there is still something to
        // clear although no row matches.
        EXPECT_EQ(dialog.clearButton.isEnabled(), 1);
        EXPECT_EQ(narrow(dialog.grid.getColumn(3).caption), "Unit<br>Price");
    });
}

// Goes without run(), whose onCancel() would close the dialog and hide a "Close" button that does
// nothing.
TEST_F(ReturnsHistoryTest, TheButtonsClearTheFiltersAndClose) {
    App_ReturnsHistoryDialog dialog;
    driver.whenIdle([&] {
        dialog.setCustomerFilter(L"c2", L"Bo");
        ASSERT_EQ(listed(dialog), std::vector<std::string>{"r2"});
        driver.click(&dialog.clearButton);
        EXPECT_EQ(listed(dialog), (std::vector<std::string>{"r3", "r2", "r1"}));
        EXPECT_EQ(dialog.clearButton.isEnabled(), 0);
        driver.click(&dialog.closeButton);
    });
    dialog.showModal(&frame); // returns only once "Close" has closed it
}

TEST_F(ReturnsHistoryTest, DeletingAsksFirstAndRemovesOnlyTheSelectedRow) {
    App_ReturnsHistoryDialog dialog;
    run(dialog, [&] {
        dialog.setCustomerFilter(L"c2", L"Bo");
        // Confirms that row 0, selected next, is r2.
        ASSERT_EQ(listed(dialog), std::vector<std::string>{"r2"});
        dialog.grid.setSelectedRow(0);
        // The answer is queued before the call because deleteReturn() does not return until its
        // box is answered.
        driver.answerNextMessageBox(MessageBoxAnswer::No);
        EXPECT_EQ(dialog.deleteReturn(), 0);
        EXPECT_EQ(driver.lastPrompt()->caption, L"Confirm Deletion");
        // All five rows count here, including the other store's and the deactivated one, neither
        // of which the dialog lists.
        EXPECT_EQ(countRows("Returns"), 5);
        driver.answerNextMessageBox(MessageBoxAnswer::Yes);
        EXPECT_EQ(dialog.deleteReturn(), 1);
        EXPECT_EQ(listed(dialog), std::vector<std::string>{}) << countRows("Returns");
        driver.answerNextMessageBox(MessageBoxAnswer::Ok);
        // The deleted row was the only one listed for c2, so nothing is selected now and the call
        // ends in a notice instead of the question.
        EXPECT_EQ(dialog.deleteReturn(), 0);
        EXPECT_EQ(driver.lastPrompt()->text, L"No return is currently selected");
    });
    // Read from the table itself: r2 is gone as a row, not just marked inactive, and the other
    // four remain. The inner query sorts the ids so that the joined text can be compared.
    EXPECT_EQ(queryValue("SELECT group_concat(marluid) FROM (SELECT marluid FROM Returns ORDER BY marluid)"),
              "gone,other,r1,r3");
}

TEST_F(ReturnsHistoryTest, OpeningNeedsTheRightToEditRefunds) {
    // This user lacks the right, so open() shows its box and returns without a dialog; that is why
    // no closing step is queued. The rights are invalidated after each change of user so that the
    // check answers for the new one.
    marlApplication::getInstance().setLoggedInUser(marlString::fromUtf8(employeeId), L"grace");
    invalidateUserRights();
    driver.answerNextMessageBox(MessageBoxAnswer::Ok);
    App_ReturnsHistoryDialog::open(frame);
    EXPECT_EQ(driver.lastPrompt()->text, kUnauthorizedText);
    EXPECT_EQ(driver.lastPrompt()->caption, L"Unauthorized");

    marlApplication::getInstance().setLoggedInUser(L"0", L"TOVIADMIN");
    invalidateUserRights();
    // Now the dialog does open and open() blocks on it, so the step that finds and closes it has
    // to be queued beforehand.
    driver.whenIdle([&] {
        auto* dialog = dynamic_cast<App_ReturnsHistoryDialog*>(driver.activeWindow());
        ASSERT_NE(dialog, nullptr);
        dialog->onCancel();
    });
    App_ReturnsHistoryDialog::open(frame);
}

} // namespace
