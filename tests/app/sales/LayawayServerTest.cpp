// A layaway payment deleted on a MariaDB server over unixODBC: the row goes, the customer's
// balance is given back and the item's total is the sum of the payments left, in one
// transaction on the server.
#include <gtest/gtest.h>

#include "App_LayawayPanel.h"
#include "App_LayawayPanelPaymentsDialog.h"
#include "CustomerRecord.h"
#include "DatabaseKinds.h"
#include "HeadlessWindowing.h"
#include "LayawayRecord.h"
#include "MariaDbRecordTest.h"
#include "OrderPaymentRecord.h"
#include "PaymentMethodRecord.h"
#include "ProductRecord.h"
#include "SaleFixture.h"
#include "SchemaBuilder.h"
#include "TempHome.h"
#include "UserRights.h"
#include "WindowTestDriver.h"
#include "marlWindowLayer.h"

namespace {

using platform::MessageBoxAnswer;

class LayawayServerTest : public MariaDbRecordTest {
protected:
    void SetUp() override {
        RecordDatabaseTest::SetUp();
        TempHome::makeFolders(m_home.dataFolder());
        marlApplication::getInstance().initFoldersAndLog(marlString::fromUtf8(m_home.dataFolder()),
                                                         marlString::fromUtf8(m_home.path("images")),
                                                         marlString::fromUtf8(m_home.path("ToviSalon.ini")));
        installWindowLayer();
        ASSERT_NO_FATAL_FAILURE(connectToServer());
        for (const wchar_t* table : {L"Layaway", L"OrderPayment", L"PaymentMethod", L"Customer"})
            odbc.execute(L"DROP TABLE IF EXISTS " + marlString(table));
        ASSERT_NO_FATAL_FAILURE(openServerDatabase());
        installServerDatabase();
        ASSERT_EQ(createAllTables(serverDb.get()), 1);
        // The built-in administrator may delete payments.
        marlApplication::getInstance().setLoggedInUser(L"0", L"TOVIADMIN");
        invalidateUserRights();
        ASSERT_EQ(frame.showFrame(), 1);
    }
    void TearDown() override {
        invalidateUserRights();
        closeServerDatabase();
        marlApplication::getInstance().initFoldersAndLog(marlString(), marlString(), marlString());
        RecordDatabaseTest::TearDown();
    }

    WindowTestDriver driver;
    SaleHostFrame frame;
};

TEST_F(LayawayServerTest, DeletingAPaymentGivesTheBalanceBackAndLeavesTheTotalOfWhatIsLeft) {
    marlString error;
    PaymentMethodRecord cash;
    ASSERT_EQ(findCashPaymentMethod(cash), 1);
    CustomerRecord customer;
    customer.Name = L"Ann Lee";
    customer.FirstName = L"Ann";
    customer.LastName = L"Lee";
    ASSERT_EQ(customer.save(error), 1) << narrow(error);
    LayawayRecord item;
    item.CustomerID = customer.marluid;
    item.ProductID = L"p-1";
    item.Sku = L"RING";
    item.Name = L"Ring";
    item.OrderQuantity = 1;
    item.UnitPrice = 90;
    ASSERT_EQ(item.save(error), 1) << narrow(error);
    for (double amount : {30.0, 12.5}) {
        OrderPaymentRecord payment;
        payment.PaymentType = L"Cash";
        payment.PaymentAmount = amount;
        payment.CustomerID = customer.marluid;
        payment.LayawayItemID = item.marluid;
        ASSERT_EQ(payment.save(error), 1) << narrow(error);
    }
    const marlString itemSql = L"SELECT ItemTotal, PaymentsTotal FROM Layaway";
    EXPECT_EQ(fetchAllRows(odbc, L"SELECT Balance FROM Customer"), std::vector<std::string>{"-42.500000"});

    App_LayawayPanelPaymentsDialog dialog(item.marluid);
    driver.whenIdle([&] {
        // Opening put the stale total right: both payments count.
        EXPECT_EQ(fetchAllRows(odbc, itemSql), std::vector<std::string>{"90.000000|42.500000"});
        int64_t row = -1;
        for (int64_t r = 0; r < dialog.paymentsGrid.sourceGetRowCount(); ++r) {
            marlString amount;
            dialog.paymentsGrid.getValueByColumnName(r, L"PaymentAmount", amount);
            if (amount == marlString(L"30.00"))
                row = r;
        }
        ASSERT_GE(row, 0);
        dialog.paymentsGrid.setSelectedRow(row);
        driver.answerNextMessageBox(MessageBoxAnswer::Yes);
        ActionEvent press;
        press.setSourceId(dialog.paymentsGrid.getId());
        press.setActionText1(L"DELETEROW");
        dialog.paymentsGrid.fireActionEvent(press);
        dialog.cancelAndClose();
    });
    dialog.showModal(&frame);
    EXPECT_EQ(dialog.paymentsChanged, 1);
    EXPECT_EQ(fetchAllRows(odbc, L"SELECT PaymentAmount FROM OrderPayment"),
              std::vector<std::string>{"12.500000"});
    EXPECT_EQ(fetchAllRows(odbc, itemSql), std::vector<std::string>{"90.000000|12.500000"});
    EXPECT_EQ(fetchAllRows(odbc, L"SELECT Balance FROM Customer"), std::vector<std::string>{"-12.500000"});
}

} // namespace

namespace {

// The product search as SQL Server gets it: the statement sent through the ODBC layer in its
// dialect (run here by SQLite's driver) parses as T-SQL, with the typed text bound.
TEST(LayawaySearchSqlServerTest, TheSearchParsesAsTransactSqlAndBindsTheTypedText) {
    TempHome home;
    TempDir dir;
    marlApplication::getInstance().initFoldersAndLog(marlString::fromUtf8(home.dataFolder()),
                                                     marlString::fromUtf8(home.path("images")),
                                                     marlString::fromUtf8(home.path("ToviSalon.ini")));
    TempHome::makeFolders(home.dataFolder());
    installWindowLayer();
    WindowTestDriver driver;
    std::vector<std::string> sent;
    std::vector<std::string> bound;
    {
        marlDatabase sqlServer;
        sqlServer.setDatabaseType(kDatabaseKindOdbc);
        ASSERT_EQ(sqlServer.getSqlDialect(), kDialectSqlServer);
        ASSERT_EQ(sqlServer.open(marlString::fromUtf8("DRIVER=" + sqliteOdbcDriver() +
                                                      ";Database=" + dir.file("s.db") + ";")),
                  1);
        ASSERT_EQ(ProductRecord::defineTable(&sqlServer), 1);
        sqlServer.setStatementObserver([&](const marlString& sql, const SqlParameters& parameters) {
            if (sql.toUtf8().rfind("SELECT Sku", 0) != 0)
                return;
            sent.push_back(sql.toUtf8());
            for (int i = 0; i < parameters.count(); ++i)
                bound.push_back(parameters.at(i).text.toUtf8());
        });
        marlApplication::getInstance().setDatabase(&sqlServer, nullptr);
        {
            App_LayawayPanel panel;
            panel.skuBox.setText(L"O'B");
            panel.nameBox.setText(L"50%");
            panel.searchProducts();
        }
        marlApplication::getInstance().setDatabase(nullptr, nullptr);
        sqlServer.setStatementObserver(nullptr);
    }
    marlApplication::getInstance().initFoldersAndLog(marlString(), marlString(), marlString());
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].find("O'B"), std::string::npos);
    ASSERT_EQ(bound.size(), 3u); // SKU, name, location
    EXPECT_EQ(bound[0], "%O'B%");
    // The typed wildcard is escaped: the pattern is longer than the text with its two wildcards.
    EXPECT_EQ(bound[1].rfind("%50", 0), 0u);
    EXPECT_GT(bound[1].size(), std::string("%50%%").size());
    EXPECT_EQ("", tsqlParseFailures(sent, dir.path()));
}

} // namespace
