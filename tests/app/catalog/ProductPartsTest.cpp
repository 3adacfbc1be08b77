// The serial-numbered units of a product over a real database: a rename carries the number into
// the unit's lines, returns, fulfilments and consignment in one transaction and nowhere else; a
// deletion keeps the sales history; any refused statement leaves everything as it was.
#include "CatalogTestFixture.h"
#include "ProductPartsDialog.h"
#include "marlTextDialogs.h"

#include <gtest/gtest.h>

namespace {

using platform::MessageBoxAnswer;
using Rows = std::vector<std::vector<std::string>>;

// SN1 is planted under both products and in every table that can hold a serial number, so a
// statement that forgets to filter by product shows up as a changed row of p2. Tests queue their
// answers on the driver before clicking, because the dialogs are modal.
class ProductPartsTest : public CatalogTest {
protected:
    void SetUp() override {
        CatalogTest::SetUp();
        execute("INSERT INTO Product (marluid, NativeID, Name, Sku, CategoryID, IsSerialized, isactive, "
                "locationid) "
                "VALUES ('p1', '1', 'Phone', 'PH', 'c', 'Y', 'Y', '1'), ('p2', '2', 'Other', 'OT', 'c', 'Y', "
                "'Y', "
                "'1')");
        // The rising updatedatetime values fix the list order: u2 comes before u1. The doubled
        // quotes store the serial x' OR '1'='1, which would match every row if pasted unescaped
        // into a WHERE clause. u4 is inactive and so stays out of the list.
        execute(
            "INSERT INTO ProductPart (marluid, NativeID, ProductID, SerialNumber, IsInStock, IsConsignment, "
            "isactive, locationid, updatedatetime) VALUES "
            "('u1', '1', 'p1', 'SN1', 'N', 'Y', 'Y', '1', '20260101000000'),"
            "('u2', '2', 'p1', 'x'' OR ''1''=''1', 'Y', 'N', 'Y', '1', '20260102000000'),"
            "('u3', '3', 'p2', 'SN9', 'Y', 'N', 'Y', '1', '20260103000000'),"
            "('u4', '4', 'p1', 'GONE', 'Y', 'N', 'N', '1', '20260104000000')");
        // The order status decides what a deletion may take: d1 on the settled order is sales
        // history, d3 on the voided one is not.
        execute("INSERT INTO OrderHeader (marluid, NativeID, OrderStatus, locationid) VALUES "
                "('o1', '1', 'Settled', '1'), ('o2', '2', 'Voided', '1')");
        // The unit sold on a settled order, and another product's line with the same number.
        execute(
            "INSERT INTO OrderDetail (marluid, OrderID, ProductID, SerialNumber, locationid) VALUES "
            "('d1', 'o1', 'p1', 'SN1', '1'), ('d2', 'o1', 'p2', 'SN1', '1'), ('d3', 'o2', 'p1', 'SN1', '1')");
        execute("INSERT INTO Returns (marluid, ProductID, SerialNumber, locationid) VALUES "
                "('r1', 'p1', 'SN1', '1'), ('r2', 'p2', 'SN1', '1')");
        execute("INSERT INTO OrderFullfilment (marluid, ProductID, SerialNumber, locationid) VALUES "
                "('f1', 'p1', 'SN1', '1')");
        execute("INSERT INTO Consignment (marluid, ProductID, SerialNumber, OwnerName, locationid) VALUES "
                "('c1', 'p1', 'SN1', 'Ann', '1')");
    }
    // Every serial number the unit tables hold, by row key.
    Rows unitNumbers() const {
        // The extra 'd' turns the key d1 into "dd1". Units carry their active flag behind the
        // number, so u1 reads "SN1Y" and the inactive u4 "GONEN". Sorting by key makes two
        // snapshots comparable with a plain equality.
        return query(
            "SELECT 'd' || marluid, SerialNumber FROM OrderDetail UNION ALL SELECT marluid, SerialNumber "
            "FROM Returns UNION ALL SELECT marluid, SerialNumber FROM OrderFullfilment UNION ALL SELECT "
            "marluid, SerialNumber FROM Consignment UNION ALL SELECT marluid, SerialNumber || isactive "
            "FROM ProductPart ORDER BY 1");
    }
    std::vector<std::string> listed(ProductPartsDialog& dialog) {
        std::vector<std::string> rows;
        for (int64_t row = 0; row < dialog.partsGrid.sourceGetRowCount(); ++row) {
            marlString serial, stock, consigned;
            dialog.partsGrid.getValueByColumnName(row, L"SerialNumber", serial);
            dialog.partsGrid.getValueByColumnName(row, L"IsInStock", stock);
            dialog.partsGrid.getValueByColumnName(row, L"IsConsignment", consigned);
            rows.push_back(narrow(serial) + "|" + narrow(stock) + "|" + narrow(consigned));
        }
        return rows;
    }
    void answerNextString(const std::wstring& text) {
        // Runs when the text prompt is up, so it must be queued before the click that opens the
        // prompt.
        driver.whenIdle([this, text] {
            auto* ask = dynamic_cast<marlGetStringDialog*>(driver.activeWindow());
            ASSERT_NE(ask, nullptr);
            ask->field.setText(marlString(text.c_str()));
            driver.click(&ask->getOkButton());
        });
    }
    // If no row has the serial, the selection stays where it was and the next click acts on that
    // row.
    void selectSerial(ProductPartsDialog& dialog, const std::string& serial) {
        for (int64_t row = 0; row < dialog.partsGrid.sourceGetRowCount(); ++row) {
            marlString value;
            dialog.partsGrid.getValueByColumnName(row, L"SerialNumber", value);
            if (narrow(value) == serial)
                dialog.partsGrid.setSelectedRow(row);
        }
    }
};

TEST_F(ProductPartsTest, ARenameCarriesTheNumberIntoTheUnitsRowsOnly) {
    const Rows before = unitNumbers();
    ProductPartsDialog dialog(L"p1");
    run(dialog, [&] {
        // Newest first, the last row selected.
        EXPECT_EQ(listed(dialog), (std::vector<std::string>{"x' OR '1'='1|Y|N", "SN1|N|Y"}));
        // Row 1 is SN1, so the first edit needs no selectSerial.
        EXPECT_EQ(dialog.partsGrid.getSelectedRow(), 1);
        answerNextString(L"NEW");
        driver.answerNextMessageBox(MessageBoxAnswer::Yes);
        driver.click(&dialog.editPartButton);
        EXPECT_EQ(listed(dialog)[1], "NEW|N|Y");
        // A number that reads as SQL renames only its own unit.
        selectSerial(dialog, "x' OR '1'='1");
        answerNextString(L"SAFE");
        driver.answerNextMessageBox(MessageBoxAnswer::Yes);
        driver.click(&dialog.editPartButton);
    });
    // dd2 and r2 hold the same number for the other product and keep it, while dd3 is renamed
    // although its order is voided. The second rename touches u2 alone, as that unit has no lines
    // elsewhere.
    EXPECT_EQ(unitNumbers(), (Rows{{"c1", "NEW"},
                                   {"dd1", "NEW"},
                                   {"dd2", "SN1"},
                                   {"dd3", "NEW"},
                                   {"f1", "NEW"},
                                   {"r1", "NEW"},
                                   {"r2", "SN1"},
                                   {"u1", "NEWY"},
                                   {"u2", "SAFEY"},
                                   {"u3", "SN9Y"},
                                   {"u4", "GONEN"}}));
    EXPECT_NE(before, unitNumbers());
}

TEST_F(ProductPartsTest, ARefusedStatementRollsTheWholeRenameBack) {
    const Rows before = unitNumbers();
    // Each table refuses in its own round, so the failure strikes at a different write of the
    // rename each time, and the rows must come out the same wherever it strikes.
    for (const char* table : {"ProductPart", "OrderDetail", "Returns", "OrderFullfilment", "Consignment"}) {
        SCOPED_TRACE(table);
        // RAISE(ABORT) undoes only the failing statement and leaves the transaction's earlier ones
        // in place. The old numbers therefore come back only if the rename itself is rolled back.
        // Its message is what the error box is searched for.
        execute(std::string("CREATE TRIGGER refuse BEFORE UPDATE ON ") + table +
                " BEGIN SELECT RAISE(ABORT, 'refused'); END");
        ProductPartsDialog dialog(L"p1");
        run(dialog, [&] {
            answerNextString(L"NEW");
            driver.answerNextMessageBox(MessageBoxAnswer::Yes);
            driver.answerNextMessageBox(MessageBoxAnswer::Ok);
            driver.click(&dialog.editPartButton);
            ASSERT_NE(driver.lastPrompt(), nullptr);
            EXPECT_NE(narrow(marlString(driver.lastPrompt()->text.c_str())).find("refused"),
                      std::string::npos);
            // The grid must not run ahead of the database: after the rollback it still shows the
            // old number.
            EXPECT_EQ(listed(dialog)[1], "SN1|N|Y");
        });
        EXPECT_EQ(unitNumbers(), before);
        // The next round creates a trigger of the same name, and only one table at a time may
        // refuse.
        execute("DROP TRIGGER refuse");
    }
}

TEST_F(ProductPartsTest, DeletingKeepsSalesAndReturnsAndTakesOnlyFulfilmentsAndVoidedLines) {
    const Rows before = unitNumbers();
    ProductPartsDialog dialog(L"p1");
    run(dialog, [&] {
        // Sold and returned: refused, the row stays.
        selectSerial(dialog, "SN1");
        // Two questions are confirmed before the refusal appears, hence two Yes and one Ok.
        driver.answerNextMessageBox(MessageBoxAnswer::Yes);
        driver.answerNextMessageBox(MessageBoxAnswer::Yes);
        driver.answerNextMessageBox(MessageBoxAnswer::Ok);
        driver.click(&dialog.deletePartButton);
        ASSERT_NE(driver.lastPrompt(), nullptr);
        EXPECT_EQ(narrow(marlString(driver.lastPrompt()->text.c_str())),
                  "Sales and returns recorded for this part cannot be deleted");
        EXPECT_EQ(listed(dialog).size(), 2u);
        // No to the second question writes nothing.
        driver.answerNextMessageBox(MessageBoxAnswer::No);
        driver.answerNextMessageBox(MessageBoxAnswer::No);
        driver.click(&dialog.deletePartButton);
        EXPECT_EQ(listed(dialog).size(), 2u);
    });
    EXPECT_EQ(unitNumbers(), before);

    // Once its settled sale and return are gone, the unit goes with its fulfilment and voided line.
    execute("DELETE FROM OrderDetail WHERE marluid='d1'");
    // What is left under SN1 for p1 is the voided line d3, the fulfilment f1 and the consignment
    // c1; d2 and r2 belong to p2.
    execute("DELETE FROM Returns WHERE marluid='r1'");
    execute(
        "CREATE TRIGGER refuse BEFORE DELETE ON OrderFullfilment BEGIN SELECT RAISE(ABORT, 'refused'); END");
    // The refused pass must come first: it has to leave everything in place for the second pass to
    // delete. The trigger is dropped at the end of the first pass, and IF EXISTS covers the
    // second, when it is already gone.
    for (bool refused : {true, false}) {
        SCOPED_TRACE(refused);
        ProductPartsDialog again(L"p1");
        run(again, [&] {
            selectSerial(again, "SN1");
            driver.answerNextMessageBox(MessageBoxAnswer::Yes);
            driver.answerNextMessageBox(MessageBoxAnswer::Yes);
            if (refused)
                driver.answerNextMessageBox(MessageBoxAnswer::Ok);
            driver.click(&again.deletePartButton);
            EXPECT_EQ(listed(again).size(), refused ? 2u : 1u);
        });
        // A deleted unit keeps its row and is only marked inactive, whereas its fulfilment and
        // voided line are really removed.
        EXPECT_EQ(queryValue("SELECT isactive FROM ProductPart WHERE marluid='u1'"), refused ? "Y" : "N");
        EXPECT_EQ(queryValue("SELECT COUNT(*) FROM OrderFullfilment"), refused ? "1" : "0");
        EXPECT_EQ(queryValue("SELECT group_concat(marluid) FROM OrderDetail"), refused ? "d2,d3" : "d2");
        execute("DROP TRIGGER IF EXISTS refuse");
    }
    // The one return left is r2, the other product's.
    EXPECT_EQ(queryValue("SELECT COUNT(*) FROM Returns"), "1");
}

TEST_F(ProductPartsTest, AddingRefusesDuplicatesAndListsTheNewUnit) {
    ProductPartsDialog dialog(L"p1");
    run(dialog, [&] {
        // An empty box means no message, and "*" means that a message must appear but its text is
        // not compared. The row counts carry over from case to case. "sn1" is refused against the
        // stored SN1, so the duplicate check ignores case.
        const struct {
            std::wstring serial;
            std::string box;
            size_t rows;
        } cases[] = {
            {L"", "", 2},
            {L"sn1", "The serial number you have entered already exists for this product", 2},
            {L"SN9", "*", 2}, // another product's unit: the part's own refusal
            {L"SN5", "", 3},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(narrow(marlString(c.serial.c_str())));
            answerNextString(c.serial);
            // Counting the prompts around the click also catches a box that nobody expected. The
            // text prompt for the serial is not among those counted.
            const size_t before = driver.shownPrompts().size();
            if (!c.box.empty())
                driver.answerNextMessageBox(MessageBoxAnswer::Ok);
            driver.click(&dialog.addPartButton);
            EXPECT_EQ(driver.shownPrompts().size(), before + (c.box.empty() ? 0 : 1));
            if (!c.box.empty() && c.box != "*") {
                EXPECT_EQ(narrow(marlString(driver.lastPrompt()->text.c_str())), c.box);
            }
            EXPECT_EQ(listed(dialog).size(), c.rows);
        }
        // The new unit is appended at the end and selected, although a freshly loaded list puts
        // the newest first.
        EXPECT_EQ(listed(dialog).back(), "SN5|Y|N"); // shown as stored
        EXPECT_EQ(dialog.partsGrid.getSelectedRow(), 2);
    });
    // The stored flags, in stock and not on consignment, match the row shown in the grid.
    EXPECT_EQ(queryValue("SELECT IsInStock || IsConsignment FROM ProductPart WHERE SerialNumber='SN5'"),
              "YN");
}

} // namespace
