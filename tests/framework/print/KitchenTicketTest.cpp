/*
 * Prints kitchen tickets from a marlRestaurantSalesReceipt to test queues and reads the resulting
 * PDFs back as text rows, or as pixels where colour matters. The order keeps, for each item, the
 * quantity ordered and the quantity already sent to the kitchen; a ticket carries the difference,
 * and a successful print brings the two level. The tests therefore depend on the order of calls:
 * add items, print, read the output, change the order, print again. The last test adds its own
 * queues to compare roll and sheet paper.
 */
#include "PrintTestSupport.h"
#include "TestProcess.h"

#include "marlRestaurantSalesReceipt.h"
#include <unistd.h>

#include <regex>

namespace {

using printtest::addQueue;
using printtest::pdfText;
using printtest::QueueKind;

// Gives the kitchen role to one Letter queue whose printed PDF appears at m_out. Whether that file
// exists is how the tests tell a printed ticket from none.
class KitchenTicketTest : public printtest::PrintTest {
protected:
    std::string m_out;
    void SetUp() override {
        printtest::PrintTest::SetUp();
        const std::string queue = addQueue(queueName("kitchen"), QueueKind::Letter, &m_out);
        writeRoles({role(marlPrinterRecord::kKitchenPrinter, queue)});
    }
    // The ticket's rows with their runs of spaces made one; empty when nothing was printed.
    std::vector<std::string> printedRows() {
        std::vector<std::string> rows;
        if (!TempHome::fileExists(m_out))
            return rows;
        // Column gaps depend on the layout, so each run of spaces is made one before rows are
        // compared.
        for (const std::string& row : printtest::textRows(pdfText(m_out)))
            rows.push_back(std::regex_replace(row, std::regex(" +"), " "));
        // Removing the file makes each call report only what was printed since the last one;
        // without this, a print that sends nothing would seem to repeat the old ticket.
        unlink(m_out.c_str());
        return rows;
    }
};

TEST_F(KitchenTicketTest, OnlyWhatTheKitchenHasNotHadAndThenNothing) {
    marlRestaurantSalesReceipt order;
    order.setOrderText(L"77");
    order.setOrderHeaderTexts(L"C1", L"Ann Lee", L"", L"", L"", L"", L"", L"", L"", L"");
    const int burger = order.appendItem(L"SALE", 3, L"Burger", 8.0, 0);
    order.addChildItem(L"Cheese", L"1.00", order.getItemId(burger), 0, 0);
    order.addChildItem(L"Bacon", L"1.50", order.getItemId(burger), 0, 0);
    order.appendItem(L"SALE", 1, L"Wine", 9.0, 1); // the bar makes it
    order.appendItem(L"RETURN", 1, L"Soup", 5.0, 0);
    order.appendItem(L"SALE", 2, L"Fries", 3.0, 0);
    // One of the three burgers counts as already sent, so the ticket must ask for 3 - 1 = 2.
    order.setItemQuantityPrintedToKitchen(0, 1);

    ASSERT_EQ(order.printKitchenTicket(), 1) << order.getLastPrintError().toUtf8();
    const std::vector<std::string> rows = printedRows();
    // Four heading rows and five item rows: burger, its two children, soup and fries. The wine has
    // no row.
    ASSERT_EQ(rows.size(), 9u);
    EXPECT_EQ(rows[0], "Table:");
    EXPECT_EQ(rows[1], "Order Number: 77");
    EXPECT_EQ(rows[2], "Customer: Ann Lee");
    EXPECT_TRUE(std::regex_match(rows[3], std::regex(R"(\d\d/\d\d/\d{4}-\d\d:\d\d:\d\d)"))) << rows[3];
    EXPECT_EQ(rows[4], "2 Burger");
    EXPECT_EQ(rows[5], "> Cheese");
    EXPECT_EQ(rows[6], "> Bacon");
    EXPECT_EQ(rows[7], "-1 Soup"); // a return is not made again
    EXPECT_EQ(rows[8], "2 Fries");
    // Indexes follow the order of adding, children included: burger 0, cheese 1, bacon 2, wine 3,
    // soup 4, fries 5. The wine is marked as sent too, although it was not on the ticket.
    for (int i = 0; i < 6; ++i) {
        int quantity = 0, sent = -1;
        order.getItemQuantity(i, quantity);
        order.getItemQuantityPrintedToKitchen(i, sent);
        EXPECT_EQ(sent, quantity) << i;
    }
    // With no difference left to send, the call still returns 1: nothing to print counts as
    // success.
    EXPECT_EQ(order.printKitchenTicket(), 1);
    EXPECT_TRUE(printedRows().empty()); // no changes: no printer is opened
}

TEST_F(KitchenTicketTest, ANewChildUnderASentMainLineReachesTheKitchen) {
    marlRestaurantSalesReceipt order;
    order.addHeaderLine(L"Table 4", 4);
    const int burger = order.appendItem(L"SALE", 2, L"Burger", 8.0, 0);
    order.appendItem(L"SALE", 1, L"Salad", 6.0, 0);
    ASSERT_EQ(order.printKitchenTicket(), 1);
    // Called only to remove the first ticket, so the rows read below come from the second print.
    printedRows();
    order.addChildItem(L"Cheese", L"1.00", order.getItemId(burger), 0, 0);
    ASSERT_EQ(order.printKitchenTicket(), 1) << order.getLastPrintError().toUtf8();
    const std::vector<std::string> rows = printedRows();
    // The salad was sent in full the first time, so it must not take up a row here.
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0], "Table 4"); // the header lines stand for table, order and customer
    EXPECT_EQ(rows[2], "Burger");  // an empty quantity: the burgers were made already
    EXPECT_EQ(rows[3], "> Cheese");
    int sent = 0;
    order.getItemQuantityPrintedToKitchen(1, sent);
    EXPECT_EQ(sent, 1);
}

TEST_F(KitchenTicketTest, ChildLinesAreInDarkRed) {
    marlRestaurantSalesReceipt order;
    const int burger = order.appendItem(L"SALE", 1, L"Burger", 8.0, 0);
    // A run of wide letters leaves enough solid colour to count at only 50 dpi.
    order.addChildItem(L"WWWWWWWWWWWWWWWW", L"1.00", order.getItemId(burger), 0, 0);
    ASSERT_EQ(order.printKitchenTicket(), 1);
    std::string ppm = m_out + ".ppm";
    ASSERT_EQ(testsupport::runProgram({"pdftoppm", "-r", "50", "-singlefile", m_out, m_out}), 0);
    const std::string bytes = TempHome::readFile(ppm);
    ASSERT_GT(bytes.size(), 100u);
    // Pixels take three bytes each, so the file size modulo 3 equals the header length modulo 3,
    // and starting there keeps the loop in step with the red bytes. Header bytes passed on the way
    // are ASCII digits, a P and white space, all below 120, so they cannot count as red.
    int red = 0;
    // Past the header of the binary picture: count reddish pixels.
    for (size_t i = bytes.size() % 3; i + 2 < bytes.size(); i += 3) {
        const int r = static_cast<unsigned char>(bytes[i]), g = static_cast<unsigned char>(bytes[i + 1]),
                  b = static_cast<unsigned char>(bytes[i + 2]);
        // Black text fails the test on red, and white paper fails those on green and blue.
        if (r > 120 && g < 60 && b < 60)
            ++red;
    }
    EXPECT_GT(red, 20);
}

} // namespace

namespace {

class LongTicketTest : public printtest::PrintTest {};

// On a roll with a driver the ticket is one page as long as what it holds, as the receipt is; on
// a sheet it runs over as many pages as it needs. Either way every dish comes once.
TEST_F(LongTicketTest, ALongTicketIsOneRollPageOrRunsOverSheetsAndIsRecordedOnce) {
    for (const printtest::QueueKind kind : {printtest::QueueKind::Roll, printtest::QueueKind::Letter}) {
        const bool roll = kind == printtest::QueueKind::Roll;
        SCOPED_TRACE(roll ? "roll" : "sheet");
        std::string out;
        const std::string queue = printtest::addQueue(queueName(roll ? "roll" : "sheet"), kind, &out);
        writeRoles({role(marlPrinterRecord::kKitchenPrinter, queue)});
        marlRestaurantSalesReceipt order;
        for (int i = 1; i <= 70; ++i)
            order.appendItem(L"SALE", 1, marlString(L"Plate") + marlString::fromInt(i), 1.0, 0);
        ASSERT_EQ(order.printKitchenTicket(), 1) << order.getLastPrintError().toUtf8();
        if (roll) {
            const std::vector<printtest::PdfPage> pages = printtest::pdfPages(out);
            ASSERT_EQ(pages.size(), 1u);
            // PDF sizes are in points: 200 mm / 25.4 * 72 is about 567.
            EXPECT_GT(pages[0].height, 567) << "longer than the roll's 200 mm";
        } else {
            EXPECT_GE(printtest::pdfPageCount(out), 2);
        }
        const std::string text = pdfText(out);
        // The line break after the number keeps "Plate1" from also matching "Plate10".
        for (int i = 1; i <= 70; ++i)
            EXPECT_EQ(printtest::countOf(text, "Plate" + std::to_string(i) + "\n"), 1) << i;
        int sent = 0;
        // Index 69 is the last of the 70 dishes, so the record reaches the end of a ticket that
        // ran over pages.
        order.getItemQuantityPrintedToKitchen(69, sent);
        EXPECT_EQ(sent, 1);
    }
}

} // namespace
