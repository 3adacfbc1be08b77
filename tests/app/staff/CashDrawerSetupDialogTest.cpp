/*
 * Drives the cash drawer setup dialog as a user would, with clicks and typed keys, and then reads
 * the stored settings back to see what was kept. Each test hands its steps to the driver and shows
 * the dialog modally, so the steps run inside the dialog's own loop and the checks after it see
 * the finished result. Answers for message boxes are queued before the click that brings the box,
 * and the texts of the boxes shown are compared afterwards.
 */
#include <functional>
#include <string>

#include "App_CashDrawerSetupDialog.h"
#include "CashDrawer.h"
#include "StaffFixture.h"
#include "Windowing.h"
#include "marlApplication.h"

namespace {

using platform::MessageBoxAnswer;
namespace vk = platform::vk;

const std::wstring kWarning =
    L"\nMake sure your receipt printer is configured to automatically open the cash drawer. "
    L"Consult your printer manual on how to do that.";

class CashDrawerSetupDialogTest : public StaffTest {
protected:
    // The steps must be queued first: showModal holds this call until the dialog is closed, so the
    // steps have to end by closing it, with OK, Cancel, Return or the window's close. They may
    // capture the test's locals by reference because they run before this returns.
    void run(App_CashDrawerSetupDialog& dialog, std::function<void()> steps) {
        driver.whenIdle(std::move(steps));
        dialog.showModal(&frame);
    }
    // Answers for the codes field and expects the port box, the port type and the open-when-paid
    // box to agree with it, so a control left behind fails even where the caller only looks at the
    // result.
    static bool portControlsEnabled(App_CashDrawerSetupDialog& dialog) {
        const bool codes = dialog.getCodesField().isEnabled();
        EXPECT_EQ(dialog.getPortBox().isEnabled() != 0, codes);
        EXPECT_EQ(dialog.getPortTypeGroup().isEnabled() != 0, codes);
        EXPECT_EQ(dialog.getOpenWhenPaidBox().isEnabled() != 0, codes);
        return codes;
    }
    static CashDrawerSettings stored() {
        CashDrawerSettings settings;
        EXPECT_EQ(readCashDrawerSettings(settings), 1);
        return settings;
    }
};

TEST_F(CashDrawerSetupDialogTest, TheReceiptPrinterBoxSwitchesThePortControlsAndOkSaves) {
    App_CashDrawerSetupDialog dialog;
    run(dialog, [&] {
        EXPECT_EQ(dialog.getPortTypeGroup().getSelectedOptionText().str(), L"Serial Port");
        EXPECT_EQ(dialog.getPortBox().getSelectedIndex(), -1);
        EXPECT_TRUE(portControlsEnabled(dialog));
        driver.answerNextMessageBox(MessageBoxAnswer::Ok);
        driver.click(&dialog.getReceiptPrinterBox());
        EXPECT_FALSE(portControlsEnabled(dialog));
        driver.click(&dialog.getReceiptPrinterBox()); // unchecking shows nothing
        EXPECT_TRUE(portControlsEnabled(dialog));
        // Return in a field presses OK (Escape is Cancel's).
        dialog.getPortBox().setSelectedIndex(5);
        driver.click(&dialog.getCodesField());
        driver.typeText(L"27,112,");
        // 7 characters and then 300 more make 307, past what the codes setting may hold; the
        // checks below expect the front kept and the tail dropped.
        driver.typeText(std::wstring(300, L'9'));
        driver.pressKey(vk::Return);
    });
    EXPECT_TRUE(dialog.isClosed());
    EXPECT_EQ(boxTexts(), std::vector<std::wstring>{kWarning});
    const CashDrawerSettings settings = stored();
    EXPECT_FALSE(settings.receiptPrinter);
    EXPECT_EQ(settings.port.str(), L"USB2");
    EXPECT_EQ(settings.portType.str(), L"Serial Port");
    EXPECT_EQ(settings.openCodes.length(), kCashDrawerCodesMaxChars);
    EXPECT_EQ(settings.openCodes.left(8).str(), L"27,112,9");
    EXPECT_FALSE(settings.openWhenPaid);
    EXPECT_FALSE(settings.showButton);
}

TEST_F(CashDrawerSetupDialogTest, StoredSettingsLoadAndAnUnknownPortTypeBecomesSerial) {
    CashDrawerSettings settings;
    settings.receiptPrinter = true;
    settings.port = L"COM3";
    settings.portType = L"Parallel Port";
    settings.openCodes = L"7,7";
    settings.openWhenPaid = true;
    settings.showButton = true;
    ASSERT_EQ(writeCashDrawerSettings(settings), 1);
    App_CashDrawerSetupDialog dialog;
    run(dialog, [&] {
        EXPECT_EQ(dialog.getReceiptPrinterBox().isChecked(), 1);
        // The stored receipt printer flag switches the port controls off on loading, yet they
        // still carry their stored values.
        EXPECT_FALSE(portControlsEnabled(dialog));
        EXPECT_EQ(dialog.getPortBox().getSelectedText().str(), L"COM3");
        EXPECT_EQ(dialog.getCodesField().getText().str(), L"7,7");
        EXPECT_EQ(dialog.getOpenWhenPaidBox().isChecked(), 1);
        driver.click(&dialog.getOkButton());
    });
    const CashDrawerSettings saved = stored();
    EXPECT_EQ(saved.portType.str(), L"Serial Port");
    EXPECT_TRUE(saved.showButton); // carried unchanged, though never shown
    EXPECT_TRUE(saved.receiptPrinter);
}

TEST_F(CashDrawerSetupDialogTest, TestConnectionSavesEvenWhenTheOpeningFails) {
    marlApplication::getInstance().setLoggedInUser(L"0", L"admin");
    App_CashDrawerSetupDialog dialog;
    run(dialog, [&] {
        driver.click(&dialog.getCodesField());
        driver.typeText(L"27");
        driver.answerNextMessageBox(MessageBoxAnswer::Ok);
        driver.click(&dialog.getTestButton()); // no port chosen
        EXPECT_FALSE(dialog.isClosed());
        driver.click(&dialog.getCancelButton());
    });
    EXPECT_EQ(boxTexts(),
              std::vector<std::wstring>{L"Invalid port.\nUnable to connect to the cash drawer port."});
    // The code typed is in the file although the dialog was left with Cancel: the test button had
    // saved it before trying the port.
    EXPECT_EQ(stored().openCodes.str(), L"27");
    EXPECT_EQ(stored().port.str(), L"");
    EXPECT_FALSE(TempHome::fileExists(dataPath("marlDrawerLog.txt")));
}

TEST_F(CashDrawerSetupDialogTest, AFailedSaveKeepsTheDialogOpen) {
    // A folder in the file's place cannot be replaced by the new file.
    ASSERT_TRUE(TempHome::makeFolders(dataPath("marlDrawer.dat")));
    App_CashDrawerSetupDialog dialog;
    run(dialog, [&] {
        driver.answerNextMessageBox(MessageBoxAnswer::Ok);
        driver.click(&dialog.getOkButton());
        EXPECT_FALSE(dialog.isClosed());
        // The failed save left the dialog open, so it is closed here to end the modal loop and let
        // run return.
        driver.closeWindow(&dialog);
    });
    EXPECT_EQ(boxTexts(), std::vector<std::wstring>{L"Database Error\nError saving the settings."});
}

} // namespace
