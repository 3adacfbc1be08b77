// The report screen and its dispatcher over the planted rows: the list of each edition, names in
// another case, cancelled pickers, a report replacing another, failing queries, the date
// caption, and a report printed to a PDF file.
#include "App_Software.h"
#include "DatabaseKinds.h"
#include "PdfReading.h"
#include "PrintToFileScript.h"
#include "RecordTestDatabase.h"
#include "ReportCatalog.h"
#include "ReportFixture.h"
#include "ReportLayout.h"
#include "ReportPickers.h"
#include "ReportViewerDialog.h"
#include "ReportsStartup.h"
#include "SchemaBuilder.h"
#include "ShellSlots.h"
#include "ShellStartupSteps.h"
#include "UserRights.h"
#include "WindowTestDriver.h"
#include "marlApplication.h"
#include "marlCalendarDialogs.h"
#include "marlFrame.h"
#include "marlPrinter.h"

#include "DrawingContext.h"
#include "HeadlessWindowing.h"
#include "Windowing.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <set>

namespace {

using platform::MessageBoxAnswer;

// Deriving from App_Software gives the tests access to its edition setters, which act on the one
// application-wide instance. An edition set here therefore stays in force until it is set again.
class EditionForTest : public App_Software {
public:
    static void set(const wchar_t* name, int optionFlag) {
        // Naming the member through the derived class satisfies the access check, yet the
        // pointer's type is still that of App_Software. It can thus be applied to the singleton,
        // which is not an EditionForTest object.
        void (App_Software::*setter)(const marlString&) = &EditionForTest::setEditionName;
        (App_Software::getInstance().*setter)(marlString(name));
        App_Software::getInstance().setOptionFlag(optionFlag);
    }
};

// Plain UTF-8 strings let a whole list be compared with ==, so a missing, extra or misplaced name
// fails, and a mismatch prints readably.
std::vector<std::string> texts(const std::vector<marlString>& names) {
    std::vector<std::string> out;
    for (const marlString& name : names)
        out.push_back(name.toUtf8());
    return out;
}

// The texts of the viewer's header lines, one string per line, items joined by "|".
std::vector<std::string> headerTexts(const marlReportViewer& viewer) {
    std::vector<std::string> lines;
    for (const marlPrintLine& line : viewer.getHeaderLines()) {
        // The separator is added once the line has some text, so {"Date", "Customer"} gives
        // "Date|Customer". A line without text gives "", and it is still pushed, so the indexes
        // into the result match the viewer's line numbers.
        std::string text;
        for (const marlPrintItem& item : line.items)
            text += (text.empty() ? "" : "|") + item.text.toUtf8();
        lines.push_back(text);
    }
    return lines;
}

// Members are built before SetUp runs, so the driver and the dialog exist before the edition and
// the user are set. The driver is declared first and is therefore destroyed after the dialog.
class ReportScreenTest : public RecordDatabaseTest {
protected:
    void SetUp() override {
        // The base step comes first because m_home and db() are used by the lines below. If an
        // ASSERT here fails, the test body is skipped but TearDown still runs.
        RecordDatabaseTest::SetUp();
        // No print server of the machine's: the print dialog offers the file only.
        setenv("CUPS_SERVER", m_home.path("no-cups.sock").c_str(), 1);
        ASSERT_EQ(createAllTables(&db()), 1);
        std::string failed;
        ASSERT_TRUE(plantReportRows(db(), failed)) << failed;
        // Edition, user and pickers belong to the whole process, so each test starts by putting
        // them in a known state. The user is set before the rights are invalidated.
        EditionForTest::set(L"ToviSalon", 0);
        marlApplication::getInstance().setLoggedInUser(L"0", L"TOVIADMIN");
        invalidateUserRights();
        // A picker left from another test would let a report run where a test expects none. The
        // employee and month pickers are not touched here; the test that depends on them clears
        // them itself.
        reportPickers().customer = nullptr;
        reportPickers().supplier = nullptr;
        reportPickers().fuelTank = nullptr;
    }
    void TearDown() override {
        // The edition outlives the fixture, so the default goes back for whichever test runs next
        // in this process.
        EditionForTest::set(L"ToviSalon", 0);
        reportPickers().customer = nullptr;
        unsetenv("CUPS_SERVER");
        RecordDatabaseTest::TearDown();
    }
    // Calls the dispatcher directly with a name, without the list or the buttons of the dialog.
    // Dates are in the stored form, such as 20240305, and an empty one leaves that end of the
    // period open. Results are then read from the dialog's own viewer.
    void run(const wchar_t* name, const wchar_t* start = L"", const wchar_t* end = L"") {
        dialog.runSelectedReport(marlString(name), marlString(start), marlString(end), dialog.viewer());
    }
    marlReportViewer& viewer() { return dialog.viewer(); }

    WindowTestDriver driver;
    ReportViewerDialog dialog;
};

TEST_F(ReportScreenTest, EachEditionListsItsReportsInOrder) {
    const std::vector<std::string> first = {"Inventory Count Report",
                                            "Inventory Value Report",
                                            "Product Popularity Report",
                                            "Commissions Report",
                                            "Commissions Detailed Report By Employee",
                                            "Customer Balance Sheet Report",
                                            "Customer Ranking Report"};
    const std::vector<std::string> sales = {"Tax Report Totals", "Tax Report - Detailed", "Sales Report",
                                            "Revenue Report", "Profit Report"};
    const std::vector<std::string> fulfilment = {"Fullfillment Report - All Customers",
                                                 "Fullfillment Report - By Customer",
                                                 "Fullfillment Report - Unshipped Orders"};
    const std::vector<std::string> gas = {"Tank Reconciliation Report", "Fuel Sales Report",
                                          "Fuel Purchases Report",      "Fuel Purchases By Vendor Report",
                                          "Price Adjustments Report",   "Collected Taxes Report",
                                          "Tender Information Report",  "Expenses Report"};
    // Groups are joined in the order given, so each case below also fixes where a group stands in
    // the list. The parts are taken by value, which allows braced lists to be written in place.
    auto join = [](std::vector<std::vector<std::string>> parts) {
        std::vector<std::string> all;
        for (auto& part : parts)
            all.insert(all.end(), part.begin(), part.end());
        return all;
    };
    const std::vector<std::string> payments = {"Received Payments Report"};
    const std::vector<std::string> costing = {"Expenses Report", "Product Costing Report"};
    const std::vector<std::string> staff = {"Gratuity Report", "Labor Report"};
    const std::vector<std::string> payroll = {"Payroll Report"};
    struct Case {
        const wchar_t* edition;
        int flag;
        std::vector<std::string> names;
    };
    // The cases come in pairs where the flag matters. With 1 the salon gains the fulfilment group
    // between sales and payments, while the gas station lists the same names with 0 and 1. The gas
    // station has its own group in place of sales and no costing group, since its group already
    // holds "Expenses Report".
    const std::vector<Case> cases = {
        {L"ToviSalon", 0, join({first, sales, payments, costing, staff, payroll})},
        {L"ToviSalon", 1, join({first, sales, fulfilment, payments, costing, staff, payroll})},
        {L"ToviGasStation", 0, join({first, gas, payments, staff, payroll})},
        {L"ToviGasStation", 1, join({first, gas, payments, staff, payroll})},
        {L"ToviCellular", 0,
         join({first,
               sales,
               payments,
               {"Cellular Payments Report", "Cellular Repairs Report"},
               costing,
               staff,
               payroll})},
        {L"ToviRental", 1,
         join({first,
               sales,
               fulfilment,
               payments,
               costing,
               staff,
               {"Products Rented Out", "Rental History By Customer", "Rental History By Date"},
               payroll})},
    };
    for (const Case& c : cases) {
        // The list is worked out from the current edition, so the edition has to be set before the
        // names are asked for.
        EditionForTest::set(c.edition, c.flag);
        EXPECT_EQ(texts(listedReportNames()), c.names) << narrow(marlString(c.edition)) << " " << c.flag;
    }
}

TEST_F(ReportScreenTest, ANameInAnotherCaseRunsAndANewReportReplacesTheOld) {
    run(L"sales REPORT");
    EXPECT_EQ(headerTexts(viewer()).front(), "DETAILED SALES REPORT");
    EXPECT_EQ(viewer().getRowCount(), 5);
    // The totals are compared within a tiny tolerance because they are sums of doubles: 98 + 24.84
    // + 10 is 132.84 here, and 98 + 10.8 + 4 is 112.8 in the next check.
    EXPECT_NEAR(viewer().getDetailLine().items[2].total, 98 + 24.84 + 10, 1e-9);
    EXPECT_NEAR(viewer().getDetailLine().items[4].total, 98 + 10.8 + 4, 1e-9);

    // Runs on the same viewer without clearing it first, so the old title, columns and rows must
    // be dropped by the run itself. The lone start date also gives the "Since" caption.
    run(L"Revenue Report", L"20240306", L"");
    const std::vector<std::string> header = headerTexts(viewer());
    EXPECT_EQ(header.front(), "REVENUE REPORT");
    EXPECT_EQ(std::count(header.begin(), header.end(), "DETAILED SALES REPORT"), 0);
    EXPECT_NE(std::find(header.begin(), header.end(), "Since 03/06/2024"), header.end());
    EXPECT_EQ(viewer().getDetailLine().items.size(), 6u);
    // With the start date in force a single row remains, and its 34.84 equals 24.84 + 10, two of
    // the three amounts in the first total above.
    EXPECT_EQ(joinedRows(viewerRows(viewer()), {"GrossSales", "ShouldHave"}),
              std::vector<std::string>{"34.84|19.00"});
    for (const marlPrintItem& item : viewer().getDetailLine().items)
        EXPECT_EQ(item.totalled, 0);

    // An unknown name clears the shown report and runs nothing.
    run(L"Sales Reports");
    // A viewer with no header lines is how these tests recognise that no report ran, since a
    // report that does run has at least a title there.
    EXPECT_TRUE(viewer().getHeaderLines().empty());
    EXPECT_EQ(viewer().getRowCount(), 0);
}

TEST_F(ReportScreenTest, PickedRecordsRunTheirReportAndACancelledPickerNothing) {
    run(L"Fullfillment Report - By Customer");
    EXPECT_TRUE(viewer().getHeaderLines().empty()) << "no picker: nothing runs";
    // Returning false stands for a cancelled choice. The outcome must equal that of having no
    // picker: no header, and no preview opened either.
    reportPickers().customer = [](marlComponent&, marlString&, marlString&) { return false; };
    run(L"Fullfillment Report - By Customer");
    EXPECT_TRUE(viewer().getHeaderLines().empty());
    EXPECT_EQ(viewer().isPreviewShown(), 0);

    // A picker hands back the key and the display name through its reference arguments, and true
    // means that a record was chosen. The two differ here, "ann" and "Ann", so the header check
    // shows that the name is the one displayed.
    reportPickers().customer = [](marlComponent&, marlString& id, marlString& name) {
        id = L"ann";
        name = L"Ann";
        return true;
    };
    run(L"Fullfillment Report - By Customer", L"", L"20240305");
    std::vector<std::string> header = headerTexts(viewer());
    EXPECT_NE(std::find(header.begin(), header.end(), "Customer: Ann"), header.end());
    EXPECT_EQ(columnOf(viewerRows(viewer()), "ProductName"), std::vector<std::string>{"Widget"});

    // Every customer's shipments: no customer line.
    run(L"Fullfillment Report - All Customers");
    header = headerTexts(viewer());
    EXPECT_EQ(
        std::count_if(header.begin(), header.end(),
                      [](const std::string& line) { return line.find("Customer") != std::string::npos; }),
        0);
    // The same viewer showed one row for Ann up to 5 March; without customer or dates it holds
    // three, so neither restriction has carried over from the earlier run.
    EXPECT_EQ(viewer().getRowCount(), 3);

    // The rental history by customer ignores the chosen dates.
    run(L"Rental History By Customer", L"20250101", L"20250131");
    EXPECT_EQ(headerTexts(viewer()).front(), "RENTAL HISTORY REPORT Customer: Ann");
    // The chosen period is January 2025, yet the S1 rental is still listed, which is what shows
    // that the dates had no effect.
    EXPECT_EQ(columnOf(viewerRows(viewer()), "SerialNumber"), std::vector<std::string>{"S1"});
}

TEST_F(ReportScreenTest, DateCaptionFollowsWhichDatesHaveEightCharacters) {
    struct Case {
        const wchar_t* start;
        const wchar_t* end;
        const char* caption; // "" for none
    };
    // The last case has a start date of seven characters. It is not empty, but it must give no
    // caption, just like a missing date.
    const std::vector<Case> cases = {{L"20240301", L"20240331", "03/01/2024 - 03/31/2024"},
                                     {L"20240301", L"", "Since 03/01/2024"},
                                     {L"", L"20240331", "Up to 03/31/2024"},
                                     {L"", L"", ""},
                                     {L"2024031", L"", ""}};
    for (const Case& c : cases) {
        run(L"Profit Report", c.start, c.end);
        const std::vector<std::string> header = headerTexts(viewer());
        // Title, an empty line, then the caption line or straight the captions.
        ASSERT_GE(header.size(), 4u);
        EXPECT_EQ(header[0], "PROFIT REPORT");
        EXPECT_EQ(header[1], "");
        // An empty expected caption means that the line is absent, not blank, so the column
        // captions move up from index 3 to index 2.
        if (*c.caption) {
            EXPECT_EQ(header[2], c.caption);
            EXPECT_EQ(header[3], "Gross Sales|Discounts|Commissions|Cost|Profit");
        } else {
            EXPECT_EQ(header[2], "Gross Sales|Discounts|Commissions|Cost|Profit");
        }
    }
}

TEST_F(ReportScreenTest, AFailingQueryShowsReportErrorAndNoRows) {
    // The viewer is filled first, so that finding no rows after the failure proves the old ones
    // were removed.
    run(L"Sales Report");
    ASSERT_EQ(viewer().getRowCount(), 5);
    // The revenue query reads this table, so dropping it makes the query fail inside the database,
    // whose reason then names the table.
    execute("DROP TABLE Refund");
    // The answer has to be queued before the run, because the message box opens and waits for it
    // within that call.
    driver.answerNextMessageBox(MessageBoxAnswer::Ok);
    run(L"Revenue Report");
    ASSERT_NE(driver.lastPrompt(), nullptr);
    EXPECT_EQ(driver.lastPrompt()->caption, L"Report Error");
    EXPECT_NE(narrow(marlString(driver.lastPrompt()->text.c_str())).find("Refund"), std::string::npos);
    EXPECT_EQ(viewer().getRowCount(), 0);

    // A database kind no cursor runs on gives no reason of its own.
    marlDatabase other;
    other.setDatabaseType(kDatabaseKindMariaDb);
    marlApplication::getInstance().setDatabase(&other, nullptr);
    driver.answerNextMessageBox(MessageBoxAnswer::Ok);
    run(L"Profit Report");
    // The working database goes back before any ASSERT can leave the test. Otherwise the
    // application would keep a pointer to a local object that no longer exists.
    marlApplication::getInstance().setDatabase(&db(), nullptr);
    ASSERT_NE(driver.lastPrompt(), nullptr);
    EXPECT_EQ(driver.lastPrompt()->caption, L"Report Error");
    // Searching backwards from position 0 can match at the very start alone, so this checks that
    // the text begins with the phrase.
    EXPECT_EQ(narrow(marlString(driver.lastPrompt()->text.c_str())).rfind("Error executing SELECT ", 0), 0u);
    EXPECT_EQ(viewer().getRowCount(), 0);
}

TEST_F(ReportScreenTest, ReceivedPaymentsShowTheWalkInCustomerAndNoGatewayText) {
    // A walk-in's order seated at a table under the guests' name is named after them.
    execute("INSERT INTO OrderHeader(marluid, locationid, isactive, lastupdatedate, CustomerID, OrderStatus, "
            "ShipToName) VALUES('o9', '1', 'Y', '20240307', '99999999', 'Settled', 'Margaret "
            "Okonkwo-Henderson')");
    execute(
        "INSERT INTO OrderPayment(marluid, OrderID, LayawayItemID, CustomerID, PaymentDate, PaymentAmount, "
        "PaymentType, locationid, isactive, lastupdatedate) VALUES('pay9', 'o9', '', '99999999', "
        "'20240307', 17.7, 'Cash', '1', 'Y', '20240307')");
    run(L"Received Payments Report");
    // Both walk-in cases appear. The new payment takes the order's ShipToName, while the layaway
    // payment has no such name and shows "Walk-in Customer". Amounts have two decimals, so the
    // 17.7 inserted above reads 17.70.
    EXPECT_EQ(joinedRows(viewerRows(viewer()), {"CustomerName", "LayawayItem", "PaymentAmount"}),
              (std::vector<std::string>{"Margaret Okonkwo-Henderson||17.70", "Walk-in Customer|Gadget|20.00",
                                        "Ann||7.00", "Ann||50.00"}));
    marlString stored;
    for (int64_t i = 0; i < viewer().getRowCount(); ++i) {
        // Reads the whole stored row and not the displayed columns, so a value that was fetched
        // but given no column would be found as well.
        ASSERT_TRUE(viewer().getRowStore().readRow(marlString(marlReportViewer::tableName()), i, stored));
        for (const wchar_t* secret : {L"CARDREF", L"GWTX", L"AUTH"})
            EXPECT_FALSE(stored.contains(secret, true)) << stored.toUtf8();
    }
}

// People read names and numbers: no report of any edition shows a record's key in a column, a
// title or a record line, and every caption reads as words.
TEST_F(ReportScreenTest, EveryReportShowsNamesAndNumbersNotKeys) {
    // The comparison is by case and by whole word, so the name "Ann" passes while the key "ann"
    // fails.
    const std::set<std::string> keys = {"p1",   "p2",  "p3",  "svc", "far", "ann", "bob",  "cat",
                                        "dan",  "o1",  "o2",  "o3",  "o4",  "o5",  "LAY1", "sup1",
                                        "sup2", "ft1", "ft2", "ft3", "u1",  "u2",  "h1",   "h2"};
    // The planted rows have no employee and the tank report asks for a month.
    reportPickers().employee = nullptr;
    reportPickers().month = nullptr;
    reportPickers().customer = [](marlComponent&, marlString& id, marlString& name) {
        id = L"ann";
        name = L"Ann";
        return true;
    };
    reportPickers().supplier = [](marlComponent&, marlString& id, marlString& name) {
        id = L"sup1";
        name = L"Supplier";
        return true;
    };
    // "Net Sold Qty", "ORDER#", "Tax 1 Amount": no word runs into the next ("LayawayItemID").
    auto runsWordsTogether = [](const std::string& caption) {
        // Looks for a small letter directly followed by a capital. "LayawayItemID" is caught at
        // "yI", while "ORDER#" has no small letter and "Net Sold Qty" has a space before each
        // capital. The cast is needed because the character tests are undefined for negative
        // values.
        for (size_t i = 1; i < caption.size(); ++i)
            if (std::islower(static_cast<unsigned char>(caption[i - 1])) &&
                std::isupper(static_cast<unsigned char>(caption[i])))
                return true;
        return false;
    };
    // Splits at everything that is not a letter or digit, so "Customer: Ann" gives "Customer" and
    // "Ann". The list starts with one empty string so that back() is valid. Text ending in a
    // separator leaves an empty last word, which matches no key.
    auto words = [](const std::string& text) {
        std::vector<std::string> out(1);
        for (const char c : text) {
            if (std::isalnum(static_cast<unsigned char>(c)))
                out.back() += c;
            else if (!out.back().empty())
                out.emplace_back();
        }
        return out;
    };
    // The flag is 1 where it brings in the fulfilment reports; the four editions together also
    // cover the gas, cellular and rental groups.
    const std::vector<std::pair<const wchar_t*, int>> editions = {
        {L"ToviSalon", 1}, {L"ToviGasStation", 0}, {L"ToviCellular", 0}, {L"ToviRental", 1}};
    int shown = 0;
    for (const auto& [edition, flag] : editions) {
        EditionForTest::set(edition, flag);
        for (const marlString& name : listedReportNames()) {
            run(name.str().c_str(), L"20240301", L"20240331");
            if (viewer().getHeaderLines().empty())
                continue; // printed straight, or asked for what the planted rows lack
            // Counts the reports that were really checked, once for each edition that lists them.
            // Without the minimum below, the loop would also pass if every report were skipped.
            ++shown;
            const std::string report = name.toUtf8();
            for (const marlPrintLine& line : viewer().getHeaderLines())
                for (const marlPrintItem& item : line.items) {
                    EXPECT_FALSE(runsWordsTogether(item.text.toUtf8()))
                        << report << ": " << item.text.toUtf8();
                    for (const std::string& word : words(item.text.toUtf8()))
                        EXPECT_EQ(keys.count(word), 0u) << report << ": " << item.text.toUtf8();
                }
            // Cells are compared as whole values, unlike the header texts, which are split because
            // a key could stand inside a longer line such as a title.
            for (const Row& row : viewerRows(viewer()))
                for (const auto& [column, value] : row)
                    EXPECT_EQ(keys.count(value), 0u) << report << ", " << column << ": " << value;
        }
    }
    EXPECT_GE(shown, 30);

    // Goods by name and SKU, a unit's product, a layaway by its item, and each payment's method
    // beside the total received.
    EditionForTest::set(L"ToviRental", 1);
    run(L"Inventory Count Report");
    EXPECT_EQ(joinedRows(viewerRows(viewer()), {"ProductName", "Sku"}),
              (std::vector<std::string>{"Widget|WID-100", "Gadget|GAD-10", "Bolt|BOLT-2"}));
    run(L"Rental History By Customer");
    EXPECT_EQ(joinedRows(viewerRows(viewer()), {"ProductName", "SerialNumber"}),
              std::vector<std::string>{"Widget|S1"});
    run(L"Received Payments Report", L"20240301", L"20240331");
    // Index 3 holds the column captions because both dates are given: title, empty line, date
    // caption, then captions.
    EXPECT_EQ(headerTexts(viewer())[3], "Date|Customer|Order|Layaway Item|Payment Method|Amount");
    EXPECT_EQ(joinedRows(viewerRows(viewer()),
                         {"PaymentAmount", "PaymentMethodName", "LayawayItem", "OrderNumber"}),
              (std::vector<std::string>{"20.00|Check|Gadget|", "7.00|||2.00", "50.00|Cash Drawer||1.00"}));
    const marlPrintItem& amount = viewer().getDetailLine().items.back();
    EXPECT_EQ(amount.totalled, 1);
    // The total is the sum of the three rows above, 20 + 7 + 50.
    EXPECT_NEAR(amount.total, 77, 1e-9);
}

// The chosen dates show as every screen shows a date; the report reads them as stored.
TEST_F(ReportScreenTest, TheDateBoxesShowTheDisplayForm) {
    marlFrame frame;
    ASSERT_EQ(frame.showFrame(), 1);
    // showModal does not return until the dialog closes, so the steps are queued beforehand and
    // run while it is open. The last step must close the dialog, or the test would hang.
    driver.whenIdle([&] {
        for (marlButton* button : {&dialog.startDateButton(), &dialog.endDateButton()}) {
            // The click on a date button opens a calendar that waits in turn, so its handling is
            // queued before that click. It runs before the click returns, so the captured loop
            // variable is still alive.
            driver.whenIdle([&] {
                auto* calendar = dynamic_cast<marlCalendarDialog*>(driver.activeWindow());
                ASSERT_NE(calendar, nullptr);
                calendar->calendar.setDate(2026, 12, button == &dialog.startDateButton() ? 1 : 29);
                driver.click(&calendar->getOkButton());
            });
            driver.click(button);
        }
        // The same choice is checked in both forms: the field shows 12/01/2026, while the value
        // for the report is 20261201.
        EXPECT_EQ(dialog.startDateField().getText().toUtf8(), "12/01/2026");
        EXPECT_EQ(dialog.endDateField().getText().toUtf8(), "12/29/2026");
        EXPECT_EQ(dialog.startDate().toUtf8(), "20261201");
        EXPECT_EQ(dialog.endDate().toUtf8(), "20261229");
        driver.click(&dialog.closeButton());
    });
    dialog.showModal(&frame);
}

TEST_F(ReportScreenTest, TheScreenRunsTheSelectedReportAndPrintsIt) {
    marlFrame frame;
    ASSERT_EQ(frame.showFrame(), 1);
    const std::string pdf = m_home.path("report.pdf");
    // Export is still disabled before a report has been displayed. Display comes before print,
    // because what is printed is the report then in the viewer.
    driver.whenIdle([&] {
        // The first report is selected when the list is built.
        EXPECT_EQ(dialog.exportButton().isEnabled(), 0);
        driver.click(&dialog.displayButton());
        EXPECT_EQ(headerTexts(dialog.viewer()).front(), "INVENTORY COUNT REPORT");
        // The print dialog opens within the click on the print button, so its answers have to be
        // in place before that click.
        printNextToFile(driver, pdf);
        driver.click(&dialog.printButton());
        driver.click(&dialog.closeButton());
    });
    dialog.showModal(&frame);
    EXPECT_TRUE(dialog.isClosed());
    // The file is read after the dialog has closed, and the empty check comes first so that the
    // search for "Service" cannot pass merely because there was no text.
    const std::string text = pdfreading::text(pdf);
    ASSERT_FALSE(text.empty());
    for (const char* part :
         {"INVENTORY COUNT REPORT", "SKU", "Current", "Widget", "WID-100", "Gadget", "Bolt"})
        EXPECT_NE(text.find(part), std::string::npos) << part << "\n" << text;
    EXPECT_EQ(text.find("Service"), std::string::npos) << "no service product";
}

// What the screen showed at each rounding that the database worked out for a report, when each
// took 100 ms of the screen's clock.
struct SlowReport {
    // One entry for each call of the rounding function: the clock, whether the pointer was
    // waiting, and whether the notice had been drawn by then.
    struct Seen {
        std::uint64_t at = 0;
        bool waitPointer = false;
        bool preparing = false;
    };
    std::vector<Seen> seen;
    // Set by the drawing listener and not reset, so every entry recorded after the notice first
    // appears carries true.
    bool preparing = false;

    // SQLite calls this as a plain function, so it is static and gets its SlowReport from the user
    // data given at registration.
    static void round(sqlite3_context* context, int, sqlite3_value** values) {
        auto* report = static_cast<SlowReport*>(sqlite3_user_data(context));
        // The state is recorded before the clock moves, so the first entry marks the start and
        // each later one shows what the screen did during the time already spent.
        report->seen.push_back({platform::currentTime(), platform::getCursor() == platform::CursorKind::Wait,
                                report->preparing});
        platform::headless::advanceClock(100);
        // Does the rounding asked for, so the report keeps sensible figures: 12.567 to 2 places
        // becomes 1256.7, then 1257, then 12.57.
        const double scale = std::pow(10.0, sqlite3_value_int(values[1]));
        sqlite3_result_double(context, std::round(sqlite3_value_double(values[0]) * scale) / scale);
    }
};

// Inventory Count's rows take half a second each: from the first half second on the pointer
// waits and the viewer says the report is being prepared, in place of the report shown before;
// once read, the report shows and the pointer is back.
TEST_F(ReportScreenTest, AReportStillBeingReadAfterHalfASecondSaysItIsBeingPrepared) {
    const char* const notice = "The report is being prepared\u2026";
    SlowReport report;
    sqlite3* handle = db().getNativeConnection()->getSqliteHandle();
    ASSERT_NE(handle, nullptr);
    marlFrame frame;
    ASSERT_EQ(frame.showFrame(), 1);
    std::vector<std::string> shownAfter;
    driver.whenIdle([&] {
        // Puts another report on the screen first, while rounding is still fast, so that there is
        // something for the notice to take the place of.
        run(L"Inventory Value Report");
        // Registering the same name and argument count on this connection takes precedence over
        // the built-in ROUND, so the report's own query calls the slow one.
        ASSERT_EQ(sqlite3_create_function(handle, "ROUND", 2, SQLITE_UTF8, &report, SlowReport::round,
                                          nullptr, nullptr),
                  SQLITE_OK);
        platform::DrawingContext::setDrawnLineListener([&](const platform::DrawingContext::DrawnLine& line) {
            if (line.text == notice)
                report.preparing = true;
        });
        driver.click(&dialog.displayButton());
        // The listener and the function both point at locals of this test, while the fixture's
        // connection outlives them, so both are removed as soon as the click returns.
        platform::DrawingContext::setDrawnLineListener(nullptr);
        sqlite3_create_function(handle, "ROUND", 2, SQLITE_UTF8, nullptr, nullptr, nullptr, nullptr);
        EXPECT_EQ(platform::getCursor(), platform::CursorKind::Arrow);
        shownAfter = driver.drawnTexts(&dialog);
        driver.click(&dialog.closeButton());
    });
    dialog.showModal(&frame);
    EXPECT_EQ(headerTexts(dialog.viewer()).front(), "INVENTORY COUNT REPORT");
    // Ten calls at 100 ms each put the last entry at least 900 ms after the first, so the checks
    // for the later state below are sure to be reached.
    ASSERT_GE(report.seen.size(), 10u) << "five roundings a row, two rows at least";
    const std::uint64_t start = report.seen.front().at;
    for (const SlowReport::Seen& seen : report.seen) {
        const std::uint64_t after = seen.at - start;
        // Entries from 500 to 599 ms are accepted either way, as the change falls in that step.
        // Those at 0 to 499 must show no sign of waiting, and those from 600 on must show both.
        if (after < 500) {
            EXPECT_FALSE(seen.waitPointer) << after;
            EXPECT_FALSE(seen.preparing) << after;
        } else if (after >= 600) {
            EXPECT_TRUE(seen.waitPointer) << after;
            EXPECT_TRUE(seen.preparing) << after;
        }
    }
    EXPECT_EQ(std::count(shownAfter.begin(), shownAfter.end(), notice), 0);
    EXPECT_NE(std::find(shownAfter.begin(), shownAfter.end(), "INVENTORY COUNT REPORT"), shownAfter.end());
}

TEST_F(ReportScreenTest, ComputedRowsPrintEachKindOfValue) {
    ReportLayout layout;
    layout.title = L"KINDS OF VALUES";
    layout.dated = false;
    // The second string of each column names the property it reads from a row. The first row
    // supplies "T" for the column "t" and its text is still expected in the print, so the match
    // ignores case.
    layout.columns = {{L"Text", L"t", 1, 0, 1, 0, 0},   {L"Flag", L"f", 1, 0, 4, 0, 0},
                      {L"Number", L"n", 1, 2, 6, 0, 0}, {L"Day", L"d", 1, 0, 7, 0, 0},
                      {L"Stamp", L"s", 2, 0, 8, 0, 0},  {L"Amount", L"a", 1, 2, 18, 1, 1}};
    // The columns have to be described before rows are shown. The rows are then handed over
    // directly, with no query behind them.
    describeReport(viewer(), layout, marlString(), marlString(), marlString());
    viewer().showRows(
        {{marlProperty(L"T", L"plain"), marlProperty(L"f", L"Y"), marlProperty(L"n", L"12.567"),
          marlProperty(L"d", L"20240305"), marlProperty(L"s", L"20240305143015000"),
          marlProperty(L"a", L"12.5")},
         {marlProperty(L"t", L"second"), marlProperty(L"n", L"12"), marlProperty(L"a", L"12")}});
    // Amount is the sixth column, and its total is 12.5 + 12. The second row has no flag, day or
    // stamp, and such gaps must not stop it from being counted.
    EXPECT_NEAR(viewer().getDetailLine().items[5].total, 24.5, 1e-9);
    marlFrame frame;
    ASSERT_EQ(frame.showFrame(), 1);
    const std::string pdf = m_home.path("kinds.pdf");
    printNextToFile(driver, pdf);
    viewer().printReport();
    const std::string text = pdfreading::text(pdf);
    // Each stored value has its printed form here: 20240305 becomes 03/05/2024, the stamp loses
    // its last three digits, and 12 gets two decimals.
    for (const char* part : {"KINDS OF VALUES", "Number", "Amount", "plain", "12.56", "03/05/2024",
                             "03/05/2024-14:30:15", "12.50", "12.00"})
        EXPECT_NE(text.find(part), std::string::npos) << part << "\n" << text;
    // 12.567 cut to two places is 12.56; rounding would have given 12.57.
    EXPECT_EQ(text.find("12.57"), std::string::npos) << "cut, never rounded";
}

TEST_F(ReportScreenTest, TheStartUpStepRegistersTheReportScreenForTheAdminPanel) {
    // Installed twice on purpose: a repeated call must do no harm. The lookup below comes after
    // the start-up steps have run.
    installReportsLibrary();
    installReportsLibrary();
    runStartupSteps();
    const AdminScreenOpener* open = findAdminScreen(L"ReportViewerDialog");
    ASSERT_NE(open, nullptr);
    marlFrame frame;
    ASSERT_EQ(frame.showFrame(), 1);
    bool shown = false;
    // The opener shows a window that waits, so the callback finds it by title and closes it. The
    // result is kept in a flag because the window is gone by the time the opener returns.
    driver.whenIdle([&] {
        marlWindow* window = driver.findWindow(L"Reports");
        shown = window != nullptr;
        if (window != nullptr)
            window->closeWindow();
    });
    (*open)(frame);
    EXPECT_TRUE(shown);
}

} // namespace
