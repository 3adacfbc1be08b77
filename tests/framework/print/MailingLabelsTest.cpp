// Label sheets printed to PDF, rendered at 300 dpi and read back by zbarimg.
#include "BarcodeSurface.h"
#include "PdfReading.h"
#include "PrintTestSupport.h"
#include "PrintToFileScript.h"
#include "TempHome.h"
#include "TestProcess.h"
#include "WindowTestDriver.h"
#include "marlMailingLabels.h"
#include "marlPrinter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <sstream>
#include <thread>

namespace {

// Blank lines are dropped, so empty reader output gives an empty vector and the size counts
// decoded symbols.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line))
        if (!line.empty())
            out.push_back(line);
    return out;
}

// Compares whole strings, so a code that merely contains `item` is not counted.
int count(const std::vector<std::string>& items, const std::string& item) {
    int n = 0;
    for (const std::string& s : items)
        n += s == item ? 1 : 0;
    return n;
}

// Codes run from SKU-1000 for 0 to SKU-1030 for 30. They all have the same length, so sorting them
// as text also sorts them by number.
std::string sku(int i) {
    return "SKU-" + std::to_string(1000 + i);
}

// The print dialog lists the test server's queues, and the CUPS library keeps the first server
// it is told of: every test that prints starts that server first.
class MailingLabelsTest : public printtest::PrintTest {
protected:
    // Prints the sheet to a PDF and returns its path.
    std::string print(marlMailingLabels& sheet, const std::string& name) {
        const std::string pdf = m_home.path(name);
        // The answer to the dialog has to be in place before beginPrinting asks for it. A failed
        // expectation does not stop the helper, so the path comes back even when nothing was
        // printed.
        printNextToFile(m_driver, pdf);
        EXPECT_EQ(sheet.beginPrinting(), 1);
        sheet.printLabels();
        sheet.endPrinting();
        return pdf;
    }
    // What the reader finds in cell `index` (0 the top left, across then down) of a rendered page.
    std::string decodeCell(const std::string& png, int index) {
        // A new sheet has the default layout, so the cells are right only for sheets printed with
        // that layout. 2550 x 3300 is Letter, 8.5 x 11 inches, at 300 dpi, the resolution the
        // pages are rendered at.
        marlMailingLabels sheet;
        const marlMailingLabels::SheetGeometry g = sheet.computeGeometry(2550, 3300);
        // Three cells stand in a row. Index 28 is column 28 % 3 = 1 of row 28 / 3 = 9, so x is
        // about 57 + 788 + 36 = 881.
        const int x = static_cast<int>(g.left + (index % 3) * (g.labelWidth + g.columnGap));
        const int y = static_cast<int>(g.top + (index / 3) * (g.labelHeight + g.rowGap));
        const std::string geometry = "788x300+" + std::to_string(x) + "+" + std::to_string(y);
        const std::string cell = m_home.path("cell" + std::to_string(index) + ".png");
        // +repage drops the offset that a crop leaves in the PNG. The text for a failed crop
        // differs from the "" of a cell without a symbol, so a failure cannot pass for an empty
        // cell.
        if (testsupport::runProgram({"convert", png, "-crop", geometry, "+repage", cell}) != 0)
            return "(no crop)";
        return readWithZbar(cell, {"code128"}, cell + ".txt");
    }
    // Suits pages whose codes all differ. An unrendered page gives an empty list, just as a page
    // without symbols does.
    std::vector<std::string> decodePage(const std::string& pdf, int page) {
        const std::string png =
            pdfreading::renderPage(pdf, page, 300, m_home.path("page" + std::to_string(page)));
        if (png.empty())
            return {};
        return lines(readWithZbar(png, {"code128"}, m_home.path("zbar.txt")));
    }

    WindowTestDriver m_driver;
};

// The numbers fill the sheet exactly. Across, 57 + 3 x 788 + 2 x 36 + 57 = 2550; down, 150 + 10 x
// 300 + 150 = 3300, which gives 30 cells a page.
TEST_F(MailingLabelsTest, DefaultLayoutOnLetterAt300Dpi) {
    marlMailingLabels sheet;
    const marlMailingLabels::SheetGeometry g = sheet.computeGeometry(2550, 3300);
    EXPECT_EQ(static_cast<int>(g.left), 57);
    EXPECT_EQ(static_cast<int>(g.right), 57);
    EXPECT_EQ(static_cast<int>(g.top), 150);
    EXPECT_EQ(static_cast<int>(g.bottom), 150);
    EXPECT_EQ(static_cast<int>(g.columnGap), 36);
    EXPECT_EQ(static_cast<int>(g.labelWidth), 788);
    EXPECT_EQ(static_cast<int>(g.labelHeight), 300);

    marlRect caption;
    marlRect barcode;
    // A caption takes the top 99 of the 300 dots and pushes the barcode down. The barcode starts
    // at 1099 instead of 1030, and 1099 + 170 = 1269 is also the bottom expected without a
    // caption.
    marlMailingLabels::barcodeLayout(marlRect(57, 1000, 788, 300), true, caption, barcode);
    EXPECT_EQ(caption.getY(), 1000);
    EXPECT_EQ(caption.getBottom(), 1099);
    EXPECT_EQ(barcode.getY(), 1099);
    EXPECT_EQ(barcode.getHeight(), 170);
    EXPECT_EQ(barcode.getX(), 57 + 78);
    marlMailingLabels::barcodeLayout(marlRect(57, 1000, 788, 300), false, caption, barcode);
    EXPECT_EQ(barcode.getY(), 1030);
    EXPECT_EQ(barcode.getBottom(), 1269);
}

// A page holds 30 labels, so the 31st is the smallest count that forces a page break.
TEST_F(MailingLabelsTest, ThirtyOneLabelsFillOnePageAndOneCell) {
    marlMailingLabels sheet;
    for (int i = 0; i < 31; ++i)
        sheet.addLabel(marlString::fromUtf8(sku(i)), 3, 1,
                       marlString::fromUtf8("Product " + std::to_string(i)));
    sheet.printLabels();
    EXPECT_EQ(sheet.getLabels().size(), 31u) << "nothing prints before beginPrinting";
    const std::string pdf = print(sheet, "labels.pdf");
    EXPECT_TRUE(sheet.getLabels().empty());
    ASSERT_EQ(pdfreading::pageCount(pdf), 2);

    const std::vector<std::string> first = decodePage(pdf, 1);
    // The size and the single counts work together: 30 symbols with each of the 30 codes found
    // once leave no room for a foreign one.
    EXPECT_EQ(first.size(), 30u);
    for (int i = 0; i < 30; ++i)
        EXPECT_EQ(count(first, sku(i)), 1) << sku(i);
    EXPECT_EQ(decodePage(pdf, 2), std::vector<std::string>{sku(30)});
    EXPECT_NE(pdfreading::text(pdf, 1, 1).find("Product 29"), std::string::npos) << "captions print";

    // The first cell alone: left 57, top 150, 788 x 300.
    const std::string page = m_home.path("page1.png");
    // The page image is the one decodePage(pdf, 1) left in the temporary home, so this part has to
    // come after that call.
    const std::string cell = m_home.path("cell.png");
    ASSERT_EQ(testsupport::runProgram({"convert", page, "-crop", "788x300+57+150", "+repage", cell}), 0);
    EXPECT_EQ(readWithZbar(cell, {"code128"}, m_home.path("cell.txt")), sku(0));
}

TEST_F(MailingLabelsTest, CopiesContinueOnTheNextPage) {
    marlMailingLabels sheet;
    for (int i = 0; i < 28; ++i)
        sheet.addLabel(marlString::fromUtf8(sku(i)), 3, 1, marlString());
    // The 28 labels before take cells 0 to 27. Two of the five copies fit in cells 28 and 29, and
    // the other three open page 2 in cells 0 to 2.
    sheet.addLabel(marlString(L"FIVE-COPIES"), 3, 5, marlString(L"Five"));
    const std::string pdf = print(sheet, "copies.pdf");
    EXPECT_TRUE(sheet.getLabels().empty());
    // The reader reports a symbol that an image holds twice only once: read the cells one by one.
    const std::string page1 = pdfreading::renderPage(pdf, 1, 300, m_home.path("copies1"));
    const std::string page2 = pdfreading::renderPage(pdf, 2, 300, m_home.path("copies2"));
    EXPECT_EQ(decodeCell(page1, 27), sku(27));
    EXPECT_EQ(decodeCell(page1, 28), "FIVE-COPIES");
    EXPECT_EQ(decodeCell(page1, 29), "FIVE-COPIES");
    for (int cell = 0; cell < 3; ++cell)
        EXPECT_EQ(decodeCell(page2, cell), "FIVE-COPIES") << cell;
    EXPECT_EQ(decodeCell(page2, 3), "") << "cells after the last label stay empty";
    EXPECT_EQ(pdfreading::pageCount(pdf), 2);
}

TEST_F(MailingLabelsTest, CancelledDialogPrintsNothingAndKeepsTheList) {
    marlMailingLabels sheet;
    sheet.addLabel(marlString(L"KEEP-ME"), 3, 0, marlString());
    m_driver.dismissNextPopup();
    EXPECT_EQ(sheet.beginPrinting(), 0);
    // Both calls are made although beginPrinting returned 0, as by a caller that ignores the
    // result. Neither may print or empty the list.
    sheet.printLabels();
    sheet.endPrinting();
    ASSERT_EQ(sheet.getLabels().size(), 1u);
    EXPECT_EQ(sheet.getLabels()[0].copies, 1) << "0 copies count as one";
}

TEST_F(MailingLabelsTest, PreviewDrawsTheFirstPage) {
    marlMailingLabels sheet;
    sheet.setBounds(0, 0, 2562, 1112);
    for (int i = 0; i < 3; ++i)
        sheet.addLabel(marlString::fromUtf8(sku(i)), 3, 1, marlString());
    // The surface has the size of the sheet's bounds, so the whole preview lands in the image. The
    // three codes differ because the reader would report equal ones only once.
    BarcodeSurface screen(2562, 1112);
    sheet.paint(&screen.drawable(), sheet.getBounds());
    const std::string png = m_home.path("preview.png");
    ASSERT_TRUE(screen.surface().writePng(png));
    const std::vector<std::string> read = lines(readWithZbar(png, {"code128"}, m_home.path("preview.txt")));
    EXPECT_EQ(read.size(), 3u);
    EXPECT_EQ(sheet.getLabels().size(), 3u) << "the preview keeps the list";
}

// Draws straight onto a surface, so it needs neither the print server nor the fixture.
TEST(MailingLabelTexts, ThreeOrFourLinesStandCentredInTheCell) {
    for (const bool fourth : {false, true}) {
        BarcodeSurface page(788, 300);
        marlMailingLabels sheet;
        marlMailingLabels::MailingLabel label;
        label.line1 = marlString(L"Ann Lee");
        label.line2 = marlString(L"1 Main Street");
        label.line3 = marlString(L"Springfield");
        if (fourth)
            label.line4 = marlString(L"USA");
        // The font is set before drawing, and the line height below is measured on the same
        // drawable, so the limits follow whatever font the machine supplies.
        page.drawable().setFont(marlString(L"Arial"), 10, 0, 0, 0);
        sheet.drawLabel(&page.drawable(), label, marlRect(0, 0, 788, 300), false);
        // The scan goes row by row: `top` keeps the first row with ink and `bottom` the last. On a
        // blank cell `top` stays -1 and the assertion after the loop stops the test.
        int top = -1;
        int bottom = -1;
        for (int y = 0; y < 300; ++y)
            if (page.inkedIn(marlRect(0, y, 788, 1)) > 0) {
                if (top < 0)
                    top = y;
                bottom = y;
            }
        ASSERT_GE(top, 0);
        // The middle of the ink may be 12 dots off, since letters do not fill the height of their
        // lines evenly.
        EXPECT_NEAR((top + bottom) / 2.0, 150, 12) << (fourth ? "four lines" : "three lines");
        const int lineHeight = page.drawable().getTextHeight(marlString(L"Ag"));
        // With a line height of 40, three lines must span more than 2 x 39 - 20 = 58 rows and
        // fewer than 3 x 40 + 2 = 122. Lines drawn over each other fall below the lower limit,
        // lines spread apart pass the upper one.
        EXPECT_GT(bottom - top, (fourth ? 3 : 2) * (lineHeight - 1) - lineHeight / 2);
        EXPECT_LT(bottom - top, (fourth ? 4 : 3) * lineHeight + 2);
    }
}

class MailingLabelsQueueTest : public printtest::PrintTest {};

TEST_F(MailingLabelsQueueTest, LabelsReachAQueueOfTheTestServer) {
    WindowTestDriver driver;
    std::string out;
    // addQueue deletes an output file left by an earlier run, so the pages counted below can only
    // come from this job.
    const std::string queue = printtest::addQueue(queueName("labels"), printtest::QueueKind::Letter, &out);
    // By name: other tests add and remove queues meanwhile, so a place in the list moves.
    driver.chooseNextPopupItemNamed(marlString::fromUtf8(queue).str());
    marlMailingLabels sheet;
    for (int i = 0; i < 3; ++i)
        sheet.addLabel(marlString::fromUtf8(sku(i)), 3, 1,
                       marlString::fromUtf8("Queued " + std::to_string(i)));
    ASSERT_EQ(sheet.beginPrinting(), 1);
    sheet.printLabels();
    sheet.endPrinting();
    // The server writes the job's file on its own time, on a loaded machine (the whole suite at
    // once) well after the job has left the list: wait for the file's page, up to a minute.
    for (int tries = 0;
         tries < 1200 && (!printtest::pendingJobs(queue).empty() || pdfreading::pageCount(out) < 1); ++tries)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // The loop sleeps at most 1200 times 50 ms. A job that never arrives therefore ends in a
    // failure here and not in a hang.
    ASSERT_EQ(pdfreading::pageCount(out), 1);
    const std::string png = pdfreading::renderPage(out, 1, 300, m_home.path("queued"));
    ASSERT_FALSE(png.empty());
    std::vector<std::string> read = lines(readWithZbar(png, {"code128"}, m_home.path("queued.txt")));
    // The order in which the reader lists symbols is not part of the test, so both sides are
    // compared sorted.
    std::sort(read.begin(), read.end());
    EXPECT_EQ(read, (std::vector<std::string>{sku(0), sku(1), sku(2)}));
}

} // namespace
