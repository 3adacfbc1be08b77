/*
 * Prints restaurant receipts and kitchen tickets to test print queues and compares the text read
 * back from the resulting PDFs with the expected rows and amounts. A printing test first writes
 * the printer roles, then fills an order and calls printReceipt or printKitchenTicket, which find
 * their printer through those roles. fillOrder supplies one shared order whose total is 17.65, and
 * several tests build on that number. Where printing opens a menu, dialog or message box, the
 * answer is queued on m_driver beforehand, because the print call does not return until the box is
 * answered.
 */
#include "PrintTestSupport.h"
#include "PrintToFileScript.h"
#include "TempHome.h"
#include "WindowTestDriver.h"
#include "marlFileDialog.h"
#include "marlFrame.h"
#include "marlLog.h"
#include "marlRestaurantSalesReceipt.h"
#include "marlStandardDialogHooks.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <regex>
#include <unistd.h>

namespace {

using printtest::addQueue;
using printtest::countOf;
using printtest::pdfText;
using printtest::QueueKind;

class ReceiptPrintTest : public printtest::PrintTest {
protected:
    WindowTestDriver m_driver;

    // The worked example of the totals, with a child line, paid in cash.
    void fillOrder(marlRestaurantSalesReceipt& order) {
        order.setOrderHeaderTexts(L"C1", L"Ann Lee", L"Ann", L"Lee", L"", L"", L"", L"", L"", L"");
        order.setEmployeeTexts(L"7", L"Bob Cook");
        order.setOrderText(L"1042");
        // The returned index addresses the item in the setters below.
        const int sale = order.appendItem(L"SALE", 2, L"Pasta", 10.00, 0);
        // Tax is worked out after the discount: (20.00 - 2.00) * 8 % = 1.44. The returned soup
        // takes 0.40 off again, which leaves the 1.04 on the receipt.
        order.setItemTaxInfo(sale, 0, 0, 0.0, 8.0, 0.0, 0.0);
        order.setItemDiscountRate(sale, 10.0);
        // A child hangs on its parent by the parent's item id, not by its index. It prints under
        // the parent with a leading "> ".
        order.addChildItem(L"Extra Cheese", L"0.00", order.getItemId(sale), 0, 0);
        // Quantity and price of a return are given as positive numbers; the type RETURN makes the
        // printed amount -5.00 and brings the subtotal to 15.00.
        const int back = order.appendItem(L"RETURN", 1, L"Soup", 5.00, 0);
        order.setItemTaxInfo(back, 0, 0, 0.0, 8.0, 0.0, 0.0);
        // The tip is 15 % of the subtotal less discount plus tax: 15.00 - 2.00 + 1.04 = 14.04, and
        // 15 % of that is 2.106, printed as 2.11.
        order.setOrderGratuity(15.0, 1, L"");
        // This value prints as the surcharge and completes the total: 15.00 + 1.04 - 2.00 + 2.11 +
        // 1.50 = 17.65.
        order.setOrderValue(1.50);
        order.setAmountText(L"20.00");
        order.addHeaderLine(L"Tovi Bistro", 4);
        order.addHeaderLine(L"1 Main Street", 4);
        // Footer lines come out with the later one on top: the line added second prints above this
        // one, whereas the header lines keep the order in which they were added.
        order.addFooterLine(L"Thank you for shopping at Tovi Bistro", 4);
        order.addFooterLine(L"Please Keep Your Receipt", 4);
    }
};

TEST_F(ReceiptPrintTest, TheReceiptTextsInTheirOrder) {
    std::string out;
    // The queue's output path goes into out, from which the printed text is read back after the
    // job.
    const std::string queue = addQueue(queueName("station"), QueueKind::Letter, &out);
    writeRoles({role(marlPrinterRecord::kStationPrinter, queue)});
    marlRestaurantSalesReceipt order;
    fillOrder(order);
    ASSERT_EQ(order.printReceipt(), 1) << order.getLastPrintError().toUtf8();
    const std::string text = pdfText(out);
    ASSERT_FALSE(text.empty());
    const std::vector<std::string> rows = printtest::textRows(text);
    const std::vector<std::string> expected = {"Tovi Bistro",
                                               "1 Main Street",
                                               "Ann Lee",
                                               "Bob Cook",
                                               "Invoice#: 1042",
                                               "<stamp>",
                                               "ITEM QTY AMT",
                                               "Pasta 2 20.00",
                                               "> Extra Cheese 0.00",
                                               "Soup 1 -5.00",
                                               "Subtotal: 15.00",
                                               "Tax: 1.04",
                                               "Discount: 2.00",
                                               "Tip Amount (15%): 2.11",
                                               "Surcharge: 1.50",
                                               "Total: 17.65",
                                               "Payment: 20.00",
                                               "Change Amount: -2.35",
                                               "Please Keep Your Receipt",
                                               "Thank you for shopping at Tovi Bistro"};
    // Equal counts are required before the loop, so that expected[i] stays in range and an extra
    // or a lost row fails with the whole text shown.
    ASSERT_EQ(rows.size(), expected.size()) << text;
    for (size_t i = 0; i < rows.size(); ++i) {
        // The gaps between columns come out as runs of spaces of varying length; one space each
        // makes the rows comparable.
        std::string row = std::regex_replace(rows[i], std::regex(" +"), " ");
        // The time of printing can't be known beforehand, so this row is checked only for its
        // form, such as 01/31/2030-12:00:00.
        if (expected[i] == "<stamp>")
            EXPECT_TRUE(std::regex_match(row, std::regex(R"(\d\d/\d\d/\d{4}-\d\d:\d\d:\d\d)"))) << row;
        else
            EXPECT_EQ(row, expected[i]);
    }
}

TEST_F(ReceiptPrintTest, BalanceRowsAndAZeroThatIsNotNegative) {
    struct Case {
        const wchar_t* paid;
        const char* row;
    };
    // Against the total of 17.65: paid exactly, one cent short, and 0.004 too much. The last
    // leaves a tiny negative rest that must print as a plain 0.00 under "Balance", not as change.
    for (const Case c : {Case{L"17.65", "Balance: 0.00"}, Case{L"17.64", "Balance: 0.01"},
                         Case{L"17.654", "Balance: 0.00"}}) {
        std::string out;
        const std::string queue = addQueue(queueName("b"), QueueKind::Letter, &out);
        writeRoles({role(marlPrinterRecord::kStationPrinter, queue)});
        marlRestaurantSalesReceipt order;
        fillOrder(order);
        // Replaces the 20.00 that fillOrder paid, which would print a "Change Amount" row instead
        // of a balance.
        order.setAmountText(c.paid);
        ASSERT_EQ(order.printReceipt(), 1) << order.getLastPrintError().toUtf8();
        const std::string text = std::regex_replace(pdfText(out), std::regex(" +"), " ");
        EXPECT_NE(text.find(c.row), std::string::npos) << text;
        // Looks through the whole receipt, so a negative zero in another row fails as well.
        EXPECT_EQ(text.find("-0.00"), std::string::npos);
    }
}

TEST_F(ReceiptPrintTest, AReturnReceiptShowsItsNegativeTax) {
    std::string out;
    const std::string queue = addQueue(queueName("station"), QueueKind::Letter, &out);
    writeRoles({role(marlPrinterRecord::kStationPrinter, queue)});
    marlRestaurantSalesReceipt order;
    // A receipt with nothing but a return: 3 * 4.00 gives -12.00, the 10 % tax on it -1.20, and
    // the total -13.20.
    const int back = order.appendItem(L"RETURN", 3, L"Mug", 4.00, 0);
    order.setItemTaxInfo(back, 0, 0, 0.0, 10.0, 0.0, 0.0);
    ASSERT_EQ(order.printReceipt(), 1) << order.getLastPrintError().toUtf8();
    const std::string text = std::regex_replace(pdfText(out), std::regex(" +"), " ");
    EXPECT_NE(text.find("Mug 3 -12.00"), std::string::npos) << text;
    EXPECT_NE(text.find("Subtotal: -12.00"), std::string::npos);
    EXPECT_NE(text.find("Tax: -1.20"), std::string::npos);
    EXPECT_NE(text.find("Total: -13.20"), std::string::npos);
}

TEST_F(ReceiptPrintTest, SixtyLinesOnTheRollComeOnOnePageAsLongAsTheReceipt) {
    std::string out;
    const std::string queue = addQueue(queueName("roll"), QueueKind::Roll, &out);
    writeRoles({role(marlPrinterRecord::kStationPrinter, queue)});
    marlRestaurantSalesReceipt order;
    for (int i = 1; i <= 60; ++i)
        order.appendItem(L"SALE", 1, marlString(L"Dish") + marlString::fromInt(i), 1.0, 0);
    for (int i = 0; i < 12; ++i)
        order.addHeaderLine(marlString(L"Head") + marlString::fromInt(i), 4);
    ASSERT_EQ(order.printReceipt(), 1) << order.getLastPrintError().toUtf8();
    const std::vector<printtest::PdfPage> pages = printtest::pdfPages(out);
    ASSERT_EQ(pages.size(), 1u);
    // PDF heights are in points: 200 mm * 72 / 25.4 is about 567.
    EXPECT_GT(pages[0].height, 567) << "longer than the roll's 200 mm";
    const std::string text = pdfText(out);
    // The space after the number keeps "Dish1" from also counting Dish10 to Dish19.
    for (int i = 1; i <= 60; ++i)
        EXPECT_EQ(countOf(text, "Dish" + std::to_string(i) + " "), 1) << i;
    // A header line stands alone in its row, so here the line break ends the number and keeps
    // Head1 apart from Head10.
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(countOf(text, "Head" + std::to_string(i) + "\n"), 1) << i;
    // Matching is by case, so "Subtotal:" does not count here. A second hit would mean that the
    // totals were printed twice.
    EXPECT_EQ(countOf(text, "Total:"), 1);
}

TEST_F(ReceiptPrintTest, AnEmptyOrderOpensNoPrinter) {
    // Both roles name a queue that does not exist. Opening it would fail or bring up a dialog, so
    // success with an empty error shows that an order without items returns before it gets that
    // far.
    writeRoles({role(marlPrinterRecord::kStationPrinter, "no-such-printer"),
                role(marlPrinterRecord::kKitchenPrinter, "no-such-printer")});
    marlRestaurantSalesReceipt order;
    EXPECT_EQ(order.printReceipt(), 1);
    EXPECT_EQ(order.printKitchenTicket(), 1);
    EXPECT_TRUE(order.getLastPrintError().isEmpty());
}

TEST_F(ReceiptPrintTest, UnusablePrintersAreRefusedWithTheirReason) {
    struct Case {
        const char* name;
        QueueKind kind;
        bool exists;
    };
    // A missing queue is only named in the roles and not created; the other two exist on the
    // server but can't print.
    for (const Case c : {Case{"missing", QueueKind::Letter, false}, Case{"stopped", QueueKind::Stopped, true},
                         Case{"offline", QueueKind::Offline, true}}) {
        SCOPED_TRACE(c.name);
        std::string queue = queueName(c.name);
        if (c.exists)
            addQueue(queue, c.kind);
        writeRoles({role(marlPrinterRecord::kStationPrinter, queue),
                    role(marlPrinterRecord::kKitchenPrinter, queue)});
        marlRestaurantSalesReceipt order;
        order.appendItem(L"SALE", 2, L"Pasta", 10.0, 0);
        // A printer that has gone brings up the print dialog for the receipt: cancelled, it
        // prints nothing and needs no reason.
        if (!c.exists)
            m_driver.dismissNextPopup();
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(order.printReceipt(), 0);
        // Only the missing printer leaves the reason empty, because there the user cancelled the
        // dialog; a stopped or offline one must give its reason.
        EXPECT_EQ(order.getLastPrintError().isEmpty(), !c.exists);
        // The kitchen ticket, printed on every save, refuses with its reason instead.
        EXPECT_EQ(order.printKitchenTicket(), 0);
        EXPECT_FALSE(order.getLastPrintError().isEmpty());
        // Every failure is in the edition's log.
        EXPECT_NE(TempHome::readFile(getLogFilePath().toUtf8())
                      .find("Printing: " + order.getLastPrintError().toUtf8()),
                  std::string::npos);
        const auto took = std::chrono::steady_clock::now() - start;
        EXPECT_LT(took, std::chrono::milliseconds(2 * 2600)); // two jobs of at most 2 s each
        // Starts at a value that is no valid result, so the check for 0 also proves that the call
        // wrote to it. A failed ticket must not count its items as sent to the kitchen.
        int sent = -1;
        order.getItemQuantityPrintedToKitchen(0, sent);
        EXPECT_EQ(sent, 0);
        // A job the server took is never cancelled: the unreachable printer's jobs wait for it.
        if (c.exists) {
            // The stopped queue must hold no job afterwards, while the offline one still holds
            // what it accepted.
            EXPECT_EQ(printtest::pendingJobs(queue).empty(), c.kind != QueueKind::Offline);
        }
    }
}

TEST_F(ReceiptPrintTest, WithNoPrinterOrAGoneOneThePrintDialogOffersTheQueuesAndAFile) {
    const std::string other = addQueue(queueName("other"), QueueKind::Letter);
    // The empty name stands for a role with no printer chosen, the other for a chosen printer
    // whose queue does not exist.
    for (const std::string& name : {std::string(), queueName("gone")}) {
        SCOPED_TRACE(name);
        writeRoles({role(marlPrinterRecord::kStationPrinter, name)});
        marlRestaurantSalesReceipt order;
        fillOrder(order);
        const std::string pdf = m_home.path("receipt.pdf");
        // Both passes use the same path; without this the second could read the first one's PDF
        // and pass without printing.
        unlink(pdf.c_str());
        // The driver keeps the prompts of both passes, so the count before printing is the index
        // of this pass's first prompt, the menu.
        const size_t before = m_driver.shownPrompts().size();
        printNextToFile(m_driver, pdf);
        ASSERT_EQ(order.printReceipt(), 1) << order.getLastPrintError().toUtf8();
        ASSERT_GT(m_driver.shownPrompts().size(), before);
        const platform::headless::ShownPrompt& menu = m_driver.shownPrompts()[before];
        ASSERT_TRUE(menu.isMenu);
        std::vector<std::wstring> texts;
        for (const platform::PopupMenuItem& item : menu.items)
            texts.push_back(item.text);
        EXPECT_NE(std::find(texts.begin(), texts.end(), marlString::fromUtf8(other).str()), texts.end());
        // Only a printer that was chosen and has gone is named.
        const std::wstring gone =
            L"The printer \"" + marlString::fromUtf8(name).str() + L"\" is gone; choose another.";
        EXPECT_EQ(std::count(texts.begin(), texts.end(), gone), name.empty() ? 0 : 1);
        EXPECT_EQ(texts.back(), L"Print to File");
        // The proposed name is made from the order number and lies in the home directory.
        EXPECT_EQ(ScriptedFileChoice::instance().lastProposal,
                  std::string(getenv("HOME")) + "/Receipt 1042.pdf");
        const std::string text = std::regex_replace(pdfText(pdf), std::regex(" +"), " ");
        EXPECT_NE(text.find("Invoice#: 1042"), std::string::npos) << text;
        EXPECT_NE(text.find("Total: 17.65"), std::string::npos);
    }
}

// "Print to File" in the program's own file dialog: a name that is taken asks before it is
// replaced. No leaves the dialog open, with the file as it was; Yes replaces it.
TEST_F(ReceiptPrintTest, PrintToFileAsksBeforeItReplacesAFile) {
    // With no printer set, printing goes through the menu, where "Print to File" can be chosen.
    writeRoles({role(marlPrinterRecord::kStationPrinter, std::string())});
    // The till's window, over which the file dialog opens.
    marlFrame till;
    ASSERT_EQ(till.showFrame(), 1);
    // Paired with unregisterStandardDialogs at the end of the test; in between, the file dialog is
    // the program's own window and can be driven by clicks.
    registerStandardDialogs();
    const std::string home = std::getenv("HOME");
    const std::string salon = home + "/Receipt 1042.pdf";
    // Takes the very name the dialog will propose, so accepting the proposal leads to the question
    // about replacing.
    ASSERT_TRUE(TempHome::writeFile(salon, "the salon's receipt"));
    // Each print: the dialog's steps, each box answered as given.
    const auto print = [&](const std::function<void(marlFileDialog&)>& steps) {
        m_driver.chooseNextPopupItem(kPrintToFileCommand);
        // The steps run while printReceipt below is still waiting on the open dialog, so they must
        // be queued before it is called.
        m_driver.whenIdle([&] {
            auto* dialog = dynamic_cast<marlFileDialog*>(m_driver.activeWindow());
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->fileNameField.getText().str(), L"Receipt 1042.pdf");
            steps(*dialog);
        });
        marlRestaurantSalesReceipt order;
        fillOrder(order);
        EXPECT_EQ(order.printReceipt(), 1) << order.getLastPrintError().toUtf8();
    };
    std::wstring asked;
    print([&](marlFileDialog& dialog) {
        m_driver.answerNextMessageBox(platform::MessageBoxAnswer::No);
        m_driver.click(&dialog.getOkButton());
        ASSERT_NE(m_driver.lastPrompt(), nullptr);
        asked = m_driver.lastPrompt()->caption + L": " + m_driver.lastPrompt()->text;
        EXPECT_FALSE(dialog.isClosed());
        EXPECT_EQ(TempHome::readFile(salon), "the salon's receipt");
        // Typed without an extension; the file is expected with .pdf added.
        dialog.fileNameField.setText(L"Receipt 1042 bistro");
        m_driver.answerNextMessageBox(platform::MessageBoxAnswer::Ok); // where it was written
        m_driver.click(&dialog.getOkButton());
    });
    EXPECT_EQ(asked, L"Print to File: \"Receipt 1042.pdf\" already exists. Do you want to replace it?");
    EXPECT_EQ(TempHome::readFile(salon), "the salon's receipt");
    EXPECT_NE(pdfText(home + "/Receipt 1042 bistro.pdf").find("Invoice#: 1042"), std::string::npos);

    // The dialog proposes the same taken name again. The two answers are used in the order queued:
    // Yes to the replacement, then Ok to the message that follows the writing.
    print([&](marlFileDialog& dialog) {
        m_driver.answerNextMessageBox(platform::MessageBoxAnswer::Yes);
        m_driver.answerNextMessageBox(platform::MessageBoxAnswer::Ok);
        m_driver.click(&dialog.getOkButton());
    });
    EXPECT_NE(pdfText(salon).find("Invoice#: 1042"), std::string::npos);
    unregisterStandardDialogs();
}

} // namespace
