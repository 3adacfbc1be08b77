// The tank reconciliation over a tank of its own fuel type: the reading before the month, ties
// on one day, gallons to the two decimals the pumps measured, leap years, unknown tanks, other
// editions and a refused query.
#include "TankReconciliation.h"
#include "App_Software.h"
#include "GasStationReports.h"
#include "RecordTestDatabase.h"
#include "ReportFixture.h"
#include "SchemaBuilder.h"
#include "WindowTestDriver.h"
#include "marlDates.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

class EditionForTest : public App_Software {
public:
    static void set(const wchar_t* name) {
        void (App_Software::*setter)(const marlString&) = &EditionForTest::setEditionName;
        (App_Software::getInstance().*setter)(marlString(name));
    }
};

class TankReconciliationTest : public RecordDatabaseTest {
protected:
    void SetUp() override {
        RecordDatabaseTest::SetUp();
        ASSERT_EQ(createAllTables(&db()), 1);
        std::string failed;
        ASSERT_TRUE(plantReportRows(db(), failed)) << failed; // Regular's sales are another tank's
        execute("INSERT INTO FuelTank(marluid, TankNo, FuelTypeID, InitialInventory, locationid, isactive) "
                "VALUES('tank1', 'T1', 'ft3', 1000.9, '1', 'Y')");
        // February: two entries on the 20th (the later one last), one on the 29th.
        sale("20240220", 1, 950);
        sale("20240220", 1, 940);
        sale("20240229", 1, 960);
        // March: two entries on the 5th, one on the 31st; another location's entry.
        sale("20240305", 10, 900);
        sale("20240305", 5, 895);
        sale("20240331", 2.9, 892.6);
        execute("INSERT INTO FuelSale(marluid, EntryDate, FuelTypeID, Gallons, StickReading, locationid) "
                "VALUES('far', '20240310', 'ft3', 50, 10, '2')");
        delivery("20240305", 600);
        delivery("20240305", 400);
        delivery("20240315", 50); // no entry that day
        delivery("20240331", 2500.75);
        EditionForTest::set(L"ToviGasStation");
    }
    void TearDown() override {
        EditionForTest::set(L"ToviSalon");
        RecordDatabaseTest::TearDown();
    }
    void sale(const char* date, double gallons, double reading) {
        execute("INSERT INTO FuelSale(marluid, EntryDate, FuelTypeID, Gallons, StickReading, locationid) "
                "VALUES('s" +
                std::to_string(++m_count) + "', '" + date + "', 'ft3', " + std::to_string(gallons) + ", " +
                std::to_string(reading) + ", '1')");
    }
    void delivery(const char* date, double volume) {
        execute("INSERT INTO FuelPurchase(marluid, InvoiceDate, FuelTypeID, Volume, locationid) VALUES('v" +
                std::to_string(++m_count) + "', '" + date + "', 'ft3', " + std::to_string(volume) + ", '1')");
    }
    static std::vector<std::string> rowsOf(const std::vector<TankReconciliationRow>& rows) {
        std::vector<std::string> out;
        for (const TankReconciliationRow& r : rows) {
            char figures[128];
            std::snprintf(figures, sizeof figures, "|%.2f|%.2f|%.2f|%.2f",
                          static_cast<double>(r.openingReading), static_cast<double>(r.gallonsSold),
                          static_cast<double>(r.receivedVolume), static_cast<double>(r.stickReading));
            out.push_back(r.entryDate.toUtf8() + figures);
        }
        return out;
    }
    int m_count = 0;
    WindowTestDriver driver;
};

TEST_F(TankReconciliationTest, MonthsAreWorkedOutEntryByEntry) {
    struct Case {
        const char* label;
        int year;
        int month;
        const wchar_t* tank;
        std::vector<std::string> rows;
    };
    const std::vector<Case> cases = {
        // The last reading before March is the 29th's; the day's deliveries go to its first entry;
        // 2.9 gallons sold and 2500.75 received stay what they were.
        {"March",
         2024,
         3,
         L"tank1",
         {"20240305|960.00|10.00|1000.00|900.00", "20240305|900.00|5.00|0.00|895.00",
          "20240331|895.00|2.90|2500.75|892.60"}},
        // Nothing before February: the initial inventory to two decimals; the 29th counts.
        {"February of a leap year",
         2024,
         2,
         L"tank1",
         {"20240220|1000.90|1.00|0.00|950.00", "20240220|950.00|1.00|0.00|940.00",
          "20240229|940.00|1.00|0.00|960.00"}},
        {"a month without entries", 2024, 4, L"tank1", {}},
        {"an unknown tank", 2024, 3, L"nope", {}},
        {"a tank id that leaves its literal", 2024, 3, L"x' OR '1'='1", {}},
    };
    for (const Case& c : cases) {
        std::vector<TankReconciliationRow> rows;
        marlString error;
        EXPECT_TRUE(computeTankReconciliation(c.year, c.month, marlString(c.tank), rows, error)) << c.label;
        EXPECT_EQ(rowsOf(rows), c.rows) << c.label;
    }
}

TEST_F(TankReconciliationTest, TheViewerShowsTheRowsOrTheErrorAndOtherEditionsNothing) {
    marlReportViewer viewer;
    marlString error;
    buildTankReconciliationReport(viewer, 2024, 3, L"tank1");
    EXPECT_EQ(
        joinedRows(viewerRows(viewer),
                   {"EntryDate", "OpeningReading", "GallonsSold", "ReceivedVolume", "StickReading"}),
        (std::vector<std::string>{"20240305|960.00|10.00|1000.00|900.00", "20240305|900.00|5.00|0.00|895.00",
                                  "20240331|895.00|2.90|2500.75|892.60"}));
    // The cells read as the Fuel Sales Report shows its volumes, two decimals.
    const std::string fifth = formatDateForDisplay(L"20240305").toUtf8();
    const std::string last = formatDateForDisplay(L"20240331").toUtf8();
    EXPECT_EQ(shownRows(viewer), (std::vector<std::string>{fifth + "|960.00|10.00|1000.00|900.00",
                                                           fifth + "|900.00|5.00|0.00|895.00",
                                                           last + "|895.00|2.90|2500.75|892.60"}));
    marlReportViewer fuelSales;
    buildFuelSalesReport(fuelSales, L"20240331", L"20240331");
    ASSERT_EQ(fuelSales.showPreview(error), 1) << error.toUtf8();
    EXPECT_EQ(shownRows(fuelSales), (std::vector<std::string>{last + "|Diesel|2.90|0.00"}));
    ASSERT_FALSE(viewer.getHeaderLines().empty());
    EXPECT_EQ(viewer.getHeaderLines()[0].items[0].text.toUtf8(), "TANK RECONCILIATION REPORT");
    EXPECT_EQ(viewer.isPreviewShown(), 1);

    // A refused query shows the error and no rows, never a reading from the initial inventory.
    execute("DROP TABLE FuelPurchase");
    viewer.clear();
    driver.answerNextMessageBox(platform::MessageBoxAnswer::Ok);
    buildTankReconciliationReport(viewer, 2024, 3, L"tank1");
    ASSERT_NE(driver.lastPrompt(), nullptr);
    EXPECT_EQ(driver.lastPrompt()->caption, L"Report Error");
    EXPECT_EQ(viewer.getRowCount(), 0);

    EditionForTest::set(L"ToviSalon");
    marlReportViewer untouched;
    buildTankReconciliationReport(untouched, 2024, 3, L"tank1");
    EXPECT_TRUE(untouched.getHeaderLines().empty());
    EXPECT_EQ(untouched.isPreviewShown(), 0);
}

} // namespace
