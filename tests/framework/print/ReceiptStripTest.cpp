// A hardware shop's receipt of 26 lines, and a long kitchen ticket, on a receipt printer without a
// driver, read back from the ESC/POS raster it gets at 384 dots (58 mm paper) and 576 (80 mm):
// one strip with no blank stretch but the layout's own, as long as what it holds, every name's
// words whole, every amount whole and apart from the other columns.
#include "PrintTestSupport.h"
#include "RasterText.h"
#include "RawPrinterPeer.h"
#include "marlPrinter.h"
#include "marlRestaurantSalesReceipt.h"

#include <algorithm>
#include <sstream>

namespace {

using printtest::Band;
using printtest::bandsOf;
using printtest::decodeEscPos;
using printtest::EscPosRaster;
using printtest::Ink;
using printtest::InkRun;
using printtest::isRule;
using printtest::longestBlank;
using printtest::RawPrinterPeer;
using printtest::runsOf;
using printtest::wholeWordsAt;
using printtest::wordsOf;

constexpr double kDotsPerMm = 203 / 25.4;

struct Line {
    int quantity;
    double price;
    std::wstring name;
    std::string amount;
};

// Two costly lines, a name of accented words, one of 50 characters and 22 short ones.
std::vector<Line> shopLines() {
    std::vector<Line> lines = {
        {3, 12499.99, L"Cordless Drill", "37499.97"},
        {1, 123456.78, L"Handcrafted Walnut Desk", "123456.78"},
        {2, 6.50, L"Cr\u00e8me br\u00fbl\u00e9e \u0152uf \u00e0 la fran\u00e7aise", "13.00"},
        {1, 349.00, L"Heavy duty steel workbench with drawer and shelves", "349.00"}};
    for (int i = 1; i <= 22; ++i) {
        std::ostringstream amount;
        amount.setf(std::ios::fixed);
        amount.precision(2);
        amount << 1.25 * i;
        lines.push_back({1, 1.25 * i, L"Spare part number " + std::to_wstring(i), amount.str()});
    }
    return lines;
}

const wchar_t* const kAddress = L"Unit 4, 250 Industrial Park Boulevard North, Springfield IL 62701";

void fillShopReceipt(marlRestaurantSalesReceipt& order) {
    order.setOrderHeaderTexts(L"C1", L"Ann Lee", L"Ann", L"Lee", L"", L"", L"", L"", L"", L"");
    order.setEmployeeTexts(L"7", L"Bob Cook");
    order.setOrderText(L"2041");
    for (const Line& line : shopLines())
        order.appendItem(L"SALE", line.quantity, marlString(line.name), line.price, 0);
    order.setAmountText(L"161635.00"); // the total: the balance is 0.00
    order.addHeaderLine(L"Hilltop ABC Supply", AlignCentre);
    order.addHeaderLine(kAddress, AlignCentre);
    order.addHeaderLine(L"Phone 217-555-0142", AlignCentre);
    order.addFooterLine(L"Please Keep Your Receipt", AlignCentre);
    order.addFooterLine(L"Thank you for shopping at Hilltop ABC Supply", AlignCentre);
}

struct Printed {
    EscPosRaster raster;
    std::vector<Band> bands;
};

class ReceiptStripTest : public printtest::PrintTest {
protected:
    Printed printShopReceipt(int paperWidth) { return printReceipt(paperWidth, fillShopReceipt); }
    Printed printReceipt(int paperWidth, void (*fill)(marlRestaurantSalesReceipt&)) {
        Printed printed{printOnRawStrip(paperWidth, fill), {}};
        EXPECT_TRUE(printed.raster.error.empty()) << printed.raster.error;
        EXPECT_TRUE(printed.raster.cut);
        EXPECT_EQ(printed.raster.widthBytes * 8, paperWidth);
        printed.bands = bandsOf(printed.raster);
        return printed;
    }
};

TEST_F(ReceiptStripTest, AReceiptIsOneStripAsLongAsWhatItHolds) {
    Ink ink;
    const int line = ink.textHeight();
    struct Case {
        int paperWidth;
        double mostMm;
    };
    for (const Case c : {Case{384, 350}, Case{576, 240}}) {
        SCOPED_TRACE(c.paperWidth);
        const Printed printed = printShopReceipt(c.paperWidth);
        ASSERT_GT(printed.bands.size(), 30u);
        // No blank paper but the layout's own: at most an empty line between two lines of text.
        EXPECT_LE(longestBlank(printed.bands), 2 * line);
        const double length = printed.raster.rows() / kDotsPerMm;
        EXPECT_LE(length, c.mostMm) << "mm of paper";
        // Past the last ink only the feed to the cutter.
        EXPECT_EQ(printed.raster.rows() - 1 - printed.bands.back().bottom, 32);
    }
}

// Between the second rule and the third: each line's name in rows of whole words, its amount
// whole at the right of one of them or of the row under them, every amount in one column.
void expectWholeNamesAndAmounts(const Printed& printed, const std::vector<Line>& lines, int paperWidth) {
    Ink ink;
    const int space = ink.width(L" ");
    const int digit = ink.width(L"0");
    const EscPosRaster& raster = printed.raster;
    std::vector<size_t> rules;
    for (size_t i = 0; i < printed.bands.size(); ++i)
        if (isRule(raster, printed.bands[i]))
            rules.push_back(i);
    ASSERT_EQ(rules.size(), 4u);
    size_t band = rules[1] + 1;
    int amountRight = -1;
    for (const Line& line : lines) {
        SCOPED_TRACE(marlString(line.name).toUtf8());
        const std::vector<std::wstring> words = wordsOf(line.name);
        bool amountSeen = false;
        auto checkAmount = [&](const Band& row) {
            const std::vector<InkRun> runs = runsOf(raster, row, digit / 2);
            int first = 0, last = 0;
            ASSERT_TRUE(ink.extent(marlString::fromUtf8(line.amount).str(), first, last));
            if (runs.empty() || std::abs(runs[0].right - runs[0].left - (last - first)) > 1 ||
                runs[0].right < paperWidth / 2)
                return;
            // The amount's ink alone at the right, a digit's room before whatever is left of it.
            amountSeen = true;
            if (amountRight < 0)
                amountRight = runs[0].right;
            EXPECT_NEAR(runs[0].right, amountRight, 2) << "amounts in one column";
            EXPECT_LT(runs[0].right, paperWidth - 8);
            if (runs.size() > 1) {
                EXPECT_GE(runs[0].left - runs[1].right - 1, digit);
            }
        };
        for (size_t from = 0; from < words.size();) {
            ASSERT_LT(band, rules[2]) << "the name's rows run out";
            const size_t whole = wholeWordsAt(ink, raster, printed.bands[band], words, from, space);
            ASSERT_GT(whole, 0u) << "a word of the name is broken at row " << printed.bands[band].top;
            checkAmount(printed.bands[band]);
            from += whole;
            ++band;
        }
        if (!amountSeen) {
            ASSERT_LT(band, rules[2]);
            checkAmount(printed.bands[band++]);
        }
        EXPECT_TRUE(amountSeen) << line.amount;
    }
    EXPECT_EQ(band, rules[2]) << "every row of the lines is a name's or an amount's";
}

TEST_F(ReceiptStripTest, NamesKeepTheirWordsWholeAndAmountsStayWholeAndApart) {
    for (const int paperWidth : {384, 576}) {
        SCOPED_TRACE(paperWidth);
        expectWholeNamesAndAmounts(printShopReceipt(paperWidth), shopLines(), paperWidth);
    }
}

// Three lines of small amounts: the name column beside them would be wide enough for most names,
// but not for the words of a long one on 58 mm paper.
const std::vector<Line> kHardwareLines = {
    {1, 2.25, L"Alderwood Shelf", "2.25"},
    {1, 1.75, L"Birchwood Peg", "1.75"},
    {1, 60.50, L"Extraordinarily Comprehensive Waterproofing Sheets", "60.50"}};

void fillHardwareSale(marlRestaurantSalesReceipt& order) {
    order.setOrderHeaderTexts(L"C1", L"Ann Lee", L"Ann", L"Lee", L"", L"", L"", L"", L"", L"");
    order.setEmployeeTexts(L"7", L"Bob Cook");
    order.setOrderText(L"2042");
    for (const Line& line : kHardwareLines)
        order.appendItem(L"SALE", line.quantity, marlString(line.name), line.price, 0);
    order.setAmountText(L"70.00");
    order.addHeaderLine(L"Hilltop & Sons ABC Supply", AlignCentre);
    order.addHeaderLine(L"100 Market Street", AlignCentre);
    order.addHeaderLine(L"Springfield, IL 62701", AlignCentre);
    order.addFooterLine(L"Please Keep Your Receipt", AlignCentre);
}

// On 80 mm paper, a name with a word wider than the name column beside the amounts.
const std::vector<Line> kLongWordLines = {{1, 2.25, L"Alderwood Shelf", "2.25"},
                                          {2, 4.10, L"Polytetrafluoroethylenecoated Hinge", "8.20"}};

void fillLongWordSale(marlRestaurantSalesReceipt& order) {
    order.setOrderText(L"2043");
    for (const Line& line : kLongWordLines)
        order.appendItem(L"SALE", line.quantity, marlString(line.name), line.price, 0);
    order.setAmountText(L"10.45");
    order.addHeaderLine(L"Hilltop & Sons ABC Supply", AlignCentre);
}

TEST_F(ReceiptStripTest, AWordIsBrokenOnlyWhereItIsWiderThanTheLine) {
    Ink ink;
    // The long word fits the line of 80 mm paper (576 dots less 5 % margins) but takes most of it.
    const int word = ink.width(L"Polytetrafluoroethylenecoated");
    ASSERT_LT(word, 576 * 9 / 10 - 8);
    ASSERT_GT(word, 576 * 6 / 10);
    struct Case {
        int paperWidth;
        void (*fill)(marlRestaurantSalesReceipt&);
        const std::vector<Line>* lines;
    };
    for (const Case c :
         {Case{384, fillHardwareSale, &kHardwareLines}, Case{576, fillHardwareSale, &kHardwareLines},
          Case{576, fillLongWordSale, &kLongWordLines}}) {
        SCOPED_TRACE(c.paperWidth);
        const Printed printed = printReceipt(c.paperWidth, c.fill);
        expectWholeNamesAndAmounts(printed, *c.lines, c.paperWidth);
        if (c.fill != fillHardwareSale)
            continue;
        // The header steps down until its longest line fits: the shop's name on one row, then
        // the two address rows, the customer, the clerk, the invoice number and the time.
        size_t firstRule = 0;
        while (firstRule < printed.bands.size() && !isRule(printed.raster, printed.bands[firstRule]))
            ++firstRule;
        EXPECT_EQ(firstRule, 7u) << "rows above the first rule";
    }
}

TEST_F(ReceiptStripTest, AKitchenTicketIsOneStripAsLongAsWhatItHolds) {
    Ink ink;
    const int line = ink.textHeight();
    for (const int paperWidth : {384, 576}) {
        SCOPED_TRACE(paperWidth);
        RawPrinterPeer printer;
        const std::string queue = printtest::addRawSocketQueue(queueName("raw"), printer.port());
        marlPrinterRecord kitchen = role(marlPrinterRecord::kKitchenPrinter, queue);
        kitchen.paperWidth = paperWidth;
        writeRoles({kitchen});
        marlRestaurantSalesReceipt order;
        order.setTableNameText(L"T4");
        order.setOrderText(L"2041");
        for (int i = 1; i <= 70; ++i)
            order.appendItem(L"SALE", 1 + i % 3, marlString(L"Dish number ") + marlString::fromInt(i), 1.0,
                             0);
        ASSERT_EQ(order.printKitchenTicket(), 1) << order.getLastPrintError().toUtf8();
        const EscPosRaster raster = decodeEscPos(printer.waitForJob());
        ASSERT_TRUE(raster.error.empty()) << raster.error;
        EXPECT_TRUE(raster.cut);
        const std::vector<Band> bands = bandsOf(raster);
        // The heading's three rows, the stamp, the rule and a row for each dish.
        ASSERT_EQ(bands.size(), 75u);
        EXPECT_LE(longestBlank(bands), 2 * line);
        // From the first ink on, as long as its 76 rows and the feed: no page's foot among them.
        EXPECT_LE(raster.rows() - bands.front().top, 76 * line + 32);
    }
}

} // namespace
