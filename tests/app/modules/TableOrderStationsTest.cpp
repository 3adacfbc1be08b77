// Two restaurant tills, each a process with its own connection to one MariaDB server and its own
// floor: a table that the other till has seated and not saved yet, and a reserved table both take
// for a new order at once. A table never has an open order that it does not name: the second till
// is refused with a message, and once the order is saved it opens that order.
#include "App_SaleDialog.h"
#include "App_Software.h"
#include "App_TableSelectorPanel.h"
#include "CashierShiftRecord.h"
#include "EmployeePermissionsRecord.h"
#include "EmployeeRecord.h"
#include "FloorHost.h"
#include "GridButtonPress.h"
#include "MariaDbRecordTest.h"
#include "ProductRecord.h"
#include "SchemaBuilder.h"
#include "StationProgram.h"
#include "TableSeating.h"
#include "TempHome.h"
#include "TestProcess.h"
#include "UserRights.h"
#include "WindowTestDriver.h"
#include "marlFrame.h"
#include "marlMultipleInputDialog.h"
#include "marlWindowLayer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>

#include <unistd.h>

namespace {

using platform::MessageBoxAnswer;

class EditionForTest : public App_Software {
public:
    static void set(const marlString& name) {
        void (App_Software::*setter)(const marlString&) = &EditionForTest::setEditionName;
        (App_Software::getInstance().*setter)(name);
    }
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
    // The state a tile shows.
    static std::string tileOf(App_TableSelectorPanel& floor, const wchar_t* uid) {
        for (const auto& tile : floor.tiles.getTiles())
            if (tile.key.compare(marlString(uid)) == 0)
                return tile.textLines.empty() ? std::string() : narrow(tile.textLines[0]);
        return "no tile";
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

    // Till B (station 0) reserves table 8 for Mo and seats Ivy at table 7; while Ivy's order is
    // taken, till A (station 1), whose floor has been up all along, tries to free table 7 and
    // seat Jack there. Then B holds Ivy's order and reserves table 9, and A tries to free table 7
    // again.
    std::string runFloorTill(int station) {
        std::string outcome;
        const auto reserve = [this](FloorHost& host, const wchar_t* table, const wchar_t* guest) {
            driver.chooseNextPopupItem(2); // "Reserve Table"
            driver.whenIdle([this, guest] {
                if (auto* guests = dynamic_cast<marlMultipleInputDialog*>(driver.activeWindow())) {
                    guests->getLine(0).field.setText(guest);
                    driver.click(&guests->getOkButton());
                }
            });
            press(host.floor, table);
        };
        if (station == 0) {
            await("a-floor");
            bool opened = false;
            onTheFloor([&](FloorHost& host) {
                reserve(host, L"t8", L"Mo");
                driver.chooseNextPopupItem(1); // "Seat Guest(s)"
                driver.whenIdle([this] {
                    if (auto* guests = dynamic_cast<marlMultipleInputDialog*>(driver.activeWindow())) {
                        guests->getLine(0).field.setText(L"Ivy");
                        guests->getLine(1).field.setText(L"2");
                        driver.click(&guests->getOkButton());
                    }
                });
                orderInTheSale(2, opened, [this] {
                    mark("ivy-seated");
                    await("a-tried");
                });
                press(host.floor, L"t7");
            });
            outcome = opened ? "ivy-held" : "ivy-not-seated";
            mark("ivy-held");
            onTheFloor([&](FloorHost& host) { reserve(host, L"t9", L"Lo"); });
            mark("lo-reserved");
            return outcome;
        }
        onTheFloor([&](FloorHost& host) {
            App_TableSelectorPanel& floor = host.floor;
            mark("a-floor");
            await("ivy-seated");
            // Till A's tiles follow within 30 seconds, without a press.
            outcome += "before:" + tileOf(floor, L"t7") + "/" + tileOf(floor, L"t8");
            driver.advanceClock(App_TableSelectorPanel::kRefreshMs - 1);
            outcome += ",29s:" + tileOf(floor, L"t7");
            driver.advanceClock(1);
            outcome += ",30s:" + tileOf(floor, L"t7") + "/" + tileOf(floor, L"t8");

            // Ivy is seated at the other till: asked whether to free it, the person says no, so
            // the table is not freed, and Jack is not seated.
            const auto told = [](const std::wstring& text) {
                const auto* prompt = platform::headless::shownPrompts().empty()
                                         ? nullptr
                                         : &platform::headless::shownPrompts().back();
                return prompt != nullptr && prompt->text == text;
            };
            const auto asked = [] {
                return !platform::headless::shownPrompts().empty() &&
                       platform::headless::shownPrompts().back().text.find(
                           L" and its order is not saved yet. Mark it as available for other guests?") !=
                           std::wstring::npos;
            };
            platform::headless::clearShownPrompts();
            driver.chooseNextPopupItem(2); // "Mark Table as Available For Other Guests"
            driver.answerNextMessageBox(MessageBoxAnswer::No);
            press(floor, L"t7");
            outcome += asked() ? ",free:asked-kept"
                       : told(L"The selected table is now available for seating and reservation")
                           ? ",free:freed"
                           : ",free:nothing";
            platform::headless::clearScript();
            bool seatedJack = false;
            driver.chooseNextPopupItem(1); // "New Order", or "Seat Guest(s)" on a freed table
            driver.answerNextMessageBox(MessageBoxAnswer::Ok);
            driver.whenIdle([this, &seatedJack] {
                auto* guests = dynamic_cast<marlMultipleInputDialog*>(driver.activeWindow());
                if (guests == nullptr)
                    return;
                guests->getLine(0).field.setText(L"Jack");
                driver.whenIdle([this, &seatedJack] {
                    auto* sale = dynamic_cast<App_SaleDialog*>(driver.activeWindow());
                    if (sale == nullptr)
                        return;
                    seatedJack = true;
                    mark("a-tried");
                    await("ivy-held");
                    sale->session.discardChanges();
                    driver.closeWindow(sale);
                });
                driver.click(&guests->getOkButton());
            });
            press(floor, L"t7");
            platform::headless::clearScript();
            outcome += seatedJack ? ",jack:seated" : ",jack:not-seated";
            if (!seatedJack) {
                mark("a-tried");
                await("ivy-held");
            }

            // Ivy's order is open at table 7: not freed either. The press reads the tiles first.
            await("lo-reserved");
            outcome += ",before-press:" + tileOf(floor, L"t9");
            platform::headless::clearShownPrompts();
            driver.chooseNextPopupItem(2); // "Mark Table as Available For Other Guests"
            driver.answerNextMessageBox(MessageBoxAnswer::Ok);
            press(floor, L"t7");
            outcome += ",pressed:" + tileOf(floor, L"t9");
            outcome += told(L"This table holds an open order; settle or void the order before the table is "
                            L"made available")
                           ? ",free-open:refused"
                           : ",free-open:not-refused";
        });
        return outcome;
    }

    // Seats Kim at the table; once the order screen is up, ends the process at once, as a power
    // cut would. 4 when the order screen never came.
    int seatAndStop(const wchar_t* table) {
        onTheFloor([&](FloorHost& host) {
            driver.chooseNextPopupItem(1); // "Seat Guest(s)"
            driver.whenIdle([&] {
                auto* guests = dynamic_cast<marlMultipleInputDialog*>(driver.activeWindow());
                if (guests == nullptr)
                    return;
                guests->getLine(0).field.setText(L"Kim");
                guests->getLine(1).field.setText(L"2");
                driver.whenIdle([&] {
                    if (dynamic_cast<App_SaleDialog*>(driver.activeWindow()) == nullptr)
                        return;
                    _exit(0);
                });
                driver.click(&guests->getOkButton());
            });
            press(host.floor, table);
        });
        return 4;
    }

    // The texts of the boxes shown since the last call, a line each.
    static std::string takePrompts() {
        std::string texts;
        for (const auto& prompt : platform::headless::shownPrompts())
            if (!prompt.text.empty()) // not the menu
                texts += narrow(marlString(prompt.text.c_str())) + "\n";
        platform::headless::clearShownPrompts();
        return texts;
    }

    // "Mark Table as Available For Other Guests" on this till's own table, then twice on the
    // other's, answering the question "No" and then "Yes": each time the boxes shown and the tile.
    std::string freeOwnThenOthers(const wchar_t* own, const wchar_t* others) {
        std::string outcome;
        onTheFloor([&](FloorHost& host) {
            platform::headless::clearShownPrompts();
            driver.chooseNextPopupItem(2); // "Mark Table as Available For Other Guests"
            driver.answerNextMessageBox(MessageBoxAnswer::Ok);
            press(host.floor, own);
            outcome +=
                "own:" + takePrompts() + narrow(marlString(own)) + ":" + tileOf(host.floor, own) + "\n";
            for (const MessageBoxAnswer answer : {MessageBoxAnswer::No, MessageBoxAnswer::Yes}) {
                driver.chooseNextPopupItem(2);
                driver.answerNextMessageBox(answer);
                if (answer == MessageBoxAnswer::Yes)
                    driver.answerNextMessageBox(MessageBoxAnswer::Ok); // "... now available ..."
                press(host.floor, others);
                outcome +=
                    takePrompts() + narrow(marlString(others)) + ":" + tileOf(host.floor, others) + "\n";
            }
        });
        return outcome;
    }

    WindowTestDriver driver;
    marlFrame frame;
};

TEST_F(TableOrderStationsTest, ATableSeatedOrHeldAtAnotherTillHasOneOpenOrderThatItNames) {
    const std::vector<int> codes = runStationsOnServer(2, [this](int station) {
        if (!nameStation("TILL-" + std::to_string(2 - station)))
            return 4;
        const std::string outcome = runTill(station);
        std::ofstream(m_home.path("") + "/outcome-" + std::to_string(station)) << outcome;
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

TEST_F(TableOrderStationsTest, ATableSeatedAtAnotherTillIsNotFreedHereAndEveryTillSeesItWithinThirtySeconds) {
    ASSERT_TRUE(odbc.execute(marlString(
        L"INSERT INTO FloorLayoutItem (marluid, Name, ActionName, Status, GuestName, GuestCount, StartRow, "
        L"StartColumn, RowSpan, ColumnSpan, OrderID, locationid, isactive) VALUES "
        L"('t7', '7', '7', 'Available', '', 0, 2, 1, 1, 1, '', '1', 'Y'), "
        L"('t8', '8', '8', 'Available', '', 0, 2, 3, 1, 1, '', '1', 'Y'), "
        L"('t9', '9', '9', 'Available', '', 0, 2, 5, 1, 1, '', '1', 'Y')")));
    const std::vector<int> codes = runStationsOnServer(2, [this](int station) {
        if (!nameStation(station == 0 ? "TILL-B" : "TILL-A"))
            return 4;
        const std::string outcome = runFloorTill(station);
        std::ofstream(m_home.path("") + "/outcome-" + std::to_string(station)) << outcome;
        return 0;
    });
    EXPECT_EQ(codes, (std::vector<int>{0, 0}));
    EXPECT_EQ(testsupport::readWholeFile(m_home.path("") + "/outcome-0"), "ivy-held");
    EXPECT_EQ(
        testsupport::readWholeFile(m_home.path("") + "/outcome-1"),
        "before:Available/Available,29s:Available,30s:Occupied/Reserved,free:asked-kept,jack:not-seated,"
        "before-press:Available,pressed:Reserved,free-open:refused");
    // Table 7 holds Ivy's order of two burgers, under her name.
    EXPECT_EQ(fetchAllRows(odbc, marlString(L"SELECT t.Status, t.GuestName, t.GuestCount, h.OrderTotal FROM "
                                            L"FloorLayoutItem t JOIN OrderHeader h ON h.marluid=t.OrderID "
                                            L"WHERE t.marluid='t7'")),
              std::vector<std::string>{"Occupied|Ivy|2.000000|20.000000"});
    EXPECT_EQ(fetchAllRows(odbc, marlString(L"SELECT COUNT(*) FROM OrderHeader")),
              std::vector<std::string>{"1"});
}

// Table 4's order 3 (15.40) is held and open on both tills. Till B takes 15.40 in cash and settles
// it; till A, whose screen still shows the order as it was (new, nothing paid), is refused its
// "Void Ticket" as a save would be, and nothing is voided. Opened again, it shows what is stored:
// the void says what it hands back, and is done.
TEST_F(TableOrderStationsTest, AVoidFromAScreenThatShowsAnOlderOrderIsRefusedAndOneUpToDateIsDone) {
    struct RestaurantEdition {
        RestaurantEdition() : kept(App_Software::getInstance().getEditionName()) {
            App_Software::getInstance().setEditionByChoice(L"restaurant");
        }
        ~RestaurantEdition() { EditionForTest::set(kept); }
        marlString kept;
    } restaurant;
    for (const wchar_t* table : {L"Employee", L"EmployeePermissions", L"CashierShift", L"Refund"})
        odbc.execute(L"DELETE FROM " + marlString(table));
    for (const wchar_t* sql :
         {L"INSERT INTO Product (marluid, Name, Sku, Price, IsTaxExempt, CurrentInventory, locationid, "
          L"isactive) VALUES ('p2', 'Fish', 'FISH', 15.40, 'Y', 100, '1', 'Y')",
          L"INSERT INTO Customer (marluid, Name, FirstName, LastName, Balance, locationid, isactive) VALUES "
          L"('c4', 'Kim Lee', 'Kim', 'Lee', 15.40, '1', 'Y')",
          L"INSERT INTO OrderHeader (marluid, NativeID, CustomerID, OrderStatus, OrderType, OrderDate, "
          L"OrderTotal, PaymentsTotal, TableName, updatedatetime, locationid, isactive) VALUES ('o4', '3', "
          L"'c4', 'New', 'DineIn', '20260101', 15.40, 0, '4', '20260101120000000', '1', 'Y')",
          L"INSERT INTO OrderDetail (marluid, OrderID, ProductID, Sku, Name, OrderQuantity, UnitPrice, "
          L"OrderQuantityPrintedToKitchen, IsTaxExempt, locationid, isactive) VALUES ('d4', 'o4', 'p2', "
          L"'FISH', 'Fish', 1, 15.40, 1, 'Y', '1', 'Y')",
          L"INSERT INTO FloorLayoutItem (marluid, Name, ActionName, Status, GuestName, GuestCount, StartRow, "
          L"StartColumn, RowSpan, ColumnSpan, OrderID, locationid, isactive) VALUES ('t4', '4', '4', "
          L"'Occupied', 'Kim', 2, 2, 1, 1, 1, 'o4', '1', 'Y')"})
        ASSERT_TRUE(odbc.execute(marlString(sql))) << narrow(marlString(sql));
    marlString error;
    marlString staff[2];
    const wchar_t* names[2] = {L"ANNA", L"BORIS"};
    for (int till = 0; till < 2; ++till) {
        EmployeeRecord employee;
        employee.FirstName = names[till];
        employee.LastName = L"Till";
        employee.UserName = names[till];
        employee.Password = L"pw";
        employee.LocationNumber = L"1";
        ASSERT_EQ(employee.save(error), 1) << narrow(error);
        staff[till] = employee.marluid;
        EmployeePermissionsRecord rights;
        rights.EmployeeID = employee.marluid;
        rights.EditRefunds = true;
        ASSERT_EQ(rights.save(error), 1) << narrow(error);
        CashierShiftRecord shift;
        shift.EmployeeID = employee.marluid;
        shift.IsCheckedOut = false;
        ASSERT_EQ(shift.save(error), 1) << narrow(error);
    }
    const std::vector<int> codes = runStationsOnServer(2, [&](int till) {
        if (!nameStation(till == 0 ? "TILL-A" : "TILL-B"))
            return 4;
        marlApplication::getInstance().setLoggedInUser(staff[till], names[till]);
        invalidateUserRights();
        std::string outcome;
        onTheFloor([&](FloorHost& host) {
            driver.chooseNextPopupItem(1); // "Edit Order"
            driver.whenIdle([&] {
                auto* sale = dynamic_cast<App_SaleDialog*>(driver.activeWindow());
                if (sale == nullptr)
                    return;
                if (till == 1) {
                    await("a-open");
                    OrderPaymentRecord cash;
                    cash.PaymentType = L"Cash";
                    cash.PaymentAmount = 15.40;
                    sale->session.takePayments({cash});
                    outcome = sale->saveSale(1) == 1 ? "settled" : "not-settled";
                } else {
                    outcome = narrow(sale->session.order().OrderStatus) + "/" +
                              narrow(marlString::fromDouble(sale->session.paidNet(), 2));
                    mark("a-open");
                    await("b-settled");
                    platform::headless::clearShownPrompts();
                    driver.answerNextMessageBox(MessageBoxAnswer::Ok);
                    pressGridButton(driver, sale, sale->commandGrid, App_SaleDialog::kVoid);
                    outcome += "\n" + takePrompts();
                }
                sale->session.discardChanges();
                driver.closeWindow(sale);
            });
            press(host.floor, L"t4");
        });
        if (till == 1) {
            mark("b-settled");
        } else {
            // The order opened again shows what is stored; its void says what goes back.
            App_SaleDialog sale{marlString()};
            driver.whenIdle([&] {
                driver.answerNextMessageBox(MessageBoxAnswer::Yes); // "Confirm Void"
                pressGridButton(driver, &sale, sale.commandGrid, App_SaleDialog::kVoid);
                outcome += takePrompts();
                sale.session.discardChanges();
                sale.closeCancelled();
            });
            sale.openOrder(&frame, L"o4");
        }
        std::ofstream(m_home.path("") + "/outcome-" + std::to_string(till)) << outcome;
        return 0;
    });
    EXPECT_EQ(codes, (std::vector<int>{0, 0}));
    EXPECT_EQ(testsupport::readWholeFile(m_home.path("") + "/outcome-1"), "settled");
    EXPECT_EQ(testsupport::readWholeFile(m_home.path("") + "/outcome-0"),
              "New/0.00\nThis order was changed on another station; reopen it\n"
              "Voiding order 3 hands back 15.40: Cash 15.40\nAre you sure you want to void this sale?\n");
    // Voided once, by Anna from the screen that showed the payment; the 15.40 went out of her drawer.
    EXPECT_EQ(
        fetchAllRows(odbc, marlString(L"SELECT CONCAT(OrderStatus, '|', VoidedByID, '|', VoidCashierID) "
                                      L"FROM OrderHeader")),
        std::vector<std::string>{"Voided|" + staff[0].toUtf8() + "|" + staff[0].toUtf8()});
}

// Till B seats Kim at table 5 and stops (its process ends) while her order is taken: the table
// stays seated, naming B and the time. Till A, told who seated it and when, keeps it on "No" and
// frees it on "Yes"; a table that A itself left seated is freed at once, with no question.
TEST_F(TableOrderStationsTest, ATableAStoppedTillLeftSeatedIsFreedAfterTheQuestionNamingItsStation) {
    ASSERT_TRUE(odbc.execute(marlString(
        L"INSERT INTO FloorLayoutItem (marluid, Name, ActionName, Status, GuestName, GuestCount, StartRow, "
        L"StartColumn, RowSpan, ColumnSpan, OrderID, locationid, isactive) VALUES "
        L"('t8', '8', '8', 'Available', '', 0, 2, 3, 1, 1, '', '1', 'Y')")));
    EXPECT_EQ(runStationsOnServer(1, [&](int) { return nameStation("TILL-B") ? seatAndStop(L"t5") : 5; }),
              std::vector<int>{0});
    const std::string tillB = "TILL-B";
    const std::vector<std::string> seated = fetchAllRows(
        odbc, marlString(L"SELECT Status, GuestName, COALESCE(OrderID, ''), SeatedStation, SeatedAt "
                         L"FROM FloorLayoutItem WHERE marluid='t5'"));
    ASSERT_EQ(seated.size(), 1u);
    ASSERT_EQ(seated[0].substr(0, seated[0].rfind('|')), "Occupied|Kim||" + tillB);
    const std::string at = seated[0].substr(seated[0].rfind('|') + 1);
    ASSERT_EQ(at.size(), 14u);
    const std::string question = "This table was seated at station " + tillB + " on " + at.substr(4, 2) +
                                 "/" + at.substr(6, 2) + "/" + at.substr(0, 4) + "-" + at.substr(8, 2) + ":" +
                                 at.substr(10, 2) + ":" + at.substr(12, 2) +
                                 " and its order is not saved yet. Mark it as available for other guests?";

    const std::string outcomeFile = m_home.path("") + "/outcome-a";
    EXPECT_EQ(runStationsOnServer(1,
                                  [&](int) {
                                      if (!nameStation("TILL-A"))
                                          return 6;
                                      // A seating of this till's own that no order followed.
                                      marlString error;
                                      if (!claimAvailableTable(L"t8", L"Occupied", L"Mo", 3, error))
                                          return 5;
                                      std::ofstream(outcomeFile) << freeOwnThenOthers(L"t8", L"t5");
                                      return 0;
                                  }),
              std::vector<int>{0});
    const std::string freed = "The selected table is now available for seating and reservation\n";
    EXPECT_EQ(testsupport::readWholeFile(outcomeFile), "own:" + freed + "t8:Available\n" + question +
                                                           "\nt5:Occupied\n" + question + "\n" + freed +
                                                           "t5:Available\n");
    EXPECT_EQ(
        fetchAllRows(odbc, marlString(L"SELECT marluid, Status, GuestName, COALESCE(OrderID, ''), "
                                      L"COALESCE(SeatedStation, '') FROM FloorLayoutItem WHERE marluid IN "
                                      L"('t5', 't8') ORDER BY marluid")),
        (std::vector<std::string>{"t5|Available|||", "t8|Available|||"}));
    EXPECT_EQ(fetchAllRows(odbc, marlString(L"SELECT COUNT(*) FROM OrderHeader")),
              std::vector<std::string>{"0"});
}

// Till B seats Kim at table 5 and stops; started again with its settings, so under its name, it
// frees the table it had seated at once, with no question.
TEST_F(TableOrderStationsTest, ATillStartedAgainFreesTheTableItHadSeatedAtOnce) {
    EXPECT_EQ(runStationsOnServer(1, [&](int) { return nameStation("TILL-B") ? seatAndStop(L"t5") : 5; }),
              std::vector<int>{0});
    ASSERT_EQ(fetchAllRows(odbc, marlString(L"SELECT Status, SeatedStation FROM FloorLayoutItem "
                                            L"WHERE marluid='t5'")),
              std::vector<std::string>{"Occupied|TILL-B"});
    const std::string outcomeFile = m_home.path("") + "/outcome-b";
    EXPECT_EQ(runStationsOnServer(1,
                                  [&](int) {
                                      if (!nameStation("TILL-B"))
                                          return 6;
                                      std::string outcome;
                                      onTheFloor([&](FloorHost& host) {
                                          platform::headless::clearShownPrompts();
                                          driver.chooseNextPopupItem(2); // "Mark Table as Available ..."
                                          driver.answerNextMessageBox(MessageBoxAnswer::Ok);
                                          press(host.floor, L"t5");
                                          outcome = takePrompts() + "t5:" + tileOf(host.floor, L"t5");
                                      });
                                      std::ofstream(outcomeFile) << outcome;
                                      return 0;
                                  }),
              std::vector<int>{0});
    EXPECT_EQ(testsupport::readWholeFile(outcomeFile),
              "The selected table is now available for seating and reservation\nt5:Available");
    EXPECT_EQ(fetchAllRows(odbc, marlString(L"SELECT Status, GuestName, COALESCE(OrderID, ''), "
                                            L"COALESCE(SeatedStation, '') FROM FloorLayoutItem "
                                            L"WHERE marluid='t5'")),
              std::vector<std::string>{"Available|||"});
}

} // namespace
