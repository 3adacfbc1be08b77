// The gas-station screens on the headless screen: the daily lists and forms, the polling settings
// and the transaction monitor, over a real SQLite file.
#include <gtest/gtest.h>

#include <functional>

#include "App_CollectedTaxesDialog.h"
#include "App_CollectedTaxesFormDialog.h"
#include "App_FuelSalesDialog.h"
#include "App_FuelSalesFormDialog.h"
#include "App_StoreSalesDialog.h"
#include "App_StoreSalesFormDialog.h"
#include "App_TenderInfoDialog.h"
#include "App_TenderInfoFormDialog.h"
#include "CollectedTaxRecord.h"
#include "EmployeePermissionsRecord.h"
#include "FuelSaleRecord.h"
#include "GasScreenFixture.h"
#include "GasStationPollingMonitorDialog.h"
#include "GasStationSettingsDialog.h"
#include "GasStationStoreSaleRecord.h"
#include "GasTestFixture.h"
#include "HeadlessWindowing.h"
#include "ProductRecord.h"
#include "TenderInfoRecord.h"
#include "UserRights.h"
#include "WindowTestDriver.h"
#include "marlApplication.h"
#include "marlDates.h"
#include "marlFrame.h"
#include "marlWindowLayer.h"

namespace {

using platform::MessageBoxAnswer;

// Works the daily tax, tender, fuel and store sale screens, the polling settings and the monitor,
// and checks both what the screens show and what the database holds afterwards. Form tests open a
// fresh dialog per case; list tests seed a record through its save(), queue the child form's steps
// with whenIdle and then click Edit. Monitor tests put files into a feed folder and call
// timerFired themselves, so a pass runs exactly when the test wants it. Steps within a test build
// on one another, since rows, triggers and files carry over.
TEST_F(GasScreensTest, CollectedTaxFormChecksItsAmounts) {
    struct Case {
        const wchar_t* taxable;
        const wchar_t* collected;
        const wchar_t* box; // nullptr: accepted
    };
    // The accepted case shows that the two decimals on display do not limit the input: 10.255
    // keeps its third decimal, and .72 is read without a leading zero.
    const Case cases[] = {
        {L"0", L"1", L"Missing entry\nTaxable Amount must be greater than zero"},
        {L"abc", L"1", L"\nTaxable Amount must be a number"},
        {L"10.25", L"-1", L"Missing entry\nCollected Tax Amount must be greater than zero"},
        {L"10.255", L".72", nullptr},
    };
    for (const Case& c : cases) {
        App_CollectedTaxesFormDialog form;
        // Set before the dialog opens, as the form shows the id its caller gave it.
        form.TaxID = L"101";
        run(form, [&] {
            EXPECT_EQ(L"101", form.taxIdField().getText().str());
            EXPECT_EQ(L"0.00", form.taxableAmountField().getText().str());
            form.taxableAmountField().setText(c.taxable);
            form.collectedTaxAmountField().setText(c.collected);
            if (c.box != nullptr) {
                EXPECT_EQ(c.box, clickExpectingBox(form.saveButton()));
                EXPECT_FALSE(form.isClosed());
                driver.click(&form.cancelButton());
            } else {
                driver.click(&form.saveButton());
            }
        });
        EXPECT_EQ(c.box == nullptr ? 1 : 0, form.acceptedFlag);
        if (c.box == nullptr) {
            EXPECT_DOUBLE_EQ(10.255, form.TaxableAmount);
            EXPECT_DOUBLE_EQ(0.72, form.CollectedTaxAmount);
        }
    }
}

// Takes one entry through an edit, a refused edit and a refused deletion, then deletes for real
// once the trigger is gone.
TEST_F(GasScreensTest, CollectedTaxListEditsDeletesAndSaysWhyAWriteFailed) {
    storedTax(L"101", 10.25);
    storedTax(L"102", 3.0);
    const CollectedTaxRecord other = storedTax(L"101", 5.0);
    // Moves the third entry to the next day. Of three stored rows, one is on another day and one
    // has another tax id, so the list must filter by both to show a single row.
    execute("UPDATE CollectedTax SET EntryDate='20240106' WHERE marluid='" + narrow(other.marluid) + "'");

    App_CollectedTaxesDialog list(L"20240105", L"101");
    run(list, [&] {
        marlGrid& grid = list.grid();
        ASSERT_EQ(1, grid.sourceGetRowCount()); // the day's entries of that tax id
        grid.setSelectedRow(0);
        driver.whenIdle([&] {
            auto* form = dynamic_cast<App_CollectedTaxesFormDialog*>(driver.activeWindow());
            ASSERT_NE(nullptr, form);
            EXPECT_EQ(L"10.25", form->taxableAmountField().getText().str());
            form->taxableAmountField().setText(L"12.5");
            driver.click(&form->saveButton());
        });
        driver.click(&list.editButton());
        // The typed 12.5 comes back with two decimals, and without the list being opened again.
        EXPECT_EQ("12.50", cell(grid, 0, L"TaxableAmount"));

        // A refused write shows the database's reason; the grid and the row keep their values.
        refuseWrites("CollectedTax");
        driver.whenIdle([&] {
            auto* form = dynamic_cast<App_CollectedTaxesFormDialog*>(driver.activeWindow());
            ASSERT_NE(nullptr, form);
            form->taxableAmountField().setText(L"99");
            // The answer has to be waiting before Save is clicked, since the write and its error
            // box follow from that click.
            driver.answerNextMessageBox(MessageBoxAnswer::Ok);
            driver.click(&form->saveButton());
        });
        driver.click(&list.editButton());
        // Stops here when no box was shown, because back() on an empty list is undefined.
        ASSERT_FALSE(driver.shownPrompts().empty());
        EXPECT_EQ(L"Database Error", driver.shownPrompts().back().caption);
        EXPECT_NE(std::wstring::npos, driver.shownPrompts().back().text.find(L"read-only today"));
        EXPECT_EQ("12.50", cell(grid, 0, L"TaxableAmount"));
        // Yes is for the confirmation and Ok for the error box that follows it, in the order in
        // which they open.
        driver.answerNextMessageBox(MessageBoxAnswer::Yes);
        driver.answerNextMessageBox(MessageBoxAnswer::Ok);
        driver.click(&list.deleteButton());
        EXPECT_EQ(L"Database Error", driver.shownPrompts().back().caption);
        EXPECT_EQ(1, grid.sourceGetRowCount());
        driver.click(&list.closeButton());
    });
    // Asks the table itself, as a grid could show a value that was not stored. The first edit left
    // 12.50 and the refused 99 left no trace.
    EXPECT_EQ("12.50",
              queryValue("SELECT printf('%.2f', TaxableAmount) FROM CollectedTax WHERE TaxID='101' AND "
                         "EntryDate='20240105'"));
    EXPECT_EQ(3, countRows("CollectedTax"));

    // No entry lies on this day, so nothing can be selected and both buttons must answer with a
    // box.
    App_CollectedTaxesDialog empty(L"20240107", L"");
    run(empty, [&] {
        EXPECT_EQ(0, empty.grid().sourceGetRowCount());
        EXPECT_EQ(L"\nPlease select the item you want to edit", clickExpectingBox(empty.editButton()));
        EXPECT_EQ(L"\nPlease select the item you want to delete", clickExpectingBox(empty.deleteButton()));
        driver.click(&empty.closeButton());
    });

    // These entries are removed with a real DELETE, so this is the trigger that has to go; the one
    // against UPDATE may stay.
    execute("DROP TRIGGER refuse_delete");
    // Two of the three rows lie on this day, 101 and 102, the third having been moved to the 6th.
    App_CollectedTaxesDialog all(L"20240105", L"");
    run(all, [&] {
        EXPECT_EQ(2, all.grid().sourceGetRowCount());
        all.grid().setSelectedRow(0);
        // No must leave both rows in place. The selection survives as well, since the next
        // deletion works without a new one.
        clickExpectingBox(all.deleteButton(), MessageBoxAnswer::No);
        EXPECT_EQ(2, all.grid().sourceGetRowCount());
        EXPECT_EQ(L"Confirm Deletion\nAre you sure you want to delete the selected item?",
                  clickExpectingBox(all.deleteButton(), MessageBoxAnswer::Yes));
        EXPECT_EQ(1, all.grid().sourceGetRowCount());
        driver.click(&all.closeButton());
    });
    EXPECT_EQ(2, countRows("CollectedTax")); // deleted for good
}

// The field shows a mask, so saving it untouched must not overwrite the number with the mask. The
// first case leaves ****1111 alone and expects the full number back; the second types a new number
// and expects that one.
TEST_F(GasScreensTest, TenderFormShowsTheLastFourAndKeepsTheStoredNumber) {
    struct Case {
        const wchar_t* typed; // nullptr: the field left as shown
        const wchar_t* stored;
    };
    const Case cases[] = {{nullptr, L"4111111111111111"}, {L"5500000000000004", L"5500000000000004"}};
    for (const Case& c : cases) {
        App_TenderInfoFormDialog form;
        form.TenderName = L"visa";
        form.Amount = 12.0;
        form.AccountNumber = L"4111111111111111";
        run(form, [&] {
            EXPECT_EQ(L"****1111", form.field(App_TenderInfoFormDialog::kAccountNumber).getText().str());
            if (c.typed != nullptr)
                form.field(App_TenderInfoFormDialog::kAccountNumber).setText(c.typed);
            driver.click(&form.saveButton());
        });
        EXPECT_EQ(1, form.acceptedFlag);
        EXPECT_EQ(c.stored, form.AccountNumber.str());
    }
    // The second pair gives a name but leaves the amount unset, so the name check passes and the
    // amount check answers.
    const std::pair<const wchar_t*, const wchar_t*> refusals[] = {
        {L"", L"Missing entry\nTender Name cannot be blank"},
        {L"cash", L"Missing entry\nAmount must be greater than zero"}};
    for (const auto& [name, box] : refusals) {
        App_TenderInfoFormDialog form;
        run(form, [&] {
            form.field(App_TenderInfoFormDialog::kTenderName).setText(name);
            EXPECT_EQ(box, clickExpectingBox(form.saveButton()));
            driver.click(&form.cancelButton());
        });
        EXPECT_EQ(0, form.acceptedFlag);
    }
}

// The record is saved without card details; they are typed on the form, so the check covers the
// path from the screen to the table.
TEST_F(GasScreensTest, TenderListStoresTheCardDetailsEncrypted) {
    TenderInfoRecord tender;
    tender.EntryDate = L"20240105";
    tender.EventDate = L"20240105";
    tender.TenderName = L"visa";
    tender.Amount = 20.0;
    marlString error;
    int existed = 0;
    ASSERT_EQ(1, tender.save(error, existed));
    App_TenderInfoDialog list(L"20240105", L"visa");
    run(list, [&] {
        ASSERT_EQ(1, list.grid().sourceGetRowCount());
        list.grid().setSelectedRow(0);
        driver.whenIdle([&] {
            auto* form = dynamic_cast<App_TenderInfoFormDialog*>(driver.activeWindow());
            ASSERT_NE(nullptr, form);
            form->field(App_TenderInfoFormDialog::kCardType).setText(L"VISA");
            form->field(App_TenderInfoFormDialog::kAccountNumber).setText(L"4111111111111111");
            driver.click(&form->saveButton());
        });
        driver.click(&list.editButton());
        driver.click(&list.closeButton());
    });
    // The card type is stored as readable text, in contrast to the account number.
    EXPECT_EQ("VISA", queryValue("SELECT CardType FROM TenderInfo"));
    // Comparing with cipherOf relies on the same number giving the same cipher text each time; a
    // cipher that varied from write to write would need to be decrypted here instead.
    EXPECT_EQ(cipherOf(L"4111111111111111"), queryValue("SELECT AccountNumber FROM TenderInfo"));
    // The typed number must not turn up in the log either.
    EXPECT_EQ(std::string::npos, logText().find("4111111111111111"));
}

// One of the two seeded types is deactivated, so the form has a single type to offer.
TEST_F(GasScreensTest, FuelSaleFormTakesFractionsAndOffersActiveTypes) {
    const std::string regular = addFuelType(L"Regular", L"001");
    const std::string retired = addFuelType(L"Retired", L"009");
    execute("UPDATE FuelType SET isactive='N' WHERE marluid='" + retired + "'");
    struct Case {
        bool chooseType;
        const wchar_t* gallons;
        const wchar_t* amount;
        const wchar_t* box;
    };
    // Half a gallon must be accepted and come back as 0.5; cut to whole numbers it would become 0.
    const Case cases[] = {
        {false, L"5", L"10", L"Missing selection\nFuel Type not selected"},
        {true, L"abc", L"10", L"\nGallons must be a number"},
        {true, L"3", L"-1", L"Missing selection\nAmount must be greater than zero"},
        {true, L"0.5", L"1.60", nullptr},
    };
    for (const Case& c : cases) {
        App_FuelSalesFormDialog form;
        form.fuelTypeId = marlString::fromUtf8(retired); // not offered: opens with no type
        run(form, [&] {
            EXPECT_EQ(1, form.fuelTypeChoice().getItemCount());
            // The form was given the retired type's key, which is not among the items, so no index
            // is selected and saving without a choice must be refused.
            EXPECT_EQ(-1, form.fuelTypeChoice().getSelectedIndex());
            EXPECT_EQ(L"0.00", form.amountField().getText().str()); // money, not six decimals
            if (c.chooseType)
                form.fuelTypeChoice().setSelectedIndex(0);
            form.gallonsField().setText(c.gallons);
            form.amountField().setText(c.amount);
            if (c.box != nullptr) {
                EXPECT_EQ(c.box, clickExpectingBox(form.saveButton()));
                driver.click(&form.cancelButton());
            } else {
                driver.click(&form.saveButton());
            }
        });
        EXPECT_EQ(c.box == nullptr ? 1 : 0, form.acceptedFlag);
        if (c.box == nullptr) {
            // The chosen type's key has replaced the retired one with which the form was opened.
            EXPECT_EQ(regular, narrow(form.fuelTypeId));
            EXPECT_DOUBLE_EQ(0.5, form.gallons);
        }
    }
}

TEST_F(GasScreensTest, AGradeImportedBeforeAndAfterItsMappingIsOneRowInThatTypesList) {
    // Imported while grade 001 had no type, then mapped: the type's list shows it.
    FuelSaleRecord sale;
    sale.EntryDate = L"20240105";
    sale.EventDate = L"20240105";
    sale.EventTime = L"080000";
    sale.PositionID = L"3";
    // Holds the bare grade, since no fuel type carries 001 when this sale is saved. The type is
    // added afterwards, and that order is what the test is about.
    sale.FuelTypeID = L"001";
    sale.Gallons = 12.34;
    sale.Amount = 40.0;
    marlString error;
    int existed = 0;
    ASSERT_EQ(1, sale.save(error, existed));
    const std::string regular = addFuelType(L"Regular", L"001");
    // The list is opened with the type's key while the row still holds the grade, so it has to
    // find the row through the type's grade id.
    App_FuelSalesDialog list(L"20240105", marlString::fromUtf8(regular));
    run(list, [&] {
        EXPECT_EQ("Regular", narrow(list.fuelTypeName()));
        ASSERT_EQ(1, list.grid().sourceGetRowCount());
        EXPECT_EQ("12.34", cell(list.grid(), 0, L"Gallons"));
        list.grid().setSelectedRow(0);
        driver.whenIdle([&] {
            auto* form = dynamic_cast<App_FuelSalesFormDialog*>(driver.activeWindow());
            ASSERT_NE(nullptr, form);
            EXPECT_EQ(L"12.34", form->gallonsField().getText().str());
            form->fuelTypeChoice().setSelectedIndex(0);
            form->amountField().setText(L"41.5");
            driver.click(&form->saveButton());
        });
        driver.click(&list.editButton());
        driver.click(&list.closeButton());
    });
    // Saving the edit puts the type's key in place of the grade in the same row. The date and time
    // are touched by no step on the form and must come through unchanged.
    EXPECT_EQ((std::vector<std::vector<std::string>>{{regular, "12.34", "41.50", "20240105", "080000"}}),
              rows("FuelSale",
                   "FuelTypeID, printf('%.2f', Gallons), printf('%.2f', Amount), EventDate, EventTime"));
}

TEST_F(GasScreensTest, StoreSaleFormAndListNameTheProductBySku) {
    ProductRecord product;
    product.Name = L"Soda 20oz";
    product.Sku = L"049000050103";
    product.CategoryID = L"drinks";
    marlString error;
    ASSERT_EQ(1, product.save(error)) << narrow(error);
    GasStationStoreSaleRecord sale;
    sale.EntryDate = L"20240105";
    sale.EventDate = L"20240105";
    sale.CashierID = L"7";
    // The same code as the product's Sku, through which the list finds the name Soda 20oz.
    sale.POSCode = L"049000050103";
    sale.Quantity = 2;
    sale.RegularPrice = 3.0;
    sale.SalePrice = 2.5;
    sale.Amount = 5.0;
    sale.AdjustmentAmount = 7.77; // whatever the journal said
    int existed = 0;
    ASSERT_EQ(1, sale.save(error, existed));

    App_StoreSalesDialog list(L"20240105", L"049000050103");
    run(list, [&] {
        EXPECT_EQ("Soda 20oz", narrow(list.itemName()));
        ASSERT_EQ(1, list.grid().sourceGetRowCount());
        list.grid().setSelectedRow(0);
        driver.whenIdle([&] {
            auto* form = dynamic_cast<App_StoreSalesFormDialog*>(driver.activeWindow());
            ASSERT_NE(nullptr, form);
            // The description is the one field typed here, so a change in any other column comes
            // from the save itself.
            form->field(App_StoreSalesFormDialog::kDescription).setText(L"SODA");
            driver.click(&form->saveButton());
        });
        driver.click(&list.editButton());
        // The save works out the adjustment anew and drops the 7.77. The result agrees with the
        // amount less quantity times regular price: 5.00 - 2 x 3.00 = -1.00.
        EXPECT_EQ("-1.00", cell(list.grid(), 0, L"AdjustmentAmount"));
        driver.click(&list.closeButton());
    });
    EXPECT_EQ(
        (std::vector<std::vector<std::string>>{{"SODA", "-1.00", "7", "20240105"}}),
        rows("GasStationStoreSale", "Description, printf('%.2f', AdjustmentAmount), CashierID, EventDate"));

    struct Case {
        const wchar_t* code;
        const wchar_t* quantity;
        const wchar_t* amount;
        const wchar_t* box;
    };
    // An empty code is refused but a single blank is accepted, so the code is not trimmed before
    // the check. A quantity of 0.5 counts as greater than zero and must not be cut to 0.
    const Case cases[] = {
        {L"", L"1", L"1", L"Missing entry\nPOS Code cannot be blank"},
        {L"x", L"0", L"1", L"Missing entry\nQuantity must be greater than zero"},
        {L"x", L"1", L"0", L"Missing entry\nAmount must be greater than zero"},
        {L" ", L"0.5", L"1", nullptr},
    };
    for (const Case& c : cases) {
        App_StoreSalesFormDialog form;
        run(form, [&] {
            form.field(App_StoreSalesFormDialog::kPosCode).setText(c.code);
            form.field(App_StoreSalesFormDialog::kQuantity).setText(c.quantity);
            form.field(App_StoreSalesFormDialog::kAmount).setText(c.amount);
            // An emptied price is no error: the accepted case expects it to be read as 0.
            form.field(App_StoreSalesFormDialog::kRegularPrice).setText(L"");
            if (c.box != nullptr) {
                EXPECT_EQ(c.box, clickExpectingBox(form.saveButton()));
                driver.click(&form.cancelButton());
            } else {
                driver.click(&form.saveButton());
            }
        });
        EXPECT_EQ(c.box == nullptr ? 1 : 0, form.acceptedFlag);
        if (c.box == nullptr) {
            EXPECT_DOUBLE_EQ(0.5, form.quantity);
            EXPECT_DOUBLE_EQ(0.0, form.regularPrice);
        }
    }
}

// Tries the settings first as a user without the right, then as the administrator.
TEST_F(GasScreensTest, PollingSettingsNeedTheRightAndFillTheirFolders) {
    // Without the right nothing opens and nothing is loaded.
    marlApplication::getInstance().setLoggedInUser(L"E1", L"clerk");
    // Needed after each change of user, or the check could go by the rights of the one before.
    invalidateUserRights();
    driver.answerNextMessageBox(MessageBoxAnswer::Ok);
    GasStationSettingsDialog::openFor(frame);
    ASSERT_FALSE(driver.shownPrompts().empty());
    EXPECT_EQ(L"Unauthorized", driver.shownPrompts().back().caption);
    // A count of 0 shows that the refusal came before any settings row was written.
    EXPECT_EQ(0, countRows("GasStationPollingSettings"));
    marlApplication::getInstance().setLoggedInUser(L"0", L"TOVIADMIN");
    invalidateUserRights();

    GasStationSettingsDialog dialog;
    run(dialog, [&] {
        // Nothing is stored yet, so these folders are the defaults.
        EXPECT_EQ(L"C:\\Passport\\XMLGateway",
                  dialog.field(GasStationSettingsDialog::kInputFolder).getText().str());
        EXPECT_EQ(L"C:\\Passport\\XMLGateway\\Error",
                  dialog.field(GasStationSettingsDialog::kErrorFolder).getText().str());
        dialog.field(GasStationSettingsDialog::kInputFolder).setText(L"   ");
        EXPECT_EQ(L"Invalid Input Folder Path.\nPlease enter the path of the Input Folder",
                  clickExpectingBox(dialog.saveButton()));
        // The blanks round the path are trimmed, and the two folders emptied below are filled from
        // it: C:\\Feeds gives C:\\Feeds\\Error and C:\\Feeds\\Success.
        dialog.field(GasStationSettingsDialog::kInputFolder).setText(L" C:\\Feeds ");
        dialog.field(GasStationSettingsDialog::kErrorFolder).setText(L"");
        dialog.field(GasStationSettingsDialog::kSuccessFolder).setText(L"");
        // The stored row has 5 for this 3, so a short interval is raised without a box.
        dialog.field(GasStationSettingsDialog::kInterval).setText(L"3");
        dialog.field(GasStationSettingsDialog::kFtpPassword).setText(L"ftp-secret");
        EXPECT_EQ(L"\nSaved Successfully!", clickExpectingBox(dialog.saveButton()));
        // The dialog stayed open after the first save, so this is a second one. The single row
        // expected below shows that it updates the settings and does not add to them.
        driver.click(&dialog.saveAndCloseButton());
    });
    EXPECT_EQ(1, dialog.acceptedFlag);
    EXPECT_EQ(
        (std::vector<std::vector<std::string>>{{"C:\\Feeds", "C:\\Feeds\\Error", "C:\\Feeds\\Success", "5"}}),
        rows("GasStationPollingSettings",
             "InputFolderPath, ErrorFolderPath, SuccessFolderPath, PollingIntervalInSeconds"));
    // Neither the stored column nor the log may contain the password as typed.
    EXPECT_EQ(std::string::npos,
              queryValue("SELECT FtpPassword FROM GasStationPollingSettings").find("ftp-secret"));
    EXPECT_EQ(std::string::npos, logText().find("ftp-secret"));
}

TEST_F(GasScreensTest, TheMonitorImportsOnItsPassesAndShowsTheDay) {
    const std::string input = m_home.path("feed");
    ASSERT_TRUE(TempHome::makeFolders(input));
    marlString today;
    getTodayDate(today);
    const std::string day = narrow(today);
    // Turns the eight digits of the day into the dashed form the journal uses, 20240105 giving
    // 2024-01-05.
    const std::string isoDay = day.substr(0, 4) + "-" + day.substr(4, 2) + "-" + day.substr(6, 2);
    // The monitor shows the current day, so the journal's date is changed to it. The call is
    // nested because one replacement covers one occurrence.
    ASSERT_TRUE(TempHome::writeFile(
        input + "/a.xml", replaceFirst(replaceFirst(fixture("journal-v34-latin1.xml"), "2021-07-03", isoDay),
                                       "2021-07-03", isoDay)));
    addFuelType(L"Regular", L"001");
    GasStationPollingSettingsRecord settings;
    settings.InputFolderPath = marlString::fromUtf8(input);
    settings.MoveFilesAfterProcessing = 1;
    settings.PollingIntervalInSeconds = 30;
    // Comes after the input folder is set, as the Success and Error folders are worked out from
    // it.
    settings.completeFolders();

    GasStationPollingMonitorDialog monitor(settings);
    run(monitor, [&] {
        EXPECT_TRUE(monitor.pollingTimer().isRunning());
        // Opening the monitor starts the timer but imports nothing; the grids fill on the first
        // pass.
        EXPECT_EQ(0, monitor.gasSalesGrid().sourceGetRowCount());
        // Runs a pass at once instead of waiting out the 30 seconds.
        monitor.timerFired(0);
        EXPECT_TRUE(monitor.pollingTimer().isRunning());
        const std::string status = narrow(monitor.statusLabel().getText());
        // The five records are the rows checked below: 1 fuel sale, 2 store sales, 1 tender and 1
        // tax.
        EXPECT_NE(std::string::npos, status.find(" - Processed 1 file(s) and imported 5 record(s)"))
            << status;
        marlGridMemory& gas = monitor.gasSalesGrid();
        ASSERT_EQ(1, gas.sourceGetRowCount());
        EXPECT_EQ("001", cell(gas, 0, L"FuelGradeID")); // the grade, not the type's key
        EXPECT_EQ("12.75", cell(gas, 0, L"FuelGradeSalesVolume"));
        EXPECT_EQ("2.00", cell(monitor.storeSalesGrid(), 0, L"SellingUnits"));
        EXPECT_EQ(2, monitor.storeSalesGrid().sourceGetRowCount());
        EXPECT_EQ(1, monitor.tendersGrid().sourceGetRowCount());
        EXPECT_EQ(1, monitor.taxesGrid().sourceGetRowCount());
        // With moving switched on, an imported file leaves the feed folder.
        EXPECT_TRUE(TempHome::fileExists(input + "/Success/a.xml"));

        // Refresh refills the grids from the tables.
        execute("DELETE FROM CollectedTax");
        driver.click(&monitor.refreshButton());
        EXPECT_EQ(0, monitor.taxesGrid().sourceGetRowCount());
        // The file has been moved away, so this pass finds none, and the counts start again from 0
        // and do not add to the last ones.
        monitor.timerFired(0);
        EXPECT_NE(
            std::string::npos,
            narrow(monitor.statusLabel().getText()).find(" - Processed 0 file(s) and imported 0 record(s)"));
        driver.click(&monitor.closeButton());
    });
    // Closing the monitor must stop its timer, and it does not count as accepting the dialog.
    EXPECT_FALSE(monitor.pollingTimer().isRunning());
    EXPECT_EQ(0, monitor.acceptedFlag);

    // With the file monitor chosen nothing polls.
    settings.UseFileMonitor = 1;
    GasStationPollingMonitorDialog watching(settings);
    run(watching, [&] {
        EXPECT_FALSE(watching.pollingTimer().isRunning());
        driver.click(&watching.closeButton());
    });
}

// A file that a pass sends to Error is listed with its reason, under the name it has there, and the
// count line says how many went; a file that does not parse waits for its quiet period first.
TEST_F(GasScreensTest, TheMonitorListsTheFilesItSentToErrorWithTheirReasons) {
    const std::string input = m_home.path("feed");
    ASSERT_TRUE(TempHome::makeFolders(input));
    GasStationPollingSettingsRecord settings;
    settings.InputFolderPath = marlString::fromUtf8(input);
    settings.MoveFilesAfterProcessing = 1;
    settings.PollingIntervalInSeconds = 30;
    settings.completeFolders();
    // The three files take three ways: the journal is imported, the inventory is well-formed XML
    // with the wrong root and goes to Error at once, and the noise does not parse and has to wait.
    ASSERT_TRUE(TempHome::writeFile(input + "/a.xml", fixture("journal-v34-latin1.xml")));
    ASSERT_TRUE(TempHome::writeFile(input + "/inventory.xml", "<Inventory><Item/></Inventory>"));
    ASSERT_TRUE(TempHome::writeFile(input + "/noise.xml", "not xml at all"));
    ASSERT_TRUE(TempHome::makeFolders(input + "/Error"));
    // Takes the name inventory.xml in Error beforehand. The new file must then be filed as
    // inventory (2).xml, and this one must keep its text, as the last check confirms.
    ASSERT_TRUE(TempHome::writeFile(input + "/Error/inventory.xml", "an earlier one"));
    addFuelType(L"Regular", L"001");

    GasStationPollingMonitorDialog monitor(settings);
    run(monitor, [&] {
        marlGridMemory& errors = monitor.errorFilesGrid();
        const auto status = [&] { return narrow(monitor.statusLabel().getText()); };
        // Joins the three columns into one string, so that a whole row is compared at once.
        const auto listed = [&](int64_t row) {
            return cell(errors, row, L"File") + " | " + cell(errors, row, L"FiledAs") + " | " +
                   cell(errors, row, L"Reason");
        };
        monitor.timerFired(0);
        EXPECT_NE(std::string::npos,
                  status().find(" - Processed 1 file(s) and imported 5 record(s); 1 file(s) went to Error"))
            << status();
        ASSERT_EQ(1, errors.sourceGetRowCount());
        EXPECT_EQ("inventory.xml | inventory (2).xml | not a journal (its root element is Inventory)",
                  listed(0));
        // The status line begins with a time followed by " - "; the listed file must carry the
        // time of the same pass.
        EXPECT_EQ(status().substr(0, status().find(" - ")), cell(errors, 0, L"When"));

        // The file that is no XML, once it has stood still for its quiet period.
        driver.advanceClock(JournalQuietFiles::kQuietMs);
        monitor.timerFired(0);
        EXPECT_NE(std::string::npos,
                  status().find(" - Processed 0 file(s) and imported 0 record(s); 1 file(s) went to Error"))
            << status();
        // The second file joins the first, so the list grows from pass to pass, while the count in
        // the status line covers one pass.
        ASSERT_EQ(2, errors.sourceGetRowCount());
        EXPECT_EQ("noise.xml | noise.xml | not a readable XML journal", listed(1));

        // A pass that sends nothing keeps the list and says nothing of Error.
        monitor.timerFired(0);
        EXPECT_EQ(std::string::npos, status().find("Error")) << status();
        EXPECT_EQ(2, errors.sourceGetRowCount());
        driver.click(&monitor.closeButton());
    });
    EXPECT_EQ("an earlier one", TempHome::readFile(input + "/Error/inventory.xml"));
}

// A grade that no fuel type carries stops no pass and opens no box: the file is imported and
// listed with the grades to map, in the monitor and in the log.
TEST_F(GasScreensTest, TheMonitorListsUnmappedGradesWithoutABox) {
    const std::string input = m_home.path("feed");
    ASSERT_TRUE(TempHome::makeFolders(input));
    GasStationPollingSettingsRecord settings;
    settings.InputFolderPath = marlString::fromUtf8(input);
    settings.MoveFilesAfterProcessing = 1;
    settings.PollingIntervalInSeconds = 30;
    settings.completeFolders();
    // Gives the fuel sale grade 009 while only 001 gets a type. The tag is part of the search
    // text, so that no other 001 in the journal is changed.
    ASSERT_TRUE(
        TempHome::writeFile(input + "/a.xml", replaceFirst(fixture("journal-v34-latin1.xml"),
                                                           "<FuelGradeID>001<", "<FuelGradeID>009<")));
    addFuelType(L"Regular", L"001");

    GasStationPollingMonitorDialog monitor(settings);
    int passes = 0;
    // Counts the handler's calls; one pass that imported something must give one call, unmapped
    // grade or not.
    monitor.setImportedHandler([&] { ++passes; });
    run(monitor, [&] {
        monitor.timerFired(0);
        marlGridMemory& listed = monitor.errorFilesGrid();
        ASSERT_EQ(1, listed.sourceGetRowCount());
        EXPECT_EQ("a.xml", cell(listed, 0, L"File"));
        // Blank because the file was imported and not sent to Error; it is listed for its reason
        // alone.
        EXPECT_EQ("", cell(listed, 0, L"FiledAs"));
        EXPECT_EQ("The following Fuel Grade ID(s) have not been mapped to fuel types: 009",
                  cell(listed, 0, L"Reason"));
        EXPECT_NE(std::string::npos, narrow(monitor.statusLabel().getText()).find("imported 5 record(s)"));
        // Polling goes on.
        EXPECT_TRUE(monitor.pollingTimer().isRunning());
        driver.click(&monitor.closeButton());
    });
    EXPECT_EQ(1, passes);
    // SetUp emptied the list of prompts, so any box opened during this test would show up here.
    EXPECT_TRUE(driver.shownPrompts().empty());
    EXPECT_NE(
        std::string::npos,
        logText().find("a.xml: the following Fuel Grade ID(s) have not been mapped to fuel types: 009"));
    // The sale is kept although its grade has no type yet, so a type added later can still claim
    // it.
    EXPECT_EQ(1u, rows("FuelSale", "FuelTypeID").size());
}

} // namespace
