// The gas station's day book over a real database: each day's sums per grade, item, payee,
// tender and tax, the warnings for unmapped grades, what a failed read leaves, and the Add path.
#include "App_Dashboard_Gas.h"
#include "CollectedTaxRecord.h"
#include "DrawingContext.h"
#include "FuelSaleRecord.h"
#include "FuelTypeRecord.h"
#include "GasStationPollingMonitorDialog.h"
#include "GasStationPollingSettingsRecord.h"
#include "GasStationReports.h"
#include "GasStationStoreSaleRecord.h"
#include "ShellSlots.h"
#include "ShellTestFixture.h"
#include "Surface.h"
#include "TempHome.h"
#include "TenderInfoRecord.h"
#include "UserRights.h"
#include "marlApplication.h"
#include "marlDates.h"
#include "marlDrawable.h"
#include "marlFrame.h"

#include <gtest/gtest.h>

namespace {

using platform::MessageBoxAnswer;
using Rows = std::vector<std::vector<std::string>>;

// Fills a database with two days of gas station records, drives App_Dashboard_Gas as a user would,
// and compares the text in its grid with sums worked out by hand. Choosing a day goes through the
// calendar's selection event, which reloads the tables of the one shared grid and may open warning
// boxes. Answers to those boxes are queued in the driver before the step that opens them, so the
// number queued is part of what a test states. Handlers put into the shell slots stand in for the
// other screens and record what they are handed.
constexpr const char* kDay1 = "20260105";
constexpr const char* kDay2 = "20260106";

// Each test gets a new fixture object and the same seed rows; tests add their own records before
// they build the dashboard, or choose the day again to see them.
class GasDashboardTest : public ShellDatabaseTest {
protected:
    // The base class runs first because the inserts need its database. On day one the seeds give
    // Regular 10.7 + 10.6 = 21.30 gallons and 20.00 + 19.50 = 39.50. Premium is mapped to PX but
    // also gets sales filed as px and as its own id g2: 5 + 0.5 = 5.50 gallons for 16.50. ZZ
    // matches no grade, and OLD belongs to one that is not active, so both count as unmapped.
    void SetUp() override {
        ShellDatabaseTest::SetUp();
        grade("g1", "Regular", "001", "Y");
        grade("g2", "Premium", "PX", "Y");
        grade("g3", "Old", "OLD", "N");
        const std::string d1 = std::string("'") + kDay1 + "'";
        const std::string d2 = std::string("'") + kDay2 + "'";
        // Fractions, the grade's number in another case, the grade's own id, an unmapped grade.
        for (const char* v : {"'001',10.7,20.00", "'001',10.6,19.50", "'px',5,15.00", "'g2',0.5,1.50",
                              "'ZZ',3,9.00", "'OLD',1,1.00"})
            insert("FuelSale", "EntryDate, FuelTypeID, Gallons, Amount", d1 + "," + v);
        insert("FuelSale", "EntryDate, FuelTypeID, Gallons, Amount", d2 + ",'001',1,2.00");
        // A purchase stores a cost per gallon, not a total, so the amount shown is worked out: 100
        // x 3.109 = 310.90.
        insert("FuelPurchase", "InvoiceDate, FuelTypeID, Volume, TotalCostPerGallon",
               d1 + ",'001',100,3.109");
        // An unmapped grade among the purchases makes their list warn by itself, apart from the
        // sales list. This is why choosing day one opens two boxes.
        insert("FuelPurchase", "InvoiceDate, FuelTypeID, Volume, TotalCostPerGallon", d1 + ",'YY',1,1");
        // One POS code under two descriptions must give one row: 2 + 3 = 5 pieces for 7.50,
        // described as Crisps.
        for (const char* v : {"'A1','Chips',2,3.00", "'A1','Crisps',3,4.50"})
            insert("GasStationStoreSale", "EntryDate, POSCode, Description, Quantity, Amount", d1 + "," + v);
        insert("GasStationStoreSale", "EntryDate, POSCode, Description, Quantity, Amount",
               d2 + ",'A2','Gum',1,1");
        // The cost per unit is the amount over the quantity: 2.00 / 0.5 = 4.00. Ice has a quantity
        // of zero and must show 0.00 instead of a division by it.
        for (const char* v : {"'B1','Soda',0.5,2.00", "'B2','Ice',0,1.00"})
            insert("GasStationStorePurchase", "InvoiceDate, POSCode, Description, Quantity, Amount",
                   d1 + "," + v);
        // Tender names that differ only in letter case are one tender, so Cash and cash add up to
        // 15.00.
        for (const char* v : {"'Cash',10", "'cash',5", "'Credit',7.25"})
            insert("TenderInfo", "EntryDate, TenderName, Amount", d1 + "," + v);
        // Payees by supplier id, and typed without one.
        for (const char* v :
             {"'s1','Acme',10", "'s1','ACME Inc',5", "'','Bob',7", "'','bob',3", "'','Carl',2"})
            insert("Expense", "PaymentDate, PaidToID, PaidToName, PaymentAmount", d1 + "," + v);
        for (const char* v : {"'T1',10.25,0.80", "'T1',10.50,0.85"})
            insert("CollectedTax", "EntryDate, TaxID, TaxableAmount, CollectedTaxAmount", d1 + "," + v);
    }
    // The handlers capture locals of the test by reference, and the slots outlive the test. They
    // are emptied here so that no later call reaches variables that are gone.
    void TearDown() override {
        shellSlots().gasFuelSales.set({});
        shellSlots().enterNewExpense.set(nullptr);
        shellSlots().expensesHistory.set(nullptr);
        ShellDatabaseTest::TearDown();
    }
    // Writes the grade straight to the table. The uid is the record's own key, while mapped is the
    // number that the pumps' records carry; sales can be filed under either.
    void grade(const std::string& uid, const std::string& name, const std::string& mapped,
               const std::string& active) {
        execute("INSERT INTO FuelType (marluid, Name, MappedFuelGradeID, IsActive, locationid) VALUES ('" +
                uid + "','" + name + "','" + mapped + "','" + active + "','1')");
    }
    // The running number gives every row its own key, r1, r2 and so on. The caller's values are
    // pasted into the SQL as they are, so text has to arrive with its quotes.
    void insert(const std::string& table, const std::string& columns, const std::string& values) {
        execute("INSERT INTO " + table + " (marluid, " + columns + ", isActive, locationid) VALUES ('r" +
                std::to_string(++m_next) + "'," + values + ",'Y','1')");
    }
    // Reads the shown text of the named columns for one table of the grid. The tables share one
    // run of row numbers, so the range is asked for first; it is inclusive at both ends. A table
    // without a range gives an empty result, which is how the tests recognise a table with no
    // rows.
    static Rows rows(App_Dashboard_Gas& dashboard, int gridId, std::vector<const wchar_t*> columns) {
        Rows out;
        int first = -1;
        int last = -1;
        if (!dashboard.dayGrid().getRowRange(gridId, first, last))
            return out;
        for (int row = first; row <= last; ++row) {
            std::vector<std::string> values;
            for (const wchar_t* column : columns) {
                marlString value;
                dashboard.dayGrid().getValueAt(gridId, row, column, value);
                values.push_back(narrow(value));
            }
            out.push_back(values);
        }
        return out;
    }
    // Takes a date of exactly eight characters, YYYYMMDD. The event is fired by hand with the
    // calendar's id as its source, and the dashboard reloads the day from it. Boxes open inside
    // this call, so their answers must be queued beforehand.
    void showDay(App_Dashboard_Gas& dashboard, const char* day) {
        dashboard.dayCalendar().setSelectedDate(marlString(std::wstring(day, day + 8).c_str()));
        SelectionEvent event;
        event.setSourceId(dashboard.dayCalendar().getId());
        dashboard.dayCalendar().fireSelectionEvent(event);
    }
    // Counts the boxes shown since the test began. Tests take the count before and after a step to
    // learn how many that step opened.
    size_t prompts() const { return driver.shownPrompts().size(); }

    int m_next = 0;
};

TEST_F(GasDashboardTest, EachDayShowsOnlyItsOwnSumsAndWarnsOncePerFuelList) {
    // A sale filed by the key of a grade taken out of use: the warning names the grade.
    insert("FuelSale", "EntryDate, FuelTypeID, Gallons, Amount", std::string("'") + kDay1 + "','g3',2,4.00");
    App_Dashboard_Gas dashboard;
    EXPECT_EQ(narrow(dashboard.titleLabel().getText()), "         ToviGasStation: Back-office Solution");
    const std::vector<std::string> titles{
        "F U E L   S A L E S",         "F U E L   P U R C H A S E S",   "E X P E N S E S",
        "S T O R E   S A L E S",       "S T O R E   P U R C H A S E S", "T E N D E R   I N F O R M A T I O N",
        "C O L L E C T E D  T A X E S"};
    std::vector<std::string> shown;
    for (const marlMultiGrid::Section& section : dashboard.dayGrid().getSections())
        for (const marlMultiGrid::Table& table : section.tables)
            shown.push_back(narrow(table.title));
    EXPECT_EQ(shown, titles);

    // The rows follow the columns read in the loop below, as display text, so the number of
    // decimals is tested too. The warnings are listed in the order their boxes appear.
    struct Case {
        const char* day;
        Rows fuelSales, fuelPurchases, storeSales, storePurchases, tenders, expenses, taxes;
        std::vector<std::string> warnings;
    };
    // Day one holds the seed sums, with later groups above earlier ones: Credit over cash, and
    // Carl over bob over s1. The sales warning lists Old for the sale filed as g3, whose name can
    // be looked up, and OLD and ZZ as they were filed. Day two must show nothing left from day
    // one. The last date has no records, yet both active grades keep a row of zeros.
    const std::vector<Case> cases{
        {kDay1,
         {{"g2", "Premium", "5.50", "16.50"}, {"g1", "Regular", "21.30", "39.50"}},
         {{"g2", "Premium", "0.00", "0.00"}, {"g1", "Regular", "100.00", "310.90"}},
         {{"A1", "A1", "Crisps", "5", "7.50"}},
         {{"B2", "Ice", "0", "1.00", "0.00"}, {"B1", "Soda", "0.50", "2.00", "4.00"}},
         {{"Credit", "Credit", "7.25"}, {"cash", "cash", "15.00"}},
         {{"", "Carl", "2.00"}, {"", "bob", "10.00"}, {"s1", "ACME Inc", "15.00"}},
         {{"T1", "20.75", "1.65"}},
         {"The following Fuel Grade ID(s) have not been mapped to fuel types:\nOld\nOLD\nZZ",
          "The following Fuel Grade ID(s) have not been mapped to fuel types:\nYY"}},
        {kDay2,
         {{"g2", "Premium", "0.00", "0.00"}, {"g1", "Regular", "1.00", "2.00"}},
         {{"g2", "Premium", "0.00", "0.00"}, {"g1", "Regular", "0.00", "0.00"}},
         {{"A2", "A2", "Gum", "1", "1.00"}},
         {},
         {},
         {},
         {},
         {}},
        {"20250101",
         {{"g2", "Premium", "0.00", "0.00"}, {"g1", "Regular", "0.00", "0.00"}},
         {{"g2", "Premium", "0.00", "0.00"}, {"g1", "Regular", "0.00", "0.00"}},
         {},
         {},
         {},
         {},
         {},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.day);
        const size_t before = prompts();
        // Queues exactly as many answers as boxes are expected: two for day one, none for the
        // other days.
        for (size_t i = 0; i < c.warnings.size(); ++i)
            driver.answerNextMessageBox(MessageBoxAnswer::Ok);
        showDay(dashboard, c.day);
        EXPECT_EQ(narrow(dashboard.dayGrid().getTitle()),
                  narrow(formatDateForDisplay(dashboard.dayCalendar().getSelectedDate())));
        EXPECT_EQ(rows(dashboard, dashboard.fuelSalesGridId(), {L"RowID", L"Grade", L"Volume", L"Amount"}),
                  c.fuelSales);
        EXPECT_EQ(
            rows(dashboard, dashboard.fuelPurchasesGridId(), {L"RowID", L"Grade", L"Volume", L"Amount"}),
            c.fuelPurchases);
        EXPECT_EQ(rows(dashboard, dashboard.storeSalesGridId(),
                       {L"RowID", L"POS Code", L"Description", L"Quantity", L"Amount"}),
                  c.storeSales);
        EXPECT_EQ(rows(dashboard, dashboard.storePurchasesGridId(),
                       {L"POS Code", L"Description", L"Quantity", L"Amount", L"Cost/Unit"}),
                  c.storePurchases);
        EXPECT_EQ(rows(dashboard, dashboard.tenderInfoGridId(), {L"RowID", L"Tender Type", L"Amount"}),
                  c.tenders);
        // Payees with a supplier id are grouped by it, so Acme 10 and ACME Inc 5 give one s1 row
        // of 15.00. Payees without one are grouped by name in any letter case, Bob 7 and bob 3
        // giving 10.00, and their RowID stays empty.
        EXPECT_EQ(rows(dashboard, dashboard.expensesGridId(), {L"RowID", L"Payee", L"Amount"}), c.expenses);
        EXPECT_EQ(rows(dashboard, dashboard.collectedTaxesGridId(),
                       {L"RowID", L"Taxable Amount", L"Collected Amount"}),
                  c.taxes);
        std::vector<std::string> warnings;
        // Starts at the count taken before the day was chosen, so boxes from earlier cases are
        // left out.
        for (size_t i = before; i < prompts(); ++i) {
            EXPECT_EQ(narrow(marlString(driver.shownPrompts()[i].caption.c_str())), "Warning");
            warnings.push_back(narrow(marlString(driver.shownPrompts()[i].text.c_str())));
        }
        EXPECT_EQ(warnings, c.warnings);
        // Comparing pointers is enough here, since the case was filled from kDay1 itself.
        if (c.day == kDay1) { // a picture of the sheet, to look at
            auto surface = platform::Surface::createImage(1000, 700);
            platform::DrawingContext context(*surface);
            marlDrawable drawable;
            drawable.getGraphic().attachDC(&context);
            dashboard.dayGrid().setBounds(0, 0, 1000, 700);
            dashboard.dayGrid().paint(&drawable, marlRect(0, 0, 1000, 700));
            EXPECT_TRUE(surface->writePng(TOVI_BINARY_DIR "/gas-day-book.png"));
        }
    }
}

// The fuel sales report counts what the day book shows: sales filed by a grade's number, in any
// letter case, or by the grade's own id, and a grade mapped only after the journal filed its
// sales; a number that no active grade carries counts in neither.
TEST_F(GasDashboardTest, TheFuelSalesReportCountsWhatTheDayBookShows) {
    marlString error;
    int existed = 0;
    // Saved before any fuel type carries 099, so the sale can find its grade only when the day is
    // read, not when it is filed.
    FuelSaleRecord filed; // as the journal files a grade that no fuel type carries yet
    filed.FuelTypeID = L"099";
    filed.PositionID = L"4";
    filed.EntryDate = marlString::fromUtf8(kDay1);
    filed.EventDate = L"2026-01-05";
    filed.EventTime = L"08:15:00";
    filed.Gallons = 15;
    filed.Amount = 37.49;
    ASSERT_EQ(1, filed.save(error, existed)) << narrow(error);
    FuelTypeRecord diesel;
    diesel.Name = L"Diesel";
    diesel.MappedFuelGradeID = L"099";
    ASSERT_EQ(1, diesel.save(error)) << narrow(error);

    App_Dashboard_Gas dashboard;
    // The seed rows still hold unmapped sales and purchases, so two boxes open although 099 is
    // mapped by now.
    driver.answerNextMessageBox(MessageBoxAnswer::Ok);
    driver.answerNextMessageBox(MessageBoxAnswer::Ok);
    showDay(dashboard, kDay1);
    Rows shown;
    // The day book keeps a row of zeros for an active grade without sales; such rows are dropped
    // before the comparison with the report.
    for (const auto& row : rows(dashboard, dashboard.fuelSalesGridId(), {L"Grade", L"Volume", L"Amount"}))
        if (row[1] != "0.00" || row[2] != "0.00")
            shown.push_back(row);
    // The day book's order differs from the report's. Only this side is sorted, so the last check
    // also requires the report to come ordered by grade name.
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(
        shown,
        (Rows{{"Diesel", "15.00", "37.49"}, {"Premium", "5.50", "16.50"}, {"Regular", "21.30", "39.50"}}));
    const marlString day = marlString::fromUtf8(kDay1);
    Rows reported;
    // Asks for a single day by passing it as both ends of the range. Columns 1 to 3 are the grade,
    // the volume and the amount; column 0 is not compared.
    for (const auto& row : query(narrow(buildFuelSalesSql(day, day)))) {
        ASSERT_EQ(row.size(), 4u);
        // The query returns unrounded numbers as text, while the grid shows two decimals. Both
        // sides need the same form before they can be compared as strings.
        auto twoDecimals = [](const std::string& v) {
            return narrow(marlString::fromDouble(std::strtod(v.c_str(), nullptr), 2));
        };
        reported.push_back({row[1], twoDecimals(row[2]), twoDecimals(row[3])});
    }
    EXPECT_EQ(reported, shown);
}

// A plain frame that serves only as the parent of the modal monitor; it has nothing to do when its
// window is created.
class MonitorHost : public marlFrame {
public:
    void windowCreated(WindowEvent&) override {}
};

// The live monitor's pass refreshes the shown day, whose unmapped grades warn when the day is
// chosen; the pass itself opens no box, or polling would wait for someone to press OK.
TEST_F(GasDashboardTest, TheLiveMonitorsPassOpensNoBox) {
    const std::string input = dataFolder() + "/feed";
    ASSERT_TRUE(TempHome::makeFolders(input));
    ASSERT_TRUE(TempHome::writeFile(
        input + "/a.xml",
        TempHome::readFile(std::string(TOVI_SOURCE_DIR) + "/tests/app/gas/fixtures/journal-v34-latin1.xml")));
    GasStationPollingSettingsRecord settings;
    ASSERT_EQ(1, settings.loadOrCreate());
    settings.InputFolderPath = marlString::fromUtf8(input);
    settings.PollingIntervalInSeconds = 30;
    // Only the input folder is named above; the remaining folders are filled in before the record
    // is saved.
    settings.completeFolders();
    marlString error;
    ASSERT_EQ(1, settings.save(error)) << narrow(error);

    size_t duringPass = 0;
    MonitorHost host;
    ASSERT_EQ(host.showFrame(), 1);
    // Replaces the live monitor's opening with one the test can steer. The dashboard hands over
    // its refresh as the imported callback, and that is passed on to a real monitor dialog, so the
    // pass reloads the shown day as it would in use.
    shellSlots().gasLiveMonitor.set(
        [&](marlComponent&, const GasStationPollingSettingsRecord& values, std::function<void()> imported) {
            GasStationPollingMonitorDialog monitor(values);
            monitor.setImportedHandler(std::move(imported));
            // Has to be registered before showModal, which blocks until the dialog closes. The
            // driver then runs it inside the modal loop: one pass by a direct timer call, a count
            // of the boxes it opened, and a click on Close, without which showModal would not
            // return.
            driver.whenIdle([&] {
                const size_t before = prompts();
                monitor.timerFired(0);
                duringPass = prompts() - before;
                driver.click(&monitor.closeButton());
            });
            monitor.showModal(&host);
            return monitor.acceptedFlag;
        });
    App_Dashboard_Gas dashboard;
    driver.answerNextMessageBox(MessageBoxAnswer::Ok);
    driver.answerNextMessageBox(MessageBoxAnswer::Ok);
    showDay(dashboard, kDay1);
    // Once closed, the day is read again and warns as it does when chosen.
    driver.answerNextMessageBox(MessageBoxAnswer::Ok);
    driver.answerNextMessageBox(MessageBoxAnswer::Ok);
    ActionEvent press;
    press.setSourceId(dashboard.liveMonitorButton().getId());
    dashboard.liveMonitorButton().fireActionEvent(press);
    // The handler refers to host and duringPass on this stack, and TearDown does not empty this
    // slot, so it is done here.
    shellSlots().gasLiveMonitor.set(nullptr);
    EXPECT_EQ(0u, duringPass);
    // Shows that the pass did import the journal, whose sales fall on 20210703. Without this, a
    // pass that did nothing would also open no box.
    EXPECT_NE("0", query("SELECT COUNT(*) FROM FuelSale WHERE EntryDate = '20210703'")[0][0]);
}

TEST_F(GasDashboardTest, AFailedReadLeavesNoRowsOfTheDayBefore) {
    App_Dashboard_Gas dashboard;
    driver.answerNextMessageBox(MessageBoxAnswer::Ok);
    driver.answerNextMessageBox(MessageBoxAnswer::Ok);
    showDay(dashboard, kDay1);
    // Dropping the tables makes each read of the next day fail while day one is still on screen.
    // FuelType stays, so the list of grades can still be read.
    for (const char* table : {"FuelSale", "FuelPurchase", "GasStationStoreSale", "GasStationStorePurchase",
                              "TenderInfo", "Expense", "CollectedTax"})
        execute(std::string("DROP TABLE ") + table);
    // No answers are queued: a failed read finds no unmapped grades to warn about.
    showDay(dashboard, kDay2);
    for (int id :
         {dashboard.storeSalesGridId(), dashboard.storePurchasesGridId(), dashboard.tenderInfoGridId(),
          dashboard.expensesGridId(), dashboard.collectedTaxesGridId()})
        EXPECT_EQ(rows(dashboard, id, {L"RowID"}), Rows{}) << id;
    // The grade rows stay, zeroed.
    for (int id : {dashboard.fuelSalesGridId(), dashboard.fuelPurchasesGridId()})
        EXPECT_EQ(rows(dashboard, id, {L"Volume", L"Amount"}), (Rows{{"0.00", "0.00"}, {"0.00", "0.00"}}))
            << id;
}

TEST_F(GasDashboardTest, AddsBookTheDayAndReportAFailedSave) {
    App_Dashboard_Gas dashboard;
    driver.answerNextMessageBox(MessageBoxAnswer::Ok);
    driver.answerNextMessageBox(MessageBoxAnswer::Ok);
    showDay(dashboard, kDay1);

    FuelSaleRecord sale;
    sale.FuelTypeID = L"PX";
    sale.PositionID = L"7";
    sale.Gallons = 2.25;
    sale.Amount = 6.75;
    // Adding always books on the day shown. If the date given here were kept, the sale would not
    // appear in the sums checked below.
    sale.EntryDate = L"19990101";                      // the day shown wins
    driver.answerNextMessageBox(MessageBoxAnswer::Ok); // the reload warns again
    EXPECT_EQ(dashboard.addFuelSale(sale), 1);
    // Row 0 is Premium, as PX is its number: 5.50 + 2.25 = 7.75 gallons and 16.50 + 6.75 = 23.25.
    EXPECT_EQ(rows(dashboard, dashboard.fuelSalesGridId(), {L"Volume", L"Amount"})[0],
              (std::vector<std::string>{"7.75", "23.25"}));

    // Every save fails the same way: the message is the save's, under an empty title.
    for (const char* table : {"FuelSale", "GasStationStoreSale", "TenderInfo", "CollectedTax", "Expense"})
        execute(std::string("CREATE TRIGGER refuse_") + table + " BEFORE INSERT ON " + table +
                " BEGIN SELECT RAISE(ABORT, 'disk says no'); END");
    struct Case {
        const char* name;
        std::function<int()> add;
    };
    GasStationStoreSaleRecord item;
    item.POSCode = L"A9";
    item.Quantity = 1;
    TenderInfoRecord tender;
    tender.TenderName = L"Cash";
    CollectedTaxRecord tax;
    tax.TaxID = L"T9";
    marlString presetDate;
    // An expense is entered on another screen, so this handler plays the failed save: it returns 0
    // and fills in the error. It also keeps the date it was given, which must be the day shown.
    shellSlots().enterNewExpense.set([&](marlComponent*, marlString& date, marlString& error) {
        presetDate = date;
        error = L"disk says no";
        return 0;
    });
    const std::vector<Case> cases{
        {"fuel sale", [&] { return dashboard.addFuelSale(sale); }},
        {"store sale", [&] { return dashboard.addStoreSale(item); }},
        {"tender", [&] { return dashboard.addTenderInfo(tender); }},
        {"tax", [&] { return dashboard.addCollectedTax(tax); }},
        {"expense", [&] { return dashboard.addExpense(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const size_t before = prompts();
        driver.answerNextMessageBox(MessageBoxAnswer::Ok);
        EXPECT_EQ(c.add(), 0);
        // Exactly one box means that a failed add does not reload the day, since a reload of the
        // fuel sales would warn again.
        ASSERT_EQ(prompts(), before + 1);
        const std::string text = narrow(marlString(driver.lastPrompt()->text.c_str()));
        EXPECT_EQ(text.rfind("Error adding entry to the database: ", 0), 0u) << text;
        EXPECT_NE(text.find("disk says no"), std::string::npos) << text;
        EXPECT_EQ(narrow(marlString(driver.lastPrompt()->caption.c_str())), "");
    }
    EXPECT_EQ(narrow(presetDate), kDay1);
    // Nothing changed on screen: the failed entries are not shown.
    EXPECT_EQ(rows(dashboard, dashboard.fuelSalesGridId(), {L"Volume"})[0],
              (std::vector<std::string>{"7.75"}));
    EXPECT_EQ(rows(dashboard, dashboard.storeSalesGridId(), {L"RowID"}), (Rows{{"A1"}}));
}

TEST_F(GasDashboardTest, EditOpensTheRowsListByItsIdAndExpensesNeedTheRight) {
    std::vector<std::string> opened;
    // Only the second handler of the pair, the one that opens the list, is needed here.
    shellSlots().gasFuelSales.set({nullptr, [&](marlComponent&, const marlString& day, const marlString& id) {
                                       opened.push_back("fuel " + narrow(day) + " " + narrow(id));
                                   }});
    shellSlots().expensesHistory.set([&](marlComponent&, const marlString& day, const marlString& id) {
        opened.push_back("expenses " + narrow(day) + " " + narrow(id));
    });
    App_Dashboard_Gas dashboard;
    driver.answerNextMessageBox(MessageBoxAnswer::Ok);
    driver.answerNextMessageBox(MessageBoxAnswer::Ok);
    showDay(dashboard, kDay1);
    int first = -1;
    int last = -1;
    dashboard.dayGrid().getRowRange(dashboard.fuelSalesGridId(), first, last);
    driver.answerNextMessageBox(MessageBoxAnswer::Ok); // the reload warns again
    // The action is accepted in lower case as well. The second fuel row is Regular, so the list
    // opens with g1, and the fuel sales are reloaded once it returns.
    dashboard.rowActionRequested(dashboard.dayGrid().getId(), L"edit", L"F U E L   S A L E S",
                                 dashboard.fuelSalesGridId(), first + 1);
    dashboard.rowActionRequested(dashboard.dayGrid().getId() + 1, L"Edit", L"F U E L   S A L E S",
                                 dashboard.fuelSalesGridId(), first); // another grid's
    // Row numbers run through the whole grid, so the range is asked for again for the expenses
    // table. Its rows are Carl, bob and s1, which puts the supplier at first + 2.
    dashboard.dayGrid().getRowRange(dashboard.expensesGridId(), first, last);
    // Without the right: the box, nothing opened.
    driver.answerNextMessageBox(MessageBoxAnswer::Ok);
    dashboard.rowActionRequested(dashboard.dayGrid().getId(), L"Edit", L"E X P E N S E S",
                                 dashboard.expensesGridId(), first + 2);
    EXPECT_EQ(narrow(marlString(driver.lastPrompt()->caption.c_str())), "Unauthorized");
    // The same action is repeated as a clerk who holds EditPayments. The rights are invalidated
    // after the login so that the next check reads the clerk's own.
    const std::string employee = addEmployee("clerk", "pw");
    addPermissions(employee, {{"EditPayments", "Y"}});
    marlApplication::getInstance().setLoggedInUser(marlString::fromUtf8(employee), L"clerk");
    invalidateUserRights();
    dashboard.rowActionRequested(dashboard.dayGrid().getId(), L"Edit", L"E X P E N S E S",
                                 dashboard.expensesGridId(), first + 2);
    dashboard.rowActionRequested(dashboard.dayGrid().getId(), L"Edit", L"E X P E N S E S",
                                 dashboard.expensesGridId(), first); // a typed payee: no id
    // Two entries in all: the action from another grid's id, the one without the right and the one
    // on a payee without an id opened nothing.
    EXPECT_EQ(opened, (std::vector<std::string>{std::string("fuel ") + kDay1 + " g1",
                                                std::string("expenses ") + kDay1 + " s1"}));
    // The application object is shared by the whole process, so the clerk is logged out before
    // other tests run.
    marlApplication::getInstance().setLoggedInUser(marlString(), marlString());
}

} // namespace
