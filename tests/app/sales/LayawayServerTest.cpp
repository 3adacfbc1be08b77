// A layaway payment deleted on a MariaDB server over unixODBC: the row goes, the customer's
// balance is given back and the item's total is the sum of the payments left, in one
// transaction on the server; a payment made while another station's is being stored is checked
// against both; a unit another station is selling is waited for and then not laid away; a pick-up
// waits for another station's hold on the item, decides on the payments stored then and makes the
// sale.
#include <gtest/gtest.h>

#include <chrono>
#include <initializer_list>
#include <thread>

#include "App_LayawayDialog.h"
#include "App_LayawayPanel.h"
#include "App_LayawayPanelPaymentsDialog.h"
#include "App_PaymentDialog.h"
#include "CustomerRecord.h"
#include "DatabaseKinds.h"
#include "HeadlessWindowing.h"
#include "LayawayFigures.h"
#include "LayawayRecord.h"
#include "MariaDbRecordTest.h"
#include "OrderPaymentRecord.h"
#include "PaymentMethodRecord.h"
#include "ProductInventoryRecord.h"
#include "ProductRecord.h"
#include "RecordStore.h"
#include "SaleFixture.h"
#include "SchemaBuilder.h"
#include "StockAndBalance.h"
#include "TempHome.h"
#include "UserRights.h"
#include "WindowTestDriver.h"
#include "marlDates.h"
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
        for (const wchar_t* table :
             {L"Layaway", L"OrderPayment", L"PaymentMethod", L"Customer", L"OrderHeader", L"OrderDetail",
              L"Product", L"ProductPart", L"ProductInventory"})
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

    // Ann Lee's ring on layaway at this price, with these cash payments already made on it.
    void layAwayRing(double price, std::initializer_list<double> payments) {
        marlString error;
        PaymentMethodRecord cash;
        ASSERT_EQ(findCashPaymentMethod(cash), 1);
        customer.Name = L"Ann Lee";
        customer.FirstName = L"Ann";
        customer.LastName = L"Lee";
        ASSERT_EQ(customer.save(error), 1) << narrow(error);
        item.CustomerID = customer.marluid;
        item.ProductID = L"p-1";
        item.Sku = L"RING";
        item.Name = L"Ring";
        item.OrderQuantity = 1;
        item.UnitPrice = price;
        ASSERT_EQ(item.save(error), 1) << narrow(error);
        for (double amount : payments) {
            OrderPaymentRecord payment;
            payment.PaymentType = L"Cash";
            payment.PaymentAmount = amount;
            payment.CustomerID = customer.marluid;
            payment.LayawayItemID = item.marluid;
            ASSERT_EQ(payment.save(error), 1) << narrow(error);
        }
    }

    WindowTestDriver driver;
    SaleHostFrame frame;
    CustomerRecord customer;
    LayawayRecord item;
};

TEST_F(LayawayServerTest, DeletingAPaymentGivesTheBalanceBackAndLeavesTheTotalOfWhatIsLeft) {
    ASSERT_NO_FATAL_FAILURE(layAwayRing(90, {30.0, 12.5}));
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

// Another station stores a payment of the item and holds its row while this one takes the rest
// of the balance: the check waits for it and counts it, so the two never pay more than is owed.
TEST_F(LayawayServerTest, APaymentWaitsForAnotherStationsAndIsCheckedAgainstBoth) {
    ASSERT_NO_FATAL_FAILURE(layAwayRing(799.50, {200.0}));

    App_LayawayPanelPaymentsDialog dialog(item.marluid);
    driver.whenIdle([&] {
        // The other station's 500 is stored and the item's row held, not yet committed.
        ASSERT_TRUE(odbc.beginTransaction());
        ASSERT_TRUE(odbc.execute(L"INSERT INTO OrderPayment (marluid, locationid, isactive, LayawayItemID, "
                                 L"CustomerID, PaymentType, PaymentAmount) VALUES ('other-station', '" +
                                 RecordStore::locationId() + L"', 'Y', '" + item.marluid + L"', '" +
                                 customer.marluid + L"', 'Cash', 500)"));
        ASSERT_TRUE(
            odbc.execute(L"UPDATE Layaway SET PaymentsTotal=700 WHERE marluid='" + item.marluid + L"'"));
        std::thread commit([this] {
            std::this_thread::sleep_for(std::chrono::milliseconds(1000));
            odbc.commitTransaction();
        });
        // This station takes what it saw owed, 599.50.
        driver.whenIdle([&] {
            auto* entry = dynamic_cast<App_PaymentDialog*>(driver.findWindow(L"Payment"));
            ASSERT_NE(entry, nullptr);
            entry->typeBox.selectItemByKey(L"Cash");
            entry->applyPaymentType();
            entry->amountField.setText(L"599.50");
            driver.click(&entry->saveButton);
        });
        driver.answerNextMessageBox(MessageBoxAnswer::Ok);
        ActionEvent press;
        press.setSourceId(dialog.paymentsGrid.getId());
        press.setActionText1(L"ADDROW");
        dialog.paymentsGrid.fireActionEvent(press);
        commit.join();
        ASSERT_NE(driver.lastPrompt(), nullptr);
        EXPECT_EQ(driver.lastPrompt()->text,
                  L"The payment amount cannot be more than the remaining balance of 99.50");
        dialog.cancelAndClose();
    });
    dialog.showModal(&frame);
    EXPECT_EQ(fetchAllRows(odbc, L"SELECT SUM(PaymentAmount) FROM OrderPayment"),
              std::vector<std::string>{"700.000000"});
    EXPECT_EQ(fetchAllRows(odbc, L"SELECT ItemTotal, PaymentsTotal FROM Layaway"),
              std::vector<std::string>{"799.500000|700.000000"});
}

// Another station's sale holds the ring's unit row, not yet committed: placing that unit on
// layaway waits for it, finds it sold and stores nothing.
TEST_F(LayawayServerTest, AUnitAnotherStationIsSellingIsWaitedForAndNotLaidAway) {
    ASSERT_NO_FATAL_FAILURE(layAwayRing(10.00, {}));
    const marlString location = RecordStore::locationId();
    for (const wchar_t* statement : {L"DELETE FROM Product WHERE marluid='srv-ring'",
                                     L"DELETE FROM ProductPart WHERE marluid='srv-unit'"})
        ASSERT_TRUE(odbc.execute(statement));
    ASSERT_TRUE(odbc.execute(L"INSERT INTO Product (marluid, locationid, isactive, Sku, Name, Price, "
                             L"IsSerialized) VALUES ('srv-ring', '" +
                             location + L"', 'Y', 'SRV-RING', 'Sapphire Ring', 900, 'Y')"));
    ASSERT_TRUE(
        odbc.execute(L"INSERT INTO ProductPart (marluid, locationid, isactive, ProductID, SerialNumber, "
                     L"IsInStock) VALUES ('srv-unit', '" +
                     location + L"', 'Y', 'srv-ring', 'SR-77', 'Y')"));

    ASSERT_TRUE(odbc.beginTransaction());
    ASSERT_TRUE(odbc.execute(L"UPDATE ProductPart SET IsInStock='N' WHERE marluid='srv-unit'"));
    // Timed from before the other station's pause, so that a slow start here cannot shorten it.
    const auto start = std::chrono::steady_clock::now();
    std::thread commit([this] {
        std::this_thread::sleep_for(std::chrono::milliseconds(1000));
        odbc.commitTransaction();
    });
    LayawayRecord ring;
    ring.CustomerID = customer.marluid;
    ring.ProductID = L"srv-ring";
    ring.Sku = L"SRV-RING";
    ring.Name = L"Sapphire Ring";
    ring.SerialNumber = L"SR-77";
    ring.OrderQuantity = 1;
    ring.UnitPrice = 900;
    marlString error;
    EXPECT_EQ(ring.save(error), 0);
    const auto waited = std::chrono::steady_clock::now() - start;
    commit.join();
    EXPECT_EQ(error.str(), L"The unit [SR-77] of [Sapphire Ring] is no longer in stock");
    EXPECT_GE(waited, std::chrono::milliseconds(500));
    EXPECT_EQ(fetchAllRows(odbc, L"SELECT COUNT(*) FROM Layaway WHERE SerialNumber='SR-77'"),
              std::vector<std::string>{"0"});
    EXPECT_EQ(fetchAllRows(odbc, L"SELECT IsInStock FROM ProductPart WHERE marluid='srv-unit'"),
              std::vector<std::string>{"N"});
}

// A ring kept by unit and a tax-free chain kept by count, laid away and paid in full. While
// another station takes back a payment of the ring and holds the item's row, the pick-up on the
// layaway screen waits for it and, finding the ring owing, stores nothing; paid again, each item
// becomes a settled sale of today paid by its payments, and the account, the Inventory Count,
// the Sales Report, the units and the rebuilds agree.
TEST_F(LayawayServerTest, APickUpWaitsForTheItemsHoldAndMakesTheSaleOfItsStoredPayments) {
    namespace f = layawayfigures;
    marlString error;
    marlString today;
    getTodayDate(today);
    PaymentMethodRecord cash;
    ASSERT_EQ(findCashPaymentMethod(cash), 1);
    customer.Name = L"Ann Lee";
    customer.FirstName = L"Ann";
    customer.LastName = L"Lee";
    ASSERT_EQ(customer.save(error), 1) << narrow(error);
    auto product = [&](const wchar_t* sku, double price, bool byUnit) {
        ProductRecord p;
        p.Sku = sku;
        p.Name = sku;
        p.Price = price;
        p.CategoryID = L"jewelry";
        p.IsTaxExempt = true;
        p.IsSerialized = byUnit;
        EXPECT_EQ(p.save(error), 1) << narrow(error);
        return p.marluid;
    };
    auto receive = [&](const marlString& productId, const wchar_t* serial, double quantity) {
        ProductInventoryRecord receipt;
        receipt.ProductID = productId;
        receipt.SerialNumber = serial;
        receipt.Quantity = quantity;
        EXPECT_EQ(receipt.save(error), 1) << narrow(error);
    };
    auto pay = [&](const marlString& itemId, double amount) {
        OrderPaymentRecord payment;
        payment.PaymentType = L"Cash";
        payment.PaymentAmount = amount;
        payment.CustomerID = customer.marluid;
        payment.LayawayItemID = itemId;
        EXPECT_EQ(payment.save(error), 1) << narrow(error);
        return payment.marluid;
    };
    const marlString ring = product(L"R-RING", 2500.00, true);
    for (const wchar_t* serial : {L"R-1001", L"R-1002", L"R-1003"})
        receive(ring, serial, 1);
    const marlString chain = product(L"G-CHAIN", 150.00, false);
    receive(chain, L"", 5);
    auto place = [&](const marlString& productId, const wchar_t* sku, const wchar_t* serial, double quantity,
                     double price) {
        LayawayRecord placed;
        placed.CustomerID = customer.marluid;
        placed.ProductID = productId;
        placed.Sku = sku;
        placed.Name = sku;
        placed.SerialNumber = serial;
        placed.OrderQuantity = quantity;
        placed.UnitPrice = price;
        placed.IsTaxExempt = true;
        EXPECT_EQ(placed.save(error), 1) << narrow(error);
        return placed.marluid;
    };
    const marlString ringItem = place(ring, L"R-RING", L"R-1002", 1, 2500.00);
    const marlString chainItem = place(chain, L"G-CHAIN", L"", 2, 150.00);
    pay(ringItem, 1000.00);
    const marlString second = pay(ringItem, 1500.00);
    pay(chainItem, 300.00);
    const std::vector<std::string> credit{"-2800.000000"};
    ASSERT_EQ(fetchAllRows(odbc, L"SELECT Balance FROM Customer"), credit);

    auto pickUp = [&](const marlString& itemId, std::function<void()> meanwhile = {}) {
        App_LayawayDialog dialog;
        driver.whenIdle([&] {
            App_LayawayPanel& panel = dialog.panel;
            ASSERT_EQ(panel.showCustomer(customer.marluid), 1);
            for (int64_t row = 0; row < panel.itemsGrid.sourceGetRowCount(); ++row) {
                marlString uid;
                panel.itemsGrid.getValueByColumnName(row, L"marluid", uid);
                if (uid.equalsIgnoreCase(itemId))
                    panel.itemsGrid.setSelectedRow(row);
            }
            if (meanwhile)
                meanwhile();
            ActionEvent press;
            press.setSourceId(panel.itemsGrid.getId());
            press.setActionText1(L"PickUpItem");
            panel.itemsGrid.fireActionEvent(press);
            dialog.cancelAndClose();
        });
        dialog.showModal(&frame);
    };

    // The other station's take-back is stored and the item's row held, not yet committed.
    std::thread commit;
    const auto start = std::chrono::steady_clock::now();
    pickUp(ringItem, [&] {
        ASSERT_TRUE(odbc.beginTransaction());
        ASSERT_TRUE(odbc.execute(L"UPDATE Layaway SET PaymentsTotal=1000 WHERE marluid='" + ringItem + L"'"));
        ASSERT_TRUE(odbc.execute(L"DELETE FROM OrderPayment WHERE marluid='" + second + L"'"));
        ASSERT_TRUE(odbc.execute(L"UPDATE Customer SET Balance=Balance+1500"));
        commit = std::thread([this] {
            std::this_thread::sleep_for(std::chrono::milliseconds(1000));
            odbc.commitTransaction();
        });
        driver.answerNextMessageBox(MessageBoxAnswer::Ok);
    });
    commit.join();
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));
    ASSERT_NE(driver.lastPrompt(), nullptr);
    EXPECT_EQ(driver.lastPrompt()->text,
              L"This layaway item cannot be picked up before it is paid in full, the remaining balance is "
              L"[1500.00]");
    EXPECT_EQ(fetchAllRows(odbc, L"SELECT COUNT(*) FROM OrderHeader"), std::vector<std::string>{"0"});
    EXPECT_EQ(fetchAllRows(odbc, L"SELECT IsInStock FROM ProductPart WHERE SerialNumber='R-1002'"),
              std::vector<std::string>{"N"});

    pay(ringItem, 1500.00);
    pickUp(ringItem);
    pickUp(chainItem);
    EXPECT_EQ(
        fetchAllRows(odbc, L"SELECT OrderStatus, OrderDate, COUNT(*) FROM OrderHeader WHERE CustomerID='" +
                               customer.marluid + L"' GROUP BY OrderStatus, OrderDate"),
        std::vector<std::string>{"Settled|" + narrow(today) + "|2"});
    EXPECT_EQ(fetchAllRows(odbc, L"SELECT COUNT(*) FROM OrderPayment WHERE OrderID IN (SELECT marluid FROM "
                                 L"OrderHeader)"),
              std::vector<std::string>{"3"});
    EXPECT_EQ(
        fetchAllRows(odbc,
                     L"SELECT COUNT(*) FROM Layaway JOIN OrderHeader ON "
                     L"Layaway.OrderNumber=OrderHeader.NativeID AND Layaway.marluid=OrderHeader.ReferenceID "
                     L"WHERE Layaway.PickedUpDate='" +
                         today + L"'"),
        std::vector<std::string>{"2"});
    for (const char* when : {"as the pick-ups left it", "after the rebuilds"}) {
        SCOPED_TRACE(when);
        EXPECT_EQ(fetchAllRows(odbc, L"SELECT Balance FROM Customer"), std::vector<std::string>{"0.000000"});
        EXPECT_EQ(f::account(customer.marluid), "0.00 (sales 2800.00, payments 2800.00)");
        EXPECT_EQ(f::inventoryCount(ring), "1.00|3.00|2.00");
        EXPECT_EQ(f::onHand(ring), "2.00|2.00");
        EXPECT_EQ(f::salesOfDay(ring, today), "1.00|2500.00");
        EXPECT_EQ(f::inventoryCount(chain), "2.00|5.00|3.00");
        EXPECT_EQ(f::onHand(chain), "3.00|3.00");
        EXPECT_EQ(f::salesOfDay(chain, today), "2.00|300.00");
        rebuildInventoryCounts(marlString());
        ASSERT_EQ(rebuildCustomerBalances(customer.marluid), 1);
    }
    EXPECT_EQ(
        fetchAllRows(odbc, L"SELECT SerialNumber FROM ProductPart WHERE IsInStock='Y' ORDER BY SerialNumber"),
        (std::vector<std::string>{"R-1001", "R-1003"}));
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
