// The table report printed to a PDF through the print dialog, read back with pdftotext.
#include "PdfReading.h"
#include "PrintTestSupport.h"
#include "PrintToFileScript.h"
#include "TempHome.h"
#include "WindowTestDriver.h"
#include "marlGenericReport.h"
#include "marlPrinter.h"

#include <gtest/gtest.h>

#include <sstream>

#include <unistd.h>

namespace {

// The print dialog lists the test server's queues, and the CUPS library keeps the first server
// it is told of: every test that prints starts that server first.
class GenericReportTest : public printtest::PrintTest {
protected:
    std::string printToFile(const std::string& name) {
        const std::string pdf = m_home.path(name);
        printNextToFile(m_driver, pdf);
        return pdf;
    }
    static void describe(marlGenericReport& report) {
        report.setHeaderTexts(marlString(L"12/26/2026"), marlString(L"Product List"), marlString());
        for (int n = 1; n <= 4; ++n)
            report.setNumberedText(n, marlString::fromUtf8("Info line " + std::to_string(n)));
        report.addItem(marlString(L"Sku"), 100, 4);
        report.addItem(marlString(L"Name"), 100, 4);
        report.addItem(marlString(L"Description"), 200, 4);
    }

    WindowTestDriver m_driver;
};

TEST_F(GenericReportTest, RowsStepOneRowLessThanTheLineAndColumnsShareTheWidth) {
    const std::string pdf = printToFile("layout.pdf");
    marlGenericReport report;
    describe(report);
    report.setCellValue(marlString(L"sku"), marlString(L"A-1"));
    report.printRow();
    // Letter at 300 dpi with the report printer's default margins of 5 percent.
    ASSERT_EQ(report.getPrintableRect().getX(), 127);
    ASSERT_EQ(report.getPrintableRect().getWidth(), 2295);
    const auto& items = report.getItems();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].firstX, 127);
    EXPECT_EQ(items[0].lastX, 127 + 572);
    EXPECT_EQ(items[1].firstX, 127 + 573);
    EXPECT_EQ(items[1].lastX, 127 + 1145);
    EXPECT_EQ(items[2].firstX, 127 + 1146);
    EXPECT_EQ(items[2].lastX, 127 + 2292);
    const int L = report.getLineHeight();
    EXPECT_EQ(report.getCurrentY(), report.getCaptionRow().getBottom() + L + L - 1);
    report.printRow();
    EXPECT_EQ(report.getCurrentY(), report.getCaptionRow().getBottom() + L + 2 * (L - 1));
    report.setCellValue(marlString(L"No Such Column"), marlString(L"x"));
    report.reset();
    const std::string text = pdfreading::text(pdf);
    EXPECT_EQ(pdfreading::countOf(text, "A-1"), 2) << "the value stays for the next row";
}

TEST_F(GenericReportTest, HundredAndTwentyRowsOverNumberedPages) {
    const std::string pdf = printToFile("list.pdf");
    {
        marlGenericReport report;
        describe(report);
        for (int i = 0; i < 120; ++i) {
            report.setCellValue(marlString(L"SKU"), marlString::fromUtf8("SKU" + std::to_string(1000 + i)));
            report.setCellValue(marlString(L"Name"), marlString::fromUtf8("Name " + std::to_string(i)));
            if (i == 0)
                report.setCellValue(marlString(L"Description"), marlString(L"first only"));
            report.printRow();
        }
        report.reset();
    }
    const int pages = pdfreading::pageCount(pdf);
    ASSERT_GE(pages, 2);
    for (int page = 1; page <= pages; ++page) {
        const std::string text = pdfreading::text(pdf, page, page);
        EXPECT_EQ(pdfreading::countOf(text, "Product List"), 1) << "page " << page;
        EXPECT_EQ(pdfreading::countOf(text, "Info line 4"), 1) << "page " << page;
        EXPECT_EQ(pdfreading::countOf(text, "Description"), 1) << "page " << page;
        // The page number stands alone on its line.
        std::istringstream lines(text);
        std::string line;
        bool numbered = false;
        while (std::getline(lines, line)) {
            const size_t start = line.find_first_not_of(' ');
            if (start != std::string::npos && line.substr(start) == std::to_string(page))
                numbered = true;
        }
        EXPECT_TRUE(numbered) << "page " << page;
    }
    const std::string all = pdfreading::text(pdf);
    for (int i = 0; i < 120; ++i)
        EXPECT_EQ(pdfreading::countOf(all, "SKU" + std::to_string(1000 + i)), 1) << i;
    EXPECT_EQ(pdfreading::countOf(all, "first only"), 120) << "a value not given again stays";
}

TEST_F(GenericReportTest, CancelledDialogIsAskedOnceAndColumnsWithoutWeightPrintNothing) {
    m_driver.dismissNextPopup();
    {
        marlGenericReport report;
        describe(report);
        for (int i = 0; i < 5; ++i)
            report.printRow();
        EXPECT_EQ(report.getPrinter().isOpen(), 0);
    }
    // The driver fails the test on a second dialog that nobody answers.
    const std::string pdf = printToFile("zero.pdf");
    {
        marlGenericReport report;
        report.addItem(marlString(L"Sku"), 0, 4);
        report.addItem(marlString(L"Name"), 0, 4);
        report.setCellValue(marlString(L"Sku"), marlString(L"ZERO-WEIGHT"));
        report.printRow();
        report.reset();
    }
    EXPECT_EQ(pdfreading::pageCount(pdf), 1);
    EXPECT_EQ(pdfreading::text(pdf).find("ZERO-WEIGHT"), std::string::npos);
}

// "Print to File" asks for the file, proposing the report's title in the home folder, refuses a
// link planted for it, and says where it wrote the report.
TEST_F(GenericReportTest, PrintToFileAsksForTheFileAndSaysWhereItWent) {
    const auto printOnce = [&] {
        marlGenericReport report;
        describe(report);
        report.setCellValue(marlString(L"Sku"), marlString(L"A-1"));
        report.printRow();
        report.reset();
    };
    const std::string home = m_home.path("home");
    ASSERT_TRUE(TempHome::makeFolders(home));
    const char* oldHome = std::getenv("HOME");
    const std::string savedHome = oldHome ? oldHome : "";
    setenv("HOME", home.c_str(), 1);

    // A name without the extension gets it.
    printNextToFile(m_driver, home + "/april");
    printOnce();
    EXPECT_EQ(ScriptedFileChoice::instance().lastProposal, home + "/Product List.pdf");
    EXPECT_NE(pdfreading::text(home + "/april.pdf").find("A-1"), std::string::npos);
    ASSERT_NE(m_driver.lastPrompt(), nullptr);
    EXPECT_EQ(m_driver.lastPrompt()->text,
              L"The document was written to " + marlString::fromUtf8(home).str() + L"/april.pdf");

    // A link at the chosen name, and a folder link of another user on the way: refused, and
    // nothing is written where they point.
    const std::string elsewhere = m_home.path("elsewhere");
    ASSERT_TRUE(TempHome::makeFolders(elsewhere));
    ASSERT_EQ(0, symlink((elsewhere + "/stolen.pdf").c_str(), (home + "/linked.pdf").c_str()));
    ASSERT_EQ(0, symlink(elsewhere.c_str(), (home + "/planted").c_str()));
    const bool otherOwner = lchown((home + "/planted").c_str(), 65534, 65534) == 0;
    for (const std::string& chosen : {home + "/linked.pdf", home + "/planted/report.pdf"}) {
        if (!otherOwner && chosen.find("planted") != std::string::npos)
            continue; // only a privileged run can plant a link of another user
        SCOPED_TRACE(chosen);
        printNextToFile(m_driver, chosen, false);
        m_driver.answerNextMessageBox(platform::MessageBoxAnswer::Ok);
        printOnce();
        ASSERT_NE(m_driver.lastPrompt(), nullptr);
        EXPECT_NE(m_driver.lastPrompt()->text.find(L"link"), std::wstring::npos);
        EXPECT_FALSE(TempHome::fileExists(elsewhere + "/stolen.pdf"));
        EXPECT_FALSE(TempHome::fileExists(elsewhere + "/report.pdf"));
    }
    setenv("HOME", savedHome.c_str(), 1);
}

TEST_F(GenericReportTest, ColumnsWithoutRowsNeverAskForAPrinter) {
    marlGenericReport report;
    describe(report);
    report.reset();
    EXPECT_TRUE(m_driver.shownPrompts().empty());
}

} // namespace
