// Two stations, each a process with its own connection to one MariaDB server, seat the same
// restaurant table at the same moment: the table is seated once.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "FloorLayoutItemRecord.h"
#include "MariaDbRecordTest.h"
#include "TableSeating.h"
#include "TestProcess.h"

namespace {

// Races two forked processes for one row of FloorLayoutItem and checks that exactly one claim
// succeeds. The parent's connection builds the table, resets the row before each round and reads
// it back afterwards; each child reports its outcome only through its exit code. Codes and row are
// then compared, so the guest, count and station stored must all belong to the process that
// reported success.
class TableSeatingStationsTest : public MariaDbRecordTest {
protected:
    void SetUp() override {
        RecordDatabaseTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(connectToServer());
        // Must come before the table is defined and filled below, so rows left by an earlier run
        // cannot collide with 't7'.
        odbc.execute(marlString(L"DROP TABLE IF EXISTS FloorLayoutItem"));
        ASSERT_NO_FATAL_FAILURE(openServerDatabase());
        FloorLayoutItemRecord::defineTable(serverDb.get());
        ASSERT_TRUE(
            odbc.execute(marlString(L"INSERT INTO FloorLayoutItem(marluid, locationid, isactive, Name, "
                                    L"Status) VALUES('t7', '1', 'Y', 'Table 7', 'Available')")));
    }
    void TearDown() override {
        closeServerDatabase();
        RecordDatabaseTest::TearDown();
    }
};

TEST_F(TableSeatingStationsTest, TwoStationsSeatingOneTableAtOnceSeatItOnce) {
    for (int round = 0; round < 5; ++round) {
        ASSERT_TRUE(odbc.execute(marlString(L"UPDATE FloorLayoutItem SET Status='Available', GuestName='', "
                                            L"GuestCount=0, OrderID='' WHERE marluid='t7'")));
        // Taken before the fork so both children wait for the same instant; the 800 ms must cover
        // naming the station and connecting, or the claims no longer overlap.
        const auto start = std::chrono::steady_clock::now() + std::chrono::milliseconds(800);
        const std::vector<int> codes = testsupport::runInForkedProcesses(2, [this, start](int station) {
            if (!nameStation(station == 0 ? "TILL-1" : "TILL-2"))
                return 4;
            marlDatabase db;
            db.setDatabaseType(kDatabaseKindOdbc);
            if (db.open(connectionText()) != 1)
                return 2;
            // The claim is given no database argument, so this child's connection is registered
            // with the application first, and unregistered before the local db is destroyed.
            marlApplication::getInstance().setDatabase(&db, nullptr);
            std::this_thread::sleep_until(start);
            marlString error;
            const int seated =
                claimAvailableTable(L"t7", L"Occupied", station == 0 ? L"Kim" : L"Lu", 2 + station, error);
            marlApplication::getInstance().setDatabase(nullptr, nullptr);
            // 1 seated, 0 found taken, 3 any other failure (4: the till has no name).
            return seated == 1 ? 1 : narrow(error) == "This table is no longer available" ? 0 : 3;
        });
        ASSERT_EQ(codes.size(), 2u);
        // Only 1 + 0 passes: two winners give 2, no winner gives 0, and a failure code of 2 or
        // more exceeds 1 by itself.
        EXPECT_EQ(codes[0] + codes[1], 1) << "round " << round << ": " << codes[0] << ", " << codes[1];
        const std::vector<std::string> stored =
            fetchAllRows(odbc, marlString(L"SELECT Status, GuestName, GuestCount, COALESCE(OrderID, ''), "
                                          L"SeatedStation FROM FloorLayoutItem WHERE marluid='t7'"));
        ASSERT_EQ(stored.size(), 1u);
        // The seating names the till that won it.
        EXPECT_TRUE(stored[0] ==
                    (codes[0] == 1 ? "Occupied|Kim|2.000000||TILL-1" : "Occupied|Lu|3.000000||TILL-2"))
            << stored[0];
    }
}

} // namespace
