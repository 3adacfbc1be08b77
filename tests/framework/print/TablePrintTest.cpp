// The sortable table over a real SQLite Customer table printed as a table report to a PDF
// through the print dialog, read back with pdftotext.
#include "DatabaseKinds.h"
#include "PdfReading.h"
#include "PrintTestSupport.h"
#include "PrintToFileScript.h"
#include "SqlParameters.h"
#include "WindowTestDriver.h"
#include "marlApplication.h"
#include "marlDatabase.h"
#include "marlDates.h"
#include "marlPrinter.h"
#include "marlTable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Records the row index of each selection event in order, which lets a test see how printing steps
// through the table.
class Selections : public marlSelectionHandler {
public:
    void selectionChanged(SelectionEvent& e) override { rows.push_back(e.getRow()); }
    std::vector<int64_t> rows;
};

class TablePrintTest : public printtest::PrintTest {
protected:
    void SetUp() override {
        PrintTest::SetUp();
        registerPrinterHooks();
        m_database.setDatabaseType(kDatabaseKindSqlite);
        ASSERT_EQ(m_database.open(marlString::fromUtf8(m_home.path("shop.db"))), 1);
        // The application is given a pointer to this fixture's database, so TearDown has to take
        // it back before the member is destroyed.
        marlApplication::getInstance().setDatabase(&m_database, nullptr);
        ASSERT_EQ(m_database.createTable(L"Customer"), 1);
        // All five are stored as varchar; that Birthday is a date and Balance a number is known
        // only to the table columns added below.
        for (const wchar_t* column : {L"FirstName", L"LastName", L"Birthday", L"Balance", L"Pin"})
            ASSERT_EQ(m_database.addColumn(L"Customer", column, L"varchar", 80, 50, 0, 0, 0, 0, 0, L""), 1);
        addColumn(L"FirstName", L"First", 30, marlTable::kText, 1, 0);
        addColumn(L"LastName", L"Last", 30, marlTable::kText, 1, 0);
        addColumn(L"Birthday", L"Born", 20, marlTable::kDate, 1, 0);
        addColumn(L"Balance", L"Owed", 20, marlTable::kNumber, 1, 1);
        addColumn(L"Pin", L"PinCode", 10, marlTable::kText, 0, 0);
        m_table.setTitle(L"SEARCH RESULTS");
        m_table.setSelectionHandler(&m_selections);
    }
    void TearDown() override {
        // The table is closed while its database is still open, and the application lets go of the
        // database last.
        m_table.closeTable();
        m_database.close();
        marlApplication::getInstance().setDatabase(nullptr, nullptr);
        PrintTest::TearDown();
    }
    void addColumn(const wchar_t* name, const wchar_t* caption, int weight, int kind, int visible,
                   int total) {
        m_table.addColumn(name, caption, weight, 0, 0, kind, L"", 0, 0, marlColor(), marlColor(), visible, 0,
                          0, 0, total, L"", L"", 255);
    }
    // Adds customer n. Counting names from 100 keeps them at three digits, Cust101 to Cust220 for
    // 120 rows, so sorting as text gives the numeric order; Cust10 would otherwise come before
    // Cust2. The parameters fill the question marks in the order they are added. A failed ASSERT
    // here leaves only this helper, not the calling test.
    void insert(int n) {
        SqlParameters p;
        p.addText(marlString::fromInt(n));
        p.addText(marlString(L"u") + marlString::fromInt(n));
        p.addText(marlString(L"Cust") + marlString::fromInt(100 + n));
        p.addText(marlString(L"Pin") + marlString::fromInt(n));
        ASSERT_EQ(
            m_database.executeStatement(L"INSERT INTO Customer(NativeID, marluid, locationid, isactive, "
                                        L"FirstName, LastName, Birthday, Balance, Pin) "
                                        L"VALUES(?, ?, '1', 'Y', ?, 'Ray', '19800102', '12.5', ?)",
                                        p),
            1);
    }
    // Has to be called before printTable, since it only prepares where the next print goes; the
    // returned path is read once that print is done.
    std::string printToFile(const std::string& name) {
        const std::string pdf = m_home.path(name);
        printNextToFile(m_driver, pdf);
        return pdf;
    }

    WindowTestDriver m_driver;
    marlDatabase m_database;
    marlTable m_table;
    Selections m_selections;
};

TEST_F(TablePrintTest, EveryRowPrintsInOrderAcrossPagesWithHiddenColumns) {
    for (int n = 1; n <= 120; ++n)
        insert(n);
    ASSERT_EQ(m_table.openTable(L"Customer", 0), 1);
    ASSERT_EQ(m_table.sortBy(L"FirstName", 1), 1);
    const std::string pdf = printToFile("table.pdf");
    // Drops whatever opening and sorting reported, so that the count below comes from printing
    // alone.
    m_selections.rows.clear();
    m_table.printTable();
    // Going through 120 rows takes 119 moves, to the indexes 1 to 119; the starting row raises no
    // event of its own.
    ASSERT_EQ(m_selections.rows.size(), 119u) << "each move to the next row is a selection";
    EXPECT_EQ(m_selections.rows.back(), 119);
    EXPECT_EQ(m_table.getSelectedRowIndex(), 119);

    ASSERT_GE(printtest::pdfPageCount(pdf), 2);
    const std::string all = printtest::pdfText(pdf);
    size_t at = 0;
    for (int n = 1; n <= 120; ++n) {
        const std::string name = "Cust" + std::to_string(100 + n);
        // Each search starts where the previous name was found, so a name printed out of order is
        // missed and fails the test.
        const size_t next = all.find(name, at);
        ASSERT_NE(next, std::string::npos) << name;
        at = next;
    }
    EXPECT_NE(all.find("SEARCH RESULTS"), std::string::npos);
    // A hidden column is handed over with its weight of 0, so it takes no room.
    EXPECT_EQ(all.find("Pin7"), std::string::npos);
    EXPECT_EQ(all.find("19800102"), std::string::npos) << "dates in display form";
    EXPECT_NE(all.find(formatDateForDisplay(L"19800102").toUtf8()), std::string::npos);
    // The sum of 120 balances would be 1500, so a printed total could not be mistaken for a single
    // 12.5.
    EXPECT_EQ(all.find("12.5"), std::string::npos) << "a totalled column prints empty";
}

TEST_F(TablePrintTest, ThreeRowsRaiseTwoSelectionsAndAnEmptyTablePrintsNothing) {
    // No table has been opened yet, so printing must end before any dialog comes up.
    m_table.printTable();
    EXPECT_TRUE(m_driver.shownPrompts().empty());
    for (int n = 1; n <= 3; ++n)
        insert(n);
    ASSERT_EQ(m_table.openTable(L"Customer", 0), 1);
    const std::string pdf = printToFile("three.pdf");
    m_selections.rows.clear();
    m_table.printTable();
    EXPECT_EQ(m_selections.rows, std::vector<int64_t>({1, 2}));
    EXPECT_EQ(m_table.getSelectedRowIndex(), 2);
    // "Cust10" is the common start of Cust101, Cust102 and Cust103, so three matches mean that
    // each row was printed once.
    EXPECT_EQ(printtest::countOf(printtest::pdfText(pdf), "Cust10"), 3);
}

} // namespace
