// The sortable table over a real SQLite Customer table: filters, sorting, paging, values and
// lookups; its keys, click editors and mouse on a headless surface; the exports to real files.
#include "DatabaseKinds.h"
#include "GridScreen.h"
#include "PrivateFontHome.h"
#include "SqlParameters.h"
#include "TempHome.h"
#include "WindowTestDriver.h"
#include "marlApplication.h"
#include "marlCalendarDialogs.h"
#include "marlDatabase.h"
#include "marlFrame.h"
#include "marlGlobalServices.h"
#include "marlGridHooks.h"
#include "marlTable.h"
#include "marlTableListener.h"
#include "marlTablePanel.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// Initialising this variable registers the environment before main starts, so the fonts are set up
// ahead of the first test. GoogleTest takes ownership of the object and deletes it, so nothing
// here may. The variable itself is not read again.
[[maybe_unused]] testing::Environment* const fontHome =
    testing::AddGlobalTestEnvironment(new PrivateFontHome);

using platform::MessageBoxAnswer;

// Shows one component over the whole content panel. The pointer is borrowed: the component has to
// outlive the frame, which holds in the tests because the table is a fixture member and the frame
// a local.
class HostFrame : public marlFrame {
public:
    explicit HostFrame(marlComponent* component) : m_component(component) {}
    void windowCreated(WindowEvent&) override {
        // The single fill column and fill row come first, so that cell 0, 0 exists when the
        // component is placed in it.
        getContentPanel()->addColumn(marlTablePanel::FILL, -1);
        getContentPanel()->addRow(marlTablePanel::FILL, -1);
        getContentPanel()->addComponent(m_component, 0, 0, 1, 1, -1);
    }

private:
    marlComponent* m_component;
};

// Everything the table tells its owner, in order.
class Recorder : public marlSelectionHandler,
                 public marlDataChangeHandler,
                 public marlMouseHandler,
                 public marlTableListener {
public:
    void selectionChanged(SelectionEvent& e) override {
        events.push_back("select " + std::to_string(e.getRow()));
    }
    void dataChanged(ChangeEvent& e) override {
        // The entry reads "change row,column old>new": a check box at row 2, column 1 going from Y
        // to N gives "change 2,1 Y>N". The second text is what the table offers, not what is
        // stored.
        events.push_back("change " + std::to_string(e.getRow()) + "," + std::to_string(e.getColumn()) + " " +
                         e.getChangeText1().toUtf8() + ">" + e.getChangeText2().toUtf8());
    }
    void mouseClicked(MouseEvent& e) override {
        events.push_back("mouse " + std::to_string(e.getClickCount()));
    }
    // These three record nothing. The tests compare the whole event list, so an entry from here
    // would break their expected lists.
    void tableChanged(marlTable*) override {}
    void rowAdded(marlTable*, int64_t) override {}
    void rowRemoved(marlTable*, int64_t) override {}
    void cellClicked(marlTable*, int64_t row, const marlString& column) override {
        events.push_back("cell " + std::to_string(row) + " " + column.toUtf8());
    }
    // Entries pile up until a test clears them. Setting a selection or preparing a cell may add
    // some, so the tests clear the list just before the action they check.
    std::vector<std::string> events;
};

// Adds a column with the settings the tests vary and fixed values for the rest. Mind the order:
// the table takes alignment, option and kind, while this helper takes kind, option, visible and
// alignment. Option 1 makes text, check box and lookup columns editable; date and action columns
// stay non-editable. Without a caption the name is shown.
int addColumn(marlTable& t, const wchar_t* name, int weight, int kind, int option = 0, int visible = 1,
              int alignment = 0, const wchar_t* caption = nullptr, int showTotal = 0) {
    return t.addColumn(name, caption ? caption : name, weight, alignment, option, kind, L"", 0, 0,
                       marlColor(255, 255, 255), marlColor(0, 0, 0), visible, 0, 0, 0, showTotal, L"", L"",
                       255);
}

class TableTest : public TempHomeTest {
protected:
    // The database kind is set before the file is opened, and the application is given the
    // database before any table is used, since the tests never hand it to the table themselves.
    // insert() also fills NativeID, marluid, locationid and isactive, which are not added here, so
    // createTable has to supply them.
    void SetUp() override {
        database.setDatabaseType(kDatabaseKindSqlite);
        ASSERT_EQ(database.open(marlString::fromUtf8(m_home.path("shop.db"))), 1);
        marlApplication::getInstance().setDatabase(&database, nullptr);
        ASSERT_EQ(database.createTable(L"Customer"), 1);
        // Dates and balances are varchar too, so tests can store text such as 19800102, 2.5 or an
        // empty balance and check what the table makes of it.
        for (const wchar_t* column : {L"FirstName", L"LastName", L"Telephone", L"Birthday", L"Balance",
                                      L"Member", L"identityemployeeno"})
            ASSERT_EQ(database.addColumn(L"Customer", column, L"varchar", 80, 50, 0, 0, 0, 0, 0, L""), 1);
        ASSERT_EQ(database.createTable(L"Employee"), 1);
        for (const wchar_t* column : {L"employeeno", L"firstname", L"lastname"})
            ASSERT_EQ(database.addColumn(L"Employee", column, L"varchar", 80, 50, 0, 0, 0, 0, 0, L""), 1);
        table.setSelectionHandler(&recorder);
        table.setDataChangeHandler(&recorder);
        table.setMouseHandler(&recorder);
        table.setTableListener(&recorder);
    }
    // The table is closed while its database is still open. The application's pointer is cleared
    // last, because the database is a member that dies with this fixture and the application
    // object outlives it.
    void TearDown() override {
        table.closeTable();
        database.close();
        marlApplication::getInstance().setDatabase(nullptr, nullptr);
    }
    // Adds one customer with the next row number as its id and marluid. Rows open newest first, so
    // the last insert shows at row 0. Passing N for active makes a row that an open leaves out.
    void insert(const std::wstring& first, const std::wstring& last, const std::wstring& phone = L"",
                const std::wstring& birthday = L"", const std::wstring& member = L"N",
                const std::wstring& employee = L"", const wchar_t* active = L"Y") {
        ++m_rows;
        SqlParameters p;
        p.addText(marlString::fromInt(m_rows));
        p.addText(marlString(L"uid") + marlString::fromInt(m_rows));
        p.addText(active);
        // The order here has to match the column list in the statement: three parameters are
        // already added, these six follow, and locationid is the literal '1', which makes nine
        // placeholders.
        for (const std::wstring* v : {&first, &last, &phone, &birthday, &member, &employee})
            p.addText(marlString(*v));
        ASSERT_EQ(database.executeStatement(L"INSERT INTO Customer(NativeID, marluid, locationid, isactive, "
                                            L"FirstName, LastName, Telephone, Birthday, Member, "
                                            L"identityemployeeno) VALUES(?, ?, '1', ?, ?, ?, ?, ?, ?, ?)",
                                            p),
                  1);
    }
    // Shares the counter with insert(), so ids run on across both tables: two employees followed
    // by two customers give the customers uid3 and uid4.
    void insertEmployee(const wchar_t* no, const wchar_t* first, const wchar_t* last) {
        SqlParameters p;
        p.addText(marlString::fromInt(++m_rows));
        p.addText(marlString(L"e") + marlString::fromInt(m_rows));
        p.addText(no);
        p.addText(first);
        p.addText(last);
        ASSERT_EQ(
            database.executeStatement(L"INSERT INTO Employee(NativeID, marluid, locationid, isactive, "
                                      L"employeeno, firstname, lastname) VALUES(?, ?, '1', 'Y', ?, ?, ?)",
                                      p),
            1);
    }
    // The customer screen's columns.
    void searchColumns() {
        addColumn(table, L"FirstName", 30, marlTable::kText);
        addColumn(table, L"LastName", 30, marlTable::kText);
        addColumn(table, L"Telephone", 20, marlTable::kText);
        addColumn(table, L"Select", 10, marlTable::kAction, 0, 1, 4);
    }
    // The result of getValueAt is dropped, so a failed read and an empty cell both come back as an
    // empty string. Tests that care about the difference call getValueAt directly.
    std::string value(int64_t row, const wchar_t* column) {
        marlString v;
        table.getValueAt(row, column, v);
        return v.toUtf8();
    }
    // Joins one column over all rows in display order, as in "Sam,Pat", so that a single
    // comparison checks the count, the values and their order.
    std::string column(const wchar_t* name) {
        std::string out;
        for (int64_t r = 0; r < table.getRowCount(); ++r)
            out += (r ? "," : "") + value(r, name);
        return out;
    }
    // Painting also lays the table out: the header, row, gutter and button rectangles the tests
    // read come from the latest paint. Paint again after an open, a scroll or a resize before
    // using them.
    void paint(int width = 700, int height = 400) {
        table.paint(&screen.drawable(), marlRect(0, 0, width, height));
    }
    // Row rectangles are stored per visible slot, so the row is shifted by the first visible one:
    // row 8 with row 3 on top uses slot 5. The row must be on screen, or the index falls outside
    // the list. The result refers to one shared member that the next call overwrites, so copy it
    // to keep two cells.
    const marlRect& cellOf(int64_t row, int column) {
        m_cell = marlRect(table.getColumns()[column].headerRect.getX(),
                          table.getRowRects()[row - table.getFirstVisibleRow()].getY(),
                          table.getColumns()[column].headerRect.getWidth(),
                          table.getRowRects()[row - table.getFirstVisibleRow()].getHeight());
        return m_cell;
    }
    static MouseEvent at(int x, int y, int clicks = 1, int wheel = 0) {
        MouseEvent e;
        e.setPosition(x, y);
        e.setScreenPosition(x, y);
        e.setClickCount(clicks);
        e.setWheelDelta(wheel);
        return e;
    }
    // Presses a cell at half its height. By default the point is 4 pixels inside the left edge;
    // otherwise it is measured back from the right edge, so 5 reaches a drop-down arrow or
    // calendar glyph and 40 stays on the text. The paint afterwards refreshes the layout for the
    // next step, at the default size.
    void press(int64_t row, int column, int dxFromRight = -1) {
        const marlRect& c = cellOf(row, column);
        MouseEvent e =
            at(dxFromRight < 0 ? c.getX() + 4 : c.getRight() - dxFromRight, c.getY() + c.getHeight() / 2);
        table.mousePressed(e);
        paint();
    }

    // Answers the next calendar dialog with a date, or cancels it.
    void inNextDialog(int ok) {
        // Queued before the press that opens the dialog, because that press does not return until
        // the dialog is closed. A failed assertion in here leaves only this callback, not the
        // test.
        driver.whenIdle([this, ok] {
            auto* dialog = dynamic_cast<marlCalendarDialog*>(driver.activeWindow());
            ASSERT_NE(dialog, nullptr);
            // The date is set for a cancel as well, so the cancelled case shows that a picked date
            // is dropped and not merely that none was picked.
            dialog->calendar.setDate(2024, 2, 29);
            driver.click(ok ? &dialog->getOkButton() : &dialog->getCancelButton());
        });
    }

    // Members are destroyed in reverse order, so the table goes before the database it reads, and
    // the driver goes last.
    WindowTestDriver driver;
    marlDatabase database;
    marlTable table;
    Recorder recorder;
    GridScreen screen{1200, 600};
    // Counts the rows inserted into both tables and supplies their ids; it starts at 0 and is
    // raised before use, so the first id is 1.
    int m_rows = 0;
    marlRect m_cell;
};

TEST_F(TableTest, FiltersMatchQuotesPercentAndUnderscoreOnlyAsThemselves) {
    searchColumns();
    insert(L"Pat", L"O'Brien");
    insert(L"Sam", L"OxBrien");
    insert(L"Lee", L"100%");
    insert(L"Lou", L"1000");
    insert(L"Al", L"a_b");
    insert(L"Bo", L"axb");
    // An inactive twin of Pat's row. It would match several of the cases below, so its absence
    // from their results shows that inactive rows are left out.
    insert(L"Old", L"O'Brien", L"", L"", L"N", L"", L"N");
    struct Case {
        const wchar_t* op;
        const wchar_t* value;
        std::string names;
    };
    // Each pair of look-alike rows catches one wildcard: if % matched anything, "100%" would also
    // find Lou's 1000, and if _ matched any character, "a_" would also find Bo's axb. The last
    // case expects Sam before Pat because rows come newest first.
    const Case cases[] = {
        {L"StartsWith", L"O'Brien", "Pat"}, {L"StartsWith", L"O'B", "Pat"},     {L"Contains", L"%", "Lee"},
        {L"StartsWith", L"100%", "Lee"},    {L"Contains", L"_", "Al"},          {L"Contains", L"'", "Pat"},
        {L"StartsWith", L"a_", "Al"},       {L"Contains", L"Brien", "Sam,Pat"},
    };
    // Each open uses up its filter, so the cases do not narrow one another.
    for (const Case& c : cases) {
        table.addFilter(L"LastName", c.op, c.value, 0, 0);
        ASSERT_EQ(table.openTable(L"Customer", 0), 1);
        EXPECT_TRUE(table.getFilters().empty()) << "a successful open consumes the filters";
        EXPECT_EQ(column(L"FirstName"), c.names) << marlString(c.value).toUtf8();
    }
    // No new filter: every active row.
    ASSERT_EQ(table.openTable(L"Customer", 0), 1);
    // Seven rows were inserted and one of them is inactive, which leaves six.
    EXPECT_EQ(table.getRowCount(), 6);
    // A failed open keeps the filters for the next one and leaves no rows.
    table.addFilter(L"LastName", L"StartsWith", L"O'", 0, 0);
    EXPECT_EQ(table.openTable(L"NoSuchTable", 0), 0);
    EXPECT_EQ(table.getRowCount(), 0);
    // Starts at 5 so that the -1 below can only have been written by getSelectedRow, which reports
    // no selection by returning 0.
    int64_t row = 5;
    EXPECT_EQ(table.getSelectedRow(row), 0);
    EXPECT_EQ(row, -1);
    EXPECT_EQ(table.getFilters().size(), 1u);
    // No filter is added here: the one kept from the failed open is applied, and O' matches only
    // Pat among the active rows.
    ASSERT_EQ(table.openTable(L"Customer", 0), 1);
    EXPECT_EQ(column(L"FirstName"), "Pat");
}

TEST_F(TableTest, SortingBothWaysIsKeptOnReopenAndEqualValuesComeOnce) {
    searchColumns();
    insert(L"B", L"Lee");
    insert(L"C", L"Adams");
    insert(L"A", L"Zane");
    ASSERT_EQ(table.openTable(L"Customer", 0), 1);
    EXPECT_EQ(column(L"LastName"), "Zane,Adams,Lee") << "newest first";
    // The click points below come from header rectangles, which need a paint after the open.
    paint();
    // Header double clicks: a new column ascending, the same column the other way.
    const marlRect& last = table.getColumns()[1].headerRect;
    MouseEvent onHeader = at(last.getX() + last.getWidth() / 2, last.getY() + 3, 2);
    table.mouseDoubleClicked(onHeader);
    EXPECT_EQ(column(L"LastName"), "Adams,Lee,Zane");
    EXPECT_EQ(table.getSortDirection(), L'A');
    // The same point again: the sort column is now LastName, so the double click reverses the
    // direction instead of starting a new ascending sort.
    table.mouseDoubleClicked(onHeader);
    EXPECT_EQ(column(L"LastName"), "Zane,Lee,Adams");
    EXPECT_EQ(table.getSortDirection(), L'D');
    // The action column does not sort.
    const marlRect& action = table.getColumns()[3].headerRect;
    MouseEvent onAction = at(action.getX() + 5, action.getY() + 3, 2);
    table.mouseDoubleClicked(onAction);
    EXPECT_EQ(table.getSortColumn().toUtf8(), "LastName");
    // Both an action column and an unknown name are refused with 0, and the current sort by
    // LastName stays in force for the reopen below.
    EXPECT_EQ(table.sortBy(L"Select", 1), 0);
    EXPECT_EQ(table.sortBy(L"Nothing", 1), 0);
    // Reopened, the rows follow the arrow still shown.
    table.addFilter(L"LastName", L"Contains", L"e", 0, 0);
    ASSERT_EQ(table.openTable(L"Customer", 0), 1);
    EXPECT_EQ(column(L"LastName"), "Zane,Lee");
    // Column names match without regard to case. The two filtered rows are Zane, whose first name
    // is A, and Lee, whose first name is B.
    EXPECT_EQ(table.sortBy(L"firstname", 1), 1);
    EXPECT_EQ(column(L"FirstName"), "A,B");

    // 120 equal last names across the recordset's pages: every row once.
    for (int i = 0; i < 120; ++i)
        insert(L"Same" + std::to_wstring(i), L"Equal");
    table.addFilter(L"LastName", L"StartsWith", L"Equal", 0, 0);
    ASSERT_EQ(table.openTable(L"Customer", 0), 1);
    // With all names equal the sort gives no order of its own, so a page boundary could repeat one
    // row and lose another while the count stays 120. The marluid values are unique, so 120
    // distinct ones prove that no row was repeated or lost, in either direction.
    for (int ascending = 0; ascending < 2; ++ascending) {
        ASSERT_EQ(table.sortBy(L"LastName", ascending), 1);
        ASSERT_EQ(table.getRowCount(), 120);
        std::set<std::string> seen;
        for (int64_t r = 0; r < 120; ++r)
            seen.insert(value(r, L"marluid"));
        EXPECT_EQ(seen.size(), 120u);
    }
}

TEST_F(TableTest, ColumnsValuesAndLookups) {
    // Column order and kinds.
    EXPECT_EQ(addColumn(table, L"Hidden", 10, marlTable::kText, 0, 0), 0);
    // Visible columns are kept ahead of hidden ones: FirstName is added second yet takes index 0
    // and pushes Hidden to 1. The returned 1 is therefore not the new column's position; use
    // findColumnIndex for that. A hidden column also loses its weight, here from 10 to 0.
    EXPECT_EQ(addColumn(table, L"FirstName", 30, marlTable::kText), 1) << "the index of the last column";
    EXPECT_EQ(table.getColumns()[0].name.toUtf8(), "FirstName");
    EXPECT_EQ(table.getColumns()[1].weight, 0);
    addColumn(table, L"Code", 10, 5);
    addColumn(table, L"Birthday", 20, marlTable::kDate, 1, 1, 2);
    addColumn(table, L"Select", 10, marlTable::kAction, 1);
    addColumn(table, L"identityemployeeno", 20, marlTable::kLookup);
    EXPECT_EQ(table.getVisibleColumnCount(), 5);
    // The references are taken after the last addColumn, since a further one could move the
    // columns under them. The kind given as 5 reads back as 11, and names are found whatever their
    // case.
    const marlTable::ListBaseColumn& code = table.getColumns()[table.findColumnIndex(L"code")];
    EXPECT_EQ(code.kind, 11);
    const marlTable::ListBaseColumn& birthday = table.getColumns()[table.findColumnIndex(L"BIRTHDAY")];
    // For a date column, option 1 turns on the calendar button rather than typing, and the
    // alignment of 2 passed above is replaced by 0.
    EXPECT_EQ(birthday.editable, 0);
    EXPECT_EQ(birthday.hasDateButton, 1);
    EXPECT_EQ(birthday.alignment, 0);
    EXPECT_EQ(table.getColumns()[table.findColumnIndex(L"Select")].editable, 0);

    // The employees take ids 1 and 2, so Pat gets uid3 and Sue uid4. Newest first puts Sue at row
    // 0 and Pat at row 1.
    insertEmployee(L"5", L"Ann", L"Lee");
    insertEmployee(L"7", L"", L"Kim");
    insert(L"Pat", L"Ray", L"", L"19800102", L"Y", L"7");
    insert(L"Sue", L"Ray", L"", L"", L"N", L"5");

    marlString text;
    // Without an open table.
    EXPECT_EQ(table.getLookupText(L"identityemployeeno", L"5", text), 0);
    // Zero, a negative number and an empty value give a fixed text, so they work even before a
    // table is open, where the lookup of 5 just failed.
    for (const wchar_t* admin : {L"0", L"-3", L""}) {
        ASSERT_EQ(table.getLookupText(L"IdentityEmployeeNo", admin, text), 1);
        EXPECT_EQ(text.toUtf8(), "Administrator");
    }
    ASSERT_EQ(table.openTable(L"Customer", 0), 1);
    EXPECT_EQ(value(0, L"marluid"), "uid4") << "any column of the table, not only the shown ones";
    EXPECT_EQ(value(1, L"Select"), "Select");
    EXPECT_EQ(value(1, L"birthday"), "19800102");
    // Filled with x first, to show that a failed read clears the text rather than leaving the old
    // one. Two rows exist, so row 2 is just past the end.
    marlString out = L"x";
    EXPECT_EQ(table.getValueAt(2, L"FirstName", out), 0);
    EXPECT_TRUE(out.isEmpty());
    EXPECT_EQ(table.getValueAt(-1, L"FirstName", out), 0);
    // A data cell is refused with 0 and an action cell accepted with 1, but the stored row stays
    // as it was.
    EXPECT_EQ(table.setValueAt(0, L"FirstName", L"Changed"), 0);
    EXPECT_EQ(table.setValueAt(0, L"Select", L"x"), 1);
    EXPECT_EQ(value(0, L"FirstName"), "Sue") << "the table never writes";

    // Without settings, a value shows as it is.
    ASSERT_EQ(table.getLookupText(L"identityemployeeno", L"5", text), 1);
    EXPECT_EQ(text.toUtf8(), "5");
    // The settings load the list at once, which the count of 1 confirms. The ++ in the display
    // expression joins the parts with one space: employee 5 becomes "Ann Lee", while employee 7
    // has no first name and becomes "Kim" without a leading space.
    ASSERT_EQ(
        table.setColumnLookup(L"IDENTITYEMPLOYEENO", L"Employee", L"employeeno", L"firstname++lastname", 3),
        1);
    EXPECT_EQ(table.getLookupLoadCount(), 1);
    ASSERT_EQ(table.getLookupText(L"identityemployeeno", L"5", text), 1);
    EXPECT_EQ(text.toUtf8(), "Ann Lee");
    ASSERT_EQ(table.getLookupText(L"identityemployeeno", L"7", text), 1);
    EXPECT_EQ(text.toUtf8(), "Kim") << "empty parts are left out of the join";
    EXPECT_EQ(table.getLookupText(L"nocolumn", L"7", text), 0);

    // Many misses after a reopen: one reload, then every miss is remembered.
    ASSERT_EQ(table.openTable(L"Customer", 0), 1);
    const int before = table.getLookupLoadCount();
    // 40 ids that no employee has, asked three times, make 120 misses. Each still returns 1 and
    // shows the id itself. Without the memory of misses, each would cost another load.
    for (int round = 0; round < 3; ++round)
        for (int i = 100; i < 140; ++i) {
            ASSERT_EQ(table.getLookupText(L"identityemployeeno", marlString::fromInt(i), text), 1);
            EXPECT_EQ(text.toUtf8(), std::to_string(i));
        }
    EXPECT_EQ(table.getLookupLoadCount(), before + 1);
    // An employee added since is found after the next sort, which allows one reload again.
    insertEmployee(L"140", L"New", L"Hire");
    ASSERT_EQ(table.sortBy(L"FirstName", 1), 1);
    ASSERT_EQ(table.getLookupText(L"identityemployeeno", L"140", text), 1);
    EXPECT_EQ(text.toUtf8(), "New Hire");
    ASSERT_EQ(table.getLookupText(L"identityemployeeno", L"141", text), 1);
    EXPECT_EQ(table.getLookupLoadCount(), before + 2);
}

TEST_F(TableTest, LayoutWeightsGutterAndFooter) {
    // Telephone is picked out by its first letter to get weight 20, the names get 30 each. With
    // Balance at 10 the weights add up to 90.
    for (const wchar_t* name : {L"FirstName", L"LastName", L"Telephone"})
        addColumn(table, name, name[0] == L'T' ? 20 : 30, marlTable::kText);
    addColumn(table, L"Balance", 10, marlTable::kNumber, 0, 1, 2, L"Bal\nance", 1);
    for (int i = 0; i < 9; ++i)
        insert(L"F" + std::to_wstring(i), L"L", L"", L"", L"N", L"", L"Y");
    ASSERT_EQ(table.openTable(L"Customer", 0), 1);
    paint();
    // A header of exactly 900 pixels.
    const int width = 700 + 900 - table.getHeaderRect().getWidth();
    paint(width, 400);
    ASSERT_EQ(table.getHeaderRect().getWidth(), 900);
    // 900 pixels over a total weight of 90 is 10 pixels a unit, so 30, 30, 20 and 10 divide
    // without a remainder.
    const int expected[] = {300, 300, 200, 100};
    for (int c = 0; c < 4; ++c)
        EXPECT_EQ(table.getColumns()[c].width, expected[c]) << c;
    EXPECT_EQ(table.getGutterRect().getWidth(), std::max(30, screen.drawable().getTextWidth(L"10M")));
    EXPECT_GE(table.getGutterRect().getWidth(), 30);
    const int h = screen.drawable().getTextHeight(L"M");
    // Each caption line takes the text height plus a fifth in integer division: a height of 15
    // gives 2 * (15 + 3) = 36. Rows take the text height plus 2.
    EXPECT_EQ(table.getHeaderRect().getHeight(), 2 * (h + h / 5)) << "one broken caption makes two lines";
    EXPECT_GT(table.getFooterRect().getHeight(), 0);
    EXPECT_EQ(table.getVisibleRowCount(), table.getRowsRect().getHeight() / (h + 2));
    EXPECT_EQ(table.getExportButton().getWidth(), 16);
    paint(50, 400);
    EXPECT_EQ(table.getExportButton().getWidth(), 0) << "no export button on a narrow table";

    // Rows are filled with the fill colour; a title band appears above the header.
    table.setFillColor(marlColor(10, 120, 30));
    table.setTitle(L"SEARCH RESULTS");
    paint(width, 400);
    EXPECT_GT(table.getTitleRect().getHeight(), 0);
    // Nine rows fill slots 0 to 8, so slot 5 holds data. The sample lies in the Balance column,
    // which insert() leaves unset, so no text covers the fill colour there.
    const marlRect& slot = table.getRowRects()[5];
    EXPECT_TRUE(
        screen.is(table.getColumns()[3].headerRect.getX() + 5, slot.getY() + 2, marlColor(10, 120, 30)));
}

// Keys: one case per line, from a given selection, with the selection and events they give.
TEST_F(TableTest, KeysMoveTheSelectionAndEditTheCaret) {
    searchColumns();
    for (int i = 0; i < 40; ++i)
        insert(L"abc  def", L"L" + std::to_wstring(i));
    ASSERT_EQ(table.openTable(L"Customer", 0), 1);
    paint();
    // The page size depends on the font, so the expected rows for the page keys are worked out
    // from it. With 18 rows, Page Up from 10 stops at 0 and Page Down from 0 lands on 18.
    const int page = table.getVisibleRowCount();
    ASSERT_GT(page, 5);
    enum Key { Up, Down, PgUp, PgDn, Home, End, Left, Right, Tab, ShiftTab, Enter, Typed, Del };
    struct Case {
        int64_t row;
        int column;
        Key key;
        int64_t wantRow;
        int wantColumn;
        int events;
    };
    // Rows run from 0 to 39 and columns from 0 to 3. The last number counts events, and only a
    // change of row gives one: Tab from 7,1 to 7,2 is silent, Tab from 7,3 wraps to 8,0 and
    // reports it. On the very last cell Tab returns to column 0 of the same row, silently.
    const Case cases[] = {
        {0, 0, Up, 0, 0, 0},
        {39, 0, Down, 39, 0, 0},
        {3, 1, Down, 4, 1, 1},
        {3, 1, Up, 2, 1, 1},
        {10, 0, PgUp, std::max<int64_t>(0, 10 - page), 0, 1},
        {0, 0, PgDn, page, 0, 1},
        {39, 2, PgDn, 39, 2, 0},
        {7, 0, Home, 0, 0, 1},
        {7, 0, End, 39, 0, 1},
        {7, 1, Left, 7, 1, 0},
        {7, 1, Right, 7, 1, 0},
        {7, 1, Tab, 7, 2, 0},
        {7, 3, Tab, 8, 0, 1},
        {39, 3, Tab, 39, 0, 0},
        {8, 0, ShiftTab, 7, 3, 1},
        {7, 2, ShiftTab, 7, 1, 0},
        {7, 0, Enter, 7, 0, 0},
        {7, 0, Typed, 7, 0, 0},
        {7, 0, Del, 7, 0, 0},
    };
    for (const Case& c : cases) {
        // Selecting the start cell may itself report an event and may leave the row off screen, so
        // it is painted and the list cleared before the key is sent.
        table.setSelection(c.row, c.column);
        paint();
        recorder.events.clear();
        KeyEvent k;
        k.setKeyCode(L'x');
        k.setShiftDown(c.key == ShiftTab);
        switch (c.key) {
        case Up:
            table.keyArrowUp(k);
            break;
        case Down:
            table.keyArrowDown(k);
            break;
        case PgUp:
            table.keyPageUp(k);
            break;
        case PgDn:
            table.keyPageDown(k);
            break;
        case Home:
            table.keyHome(k);
            break;
        case End:
            table.keyEnd(k);
            break;
        case Left:
            table.keyArrowLeft(k);
            break;
        case Right:
            table.keyArrowRight(k);
            break;
        case Tab:
        case ShiftTab:
            EXPECT_EQ(table.keyTab(k), 1);
            break;
        case Enter:
            table.keyEnter(k);
            break;
        case Typed:
            table.keyTyped(k);
            break;
        case Del:
            table.keyDelete(k);
            break;
        }
        paint();
        // The pointer difference prints the index of the failing case in the list above.
        EXPECT_EQ(table.getSelectedRowIndex(), c.wantRow) << &c - cases;
        EXPECT_EQ(table.getSelectedColumn(), c.wantColumn) << &c - cases;
        EXPECT_EQ(static_cast<int>(recorder.events.size()), c.events) << &c - cases;
        EXPECT_GE(table.getSelectedRowIndex(), table.getFirstVisibleRow()) << &c - cases;
        EXPECT_LE(table.getSelectedRowIndex(), table.getLastVisibleRow()) << &c - cases;
    }
    KeyEvent shift;
    shift.setShiftDown(true);
    // On the first cell there is nothing to step back to, so keyTab returns 0, unlike the handled
    // Tabs above, which return 1.
    table.setSelection(0, 0);
    EXPECT_EQ(table.keyTab(shift), 0) << "the window moves the focus on";
    EXPECT_EQ(value(7, L"FirstName"), "abc  def") << "typing changes nothing";
}

TEST_F(TableTest, CaretWordMovesInAnEditedTextCell) {
    addColumn(table, L"FirstName", 30, marlTable::kText, 1);
    insert(L"abc  def", L"x");
    ASSERT_EQ(table.openTable(L"Customer", 0), 1);
    paint();
    // After the open the selection is already at 0, 0, so one press is enough to start editing. A
    // cell elsewhere needs a first press to select it.
    press(0, 0);
    ASSERT_EQ(table.isEditActive(), 1) << "a press on the selected editable cell edits it";
    KeyEvent k;
    table.keyEnd(k);
    // In "abc  def" the second word starts at 5 and the text ends at 8. Left goes to 7 and
    // Ctrl+Left to 5; from 0, Ctrl+Right skips both spaces and lands on 5 as well.
    EXPECT_EQ(table.getCaretPos(), 8);
    table.keyArrowLeft(k);
    KeyEvent ctrl;
    ctrl.setCtrlDown(true);
    table.keyArrowLeft(ctrl);
    EXPECT_EQ(table.getCaretPos(), 5);
    table.keyHome(k);
    table.keyArrowRight(ctrl);
    EXPECT_EQ(table.getCaretPos(), 5);
    FocusEvent lost;
    table.focusLost(lost);
    EXPECT_EQ(table.isEditActive(), 0);
}

TEST_F(TableTest, MousePressesEditorsWheelAndDoubleClicks) {
    addColumn(table, L"FirstName", 30, marlTable::kText);
    addColumn(table, L"Member", 20, marlTable::kCheckBox, 1);
    addColumn(table, L"Select", 10, marlTable::kAction, 0, 1, 4);
    // Newest first puts F29 at row 0, so F27, the only member marked Y, sits at row 2, where the
    // check box cases press.
    for (int i = 0; i < 30; ++i)
        insert(L"F" + std::to_wstring(i), L"L", L"", L"", i == 27 ? L"Y" : L"N");
    ASSERT_EQ(table.openTable(L"Customer", 0), 1);
    paint();
    struct Case {
        const char* what;
        std::function<void()> act;
        int64_t wantRow;
        int wantColumn;
        std::vector<std::string> events;
    };
    // The cases build on one another: each starts from the selection the previous one left, so
    // their order matters. The rectangles are read inside the callbacks, after the repaint that
    // follows each case. The action press moves to row 5 but keeps column 1.
    const std::vector<Case> cases = {
        {"a cell", [&] { press(2, 0); }, 2, 0, {"select 2"}},
        {"the gutter keeps the column",
         [&] {
             MouseEvent e = at(table.getGutterRect().getX() + 3, cellOf(4, 0).getY() + 3);
             table.mousePressed(e);
         },
         4,
         0,
         {"select 4"}},
        {"a check box is selected first", [&] { press(2, 1); }, 2, 1, {"select 2"}},
        {"then it toggles, the cell keeps its value", [&] { press(2, 1); }, 2, 1, {"change 2,1 Y>N"}},
        {"pressed again it offers the same change", [&] { press(2, 1); }, 2, 1, {"change 2,1 Y>N"}},
        {"an action cell", [&] { press(5, 2); }, 5, 1, {"select 5", "cell 5 Select"}},
        {"a wheel turn of 360 moves up three rows",
         [&] {
             // 120 units of wheel make one row, and a positive turn moves up: 360 goes from row 5
             // to 2 and reports each row passed.
             MouseEvent e = at(5, 5, 0, 360);
             table.mouseWheel(e);
         },
         2,
         1,
         {"select 4", "select 3", "select 2"}},
        {"two turns of 60 move one row",
         [&] {
             // A turn of 60 is half a row. The remainder is kept, so the second one completes 120
             // and moves from row 2 to 1 with one event.
             MouseEvent e = at(5, 5, 0, 60);
             table.mouseWheel(e);
             table.mouseWheel(e);
         },
         1,
         1,
         {"select 1"}},
        {"a wheel turn back",
         [&] {
             MouseEvent e = at(5, 5, 0, -120);
             table.mouseWheel(e);
         },
         2,
         1,
         {"select 2"}},
        {"a double click on a row",
         [&] {
             // No press comes first, so the double click has to select the cell itself before it
             // is passed on to the mouse handler.
             const marlRect& c = cellOf(6, 0);
             MouseEvent e = at(c.getX() + 4, c.getY() + 3, 2);
             table.mouseDoubleClicked(e);
         },
         6,
         0,
         {"select 6", "mouse 2"}},
        {"below the last slot nothing",
         [&] {
             MouseEvent e = at(cellOf(6, 0).getX() + 4, table.getRowsRect().getBottom() + 1);
             table.mousePressed(e);
         },
         6,
         0,
         {}},
    };
    for (const Case& c : cases) {
        recorder.events.clear();
        c.act();
        paint();
        EXPECT_EQ(table.getSelectedRowIndex(), c.wantRow) << c.what;
        EXPECT_EQ(table.getSelectedColumn(), c.wantColumn) << c.what;
        EXPECT_EQ(recorder.events, c.events) << c.what;
    }
    // The presses only offered Y>N to the handler. The stored value is untouched, yet the table
    // counts as modified.
    EXPECT_EQ(value(2, L"Member"), "Y");
    EXPECT_EQ(table.isModified(), 1);
}

TEST_F(TableTest, ResizingColumnsKeepsThemAtLeastTenPixelsWide) {
    addColumn(table, L"FirstName", 30, marlTable::kText);
    insert(L"a", L"b");
    ASSERT_EQ(table.openTable(L"Customer", 0), 1);
    paint();
    // From a column's right edge to the x given.
    auto drag = [&](int column, int toX) {
        // A copy, because the drag and the repaint change the column's own rectangle while these
        // coordinates are still needed. The paint is done here at 1000 pixels, since press() would
        // lay the table out at its default width.
        const marlRect h = table.getColumns()[column].headerRect;
        MouseEvent down = at(h.getRight(), h.getY() + 3);
        table.mousePressed(down);
        EXPECT_EQ(table.isResizing(), 1);
        MouseEvent move = at(toX, h.getY() + 3);
        table.mouseMoved(move);
        table.mouseReleased(move);
        EXPECT_EQ(table.isResizing(), 0);
        paint(1000, 400);
    };
    // A lone column: nothing to share the change with.
    paint(1000, 400);
    const int lone = table.getColumns()[0].width;
    drag(0, table.getColumns()[0].headerRect.getRight() - 40);
    EXPECT_EQ(table.getColumns()[0].width, lone);
    EXPECT_EQ(table.getColumns()[0].weight, 30);

    // Closing drops the rows but keeps the columns, so FirstName stays and the three new ones make
    // four.
    table.closeTable();
    addColumn(table, L"LastName", 30, marlTable::kText);
    addColumn(table, L"Telephone", 30, marlTable::kText);
    addColumn(table, L"Balance", 30, marlTable::kText);
    ASSERT_EQ(table.openTable(L"Customer", 0), 1);
    paint(1000, 400);
    std::vector<int> before;
    for (int c = 0; c < 4; ++c)
        before.push_back(table.getColumns()[c].headerRect.getWidth());
    // 40 pixels to the left: the two columns to the right share them.
    drag(1, table.getColumns()[1].headerRect.getRight() + 1 - 40);
    // A drag turns the weights into pixel widths: column 0, left of the edge, does not change
    // size, but its weight goes from 30 to its width. The 40 pixels taken from column 1 are split
    // as 20 and 20 over columns 2 and 3.
    EXPECT_EQ(table.getColumns()[0].weight, before[0]);
    EXPECT_EQ(table.getColumns()[1].weight, before[1] - 40);
    EXPECT_EQ(table.getColumns()[2].weight, before[2] + 20);
    EXPECT_EQ(table.getColumns()[3].weight, before[3] + 20);
    // Far past the neighbours to the right: they stop at the least width.
    drag(1, table.getBounds().getX() + 990);
    drag(1, table.getRowsRect().getRight() - 2);
    for (int c = 0; c < 4; ++c)
        EXPECT_GE(table.getColumns()[c].headerRect.getWidth(), 10) << c;
    EXPECT_LE(table.getColumns()[2].headerRect.getWidth(), 12);
    // Far to the left: the column itself keeps its least width.
    drag(1, table.getColumns()[1].headerRect.getX() + 1);
    for (int c = 0; c < 4; ++c)
        EXPECT_GE(table.getColumns()[c].headerRect.getWidth(), 10) << c;
    EXPECT_LE(table.getColumns()[1].headerRect.getWidth(), 12);
}

TEST_F(TableTest, LookupListOpensChoosesAndKeepsItsIndexInside) {
    addColumn(table, L"FirstName", 30, marlTable::kText);
    addColumn(table, L"identityemployeeno", 30, marlTable::kLookup, 1);
    addColumn(table, L"Telephone", 30, marlTable::kLookup, 1);
    // Last names stay empty, since only firstname is displayed. Twelve entries are more than the
    // seven the list shows at a time.
    for (int e = 1; e <= 12; ++e)
        insertEmployee(std::to_wstring(e).c_str(), (L"E" + std::to_wstring(e)).c_str(), L"");
    // The second customer is the newest, so row 0 has employee 4 and row 1 employee 3.
    insert(L"a", L"b", L"", L"", L"N", L"3");
    insert(L"c", L"d", L"", L"", L"N", L"4");
    ASSERT_EQ(table.openTable(L"Customer", 0), 1);
    table.setColumnLookup(L"identityemployeeno", L"Employee", L"employeeno", L"firstname", 0);
    paint();
    // Pressed near its right end while not selected: the list state only.
    press(0, 1, 5);
    EXPECT_EQ(table.isDropDownOpen(), 1);
    EXPECT_EQ(table.isEditActive(), 0);
    EXPECT_EQ(table.getDropDownRect().getWidth(), 0) << "drawn once the cell is in edit mode";
    // The press above selected the cell, so this one, on the text rather than the arrow, starts
    // the edit mode in which the list can be drawn.
    press(0, 1, 40);
    EXPECT_EQ(table.isEditActive(), 1);
    KeyEvent k;
    table.keyF4(k);
    paint();
    ASSERT_EQ(table.isDropDownOpen(), 1);
    ASSERT_GT(table.getDropDownRect().getWidth(), 0);
    EXPECT_EQ(table.getDropDownLast() - table.getDropDownFirst() + 1, 7);
    recorder.events.clear();
    // The list runs newest first, 12, 11, 10 and so on, and starts at index 0. Two steps down
    // reach index 2, so Enter offers 10: the employee number, not the name on display.
    table.keyArrowDown(k);
    table.keyArrowDown(k);
    table.keyEnter(k);
    paint();
    EXPECT_EQ(recorder.events, std::vector<std::string>({"change 0,1 4>10"}));
    EXPECT_EQ(table.isDropDownOpen(), 0);
    EXPECT_EQ(value(0, L"identityemployeeno"), "4");
    // Up in edit mode with the list closed chooses at once.
    recorder.events.clear();
    // The index is still 2, so one step up gives 11. The old text remains 4, because the earlier
    // choice was offered but not stored.
    table.keyArrowUp(k);
    EXPECT_EQ(recorder.events, std::vector<std::string>({"change 0,1 4>11"}));
    // Page Down on a list without entries leaves the index outside: Enter chooses nothing.
    table.setSelection(0, 2);
    paint();
    press(0, 2);
    table.keyF4(k);
    paint();
    table.keyPageDown(k);
    EXPECT_EQ(table.getDropDownIndex(), -1);
    recorder.events.clear();
    table.keyEnter(k);
    table.keyArrowUp(k);
    EXPECT_TRUE(recorder.events.empty());
    // Back on the first list in edit mode, Down from the index left outside chooses nothing;
    // opening the list brings the index inside.
    table.setSelection(1, 1);
    paint();
    press(1, 1);
    recorder.events.clear();
    table.keyArrowDown(k);
    EXPECT_TRUE(recorder.events.empty());
    table.keyF4(k);
    EXPECT_EQ(table.getDropDownIndex(), 0);
    // A click on an entry chooses it and closes the list; Escape closes it without a choice.
    paint();
    // Copied, because the click closes the list and its rectangle goes with it. The point lies in
    // the top entry, which is employee 12.
    const marlRect list = table.getDropDownRect();
    recorder.events.clear();
    MouseEvent e = at(list.getX() + 5, list.getY() + 3);
    table.mousePressed(e);
    EXPECT_EQ(recorder.events, std::vector<std::string>({"change 1,1 3>12"}));
    EXPECT_EQ(table.isDropDownOpen(), 0);
    table.keyF4(k);
    table.keyEscape(k);
    EXPECT_EQ(table.isDropDownOpen(), 0);
}

// What the workbooks of one export received.
class RecordingBook : public marlGridWorkbook {
public:
    // One saved workbook. Cells are keyed by row and column from 0, with the captions in row 0, so
    // lastRow equals the number of data rows. Texts and numbers are kept apart so that a test can
    // tell how a value was written.
    struct Book {
        std::map<std::pair<int, int>, std::string> texts;
        std::map<std::pair<int, int>, double> numbers;
        int lastRow = 0;
        std::string path;
    };
    // The list is borrowed and shared by the books of an export, so it has to outlive them.
    explicit RecordingBook(std::vector<Book>* books) : m_books(books) {}
    int newWorkbook() override { return 1; }
    marlString getSheetName(int) override { return L"Sheet1"; }
    int setCellText(const marlString&, int row, int column, const marlString& text) override {
        m_book.texts[{row, column}] = text.toUtf8();
        m_book.lastRow = std::max(m_book.lastRow, row);
        return 1;
    }
    int setCellNumber(const marlString&, int row, int column, double value) override {
        m_book.numbers[{row, column}] = value;
        m_book.lastRow = std::max(m_book.lastRow, row);
        return 1;
    }
    // The contents are copied out here, because the exporter owns the workbook and may destroy it
    // after saving. A workbook that is not saved leaves no entry.
    int saveAs(const marlString& path) override {
        m_book.path = path.toUtf8();
        m_books->push_back(m_book);
        return 1;
    }

private:
    std::vector<Book>* m_books;
    Book m_book;
};

class FolderAndBooks : public marlGridExportServices {
public:
    // An empty folder stands for a cancelled choice, so a test has to set one before it exports.
    bool chooseFolder(marlComponent*, marlString& chosen) override {
        chosen = marlString::fromUtf8(folder);
        return !folder.empty();
    }
    std::unique_ptr<marlGridWorkbook> createWorkbook() override {
        return std::make_unique<RecordingBook>(&books);
    }
    std::string folder;
    std::vector<RecordingBook::Book> books;
};

TEST_F(TableTest, ExportsWriteOnlyTheVisibleColumnsPackedTogether) {
    FolderAndBooks services;
    services.folder = m_home.path("out");
    std::filesystem::create_directories(services.folder);
    // The services object is a local that the exports reach through a global pointer, so the
    // pointer is reset at the end of the test.
    setGridExportServices(&services);
    addColumn(table, L"FirstName", 30, marlTable::kText);
    addColumn(table, L"Telephone", 30, marlTable::kText, 0, 0);
    addColumn(table, L"Balance", 30, marlTable::kNumber);
    // Answers are queued before the export, which waits on its message box. The table has columns
    // but has not been opened, so there is nothing to export.
    driver.answerNextMessageBox(MessageBoxAnswer::Ok);
    table.exportToExcel();
    EXPECT_EQ(driver.lastPrompt()->text, L"No data to export");

    // One recursive statement makes 12000 rows instead of as many inserts. Row 2 gets an empty
    // balance, and the hidden Telephone holds "secret" so that a leak of that column is easy to
    // find.
    SqlParameters none;
    ASSERT_EQ(
        database.executeStatement(
            L"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 12000) "
            L"INSERT INTO Customer(NativeID, marluid, locationid, isactive, FirstName, Telephone, Balance) "
            L"SELECT i, 'u' || i, '1', 'Y', 'F' || i, 'secret', CASE i WHEN 2 THEN '' ELSE '2.5' END FROM n",
            none),
        1);
    ASSERT_EQ(table.openTable(L"Customer", 0), 1);
    for (int i = 0; i < 3; ++i)
        driver.answerNextMessageBox(MessageBoxAnswer::No);
    driver.answerNextMessageBox(MessageBoxAnswer::Ok);
    table.exportToExcel();
    ASSERT_EQ(services.books.size(), 3u);
    // A workbook takes 5000 data rows, so 12000 split into 5000, 5000 and 2000. The first file has
    // no number, the next two end in _2 and _3.
    const int rows[] = {5000, 5000, 2000};
    for (int f = 0; f < 3; ++f) {
        const RecordingBook::Book& book = services.books[f];
        EXPECT_EQ(book.path, services.folder + (f == 0 ? std::string("/output.xls")
                                                       : "/output_" + std::to_string(f + 1) + ".xls"));
        EXPECT_EQ(book.lastRow, rows[f]);
        EXPECT_EQ(book.texts.at({0, 0}), "FirstName");
        EXPECT_EQ(book.texts.at({0, 1}), "Balance") << "the hidden column leaves no gap";
        EXPECT_EQ(book.texts.count({0, 2}), 0u);
        for (const auto& [cell, text] : book.texts)
            EXPECT_NE(text, "secret");
    }
    EXPECT_EQ(services.books[0].texts.at({1, 0}), "F12000") << "newest first";
    EXPECT_EQ(services.books[0].numbers.at({1, 1}), 2.5) << "numbers go in as numbers";
    // The third workbook holds F2000 down to F1 in rows 1 to 2000, so F2, the one without a
    // balance, is at row 1999.
    EXPECT_EQ(services.books[2].numbers.count({1999, 1}), 0u) << "an empty value leaves the cell blank";
    EXPECT_EQ(services.books[2].texts.at({2000, 0}), "F1");

    driver.answerNextMessageBox(MessageBoxAnswer::No);
    table.exportToPipeDelimitedText();
    const std::string bytes = TempHome::readFile(services.folder + "/TableData_Piped.txt");
    std::wstring text;
    // Joins byte pairs, low byte first, into UTF-16 units. The casts to unsigned char keep a byte
    // above 127 from being sign-extended over the other half.
    for (size_t i = 0; i + 1 < bytes.size(); i += 2)
        text += static_cast<wchar_t>(static_cast<unsigned char>(bytes[i]) |
                                     (static_cast<unsigned char>(bytes[i + 1]) << 8));
    // The balance as the table shows it.
    EXPECT_EQ(text.substr(0, 32), L"FirstName|Balance\r\nF12000|2.50\r\n");
    EXPECT_NE(text.find(L"\r\nF2|\r\nF1|2.50\r\n"), std::wstring::npos);
    EXPECT_EQ(text.find(L"secret"), std::wstring::npos);
    setGridExportServices(nullptr);
}

TEST_F(TableTest, CellMenuShowsAndCopiesTheStoredValueAndPasteChangesNothing) {
    addColumn(table, L"FirstName", 30, marlTable::kText);
    addColumn(table, L"Birthday", 30, marlTable::kDate);
    insert(L"Pat", L"Ray", L"", L"19800102");
    ASSERT_EQ(table.openTable(L"Customer", 0), 1);
    HostFrame frame(&table);
    frame.setSize(600, 300);
    ASSERT_EQ(frame.showFrame(), 1);
    // The frame paints the table too: lay it out here before each menu.
    auto menuOnDate = [&] {
        // The table is laid out on the test surface first, so the cell's coordinates match the
        // ones showCellMenu looks up.
        paint();
        const marlRect& c = cellOf(0, 1);
        table.showCellMenu(c.getX() + 3, c.getY() + 3);
    };
    // The menu choice and the answer are queued first, since both the menu and the message box
    // wait for input. Item 2 shows the value, 3 copies it and 4 pastes.
    driver.chooseNextPopupItem(2);
    driver.answerNextMessageBox(MessageBoxAnswer::Ok);
    menuOnDate();
    ASSERT_NE(driver.lastPrompt(), nullptr);
    EXPECT_EQ(driver.lastPrompt()->caption, L"Full Cell Value");
    EXPECT_EQ(driver.lastPrompt()->text, L"19800102");
    driver.chooseNextPopupItem(3);
    menuOnDate();
    marlString copied;
    ASSERT_TRUE(pasteFromClipboard(copied));
    EXPECT_EQ(copied.toUtf8(), "19800102");
    // A date other than the stored one, so that a paste which took effect would show in the value
    // or in an event.
    copyToClipboard(L"20000101");
    recorder.events.clear();
    driver.chooseNextPopupItem(4);
    menuOnDate();
    EXPECT_EQ(value(0, L"Birthday"), "19800102");
    EXPECT_TRUE(recorder.events.empty());
}

TEST_F(TableTest, ExportButtonMenuAndTheDateButtonInAWindow) {
    FolderAndBooks services;
    services.folder = m_home.path("menu");
    std::filesystem::create_directories(services.folder);
    setGridExportServices(&services);
    addColumn(table, L"FirstName", 30, marlTable::kText);
    addColumn(table, L"Birthday", 30, marlTable::kDate, 1);
    insert(L"Pat", L"Ray", L"", L"19800102");
    ASSERT_EQ(table.openTable(L"Customer", 0), 1);
    HostFrame frame(&table);
    frame.setSize(600, 300);
    ASSERT_EQ(frame.showFrame(), 1);
    paint();
    // The arrow button's menu: the pipe-delimited export.
    const marlRect button = table.getExportButton();
    driver.chooseNextPopupItem(2025);
    driver.answerNextMessageBox(MessageBoxAnswer::No);
    MouseEvent onButton = at(button.getX() + 4, button.getY() + 4);
    table.mousePressed(onButton);
    EXPECT_TRUE(TempHome::fileExists(services.folder + "/TableData_Piped.txt"));

    // The calendar glyph of a date cell asks for a date: a cancel changes nothing, an OK offers it.
    for (int ok : {0, 1}) {
        // The window paints the table at its own size, so the layout is brought back to the test
        // surface before press() works out where the glyph is.
        paint();
        recorder.events.clear();
        inNextDialog(ok);
        press(0, 1, 5);
        // OK offers the new date to the handler as 20240229, in the stored form. The cell keeps
        // 19800102 both times, so the second round starts from the same value as the first.
        EXPECT_EQ(recorder.events, ok ? std::vector<std::string>({"change 0,1 19800102>20240229"})
                                      : std::vector<std::string>())
            << ok;
        EXPECT_EQ(value(0, L"Birthday"), "19800102");
    }
    setGridExportServices(nullptr);
}

} // namespace
