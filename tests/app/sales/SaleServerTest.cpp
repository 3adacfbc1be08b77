// The sale screen's save and the payment history on a MariaDB server over unixODBC: a settle that
// the server refuses leaves it as it was, and the history's filters run there.
#include <gtest/gtest.h>

#include "App_PaymentHistoryDialog.h"
#include "App_SaleDialog.h"
#include "CategoryRecord.h"
#include "CustomerRecord.h"
#include "HeadlessWindowing.h"
#include "MariaDbRecordTest.h"
#include "PaymentMethodRecord.h"
#include "ProductRecord.h"
#include "SchemaBuilder.h"
#include "TempHome.h"
#include "WindowTestDriver.h"
#include "marlDates.h"
#include "marlWindowLayer.h"

namespace {

using platform::MessageBoxAnswer;

class SaleServerTest : public MariaDbRecordTest {
protected:
    void SetUp() override {
        RecordDatabaseTest::SetUp();
        TempHome::makeFolders(m_home.dataFolder());
        marlApplication::getInstance().initFoldersAndLog(marlString::fromUtf8(m_home.dataFolder()),
                                                         marlString::fromUtf8(m_home.path("images")),
                                                         marlString::fromUtf8(m_home.path("ToviSalon.ini")));
        installWindowLayer();
        ASSERT_NO_FATAL_FAILURE(connectToServer());
        for (const wchar_t* table : {L"OrderHeader", L"OrderDetail", L"OrderDetailAddOn", L"OrderPayment",
                                     L"PaymentMethod", L"Product", L"Customer", L"Category", L"Refund"})
            odbc.execute(L"DROP TABLE IF EXISTS " + marlString(table));
        ASSERT_NO_FATAL_FAILURE(openServerDatabase());
        installServerDatabase();
        ASSERT_EQ(createAllTables(serverDb.get()), 1);
        marlString error;
        PaymentMethodRecord cash;
        cash.Name = L"Cash";
        cash.PaymentType = L"Cash";
        ASSERT_EQ(cash.save(error), 1) << narrow(error);
        CategoryRecord category;
        category.Name = L"Hair";
        ASSERT_EQ(category.save(error), 1) << narrow(error);
        CustomerRecord customer;
        customer.Name = L"Ann Lee";
        customer.FirstName = L"Ann";
        customer.LastName = L"Lee";
        ASSERT_EQ(customer.save(error), 1) << narrow(error);
        customerId = customer.marluid;
        product.Sku = L"5001";
        product.Name = L"Comb";
        product.Price = 4.00;
        product.IsTaxExempt = 1;
        product.CategoryID = category.marluid;
        product.CurrentInventory = 10;
        ASSERT_EQ(product.save(error), 1) << narrow(error);
    }
    void TearDown() override {
        odbc.execute(marlString(L"DROP TRIGGER IF EXISTS refuse_payment"));
        closeServerDatabase();
        marlApplication::getInstance().initFoldersAndLog(marlString(), marlString(), marlString());
        RecordDatabaseTest::TearDown();
    }
    std::vector<std::string> state() {
        std::vector<std::string> all;
        for (const wchar_t* sql : {L"SELECT COUNT(*) FROM OrderHeader", L"SELECT COUNT(*) FROM OrderDetail",
                                   L"SELECT COUNT(*) FROM OrderPayment",
                                   L"SELECT CurrentInventory FROM Product", L"SELECT Balance FROM Customer"})
            for (const std::string& row : fetchAllRows(odbc, marlString(sql)))
                all.push_back(row);
        return all;
    }

    WindowTestDriver driver;
    marlString customerId;
    ProductRecord product;
};

TEST_F(SaleServerTest, ARefusedSettleLeavesTheServerAsItWasAndTheHistoryFiltersThere) {
    App_SaleDialog sale{marlString()};
    sale.prepareOrderOfType(L"Pickup", customerId);
    ASSERT_EQ(sale.addProduct(product, marlString(), 2), 1);
    OrderPaymentRecord cash;
    cash.PaymentType = L"Cash";
    cash.PaymentAmount = 8.00;
    sale.payments = {cash};
    const auto before = state();
    ASSERT_TRUE(
        odbc.execute(marlString(L"CREATE TRIGGER refuse_payment BEFORE INSERT ON OrderPayment FOR EACH "
                                L"ROW SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'refused'")));
    driver.answerNextMessageBox(MessageBoxAnswer::Ok);
    EXPECT_EQ(sale.saveSale(1), 0);
    ASSERT_NE(driver.lastPrompt(), nullptr);
    EXPECT_EQ(driver.lastPrompt()->caption, L"Error Saving the Cart");
    EXPECT_EQ(before, state());
    EXPECT_TRUE(sale.order.marluid.isEmpty());

    ASSERT_TRUE(odbc.execute(marlString(L"DROP TRIGGER refuse_payment")));
    ASSERT_EQ(sale.saveSale(1), 1);
    EXPECT_EQ(
        (std::vector<std::string>{"Settled|8.00|8.00"}),
        fetchAllRows(odbc, marlString(L"SELECT OrderStatus, OrderTotal, PaymentsTotal FROM OrderHeader")));

    App_PaymentHistoryDialog history;
    history.setCustomerFilter(customerId, L"Ann Lee");
    EXPECT_EQ(history.grid.sourceGetRowCount(), 1);
    marlString today;
    getTodayDate(today);
    history.setDateFilter(today, today);
    EXPECT_EQ(history.grid.sourceGetRowCount(), 1);
    history.setDateFilter(L"20000101", L"20000102");
    EXPECT_EQ(history.grid.sourceGetRowCount(), 0);
    history.clearFilters();
    history.setCustomerFilter(L"x' OR '1'='1", L"nobody"); // a value, never SQL
    EXPECT_EQ(history.grid.sourceGetRowCount(), 0);
    history.clearFilters();
    EXPECT_EQ(history.grid.sourceGetRowCount(), 1);
    sale.changed = 0;
}

} // namespace
