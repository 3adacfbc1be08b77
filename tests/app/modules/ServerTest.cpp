// The booking and the shipment on a MariaDB server over unixODBC: a refused request removal takes
// the appointment back with it, and a refused order save takes the shipment rows back. The
// kitchen board and the table seating on two connections to the server, as two counters, with
// every statement they send parsing as T-SQL.
#include "App_KitchenMonitor.h"
#include "App_OrderFullfilment.h"
#include "App_Software.h"
#include "App_TableSelectorPanel.h"
#include "AppointmentRequestRecord.h"
#include "AvailableTimeSlots.h"
#include "EmployeeRecord.h"
#include "MariaDbRecordTest.h"
#include "MemoryGridSelectionDialog.h"
#include "OrderHeaderRecord.h"
#include "OrderPaymentEntry.h"
#include "SchemaBuilder.h"
#include "TableSeating.h"
#include "WindowTestDriver.h"
#include "marlDates.h"
#include "marlFrame.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using platform::MessageBoxAnswer;

// Works with two handles on the server. The tests use odbc to plant rows, create triggers and read
// back what was stored, while serverDb is the database the application's records and screens go
// through once it is installed.
class ServerTest : public MariaDbRecordTest {
protected:
    void SetUp() override {
        RecordDatabaseTest::SetUp();
        // A fatal assertion inside a helper returns from that helper only; the wrapper makes SetUp
        // stop too, so nothing below runs without a connection.
        ASSERT_NO_FATAL_FAILURE(connectToServer());
        // Rows outlive a test on the server, and the tests count whole tables and read the first
        // row without a filter, so each starts empty. The result is not checked: where a table
        // does not exist yet the delete fails, and createAllTables makes it afterwards.
        for (const wchar_t* table :
             {L"Appointment", L"AppointmentRequest", L"OrderFullfilment", L"OrderDetail", L"OrderHeader",
              L"Product", L"Employee", L"OrderDetailAddOn", L"FloorLayoutItem"})
            odbc.execute(L"DELETE FROM " + marlString(table));
        ASSERT_NO_FATAL_FAILURE(openServerDatabase());
        ASSERT_EQ(1, createAllTables(serverDb.get()));
        installServerDatabase();
        ASSERT_EQ(frame.showFrame(), 1);
    }
    void TearDown() override {
        // A trigger belongs to the server's schema and survives the connection. If a test stops
        // before its own clean-up, the leftover would refuse the next test's deletes or inserts.
        // IF EXISTS covers the tests that leave none.
        odbc.execute(marlString(L"DROP TRIGGER IF EXISTS refuse"));
        // The application object is shared by the whole process, so the flag that the shipment
        // test raises has to be put back here.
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

// Booking from a waiting-list request both adds an appointment and removes the request. A trigger
// makes the server refuse the removal, and the test checks that the appointment does not stay
// behind on its own.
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
    // The window is exactly as long as the appointment, 0900 to 0915 for 15 minutes, so only one
    // start time fits and row 0 is the slot to take.
    request.FromTime = L"0900";
    request.ToTime = L"0915";
    request.AppointmentLengthInMinutes = 15;
    ASSERT_EQ(1, request.save(error)) << narrow(error);
    ASSERT_TRUE(
        odbc.execute(marlString(L"CREATE TRIGGER refuse BEFORE DELETE ON AppointmentRequest FOR EACH ROW "
                                L"SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT='kept on the list'")));
    // Queued before the call below, because showAvailableTimeSlots does not return until its list
    // is closed; the step runs while that list is the active window.
    driver.whenIdle([&] {
        auto* list = dynamic_cast<MemoryGridSelectionDialog*>(driver.activeWindow());
        ASSERT_NE(list, nullptr);
        list->list().setSelectedRow(0);
        // Both answers are queued before the click, since the boxes come up while the click is
        // still being handled. They are used in this order.
        driver.answerNextMessageBox(MessageBoxAnswer::Yes);
        driver.answerNextMessageBox(MessageBoxAnswer::Ok);
        driver.click(&list->selectButton());
    });
    SlotRequest slots;
    slots.stylistId = stylist.marluid;
    slots.fromDate = slots.toDate = day;
    slots.fromTime = L"0900";
    slots.toTime = L"0915";
    slots.length = 15;
    slots.customerId = L"c1";
    slots.customerName = L"Cy";
    slots.note = L"Cut";
    // Ties the booking to the stored request, so that taking the slot also tries to delete that
    // row and meets the trigger.
    slots.requestUid = request.marluid;
    EXPECT_EQ(showAvailableTimeSlots(&frame, slots), 0);
    EXPECT_EQ(count(L"Appointment"), "0");
    EXPECT_EQ(count(L"AppointmentRequest"), "1");
}

// Saving a shipment writes shipment rows, stock and the order together. With the order's lines
// refused, all of it must return to its earlier state, in the tables and in the panel's memory, so
// that the same panel can save again.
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
    // Created only after the order's first save, which has to insert the same kind of row and
    // would be refused as well.
    ASSERT_TRUE(odbc.execute(marlString(L"CREATE TRIGGER refuse BEFORE INSERT ON OrderDetail FOR EACH ROW "
                                        L"SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT='order closed'")));
    App_OrderFullfilment panel;
    ASSERT_EQ(panel.loadOrder(order.marluid), 1);
    panel.lines.setValueAt(0, L"QuantityToShip", L"2");
    driver.answerNextMessageBox(MessageBoxAnswer::Ok);
    EXPECT_EQ(panel.saveShipments(), 0);
    EXPECT_EQ(count(L"OrderFullfilment"), "0");
    // The server returns quantities with decimals, such as "2.000000", so only the leading digits
    // are compared.
    EXPECT_EQ(fetchAllRows(odbc, L"SELECT ShippedQuantity FROM OrderDetail").at(0).substr(0, 1), "0");
    EXPECT_EQ(fetchAllRows(odbc, L"SELECT CurrentInventory FROM Product").at(0).substr(0, 2), "10");
    // The order in memory must go back as well; if it kept the 2, the second attempt would start
    // from a quantity that was never stored.
    EXPECT_EQ(static_cast<int>(panel.order.details.at(0).ShippedQuantity), 0);

    // With the trigger gone the same panel saves again without being reloaded, so the 2 typed
    // earlier must still be there. One shipment row of 2 results, and the stock goes from 10 to 8.
    ASSERT_TRUE(odbc.execute(marlString(L"DROP TRIGGER refuse")));
    EXPECT_EQ(panel.saveShipments(), 1);
    EXPECT_EQ(fetchAllRows(odbc, L"SELECT ProductID, Quantity FROM OrderFullfilment"),
              (std::vector<std::string>{"p1|2.000000"}));
    EXPECT_EQ(fetchAllRows(odbc, L"SELECT CurrentInventory FROM Product").at(0).substr(0, 1), "8");
}

// Two counters, each with its own connection: the kitchen's board and presses, and the seating
// of one table, on the server.
TEST_F(ServerTest, KitchenCountsAndSeatingHoldAcrossTwoConnections) {
    // Only one line should reach the kitchen of location 1. Order C is voided, D belongs to
    // location 2, a2 has 1 of 1 done, a3 is a return and add-on x2 is inactive. What remains is
    // a1, whose NULL count has to be read as 0, leaving 2 burgers with extra cheese.
    for (const wchar_t* sql :
         {L"INSERT INTO OrderHeader (marluid, NativeID, OrderStatus, locationid, isactive) VALUES "
          L"('A', 10, 'New', '1', 'Y'), ('C', 12, 'Voided', '1', 'Y'), ('D', 13, 'New', '2', 'Y')",
          L"INSERT INTO OrderDetail (marluid, OrderID, Name, OrderQuantity, FullfilledQuantity, ItemType, "
          L"locationid, isactive, updatedatetime) VALUES "
          L"('a1', 'A', 'Burger', 2, NULL, 'SALE', '1', 'Y', '20260101100200'), "
          L"('a2', 'A', 'Soda', 1, 1, 'SALE', '1', 'Y', '20260101100100'), "
          L"('a3', 'A', 'Back', 1, 0, 'RETURN', '1', 'Y', '20260101100000'), "
          L"('c1', 'C', 'Fish', 1, 0, 'SALE', '1', 'Y', '20260101100000'), "
          L"('d1', 'D', 'Pie', 1, 0, 'SALE', '2', 'Y', '20260101100000')",
          L"INSERT INTO OrderDetailAddOn (marluid, OrderID, OrderDetailID, Description, Price, isactive) "
          L"VALUES ('x1', 'A', 'a1', 'Extra cheese', 1, 'Y'), ('x2', 'A', 'a1', 'Gone', 1, 'N')",
          L"INSERT INTO FloorLayoutItem (marluid, Name, ActionName, Status, StartRow, StartColumn, RowSpan, "
          L"ColumnSpan, locationid, isactive) VALUES ('t7', '7', '7', 'Available', 3, 4, 1, 1, '1', 'Y')"})
        ASSERT_TRUE(odbc.execute(marlString(sql)));
    marlDatabase other;
    other.setDatabaseType(kDatabaseKindOdbc);
    ASSERT_EQ(1, other.open(connectionText()));
    std::vector<std::string> sent;
    // Both connections report into one list, which keeps the statement text without its parameter
    // values.
    auto note = [&sent](const marlString& sql, const SqlParameters&) { sent.push_back(sql.toUtf8()); };
    serverDb->setStatementObserver(note);
    other.setStatementObserver(note);
    // The application has one current database, so a counter's connection has to be made current
    // before that counter is built or acts.
    auto useConnection = [](marlDatabase& database) {
        marlApplication::getInstance().setDatabase(&database, nullptr);
    };
    // Writes the queue as text, for example "Order 10: Burger=2 +Extra cheese; ". Sub-lines get a
    // plus sign and no count, and an empty queue gives an empty string.
    auto board = [](const App_KitchenMonitor& monitor) {
        std::string out;
        for (int i = 0; i < monitor.queue.getItemCount(); ++i) {
            const marlFulfillmentItem* card = monitor.queue.cardAt(i);
            out += narrow(card->title) + ":";
            for (const auto& line : card->lines)
                out += " " + std::string(line.isSubLine ? "+" : "") + narrow(line.text) +
                       (line.isSubLine ? "" : "=" + std::to_string(line.remaining));
            out += "; ";
        }
        return out;
    };
    // Lowers the count on the first card's first line and then reports the press with the new
    // count and whether the line is finished: from 2 it passes 1 and false, from 1 it passes 0 and
    // true.
    auto press = [this](App_KitchenMonitor& monitor) {
        auto* card = const_cast<marlFulfillmentItem*>(monitor.queue.cardAt(0));
        marlFulfillmentLine& line = card->lines.front();
        --line.remaining;
        driver.answerNextMessageBox(MessageBoxAnswer::Yes);
        return monitor.queueItemActivated(0, *card, line, line.text, line.remaining, line.remaining < 1);
    };
    // Reads through odbc, so the value is what the server holds and not what either board
    // believes.
    auto stored = [this] {
        return fetchAllRows(odbc, L"SELECT FullfilledQuantity FROM OrderDetail WHERE marluid = 'a1'").at(0);
    };

    App_KitchenMonitor first;
    EXPECT_EQ(board(first), "Order 10: Burger=2 +Extra cheese; ");
    useConnection(other);
    App_KitchenMonitor second;
    EXPECT_EQ(board(second), board(first));
    EXPECT_EQ(press(second), 1);
    EXPECT_EQ(stored().substr(0, 1), "1");
    useConnection(*serverDb);
    // The first station still shows 2: its press stores the other's mark plus its own.
    EXPECT_EQ(press(first), 1);
    EXPECT_EQ(stored().substr(0, 1), "2");
    // This board had counted down to 1 only, yet the stored 2 covers the ordered 2, so the card
    // must go.
    EXPECT_EQ(board(first), "");
    // The second station's stale line: nothing more is stored, the line goes.
    useConnection(other);
    EXPECT_EQ(press(second), 1);
    EXPECT_EQ(stored().substr(0, 1), "2");
    EXPECT_EQ(board(second), "");

    // One table, two counters: the second claim finds it taken.
    marlString error;
    EXPECT_EQ(claimAvailableTable(L"t7", L"Occupied", L"Kim", 4, error), 1) << narrow(error);
    useConnection(*serverDb);
    EXPECT_EQ(claimAvailableTable(L"t7", L"Reserved", L"Lu", 2, error), 0);
    EXPECT_EQ(narrow(error), "This table is no longer available");
    // The refused claim leaves Kim's row as it was, and the accepted one did not touch the
    // position at row 3, column 4. The empty field is the order, which no one has saved yet.
    EXPECT_EQ(fetchAllRows(odbc, L"SELECT Status, GuestName, GuestCount, COALESCE(OrderID, ''), StartRow, "
                                 L"StartColumn FROM FloorLayoutItem WHERE marluid = 't7'"),
              (std::vector<std::string>{"Occupied|Kim|4.000000||3.000000|4.000000"}));
    // The guests leave without ordering.
    ASSERT_TRUE(odbc.execute(marlString(L"UPDATE FloorLayoutItem SET Status='Available', GuestName='', "
                                        L"GuestCount=0, OrderID='' WHERE marluid='t7'")));
    EXPECT_EQ(claimAvailableTable(L"t7", L"Reserved", L"Lu", 2, error), 1) << narrow(error);
    // An order saved at the table occupies it.
    App_TableSelectorPanel floor;
    // Set by hand in place of a press on the tile. Saving the order then turns Lu's reservation
    // into an occupied table, keeps the name and stores the order's key "A", not its number 10.
    floor.selectedTableId = L"t7";
    floor.orderSaved(L"A", L"10");
    EXPECT_EQ(
        fetchAllRows(odbc, L"SELECT Status, GuestName, OrderID FROM FloorLayoutItem WHERE marluid = 't7'"),
        (std::vector<std::string>{"Occupied|Lu|A"}));

    // The observer writes into a local list, while serverDb lives on into TearDown; it must be
    // removed before that list is destroyed.
    serverDb->setStatementObserver(nullptr);
    other.setStatementObserver(nullptr);
    first.stopRefreshing();
    second.stopRefreshing();
    // Makes sure the statements that matter were recorded, because the parse check below would
    // also pass on an empty list. The "+ 1" part shows that the server adds to its stored count,
    // which is why a stale board does not overwrite another's mark.
    for (const char* part : {"FROM OrderDetail d INNER JOIN OrderHeader h", "FROM OrderDetailAddOn a",
                             "COALESCE(FullfilledQuantity, 0) + 1", "UPDATE FloorLayoutItem SET Status=?",
                             "SELECT OrderStatus FROM OrderHeader"})
        EXPECT_TRUE(std::any_of(sent.begin(), sent.end(), [part](const std::string& sql) {
            return sql.find(part) != std::string::npos;
        })) << part;
    // A row lock is written in each server's own form: SQL Server gets its table hint where
    // MariaDB gets FOR UPDATE (marlDatabase::lockingSelectByUid).
    const std::string mariaDbLock = " WHERE marluid=? FOR UPDATE";
    // Only a statement that ends in the lock clause is rewritten. The WHERE is replaced along with
    // it because the T-SQL hint has to stand directly after the table name, ahead of the
    // condition.
    for (std::string& sql : sent) {
        const size_t lock = sql.find(mariaDbLock);
        if (lock != std::string::npos && lock + mariaDbLock.size() == sql.size())
            sql.replace(lock, mariaDbLock.size(), " WITH (UPDLOCK, ROWLOCK) WHERE marluid=?");
    }
    TempDir dir;
    EXPECT_EQ("", tsqlParseFailures(sent, dir.path()));
}

} // namespace
