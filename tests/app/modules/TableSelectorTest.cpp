// The restaurant floor at the counter: the seeded tables, each press by the table's state and the
// cashier's answers, another counter seating the table meanwhile, and saved orders.
#include "App_SaleDialog.h"
#include "App_TableSelectorPanel.h"
#include "FloorHost.h"
#include "FloorLayoutItemRecord.h"
#include "OrderHeaderRecord.h"
#include "SalonTestFixture.h"
#include "TableSeating.h"
#include "marlMultipleInputDialog.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>

namespace {

using platform::MessageBoxAnswer;

class TableSelectorTest : public SalonTest {
protected:
    std::string table(const char* name) const {
        const auto rows =
            query(std::string("SELECT COALESCE(Status, ''), COALESCE(GuestName, ''), "
                              "COALESCE(GuestCount, 0), COALESCE(OrderID, ''), StartRow, StartColumn "
                              "FROM FloorLayoutItem WHERE Name = '") +
                  name + "' AND isactive = 'Y'");
        if (rows.empty())
            return "gone";
        return rows[0][0] + "|" + rows[0][1] + "|" + rows[0][2] + "|" + rows[0][3];
    }
    std::string uidOf(const char* name) const {
        return queryValue(std::string("SELECT marluid FROM FloorLayoutItem WHERE Name = '") + name + "'");
    }
    void setTable(const char* name, const char* status, const char* order) {
        execute(std::string("UPDATE FloorLayoutItem SET Status = '") + status + "', OrderID = '" + order +
                "', GuestName = 'Old', GuestCount = 2 WHERE Name = '" + name + "'");
    }
    static void press(App_TableSelectorPanel& floor, const std::string& uid) {
        ActionEvent event;
        event.setSourceId(floor.tiles.getId());
        event.setText2(marlString::fromUtf8(uid));
        event.setPosition(100, 100);
        floor.tiles.fireActionEvent(event);
    }
    // Answers the guest dialog when the press opens it; notes whether a sale screen opened.
    void answerGuests(std::optional<std::pair<std::wstring, std::wstring>> values,
                      const std::function<void()>& meanwhile = {}) {
        driver.whenIdle([this, values, meanwhile] {
            auto* dialog = dynamic_cast<marlMultipleInputDialog*>(driver.activeWindow());
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(narrow(dialog->getLine(0).label.getText()), "Guest Name:");
            if (meanwhile)
                meanwhile();
            if (!values) {
                driver.click(&dialog->getCancelButton());
                return;
            }
            dialog->getLine(0).field.setText(values->first.c_str());
            dialog->getLine(1).field.setText(values->second.c_str());
            driver.click(&dialog->getOkButton());
            // A refused count leaves the dialog up with the count selected: it is given up there.
            if (!dialog->isClosed()) {
                EXPECT_EQ(dialog->getLine(1).field.getSelectedText().str(), values->second);
                driver.click(&dialog->getCancelButton());
            }
        });
    }
    void watchForSale() {
        saleOpened = false;
        driver.whenIdle([this] {
            if (auto* sale = dynamic_cast<App_SaleDialog*>(driver.activeWindow())) {
                saleOpened = true;
                driver.closeWindow(sale);
            }
        });
    }
    bool saleOpened = false;
};

TEST_F(TableSelectorTest, TheSeededFloorFillsTheGridAllAvailable) {
    App_TableSelectorPanel floor;
    const auto& tiles = floor.tiles.getTiles();
    ASSERT_EQ(tiles.size(), 100u);
    for (const auto& tile : tiles) {
        ASSERT_EQ(tile.textLines.size(), 1u);
        EXPECT_TRUE(narrow(tile.textLines[0]).empty() || narrow(tile.textLines[0]) == "Available");
    }
}

TEST_F(TableSelectorTest, EachPressFollowsTheTablesStateAndTheAnswers) {
    const struct {
        const char* name;
        const char* status; // before
        const char* order;
        int popup; // 0 dismissed
        std::optional<std::pair<std::wstring, std::wstring>> guests;
        bool guestDialog;
        const char* stored;
        bool sale;
    } cases[] = {
        {"menu dismissed", "Available", "", 0, std::nullopt, false, "Available|Old|2|", false},
        {"seat, dialog cancelled", "Available", "", 1, std::nullopt, true, "Available|Old|2|", false},
        // The guests leave before ordering: the order screen closes with nothing and frees the table.
        {"seat, nothing ordered", "", "", 1, std::make_pair(L"Kim", L"4"), true, "Available||0|", true},
        // Refused with "Number of Guests must be a number": the table stays as it was.
        {"seat, count not a number", "available", "", 1, std::make_pair(L"Kim", L"abc"), true,
         "available|Old|2|", false},
        {"reserve", "Available", "", 2, std::make_pair(L"Lu", L""), true, "Reserved|Lu|0|", false},
        {"reserved: new order", "Reserved", "", 1, std::nullopt, false, "Reserved|Old|2|", true},
        {"reserved: free", "Reserved", "", 2, std::nullopt, false, "Available||0|", false},
        {"occupied with order: edit", "Occupied", "o1", 1, std::nullopt, false, "Occupied|Old|2|o1", true},
        {"occupied, its order emptied: edit", "Occupied", "o2", 1, std::nullopt, false, "Available||0|",
         true},
        // An open order keeps the table, and so do guests seated at another counter whose order is
        // not saved yet unless the person agrees to free it; a settled order does not.
        {"occupied with order: free", "Occupied", "o1", 2, std::nullopt, false, "Occupied|Old|2|o1", false},
        {"occupied, its order settled: free", "Occupied", "o3", 2, std::nullopt, false, "Available||0|",
         false},
        {"seated elsewhere: free", "Occupied", "", 2, std::nullopt, false, "Occupied|Old|2|", false},
    };
    const std::map<std::string, std::wstring> refusals = {
        {"occupied with order: free",
         L"This table holds an open order; settle or void the order before the table is made available"},
        {"seated elsewhere: free",
         L"This table was seated at another station and its order is not saved yet. "
         L"Mark it as available for other guests?"}};
    execute(
        "INSERT INTO OrderHeader (marluid, NativeID, OrderStatus, OrderType, locationid, isactive) VALUES "
        "('o1', '1', 'New', 'DineIn', '1', 'Y'), ('o2', '2', 'New', 'DineIn', '1', 'Y'), "
        "('o3', '3', 'Settled', 'DineIn', '1', 'Y')");
    execute("INSERT INTO OrderDetail (marluid, OrderID, Name, locationid, isactive) VALUES "
            "('d1', 'o1', 'Soup', '1', 'Y'), ('d2', 'o2', 'Tea', '1', 'N')");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setTable("7", c.status, c.order);
        FloorHost host;
        driver.whenIdle([&] {
            if (c.popup)
                driver.chooseNextPopupItem(c.popup);
            else
                driver.dismissNextPopup();
            if (c.guestDialog)
                answerGuests(c.guests);
            saleOpened = false;
            // Without a sale screen no loop would run the step; with one unexpected the test
            // would wait for input it never gets.
            if (c.sale)
                watchForSale();
            const auto refusal = refusals.find(c.name);
            if ((!c.sale && std::string(c.stored).rfind("Available||", 0) == 0) ||
                (c.guests && c.guests->second == L"abc") || refusal != refusals.end())
                // The question whether to free another counter's seating is answered "No".
                driver.answerNextMessageBox(std::string(c.name) == "seated elsewhere: free"
                                                ? MessageBoxAnswer::No
                                                : MessageBoxAnswer::Ok);
            press(host.floor, uidOf("7"));
            EXPECT_EQ(saleOpened, c.sale);
            if (refusal != refusals.end()) {
                ASSERT_NE(driver.lastPrompt(), nullptr);
                EXPECT_EQ(driver.lastPrompt()->text, refusal->second);
            }
            driver.closeWindow(&host);
        });
        host.showModal(&frame);
        EXPECT_EQ(table("7"), c.stored);
    }
}

TEST_F(TableSelectorTest, AnotherCounterSeatingMeanwhileWins) {
    setTable("3", "Available", "");
    execute("UPDATE FloorLayoutItem SET StartRow = 9, StartColumn = 9 WHERE Name = '5'");
    FloorHost host;
    driver.whenIdle([&] {
        driver.chooseNextPopupItem(1);
        answerGuests(std::make_pair(L"Us", L"2"), [this] {
            execute("UPDATE FloorLayoutItem SET Status = 'Occupied', GuestName = 'Them', GuestCount = 5 "
                    "WHERE Name = '3'");
        });
        // No sale screen opens: one would wait here for input the test never gives.
        driver.answerNextMessageBox(MessageBoxAnswer::Ok);
        press(host.floor, uidOf("3"));
        EXPECT_EQ(lastText(), "Error reserving selected table: This table is no longer available");

        // A table deleted since the tiles were loaded: the press does nothing.
        execute("UPDATE FloorLayoutItem SET isactive = 'N' WHERE Name = '4'");
        const size_t prompts = driver.shownPrompts().size();
        press(host.floor, uidOf("4"));
        EXPECT_EQ(driver.shownPrompts().size(), prompts);
        driver.closeWindow(&host);
    });
    host.showModal(&frame);
    EXPECT_EQ(table("3"), "Occupied|Them|5|");
    // The seating writes only the state columns: the designer's layout stays.
    EXPECT_EQ(queryValue("SELECT StartRow || ',' || StartColumn FROM FloorLayoutItem WHERE Name = '5'"),
              "9,9");
}

TEST_F(TableSelectorTest, ASavedOrderOccupiesOrFreesTheTable) {
    setTable("9", "Occupied", "");
    const struct {
        const char* status;
        const char* stored;
    } cases[] = {{"New", "Occupied|Old|2|ord1"}, {"Settled", "Available||0|"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        execute("DELETE FROM OrderHeader");
        execute(std::string("INSERT INTO OrderHeader (marluid, NativeID, OrderStatus, locationid, isactive) "
                            "VALUES ('ord1', '1', '") +
                c.status + "', '1', 'Y')");
        App_TableSelectorPanel floor;
        floor.orderSaved(L"ord1", L"1"); // no table pressed yet: nothing
        EXPECT_EQ(table("9").substr(0, 9), "Occupied|");
        floor.selectedTableId = marlString::fromUtf8(uidOf("9"));
        floor.orderSaved(L"ord1", L"1");
        EXPECT_EQ(table("9"), c.stored);
        setTable("9", "Occupied", "");
    }
}

// A table that holds another order by the time this one is saved keeps it: the till is told, and
// a settled order does not free a table that holds another.
TEST_F(TableSelectorTest, ASavedOrderNeverTakesOrFreesATableThatHoldsAnother) {
    execute("INSERT INTO OrderHeader (marluid, NativeID, OrderStatus, locationid, isactive) VALUES "
            "('ord1', '1', 'New', '1', 'Y'), ('ord2', '2', 'Settled', '1', 'Y')");
    setTable("9", "Occupied", "other");
    App_TableSelectorPanel floor;
    floor.selectedTableId = marlString::fromUtf8(uidOf("9"));
    driver.answerNextMessageBox(MessageBoxAnswer::Ok);
    floor.orderSaved(L"ord1", L"1");
    EXPECT_EQ(lastText(), "This table holds another order now; this order is kept under Open Orders");
    EXPECT_EQ(table("9"), "Occupied|Old|2|other");
    const size_t prompts = driver.shownPrompts().size();
    floor.orderSaved(L"ord2", L"2");
    EXPECT_EQ(driver.shownPrompts().size(), prompts);
    EXPECT_EQ(table("9"), "Occupied|Old|2|other");
}

// Guests that another counter seated after freeing this till's table keep it: the order saved
// here is kept under Open Orders, and this till's order screen closed with nothing ordered does
// not give the table back.
TEST_F(TableSelectorTest, GuestsAnotherCounterSeatedSinceKeepTheTable) {
    execute("INSERT INTO OrderHeader (marluid, NativeID, OrderStatus, locationid, isactive) VALUES "
            "('ord1', '1', 'New', '1', 'Y')");
    setTable("9", "Occupied", "");
    execute("UPDATE FloorLayoutItem SET SeatedStation = 'TILL-9' WHERE Name = '9'");
    marlString error;
    EXPECT_EQ(returnTableWithoutLines(marlString::fromUtf8(uidOf("9")), L"Available", marlString(), 0, error),
              1);
    EXPECT_EQ(table("9"), "Occupied|Old|2|");
    App_TableSelectorPanel floor;
    floor.selectedTableId = marlString::fromUtf8(uidOf("9"));
    driver.answerNextMessageBox(MessageBoxAnswer::Ok);
    floor.orderSaved(L"ord1", L"1");
    EXPECT_EQ(lastText(), "This table holds another order now; this order is kept under Open Orders");
    EXPECT_EQ(table("9"), "Occupied|Old|2|");
}

// The order of an occupied table voided in the sale screen opened from it: the table is free, and
// the designer's move made while the sale was open stays.
TEST_F(TableSelectorTest, VoidingTheTablesOrderFreesIt) {
    execute(
        "INSERT INTO OrderHeader (marluid, NativeID, OrderStatus, OrderType, locationid, isactive) VALUES "
        "('o1', '1', 'New', 'DineIn', '1', 'Y'), ('o2', '2', 'New', 'DineIn', '1', 'Y')");
    execute("INSERT INTO OrderDetail (marluid, OrderID, Name, locationid, isactive) VALUES "
            "('d1', 'o1', 'Soup', '1', 'Y'), ('d2', 'o2', 'Tea', '1', 'N')");
    setTable("7", "Occupied", "o1");
    FloorHost host;
    driver.whenIdle([&] {
        driver.chooseNextPopupItem(1); // "Edit Order"
        driver.whenIdle([&] {
            auto* sale = dynamic_cast<App_SaleDialog*>(driver.activeWindow());
            ASSERT_NE(sale, nullptr);
            execute("UPDATE FloorLayoutItem SET StartRow = 9, StartColumn = 8 WHERE Name = '7'");
            driver.answerNextMessageBox(MessageBoxAnswer::Yes);
            ActionEvent voidTicket;
            voidTicket.setSourceId(sale->commandGrid.getId());
            voidTicket.setCode(App_SaleDialog::kVoid);
            sale->actionPerformed(voidTicket);
            EXPECT_EQ(narrow(marlString(driver.lastPrompt()->caption.c_str())), "Confirm Void");
            sale->session.discardChanges();
            driver.closeWindow(sale);
        });
        press(host.floor, uidOf("7"));
        driver.closeWindow(&host);
    });
    host.showModal(&frame);
    EXPECT_EQ(queryValue("SELECT OrderStatus FROM OrderHeader WHERE marluid = 'o1'"), "Voided");
    EXPECT_EQ(table("7"), "Available||0|");
    EXPECT_EQ(queryValue("SELECT StartRow || ',' || StartColumn FROM FloorLayoutItem WHERE Name = '7'"),
              "9,8");
}

// A table that cannot be freed keeps the void from being stored: the order stays open at its table,
// and the screen says why.
TEST_F(TableSelectorTest, AVoidWhoseTableCannotBeFreedStoresNothing) {
    execute(
        "INSERT INTO OrderHeader (marluid, NativeID, OrderStatus, OrderType, locationid, isactive) VALUES "
        "('o1', '1', 'New', 'DineIn', '1', 'Y')");
    setTable("7", "Occupied", "o1");
    execute(
        "CREATE TRIGGER refuse BEFORE UPDATE ON FloorLayoutItem BEGIN SELECT RAISE(ABORT, 'refused'); END");
    App_SaleDialog sale{marlString()};
    driver.whenIdle([&] {
        driver.answerNextMessageBox(MessageBoxAnswer::Yes);
        driver.answerNextMessageBox(MessageBoxAnswer::Ok);
        EXPECT_EQ(sale.voidSale(L"o1"), 0);
        EXPECT_EQ(narrow(marlString(driver.lastPrompt()->caption.c_str())), "Error Voiding the Sale");
        EXPECT_EQ(narrow(marlString(driver.lastPrompt()->text.c_str())), "refused");
        sale.session.discardChanges();
        driver.closeWindow(&sale);
    });
    sale.showModal(&frame);
    EXPECT_EQ(queryValue("SELECT OrderStatus FROM OrderHeader WHERE marluid = 'o1'"), "New");
    EXPECT_EQ(table("7"), "Occupied|Old|2|o1");
}

} // namespace
