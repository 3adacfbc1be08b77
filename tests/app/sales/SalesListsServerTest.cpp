// The sales cost history's two cost updates and the open orders list on a MariaDB server over
// unixODBC: what they change and list there, with keys and typed costs that end literals early
// on a server reading backslashes as escapes, and the texts they send parsed as T-SQL.
#include <gtest/gtest.h>

#include "App_OpenOrdersPanel.h"
#include "App_SalesCostDialog.h"
#include "DataTestSupport.h"
#include "HeadlessWindowing.h"
#include "MariaDbRecordTest.h"
#include "SchemaBuilder.h"
#include "SqlParameters.h"
#include "TempHome.h"
#include "WindowTestDriver.h"
#include "marlTextDialogs.h"
#include "marlWindowLayer.h"

#include <cstdio>
#include <map>

namespace {

using platform::MessageBoxAnswer;

// The cost dialog and the open orders panel work here on tables created on a MariaDB server,
// through their methods and without being shown. Rows are planted through serverDb, the database
// the app uses, and costs are read back through odbc. The map costs is the expected state of
// OrderDetail: a test updates it next to each change it asks for and compares it with the whole
// table. Meanwhile an observer collects the statements on the two order tables in sent, which the
// tests clear after planting and finally have parsed as T-SQL.
class SalesListsServerTest : public MariaDbRecordTest {
protected:
    void SetUp() override {
        RecordDatabaseTest::SetUp();
        TempHome::makeFolders(m_home.dataFolder());
        marlApplication::getInstance().initFoldersAndLog(marlString::fromUtf8(m_home.dataFolder()),
                                                         marlString::fromUtf8(m_home.path("images")),
                                                         marlString::fromUtf8(m_home.path("ToviSalon.ini")));
        installWindowLayer();
        ASSERT_NO_FATAL_FAILURE(connectToServer());
        // Tables left by an earlier run go first, so that createAllTables starts these three
        // empty. IF EXISTS lets the very first run pass.
        for (const wchar_t* table : {L"OrderHeader", L"OrderDetail", L"Product"})
            odbc.execute(L"DROP TABLE IF EXISTS " + marlString(table));
        ASSERT_NO_FATAL_FAILURE(openServerDatabase());
        installServerDatabase();
        ASSERT_EQ(createAllTables(serverDb.get()), 1);
        // The callback holds this fixture's pointer, so TearDown takes it off again before the
        // database is closed.
        serverDb->setStatementObserver([this](const marlString& sql, const SqlParameters&) {
            const std::string text = sql.toUtf8();
            if (text.find("OrderDetail") != std::string::npos ||
                text.find("OrderHeader") != std::string::npos)
                sent.push_back(text);
        });
    }
    void TearDown() override {
        // TearDown also runs after a SetUp that stopped early, when there may be no server
        // database yet.
        if (serverDb)
            serverDb->setStatementObserver(nullptr);
        closeServerDatabase();
        marlApplication::getInstance().initFoldersAndLog(marlString(), marlString(), marlString());
        RecordDatabaseTest::TearDown();
    }
    // Planted with bound values, so that any text lands as it is.
    void plant(const marlString& sql, const std::vector<marlString>& values) {
        SqlParameters parameters;
        for (const marlString& value : values)
            parameters.addText(value);
        ASSERT_EQ(serverDb->executeStatement(sql, parameters), 1) << sql.toUtf8();
    }
    // The time is 09:00 for each line, so lines of one day tie; only lines of different days have
    // an order a test can rely on.
    void plantLine(const marlString& uid, const marlString& product, const wchar_t* date,
                   const wchar_t* active, const wchar_t* location) {
        plant(
            L"INSERT INTO OrderDetail (marluid, ProductID, Sku, lastupdatedate, updatedatetime, ProductCost, "
            L"isactive, locationid) VALUES (?, ?, 'S', ?, ?, 1, ?, ?)",
            {uid, product, date, marlString(date) + L"090000", active, location});
        // This is noted even when the insert failed, because a fatal assertion in plant leaves
        // only plant. The first comparison with storedCosts then stops the test.
        costs[uid.toUtf8()] = "1.00";
    }
    std::map<std::string, std::string> storedCosts() {
        std::map<std::string, std::string> stored;
        // The cast gives two decimals, so a cost of 1 reads "1.00", the same text that costs
        // holds.
        for (const std::string& row :
             fetchAllRows(odbc, L"SELECT marluid, CAST(ProductCost AS DECIMAL(12,2)) FROM OrderDetail")) {
            // The row is split at its first bar, so a planted key must not contain one.
            const size_t bar = row.find('|');
            stored[row.substr(0, bar)] = row.substr(bar + 1);
        }
        return stored;
    }
    static std::vector<std::string> listed(App_SalesCostDialog& dialog) {
        std::vector<std::string> out;
        for (int64_t row = 0; row < dialog.grid.sourceGetRowCount(); ++row) {
            marlString uid;
            dialog.grid.getValueByColumnName(row, L"marluid", uid);
            out.push_back(uid.toUtf8());
        }
        return out;
    }
    // Types the cost into the next "New Cost per Unit" dialog.
    void answerCost(const marlString& cost) {
        // The text is captured by value, so a caller may pass a temporary.
        driver.whenIdle([this, cost] {
            auto* ask = dynamic_cast<marlGetStringDialog*>(driver.activeWindow());
            ASSERT_NE(ask, nullptr);
            ask->field.setText(cost);
            driver.click(&ask->getOkButton());
        });
    }

    WindowTestDriver driver;
    std::map<std::string, std::string> costs; // what each planted line must hold
    std::vector<std::string> sent;            // the app's statements on the two tables
    TempDir sqlFolder;
};

TEST_F(SalesListsServerTest, BothCostUpdatesChangeOnlyTheShownLinesAndTakeOnlyNumbers) {
    plantLine(L"a1", L"pa", L"20260301", L"Y", L"1");
    plantLine(L"a2", L"pa", L"20260302", L"Y", L"1");
    plantLine(L"b1", L"pb", L"20260302", L"Y", L"1");
    plantLine(L"a-other", L"pa", L"20260302", L"Y", L"2");
    plantLine(L"a-gone", L"pa", L"20260302", L"N", L"1");
    // Lines whose key and product are texts that would widen a statement they were spliced into.
    const std::vector<marlString> hostile = hostileTexts();
    // Each text is both key and product of its own line, so filtering by it should show exactly
    // that line.
    for (const marlString& text : hostile)
        plantLine(text, text, L"20260302", L"Y", L"1");
    // The server must have kept every text unchanged, or the later comparisons would say nothing
    // about the updates.
    ASSERT_EQ(storedCosts(), costs);

    sent.clear();
    App_SalesCostDialog dialog;
    dialog.clearFilters();
    // The three are a1, a2 and b1; the other store's line and the deactivated one stay out. Only
    // the number is compared, since the lines of 2 March tie on time.
    ASSERT_EQ(listed(dialog).size(), 3 + hostile.size());

    // A typed cost is a number or nothing, in both updates.
    dialog.setProductFilter(L"pa", L"A");
    ASSERT_EQ(listed(dialog), (std::vector<std::string>{"a2", "a1"}));
    dialog.grid.setSelectedRow(0);
    std::vector<marlString> typed = hostile;
    for (const wchar_t* text : {L"12abc", L"nan", L"ProductCost", L"ProductCost + 1", L"1 OR 1=1", L""})
        typed.emplace_back(text);
    for (const marlString& text : typed) {
        SCOPED_TRACE(text.toUtf8());
        answerCost(text);
        EXPECT_EQ(dialog.updateSelectedItemCost(), 0);
        // The first prompt used up its answer, so the second update needs one of its own.
        answerCost(text);
        EXPECT_EQ(dialog.updateAllShownItemsCost(), 0);
    }
    EXPECT_EQ(storedCosts(), costs);

    struct Case {
        std::string name;
        marlString product;
        const wchar_t* from;
        const wchar_t* to;
        // Keys of the lines that must take the new cost. Empty means the list shows nothing and
        // the update has to refuse.
        std::vector<std::string> changed;
    };
    std::vector<Case> cases = {
        {"one day of the product", L"pa", L"20260302", L"20260302", {"a2"}},
        {"every date of the product", L"pa", L"", L"", {"a1", "a2"}},
        {"a range before any line", L"pa", L"20250101", L"20250131", {}},
    };
    for (const marlString& text : hostile)
        cases.push_back({"hostile product " + text.toUtf8(), text, L"", L"", {text.toUtf8()}});
    int cents = 200;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dialog.clearFilters();
        dialog.setProductFilter(c.product, L"?");
        if (*c.from != 0)
            dialog.setDateFilter(c.from, c.to);
        ++cents;
        char cost[16];
        // Every case gets its own cost, so a line still holding an earlier one stands out: 201
        // cents gives "2.01", the next case "2.02". The refused case uses up a number without
        // storing it.
        std::snprintf(cost, sizeof cost, "%d.%02d", cents / 100, cents % 100);
        if (c.changed.empty()) {
            // Nothing shown: refused before any question.
            driver.answerNextMessageBox(MessageBoxAnswer::Ok);
            EXPECT_EQ(dialog.updateAllShownItemsCost(), 0);
        } else {
            answerCost(marlString::fromUtf8(cost));
            driver.answerNextMessageBox(MessageBoxAnswer::Yes);
            EXPECT_EQ(dialog.updateAllShownItemsCost(), 1);
        }
        for (const std::string& uid : c.changed)
            costs[uid] = cost;
        // The whole table is compared after each case, which also catches a change to a line that
        // was not shown.
        EXPECT_EQ(storedCosts(), costs);
    }

    // The selected line of each hostile key: that line alone.
    int tenths = 50;
    for (const marlString& text : hostile) {
        SCOPED_TRACE(text.toUtf8());
        dialog.clearFilters();
        dialog.setProductFilter(text, L"?");
        ASSERT_EQ(dialog.grid.sourceGetRowCount(), 1);
        dialog.grid.setSelectedRow(0);
        ++tenths;
        // The first text gets 51 tenths, written "5.10", and the next "5.20", in the two decimals
        // storedCosts returns.
        const std::string cost = std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + "0";
        answerCost(marlString::fromUtf8(cost));
        EXPECT_EQ(dialog.updateSelectedItemCost(), 1);
        costs[text.toUtf8()] = cost;
        EXPECT_EQ(storedCosts(), costs);
    }
    EXPECT_EQ(costs["a-other"], "1.00");
    EXPECT_EQ(costs["a-gone"], "1.00");

    // What a SQL Server gets: the server database is the ODBC kind, which speaks its dialect.
    int updates = 0;
    for (const std::string& sql : sent)
        updates += sql.rfind("UPDATE OrderDetail SET ProductCost", 0) == 0 ? 1 : 0;
    // Two fixed cases succeed, and each hostile text succeeds once in either update, so five texts
    // would make 12. Refused calls must send no UPDATE, and a1 and a2 together take a single one.
    EXPECT_EQ(updates, 2 + 2 * static_cast<int>(hostile.size()));
    EXPECT_EQ("", tsqlParseFailures(sent, sqlFolder.path()));
}

TEST_F(SalesListsServerTest, OpenOrdersAreNewOrdersOfThisLocationOldestFirstTheNumberBreakingTies) {
    // The settled, voided and other store's orders are the oldest, so any that slipped in would
    // come first. Number 12 is planted before 7 and also sorts before it as text, so only a
    // numeric comparison gives the expected order.
    plant(L"INSERT INTO OrderHeader (marluid, NativeID, OrderType, OrderStatus, updatedatetime, isactive, "
          L"locationid) VALUES "
          L"('late', 5, 'Pickup', 'New', '20260302090000', 'Y', '1'),"
          L"('tie12', 12, 'DineIn', 'New', '20260301090000', 'Y', '1'),"
          L"('tie7', 7, 'Delivery', 'New', '20260301090000', 'Y', '1'),"
          L"('settled', 8, 'DineIn', 'Settled', '20260201090000', 'Y', '1'),"
          L"('voided', 9, 'DineIn', 'Voided', '20260201090000', 'Y', '1'),"
          L"('elsewhere', 11, 'DineIn', 'New', '20260201090000', 'Y', '2')",
          {});
    sent.clear();
    // Building the panel already loads the orders; the rows are read without a call to
    // loadOpenOrders.
    App_OpenOrdersPanel panel;
    std::vector<std::string> rows;
    for (int64_t row = 0; row < panel.grid.sourceGetRowCount(); ++row) {
        marlString number;
        marlString uid;
        marlString status;
        panel.grid.getValueByColumnName(row, L"orderno", number);
        panel.grid.getValueByColumnName(row, L"orderid", uid);
        panel.grid.getValueByColumnName(row, L"OrderStatus", status);
        rows.push_back(number.toUtf8() + ":" + uid.toUtf8() + ":" + status.toUtf8());
    }
    EXPECT_EQ(rows, (std::vector<std::string>{"7:tie7:New", "12:tie12:New", "5:late:New"}));

    // Another store's view of the same table.
    serverDb->setLocationId(L"2");
    // The list is loaded again under the new location, where only 'elsewhere' qualifies.
    panel.loadOpenOrders();
    EXPECT_EQ(panel.grid.sourceGetRowCount(), 1);
    serverDb->setLocationId(L"1");

    // An empty list would pass the parse check without proving anything.
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ("", tsqlParseFailures(sent, sqlFolder.path()));
}

} // namespace
