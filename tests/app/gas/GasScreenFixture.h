// The gas-station screens' fixture: a host frame over the headless screen, a logged-in
// administrator, and helpers to click through boxes and refuse writes.
#pragma once

#include <functional>
#include <string>

#include "CollectedTaxRecord.h"
#include "GasTestFixture.h"
#include "HeadlessWindowing.h"
#include "UserRights.h"
#include "WindowTestDriver.h"
#include "marlApplication.h"
#include "marlDialog.h"
#include "marlFrame.h"
#include "marlGrid.h"
#include "marlWindowLayer.h"

using platform::MessageBoxAnswer;

// Gives the gas screens a bare frame to open on, a logged-in administrator and shared helpers for
// clicks and checks. SetUp installs the window layer before it shows the frame, and run() queues a
// dialog's steps before showModal, which comes back once the dialog has closed. Boxes are checked
// through the driver's list of shown prompts, which SetUp empties.
class HostFrame : public marlFrame {
public:
    void windowCreated(WindowEvent&) override {}
};

class GasScreensTest : public GasDatabaseTest {
protected:
    void SetUp() override {
        GasDatabaseTest::SetUp();
        installWindowLayer();
        platform::headless::clearShownPrompts();
        marlApplication::getInstance().setLoggedInUser(L"0", L"TOVIADMIN");
        // The user has just changed, so rights worked out for an earlier one must not linger.
        invalidateUserRights();
        ASSERT_EQ(frame.showFrame(), 1);
    }
    void TearDown() override {
        marlApplication::getInstance().setLoggedInUser(L"0", L"");
        invalidateUserRights();
        GasDatabaseTest::TearDown();
    }
    void run(marlDialog& dialog, std::function<void()> steps) {
        driver.whenIdle(std::move(steps));
        dialog.showModal(&frame);
    }
    // Clicks with the next box answered; the box's "title\ntext".
    std::wstring clickExpectingBox(marlComponent& button, MessageBoxAnswer answer = MessageBoxAnswer::Ok) {
        // Earlier prompts stay in the list. Without this count, a click that opens no box would
        // return the text of the previous one.
        const size_t before = driver.shownPrompts().size();
        driver.answerNextMessageBox(answer);
        driver.click(&button);
        if (driver.shownPrompts().size() == before)
            return L"<no box>";
        const auto& prompt = driver.shownPrompts().back();
        return prompt.caption + L"\n" + prompt.text;
    }
    // A trigger that refuses every change of the table's rows.
    void refuseWrites(const std::string& table) {
        // Inserts still pass. The trigger names are fixed, so a second call in one test needs both
        // dropped first.
        execute("CREATE TRIGGER refuse_update BEFORE UPDATE ON " + table +
                " BEGIN SELECT RAISE(ABORT, 'the disk is read-only today'); END");
        execute("CREATE TRIGGER refuse_delete BEFORE DELETE ON " + table +
                " BEGIN SELECT RAISE(ABORT, 'the disk is read-only today'); END");
    }
    static std::string cell(marlGrid& grid, int64_t row, const wchar_t* column) {
        marlString value;
        grid.getValueByColumnName(row, column, value);
        return narrow(value);
    }
    CollectedTaxRecord storedTax(const wchar_t* taxId, double taxable) {
        CollectedTaxRecord tax;
        tax.EntryDate = L"20240105";
        tax.EventDate = L"20240105";
        tax.EventTime = L"101500";
        // The amount makes the id, 10.25 giving T10.25, so entries with different amounts get
        // different ids.
        tax.TransactionID = L"T" + marlString::fromDouble(taxable, 2);
        tax.TaxID = taxId;
        tax.TaxableAmount = taxable;
        tax.CollectedTaxAmount = 1.0;
        marlString error;
        int existed = 0;
        EXPECT_EQ(1, tax.save(error, existed)) << narrow(error);
        return tax;
    }

    WindowTestDriver driver;
    HostFrame frame;
};
