// The dashboards' statements over planted rows of two store locations, inactive rows and texts
// that hold the pattern characters of LIKE.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AirtimePaymentRecord.h"
#include "AppointmentRecord.h"
#include "CustomerRecord.h"
#include "DashboardQueries.h"
#include "FuelSaleRecord.h"
#include "ReadOnlyCursor.h"
#include "RecordStore.h"
#include "RecordTestDatabase.h"

namespace {

// Checks the dashboard queries by planting rows that differ in one respect at a time, such as
// location, date, active flag or text, and comparing what comes back. SetUp creates the four
// tables and fills the customers and airtime payments that the list search joins by CustomerID.
// Fuel sales and appointments are planted by the test that reads them. The expected results take
// location 1 as the current one, so rows of location 2 are there to be left out.
class DashboardQueriesTest : public RecordDatabaseTest {
protected:
    void SetUp() override {
        RecordDatabaseTest::SetUp();
        CustomerRecord::defineTable(&db());
        AirtimePaymentRecord::defineTable(&db());
        FuelSaleRecord::defineTable(&db());
        AppointmentRecord::defineTable(&db());
        execute("INSERT INTO Customer(marluid, locationid, isactive, Name) VALUES('c1','1','Y','Ann'),"
                "('c2','2','Y','Bob')");
        // 4%56 holds LIKE's own wildcard: a search for it must not match 4X56.
        execute("INSERT INTO AirtimePayment(marluid, locationid, isactive, CustomerID, IMEI, Telephone, "
                "EntryDate) "
                "VALUES('a1','1','Y','c1','11114%5622','555','20240301'),"
                "('a2','1','Y','c1','1111X5622','556','20240302'),"
                "('a3','2','Y','c2','11114%5699','557','20240303')");
    }

    std::vector<std::string> imeis(const marlString& imei, int exactMatch, int cap = 250) {
        DashboardRows rows;
        // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(readCellularList(rows, L"AirtimePayment", L"1=1", imei, marlString(), exactMatch,
                                     {L"IMEI", L"CustomerName"}, cap));
        std::vector<std::string> out;
        // The indexes follow the order of the column list passed above: row[0] is the IMEI, row[1]
        // the customer's name.
        for (const auto& row : rows)
            out.push_back(narrow(row[0]) + "/" + narrow(row[1]));
        return out;
    }
};

TEST_F(DashboardQueriesTest, CellularListSearchesItsOwnLocationNewestFirst) {
    // a3 also contains 1111 but belongs to location 2. Of the other two, a2 (20240302) comes
    // before a1 (20240301), the reverse of their insertion order.
    EXPECT_EQ(imeis(L"1111", 0), (std::vector<std::string>{"1111X5622/Ann", "11114%5622/Ann"}));
    // a3's 11114%5699 contains this text too, so only its location keeps it out.
    EXPECT_EQ(imeis(L"4%56", 0), (std::vector<std::string>{"11114%5622/Ann"}));
    EXPECT_EQ(imeis(L"1111X5622", 1), (std::vector<std::string>{"1111X5622/Ann"}));
    // With exactMatch set, the beginning of a2's IMEI is not enough; the whole number has to be
    // given.
    EXPECT_TRUE(imeis(L"1111X56", 1).empty());
    // One row over the cap is read, so the screen can tell there are more.
    EXPECT_EQ(imeis(marlString(), 0, 0).size(), 1u);
}

TEST_F(DashboardQueriesTest, DayRowsAndAppointmentDayKeepToTheLocationAndActiveRows) {
    // Only f1 and f2 qualify: f3 is inactive, f4 is of location 2 and f5 is of the next day. f2
    // has the later updatedatetime, so "new" is expected before "old" although it is inserted
    // second.
    execute(
        "INSERT INTO FuelSale(marluid, locationid, isactive, EntryDate, updatedatetime, FuelTypeID) VALUES"
        "('f1','1','Y','20240301','20240301 10:00','old'),('f2','1','Y','20240301','20240301 11:00','new'),"
        "('f3','1','N','20240301','20240301 12:00','gone'),('f4','2','Y','20240301','20240301 13:00','away'),"
        "('f5','1','Y','20240302','20240302 09:00','later')");
    std::vector<std::string> read;
    EXPECT_EQ(forEachDayRow(L"FuelSale", L"EntryDate", L"20240301", L"FuelTypeID",
                            [&](ReadOnlyCursor& cursor) {
                                read.push_back(narrow(cursor.getColumnValue(L"FuelTypeID")));
                            }),
              1);
    EXPECT_EQ(read, (std::vector<std::string>{"new", "old"}));
    // A statement that fails gives 0, which sets it apart from the 1 of a completed read.
    EXPECT_EQ(forEachDayRow(L"NoSuchTable", L"EntryDate", L"20240301", L"x", [](ReadOnlyCursor&) {}), 0);

    execute("INSERT INTO Appointment(marluid, locationid, isactive, AppointmentDate) VALUES"
            "('p1','1','Y','20240301'),('p2','2','Y','20240301'),('p3','1','N','20240301'),"
            "('p4','1','Y','20240302')");
    // group_concat joins the matching ids into one string, so a row wrongly let in would show up
    // beside p1.
    EXPECT_EQ(queryValue("SELECT group_concat(marluid) FROM Appointment WHERE " +
                         narrow(appointmentDayCondition(L"20240301"))),
              "p1");
}

} // namespace
