// Stock adjustments of a chosen product through the menu, the two-line form and the grid, over a
// real database: the quantity rule (fractions kept, nothing below a hundredth), who entered an edit, and the
// product's stock moved by each add, edit and delete, as the counter's Inventory Check, the Products
// report and the rebuild see it after a sale.
#include "App_Dashboard_Pos.h"
#include "App_InventoryAdjustments.h"
#include "App_OrderPaymentsDialog.h"
#include "App_PaymentDialog.h"
#include "App_SaleDialog.h"
#include "CatalogQueries.h"
#include "CatalogTestFixture.h"
#include "DrawingContext.h"
#include "FilteredReports.h"
#include "marlApplication.h"
#include "marlMultipleInputDialog.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>

namespace {

using platform::MessageBoxAnswer;
using Rows = std::vector<std::vector<std::string>>;

// Drives the adjustment screen as a user does and then compares the stock figure in the places
// that show it. The helpers cover the screen's menu and form, a cash sale, the counter's check,
// the Products report and the rebuild. Most windows here are modal, so a helper such as
// fillNextForm or chooseInNextPicker has to be called before the action that opens its window;
// whenIdle runs the registered steps once that window is up. The tests insert their own products,
// and the stock then changes through adjustments and sales made on the screens.
class InventoryAdjustmentsTest : public CatalogTest {
protected:
    // Presses the menu entry as a user would.
    void press(App_InventoryAdjustmentsDialog& dialog, const wchar_t* caption) {
        // The entry is found by its exact caption and clicked at the centre of its bounds, so the
        // click takes the same route as a real one. An unknown caption records a failure and lets
        // the test go on.
        for (const auto& item : dialog.panel().actionMenu().getItems()) {
            if (item.caption.compare(marlString(caption)) == 0) {
                driver.clickAt(&dialog, item.bounds.getX() + item.bounds.getWidth() / 2,
                               item.bounds.getY() + item.bounds.getHeight() / 2);
                return;
            }
        }
        ADD_FAILURE() << "no entry";
    }
    // The next two-line form gets the values and OK; its prefilled values come back.
    void fillNextForm(const std::wstring& reason, const std::wstring& quantity,
                      std::vector<std::string>* shown = nullptr) {
        // The callback runs after this function has returned, so reason and quantity are copied
        // into it. shown is copied as a pointer, and the caller's vector has to live until the
        // form has been handled.
        driver.whenIdle([=, this] {
            auto* form = dynamic_cast<marlMultipleInputDialog*>(driver.activeWindow());
            ASSERT_NE(form, nullptr);
            if (shown != nullptr)
                *shown = {narrow(form->getLine(0).field.getText()), narrow(form->getLine(1).field.getText())};
            form->getLine(0).field.setText(marlString(reason.c_str()));
            form->getLine(1).field.setText(marlString(quantity.c_str()));
            driver.click(&form->getOkButton());
        });
    }
    // On the adjustment screen: the product chosen by name, then the steps.
    void onProduct(App_InventoryAdjustmentsDialog& dialog, const std::string& name) {
        // The picker's choice is queued first because pressing the entry opens the picker. A wrong
        // name on the second line ends this helper, while the calling test goes on.
        chooseInNextPicker(L"Name", name);
        press(dialog, L"Select Product");
        ASSERT_EQ(narrow(dialog.panel().secondLine().getText()), name);
    }
    // The sale screen sells the quantity of the product and is settled with its total paid in cash.
    void sellForCash(const wchar_t* sku, int quantity) {
        App_SaleDialog sale{marlString()};
        sale.prepareOrderOfType(L"Pickup", marlString());
        // Three windows are nested here: the sale, the payments and the single payment. Each
        // callback registers the next one before the step that opens its window. An assertion that
        // fails in one of them leaves just that callback.
        driver.whenIdle([&] {
            // The customer c1 has to be in the Customer table before this helper is called.
            sale.setCustomer(L"c1");
            ASSERT_EQ(sale.addProductBySku(sku, marlString(), quantity), 1);
            driver.answerNextMessageBox(MessageBoxAnswer::Yes); // "Settle order?"
            driver.whenIdle([&] {
                auto* payments = dynamic_cast<App_OrderPaymentsDialog*>(driver.findWindow(L"Payments"));
                ASSERT_NE(payments, nullptr);
                const marlString due = payments->totalDueValue.getCaption();
                // -1 stands for "no cash row", which the assertion after the loop turns into a
                // clear failure instead of a payment entered on a wrong row.
                int64_t cash = -1;
                for (int64_t r = 0; r < payments->grid.sourceGetRowCount(); ++r) {
                    marlString type;
                    payments->grid.getValueByColumnName(r, L"paymentmethodtype", type);
                    if (type.equalsIgnoreCaseChars(L"Cash"))
                        cash = r;
                }
                ASSERT_GE(cash, 0);
                driver.whenIdle([&, due] {
                    auto* entry = dynamic_cast<App_PaymentDialog*>(driver.findWindow(L"Payment"));
                    ASSERT_NE(entry, nullptr);
                    driver.click(&entry->amountField);
                    // The total is typed exactly as the payments window shows it, so the sale is
                    // paid in full whatever the quantity and price.
                    driver.typeText(due.str());
                    driver.click(&entry->saveButton);
                });
                payments->enterPayment(cash);
                driver.answerNextMessageBox(MessageBoxAnswer::No); // "Print receipt now?"
                driver.click(&payments->saveButton);
            });
            sale.pay();
            // Closes a sale screen that is still open after paying, so that showModal can return.
            if (!sale.isClosed())
                sale.closeAccepted();
        });
        sale.showModal(&frame);
        // Counts every settled order in the database, so this helper fits one sale per test; a
        // second would read "2".
        EXPECT_EQ(queryValue("SELECT COUNT(*) FROM OrderHeader WHERE OrderStatus='Settled'"), "1");
    }
    // What the retail counter's "Inventory Check" says of the SKU.
    std::string inventoryCheck(App_Dashboard_Pos& counter, const std::wstring& sku) {
        // The SKU is typed when the command's input window is waiting for it. It is copied into
        // the callback, which runs later, during the event fired below.
        driver.whenIdle([this, sku] {
            driver.typeText(sku);
            driver.pressKey(0x0D);
        });
        driver.answerNextMessageBox(MessageBoxAnswer::Ok);
        const size_t before = driver.shownPrompts().size();
        ActionEvent event;
        event.setSourceId(counter.commandToolBar().getId());
        event.setCode(1007);
        counter.commandToolBar().fireActionEvent(event);
        // Without this check lastPrompt could return an older box, and a command that showed
        // nothing might pass with a stale text.
        if (driver.shownPrompts().size() == before)
            return "no box";
        return narrow(marlString(driver.lastPrompt()->text.c_str()));
    }
    // The Products report of the filtered reports, unfiltered: each product's current inventory.
    std::map<std::string, std::string> productsReport() {
        // Keyed by name, so the order of the report's rows does not matter. Two products of the
        // same name would overwrite each other, and the tests use distinct ones.
        std::map<std::string, std::string> listed;
        FilteredReports report;
        run(report, [&] {
            report.getReportTypeList().selectItemByText(L"Products");
            // Clears the filter choice, so the report covers all products.
            report.getFilterByList().setSelectedIndex(-1);
            report.showReport();
            marlGridDatabase& grid = report.getGrid();
            for (int64_t row = 0; row < grid.sourceGetRowCount(); ++row) {
                marlString name;
                marlString count;
                grid.getValueByColumnName(row, L"Name", name);
                grid.getValueByColumnName(row, L"CurrentInventory", count);
                listed[narrow(name)] = narrow(count);
            }
        });
        return listed;
    }
    static std::string rebuilt(const wchar_t* productId) {
        // 99 is a figure no test expects, so a call that leaves the count untouched cannot pass
        // for a real result such as 15 or 20.
        double count = 99;
        EXPECT_TRUE(readProductCurrentInventory(productId, count));
        return narrow(marlString::fromDouble(count, 0));
    }
    std::vector<bool> enabledEntries(App_InventoryAdjustmentsDialog& dialog) {
        std::vector<bool> out;
        // Other kinds of menu item are skipped, so the positions in the result match the menu's
        // commands in their order.
        for (const auto& item : dialog.panel().actionMenu().getItems())
            if (item.kind == 0)
                out.push_back(item.enabled != 0);
        return out;
    }
};

TEST_F(InventoryAdjustmentsTest, AdjustmentsOfTheChosenProductAreAddedEditedAndDeleted) {
    execute("INSERT INTO Product (marluid, Name, Sku, CurrentInventory, IsServiceProduct, IsRentalProduct, "
            "isactive, "
            "locationid) VALUES ('p1', 'Widget', 'W1', '7', 'N', 'N', 'Y', '1'), "
            "('p2', 'Other', 'O1', '0', 'N', 'N', 'Y', '1')");
    // An adjustment of p2 lies in the table from the start. It must not appear in p1's list, which
    // opens with 0 rows, and must come through the test unchanged.
    execute("INSERT INTO InventoryAdjustment (marluid, ProductID, AdjustmentReason, AdjustmentQuantity, "
            "EnteredBy, isactive, locationid) VALUES ('a0', 'p2', 'other product', '5', 'x', 'Y', '1')");
    logInWith({"MakeInventoryAdjustments"});
    const std::string firstUser = narrow(marlApplication::getInstance().getLoggedInUserId());
    App_InventoryAdjustmentsDialog dialog;
    run(dialog, [&] {
        // Until a product is chosen, choosing one is all the menu allows.
        EXPECT_EQ(enabledEntries(dialog), (std::vector<bool>{true, false, false, false}));
        chooseInNextPicker(L"Name", "Widget");
        press(dialog, L"Select Product");
        EXPECT_EQ(narrow(dialog.panel().secondLine().getText()), "Widget");
        EXPECT_EQ(enabledEntries(dialog), (std::vector<bool>{true, true, true, true}));
        EXPECT_EQ(dialog.panel().grid().sourceGetRowCount(), 0);
        // Nothing listed, nothing selected.
        driver.answerNextMessageBox(MessageBoxAnswer::Ok);
        press(dialog, L"Edit Adjustment");
        EXPECT_EQ(narrow(marlString(driver.lastPrompt()->text)),
                  "Please select the adjustment you wish to modify");

        // 0 and 0.001 are numbers but count as no quantity, so they share one message, while "abc"
        // gets another. The sign does not matter: -0.5 is saved just as 0.5 is.
        const struct {
            std::wstring quantity;
            bool saved;
        } adds[] = {{L"0", false},   {L"abc", false}, {L"0.001", false}, {L"0.5", true},
                    {L"-0.5", true}, {L"1", true},    {L"-1", true},     {L"2.5", true}};
        for (const auto& a : adds) {
            // The reason carries the quantity, as in "count 2.5", which lets later steps find a
            // row by its reason instead of its position.
            fillNextForm(L"count " + a.quantity, a.quantity);
            if (!a.saved)
                driver.answerNextMessageBox(MessageBoxAnswer::Ok);
            const size_t before = driver.shownPrompts().size();
            press(dialog, L"Add Adjustment");
            // A box must appear exactly when the quantity is refused, so a saved adjustment has to
            // go through silently.
            EXPECT_EQ(driver.shownPrompts().size() > before, !a.saved)
                << narrow(marlString(a.quantity.c_str()));
            if (!a.saved) {
                EXPECT_EQ(narrow(marlString(driver.lastPrompt()->text)),
                          a.quantity == L"abc"
                              ? "Adjustment Quantity must be a number"
                              : "Error saving the adjustment: Adjustment Quantity is not set");
            }
        }
        marlGrid& grid = dialog.panel().grid();
        ASSERT_EQ(grid.sourceGetRowCount(), 5);
        // Each row's key stays out of sight: edit and delete read it, people do not.
        std::string drawn;
        // Collects the text lines drawn by one repaint. The listener writes into the local string
        // drawn, so it is removed as soon as the painting is done.
        platform::DrawingContext::setDrawnLineListener(
            [&drawn](const platform::DrawingContext::DrawnLine& line) { drawn += line.text + "|"; });
        dialog.repaint();
        driver.pump();
        platform::DrawingContext::setDrawnLineListener(nullptr);
        // Shows that the rows really were drawn. Without it, the search for keys below would also
        // pass on an empty drawing.
        EXPECT_NE(drawn.find("count 0.5"), std::string::npos) << drawn;
        // Twelve characters are enough to recognise a key, so one cut short by a narrow column
        // would still be found.
        for (const auto& key : query("SELECT marluid FROM InventoryAdjustment WHERE ProductID='p1'"))
            EXPECT_EQ(drawn.find(key[0].substr(0, 12)), std::string::npos) << drawn;

        // Another user edits the 2.5.
        logInWith({"MakeInventoryAdjustments"});
        for (int64_t row = 0; row < grid.sourceGetRowCount(); ++row) {
            marlString reason;
            grid.getValueByColumnName(row, L"AdjustmentReason", reason);
            if (narrow(reason) == "count 2.5")
                grid.setSelectedRow(row);
        }
        std::vector<std::string> shown;
        fillNextForm(L"recount", L"3", &shown);
        press(dialog, L"Edit Adjustment");
        // The stored 2.5 comes back in the form with two decimals.
        EXPECT_EQ(shown, (std::vector<std::string>{"count 2.5", "2.50"}));

        // The row is looked up again by its reason, because the edit may have moved rows or
        // changed the selection.
        for (int64_t row = 0; row < grid.sourceGetRowCount(); ++row) {
            marlString reason;
            grid.getValueByColumnName(row, L"AdjustmentReason", reason);
            if (narrow(reason) == "count -1")
                grid.setSelectedRow(row);
        }
        // No has to keep both the row and its selection, since the second press deletes without
        // selecting again. Of the 5 rows exactly one may be gone afterwards.
        driver.answerNextMessageBox(MessageBoxAnswer::No);
        press(dialog, L"Delete Adjustment");
        driver.answerNextMessageBox(MessageBoxAnswer::Yes);
        press(dialog, L"Delete Adjustment");
        EXPECT_EQ(grid.sourceGetRowCount(), 4);
    });
    const std::string secondUser = narrow(marlApplication::getInstance().getLoggedInUserId());
    EXPECT_NE(firstUser, secondUser);
    // The comparison with the second user's id reads 1 for that user and 0 for anyone else. Just
    // the edited row may show 1; the additions keep the user who made them.
    EXPECT_EQ(query("SELECT ProductID, AdjustmentReason, AdjustmentQuantity, EnteredBy='" + secondUser +
                    "' FROM InventoryAdjustment ORDER BY AdjustmentReason"),
              (Rows{{"p1", "count -0.5", "-0.5", "0"},
                    {"p1", "count 0.5", "0.5", "0"},
                    {"p1", "count 1", "1", "0"},
                    {"p2", "other product", "5", "0"},
                    {"p1", "recount", "3", "1"}}));
    // 7 + (0.5 - 0.5 + 1 - 1 + 2.5) + (3 - 2.5) - (-1): each add, the edit's difference and the
    // delete moved the stock; the other product's count was left alone.
    EXPECT_EQ(queryValue("SELECT CurrentInventory FROM Product WHERE marluid='p1'"), "11");
    EXPECT_EQ(queryValue("SELECT CurrentInventory FROM Product WHERE marluid='p2'"), "0");
}

// +20 on each product and 5 mugs sold: 15 mugs, whoever counts them, before any rebuild; the
// adjustment deleted, the 20 go again.
TEST_F(InventoryAdjustmentsTest, AnAdjustmentMovesTheStockThatTheCounterAndTheReportsShow) {
    execute("INSERT INTO Customer (marluid, Name, FirstName, LastName, isactive, locationid) VALUES "
            "('c1','Ann Smith','Ann','Smith','Y','1')");
    execute(
        "INSERT INTO Product (marluid, Name, Sku, Price, CurrentInventory, InitialInventory, "
        "IsServiceProduct, IsRentalProduct, isactive, locationid) VALUES "
        "('p1', 'Mug', 'MUG', 4, 0, 0, 'N', 'N', 'Y', '1'), ('p2', 'Plate', 'PLATE', 6, 0, 0, 'N', 'N', 'Y', "
        "'1')");
    logInWith({"MakeInventoryAdjustments", "EditProducts"});
    {
        App_InventoryAdjustmentsDialog dialog;
        run(dialog, [&] {
            // One dialog serves both products in turn. A count of 1 for Plate shows that Mug's
            // adjustment left the list when the product changed; otherwise it would be 2.
            for (const char* name : {"Mug", "Plate"}) {
                onProduct(dialog, name);
                fillNextForm(L"stock count", L"20");
                press(dialog, L"Add Adjustment");
                EXPECT_EQ(dialog.panel().grid().sourceGetRowCount(), 1) << name;
            }
        });
    }
    // Stock goes from 20 to 15. The sale is made after the adjustment dialog is gone and before
    // the counter exists.
    sellForCash(L"MUG", 5);

    // The counter is placed in a shown frame, filling it, so its command can open windows. It is
    // declared before the frame and therefore destroyed after it.
    App_Dashboard_Pos counter;
    marlFrame counterFrame;
    ASSERT_EQ(counterFrame.showFrame(), 1);
    counterFrame.getContentPanel()->addColumn(marlTablePanel::FILL, -1);
    counterFrame.getContentPanel()->addRow(marlTablePanel::FILL, -1);
    counterFrame.getContentPanel()->addComponent(&counter, 0, 0, 1, 1, -1);
    const std::string mug15 =
        "Product Name:\n     Mug\n\nAvailable Quantity:\n     15\n\nPrice Per Unit:\n     4.00";
    EXPECT_EQ(inventoryCheck(counter, L"MUG"), mug15);
    EXPECT_EQ(productsReport(), (std::map<std::string, std::string>{{"Mug", "15"}, {"Plate", "20"}}));
    // The rebuild has to arrive at the figures the screens already show: 0 + 20 - 5 = 15 for the
    // mugs and 0 + 20 = 20 for the plates.
    EXPECT_EQ(rebuilt(L"p1"), "15");
    EXPECT_EQ(rebuilt(L"p2"), "20");

    {
        App_InventoryAdjustmentsDialog dialog;
        run(dialog, [&] {
            onProduct(dialog, "Mug");
            // Mug has a single adjustment, so row 0 is the one to delete.
            dialog.panel().grid().setSelectedRow(0);
            driver.answerNextMessageBox(MessageBoxAnswer::Yes);
            press(dialog, L"Delete Adjustment");
            EXPECT_EQ(dialog.panel().grid().sourceGetRowCount(), 0);
        });
    }
    // 15 - 20 = -5: the sale stays counted and the negative stock is shown as it is, not raised to
    // 0. The same counter is asked again, so it has to read the stock anew and not repeat its
    // first answer.
    EXPECT_EQ(inventoryCheck(counter, L"MUG"),
              "Product Name:\n     Mug\n\nAvailable Quantity:\n     -5\n\nPrice Per Unit:\n     4.00");
    EXPECT_EQ(productsReport(), (std::map<std::string, std::string>{{"Mug", "-5"}, {"Plate", "20"}}));
    EXPECT_EQ(rebuilt(L"p1"), "-5");
}

} // namespace

// The history lists a product's adjustments oldest first and opens on its last page, on the
// newest one.
TEST_F(InventoryAdjustmentsTest, TheHistoryOpensOnItsNewestAdjustment) {
    execute("INSERT INTO Product (marluid, Name, Sku, CurrentInventory, IsServiceProduct, IsRentalProduct, "
            "isactive, locationid) VALUES ('p1', 'Widget', 'W1', '7', 'N', 'N', 'Y', '1')");
    // More rows than one page of the grid shows; the check below that the first shown row lies
    // past 0 depends on it.
    const int count = 40;
    for (int i = 1; i <= count; ++i) {
        char day[16];
        // Two adjustments share each day: i = 1 and 2 give day 01, i = 39 and 40 give day 20. The
        // date alone cannot tell the last two apart, so the order among equal dates is tested as
        // well.
        std::snprintf(day, sizeof day, "202601%02d", (i + 1) / 2);
        // NativeID goes in as a number that rises with i. Sorted as text, "count 9" would come
        // after "count 40", so a list ordered by its reason would end on the wrong row.
        execute("INSERT INTO InventoryAdjustment (marluid, NativeID, ProductID, AdjustmentReason, "
                "AdjustmentQuantity, LastUpdateDate, EnteredBy, isactive, locationid) VALUES ('a" +
                std::to_string(i) + "', " + std::to_string(i) + ", 'p1', 'count " + std::to_string(i) +
                "', '1', '" + day + "', 'x', 'Y', '1')");
    }
    logInWith({"MakeInventoryAdjustments"});
    App_InventoryAdjustmentsDialog dialog;
    run(dialog, [&] {
        onProduct(dialog, "Widget");
        marlGrid& grid = dialog.panel().grid();
        // The grid is painted and pending events are handled before its first and last shown rows
        // are read.
        dialog.repaint();
        driver.pump();
        ASSERT_EQ(grid.sourceGetRowCount(), count);
        EXPECT_GT(grid.getFirstShownRow(), 0);
        // Rows count from 0, so the last of 40 is row 39.
        EXPECT_EQ(grid.getLastShownRow(), count - 1);
        marlString reason;
        // Being on the last page is not enough: the newest adjustment must also be the selected
        // one, with no click from the user.
        grid.getSelectedValueByColumnName(L"AdjustmentReason", reason);
        EXPECT_EQ(narrow(reason), "count 40");
    });
}
