// The kitchen board over one fixture of orders: which lines and add-ons it shows and where, the
// count kept in the database across stations, and the 30 second rebuild on the virtual clock.
#include "App_KitchenMonitor.h"
#include "OrderHeaderRecord.h"
#include "OrderPaymentEntry.h"
#include "SalonTestFixture.h"
#include "TestProcess.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>

namespace {

using platform::MessageBoxAnswer;

class KitchenMonitorTest : public SalonTest {
protected:
    void SetUp() override {
        SalonTest::SetUp();
        execute(
            "INSERT INTO OrderHeader (marluid, NativeID, OrderStatus, locationid, isactive) VALUES "
            "('A', '10', 'New', '1', 'Y'), ('B', '11', 'New', '1', 'Y'), ('C', '12', 'Voided', '1', 'Y'), "
            "('D', '13', 'New', '2', 'Y'), ('E', '14', 'New', '1', 'Y')");
        execute(
            "INSERT INTO OrderDetail (marluid, OrderID, Name, OrderQuantity, FullfilledQuantity, ItemType, "
            "locationid, isactive, updatedatetime) VALUES "
            "('a1', 'A', 'Burger', 3, NULL, 'SALE', '1', 'Y', '20260101100200'), "
            "('a2', 'A', 'Soda', 1, 1, 'SALE', '1', 'Y', '20260101100300'), "
            "('b1', 'B', 'Soup', 2.7, 0, 'SALE', '1', 'Y', '20260101100100'), "
            "('b2', 'B', 'Back', 1, 0, 'RETURN', '1', 'Y', '20260101100000'), "
            "('b3', 'B', 'Salad', 1, 0, 'SALE', '1', 'N', '20260101100000'), "
            "('c1', 'C', 'Fish', 1, 0, 'SALE', '1', 'Y', '20260101100000'), "
            "('d1', 'D', 'Pie', 1, 0, 'SALE', '2', 'Y', '20260101100000'), "
            "('e1', 'E', 'Tea', 1, 1, 'SALE', '1', 'Y', '20260101100000')");
        execute("INSERT INTO OrderDetailAddOn (marluid, OrderID, OrderDetailID, Description, Price, "
                "isactive) VALUES "
                "('x1', 'A', 'a1', 'Extra cheese', 1, 'Y'), ('x2', 'A', 'a1', 'Gone', 1, 'N'), "
                "('x3', 'E', 'e1', 'Lemon', 0, 'Y'), ('x4', 'A', 'a2', 'Ice', 0, 'Y')");
    }
    static std::string board(const marlFulfillmentQueue& queue) {
        std::string out;
        for (int i = 0; i < queue.getItemCount(); ++i) {
            const marlFulfillmentItem* card = queue.cardAt(i);
            out += narrow(card->title) + ":";
            for (const auto& line : card->lines)
                out += " " + std::string(line.isSubLine ? "+" : "") + narrow(line.text) +
                       (line.isSubLine ? "" : "=" + std::to_string(line.remaining));
            out += "; ";
        }
        return out;
    }
    std::string fulfilled(const char* line) const {
        return queryValue(
            std::string("SELECT COALESCE(FullfilledQuantity, 0) FROM OrderDetail WHERE marluid = '") + line +
            "'");
    }
    std::string burger() const {
        return queryValue(
            "SELECT FullfilledQuantity FROM OrderDetail WHERE OrderID = 'A' AND Name = 'Burger'");
    }
    // A press on the card's first line as the queue makes it: the count lowered, then offered.
    int pressFirstLine(App_KitchenMonitor& monitor, const char* cardId, MessageBoxAnswer answer) {
        for (int i = 0; i < monitor.queue.getItemCount(); ++i) {
            auto* card = const_cast<marlFulfillmentItem*>(monitor.queue.cardAt(i));
            if (narrow(card->id) != cardId)
                continue;
            marlFulfillmentLine& line = card->lines.front();
            --line.remaining;
            driver.answerNextMessageBox(answer);
            return monitor.queueItemActivated(0, *card, line, line.text, line.remaining, line.remaining < 1);
        }
        ADD_FAILURE() << "no card " << cardId;
        return -1;
    }
};

TEST_F(KitchenMonitorTest, TheBoardShowsOpenLinesByTheirOldestLineWithTheirAddOns) {
    App_KitchenMonitor monitor;
    EXPECT_EQ(board(monitor.queue), "Order 11: Soup=2; Order 10: Burger=3 +Extra cheese; ");
}

TEST_F(KitchenMonitorTest, EachPressCountsOneInTheDatabaseWhateverOtherStationsDid) {
    App_KitchenMonitorDialog dialog;
    driver.whenIdle([&] {
        App_KitchenMonitor& monitor = dialog.monitor;
        EXPECT_EQ(pressFirstLine(monitor, "A", MessageBoxAnswer::No), 0);
        EXPECT_EQ(narrow(marlString(driver.lastPrompt()->caption.c_str())), "Update item?");
        EXPECT_EQ(narrow(marlString(driver.lastPrompt()->text.c_str())),
                  "Update and remove the item [Burger] from order [A]");
        EXPECT_EQ(fulfilled("a1"), "0");

        // The counter opened the order before the kitchen's mark and saves it after: the re-save
        // keeps the mark, under the line's new key.
        OrderHeaderRecord counter;
        ASSERT_EQ(counter.loadByUid(L"A"), 1);
        counter.OrderDate = day(0);
        counter.CustomerID = L"99999999";
        EXPECT_EQ(pressFirstLine(monitor, "A", MessageBoxAnswer::Yes), 1);
        EXPECT_EQ(fulfilled("a1"), "1");
        marlString error;
        ASSERT_EQ(counter.save({}, 0, error), 1) << narrow(error);
        EXPECT_EQ(burger(), "1");
        // The line the board shows is gone: the press is undone.
        EXPECT_EQ(pressFirstLine(monitor, "A", MessageBoxAnswer::Yes), 0);
        monitor.reloadQueue();
        // A bare record save writes no add-ons again (the sale screen does): only the line shows.
        EXPECT_EQ(board(monitor.queue), "Order 11: Soup=2; Order 10: Burger=2; ");

        // Another station marks one meanwhile: this press stores 3, not 2, and the line is done.
        execute("UPDATE OrderDetail SET FullfilledQuantity = 2 WHERE OrderID = 'A' AND Name = 'Burger'");
        EXPECT_EQ(pressFirstLine(monitor, "A", MessageBoxAnswer::Yes), 1);
        EXPECT_EQ(burger(), "3");
        EXPECT_EQ(board(monitor.queue), "Order 11: Soup=2; ");

        // Completed elsewhere before the press: nothing more is stored, the line goes.
        execute("UPDATE OrderDetail SET FullfilledQuantity = 2.7 WHERE marluid = 'b1'");
        EXPECT_EQ(pressFirstLine(monitor, "B", MessageBoxAnswer::Yes), 1);
        EXPECT_EQ(fulfilled("b1"), "2.7");
        EXPECT_EQ(board(monitor.queue), "");
        driver.click(&dialog.closeButton);
    });
    dialog.showModal(&frame);
}

TEST_F(KitchenMonitorTest, TheBoardRebuildsEveryThirtySecondsUntilClosed) {
    App_KitchenMonitorDialog dialog;
    driver.whenIdle([&] {
        execute(
            "INSERT INTO OrderDetail (marluid, OrderID, Name, OrderQuantity, FullfilledQuantity, ItemType, "
            "locationid, isactive, updatedatetime) VALUES "
            "('e2', 'E', 'Cake', 2, 0, 'SALE', '1', 'Y', '20260101100500')");
        driver.advanceClock(App_KitchenMonitor::kRefreshMs - 1);
        EXPECT_EQ(board(dialog.monitor.queue), "Order 11: Soup=2; Order 10: Burger=3 +Extra cheese; ");
        driver.advanceClock(1);
        EXPECT_EQ(board(dialog.monitor.queue),
                  "Order 11: Soup=2; Order 10: Burger=3 +Extra cheese; Order 14: Cake=2; ");
        // Not while busy: a press waiting for its answer is never rebuilt under.
        dialog.monitor.busy = 1;
        execute("DELETE FROM OrderDetail WHERE marluid = 'e2'");
        driver.advanceClock(App_KitchenMonitor::kRefreshMs);
        EXPECT_EQ(dialog.monitor.queue.getItemCount(), 3);
        dialog.monitor.busy = 0;
        driver.click(&dialog.refreshButton);
        EXPECT_EQ(dialog.monitor.queue.getItemCount(), 2);
        driver.click(&dialog.closeButton);
    });
    dialog.showModal(&frame);
    EXPECT_FALSE(dialog.monitor.refreshTimer.isRunning());
}

// Two stations of their own processes on one file press the same lines at once, reloading the
// board as they go: no mark is lost and none goes past the ordered count; a press that meets the
// other's write waits for it instead of failing.
TEST_F(KitchenMonitorTest, TwoStationProcessesShareTheCounts) {
    execute("INSERT INTO OrderDetail (marluid, OrderID, Name, OrderQuantity, FullfilledQuantity, ItemType, "
            "locationid, isactive, updatedatetime) VALUES "
            "('big', 'A', 'Wings', 120, 0, 'SALE', '1', 'Y', '20260101100400'), "
            "('small', 'A', 'Rolls', 30, NULL, 'SALE', '1', 'Y', '20260101100500')");
    const std::string start = m_home.path("start");
    const std::vector<std::string> station = {KITCHEN_STATION_PATH, databasePath(), start, "big:45",
                                              "small:25"};
    testsupport::BackgroundProcess first;
    testsupport::BackgroundProcess second;
    ASSERT_TRUE(first.start(station, m_home.path("first.log")));
    ASSERT_TRUE(second.start(station, m_home.path("second.log")));
    std::ofstream(start) << "go";
    // Both stations end on their own; a failed press or start is written to the station's log.
    first.endsWithin(std::chrono::seconds(60), "the first kitchen station");
    second.endsWithin(std::chrono::seconds(60), "the second kitchen station");
    for (const char* log : {"first.log", "second.log"}) {
        const std::string text = testsupport::readWholeFile(m_home.path(log));
        EXPECT_NE(text.find("presses failed: 0\n"), std::string::npos) << text;
    }
    EXPECT_EQ(fulfilled("big"), "90");
    EXPECT_EQ(fulfilled("small"), "30");
    // The lines nobody pressed keep their counts.
    EXPECT_EQ(fulfilled("a1"), "0");
    EXPECT_EQ(fulfilled("b1"), "0");
}

} // namespace
