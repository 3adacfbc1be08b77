// The sales cost history over lines of two products, two days, another store and a deactivated
// line: its filters, the right it asks on opening, and both cost updates with what they refuse.
#include "App_SalesCostDialog.h"
#include "SaleFixture.h"
#include "UserRights.h"
#include "marlApplication.h"
#include "marlTextDialogs.h"

#include <gtest/gtest.h>

namespace {

using platform::MessageBoxAnswer;

// Five OrderDetail lines are planted for each test, App_SalesCostDialog is driven over them, and
// both the list it shows and the costs stored afterwards are compared. Work on an open dialog goes
// through run, which queues the steps and then shows the dialog modally. The updates open prompts
// of their own, so answerCost and the message box answers are queued before the call that needs
// them. costs() turns the whole table into one text, so a change to a line outside the filter
// shows as well.
class SalesCostTest : public SaleTest {
protected:
    void SetUp() override {
        SaleTest::SetUp();
        // a2 is the line most tests aim at. Each other line differs from it in one respect that
        // should keep it out: a1 in the day, b1 in the product, a-other in the store, a-gone in
        // the active flag.
        execute(
            "INSERT INTO OrderDetail (marluid, ProductID, Sku, lastupdatedate, updatedatetime, ProductCost, "
            "isactive, locationid) VALUES "
            "('a1', 'pa', 'A', '20260301', '20260301090000', 1, 'Y', '1'),"
            "('a2', 'pa', 'A', '20260302', '20260302090000', 1, 'Y', '1'),"
            "('b1', 'pb', 'B', '20260302', '20260302100000', 1, 'Y', '1'),"
            "('a-other', 'pa', 'A', '20260302', '20260302110000', 1, 'Y', '2'),"
            "('a-gone', 'pa', 'A', '20260302', '20260302120000', 1, 'N', '1')");
    }
    // Keys come back in grid order, so comparing with this checks the sorting as well as which
    // lines are shown.
    static std::vector<std::string> listed(App_SalesCostDialog& dialog) {
        std::vector<std::string> out;
        for (int64_t row = 0; row < dialog.grid.sourceGetRowCount(); ++row) {
            marlString uid;
            dialog.grid.getValueByColumnName(row, L"marluid", uid);
            out.push_back(narrow(uid));
        }
        return out;
    }
    // The steps are queued first because showModal returns only when the dialog closes, which
    // onCancel brings about. A fatal assertion inside steps leaves steps alone, so the dialog is
    // still closed.
    void run(App_SalesCostDialog& dialog, std::function<void()> steps) {
        driver.whenIdle([&dialog, steps] {
            steps();
            dialog.onCancel();
        });
        dialog.showModal(&frame);
    }
    // Types the cost into the next "New Cost per Unit" dialog; null cancels it.
    void answerCost(const wchar_t* cost) {
        // Only the pointer is captured, so the text must live until the prompt opens; the callers
        // pass literals.
        driver.whenIdle([this, cost] {
            auto* ask = dynamic_cast<marlGetStringDialog*>(driver.activeWindow());
            ASSERT_NE(ask, nullptr);
            // Null and L"" are different cases: null closes the prompt without OK, while empty
            // text is typed and confirmed.
            if (cost == nullptr) {
                driver.closeWindow(ask);
                return;
            }
            ask->field.setText(cost);
            driver.click(&ask->getOkButton());
        });
    }
    // The inner ORDER BY fixes the sequence, with "a-gone" and "a-other" ahead of "a1" because '-'
    // sorts before digits. Two decimals make a cost of 1 read as 1.00.
    std::string costs() const {
        return queryValue(
            "SELECT group_concat(marluid || '=' || printf('%.2f', ProductCost)) FROM (SELECT * FROM "
            "OrderDetail ORDER BY marluid)");
    }
    const std::string untouched = "a-gone=1.00,a-other=1.00,a1=1.00,a2=1.00,b1=1.00";
};

TEST_F(SalesCostTest, ACostIsTheWholeTrimmedTextAsAFiniteNumber) {
    struct Case {
        const wchar_t* text;
        bool ok;
        double value;
    } cases[] = {
        {L"12.5", true, 12.5},          {L" 7 ", true, 7},  {L"0", true, 0},
        {L"12abc", false, 0},           {L"nan", false, 0}, {L"inf", false, 0},
        {L"ProductCost", false, 0},     {L"", false, 0},    {L"12,5", false, 0},
        {L"1; DROP TABLE x", false, 0},
    };
    for (const Case& c : cases) {
        // -1 is a value no case expects, so an accepted text must really be written out, zero
        // included. For a refused text only the return value is checked.
        double value = -1;
        EXPECT_EQ(App_SalesCostDialog::parseCost(c.text, value), c.ok) << narrow(marlString(c.text));
        if (c.ok) {
            EXPECT_DOUBLE_EQ(value, c.value);
        }
    }
}

TEST_F(SalesCostTest, FiltersListOnlyActiveLinesOfThisLocation) {
    App_SalesCostDialog dialog;
    run(dialog, [&] {
        // Opening the dialog loads nothing; the list fills on the first filter call.
        EXPECT_EQ(dialog.grid.sourceGetRowCount(), 0);
        struct Case {
            const char* name;
            std::function<void()> apply;
            std::vector<std::string> rows;
        } cases[] = {
            {"cleared", [&] { dialog.clearFilters(); }, {"b1", "a2", "a1"}},
            {"product", [&] { dialog.setProductFilter(L"pa", L"A"); }, {"a2", "a1"}},
            {"product and one day", [&] { dialog.setDateFilter(L"20260302", L"20260302"); }, {"a2"}},
            {"hostile key", [&] { dialog.setProductFilter(L"pa' OR '1'='1", L"?"); }, {}},
        };
        // The cases build on each other in one dialog. The one-day case keeps product pa from the
        // case before it, which is why b1, sold on the same day, is missing from its rows.
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            c.apply();
            EXPECT_EQ(listed(dialog), c.rows);
        }
    });
}

TEST_F(SalesCostTest, TheSelectedLineTakesATypedNumberAndNothingElse) {
    App_SalesCostDialog dialog;
    run(dialog, [&] {
        driver.answerNextMessageBox(MessageBoxAnswer::Ok);
        EXPECT_EQ(dialog.updateSelectedItemCost(), 0);
        EXPECT_EQ(driver.lastPrompt()->text, L"No item is selected");
        dialog.setProductFilter(L"pa", L"A");
        dialog.grid.setSelectedRow(0); // a2
        // "ProductCost + 1" would turn 1.00 into 2.00 if it reached the statement as an
        // expression. "ProductCost" would leave 1.00 in place, so there the returned 0 is what
        // shows the refusal.
        for (const wchar_t* hostile : {L"12abc", L"nan", L"ProductCost", L"ProductCost + 1", L""}) {
            answerCost(hostile);
            EXPECT_EQ(dialog.updateSelectedItemCost(), 0) << narrow(marlString(hostile));
        }
        answerCost(nullptr);
        EXPECT_EQ(dialog.updateSelectedItemCost(), 0);
        EXPECT_EQ(costs(), untouched);
        answerCost(L"12.5");
        EXPECT_EQ(dialog.updateSelectedItemCost(), 1);
        marlString shown;
        // No filter is set again before this read, so the update itself has to bring the new cost
        // into the grid.
        dialog.grid.getValueByColumnName(0, L"ProductCost", shown);
        EXPECT_EQ(narrow(shown), "12.50");
    });
    EXPECT_EQ(costs(), "a-gone=1.00,a-other=1.00,a1=1.00,a2=12.50,b1=1.00");
}

TEST_F(SalesCostTest, UpdatingAllShownLinesStaysWithinWhatTheListShows) {
    App_SalesCostDialog dialog;
    run(dialog, [&] {
        driver.answerNextMessageBox(MessageBoxAnswer::Ok);
        EXPECT_EQ(dialog.updateAllShownItemsCost(), 0);
        EXPECT_EQ(driver.lastPrompt()->text,
                  L"There are no items shown in the list, please filter by the product "
                  L"and dates to show the items whose cost you wish to update.");
        // With a day but no product the list holds both b1 and a2, two products, which the update
        // refuses.
        dialog.setDateFilter(L"20260302", L"20260302");
        driver.answerNextMessageBox(MessageBoxAnswer::Ok);
        EXPECT_EQ(dialog.updateAllShownItemsCost(), 0);
        EXPECT_EQ(driver.lastPrompt()->text,
                  L"This function can ONLY be executed against a single product, please "
                  L"filter by the product whose cost you wish to update, and then try "
                  L"again");
        dialog.setProductFilter(L"pa", L"A");
        answerCost(L"1 OR 1=1");
        EXPECT_EQ(dialog.updateAllShownItemsCost(), 0);
        answerCost(L"3");
        driver.answerNextMessageBox(MessageBoxAnswer::No);
        EXPECT_EQ(dialog.updateAllShownItemsCost(), 0);
        // The caption shows that the confirmation was reached, so the 0 comes from answering No
        // and not from an earlier refusal.
        EXPECT_EQ(driver.lastPrompt()->caption, L"Confirm Cost Update");
        EXPECT_EQ(costs(), untouched);
        // One day: only the shown line of that day, never another store's or a deactivated one.
        answerCost(L"3");
        driver.answerNextMessageBox(MessageBoxAnswer::Yes);
        EXPECT_EQ(dialog.updateAllShownItemsCost(), 1);
        EXPECT_EQ(costs(), "a-gone=1.00,a-other=1.00,a1=1.00,a2=3.00,b1=1.00");
        // No dates: every shown line of the product.
        dialog.clearFilters();
        dialog.setProductFilter(L"pa", L"A");
        answerCost(L"4.25");
        driver.answerNextMessageBox(MessageBoxAnswer::Yes);
        // The 1 means success and is no line count: this call changes both a1 and a2.
        EXPECT_EQ(dialog.updateAllShownItemsCost(), 1);
    });
    EXPECT_EQ(costs(), "a-gone=1.00,a-other=1.00,a1=4.25,a2=4.25,b1=1.00");
}

TEST_F(SalesCostTest, UpdatingAllShownLinesChangesExactlyTheLinesShown) {
    // Flags 'Y', 'Y', none and a lower-case 'n': the list shows the first three.
    execute("INSERT INTO OrderDetail (marluid, ProductID, Sku, lastupdatedate, updatedatetime, ProductCost, "
            "isactive, locationid) VALUES "
            "('c1', 'pc', 'C', '20260303', '20260303090000', 1, 'Y', '1'),"
            "('c2', 'pc', 'C', '20260303', '20260303091000', 1, 'Y', '1'),"
            "('c3', 'pc', 'C', '20260303', '20260303092000', 1, NULL, '1'),"
            "('c4', 'pc', 'C', '20260303', '20260303093000', 1, 'n', '1')");
    App_SalesCostDialog dialog;
    run(dialog, [&] {
        dialog.setProductFilter(L"pc", L"C");
        EXPECT_EQ(listed(dialog), (std::vector<std::string>{"c3", "c2", "c1"}));
        answerCost(L"2");
        driver.answerNextMessageBox(MessageBoxAnswer::Yes);
        EXPECT_EQ(dialog.updateAllShownItemsCost(), 1);
    });
    // The update must pick lines by the same rule as the list. A test for 'Y' alone would miss c3,
    // whose flag is NULL, and a case-sensitive test against 'N' would wrongly take c4.
    EXPECT_EQ(queryValue("SELECT group_concat(marluid || '=' || printf('%.2f', ProductCost)) FROM (SELECT * "
                         "FROM OrderDetail WHERE ProductID='pc' ORDER BY marluid)"),
              "c1=2.00,c2=2.00,c3=2.00,c4=1.00");
}

TEST_F(SalesCostTest, OpeningNeedsTheRightToEditTheSalesCostBase) {
    marlApplication::getInstance().setLoggedInUser(marlString::fromUtf8(employeeId), L"grace");
    invalidateUserRights();
    driver.answerNextMessageBox(MessageBoxAnswer::Ok);
    // The right is asked in open(), which the other tests bypass by building the dialog
    // themselves. Nothing is queued here to close a dialog, so the call has to return by refusing.
    App_SalesCostDialog::open(frame);
    EXPECT_EQ(driver.lastPrompt()->text, kUnauthorizedText);
    EXPECT_EQ(driver.lastPrompt()->caption, L"Unauthorized");
}

} // namespace
