// The purchase-order editor over a real database: grid edits become stored lines, a re-save keeps
// what was received, every way out of a modified order asks first, and printing and mailing take
// only a stored order, printed on the Report Printer role's printer or through the print dialog,
// and mailed over STARTTLS to a real SMTP server.
#include "App_PurchaseOrder.h"
#include "CatalogTestFixture.h"
#include "EmailSettings.h"
#include "FixedBusinessProfile.h"
#include "PrintToFileScript.h"
#include "ShellSlots.h"
#include "SmtpTestServer.h"
#include "TestProcess.h"
#include "marlApplication.h"
#include "marlDatabase.h"
#include "marlEmail.h"
#include "marlFile.h"
#include "marlIncrementalSearchDialog.h"
#include "marlInstallation.h"
#include "marlPrinterRecord.h"
#include "marlPrinterRecordManager.h"
#include "marlTextDialogs.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <thread>

namespace {

using platform::MessageBoxAnswer;
using testsupport::SmtpTestServer;
using Rows = std::vector<std::vector<std::string>>;

// The tests share two suppliers and two products. Names and SKUs carry <, &, quotes and an
// apostrophe, so grid cells, stored rows, printed text and prompts are compared with characters
// that HTML or SQL would need escaped. The driver works the dialog from inside run: an answer for
// a box, picker or text dialog is queued first, then the click that opens it is made.
class PurchaseOrderTest : public CatalogTest {
protected:
    void SetUp() override {
        CatalogTest::SetUp();
        execute("INSERT INTO Category (marluid, Name, CategoryType, isactive, locationid) VALUES "
                "('k1', 'Tools', 'STOCK', 'Y', '1')");
        // s2 has an empty ContactEmail, so mailing one of its orders has to ask for an address,
        // while s1 is mailed without asking.
        execute("INSERT INTO Supplier (marluid, Name, ContactEmail, isactive, locationid) VALUES "
                "('s1', 'Acme & <Sons>', 'buyer@example.com', 'Y', '1'), ('s2', 'Quiet', '', 'Y', '1')");
        // The doubled apostrophe is SQL quoting and stores one. p2 has no ManufacturerSku, which
        // makes its order lines fall back to the Sku, W1.
        execute("INSERT INTO Product (marluid, Name, Sku, ManufacturerSku, CategoryID, IsServiceProduct, "
                "IsRentalProduct, isactive, locationid) VALUES "
                "('p1', 'Bolt <M8> & \"nut\"', 'B1', 'O''Brien<1>', 'k1', 'N', 'N', 'Y', '1'), "
                "('p2', 'Washer', 'W1', '', 'k1', 'N', 'N', 'Y', '1')");
        // The right to edit suppliers is left out here; the test of the supplier picker logs in
        // again with it.
        logInWith({"CreatePurchaseOrders"});
    }
    void TearDown() override {
        // The installation object is shared by the whole process, so the certificate path set by
        // the mail test would otherwise outlive that test and point at its own file.
        marlInstallation::getInstance().setValue(L"SmtpCaFile", marlString());
        CatalogTest::TearDown();
    }
    // Presses the menu entry as a user would.
    void press(App_PurchaseOrderDialog& dialog, const wchar_t* caption) {
        // The entry is found by its exact caption and clicked in the middle of its bounds: one
        // starting at x 10 and 80 wide is clicked at x 50. The first match ends the search.
        for (const auto& item : dialog.panel().menu().getItems()) {
            if (item.caption.compare(marlString(caption)) == 0) {
                driver.clickAt(&dialog, item.bounds.getX() + item.bounds.getWidth() / 2,
                               item.bounds.getY() + item.bounds.getHeight() / 2);
                return;
            }
        }
        // This failure is not fatal, so the calling test runs on and later expectations may fail
        // as well; look at this message first.
        ADD_FAILURE() << "no entry";
    }
    // The next text dialog gets the value and OK; an empty value cancels it.
    void answerText(const std::wstring& value) {
        // Call this before the press that opens the dialog, because the callback waits for the
        // driver to be idle. The value is captured by copy since the callback outlives this call.
        driver.whenIdle([this, value] {
            auto* text = dynamic_cast<marlGetStringDialog*>(driver.activeWindow());
            ASSERT_NE(text, nullptr);
            // Because an empty value means Escape, this helper cannot confirm the dialog with an
            // empty field.
            if (value.empty()) {
                driver.pressKey(0x1B);
                return;
            }
            text->field.setText(marlString(value.c_str()));
            driver.click(&text->getOkButton());
        });
    }
    // The text of the last box shown by the step, or "" when it showed none.
    std::string boxOf(const std::function<void()>& step) {
        // The number of prompts is compared around the step, so an older box is not mistaken for a
        // new one. If the step shows several boxes, just the last is returned. Text dialogs are
        // not counted: looking up an order yields "" although a number was typed.
        const size_t before = driver.shownPrompts().size();
        step();
        if (driver.shownPrompts().size() == before)
            return "";
        return narrow(marlString(driver.lastPrompt()->text));
    }
    std::string cell(App_PurchaseOrderDialog& d, int64_t row, const wchar_t* column) {
        marlString value;
        d.panel().grid().getValueByColumnName(row, column, value);
        return narrow(value);
    }
    // A stored order of Acme with one received line; its number.
    std::string storedOrder() {
        // The rows are written directly, so tests that start from a stored order do not depend on
        // Save. Users look it up by NativeID 41, while its line refers to the key po1. Four
        // ordered at 2.25 make the 9.00 expected on the printed page, and 1.5 of them count as
        // received.
        execute("INSERT INTO PurchaseOrderHeader (NativeID, marluid, OrderDate, SupplierID, PaymentTerm, "
                "isactive, locationid) VALUES (41, 'po1', '20260110', 's1', 'None', 'Y', '1')");
        execute("INSERT INTO PurchaseOrderDetail (marluid, OrderID, ProductID, Sku, SupplierSku, Name, "
                "OrderQuantity, ReceivedQuantity, UnitCost, isactive, locationid) VALUES "
                "('l1', 'po1', 'p1', 'B1', 'O''Brien<1>', 'Bolt <M8> & \"nut\"', 4, 1.5, 2.25, 'Y', '1')");
        return "41";
    }
    // No separator is added between folder and name, so the temp folder's text has to end in one.
    // The name is the same for each order, which is why tests remove or read the page before the
    // next one is made.
    std::string pagePath() const { return narrow(marlFile::getTempFolder()) + "PORDER.html"; }
};

// The test runs two dialogs over one order. The first builds and saves it, SQL then plays the
// arrival of goods, and the second loads it by number, so what it shows comes from the database
// and not from the first dialog's memory.
TEST_F(PurchaseOrderTest, GridLinesAreSavedAndAReSaveKeepsWhatWasReceived) {
    App_PurchaseOrderDialog dialog;
    run(dialog, [&] {
        EXPECT_EQ(narrow(dialog.panel().grid().getTitle()), "PURCHASE ORDER");
        // New Order opens the supplier picker, so the choice must be waiting before the press.
        chooseInNextPicker(L"name", "Acme & <Sons>");
        press(dialog, L"New Order");
        EXPECT_EQ(narrow(dialog.panel().supplierField().getText()), "Acme & <Sons>");
        EXPECT_EQ(narrow(dialog.panel().grid().getTitle()), "O R D E R # (New Order)");
        // Choosing a supplier alone does not count as a modification; adding lines does, as
        // checked after the loop.
        EXPECT_FALSE(dialog.panel().linesModified());

        // The Bolt appears twice to show that a repeated product gets its own line and is not
        // merged. The Washer keeps quantity 0 and cost 0 to show that such a line is stored too.
        const struct {
            const char* product;
            std::wstring quantity, cost;
            std::string supplierSku; // as the row shows it
        } lines[] = {
            {"Bolt <M8> & \"nut\"", L"2", L"12.345", "O'Brien<1>"},
            {"Washer", L"0", L"0", "W1"}, // no manufacturer SKU: the SKU
            {"Bolt <M8> & \"nut\"", L"3", L"4", "O'Brien<1>"},
        };
        for (const auto& line : lines) {
            chooseInNextPicker(L"Name", line.product);
            press(dialog, L"Add Item");
            // Add Item leaves the new line selected, so the selected row is the one to fill in. It
            // starts with quantity and cost 0.
            const int64_t row = dialog.panel().grid().getSelectedRow();
            EXPECT_EQ(cell(dialog, row, L"SupplierSku"), line.supplierSku);
            EXPECT_EQ(cell(dialog, row, L"OrderQuantity") + "/" + cell(dialog, row, L"UnitCost"), "0/0");
            dialog.panel().grid().setValueAt(row, L"OrderQuantity", marlString(line.quantity.c_str()));
            dialog.panel().grid().setValueAt(row, L"UnitCost", marlString(line.cost.c_str()));
        }
        EXPECT_TRUE(dialog.panel().linesModified());
        EXPECT_EQ(boxOf([&] {
                      driver.answerNextMessageBox(MessageBoxAnswer::Ok);
                      press(dialog, L"Save");
                  }),
                  "Purchase order saved!");
        EXPECT_FALSE(dialog.panel().linesModified());
    });
    const Rows header = query("SELECT NativeID, SupplierID FROM PurchaseOrderHeader");
    ASSERT_EQ(header.size(), 1u);
    EXPECT_EQ(header[0][1], "s1");
    // The quantities 0, 2 and 3 differ, so sorting by them gives a fixed row order. The cost typed
    // as 12.345 is stored as 12.35.
    EXPECT_EQ(query("SELECT ProductID, Sku, SupplierSku, OrderQuantity, UnitCost, ReceivedQuantity FROM "
                    "PurchaseOrderDetail ORDER BY OrderQuantity"),
              (Rows{{"p2", "W1", "W1", "0", "0", "0"},
                    {"p1", "B1", "O'Brien<1>", "2", "12.35", "0"}, // amounts are kept in cents
                    {"p1", "B1", "O'Brien<1>", "3", "4", "0"}}));

    // Goods arrive; the order is found again, a line dropped, another changed, and saved again.
    execute("UPDATE PurchaseOrderDetail SET ReceivedQuantity = 1.5 WHERE OrderQuantity = 2");
    App_PurchaseOrderDialog again;
    run(again, [&] {
        // The number was given by the save, so it is read back from the header instead of being
        // assumed.
        answerText(marlString::fromUtf8(header[0][0]).str());
        EXPECT_EQ(boxOf([&] { press(again, L"Find Order By Number"); }), "");
        ASSERT_EQ(again.panel().grid().sourceGetRowCount(), 3);
        EXPECT_EQ(narrow(again.panel().grid().getTitle()), "O R D E R # " + header[0][0]);
        // The lines come back in the order they were added.
        EXPECT_EQ(cell(again, 0, L"OrderQuantity") + "," + cell(again, 1, L"OrderQuantity") + "," +
                      cell(again, 2, L"OrderQuantity"),
                  "2,0,3");
        // Ordered quantity -> received (whole units) and unit cost as shown.
        std::map<std::string, std::string> shown;
        // The quantity serves as the key of each line. The line of 2 shows 1 received although 1.5
        // is stored, so a save that took the received quantity from the grid would lose the half;
        // the sum checked at the end would reveal it.
        for (int64_t row = 0; row < 3; ++row)
            shown[cell(again, row, L"OrderQuantity")] =
                cell(again, row, L"ReceivedQuantity") + " " + cell(again, row, L"UnitCost");
        EXPECT_EQ(shown,
                  (std::map<std::string, std::string>{{"0", "0 0.00"}, {"2", "1 12.35"}, {"3", "0 4.00"}}));
        // The Washer's is the one row with Sku W1, so this selects exactly the line to be deleted.
        for (int64_t row = 0; row < 3; ++row)
            if (cell(again, row, L"Sku") == "W1")
                again.panel().grid().setSelectedRow(row);
        driver.answerNextMessageBox(MessageBoxAnswer::Yes);
        press(again, L"Delete Item");
        EXPECT_EQ(narrow(marlString(driver.lastPrompt()->text)), "Delete selected item?");
        ASSERT_EQ(again.panel().grid().sourceGetRowCount(), 2);
        // With the Washer gone, row 0 is the line of 2, the one with 1.5 received. Changing its
        // cost makes the save write the very line whose received quantity must survive.
        again.panel().grid().setValueAt(0, L"UnitCost", L"5");
        driver.answerNextMessageBox(MessageBoxAnswer::Ok);
        // The queued Ok answers the box shown by the save; the dialog then closes itself with
        // result 1.
        driver.click(&again.saveAndCloseButton());
        EXPECT_TRUE(again.isClosed());
        EXPECT_EQ(again.result, 1);
    });
    // Two lines remain, with 2 + 3 = 5 ordered and 1.5 still received. A save that added the lines
    // anew beside the old ones would raise the count, and one that reset them would lose the 1.5.
    EXPECT_EQ(query("SELECT count(*), sum(ReceivedQuantity), sum(OrderQuantity) FROM PurchaseOrderDetail"),
              (Rows{{"2", "1.5", "5"}}));
    // Saving again must keep the one header and its number, as the number is what users look the
    // order up by.
    EXPECT_EQ(query("SELECT NativeID FROM PurchaseOrderHeader"), (Rows{{header[0][0]}}));
}

// No discards the changes and goes on, Yes tries to save first, and Cancel stays. The order here
// has no supplier, so the save behind Yes is refused and the user must stay with the changes
// intact.
TEST_F(PurchaseOrderTest, AModifiedOrderIsAskedAboutOnEveryWayOut) {
    // One stored order serves all the cases, since none of them manages to save; it is the target
    // of the look-up by number.
    storedOrder();
    // Each way out of an order with an added line: the answer, and whether the way was taken.
    const struct {
        const char* way;
        MessageBoxAnswer answer;
        bool left; // the dialog closed or the order was replaced
    } cases[] = {
        {"Close", MessageBoxAnswer::No, true},
        {"Close", MessageBoxAnswer::Yes, false},
        {"Escape", MessageBoxAnswer::No, true},
        {"Escape", MessageBoxAnswer::Yes, false},
        {"New Order", MessageBoxAnswer::No, true},
        {"New Order", MessageBoxAnswer::Yes, false},
        {"Find Order By Number", MessageBoxAnswer::No, true},
        {"Find Order By Number", MessageBoxAnswer::Yes, false},
        // Cancel, which Escape answers in the box, keeps the order and its changes.
        {"Close", MessageBoxAnswer::Cancel, false},
        {"Escape", MessageBoxAnswer::Cancel, false},
        {"New Order", MessageBoxAnswer::Cancel, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.way) + (c.answer == MessageBoxAnswer::Yes ? " Yes" : " No"));
        App_PurchaseOrderDialog dialog;
        run(dialog, [&] {
            // No supplier: a save is refused with "SupplierID not set".
            chooseInNextPicker(L"Name", "Washer");
            press(dialog, L"Add Item");
            ASSERT_TRUE(dialog.panel().linesModified());
            // Taken before the way out is tried, this count is the index of the first box that the
            // way shows, whatever follows it.
            const size_t before = driver.shownPrompts().size();
            // Answers are used in the order they are queued: the first is for the question, and
            // after Yes an Ok is needed for the box that refuses the save.
            driver.answerNextMessageBox(c.answer);
            if (c.answer == MessageBoxAnswer::Yes)
                driver.answerNextMessageBox(MessageBoxAnswer::Ok);
            const std::string way = c.way;
            if (way == "Close")
                driver.click(&dialog.closeButton());
            else if (way == "Escape")
                driver.pressKey(0x1B);
            else if (way == "New Order") {
                // The picker opens only once the order may be left. When the user stays no answer
                // is queued, as it would wait for a window that does not come.
                if (c.left)
                    chooseInNextPicker(L"name", "Quiet");
                press(dialog, L"New Order");
            } else {
                // As with the picker, the number is asked for only after the old order is given
                // up; a waiting text answer would fail on finding another window.
                if (c.left)
                    answerText(L"41");
                press(dialog, L"Find Order By Number");
            }
            const auto& prompts = driver.shownPrompts();
            // This has to be fatal, because the next checks index the list at this position.
            ASSERT_GT(prompts.size(), before);
            EXPECT_EQ(narrow(marlString(prompts[before].text)),
                      "This order has been modified, SAVE CHANGES?");
            EXPECT_EQ(narrow(marlString(prompts[before].caption)), "SAVE CHANGES?");
            if (c.answer == MessageBoxAnswer::Yes) {
                EXPECT_EQ(narrow(marlString(driver.lastPrompt()->text)), "SupplierID not set");
            }
            if (way == "Close" || way == "Escape") {
                EXPECT_EQ(dialog.isClosed(), c.left);
            } else {
                // The row count alone cannot tell a look-up taken from one refused: order 41 has
                // one line and so has the unsaved order. The modified flag tells them apart. A new
                // order that was taken has 0 rows.
                EXPECT_EQ(dialog.panel().linesModified(), !c.left);
                EXPECT_EQ(dialog.panel().grid().sourceGetRowCount(), way == "New Order" && c.left ? 0 : 1);
            }
            // A dialog that stayed open still holds changes and would ask again when closed.
            // Answering No here lets it close without leaving an unanswered box.
            if (!dialog.isClosed() && dialog.panel().linesModified()) {
                driver.answerNextMessageBox(MessageBoxAnswer::No);
                dialog.closeWindow();
            }
        });
    }
    // Still the one seeded header: neither a refused save nor a discarded order has left a row
    // behind.
    EXPECT_EQ(query("SELECT count(*) FROM PurchaseOrderHeader"), (Rows{{"1"}}));
}

// A look-up replaces the shown order only after it has found one. The second half deletes the
// order and checks that the panel then behaves as if empty.
TEST_F(PurchaseOrderTest, ALookUpThatFindsNothingKeepsTheShownOrder) {
    const std::string number = storedOrder();
    App_PurchaseOrderDialog dialog;
    run(dialog, [&] {
        answerText(marlString::fromUtf8(number).str());
        press(dialog, L"Find Order By Number");
        ASSERT_EQ(narrow(dialog.panel().purchaseOrder.marluid), "po1");
        // One entry is not a number and contains quotes, the other is a number that no header has.
        // Both are passed over without a box, and key, line count, title and supplier all stay.
        for (const std::wstring miss : {L"x' OR '1'='1", L"999"}) {
            answerText(miss);
            EXPECT_EQ(boxOf([&] { press(dialog, L"Find Order By Number"); }), "");
            EXPECT_EQ(narrow(dialog.panel().purchaseOrder.marluid), "po1");
            EXPECT_EQ(dialog.panel().purchaseOrder.detailCount(), 1);
            EXPECT_EQ(narrow(dialog.panel().grid().getTitle()), "O R D E R # 41");
            EXPECT_EQ(narrow(dialog.panel().supplierField().getText()), "Acme & <Sons>");
        }
        // Loading by a key that does not exist returns 0 and leaves the panel's order in place.
        EXPECT_EQ(dialog.panel().loadOrder(L"gone"), 0);
        EXPECT_EQ(narrow(dialog.panel().purchaseOrder.marluid), "po1");

        // Deleted: the panel holds no order, and a save or print is refused.
        driver.answerNextMessageBox(MessageBoxAnswer::Yes);
        // Deleting shows two boxes, the question and then "Order Deleted", so a Yes and an Ok are
        // queued in that order.
        driver.answerNextMessageBox(MessageBoxAnswer::Ok);
        driver.click(&dialog.deleteButton());
        EXPECT_EQ(narrow(marlString(driver.lastPrompt()->text)), "Order Deleted");
        EXPECT_EQ(narrow(dialog.panel().grid().getTitle()), "No order is currently selected");
        // After the deletion the panel has no supplier either, so Save is refused with the same
        // text as an order that never had one.
        EXPECT_EQ(boxOf([&] {
                      driver.answerNextMessageBox(MessageBoxAnswer::Ok);
                      press(dialog, L"Save");
                  }),
                  "SupplierID not set");
        // With nothing selected, Delete shows its refusal at once and does not ask first, so a
        // single Ok is enough.
        EXPECT_EQ(boxOf([&] {
                      driver.answerNextMessageBox(MessageBoxAnswer::Ok);
                      driver.click(&dialog.deleteButton());
                  }),
                  "No purchase order is currently selected");
    });
    // The lines must go with their header; one left behind would make the second count 1.
    EXPECT_EQ(query("SELECT (SELECT count(*) FROM PurchaseOrderHeader), (SELECT count(*) FROM "
                    "PurchaseOrderDetail)"),
              (Rows{{"0", "0"}}));
}

TEST_F(PurchaseOrderTest, PrintAndEmailRefuseUnsavedModifiedAndEmptyOrders) {
    storedOrder();
    // Order 42 has a header and no lines, for the cases where there is nothing to put on a page.
    execute(
        "INSERT INTO PurchaseOrderHeader (NativeID, marluid, OrderDate, SupplierID, isactive, locationid) "
        "VALUES (42, 'po2', '20260110', 's1', 'Y', '1')");
    // An order never saved and a stored one with changes are both refused, but with different
    // texts: the second tells the user to save first. An order without lines is passed over
    // silently.
    const struct {
        const wchar_t* number; // empty: an order never saved
        bool modify;
        const wchar_t* command;
        std::string box;
    } cases[] = {
        {L"", false, L"Print", "Only saved orders can be printed"},
        {L"", false, L"Email Order", "Only saved orders can be emailed"},
        {L"41", true, L"Print", "Only saved orders can be printed, please save the current order first."},
        {L"41", true, L"Email Order",
         "Only saved orders can be emailed, please save the current order first."},
        {L"42", false, L"Print", ""}, // no lines: no page
        {L"42", false, L"Email Order", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(narrow(marlString(c.command)) + " " + narrow(marlString(c.number)));
        // The page has one fixed name in the temp folder, so a file left by an earlier run would
        // make the check at the end of the loop fail.
        std::filesystem::remove(pagePath());
        App_PurchaseOrderDialog dialog;
        run(dialog, [&] {
            // This looks at the first character: an empty number skips the look-up and leaves the
            // dialog with its unsaved order.
            if (*c.number) {
                answerText(c.number);
                press(dialog, L"Find Order By Number");
            }
            if (c.modify) {
                chooseInNextPicker(L"Name", "Washer");
                press(dialog, L"Add Item");
            }
            EXPECT_EQ(boxOf([&] {
                          if (!c.box.empty())
                              driver.answerNextMessageBox(MessageBoxAnswer::Ok);
                          press(dialog, c.command);
                      }),
                      c.box);
            if (!c.box.empty()) {
                EXPECT_EQ(narrow(marlString(driver.lastPrompt()->caption)), "");
            }
            // The added line is still unsaved, so closing asks about it and needs an answer.
            if (c.modify) {
                driver.answerNextMessageBox(MessageBoxAnswer::No);
                dialog.closeWindow();
            }
        });
        EXPECT_FALSE(TempHome::fileExists(pagePath()));
    }
}

TEST_F(PurchaseOrderTest, PrintGoesToTheReportPrinterOrAsksThroughThePrintDialog) {
    const std::string number = storedOrder();
    // The role's printer name decides the path. A name that is a file path gets the output
    // directly, and an empty name brings up the print dialog, in which the script chooses the
    // file.
    struct Case {
        const char* name;
        bool roleNamesTheFile; // the role's printer is the file itself, else the role has none
    };
    for (const Case c : {Case{"the role's printer", true}, Case{"no printer for the role", false}}) {
        SCOPED_TRACE(c.name);
        // Each case writes its own file, so the second cannot pass by reading the output of the
        // first.
        const std::string pdf =
            m_home.path(std::string("po-") + (c.roleNamesTheFile ? "role" : "asked") + ".pdf");
        marlPrinterRecord report;
        report.printerType = marlPrinterRecord::kReportPrinter;
        report.printerName = c.roleNamesTheFile ? marlString::fromUtf8(pdf) : marlString();
        marlPrinterRecordManager manager;
        ASSERT_EQ(manager.savePrinters({report}), 1);
        App_PurchaseOrderDialog dialog;
        run(dialog, [&] {
            answerText(marlString::fromUtf8(number).str());
            press(dialog, L"Find Order By Number");
            if (!c.roleNamesTheFile)
                printNextToFile(driver, pdf);
            const size_t before = driver.shownPrompts().size();
            press(dialog, L"Print");
            // Asked: the print dialog and the box that says where the file went; else nothing.
            EXPECT_EQ(driver.shownPrompts().size(), before + (c.roleNamesTheFile ? 0 : 2));
            if (!c.roleNamesTheFile) {
                // The proposed name holds the order number, here "Purchase Order 41.pdf" in the
                // home folder. The script then picks its own path, so nothing is written under the
                // proposal.
                EXPECT_EQ(ScriptedFileChoice::instance().lastProposal,
                          std::string(std::getenv("HOME")) + "/Purchase Order " + number + ".pdf");
            }
        });
        const std::string pdfText = m_home.path("po.txt");
        // The check needs the pdftotext program on the machine. Its -layout option keeps the cells
        // of a table row on one text line, so a whole row can be looked for as one string.
        ASSERT_EQ(testsupport::runProgram({"pdftotext", "-layout", pdf, pdfText}), 0);
        std::string text = TempHome::readFile(pdfText);
        // Column gaps vary in width, so runs of spaces are cut to one: four become three, then
        // two, then one. Each pass shortens the text, so the loop ends.
        for (size_t at; (at = text.find("  ")) != std::string::npos;)
            text.replace(at, 2, " ");
        // The names must be printed with their plain characters and not as HTML entities. The last
        // figure is 4 x 2.25 = 9.00.
        for (const char* part : {"PURCHASE ORDER", "ORDER ID: 41", "SUPPLIER: Acme & <Sons>", "SUPPLIER SKU",
                                 "O'Brien<1> Bolt <M8> & \"nut\" 4 2.25 9.00"})
            EXPECT_NE(text.find(part), std::string::npos) << part << "\n" << text;
    }
    EXPECT_FALSE(TempHome::fileExists(pagePath())) << "no page is left for a browser";
}

TEST_F(PurchaseOrderTest, EmailOrderSendsThePageOverStartTlsToTheSupplierOrTheTypedAddress) {
    const std::string number = storedOrder();
    // Order 43 belongs to the supplier without an address, and order 44 names a supplier key that
    // has no row. They cover an address that is empty and one that cannot be looked up.
    execute(
        "INSERT INTO PurchaseOrderHeader (NativeID, marluid, OrderDate, SupplierID, isactive, locationid) "
        "VALUES (43, 'po3', '20260110', 's2', 'Y', '1'), (44, 'po4', '20260110', 'gone', 'Y', '1')");
    // Each of these orders needs a line, since an order without lines is not mailed at all.
    execute("INSERT INTO PurchaseOrderDetail (marluid, OrderID, ProductID, Sku, SupplierSku, Name, "
            "OrderQuantity, ReceivedQuantity, UnitCost, isactive, locationid) VALUES "
            "('l3', 'po3', 'p2', 'W1', 'W1', 'Washer', 1, 0, 1, 'Y', '1'), "
            "('l4', 'po4', 'p2', 'W1', 'W1', 'Washer', 1, 0, 1, 'Y', '1')");
    std::string cert;
    std::string key;
    ASSERT_TRUE(testsupport::makeSelfSignedCertificate(m_home.root(), cert, key));
    const std::string folder = m_home.path("smtp");
    ASSERT_TRUE(TempHome::makeFolders(folder));
    SmtpTestServer server;
    ASSERT_TRUE(server.start(folder, SmtpTestServer::Mode::StartTls, "clerk", "s3cret", cert, key))
        << server.failure();
    // The server's certificate is self-signed, so the client has to be given that same certificate
    // as its authority or the TLS handshake would not be accepted.
    ASSERT_TRUE(marlInstallation::getInstance().setValue(L"SmtpCaFile", marlString::fromUtf8(cert)));
    EmailProfile profile;
    // The port is known only after the server has started, so the profile is filled in after that.
    // The name and password must match the ones given to the server, and the password is stored
    // encrypted.
    profile.fromEmail = L"shop@example.com";
    profile.serverHost = L"127.0.0.1";
    profile.portNo = marlString::fromInt(server.port());
    profile.emailAddress = L"clerk";
    marlString password = L"s3cret";
    profile.storedPassword = encryptText(password);
    profile.useSsl = L'Y';

    FixedBusinessProfile business;
    clearFixedBusinessProfile(business);
    getBusinessProfile(*dynamic_cast<marlDatabase*>(marlApplication::getInstance().getDatabase()), business);
    // The subject is expected to carry the company name as the database has it, so it is read here
    // and not written into the test.
    const std::string company = narrow(marlString(business.companyName));

    // An address with a line break must be refused before anything is sent: SMTP ends a command at
    // a line break, so the rest would be read as a second command.
    const struct {
        const wchar_t* number;
        std::wstring typed; // the address asked for; empty: cancelled or not asked
        std::string firstBox;
        std::string lastBox;
        std::string recipient; // empty: nothing sent
    } cases[] = {
        {L"41", L"", "Email sent to buyer@example.com", "", "buyer@example.com"},
        {L"43", L"typed@example.com", "Email sent to typed@example.com", "", "typed@example.com"},
        {L"43", L"", "", "", ""},
        {L"43", L"a@example.com\r\nRCPT TO:<evil@example.com>", "The email address is not valid", "", ""},
        {L"44", L"typed@example.com",
         "Error retrieving the email address of the selected supplier, you will next be prompted to enter "
         "the "
         "email address manually",
         "Email sent to typed@example.com", "typed@example.com"},
    };
    // Without the account file nothing is sent and nothing shown.
    {
        // This must run before the settings are saved below, as it covers a shop that has no mail
        // account yet.
        App_PurchaseOrderDialog dialog;
        run(dialog, [&] {
            answerText(L"41");
            press(dialog, L"Find Order By Number");
            EXPECT_EQ(boxOf([&] { press(dialog, L"Email Order"); }), "");
        });
    }
    ASSERT_EQ(SaveEmailSettings(profile), 1);
    size_t sent = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(narrow(marlString(c.number)) + " " + narrow(marlString(c.typed.c_str())));
        App_PurchaseOrderDialog dialog;
        run(dialog, [&] {
            answerText(c.number);
            press(dialog, L"Find Order By Number");
            const size_t before = driver.shownPrompts().size();
            for (const std::string& box : {c.firstBox, c.lastBox})
                if (!box.empty())
                    driver.answerNextMessageBox(MessageBoxAnswer::Ok);
            // Decides whether the address dialog will appear. Order 41 has a recipient and nothing
            // typed, so no answer is queued. The cases without a recipient all use order 43, which
            // does ask; there an empty text cancels.
            if (c.recipient.empty() ? std::wstring(c.number) == L"43" : !c.typed.empty())
                answerText(c.typed);
            press(dialog, L"Email Order");
            const auto& prompts = driver.shownPrompts();
            std::vector<std::string> boxes;
            for (size_t i = before; i < prompts.size(); ++i)
                boxes.push_back(narrow(marlString(prompts[i].text)));
            std::vector<std::string> expected;
            for (const std::string& box : {c.firstBox, c.lastBox})
                if (!box.empty())
                    expected.push_back(box);
            // The whole list is compared, so an extra or missing box fails as well as a wrong
            // text.
            EXPECT_EQ(boxes, expected);
        });
        // The server keeps all messages received so far, so the running count shows whether this
        // case added one: unchanged when cancelled or refused, one more when mailed.
        const auto messages = server.messages();
        if (c.recipient.empty()) {
            EXPECT_EQ(messages.size(), sent);
            continue;
        }
        ASSERT_EQ(messages.size(), ++sent);
        const auto& message = messages.back();
        EXPECT_EQ(message["rcpt"], c.recipient);
        EXPECT_EQ(message["tls"], "1");
        EXPECT_EQ(message["h_subject"], "Purchase order from " + company);
        // The expected text is 23 characters long; cutting the body there ignores whatever line
        // ending follows it.
        EXPECT_EQ(message["body"].substr(0, 23), "Purchase Order attached");
        EXPECT_EQ(message["attachments"], "1");
        EXPECT_EQ(message["att0_name"], "PORDER.html");
        // Unlike printing, mailing leaves the page in the temp folder. It is compared within the
        // loop because the next order's page takes the same name.
        EXPECT_EQ(message["att0_data"], TempHome::readFile(pagePath()));
    }
}

} // namespace

namespace {

TEST_F(PurchaseOrderTest, NewOrderOffersANewSupplierOnlyWithTheRightToEditSuppliers) {
    // With a form in the slot, the right is the one thing that differs between the two rounds. The
    // form itself is not opened, since the picker is left with Escape.
    shellSlots().newSupplierForm.set([](marlComponent*, marlString&, marlString&) { return 0; });
    for (const bool right : {false, true}) {
        SCOPED_TRACE(right ? "EditSuppliers" : "no right");
        logInWith(right ? std::vector<std::string>{"CreatePurchaseOrders", "EditSuppliers"}
                        : std::vector<std::string>{"CreatePurchaseOrders"});
        App_PurchaseOrderDialog dialog;
        // The value 99 matches neither expected count, so the test fails if the picker never came
        // up and the callback did not store a number.
        size_t offered = 99;
        run(dialog, [&] {
            driver.whenIdle([&] {
                auto* picker = dynamic_cast<marlIncrementalSearchDialog*>(driver.activeWindow());
                ASSERT_NE(picker, nullptr);
                offered = picker->actionButtons.size();
                driver.pressKey(0x1B);
            });
            press(dialog, L"New Order");
        });
        EXPECT_EQ(offered, right ? 1u : 0u);
    }
    shellSlots().newSupplierForm.set(nullptr);
}

} // namespace
