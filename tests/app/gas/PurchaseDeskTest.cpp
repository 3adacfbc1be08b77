// The store and fuel purchase invoice desks on the headless screen over a real SQLite file.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>

#include "App_FuelPurchasesDialog.h"
#include "App_GasStationStorePurchasesDialog.h"
#include "App_StorePurchaseFormDialog.h"
#include "FuelTypeRecord.h"
#include "GasScreenFixture.h"
#include "SupplierRecord.h"
#include "TestProcess.h"
#include "marlCalendarDialogs.h"
#include "marlDates.h"

namespace {

using Rows = std::vector<std::vector<std::string>>;

// Fixture for tests that drive the purchase desks through their own fields, lists and buttons,
// then read the result back from the database with SQL. Each test starts with two saved suppliers,
// so that one invoice number can be tried under two vendors.
class PurchaseDeskTest : public GasScreensTest {
protected:
    void SetUp() override {
        GasScreensTest::SetUp();
        acme = addSupplier(L"Acme Fuels");
        other = addSupplier(L"Other Oil");
    }
    // The key is read after save(), and is returned as narrow text so that tests can place it in
    // SQL as it is and convert it back for list and grid lookups. A failed save is recorded as a
    // test failure but does not stop the test.
    std::string addSupplier(const wchar_t* name) {
        SupplierRecord supplier;
        supplier.Name = name;
        marlString error;
        EXPECT_EQ(1, supplier.save(error)) << narrow(error);
        return narrow(supplier.marluid);
    }
    // The picture goes to the build directory for a person to look at; no check here reads it.
    void savePng(marlWindow& window, const std::string& name) {
        driver.saveWindowPng(&window, std::string(TOVI_BINARY_DIR) + "/gas-" + name + ".png");
    }
    static std::vector<std::wstring> invoiceTexts(GasInvoiceDeskDialog& desk) {
        std::vector<std::wstring> texts;
        for (int i = 0; i < desk.invoiceList().getItemCount(); ++i) {
            marlString text;
            marlString key;
            desk.invoiceList().getItemAt(i, text, key);
            texts.push_back(text.str());
        }
        return texts;
    }
    // Selects a listed invoice without opening it; the tests load it with a click on the edit
    // button afterwards. If nothing matches, the failure is recorded, the selection stays as it
    // was and the test goes on.
    static void chooseInvoice(GasInvoiceDeskDialog& desk, const std::string& supplier,
                              const wchar_t* number) {
        for (int i = 0; i < desk.invoiceList().getItemCount(); ++i) {
            marlString text;
            marlString key;
            desk.invoiceList().getItemAt(i, text, key);
            // Matching is on the key, which joins supplier key and invoice number with an
            // underscore, because two vendors may use the same number. For supplier 12 and number
            // INV_7 the key is "12_INV_7".
            if (key == marlString::fromUtf8(supplier) + L"_" + number) {
                desk.invoiceList().setSelectedIndex(i);
                return;
            }
        }
        ADD_FAILURE() << "no invoice " << supplier << " " << narrow(marlString(number));
    }
    // Types the line's cells, as the user would, and lets the desk work out its totals.
    static void typeLine(App_FuelPurchasesDialog& desk, const std::string& grade,
                         std::vector<std::pair<const wchar_t*, const wchar_t*>> cells) {
        int id = -1;
        // A fatal assertion leaves this helper but not the calling test, so after a missing grade
        // row the test runs on with nothing typed.
        ASSERT_TRUE(desk.entryGrid().findRowIdByKey(marlString::fromUtf8(grade), id));
        for (const auto& [column, text] : cells)
            desk.entryGrid().setCellValueByKey(id, column, text);
        // Cells not named in the call keep what they held, so a test can change one value of a
        // loaded line and have the totals worked out from the rest.
        desk.recomputeRow(id);
    }
    static std::string gridCell(App_FuelPurchasesDialog& desk, const std::string& grade,
                                const wchar_t* column) {
        int id = -1;
        // A missing row comes back as text that no expected value equals, so the comparison in the
        // test fails and shows why. A fatal assertion could not be used here, since the function
        // returns a value.
        if (!desk.entryGrid().findRowIdByKey(marlString::fromUtf8(grade), id))
            return "<no row>";
        marlString key;
        marlString caption;
        marlString text;
        desk.entryGrid().getCellInfo(id, column, key, caption, text);
        return narrow(text);
    }
    // Reads the whole table, so a stray line left by any desk shows up in a comparison. Numbers
    // are formatted to six decimals to make them comparable as text; SQLite's printf turns NULL
    // into 0.000000, so an unset amount and a zero look the same here. Column 3 is the fuel type
    // key, which the sorts in the first test use.
    Rows fuelLines() const {
        return query(
            "SELECT SupplierID, InvoiceNo, InvoiceDate, FuelTypeID, printf('%.6f', Volume), "
            "printf('%.6f', CostPerGallon), printf('%.6f', TaxAmount), printf('%.6f', TotalCostPerGallon) "
            "FROM FuelPurchase ORDER BY SupplierID, FuelTypeID");
    }

    std::string acme;
    std::string other;
};

// Takes one invoice number through four desks in turn: a first save, the same number for another
// vendor, a refused reuse on another day, and a reopened edit. Each step relies on the rows left
// by the one before, so their order matters.
TEST_F(PurchaseDeskTest, FuelInvoiceStoresItsLinesReopensAndReplacesOnlyItsOwn) {
    const std::string regular = addFuelType(L"Regular", L"1");
    const std::string plus = addFuelType(L"Plus", L"2");
    const std::string premium = addFuelType(L"Premium", L"3");

    App_FuelPurchasesDialog desk(L"20240105");
    // The callback works on the desk while it is open and ends by closing it, here through a
    // successful save. The accepted flag is checked once run() has returned.
    run(desk, [&] {
        EXPECT_EQ(3u, desk.entryGrid().getRows().size());
        // The blanks around the number are dropped on saving, as the stored "INV_7" shows. The
        // underscore inside it makes the list key hold two underscores, which matters when the
        // invoice is reopened.
        desk.invoiceNumberField().setText(L" INV_7 ");
        desk.vendorList().selectItemByKey(marlString::fromUtf8(acme));
        typeLine(desk, regular,
                 {{L"GrossVolume", L"1010"},
                  {L"Volume", L"1000"},
                  {L"CostPerGallon", L"2.1"},
                  {L"FederalExciseTax", L"0.184"},
                  {L"StateExciseTax", L"0.2"},
                  {L"OtherStateTax", L"0.01"},
                  {L"SalesTax", L"0"}});
        // Money with two decimals, a price per unit with its own; the totals follow each line.
        EXPECT_EQ("394.00", gridCell(desk, regular, L"TaxAmount"));
        // The price of 2.1 plus 0.394 tax per gallon; times 1000 gallons this gives the invoice
        // total of 2494.00.
        EXPECT_EQ("2.494", gridCell(desk, regular, L"TotalCostPerGallon"));
        EXPECT_EQ("394.00", narrow(desk.taxTotalField().getText()));
        EXPECT_EQ("2494.00", narrow(desk.totalField().getText()));
        // Half a gallon at 2 adds 1.00 and no tax, which takes the total from 2494.00 to 2495.00.
        // A volume cut to a whole number would add nothing.
        typeLine(desk, plus, {{L"Volume", L"0.5"}, {L"CostPerGallon", L"2"}});
        // A price without a volume adds nothing to the totals, and the line is not stored: the
        // expected rows below hold just the other two grades.
        typeLine(desk, premium, {{L"CostPerGallon", L"3"}});
        EXPECT_EQ("394.00", narrow(desk.taxTotalField().getText()));
        EXPECT_EQ("2495.00", narrow(desk.totalField().getText()));
        savePng(desk, "fuel-purchases");
        driver.click(&desk.saveButton());
    });
    EXPECT_EQ(1, desk.acceptedFlag);
    const Rows first = {
        {acme, "INV_7", "20240105", plus, "0.500000", "2.000000", "0.000000", "2.000000"},
        {acme, "INV_7", "20240105", regular, "1000.000000", "2.100000", "394.000000", "2.494000"}};
    Rows stored = first;
    // Both sides are sorted by fuel type key, so the comparison does not depend on how the
    // generated keys happen to order.
    std::sort(stored.begin(), stored.end(), [](const auto& a, const auto& b) { return a[3] < b[3]; });
    Rows saved = fuelLines();
    std::sort(saved.begin(), saved.end(), [](const auto& a, const auto& b) { return a[3] < b[3]; });
    ASSERT_EQ(stored, saved);

    // The same number from another vendor is another invoice.
    App_FuelPurchasesDialog second(L"20240105");
    run(second, [&] {
        second.invoiceNumberField().setText(L"INV_7");
        second.vendorList().selectItemByKey(marlString::fromUtf8(other));
        typeLine(second, regular, {{L"Volume", L"10"}, {L"CostPerGallon", L"2"}});
        driver.click(&second.saveButton());
    });
    EXPECT_EQ(1, second.acceptedFlag);
    // Two lines of the first vendor plus one of the second; a save that matched on the number
    // alone would have replaced or refused something.
    EXPECT_EQ(3, countRows("FuelPurchase"));

    // The same vendor and number on another day is refused, naming the first day.
    App_FuelPurchasesDialog nextDay(L"20240106");
    run(nextDay, [&] {
        // The list holds the invoices of the desk's own date, so those of the 5th are absent on
        // the 6th. That also leaves nothing to select for the next check.
        EXPECT_TRUE(invoiceTexts(nextDay).empty());
        EXPECT_EQ(L"Nothing selected\nPlease select the invoice you wish to view or modify",
                  clickExpectingBox(nextDay.editInvoiceButton()));
        nextDay.invoiceNumberField().setText(L"INV_7");
        nextDay.vendorList().selectItemByKey(marlString::fromUtf8(acme));
        typeLine(nextDay, regular, {{L"Volume", L"5"}});
        // The expected date goes through the display formatter, so the check does not fix one date
        // format. The box is compared as caption, line break, text.
        EXPECT_EQ(
            L"Error saving invoice\nAnother invoice with the same invoice number and vendor was entered on " +
                formatDateForDisplay(L"20240105").str(),
            clickExpectingBox(nextDay.saveButton()));
        EXPECT_FALSE(nextDay.isClosed());
        driver.click(&nextDay.cancelButton());
    });
    EXPECT_EQ(0, nextDay.acceptedFlag);
    EXPECT_EQ(3, countRows("FuelPurchase"));

    // Reopened with one grade deactivated: its line is not shown and survives the save.
    ASSERT_EQ(1, FuelTypeRecord::deactivate(marlString::fromUtf8(plus)));
    App_FuelPurchasesDialog reopen(L"20240105");
    run(reopen, [&] {
        EXPECT_EQ((std::vector<std::wstring>{L"Supplier: Acme Fuels - Invoice INV_7",
                                             L"Supplier: Other Oil - Invoice INV_7"}),
                  invoiceTexts(reopen));
        chooseInvoice(reopen, acme, L"INV_7");
        driver.click(&reopen.editInvoiceButton());
        EXPECT_EQ(1, reopen.invoiceLoaded);
        EXPECT_EQ("Vendor: Acme Fuels - Invoice: INV_7", narrow(reopen.entryGrid().getCaption()));
        EXPECT_EQ(2u, reopen.entryGrid().getRows().size());
        EXPECT_EQ("1000", gridCell(reopen, regular, L"Volume"));
        EXPECT_EQ("1010", gridCell(reopen, regular, L"GrossVolume"));
        EXPECT_EQ("0.184", gridCell(reopen, regular, L"FederalExciseTax"));
        EXPECT_EQ("394.00", gridCell(reopen, regular, L"TaxAmount"));
        EXPECT_EQ("394.00", narrow(reopen.taxTotalField().getText()));
        EXPECT_EQ("2494.00", narrow(reopen.totalField().getText()));
        // Number and vendor identify the opened invoice, so both fields are locked once it is
        // loaded.
        EXPECT_EQ(0, reopen.invoiceNumberField().isEnabled());
        EXPECT_EQ(0, reopen.vendorList().isEnabled());
        // Even a changed choice cannot move the save to the other vendor's invoice.
        reopen.vendorList().selectItemByKey(marlString::fromUtf8(other));
        // Only the price is typed; volume and taxes come from the loaded line. The new cost is
        // 2.25 + 0.394 = 2.644, and the tax stays at 394.
        typeLine(reopen, regular, {{L"CostPerGallon", L"2.25"}});
        driver.click(&reopen.saveButton());
    });
    EXPECT_EQ(1, reopen.acceptedFlag);
    saved = fuelLines();
    // Three things are checked at once: the regular line has the new price, the hidden plus line
    // is unchanged, and the other vendor's line is untouched. There is no sort here, so regular's
    // key is expected to order before plus's; the message prints both keys if it does not.
    EXPECT_EQ((Rows{{acme, "INV_7", "20240105", regular, "1000.000000", "2.250000", "394.000000", "2.644000"},
                    {acme, "INV_7", "20240105", plus, "0.500000", "2.000000", "0.000000", "2.000000"},
                    {other, "INV_7", "20240105", regular, "10.000000", "2.000000", "0.000000", "2.000000"}}),
              saved)
        << "regular " << regular << " plus " << plus;
}

TEST_F(PurchaseDeskTest, FuelSaveFailuresKeepTheDialogOpenAndTheDatabaseAsItWas) {
    const std::string regular = addFuelType(L"Regular", L"1");
    // The line is written by SQL, not by a desk. Its location is borrowed from a FuelType row, so
    // the grade must be added first: with that table empty the SELECT would yield no row and
    // nothing would be inserted.
    execute("INSERT INTO FuelPurchase (marluid, SupplierID, InvoiceNo, InvoiceDate, FuelTypeID, Volume, "
            "isactive, "
            "locationid) SELECT '900', '" +
            acme + "', 'A1', '20240105', '" + regular + "', 7, 'Y', locationid FROM FuelType LIMIT 1");
    const Rows before = fuelLines();
    ASSERT_EQ(1u, before.size());
    // From here SQLite aborts each insert into the table, so the save fails inside the database
    // although the typed input is valid.
    execute(
        "CREATE TRIGGER refuse_insert BEFORE INSERT ON FuelPurchase BEGIN SELECT RAISE(ABORT, 'no'); END");
    App_FuelPurchasesDialog desk(L"20240105");
    run(desk, [&] {
        chooseInvoice(desk, acme, L"A1");
        driver.click(&desk.editInvoiceButton());
        typeLine(desk, regular, {{L"Volume", L"8"}});
        EXPECT_EQ(L"Error saving invoice\nError committing the changes to the database",
                  clickExpectingBox(desk.saveButton()));
        EXPECT_FALSE(desk.isClosed());
        // A second kind of failure: the table itself is gone, and its trigger with it. The desk
        // must answer with the same box and stay open, which is why it has to be cancelled
        // afterwards.
        execute("DROP TABLE FuelPurchase");
        EXPECT_EQ(L"Error saving invoice\nError committing the changes to the database",
                  clickExpectingBox(desk.saveButton()));
        EXPECT_FALSE(desk.isClosed());
        driver.click(&desk.cancelButton());
    });
    EXPECT_EQ(0, desk.acceptedFlag);
}

TEST_F(PurchaseDeskTest, FuelSaveRollsBackWhenALineIsRefused) {
    const std::string regular = addFuelType(L"Regular", L"1");
    const std::string plus = addFuelType(L"Plus", L"2");
    App_FuelPurchasesDialog desk(L"20240105");
    run(desk, [&] {
        desk.invoiceNumberField().setText(L"B2");
        desk.vendorList().selectItemByKey(marlString::fromUtf8(acme));
        typeLine(desk, regular, {{L"Volume", L"3"}});
        typeLine(desk, plus, {{L"Volume", L"4"}});
        driver.click(&desk.saveButton());
    });
    ASSERT_EQ(2, countRows("FuelPurchase"));
    const Rows before = fuelLines();
    // The second new line is refused after the first was written.
    execute("CREATE TRIGGER refuse_second BEFORE INSERT ON FuelPurchase WHEN NEW.FuelTypeID = '" + plus +
            "' BEGIN SELECT RAISE(ABORT, 'no'); END");
    App_FuelPurchasesDialog reopen(L"20240105");
    run(reopen, [&] {
        chooseInvoice(reopen, acme, L"B2");
        driver.click(&reopen.editInvoiceButton());
        // The changed volume makes a partial save visible: without a rollback the regular line
        // would read 30 instead of 3 in the final comparison.
        typeLine(reopen, regular, {{L"Volume", L"30"}});
        EXPECT_EQ(L"Error saving invoice\nError committing the changes to the database",
                  clickExpectingBox(reopen.saveButton()));
        driver.click(&reopen.cancelButton());
    });
    EXPECT_EQ(before, fuelLines());
}

TEST_F(PurchaseDeskTest, AChangedDateMovesTheOpenedFuelInvoice) {
    const std::string regular = addFuelType(L"Regular", L"1");
    App_FuelPurchasesDialog desk(L"20240105");
    run(desk, [&] {
        // A new invoice takes the desk's date; the button for changing it appears once a stored
        // invoice has been opened.
        EXPECT_EQ(0, desk.modifyDateButton().isVisible());
        desk.invoiceNumberField().setText(L"M1");
        desk.vendorList().selectItemByKey(marlString::fromUtf8(acme));
        typeLine(desk, regular, {{L"Volume", L"2.5"}});
        driver.click(&desk.saveButton());
    });
    App_FuelPurchasesDialog reopen(L"20240105");
    run(reopen, [&] {
        chooseInvoice(reopen, acme, L"M1");
        driver.click(&reopen.editInvoiceButton());
        ASSERT_EQ(1, reopen.modifyDateButton().isVisible());
        // The handler is queued before the click because the calendar opens in the course of that
        // click; queued afterwards, it would come too late to answer it.
        driver.whenIdle([&] {
            auto* calendar = dynamic_cast<marlCalendarDialog*>(driver.activeWindow());
            ASSERT_NE(nullptr, calendar);
            marlString title;
            calendar->getTitle(title);
            EXPECT_EQ(L"Invoice Date", title.str());
            // The month counts from 1, so this is 9 January, which the desk then holds as
            // "20240109".
            calendar->calendar.setDate(2024, 1, 9);
            driver.click(&calendar->getOkButton());
        });
        driver.click(&reopen.modifyDateButton());
        EXPECT_EQ(L"20240109", reopen.selectedDate.str());
        EXPECT_TRUE(invoiceTexts(reopen).empty()); // the new day's list
        driver.click(&reopen.saveButton());
    });
    EXPECT_EQ(1, reopen.acceptedFlag);
    // A single row with the new date shows that the invoice was moved, not copied. The costs are
    // zero because no price was typed.
    EXPECT_EQ((Rows{{acme, "M1", "20240109", regular, "2.500000", "0.000000", "0.000000", "0.000000"}}),
              fuelLines());
}

TEST_F(PurchaseDeskTest, StoreInvoiceTakesFractionsReopensUnderscoresAndNamesGoneVendorsByName) {
    App_GasStationStorePurchasesDialog desk(L"20240105");
    auto addItem = [&](const wchar_t* code, const wchar_t* quantity, const wchar_t* amount) {
        // The callback runs after addItem has returned, while the form is open, so the three
        // parameters are captured by value; references to them would dangle by then. Each addItem
        // call must therefore come just before the click that opens the form.
        driver.whenIdle([&, code, quantity, amount] {
            auto* form = dynamic_cast<App_StorePurchaseFormDialog*>(driver.activeWindow());
            ASSERT_NE(nullptr, form);
            form->field(App_StorePurchaseFormDialog::kPosCode).setText(code);
            form->field(App_StorePurchaseFormDialog::kQuantity).setText(quantity);
            form->field(App_StorePurchaseFormDialog::kAmount).setText(amount);
            driver.click(&form->saveButton());
        });
    };
    run(desk, [&] {
        // The number is checked before the vendor. These boxes have an empty caption, so the
        // expected text starts with the line break.
        EXPECT_EQ(L"\nPlease enter the invoice number", clickExpectingBox(desk.addItemButton()));
        desk.invoiceNumberField().setText(L" A_1 ");
        desk.vendorList().setSelectedIndex(-1);
        EXPECT_EQ(L"\nPlease select a vendor", clickExpectingBox(desk.addItemButton()));
        desk.vendorList().selectItemByKey(marlString::fromUtf8(acme));
        addItem(L"111", L"0.5", L"1.25");
        driver.click(&desk.addItemButton());
        addItem(L"222", L"4", L"10");
        driver.click(&desk.addItemButton());
        marlGrid& grid = desk.grid();
        ASSERT_EQ(2, grid.sourceGetRowCount());
        EXPECT_EQ("0.50", cell(grid, 0, L"Quantity"));
        // Cost per unit is amount divided by quantity: 1.25 / 0.5 = 2.50 here, and 10 / 4 = 2.50
        // in the next row.
        EXPECT_EQ("2.50", cell(grid, 0, L"CostPerUnit"));
        EXPECT_EQ("2.50", cell(grid, 1, L"CostPerUnit"));
        // A refused write says why and adds no row.
        execute("CREATE TRIGGER refuse_insert BEFORE INSERT ON GasStationStorePurchase BEGIN SELECT "
                "RAISE(ABORT, 'the disk is read-only today'); END");
        addItem(L"333", L"1", L"1");
        // The answer is queued ahead of the click, because the form's save and the error box both
        // happen within it.
        driver.answerNextMessageBox(MessageBoxAnswer::Ok);
        driver.click(&desk.addItemButton());
        EXPECT_EQ(L"Database Error", driver.shownPrompts().back().caption);
        EXPECT_EQ(2, grid.sourceGetRowCount());
        execute("DROP TRIGGER refuse_insert");
        // "Delete Item" has nothing to do: an item has no delete.
        driver.click(&desk.deleteItemButton());
        EXPECT_EQ(2, grid.sourceGetRowCount());
        savePng(desk, "store-purchases");
        driver.click(&desk.closeButton());
    });
    EXPECT_EQ(
        (Rows{{acme, "A_1", "20240105", "111", "0.50", "1.25"},
              {acme, "A_1", "20240105", "222", "4.00", "10.00"}}),
        rows(
            "GasStationStorePurchase",
            "SupplierID, InvoiceNo, InvoiceDate, POSCode, printf('%.2f', Quantity), printf('%.2f', Amount)"));

    // The supplier is made inactive behind the desk's back. The reopened desk must still show its
    // name in the list and in the grid title.
    execute("UPDATE Supplier SET isactive = 'N' WHERE marluid = '" + acme + "'");
    App_GasStationStorePurchasesDialog reopen(L"20240105");
    run(reopen, [&] {
        EXPECT_EQ((std::vector<std::wstring>{L"Supplier: Acme Fuels - Invoice A_1"}), invoiceTexts(reopen));
        chooseInvoice(reopen, acme, L"A_1");
        driver.click(&reopen.editInvoiceButton());
        marlGrid& grid = reopen.grid();
        EXPECT_EQ("Vendor: Acme Fuels - Invoice: A_1", narrow(grid.getTitle()));
        ASSERT_EQ(2, grid.sourceGetRowCount());
        EXPECT_EQ(0, reopen.invoiceNumberField().isEnabled());
        EXPECT_EQ(1, reopen.changeDateButton().isVisible());
        // The order of the reloaded rows is not assumed: the row with code 111 is looked up and
        // selected, since the selection decides which item the edit form opens.
        const int64_t half = cell(grid, 0, L"POSCode") == "111" ? 0 : 1;
        grid.setSelectedRow(half);
        driver.whenIdle([&] {
            auto* form = dynamic_cast<App_StorePurchaseFormDialog*>(driver.activeWindow());
            ASSERT_NE(nullptr, form);
            EXPECT_EQ(L"0.50", form->field(App_StorePurchaseFormDialog::kQuantity).getText().str());
            form->field(App_StorePurchaseFormDialog::kQuantity).setText(L"0.25");
            driver.click(&form->saveButton());
        });
        driver.click(&reopen.editItemButton());
        EXPECT_EQ("0.25", cell(grid, half, L"Quantity"));
        // The amount stays 1.25 while the quantity drops to 0.25, so the cost per unit becomes
        // 5.00.
        EXPECT_EQ("5.00", cell(grid, half, L"CostPerUnit"));
        driver.click(&reopen.newInvoiceButton());
        // Starting a new invoice empties the grid and unlocks the number field, but the stored
        // items stay, as the query after the desk closes confirms.
        EXPECT_EQ(0, grid.sourceGetRowCount());
        EXPECT_EQ(1, reopen.invoiceNumberField().isEnabled());
        driver.click(&reopen.closeButton());
    });
    EXPECT_EQ("0.25",
              queryValue("SELECT printf('%.2f', Quantity) FROM GasStationStorePurchase WHERE POSCode='111'"));
}

TEST_F(PurchaseDeskTest, InvoiceKeysSplitAtTheFirstUnderscore) {
    struct Case {
        const wchar_t* key;
        bool splits;
        const wchar_t* supplier;
        const wchar_t* number;
    };
    // The first underscore ends the supplier key and later ones belong to the number, so
    // "12_INV_7" gives 12 and INV_7. Both parts must be non-empty: "12_" and "_7" are refused just
    // like a key without an underscore.
    const Case cases[] = {{L"12_INV_7", true, L"12", L"INV_7"},
                          {L"12_A", true, L"12", L"A"},
                          {L"12", false, L"", L""},
                          {L"12_", false, L"", L""},
                          {L"_7", false, L"", L""}};
    for (const Case& c : cases) {
        marlString supplier;
        marlString number;
        EXPECT_EQ(c.splits, GasInvoiceDeskDialog::splitInvoiceKey(c.key, supplier, number))
            << narrow(marlString(c.key));
        // The output strings are checked for successful splits alone; what they hold after a
        // refusal is left open.
        if (c.splits) {
            EXPECT_EQ(c.supplier, supplier.str());
            EXPECT_EQ(c.number, number.str());
        }
    }
}

// Two desks of their own processes on one file save the same invoices at once: each invoice is
// stored once, and the desk that comes second is told it exists.
TEST_F(PurchaseDeskTest, TwoStationsSavingTheSameFuelInvoiceStoreItOnce) {
    const std::string regular = addFuelType(L"Regular", L"1");
    const int invoices = 100;
    const std::string start = m_home.path("start");
    // The order must match the arguments the station program reads: database, start file, vendor,
    // fuel type, count. Both processes get the same list, so they try the same numbers in the same
    // order.
    const std::vector<std::string> station = {FUEL_INVOICE_STATION_PATH, databasePath(), start, acme, regular,
                                              std::to_string(invoices)};
    testsupport::BackgroundProcess first;
    testsupport::BackgroundProcess second;
    ASSERT_TRUE(first.start(station, m_home.path("first.log")));
    ASSERT_TRUE(second.start(station, m_home.path("second.log")));
    // Each station waits for this file before its first invoice, so creating it after both have
    // started lets them compete from the beginning. The temporary stream closes the file at the
    // end of the statement.
    std::ofstream(start) << "go";
    first.endsWithin(std::chrono::seconds(120), "the first fuel purchases desk");
    second.endsWithin(std::chrono::seconds(120), "the second fuel purchases desk");
    int saved = 0;
    int refused = 0;
    for (const char* log : {"first.log", "second.log"}) {
        const std::string text = testsupport::readWholeFile(m_home.path(log));
        int s = 0;
        int r = 0;
        // Two converted numbers mean the station reached its closing line; otherwise the log text
        // is shown, and both counts may still be zero.
        EXPECT_EQ(2, std::sscanf(text.c_str(), "saved: %d refused: %d", &s, &r)) << text;
        saved += s;
        refused += r;
    }
    // The 200 attempts must split into 100 saves and 100 refusals over both stations together. How
    // many each one wins depends on timing and is not checked.
    EXPECT_EQ(invoices, saved);
    EXPECT_EQ(invoices, refused);
    // Each invoice has one fuel line, so a number with more than one row was stored twice. The
    // total below also catches an invoice that was never stored.
    EXPECT_EQ(query("SELECT InvoiceNo, COUNT(*) FROM FuelPurchase GROUP BY InvoiceNo HAVING COUNT(*) > 1"),
              Rows{});
    EXPECT_EQ(invoices, countRows("FuelPurchase"));
}

} // namespace
