// The filtered reports screen on a real SQLite file and the headless screen: the filter table
// (hostile values, numbers), the rights of each report type, the screen's controls, and the
// exports read back (the workbook by xlrd, the pipe file by its bytes).
#include "FilteredReports.h"
#include "Authentication.h"
#include "EmployeePermissionsRecord.h"
#include "FilteredReportsCases.h"
#include "SchemaBuilder.h"
#include "SpreadsheetFiles.h"
#include "StaffFixture.h"
#include "UserRights.h"
#include "marlApplication.h"
#include "marlDates.h"
#include "marlGridHooks.h"
#include "marlTranslationMenu.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>

namespace {

using platform::MessageBoxAnswer;

// Each test gets its own database with the planted rows and starts as the built-in administrator,
// so rights do not get in the way unless a test logs in someone else.
class FilteredReportsTest : public StaffTest {
protected:
    void SetUp() override {
        StaffTest::SetUp();
        ASSERT_EQ(createAllTables(&db()), 1);
        std::string failed;
        ASSERT_TRUE(plantFilterRows(db(), failed)) << failed;
        logIn(L"0", builtInAdministratorName());
    }
    // Takes id and name separately, because the built-in administrator is logged in as "0" under a
    // name of its own. Invalidating the rights afterwards makes the next check apply to the new
    // user.
    void logIn(const marlString& id, const marlString& name) {
        marlApplication::getInstance().setLoggedInUser(id, name);
        invalidateUserRights();
    }
    // Runs the steps inside the open dialog, then closes it.
    void inDialog(std::function<void(FilteredReports&)> steps) {
        FilteredReports dialog;
        // Queued before showModal, which returns once closeWindow has been called. An ASSERT that
        // fails in the steps leaves just the steps, so the dialog is still closed.
        driver.whenIdle([&] {
            steps(dialog);
            dialog.closeWindow();
        });
        dialog.showModal(&frame);
    }
};

// One dialog serves the whole table, so each case also shows that nothing of the filter before it
// is left over.
TEST_F(FilteredReportsTest, EachFilterListsTheRowsThatMatchItLiterally) {
    inDialog([](FilteredReports& dialog) {
        for (const FilterCase& c : filterCases()) {
            applyFilterCase(dialog, c);
            EXPECT_EQ(listedRows(dialog), c.rows) << narrow(c.type) << " " << narrow(c.column) << " "
                                                  << narrow(c.op) << " [" << narrow(c.value) << "]";
        }
    });
}

TEST_F(FilteredReportsTest, ANumericFilterWithoutANumberWarnsAndKeepsTheList) {
    inDialog([this](FilteredReports& dialog) {
        // Sets up a list worth keeping: more than 15 in stock gives "50%" with 100 and "O'Neil"
        // with 20.
        applyFilterCase(dialog, {L"Products", L"CurrentInventory", L">", L"15", {}});
        const std::vector<std::string> before = listedRows(dialog);
        ASSERT_EQ(before.size(), 2u);
        // Each value looks partly like a number but must be refused as a whole: a comma, a blank
        // inside, an exponent, two signs. Blanks around a number are allowed, as the " 100 " in
        // the filter table shows.
        for (const wchar_t* value : {L"abc", L"15,5", L"inf", L"1 5", L"1e2", L"+-5"}) {
            driver.answerNextMessageBox(MessageBoxAnswer::Ok);
            applyFilterCase(dialog, {L"Products", L"CurrentInventory", L">", value, {}});
            // The refused filter must leave the earlier two rows in the grid, neither emptying it
            // nor listing everything.
            EXPECT_EQ(listedRows(dialog), before) << narrow(value);
            ASSERT_NE(driver.lastPrompt(), nullptr);
            EXPECT_EQ(driver.lastPrompt()->text, L"The filter value must be a number");
        }
        // LIKE on the same column reads the text, so no number is asked for.
        const size_t boxes = boxTexts().size();
        // "contains" accepts the same "abc" that ">" refused. It matches no stock figure, so the
        // list becomes empty, and the number of boxes stays as it was.
        applyFilterCase(dialog, {L"Products", L"CurrentInventory", L"contains", L"abc", {}});
        EXPECT_TRUE(listedRows(dialog).empty());
        EXPECT_EQ(boxTexts().size(), boxes);
    });
}

// Gives one right to each of six users and tries types that the right should and should not open.
// Choosing a type already asks for the right, before a report is shown.
TEST_F(FilteredReportsTest, EachTypeTakesItsOwnRight) {
    using P = EmployeePermissionsRecord;
    struct Holder {
        const char* id;
        // Pointers to the record's flags, so the loop below can set a right without a branch for
        // each of them.
        std::vector<bool P::*> rights;
    };
    for (const Holder& holder : {Holder{"ep", {&P::EditProducts}}, Holder{"es", {&P::EditSuppliers}},
                                 Holder{"ee", {&P::EditEmployees}}, Holder{"pa", {&P::EditPayments}},
                                 Holder{"rf", {&P::EditRefunds}}, Holder{"ad", {&P::IsAdministrator}}}) {
        EmployeePermissionsRecord rights;
        rights.EmployeeID = marlString::fromUtf8(holder.id);
        for (bool P::*right : holder.rights)
            rights.*right = 1;
        marlString error;
        ASSERT_EQ(rights.save(error), 1) << error.toUtf8();
    }
    struct RightCase {
        const char* user;
        const wchar_t* type;
        bool listed;
    };
    // One right can open two types: EditProducts covers Products and Product Parts, EditRefunds
    // covers Refunds and Returns. Customers and Sales are refused to the holders of single rights
    // tried here and open to the administrator. "nobody" has no permissions record, and "0" is the
    // built-in administrator, who needs none.
    const std::vector<RightCase> cases = {
        {"ep", L"Products", true},      {"ep", L"Product Parts", true}, {"ep", L"Suppliers", false},
        {"es", L"Suppliers", true},     {"es", L"Employees", false},    {"ee", L"Employees", true},
        {"pa", L"Payments", true},      {"pa", L"Refunds", false},      {"rf", L"Refunds", true},
        {"rf", L"Returns", true},       {"rf", L"Customers", false},    {"ep", L"Customers", false},
        {"ad", L"Customers", true},     {"ad", L"Sales", true},         {"ep", L"Sales", false},
        {"nobody", L"Products", false}, {"0", L"Sales", true},
    };
    for (const RightCase& c : cases) {
        SCOPED_TRACE(std::string(c.user) + " " + narrow(c.type));
        const std::string user = c.user;
        // The user "0" gets the built-in administrator's name; the others use their id as their
        // name.
        logIn(marlString::fromUtf8(c.user),
              user == "0" ? builtInAdministratorName() : marlString::fromUtf8(c.user));
        inDialog([&](FilteredReports& dialog) {
            // The boxes add up over the whole loop, so each case counts from where it started.
            const size_t boxes = boxTexts().size();
            if (!c.listed)
                driver.answerNextMessageBox(MessageBoxAnswer::Ok);
            dialog.getReportTypeList().selectItemByText(c.type);
            if (c.listed) {
                // Columns and filter choices are there as soon as the type is chosen, without
                // showReport.
                EXPECT_GT(dialog.getGrid().getColumnCount(), 0);
                EXPECT_GT(dialog.getFilterByList().getItemCount(), 0);
                EXPECT_EQ(boxTexts().size(), boxes);
                // Leaves the steps and not the test: inDialog still closes the dialog, and the
                // loop goes on.
                return;
            }
            ASSERT_EQ(boxTexts().size(), boxes + 1);
            EXPECT_EQ(boxTexts().back(), std::wstring(kUnauthorizedTitle) + L"\n" + kUnauthorizedText);
            // A refused type must give nothing away, so neither its columns nor its filter names
            // appear.
            EXPECT_EQ(dialog.getGrid().getColumnCount(), 0);
            EXPECT_EQ(dialog.getFilterByList().getItemCount(), 0);
            // Show Report and Export ask again and list nothing.
            driver.answerNextMessageBox(MessageBoxAnswer::Ok);
            dialog.showReport();
            driver.answerNextMessageBox(MessageBoxAnswer::Ok);
            driver.click(&dialog.getExportButton());
            // Three refusals in all: one for choosing the type, one for Show Report and one for
            // Export.
            EXPECT_EQ(boxTexts().size(), boxes + 3);
            EXPECT_EQ(dialog.getGrid().sourceGetRowCount(), 0);
        });
    }
}

// Covers the state of the controls on opening, then what a change of type resets and what it
// leaves as the user set it.
TEST_F(FilteredReportsTest, TheScreenStartsWithSortedTypesAndContainsAndATypeChangeEmptiesTheList) {
    inDialog([](FilteredReports& dialog) {
        marlString title;
        dialog.getTitle(title);
        EXPECT_EQ(title.str(), L"Filtered Reports");
        std::vector<std::wstring> types;
        for (int i = 0; i < dialog.getReportTypeList().getItemCount(); ++i) {
            marlString text;
            marlString key;
            dialog.getReportTypeList().getItemAt(i, text, key);
            types.push_back(text.str());
        }
        EXPECT_EQ(types,
                  (std::vector<std::wstring>{L"Customers", L"Employees", L"Payments", L"Product Parts",
                                             L"Products", L"Refunds", L"Returns", L"Sales", L"Suppliers"}));
        // No type is chosen at the start, so opening the screen asks for no right.
        EXPECT_EQ(dialog.getReportTypeList().getSelectedIndex(), -1);
        EXPECT_EQ(dialog.getOperatorList().getSelectedKey().str(), L"contains");
        EXPECT_EQ(dialog.getOperatorList().getItemCount(), 8);
        EXPECT_FALSE(dialog.getPrintButton().isEnabled());

        // "Customers" has no name filter.
        dialog.getReportTypeList().selectItemByText(L"Customers");
        std::vector<std::wstring> filters;
        for (int i = 0; i < dialog.getFilterByList().getItemCount(); ++i) {
            marlString text;
            marlString key;
            dialog.getFilterByList().getItemAt(i, text, key);
            // Caption and key are joined as "Date Of Birth=DateOfBirth", so one comparison covers
            // the shown text, the column behind it and the order.
            filters.push_back(text.str() + L"=" + key.str());
        }
        EXPECT_EQ(filters, (std::vector<std::wstring>{L"Date Of Birth=DateOfBirth", L"Telephone=Telephone",
                                                      L"Balance=Balance"}));
        EXPECT_EQ(dialog.getTableName().str(), L"Customer");

        // "startsWith a" on Sku finds AB-1 and ab, whose products are O'Neil and axb. The product
        // with xaby has the letter further in and stays out.
        applyFilterCase(dialog, {L"Products", L"Sku", L"startsWith", L"a", {}});
        EXPECT_EQ(listedRows(dialog), (std::vector<std::string>{"O'Neil", "axb"}));
        dialog.getReportTypeList().selectItemByText(L"Suppliers");
        // The change of type drops the rows and the chosen filter column, which belonged to
        // Products. The operator and the value mean the same for any type and are kept, as the
        // checks below show.
        EXPECT_EQ(dialog.getGrid().sourceGetRowCount(), 0);
        EXPECT_EQ(dialog.getFilterByList().getSelectedIndex(), -1);
        EXPECT_EQ(dialog.getFilterByList().getItemCount(), 2);
        EXPECT_EQ(dialog.getOperatorList().getSelectedKey().str(), L"startsWith");
        EXPECT_EQ(dialog.getFilterValueField().getText().str(), L"a");
        std::vector<std::wstring> captions;
        for (int i = 0; i < dialog.getGrid().getColumnCount(); ++i)
            captions.push_back(dialog.getGrid().getColumn(i).caption.str());
        EXPECT_EQ(captions, (std::vector<std::wstring>{L"Name", L"Contact Name", L"Contact Telephone",
                                                       L"Contact Email"}));
    });
}

// Compares the column names the dialog uses with the real table, so a misspelt or renamed column
// fails here with its table and name.
TEST_F(FilteredReportsTest, EveryTypeOpensItsTableAndNamesOnlyItsColumns) {
    inDialog([this](FilteredReports& dialog) {
        const size_t boxes = boxTexts().size();
        for (int i = 0; i < dialog.getReportTypeList().getItemCount(); ++i) {
            // Selecting by index acts like the user's choice: table name, grid columns and filter
            // list now belong to this type.
            dialog.getReportTypeList().setSelectedIndex(i);
            const std::string table = narrow(dialog.getTableName());
            SCOPED_TRACE(table);
            std::vector<std::string> names;
            for (const auto& row : query("SELECT lower(name) FROM pragma_table_info('" + table + "')"))
                names.push_back(row[0]);
            ASSERT_FALSE(names.empty());
            // Compares in lower case, as the query did, because SQL column names ignore letter
            // case. The cast to unsigned char is needed since tolower is undefined for negative
            // values.
            auto known = [&](const marlString& column) {
                std::string name = narrow(column);
                for (char& ch : name)
                    ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
                return std::find(names.begin(), names.end(), name) != names.end();
            };
            for (int c = 0; c < dialog.getGrid().getColumnCount(); ++c)
                EXPECT_TRUE(known(dialog.getGrid().getColumn(c).name))
                    << narrow(dialog.getGrid().getColumn(c).name);
            for (int f = 0; f < dialog.getFilterByList().getItemCount(); ++f) {
                marlString text;
                marlString key;
                dialog.getFilterByList().getItemAt(f, text, key);
                EXPECT_TRUE(known(key)) << narrow(key);
            }
            // Runs the type's statement without a filter. The administrator holds the rights, so a
            // new box here would mean the report itself failed.
            dialog.showReport();
            EXPECT_EQ(boxTexts().size(), boxes);
        }
    });
}

// The same product is sold and returned, so name and key cannot tell the two lines apart; the
// ItemType column has to.
TEST_F(FilteredReportsTest, TheSalesListTellsAReturnedItemFromASale) {
    for (const char* line : {"('d1', 'p1', 'O''Neil', 'SALE', 2)", "('d2', 'p1', 'O''Neil', 'RETURN', 1)"})
        execute(std::string(
                    "INSERT INTO OrderDetail(marluid, ProductID, Name, ItemType, OrderQuantity) VALUES ") +
                line);
    // Without a WHERE this fills both lines. Until they have a location and are active, the report
    // would leave them out.
    execute("UPDATE OrderDetail SET locationid = '1', isactive = 'Y', UnitPrice = 10, "
            "lastupdatedate = '20240305101010'");
    inDialog([](FilteredReports& dialog) {
        // Two lines are stored and the filter must leave one, the return d2.
        applyFilterCase(dialog, {L"Sales", L"ItemType", L"=", L"RETURN", {}});
        marlGridDatabase& grid = dialog.getGrid();
        ASSERT_EQ(grid.sourceGetRowCount(), 1);
        marlString type;
        grid.getValueByColumnName(0, L"ItemType", type);
        EXPECT_EQ(type.str(), L"RETURN");
        std::vector<std::wstring> captions;
        for (int c = 0; c < grid.getColumnCount(); ++c)
            captions.push_back(grid.getColumn(c).caption.str());
        EXPECT_NE(std::find(captions.begin(), captions.end(), L"Type"), captions.end());
        // Without a filter both lines are back, which shows that the first count came from the
        // filter and not from a missing row.
        applyFilterCase(dialog, {L"Sales", L"", L"contains", L"", {}});
        EXPECT_EQ(grid.sourceGetRowCount(), 2);
    });
}

// The standard export services with the folder question answered, so the files are real.
class FolderGivenExport : public marlStandardGridExportServices {
public:
    // Answers with the preset folder and true, as if the user had picked it, so no folder window
    // opens.
    bool chooseFolder(marlComponent*, marlString& chosen) override {
        chosen = marlString::fromUtf8(folder);
        return true;
    }
    // The qualified call goes directly to the version in marlGridExportServices and passes over
    // the standard class in between.
    bool chooseExportFile(marlComponent* owner, const marlString& name, const marlString& extension,
                          marlString& path) override {
        return marlGridExportServices::chooseExportFile(owner, name, extension, path);
    }
    // Must be set, and the folder created, before an export runs.
    std::string folder;
};

// Goes through the export button as a user would, first with nothing listed and then for both file
// kinds, and afterwards reads the files from disk.
TEST_F(FilteredReportsTest, ExportsWriteTheListedRowsAndAFormulaStaysText) {
    // p5 keeps its Sku "ab", so the filter used below still lists it under its new name.
    execute("UPDATE Product SET Name = '=HYPERLINK(\"http://x\",\"y\")' WHERE marluid = 'p5'");
    FolderGivenExport services;
    services.folder = m_home.path("export");
    TempHome::makeFolders(services.folder);
    // The hook is given the address of a local object, so it has to be set back before this test
    // ends.
    setGridExportServices(&services);
    inDialog([this](FilteredReports& dialog) {
        // Nothing listed yet: the grid says so.
        driver.chooseNextPopupItem(2024);
        driver.answerNextMessageBox(MessageBoxAnswer::Ok);
        driver.click(&dialog.getExportButton());
        EXPECT_EQ(boxTexts().back(), L"Nothing to export\nNo data to export");

        applyFilterCase(dialog, {L"Products", L"Sku", L"contains", L"ab", {}});
        driver.chooseNextPopupItem(2024);
        // The answers are used in the order they are queued: No for the first box, Ok for the
        // second.
        driver.answerNextMessageBox(MessageBoxAnswer::No);
        driver.answerNextMessageBox(MessageBoxAnswer::Ok);
        driver.click(&dialog.getExportButton());
        // The export showed the menu and then two boxes, so the menu is the third prompt from the
        // end. Another box in this export would shift that position.
        const auto* menu = driver.shownPrompts().size() > 0
                               ? &driver.shownPrompts()[driver.shownPrompts().size() - 3]
                               : nullptr;
        ASSERT_NE(menu, nullptr);
        ASSERT_TRUE(menu->isMenu);
        ASSERT_EQ(menu->items.size(), 2u);
        EXPECT_EQ(menu->items[0].text, L"Export to Excel");
        EXPECT_EQ(menu->items[1].text, L"Export to Text (Pipe Delimited Text File)");

        driver.chooseNextPopupItem(2025);
        // The text export takes one answer where the workbook took two.
        driver.answerNextMessageBox(MessageBoxAnswer::No);
        driver.click(&dialog.getExportButton());
        // A dismissed menu exports nothing.
        driver.dismissNextPopup();
        driver.click(&dialog.getExportButton());
    });
    // services goes out of scope at the end of the test, so the hook must not keep pointing to it.
    setGridExportServices(nullptr);

    // The script skips row 0, the captions, and sorts the names because the row order is not under
    // test. It also prints the set of cell types in the first column.
    const char* script = R"(
import sys, xlrd
s = xlrd.open_workbook(sys.argv[1]).sheet_by_index(0)
rows = sorted(s.cell_value(r, 0) for r in range(1, s.nrows))
print(s.nrows, [s.cell_value(0, c) for c in range(s.ncols)], rows, set(s.cell_type(r, 0) for r in range(1, s.nrows)))
)";
    int code = 0;
    // The exit code catches a script that failed, for example on a workbook that is absent or
    // unreadable; its output is then shown with the failure.
    const std::string out = spreadsheet_test::runPython(script, {services.folder + "/output.xls"}, code);
    EXPECT_EQ(code, 0) << out;
    // Four rows are the captions and three products. The {1} is xlrd's type for a text cell, so
    // the name that starts with "=" was written as text and not as a formula.
    EXPECT_EQ(out,
              "4 ['Name', 'Sku', 'Category', 'Current Inventory'] ['50%', '=HYPERLINK(\"http://x\",\"y\")', "
              "\"O'Neil\"] {1}\n");

    std::ifstream in(services.folder + "/TableData_Piped.txt", std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string text; // UTF-16LE, all ASCII here
    // Takes two bytes at a time, the low one first. The high byte of an ASCII character is zero,
    // which also rules out a byte order mark at the start.
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
        EXPECT_EQ(bytes[i + 1], '\0');
        text += bytes[i];
    }
    // The caption line has 35 characters, and the line end makes it 37.
    EXPECT_EQ(text.substr(0, 37), "Name|Sku|Category|Current Inventory\r\n");
    // The two bars in a row enclose the empty category; 3 is the stock of p5.
    EXPECT_NE(text.find("=HYPERLINK(\"http://x\",\"y\")|ab||3\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("O'Neil|AB-1||20\r\n"), std::string::npos) << text;
}

// A key column shows the name of what it keys, and the exported file names it too: nothing reads
// these files back, people do.
TEST_F(FilteredReportsTest, KeyColumnsShowAndExportTheNamesOfWhatTheyKey) {
    // The product stores the category's marluid. The list and the file have to show "Rings" in its
    // place.
    execute(
        "INSERT INTO Category(marluid, locationid, isactive, Name) VALUES('20261229073009014369743413001', "
        "'1', 'Y', 'Rings')");
    execute("UPDATE Product SET CategoryID = '20261229073009014369743413001' WHERE marluid = 'p1'");
    execute("UPDATE Customer SET Name = FirstName"); // as the customer's save names them
    // pay1 belongs to Ann. The CustomerID of pay2 matches no planted customer, and that payment is
    // expected under "Walk-in Customer".
    execute("INSERT INTO OrderPayment(marluid, locationid, isactive, CustomerID, PaymentType, PaymentAmount, "
            "lastupdatedate) VALUES ('pay1', '1', 'Y', 'c1', 'Cash', 20, '20240305'), ('pay2', '1', 'Y', "
            "'99999999', 'Check', 5, '20240305')");
    execute("INSERT INTO Refund(marluid, locationid, isactive, CustomerID, PaymentType, RefundAmount, "
            "lastupdatedate) VALUES ('f1', '1', 'Y', 'c2', 'Cash', 6, '20240305')");
    execute(
        "INSERT INTO Returns(marluid, locationid, isactive, ProductID, SerialNumber, Quantity, UnitPrice, "
        "lastupdatedate) VALUES ('r1', '1', 'Y', 'p1', 'S1', 1, 4, '20240305')");
    // The part points to p2, so its Product column must read "50%", a name that also shows the
    // percent sign passing through the export unchanged.
    execute(
        "INSERT INTO ProductPart(marluid, locationid, isactive, ProductID, SerialNumber, IsInStock) VALUES "
        "('u1', '1', 'Y', 'p2', 'S9', 'Y')");
    execute(
        "INSERT INTO OrderDetail(marluid, locationid, isactive, ProductID, Sku, Name, ItemType, "
        "OrderQuantity, UnitPrice, lastupdatedate) VALUES ('d1', '1', 'Y', 'p1', 'AB-1', 'O''Neil', 'SALE', "
        "2, 10, '20240305')");
    struct Case {
        const wchar_t* type;
        const wchar_t* filter;
        const wchar_t* value;
        // The caption line and the sorted data lines expected in the file.
        std::string header;
        std::vector<std::string> lines;
    };
    // Dates as the list shows them, figures with their decimals.
    const std::string day = formatDateForDisplay(L"20240305").toUtf8();
    // Prices and amounts get two decimals, so 10 becomes "10.00", while stock and quantities stay
    // whole. Products is filtered to one Sku, because the six planted ones would otherwise be
    // listed; the other types hold just the rows inserted above.
    const std::vector<Case> cases = {
        {L"Products", L"Sku", L"AB-1", "Name|Sku|Category|Current Inventory", {"O'Neil|AB-1|Rings|20"}},
        {L"Product Parts", L"", L"", "Product|Serial Number|In Stock", {"50%|S9|Y"}},
        {L"Sales", L"", L"", "Date|Name|SKU|Type|Quantity|Unit Price", {day + "|O'Neil|AB-1|SALE|2|10.00"}},
        {L"Returns", L"", L"", "Date|Product|Serial Number|Quantity|Unit Price", {day + "|O'Neil|S1|1|4.00"}},
        {L"Payments",
         L"",
         L"",
         "Date|Customer|Payment Method|Payment Amount",
         {day + "|Ann|Cash|20.00", day + "|Walk-in Customer|Check|5.00"}},
        {L"Refunds", L"", L"", "Date|Customer|Refund Method|Refund Amount", {day + "|Bob|Cash|6.00"}},
    };
    FolderGivenExport services;
    services.folder = m_home.path("export");
    TempHome::makeFolders(services.folder);
    setGridExportServices(&services);
    const std::string file = services.folder + "/TableData_Piped.txt";
    for (const Case& c : cases) {
        SCOPED_TRACE(narrow(c.type));
        // Removes the file of the type before, so an export that writes nothing cannot pass on old
        // contents.
        std::remove(file.c_str());
        // A new dialog for each type, so no filter or column carries over.
        inDialog([&](FilteredReports& dialog) {
            applyFilterCase(dialog, {c.type, c.filter, L"=", c.value, {}});
            driver.chooseNextPopupItem(2025);
            driver.answerNextMessageBox(MessageBoxAnswer::No);
            driver.click(&dialog.getExportButton());
        });
        std::ifstream in(file, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // Starts with one empty line, so the first character has a line to go to.
        std::vector<std::string> lines(1);
        for (size_t i = 0; i + 1 < bytes.size(); i += 2) { // UTF-16LE, all ASCII here
            if (bytes[i] == '\n')
                lines.emplace_back();
            else if (bytes[i] != '\r')
                lines.back() += bytes[i];
        }
        // The line end after the last row opens an empty line, which is removed. An absent file
        // ends up the same way with no lines left, and the ASSERT below reports it.
        if (lines.back().empty())
            lines.pop_back();
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.front(), c.header);
        std::vector<std::string> rows(lines.begin() + 1, lines.end());
        // Sorted to match the expected lines, where Ann's payment stands before the walk-in one.
        std::sort(rows.begin(), rows.end());
        EXPECT_EQ(rows, c.lines);
    }
    // As in the test above, the hook must let go of the local services object before it is
    // destroyed.
    setGridExportServices(nullptr);
}

} // namespace
