// Received-stock lines of a product over a real database: adding and changing move the stored
// stock by the exact quantity, deleting takes the line's quantity back, the entry refuses what is
// not a receipt, the right to receive stock guards every write, and the editor's save never writes
// the count back.
#include "App_Software.h"
#include "CatalogTestFixture.h"
#include "ProductDialog.h"
#include "ProductInventoryDialog.h"
#include "ProductInventoryRecord.h"
#include "UserRights.h"

#include <gtest/gtest.h>

namespace {

using platform::MessageBoxAnswer;
using Rows = std::vector<std::vector<std::string>>;

// Dialogs here run modally, so a test queues what will happen in the next window on the driver
// first and only then clicks the button that opens it. Results are read twice: from the grid
// through listed() and from the database through stock() or query().
class ProductInventoryTest : public CatalogTest {
protected:
    void SetUp() override {
        CatalogTest::SetUp();
        execute("INSERT INTO Category (marluid, Name, CategoryType, isactive, locationid) VALUES ('cat1', "
                "'Shoes', "
                "'STOCK', 'Y', '1')");
        // The product starts with a count of 0, so a stock figure checked later is just the sum of
        // what the test's lines moved. IsSerialized is not set here; the test about units sets it
        // itself.
        execute(
            "INSERT INTO Product (marluid, NativeID, Name, Sku, CategoryID, Price, ProductCost, "
            "IsServiceProduct, IsRentalProduct, CurrentInventory, isactive, locationid) VALUES ('p1', '1', "
            "'Boot', 'B1', 'cat1', 5, 1, 'N', 'N', 0, 'Y', '1')");
        execute("INSERT INTO Supplier (marluid, NativeID, Name, isactive, locationid, updatedatetime) VALUES "
                "('s1', '1', 'Acme', 'Y', '1', '20260101'), ('s2', '2', 'Bolt', 'Y', '1', '20260102')");
        logInWith({"ReceiveInventory"});
    }
    // The next entry dialog gets the supplier and texts and is confirmed; its refusals are answered.
    void enterLine(const std::string& supplier, const std::wstring& quantity, const std::wstring& cost,
                   int refusals = 0) {
        // Nothing is typed yet when enterLine returns: the entry dialog opens only when the caller
        // clicks Add or Edit, so the call must come before that click. The texts are captured by
        // value because the lambda outlives the arguments.
        driver.whenIdle([this, supplier, quantity, cost, refusals] {
            auto* entry = dynamic_cast<ProductInventoryItemDialog*>(driver.activeWindow());
            // A failed ASSERT leaves only this lambda, not the test that queued it.
            ASSERT_NE(entry, nullptr);
            entry->supplierCombo.selectItemByKey(marlString::fromUtf8(supplier));
            entry->quantityField.setText(marlString(quantity.c_str()));
            entry->costField.setText(marlString(cost.c_str()));
            // The refusal box opens inside the click on OK, so its answer has to be waiting
            // beforehand.
            for (int i = 0; i < refusals; ++i)
                driver.answerNextMessageBox(MessageBoxAnswer::Ok);
            driver.click(&entry->okButton);
            // A refused entry stays open. Cancelling it ends its modal loop, so the caller's click
            // on Add or Edit can return.
            if (!entry->isClosed())
                driver.click(&entry->cancelButton);
        });
    }
    std::string stock() const {
        return queryValue("SELECT CurrentInventory FROM Product WHERE marluid='p1'");
    }
    // Writes each grid row as supplier|quantity|cost; so a line with no cost reads "s1|2.5|;".
    // Cost is the only one of the three column names starting with C, which is how the end of a
    // row is recognised.
    std::string listed(ProductInventoryDialog& dialog) {
        std::string rows;
        for (int64_t row = 0; row < dialog.inventoryGrid.sourceGetRowCount(); ++row)
            for (const wchar_t* column : {L"SupplierID", L"Quantity", L"Cost"}) {
                marlString value;
                dialog.inventoryGrid.getValueByColumnName(row, column, value);
                rows += narrow(value) + (column[0] == L'C' ? ";" : "|");
            }
        return rows;
    }
};

TEST_F(ProductInventoryTest, LinesMoveTheStoredStockByTheirExactQuantity) {
    ProductInventoryDialog dialog(L"p1");
    run(dialog, [&] {
        // The rows build on each other, so their order matters: three refusals leave 0, then 2.5
        // and 5 give 2.5 and 7.5. An empty box means that the entry is accepted.
        const struct {
            std::string supplier;
            std::wstring quantity, cost;
            std::string box, stock, list;
        } adds[] = {
            {"", L"5", L"1", "Please enter a supplier", "0", ""},
            {"s1", L"0.5", L"1", "Please enter a quantity", "0", ""},
            {"s1", L"-3", L"1", "Please enter a quantity", "0", ""},
            {"s1", L"2.5", L"", "", "2.5", "s1|2.5|;"},
            {"s2", L"5", L"1.25", "", "7.5", "s1|2.5|;s2|5|1.25;"},
        };
        for (const auto& a : adds) {
            SCOPED_TRACE(narrow(marlString(a.quantity.c_str())));
            enterLine(a.supplier, a.quantity, a.cost, a.box.empty() ? 0 : 1);
            driver.click(&dialog.addItemButton);
            if (!a.box.empty()) {
                EXPECT_EQ(narrow(marlString(driver.lastPrompt()->text.c_str())), a.box);
            }
            EXPECT_EQ(stock(), a.stock);
            EXPECT_EQ(listed(dialog), a.list);
        }
        // The last line is selected: 5 becomes 3.
        enterLine("s2", L"3", L"1.25");
        driver.click(&dialog.editItemButton);
        // 7.5 - 5 + 3 = 5.5: an edit moves the stock by the difference. Adding the new quantity in
        // full would give 10.5.
        EXPECT_EQ(stock(), "5.5");
        driver.answerNextMessageBox(MessageBoxAnswer::Yes);
        driver.click(&dialog.deleteItemButton);
        EXPECT_EQ(listed(dialog), "s1|2.5|;");
        // 5.5 - 3 = 2.5: the deletion takes back the quantity as edited, not the 5 first entered.
        EXPECT_EQ(stock(), "2.5");
    });
    // The cost left blank is stored as 0, although the open list showed it empty.
    EXPECT_EQ(query("SELECT SupplierID, Quantity, Cost FROM ProductInventory"), (Rows{{"s1", "2.5", "0"}}));
    // Reopened, the list shows the quantities as stored and two-decimal costs.
    ProductInventoryDialog again(L"p1");
    run(again, [&] { EXPECT_EQ(listed(again), "s1|2.5|0.00;"); });
}

TEST_F(ProductInventoryTest, AUnitProductsLinesKeepTheirUnits) {
    execute("UPDATE Product SET IsSerialized='Y' WHERE marluid='p1'");
    // Saving through the record also creates the ProductPart row for B-1, which the following
    // UPDATE marks as sold.
    ProductInventoryRecord received;
    received.ProductID = L"p1";
    received.SupplierID = L"s1";
    received.Quantity = 1;
    received.SerialNumber = L"B-1";
    marlString error;
    ASSERT_EQ(received.save(error), 1) << narrow(error);
    execute("UPDATE ProductPart SET IsInStock='N'"); // sold since
    // Puts receipts and units side by side: "B-1:1" is serial and quantity, "B-1:NY" is serial,
    // not in stock, still active. Comparing both after a refusal shows that neither table was
    // touched.
    const auto state = [&] {
        return query("SELECT (SELECT group_concat(SerialNumber || ':' || Quantity) FROM ProductInventory), "
                     "(SELECT group_concat(SerialNumber || ':' || IsInStock || isactive) FROM ProductPart)");
    };
    ProductInventoryDialog dialog(L"p1");
    run(dialog, [&] {
        enterLine("s1", L"3", L"1");
        driver.answerNextMessageBox(MessageBoxAnswer::Ok);
        driver.click(&dialog.addItemButton);
        EXPECT_EQ(narrow(marlString(driver.lastPrompt()->text)),
                  "Error adding item: The serial number of each unit received must be entered");
        EXPECT_EQ(state(), (Rows{{"B-1:1", "B-1:NY"}}));
        enterLine("s1", L"2", L"1");
        driver.answerNextMessageBox(MessageBoxAnswer::Ok);
        driver.click(&dialog.editItemButton);
        EXPECT_EQ(
            narrow(marlString(driver.lastPrompt()->text)),
            "Error updating selected item: The quantity received of a product kept by unit is its count "
            "of serial numbers: delete the receipt of a unit that was not received");
        // Deleting shows two boxes, the confirmation and then the refusal, and the answers are
        // queued in that order.
        driver.answerNextMessageBox(MessageBoxAnswer::Yes);
        driver.answerNextMessageBox(MessageBoxAnswer::Ok);
        driver.click(&dialog.deleteItemButton);
        EXPECT_EQ(narrow(marlString(driver.lastPrompt()->text)),
                  "The unit B-1 is no longer in stock, so its receipt cannot be deleted");
        EXPECT_EQ(state(), (Rows{{"B-1:1", "B-1:NY"}}));
    });
    EXPECT_EQ(checkedStock("p1"), "1.00|0.00");
}

TEST_F(ProductInventoryTest, WritingLinesTakesTheRightToReceiveStock) {
    // Inserted by plain SQL, the line does not move CurrentInventory, which is why the stock
    // expected at the end is 0 and not 4.
    execute(
        "INSERT INTO ProductInventory (marluid, NativeID, ProductID, SupplierID, Quantity, Cost, isactive, "
        "locationid) VALUES ('l1', '1', 'p1', 's1', 4, 1, 'Y', '1')");
    // Replaces the login from SetUp, which held the right to receive stock.
    logInWith({});
    ProductInventoryDialog dialog(L"p1");
    run(dialog, [&] {
        for (marlButton* button : {&dialog.addItemButton, &dialog.editItemButton, &dialog.deleteItemButton}) {
            EXPECT_EQ(clickExpectingBox(*button).first, narrow(marlString(kUnauthorizedText)));
        }
    });
    EXPECT_EQ(query("SELECT Quantity FROM ProductInventory"), (Rows{{"4"}}));
    EXPECT_EQ(stock(), "0");
}

TEST_F(ProductInventoryTest, TheEditorsSaveAfterReceivingKeepsTheReceivedCount) {
    ProductDialog editor(0);
    run(editor, [&] {
        chooseInNextPicker(L"Name", "Boot");
        driver.click(&editor.button(ProductDialog::kEditProduct));
        ASSERT_TRUE(editor.isShown(editor.button(ProductDialog::kProductInventory)));
        // Two dialogs are nested here: this action runs once the inventory list is up and queues
        // the entry for the dialog that Add opens. Closing the list at the end lets the outer
        // click return.
        driver.whenIdle([&] {
            auto* inventory = dynamic_cast<ProductInventoryDialog*>(driver.activeWindow());
            ASSERT_NE(inventory, nullptr);
            enterLine("s1", L"5", L"1");
            driver.click(&inventory->addItemButton);
            driver.click(&inventory->closeButton);
        });
        driver.click(&editor.button(ProductDialog::kProductInventory));
        EXPECT_EQ(stock(), "5");
        // The form still shows what it loaded; the save leaves the stored count.
        EXPECT_EQ(narrow(editor.field(ProductDialog::kCurrent).getText()), "0");
        editor.field(ProductDialog::kPrice).setText(L"6");
        driver.click(&editor.button(ProductDialog::kSaveAndClose));
    });
    // The new price proves that the save did write the row. Had it written the form's own count
    // too, the result would be 6 and 0.
    EXPECT_EQ(query("SELECT Price, CurrentInventory FROM Product"), (Rows{{"6", "5"}}));
}

} // namespace
