// The shift totals over unixODBC on a MariaDB server of the suite's own, and their text as SQL
// Server's parser reads it.
#include <string>
#include <vector>

#include "ExpenseRecord.h"
#include "MariaDbRecordTest.h"
#include "OrderPaymentRecord.h"
#include "RefundRecord.h"
#include "ShiftTakings.h"

namespace {

// The tables are created with these columns alone; defineTable then runs on the three that have a
// record class.
const wchar_t* const kStandardColumns =
    L"NativeID INT AUTO_INCREMENT PRIMARY KEY, marluid VARCHAR(40), lastupdatedate VARCHAR(20), "
    L"lastupdatetime VARCHAR(20), updatedatetime VARCHAR(17), locationid VARCHAR(20), isactive VARCHAR(1), "
    L"CreatedDate VARCHAR(10)";

// Builds the tables on the server before the server takes the place of the test's own database.
class ShiftTotalsServerTest : public MariaDbRecordTest {
protected:
    void SetUp() override {
        RecordDatabaseTest::SetUp();
        // A fatal failure inside a called function ends only that function, so it is passed on
        // here to stop the setup.
        ASSERT_NO_FATAL_FAILURE(connectToServer());
        for (const wchar_t* table : {L"OrderPayment", L"Refund", L"Expense"}) {
            // Tables on a server outlive a test, so leftovers are dropped first.
            odbc.execute(L"DROP TABLE IF EXISTS " + marlString(table));
            ASSERT_TRUE(odbc.execute(L"CREATE TABLE " + marlString(table) + L"(" + kStandardColumns +
                                     L") ENGINE=InnoDB DEFAULT CHARSET=utf8mb4"));
        }
        // The orders, for their status and their void only.
        odbc.execute(L"DROP TABLE IF EXISTS OrderHeader");
        // No defineTable follows for this table, so its further columns are spelled out.
        ASSERT_TRUE(
            odbc.execute(L"CREATE TABLE OrderHeader(" + marlString(kStandardColumns) +
                         L", OrderStatus VARCHAR(12), VoidDateTime VARCHAR(17), VoidedByID VARCHAR(40), "
                         L"VoidCashierID VARCHAR(40)) "
                         L"ENGINE=InnoDB DEFAULT CHARSET=utf8mb4"));
        // The connection must be open before defineTable can use it, and it is installed once the
        // tables are complete.
        ASSERT_NO_FATAL_FAILURE(openServerDatabase());
        ASSERT_EQ(OrderPaymentRecord::defineTable(serverDb.get()), 1);
        ASSERT_EQ(RefundRecord::defineTable(serverDb.get()), 1);
        ASSERT_EQ(ExpenseRecord::defineTable(serverDb.get()), 1);
        installServerDatabase();
    }
    void TearDown() override {
        // Closed first, while what the base class set up still exists.
        closeServerDatabase();
        RecordDatabaseTest::TearDown();
    }
};

TEST_F(ShiftTotalsServerTest, TheSumsAreTheSameOnAServer) {
    // The same statements and expected values as in the local test, so both databases must agree.
    for (const std::string& sql : shiftTakingsStatements("cara", "otto"))
        ASSERT_TRUE(odbc.execute(marlString::fromUtf8(sql))) << sql;
    expectShiftTotals("cara");
    for (const std::string& sql : voidedTakingsStatements("cara"))
        ASSERT_TRUE(odbc.execute(marlString::fromUtf8(sql))) << sql;
    expectVoidedShiftTotals("cara", "otto");

    std::vector<std::string> texts;
    // Five kinds with two starts, one with a time and one a bare date, make ten texts.
    for (ShiftTotalsKind kind :
         {ShiftTotalsKind::Payments, ShiftTotalsKind::Refunds, ShiftTotalsKind::NonCashRefunds,
          ShiftTotalsKind::Expenses, ShiftTotalsKind::PaymentsByMethod})
        for (const wchar_t* start : {L"20260310130000000", L"20260310"})
            texts.push_back(
                buildShiftTotalsQuery(kind, start, L"22001231235959999", L"c1", L"e1").sql.toUtf8());
    TempDir dir;
    // An empty result means that the parser accepted all of them.
    EXPECT_EQ("", tsqlParseFailures(texts, dir.path()));
}

} // namespace
