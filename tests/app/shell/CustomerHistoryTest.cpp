// The customer history over a real database: ten rows a kind, the totals and balance of all rows,
// the edition's own grids, and the report that hosts it.
#include "App_CustomerHistoryPanel.h"
#include "App_CustomerHistoryReport.h"
#include "App_Dashboard_Salon.h"
#include "App_Software.h"
#include "ShellTestFixture.h"
#include "ToviPOSMainFrame.h"
#include "marlDates.h"
#include "marlFrame.h"
#include "marlWindow.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using Rows = std::vector<std::vector<std::string>>;
using H = App_CustomerHistoryPanel;

class EditionForTest : public App_Software {
public:
    static void set(const wchar_t* name) {
        void (App_Software::*setter)(const marlString&) = &EditionForTest::setEditionName;
        (App_Software::getInstance().*setter)(marlString(name));
    }
};

class HostFrame : public marlFrame {
public:
    void windowCreated(WindowEvent&) override {}
};

class CustomerHistoryTest : public ShellDatabaseTest {
protected:
    void SetUp() override {
        ShellDatabaseTest::SetUp();
        execute("INSERT INTO Customer (marluid, Name, FirstName, LastName, isActive, locationid) VALUES "
                "('c1','Ann Smith','Ann','Smith','Y','1'), ('c2','Bo Jones','Bo','Jones','Y','1'), "
                "('gone','Old One','Old','One','N','1')");
    }
    void TearDown() override {
        App_CustomerHistoryReport::setCustomerChooser(nullptr);
        EditionForTest::set(L"ToviSalon");
        ShellDatabaseTest::TearDown();
    }
    void payment(const std::string& customer, const std::string& date, double amount,
                 const std::string& layaway, const std::string& location = "1") {
        execute("INSERT INTO OrderPayment(marluid, locationid, isactive, OrderID, CustomerID, PaymentDate, "
                "PaymentMethodName, PaymentAmount, LayawayItemID) VALUES(hex(randomblob(8)), '" +
                location + "', 'Y', 'o1', '" + customer + "', '" + date + "', 'Cash', " +
                std::to_string(amount) + ", '" + layaway + "')");
    }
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

TEST_F(CustomerHistoryTest, TheSummaryAddsOnlyWhatIsListed) {
    execute(
        "INSERT INTO OrderHeader(marluid, NativeID, locationid, isactive, CustomerID, OrderStatus) VALUES "
        "('o1',17,'1','Y','c1','Settled'), ('o2',18,'1','Y','c1','New')");
    execute(
        "INSERT INTO OrderDetail(marluid, locationid, isactive, UpdateDateTime, OrderID, CustomerID, Name, "
        "OrderQuantity, UnitPrice, Tax1Amount) VALUES "
        "('d1','1','Y','20260102','o1','c1','Widget',2,40,20), "
        "('d2','1','Y','20260103','o2','c1','Unsettled',1,999,0)");
    execute("INSERT INTO Refund(marluid, locationid, isactive, CustomerID, RefundDate, RefundAmount, Note) "
            "VALUES('r1','1','Y','c1','20260104',5,'Scratched')");
    payment("c1", "20260105", 40, "");
    payment("c1", "20260106", 20, "   "); // blanks only: an ordinary payment
    payment("c1", "20260107", 7, "L1");
    payment("c1", "20260108", 300, "", "2"); // another store location
    execute("INSERT INTO Layaway(marluid, locationid, isactive, CustomerID, Name, OrderQuantity, UnitPrice) "
            "VALUES('L1','1','Y','c1','Ring',1,70)");

    H panel;
    panel.loadCustomer(L"c1");
    EXPECT_EQ(narrow(panel.multiGrid().getTitle()),
              "Customer Name: Ann Smith     -     10 Most Recent transactions/type");
    EXPECT_EQ(
        rowsOf(panel, H::Summary),
        (Rows{{"Purchases", "100.00"}, {"Payments", "60.00"}, {"Refunds", "5.00"}, {"BALANCE", "45.00"}}));
    EXPECT_EQ(rowsOf(panel, H::Purchases), (Rows{{"Widget", "2", "40.00", "20.00", "0.00", "100.00"}}));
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
        panel.loadCustomer(id);
        EXPECT_EQ(narrow(panel.multiGrid().getTitle()), "10 Most Recent transactions/type");
        for (int grid = 0; grid < H::GridCount; ++grid)
            EXPECT_TRUE(rowsOf(panel, static_cast<H::Grid>(grid)).empty()) << grid;
    }
}

TEST_F(CustomerHistoryTest, TenOfEachKindTheNewestAndTheTotalsOfAll) {
    // 25 payments, the even ones of the first 24 for layaway items; amount = index + 1.
    for (int i = 0; i < 25; ++i)
        payment("c2", std::to_string(20250101 + i), i + 1,
                (i % 2 == 0 && i < 24) ? "L" + std::to_string(i) : "");
    H panel;
    panel.loadCustomer(L"c2");
    EXPECT_EQ(column(rowsOf(panel, H::Payments), 3),
              (std::vector<std::string>{"25.00", "24.00", "22.00", "20.00", "18.00", "16.00", "14.00",
                                        "12.00", "10.00", "8.00"}));
    EXPECT_EQ(column(rowsOf(panel, H::LayawayPayments), 2),
              (std::vector<std::string>{"23.00", "21.00", "19.00", "17.00", "15.00", "13.00", "11.00", "9.00",
                                        "7.00", "5.00"}));
    // All thirteen ordinary payments: 2 + 4 + ... + 24 + 25.
    EXPECT_EQ(rowsOf(panel, H::Summary)[1], (std::vector<std::string>{"Payments", "181.00"}));
    EXPECT_EQ(rowsOf(panel, H::Summary)[3], (std::vector<std::string>{"BALANCE", "-181.00"}));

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
    panel.loadCustomer(L"c1");
    EXPECT_EQ(rowsOf(panel, H::Purchases).size(), 10u);
    EXPECT_EQ(rowsOf(panel, H::Payments).size(), 10u);
    EXPECT_EQ(
        rowsOf(panel, H::Summary),
        (Rows{{"Purchases", "120.00"}, {"Payments", "65.00"}, {"Refunds", "5.00"}, {"BALANCE", "60.00"}}));
}

TEST_F(CustomerHistoryTest, ItemsDeliveredNameTheirOrderByItsNumber) {
    EditionForTest::set(L"ToviWholesale");
    execute(
        "INSERT INTO OrderHeader(marluid, NativeID, locationid, isactive, CustomerID, OrderStatus) VALUES "
        "('202612291445077732aa',41,'1','Y','c1','Settled')");
    execute(
        "INSERT INTO OrderFullfilment(marluid, locationid, isactive, lastupdatedate, OrderID, CustomerID, "
        "ProductID, Quantity) VALUES ('f1','1','Y','20260105','202612291445077732aa','c1','Mug',3)");
    H panel;
    panel.loadCustomer(L"c1");
    EXPECT_EQ(rowsOf(panel, H::ItemsDelivered), (Rows{{"41", "Mug", "3"}}));
}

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
        H panel;
        for (H::Grid grid : {H::Rentals, H::ItemsDelivered, H::Repairs, H::Appointments}) {
            const bool expected = std::find(c.present.begin(), c.present.end(), grid) != c.present.end();
            EXPECT_EQ(panel.gridId(grid) >= 0, expected) << grid;
        }
        EXPECT_GE(panel.gridId(H::Summary), 0);
        EXPECT_EQ(panel.multiGrid().getSections().size(), 2u);
    }
}

TEST_F(CustomerHistoryTest, TheSalonListsTheCustomersLatestAppointmentsCancelledToo) {
    for (int day = 1; day <= 12; ++day)
        execute(
            "INSERT INTO Appointment (marluid, CustomerID, ServiceName, AppointmentDate, AppointmentTime, "
            "AppointmentStatus, isActive, locationid) VALUES ('a" +
            std::to_string(day) + "','c1','Cut','202601" + (day < 10 ? "0" : "") + std::to_string(day) +
            "','0930','" + (day == 12 ? "CANCELLED" : "ACTIVE") + "','Y','1')");
    execute("INSERT INTO Appointment (marluid, CustomerID, ServiceName, AppointmentDate, AppointmentTime, "
            "AppointmentStatus, isActive, locationid) VALUES "
            "('b1','c2','Dye','20261231','1000','ACTIVE','Y','1')");
    H panel;
    panel.loadCustomer(L"c1");
    const Rows rows = rowsOf(panel, H::Appointments);
    ASSERT_EQ(rows.size(), 10u);
    EXPECT_EQ(rows[0], (std::vector<std::string>{"Cut", narrow(formatDateForDisplay(L"20260112")),
                                                 narrow(formatTimeForDisplay(L"0930"))}));
    EXPECT_EQ(rows[9][1], narrow(formatDateForDisplay(L"20260103")));
}

TEST_F(CustomerHistoryTest, TheRentalEditionListsTheOldestUnitsStillOut) {
    EditionForTest::set(L"ToviRental");
    execute("INSERT INTO Product (marluid, Name, isActive, locationid) VALUES ('p1','Tuba','Y','1')");
    for (int i = 0; i < 11; ++i)
        execute("INSERT INTO ProductPart (marluid, ProductID, SerialNumber, RentedByCustomerID, "
                "RentalStartDateTime, RentalLastReturnDateTime, isActive, locationid) VALUES ('pp" +
                std::to_string(i) + "','" + (i == 0 ? "lost" : "p1") + "','S" + std::to_string(i) +
                "','c1','" + std::to_string(20260101000000LL + i * 1000000LL) + "','','Y','1')");
    execute(
        "INSERT INTO ProductPart (marluid, ProductID, SerialNumber, RentedByCustomerID, RentalStartDateTime, "
        "RentalLastReturnDateTime, isActive, locationid) VALUES "
        "('back','p1','SB','c1','20250101000000','20250102000000','Y','1')");
    H panel;
    panel.loadCustomer(L"c1");
    const Rows rows = rowsOf(panel, H::Rentals);
    ASSERT_EQ(rows.size(), 10u);
    EXPECT_EQ(column(rows, 1),
              (std::vector<std::string>{"S0", "S1", "S2", "S3", "S4", "S5", "S6", "S7", "S8", "S9"}));
    EXPECT_EQ(rows[0][0], "lost"); // its product no longer loads
    EXPECT_EQ(rows[1][0], "Tuba");
}

TEST_F(CustomerHistoryTest, TheReportLoadsItsCustomerAndChoosesAnother) {
    payment("c1", "20260105", 40, "");
    payment("c2", "20260105", 12.5, "");
    HostFrame frame;
    ASSERT_EQ(frame.showFrame(), 1);
    App_CustomerHistoryReport::setCustomerChooser([](marlComponent&, marlString& id, marlString& name) {
        id = L"c2";
        name = L"Bo Jones";
        return 1;
    });
    App_CustomerHistoryReport report{marlString(L"c1")};
    std::string before;
    driver.whenIdle([&] {
        EXPECT_EQ(narrow(report.customerField().getText()), ""); // filled only by a choice
        EXPECT_EQ(report.customerField().isEnabled(), 0);
        before = column(rowsOf(report.historyPanel(), H::Payments), 3).at(0);
        driver.click(&report.customerButton());
        driver.click(&report.closeButton());
    });
    report.showModal(&frame);
    EXPECT_EQ(before, "40.00");
    EXPECT_EQ(narrow(report.customerField().getText()), "Bo Jones");
    EXPECT_EQ(narrow(report.customerId()), "c2");
    EXPECT_EQ(column(rowsOf(report.historyPanel(), H::Payments), 3), std::vector<std::string>{"12.50"});
}

TEST_F(CustomerHistoryTest, TheSalonShowsTheLookedUpCustomersHistory) {
    payment("c1", "20260105", 40, "");
    ToviPOSMainFrame frame;
    ASSERT_EQ(frame.showFrame(), 1);
    frame.loginPanel().userNameField().setText(L"TOVIADMIN");
    frame.loginPanel().passwordField().setText(L"TOVIADMIN");
    driver.click(&frame.loginPanel().loginButton());
    App_Dashboard_Salon* salon = frame.customerScreen().salonDashboard();
    ASSERT_NE(salon, nullptr);
    std::string shown = "<no report>";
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
