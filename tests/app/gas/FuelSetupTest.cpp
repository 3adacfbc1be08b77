// The fuel types, tanks and pumps set-up on the headless screen over a real SQLite file: each
// form's checks, the lists' duplicate look-ups, soft deletes and refused writes.
#include <gtest/gtest.h>

#include "FuelPumpDialog.h"
#include "FuelPumpRecord.h"
#include "FuelPumpsDialog.h"
#include "FuelTankDialog.h"
#include "FuelTankRecord.h"
#include "FuelTanksDialog.h"
#include "FuelTypeDialog.h"
#include "FuelTypeRecord.h"
#include "FuelTypesDialog.h"
#include "GasScreenFixture.h"

namespace {

// Drives the fuel type, tank and pump screens by clicks on headless windows and then compares the
// rows left in the database. Form tests walk a table of cases, open a fresh dialog for each inside
// run(), and check the accept flag and the kept values once it has closed. List tests queue the
// child form's steps with driver.whenIdle before clicking the button that opens it, because the
// click comes back after that modal form has closed. Within a test the order matters: seeded
// types, row numbers and the refusing triggers carry over from one step to the next.
class FuelSetupTest : public GasScreensTest {
protected:
    // Gives nullptr when the active window is some other form, so callers assert on it before
    // touching a field. Inside a queued step such an assertion leaves that step's lambda and not
    // the whole test.
    template <class Form> Form* activeForm() { return dynamic_cast<Form*>(driver.activeWindow()); }
    // Finds the row through the cell rectangles that the grid reports and uses the first one that
    // matches. A row without a reported cell fails the test instead of passing silently.
    void doubleClickRow(marlGrid& grid, int64_t row) {
        for (const marlGrid::CellHit& hit : grid.getCellHits()) {
            if (hit.row != row)
                continue;
            // Aims at the middle of the cell, clear of its borders: a cell at x 10 with width 80
            // is clicked at x 50.
            platform::headless::doubleClick(WindowTestDriver::handleOf(&grid),
                                            hit.rect.getX() + hit.rect.getWidth() / 2,
                                            hit.rect.getY() + hit.rect.getHeight() / 2);
            // Lets the double-click be handled before the caller goes on, as the caller checks
            // straight afterwards that the edit form was shown.
            driver.pump();
            return;
        }
        ADD_FAILURE() << "row " << row << " is not shown";
    }
    void savePng(marlWindow& window, const std::string& name) {
        driver.saveWindowPng(&window, std::string(TOVI_BINARY_DIR) + "/gas-" + name + ".png");
    }
};

// The two seeded types are the choices for a blend; where a case picks grades, the first combo
// takes Regular and the second Premium.
TEST_F(FuelSetupTest, FuelTypeFormChecksNameCategoryAndBlend) {
    const std::string regular = addFuelType(L"Regular", L"1");
    const std::string premium = addFuelType(L"Premium", L"2");
    struct Case {
        const wchar_t* name;
        const wchar_t* category;
        int blended;
        bool grade1;
        const wchar_t* percent1;
        bool grade2;
        const wchar_t* percent2;
        const wchar_t* box; // nullptr: accepted
        // What the form must hold after an accepted save. A grade that was not picked gives 0
        // whatever its percent field says, and an unblended type gives 0 for both: the DIESEL case
        // types 50 and 20 and expects 0 and 0.
        double stored1;
        double stored2;
    };
    // Expected when the blend box is ticked but neither grade is picked, even though the two
    // percent fields add up to 100.
    const wchar_t* blendText =
        L"\nYou indicated this fuel is a blend of other fuels, you must specify the fuel "
        L"types that are blended to make up this fuel";
    // The total counts the picked grades alone. 60 + 40 passes, 60 + 30 = 90 is refused, and 100
    // for the second grade passes although the unpicked first one still holds 30.
    const Case cases[] = {
        {L"   ", L"UNLEADED", 0, false, L"", false, L"", L"\nPlease enter the name of the fuel type", 0, 0},
        {L" Mid ", L"", 0, false, L"", false, L"", L"\nPlease select the fuel category", 0, 0},
        {L"Mid", L"UNLEADED", 1, false, L"50", false, L"50", blendText, 0, 0},
        {L"Mid", L"UNLEADED", 1, true, L"60", true, L"40", nullptr, 60, 40},
        // Whole percents: 60.9 is refused, not counted as 60.
        {L"Mid", L"UNLEADED", 1, true, L"60.9", true, L"39.1", L"\nBlend Percent must be a whole number", 0,
         0},
        {L"Mid", L"UNLEADED", 1, true, L"60", true, L"30", L"\nThe total percentage of the blend must be 100",
         0, 0},
        {L"Mid", L"UNLEADED", 1, true, L"60%", true, L"40", L"\nBlend Percent must be a number", 0, 0},
        {L"Mid", L"UNLEADED", 1, true, L"100", false, L"", nullptr, 100, 0},
        {L"Mid", L"UNLEADED", 1, false, L"30", true, L"100", nullptr, 0, 100},
        {L"Mid", L"DIESEL", 0, true, L"50", true, L"20", nullptr, 0, 0},
    };
    for (const Case& c : cases) {
        FuelTypeDialog form;
        run(form, [&] {
            // Two types are seeded, so a count of 2 also shows that the combo carries no blank
            // entry.
            EXPECT_EQ(2, form.blendCombo(0).getItemCount());
            form.nameField().setText(c.name);
            // An empty category skips the selection and leaves the combo as the form opened it,
            // which is the state the missing-category case needs.
            if (c.category[0] != 0)
                form.categoryCombo().selectItemByKey(c.category);
            form.blendedBox().setChecked(c.blended);
            if (c.grade1)
                form.blendCombo(0).selectItemByKey(marlString::fromUtf8(regular));
            if (c.grade2)
                form.blendCombo(1).selectItemByKey(marlString::fromUtf8(premium));
            form.percentField(0).setText(c.percent1);
            form.percentField(1).setText(c.percent2);
            // The leading blank is expected back unchanged in form.gradeId, so the form must not
            // trim this field.
            form.gradeIdField().setText(L" 7");
            // A refused save has to leave the form open for correction. The case then closes it
            // with Cancel, since run() comes back once the dialog has closed.
            if (c.box != nullptr) {
                EXPECT_EQ(c.box, clickExpectingBox(form.saveButton())) << narrow(marlString(c.percent1));
                EXPECT_FALSE(form.isClosed());
                driver.click(&form.cancelButton());
            } else {
                driver.click(&form.saveButton());
            }
        });
        // Stops the test on a mismatch, because the values read below mean something after an
        // accepted save alone. The percent text in the message tells which case failed.
        ASSERT_EQ(c.box == nullptr ? 1 : 0, form.acceptedFlag) << narrow(marlString(c.percent1));
        if (c.box == nullptr) {
            EXPECT_EQ(L"Mid", form.name.str());
            EXPECT_EQ(L" 7", form.gradeId.str());
            EXPECT_DOUBLE_EQ(c.stored1, form.percent1);
            EXPECT_DOUBLE_EQ(c.stored2, form.percent2);
            // The picked key is kept even when the type is not blended: the DIESEL case expects
            // Regular here beside a percent of 0.
            EXPECT_EQ(c.grade1 ? regular : "", narrow(form.blend1));
        }
    }
}

TEST_F(FuelSetupTest, FuelTypeListAddsEditsRefusesDuplicatesAndDeletesSoftly) {
    // Opened before any type is added, so no row can be selected and both buttons must answer with
    // a box.
    FuelTypesDialog empty;
    run(empty, [&] {
        EXPECT_EQ(L"Nothing selected\nPlease select the fuel type you wish to edit",
                  clickExpectingBox(empty.editButton()));
        EXPECT_EQ(L"Nothing selected\nPlease select the fuel type you wish to delete",
                  clickExpectingBox(empty.deleteButton()));
        driver.click(&empty.closeButton());
    });
    addFuelType(L"Regular", L"1");
    const std::string gone = addFuelType(L"Kerosene", L"9");
    // The row stays in the table with isactive N. That is why the list below opens with one row
    // while the query at the end still finds this one.
    ASSERT_EQ(1, FuelTypeRecord::deactivate(marlString::fromUtf8(gone)));
    FuelTypesDialog list;
    // Must be called before the click that opens the form, as it merely queues the steps. The name
    // is captured by value because the queued step runs after fill has returned.
    auto fill = [&](const wchar_t* name) {
        driver.whenIdle([&, name] {
            auto* form = activeForm<FuelTypeDialog>();
            ASSERT_NE(nullptr, form);
            form->nameField().setText(name);
            form->categoryCombo().selectItemByKey(L"DIESEL");
            driver.click(&form->saveButton());
        });
    };
    run(list, [&] {
        marlGrid& grid = list.grid();
        ASSERT_EQ(1, grid.sourceGetRowCount());
        savePng(list, "fuel-types");
        // A double-click on a row edits it.
        bool formShown = false;
        driver.whenIdle([&] {
            auto* form = activeForm<FuelTypeDialog>();
            ASSERT_NE(nullptr, form);
            // Proves that the queued step ran. Had the double-click opened no form, the checks in
            // the step would be skipped without a failure.
            formShown = true;
            EXPECT_EQ(L"Regular", form->nameField().getText().str());
            savePng(*form, "fuel-type");
            driver.click(&form->cancelButton());
        });
        doubleClickRow(grid, 0);
        EXPECT_TRUE(formShown);
        // A deactivated grade's name is free again; the code follows the trimmed name.
        fill(L" Kerosene ");
        driver.click(&list.addButton());
        ASSERT_EQ(2, grid.sourceGetRowCount());
        EXPECT_EQ("Kerosene", cell(grid, 1, L"Name"));
        EXPECT_EQ("N", cell(grid, 1, L"IsBlended"));
        fill(L"Regular");
        EXPECT_EQ(L"Duplicate fuel type\nThis fuel type already exists", clickExpectingBox(list.addButton()));
        EXPECT_EQ(2, grid.sourceGetRowCount());

        // Row 1 is the Kerosene just added. Renaming it to Regular must be refused, while saving
        // it under its own name must not, so the look-up has to leave out the row being edited.
        grid.setSelectedRow(1);
        fill(L"Regular");
        EXPECT_EQ(L"Duplicate fuel name\nAnother fuel type with the same name already exists",
                  clickExpectingBox(list.editButton()));
        fill(L"Kerosene");
        // A save without a box leaves no prompt to inspect, so the number of prompts is compared
        // before and after.
        const size_t boxes = driver.shownPrompts().size();
        driver.click(&list.editButton()); // its own name is no duplicate
        EXPECT_EQ(boxes, driver.shownPrompts().size());
        fill(L"Lamp Oil");
        driver.click(&list.editButton());
        EXPECT_EQ("Lamp Oil", cell(grid, 1, L"Name"));

        // A refused write says why and keeps the row.
        refuseWrites("FuelType");
        fill(L"Heating Oil");
        driver.answerNextMessageBox(MessageBoxAnswer::Ok);
        driver.click(&list.editButton());
        EXPECT_EQ(L"Database Error", driver.shownPrompts().back().caption);
        // Looks for a part of the trigger's own message, so the box may add words around the
        // database's reason but must not drop it.
        EXPECT_NE(std::wstring::npos, driver.shownPrompts().back().text.find(L"read-only today"));
        EXPECT_EQ("Lamp Oil", cell(grid, 1, L"Name"));
        // Two boxes follow one another, and the answers are queued in that order: Yes confirms the
        // deletion, Ok closes the error that the trigger causes.
        driver.answerNextMessageBox(MessageBoxAnswer::Yes);
        driver.answerNextMessageBox(MessageBoxAnswer::Ok);
        driver.click(&list.deleteButton());
        EXPECT_EQ(L"Database Error", driver.shownPrompts().back().caption);
        EXPECT_EQ(2, grid.sourceGetRowCount());
        // Deleting a fuel type sets isactive, which is an UPDATE, so dropping this one trigger is
        // enough. The trigger against DELETE stays in force, and the deletion below must succeed
        // all the same.
        execute("DROP TRIGGER refuse_update");

        EXPECT_EQ(L"Confirm Deletion\nAre you sure you want to delete the selected fuel type?",
                  clickExpectingBox(list.deleteButton(), MessageBoxAnswer::Yes));
        EXPECT_EQ(1, grid.sourceGetRowCount());
        driver.click(&list.closeButton());
    });
    // Both deleted types remain with N. The row added as Kerosene ends as Lamp Oil in Name and
    // Code alike, so the code followed the rename.
    EXPECT_EQ((std::vector<std::vector<std::string>>{
                  {"Regular", "Regular", "Y"}, {"Kerosene", "Kerosene", "N"}, {"Lamp Oil", "Lamp Oil", "N"}}),
              rows("FuelType", "Name, Code, isactive"));
}

// The tank number comes back with its blanks, " T1 " staying " T1 ", unlike the pump number, which
// is trimmed.
TEST_F(FuelSetupTest, FuelTankFormKeepsTheNumberAsTypedAndTheInventoryDecimal) {
    const std::string regular = addFuelType(L"Regular", L"1");
    struct Case {
        const wchar_t* tankNo;
        bool fuelType;
        const wchar_t* inventory;
        const wchar_t* box;
        double stored;
    };
    // Each refused case breaks a single check, so its box can come from that check alone.
    const Case cases[] = {
        {L"", true, L"5", L"\nPlease enter the tank number", 0},
        {L"T1", false, L"5", L"\nPlease select the fuel type for this tank", 0},
        {L" T1 ", true, L"1500.75", nullptr, 1500.75},
        {L"T2", true, L"lots", L"\nInitial Inventory must be a number", 0},
    };
    for (const Case& c : cases) {
        FuelTankDialog form;
        run(form, [&] {
            form.field(FuelTankDialog::kTankNo).setText(c.tankNo);
            if (c.fuelType)
                form.fuelTypeCombo().selectItemByKey(marlString::fromUtf8(regular));
            form.field(FuelTankDialog::kInitialInventory).setText(c.inventory);
            if (c.box != nullptr) {
                EXPECT_EQ(c.box, clickExpectingBox(form.saveButton()));
                driver.click(&form.cancelButton());
            } else {
                driver.click(&form.saveButton());
            }
        });
        ASSERT_EQ(c.box == nullptr ? 1 : 0, form.acceptedFlag);
        if (c.box != nullptr)
            continue;
        EXPECT_EQ(c.tankNo, form.values.TankNo.str());
        EXPECT_EQ(regular, narrow(form.values.FuelTypeID));
        EXPECT_DOUBLE_EQ(c.stored, form.values.InitialInventory);
    }
}

// FederalDailyVolume is set on the record and touched by no step on the form, so an edit of the
// description has to carry its 120 through to the table.
TEST_F(FuelSetupTest, FuelTankListKeepsFractionsAndTheFederalVolumeThroughAnEdit) {
    FuelTanksDialog noTypes;
    run(noTypes, [&] {
        // Without fuel types the form refuses to open.
        driver.answerNextMessageBox(MessageBoxAnswer::Ok);
        driver.click(&noTypes.addButton());
        EXPECT_EQ(
            L"You have not setup the fuel types yet, please do so before attempting to setup the fuel tanks",
            driver.shownPrompts().back().text);
        EXPECT_EQ(0, noTypes.grid().sourceGetRowCount());
        EXPECT_EQ(L"Nothing selected\nPlease select the fuel tank you wish to edit",
                  clickExpectingBox(noTypes.editButton()));
        driver.click(&noTypes.closeButton());
    });
    EXPECT_EQ(0, countRows("FuelTank"));

    const std::string regular = addFuelType(L"Regular", L"1");
    FuelTankRecord stored;
    stored.TankNo = L"T1";
    stored.FuelTypeID = marlString::fromUtf8(regular);
    stored.FederalDailyVolume = L"120";
    stored.InitialInventory = 1500.75;
    marlString error;
    // save returns 1 on success; the error text goes into the failure message.
    ASSERT_EQ(1, stored.save(error)) << narrow(error);

    FuelTanksDialog list;
    run(list, [&] {
        marlGrid& grid = list.grid();
        ASSERT_EQ(1, grid.sourceGetRowCount());
        grid.setSelectedRow(0);
        driver.whenIdle([&] {
            auto* form = activeForm<FuelTankDialog>();
            ASSERT_NE(nullptr, form);
            savePng(*form, "fuel-tank");
            // The field must show the fraction, because the form is saved without touching it and
            // a rounded figure could be written back.
            EXPECT_EQ(L"1500.75", form->field(FuelTankDialog::kInitialInventory).getText().str());
            EXPECT_EQ(regular, narrow(form->fuelTypeCombo().getSelectedKey()));
            form->field(FuelTankDialog::kDescription).setText(L"North tank");
            driver.click(&form->saveButton());
        });
        driver.click(&list.editButton());
        EXPECT_EQ("North tank", cell(grid, 0, L"Description"));

        // Number and fuel type both repeat the stored tank, so the add must be refused and the
        // grid stay at one row.
        driver.whenIdle([&] {
            auto* form = activeForm<FuelTankDialog>();
            ASSERT_NE(nullptr, form);
            form->field(FuelTankDialog::kTankNo).setText(L"T1");
            form->fuelTypeCombo().selectItemByKey(marlString::fromUtf8(regular));
            driver.click(&form->saveButton());
        });
        EXPECT_EQ(L"Duplicate fuel tank\nThis fuel tank already exists", clickExpectingBox(list.addButton()));
        EXPECT_EQ(1, grid.sourceGetRowCount());
        driver.click(&list.closeButton());
    });
    // A single row proves that the refused add stored nothing, and the description is the one
    // value the edit changed.
    EXPECT_EQ((std::vector<std::vector<std::string>>{{"T1", "North tank", "120", "1500.75"}}),
              rows("FuelTank", "TankNo, Description, FederalDailyVolume, InitialInventory"));
}

TEST_F(FuelSetupTest, FuelPumpsTrimTheNumberAndRefuseDuplicates) {
    struct Case {
        const wchar_t* pumpNo;
        const wchar_t* box;
    };
    // Three blanks get the same box as an empty field, and " P1 " is accepted as P1: the number is
    // trimmed before it is checked and kept.
    for (const Case& c : {Case{L"   ", L"\nPlease enter the pump number"},
                          Case{L"", L"\nPlease enter the pump number"}, Case{L" P1 ", nullptr}}) {
        FuelPumpDialog form;
        run(form, [&] {
            form.pumpNoField().setText(c.pumpNo);
            if (c.box != nullptr) {
                EXPECT_EQ(c.box, clickExpectingBox(form.saveButton()));
                driver.click(&form.cancelButton());
            } else {
                driver.click(&form.saveButton());
            }
        });
        EXPECT_EQ(c.box == nullptr ? 1 : 0, form.acceptedFlag);
        if (c.box == nullptr) {
            EXPECT_EQ(L"P1", form.pumpNo.str());
        }
    }

    FuelPumpsDialog list;
    auto fill = [&](const wchar_t* number) {
        driver.whenIdle([&, number] {
            auto* form = activeForm<FuelPumpDialog>();
            ASSERT_NE(nullptr, form);
            form->pumpNoField().setText(number);
            driver.click(&form->saveButton());
        });
    };
    run(list, [&] {
        marlGrid& grid = list.grid();
        savePng(list, "fuel-pumps");
        EXPECT_EQ(L"Nothing selected\nPlease select the fuel pump you wish to edit",
                  clickExpectingBox(list.editButton()));
        // One fill serves one opening of the form, so it is repeated before each click that opens
        // it.
        fill(L"P1");
        driver.click(&list.addButton());
        fill(L"P2");
        driver.click(&list.addButton());
        ASSERT_EQ(2, grid.sourceGetRowCount());
        // The number is compared after trimming, so " P1 " collides with the stored P1.
        fill(L" P1 ");
        EXPECT_EQ(L"Duplicate fuel pump\nThis fuel pump already exists", clickExpectingBox(list.addButton()));
        // Row 1 is P2. The refused edit leaves it selected, and the deletion that follows takes
        // this same row.
        grid.setSelectedRow(1);
        fill(L"P1");
        EXPECT_EQ(L"Duplicate pump number\nAnother fuel pump with the same number already exists",
                  clickExpectingBox(list.editButton()));
        EXPECT_EQ(L"Confirm Deletion\nAre you sure you want to delete the selected fuel pump?",
                  clickExpectingBox(list.deleteButton(), MessageBoxAnswer::Yes));
        EXPECT_EQ(1, grid.sourceGetRowCount());
        // A deleted pump's number is free again.
        fill(L"P2");
        driver.click(&list.addButton());
        EXPECT_EQ(2, grid.sourceGetRowCount());
        driver.click(&list.closeButton());
    });
    // P2 stands twice, the deleted row with N and the later one with Y: using a number again adds
    // a row and does not revive the old one.
    EXPECT_EQ((std::vector<std::vector<std::string>>{{"P1", "Y"}, {"P2", "N"}, {"P2", "Y"}}),
              rows("FuelPump", "PumpNo, isactive"));
}

} // namespace
