// A queue with a driver is told the page each job was drawn for: set up as the README says
// (lpadmin -o media-default=custom_80x297mm), a driver whose own default is A4 and which puts every
// page on the page the job asks for gives a page as wide as the roll and as long as the receipt,
// and A4 only where A4 was asked; read back from the PDF the queue writes (pdfinfo, pdftotext).
#include "PrintTestSupport.h"
#include "RawPrinterPeer.h"
#include "marlRestaurantSalesReceipt.h"

#include <algorithm>
#include <chrono>
#include <dirent.h>
#include <set>
#include <thread>
#include <unistd.h>

namespace {

using printtest::PdfPage;
using printtest::PdfWord;

constexpr double kPointsPerMm = 72.0 / 25.4;

void fillOrder(marlRestaurantSalesReceipt& order) {
    order.setOrderHeaderTexts(L"C1", L"Ann Lee", L"Ann", L"Lee", L"", L"", L"", L"", L"", L"");
    order.setEmployeeTexts(L"7", L"Bob Cook");
    order.setOrderText(L"1042");
    order.appendItem(L"SALE", 3, L"Cordless Drill", 12499.99, 0);
    order.appendItem(L"SALE", 1, L"Spare part number 22", 4.25, 0);
    order.setAmountText(L"37504.22");
    order.addHeaderLine(L"Hilltop ABC Supply", AlignCentre);
    order.addFooterLine(L"Please Keep Your Receipt", AlignCentre);
}

// The page holds the whole receipt, inside its edges, from the header to the footer.
void expectWholeReceipt(const PdfPage& page) {
    std::string text;
    for (const PdfWord& word : page.words) {
        EXPECT_GE(word.xMin, 0) << word.text;
        EXPECT_LE(word.xMax, page.width) << word.text;
        EXPECT_LE(word.yMax, page.height) << word.text;
        text += word.text + " ";
    }
    for (const char* words :
         {"Hilltop ABC Supply ", "Cordless Drill ", "37499.97 ", "Balance: 0.00 ", "Receipt "})
        EXPECT_NE(text.find(words), std::string::npos) << words << " in " << text;
}

double lowestWord(const PdfPage& page) {
    double lowest = 0;
    for (const PdfWord& word : page.words)
        lowest = std::max(lowest, word.yMax);
    return lowest;
}

double highestWord(const PdfPage& page) {
    double highest = page.height;
    for (const PdfWord& word : page.words)
        highest = std::min(highest, word.yMin);
    return highest;
}

// A roll's page wastes no paper: above the first text and below the last only the margins, which
// are shares of the paper's width (5 % of it here), the last line whole.
void expectRollMargins(const PdfPage& page) {
    const double above = highestWord(page) / kPointsPerMm,
                 below = (page.height - lowestWord(page)) / kPointsPerMm;
    EXPECT_GT(above, 1.0) << "mm above the first text";
    EXPECT_LE(above, 8.0) << "mm above the first text";
    EXPECT_GT(below, 2.0) << "mm below the last text";
    EXPECT_LE(below, 8.0) << "mm below the last text";
}

class DriverPageTest : public printtest::PrintTest {};

TEST_F(DriverPageTest, ADriverQueuePrintsOnThePageTheJobWasDrawnFor) {
    struct Case {
        const char* mediaDefault; // "": the driver's own A4
        double widthMm, lengthMm; // 0 length: as long as the receipt
    };
    const Case cases[] = {{"custom_80x297mm", 80, 0},
                          {"custom_58x297mm", 58, 0},
                          {"", 210, 297},
                          {"na_letter_8.5x11in", 215.9, 279.4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mediaDefault);
        std::string out;
        const std::string queue = printtest::addPlacingQueue(
            queueName("placing" + std::to_string(&c - cases)), c.mediaDefault, &out);
        writeRoles({role(marlPrinterRecord::kStationPrinter, queue)});
        marlRestaurantSalesReceipt order;
        fillOrder(order);
        ASSERT_EQ(order.printReceipt(), 1) << order.getLastPrintError().toUtf8();
        double width = 0, height = 0;
        ASSERT_TRUE(printtest::pdfPageSize(out, width, height)) << "pdfinfo " << out;
        const std::vector<PdfPage> pages = printtest::pdfPages(out);
        ASSERT_EQ(pages.size(), 1u);
        EXPECT_NEAR(width, c.widthMm * kPointsPerMm, 1.0);
        expectWholeReceipt(pages[0]);
        if (c.lengthMm > 0) {
            EXPECT_NEAR(height, c.lengthMm * kPointsPerMm, 1.0);
            EXPECT_LT(lowestWord(pages[0]), height / 2) << "the receipt at the top of the sheet";
        } else {
            // As long as the receipt and its margins.
            EXPECT_LT(height, 200 * kPointsPerMm);
            expectRollMargins(pages[0]);
        }
    }
}

// The same receipt on a roll with a driver and on a receipt printer without one: the blank paper
// above the first text and below the last is no more than the margins.
TEST_F(DriverPageTest, ARollPageHasNoBlankButItsMarginsAboveAndBelowTheText) {
    for (const char* media : {"custom_58x297mm", "custom_80x297mm"}) {
        SCOPED_TRACE(media);
        std::string out;
        const std::string queue = printtest::addPlacingQueue(queueName(media), media, &out);
        writeRoles({role(marlPrinterRecord::kStationPrinter, queue)});
        marlRestaurantSalesReceipt order;
        fillOrder(order);
        ASSERT_EQ(order.printReceipt(), 1) << order.getLastPrintError().toUtf8();
        const std::vector<PdfPage> pages = printtest::pdfPages(out);
        ASSERT_EQ(pages.size(), 1u);
        expectWholeReceipt(pages[0]);
        expectRollMargins(pages[0]);
        // A two-line receipt takes a hand's length of paper, not a page's.
        EXPECT_LT(pages[0].height / kPointsPerMm, 130);
    }
    constexpr double kDotsPerMm = 203 / 25.4;
    for (const int paperWidth : {384, 576}) {
        SCOPED_TRACE(paperWidth);
        const printtest::EscPosRaster raster = printOnRawStrip(paperWidth, fillOrder);
        ASSERT_TRUE(raster.error.empty()) << raster.error;
        int first = -1, last = -1;
        for (int y = 0; y < raster.rows(); ++y)
            for (int x = 0; x < raster.widthBytes * 8; ++x)
                if (raster.dot(x, y)) {
                    first = first < 0 ? y : first;
                    last = y;
                    break;
                }
        ASSERT_GE(first, 0);
        EXPECT_LE(first / kDotsPerMm, 8.0) << "mm above the first text";
        // Below the last text, the feed to the cutter.
        EXPECT_LE((raster.rows() - 1 - last) / kDotsPerMm, 8.0) << "mm below the last text";
    }
}

// The kitchen ticket on a roll with a driver: one page of the roll's width, as long as its few
// rows and its margins, the table, the guests and the dishes whole on it.
TEST_F(DriverPageTest, AKitchenTicketTakesNoMoreOfTheRollThanItHolds) {
    for (const char* media : {"custom_58x297mm", "custom_80x297mm"}) {
        SCOPED_TRACE(media);
        std::string out;
        const std::string queue = printtest::addPlacingQueue(queueName(media), media, &out);
        writeRoles({role(marlPrinterRecord::kKitchenPrinter, queue)});
        marlRestaurantSalesReceipt order;
        order.setTableNameText(L"2");
        order.setOrderText(L"1043");
        order.setOrderHeaderTexts(L"C1", L"Ann Lee", L"Ann", L"Lee", L"", L"", L"", L"", L"", L"");
        order.setGuestCount(3);
        const int soup = order.appendItem(L"SALE", 2, L"Tomato Soup", 4.5, 0);
        order.addChildItem(L"No croutons", L"0.00", order.getItemId(soup), 0, 0);
        ASSERT_EQ(order.printKitchenTicket(), 1) << order.getLastPrintError().toUtf8();
        const std::vector<PdfPage> pages = printtest::pdfPages(out);
        ASSERT_EQ(pages.size(), 1u);
        std::string text;
        for (const PdfWord& word : pages[0].words)
            text += word.text + " ";
        for (const char* words : {"Table: 2 ", "Order Number: 1043 ", "Customer: Ann Lee ", "Guests: 3 ",
                                  "2 Tomato Soup ", "> No croutons "})
            EXPECT_NE(text.find(words), std::string::npos) << words << " in " << text;
        expectRollMargins(pages[0]);
        EXPECT_LT(pages[0].height / kPointsPerMm, 80) << "mm of paper";
    }
}

std::set<std::string> pdfFilesIn(const std::string& folder) {
    std::set<std::string> files;
    if (DIR* dir = opendir(folder.c_str())) {
        while (const dirent* entry = readdir(dir)) {
            const std::string name = entry->d_name;
            if (name.size() > 4 && name.compare(name.size() - 4, 4, ".pdf") == 0)
                files.insert(folder + "/" + name);
        }
        closedir(dir);
    }
    return files;
}

TEST_F(DriverPageTest, DebiansPdfPrinterGivesARollSizedPageAsTheReadmeSetsItUp) {
    const std::string queue = printtest::addCupsPdfQueue(queueName("cupspdf"), "custom_80x297mm");
    if (queue.empty())
        GTEST_SKIP() << "printer-driver-cups-pdf is not installed here, or its backend cannot run as root";
    const std::string folder = printtest::cupsPdfFolder();
    const std::set<std::string> before = pdfFilesIn(folder);
    writeRoles({role(marlPrinterRecord::kStationPrinter, queue)});
    marlRestaurantSalesReceipt order;
    fillOrder(order);
    ASSERT_EQ(order.printReceipt(), 1) << order.getLastPrintError().toUtf8();
    // The driver writes the file through Ghostscript: it is whole once the job has left the queue.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    std::vector<std::string> written;
    while (std::chrono::steady_clock::now() < giveUp) {
        written.clear();
        for (const std::string& file : pdfFilesIn(folder))
            if (!before.count(file))
                written.push_back(file);
        if (!written.empty() && printtest::pendingJobs(queue).empty())
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    ASSERT_EQ(written.size(), 1u) << "one new PDF in " << folder;
    double width = 0, height = 0;
    ASSERT_TRUE(printtest::pdfPageSize(written[0], width, height)) << "pdfinfo " << written[0];
    const std::vector<PdfPage> pages = printtest::pdfPages(written[0]);
    unlink(written[0].c_str());
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_NEAR(width, 80 * kPointsPerMm, 1.0);
    EXPECT_LT(height, 200 * kPointsPerMm) << "as long as the receipt, not A4";
    expectWholeReceipt(pages[0]);
    expectRollMargins(pages[0]);
    // The driver names the file after the job: the receipt and its order's number.
    const std::string file = written[0].substr(folder.size() + 1);
    EXPECT_EQ(file.rfind("Receipt_1042", 0), 0u) << file;
}

} // namespace
