// The business queries over one fixture of planted rows: two store locations, orders that are
// New, Settled and Voided, and rows on the edges of a date range. Every builder runs; the sums
// are worked out by hand beside each row.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "BusinessQueries.h"
#include "CashTipRecord.h"
#include "CustomerRecord.h"
#include "EmployeeRecord.h"
#include "LayawayRecord.h"
#include "OrderFullfilmentRecord.h"
#include "OrderTestFixture.h"
#include "ReadOnlyCursor.h"
#include "SqlParameters.h"

namespace {

// Tables of the staff and repair records, with the columns the queries read.
const char* const kStaffTables[] = {
    "CREATE TABLE RepairOrder(NativeID INTEGER PRIMARY KEY AUTOINCREMENT, marluid VARCHAR(40), "
    "lastupdatedate "
    "VARCHAR(20), locationid VARCHAR(20), isactive VARCHAR(1), CustomerID VARCHAR(40), EntryDate "
    "VARCHAR(10), "
    "ReturnedToOwner VARCHAR(1))",
    "CREATE TABLE ClockInOutRecord(NativeID INTEGER PRIMARY KEY AUTOINCREMENT, marluid VARCHAR(40), "
    "lastupdatedate VARCHAR(20), locationid VARCHAR(20), isactive VARCHAR(1), ClockedInEmployeeID "
    "VARCHAR(40), "
    "ClockInDate VARCHAR(10), ClockOutDate VARCHAR(10))",
    "CREATE TABLE PayrollRecord(NativeID INTEGER PRIMARY KEY AUTOINCREMENT, marluid VARCHAR(40), "
    "lastupdatedate "
    "VARCHAR(20), locationid VARCHAR(20), isactive VARCHAR(1), EmployeeID VARCHAR(40), PaymentDate "
    "VARCHAR(10), "
    "GrossPay DECIMAL(30,2), NetPay DECIMAL(30,2), Deduction1Amount DECIMAL(30,2), Deduction2Amount "
    "DECIMAL(30,2), Deduction3Amount DECIMAL(30,2), Deduction4Amount DECIMAL(30,2), Deduction5Amount "
    "DECIMAL(30,2), Deduction6Amount DECIMAL(30,2), Deduction7Amount DECIMAL(30,2), Deduction8Amount "
    "DECIMAL(30,2), Deduction9Amount DECIMAL(30,2))",
};

// Plants one fixed set of customers, orders, payments, stock and staff rows, runs the SQL text of
// the query builders over it, and compares the rows with figures worked out by hand. SetUp makes
// the tables and then calls plant(); order lines go in through line(), and rows() runs a query and
// prints each result row as one text. The whole fixture is shared by both tests, so a new or
// changed row can move expected sums in either of them. Rows of location 2 and of voided orders
// carry large amounts, so one counted by mistake stands out.
class BusinessQueriesTest : public OrderTest {
protected:
    void SetUp() override {
        OrderTest::SetUp();
        EmployeeRecord::defineTable(&db());
        CashTipRecord::defineTable(&db());
        LayawayRecord::defineTable(&db());
        OrderFullfilmentRecord::defineTable(&db());
        // The tables without a defineTable call here are made by plain SQL. They too must exist
        // before plant() fills them.
        for (const char* sql : kStaffTables)
            execute(sql);
        plant();
    }

    // Ann buys at location 1 on 5 and 6 March; Bob has one line; location 2 and open or voided
    // orders hold large amounts that must never count.
    void plant() {
        // Bob belongs to location 2 but buys at location 1, so his purchases there count. The
        // third key contains quotes, written doubled for SQL; it reads x' OR '1'='1 and has no
        // movements, so a query that let it act as a condition would return other customers' rows.
        execute(
            "INSERT INTO Customer(marluid, locationid, isactive, Name) VALUES('ann', '1', 'Y', 'Ann Lee'), "
            "('bob', '2', 'Y', 'Bob Ray'), ('x'' OR ''1''=''1', '1', 'Y', 'Quote')");
        // Tea has no value in IsServiceProduct and must count as goods with a stock. Cut is a
        // service: it is sold but has no stock.
        execute("INSERT INTO Product(marluid, locationid, isactive, Name, Price, IsServiceProduct) VALUES "
                "('p1', '1', 'Y', 'Soap', 2, 'N'), ('p2', '1', 'Y', 'Tea', 4, NULL), ('cut', '1', 'Y', "
                "'Cut', 30, "
                "'Y'), ('far', '2', 'Y', 'Far', 1, 'N')");
        // The status of o2 is in small letters and must count as settled all the same. o3 is still
        // open, o4 is voided, o5 is at the other location, and o6 gives Bob a sale that must stay
        // out of Ann's figures.
        execute(
            "INSERT INTO OrderHeader(marluid, locationid, isactive, lastupdatedate, CustomerID, OrderStatus, "
            "GratuityAmount, SurchargeAmount, GratuityPaidToEmployeeNo) VALUES "
            "('o1', '1', 'Y', '20240305', 'ann', 'Settled', 2, 0.5, 'e1'), "
            "('o2', '1', 'Y', '20240306', 'ann', 'settled', 1.25, 0, 'e1'), "
            "('o3', '1', 'Y', '20240305', 'ann', 'New', 50, 0, 'e1'), "
            "('o4', '1', 'Y', '20240305', 'ann', 'Voided', 60, 0, 'e1'), "
            "('o5', '2', 'Y', '20240305', 'ann', 'Settled', 70, 0, 'e1'), "
            "('o6', '1', 'Y', '20240305', 'bob', 'Settled', 0, 0, 'e2')");
        // o1: 2.5 x (2.00 + 0.15) = 5.375 -> 5.38, 10 % off 0.5375 -> 0.54, tax 0.43;
        //     a return of 1 x 4.00 with tax 0.32, 5 % off 0.20.
        // o2: 3 x 0.333 = 0.999 -> 1.00 on 6 March, tax 0.08.
        line("o1", "1", "ann", "p1", "SALE", "20240305", 2.5, 2, 0.15, 10, 0.43);
        // The item type alone makes this a return; the quantity and price stay positive.
        line("o1", "1", "ann", "p2", "RETURN", "20240305", 1, 4, 0, 5, 0.32);
        line("o2", "1", "ann", "p1", "sale", "20240306", 3, 0.333, 0, 0, 0.08);
        // o3 is held: its line counts in the account and the stock, as its save moved them.
        line("o3", "1", "ann", "p1", "SALE", "20240305", 1, 1, 0, 0, 0);
        // The next two lines are decoys of 100.00 each, one on the voided order and one at
        // location 2.
        line("o4", "1", "ann", "p1", "SALE", "20240305", 100, 1, 0, 0, 0);
        line("o5", "2", "ann", "p1", "SALE", "20240305", 100, 1, 0, 0, 0);
        line("o6", "1", "bob", "p2", "SALE", "20240305", 1, 4, 0, 0, 0);
        line("o1", "1", "ann", "cut", "SALE", "20240305", 1, 30, 0, 0, 0);
        // Returns table: on 5 March 0.5 x 2.00 = 1.00, tax 10 % = 0.10; on 7 March 1 x 4.00.
        execute("INSERT INTO Returns(locationid, isactive, lastupdatedate, CustomerID, ProductID, Quantity, "
                "UnitPrice, Tax1Rate) VALUES('1', 'Y', '20240305', 'ann', 'p1', 0.5, 2, 10), "
                "('1', 'Y', '20240307', 'ann', 'p2', 1, 4, 0), ('2', 'Y', '20240305', 'ann', 'p1', 9, 9, 0)");
        // Ann's payments here are 5.25 + 1.00 = 6.25; the 500 was paid at location 2.
        execute(
            "INSERT INTO OrderPayment(marluid, locationid, isactive, lastupdatedate, OrderID, CustomerID, "
            "PaymentDate, PaymentAmount) VALUES('pay1', '1', 'Y', '20240305', 'o1', 'ann', '20240305', "
            "5.25), "
            "('pay2', '1', 'Y', '20240306', 'o2', 'ann', '20240306', 1), "
            "('pay3', '2', 'Y', '20240305', 'o5', 'ann', '20240305', 500)");
        // r3 is the change given on the voided o4: taken back with it.
        execute("INSERT INTO Refund(marluid, locationid, isactive, lastupdatedate, CustomerID, RefundDate, "
                "RefundAmount, OrderID) VALUES('r1', '1', 'Y', '20240306', 'ann', '20240306', 0.75, NULL), "
                "('r2', '2', 'Y', '20240306', 'ann', '20240306', 80, NULL), "
                "('r3', '1', 'Y', '20240306', 'ann', '20240306', 4, 'o4')");
        // Received goods: 10 of p1 and 3 of p2 at this location. The 90 belong to location 2.
        execute(
            "INSERT INTO ProductInventory(locationid, isactive, ProductID, Quantity) VALUES('1', 'Y', 'p1', "
            "10), ('1', 'Y', 'p2', 3), ('2', 'Y', 'p1', 90)");
        execute("INSERT INTO InventoryAdjustment(locationid, isactive, ProductID, AdjustmentQuantity) "
                "VALUES('1', "
                "'Y', 'p1', -0.25)");
        // Max belongs to location 2, yet he has a tip and a shift at location 1. The gratuity
        // report lists him, the labor report does not.
        execute(
            "INSERT INTO Employee(marluid, locationid, isactive, FirstName, LastName) VALUES('e1', '1', 'Y', "
            "'Eve', 'Adams'), ('e2', '2', 'Y', 'Max', 'Brown')");
        execute(
            "INSERT INTO CashTip(locationid, isactive, TippedEmployeeID, ReportedDate, Amount) VALUES('1', "
            "'Y', 'e1', '20240305', 3.005), ('1', 'Y', 'e2', '20240310', 4)");
        // Eve's first shift runs past midnight, from 4 to 5 March, so that a range starting on 5
        // March has to find it by its end.
        execute("INSERT INTO ClockInOutRecord(locationid, isactive, ClockedInEmployeeID, ClockInDate, "
                "ClockOutDate) VALUES('1', 'Y', 'e1', '20240304', '20240305'), ('1', 'Y', 'e1', '20240301', "
                "'20240302'), ('1', 'Y', 'e2', '20240305', '20240305')");
        // The deductions not named stay NULL, and so does one that is. They must count as nothing,
        // or a single one would turn the whole sum into NULL: 15 + 5 + 10 = 30.
        execute(
            "INSERT INTO PayrollRecord(locationid, isactive, EmployeeID, PaymentDate, GrossPay, NetPay, "
            "Deduction1Amount, Deduction9Amount) VALUES('1', 'Y', 'e1', '20240305', 100, 80, 15, 5), "
            "('1', 'Y', 'e1', '20240306', 50, 40, 10, NULL), ('2', 'Y', 'e1', '20240305', 999, 999, 0, 0)");
        execute(
            "INSERT INTO OrderFullfilment(locationid, isactive, lastupdatedate, CustomerID, ProductID) VALUES"
            "('1', 'Y', '20240305', 'ann', 'p1'), ('1', 'Y', '20240306', 'ann', 'p2'), ('2', 'Y', "
            "'20240305', 'ann', 'p1')");
        execute(
            "INSERT INTO Layaway(locationid, isactive, lastupdatedate, CustomerID, ProductID) VALUES('1', "
            "'Y', '20240305', 'ann', 'p1')");
        // A part is out when it has no return or when its last rental began after its last return.
        // "back" returned on 2 March after going out on 1 March; "again" went out on 3 March,
        // after that return.
        execute(
            "INSERT INTO ProductPart(locationid, isactive, ProductID, SerialNumber, RentedByCustomerID, "
            "RentalStartDateTime, RentalLastReturnDateTime) VALUES('1', 'Y', 'p1', 'out', 'ann', "
            "'20240305100000', NULL), ('1', 'Y', 'p1', 'back', 'ann', '20240301100000', '20240302100000'), "
            "('1', 'Y', 'p1', 'again', 'ann', '20240303100000', '20240302100000')");
        // The three marks are N, a small y and NULL. Only the y closes a repair, so the first and
        // the last are open.
        execute(
            "INSERT INTO RepairOrder(locationid, isactive, lastupdatedate, CustomerID, EntryDate, "
            "ReturnedToOwner) VALUES('1', 'Y', '20240305', 'ann', '20240305', 'N'), ('1', 'Y', '20240305', "
            "'ann', '20240304', 'y'), ('1', 'Y', '20240306', 'ann', '20240306', NULL)");
    }

    // The date goes into lastupdatedate, which the date ranges compare. The texts are joined into
    // the statement as they are, so pass plain values without quotes.
    void line(const char* order, const char* location, const char* customer, const char* product,
              const char* itemType, const char* date, double quantity, double price, double addOns,
              double discountRate, double tax) {
        execute(
            std::string("INSERT INTO OrderDetail(locationid, isactive, lastupdatedate, OrderID, CustomerID, "
                        "ProductID, ItemType, OrderQuantity, UnitPrice, AddOnsPricePerUnit, DiscountRate, "
                        "Tax1Amount) VALUES('") +
            location + "', 'Y', '" + date + "', '" + order + "', '" + customer + "', '" + product + "', '" +
            itemType + "', " + std::to_string(quantity) + ", " + std::to_string(price) + ", " +
            std::to_string(addOns) + ", " + std::to_string(discountRate) + ", " + std::to_string(tax) + ")");
    }

    // Each row as the values of the named columns joined by blanks; amounts (numbers shorter
    // than a date) with 2 decimals.
    std::vector<std::string> rows(const marlString& sql, const std::vector<const char*>& columns) {
        std::vector<std::string> out;
        ReadOnlyCursor cursor;
        // The parameter list is empty because the builders return complete SQL with the values
        // already in it.
        EXPECT_EQ(1, db().runQuery(cursor, sql, SqlParameters()))
            << sql.toUtf8() << ": " << cursor.getLastError().toUtf8();
        while (cursor.moveNext()) {
            std::string row;
            for (const char* column : columns) {
                const std::string value = cursor.getColumnValue(marlString::fromUtf8(column)).toUtf8();
                char* end = nullptr;
                // An amount is a text that is a number to its last character and shorter than 8
                // characters. "9.22" is printed with two decimals, as is a short number such as 2,
                // which becomes "2.00"; "20240305" has 8 characters and stays a date. An empty
                // value is no number and stays empty.
                const double number = std::strtod(value.c_str(), &end);
                char printed[64];
                std::snprintf(printed, sizeof printed, "%.2f", number);
                const bool amount = end != value.c_str() && *end == 0 && value.size() < 8;
                row += (row.empty() ? "" : " ") + (amount ? printed : value);
            }
            out.push_back(row);
        }
        // The loop ends the same way after the last row and after an error, so the cursor has to
        // be asked which it was.
        EXPECT_FALSE(cursor.hasFailed()) << sql.toUtf8();
        return out;
    }
};

using Rows = std::vector<std::string>;

TEST_F(BusinessQueriesTest, CustomerMovements) {

    // In the sales query the two texts after the customer are the first and last day, where an
    // empty one sets no limit. The next number chooses one row of sums (1) or the single lines
    // (0), and the last one reverses the order of the lines.
    const std::vector<const char*> money{"SalesAmount", "DiscountAmount", "Tax1Amount", "Tax2Amount"};
    // Sales of settled orders here: 5.38 + 1.00 + 30.00 (the service counts as a sale).
    EXPECT_EQ(Rows{"36.38 0.54 0.51 0.00"}, rows(buildSalesLinesSql(L"ann", L"", L"", 1, 0), money));
    // Both ends of the range belong to it: o1 is of the first day and o2 of the last.
    EXPECT_EQ(Rows{"36.38 0.54 0.51 0.00"},
              rows(buildSalesLinesSql(L"ann", L"20240305", L"20240306", 1, 0), money));
    // Up to 5 March o2 drops out: 5.38 + 30.00 = 35.38, with the tax of o1 alone.
    EXPECT_EQ(Rows{"35.38 0.54 0.43 0.00"}, rows(buildSalesLinesSql(L"ann", L"", L"20240305", 1, 0), money));
    EXPECT_EQ(Rows{"1.00 0.00 0.08 0.00"}, rows(buildSalesLinesSql(L"ann", L"20240306", L"", 1, 0), money));
    // Without a customer Bob's 4.00 joins the sum: 36.38 + 4.00 = 40.38.
    EXPECT_EQ(Rows{"40.38 0.54 0.51 0.00"}, rows(buildSalesLinesSql(L"", L"", L"", 1, 0), money));
    // The key is a customer without sales. Sums over no lines are NULL, so the one row has only
    // empty values and prints as an empty text.
    EXPECT_EQ(Rows{""}, rows(buildSalesLinesSql(L"x' OR '1'='1", L"", L"", 1, 0), money));
    const std::vector<const char*> line{"OrderID", "ProductID", "itemtotal", "discountamount"};
    // The item total is the price less the discount plus the tax: 5.38 - 0.54 + 0.43 = 5.27. The
    // lines come in the order they were planted, not by date: the cut of 5 March follows the soap
    // of 6 March.
    EXPECT_EQ((Rows{"o1 p1 5.27 0.54", "o2 p1 1.08 0.00", "o1 cut 30.00 0.00"}),
              rows(buildSalesLinesSql(L"ann", L"", L"", 0, 0), line));
    EXPECT_EQ((Rows{"o1 cut 30.00 0.00", "o2 p1 1.08 0.00", "o1 p1 5.27 0.54"}),
              rows(buildSalesLinesSql(L"ann", L"", L"", 0, 1), line));

    // Returns: the order's 4.00 (5 % off 0.20, tax 0.32) with the returns table's 1.00 + 0.10
    // and 4.00 of the same customer.
    EXPECT_EQ(Rows{"ann 9.00 0.20 0.42"},
              rows(buildReturnsSql(L"ann", L"", L"", 1, 0),
                   {"OrderCustomerID", "ReturnAmount", "DiscountAmount", "Tax1Amount"}));
    // Per day and product, each paired with its own: p2 on 5 March has no table row that day.
    EXPECT_EQ(Rows{"20240305 p2 4.00 1.00 4.12"},
              rows(buildReturnsSql(L"ann", L"", L"", 0, 0),
                   {"ReturnDate", "ProductID", "ReturnAmount", "Quantity", "Amount"}));
    EXPECT_TRUE(rows(buildReturnsSql(L"bob", L"", L"", 1, 0), {"ReturnAmount"}).empty())
        << "returns of the table alone give no row";
    // From 6 March on there is just the 4.00 of the returns table and no return on an order, so
    // this query gives no row. The account query in the next test does count that 4.00.
    EXPECT_TRUE(rows(buildReturnsSql(L"ann", L"20240306", L"", 1, 0), {"ReturnAmount"}).empty());

    EXPECT_EQ(Rows{"6.25"}, rows(buildPaymentsSql(L"ann", L"", L"", 1, 0), {"Payments"}));
    EXPECT_EQ(Rows{"1.00"}, rows(buildPaymentsSql(L"ann", L"20240306", L"20240306", 1, 0), {"Payments"}));
    // The order as its number, not its key (the helper shows numbers with two places).
    EXPECT_EQ((Rows{"2.00 pay2", "1.00 pay1"}),
              rows(buildPaymentsSql(L"ann", L"", L"", 0, 1), {"OrderNumber", "marluid"}));
    // r2 is of location 2 and r3 belongs to the voided order, so 0.75 is left.
    EXPECT_EQ(Rows{"0.75"}, rows(buildRefundsSql(L"ann", L"", L"", 1, 0), {"Refunds"}));
    EXPECT_EQ(Rows{"r1"}, rows(buildRefundsSql(L"ann", L"20240306", L"20240306", 0, 0), {"marluid"}));
    EXPECT_TRUE(rows(buildRefundsSql(L"ann", L"20240307", L"", 0, 0), {"marluid"}).empty());

    // Reversed, the later row comes first. The third row, of location 2, stays out.
    EXPECT_EQ((Rows{"p2", "p1"}), rows(buildFulfilmentHistorySql(L"ann", L"", L"", 1), {"ProductID"}));
    EXPECT_EQ((Rows{"p1"}),
              rows(buildFulfilmentHistorySql(L"ann", L"20240305", L"20240305", 0), {"ProductID"}));
    EXPECT_EQ((Rows{"p1"}), rows(buildLayawayHistorySql(L"ann", L"", L"", 0), {"ProductID"}));
    // "back" is missing because it was returned after its last rental began.
    EXPECT_EQ((Rows{"again", "out"}), rows(buildRentedPartsSql(L"ann", 0), {"SerialNumber"}));
    EXPECT_EQ((Rows{"20240306", "20240305"}),
              rows(buildOpenRepairOrdersSql(L"ann", L"", L"", 1), {"EntryDate"}));
    // The upper limit leaves out the repair entered on 6 March.
    EXPECT_EQ((Rows{"20240305"}), rows(buildOpenRepairOrdersSql(L"ann", L"", L"20240305", 1), {"EntryDate"}));

    double sales = 0, returns = 0, refunds = 0, payments = 0;
    ASSERT_TRUE(computeCustomerAccountTotals(L"ann", sales, returns, refunds, payments));
    // As the balance rebuild counts (below): the held 1.00 too, with the gratuities and surcharges
    // of the orders that are not voided; the payments whole.
    EXPECT_NEAR(37.35 + 53.75, sales, 1e-9);
    // The order's 4.00 - 0.20 + 0.32 = 4.12, with 1.00 + 0.10 and 4.00 from the returns table.
    EXPECT_NEAR(9.22, returns, 1e-9);
    EXPECT_NEAR(0.75, refunds, 1e-9);
    EXPECT_NEAR(6.25, payments, 1e-9);
    // 91.10 - 9.22 - 6.25 + 0.75 = 76.38, the balance the account query gives. That query takes
    // the 53.75 of gratuities and surcharges off the payments, while here they are added to the
    // sales, so the parts differ and the balance does not.
    EXPECT_NEAR(76.38, sales - returns - payments + refunds, 1e-9);
    // The four variables still hold Ann's figures, so the zero sum below shows that the call
    // clears them even when it returns false.
    EXPECT_FALSE(computeCustomerAccountTotals(L"nobody", sales, returns, refunds, payments));
    EXPECT_EQ(0, sales + returns + refunds + payments);
    // Figures that cannot be read are no figures, not an account of zeros.
    execute("ALTER TABLE OrderHeader RENAME TO OrderHeaderGone");
    // The missing table makes the query fail, which must also give false.
    EXPECT_FALSE(computeCustomerAccountTotals(L"ann", sales, returns, refunds, payments));
    execute("ALTER TABLE OrderHeaderGone RENAME TO OrderHeader");
}

TEST_F(BusinessQueriesTest, AccountsStockAndStaff) {
    // Ann: sales 36.35 settled and 1.00 held; returns 4.12 + 1.10 + 4.00 = 9.22; payments 6.25 less
    // gratuities and surcharges of her orders here that are not voided (2.00 + 0.50 + 1.25 + 50.00)
    // = -47.50; refunds 0.75. From 6 March:
    // 1.08 of sales, 4.00 returned, a payment of 1.00 less a gratuity of 1.25.
    const std::vector<const char*> account{"CustomerID", "sales",   "returns",
                                           "payments",   "refunds", "Balance"};
    // The balance is sales - returns - payments + refunds. Payments below zero therefore raise it:
    // 37.35 - 9.22 + 47.50 + 0.75 = 76.38.
    EXPECT_EQ(Rows{"ann 37.35 9.22 -47.50 0.75 76.38"},
              rows(buildCustomerAccountSql(L"ann", L"", L""), account));
    // Without a customer the list also has those with no movements, as zeros, and Bob, who is of
    // location 2 but bought here. plant() adds no customer 99999999; its eight digits keep rows()
    // from printing it as an amount.
    EXPECT_EQ((Rows{"99999999 0.00 0.00 0.00 0.00 0.00", "ann 37.35 9.22 -47.50 0.75 76.38",
                    "bob 4.00 0.00 0.00 0.00 4.00", "x' OR '1'='1 0.00 0.00 0.00 0.00 0.00"}),
              rows(buildCustomerAccountSql(L"", L"", L""), account));
    // 1.08 - 4.00 + 0.25 + 0.75 = -1.92. The payment of 1.00 is smaller than the gratuity of 1.25,
    // so payments are -0.25.
    EXPECT_EQ(Rows{"ann 1.08 4.00 -0.25 0.75 -1.92"},
              rows(buildCustomerAccountSql(L"ann", L"20240306", L"20240307"), account));

    // Current stock is received + adjusted - sold + returned: for p1 10 - 0.25 - 6.50 + 0.50 =
    // 3.75, for p2 3 - 1 + 2 = 4. The voided 100 and the 90 of location 2 would show at once.
    const std::vector<const char*> stock{"ProductID",         "sold",
                                         "returnedquantity",  "AdjustmentQuantity",
                                         "ReceivedInventory", "CurrentInventory"};
    // p1: received 10, adjusted -0.25, sold 2.5 + 3 + 1 held, returned 0.5 through the table.
    // p2: received 3, returned 1 on an order and 1 through the table, sold 1 to Bob.
    EXPECT_EQ((Rows{"p1 6.50 0.50 -0.25 10.00 3.75", "p2 1.00 2.00 0.00 3.00 4.00"}),
              rows(buildProductStockSql(L"") + L" ORDER BY Product.marluid", stock));
    EXPECT_EQ((Rows{"p2 1.00 2.00 0.00 3.00 4.00"}), rows(buildProductStockSql(L"p2"), stock));
    // A service gives no row at all, not a row of zeros.
    EXPECT_TRUE(rows(buildProductStockSql(L"cut"), stock).empty());
    // Value is stock times the product's price: 3.75 x 2 = 7.50 and 4 x 4 = 16.00. The test adds
    // its own ORDER BY, so the builder's text must end where one can follow, and the name stock
    // must stay in it.
    EXPECT_EQ((Rows{"p1 3.75 7.50", "p2 4.00 16.00"}),
              rows(buildInventoryValueSql(L"") + L" ORDER BY stock.ProductID",
                   {"ProductID", "CurrentInventory", "InventoryValue"}));
    // Brings p2 from 4.00 down to 0, and a product with nothing in stock then drops out of the
    // value list. The row sets no isactive, yet it has to count.
    execute(
        "INSERT INTO InventoryAdjustment(locationid, ProductID, AdjustmentQuantity) VALUES('1', 'p2', -4)");
    EXPECT_EQ((Rows{"p1 7.50"}), rows(buildInventoryValueSql(L""), {"ProductID", "InventoryValue"}));

    EXPECT_EQ((Rows{"Eve e1 20240304", "Eve e1 20240301"}),
              rows(buildLaborReportSql(L"", L""), {"FirstName", "ClockedInEmployeeID", "ClockInDate"}));
    // The shift that began on 4 March is found because it ended on 5 March; the one of 1 and 2
    // March lies before the range.
    EXPECT_EQ((Rows{"Eve 20240304"}),
              rows(buildLaborReportSql(L"20240305", L"20240310"), {"FirstName", "ClockInDate"}));
    // Eve: gratuities of settled orders here 2.00 + 1.25, and a tip of 3.005 -> 3.01.
    EXPECT_EQ((Rows{"e1 Eve 6.26", "e2 Max 4.00"}),
              rows(buildGratuityReportSql(L"", L"") + L" ORDER BY Employee.marluid",
                   {"EmployeeID", "FirstName", "Amount"}));
    // On 5 March Eve has the gratuity of o1 and her tip: 2.00 + 3.01 = 5.01. Max's tip is of 10
    // March, yet he stays in the list with 0.00.
    EXPECT_EQ((Rows{"e1 Eve 5.01", "e2 Max 0.00"}),
              rows(buildGratuityReportSql(L"20240305", L"20240305") + L" ORDER BY Employee.marluid",
                   {"EmployeeID", "FirstName", "Amount"}));
    // Gross 100 + 50, net 80 + 40, deductions 15 + 5 + 10. The 999 were paid at location 2.
    EXPECT_EQ((Rows{"e1 Adams 150.00 120.00 30.00"}),
              rows(buildPayrollReportSql(L"", L"", L""), {"EmployeeID", "LastName", "PayrollGrossPay",
                                                          "PayrollNetPay", "PayrollDeductionsAmount"}));
    // From 6 March on only the second payment of 50 is left.
    EXPECT_EQ((Rows{"e1 Adams 50.00"}), rows(buildPayrollReportSql(L"20240306", L"", L"e1"),
                                             {"EmployeeID", "LastName", "PayrollGrossPay"}));
    // Taken as a condition, the quoted text would match every employee; as a key it matches none.
    EXPECT_TRUE(rows(buildPayrollReportSql(L"", L"", L"x' OR '1'='1"), {"EmployeeID"}).empty());
}

} // namespace
