// Shipping an order's lines over a real database with the fulfilment option on: the checks of
// every row before anything changes, the shipment rows naming the product, the stock moved once,
// a refused write at each step leaving the database and the order in memory as they were, and
// the question before typed quantities are dropped.
#include "App_OrderFullfilmentDialog.h"
#include "App_Software.h"
#include "App_UnshippedOrdersDialog.h"
#include "OrderHeaderRecord.h"
#include "OrderPaymentEntry.h"
#include "PdfReading.h"
#include "PrintToFileScript.h"
#include "SalonTestFixture.h"
#include "SearchDialogs.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using platform::MessageBoxAnswer;

// Fixture with one saved order of two lines, which the tests load into the fulfilment panel or its
// dialog. Case is ordered 5 with 3 shipped, Cable is ordered 2.5 with none shipped, so a shipment
// may add 2 of the first and 2 whole ones of the second. Tests compare two pictures: state() reads
// the database, shippedInMemory() reads the panel's order. A refusal has to leave both unchanged,
// which neither could show alone.
class FulfilmentTest : public SalonTest {
protected:
    // The option flag sits on a singleton that outlives the test, so TearDown sets it back to 0.
    // Both products start at 10 in stock. Saving the order with 3 of Case shipped already takes
    // those from the stock, which is why the tests start from p1=7 and p2=10, with no
    // OrderFullfilment row.
    void SetUp() override {
        SalonTest::SetUp();
        App_Software::getInstance().setOptionFlag(1);
        execute("INSERT INTO Product (marluid, Name, Sku, CurrentInventory, locationid, isactive) VALUES "
                "('p1', 'Case', 'SK1', 10, '1', 'Y'), ('p2', 'Cable', 'SK2', 10, '1', 'Y')");
        OrderHeaderRecord order;
        order.CustomerID = L"cust";
        order.addDetail(L"p1", L"SK1", L"", L"c", L"Case", 5, 2, L"", 0, 0, 0, 0, L"", 0, 0, L"", L"SALE");
        order.addDetail(L"p2", L"SK2", L"", L"c", L"Cable", 2.5, 1, L"", 0, 0, 0, 0, L"", 0, 0, L"", L"SALE");
        marlString error;
        ASSERT_EQ(order.setLineShippedQuantity(0, 3, error), 1) << narrow(error);
        ASSERT_EQ(order.save({}, 0, error), 1) << narrow(error);
        orderId = order.marluid;
    }
    void TearDown() override {
        App_Software::getInstance().setOptionFlag(0);
        SalonTest::TearDown();
    }
    // Finds a line by its product name, because the tests do not rely on the order in which the
    // lines are loaded. When nothing matches it records a failure and returns 0, so the caller
    // still gets an index and the test goes on, already marked as failed.
    int64_t rowOf(App_OrderFullfilment& panel, const wchar_t* name) {
        for (int64_t row = 0; row < panel.lines.sourceGetRowCount(); ++row) {
            marlString value;
            panel.lines.getValueByColumnName(row, L"Name", value);
            if (value == marlString(name))
                return row;
        }
        ADD_FAILURE() << "no row";
        return 0;
    }
    // Puts shipments, order lines and stock into one string, so a single comparison covers the
    // three tables. Figures are cut from the six decimals of std::to_string: 2.5 becomes
    // "2.500000" and then "2.5", a stock of 7 becomes "7.00" and one of 10 "10.0". The sorting in
    // the queries makes the text repeatable, with Cable before Case.
    std::string state() const {
        std::string out;
        for (const auto& row : query("SELECT ProductID, Quantity FROM OrderFullfilment ORDER BY ProductID"))
            out += row[0] + "x" + std::to_string(std::stoi(row[1])) + " ";
        for (const auto& row :
             query("SELECT Name, ShippedQuantity, OrderQuantity FROM OrderDetail ORDER BY Name"))
            out += row[0] + ":" + std::to_string(std::stod(row[1])).substr(0, 3) + "/" +
                   std::to_string(std::stod(row[2])).substr(0, 3) + " ";
        for (const auto& row : query("SELECT marluid, CurrentInventory FROM Product ORDER BY marluid"))
            out += row[0] + "=" + std::to_string(std::stod(row[1])).substr(0, 4) + " ";
        return out;
    }
    // Reads the order object the panel holds, not the database. The lines come in the order of the
    // details and the shipped count is cut to a whole number, so 3.0 shows as "Case:3".
    static std::string shippedInMemory(const App_OrderFullfilment& panel) {
        std::string out;
        for (const OrderDetailRecord& line : panel.order.details)
            out += narrow(line.Name) + ":" + std::to_string(static_cast<int>(line.ShippedQuantity)) + " ";
        return out;
    }
    // The command menu's entry of that number, as its click reports it.
    static void press(App_OrderFullfilment& panel, int command) {
        ActionEvent event;
        event.setSourceId(panel.menu.getId());
        event.setCode(command);
        panel.menu.fireActionEvent(event);
    }
    marlString orderId;
};

TEST_F(FulfilmentTest, EveryRowIsCheckedAndAShipmentMovesTheStockOnce) {
    const std::string before = "Cable:0.0/2.5 Case:3.0/5.0 p1=7.00 p2=10.0 ";
    ASSERT_EQ(state(), before);
    // One attempt to ship. An empty message means no message box is expected, and a null `after`
    // means the database must still equal `before`. The default caption belongs to the quantities
    // over the ordered count; the entries that are not a count expect an empty caption.
    struct Case {
        const char* what;
        const wchar_t* caseQty;
        const wchar_t* cableQty;
        int result;
        const char* message;
        const char* after;
        const char* caption = "Invalid shipping quantity";
    };
    // With 3 of 5 shipped, 2 more of Case brings the line to 5 and the stock from 7 to 5, while 3
    // more would make 6 and is refused. Cable has 2.5 ordered, so 2 passes and 3 does not. In the
    // negative and word cases Case holds a valid 2, which must stay unshipped because the other
    // row is wrong.
    const Case cases[] = {
        {"ships the rest", L"2", L"", 1, "", "p1x2 Cable:0.0/2.5 Case:5.0/5.0 p1=5.00 p2=10.0 "},
        {"one too many", L"3", L"", 0, "cannot exceed the order quantity.", nullptr},
        {"a fraction ordered shows whole", L"", L"2", 1, "",
         "p2x2 Cable:2.0/2.5 Case:3.0/5.0 p1=7.00 p2=8.00 "},
        {"beyond the whole ordered", L"", L"3", 0, "cannot exceed the order quantity.", nullptr},
        {"zero and empty", L"0", L"", 1, "", nullptr},
        // A figure that is not a count ships nothing of any line.
        {"a negative count", L"2", L"-3", 0, "Qty To Ship cannot be negative", nullptr, ""},
        {"a word", L"2", L"abc", 0, "Qty To Ship must be a number", nullptr, ""},
        {"a fraction", L"1.5", L"", 0, "Qty To Ship must be a whole number", nullptr, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        App_OrderFullfilment panel;
        ASSERT_EQ(panel.loadOrder(orderId), 1);
        // Taken after loading and before typing, so that a refused save can be compared with the
        // order exactly as it was loaded.
        const std::string memory = shippedInMemory(panel);
        panel.lines.setValueAt(rowOf(panel, L"Case"), L"QuantityToShip", c.caseQty);
        panel.lines.setValueAt(rowOf(panel, L"Cable"), L"QuantityToShip", c.cableQty);
        // The answer is queued before saveShipments() because the message box opens inside that
        // call. For the cases with an empty message none is queued, since no box is expected
        // there.
        if (*c.message)
            driver.answerNextMessageBox(MessageBoxAnswer::Ok);
        EXPECT_EQ(panel.saveShipments(), c.result);
        if (*c.message) {
            EXPECT_NE(lastText().find(c.message), std::string::npos) << lastText();
            EXPECT_EQ(narrow(marlString(driver.lastPrompt()->caption.c_str())), c.caption);
            EXPECT_EQ(shippedInMemory(panel), memory);
        }
        EXPECT_EQ(state(), c.after ? c.after : before);
        if (c.after) {
            // Put the order back for the next case.
            execute("DELETE FROM OrderFullfilment");
            // A fresh record is loaded because the panel's own order belongs to the shipment just
            // made. Setting the shipped counts back to 3 and 0 and saving also returns the stock:
            // after "ships the rest" p1 goes from 5 to 7 again. The comparison with `before` below
            // stops the test if the next case would start from another state.
            OrderHeaderRecord order;
            ASSERT_EQ(order.loadByUid(orderId), 1);
            marlString error;
            for (int i = 0; i < order.detailCount(); ++i)
                order.setLineShippedQuantity(
                    i, order.details[static_cast<size_t>(i)].Name == marlString(L"Case") ? 3 : 0, error);
            ASSERT_EQ(order.save({}, 0, error), 1);
            ASSERT_EQ(state(), before);
        }
    }
}

TEST_F(FulfilmentTest, ARefusedWriteLeavesTheDatabaseAndTheOrderInMemoryAsTheyWere) {
    const std::string before = state();
    // Each trigger makes SQLite abort one insert, the first on the shipment rows and the second on
    // the order's lines, which a save inserts anew. Whichever of the two writes comes first, a
    // refusal of the other has to undo it. The second text of the pair is the caption of the
    // expected message box.
    const std::pair<const char*, const char*> refusals[] = {
        {"CREATE TRIGGER refuse BEFORE INSERT ON OrderFullfilment BEGIN SELECT RAISE(ABORT, 'no shipments'); "
         "END",
         "Error Saving the shipped items in the database"},
        {"CREATE TRIGGER refuse BEFORE INSERT ON OrderDetail BEGIN SELECT RAISE(ABORT, 'no lines'); END",
         "Error Saving the Order"},
    };
    // Both triggers carry the name "refuse", so the DROP at the end of the round is needed before
    // the next one can be created, and before the last shipment of this test can pass.
    for (const auto& [trigger, title] : refusals) {
        SCOPED_TRACE(title);
        execute(trigger);
        App_OrderFullfilment panel;
        ASSERT_EQ(panel.loadOrder(orderId), 1);
        const std::string memory = shippedInMemory(panel);
        panel.lines.setValueAt(rowOf(panel, L"Case"), L"QuantityToShip", L"1");
        driver.answerNextMessageBox(MessageBoxAnswer::Ok);
        EXPECT_EQ(panel.saveShipments(), 0);
        EXPECT_EQ(narrow(marlString(driver.lastPrompt()->caption.c_str())), title);
        EXPECT_EQ(state(), before);
        EXPECT_EQ(shippedInMemory(panel), memory);
        marlString typed;
        // The typed 1 must still be in the grid after the refusal, so the user can try again
        // without entering it a second time.
        panel.lines.getValueByColumnName(rowOf(panel, L"Case"), L"QuantityToShip", typed);
        EXPECT_EQ(narrow(typed), "1");
        execute("DROP TRIGGER refuse");
    }
    // The same shipment goes through once nothing refuses, naming the product.
    App_OrderFullfilment panel;
    // A new panel loads the order from the database, where the two refusals left Case at 3.
    // Shipping 1 makes it 4, and the in-memory order must show that as well. Either order of the
    // two lines is accepted, because the load does not promise one.
    ASSERT_EQ(panel.loadOrder(orderId), 1);
    panel.lines.setValueAt(rowOf(panel, L"Case"), L"QuantityToShip", L"1");
    EXPECT_EQ(panel.saveShipments(), 1);
    EXPECT_EQ(queryValue("SELECT ProductID FROM OrderFullfilment"), "p1");
    const std::string shipped = shippedInMemory(panel);
    EXPECT_TRUE(shipped == "Case:4 Cable:0 " || shipped == "Cable:0 Case:4 ") << shipped;
}

TEST_F(FulfilmentTest, ClosingWithTypedQuantitiesAsksAndARefusedSaveKeepsTheDialogOpen) {
    App_OrderFullfilmentDialog dialog;
    // Clicks the middle of a grid cell, found through the rectangles the grid reports, so the grid
    // must have been drawn with its rows first; the pump after loadOrder() sees to that. It
    // returns straight after the click, so the loop does not go on over a list the click may have
    // changed.
    auto clickCell = [&](int64_t row, int column) {
        for (const marlGrid::CellHit& hit : dialog.panel.lines.getCellHits())
            if (hit.row == row && hit.column == column) {
                driver.clickAt(&dialog, hit.rect.getX() + hit.rect.getWidth() / 2,
                               hit.rect.getY() + hit.rect.getHeight() / 2);
                return;
            }
        ADD_FAILURE() << "no cell " << row << "," << column;
    };
    // showModal() below does not return until the dialog closes, so the steps are queued
    // beforehand and run from inside its message loop. The last step has to close the dialog.
    driver.whenIdle([&] {
        // OK with no order does nothing.
        driver.click(&dialog.okButton);
        ASSERT_NE(driver.findWindow(L"Order Fullfilment"), nullptr);
        ASSERT_EQ(dialog.panel.loadOrder(orderId), 1);
        driver.pump();
        const int64_t row = rowOf(dialog.panel, L"Case");
        // There are two rows, so 1 - row is the other one: 0 gives 1 and 1 gives 0. Column 4 is
        // the quantity to ship. The 9 typed there would bring Case to 12 of 5, so a save is bound
        // to be refused.
        clickCell(1 - row, 4);
        clickCell(row, 4);
        driver.typeText(L"9");
        driver.pressKey(0x0D);
        ASSERT_EQ(dialog.panel.lines.isModified(), 1);
        // Yes saves first; the save refuses, so the dialog stays.
        driver.answerNextMessageBox(MessageBoxAnswer::Yes);
        // Two boxes follow one click on Cancel: the question whether to save, then the refusal of
        // the save. The answers are used in the order in which they are queued.
        driver.answerNextMessageBox(MessageBoxAnswer::Ok);
        driver.click(&dialog.cancelButton);
        EXPECT_NE(lastText().find("cannot exceed the order quantity."), std::string::npos) << lastText();
        ASSERT_NE(driver.findWindow(L"Order Fullfilment"), nullptr);
        // Cancel, which Escape answers, keeps the dialog and the typed quantity.
        driver.answerNextMessageBox(MessageBoxAnswer::Cancel);
        driver.click(&dialog.cancelButton);
        ASSERT_NE(driver.findWindow(L"Order Fullfilment"), nullptr);
        EXPECT_EQ(dialog.panel.lines.isModified(), 1);
        driver.answerNextMessageBox(MessageBoxAnswer::No);
        // Only this third click closes the dialog: No gives up the typed 9. The result of 0 and
        // the empty OrderFullfilment table checked after showModal() confirm that nothing was
        // shipped on the way out.
        driver.click(&dialog.cancelButton);
        EXPECT_EQ(lastText(), "This order has been modified, SAVE CHANGES?");
    });
    dialog.showModal(&frame);
    EXPECT_EQ(dialog.result, 0);
    EXPECT_EQ(countRows("OrderFullfilment"), 0);
}

TEST_F(FulfilmentTest, SelectingAnotherOrderAsksBeforeTypedQuantitiesAreDropped) {
    App_OrderFullfilmentDialog dialog;
    // Types into the quantity cell through real clicks and keys, so that the grid counts as
    // modified; the question depends on that. It clicks the other row first and then the wanted
    // one. The break leaves just the search through the cells, so the second click still follows.
    auto typeQuantity = [&](const wchar_t* name, const wchar_t* text) {
        const int64_t row = rowOf(dialog.panel, name);
        for (int64_t target : {1 - row, row})
            for (const marlGrid::CellHit& hit : dialog.panel.lines.getCellHits())
                if (hit.row == target && hit.column == 4) {
                    driver.clickAt(&dialog, hit.rect.getX() + hit.rect.getWidth() / 2,
                                   hit.rect.getY() + hit.rect.getHeight() / 2);
                    break;
                }
        driver.typeText(text);
        driver.pressKey(0x0D);
    };
    // The step that works the picker is queued before selectOrder(), which opens it and waits. The
    // fixture has a single order, so the one picked is the order already loaded; what shows a
    // reload is the typed quantity disappearing, not a different order number.
    auto pickOrder = [&] {
        driver.whenIdle([&] {
            auto* picker = dynamic_cast<OrderSearchDialog*>(driver.activeWindow());
            ASSERT_NE(picker, nullptr);
            for (int64_t row = 0; row < picker->list().sourceGetRowCount(); ++row) {
                marlString uid;
                picker->list().getValueByColumnName(row, L"marluid", uid);
                if (uid == orderId)
                    picker->list().setSelectedRow(row);
            }
            driver.click(&picker->selectButton());
        });
        dialog.panel.selectOrder();
    };
    // Looks the row up again at each call, because a reload may have filled the grid anew.
    auto typed = [&] {
        marlString value;
        dialog.panel.lines.getValueByColumnName(rowOf(dialog.panel, L"Case"), L"QuantityToShip", value);
        return narrow(value);
    };
    driver.whenIdle([&] {
        ASSERT_EQ(dialog.panel.loadOrder(orderId), 1);
        driver.pump();
        typeQuantity(L"Case", L"9");
        ASSERT_EQ(dialog.panel.lines.isModified(), 1);
        // Yes tries to save; the refused save keeps the order and what was typed.
        driver.answerNextMessageBox(MessageBoxAnswer::Yes);
        driver.answerNextMessageBox(MessageBoxAnswer::Ok);
        pickOrder();
        EXPECT_NE(lastText().find("cannot exceed the order quantity."), std::string::npos) << lastText();
        EXPECT_EQ(typed(), "9");
        // No drops the typed quantities and loads the chosen order.
        driver.answerNextMessageBox(MessageBoxAnswer::No);
        pickOrder();
        EXPECT_EQ(typed(), "");
        EXPECT_EQ(dialog.panel.lines.isModified(), 0);
        // The reload left the grid unmodified, so Cancel closes the dialog without a question and
        // no answer is queued for one.
        driver.click(&dialog.cancelButton);
    });
    dialog.showModal(&frame);
    EXPECT_EQ(countRows("OrderFullfilment"), 0);
}

// "View Unshipped Orders" lists this location's orders with lines left to ship and opens the
// chosen one; "Print" prints the loaded order's sheet.
TEST_F(FulfilmentTest, TheUnshippedOrdersOpenAndTheLoadedOrderPrints) {
    execute("INSERT INTO Customer (marluid, Name, FirstName, LastName, locationid, isactive) VALUES "
            "('cust', 'Ann Lee', 'Ann', 'Lee', '1', 'Y')");
    // A fixed date makes the listed text predictable: 20260310 must be shown as 03/10/2026.
    execute("UPDATE OrderHeader SET OrderDate='20260310'");
    // Shipped in full, voided, and another location's: none is listed.
    execute(
        "INSERT INTO OrderHeader (marluid, NativeID, OrderStatus, OrderDate, locationid, isactive) VALUES "
        "('full', 501, 'New', '20260301', '1', 'Y'), ('void', 502, 'Voided', '20260301', '1', 'Y'), "
        "('away', 503, 'New', '20260301', '2', 'Y')");
    execute(
        "INSERT INTO OrderDetail (marluid, OrderID, Name, OrderQuantity, ShippedQuantity, locationid, "
        "isactive) VALUES ('f1', 'full', 'Done', 2, 2, '1', 'Y'), ('v1', 'void', 'Gone', 2, 0, '1', 'Y'), "
        "('a1', 'away', 'Far', 2, 0, '2', 'Y')");
    // The number is assigned when the order is saved, so it is read back here. It is expected both
    // in the list's first column and in the file name offered for the print.
    const std::string number =
        queryValue("SELECT NativeID FROM OrderHeader WHERE marluid='" + narrow(orderId) + "'");
    const std::string pdf = m_home.path("sheet.pdf");
    App_OrderFullfilmentDialog dialog;
    std::vector<std::vector<std::wstring>> listed;
    driver.whenIdle([&] {
        // Nothing loaded: nothing to print.
        driver.answerNextMessageBox(MessageBoxAnswer::Ok);
        press(dialog.panel, 26);
        // Queued before the menu entry is pressed, because that press opens the list and waits for
        // it. The cells are copied out here, since the list dialog is gone by the time they are
        // compared.
        driver.whenIdle([&] {
            auto* list = dynamic_cast<App_UnshippedOrdersDialog*>(driver.activeWindow());
            ASSERT_NE(list, nullptr);
            for (int64_t row = 0; row < list->grid.sourceGetRowCount(); ++row) {
                std::vector<std::wstring> cells;
                for (const wchar_t* column : {L"orderno", L"OrderDate", L"Customer", L"LinesLeft"}) {
                    marlString value;
                    list->grid.getValueByColumnName(row, column, value);
                    cells.push_back(value.str());
                }
                listed.push_back(cells);
            }
            list->grid.setSelectedRow(0);
            driver.click(&list->selectButton);
        });
        press(dialog.panel, 1);
        EXPECT_EQ(dialog.panel.order.marluid, orderId);
        // The target file is set up before the command that prints. The same entry 26 that had
        // nothing to print at the start now offers a name built from the loaded order's number.
        printNextToFile(driver, pdf);
        press(dialog.panel, 26);
        EXPECT_EQ(ScriptedFileChoice::instance().lastProposal,
                  std::string(std::getenv("HOME")) + "/Order Fullfilment " + number + ".pdf");
        driver.click(&dialog.cancelButton);
    });
    dialog.showModal(&frame);
    // Compares the whole list, so an extra row for the full, voided or other location's order
    // would fail as much as a missing one. The 2 counts lines and not pieces: Case with 3 of 5
    // shipped and Cable with 0 of 2.5.
    EXPECT_EQ(listed, (std::vector<std::vector<std::wstring>>{
                          {marlString::fromUtf8(number).str(), L"03/10/2026", L"Ann Lee", L"2"}}));
    const std::string text = pdfreading::text(pdf);
    for (const char* part : {"ORDER FULLFILMENT", "Ann Lee", "Case", "SK1", "Cable"})
        EXPECT_NE(text.find(part), std::string::npos) << part << "\n" << text;
}

TEST_F(FulfilmentTest, AClickOnAnUnshippedOrderChoosesIt) {
    App_UnshippedOrdersDialog list;
    driver.whenIdle([&] {
        ASSERT_EQ(list.grid.sourceGetRowCount(), 1);
        list.grid.setSelectedRow(0);
        // An event with a click count of 2 chooses the row without the Select button. Nothing else
        // in this test closes the list, so the result of 1 and the chosen order's key come from
        // this event.
        MouseEvent click;
        click.setSourceId(list.grid.getId());
        click.setClickCount(2);
        list.grid.fireMouseEvent(click);
    });
    list.showModal(&frame);
    EXPECT_EQ(list.result, 1);
    EXPECT_EQ(narrow(list.chosenOrderId), narrow(orderId));
}

TEST_F(FulfilmentTest, TheHeaderNamesTheCustomerOrTheWalkIn) {
    // The Name column is left unset, so "Ida Moe" in the header has to be put together from the
    // first and last names. The key 'cust' is the one the fixture's order already carries.
    execute("INSERT INTO Customer (marluid, FirstName, LastName, AddressLine1, AddressLine2, Telephone, "
            "locationid, "
            "isactive) VALUES ('cust', 'Ida', 'Moe', '1 Main St', 'Apt 2', '555-0142', '1', 'Y')");
    // Writes the header as text: a "|" after each cell and a space after each row. "Customer:|Ida
    // Moe||" is thus a row of three cells, the last one empty, and the second address line is a
    // row whose label is blank.
    auto shown = [](const App_OrderFullfilment& panel) {
        std::string out;
        for (const marlTextGrid::Row& row : panel.header.getRows()) {
            for (const marlTextGrid::Cell& cell : row.cells) {
                marlString text = cell.text;
                out += narrow(text.trim()) + "|";
            }
            out += " ";
        }
        return out;
    };
    App_OrderFullfilment panel;
    ASSERT_EQ(panel.loadOrder(orderId), 1);
    EXPECT_EQ(shown(panel), "Customer:|Ida Moe|| Address:|1 Main St|| |Apt 2|| Telephone:|555-0142|| ");
    // The walk-in customer has no row in the Customer table here, yet the panel names it and fills
    // in "Unknown". The row for the second address line goes away, leaving three rows instead of
    // four.
    panel.showCustomer(L"99999999");
    EXPECT_EQ(shown(panel), "Customer:|Walk-in Customer|| Address:|Unknown|| Telephone:|Unknown|| ");
    // An unknown customer leaves the header as it was.
    panel.showCustomer(L"nobody");
    EXPECT_EQ(shown(panel), "Customer:|Walk-in Customer|| Address:|Unknown|| Telephone:|Unknown|| ");
    // A number that names no order changes nothing on screen.
    driver.answerNextMessageBox(MessageBoxAnswer::Ok);
    // The failed load must leave the earlier order's two lines in the grid, as the count below
    // checks.
    EXPECT_EQ(panel.loadOrder(L"no-such-order"), 0);
    EXPECT_EQ(lastText(), "Error retrieving the order with the specified order id");
    EXPECT_EQ(panel.lines.sourceGetRowCount(), 2);
}

} // namespace
