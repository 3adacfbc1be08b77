// The multi-section grid printed on a report printer that writes a PDF, read back with pdftotext.
#include "PrintTestSupport.h"
#include "marlMultiGrid.h"
#include "marlPrinter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

using printtest::countOf;
using printtest::pdfPageCount;
using printtest::pdfText;
using printtest::textRows;

class MultiGridPrintTest : public printtest::PrintTest {
protected:
    // The base goes first: it starts the server and points the application at the test's own data
    // folder before anything else is set up.
    void SetUp() override {
        PrintTest::SetUp();
        registerPrinterHooks();
    }
};

TEST_F(MultiGridPrintTest, RowsRunOnToANewPageWithoutTheTitle) {
    const std::string pdf = m_home.path("history.pdf");
    // The printer name of the role is a file path here and not a queue, so the report goes
    // straight into that PDF.
    writeRoles({role(marlPrinterRecord::kReportPrinter, pdf, 10.0)});
    marlMultiGrid grid;
    grid.setTitle(L"Customer History");
    grid.addSection(50);
    grid.addSection(50);
    const int rentals = grid.addTable(0, L"Rentals", 0, 0, 0, marlColor(0, 0, 128), marlColor(255, 255, 255));
    grid.addColumn(rentals, L"Item", 0, 70, 1, 0);
    grid.addColumn(rentals, L"Price", 2, 30, 18, 1);
    grid.addColumn(rentals, L"Open", 4, 10, 17, 0);
    // The items run from Rental100 to Rental189, all nine characters long, which the cut to nine
    // characters below relies on. 90 x 1.25 gives the expected total of 112.50.
    for (int i = 0; i < 90; ++i) {
        const int r = grid.addRow(rentals, i % 2, 1);
        grid.setValueAt(rentals, r, L"Item", marlString(L"Rental") + marlString::fromInt(100 + i));
        grid.setValueAt(rentals, r, L"Price", L"1.25");
        // No column is called RowID. The value is stored with the row, and the search for
        // hidden-id below shows that it stays off the paper.
        grid.setValueAt(rentals, r, L"RowID", L"hidden-id");
    }
    const int payments =
        grid.addTable(1, L"Payments", 1, 1, 0, marlColor(0, 0, 128), marlColor(255, 255, 255));
    grid.addColumn(payments, L"Paid", 2, 100, 18, 1);
    grid.setValueAt(payments, grid.addRow(payments, 0, 0), L"Paid", L"12.5");

    grid.print();
    ASSERT_TRUE(std::filesystem::exists(pdf));
    const int pages = pdfPageCount(pdf);
    ASSERT_GE(pages, 2);
    const std::string all = pdfText(pdf);
    EXPECT_EQ(countOf(all, "Customer History"), 1);
    EXPECT_EQ(countOf(all, "Item"), 1) << "column names are not repeated on a new page";
    EXPECT_EQ(countOf(all, "Open"), 1) << "action column names are printed";
    EXPECT_EQ(countOf(all, "hidden-id"), 0);
    EXPECT_EQ(countOf(all, "112.50"), 1) << "the rentals total";
    EXPECT_EQ(countOf(all, "12.50"), 2) << "the payments total, and inside 112.50";
    // Each search starts where the item before was found, so the loop proves the order of the rows
    // as well as their presence.
    size_t at = 0;
    for (int i = 0; i < 90; ++i) {
        const std::string item = "Rental" + std::to_string(100 + i);
        const size_t next = all.find(item, at);
        ASSERT_NE(next, std::string::npos) << item;
        at = next;
    }
    // Page 2 starts with the next rental at the top line.
    const std::string first = pdfText(pdf, 1, 1);
    const std::vector<std::string> second = textRows(pdfText(pdf, 2, 2));
    ASSERT_FALSE(second.empty());
    const std::vector<std::string> firstRows = textRows(first);
    const std::string lastOnFirst = firstRows.back().substr(0, 9);
    // Checked before std::stoi, which throws on text without a number. It also shows that the page
    // breaks inside the rentals. If page 1 ends with Rental143, the number read is 143 and page 2
    // has to begin with Rental144.
    ASSERT_EQ(lastOnFirst.rfind("Rental", 0), 0u) << firstRows.back();
    const int next = std::stoi(lastOnFirst.substr(6)) + 1;
    EXPECT_EQ(second.front().rfind("Rental" + std::to_string(next), 0), 0u) << second.front();
}

// A report printer is set up all the same, so the absence of the file is due to the grid having no
// sections and not to a lack of a printer.
TEST_F(MultiGridPrintTest, AGridWithoutSectionsPrintsNothing) {
    const std::string pdf = m_home.path("empty.pdf");
    writeRoles({role(marlPrinterRecord::kReportPrinter, pdf, 10.0)});
    marlMultiGrid grid;
    grid.print();
    EXPECT_FALSE(std::filesystem::exists(pdf));
}

} // namespace
