// The cellular store's lists over a real database: which payments and repairs each view and
// search lists, in which order, under which title, and what a failed load leaves.
#include "App_Dashboard_Cellphone.h"
#include "DrawingContext.h"
#include "ShellSlots.h"
#include "ShellTestFixture.h"
#include "Surface.h"
#include "marlDrawable.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using platform::MessageBoxAnswer;

// Fills a database with payments and repairs chosen so that each rule of the dashboard's lists has
// a row that shows it: missing and empty references, quotes and wildcards in the IMEI, another
// location and an unknown customer. Tests then build the dashboard, which loads both lists at
// once, and read the grids back column by column.
class CellularDashboardTest : public ShellDatabaseTest {
protected:
    void SetUp() override {
        ShellDatabaseTest::SetUp();
        // The customer's own telephone must not count as the payment's.
        execute("INSERT INTO Customer (marluid, Name, FirstName, Telephone, isActive, locationid) VALUES "
                "('c1','Ann','Ann','5550199','Y','1')");
        payment(1, "NULL", "1234'5", "5551111", "20260101", "12.5", "1");
        payment(2, "''", "12%45", "5552222", "20260103", "3", "1");
        // The only payment with a carrier reference, hence the only one in the processed view.
        payment(3, "'R1'", "99_12", "5553333", "20260102", "20", "1");
        payment(4, "NULL", "1234999", "5551111", "20260104", "1", "2"); // another location
        payment(5, "NULL", "1x45", "5554444", "20260103", "2", "1");
        execute("UPDATE AirtimePayment SET CustomerID='ghost' WHERE NativeID=5"); // orphan: never listed
        payment(6, "NULL", "1x45", "5554444", "20260103", "2.25", "1");
        // Orders 1 and 2 are still queued, 3 and 4 are finished but not returned, and 5 and 6 are
        // back with their owners and belong to neither view.
        repair(1, "Not Started", "N", "1234'5");
        repair(2, "In Progress", "N", "777");
        repair(3, "Repaired", "N", "888");
        repair(4, "Cannot Repair", "N", "889");
        repair(5, "Repaired", "Y", "890");
        repair(6, "Returned To Owner", "Y", "891");
    }
    // The reference and the amount go into the statement as they are, so callers pass SQL text:
    // NULL, '' or 'R1' with its quotes.
    void payment(int id, const std::string& reference, const std::string& imei, const std::string& telephone,
                 const std::string& date, const std::string& amount, const std::string& location) {
        // Doubles each single quote for the SQL literal, so 1234'5 is stored as typed.
        std::string quoted;
        for (char ch : imei)
            quoted += ch == '\'' ? std::string("''") : std::string(1, ch);
        execute("INSERT INTO AirtimePayment (marluid, NativeID, CustomerID, IMEI, Telephone, Description, "
                "ReferenceNumber, EntryDate, PaymentAmount, isActive, locationid) VALUES ('a" +
                std::to_string(id) + "'," + std::to_string(id) + ",'c1','" + quoted + "','" + telephone +
                "','Top-up'," + reference + ",'" + date + "'," + amount + ",'Y','" + location + "')");
    }
    // The id is also the last digit of the entry date, so a higher id is a newer order. Ids must
    // stay below 10 to keep the date at eight digits.
    void repair(int id, const std::string& status, const std::string& returned, const std::string& imei) {
        std::string quoted;
        for (char ch : imei)
            quoted += ch == '\'' ? std::string("''") : std::string(1, ch);
        execute("INSERT INTO RepairOrder (marluid, NativeID, CustomerID, IMEI, Telephone, Description, "
                "RepairStatus, ReturnedToOwner, EntryDate, isActive, locationid) VALUES ('r" +
                std::to_string(id) + "'," + std::to_string(id) + ",'c1','" + quoted +
                "','5550000','Screen','" + status + "','" + returned + "','2026010" + std::to_string(id) +
                "','Y','1')");
    }
    void TearDown() override {
        // The form set by a test refers to that test's local variables, so it must not stay in the
        // slot after the test.
        shellSlots().airtimePaymentForm.set(nullptr);
        ShellDatabaseTest::TearDown();
    }
    // Reads one column from top to bottom through the grid's source interface, so a comparison
    // checks the order of the rows too.
    static std::vector<std::string> column(marlGridMemory& grid, const wchar_t* name) {
        std::vector<std::string> out;
        for (int64_t row = 0; row < grid.sourceGetRowCount(); ++row) {
            marlString value;
            grid.sourceGetCellValue(row, name, value);
            out.push_back(narrow(value));
        }
        return out;
    }
    using Ids = std::vector<std::string>;
};

TEST_F(CellularDashboardTest, EachLoadListsItsRowsNewestFirstUnderItsTitle) {
    struct Case {
        int processed;
        const wchar_t* imei;
        const wchar_t* telephone;
        int exact;
        Ids ids;
    };
    // Payments 6 and 2 share a date and 1 is older, which gives 6, 2, 1. A search finds its text
    // anywhere in the value unless exact is set. As a wildcard "%4" would also find 1234'5; taken
    // literally it fits only 12%45.
    const std::vector<Case> cases{
        {0, L"", L"", 0, {"6", "2", "1"}}, // no reference, or an empty one; same day: higher number first
        {1, L"", L"", 0, {"3"}},
        {0, L"4'5", L"", 0, {"1"}},
        {0, L"%4", L"", 0, {"2"}}, // % matches itself
        {1, L"_1", L"", 0, {"3"}}, // _ too
        {0, L"x", L"", 0, {"6"}},
        {0, L"1x45", L"", 1, {"6"}}, // exact
        {0, L"1x4", L"", 1, {}},
        {0, L"", L"0199", 0, {}}, // the customer's telephone is not the payment's
        {0, L"", L"2222", 0, {"2"}},
    };
    App_Dashboard_Cellphone dashboard;
    // No load was called yet: the constructor has filled the list with the unprocessed payments.
    EXPECT_EQ(column(dashboard.airtimeGrid(), L"itemid"), (Ids{"6", "2", "1"}));
    // Amounts are shown with two decimals, so the stored 3 reads "3.00".
    EXPECT_EQ(column(dashboard.airtimeGrid(), L"PaymentAmount"), (Ids{"2.25", "3.00", "12.50"}));
    EXPECT_EQ(narrow(dashboard.airtimeGrid().getTitle()),
              "Airtime Payments Requiring Processing With the Carrier");
    for (const Case& c : cases) {
        SCOPED_TRACE(narrow(c.imei) + "/" + narrow(c.telephone));
        dashboard.loadAirtimePayments(c.processed, c.imei, c.telephone, c.exact);
        EXPECT_EQ(column(dashboard.airtimeGrid(), L"itemid"), c.ids);
        // The title follows the processed flag alone, also when a search finds nothing.
        EXPECT_EQ(narrow(dashboard.airtimeGrid().getTitle()),
                  c.processed ? "Most Recent Processed Airtime Payments"
                              : "Airtime Payments Requiring Processing With the Carrier");
    }
    EXPECT_EQ(column(dashboard.airtimeGrid(), L"CustomerName"), (Ids{"Ann"}));

    // The loop reloaded only the payments, so this list is still the constructor's.
    EXPECT_EQ(column(dashboard.repairGrid(), L"itemid"), (Ids{"2", "1"}));
    EXPECT_EQ(narrow(dashboard.repairGrid().getTitle()), "Queued Repairs");
    dashboard.loadRepairOrders(1, L"", L"", 0);
    EXPECT_EQ(column(dashboard.repairGrid(), L"itemid"), (Ids{"4", "3"})); // done, not yet picked up
    EXPECT_EQ(narrow(dashboard.repairGrid().getTitle()),
              "Most Recent Completed Repairs Which Have Not Been Picked Up");
}

// A caption of two lines shows two words: "Payment" over "Amount", never "PaymentAmount".
TEST_F(CellularDashboardTest, TheAmountCaptionReadsAsTwoWords) {
    App_Dashboard_Cellphone dashboard;
    std::vector<std::string> drawn;
    // Collects each line of text as it is drawn. The listener is static and refers to a local
    // vector, so it has to be removed before the test ends.
    platform::DrawingContext::setDrawnLineListener(
        [&drawn](const platform::DrawingContext::DrawnLine& line) { drawn.push_back(line.text); });
    auto surface = platform::Surface::createImage(1200, 400);
    platform::DrawingContext context(*surface);
    marlDrawable drawable;
    drawable.getGraphic().attachDC(&context);
    dashboard.airtimeGrid().setBounds(0, 0, 1200, 400);
    dashboard.airtimeGrid().paint(&drawable, marlRect(0, 0, 1200, 400));
    platform::DrawingContext::setDrawnLineListener(nullptr);
    // The search compares whole lines, so a single drawn "PaymentAmount" would satisfy neither
    // check.
    EXPECT_NE(std::find(drawn.begin(), drawn.end(), "Payment"), drawn.end());
    EXPECT_NE(std::find(drawn.begin(), drawn.end(), "Amount"), drawn.end());
}

// Three characters bring up a box instead of a search; four are enough. Then the payment table is
// dropped to make a load fail.
TEST_F(CellularDashboardTest, SearchesNeedFourCharactersAndAFailedLoadKeepsTheList) {
    App_Dashboard_Cellphone dashboard;
    dashboard.imeiField().setText(L"123");
    driver.answerNextMessageBox(MessageBoxAnswer::Ok);
    ActionEvent find;
    find.setSourceId(dashboard.findImeiButton().getId());
    dashboard.findImeiButton().fireActionEvent(find);
    EXPECT_EQ(narrow(marlString(driver.lastPrompt()->text.c_str())),
              "Please enter at least 4 characters of the IMEI you wish to lookup");
    // Fits payments 1 and 4, but 4 belongs to another location. The same press filters the
    // repairs.
    dashboard.imeiField().setText(L"1234");
    dashboard.findImeiButton().fireActionEvent(find); // both lists, unprocessed and queued
    EXPECT_EQ(column(dashboard.airtimeGrid(), L"itemid"), (Ids{"1"}));
    EXPECT_EQ(column(dashboard.repairGrid(), L"itemid"), (Ids{"1"}));

    execute("DROP TABLE AirtimePayment");
    // Asks for the processed view, which cannot be read any more. Rows and title must both stay
    // those of the last good load, so that they still match each other.
    dashboard.loadAirtimePayments(1, L"", L"", 0);
    EXPECT_EQ(column(dashboard.airtimeGrid(), L"itemid"), (Ids{"1"}));
    EXPECT_EQ(narrow(dashboard.airtimeGrid().getTitle()),
              "Airtime Payments Requiring Processing With the Carrier");
    // The stored filter is still the search's: a reload repeats it, rows and all.
    dashboard.loadRepairOrders(1, L"", L"", 0);
    // Takes no arguments: it repeats the view and filter of the last repair load.
    dashboard.reloadRepairOrders();
    EXPECT_EQ(column(dashboard.repairGrid(), L"itemid"), (Ids{"4", "3"}));
}

// Opens a payment by double click from the processed view and checks that the list reloads that
// view, not the default one.
TEST_F(CellularDashboardTest, ASavedRowReloadsTheViewItWasOpenedFrom) {
    std::vector<std::string> opened;
    shellSlots().airtimePaymentForm.set([&](marlComponent*, const marlString& id) {
        opened.push_back(narrow(id));
        // The form gives the payment its carrier reference.
        execute("UPDATE AirtimePayment SET ReferenceNumber='R9' WHERE NativeID=" + narrow(id));
        return 1;
    });
    App_Dashboard_Cellphone dashboard;
    MouseEvent click;
    // Only the source differs from a valid double click, so this shows that the source is checked.
    click.setSourceId(dashboard.viewToolBar().getId()); // not a list: ignored
    click.setClickCount(2);
    dashboard.viewToolBar().fireMouseEvent(click);
    EXPECT_TRUE(opened.empty());
    click.setSourceId(dashboard.airtimeGrid().getId());

    ActionEvent processed;
    processed.setSourceId(dashboard.viewToolBar().getId());
    processed.setCode(1001);
    dashboard.viewToolBar().fireActionEvent(processed);
    ASSERT_EQ(column(dashboard.airtimeGrid(), L"itemid"), (Ids{"3"}));
    // Takes the reference away behind the grid's back. After the reload payment 3 can be listed
    // again only because the form has given it R9, which proves that the list was read after
    // saving.
    execute("UPDATE AirtimePayment SET ReferenceNumber=NULL WHERE NativeID=3");
    dashboard.airtimeGrid().setSelectedRow(0);
    click.setClickCount(1);
    dashboard.airtimeGrid().fireMouseEvent(click); // a single click opens nothing
    click.setClickCount(2);
    dashboard.airtimeGrid().fireMouseEvent(click);
    EXPECT_EQ(opened, (Ids{"3"}));
    // Still the processed view, now with the saved payment.
    EXPECT_EQ(narrow(dashboard.airtimeGrid().getTitle()), "Most Recent Processed Airtime Payments");
    EXPECT_EQ(column(dashboard.airtimeGrid(), L"itemid"), (Ids{"3"}));
    EXPECT_EQ(column(dashboard.airtimeGrid(), L"CarrierReferenceNumber"), (Ids{"R9"}));
}

TEST_F(CellularDashboardTest, AtMost251RowsAreListed) {
    // Adds 260 payments, ids 10 to 269, dated later than those of SetUp(). Being on the same day
    // they sort by number, so the list starts at 269 and its 251 rows end at 19.
    for (int id = 10; id < 270; ++id)
        payment(id, "NULL", "5", "5", "20270101", "1", "1");
    App_Dashboard_Cellphone dashboard;
    const Ids ids = column(dashboard.airtimeGrid(), L"itemid");
    ASSERT_EQ(ids.size(), 251u);
    EXPECT_EQ(ids.front(), "269");
}

} // namespace
