// Consignment terms of products and units over a real database: a product's terms are its row
// without a serial number, each unit has its own, and the row and the flag that mirrors it are
// written together or not at all.
#include "CatalogTestFixture.h"
#include "ProductConsignmentDialog.h"

#include <gtest/gtest.h>

namespace {

using platform::MessageBoxAnswer;
using Rows = std::vector<std::vector<std::string>>;

// Runs editConsignment on products and on single units and checks the dialog, the return value,
// the flag handed back and the tables. p1 starts with one consigned unit, u1, and one free unit,
// u2; p2 has no units. Since editConsignment opens a modal dialog and returns when it is closed,
// each test first registers a whenIdle callback that fills in the dialog and presses OK. state
// gathers terms and flags into one list, so a single comparison shows whether they still agree.
class ConsignmentTest : public CatalogTest {
protected:
    void SetUp() override {
        CatalogTest::SetUp();
        execute("INSERT INTO Product (marluid, NativeID, Name, Sku, CategoryID, IsConsignment, isactive, "
                "locationid) "
                "VALUES ('p1', '1', 'Ring', 'R', 'c', 'N', 'Y', '1'), ('p2', '2', 'Vase', 'V', 'c', 'N', "
                "'Y', '1')");
        execute(
            "INSERT INTO ProductPart (marluid, NativeID, ProductID, SerialNumber, IsInStock, IsConsignment, "
            "isactive, locationid) VALUES ('u1', '1', 'p1', 'SN1', 'Y', 'Y', 'Y', '1'), "
            "('u2', '2', 'p1', 'SN2', 'Y', 'N', 'Y', '1')");
        execute("INSERT INTO Consignment (marluid, NativeID, ProductID, SerialNumber, OwnerName, "
                "MinimumSellingPrice, isactive, locationid) VALUES ('c1', '1', 'p1', 'SN1', 'Ann', 12.5, "
                "'Y', '1')");
    }
    Rows state() const {
        // The first column names the source, and the order covers the whole union: 'part', then
        // 'product', then 'row'. A missing serial number reads as '', the mark of a product's own
        // terms.
        return query(
            "SELECT 'row', ProductID, COALESCE(SerialNumber, ''), OwnerName, MinimumSellingPrice FROM "
            "Consignment UNION ALL SELECT 'part', marluid, IsConsignment, '', '' FROM ProductPart UNION ALL "
            "SELECT 'product', marluid, IsConsignment, '', '' FROM Product ORDER BY 1, 2, 3");
    }
};

TEST_F(ConsignmentTest, ProductsAndUnitsKeepTheirOwnTermsAndFlags) {
    // The cases build on each other in one database. "whole product" stores Di's terms for p2, and
    // the last case opens on them with "1|Di|0.00".
    const struct {
        const char* what;
        const wchar_t *product, *part;
        std::string shown; // the dialog as it opens: ticked|owner|price
        int tick;
        const wchar_t* owner;
        int returned;
        std::string box;
    } cases[] = {
        // The product's own terms, not its unit's: a product row beside a consigned unit is refused.
        {"product beside a consigned unit", L"p1", L"", "0||0.00", 1, L"Bob", 0,
         "The specified Product is already on consignment"},
        {"second unit", L"p1", L"u2", "0||0.00", 1, L"Cy", 1, ""},
        {"untick a unit", L"p1", L"u1", "1|Ann|12.50", 0, L"", 1, ""},
        {"whole product", L"p2", L"", "0||0.00", 1, L"Di", 1, ""},
        {"ticked without an owner, then cancelled", L"p2", L"", "1|Di|0.00", 1, L"", 0,
         "Please enter the owner name"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const bool refusedInDialog = c.box == "Please enter the owner name";
        driver.whenIdle([&] {
            auto* dialog = dynamic_cast<ProductConsignmentDialog*>(driver.activeWindow());
            // A failed assertion here leaves the callback, not the test.
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(std::to_string(dialog->consignmentCheckBox.isChecked()) + "|" +
                          narrow(dialog->ownerNameField.getText()) + "|" +
                          narrow(dialog->minPriceField.getText()),
                      c.shown);
            dialog->consignmentCheckBox.setChecked(c.tick);
            dialog->ownerNameField.setText(c.owner);
            // The missing owner is reported while the dialog is open, so its answer is queued
            // inside the callback. The dialog then stays open and has to be cancelled for
            // editConsignment to return.
            if (refusedInDialog)
                driver.answerNextMessageBox(MessageBoxAnswer::Ok);
            driver.click(&dialog->okButton);
            if (refusedInDialog) {
                EXPECT_FALSE(dialog->isClosed());
                driver.click(&dialog->cancelButton);
            }
        });
        // This refusal does not come from the dialog's own check of the owner, so its answer is
        // queued before the call.
        if (!c.box.empty() && !refusedInDialog)
            driver.answerNextMessageBox(MessageBoxAnswer::Ok);
        const size_t before = driver.shownPrompts().size();
        // -1 is neither ticked nor unticked, so it shows whether the call touched the flag.
        // Unticking u1 returns 1 and sets 0; the refused product leaves -1.
        int flag = -1;
        EXPECT_EQ(editConsignment(&frame, c.product, c.part, flag), c.returned);
        EXPECT_EQ(driver.shownPrompts().size(), before + (c.box.empty() ? 0 : 1));
        if (!c.box.empty()) {
            EXPECT_EQ(narrow(marlString(driver.lastPrompt()->text.c_str())), c.box);
        }
        EXPECT_EQ(flag, c.returned ? c.tick : -1);
    }
    // Ann's row for SN1 went with the untick of u1, and Bob's refused terms left no trace.
    EXPECT_EQ(state(), (Rows{{"part", "u1", "N", "", ""},
                             {"part", "u2", "Y", "", ""},
                             {"product", "p1", "N", "", ""},
                             {"product", "p2", "Y", "", ""},
                             {"row", "p1", "SN2", "Cy", "0"},
                             {"row", "p2", "", "Di", "0"}}));
}

TEST_F(ConsignmentTest, AFlagThatCannotBeWrittenTakesTheTermsBackWithIt) {
    // One baseline serves both rounds, since neither may leave anything behind.
    const Rows before = state();
    for (const char* table : {"ProductPart", "Product"}) {
        SCOPED_TRACE(table);
        // The trigger hits the flag's update and not the Consignment table, so terms already
        // written have to be rolled back by editConsignment itself.
        execute(std::string("CREATE TRIGGER refuse BEFORE UPDATE ON ") + table +
                " BEGIN SELECT RAISE(ABORT, 'refused'); END");
        driver.whenIdle([&] {
            auto* dialog = dynamic_cast<ProductConsignmentDialog*>(driver.activeWindow());
            ASSERT_NE(dialog, nullptr);
            dialog->consignmentCheckBox.setChecked(1);
            dialog->ownerNameField.setText(L"Eve");
            driver.click(&dialog->okButton);
        });
        driver.answerNextMessageBox(MessageBoxAnswer::Ok);
        int flag = -1;
        // Product is tried with p2, because p1 as a whole would be refused for its consigned unit
        // before any flag is written.
        const std::wstring part = table == std::string("Product") ? L"" : L"u2";
        EXPECT_EQ(
            editConsignment(&frame, table == std::string("Product") ? L"p2" : L"p1", part.c_str(), flag), 0);
        EXPECT_NE(narrow(marlString(driver.lastPrompt()->text.c_str())).find("refused"), std::string::npos);
        EXPECT_EQ(flag, -1);
        EXPECT_EQ(state(), before);
        // The next round creates a trigger of the same name on the other table.
        execute("DROP TRIGGER refuse");
    }
}

} // namespace
