// The hidden export dialog: what each server kind fills in, the four checks, the complete entry
// that only disables the buttons, and the Ctrl+Shift+F12 that opens it.
#include "DialogTestSupport.h"
#include "TempHome.h"
#include "marlDatabaseExportDialog.h"
#include "marlInstallation.h"

namespace {

// Keeps the settings in a file under the temporary folder. The installation object is shared by
// the whole process, so its path is set before any value is written and taken back afterwards.
struct DatabaseExportDialogTest : DialogTest {
    TempHome home;
    void SetUp() override {
        DialogTest::SetUp();
        marlInstallation::getInstance().setSettingsPath(marlString::fromUtf8(home.root() + "/settings.ini"));
        marlInstallation::getInstance().setValue(L"SqlServerExportServer", L"BACKOFFICE");
        // Kept in cipher form; the dialog never needs the clear text.
        marlInstallation::getInstance().setValue(L"SqlServerExportPassword", L"9fbe2ffdb6bf8ba1");
    }
    void TearDown() override { marlInstallation::getInstance().setSettingsPath(marlString()); }
    // Moves the list on by one entry: the first call gives SQLSERVER, the next ones POSTGRESQL,
    // ORACLE and DB2. The list needs the focus first, as the key goes to the focused component.
    void chooseNextKind(marlDatabaseExportDialog& dialog) {
        dialog.focusComponent(&dialog.connectionType);
        driver.pressKey(platform::vk::Down);
    }
};

TEST_F(DatabaseExportDialogTest, KindsFillTheFieldsAndTheSecretIsNeverShown) {
    marlDatabaseExportDialog dialog;
    run(dialog, [&] {
        marlString title;
        dialog.getTitle(title);
        EXPECT_EQ(title.str(), L"Export to SQL Database");
        EXPECT_EQ(sizeOf(dialog), std::make_pair(600, 300));
        chooseNextKind(dialog);
        ASSERT_EQ(dialog.connectionType.getSelectedText().str(), L"SQLSERVER");
        EXPECT_EQ(dialog.systemDatabase.getText().str(), L"tempdb");
        // Kept for comparison. The server name comes from the settings written in SetUp, while the
        // password appears only as asterisks.
        const std::wstring sqlServer = dialog.connectionString.getText().str();
        EXPECT_EQ(sqlServer,
                  L"Provider=SQLNCLI;Data Source=BACKOFFICE\\SQLEXPRESS;Initial Catalog=tempdb;User "
                  L"id=sa;Password=********;");
        savePng(dialog, "export");
        // In the order of the list, as each step is one press of Down. The system database follows
        // the kind, and ORACLE even empties it, but the connection string stays as SQLSERVER
        // filled it.
        const struct {
            const wchar_t* kind;
            const wchar_t* system;
        } next[] = {{L"POSTGRESQL", L"admin"}, {L"ORACLE", L""}, {L"DB2", L"SAMPLE"}};
        for (const auto& step : next) {
            chooseNextKind(dialog);
            EXPECT_EQ(dialog.connectionType.getSelectedText().str(), step.kind);
            EXPECT_EQ(dialog.systemDatabase.getText().str(), step.system);
            EXPECT_EQ(dialog.connectionString.getText().str(), sqlServer);
        }
    });
}

TEST_F(DatabaseExportDialogTest, ChecksInOrderAndACompleteEntryOnlyDisablesTheButtons) {
    marlDatabaseExportDialog dialog;
    run(dialog, [&] {
        // pressAnswered gives the message and its title joined by " | ". Each later step mends
        // just the entry complained about, so the next press reaches the next check.
        EXPECT_EQ(pressAnswered(&dialog.okButton),
                  L"Please select a connection type | No server type selected");
        EXPECT_EQ(dialog.okButton.isEnabled(), 1);
        chooseNextKind(dialog);
        chooseNextKind(dialog); // POSTGRESQL keeps the SQL Server string
        // Passing SQLSERVER on the way filled this field, so it must be emptied to reach the
        // second check. The system database, preset to "admin", is emptied further down for the
        // same reason.
        dialog.connectionString.setText(L"");
        EXPECT_EQ(pressAnswered(&dialog.okButton),
                  L"Please enter a connection string | No connection string entered");
        dialog.connectionString.setText(L"host=db");
        dialog.systemDatabase.setText(L"");
        EXPECT_EQ(pressAnswered(&dialog.okButton),
                  L"Please enter the system database name | System Database Name missing");
        dialog.systemDatabase.setText(L"admin");
        EXPECT_EQ(pressAnswered(&dialog.okButton),
                  L"Please enter the application database name | System Application Name missing");
        dialog.applicationDatabase.setText(L"shop");
        // An accepted entry shows no message, so success is seen as an unchanged number of
        // prompts.
        const size_t boxes = driver.shownPrompts().size();
        driver.click(&dialog.okButton);
        EXPECT_EQ(driver.shownPrompts().size(), boxes);
        EXPECT_EQ(dialog.okButton.isEnabled(), 0);
        EXPECT_EQ(dialog.cancelButton.isEnabled(), 0);
        EXPECT_FALSE(dialog.isClosed());
        // Both buttons are disabled by now, so the window is closed directly to let the run end.
        driver.closeWindow(&dialog);
    });
    EXPECT_TRUE(dialog.isClosed());
    // Nothing of the entry was stored.
    EXPECT_TRUE(marlInstallation::getInstance().getValue(L"ConnectionString").isEmpty());
}

// Counts the openings and still runs the real dialog through the base class; allowed lets a test
// withdraw the permission between two key presses.
class CountingExportOpener : public marlDatabaseExportOpener {
public:
    bool allowed = true;
    int opened = 0;
    bool isExportAllowed() override { return allowed; }
    void runExportDialog(marlWindow* window) override {
        ++opened;
        marlDatabaseExportOpener::runExportDialog(window);
    }
};

TEST_F(DatabaseExportDialogTest, OnlyCtrlShiftF12OpensItAndOnlyWhenAllowed) {
    CountingExportOpener opener;
    // The hook keeps a pointer to this local object, so it is removed at the end, before the
    // object goes.
    setDatabaseExportHook(&opener);
    frame.focusComponent(&frame);
    // One modifier at a time: neither is enough alone. No idle step is queued, since no dialog may
    // open.
    driver.pressKey(platform::vk::F12, true, false);
    driver.pressKey(platform::vk::F12, false, true);
    EXPECT_EQ(opener.opened, 0);
    driver.whenIdle([&] {
        auto* dialog = dynamic_cast<marlDatabaseExportDialog*>(driver.activeWindow());
        ASSERT_NE(dialog, nullptr);
        driver.click(&dialog->cancelButton);
    });
    // Returns after the queued step has cancelled the dialog, so the count can be read straight
    // away.
    driver.pressKey(platform::vk::F12, true, true);
    EXPECT_EQ(opener.opened, 1);
    // The same keys now have to stop at isExportAllowed: runExportDialog is not called and the
    // count stays at 1.
    opener.allowed = false;
    driver.pressKey(platform::vk::F12, true, true);
    EXPECT_EQ(opener.opened, 1);
    setDatabaseExportHook(nullptr);
}

} // namespace
