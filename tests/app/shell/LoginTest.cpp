// Logging in through the login card of a real main frame: the built-in administrator and
// employees, the status bar, the remembered user, and the rights that follow the login.
#include "AdminLoginRecord.h"
#include "App_ExportDatabaseDialog.h"
#include "App_LoginPanel.h"
#include "EmployeePermissionsRecord.h"
#include "PaymentGatewayBase.h"
#include "PaymentGatewayRecord.h"
#include "SalesStartup.h"
#include "ShellExportHook.h"
#include "ShellStartupSteps.h"
#include "ShellTestFixture.h"
#include "ToviPOSMainFrame.h"
#include "UserRights.h"
#include "Windowing.h"
#include "marlApplication.h"
#include "marlGlobals.h"
#include "marlPaymentGatewayHelper.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>

namespace {

using platform::MessageBoxAnswer;

// Each test gets its own main frame, built and shown once the base fixture's set-up has run and
// destroyed before the base tear-down. Keep that order, because the frame's panels work on the
// database and data folder that the base fixture provides.
class LoginTest : public ShellDatabaseTest {
protected:
    void SetUp() override {
        ShellDatabaseTest::SetUp();
        frame = std::make_unique<ToviPOSMainFrame>();
        ASSERT_EQ(frame->showFrame(), 1);
    }
    void TearDown() override {
        frame.reset();
        ShellDatabaseTest::TearDown();
    }
    App_LoginPanel& panel() { return frame->loginPanel(); }

    // Types the two fields and clicks Login; a refused login must show its one box.
    bool logIn(const std::wstring& user, const std::wstring& password, bool expectRefusal) {
        panel().userNameField().setText(marlString(user));
        panel().passwordField().setText(marlString(password));
        // The answer has to wait in the driver before the click, since the refusal's box comes up
        // while the click is still being handled. An accepted login queues nothing, so no answer
        // is left over for a later box.
        if (expectRefusal)
            driver.answerNextMessageBox(MessageBoxAnswer::Ok);
        driver.click(&panel().loginButton());
        return frame->isLoggedIn() != 0;
    }
    // Changes the active administrator record and saves it with a fixed name, so the cases differ
    // only in the password. The ASSERT ends this helper alone; the calling test goes on after a
    // failed save.
    void setAdminRow(const wchar_t* password) {
        AdminLoginRecord admin;
        admin.loadActive();
        admin.UserName = L"TOVIADMIN";
        admin.Password = password;
        marlString error;
        ASSERT_EQ(1, admin.save(error)) << narrow(error);
    }
    // Gives the file's bytes undecoded, so a test sees the exact encoding and length and not just
    // the name they stand for.
    std::string rememberedBytes() const { return TempHome::readFile(dataFolder() + "/defaultuser.dat"); }

    std::unique_ptr<ToviPOSMainFrame> frame;
};

// Widens each ASCII character to two bytes, low byte first: "jo" becomes 6A 00 6F 00. The result
// holds zero bytes, so it must be handled by its length and not as a C string.
std::string utf16le(const std::string& ascii) {
    std::string bytes;
    for (char c : ascii) {
        bytes += c;
        bytes += '\0';
    }
    return bytes;
}

// Runs every login against the same frame, so each case has to leave the frame logged out on the
// Login card for the next one.
TEST_F(LoginTest, ATableOfLogins) {
    addEmployee("ann", "Pass1");
    addEmployee("bob", "");
    const std::string gone = addEmployee("gone", "Gone1");
    // The employee is switched off only after being added with a valid password, so the refusal in
    // the table can come only from isactive.
    execute("UPDATE Employee SET isactive='N' WHERE marluid='" + gone + "'");

    struct Case {
        const char* what;
        const wchar_t* adminRowPassword; // null: no AdminLogin row
        std::wstring user;
        std::wstring password;
        bool accepted;
        std::string remembered; // the trimmed name
        // An employee's key is not known when the table is written, so an empty string here makes
        // the check below ask only for an id other than the administrator's "0".
        std::string userId;     // "" for an employee's key
    };
    const Case cases[] = {
        {"administrator, any case", nullptr, L"toviAdmin", L"TOVIADMIN", true, "toviAdmin", "0"},
        {"administrator, password in other case", nullptr, L"TOVIADMIN", L"toviadmin", true, "TOVIADMIN",
         "0"},
        {"administrator, wrong password", nullptr, L"TOVIADMIN", L"nope", false, "", ""},
        {"administrator with a row: the row's password", L"Secret7", L"  tOviadmin ", L"SECRET7", true,
         "tOviadmin", "0"},
        {"administrator with a row: not the default", L"Secret7", L"TOVIADMIN", L"TOVIADMIN", false, "", ""},
        {"employee, password in other case", nullptr, L" ann ", L"pASS1", true, "ann", ""},
        {"employee, wrong password", nullptr, L"ann", L"Pass2", false, "", ""},
        {"inactive employee", nullptr, L"gone", L"Gone1", false, "", ""},
        {"unknown user", nullptr, L"carl", L"x", false, "", ""},
        {"blank fields", nullptr, L"   ", L"", false, "", ""},
        {"employee without password, empty password", nullptr, L"bob", L"", true, "bob", ""},
        {"employee without password, any password", nullptr, L"bob", L"x", false, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Drops the row an earlier case may have stored; otherwise "Secret7" would still apply to
        // the cases that expect no row.
        execute("DELETE FROM AdminLogin");
        if (c.adminRowPassword)
            setAdminRow(c.adminRowPassword);
        // Starting from an empty file lets a refused case prove that nothing was written, and
        // keeps the name of the previous case out of the comparison.
        TempHome::writeFile(dataFolder() + "/defaultuser.dat", "");
        const bool accepted = logIn(c.user, c.password, !c.accepted);
        // An ASSERT, because the checks below differ for the two outcomes and a wrong one would
        // leave the next case on the wrong card.
        ASSERT_EQ(accepted, c.accepted);
        if (!accepted) {
            const auto* box = driver.lastPrompt();
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->text, L"Invalid User/password");
            EXPECT_EQ(box->caption, L"");
            EXPECT_EQ(narrow(frame->cardPanel().getCurrentName()), "Login");
            // A refusal leaves the name field exactly as typed, surrounding blanks included, as in
            // the case with three spaces.
            EXPECT_EQ(panel().userNameField().getText().str(), c.user);
            EXPECT_EQ(rememberedBytes(), "");
            continue;
        }
        EXPECT_EQ(narrow(frame->cardPanel().getCurrentName()), "Main");
        // The status bar shows the name as typed while the file and the application hold it
        // trimmed. For "  tOviadmin " the bar keeps the blanks around the name and adds two more,
        // but the remembered name is "tOviadmin" with its case unchanged.
        EXPECT_EQ(frame->statusBar().getSecondText().str(), L"Logged In as " + c.user + L"  ");
        // The comparison is byte for byte, so the file may carry neither a byte order mark nor a
        // terminator: "ann" is exactly six bytes.
        EXPECT_EQ(rememberedBytes(), utf16le(c.remembered));
        EXPECT_EQ(panel().passwordField().getText().str(), L"");
        const marlApplication& application = marlApplication::getInstance();
        EXPECT_EQ(narrow(application.getLoggedInUserName()), c.remembered);
        if (!c.userId.empty())
            EXPECT_EQ(narrow(application.getLoggedInUserId()), c.userId);
        else
            EXPECT_NE(narrow(application.getLoggedInUserId()), "0");
        // Logging out brings the Login card back, which the next case needs before it can type and
        // click.
        frame->logOut();
        EXPECT_EQ(narrow(frame->cardPanel().getCurrentName()), "Login");
        // The status bar keeps the last login until the next one.
        EXPECT_EQ(frame->statusBar().getSecondText().str(), L"Logged In as " + c.user + L"  ");
    }
}

// The same key is pressed with the focus first in one field and then in the other. No name is
// typed, so the login at the end relies on the name the frame itself put into the field.
TEST_F(LoginTest, ReturnInThePasswordFieldLogsInAndInTheNameFieldDoesNot) {
    panel().passwordField().setText(L"TOVIADMIN");
    driver.click(&panel().userNameField());
    driver.pressKey(platform::vk::Return);
    EXPECT_EQ(frame->isLoggedIn(), 0);
    EXPECT_EQ(narrow(frame->cardPanel().getCurrentName()), "Login");
    driver.click(&panel().passwordField());
    driver.pressKey(platform::vk::Return);
    EXPECT_EQ(frame->isLoggedIn(), 1);
}

// Writes the remembered-user file by hand and loads it straight through the panel, covering
// contents that a login would not normally leave there.
TEST_F(LoginTest, TheRememberedUserFillsTheNameAndNeverThePassword) {
    struct Case {
        std::string bytes;
        std::wstring name;
    };
    // 300 characters are written but only the first 255 may come back. The last one kept has index
    // 254, and 254 % 26 is 20, so the expected name ends in 'u'.
    std::string long300;
    std::wstring expected255;
    for (int i = 0; i < 300; ++i) {
        long300 += utf16le(std::string(1, static_cast<char>('a' + i % 26)));
        if (i < 255)
            expected255 += static_cast<wchar_t>(L'a' + i % 26);
    }
    // An empty file gives the default name, and a zero character ends the name, so "jo", zero, "x"
    // reads as "jo". In the fifth case the units D83B and DE00 are a surrogate pair and must join
    // into the single character U+1EE00. Literals with zero bytes need their explicit length, or
    // they would be cut at the first one.
    const Case cases[] = {
        {"", L"TOVIADMIN"},
        {utf16le("maria"), L"maria"},
        {utf16le("jo") + std::string("\0\0", 2) + utf16le("x"), L"jo"},
        {std::string("\xe9\x00\x3b\xd8\x00\xde", 6), L"\u00e9\U0001ee00"},
        {long300, expected255},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(TempHome::writeFile(dataFolder() + "/defaultuser.dat", c.bytes));
        marlString name;
        // The password starts with text in it, so the check below proves that loading clears it
        // and does not merely leave it alone.
        marlString password = L"left over";
        panel().loadRememberedUser(name, password);
        EXPECT_EQ(name.str(), c.name);
        EXPECT_EQ(password.str(), L"");
    }
    ::unlink((dataFolder() + "/defaultuser.dat").c_str());
    // With the file deleted the result must be the same as for an empty file: the default name.
    marlString name;
    marlString password;
    panel().loadRememberedUser(name, password);
    EXPECT_EQ(name.str(), L"TOVIADMIN");
    // The built-in password is never put into the field.
    EXPECT_EQ(panel().passwordField().getText().str(), L"");
    EXPECT_TRUE(panel().passwordField().isPasswordMode());
}

// Nobody is logged in here; the toolbar commands judge whatever name and password stand in the two
// fields at that moment.
TEST_F(LoginTest, TheToolbarAsksForAnAdministratorsLogin) {
    const std::string ann = addEmployee("ann", "Pass1");
    const std::string eve = addEmployee("eve", "Eve1");
    addPermissions(eve, {{"IsAdministrator", "y"}});
    // Ann has a right of her own but is no administrator, so the test shows that another right
    // does not open these commands. Eve's lower-case "y" has to count as yes.
    addPermissions(ann, {{"IsAdministrator", "N"}, {"EditProducts", "Y"}});
    // Fires the event with the toolbar's own id as its source and the command as its code, so the
    // command runs without a button being clicked.
    const auto toolbarCommand = [&](int code) {
        ActionEvent event;
        event.setCode(code);
        event.setSourceId(panel().toolBar().getId());
        panel().toolBar().fireActionEvent(event);
    };
    struct Case {
        std::wstring user;
        std::wstring password;
        bool allowed;
    };
    const Case cases[] = {
        {L"ann", L"Pass1", false}, {L"TOVIADMIN", L"wrong", false},    {L"", L"", false},
        {L"eve", L"EVE1", true},   {L"toviadmin", L"TOVIADMIN", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(narrow(marlString(c.user)));
        panel().userNameField().setText(marlString(c.user));
        panel().passwordField().setText(marlString(c.password));
        // A refused login gets one box for each of the two commands, hence two answers. An allowed
        // one shows only the export menu, which is dismissed without a choice.
        if (!c.allowed) {
            driver.answerNextMessageBox(MessageBoxAnswer::Ok);
            driver.answerNextMessageBox(MessageBoxAnswer::Ok);
        } else {
            driver.dismissNextPopup();
        }
        toolbarCommand(kRebuildDatabaseCommand);
        toolbarCommand(kExportDatabaseCommand);
        const auto& prompts = driver.shownPrompts();
        ASSERT_GE(prompts.size(), 2u);
        // The driver keeps the prompts of all cases, so the two of this round are counted from the
        // end.
        const auto& rebuild = prompts[prompts.size() - 2];
        const auto& exportMenu = prompts.back();
        if (!c.allowed) {
            for (const auto* box : {&rebuild, &exportMenu}) {
                EXPECT_EQ(box->text, L"You do not have the proper permissions to access this feature");
                EXPECT_EQ(box->caption, L"Unauthorized");
            }
            // This holds only because the refused cases stand before the allowed ones in the
            // table: a rebuild that runs writes its result into the status label, and the text
            // would still be there.
            EXPECT_EQ(panel().statusLabel().getText().str(), L"");
        } else {
            ASSERT_TRUE(exportMenu.isMenu);
            ASSERT_EQ(exportMenu.items.size(), 5u);
            EXPECT_EQ(exportMenu.items[0].text, L"Export to SQL Server");
            EXPECT_EQ(exportMenu.items[4].text, L"Export to SQL Script");
            EXPECT_EQ(queryValue("SELECT VersionNo FROM DatabaseVersion"), "2.46");
        }
    }
}

// Export to Sqlite writes a whole copy of the database that SQLite opens with every table's rows,
// says where, and asks before it replaces a file; the kinds it cannot write say so.
TEST_F(LoginTest, ExportToSqliteWritesAWholeCopyAndTheOtherKindsSaySo) {
    // Two customers give a count that the later steps can tell apart: 2 in the first copy, 1 after
    // the delete.
    execute("INSERT INTO Customer(marluid, FirstName, LastName, isactive, locationid) VALUES('c1', 'Ann', "
            "'Lee', 'Y', '1'), ('c2', 'Bo', 'Ray', 'Y', '1')");
    panel().userNameField().setText(L"toviadmin");
    panel().passwordField().setText(L"TOVIADMIN");
    // The menu's choice and, for the copy, the dialog's steps: the file's name, OK, the boxes.
    const auto exportAs = [&](const wchar_t* item, const std::wstring& fileName,
                              const std::vector<MessageBoxAnswer>& answers) {
        driver.chooseNextPopupItemNamed(item);
        // The dialog's steps are queued before the event is fired, because the menu and the dialog
        // run inside that call. The name and answers are captured by value, so the queued step has
        // its own copies.
        if (!fileName.empty())
            driver.whenIdle([&, fileName, answers] {
                auto* dialog = dynamic_cast<App_ExportDatabaseDialog*>(driver.activeWindow());
                ASSERT_NE(dialog, nullptr);
                dialog->databaseNameField().setText(marlString(fileName));
                for (MessageBoxAnswer answer : answers)
                    driver.answerNextMessageBox(answer);
                driver.click(driver.findByCaption(L"OK"));
                // When the export is declined or fails, OK leaves the dialog open. Cancel then
                // closes it, so that the call which opened it can return.
                if (!dialog->isClosed())
                    driver.click(driver.findByCaption(L"Cancel"));
            });
        else
            for (MessageBoxAnswer answer : answers)
                driver.answerNextMessageBox(answer);
        ActionEvent event;
        event.setCode(kExportDatabaseCommand);
        event.setSourceId(panel().toolBar().getId());
        panel().toolBar().fireActionEvent(event);
    };
    // Each table of the file and its row count, as SQLite reads them.
    const auto tableRows = [](const std::string& path) {
        // Reads the file through its own read-only connection, so what is compared is what is
        // stored on disk and the check cannot change it.
        std::vector<std::pair<std::string, long>> tables;
        sqlite3* db = nullptr;
        EXPECT_EQ(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK) << path;
        std::vector<std::string> names;
        sqlite3_stmt* list = nullptr;
        // Sorting by name gives two files with the same tables the same order, which lets the
        // lists be compared with a plain ==.
        sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type='table' ORDER BY name", -1, &list,
                           nullptr);
        while (list && sqlite3_step(list) == SQLITE_ROW)
            names.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(list, 0)));
        sqlite3_finalize(list);
        for (const std::string& name : names) {
            sqlite3_stmt* count = nullptr;
            // The name is quoted so that a table named like an SQL keyword can still be counted. A
            // table that cannot be read gets -1 and so cannot match a real count.
            sqlite3_prepare_v2(db, ("SELECT COUNT(*) FROM \"" + name + "\"").c_str(), -1, &count, nullptr);
            tables.emplace_back(
                name, count && sqlite3_step(count) == SQLITE_ROW ? sqlite3_column_int64(count, 0) : -1);
            sqlite3_finalize(count);
        }
        sqlite3_close(db);
        return tables;
    };

    const std::string copy = dataFolder() + "/copies/backup.db";
    std::filesystem::create_directories(dataFolder() + "/copies");
    // Ok closes the completion box, and No declines the question after it, so the program stays
    // connected to its own database.
    exportAs(L"Export to Sqlite", marlString::fromUtf8(copy).str(),
             {MessageBoxAnswer::Ok, MessageBoxAnswer::No});
    const auto& done = driver.shownPrompts();
    ASSERT_GE(done.size(), 2u);
    // The last prompt is the question that was answered No; the completion message is the one
    // before it.
    EXPECT_EQ(done[done.size() - 2].text,
              L"A copy of the database was written to " + marlString::fromUtf8(copy).str());
    EXPECT_EQ(done[done.size() - 2].caption, L"Export Completed");
    const auto source = tableRows(databasePath());
    ASSERT_FALSE(source.empty());
    EXPECT_EQ(tableRows(copy), source);
    EXPECT_NE(std::find(source.begin(), source.end(), std::pair<std::string, long>("Customer", 2)),
              source.end());
    // The copy holds the shop's data, so other users of the machine must not be able to read it:
    // mode 0640 would pass here and 0644 would not.
    EXPECT_EQ(std::filesystem::status(copy).permissions() & std::filesystem::perms::others_read,
              std::filesystem::perms::none);

    // A file that is there is replaced only when the user says so; a bare name is one of the data folder.
    execute("DELETE FROM Customer WHERE marluid='c2'");
    // After No the file must still match the list taken before the delete, with two customers,
    // although the database now has one.
    exportAs(L"Export to Sqlite", marlString::fromUtf8(copy).str(), {MessageBoxAnswer::No});
    EXPECT_EQ(driver.lastPrompt()->text,
              marlString::fromUtf8(copy).str() + L" already exists. Do you want to replace it?");
    EXPECT_EQ(tableRows(copy), source);
    exportAs(L"Export to Sqlite", marlString::fromUtf8(copy).str(),
             {MessageBoxAnswer::Yes, MessageBoxAnswer::Ok, MessageBoxAnswer::No});
    const auto replaced = tableRows(copy);
    EXPECT_NE(std::find(replaced.begin(), replaced.end(), std::pair<std::string, long>("Customer", 1)),
              replaced.end());
    // No replace question is answered here, because shop.db does not exist yet in the data folder.
    exportAs(L"Export to Sqlite", L"shop.db", {MessageBoxAnswer::Ok, MessageBoxAnswer::No});
    const std::wstring shop = marlApplication::getInstance().getDataFolder().str() + L"/shop.db";
    const auto& written = driver.shownPrompts();
    ASSERT_GE(written.size(), 2u);
    EXPECT_EQ(written[written.size() - 2].text, L"A copy of the database was written to " + shop);
    EXPECT_EQ(tableRows(narrow(marlString(shop))), tableRows(databasePath()));
    // A settings file that does not load keeps the connection as it is, and a box says so.
    const marlString settings = settingsFilePath();
    // The path now leads into a folder that does not exist, so the settings cannot be loaded. The
    // setting is shared, which is why the old path is put back below.
    settingsFilePath() = marlString::fromUtf8(m_home.path("gone/ToviSalon.ini"));
    // The four answers in order: replace the existing shop.db, close the completion box, agree to
    // use the copy, and close the box saying the connection was not changed.
    exportAs(L"Export to Sqlite", L"shop.db",
             {MessageBoxAnswer::Yes, MessageBoxAnswer::Ok, MessageBoxAnswer::Yes, MessageBoxAnswer::Ok});
    EXPECT_EQ(driver.lastPrompt()->caption, L"Connection Not Changed");
    EXPECT_EQ(driver.lastPrompt()->text,
              L"The settings file " + settingsFilePath().str() +
                  L" could not be changed; the program keeps connecting to the database in use");
    // The failed change must not create the missing folder as a side effect.
    EXPECT_FALSE(std::filesystem::exists(m_home.path("gone")));
    settingsFilePath() = settings;
    // The database in use is not its own copy; the box says why.
    exportAs(L"Export to Sqlite", marlString::fromUtf8(databasePath()).str(),
             {MessageBoxAnswer::Yes, MessageBoxAnswer::Ok});
    EXPECT_EQ(driver.lastPrompt()->caption, L"Export Failed");
    EXPECT_EQ(driver.lastPrompt()->text,
              L"That file is the database in use; choose another file for the copy");

    const struct {
        const wchar_t* item;
        std::wstring text;
    } refused[] = {
        {L"Export to SQL Server", L"This program cannot export the database to SQL Server."},
        {L"Export to MariaDB", L"This program cannot export the database to MariaDB."},
        {L"Export to DB2", L"This program cannot export the database to DB2."},
        {L"Export to SQL Script", L"This program cannot write the database as an SQL script."},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(narrow(marlString(r.item)));
        // The empty file name skips the dialog's steps, since these kinds show just one box and
        // open no dialog.
        exportAs(r.item, L"", {MessageBoxAnswer::Ok});
        EXPECT_EQ(driver.lastPrompt()->text,
                  r.text + L" \"Export to Sqlite\" writes a whole copy of the database to a file.");
        EXPECT_EQ(driver.lastPrompt()->caption, L"Export Database");
    }
}

// Covers three starting points: no version row, an old version, and a database that cannot be
// reached.
TEST_F(LoginTest, TheRebuildStoresTheVersionOnlyOverACompleteSchema) {
    execute("DELETE FROM DatabaseVersion");
    EXPECT_EQ(1, panel().rebuildDatabase());
    EXPECT_EQ(panel().statusLabel().getText().str(), L"Rebuilding the database completed successfully");
    EXPECT_EQ(countRows("DatabaseVersion"), 1);
    execute("UPDATE DatabaseVersion SET VersionNo='1.00'");
    EXPECT_EQ(1, panel().rebuildDatabase());
    EXPECT_EQ(queryValue("SELECT VersionNo FROM DatabaseVersion"), "2.46");
    // The old row is updated and not joined by a second one, so the count stays at one after the
    // second rebuild.
    EXPECT_EQ(countRows("DatabaseVersion"), 1);

    // A schema that cannot be built keeps the old version, so the next start rebuilds again.
    execute("UPDATE DatabaseVersion SET VersionNo='1.00'");
    // With the connection closed the schema cannot be built, which makes the rebuild fail without
    // damaging the database file.
    db().close();
    driver.answerNextMessageBox(MessageBoxAnswer::Ok);
    EXPECT_EQ(0, panel().rebuildDatabase());
    const std::wstring text = panel().statusLabel().getText().str();
    // rfind from position 0 tests for a prefix; the rest of the text is the error's detail, which
    // the test leaves open.
    EXPECT_EQ(text.rfind(L"Rebuilding the database failed: ", 0), 0u) << narrow(marlString(text));
    EXPECT_EQ(driver.lastPrompt()->text, text);
    EXPECT_EQ(queryValue("SELECT VersionNo FROM DatabaseVersion"), "1.00");
    // Opens the connection again, so that the tear-down finds it as the set-up left it.
    ASSERT_EQ(1, db().open(marlString::fromUtf8(databasePath())));
}

TEST_F(LoginTest, TheListenersOfTheFrame) {
    ASSERT_TRUE(logIn(L"TOVIADMIN", L"TOVIADMIN", false));
    frame->openAdminPanel();
    EXPECT_EQ(narrow(frame->cardPanel().getCurrentName()), "Admin");
    frame->exitRequested(frame->getId()); // not the admin panel's: ignored
    EXPECT_EQ(narrow(frame->cardPanel().getCurrentName()), "Admin");
    frame->exitRequested(frame->adminPanel().getId());
    EXPECT_EQ(narrow(frame->cardPanel().getCurrentName()), "Main");
    // The frame counts as maximized from the start, so the first press of the button restores it
    // and the second maximizes it again.
    EXPECT_EQ(frame->isMaximizedFlag(), 1);
    frame->maximizeButtonPressed();
    EXPECT_EQ(frame->isMaximizedFlag(), 0);
    frame->maximizeButtonPressed();
    EXPECT_EQ(frame->isMaximizedFlag(), 1);
    frame->logOut();
    EXPECT_EQ(frame->isLoggedIn(), 0);
    EXPECT_EQ(narrow(frame->cardPanel().getCurrentName()), "Login");
    EXPECT_EQ(panel().userNameField().getText().str(), L"TOVIADMIN");
    EXPECT_EQ(panel().passwordField().getText().str(), L"");
    WindowEvent asking;
    EXPECT_EQ(frame->canClose(asking), 1);
    frame->exitApplication();
    // The window goes away only when the pending messages are handled, so the queue is run before
    // looking for it.
    driver.pump();
    EXPECT_FALSE(frame->hasNativeWindow());
}

TEST_F(LoginTest, RightsFollowTheLoggedInUser) {
    const std::string ann = addEmployee("ann", "Pass1");
    const std::string bob = addEmployee("bob", "Pass2");
    // Only a single y in either case grants a right. "N", an empty value and even "yes" do not,
    // and bob has no permissions row at all.
    addPermissions(ann, {{"EditTaxRates", "y"},
                         {"EditProducts", "Y"},
                         {"ShipOrders", "N"},
                         {"EditRefunds", ""},
                         {"EditPayments", "yes"}});
    // Turns the 23 rights into a list whose order fixes the indexes used below: EditTaxRates is 5
    // and EditProducts is 21. A right inserted in the middle would shift them.
    const auto flags = [](const EmployeePermissionsRecord& r) {
        return std::vector<int>{
            r.IsAdministrator,    r.EditBusinessSettings, r.EditEmailSetup,          r.EditPaymentGateway,
            r.EditSMSCarriers,    r.EditTaxRates,         r.EditPaymentMethods,      r.EditLaborHours,
            r.EditPayrollEntries, r.EditEmployees,        r.EditSuppliers,           r.EditRefunds,
            r.EditPayments,       r.DeleteCustomers,      r.EditGiftCards,           r.DiscountOrders,
            r.ShipOrders,         r.CreatePurchaseOrders, r.ReceiveInventory,        r.SendMarketingMaterial,
            r.EditSalesCostBase,  r.EditProducts,         r.MakeInventoryAdjustments};
    };
    ASSERT_TRUE(logIn(L"TOVIADMIN", L"TOVIADMIN", false));
    EXPECT_EQ(flags(getUserRights()), std::vector<int>(23, 1));
    EXPECT_EQ(narrow(getUserRights().EmployeeID), "0");
    frame->logOut();

    ASSERT_TRUE(logIn(L"ann", L"Pass1", false));
    std::vector<int> expected(23, 0);
    expected[5] = 1;  // EditTaxRates "y"
    expected[21] = 1; // EditProducts "Y"
    // Comparing the whole list also proves that ShipOrders, EditRefunds and EditPayments stayed 0.
    // The second, identical call shows that asking again gives the same answer.
    EXPECT_EQ(flags(getUserRights()), expected);
    EXPECT_EQ(flags(getUserRights()), expected);

    // A right revoked while away is gone at the next login of the same employee.
    execute("UPDATE EmployeePermissions SET EditProducts='N' WHERE EmployeeID='" + ann + "'");
    frame->logOut();
    ASSERT_TRUE(logIn(L"ann", L"Pass1", false));
    expected[21] = 0;
    EXPECT_EQ(flags(getUserRights()), expected);
    frame->logOut();

    ASSERT_TRUE(logIn(L"bob", L"Pass2", false));
    EXPECT_EQ(flags(getUserRights()), std::vector<int>(23, 0));
    // The empty id shows that an employee without a permissions row gets a blank record, not what
    // ann's login left behind.
    EXPECT_EQ(narrow(getUserRights().EmployeeID), "");
}

} // namespace

namespace {

TEST_F(LoginTest, CtrlShiftF12IsForALoggedInAdministrator) {
    const std::string eve = addEmployee("eve", "Eve1");
    addPermissions(eve, {{"IsAdministrator", "Y"}});
    addEmployee("ann", "Pass1");
    ShellExportHook hook(*frame);
    // Constructing the hook is enough to register it as the one the program asks for exports.
    EXPECT_EQ(getDatabaseExportHook(), &hook);
    EXPECT_FALSE(hook.isExportAllowed());
    struct Case {
        std::wstring user, password;
        bool allowed;
    };
    for (const Case& c : {Case{L"TOVIADMIN", L"TOVIADMIN", true}, Case{L"eve", L"Eve1", true},
                          Case{L"ann", L"Pass1", false}}) {
        ASSERT_TRUE(logIn(c.user, c.password, false));
        EXPECT_EQ(hook.isExportAllowed(), c.allowed);
        if (c.allowed) {
            // Ctrl+Shift+F12 opens the export dialog over the frame.
            int opened = 0;
            // The step runs while the dialog is open and closes it, so the key press can return.
            // The counter rises only after the dialog's type is confirmed, so a missing dialog
            // leaves it at 0.
            driver.whenIdle([this, &opened] {
                auto* dialog = dynamic_cast<marlDatabaseExportDialog*>(driver.activeWindow());
                ASSERT_NE(dialog, nullptr);
                ++opened;
                driver.closeWindow(dialog);
            });
            driver.pressKey(0x7B, true, true); // F12
            EXPECT_EQ(opened, 1);
        }
        frame->logOut();
        // The permission ends with the login; the hook has to ask the frame each time and not keep
        // an earlier answer.
        EXPECT_FALSE(hook.isExportAllowed());
    }
}

} // namespace

namespace {

// The account is saved after the startup steps have run, so the gateway found at the end must have
// been selected by the login and not at startup.
TEST_F(LoginTest, LoginSelectsTheStoredGatewayAccount) {
    installSalesLibrary();
    runStartupSteps();
    marlPaymentGatewayHelper* helper = marlApplication::getInstance().getPaymentGatewayHelper();
    ASSERT_NE(helper, nullptr);
    PaymentGatewayRecord account;
    account.Code = L"Authorize.Net";
    account.AccessTokenId = L"L";
    account.AccessPassword = L"K";
    // The account is the default one, which the login is to pick, and its test flag must reach the
    // gateway as test mode 1.
    account.IsDefault = 1;
    account.IsTestAccount = 1;
    marlString error;
    ASSERT_EQ(account.save(error), 1) << narrow(error);

    ASSERT_TRUE(logIn(L"TOVIADMIN", L"TOVIADMIN", false));
    ASSERT_NE(helper->getGateway(), nullptr);
    EXPECT_EQ(narrow(helper->getGatewayCode()), "Authorize.Net");
    EXPECT_EQ(helper->getGateway()->getTestMode(), 1);
}

} // namespace
