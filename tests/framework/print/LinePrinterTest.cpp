/*
 * Checks marlLinePrinter at two levels, then the marlPrinter beneath it. The cell tests draw a
 * single line onto an in-memory screen and look at its pixels; the job tests go through the print
 * dialog and read the PDF back. A job runs from beginPrinting, through beginLine, addItem and
 * printLine for each row, to endPrinting, which also reports whether the output was written. The
 * dialog's answer has to be queued on the driver before beginPrinting, because that call opens it.
 */
#include "DrawingScreen.h"
#include "PrintTestSupport.h"
#include "PrintToFileScript.h"
#include "Surface.h"
#include "TestProcess.h"
#include "WindowTestDriver.h"
#include "marlLinePrinter.h"

#include <algorithm>
#include <sys/stat.h>
#include <unistd.h>

#include <regex>

namespace {

const marlColor kWhite(255, 255, 255);
const marlColor kBlack(0, 0, 0);

// Only the weight, the fill and the font are set, so a cell can be found on the screen by its
// colour.
marlPrintItem cell(int weight, marlColor fill) {
    marlPrintItem item;
    item.widthPercent = weight;
    item.backgroundColor = fill;
    item.fontName = L"Arial";
    item.fontSize = 9;
    return item;
}

TEST(LinePrinterCellsTest, WidthsFollowTheWeights) {
    const marlColor red(255, 0, 0), green(0, 255, 0), blue(0, 0, 255);
    struct Case {
        std::vector<int> weights;
        std::vector<int> starts; // where each cell's colour begins; the last entry is the first empty column
    };
    // Weights are shares of their own sum, not percentages that must reach 100. Over 1000 pixels,
    // 50/30/20 start at 0, 500 and 800; 1/1/1 start at 0, 333 and 666 and end at 999, the
    // remainder being dropped.
    for (const Case& c : {Case{{50, 30, 20}, {0, 500, 800, 1000}}, Case{{1, 1, 1}, {0, 333, 666, 999}}}) {
        // Two columns wider than the line, so that the first column after the last cell can be
        // checked even when the cells fill all 1000.
        DrawingScreen screen(1002, 40);
        screen.drawable().fillRectWithColor(marlRect(0, 0, 1002, 40), kWhite);
        marlPrintLine line;
        const marlColor colours[3] = {red, green, blue};
        for (size_t i = 0; i < 3; ++i)
            line.items.push_back(cell(c.weights[i], colours[i]));
        int height = 0;
        marlLinePrinter::drawLineItems(&screen.drawable(), 0, 0, 1000, line, height);
        EXPECT_GT(height, 5);
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_TRUE(screen.isColor(c.starts[i], 2, colours[i])) << i;
            // Fills leave out their last column.
            EXPECT_TRUE(screen.isColor(c.starts[i + 1] - 2, 2, colours[i])) << i;
            // For the cell of weight 50, column 498 is still red, 499 is not, and 500 begins the
            // green one.
            EXPECT_FALSE(screen.isColor(c.starts[i + 1] - 1, 2, colours[i])) << i;
        }
        EXPECT_TRUE(screen.isColor(c.starts[3], 2, kWhite));
    }
}

// The weights add up to zero, so there is no share to work out. The line must still report a
// height, yet neither the black fills nor the box may leave a mark on the white screen.
TEST(LinePrinterCellsTest, WeightsOfZeroDrawNothing) {
    DrawingScreen screen(200, 40);
    screen.drawable().fillRectWithColor(marlRect(0, 0, 200, 40), kWhite);
    marlPrintLine line;
    line.boxed = 1;
    line.items = {cell(0, kBlack), cell(0, kBlack)};
    int height = 0;
    marlLinePrinter::drawLineItems(&screen.drawable(), 0, 0, 200, line, height);
    EXPECT_GT(height, 0);
    EXPECT_EQ(screen.count(kWhite), 200 * 40);
}

TEST(LinePrinterCellsTest, AHeaderItemBeforeAnyHeaderLineIsDropped) {
    marlLinePrinter printer;
    printer.addHeaderItem(L"lost", 100, 0, 0, kWhite, kBlack, L"Arial", 9, 0, 0, 0, 0);
    // Not printing: lines print nothing and ending is harmless.
    EXPECT_EQ(printer.printLine(), 0);
    // 1 here means that nothing failed, not that something was printed; printLine, in contrast,
    // returns 0 without a job.
    EXPECT_EQ(printer.endPrinting(), 1);
}

class LinePrinterTest : public printtest::PrintTest {};

TEST_F(LinePrinterTest, TwoHundredLinesWithTheHeaderOnEveryPage) {
    WindowTestDriver driver;
    const std::string out = m_home.path("lines.pdf");
    printNextToFile(driver, out);
    marlLinePrinter printer;
    printer.addHeaderLine(0, 1, 0);
    printer.addHeaderItem(L"Labor Report", 70, 0, 0, kWhite, kBlack, L"Arial", 12, 1, 0, 0, 0);
    printer.addHeaderItem(L"Page head", 30, 2, 0, kWhite, kBlack, L"Arial", 9, 0, 0, 0, 0);
    printer.addFooterLine(0, 0, 0);
    printer.addFooterItem(L"Thank you", 100, 4, 0, kWhite, kBlack, L"Arial", 9, 0, 0, 0, 0);
    ASSERT_EQ(printer.beginPrinting(), 1);
    for (int i = 1; i <= 200; ++i) {
        printer.beginLine(0, 0, 0);
        printer.addItem(marlString(L"Line ") + marlString::fromInt(i), 60, 0, 0, kWhite, kBlack, L"Arial", 10,
                        0, 0, 0, 0);
        // The text goes in as 12.5 and is counted below as 12.50, so this also checks that the
        // printer formats the number.
        printer.addItem(L"12.5", 40, 2, 18, kWhite, kBlack, L"Arial", 10, 0, 0, 1, 0);
        ASSERT_EQ(printer.printLine(), 1);
    }
    // A last line left pending is printed when the job ends.
    printer.beginLine(0, 0, 0);
    printer.addItem(L"Last line", 100, 0, 0, kWhite, kBlack, L"Arial", 10, 0, 0, 0, 0);
    ASSERT_EQ(printer.endPrinting(), 1) << printer.getLastError().toUtf8();

    const int pages = printtest::pdfPageCount(out);
    ASSERT_GE(pages, 3);
    std::string all;
    // Read page by page, because a count over the whole file could not show a header missing from
    // one page and doubled on another.
    for (int page = 1; page <= pages; ++page) {
        const std::string text = printtest::pdfText(out, page, page);
        EXPECT_EQ(printtest::countOf(text, "Labor Report"), 1) << page;
        EXPECT_EQ(printtest::countOf(text, "Thank you"), 1) << page;
        all += text;
    }
    for (int i = 1; i <= 200; ++i)
        EXPECT_EQ(printtest::countOf(all, "Line " + std::to_string(i) + " "), 1) << i;
    EXPECT_EQ(printtest::countOf(all, "12.50"), 200);
    EXPECT_EQ(printtest::countOf(all, "Last line"), 1);
}

// A caller that ignores the 0 from beginPrinting can run its whole sequence: lines return 0 and
// the end returns 1, as for a printer never started.
TEST_F(LinePrinterTest, ACancelledDialogLeavesEveryCallHarmless) {
    WindowTestDriver driver;
    driver.dismissNextPopup();
    marlLinePrinter printer;
    EXPECT_EQ(printer.beginPrinting(), 0);
    printer.beginLine(0, 0, 0);
    printer.addItem(L"x", 100, 0, 0, kWhite, kBlack, L"Arial", 10, 0, 0, 0, 0);
    EXPECT_EQ(printer.printLine(), 0);
    EXPECT_EQ(printer.endPrinting(), 1);
}

TEST_F(LinePrinterTest, AJobThatNeverReachesThePrinterEndsWithZero) {
    WindowTestDriver driver;
    // The folder of the chosen file goes away before the job is written.
    const std::string folder = m_home.path("gone");
    ASSERT_TRUE(TempHome::makeFolders(folder));
    printNextToFile(driver, folder + "/job.pdf", false);
    marlLinePrinter printer;
    ASSERT_EQ(printer.beginPrinting(), 1);
    printer.beginLine(0, 0, 0);
    printer.addItem(L"x", 100, 0, 0, kWhite, kBlack, L"Arial", 10, 0, 0, 0, 0);
    // The line is accepted, since a failure to write the file shows only when the job ends.
    ASSERT_EQ(printer.printLine(), 1);
    // rmdir removes only an empty folder, so this also proves that nothing was written there
    // before the end of the job.
    ASSERT_EQ(rmdir(folder.c_str()), 0);
    EXPECT_EQ(printer.endPrinting(), 0);
    EXPECT_FALSE(printer.getLastError().isEmpty());
    // The failed job must not create the folder again.
    EXPECT_FALSE(TempHome::fileExists(folder));
}

} // namespace

namespace {

// A page printed to a ".pdf" path: private to the user, never through a link, never half-written.
TEST(PrintToFileTest, APrivateFileThatReplacesALinkAndNeverAHalfFile) {
    TempHome home;
    const std::string target = home.path("elsewhere.txt");
    ASSERT_TRUE(TempHome::writeFile(target, "keep"));
    const std::string out = home.path("job.pdf");
    // The output path starts as a link to another file. Writing through it would overwrite "keep",
    // which is read again after the job.
    ASSERT_EQ(symlink(target.c_str(), out.c_str()), 0);
    marlPrinter printer;
    ASSERT_EQ(printer.open(marlString::fromUtf8(out)), 1);
    ASSERT_EQ(printer.startDocument(), 1);
    ASSERT_EQ(printer.startPage(), 1);
    printer.drawText(L"Hello", marlRect(100, 100, 800, 60), 0, 1, 1);
    // A surface made for the printer is an image at its resolution, copied onto the page.
    marlDrawable picture;
    ASSERT_EQ(picture.createCompatible(&printer, 40, 40), 1);
    ASSERT_NE(picture.getGraphic().getSurface(), nullptr);
    EXPECT_EQ(picture.getGraphic().getSurface()->dpiX(), 300);
    picture.fillRectWithColor(marlRect(0, 0, 40, 40), marlColor(0, 0, 255));
    // The 40 by 40 picture is enlarged ten times each way onto the page.
    printer.stretchCopy(&picture, 100, 300, 400, 400, 0, 0, 40, 40);
    ASSERT_EQ(printer.endPage(), 1);
    ASSERT_EQ(printer.endDocument(), 1) << printer.getLastError().toUtf8();
    EXPECT_EQ(TempHome::readFile(target), "keep");
    struct stat info {};
    // lstat looks at the path itself; stat would follow a link and describe its target, hiding a
    // link left in place.
    ASSERT_EQ(lstat(out.c_str(), &info), 0);
    EXPECT_TRUE(S_ISREG(info.st_mode));
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_NE(printtest::pdfText(out).find("Hello"), std::string::npos);

    // A folder that cannot be written: the job fails and leaves nothing behind.
    const std::string locked = home.path("locked");
    ASSERT_TRUE(TempHome::makeFolders(locked));
    marlPrinter second;
    // The folder "sub" does not exist, but open still returns 1; the error comes from endDocument,
    // which must not create the folder either.
    ASSERT_EQ(second.open(marlString::fromUtf8(locked + "/sub/job.pdf")), 1);
    second.startDocument();
    second.startPage();
    second.endPage();
    EXPECT_EQ(second.endDocument(), 0);
    EXPECT_FALSE(second.getLastError().isEmpty());
    EXPECT_FALSE(TempHome::fileExists(locked + "/sub"));
}

} // namespace
