// The order save and every business query on a MariaDB server over unixODBC: a refused move takes
// the whole save back, and every builder runs there; the same texts parse as T-SQL, the form a
// SQL Server receives.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "BusinessQueries.h"
#include "CashTipRecord.h"
#include "CashierShiftRecord.h"
#include "CatalogQueries.h"
#include "CustomerRecord.h"
#include "DataTestSupport.h"
#include "DatabaseKinds.h"
#include "EmployeeRecord.h"
#include "InventoryAdjustmentRecord.h"
#include "LayawayRecord.h"
#include "MariaDbRecordTest.h"
#include "ODBCConnection.h"
#include "OrderFullfilmentRecord.h"
#include "OrderHeaderRecord.h"
#include "OrderPaymentEntry.h"
#include "OrderPaymentRecord.h"
#include "PaymentMethodRecord.h"
#include "ProductInventoryRecord.h"
#include "ProductPartRecord.h"
#include "ProductRecord.h"
#include "ReadOnlyCursor.h"
#include "RecordTestDatabase.h"
#include "RefundRecord.h"
#include "ReturnsRecord.h"
#include "SqlParameters.h"
#include "StockAndBalance.h"
#include "UserRights.h"
#include "marlApplication.h"

namespace {

// The tables that no record of this layer defines yet, with the columns the queries read.
struct OtherTable {
    const wchar_t* name;
    // Column definitions in SQL form, pasted after kStandardColumns and a comma by SetUp, so the
    // text must neither begin nor end with a comma.
    const wchar_t* columns;
};
const OtherTable kOtherTables[] = {
    {L"RepairOrder", L"CustomerID varchar(40), EntryDate varchar(10), ReturnedToOwner varchar(1)"},
    {L"ClockInOutRecord",
     L"ClockedInEmployeeID varchar(40), ClockInDate varchar(10), ClockOutDate varchar(10)"},
    {L"PayrollRecord", L"EmployeeID varchar(40), PaymentDate varchar(10), GrossPay decimal(30,2), NetPay "
                       L"decimal(30,2), Deduction1Amount decimal(30,2), Deduction2Amount decimal(30,2), "
                       L"Deduction3Amount decimal(30,2), Deduction4Amount decimal(30,2), Deduction5Amount "
                       L"decimal(30,2), Deduction6Amount decimal(30,2), Deduction7Amount decimal(30,2), "
                       L"Deduction8Amount decimal(30,2), Deduction9Amount decimal(30,2)"},
};

// The columns every test table starts with. NativeID counts up with each insert, which is what
// lets state() list rows in the order they were stored. The text ends without a comma because
// SetUp follows it either with the closing bracket or with a comma and more columns.
const wchar_t* const kStandardColumns =
    L"NativeID INT AUTO_INCREMENT PRIMARY KEY, marluid VARCHAR(40), "
    L"lastupdatedate VARCHAR(20), lastupdatetime VARCHAR(20), updatedatetime "
    L"VARCHAR(17), locationid VARCHAR(20), isactive VARCHAR(1), CreatedDate "
    L"VARCHAR(10)";

// Works the server over two paths: the records and query builders go through serverDb, while odbc
// prepares tables and reads back what was stored. Expectations checked through odbc therefore see
// the stored rows, not values held in a record object. Tables are dropped and rebuilt for each
// test, so no test depends on rows left by another.
class OrderServerTest : public MariaDbRecordTest {
protected:
    void SetUp() override {
        RecordDatabaseTest::SetUp();
        // A fatal assertion inside a helper only leaves that helper, so the wrapper is needed to
        // stop SetUp here. Without it the statements below would run on a connection that never
        // opened.
        ASSERT_NO_FATAL_FAILURE(connectToServer());
        for (const wchar_t* table :
             {L"OrderHeader", L"OrderDetail", L"OrderDetailAddOn", L"OrderPayment", L"PaymentMethod",
              L"Product", L"ProductPart", L"Customer", L"Returns", L"Refund", L"OrderFullfilment", L"Layaway",
              L"InventoryAdjustment", L"ProductInventory", L"Employee", L"CashTip", L"CashierShift"}) {
            odbc.execute(L"DROP TABLE IF EXISTS " + marlString(table));
            // InnoDB is named outright because the tests need transactions and row locks; on an
            // engine without transactions, the rows written before a refused update would stay.
            ASSERT_TRUE(odbc.execute(L"CREATE TABLE " + marlString(table) + L"(" + kStandardColumns +
                                     L") ENGINE=InnoDB DEFAULT CHARSET=utf8mb4"));
        }
        for (const OtherTable& other : kOtherTables) {
            odbc.execute(L"DROP TABLE IF EXISTS " + marlString(other.name));
            ASSERT_TRUE(odbc.execute(L"CREATE TABLE " + marlString(other.name) + L"(" + kStandardColumns +
                                     L", " + other.columns + L") ENGINE=InnoDB DEFAULT CHARSET=utf8mb4"));
        }
        ASSERT_NO_FATAL_FAILURE(openServerDatabase());
        IDatabase* db = serverDb.get();
        // The tables so far hold only the standard columns. The inserts at the end of SetUp name
        // others, such as Balance and CurrentInventory, so the definitions must be in place before
        // them.
        OrderHeaderRecord::defineTables(db);
        for (auto define :
             {&OrderPaymentRecord::defineTable, &PaymentMethodRecord::defineTable,
              &ProductRecord::defineTable, &ProductPartRecord::defineTable, &CustomerRecord::defineTable,
              &ReturnsRecord::defineTable, &RefundRecord::defineTable, &OrderFullfilmentRecord::defineTable,
              &LayawayRecord::defineTable, &InventoryAdjustmentRecord::defineTable,
              &ProductInventoryRecord::defineTable, &EmployeeRecord::defineTable, &CashTipRecord::defineTable,
              &CashierShiftRecord::defineTable})
            define(db);
        // Saves and balance calls in the tests are given no database, so the server one has to be
        // installed before the first of them runs.
        installServerDatabase();
        // Two customers with a zero balance: ann places the orders, and bob is there to be moved
        // to or to show that his balance stays untouched.
        ASSERT_TRUE(
            odbc.execute(marlString(L"INSERT INTO Customer(marluid, locationid, isactive, Name, Balance) "
                                    L"VALUES('ann', '1', 'Y', 'Ann Lee', 0), ('bob', '1', 'Y', 'Bob Ray', "
                                    L"0)")));
        ASSERT_TRUE(
            odbc.execute(marlString(L"INSERT INTO Product(marluid, locationid, isactive, Sku, Name, "
                                    L"CategoryID, Price, CurrentInventory) VALUES('apples', '1', 'Y', "
                                    L"'APPLES', 'Apples', 'c', 1.99, 10)")));
    }
    void TearDown() override {
        closeServerDatabase();
        // The trigger is made by one test only, hence IF EXISTS. Left behind, it would refuse each
        // update of Customer.
        odbc.execute(marlString(L"DROP TRIGGER IF EXISTS refuse"));
        // The application object is a singleton that outlives the test, so a user logged in by one
        // test would still be logged in for the next. The rights are invalidated after the user
        // changes, as they are wherever this file changes the user.
        marlApplication::getInstance().setLoggedInUser(L"", L"");
        invalidateUserRights();
        RecordDatabaseTest::TearDown();
    }

    // Takes a snapshot of what a save can move: order, lines, add-ons, payments, stock and
    // balances, as one list of text rows. Two snapshots compare equal only if each listed column
    // is unchanged and no row was added or lost.
    std::vector<std::string> state() {
        std::vector<std::string> all;
        for (const wchar_t* sql :
             {L"SELECT marluid, OrderStatus, OrderTotal FROM OrderHeader ORDER BY NativeID",
              L"SELECT OrderID, ProductID, OrderQuantity, Tax1Amount FROM OrderDetail ORDER BY NativeID",
              L"SELECT OrderDetailID, Price FROM OrderDetailAddOn ORDER BY NativeID",
              L"SELECT OrderID, PaymentAmount FROM OrderPayment ORDER BY NativeID",
              L"SELECT marluid, CurrentInventory FROM Product ORDER BY NativeID",
              L"SELECT marluid, Balance FROM Customer ORDER BY NativeID"}) {
            for (const std::string& row : fetchAllRows(odbc, marlString(sql)))
                all.push_back(row);
            // Marks the end of each table's rows, so that an empty table still shows and a row
            // cannot pass for one of the neighbouring table.
            all.push_back("--");
        }
        return all;
    }

    static OrderPaymentEntry cash(double amount) {
        OrderPaymentEntry entry;
        entry.PaymentType = L"Cash";
        entry.PaymentAmount = amount;
        return entry;
    }
};

// Saves an order, makes the server refuse any update of Customer, then tries an edit and a void.
// Both must report 0 and leave the snapshot as it was, including the rows of tables the trigger
// does not guard.
TEST_F(OrderServerTest, ARefusedMoveTakesTheWholeSaveBack) {
    OrderHeaderRecord order;
    order.CustomerID = L"ann";
    order.addDetail(L"apples", L"APPLES", L"", L"c", L"Apples", 2, 1.99, L"", 10, 0, 0, 0, L"", 0, 0, L"",
                    L"SALE");
    order.addLineAddOn(0, L"Bag", 0.1);
    marlString error;
    ASSERT_EQ(1, order.save({cash(5)}, 1, error)) << narrow(error);
    // 2 x 2.09 = 4.18 taxed 10 % = 0.42; paid 5.00.
    EXPECT_EQ((std::vector<std::string>{"ann|-0.400000", "bob|0.000000"}),
              fetchAllRows(odbc, marlString(L"SELECT marluid, Balance FROM Customer ORDER BY marluid")));
    const auto before = state();

    // SQLSTATE 45000 is the general state for an error raised by a user's own SQL. Raised before
    // the update, it fails the statement, so no balance can change while the trigger stands.
    ASSERT_TRUE(
        odbc.execute(marlString(L"CREATE TRIGGER refuse BEFORE UPDATE ON Customer FOR EACH ROW SIGNAL "
                                L"SQLSTATE '45000' SET MESSAGE_TEXT = 'refused'")));
    // A copy, so that the saved order keeps its marluid and contents for the void below. Customer
    // and quantity both change, so the edit concerns two balances and the stock as well as the
    // order's own rows.
    OrderHeaderRecord changed = order;
    changed.CustomerID = L"bob";
    changed.details[0].OrderQuantity = 3;
    EXPECT_EQ(0, changed.save({cash(6)}, 1, error));
    EXPECT_EQ(before, state());
    EXPECT_EQ(0, voidOrder(order.marluid));
    EXPECT_EQ(before, state());
}

// On a server too: half cents round up in the stored order, cents added and taken away leave
// exactly their sum, and the rebuild finds the balance a held sale charged.
TEST_F(OrderServerTest, MoneyIsExactToTheCent) {
    // Both taxes fall on half a cent: 10 % of 1.45 is 0.145, stored as 0.15, and 13.4 % of 7.50 is
    // 1.005, stored as 1.01. The nearest double to 1.005 lies just below it, so plain rounding of
    // the double would give 1.00. The total is 1.45 + 0.15 + 7.50 + 1.01 = 10.11.
    OrderHeaderRecord order;
    order.CustomerID = L"ann";
    order.addDetail(L"apples", L"APPLES", L"", L"c", L"Apples", 1, 1.45, L"", 10, 0, 0, 0, L"", 0, 0, L"",
                    L"SALE");
    order.addDetail(L"apples", L"APPLES", L"", L"c", L"Apples", 1, 7.50, L"", 13.4, 0, 0, 0, L"", 0, 0, L"",
                    L"SALE");
    marlString error;
    ASSERT_EQ(1, order.save({cash(10.11)}, 1, error)) << narrow(error);
    EXPECT_EQ((std::vector<std::string>{"0.150000", "1.010000"}),
              fetchAllRows(odbc, marlString(L"SELECT Tax1Amount FROM OrderDetail ORDER BY Tax1Amount")));
    EXPECT_EQ((std::vector<std::string>{"10.110000"}),
              fetchAllRows(odbc, marlString(L"SELECT OrderTotal FROM OrderHeader")));
    // Saving the same order again with the same payment must not charge the customer twice; the
    // balance checked below is still zero.
    ASSERT_EQ(1, order.save({cash(10.11)}, 1, error)) << narrow(error);
    // In doubles, -0.10 - 0.20 + 0.30 leaves a tiny remainder instead of zero. The query below
    // compares Balance with exactly 0, so such a remainder would drop ann from its result.
    for (double amount : {-0.10, -0.20, 0.30})
        ASSERT_EQ(1, adjustCustomerBalance(L"ann", amount));
    const marlString exact(L"SELECT marluid FROM Customer WHERE Balance=0 ORDER BY marluid");
    EXPECT_EQ((std::vector<std::string>{"ann", "bob"}), fetchAllRows(odbc, exact));
    ASSERT_EQ(1, rebuildCustomerBalances(marlString()));
    EXPECT_EQ((std::vector<std::string>{"ann", "bob"}), fetchAllRows(odbc, exact));
}

// A payment handed back on the server: its refund takes it off the order's total, and the repair
// and the receipt's sum count the same.
TEST_F(OrderServerTest, APaymentHandedBackIsOffTheTotalAsTheRepairCountsIt) {
    // Handing money back takes the refund right, which the built-in administrator has, and a shift.
    marlApplication::getInstance().setLoggedInUser(L"0", L"TOVIADMIN");
    invalidateUserRights();
    startShiftOf(L"0");
    OrderHeaderRecord order;
    order.CustomerID = L"ann";
    order.addDetail(L"apples", L"APPLES", L"", L"c", L"Apples", 5, 1.99, L"", 0, 0, 0, 0, L"", 0, 0, L"",
                    L"SALE");
    OrderPaymentRecord four;
    // Assigns only the payment entry part of the record; the members the record adds keep their
    // constructed values.
    static_cast<OrderPaymentEntry&>(four) = cash(4);
    OrderPaymentRecord rest;
    static_cast<OrderPaymentEntry&>(rest) = cash(9.95);
    OrderPaymentChanges first{{four}, {}};
    marlString error;
    ASSERT_EQ(1, order.save(first, error)) << narrow(error);
    // Adds 9.95 and hands back the first payment by its marluid, which the first save has filled
    // in on first.added. The total goes 4.00 + 9.95 - 4.00 = 9.95, the price of 5 x 1.99 without
    // tax.
    OrderPaymentChanges second{{rest}, {first.added.at(0).marluid}};
    ASSERT_EQ(1, order.save(second, error)) << narrow(error);
    const marlString total(L"SELECT PaymentsTotal FROM OrderHeader");
    EXPECT_EQ((std::vector<std::string>{"9.950000"}), fetchAllRows(odbc, total));
    // Spoils the stored total, so that the refresh has to work it out from the payments and cannot
    // pass by leaving the old value.
    ASSERT_TRUE(odbc.execute(marlString(L"UPDATE OrderHeader SET PaymentsTotal=0")));
    ASSERT_EQ(1, refreshOrderPaymentsTotal(order.marluid));
    EXPECT_EQ((std::vector<std::string>{"9.950000"}), fetchAllRows(odbc, total));
    double paid = 0;
    ASSERT_EQ(1, sumOrderPayments(order.marluid, paid));
    EXPECT_NEAR(9.95, paid, 1e-9);
    // The storing statement as a SQL Server receives it, its values written in.
    SqlParameters values;
    std::string update = narrow(L"UPDATE OrderHeader SET PaymentsTotal=" +
                                paidTotalSql(L"OrderID", order.marluid, values) + L" WHERE marluid=?");
    // Puts a quoted literal in place of each parameter marker. The literal contains no question
    // mark, so searching on from the same position always moves forward and the loop ends.
    for (size_t at = update.find('?'); at != std::string::npos; at = update.find('?', at))
        update.replace(at, 1, "'k'");
    TempDir dir;
    EXPECT_EQ("", tsqlParseFailures({update}, dir.path()));
}

// An adjustment moves the stored count under the row's lock on the server too, a sale in between,
// and the count is what the rebuild gives after every step.
TEST_F(OrderServerTest, AnAdjustmentMovesTheStockAsTheRebuildCountsIt) {
    // The fixture's 10 pieces come from no adjustment, so a rebuild would not count them. Starting
    // from 0 lets the stored and rebuilt counts be compared.
    ASSERT_TRUE(odbc.execute(marlString(L"UPDATE Product SET CurrentInventory=0")));
    InventoryAdjustmentRecord adjustment;
    adjustment.ProductID = L"apples";
    adjustment.AdjustmentQuantity = 20;
    marlString error;
    // Gives the stored and the rebuilt count as one text, so each step checks both at once. The 99
    // matches no expected count and would show if the read left its result unset. EXPECT is used
    // because ASSERT cannot stand in a function that returns a value.
    const auto stock = [&] {
        double rebuilt = 99;
        EXPECT_TRUE(readProductCurrentInventory(L"apples", rebuilt));
        return fetchAllRows(odbc, marlString(L"SELECT CurrentInventory FROM Product"))[0] + " rebuilt " +
               narrow(marlString::fromDouble(rebuilt, 2));
    };
    ASSERT_EQ(1, adjustment.save(error)) << narrow(error);
    EXPECT_EQ("20.000000 rebuilt 20.00", stock());

    OrderHeaderRecord order;
    order.CustomerID = L"ann";
    order.addDetail(L"apples", L"APPLES", L"", L"c", L"Apples", 5, 1.99, L"", 0, 0, 0, 0, L"", 0, 0, L"",
                    L"SALE");
    ASSERT_EQ(1, order.save({cash(9.95)}, 1, error)) << narrow(error);
    EXPECT_EQ("15.000000 rebuilt 15.00", stock());

    // Saves the same adjustment again, so only the difference may move the stock: 25.5 - 20 = 5.5,
    // and 15 + 5.5 = 20.5. Adding the full quantity again would give 40.5.
    adjustment.AdjustmentQuantity = 25.5;
    ASSERT_EQ(1, adjustment.save(error)) << narrow(error);
    EXPECT_EQ("20.500000 rebuilt 20.50", stock());

    // Removing takes back the adjustment's latest quantity: 20.5 - 25.5 = -5. The five sold stay
    // counted, and the stock is allowed to go below zero.
    ASSERT_EQ(1, InventoryAdjustmentRecord::remove(adjustment.marluid, error)) << narrow(error);
    EXPECT_EQ("-5.000000 rebuilt -5.00", stock());
}

TEST_F(OrderServerTest, EveryBusinessQueryRunsAndParsesAsTransactSql) {
    OrderHeaderRecord order;
    order.CustomerID = L"ann";
    order.addDetail(L"apples", L"APPLES", L"", L"c", L"Apples", 2, 1.99, L"", 10, 0, 0, 0, L"", 0, 0, L"",
                    L"SALE");
    order.addLineAddOn(0, L"Bag", 0.1);
    order.GratuityAmount = 1;
    marlString error;
    ASSERT_EQ(1, order.save({cash(5)}, 1, error)) << narrow(error);
    ASSERT_EQ(1, changeOrderStatus(order.marluid, L"Settled"));

    const marlString ann = L"ann";
    const marlString from = L"20000101";
    const marlString to = L"29991231";
    std::vector<marlString> statements;
    // These six builders take a totals switch that changes the statement, so both forms are
    // collected.
    for (int totals : {0, 1}) {
        statements.push_back(buildSalesLinesSql(ann, from, to, totals, 1));
        statements.push_back(buildReturnsSql(ann, from, to, totals, 1));
        statements.push_back(buildChargedSalesLinesSql(ann, from, to, totals, 1));
        statements.push_back(buildChargedReturnsSql(ann, from, to, totals, 1));
        statements.push_back(buildPaymentsSql(ann, from, to, totals, 1));
        statements.push_back(buildRefundsSql(ann, from, to, totals, 1));
    }
    statements.push_back(buildAccountSalesRowsSql(ann, from, to, 1));
    statements.push_back(buildAccountPaymentsRowsSql(ann, from, to, 1));
    statements.push_back(buildFulfilmentHistorySql(ann, from, to, 1));
    statements.push_back(buildLayawayHistorySql(ann, from, to, 0));
    statements.push_back(buildRentedPartsSql(ann, 1));
    statements.push_back(buildOpenRepairOrdersSql(ann, from, to, 1));
    statements.push_back(buildCustomerAccountSql(ann, from, to));
    statements.push_back(buildProductStockSql(L"apples"));
    statements.push_back(buildInventoryValueSql(marlString()));
    statements.push_back(buildLaborReportSql(from, to));
    statements.push_back(buildGratuityReportSql(from, to));
    statements.push_back(buildPayrollReportSql(from, to, L"emp-1"));
    for (const marlString& sql : statements) {
        ReadOnlyCursor cursor;
        // The builders write their values into the text, so there is nothing to bind and the
        // parameters are empty.
        ASSERT_EQ(1, serverDb->runQuery(cursor, sql, SqlParameters())) << sql.toUtf8() << "\n"
                                                                       << cursor.getLastError().toUtf8();
        // Reads to the end because an error can also arise while rows are fetched. moveNext gives
        // false both at the end and on failure, so hasFailed tells them apart. A statement that
        // finds no rows passes.
        while (cursor.moveNext()) {
        }
        EXPECT_FALSE(cursor.hasFailed()) << sql.toUtf8();
    }

    // 2 x 2.09 = 4.18 taxed 0.42, a tip of 1.00, 5.00 paid: the account and the counter agree.
    double sales = 0, returns = 0, refunds = 0, payments = 0;
    ASSERT_TRUE(computeCustomerAccountTotals(ann, sales, returns, refunds, payments));
    EXPECT_NEAR(4.60 + 1.00, sales, 1e-9); // the tip is part of what the order charged
    EXPECT_NEAR(5.00, payments, 1e-9);
    ReadOnlyCursor account;
    ASSERT_EQ(1, serverDb->runQuery(account, buildCustomerAccountSql(ann, L"", L""), SqlParameters()));
    ASSERT_TRUE(account.moveNext());
    EXPECT_NEAR(0.60, account.getColumnValue(L"Balance").toDouble(-1), 1e-9);
    EXPECT_EQ((std::vector<std::string>{"0.600000"}),
              fetchAllRows(odbc, marlString(L"SELECT Balance FROM Customer WHERE marluid='ann'")));

    // A balance brought in owing is the oldest row under the sales; as a credit, under the payments.
    const auto listed = [&](const marlString& sql, const wchar_t* name, const wchar_t* amount) {
        std::vector<std::string> rows;
        ReadOnlyCursor cursor;
        EXPECT_EQ(1, serverDb->runQuery(cursor, sql, SqlParameters())) << cursor.getLastError().toUtf8();
        while (cursor.moveNext())
            rows.push_back(cursor.getColumnValue(name).toUtf8() + " " +
                           marlString::fromDouble(cursor.getColumnValue(amount).toDouble(-1), 2).toUtf8());
        return rows;
    };
    // With 2.50 owing, the sales list holds the order and the opening row, and the payments list
    // only the 5.00; with a credit it is the other way round. The opening row comes last, its date
    // being older than the order's, and a credit is listed as a positive 2.50.
    for (const double opening : {2.5, -2.5}) {
        ASSERT_TRUE(odbc.execute(L"UPDATE Customer SET OpeningBalance=" + marlString::fromDouble(opening, 2) +
                                 L", OpeningBalanceDate='20200101' WHERE marluid='ann'"));
        const std::vector<std::string> opened = {"Opening Balance 2.50"};
        const auto sold = listed(buildAccountSalesRowsSql(ann, L"", L"", 1), L"Name", L"itemtotal");
        const auto paid =
            listed(buildAccountPaymentsRowsSql(ann, L"", L"", 1), L"PaymentMethodName", L"PaymentAmount");
        ASSERT_EQ(sold.size(), opening > 0 ? 2u : 1u);
        ASSERT_EQ(paid.size(), opening > 0 ? 1u : 2u);
        EXPECT_EQ(opening > 0 ? sold.back() : paid.back(), opened.front());
    }

    std::vector<std::string> texts;
    for (const marlString& sql : statements)
        texts.push_back(sql.toUtf8());
    TempDir dir;
    // The same texts that ran on MariaDB are parsed as T-SQL, so a builder may use only syntax
    // that both accept. An empty result means no failures, and otherwise the text appears in the
    // test's message.
    EXPECT_EQ("", tsqlParseFailures(texts, dir.path()));
}

} // namespace
