// The customer card refreshed on a MariaDB server over unixODBC: the summary, the lines still owed
// (two columns compared as numbers, program conditions) and the history run there, and a
// customer id is data, never SQL.
#include <gtest/gtest.h>

#include "App_CustomerProfilePanel.h"
#include "App_Software.h"
#include "CustomerRecord.h"
#include "MariaDbRecordTest.h"
#include "SchemaBuilder.h"
#include "TempHome.h"
#include "WindowTestDriver.h"
#include "marlWindowLayer.h"

#include <map>

namespace {

// Names the setter through the derived class, the form C++ access rules demand for a protected
// member. The pointer has the base class's type, so it can be called on the singleton, which is
// not an EditionForTest.
class EditionForTest : public App_Software {
public:
    static void set(const marlString& name) {
        void (App_Software::*setter)(const marlString&) = &EditionForTest::setEditionName;
        (App_Software::getInstance().*setter)(name);
    }
};

class CustomerProfileServerTest : public MariaDbRecordTest {
protected:
    void SetUp() override {
        RecordDatabaseTest::SetUp();
        TempHome::makeFolders(m_home.dataFolder());
        marlApplication::getInstance().initFoldersAndLog(marlString::fromUtf8(m_home.dataFolder()),
                                                         marlString::fromUtf8(m_home.path("images")),
                                                         marlString::fromUtf8(m_home.path("ToviSalon.ini")));
        installWindowLayer();
        // The edition belongs to a singleton that outlives the test, so it is remembered here and
        // put back in TearDown.
        m_edition = App_Software::getInstance().getEditionName();
        EditionForTest::set(L"ToviRetail");
        // A fatal assertion inside a helper leaves only that helper. The wrapper makes it end
        // SetUp too, before statements are sent over a missing connection.
        ASSERT_NO_FATAL_FAILURE(connectToServer());
        // Tables on the server can remain from an earlier run. They are dropped before
        // createAllTables so that each test starts with empty ones.
        for (const wchar_t* table : {L"OrderHeader", L"OrderDetail", L"OrderPayment", L"Refund", L"Customer"})
            odbc.execute(L"DROP TABLE IF EXISTS " + marlString(table));
        ASSERT_NO_FATAL_FAILURE(openServerDatabase());
        installServerDatabase();
        ASSERT_EQ(createAllTables(serverDb.get()), 1);
    }
    // Takes things down in reverse: the server database is closed before the folders are reset,
    // and the base class comes last.
    void TearDown() override {
        EditionForTest::set(m_edition);
        closeServerDatabase();
        marlApplication::getInstance().initFoldersAndLog(marlString(), marlString(), marlString());
        RecordDatabaseTest::TearDown();
    }
    // A refused statement is reported with its SQL, but the assertion leaves only this function
    // and the calling test goes on.
    void run(const std::string& sql) { ASSERT_TRUE(odbc.execute(marlString::fromUtf8(sql))) << sql; }

    WindowTestDriver driver;
    marlString m_edition;
};

TEST_F(CustomerProfileServerTest, ARefreshRunsOnTheServerWithTheCustomerAsData) {
    CustomerRecord customer;
    customer.FirstName = L"Ann";
    customer.LastName = L"O'Brien";
    marlString error;
    ASSERT_EQ(customer.save(error), 1) << narrow(error);
    // save assigns the id, so the rows planted below can be tied to the customer only after it.
    const std::string id = narrow(customer.marluid);
    run("INSERT INTO OrderHeader (marluid, NativeID, CustomerID, OrderStatus, locationid, isactive, "
        "updatedatetime) VALUES ('o1', 1, '" +
        id + "', 'Settled', '1', 'Y', '20260101100000'), ('o2', 2, '" + id +
        "', 'Voided', '1', 'Y', '20260102100000')");
    // 'd1' has 10 ordered and 9 shipped: compared as texts "10" sorts before "9" and the line
    // would drop out. 'd2' leaves a fraction, 'd3' is a return, and 'd4' hangs on the voided
    // order.
    run("INSERT INTO OrderDetail (marluid, OrderID, CustomerID, Name, ItemType, OrderQuantity, "
        "ShippedQuantity, "
        "UnitPrice, Tax1Amount, locationid, isactive, updatedatetime) VALUES "
        "('d1', 'o1', '" +
        id + "', 'Ring', 'SALE', 10, 9, 3, 0.25, '1', 'Y', '20260101100001'), ('d2', 'o1', '" + id +
        "', 'Chain', 'SALE', 5.5, 2, 2, 0, '1', 'Y', '20260101100002'), ('d3', 'o1', '" + id +
        "', 'Back', 'RETURN', 1, 0, 4, 0, '1', 'Y', '20260101100003'), ('d4', 'o2', '" + id +
        "', 'Voided', 'SALE', 3, 0, 1, 0, '1', 'Y', '20260102100001')");
    run("INSERT INTO OrderPayment (marluid, CustomerID, PaymentType, PaymentAmount, PaymentDate, locationid, "
        "isactive) VALUES ('p1', '" +
        id + "', 'Cash', 20, '20260101', '1', 'Y')");
    run("INSERT INTO Refund (marluid, CustomerID, RefundAmount, RefundDate, locationid, isactive) VALUES "
        "('r1', '" +
        id + "', 0.5, '20260101', '1', 'Y')");

    App_CustomerProfilePanel card;
    card.customerChanged(customer.marluid, marlString(), 0);
    std::map<std::string, std::string> summary;
    for (int64_t r = 0; r < card.summaryGrid.sourceGetRowCount(); ++r) {
        marlString type;
        marlString total;
        card.summaryGrid.getValueByColumnName(r, L"Type", type);
        card.summaryGrid.getValueByColumnName(r, L"Total", total);
        summary[narrow(type)] = narrow(total);
    }
    // 10 x 3 + 0.25 + 5.5 x 2; the return 4; the voided order counts nowhere.
    EXPECT_EQ(summary, (std::map<std::string, std::string>{{"Sales", "(+) 41.25"},
                                                           {"Returns", "(-) 4.00"},
                                                           {"Payments", "(-) 20.00"},
                                                           {"Refunds", "(+) 0.50"},
                                                           {"Balance", "17.75"}}));
    std::vector<std::string> owed;
    for (int64_t r = 0; r < card.unshippedGrid.sourceGetRowCount(); ++r) {
        marlString name;
        card.unshippedGrid.getValueByColumnName(r, L"Name", name);
        owed.push_back(narrow(name) + " " +
                       narrow(card.computeColumnValue(card.unshippedGrid.getId(), r, L"Remaining")));
    }
    // The later updatedatetime comes first, so Chain (5.5 - 2) precedes Ring (10 - 9). The return
    // and the voided order's line are not owed.
    EXPECT_EQ(owed, (std::vector<std::string>{"Chain 3.5", "Ring 1"}));
    // The history, unlike the totals, includes the voided order.
    EXPECT_EQ(card.historyGrid.sourceGetRowCount(), 2);

    // A quote in the id is a value: it matches nobody.
    card.customerChanged(L"x' OR '1'='1", marlString(), 0);
    // Spliced into the SQL, the id would close its quote and make the condition true for other
    // rows. Both grids held two rows just before, so zero shows the refresh ran and matched
    // nothing.
    EXPECT_EQ(card.unshippedGrid.sourceGetRowCount(), 0);
    EXPECT_EQ(card.historyGrid.sourceGetRowCount(), 0);
}

} // namespace
