// The received-inventory history over receipts of two months, two orders and two suppliers: its
// filters and when they apply, and corrections that move the order's lines and the product's stock
// by the exact change from the stored row in one transaction with the receipt; a unit's receipt
// keeps its one unit and goes only with a unit still in stock.
#include "App_ReceivedInventoryHistory.h"
#include "CatalogTestFixture.h"
#include "ProductInventoryRecord.h"
#include "marlDates.h"
#include "marlTextDialogs.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using platform::MessageBoxAnswer;
using Rows = std::vector<std::vector<std::string>>;

// The receipts are chosen so that each filter tells them apart: r1 is from today for order 77 of
// Acme, r2 from the first of this month for Bolt without an order, and r3 from last month for
// order 78 of Acme. Dates are computed from today because the list opens on the current month.
class ReceivedHistoryTest : public CatalogTest {
protected:
    void SetUp() override {
        CatalogTest::SetUp();
        marlString today;
        getTodayDate(today);
        thisMonth = narrow(today);
        // Dates are text as yyyymmdd: the first six characters are year and month, so adding "01"
        // gives the first of the month.
        firstDay = thisMonth.substr(0, 6) + "01";
        int year = std::stoi(thisMonth.substr(0, 4));
        int month = std::stoi(thisMonth.substr(4, 2)) - 1;
        // In January the month before is 0, which becomes December of the year before: 20260110
        // leads to 20251215. The 15th is used since every month has one.
        if (month == 0) {
            month = 12;
            --year;
        }
        char last[32];
        std::snprintf(last, sizeof last, "%04d%02d15", year, month);
        lastMonth = last;
        execute("INSERT INTO Supplier (marluid, Name, isactive, locationid) VALUES ('s1', 'Acme', 'Y', '1'), "
                "('s2', 'Bolt', 'Y', '1')");
        // The stock of 9 is deliberately not the sum of the receipts, 2.5 + 3 + 1 = 6.5. A
        // correction that recounted the receipts instead of moving the stock by the change would
        // give other figures.
        execute("INSERT INTO Product (marluid, Name, Sku, CurrentInventory, isactive, locationid) VALUES "
                "('p1', 'Widget', 'A1', 9, 'Y', '1')");
        execute(
            "INSERT INTO PurchaseOrderHeader (NativeID, marluid, SupplierID, isactive, locationid) VALUES "
            "(77, 'po1', 's1', 'Y', '1'), (78, 'po2', 's1', 'Y', '1')");
        // Both lines are for the same product but in different orders. Corrections of r1 may move
        // l1, while l2 must stay at 1.
        execute("INSERT INTO PurchaseOrderDetail (marluid, OrderID, ProductID, Sku, OrderQuantity, "
                "ReceivedQuantity, "
                "isactive, locationid) VALUES ('l1', 'po1', 'p1', 'A1', 5, 2.5, 'Y', '1'), "
                "('l2', 'po2', 'p1', 'A1', 5, 1, 'Y', '1')");
        execute(
            "INSERT INTO ProductInventory (marluid, ProductID, PurchaseOrderID, SupplierID, Quantity, Cost, "
            "CreatedDate, isactive, locationid) VALUES "
            "('r1', 'p1', 'po1', 's1', 2.5, 4, '" +
            thisMonth + "', 'Y', '1'), ('r2', 'p1', '', 's2', 3, 4, '" + firstDay +
            "', 'Y', '1'), ('r3', 'p1', 'po2', 's1', 1, 4, '" + lastMonth + "', 'Y', '1')");
    }
    std::vector<std::string> listed(App_ReceivedInventoryHistoryDialog& dialog) {
        std::vector<std::string> out;
        marlGrid& grid = dialog.panel().grid();
        for (int64_t row = 0; row < grid.sourceGetRowCount(); ++row) {
            marlString uid;
            grid.getValueByColumnName(row, L"marluid", uid);
            out.push_back(narrow(uid));
        }
        // Sorted, so that the expectations do not depend on the order in which the grid lists its
        // rows.
        std::sort(out.begin(), out.end());
        return out;
    }
    void select(App_ReceivedInventoryHistoryDialog& dialog, const std::string& uid) {
        marlGrid& grid = dialog.panel().grid();
        // If no row has this key the selection stays as it was and nothing is reported, so the
        // receipt must be within the current filter.
        for (int64_t row = 0; row < grid.sourceGetRowCount(); ++row) {
            marlString value;
            grid.getValueByColumnName(row, L"marluid", value);
            if (narrow(value) == uid)
                grid.setSelectedRow(row);
        }
    }
    void answerNumber(const std::wstring& value) {
        // Queue this before clicking Edit. The value is copied into the callback, which runs once
        // the dialog is up.
        driver.whenIdle([this, value] {
            auto* number = dynamic_cast<marlGetNumberDialog*>(driver.activeWindow());
            ASSERT_NE(number, nullptr);
            number->field.setText(marlString(value.c_str()));
            driver.click(&number->getOkButton());
        });
    }
    // A receipt as receiving writes it; its key.
    std::string receive(const wchar_t* productId, double quantity, const wchar_t* serialNumber) {
        // Saving through the record, and not by SQL as the fixture does, also moves the product's
        // stock and creates the unit for a serial number; the second test relies on both.
        ProductInventoryRecord receipt;
        receipt.ProductID = productId;
        receipt.SupplierID = L"s1";
        receipt.Quantity = quantity;
        receipt.SerialNumber = serialNumber;
        marlString error;
        EXPECT_EQ(receipt.save(error), 1) << narrow(error);
        return narrow(receipt.marluid);
    }
    // thisMonth holds today's full date and not just the month.
    std::string thisMonth, firstDay, lastMonth;
};

TEST_F(ReceivedHistoryTest, FiltersApplyOnOpeningADateOrASupplierAndCorrectionsMoveTheLinesExactly) {
    App_ReceivedInventoryHistoryDialog dialog;
    run(dialog, [&] {
        // The list opens on the current month, so r3 is left out.
        EXPECT_EQ(listed(dialog), (std::vector<std::string>{"r1", "r2"}));
        // The order's number, not its key.
        const std::vector<std::string> shown = driver.drawnTexts(&dialog);
        EXPECT_NE(std::find(shown.begin(), shown.end(), "77"), shown.end());
        EXPECT_EQ(std::find(shown.begin(), shown.end(), "po1"), shown.end());
        // A typed number waits for the next refresh, and then replaces the supplier filter.
        dialog.purchaseOrderField().setText(L" 77 ");
        EXPECT_EQ(listed(dialog), (std::vector<std::string>{"r1", "r2"}));
        chooseInNextPicker(L"name", "Bolt");
        driver.click(&dialog.supplierButton());
        // Bolt was chosen, yet r1 is Acme's: once a number is entered it decides alone. The spaces
        // around 77 are ignored.
        EXPECT_EQ(listed(dialog), (std::vector<std::string>{"r1"}));
        dialog.purchaseOrderField().setText(L"x' OR '1'='1");
        chooseInNextPicker(L"name", "Bolt");
        driver.click(&dialog.supplierButton());
        // A number that matches no order gives an empty list. Falling back to the chosen supplier
        // would have shown r2.
        EXPECT_EQ(listed(dialog), (std::vector<std::string>{}));
        dialog.purchaseOrderField().setText(L"");
        chooseInNextPicker(L"name", "Acme");
        driver.click(&dialog.supplierButton());
        // With the number cleared the supplier counts again. r3 is Acme's too, but the month still
        // keeps it out.
        EXPECT_EQ(listed(dialog), (std::vector<std::string>{"r1"}));

        // Reads receipt, order line and stock together, so one comparison shows whether they moved
        // as one. Once r1 is gone its quantity is NULL, which the query helper gives as "<null>".
        const auto state = [&] {
            return query("SELECT (SELECT group_concat(Quantity) FROM ProductInventory WHERE marluid='r1'), "
                         "(SELECT ReceivedQuantity FROM PurchaseOrderDetail WHERE marluid='l1'), "
                         "(SELECT CurrentInventory FROM Product)");
        };
        // A refused write of either table changes neither.
        for (const char* trigger : {"CREATE TRIGGER refuse BEFORE UPDATE ON ProductInventory BEGIN SELECT "
                                    "RAISE(ABORT, 'locked'); END",
                                    "CREATE TRIGGER refuse BEFORE UPDATE ON PurchaseOrderDetail BEGIN SELECT "
                                    "RAISE(ABORT, 'locked'); END"}) {
            // The first trigger blocks the receipt and the second the order line. Whichever write
            // fails, the others must be undone, so all three figures stay as they were.
            execute(trigger);
            select(dialog, "r1");
            answerNumber(L"2");
            driver.answerNextMessageBox(MessageBoxAnswer::Ok);
            driver.click(&dialog.editButton());
            EXPECT_NE(narrow(marlString(driver.lastPrompt()->text)).find("locked"), std::string::npos);
            EXPECT_EQ(state(), (Rows{{"2.5", "2.5", "9"}}));
            // The trigger must go before the next round creates one of the same name, and before
            // the edits below that are meant to succeed.
            execute("DROP TRIGGER refuse");
        }
        // 2.5 edited to 2 is a change of -0.5, of the line and of the stock.
        select(dialog, "r1");
        answerNumber(L"2");
        driver.click(&dialog.editButton());
        EXPECT_EQ(state(), (Rows{{"2", "2", "8.5"}}));
        select(dialog, "r1");
        answerNumber(L"9");
        // From 2 to 9 is a change of +7. The stock goes from 8.5 to 15.5, while the line would
        // reach 9 and stops at the 5 ordered.
        driver.click(&dialog.editButton());
        EXPECT_EQ(state(), (Rows{{"9", "5", "15.5"}})); // the line holds at most what it ordered

        select(dialog, "r1");
        driver.answerNextMessageBox(MessageBoxAnswer::Yes);
        driver.click(&dialog.deleteButton());
        // Deleting takes off the full 9: the stock goes from 15.5 to 6.5, and the line, which
        // would fall from 5 to -4, stops at 0.
        EXPECT_EQ(state(), (Rows{{"<null>", "0", "6.5"}}));
        EXPECT_EQ(listed(dialog), (std::vector<std::string>{}));
    });
    EXPECT_EQ(queryValue("SELECT ReceivedQuantity FROM PurchaseOrderDetail WHERE marluid='l2'"), "1");
}

// Covers a product counted by quantity and one kept by serial number. For the first, a correction
// must start from the stored receipt and not from the listed one; for the second, the receipt and
// its unit stand or fall together.
TEST_F(ReceivedHistoryTest, CorrectionsMoveTheStockFromTheStoredRowAndAUnitGoesOnlyFromStock) {
    execute(
        "INSERT INTO Product (marluid, Name, Sku, CurrentInventory, IsSerialized, isactive, locationid) "
        "VALUES ('p2', 'Bolts', 'B5', 0, 'N', 'Y', '1'), ('ring', 'Diamond Ring', 'DR', 0, 'Y', 'Y', '1')");
    const std::string bolts = receive(L"p2", 5, L"");
    const std::string kept = receive(L"ring", 1, L"DR-1");
    const std::string sold = receive(L"ring", 1, L"DR-2");
    // This flips the unit's flag alone and leaves the product and the receipt untouched, which is
    // why the two figures for the ring differ below: 2.00 and 1.00.
    execute("UPDATE ProductPart SET IsInStock='N' WHERE SerialNumber='DR-2'"); // as its sale left it
    EXPECT_EQ(checkedStock("p2"), "5.00|5.00");
    EXPECT_EQ(checkedStock("ring"), "2.00|1.00");
    const auto units = [&] {
        return query("SELECT SerialNumber, IsInStock, isactive FROM ProductPart ORDER BY SerialNumber");
    };

    App_ReceivedInventoryHistoryDialog dialog;
    run(dialog, [&] {
        // Another station books the receipt 4 after the list was read: 3 takes one off, not two.
        ProductInventoryRecord elsewhere;
        // The dialog still lists 5 while the row now says 4. Entering 3 must take off 4 - 3 = 1
        // and leave 3.00; counting from the listed 5 would take off 2 and leave 2.00.
        ASSERT_EQ(elsewhere.loadByUid(marlString::fromUtf8(bolts)), 1);
        elsewhere.Quantity = 4;
        marlString error;
        ASSERT_EQ(elsewhere.save(error), 1) << narrow(error);
        select(dialog, bolts);
        answerNumber(L"3");
        driver.click(&dialog.editButton());
        EXPECT_EQ(checkedStock("p2"), "3.00|3.00");

        // A unit's receipt is its unit: its quantity stays, and a unit sold since keeps its receipt.
        const struct {
            std::string receipt;
            bool edit;
            std::string box;
        } refused[] = {
            {kept, true,
             "The quantity received of a product kept by unit is its count of serial numbers: delete the "
             "receipt of a unit that was not received"},
            {sold, false, "The unit DR-2 is no longer in stock, so its receipt cannot be deleted"},
        };
        for (const auto& r : refused) {
            select(dialog, r.receipt);
            // An edit is asked for a number and a deletion for a Yes; both then show the refusal,
            // which takes the Ok.
            if (r.edit) {
                answerNumber(L"2");
            } else {
                driver.answerNextMessageBox(MessageBoxAnswer::Yes);
            }
            driver.answerNextMessageBox(MessageBoxAnswer::Ok);
            driver.click(r.edit ? &dialog.editButton() : &dialog.deleteButton());
            ASSERT_NE(driver.lastPrompt(), nullptr);
            EXPECT_EQ(narrow(marlString(driver.lastPrompt()->text)), r.box);
            // A refusal must leave the stock and both units exactly as they were, so the same
            // figures are expected after each case.
            EXPECT_EQ(checkedStock("ring"), "2.00|1.00");
            EXPECT_EQ(units(), (Rows{{"DR-1", "Y", "Y"}, {"DR-2", "N", "Y"}}));
        }
        // The unit in stock leaves with its receipt.
        select(dialog, kept);
        driver.answerNextMessageBox(MessageBoxAnswer::Yes);
        driver.click(&dialog.deleteButton());
        EXPECT_EQ(checkedStock("ring"), "1.00|0.00");
        // DR-1 stays in the table, out of stock and inactive, so its serial number is still on
        // record. DR-2 is not touched.
        EXPECT_EQ(units(), (Rows{{"DR-1", "N", "N"}, {"DR-2", "N", "Y"}}));

        select(dialog, bolts);
        driver.answerNextMessageBox(MessageBoxAnswer::Yes);
        driver.click(&dialog.deleteButton());
        EXPECT_EQ(checkedStock("p2"), "0.00|0.00");
    });
    // The count ignores isactive, so deleted receipts must really be gone from the table. What
    // remains is the receipt of the sold unit DR-2.
    EXPECT_EQ(queryValue("SELECT count(*) FROM ProductInventory WHERE ProductID IN ('p2', 'ring')"), "1");
}

} // namespace
