// The customer history over a real database: ten rows a kind, a summary that is the customer's
// account at every moment of an order's life, the edition's own grids, and the report that hosts it.
#include "App_CustomerHistoryPanel.h"
#include "App_CustomerHistoryReport.h"
#include "App_CustomerProfilePanel.h"
#include "App_Dashboard_Pos.h"
#include "App_Dashboard_Salon.h"
#include "App_Software.h"
#include "BusinessQueries.h"
#include "CatalogQueries.h"
#include "CustomerRecord.h"
#include "EmployeePermissionsRecord.h"
#include "LayawayRecord.h"
#include "OrderHeaderRecord.h"
#include "ProductRecord.h"
#include "QueryViewerDialog.h"
#include "RefundRecord.h"
#include "ReportViewerDialog.h"
#include "SalesStartup.h"
#include "ShellStartupSteps.h"
#include "ShellTestFixture.h"
#include "ToviPOSMainFrame.h"
#include "UserRights.h"
#include "marlApplication.h"
#include "marlDates.h"
#include "marlFrame.h"
#include "marlReportViewer.h"
#include "marlWindow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace {

using Rows = std::vector<std::vector<std::string>>;
using H = App_CustomerHistoryPanel;

// Lets a test choose the edition by reaching App_Software's setter from a derived class. The
// change is made on the shared instance, so it lasts beyond the test until something sets it
// again; the fixture's TearDown does.
class EditionForTest : public App_Software {
public:
    static void set(const wchar_t* name) {
        // C++ lets a derived class name a protected base member only through itself, hence
        // &EditionForTest::. The pointer still has the base's type, so it can be applied to the
        // singleton, which is not an EditionForTest.
        void (App_Software::*setter)(const marlString&) = &EditionForTest::setEditionName;
        (App_Software::getInstance().*setter)(marlString(name));
    }
};

// A bare owner window for the modal report. The empty windowCreated keeps the base class's
// handling of that event from running.
class HostFrame : public marlFrame {
public:
    void windowCreated(WindowEvent&) override {}
};

// Plants rows, mostly as plain SQL, loads them into a panel or report and reads the cells back as
// text with rowsOf and column. Two active customers, c1 and c2, and the inactive one named gone
// stand ready in location 1. Tests that set no edition run as ToviSalon, which TearDown restores.
class CustomerHistoryTest : public ShellDatabaseTest {
protected:
    void SetUp() override {
        ShellDatabaseTest::SetUp();
        execute("INSERT INTO Customer (marluid, Name, FirstName, LastName, isActive, locationid) VALUES "
                "('c1','Ann Smith','Ann','Smith','Y','1'), ('c2','Bo Jones','Bo','Jones','Y','1'), "
                "('gone','Old One','Old','One','N','1')");
    }
    // The chooser, the edition and the cached user rights are shared by the whole process, so a
    // value left behind would change the tests that follow.
    void TearDown() override {
        App_CustomerHistoryReport::setCustomerChooser(nullptr);
        EditionForTest::set(L"ToviSalon");
        invalidateUserRights();
        ShellDatabaseTest::TearDown();
    }
    // Writes the row directly, so no record's save runs and nothing but this table changes. The
    // key is random so that repeated calls do not collide. The order is o1 whatever the customer,
    // so an order number can be shown only where a test also plants that header. The texts are
    // pasted into the statement and must hold no apostrophe.
    void payment(const std::string& customer, const std::string& date, double amount,
                 const std::string& layaway, const std::string& location = "1") {
        execute("INSERT INTO OrderPayment(marluid, locationid, isactive, OrderID, CustomerID, PaymentDate, "
                "PaymentMethodName, PaymentAmount, LayawayItemID) VALUES(hex(randomblob(8)), '" +
                location + "', 'Y', 'o1', '" + customer + "', '" + date + "', 'Cash', " +
                std::to_string(amount) + ", '" + layaway + "')");
    }
    // The multi-grid keeps the rows of all its grids together in sections; the table id picks out
    // those of one grid, and isData leaves out rows that are not data. Rows come back in display
    // order.
    static Rows rowsOf(H& panel, H::Grid grid) {
        Rows out;
        for (const auto& section : panel.multiGrid().getSections())
            for (const auto& row : section.rows)
                if (row.tableId == panel.gridId(grid) && row.isData()) {
                    out.emplace_back();
                    for (const marlString& value : row.values)
                        out.back().push_back(narrow(value));
                }
        return out;
    }
    static std::vector<std::string> column(const Rows& rows, size_t index) {
        std::vector<std::string> out;
        for (const auto& row : rows)
            out.push_back(index < row.size() ? row[index] : "<none>");
        return out;
    }
};

TEST_F(CustomerHistoryTest, TheGridsListTheirRowsAndTheSummaryTheAccount) {
    execute(
        "INSERT INTO OrderHeader(marluid, NativeID, locationid, isactive, CustomerID, OrderStatus) VALUES "
        "('o1',17,'1','Y','c1','Settled'), ('o2',18,'1','Y','c1','New')");
    // Widget comes to 2 x 40 + 20 tax = 100.00 and Held to 999.00, so Purchases is 1099.00. With
    // 67.00 paid and 5.00 refunded, the balance is 1099 - 67 + 5 = 1037.00.
    execute(
        "INSERT INTO OrderDetail(marluid, locationid, isactive, UpdateDateTime, OrderID, CustomerID, Name, "
        "OrderQuantity, UnitPrice, Tax1Amount) VALUES "
        "('d1','1','Y','20260102','o1','c1','Widget',2,40,20), "
        "('d2','1','Y','20260103','o2','c1','Held',1,999,0)");
    execute("INSERT INTO Refund(marluid, locationid, isactive, CustomerID, RefundDate, RefundAmount, Note) "
            "VALUES('r1','1','Y','c1','20260104',5,'Scratched')");
    // Of these five payments the summary counts 40 + 20 + 7 = 67.00. The 300 belongs to location 2
    // and must appear in neither the list nor the figure.
    payment("c1", "20260105", 40, "");
    payment("c1", "20260106", 20, "   "); // blanks only: an ordinary payment
    payment("c1", "20260107", 7, "L1");
    payment("c1", "20260108", 300, "", "2"); // another store location
    // The ring is listed among the layaway purchases, but its 70.00 is not part of the Purchases
    // figure.
    execute("INSERT INTO Layaway(marluid, locationid, isactive, CustomerID, Name, OrderQuantity, UnitPrice) "
            "VALUES('L1','1','Y','c1','Ring',1,70)");

    H panel;
    panel.loadCustomer(L"c1");
    EXPECT_EQ(narrow(panel.multiGrid().getTitle()),
              "Customer Name: Ann Smith     -     10 Most Recent transactions/type");
    // The held order is charged as the settled one is; the layaway payment pays as the others do.
    EXPECT_EQ(
        rowsOf(panel, H::Summary),
        (Rows{{"Purchases", "1099.00"}, {"Payments", "67.00"}, {"Refunds", "5.00"}, {"BALANCE", "1037.00"}}));
    // The list runs newest first by UpdateDateTime, so d2 of January 3 stands above d1 of January
    // 2.
    EXPECT_EQ(rowsOf(panel, H::Purchases), (Rows{{"Held", "1", "999.00", "0.00", "0.00", "999.00"},
                                                 {"Widget", "2", "40.00", "20.00", "0.00", "100.00"}}));
    // Column 3 is the amount. The 7.00 toward the layaway is missing here because it has its own
    // grid, though the summary counts it.
    EXPECT_EQ(column(rowsOf(panel, H::Payments), 3), (std::vector<std::string>{"20.00", "40.00"}));
    // The order's number, as the sale screen shows it, not its key.
    EXPECT_EQ(column(rowsOf(panel, H::Payments), 2), (std::vector<std::string>{"17", "17"}));
    EXPECT_EQ(rowsOf(panel, H::LayawayPayments),
              (Rows{{narrow(formatDateForDisplay(L"20260107")), "Cash", "7.00"}}));
    EXPECT_EQ(rowsOf(panel, H::LayawayPurchases), (Rows{{"Ring", "1", "70.00"}}));
    EXPECT_EQ(rowsOf(panel, H::Refunds),
              (Rows{{narrow(formatDateForDisplay(L"20260104")), "5.00", "Scratched"}}));

    // Another customer, the walk-in, an inactive or unknown one and a quote: all empty, plain title.
    for (const wchar_t* id : {L"99999999", L"gone", L"nobody", L"c1' OR '1'='1", L""}) {
        SCOPED_TRACE(narrow(id));
        // The same panel is loaded again, so rows left over from c1 would show up here. The id
        // with apostrophes would match every customer if it became part of the statement's text
        // instead of a value.
        panel.loadCustomer(id);
        EXPECT_EQ(narrow(panel.multiGrid().getTitle()), "10 Most Recent transactions/type");
        for (int grid = 0; grid < H::GridCount; ++grid)
            EXPECT_TRUE(rowsOf(panel, static_cast<H::Grid>(grid)).empty()) << grid;
    }
}

// A balance brought in with the customer (as the import stores it) is a row of the list whose
// figure counts it: "Opening Balance", its date and amount, among the sales when owed and among
// the payments when a credit. On the card's Show Detail, in Customer History and in the Customer
// Summary report, each figure is the sum of the rows listed under it.
TEST_F(CustomerHistoryTest, AnOpeningBalanceIsARowOfTheListItsFigureCounts) {
    // The opening balance is dated today so that it sorts above the planted rows, the latest of
    // which is dated January 5, 2026.
    marlString today;
    getTodayDate(today);
    const std::string shownToday = narrow(formatDateForDisplay(today));
    execute(
        "INSERT INTO OrderHeader(marluid, NativeID, locationid, isactive, CustomerID, OrderStatus) VALUES "
        "('o1',17,'1','Y','c1','Settled')");
    // Ann owes 247.00, which adds to her sales: 65.76 + 247.00 = 312.76 against 10.00 paid. Bob's
    // opening of -30.00 is a credit and adds to his payments: 5.00 + 30.00 = 35.00 against 12.50
    // sold.
    const struct {
        const char* first;
        double opening;
        double sold;
        double paid;
        bool credit;
    } cases[] = {{"Ann", 247.00, 65.76, 10.00, false}, {"Bob", -30.00, 12.50, 5.00, true}};
    // An empty cell counts as zero; std::stod would throw on it.
    const auto sum = [](const std::vector<std::string>& amounts) {
        double total = 0;
        for (const std::string& amount : amounts)
            total += amount.empty() ? 0.0 : std::stod(amount);
        return total;
    };
    const auto cents = [](double amount) { return narrow(marlString::fromDouble(amount, 2)); };
    // The Customer Summary report, over every date: Sales and Payments by customer name.
    std::map<std::string, std::pair<std::string, std::string>> reported;
    // Fills reported by customer name, so the planted customers need different names. The dialog
    // lives only inside the lambda, which is why the figures are copied out as text.
    const auto runReport = [&] {
        ReportViewerDialog dialog;
        dialog.runSelectedReport(L"Customer Balance Sheet Report", marlString(), marlString(),
                                 dialog.viewer());
        marlReportViewer& viewer = dialog.viewer();
        for (int64_t i = 0; i < viewer.getRowCount(); ++i) {
            marlString row;
            // A failed ASSERT leaves this lambda alone, not the test; the missing customer then
            // shows as empty figures in the last check of the loop.
            ASSERT_TRUE(viewer.getRowStore().readRow(marlReportViewer::tableName(), i, row));
            // The report prints each stored figure with its cents.
            const auto figure = [&](const wchar_t* name) {
                const std::string stored = narrow(extractTaggedValue(row, name));
                return cents(std::stod(stored.empty() ? "0" : stored));
            };
            reported[narrow(extractTaggedValue(row, L"CustomerName"))] = {figure(L"Sales"),
                                                                          figure(L"Payments")};
        }
    };

    std::vector<std::string> ids;
    for (const auto& c : cases) {
        CustomerRecord customer;
        customer.FirstName = marlString::fromUtf8(c.first);
        customer.LastName = L"Lee";
        customer.OpeningBalance = c.opening;
        customer.OpeningBalanceDate = today;
        customer.Balance = c.opening;
        marlString error;
        ASSERT_EQ(customer.save(error), 1) << narrow(error);
        // The key exists only once the save has run, and the SQL below needs it.
        ids.push_back(narrow(customer.marluid));
        // The line carries the customer's own key, while the header o1 belongs to c1. The expected
        // sales therefore rest on the CustomerID of the line, not on that of its order.
        execute("INSERT INTO OrderDetail(marluid, locationid, isactive, UpdateDateTime, OrderID, CustomerID, "
                "Name, OrderQuantity, UnitPrice) VALUES (hex(randomblob(8)),'1','Y','20260102','o1','" +
                ids.back() + "','Vase',1," + std::to_string(c.sold) + ")");
        payment(ids.back(), "20260105", c.paid, "");
    }
    // One run covers both customers; its figures are compared at the end of each pass of the loop
    // below.
    runReport();

    // The edition is set before the library, the startup steps and the frame, because the
    // dashboard the customer screen gives has to be the counter that the cast below expects.
    EditionForTest::set(L"ToviRetail");
    installSalesLibrary(); // the counter's customer card
    runStartupSteps();
    ToviPOSMainFrame frame;
    ASSERT_EQ(frame.showFrame(), 1);
    frame.loginPanel().userNameField().setText(L"TOVIADMIN");
    frame.loginPanel().passwordField().setText(L"TOVIADMIN");
    driver.click(&frame.loginPanel().loginButton());
    auto* counter = dynamic_cast<App_Dashboard_Pos*>(frame.customerScreen().editionDashboard());
    ASSERT_NE(counter, nullptr);
    // Both casts are asserted, so another dashboard or card fails the test here instead of being
    // used through a null pointer.
    auto* card = dynamic_cast<App_CustomerProfilePanel*>(counter->customerProfilePanel());
    ASSERT_NE(card, nullptr);

    for (size_t k = 0; k < std::size(cases); ++k) {
        const auto& c = cases[k];
        SCOPED_TRACE(c.first);
        const std::string name = std::string(c.first) + " Lee";
        // An amount owed raises the sales and a credit raises the payments. The credit is stored
        // below zero, so it is negated: for Bob 5.00 - (-30.00) = 35.00.
        const double sales = c.sold + (c.credit ? 0 : c.opening);
        const double payments = c.paid + (c.credit ? -c.opening : 0);
        // The row shows the amount without its sign, so Bob's -30.00 is expected as 30.00; the
        // list it stands in tells which way it counts.
        const std::vector<std::string> opening = {shownToday, cents(std::abs(c.opening))};

        // The card: each figure's Show Detail lists the rows it adds up.
        frame.customerScreen().setSelectedCustomer(marlString::fromUtf8(ids[k]));
        // A type the grid does not list gives an empty text from the map, so the comparisons below
        // fail plainly instead of reading a missing row.
        std::map<std::string, std::string> figures;
        for (int64_t r = 0; r < card->summaryGrid.sourceGetRowCount(); ++r) {
            marlString type;
            marlString total;
            card->summaryGrid.getValueByColumnName(r, L"Type", type);
            card->summaryGrid.getValueByColumnName(r, L"Total", total);
            figures[narrow(type)] = narrow(total);
        }
        // The sign is part of the cell's text: Ann's card reads "(+) 312.76" and "(-) 10.00".
        EXPECT_EQ(figures["Sales"], "(+) " + cents(sales));
        EXPECT_EQ(figures["Payments"], "(-) " + cents(payments));
        // Selects the summary row of the given type, opens its detail list and returns name, date
        // and amount for each row. The column names are passed in because the sales and payment
        // lists name theirs differently.
        const auto detail = [&](const wchar_t* type, const wchar_t* nameColumn, const wchar_t* dateColumn,
                                const wchar_t* amountColumn) {
            for (int64_t r = 0; r < card->summaryGrid.sourceGetRowCount(); ++r) {
                marlString rowType;
                card->summaryGrid.getValueByColumnName(r, L"Type", rowType);
                if (rowType.equalsIgnoreCaseChars(type))
                    card->summaryGrid.setSelectedRow(r);
            }
            Rows listed;
            // This is queued before the event is fired, because the viewer holds control until it
            // is closed. The callback finds it as the active window, copies its rows and presses
            // OK, and only then can the lambda return them.
            driver.whenIdle([&] {
                auto* viewer = dynamic_cast<QueryViewerDialog*>(driver.activeWindow());
                ASSERT_NE(viewer, nullptr);
                for (int64_t r = 0; r < viewer->list().sourceGetRowCount(); ++r) {
                    marlString what;
                    marlString date;
                    marlString amount;
                    viewer->list().getValueByColumnName(r, nameColumn, what);
                    viewer->list().getValueByColumnName(r, dateColumn, date);
                    viewer->list().getValueByColumnName(r, amountColumn, amount);
                    // The grid shows the figure with its cents; the stored text may have fewer.
                    listed.push_back({narrow(what), narrow(formatDateForDisplay(date)),
                                      cents(std::stod(amount.isEmpty() ? "0" : narrow(amount)))});
                }
                driver.click(&viewer->okButton());
            });
            // The event is built by hand, with the grid as its source, in place of a click on the
            // row's detail.
            ActionEvent event;
            event.setSourceId(card->summaryGrid.getId());
            event.setActionText1(L"Details");
            card->summaryGrid.fireActionEvent(event);
            return listed;
        };
        const Rows sold = detail(L"Sales", L"Name", L"UpdateDateTime", L"itemtotal");
        const Rows paid = detail(L"Payments", L"PaymentMethodName", L"PaymentDate", L"PaymentAmount");
        // The rows are summed from two-decimal text and the expected figure from doubles, so the
        // comparison allows a difference in the last bits.
        EXPECT_DOUBLE_EQ(sum(column(sold, 2)), sales);
        EXPECT_DOUBLE_EQ(sum(column(paid, 2)), payments);
        // This is a reference to one of the two lists, not a copy; the loop below compares
        // addresses to tell which list must hold the opening balance.
        const Rows& withOpening = c.credit ? paid : sold;
        ASSERT_FALSE(withOpening.empty());
        // The newest first: the opening balance of today above the older rows.
        EXPECT_EQ(withOpening.front(), (std::vector<std::string>{"Opening Balance", opening[0], opening[1]}));
        for (const Rows* rows : {&sold, &paid}) {
            const std::vector<std::string> names = column(*rows, 0);
            // Counted in both lists: once where it belongs and not at all in the other, since a
            // row in both would put it on both sides of the account.
            EXPECT_EQ(std::count(names.begin(), names.end(), "Opening Balance"),
                      rows == &withOpening ? 1 : 0);
        }

        // Customer History: each list's total is the figure of the summary.
        HostFrame host;
        ASSERT_EQ(host.showFrame(), 1);
        App_CustomerHistoryReport report{marlString::fromUtf8(ids[k])};
        Rows summary;
        Rows purchases;
        Rows historyPayments;
        // Queued before showModal, which returns only after the report closes. The grids are read
        // while it is open and the same callback closes it.
        driver.whenIdle([&] {
            summary = rowsOf(report.historyPanel(), H::Summary);
            purchases = rowsOf(report.historyPanel(), H::Purchases);
            historyPayments = rowsOf(report.historyPanel(), H::Payments);
            driver.click(&report.closeButton());
        });
        report.showModal(&host);
        // Asserted because the checks below index the summary rows directly.
        ASSERT_EQ(summary.size(), 4u);
        // Column 5 of a purchase is its total. The lists stop at ten rows, but each customer here
        // has at most two in a list, so the visible rows add up to the whole figure.
        EXPECT_EQ(summary[0], (std::vector<std::string>{"Purchases", cents(sum(column(purchases, 5)))}));
        EXPECT_EQ(summary[1], (std::vector<std::string>{"Payments", cents(sum(column(historyPayments, 3)))}));
        EXPECT_EQ(summary[0][1], cents(sales));
        EXPECT_EQ(summary[1][1], cents(payments));
        // The two lists have different columns: the payment row shows the date, the words in place
        // of the method, no order number and the amount, while the purchase row has just the name
        // and the total.
        if (c.credit)
            EXPECT_EQ(historyPayments.front(),
                      (std::vector<std::string>{opening[0], "Opening Balance", "", opening[1]}));
        else
            EXPECT_EQ(purchases.front(),
                      (std::vector<std::string>{"Opening Balance", "", "", "", "", opening[1]}));

        // The report's figures are those the lists add up.
        EXPECT_EQ(reported[name], std::make_pair(cents(sales), cents(payments)));
    }
}

// A returned good is named as the customer knows it, not by its key.
TEST_F(CustomerHistoryTest, ReturnsNameTheProduct) {
    // A long key, plainly different from the name, so a grid that printed ProductID would be
    // caught.
    const std::string key = "20261229073009014369743413067";
    execute("INSERT INTO Product(marluid, locationid, isactive, Name, Sku) VALUES('" + key +
            "', '1', 'Y', 'Alderwood Shelf', 'ALD-1')");
    execute(
        "INSERT INTO OrderHeader(marluid, NativeID, locationid, isactive, CustomerID, OrderStatus) VALUES "
        "('o1',17,'1','Y','c1','Settled')");
    // The RETURN item type is what brings this line into the Returns grid.
    execute(
        "INSERT INTO OrderDetail(marluid, locationid, isactive, lastupdatedate, UpdateDateTime, OrderID, "
        "CustomerID, ProductID, Name, ItemType, OrderQuantity, UnitPrice) VALUES ('d1','1','Y','20260102',"
        "'20260102','o1','c1','" +
        key + "','Alderwood Shelf','RETURN',1,5)");
    H panel;
    panel.loadCustomer(L"c1");
    // The line and the product carry the same name, so this tells a name from the key, not which
    // of the two rows supplied it.
    EXPECT_EQ(column(rowsOf(panel, H::Returns), 1), std::vector<std::string>{"Alderwood Shelf"});
}

// The ten-row limit applies to each list after the layaway payments are set apart, and never to
// the summary's figures.
TEST_F(CustomerHistoryTest, TenOfEachKindTheNewestAndTheTotalsOfAll) {
    // 25 payments, the even ones of the first 24 for layaway items; amount = index + 1.
    for (int i = 0; i < 25; ++i)
        payment("c2", std::to_string(20250101 + i), i + 1,
                (i % 2 == 0 && i < 24) ? "L" + std::to_string(i) : "");
    H panel;
    panel.loadCustomer(L"c2");
    // The ordinary payments are the 12 even amounts and 25, thirteen in all. The newest ten run
    // from 25.00 down to 8.00, so 6, 4 and 2 fall off.
    EXPECT_EQ(column(rowsOf(panel, H::Payments), 3),
              (std::vector<std::string>{"25.00", "24.00", "22.00", "20.00", "18.00", "16.00", "14.00",
                                        "12.00", "10.00", "8.00"}));
    // The layaway payments are the 12 odd amounts from 1 to 23; the newest ten end at 5.00,
    // leaving out 3 and 1.
    EXPECT_EQ(column(rowsOf(panel, H::LayawayPayments), 2),
              (std::vector<std::string>{"23.00", "21.00", "19.00", "17.00", "15.00", "13.00", "11.00", "9.00",
                                        "7.00", "5.00"}));
    // All 25 payments, the layaway ones too: 1 + 2 + ... + 25.
    EXPECT_EQ(rowsOf(panel, H::Summary)[1], (std::vector<std::string>{"Payments", "325.00"}));
    // Nothing was sold to c2, so all that was paid stands as a credit: 0 - 325 = -325.00.
    EXPECT_EQ(rowsOf(panel, H::Summary)[3], (std::vector<std::string>{"BALANCE", "-325.00"}));

    // 12 sold lines of 10.00, 13 payments of 5.00 and a refund of 5.00: ten of each listed, all summed.
    execute("INSERT INTO OrderHeader(marluid, locationid, isactive, CustomerID, OrderStatus) VALUES "
            "('o1','1','Y','c1','Settled')");
    for (int i = 0; i < 12; ++i)
        execute("INSERT INTO OrderDetail(marluid, locationid, isactive, UpdateDateTime, OrderID, CustomerID, "
                "Name, OrderQuantity, UnitPrice) VALUES ('d" +
                std::to_string(i) + "','1','Y','202601" + std::to_string(10 + i) + "','o1','c1','Cut',1,10)");
    for (int i = 0; i < 13; ++i)
        payment("c1", std::to_string(20260110 + i), 5, "");
    execute("INSERT INTO Refund(marluid, locationid, isactive, CustomerID, RefundDate, RefundAmount, Note) "
            "VALUES('r1','1','Y','c1','20260130',5,'')");
    // The panel still holds c2's lists; ten rows in each grid below also means that they were
    // replaced, not added to. The balance is 120 - 65 + 5 = 60.00.
    panel.loadCustomer(L"c1");
    EXPECT_EQ(rowsOf(panel, H::Purchases).size(), 10u);
    EXPECT_EQ(rowsOf(panel, H::Payments).size(), 10u);
    EXPECT_EQ(
        rowsOf(panel, H::Summary),
        (Rows{{"Purchases", "120.00"}, {"Payments", "65.00"}, {"Refunds", "5.00"}, {"BALANCE", "60.00"}}));
}

// A day planted through the saves: a wholesale order left open after a payment was handed back,
// then settled and voided; a layaway paid in part; an accessory sold and returned for cash. At
// every step the summary shows the account query's figures, and the stored balance, the card's
// totals and the customer form's balance are the same.
TEST_F(CustomerHistoryTest, TheSummaryIsTheAccountAtEveryMomentOfAnOrder) {
    // The login, the rights row and the shift must all name the same employee, emp-1.
    marlApplication::getInstance().setLoggedInUser(L"emp-1", L"clerk");
    marlString error;
    // The clerk hands money back, which takes the refund right.
    EmployeePermissionsRecord rights;
    rights.EmployeeID = L"emp-1";
    rights.EditRefunds = true;
    ASSERT_EQ(1, rights.save(error)) << narrow(error);
    // Rights are cached, so the cache is dropped after the save for the new right to be read.
    invalidateUserRights();
    startShiftOf(L"emp-1");
    // EXPECT is used here and in product because a lambda that returns a value cannot contain
    // ASSERT, which returns void.
    auto customer = [&](const wchar_t* name) {
        CustomerRecord c;
        c.Name = name;
        EXPECT_EQ(1, c.save(error)) << narrow(error);
        return c.marluid;
    };
    auto product = [&](const wchar_t* sku, double price) {
        ProductRecord p;
        p.Sku = p.Name = sku;
        p.CategoryID = L"cat";
        p.Price = price;
        EXPECT_EQ(1, p.save(error)) << narrow(error);
        return p.marluid;
    };
    // Builds a payment without saving it: an order's save takes it through the changes, or the
    // caller saves it alone. A payment for a layaway carries the item's key, the others leave it
    // blank.
    auto cash = [](double amount, const marlString& layawayItem = marlString()) {
        OrderPaymentRecord payment;
        payment.PaymentType = L"Cash";
        payment.PaymentAmount = amount;
        payment.LayawayItemID = layawayItem;
        return payment;
    };
    // Brings figures from different sources to the same two-decimal text, so they can be compared
    // as strings. strtod reads an empty text as 0 instead of throwing.
    auto money = [](const std::string& stored) {
        return narrow(marlString::fromDouble(roundToDecimals(std::strtod(stored.c_str(), nullptr), 2), 2));
    };
    H panel;
    // Takes the account query as the reference and holds the panel's summary, the stored balance,
    // the computed totals and the customer's read balance against it. It leaves the panel loaded
    // with this customer, so a caller may read other grids afterwards.
    auto agrees = [&](const marlString& id, const std::string& balance, const char* moment) {
        SCOPED_TRACE(moment);
        const auto account = query(narrow(buildCustomerAccountSql(id, marlString(), marlString())));
        // The figures below are read from the first row, so there has to be exactly one.
        ASSERT_EQ(account.size(), 1u);
        // CustomerID, CustomerName, sales, returns, payments, refunds, charges, Balance
        const auto figure = [&](size_t column) { return std::strtod(account[0][column].c_str(), nullptr); };
        const std::string shown = money(account[0][7]);
        EXPECT_EQ(shown, balance);
        panel.loadCustomer(id);
        // Charges are added to both Purchases and Payments, so they cancel out in the balance.
        // Returns lower Purchases instead of having a row of their own.
        EXPECT_EQ(rowsOf(panel, H::Summary),
                  (Rows{{"Purchases", money(std::to_string(figure(2) + figure(6) - figure(3)))},
                        {"Payments", money(std::to_string(figure(4) + figure(6)))},
                        {"Refunds", money(account[0][5])},
                        {"BALANCE", shown}}));
        // This reads the column as it stands, so the save or void just before must have brought it
        // up to date.
        EXPECT_EQ(money(queryValue("SELECT Balance FROM Customer WHERE marluid='" + narrow(id) + "'")),
                  shown);
        double sales = 0, returns = 0, refunds = 0, payments = 0, read = 0;
        ASSERT_TRUE(computeCustomerAccountTotals(id, sales, returns, refunds, payments));
        // A refund is added back because money handed to the customer undoes that much of what was
        // paid.
        EXPECT_EQ(money(std::to_string(sales - returns - payments + refunds)), shown);
        ASSERT_TRUE(readCustomerBalance(id, read));
        EXPECT_EQ(money(std::to_string(read)), shown);
    };

    // Wholesale: 100.00 ordered, 10, 15 and 25 paid, the 15 handed back, the rest paid, then voided.
    const marlString wes = customer(L"Wes Trade");
    OrderHeaderRecord order;
    // No status is set here, so the order stays open and is charged to the account all the same.
    order.CustomerID = wes;
    order.addDetail({.productId = product(L"FLOUR", 100),
                     .sku = L"FLOUR",
                     .name = L"Flour",
                     .orderQuantity = 1,
                     .unitPrice = 100});
    OrderPaymentChanges changes;
    ASSERT_EQ(1, order.save(changes, error)) << narrow(error);
    agrees(wes, "100.00", "an open order");
    // agrees has just loaded this customer, so the panel's list is read without another load.
    EXPECT_EQ(rowsOf(panel, H::Purchases).size(), 1u);
    // The first list holds payments to add, the second the keys of payments to take back. 100 -
    // (10 + 15 + 25) leaves 50.00.
    changes = {{cash(10), cash(15), cash(25)}, {}};
    ASSERT_EQ(1, order.save(changes, error)) << narrow(error);
    agrees(wes, "50.00", "paid in part");
    // The save wrote its key into the added payment; entry 1 is the 15.00. The key is copied into
    // the new value before changes is overwritten. The balance rises from 50.00 to 65.00.
    changes = {{}, {changes.added[1].marluid}};
    ASSERT_EQ(1, order.save(changes, error)) << narrow(error);
    agrees(wes, "65.00", "a payment handed back");
    order.OrderStatus = L"Settled";
    changes = {{cash(65)}, {}};
    ASSERT_EQ(1, order.save(changes, error)) << narrow(error);
    agrees(wes, "0.00", "settled");
    // Voiding has to undo the payments together with the sale; with the sale alone gone, the
    // account would stand at -100.00.
    ASSERT_EQ(1, voidOrder(order.marluid));
    agrees(wes, "0.00", "voided");

    // Jewelry: a ring of 2,721.86 on layaway, 500.00 and 250.00 paid toward it: held for the customer.
    const marlString jo = customer(L"Jo Gems");
    LayawayRecord ring;
    ring.CustomerID = jo;
    ring.ProductID = product(L"RING", 2521);
    ring.Sku = ring.Name = L"RING";
    ring.OrderQuantity = 1;
    ring.UnitPrice = 2521;
    ring.Tax1Amount = 200.86;
    // Placing the layaway charges nothing to the account yet, so the balance stays at 0.00
    // whatever the ring's price.
    ASSERT_EQ(1, ring.save(error)) << narrow(error);
    agrees(jo, "0.00", "a layaway placed");
    // These payments are saved on their own, with no order to supply the customer, so CustomerID
    // is set by hand. With the ring still uncharged they stand as a credit: -500 - 250 = -750.00.
    for (double amount : {500.0, 250.0}) {
        OrderPaymentRecord payment = cash(amount, ring.marluid);
        payment.CustomerID = jo;
        ASSERT_EQ(1, payment.save(error)) << narrow(error);
    }
    agrees(jo, "-750.00", "a layaway paid in part");

    // Cellular: an accessory of 21.64 with its tax, paid, then returned and paid out in cash.
    const marlString pat = customer(L"Pat Cell");
    const marlString cable = product(L"CABLE", 20);
    OrderHeaderRecord sale;
    sale.CustomerID = pat;
    sale.OrderStatus = L"Settled";
    // 8.2 percent of 20.00 is 1.64, so the line comes to 21.64, the amount paid in cash below.
    sale.addDetail({.productId = cable,
                    .sku = L"CABLE",
                    .name = L"Cable",
                    .orderQuantity = 1,
                    .unitPrice = 20,
                    .tax1Rate = 8.2});
    changes = {{cash(21.64)}, {}};
    ASSERT_EQ(1, sale.save(changes, error)) << narrow(error);
    agrees(pat, "0.00", "an accessory sold");
    // The return is an order of its own. Its quantity stays a positive 1; the item type RETURN
    // makes the line count against the sales.
    OrderHeaderRecord back;
    back.CustomerID = pat;
    back.OrderStatus = L"Settled";
    back.addDetail({.productId = cable,
                    .sku = L"CABLE",
                    .name = L"Cable",
                    .orderQuantity = 1,
                    .unitPrice = 20,
                    .tax1Rate = 8.2,
                    .itemType = L"RETURN"});
    // Cleared because it still holds the cash payment of the sale, which this save would otherwise
    // be given again.
    changes = {};
    ASSERT_EQ(1, back.save(changes, error)) << narrow(error);
    agrees(pat, "-21.64", "returned, not yet paid out");
    // The refund names the returning order, not the sale. It adds 21.64 to the balance of -21.64
    // and closes the account at 0.00.
    RefundRecord paidOut;
    paidOut.CustomerID = pat;
    paidOut.OrderID = back.marluid;
    paidOut.PaymentType = L"Cash";
    paidOut.RefundAmount = 21.64;
    paidOut.Note = L"Change Amount";
    ASSERT_EQ(1, paidOut.save(error)) << narrow(error);
    agrees(pat, "0.00", "returned for cash");
}

// The order by its number and the good by its name.
TEST_F(CustomerHistoryTest, ItemsDeliveredNameTheirOrderByItsNumber) {
    // The Items Delivered grid belongs to the wholesale edition, so the edition is set before the
    // panel is constructed.
    EditionForTest::set(L"ToviWholesale");
    execute(
        "INSERT INTO OrderHeader(marluid, NativeID, locationid, isactive, CustomerID, OrderStatus) VALUES "
        "('202612291445077732aa',41,'1','Y','c1','Settled')");
    execute(
        "INSERT INTO Product(marluid, locationid, isactive, Name) VALUES('20261229144507773201', '1', 'Y', "
        "'Mug')");
    execute(
        "INSERT INTO OrderFullfilment(marluid, locationid, isactive, lastupdatedate, OrderID, CustomerID, "
        "ProductID, Quantity) VALUES ('f1','1','Y','20260105','202612291445077732aa','c1',"
        "'20261229144507773201',3)");
    H panel;
    panel.loadCustomer(L"c1");
    // The delivery row stores nothing but keys; 41 is the header's NativeID and Mug comes from the
    // product row.
    EXPECT_EQ(rowsOf(panel, H::ItemsDelivered), (Rows{{"41", "Mug", "3"}}));
}

// Each edition adds at most one grid of its own, and ToviRetail adds none.
TEST_F(CustomerHistoryTest, EachEditionHasItsOwnGrids) {
    const struct {
        const wchar_t* edition;
        std::vector<H::Grid> present;
    } cases[] = {
        {L"ToviRetail", {}},
        {L"ToviSalon", {H::Appointments}},
        {L"ToviRental", {H::Rentals}},
        {L"ToviWholesale", {H::ItemsDelivered}},
        {L"ToviJewelry", {H::Repairs}},
        {L"ToviCellular", {H::Repairs}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(narrow(c.edition));
        EditionForTest::set(c.edition);
        // A new panel is constructed on every pass, after the edition is set.
        H panel;
        for (H::Grid grid : {H::Rentals, H::ItemsDelivered, H::Repairs, H::Appointments}) {
            // A grid the edition does not have gives a negative id. Comparing both ways catches a
            // grid too many as well as one missing.
            const bool expected = std::find(c.present.begin(), c.present.end(), grid) != c.present.end();
            EXPECT_EQ(panel.gridId(grid) >= 0, expected) << grid;
        }
        EXPECT_GE(panel.gridId(H::Summary), 0);
        EXPECT_EQ(panel.multiGrid().getSections().size(), 2u);
    }
}

TEST_F(CustomerHistoryTest, TheSalonListsTheCustomersLatestAppointmentsCancelledToo) {
    // The day is padded to two digits, since the dates are stored as text and have to keep eight
    // characters to sort correctly.
    for (int day = 1; day <= 12; ++day)
        execute(
            "INSERT INTO Appointment (marluid, CustomerID, ServiceName, AppointmentDate, AppointmentTime, "
            "AppointmentStatus, isActive, locationid) VALUES ('a" +
            std::to_string(day) + "','c1','Cut','202601" + (day < 10 ? "0" : "") + std::to_string(day) +
            "','0930','" + (day == 12 ? "CANCELLED" : "ACTIVE") + "','Y','1')");
    // An appointment of another customer, later than all of c1's; it would head the list if the
    // customer were not looked at.
    execute("INSERT INTO Appointment (marluid, CustomerID, ServiceName, AppointmentDate, AppointmentTime, "
            "AppointmentStatus, isActive, locationid) VALUES "
            "('b1','c2','Dye','20261231','1000','ACTIVE','Y','1')");
    H panel;
    panel.loadCustomer(L"c1");
    const Rows rows = rowsOf(panel, H::Appointments);
    ASSERT_EQ(rows.size(), 10u);
    // Day 12 is the cancelled one and still comes first, so the status does not keep an
    // appointment out.
    EXPECT_EQ(rows[0], (std::vector<std::string>{"Cut", narrow(formatDateForDisplay(L"20260112")),
                                                 narrow(formatTimeForDisplay(L"0930"))}));
    // Ten rows going down from day 12 end at day 3; days 1 and 2 fall off.
    EXPECT_EQ(rows[9][1], narrow(formatDateForDisplay(L"20260103")));
}

// Unlike the other lists, this one starts with the oldest rows, so the units out longest are those
// that stay within the ten.
TEST_F(CustomerHistoryTest, TheRentalEditionListsTheOldestUnitsStillOut) {
    EditionForTest::set(L"ToviRental");
    execute("INSERT INTO Product (marluid, Name, isActive, locationid) VALUES ('p1','Tuba','Y','1'), "
            "('p2','Old Horn','N','1')");
    // Eleven units, each rented a day after the one before: adding 1000000 moves the day in the
    // yyyyMMddHHmmss number, which is too large for 32 bits. Unit 0 names a product that has no
    // row, and unit 2 one that is inactive.
    for (int i = 0; i < 11; ++i)
        execute("INSERT INTO ProductPart (marluid, ProductID, SerialNumber, RentedByCustomerID, "
                "RentalStartDateTime, RentalLastReturnDateTime, isActive, locationid) VALUES ('pp" +
                std::to_string(i) + "','" +
                (i == 0   ? "lost"
                 : i == 2 ? "p2"
                          : "p1") +
                "','S" + std::to_string(i) + "','c1','" + std::to_string(20260101000000LL + i * 1000000LL) +
                "','','Y','1')");
    // This unit went out before all the others but has a return time; if that were ignored, SB
    // would be the first row.
    execute(
        "INSERT INTO ProductPart (marluid, ProductID, SerialNumber, RentedByCustomerID, RentalStartDateTime, "
        "RentalLastReturnDateTime, isActive, locationid) VALUES "
        "('back','p1','SB','c1','20250101000000','20250102000000','Y','1')");
    H panel;
    panel.loadCustomer(L"c1");
    const Rows rows = rowsOf(panel, H::Rentals);
    ASSERT_EQ(rows.size(), 10u);
    // S10 went out last and is the eleventh, so the limit drops it.
    EXPECT_EQ(column(rows, 1),
              (std::vector<std::string>{"S0", "S1", "S2", "S3", "S4", "S5", "S6", "S7", "S8", "S9"}));
    // A product no row holds any more shows no key; one taken out of use keeps its name.
    EXPECT_EQ(column(rows, 0), (std::vector<std::string>{"", "Tuba", "Old Horn", "Tuba", "Tuba", "Tuba",
                                                         "Tuba", "Tuba", "Tuba", "Tuba"}));
}

TEST_F(CustomerHistoryTest, TheReportLoadsItsCustomerAndChoosesAnother) {
    // The two customers paid different amounts, so the figure alone tells whose history is
    // showing.
    payment("c1", "20260105", 40, "");
    payment("c2", "20260105", 12.5, "");
    HostFrame frame;
    ASSERT_EQ(frame.showFrame(), 1);
    // Answers for the dialog that would ask the user: it fills in the key and name and returns 1
    // for a choice made. It is static, so it is cleared in TearDown.
    App_CustomerHistoryReport::setCustomerChooser([](marlComponent&, marlString& id, marlString& name) {
        id = L"c2";
        name = L"Bo Jones";
        return 1;
    });
    App_CustomerHistoryReport report{marlString(L"c1")};
    std::string before;
    // Runs while the report is open. The first customer's amount is read before the button is
    // pressed, because choosing another replaces the lists.
    driver.whenIdle([&] {
        EXPECT_EQ(narrow(report.customerField().getText()), "Ann Smith"); // the customer it opened on
        // The name cannot be typed over; the customer changes through the button beside it.
        EXPECT_EQ(report.customerField().isEnabled(), 0);
        before = column(rowsOf(report.historyPanel(), H::Payments), 3).at(0);
        driver.click(&report.customerButton());
        driver.click(&report.closeButton());
    });
    report.showModal(&frame);
    EXPECT_EQ(before, "40.00");
    // The report object outlives its window, so the new customer's name, key and rows can still be
    // read after it closes.
    EXPECT_EQ(narrow(report.customerField().getText()), "Bo Jones");
    EXPECT_EQ(narrow(report.customerId()), "c2");
    EXPECT_EQ(column(rowsOf(report.historyPanel(), H::Payments), 3), std::vector<std::string>{"12.50"});
}

// A refund's note of two lines in its one-line cell reads with the lines joined by a space.
TEST_F(CustomerHistoryTest, ANoteOfSeveralLinesReadsOnOneLine) {
    // char(10) is SQLite's line feed, placed between "dented" and "at" with no space on either
    // side.
    execute("INSERT INTO Refund(marluid, locationid, isactive, CustomerID, RefundDate, RefundAmount, Note) "
            "VALUES('r1','1','Y','c1','20260104',5,'Box dented' || char(10) || 'at the corner')");
    HostFrame frame;
    ASSERT_EQ(frame.showFrame(), 1);
    App_CustomerHistoryReport report{marlString(L"c1")};
    std::vector<std::string> drawn;
    driver.whenIdle([&] {
        // The texts are taken as drawn, while the report is still open, because the stored note
        // keeps its line break and only the painted cell shows how it reads.
        drawn = driver.drawnTexts(&report);
        driver.click(&report.closeButton());
    });
    report.showModal(&frame);
    // If the break were simply dropped, the words would run together as "dentedat". The second
    // check asks for the joined sentence exactly once, so a note cut off at the first line fails
    // too.
    EXPECT_EQ(
        std::count_if(drawn.begin(), drawn.end(),
                      [](const std::string& text) { return text.find("dentedat") != std::string::npos; }),
        0);
    EXPECT_EQ(std::count_if(drawn.begin(), drawn.end(),
                            [](const std::string& text) {
                                return text.find("Box dented at the corner") != std::string::npos;
                            }),
              1);
}

// Goes through the real frame and login, and relies on the salon being the edition in force.
TEST_F(CustomerHistoryTest, TheSalonShowsTheLookedUpCustomersHistory) {
    payment("c1", "20260105", 40, "");
    ToviPOSMainFrame frame;
    ASSERT_EQ(frame.showFrame(), 1);
    frame.loginPanel().userNameField().setText(L"TOVIADMIN");
    frame.loginPanel().passwordField().setText(L"TOVIADMIN");
    driver.click(&frame.loginPanel().loginButton());
    App_Dashboard_Salon* salon = frame.customerScreen().salonDashboard();
    ASSERT_NE(salon, nullptr);
    // Stays as it is if the report never opens, so the failure says what is missing.
    std::string shown = "<no report>";
    // Queued before showCustomerHistory, whose report is modal. The callback finds the report by
    // its title, notes the customer and the newest payment, and closes it with Escape so that the
    // call can return.
    driver.whenIdle([&] {
        if (auto* report = dynamic_cast<App_CustomerHistoryReport*>(driver.findWindow(L"Customer History"))) {
            shown = narrow(report->customerId()) + " " +
                    column(rowsOf(report->historyPanel(), H::Payments), 3).at(0);
            driver.pressKey(platform::vk::Escape);
        }
    });
    salon->showCustomerHistory(L"c1");
    EXPECT_EQ(shown, "c1 40.00");
}

} // namespace
