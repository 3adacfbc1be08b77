// Two restaurant tills, each a process with its own connection to one MariaDB server and its own
// floor: a table that the other till has seated and not saved yet, and a reserved table both take
// for a new order at once. A table never has an open order that it does not name: the second till
// is refused with a message, and once the order is saved it opens that order.
#include "App_SaleDialog.h"
#include "App_TableSelectorPanel.h"
#include "MariaDbRecordTest.h"
#include "ProductRecord.h"
#include "SchemaBuilder.h"
#include "StationProgram.h"
#include "TempHome.h"
#include "TestProcess.h"
#include "WindowTestDriver.h"
#include "marlDialog.h"
#include "marlFrame.h"
#include "marlMultipleInputDialog.h"
#include "marlTablePanel.h"
#include "marlWindowLayer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <unistd.h>

namespace {

using platform::MessageBoxAnswer;

// Hosts the floor in a window, as the dashboard does.
class FloorHost : public marlDialog {
public:
    void windowCreated(WindowEvent&) override {
        setSize(1280, 800);
        setTitle(L"Floor");
        if (marlTablePanel* content = getContentPanel()) {
            content->addRow(marlTablePanel::FILL, -1);
            content->addColumn(marlTablePanel::FILL, -1);
            content->addComponent(&floor, 0, 0, 1, 1, -1);
        }
    }
    App_TableSelectorPanel floor;
};

class TableOrderStationsTest : public MariaDbRecordTest {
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
                                     L"Product", L"Customer", L"Category", L"FloorLayoutItem"})
            odbc.execute(L"DROP TABLE IF EXISTS " + marlString(table));
        ASSERT_NO_FATAL_FAILURE(openServerDatabase());
        installServerDatabase();
        ASSERT_EQ(createAllTables(serverDb.get()), 1);
        // Table 5 is free; table 6 is reserved for Lu's party of four.
        for (const wchar_t* sql :
             {L"INSERT INTO FloorLayoutItem (marluid, Name, ActionName, Status, GuestName, GuestCount, "
              L"StartRow, StartColumn, RowSpan, ColumnSpan, OrderID, locationid, isactive) VALUES "
              L"('t5', '5', '5', 'Available', '', 0, 1, 1, 1, 1, '', '1', 'Y'), "
              L"('t6', '6', '6', 'Reserved', 'Lu', 4, 1, 3, 1, 1, '', '1', 'Y')",
              L"INSERT INTO Product (marluid, Name, Sku, Price, IsTaxExempt, CurrentInventory, locationid, "
              L"isactive) VALUES ('p1', 'Burger', 'BURGER', 10, 'Y', 100, '1', 'Y')"})
            ASSERT_TRUE(odbc.execute(marlString(sql))) << narrow(marlString(sql));
        ASSERT_EQ(frame.showFrame(), 1);
    }
    void TearDown() override {
        closeServerDatabase();
        marlApplication::getInstance().initFoldersAndLog(marlString(), marlString(), marlString());
        RecordDatabaseTest::TearDown();
    }

    void mark(const std::string& name) { std::ofstream(m_home.path("") + "/" + name).put('x'); }
    bool await(const std::string& name) { return waitForFile(m_home.path("") + "/" + name); }

    static void press(App_TableSelectorPanel& floor, const wchar_t* uid) {
        ActionEvent event;
        event.setSourceId(floor.tiles.getId());
        event.setText2(uid);
        event.setPosition(100, 100);
        floor.tiles.fireActionEvent(event);
    }
    static void hold(App_SaleDialog& sale) {
        ActionEvent event;
        event.setSourceId(sale.commandGrid.getId());
        event.setCode(App_SaleDialog::kHold);
        sale.actionPerformed(event);
    }
    static bool shown(const std::wstring& text) {
        for (const auto& prompt : platform::headless::shownPrompts())
            if (prompt.text == text)
                return true;
        return false;
    }
    static bool toldSeatedElsewhere() {
        return shown(L"This table has been seated at another station and its order is not saved yet");
    }

    // In the sale screen the press opened: the burgers, then "Hold and Close". After `before`,
    // which may wait for the other till.
    void orderInTheSale(int burgers, bool& opened, const std::function<void()>& before = {}) {
        driver.whenIdle([this, burgers, &opened, before] {
            auto* sale = dynamic_cast<App_SaleDialog*>(driver.activeWindow());
            if (sale == nullptr)
                return;
            opened = true;
            if (before)
                before();
            ProductRecord burger;
            if (!burger.loadByUid(L"p1") || sale->addProduct(burger, marlString(), burgers) != 1) {
                sale->session.discardChanges();
                driver.closeWindow(sale);
                return;
            }
            hold(*sale);
        });
    }

    // Shows the floor and runs the step inside it; the floor closes after the step.
    void onTheFloor(const std::function<void(FloorHost&)>& step) {
        FloorHost host;
        driver.whenIdle([&] {
            step(host);
            driver.closeWindow(&host);
        });
        host.showModal(&frame);
        // What the step left unused (an answer for a box that did not come) goes with the floor.
        platform::headless::clearScript();
    }

    // Till 2 (station 0) seats table 5 and, in its order screen, waits while till 1 (station 1)
    // tries the table; then both take reserved table 6 for a new order at once.
    std::string runTill(int station) {
        std::string outcome;
        if (station == 0) {
            bool opened = false;
            onTheFloor([&](FloorHost& host) {
                driver.chooseNextPopupItem(1); // "Seat Guest(s)"
                driver.whenIdle([this] {
                    auto* guests = dynamic_cast<marlMultipleInputDialog*>(driver.activeWindow());
                    if (guests == nullptr)
                        return;
                    guests->getLine(0).field.setText(L"Kim");
                    guests->getLine(1).field.setText(L"2");
                    driver.click(&guests->getOkButton());
                });
                orderInTheSale(2, opened, [this] {
                    mark("seated");
                    await("tried");
                });
                press(host.floor, L"t5");
            });
            outcome += opened ? "seated-and-held" : "not-seated";
            mark("held");
        } else {
            await("seated");
            bool opened = false;
            onTheFloor([&](FloorHost& host) {
                driver.chooseNextPopupItem(1); // "New Order"
                driver.answerNextMessageBox(MessageBoxAnswer::Ok);
                orderInTheSale(1, opened);
                press(host.floor, L"t5");
            });
            outcome += opened ? "ordered-too" : toldSeatedElsewhere() ? "refused" : "nothing";
            mark("tried");
            await("held");
            marlString seen;
            onTheFloor([&](FloorHost& host) {
                driver.chooseNextPopupItem(1); // "Edit Order"
                driver.whenIdle([this, &seen] {
                    if (auto* sale = dynamic_cast<App_SaleDialog*>(driver.activeWindow())) {
                        seen = sale->session.order().marluid;
                        driver.closeWindow(sale);
                    }
                });
                press(host.floor, L"t5");
            });
            outcome += ",opened:" + narrow(seen);
        }
        platform::headless::clearShownPrompts();
        // Table 6: both at once.
        mark("reserved-" + std::to_string(station));
        await("reserved-" + std::to_string(1 - station));
        bool opened = false;
        onTheFloor([&](FloorHost& host) {
            driver.chooseNextPopupItem(1); // "New Order"
            driver.answerNextMessageBox(MessageBoxAnswer::Ok);
            // The till that got the table holds its order once the other has tried.
            orderInTheSale(1, opened, [this, station] { await("tried6-" + std::to_string(1 - station)); });
            press(host.floor, L"t6");
        });
        mark("tried6-" + std::to_string(station));
        outcome += opened ? ",t6:ordered" : toldSeatedElsewhere() ? ",t6:refused" : ",t6:nothing";
        return outcome;
    }

    WindowTestDriver driver;
    marlFrame frame;
};

TEST_F(TableOrderStationsTest, ATableSeatedOrHeldAtAnotherTillHasOneOpenOrderThatItNames) {
    const std::vector<int> codes = testsupport::runInForkedProcesses(2, [this](int station) {
        marlDatabase db;
        db.setDatabaseType(kDatabaseKindOdbc);
        if (db.open(connectionText()) != 1)
            return 2;
        marlApplication::getInstance().setDatabase(&db, nullptr);
        platform::headless::setFailureHandler([](const std::string& text) {
            std::fprintf(stderr, "till: %s\n", text.c_str());
            _exit(3);
        });
        const std::string outcome = runTill(station);
        std::ofstream(m_home.path("") + "/outcome-" + std::to_string(station)) << outcome;
        marlApplication::getInstance().setDatabase(nullptr, nullptr);
        return 0;
    });
    EXPECT_EQ(codes, (std::vector<int>{0, 0}));
    const std::string till2 = testsupport::readWholeFile(m_home.path("") + "/outcome-0");
    const std::string till1 = testsupport::readWholeFile(m_home.path("") + "/outcome-1");

    // Table 5: till 2's order of two burgers, the one open order there; till 1 was refused while it
    // was not saved, and opened it once it was.
    const std::vector<std::string> atFive = fetchAllRows(
        odbc, marlString(L"SELECT t.Status, t.GuestName, h.OrderTotal, h.marluid FROM FloorLayoutItem t "
                         L"JOIN OrderHeader h ON h.marluid=t.OrderID WHERE t.marluid='t5'"));
    ASSERT_EQ(atFive.size(), 1u);
    EXPECT_EQ(atFive[0].substr(0, atFive[0].rfind('|')), "Occupied|Kim|20.000000");
    const std::string fiveOrder = atFive[0].substr(atFive[0].rfind('|') + 1);
    EXPECT_EQ(till2.substr(0, till2.find(',')), "seated-and-held");
    EXPECT_EQ(till1.substr(0, till1.find(",t6")), "refused,opened:" + fiveOrder);

    // Table 6: one till took it for the order, the other was refused.
    const std::string six2 = till2.substr(till2.find(",t6:") + 4);
    const std::string six1 = till1.substr(till1.find(",t6:") + 4);
    EXPECT_TRUE((six2 == "ordered" && six1 == "refused") || (six2 == "refused" && six1 == "ordered"))
        << six2 << ", " << six1;
    EXPECT_EQ(fetchAllRows(odbc, marlString(L"SELECT t.Status, t.GuestName, t.GuestCount, h.OrderTotal FROM "
                                            L"FloorLayoutItem t JOIN OrderHeader h ON h.marluid=t.OrderID "
                                            L"WHERE t.marluid='t6'")),
              std::vector<std::string>{"Occupied|Lu|4.000000|10.000000"});

    // Every open order is named by a table.
    EXPECT_EQ(fetchAllRows(odbc, marlString(L"SELECT COUNT(*) FROM OrderHeader h WHERE h.OrderStatus NOT IN "
                                            L"('Settled', 'Voided') AND NOT EXISTS (SELECT 1 FROM "
                                            L"FloorLayoutItem t WHERE t.OrderID=h.marluid)")),
              std::vector<std::string>{"0"});
    EXPECT_EQ(fetchAllRows(odbc, marlString(L"SELECT COUNT(*) FROM OrderHeader")),
              std::vector<std::string>{"2"});
}

} // namespace
