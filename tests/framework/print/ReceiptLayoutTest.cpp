// The customer receipt laid out from what it holds, read back from what the printer got: the
// ESC/POS raster of a receipt printer at 80 and 58 mm, and the PDF of queues with a driver at their
// own media. Quantities and amounts never run together, nothing reaches the paper's edge, the
// last line comes out whole, and a slow printer's job is left to finish.
#include "DrawingContext.h"
#include "PrintTestSupport.h"
#include "RasterText.h"
#include "RawPrinterPeer.h"
#include "Surface.h"
#include "marlPrinter.h"
#include "marlRestaurantSalesReceipt.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace {

using printtest::addQueue;
using printtest::Band;
using printtest::bandsOf;
using printtest::decodeEscPos;
using printtest::EscPosRaster;
using printtest::InkRun;
using printtest::isRule;
using printtest::PdfPage;
using printtest::PdfWord;
using printtest::QueueKind;
using printtest::RawPrinterPeer;
using printtest::runsOf;

const std::wstring kLongName = L"Machine à espresso Deluxe with steam wand and milk frother XL";

struct Line {
    int quantity;
    double price;
    const wchar_t* name;
    const char* amount;
};
const Line kLines[] = {{1, 17.50, L"Coffee beans 1 kg", "17.50"},
                       {1, 1299.00, L"Grinder", "1299.00"},
                       {3, 12499.99, L"Roaster", "37499.97"},
                       {1, 4.25, kLongName.c_str(), "4.25"}};

void fillOrder(marlRestaurantSalesReceipt& order) {
    order.setOrderHeaderTexts(L"C1", L"Ann Lee", L"Ann", L"Lee", L"", L"", L"", L"", L"", L"");
    order.setEmployeeTexts(L"7", L"Bob Cook");
    order.setOrderText(L"1042");
    for (const Line& line : kLines)
        order.appendItem(L"SALE", line.quantity, line.name, line.price, 0);
    order.setAmountText(L"38820.72"); // the total: the last summary row is "Balance: 0.00"
    order.addHeaderLine(L"Tovi Coffee Roasters and Espresso Bar", AlignCentre);
    order.addHeaderLine(L"100 Market Street", AlignCentre);
    order.addHeaderLine(L"Springfield, IL 62701", AlignCentre);
    order.addFooterLine(L"Thank you for shopping at Tovi Coffee Roasters", AlignCentre);
}

// Text widths in the receipt's body font on a 203 dpi page, as the printer measures them.
class Measure {
public:
    Measure() : m_surface(platform::Surface::createImage(8, 8, 203, 203)), m_context(*m_surface) {
        m_drawable.getGraphic().attachDC(&m_context);
        m_drawable.setFont(L"Arial", 10, 1, 0, 0);
    }
    ~Measure() { m_drawable.getGraphic().releaseMemoryDC(); }
    int width(const std::string& text) { return m_drawable.getTextWidth(marlString::fromUtf8(text)); }

private:
    std::unique_ptr<platform::Surface> m_surface;
    platform::DrawingContext m_context;
    marlDrawable m_drawable;
};

class ReceiptLayoutTest : public printtest::PrintTest {};

TEST_F(ReceiptLayoutTest, OnAReceiptPrinterColumnsKeepApartAndInsideThePaper) {
    Measure measure;
    const int digit = measure.width("0");
    const int space = measure.width(" ");
    for (const int paperWidth : {576, 384}) {
        SCOPED_TRACE(paperWidth);
        const EscPosRaster raster = printOnRawStrip(paperWidth, fillOrder);
        ASSERT_TRUE(raster.error.empty()) << raster.error;
        ASSERT_EQ(raster.widthBytes * 8, paperWidth);

        // Nothing within 8 dots of either edge.
        int lowest = -1;
        for (int y = 0; y < raster.rows(); ++y)
            for (int x = 0; x < paperWidth; ++x)
                if (raster.dot(x, y)) {
                    EXPECT_TRUE(x >= 8 && x < paperWidth - 8) << "ink at " << x << "," << y;
                    lowest = y;
                }
        // The last line whole, with paper after it before the cut.
        ASSERT_GE(lowest, 0);
        EXPECT_LT(lowest, raster.rows() - 1);
        EXPECT_GE(raster.rows() - 1 - lowest, 16) << "2 mm of feed";

        // The item rows lie between the second and third rules, the summary between the third
        // and the fourth.
        const std::vector<Band> bands = bandsOf(raster);
        std::vector<size_t> rules;
        for (size_t i = 0; i < bands.size(); ++i)
            if (isRule(raster, bands[i]))
                rules.push_back(i);
        ASSERT_EQ(rules.size(), 4u);
        // A row with an amount reaches the right of the column; a name's next rows do not.
        int right = 0;
        for (size_t i = rules[1] + 1; i < rules[3]; ++i)
            if (!isRule(raster, bands[i]))
                right = std::max(right, runsOf(raster, bands[i], 1).front().right);
        std::vector<std::vector<InkRun>> itemRows, summaryRows;
        for (size_t i = rules[1] + 1; i < rules[3]; ++i) {
            if (i == rules[2])
                continue;
            std::vector<InkRun> runs = runsOf(raster, bands[i], digit / 2 + 1);
            if (runs.front().right >= right - digit / 2)
                (i < rules[2] ? itemRows : summaryRows).push_back(runs);
        }
        ASSERT_EQ(itemRows.size(), std::size(kLines));
        for (size_t i = 0; i < itemRows.size(); ++i) {
            SCOPED_TRACE(kLines[i].amount);
            const std::vector<InkRun>& runs = itemRows[i];
            ASSERT_GE(runs.size(), 3u);
            // The amount's ink alone, then a blank gap, then the quantity's ink alone; on 58 mm
            // paper the name has the row above, and the quantity, "x" and the unit price stand
            // before the amount.
            const std::string quantity = std::to_string(kLines[i].quantity);
            EXPECT_LE(runs[0].right - runs[0].left + 1, measure.width(kLines[i].amount) + 1);
            EXPECT_GE(runs[0].left - runs[1].right - 1, digit);
            if (paperWidth == 384) {
                char price[32];
                std::snprintf(price, sizeof price, "%.2f", kLines[i].price);
                ASSERT_EQ(runs.size(), 4u);
                EXPECT_LE(runs[1].right - runs[1].left + 1, measure.width(price) + 1);
                EXPECT_LE(runs[2].right - runs[2].left + 1, measure.width("x") + 1);
                EXPECT_LE(runs[3].right - runs[3].left + 1, measure.width(quantity) + 1);
                continue;
            }
            EXPECT_LE(runs[1].right - runs[1].left + 1, measure.width(quantity) + 1);
            EXPECT_GE(runs[1].left - runs[2].right - 1, digit);
        }
        const char* values[] = {"38820.72", "0.00", "38820.72", "38820.72", "0.00"};
        ASSERT_EQ(summaryRows.size(), std::size(values));
        for (size_t i = 0; i < summaryRows.size(); ++i) {
            SCOPED_TRACE(values[i]);
            ASSERT_GE(summaryRows[i].size(), 2u);
            EXPECT_LE(summaryRows[i][0].right - summaryRows[i][0].left + 1, measure.width(values[i]) + 1);
            EXPECT_GE(summaryRows[i][0].left - summaryRows[i][1].right - 1, space);
        }
    }
}

// Words of one row (the same top within a point), left to right.
std::vector<PdfWord> rowOf(const PdfPage& page, const PdfWord& word) {
    std::vector<PdfWord> row;
    for (const PdfWord& other : page.words)
        if (std::abs(other.yMin - word.yMin) < 1.0)
            row.push_back(other);
    std::sort(row.begin(), row.end(), [](const PdfWord& a, const PdfWord& b) { return a.xMin < b.xMin; });
    return row;
}

std::string allText(const PdfPage& page) {
    std::string text;
    for (const PdfWord& word : page.words)
        text += word.text + " ";
    return text;
}

TEST_F(ReceiptLayoutTest, OnADriversRollThePageIsThePapersWidthAndTheReceiptsLength) {
    constexpr double kPoint = 72.0 / 25.4;
    // A digit of the body font and 8 dots at 203 dpi, in points.
    const double digit = 5.5, edge = 8 * 72.0 / 203;
    struct Case {
        QueueKind kind;
        double widthMm;
        bool twoRows; // each line's quantity, price and amount on the row under its name
    };
    for (const Case c : {Case{QueueKind::Roll80, 80, false}, Case{QueueKind::Roll58, 58, true}}) {
        SCOPED_TRACE(c.widthMm);
        std::string out;
        const std::string queue = addQueue(queueName("roll"), c.kind, &out);
        writeRoles({role(marlPrinterRecord::kStationPrinter, queue)});
        marlRestaurantSalesReceipt order;
        fillOrder(order);
        ASSERT_EQ(order.printReceipt(), 1) << order.getLastPrintError().toUtf8();
        const std::vector<PdfPage> pages = printtest::pdfPages(out);
        ASSERT_EQ(pages.size(), 1u);
        const PdfPage& page = pages[0];
        EXPECT_NEAR(page.width, c.widthMm * kPoint, 1.0);
        EXPECT_LT(page.height, 297 * kPoint);
        double lowest = 0;
        for (const PdfWord& word : page.words) {
            EXPECT_GE(word.xMin, edge) << word.text;
            EXPECT_LE(word.xMax, page.width - edge) << word.text;
            lowest = std::max(lowest, word.yMax);
        }
        EXPECT_GT(page.height - lowest, 2 * kPoint) << "the last line whole, above the page's end";
        // The header and the long name wrapped, every word whole.
        const std::string text = allText(page);
        for (const char* word : {" Market ", " Street ", " Springfield, ", " 62701 ", " Roasters ",
                                 " Espresso ", " Bar ", " frother ", " XL ", " kg ", " shopping "})
            EXPECT_NE(text.find(word), std::string::npos) << word << " in " << text;
        for (const Line& line : kLines) {
            SCOPED_TRACE(line.amount);
            const auto amount = std::find_if(page.words.begin(), page.words.end(),
                                             [&](const PdfWord& w) { return w.text == line.amount; });
            ASSERT_NE(amount, page.words.end());
            const std::vector<PdfWord> row = rowOf(page, *amount);
            ASSERT_GE(row.size(), c.twoRows ? 4u : 3u);
            EXPECT_EQ(row.back().text, line.amount);
            if (c.twoRows) {
                // "3 x 12499.99", then the amount.
                ASSERT_EQ(row.size(), 4u);
                EXPECT_EQ(row[0].text, std::to_string(line.quantity));
                EXPECT_EQ(row[1].text, "x");
                EXPECT_GE(row.back().xMin - row[2].xMax, digit);
                continue;
            }
            const PdfWord& quantity = row[row.size() - 2];
            EXPECT_EQ(quantity.text, std::to_string(line.quantity));
            EXPECT_GE(row.back().xMin - quantity.xMax, digit);
            EXPECT_GE(quantity.xMin - row[row.size() - 3].xMax, digit);
        }
        for (const char* label : {"Subtotal:", "Discount:", "Total:", "Payment:", "Balance:"}) {
            const auto found = std::find_if(page.words.begin(), page.words.end(),
                                            [&](const PdfWord& w) { return w.text == label; });
            ASSERT_NE(found, page.words.end()) << label;
            const std::vector<PdfWord> row = rowOf(page, *found);
            ASSERT_EQ(row.size(), 2u) << label;
            EXPECT_GE(row[1].xMin - row[0].xMax, 2.5) << label; // a space
        }
    }
}

// On a driver's 58 mm roll a long name of small amounts keeps its words, and the shop's name its
// line: every item takes two rows, and the header steps down until its longest line fits.
TEST_F(ReceiptLayoutTest, OnADriversNarrowRollNamesKeepTheirWordsAndTheHeaderItsLine) {
    std::string out;
    const std::string queue = addQueue(queueName("roll58"), QueueKind::Roll58, &out);
    writeRoles({role(marlPrinterRecord::kStationPrinter, queue)});
    marlRestaurantSalesReceipt order;
    order.setOrderText(L"2042");
    order.appendItem(L"SALE", 1, L"Alderwood Shelf", 2.25, 0);
    order.appendItem(L"SALE", 1, L"Birchwood Peg", 1.75, 0);
    order.appendItem(L"SALE", 1, L"Extraordinarily Comprehensive Waterproofing Sheets", 60.50, 0);
    order.setAmountText(L"70.00");
    order.addHeaderLine(L"Hilltop & Sons ABC Supply", AlignCentre);
    order.addHeaderLine(L"100 Market Street", AlignCentre);
    ASSERT_EQ(order.printReceipt(), 1) << order.getLastPrintError().toUtf8();
    const std::vector<PdfPage> pages = printtest::pdfPages(out);
    ASSERT_EQ(pages.size(), 1u);
    const PdfPage& page = pages[0];
    auto word = [&](const std::string& text) {
        return std::find_if(page.words.begin(), page.words.end(),
                            [&](const PdfWord& w) { return w.text == text; });
    };
    for (const char* whole : {"Alderwood", "Shelf", "Birchwood", "Peg", "Extraordinarily", "Comprehensive",
                              "Waterproofing", "Sheets"})
        EXPECT_NE(word(whole), page.words.end()) << whole << " in " << allText(page);
    ASSERT_NE(word("Hilltop"), page.words.end()) << allText(page);
    std::string header;
    for (const PdfWord& w : rowOf(page, *word("Hilltop")))
        header += w.text + " ";
    EXPECT_EQ(header, "Hilltop & Sons ABC Supply ");
    // Each amount at the right of the row under its name: "1 x 60.50 60.50".
    ASSERT_NE(word("Sheets"), page.words.end());
    const std::vector<PdfWord> sheets = rowOf(page, *word("Sheets"));
    EXPECT_EQ(sheets.back().text, "Sheets");
    ASSERT_NE(word("60.50"), page.words.end());
    std::string amountRow;
    for (const PdfWord& w : rowOf(page, *word("60.50")))
        amountRow += w.text + " ";
    EXPECT_EQ(amountRow, "1 x 60.50 60.50 ");
}

TEST_F(ReceiptLayoutTest, ADriversSheetHasTheReceiptAtItsTopAndReportsKeepTheQueuesPage) {
    constexpr double kPoint = 72.0 / 25.4;
    std::string out;
    const std::string a4 = addQueue(queueName("a4"), QueueKind::A4, &out);
    writeRoles({role(marlPrinterRecord::kStationPrinter, a4)});
    marlRestaurantSalesReceipt order;
    fillOrder(order);
    ASSERT_EQ(order.printReceipt(), 1) << order.getLastPrintError().toUtf8();
    const std::vector<PdfPage> pages = printtest::pdfPages(out);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_NEAR(pages[0].width, 210 * kPoint, 1.0);
    EXPECT_NEAR(pages[0].height, 297 * kPoint, 1.0);
    double left = pages[0].width, right = 0, lowest = 0;
    for (const PdfWord& word : pages[0].words) {
        left = std::min(left, word.xMin);
        right = std::max(right, word.xMax);
        lowest = std::max(lowest, word.yMax);
    }
    EXPECT_LE(right - left, 576 * 72.0 / 203) << "the receipt's own width";
    EXPECT_LT(lowest, pages[0].height / 2) << "at the top of the sheet";

    // A report on the roll queue takes its whole page, as the queue's setting gives it.
    const std::string roll = addQueue(queueName("roll"), QueueKind::Roll80);
    marlPrinter printer;
    ASSERT_EQ(printer.open(marlString::fromUtf8(roll)), 1) << printer.getLastError().toUtf8();
    marlRect page;
    printer.getPageRect(page);
    EXPECT_NEAR(page.getWidth(), 80 * 300 / 25.4, 2);
    EXPECT_NEAR(page.getHeight(), 297 * 300 / 25.4, 2);
}

TEST_F(ReceiptLayoutTest, ASlowPrintersJobIsLeftToFinishAndNotToldAsFailed) {
    // 4 KB every quarter second: the receipt takes several seconds to come out.
    RawPrinterPeer printer(4096, 250);
    const std::string queue = printtest::addRawSocketQueue(queueName("slow"), printer.port());
    writeRoles({role(marlPrinterRecord::kStationPrinter, queue)});
    marlRestaurantSalesReceipt order;
    fillOrder(order);
    const auto start = std::chrono::steady_clock::now();
    ASSERT_EQ(order.printReceipt(), 1) << order.getLastPrintError().toUtf8();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(2600));
    EXPECT_TRUE(order.getLastPrintError().isEmpty());
    EXPECT_EQ(order.getLastPrintNotice().toUtf8(), "The printer \"" + queue + "\" is still printing.");
    EXPECT_NE(printtest::pendingJobs(queue), "") << "the job is still with the server";

    const EscPosRaster raster = decodeEscPos(printer.waitForJob(30000));
    ASSERT_TRUE(raster.error.empty()) << raster.error;
    EXPECT_TRUE(raster.initialised);
    EXPECT_TRUE(raster.cut) << "the whole receipt, with its cut";
    EXPECT_GT(raster.rows(), 600);
}

} // namespace
