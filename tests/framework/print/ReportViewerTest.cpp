// The report viewer over a real SQLite file: stored rows, defaults, totals, paging, errors and
// the printout through the print dialog into a PDF.
#include "BarcodeSurface.h"
#include "DatabaseKinds.h"
#include "DrawingContext.h"
#include "PdfReading.h"
#include "PrintTestSupport.h"
#include "PrintToFileScript.h"
#include "SqlParameters.h"
#include "TempHome.h"
#include "TextOverlaps.h"
#include "WindowFixtures.h"
#include "WindowTestDriver.h"
#include "Windowing.h"
#include "marlApplication.h"
#include "marlDatabase.h"
#include "marlFrame.h"
#include "marlLinePrinter.h"
#include "marlPrinter.h"
#include "marlReportViewer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

namespace {

const marlColor kWhite(255, 255, 255);
const marlColor kBlack(0, 0, 0);

// The print dialog lists the test server's queues, and the CUPS library keeps the first server
// it is told of: every test that prints starts that server first.
class ReportViewerTest : public printtest::PrintTest {
protected:
    // The base runs first because it starts the print server. The table is created before the
    // database is handed to the application, through which the viewers run their queries.
    void SetUp() override {
        printtest::PrintTest::SetUp();
        m_db.setDatabaseType(kDatabaseKindSqlite);
        ASSERT_EQ(m_db.open(marlString::fromUtf8(m_home.path("report.db"))), 1);
        // Amounts are stored as text, so a row can hold an empty amount, which the tests of
        // defaults and totals need. Seq gives the queries a fixed row order.
        exec("CREATE TABLE Sale (Name TEXT, TaxAmount TEXT, Amount TEXT, Seq INTEGER)");
        marlApplication::getInstance().setDatabase(&m_db, nullptr);
    }
    void TearDown() override {
        // The application holds only a pointer to m_db, so it is cleared before the fixture and
        // its database are destroyed.
        marlApplication::getInstance().setDatabase(nullptr, nullptr);
        printtest::PrintTest::TearDown();
    }

    // A failing statement is recorded with its SQL, but the assertion returns from this helper
    // only; the calling test runs on.
    void exec(const std::string& sql) {
        ASSERT_EQ(m_db.executeStatement(marlString::fromUtf8(sql), SqlParameters()), 1) << sql;
    }
    // Row i is named "item i" and has the amount i, so the total of n rows is n * (n - 1) / 2: for
    // 120 rows 7140.
    void addSales(int count) {
        // One transaction around all inserts; otherwise SQLite would commit each row to the file
        // separately, which is slow.
        exec("BEGIN");
        for (int i = 0; i < count; ++i)
            exec("INSERT INTO Sale VALUES ('item " + std::to_string(i) + "', '1', '" + std::to_string(i) +
                 "', " + std::to_string(i) + ")");
        exec("COMMIT");
    }
    // All columns made here have the same weight, so only their number and the viewer's width
    // decide the layout. A totalled of 1 makes the viewer sum the column.
    static void addTextColumn(marlReportViewer& viewer, const wchar_t* name, int totalled = 0) {
        viewer.addColumn(marlString(name), 30, 0, 0, kWhite, kBlack, marlString(L"Arial"), 10, 0, 0, 0, 0,
                         totalled);
    }
    // Paints the viewer at its bounds onto a page of the same size.
    static void paint(marlReportViewer& viewer, BarcodeSurface& page) {
        // Paints without a window. The viewer's bounds decide how many rows fit, so they must be
        // set before this is called.
        viewer.paint(&page.drawable(), viewer.getBounds());
    }

    WindowTestDriver m_driver;
    marlDatabase m_db;
};

TEST_F(ReportViewerTest, RowsAreStoredWithDefaultsAndEscapedValues) {
    // The value holds the characters of the row format itself, even a closing tag for its own
    // column, which would end the value early if it were stored unescaped.
    exec("INSERT INTO Sale VALUES ('Tea <b>&</Name> ok', '0.50', '3.00', 1)");
    exec("INSERT INTO Sale VALUES ('Coffee', '0.20', '', 2)");
    marlReportViewer viewer;
    // The query's order differs from that of the columns added below; the stored row must follow
    // the columns.
    viewer.setQuery(marlString(L"SELECT Name, TaxAmount, Amount FROM Sale ORDER BY Seq"));
    addTextColumn(viewer, L"TaxAmount");
    addTextColumn(viewer, L"Amount");
    addTextColumn(viewer, L"Name");
    // A property whose name matches a column serves as the default for that column's empty values.
    viewer.addProperty(marlString(L"Amount"), marlString(L"n/a"));
    // Property names ignore case, and the first value added for a name stays: the lookup of
    // "amount" still gives "n/a".
    viewer.addProperty(marlString(L"AMOUNT"), marlString(L"second"));
    viewer.addProperty(marlString(L"Empty"), marlString());
    EXPECT_EQ(viewer.getProperty(marlString(L"amount")).toUtf8(), "n/a");
    EXPECT_EQ(viewer.getProperty(marlString(L"Empty")).toUtf8(), "");

    marlString error;
    ASSERT_EQ(viewer.showPreview(error), 1);
    ASSERT_EQ(viewer.getRowCount(), 2);
    marlString row;
    ASSERT_TRUE(viewer.getRowStore().readRow(marlString(marlReportViewer::tableName()), 0, row));
    // Only "<" and "&" are escaped, which is enough to keep a value from looking like a tag; ">"
    // is stored as it is.
    EXPECT_EQ(row.toUtf8(), "<TaxAmount>0.50</TaxAmount><Amount>3.00</Amount>"
                            "<Name>Tea &lt;b>&amp;&lt;/Name> ok</Name>");
    EXPECT_EQ(extractTaggedValue(row, marlString(L"Name")).toUtf8(), "Tea <b>&</Name> ok");
    EXPECT_EQ(extractTaggedValue(row, marlString(L"Amount")).toUtf8(), "3.00") << "not TaxAmount's value";
    EXPECT_EQ(extractTaggedValue(row, marlString(L"name")).toUtf8(), "") << "names compare exactly";
    ASSERT_TRUE(viewer.getRowStore().readRow(marlString(marlReportViewer::tableName()), 1, row));
    EXPECT_EQ(extractTaggedValue(row, marlString(L"Amount")).toUtf8(), "n/a")
        << "an empty value takes the property";

    // Without clear, a second preview appends the rows again; clear empties them.
    ASSERT_EQ(viewer.showPreview(error), 1);
    EXPECT_EQ(viewer.getRowCount(), 4);
    // Clearing drops more than the rows: the columns, the properties and the mark that a preview
    // was shown go too, so the viewer must be described anew before its next use.
    viewer.clear();
    EXPECT_EQ(viewer.getRowCount(), 0);
    EXPECT_EQ(viewer.isPreviewShown(), 0);
    EXPECT_TRUE(viewer.getDetailLine().items.empty());
    EXPECT_EQ(viewer.getProperty(marlString(L"Amount")).toUtf8(), "");
}

TEST_F(ReportViewerTest, TotalsLineShowsTheSumWithTwoDecimals) {
    // The empty amount adds nothing to the sum: 10 + 2.5 = 12.5.
    exec("INSERT INTO Sale VALUES ('a', '', '10', 1), ('b', '', '2.5', 2), ('c', '', '', 3)");
    marlReportViewer viewer;
    viewer.setBounds(0, 0, 400, 300);
    viewer.setQuery(marlString(L"SELECT Name, Amount FROM Sale ORDER BY Seq"));
    addTextColumn(viewer, L"Name");
    addTextColumn(viewer, L"Amount", 1);
    marlString error;
    ASSERT_EQ(viewer.showPreview(error), 1);
    // The sum is complete once the preview has loaded the rows, before anything is painted.
    EXPECT_DOUBLE_EQ(viewer.getDetailLine().items[1].total, 12.5);
    BarcodeSurface page(400, 300);
    paint(viewer, page);
    // Row numbers count from zero, so 2 means that all three rows fit.
    EXPECT_EQ(viewer.getLastVisibleRow(), 2);
    // Too low for a row: the columns keep the texts of the totals line.
    viewer.setBounds(0, 0, 400, 40);
    paint(viewer, page);
    EXPECT_EQ(viewer.getRowsPerPage(), 0);
    EXPECT_EQ(viewer.getDetailLine().items[1].text.toUtf8(), "12.50");
    // A column that is not totalled has an empty text in the totals line.
    EXPECT_EQ(viewer.getDetailLine().items[0].text.toUtf8(), "");
}

// On a narrow screen the columns are laid out from what they hold: a date, an amount and the
// captions show whole, a long key and a long name are cut short with "…" and never run into
// each other, and every text keeps clear of its neighbours.
TEST_F(ReportViewerTest, TheColumnsFitWhatTheyHoldAndNoTextRunsIntoAnother) {
    marlReportViewer viewer;
    viewer.setBounds(0, 0, 420, 200);
    viewer.addHeaderLine(0, 0, 0);
    struct Column {
        const wchar_t* caption;
        const wchar_t* name;
        int weight;
        int alignment;
        int kind;
    };
    // The last number is the column's kind, which decides how a stored value is shown: with 7,
    // 20261229 becomes 12/29/2026; with 18, 1.5 becomes 1.50; with 1 the text stays as it is.
    const Column columns[] = {{L"Date", L"PaymentDate", 1, AlignLeft, 7},
                              {L"Customer ID", L"CustomerID", 2, AlignLeft, 1},
                              {L"Customer Name", L"CustomerName", 2, AlignLeft, 1},
                              {L"Received Payments", L"Amount", 1, AlignRight, 18}};
    // Captions go onto the header line added just before them and use the same weights and
    // alignments as the columns, so that both line up.
    for (const Column& c : columns)
        viewer.addHeaderItem(marlString(c.caption), c.weight, c.alignment, 1, kWhite, kBlack,
                             marlString(L"Arial"), 10, 0, 0, 0, 0);
    viewer.addHeaderLine(0, 0, 1);
    for (const Column& c : columns)
        viewer.addColumn(marlString(c.name), c.weight, c.alignment, c.kind, kWhite, kBlack,
                         marlString(L"Arial"), 9, 0, 0, 0, 0, 0);
    // Rows can be given directly by column name, so no query or table is needed here.
    viewer.showRows({{{L"PaymentDate", L"20261229"},
                      {L"CustomerID", L"202612290503395316502027290108"},
                      {L"CustomerName", L"Alexandra Montgomery-Fitzgerald"},
                      {L"Amount", L"12499.99"}},
                     {{L"PaymentDate", L"20261228"},
                      {L"CustomerID", L"611"},
                      {L"CustomerName", L"Coffee Mug"},
                      {L"Amount", L"1.5"}}});
    // Collects the texts that the drawing reports as clipped at their edge. A text shortened with
    // an ellipsis beforehand is not one of them, so the list must stay empty.
    std::vector<std::string> cut;
    platform::DrawingContext::setClippedLineListener(
        [&cut](const std::string& text, int, int) { cut.push_back(text); });
    TextOverlaps overlaps;
    overlaps.begin();
    BarcodeSurface page(420, 200);
    paint(viewer, page);
    const std::vector<std::string> touching = overlaps.end();
    std::vector<std::string> drawn;
    for (const TextOverlaps::Line& line : overlaps.lines())
        drawn.push_back(line.text);
    // The listener is static and refers to the local list, so it must be removed before the test
    // ends.
    platform::DrawingContext::setClippedLineListener(nullptr);
    // The text after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(cut.empty()) << cut.front();
    EXPECT_TRUE(touching.empty()) << touching.front();
    for (const char* whole : {"12/29/2026", "12/28/2026", "12499.99", "1.50", "611", "Coffee Mug", "Date",
                              "Customer ID", "Customer Name", "Received Payments"})
        EXPECT_NE(std::find(drawn.begin(), drawn.end(), whole), drawn.end()) << whole;
    int shortened = 0;
    // Each drawn text that contains an ellipsis adds one.
    for (const std::string& text : drawn)
        shortened += text.find("\u2026") != std::string::npos;
    EXPECT_EQ(shortened, 2) << "the long key and the long name";
}

// A name the report cuts short on the screen shows whole under the pointer; one shown whole has
// no hint.
TEST_F(ReportViewerTest, ANameCutShortShowsWholeUnderThePointer) {
    const wchar_t* const longName = L"Maximiliana Alexandrovna Konstantinopoulou-Vasilakopoulos";
    marlReportViewer viewer;
    for (const auto& [name, weight, alignment, kind] :
         {std::tuple{L"CustomerName", 3, AlignLeft, 1}, std::tuple{L"Amount", 1, AlignRight, 18}})
        viewer.addColumn(marlString(name), weight, alignment, kind, kWhite, kBlack, marlString(L"Arial"), 10,
                         0, 0, 0, 0, 0);
    viewer.showRows({{{L"CustomerName", longName}, {L"Amount", L"1562498.75"}},
                     {{L"CustomerName", L"Ann Smith"}, {L"Amount", L"1.5"}}});
    ScriptedFrame frame{L"Report"};
    // Filling the screen and centring are turned off so that the bounds below take effect; the
    // width of 300 is what forces the long name to be cut.
    frame.setFillScreen(0);
    frame.setCentered(0);
    frame.setBounds(20, 20, 300, 200);
    // Runs while the frame is being shown; the viewer becomes the panel's only component and fills
    // it.
    frame.onCreated = [&viewer](ScriptedFrame& f) {
        marlTablePanel* panel = f.getContentPanel();
        panel->addColumn(marlTablePanel::FILL, -1);
        panel->addRow(marlTablePanel::FILL, -1);
        panel->addComponent(&viewer, 0, 0, 1, 1, -1);
    };
    ASSERT_EQ(frame.showFrame(), 1);
    // Recording starts before the repaint, since the positions of the drawn texts are needed below
    // to aim the pointer.
    TextOverlaps overlaps;
    overlaps.begin();
    frame.repaint();
    // Lets the pending repaint happen before the recording ends.
    m_driver.pump();
    overlaps.end();
    const TextOverlaps::Line* cut = nullptr;
    const TextOverlaps::Line* whole = nullptr;
    const TextOverlaps::Line* figure = nullptr;
    for (const TextOverlaps::Line& line : overlaps.lines()) {
        // The long name is looked for by its beginning together with the ellipsis, because how
        // much of it fits depends on the font.
        if (line.text.starts_with("Maximiliana") && line.text.find("\u2026") != std::string::npos)
            cut = &line;
        if (line.text == "Ann Smith")
            whole = &line;
        if (line.text == "1562498.75")
            figure = &line;
    }
    EXPECT_NE(figure, nullptr) << "the figure whole";
    ASSERT_NE(cut, nullptr);
    ASSERT_NE(whole, nullptr);
    // Aims just inside the left edge of the ink and at half its height, to be over the text
    // itself.
    m_driver.moveTo(&frame, cut->ink.left + 10, (cut->ink.top + cut->ink.bottom) / 2);
    ASSERT_TRUE(frame.getTooltip().isShowing());
    // The hint must give the whole stored name, not the shortened text that was drawn.
    EXPECT_EQ(frame.getTooltipText().str(), longName);
    m_driver.moveTo(&frame, whole->ink.left + 2, (whole->ink.top + whole->ink.bottom) / 2);
    EXPECT_FALSE(frame.getTooltip().isShowing()) << "over the name shown whole";
}

TEST_F(ReportViewerTest, PagingKeepsTheLastPageFull) {
    addSales(25);
    marlReportViewer viewer;
    viewer.setQuery(marlString(L"SELECT Name FROM Sale ORDER BY Seq"));
    addTextColumn(viewer, L"Name");
    marlString error;
    ASSERT_EQ(viewer.showPreview(error), 1);
    BarcodeSurface page(400, 600);
    // Measured on the surface that is painted later, so that the height set below fits ten rows
    // whatever the font's real size is.
    const int h = marlLinePrinter::measureLineHeight(&page.drawable(), viewer.getDetailLine().items);
    ASSERT_GT(h, 0);
    // Room for ten rows and a part of one more.
    viewer.setBounds(0, 0, 400, 21 + 10 * h + h / 2);
    KeyEvent key;
    // Painting comes first because the range of visible rows is settled when the viewer is
    // painted; read straight after a key, it could still be the old one.
    auto shown = [&]() {
        paint(viewer, page);
        return std::to_string(viewer.getFirstVisibleRow()) + "-" + std::to_string(viewer.getLastVisibleRow());
    };
    EXPECT_EQ(shown(), "0-9");
    EXPECT_EQ(viewer.getRowsPerPage(), 10);
    viewer.keyPageDown(key);
    EXPECT_EQ(shown(), "10-19");
    viewer.keyPageDown(key);
    // A full step would start at row 20 and leave half the page empty. The first row stops at 25 -
    // 10 = 15 instead.
    EXPECT_EQ(shown(), "15-24");
    viewer.keyArrowDown(key);
    EXPECT_EQ(shown(), "15-24") << "the last row is visible already";
    viewer.keyHome(key);
    EXPECT_EQ(shown(), "0-9");
    viewer.keyArrowUp(key);
    EXPECT_EQ(shown(), "0-9");
    viewer.keyEnd(key);
    EXPECT_EQ(shown(), "15-24");
    viewer.keyPageUp(key);
    // Page up moves by a whole page from where the view is, 15 - 10 = 5, and not back to the pages
    // seen on the way down.
    EXPECT_EQ(shown(), "5-14");

    // The toolbar's commands, and only from the toolbar.
    ActionEvent next;
    next.setCode(marlReportViewer::kNextPage);
    // The viewer compares the event's source with its toolbar's id, so the id must be set for the
    // command to be accepted.
    next.setSourceId(viewer.getToolBar().getId());
    viewer.getToolBar().fireActionEvent(next);
    EXPECT_EQ(shown(), "15-24");
    ActionEvent previous;
    previous.setCode(marlReportViewer::kPrevPage);
    previous.setSourceId(viewer.getToolBar().getId());
    viewer.getToolBar().fireActionEvent(previous);
    EXPECT_EQ(shown(), "5-14");
    ActionEvent foreign;
    foreign.setCode(marlReportViewer::kFirstPage);
    // An id that is not the toolbar's: the command must be ignored, or the view would jump to 0-9.
    foreign.setSourceId(viewer.getToolBar().getId() + 1000);
    viewer.actionPerformed(foreign);
    EXPECT_EQ(shown(), "5-14");

    MouseEvent wheel;
    // One notch of the wheel is 120; turned towards the user it is negative and moves the view
    // down by a single row.
    wheel.setWheelDelta(-120);
    viewer.mouseWheel(wheel);
    EXPECT_EQ(shown(), "6-15");
    wheel.setWheelDelta(120);
    viewer.mouseWheel(wheel);
    EXPECT_EQ(shown(), "5-14");

    // The toolbar's own press runs its command without the viewer being its handler.
    ActionEvent last;
    last.setCode(marlReportViewer::kLastPage);
    last.setSourceId(viewer.getToolBar().getId());
    viewer.getToolBar().fireActionEvent(last);
    EXPECT_EQ(shown(), "15-24");
    ActionEvent first;
    first.setCode(marlReportViewer::kFirstPage);
    first.setSourceId(viewer.getToolBar().getId());
    viewer.getToolBar().fireActionEvent(first);
    EXPECT_EQ(shown(), "0-9");
}

TEST_F(ReportViewerTest, BadQueryIsReportedAndLeavesNothingToPrint) {
    marlReportViewer viewer;
    viewer.setQuery(marlString(L"SELECT Missing FROM NoSuchTable"));
    addTextColumn(viewer, L"Missing");
    // The error box is modal, so its answer must be queued before showPreview is called.
    m_driver.answerNextMessageBox(platform::MessageBoxAnswer::Ok);
    marlString error;
    EXPECT_EQ(viewer.showPreview(error), 0);
    // rfind with position 0 can only match at the start, so this checks that the message begins
    // with the failed statement.
    EXPECT_EQ(error.toUtf8().rfind("Error executing SELECT Missing FROM NoSuchTable", 0), 0u)
        << error.toUtf8();
    // The database's own reason must be part of the message too.
    EXPECT_NE(error.toUtf8().find("no such table"), std::string::npos) << "[" << error.toUtf8() << "]";
    ASSERT_NE(m_driver.lastPrompt(), nullptr);
    EXPECT_EQ(m_driver.lastPrompt()->caption, L"Report Error");
    // The caller and the user get the same text.
    EXPECT_EQ(m_driver.lastPrompt()->text, error.str());
    EXPECT_EQ(viewer.isPreviewShown(), 0);

    // The failed preview does not count as shown, so printing stops at a message instead of
    // opening the print dialog.
    m_driver.answerNextMessageBox(platform::MessageBoxAnswer::Ok);
    viewer.printReport();
    ASSERT_NE(m_driver.lastPrompt(), nullptr);
    EXPECT_EQ(m_driver.lastPrompt()->text, L"showPreview was never called");
    EXPECT_EQ(m_driver.lastPrompt()->caption, L"Nothing to print");
}

// Rows that stop on an error part-way are no report: nothing of them is shown or totalled.
TEST_F(ReportViewerTest, AQueryThatStopsOnAFetchErrorShowsNoRows) {
    addSales(3);
    marlReportViewer viewer;
    // The first three rows are read without trouble. The last one fails only when it is fetched,
    // because SQLite's abs() reports an overflow for the smallest 64-bit integer, so the statement
    // starts well and breaks in the middle.
    viewer.setQuery(
        marlString(L"SELECT Name, Amount FROM Sale UNION ALL SELECT 'x', abs(-9223372036854775808)"));
    addTextColumn(viewer, L"Name");
    addTextColumn(viewer, L"Amount", 1);
    m_driver.answerNextMessageBox(platform::MessageBoxAnswer::Ok);
    marlString error;
    EXPECT_EQ(viewer.showPreview(error), 0);
    ASSERT_NE(m_driver.lastPrompt(), nullptr);
    EXPECT_EQ(m_driver.lastPrompt()->caption, L"Report Error");
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(viewer.getRowCount(), 0);
    // The amounts 0, 1 and 2 had been read before the error; a total of 3 would mean that they
    // were kept.
    EXPECT_EQ(viewer.getDetailLine().items[1].total, 0.0);
}

TEST_F(ReportViewerTest, PrintoutHasEveryRowAndTheTotalsLineUnderThem) {
    addSales(120);
    marlReportViewer viewer;
    viewer.setQuery(marlString(L"SELECT Name, Amount FROM Sale ORDER BY Seq"));
    viewer.addHeaderLine(0, 1, 0);
    viewer.addHeaderItem(marlString(L"Daily Sales Title"), 100, 4, 0, kWhite, kBlack, marlString(L"Arial"),
                         12, 1, 0, 0, 0);
    addTextColumn(viewer, L"Name");
    addTextColumn(viewer, L"Amount", 1);
    marlString error;
    ASSERT_EQ(viewer.showPreview(error), 1);
    const std::string pdf = m_home.path("report.pdf");
    // Queues the choice of "Print to File" and the path, which printReport uses when it opens the
    // print menu.
    printNextToFile(m_driver, pdf);
    viewer.printReport();
    const std::string text = pdfreading::text(pdf);
    ASSERT_FALSE(text.empty());
    EXPECT_GT(pdfreading::pageCount(pdf), 1);
    // One title for each page shows that the header is repeated and not printed just on the first.
    EXPECT_EQ(pdfreading::countOf(text, "Daily Sales Title"), pdfreading::pageCount(pdf)) << "on every page";
    // The first row, one from the middle and the last; the space after the number keeps a longer
    // number from matching.
    for (int i : {0, 57, 119})
        EXPECT_NE(text.find("item " + std::to_string(i) + " "), std::string::npos) << i;
    // The totals line, as the preview shows it, once and after the last row.
    EXPECT_EQ(pdfreading::countOf(text, "7140.00"), 1) << text;
    // Both positions are in reading order, so the larger one lies further down the printout.
    EXPECT_GT(text.find("7140.00"), text.find("item 119 "));
}

TEST_F(ReportViewerTest, ThePrintMenuOpensWhereThePointerIsOnTheButtonThatAskedForIt) {
    marlFrame frame;
    frame.setTitle(L"Reports");
    ASSERT_EQ(frame.showFrame(), 1);
    // The position is relative to the frame, while the menu's rectangle is in screen coordinates;
    // the window's corner is added below to compare them.
    m_driver.moveTo(&frame, 400, 300);
    platform::PixelRect window;
    ASSERT_TRUE(platform::getWindowRect(frame.getHandle(), window));
    // The menu would wait for a choice. Dismissing it makes showPrintDialog return 0, and its
    // recorded position can then be read.
    m_driver.dismissNextPopup();
    marlString printer;
    EXPECT_EQ(showPrintDialog(printer), 0);
    const platform::headless::ShownPrompt* menu = m_driver.lastPrompt();
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(menu->isMenu);
    EXPECT_EQ(menu->rect.left, window.left + 400);
    EXPECT_EQ(menu->rect.top, window.top + 300);
}

TEST_F(ReportViewerTest, EmptyQueryPrintsTheHeaderAndABlankLine) {
    marlReportViewer viewer;
    viewer.addHeaderLine(0, 0, 0);
    viewer.addHeaderItem(marlString(L"Only The Header"), 100, 0, 0, kWhite, kBlack, marlString(L"Arial"), 10,
                         0, 0, 0, 0);
    marlString error;
    // With neither query nor columns the preview still succeeds and counts as shown, which is what
    // lets printReport go ahead.
    ASSERT_EQ(viewer.showPreview(error), 1);
    EXPECT_EQ(viewer.isPreviewShown(), 1);
    const std::string pdf = m_home.path("empty.pdf");
    printNextToFile(m_driver, pdf);
    viewer.printReport();
    EXPECT_EQ(pdfreading::pageCount(pdf), 1);
    EXPECT_NE(pdfreading::text(pdf).find("Only The Header"), std::string::npos);
}

} // namespace

namespace {

// A detailed sales report of two products, one of them sold for 374999.70, its total 375006.04:
// the captions over the figures longer than the figures are wide.
void describeSalesReport(marlReportViewer& viewer, int amountColumns) {
    // Adds four fixed columns and then amountColumns more for refunds, which lets a test make the
    // report as wide as it needs.
    viewer.setQuery(marlString(L"SELECT * FROM Sold ORDER BY Seq"));
    viewer.addHeaderLine(0, 0, 0);
    viewer.addHeaderItem(L"DETAILED SALES REPORT", 100, AlignCentre, 1, kWhite, kBlack, L"Arial", 12, 1, 0, 0,
                         0);
    viewer.addHeaderLine(0, 0, 0);
    std::vector<std::pair<const wchar_t*, int>> columns = {
        {L"Product", 1}, {L"Quantity Sold", 1}, {L"Sales Amount", 18}, {L"Quantity Returned", 1}};
    for (int i = 0; i < amountColumns; ++i)
        columns.emplace_back(L"Returns Amount", 18);
    // The comparison with a std::wstring compares the letters; two plain pointers would be
    // compared by address. The product caption gets weight 2, like its column below.
    for (const auto& [caption, kind] : columns)
        viewer.addHeaderItem(caption, caption == std::wstring(L"Product") ? 2 : 1,
                             kind == 18 ? AlignRight : AlignLeft, 1, kWhite, kBlack, L"Arial", 10, 0, 0, 0,
                             0);
    viewer.addHeaderLine(0, 0, 1);
    const wchar_t* names[] = {L"Product", L"Sold", L"Amount", L"Returned", L"Refund"};
    for (size_t i = 0; i < columns.size(); ++i) {
        const bool amount = columns[i].second == 18;
        // Beyond the fifth column the index stays at 4, so each further refund column shows the
        // same field. Amounts are set in 10 points and totalled, the other columns in 9.
        viewer.addColumn(names[std::min<size_t>(i, 4)], i == 0 ? 2 : 1, amount ? AlignRight : AlignLeft,
                         columns[i].second, kWhite, kBlack, L"Arial", amount ? 10 : 9, 0, 0, 0, 0,
                         amount ? 1 : 0);
    }
}

// Captions and names may be wrapped between words, so the tests look for single words rather than
// whole phrases.
const wchar_t* const kCaptionWords[] = {L"Product", L"Quantity", L"Sold",   L"Sales",
                                        L"Amount",  L"Returned", L"Returns"};
const wchar_t* const kNameWords[] = {L"Cordless", L"Drill", L"Heavy", L"Duty", L"Kit", L"Walnut", L"Desk"};

TEST_F(ReportViewerTest, AReportOnAReceiptPrinterKeepsItsFiguresWholeOrSaysHowWideItMustBe) {
    exec("CREATE TABLE Sold (Product TEXT, Sold TEXT, Amount TEXT, Returned TEXT, Refund TEXT, Seq INTEGER)");
    // The two amounts add up to the 375006.04 expected in the totals line.
    exec("INSERT INTO Sold VALUES ('Cordless Drill Heavy Duty Kit', '30', '374999.70', '0', '0', 1)");
    exec("INSERT INTO Sold VALUES ('Walnut Desk', '1', '6.34', '1', '6.34', 2)");
    for (const int paperWidth : {384, 576}) {
        SCOPED_TRACE(paperWidth);
        marlReportViewer viewer;
        describeSalesReport(viewer, 1);
        marlString error;
        ASSERT_EQ(viewer.showPreview(error), 1);
        // The printer exists only while the callback runs, so the whole print takes place inside
        // it. Its queue name is read from the station settings in order to pick that entry from
        // the menu.
        const printtest::EscPosRaster raster = printtest::printOnRawStation(paperWidth, [&] {
            marlPrinterRecord station;
            ASSERT_TRUE(loadStationPrinterSettings(station));
            m_driver.chooseNextPopupItemNamed(station.printerName.str());
            viewer.printReport();
        });
        ASSERT_TRUE(raster.error.empty()) << raster.error;
        ASSERT_GT(raster.rows(), 0);
        EXPECT_EQ(raster.widthBytes * 8, paperWidth);
        printtest::writeRasterPng(raster,
                                  printtest::imagePath("report-" + std::to_string(paperWidth) + ".png"));
        // On 80 mm paper the report keeps its sizes; on 58 mm its columns step down, all alike.
        int step = 0;
        // Finds by how many points the report was reduced, by looking for the largest figure at
        // 10, 9, 8 and 7 points. If none matches, step ends at 4 and the checks below look for the
        // smallest size.
        while (step < 4 && !printtest::rasterShows(raster, L"374999.70", 10 - step, false))
            ++step;
        ::testing::Test::RecordProperty("report-" + std::to_string(paperWidth) + "-points-smaller", step);
        if (paperWidth == 576) {
            EXPECT_EQ(step, 0);
        }
        // Columns shrink by the same step but not below 6 points: with a step of 2, 10 becomes 8
        // and 9 becomes 7; with a step of 4 both end at 6.
        auto size = [step](int points) { return std::max(6, points - step); };
        for (const wchar_t* figure : {L"374999.70", L"375006.04", L"6.34"})
            EXPECT_TRUE(printtest::rasterShows(raster, figure, size(10), false))
                << marlString(figure).toUtf8();
        // The quantity is in a column of 9 points, unlike the amounts above, so it is looked for
        // at that size.
        for (const wchar_t* code : {L"30"})
            EXPECT_TRUE(printtest::rasterShows(raster, code, size(9), false)) << marlString(code).toUtf8();
        // Every word of the captions and of the names whole, none broken between its letters.
        for (const wchar_t* word : kCaptionWords)
            EXPECT_TRUE(printtest::rasterShows(raster, word, size(10), false)) << marlString(word).toUtf8();
        for (const wchar_t* word : kNameWords)
            EXPECT_TRUE(printtest::rasterShows(raster, word, size(9), false)) << marlString(word).toUtf8();
    }
    {
        // On a 58 mm roll with a driver, the same.
        marlReportViewer viewer;
        describeSalesReport(viewer, 1);
        marlString error;
        ASSERT_EQ(viewer.showPreview(error), 1);
        const std::string pdf = printtest::printOnRollStation("custom_58x297mm", [&] {
            marlPrinterRecord station;
            ASSERT_TRUE(loadStationPrinterSettings(station));
            m_driver.chooseNextPopupItemNamed(station.printerName.str());
            viewer.printReport();
        });
        const std::vector<printtest::PdfPage> pages = printtest::pdfPages(pdf);
        ASSERT_EQ(pages.size(), 1u);
        std::vector<std::string> words;
        for (const printtest::PdfWord& word : pages[0].words) {
            words.push_back(word.text);
            // An ellipsis would mean that a text was cut short to fit, and a right edge beyond the
            // page that it ran off the paper.
            EXPECT_EQ(word.text.find("\u2026"), std::string::npos) << word.text;
            EXPECT_LE(word.xMax, pages[0].width) << word.text;
        }
        std::vector<std::wstring> whole(std::begin(kCaptionWords), std::end(kCaptionWords));
        whole.insert(whole.end(), std::begin(kNameWords), std::end(kNameWords));
        for (const wchar_t* figure : {L"374999.70", L"375006.04", L"6.34", L"30"})
            whole.push_back(figure);
        // Words are compared as a whole, so one that was broken between two rows is not found.
        for (const std::wstring& word : whole)
            EXPECT_NE(std::count(words.begin(), words.end(), marlString(word).toUtf8()), 0)
                << marlString(word).toUtf8();
    }

    // Seven columns of amounts are more than 58 mm of paper can hold: the paper says how wide.
    marlReportViewer wide;
    // With four refund columns even the smallest size can't hold the figures, and a notice is
    // printed in place of the table.
    describeSalesReport(wide, 4);
    marlString error;
    ASSERT_EQ(wide.showPreview(error), 1);
    const std::string pdf = printtest::printOnRollStation("custom_58x297mm", [&] {
        marlPrinterRecord station;
        ASSERT_TRUE(loadStationPrinterSettings(station));
        m_driver.chooseNextPopupItemNamed(station.printerName.str());
        wide.printReport();
    });
    // The words of the notice as one line, whatever rows the paper broke it into.
    std::string text;
    for (const std::string& row : printtest::textRows(printtest::pdfText(pdf)))
        text += row + " ";
    EXPECT_NE(text.find("DETAILED SALES REPORT"), std::string::npos) << text;
    EXPECT_NE(text.find("This report needs paper"), std::string::npos) << text;
    EXPECT_NE(text.find("this paper is 58 mm wide"), std::string::npos) << text;
    // Looks for just the end of the large amount, so that a figure printed only in part is noticed
    // too.
    EXPECT_EQ(text.find("999.70"), std::string::npos) << text;
    // PDF sizes are in points, 72 to the inch of 25.4 mm.
    constexpr double kPointsPerMm = 72 / 25.4;
    const std::vector<printtest::PdfPage> notice = printtest::pdfPages(pdf);
    ASSERT_EQ(notice.size(), 1u);
    // The notice must take a short piece of the roll and not the form's full 297 mm.
    EXPECT_LT(notice[0].height / kPointsPerMm, 60) << "mm of the roll";

    // On an 80 mm roll with a driver the report is as long as what it holds, its figures whole.
    marlReportViewer narrow;
    describeSalesReport(narrow, 1);
    ASSERT_EQ(narrow.showPreview(error), 1);
    const std::string roll = printtest::printOnRollStation("custom_80x297mm", [&] {
        marlPrinterRecord station;
        ASSERT_TRUE(loadStationPrinterSettings(station));
        m_driver.chooseNextPopupItemNamed(station.printerName.str());
        narrow.printReport();
    });
    const std::vector<printtest::PdfPage> pages = printtest::pdfPages(roll);
    ASSERT_EQ(pages.size(), 1u);
    // Within 1 mm, as the page width need not convert back to exactly 80.
    EXPECT_NEAR(pages[0].width / kPointsPerMm, 80, 1);
    // Far below the form's 297 mm: the page ends where the report does.
    EXPECT_LT(pages[0].height / kPointsPerMm, 80) << "mm of the roll";
    std::vector<std::string> words;
    for (const printtest::PdfWord& word : pages[0].words)
        words.push_back(word.text);
    for (const char* figure : {"374999.70", "375006.04", "6.34", "30"})
        EXPECT_NE(std::find(words.begin(), words.end(), figure), words.end()) << figure;
}

} // namespace
