// The sortable table in a real X window on a private Xvfb: clicks, the wheel, a header double
// click and a key sent by xdotool over a real SQLite Customer table.
#include "DatabaseKinds.h"
#include "PrivateFontHome.h"
#include "SqlParameters.h"
#include "TempHome.h"
#include "Windowing.h"
#include "XvfbServer.h"
#include "marlApplication.h"
#include "marlDatabase.h"
#include "marlFrame.h"
#include "marlTable.h"
#include "marlTablePanel.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <thread>

namespace {

// Initialised before main, so the environment is registered before the first test runs. googletest
// takes ownership and deletes it; the pointer is there just to make the call.
[[maybe_unused]] testing::Environment* const fontHome =
    testing::AddGlobalTestEnvironment(new PrivateFontHome);

class TableFrame : public marlFrame {
public:
    explicit TableFrame(marlComponent* table) : m_table(table) { setTitle(L"Customers"); }
    // One FILL column by one FILL row gives a single cell, so the table placed at 0, 0 takes the
    // whole content area.
    void windowCreated(WindowEvent&) override {
        getContentPanel()->addColumn(marlTablePanel::FILL, -1);
        getContentPanel()->addRow(marlTablePanel::FILL, -1);
        getContentPanel()->addComponent(m_table, 0, 0, 1, 1, -1);
    }

private:
    // Not owned: it points at the test's local table, which is declared before the frame and so
    // outlives it.
    marlComponent* m_table;
};

class Selections : public marlSelectionHandler {
public:
    void selectionChanged(SelectionEvent&) override { ++count; }
    int count = 0;
};

TEST(TableX11Test, ClicksWheelHeaderDoubleClickAndKeysReachTheTable) {
    // Declared first and so destroyed last: the database file lies in this folder and the server
    // is given it too.
    TempHome home;
    marlDatabase database;
    database.setDatabaseType(kDatabaseKindSqlite);
    ASSERT_EQ(database.open(marlString::fromUtf8(home.path("shop.db"))), 1);
    // openTable below gets a table name and no database, so the application is told of the
    // database first.
    marlApplication::getInstance().setDatabase(&database, nullptr);
    ASSERT_EQ(database.createTable(L"Customer"), 1);
    for (const wchar_t* column : {L"FirstName", L"LastName"})
        ASSERT_EQ(database.addColumn(L"Customer", column, L"varchar", 80, 50, 0, 0, 0, 0, 0, L""), 1);
    const wchar_t* const lastNames[] = {L"Moss", L"Adams", L"Zane", L"Lee", L"Kim", L"Bell", L"Ng", L"Ortiz"};
    for (int i = 0; i < 8; ++i) {
        // The values are added in the order of the question marks: for i = 0 they are "1", "u1",
        // "F0" and "Moss". The last names go in unsorted, so that row 0 can show whether the sort
        // took place.
        SqlParameters p;
        p.addText(marlString::fromInt(i + 1));
        p.addText(marlString(L"u") + marlString::fromInt(i + 1));
        p.addText(marlString(L"F") + marlString::fromInt(i));
        p.addText(lastNames[i]);
        ASSERT_EQ(database.executeStatement(L"INSERT INTO Customer(NativeID, marluid, locationid, isactive, "
                                            L"FirstName, LastName) VALUES(?, ?, '1', 'Y', ?, ?)",
                                            p),
                  1);
    }

    XvfbServer server;
    std::string error;
    ASSERT_TRUE(server.start(home.root(), error)) << error;
    ASSERT_TRUE(platform::startWindowing(platform::BackendKind::X11, server.displayName(), error)) << error;
    {
        // This block destroys the frame, then the table, before stopWindowing is called below.
        marlTable table;
        Selections selections;
        table.setSelectionHandler(&selections);
        for (const wchar_t* name : {L"FirstName", L"LastName"})
            table.addColumn(name, name, 30, 0, 0, marlTable::kText, L"", 0, 0, marlColor(), marlColor(), 1, 0,
                            0, 0, 0, L"", L"", 255);
        ASSERT_EQ(table.openTable(L"Customer", 0), 1);
        TableFrame frame(&table);
        frame.setSize(600, 400);
        ASSERT_EQ(frame.showFrame(), 1);
        // A busy machine lays the rows out late: waited for, within a bound that says so.
        pumpWindowMessages(30000, [&] { return table.getRowRects().size() >= 8; });
        ASSERT_GE(table.getRowRects().size(), 8u) << "waited 30 s for the table to lay out 8 rows";
        auto screenPoint = [&](int x, int y) {
            platform::PixelPoint point{x, y};
            // Converts in place from the frame's client area to the screen, as xdotool mousemove
            // takes screen coordinates.
            platform::clientToScreen(frame.getHandle(), point);
            return point;
        };
        // Sends the input while the table runs its messages and waits for the state the next step
        // needs; a failure names the input and what it waited for.
        auto xdotool = [&](const std::vector<std::string>& arguments,
                           const std::function<bool()>& done) -> ::testing::AssertionResult {
            std::atomic<bool> finished{false};
            // A plain bool is enough: the thread writes it before it ends, and it is read after
            // join.
            bool sent = false;
            std::thread run([&] {
                sent = runXdotool(arguments);
                finished = true;
            });
            // Both parts are needed: done() alone could hold while xdotool still has input to
            // send, and finished alone does not say that the table has handled it.
            pumpWindowMessages(30000, [&] { return finished && done(); });
            run.join();
            std::string input;
            for (const std::string& word : arguments)
                input += " " + word;
            if (!sent)
                return ::testing::AssertionFailure() << "xdotool" << input << " failed";
            // Asked again because the pump also ends when its time runs out.
            if (!done())
                return ::testing::AssertionFailure() << "waited 30 s after xdotool" << input;
            return ::testing::AssertionSuccess();
        };

        // A step that fails ends the input there; the windowing and the server still stop.
        [&] {
            // A click on row 5.
            const marlRect row5 = table.getRowRects()[5];
            const marlRect& first = table.getColumns()[0].headerRect;
            auto cell = screenPoint(first.getX() + 10, row5.getY() + row5.getHeight() / 2);
            ASSERT_TRUE(xdotool({"mousemove", std::to_string(cell.x), std::to_string(cell.y), "click", "1"},
                                [&] { return table.getSelectedRowIndex() == 5; }))
                << "for row 5 selected";
            EXPECT_EQ(table.getSelectedRowIndex(), 5);
            // Three notches up: three rows up.
            ASSERT_TRUE(xdotool({"click", "--repeat", "3", "--delay", "50", "4"}, [&] {
                // X reports the wheel as mouse buttons, 4 being up. The pointer still lies where
                // the click left it, and the selection goes 5, 4, 3, 2.
                return table.getSelectedRowIndex() == 2;
            })) << "for row 2 selected";
            EXPECT_EQ(table.getSelectedRowIndex(), 2);
            // Down arrow.
            ASSERT_TRUE(xdotool({"key", "Down"}, [&] { return table.getSelectedRowIndex() == 3; }))
                << "for row 3 selected";
            EXPECT_EQ(table.getSelectedRowIndex(), 3);
            // A double click on the LastName header sorts ascending and selects row 0.
            const marlRect& header = table.getColumns()[1].headerRect;
            auto top =
                screenPoint(header.getX() + header.getWidth() / 2, header.getY() + header.getHeight() / 2);
            // Two clicks 40 ms apart are to count as one double click. Row 3 is selected before
            // it, so reaching row 0 is this step's doing and not a leftover.
            ASSERT_TRUE(
                xdotool({"mousemove", std::to_string(top.x), std::to_string(top.y), "click", "--repeat", "2",
                         "--delay", "40", "1"},
                        [&] { return table.getSortDirection() == L'A' && table.getSelectedRowIndex() == 0; }))
                << "for the table sorted ascending with row 0 selected";
            EXPECT_EQ(table.getSortColumn().toUtf8(), "LastName");
            EXPECT_EQ(table.getSortDirection(), L'A');
            EXPECT_EQ(table.getSelectedRowIndex(), 0);
            // Moss was inserted first; the ascending sort is what brings Adams to row 0.
            marlString v;
            table.getValueAt(0, L"LastName", v);
            EXPECT_EQ(v.toUtf8(), "Adams");
            // The click, three notches, the arrow and the header make six changes if each is
            // reported; the lower bound leaves room for notches handled together.
            EXPECT_GE(selections.count, 5);
        }();
    }
    // The windowing goes before the server it is connected to.
    platform::stopWindowing();
    server.stop();
    database.close();
    // The application object outlives this test, so it must not keep a pointer to the local
    // database.
    marlApplication::getInstance().setDatabase(nullptr, nullptr);
}

} // namespace
