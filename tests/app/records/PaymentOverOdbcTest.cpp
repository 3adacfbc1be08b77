// A payment changed and removed on a MariaDB server over unixODBC: the row and the balance move
// together, and a refused move takes the row back with it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "MariaDbRecordTest.h"
#include "OrderPaymentRecord.h"
#include "PaymentMethodRecord.h"
#include "RefundRecord.h"

namespace {

// Runs the payment record against real server tables. Setup goes from the raw connection, which
// creates the tables, to the server database, on which the records add their columns. Checks read
// through the raw connection again, so they see what the server holds.
class PaymentOverOdbcTest : public MariaDbRecordTest {
protected:
    void SetUp() override {
        RecordDatabaseTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(connectToServer());
        // The standard columns as a server table has them; the records add their own columns. A
        // payment's removal reads the refunds that may hand it back.
        for (const wchar_t* table : {L"Customer", L"OrderPayment", L"PaymentMethod", L"Refund"}) {
            // Tables may be left from an earlier run on the same server, so each one is dropped
            // before it is created.
            odbc.execute(L"DROP TABLE IF EXISTS " + marlString(table));
            // InnoDB is needed because the test relies on rollback; a table of an engine without
            // transactions would keep the changed row after a refused balance move.
            ASSERT_TRUE(
                odbc.execute(L"CREATE TABLE " + marlString(table) +
                             L"(NativeID INT AUTO_INCREMENT PRIMARY KEY, marluid VARCHAR(40), "
                             L"lastupdatedate VARCHAR(20), lastupdatetime VARCHAR(20), updatedatetime "
                             L"VARCHAR(17), locationid VARCHAR(20), isactive VARCHAR(1), CreatedDate "
                             L"VARCHAR(10)) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4"));
        }
        // With two decimals in the column type the server returns balances as text such as
        // "-20.00", the form the checks expect.
        ASSERT_TRUE(odbc.execute(marlString(L"ALTER TABLE Customer ADD Balance decimal(30,2)")));
        ASSERT_TRUE(odbc.execute(marlString(L"INSERT INTO Customer(marluid, locationid, isactive, Balance) "
                                            L"VALUES('ann', '1', 'Y', 0), ('bob', '1', 'Y', 0)")));
        // Opened only after the tables exist. The wrapper stops SetUp when the helper fails,
        // because a fatal assertion inside it would leave the helper alone.
        ASSERT_NO_FATAL_FAILURE(openServerDatabase());
        OrderPaymentRecord::defineTable(serverDb.get());
        PaymentMethodRecord::defineTable(serverDb.get());
        RefundRecord::defineTable(serverDb.get());
        installServerDatabase();
    }
    void TearDown() override {
        // The server database goes before the base class takes down its own.
        closeServerDatabase();
        RecordDatabaseTest::TearDown();
    }

    std::vector<std::string> balances() {
        return fetchAllRows(odbc, L"SELECT marluid, Balance FROM Customer ORDER BY marluid");
    }
};

// Follows one payment through insert, change of customer and amount, a refused change and removal.
// A payment lowers its customer's balance.
TEST_F(PaymentOverOdbcTest, UpdateAndRemoveMoveTheBalanceWithTheRow) {
    OrderPaymentRecord payment;
    payment.CustomerID = L"ann";
    payment.PaymentType = L"CreditCard";
    payment.PaymentReferenceNo = L"4111111111111111";
    payment.CardSecurityCode = L"737";
    payment.PaymentDate = L"20240305";
    payment.PaymentAmount = 20;
    marlString error;
    ASSERT_EQ(1, payment.save(error)) << narrow(error);
    EXPECT_EQ(balances(), (std::vector<std::string>{"ann|-20.00", "bob|0.00"}));

    // Customer and amount change in one save: the old 20 goes back to ann, who returns to 0, and
    // the new 15 is taken from bob.
    payment.CustomerID = L"bob";
    payment.PaymentAmount = 15;
    ASSERT_EQ(1, payment.save(error)) << narrow(error);
    EXPECT_EQ(balances(), (std::vector<std::string>{"ann|0.00", "bob|-15.00"}));
    // The employee was not set on the record, yet the row names one. The card reference is stored
    // as cipher text.
    EXPECT_EQ(fetchAllRows(odbc, L"SELECT PaymentReferenceNo, PaymentAmount, EmployeeID FROM OrderPayment"),
              (std::vector<std::string>{cipherOf(L"4111111111111111") + "|15.000000|emp-1"}));

    // A refused balance move takes the changed row back with it.
    ASSERT_TRUE(odbc.execute(marlString(L"CREATE TRIGGER frozen BEFORE UPDATE ON Customer FOR EACH ROW "
                                        L"SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT='accounts closed'")));
    // The trigger refuses updates of Customer, so both the save with 9 and the removal must fail
    // and leave the row at 15.
    payment.PaymentAmount = 9;
    error = L"";
    EXPECT_EQ(0, payment.save(error));
    EXPECT_NE(std::string::npos, narrow(error).find("accounts closed")) << narrow(error);
    EXPECT_EQ(0, OrderPaymentRecord::remove(payment.marluid));
    EXPECT_EQ(fetchAllRows(odbc, L"SELECT PaymentAmount FROM OrderPayment"),
              (std::vector<std::string>{"15.000000"}));
    ASSERT_TRUE(odbc.execute(marlString(L"DROP TRIGGER frozen")));

    // With the trigger gone the same removal passes and gives bob his 15 back, which also shows
    // that the refused attempts moved nothing.
    EXPECT_EQ(1, OrderPaymentRecord::remove(payment.marluid));
    EXPECT_EQ(balances(), (std::vector<std::string>{"ann|0.00", "bob|0.00"}));
    EXPECT_TRUE(fetchAllRows(odbc, L"SELECT marluid FROM OrderPayment").empty());
}

} // namespace
