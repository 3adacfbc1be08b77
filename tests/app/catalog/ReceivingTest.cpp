// Receiving a shipment through the dialog over a real database: order lines and other products,
// one exact quantity in the receipt, the stock and the order line, and a receipt that is written
// whole or not at all. A product kept by unit is received by the serial number of each unit.
#include "App_ReceivedInventoryDialog.h"
#include "CatalogTestFixture.h"
#include "SupplierDialog.h"
#include "marlMultipleInputDialog.h"
#include "marlTextDialogs.h"

#include <gtest/gtest.h>

namespace {

using platform::MessageBoxAnswer;
using Rows = std::vector<std::vector<std::string>>;

// Fixture with one supplier, two products and one purchase order, shared by the tests below. The
// helpers queue answers for forms that have not opened yet, so a test queues them in the order the
// dialog will ask, then clicks. The click returns once the forms have been worked through, and the
// grid and tables can be checked right after it.
class ReceivingTest : public CatalogTest {
protected:
    void SetUp() override {
        CatalogTest::SetUp();
        execute("INSERT INTO Category (marluid, Name, CategoryType, isactive, locationid) VALUES "
                "('k1', 'Tools', 'STOCK', 'Y', '1')");
        execute("INSERT INTO Supplier (marluid, Name, isactive, locationid) VALUES ('s1', 'Acme', 'Y', '1')");
        // Both products start with a stock of 0, so a stock figure in a later check is simply the
        // sum of what was received.
        execute("INSERT INTO Product (marluid, Name, Sku, CategoryID, CurrentInventory, ProductCost, Price, "
                "isactive, "
                "locationid) VALUES ('p1', 'Widget', 'A1', 'k1', 0, 1, 2, 'Y', '1'), "
                "('p2', 'Gadget', 'G1', 'k1', 0, 1, 2, 'Y', '1')");
        // The order has two identities: 77 is the number the user types and sees, 'po1' the key
        // that order lines and stored receipts refer to.
        execute(
            "INSERT INTO PurchaseOrderHeader (NativeID, marluid, SupplierID, isactive, locationid) VALUES "
            "(77, 'po1', 's1', 'Y', '1')");
        // The two lines differ in how they find their product. SKU A1 of l1 is that of p1, while
        // ZZ of l2 belongs to no product and just its name, Gadget, agrees with p2.
        execute(
            "INSERT INTO PurchaseOrderDetail (marluid, OrderID, Sku, Name, OrderQuantity, ReceivedQuantity, "
            "UnitCost, isactive, locationid) VALUES ('l1', 'po1', 'A1', 'Widget', 3, 0, 4, 'Y', '1'), "
            "('l2', 'po1', 'ZZ', 'Gadget', 1, 0, 5, 'Y', '1')");
    }
    // The next form of values gets these and OK; none cancels it.
    void answerForm(std::vector<std::wstring> values) {
        // The values are captured by copy because the handler runs after this method has returned.
        // The active window is looked up inside the handler for the same reason: the form does not
        // exist yet when the answer is queued.
        driver.whenIdle([this, values] {
            marlWindow* window = driver.activeWindow();
            // A form with a single field is a different dialog class, so it is tried first. It
            // needs at least one value, since at(0) throws on an empty list; cancelling by an
            // empty list applies to the form with several lines.
            if (auto* text = dynamic_cast<marlGetStringDialog*>(window)) {
                text->field.setText(marlString(values.at(0).c_str()));
                driver.click(&text->getOkButton());
                return;
            }
            auto* form = dynamic_cast<marlMultipleInputDialog*>(window);
            // A failed assertion here leaves just this handler, not the test that queued it.
            ASSERT_NE(form, nullptr);
            if (values.empty()) {
                driver.click(&form->getCancelButton());
                return;
            }
            // Values fill the lines from the top by position; lines after the last value keep what
            // the form put there.
            for (size_t i = 0; i < values.size(); ++i)
                form->getLine(static_cast<int>(i)).field.setText(marlString(values[i].c_str()));
            driver.click(&form->getOkButton());
        });
    }
    // Clicks the button, answering the box it is expected to show; that box's text, or "" for none.
    std::string clickNotingBox(marlButton& button, bool expectBox = true) {
        // Counting the prompts before the click keeps a box from an earlier step from being taken
        // for this one. The count is compared even when no box is expected, so an unexpected box
        // returns its text and fails the caller's comparison with "".
        const size_t before = driver.shownPrompts().size();
        if (expectBox)
            driver.answerNextMessageBox(MessageBoxAnswer::Ok);
        driver.click(&button);
        if (driver.shownPrompts().size() == before)
            return "";
        return narrow(marlString(driver.lastPrompt()->text));
    }
    // The grid row of the order line.
    int64_t rowOf(App_ReceivedInventoryDialog& d, const std::string& lineUid) {
        // A scan by the order line's key spares the tests from relying on the order in which the
        // grid lists the lines. The result is -1 if no row matches.
        for (int64_t row = 0; row < d.grid().sourceGetRowCount(); ++row)
            if (cell(d, row, L"PurchaseOrderItemID") == lineUid)
                return row;
        return -1;
    }
    std::string cell(App_ReceivedInventoryDialog& d, int64_t row, const wchar_t* column) {
        marlString value;
        d.grid().getValueByColumnName(row, column, value);
        return narrow(value);
    }
    // The next serial number dialog gets the text and OK; nullptr cancels it.
    void answerSerial(const wchar_t* serial) {
        // The pointer itself is captured, not the text, so the string must still exist when the
        // dialog opens. The string literals passed by the tests do.
        driver.whenIdle([this, serial] {
            auto* text = dynamic_cast<marlGetStringDialog*>(driver.activeWindow());
            ASSERT_NE(text, nullptr);
            if (serial == nullptr) {
                // 0x1B is the Escape key.
                driver.pressKey(0x1B);
                return;
            }
            text->field.setText(marlString(serial));
            driver.click(&text->getOkButton());
        });
    }
    Rows stockAndLines() {
        // One row of three cells: the products' stock, the lines' received quantities and the
        // number of receipts. Comparing them together shows that the three moved in step, as in
        // "2.5,0", "2.5,0", "1" after the first receipt.
        return query(
            "SELECT (SELECT group_concat(CurrentInventory, ',') FROM Product ORDER BY marluid), "
            "(SELECT group_concat(ReceivedQuantity, ',') FROM PurchaseOrderDetail ORDER BY marluid), "
            "(SELECT count(*) FROM ProductInventory)");
    }
};

TEST_F(ReceivingTest, OrderLinesTakeExactQuantitiesAndAFailedLineWritesNothing) {
    App_ReceivedInventoryDialog dialog;
    run(dialog, [&] {
        EXPECT_FALSE(dialog.receiveLineButton().isEnabled());
        // Pasted into a query between quotes, this text would make the condition true for any
        // order. The "not found" box shows that it is compared as one plain value.
        answerForm({L"x' OR '1'='1"});
        driver.answerNextMessageBox(MessageBoxAnswer::Ok);
        driver.click(&dialog.purchaseOrderButton());
        EXPECT_EQ(narrow(marlString(driver.lastPrompt()->caption)), "Purchase order not found");
        EXPECT_FALSE(dialog.receiveLineButton().isEnabled());

        answerForm({L"77"});
        driver.click(&dialog.purchaseOrderButton());
        ASSERT_EQ(dialog.grid().sourceGetRowCount(), 2);
        EXPECT_EQ(narrow(dialog.supplierField().getText()), "Acme");
        const int64_t widget = rowOf(dialog, "l1");
        const int64_t gadget = rowOf(dialog, "l2");
        // l1 gives "Y" through its SKU and l2 gives "N", so the joined text is "YN".
        EXPECT_EQ(cell(dialog, widget, L"MappedToExistingProduct") +
                      cell(dialog, gadget, L"MappedToExistingProduct"),
                  "YN");
        // An unmapped line shows an empty SKU instead of the order's ZZ. It turns into G1 once the
        // line has been received and tied to its product.
        EXPECT_EQ(cell(dialog, gadget, L"Sku"), "");

        // The expected figures are running totals, so the steps depend on their order: 2.5, then
        // still 2.5 after the refused 0.5, then 2.5 + 5 = 7.5. The refused step also leaves the
        // receipt count at 1.
        const struct {
            int64_t row;
            std::wstring quantity, cost;
            std::string shown; // the row's received cell afterwards
            std::string stock; // products' stock
            std::string lines; // order lines' received quantities
            int receipts;
        } steps[] = {
            {widget, L"2.5", L"4", "2.5", "2.5,0", "2.5,0", 1},
            {widget, L"0.5", L"4", "2.5", "2.5,0", "2.5,0", 1}, // not a whole unit: nothing
            {widget, L"5", L"4", "7.5", "7.5,0", "7.5,0", 2},   // beyond the ordered 3
            {gadget, L"1", L"", "1", "7.5,1", "7.5,1", 3},      // tied by name, no cost accepted
        };
        bool first = true;
        for (const auto& s : steps) {
            dialog.grid().setSelectedRow(s.row);
            // The invoice and date are asked for once, before the first quantity, and kept for the
            // rest of the dialog. Queuing this answer again would put it into the quantity form.
            if (first)
                answerForm({L"INV-1", L"2030-01-05"});
            first = false;
            answerForm({s.quantity, s.cost});
            // An empty cost brings up a question after the quantity form, so its answer is queued
            // behind that form's.
            if (s.cost.empty())
                driver.answerNextMessageBox(MessageBoxAnswer::Yes);
            driver.click(&dialog.receiveLineButton());
            EXPECT_EQ(cell(dialog, s.row, L"ReceivedQuantity"), s.shown);
            EXPECT_EQ(stockAndLines(), (Rows{{s.stock, s.lines, std::to_string(s.receipts)}}));
        }
        EXPECT_EQ(cell(dialog, gadget, L"Sku"), "G1");
        // The shipment as the user gave it, and the order's own number, not its key.
        EXPECT_EQ(narrow(dialog.invoiceField().getText()), "INV-1");
        EXPECT_EQ(narrow(dialog.dateField().getText()), "2030-01-05");
        // Both cells hold "77", joined here to "7777"; the key would have given "po1po1".
        EXPECT_EQ(cell(dialog, widget, L"PurchaseOrderID") + cell(dialog, gadget, L"PurchaseOrderID"),
                  "7777");
        // The stored receipt refers to the order by its key, unlike the grid, and holds the first
        // step's 2.5 unrounded.
        EXPECT_EQ(
            query("SELECT ProductID, PurchaseOrderID, SupplierID, SupplierInvoiceNo, ShipmentDate, Quantity "
                  "FROM ProductInventory ORDER BY NativeID LIMIT 1"),
            (Rows{{"p1", "po1", "s1", "INV-1", "2030-01-05", "2.5"}}));

        // Either table refusing its write leaves both as they were.
        for (const char* trigger : {"CREATE TRIGGER refuse BEFORE UPDATE ON PurchaseOrderDetail BEGIN SELECT "
                                    "RAISE(ABORT, 'no'); END",
                                    "CREATE TRIGGER refuse BEFORE INSERT ON ProductInventory BEGIN SELECT "
                                    "RAISE(ABORT, 'no'); END"}) {
            // Each trigger makes one of the two writes fail. Whichever table the dialog writes
            // first, one of the two rounds fails after the other write and so needs it undone.
            // Without the undo, a total would read 8.5 instead of 7.5.
            execute(trigger);
            dialog.grid().setSelectedRow(widget);
            answerForm({L"1", L"4"});
            driver.answerNextMessageBox(MessageBoxAnswer::Ok);
            driver.click(&dialog.receiveLineButton());
            EXPECT_EQ(narrow(marlString(driver.lastPrompt()->text)),
                      "Error encountered when saving the entered quantity");
            EXPECT_EQ(cell(dialog, widget, L"ReceivedQuantity"), "7.5");
            EXPECT_EQ(stockAndLines(), (Rows{{"7.5,1", "7.5,1", "3"}}));
            // Both triggers bear the same name, so the first must go before the second can be
            // created.
            execute("DROP TRIGGER refuse");
        }
    });
}

TEST_F(ReceivingTest, ShipmentsWithoutAnOrderNameTheirSupplierAndCreateUnknownProducts) {
    // Without the right to edit suppliers an unknown supplier cannot be created.
    logInWith({"ReceiveInventory"});
    {
        // The inner block ends this dialog before the next login, so the second dialog is created
        // under the new rights.
        App_ReceivedInventoryDialog dialog;
        run(dialog, [&] {
            driver.click(&dialog.noPurchaseOrderButton());
            answerForm({L"Nobody", L"INV-9", L""});
            EXPECT_EQ(
                clickNotingBox(dialog.receiveOtherButton()),
                "You must add or select an existing supplier in order to receive shipments that are not "
                "associated with a purchase order");
        });
        // Acme from the fixture is still the sole supplier.
        EXPECT_EQ(countRows("Supplier"), 1);
    }
    logInWith({"ReceiveInventory", "EditSuppliers"});
    App_ReceivedInventoryDialog dialog;
    run(dialog, [&] {
        driver.click(&dialog.noPurchaseOrderButton());
        answerForm({L"Nobody", L"INV-9", L"today"});
        // Three windows follow one click: the shipment form, the supplier editor because the name
        // is unknown, then the item form. The answers are queued in that order.
        driver.whenIdle([this] {
            auto* editor = dynamic_cast<SupplierDialog*>(driver.activeWindow());
            ASSERT_NE(editor, nullptr);
            editor->nameField().setText(L"Nobody");
            driver.click(&editor->saveAndCloseButton());
        });
        // SKU A1 exists, so its product is used and the typed name is dropped: the row reads
        // "Widget", not "Typed Name". No category is asked for either.
        answerForm({L"A1", L"Typed Name", L"2.5", L"3"});
        driver.click(&dialog.receiveOtherButton());
        EXPECT_EQ(narrow(dialog.supplierField().getText()), "Nobody");
        // The date field shows the text as typed, even when it is a word.
        EXPECT_EQ(narrow(dialog.invoiceField().getText()) + "|" + narrow(dialog.dateField().getText()),
                  "INV-9|today");
        ASSERT_EQ(dialog.grid().sourceGetRowCount(), 1);
        EXPECT_EQ(cell(dialog, 0, L"Description"), "Widget");
        EXPECT_EQ(cell(dialog, 0, L"ReceivedQuantity"), "2.5");

        // The second receipt asks only for the item. An unknown SKU needs a category.
        const struct {
            std::vector<std::wstring> item;
            std::string category; // "" cancels the picker
            std::string box;
        } receipts[] = {
            {{L"", L"Thing", L"1", L"1"},
             "-",
             "You must enter the product sku, product name, and the received quantity"},
            {{L"N1", L"Thing", L"0.5", L"1"},
             "-",
             "You must enter the product sku, product name, and the received quantity"},
            {{L"N1", L"Thing", L"1", L"6"}, "", "Nothing added"},
            {{L"N1", L"Thing", L"1", L"6"}, "Tools", ""},
        };
        for (const auto& r : receipts) {
            answerForm(r.item);
            // "-" marks input that is refused before the category picker would open. A choice
            // queued for it would be left over for a later window.
            if (r.category != "-")
                chooseInNextPicker(L"Name", r.category);
            EXPECT_EQ(clickNotingBox(dialog.receiveOtherButton(), !r.box.empty()), r.box);
        }
        // One row from A1 and one from the last receipt; the three refused ones added none.
        EXPECT_EQ(dialog.grid().sourceGetRowCount(), 2);
    });
    // The supplier was created through the editor, so its key is not known beforehand and has to
    // be read back.
    const std::string supplier = queryValue("SELECT marluid FROM Supplier WHERE Name='Nobody'");
    EXPECT_EQ(
        query(
            "SELECT Sku, Name, CategoryID, ProductCost, Price, CurrentInventory FROM Product WHERE Sku='N1'"),
        (Rows{{"N1", "Thing", "k1", "6", "0", "1"}}));
    // The supplier comparison yields 1 when the receipt carries the new supplier's key. The order
    // column is empty because these receipts belong to no order.
    EXPECT_EQ(query("SELECT p.Sku, r.PurchaseOrderID, r.SupplierID='" + supplier +
                    "', r.SupplierInvoiceNo, r.Quantity FROM ProductInventory r JOIN Product p ON "
                    "p.marluid=r.ProductID "
                    "ORDER BY r.NativeID"),
              (Rows{{"A1", "", "1", "INV-9", "2.5"}, {"N1", "", "1", "INV-9", "1"}}));
}

TEST_F(ReceivingTest, AUnitProductIsReceivedByTheSerialNumberOfEachUnitOrNotAtAll) {
    execute(
        "INSERT INTO Product (marluid, Name, Sku, CategoryID, CurrentInventory, IsSerialized, isactive, "
        "locationid) VALUES ('ring', 'Diamond Ring', 'DR', 'k1', 0, 'Y', 'Y', '1'), ('phone', 'Phone X1', "
        "'X1', 'k1', 0, 'Y', 'Y', '1')");
    // DR-1 is in stock before anything is received, although the ring's CurrentInventory is 0. It
    // is the number the "already on file" case runs into, and it stays in the list of units in
    // stock throughout.
    execute(
        "INSERT INTO ProductPart (marluid, ProductID, SerialNumber, IsInStock, isactive, locationid) VALUES "
        "('u1', 'ring', 'DR-1', 'Y', 'Y', '1')");
    execute(
        "INSERT INTO PurchaseOrderDetail (marluid, OrderID, Sku, Name, OrderQuantity, ReceivedQuantity, "
        "UnitCost, isactive, locationid) VALUES ('l3', 'po1', 'DR', 'Diamond Ring', 3, 0, 900, 'Y', '1')");
    // With no receipts group_concat yields NULL, which the rows show as "<null>". The untouched
    // state is therefore "<null>", "DR-1", "0".
    const auto stored = [&] {
        return query(
            "SELECT (SELECT group_concat(ProductID || ':' || SerialNumber || ':' || Quantity, ',') FROM "
            "(SELECT * FROM ProductInventory ORDER BY SerialNumber)), (SELECT group_concat(SerialNumber, "
            "',') FROM (SELECT * FROM ProductPart WHERE IsInStock='Y' ORDER BY SerialNumber)), "
            "(SELECT ReceivedQuantity FROM PurchaseOrderDetail WHERE marluid='l3')");
    };
    App_ReceivedInventoryDialog dialog;
    run(dialog, [&] {
        answerForm({L"77"});
        driver.click(&dialog.purchaseOrderButton());
        const int64_t ring = rowOf(dialog, "l3");
        // rowOf gives -1 for a line that was not loaded, which must not be used as a row.
        ASSERT_GE(ring, 0);
        // Queued once, outside the loop: the shipment form comes with the first receive click,
        // even though that receipt is refused.
        answerForm({L"INV-1", L""});

        // Whatever is wrong with the serial numbers, nothing is stored.
        const struct {
            std::wstring quantity;
            // The list ends where the dialog stops asking. For 2.5 no serial number is asked for,
            // and for 3 the second entry already ends it: " dr-2 " is trimmed and equals DR-2
            // regardless of case.
            std::vector<const wchar_t*> serials; // nullptr cancels
            std::string box;
        } refused[] = {
            {L"2.5",
             {},
             "The received quantity of Diamond Ring must be a whole number: it is kept by unit, one "
             "serial number each"},
            {L"3", {L"DR-2", L" dr-2 "}, "The serial number dr-2 was entered twice"},
            {L"2", {L"DR-2", L"DR-1"}, "The serial number DR-1 is already on file"},
            {L"2", {L"DR-2", L" "}, "You must enter the serial number of each unit received"},
            {L"2", {L"DR-2", nullptr}, "Nothing added"},
        };
        for (const auto& r : refused) {
            SCOPED_TRACE(r.box);
            dialog.grid().setSelectedRow(ring);
            answerForm({r.quantity, L"900"});
            for (const wchar_t* serial : r.serials)
                answerSerial(serial);
            EXPECT_EQ(clickNotingBox(dialog.receiveLineButton()), r.box);
            EXPECT_EQ(stored(), (Rows{{"<null>", "DR-1", "0"}}));
        }
        // A unit that cannot be stored takes the other units and the line's quantity with it.
        execute(
            "CREATE TRIGGER refuse BEFORE INSERT ON ProductPart WHEN NEW.SerialNumber='DR-3' BEGIN SELECT "
            "RAISE(ABORT, 'no'); END");
        dialog.grid().setSelectedRow(ring);
        answerForm({L"2", L"900"});
        answerSerial(L"DR-2");
        answerSerial(L"DR-3");
        EXPECT_EQ(clickNotingBox(dialog.receiveLineButton()),
                  "Error encountered when saving the entered quantity");
        EXPECT_EQ(stored(), (Rows{{"<null>", "DR-1", "0"}}));
        execute("DROP TRIGGER refuse");

        // The same input as in the failed attempt now succeeds. Had DR-2 stayed behind from that
        // attempt, it would be refused as already on file.
        dialog.grid().setSelectedRow(ring);
        answerForm({L"2", L"900"});
        answerSerial(L"DR-2");
        answerSerial(L"DR-3");
        EXPECT_EQ(clickNotingBox(dialog.receiveLineButton(), false), "");
        EXPECT_EQ(cell(dialog, ring, L"ReceivedQuantity"), "2");
        // Two units make two receipts of quantity 1, one per serial number, while the order line
        // takes the sum, 2.
        EXPECT_EQ(stored(), (Rows{{"ring:DR-2:1,ring:DR-3:1", "DR-1,DR-2,DR-3", "2"}}));
        EXPECT_EQ(checkedStock("ring"), "2.00|3.00");

        // Without the order, a serial number of another product is refused as well.
        answerForm({L"X1", L"Phone X1", L"1", L"300"});
        // DR-3 was just received as a ring, so serial numbers are compared across products and not
        // merely within one.
        answerSerial(L"DR-3");
        EXPECT_EQ(clickNotingBox(dialog.receiveOtherButton()), "The serial number DR-3 is already on file");
        answerForm({L"X1", L"Phone X1", L"1", L"300"});
        answerSerial(L"356938035643809");
        EXPECT_EQ(clickNotingBox(dialog.receiveOtherButton(), false), "");
    });
    // The phone's receipt carries INV-1, the invoice given for the order at the start, since the
    // same dialog does not ask for the shipment again.
    EXPECT_EQ(
        query(
            "SELECT SerialNumber, Quantity, SupplierInvoiceNo FROM ProductInventory WHERE ProductID='phone'"),
        (Rows{{"356938035643809", "1", "INV-1"}}));
    EXPECT_EQ(checkedStock("phone"), "1.00|1.00");
    // The refused DR-3 and the phone's receipt have left the ring's figures as they were.
    EXPECT_EQ(checkedStock("ring"), "2.00|3.00");
}

} // namespace
