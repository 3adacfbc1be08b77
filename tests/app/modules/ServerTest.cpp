// The booking and the shipment on a MariaDB server over unixODBC: a refused request removal takes
// the appointment back with it, and a refused order save takes the shipment rows back.
#include "App_OrderFullfilment.h"
#include "App_Software.h"
#include "AppointmentRequestRecord.h"
#include "AvailableTimeSlots.h"
#include "EmployeeRecord.h"
#include "MariaDbRecordTest.h"
#include "MemoryGridSelectionDialog.h"
#include "OrderHeaderRecord.h"
#include "OrderPaymentEntry.h"
#include "SchemaBuilder.h"
#include "WindowTestDriver.h"
#include "marlDates.h"
#include "marlFrame.h"

#include <gtest/gtest.h>

namespace {

using platform::MessageBoxAnswer;

class ServerTest : public MariaDbRecordTest {
protected:
    void SetUp() override {
        RecordDatabaseTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(connectToServer());
        for (const wchar_t* table : {L"Appointment", L"AppointmentRequest", L"OrderFullfilment",
                                     L"OrderDetail", L"OrderHeader", L"Product", L"Employee"})
            odbc.execute(L"DELETE FROM " + marlString(table));
        ASSERT_NO_FATAL_FAILURE(openServerDatabase());
        ASSERT_EQ(1, createAllTables(serverDb.get()));
        installServerDatabase();
        ASSERT_EQ(frame.showFrame(), 1);
    }
    void TearDown() override {
        odbc.execute(marlString(L"DROP TRIGGER IF EXISTS refuse"));
        App_Software::getInstance().setOptionFlag(0);
        closeServerDatabase();
        RecordDatabaseTest::TearDown();
    }
    std::string count(const wchar_t* table) {
        return fetchAllRows(odbc, L"SELECT COUNT(*) FROM " + marlString(table)).at(0);
    }

    WindowTestDriver driver;
    marlFrame frame;
};

TEST_F(ServerTest, ARefusedRequestRemovalTakesTheBookingBack) {
    EmployeeRecord stylist;
    stylist.FirstName = L"Ann";
    stylist.LastName = L"Lee";
    stylist.LocationNumber = L"1";
    stylist.UserName = L"ann";
    stylist.Password = L"pw";
    stylist.IsServiceStaff = 1;
    marlString error;
    ASSERT_EQ(1, stylist.save(error)) << narrow(error);
    marlString day;
    getTodayDate(day);
    addDaysToDate(day, 1);
    AppointmentRequestRecord request;
    request.CustomerID = L"c1";
    request.CustomerName = L"Cy";
    request.StylistID = stylist.marluid;
    request.Note = L"Cut";
    request.FromDate = day;
    request.ToDate = day;
    request.FromTime = L"0900";
    request.ToTime = L"0915";
    request.AppointmentLengthInMinutes = 15;
    ASSERT_EQ(1, request.save(error)) << narrow(error);
    ASSERT_TRUE(
        odbc.execute(marlString(L"CREATE TRIGGER refuse BEFORE DELETE ON AppointmentRequest FOR EACH ROW "
                                L"SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT='kept on the list'")));
    driver.whenIdle([&] {
        auto* list = dynamic_cast<MemoryGridSelectionDialog*>(driver.activeWindow());
        ASSERT_NE(list, nullptr);
        list->list().setSelectedRow(0);
        driver.answerNextMessageBox(MessageBoxAnswer::Yes);
        driver.answerNextMessageBox(MessageBoxAnswer::Ok);
        driver.click(&list->selectButton());
    });
    EXPECT_EQ(showAvailableTimeSlots(&frame, stylist.marluid, day, day, L"0900", L"0915", L"15", L"c1", L"Cy",
                                     L"", L"Cut", request.marluid),
              0);
    EXPECT_EQ(count(L"Appointment"), "0");
    EXPECT_EQ(count(L"AppointmentRequest"), "1");
}

TEST_F(ServerTest, ARefusedOrderSaveTakesTheShipmentRowsBack) {
    App_Software::getInstance().setOptionFlag(1);
    ASSERT_TRUE(
        odbc.execute(marlString(L"INSERT INTO Product (marluid, Name, Sku, CurrentInventory, locationid, "
                                L"isactive) VALUES ('p1', 'Case', 'SK1', 10, '1', 'Y')")));
    OrderHeaderRecord order;
    order.CustomerID = L"cust";
    order.addDetail(L"p1", L"SK1", L"", L"c", L"Case", 5, 2, L"", 0, 0, 0, 0, L"", 0, 0, L"", L"SALE");
    marlString error;
    ASSERT_EQ(order.save({}, 0, error), 1) << narrow(error);
    ASSERT_TRUE(odbc.execute(marlString(L"CREATE TRIGGER refuse BEFORE INSERT ON OrderDetail FOR EACH ROW "
                                        L"SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT='order closed'")));
    App_OrderFullfilment panel;
    ASSERT_EQ(panel.loadOrder(order.marluid), 1);
    panel.lines.setValueAt(0, L"QuantityToShip", L"2");
    driver.answerNextMessageBox(MessageBoxAnswer::Ok);
    EXPECT_EQ(panel.saveShipments(), 0);
    EXPECT_EQ(count(L"OrderFullfilment"), "0");
    EXPECT_EQ(fetchAllRows(odbc, L"SELECT ShippedQuantity FROM OrderDetail").at(0).substr(0, 1), "0");
    EXPECT_EQ(fetchAllRows(odbc, L"SELECT CurrentInventory FROM Product").at(0).substr(0, 2), "10");
    EXPECT_EQ(static_cast<int>(panel.order.details.at(0).ShippedQuantity), 0);

    ASSERT_TRUE(odbc.execute(marlString(L"DROP TRIGGER refuse")));
    EXPECT_EQ(panel.saveShipments(), 1);
    EXPECT_EQ(fetchAllRows(odbc, L"SELECT ProductID, Quantity FROM OrderFullfilment"),
              (std::vector<std::string>{"p1|2.00"}));
    EXPECT_EQ(fetchAllRows(odbc, L"SELECT CurrentInventory FROM Product").at(0).substr(0, 1), "8");
}

} // namespace
