/*
 * Builds the login card and keeps its one stored setting, the last user's name, while leaving the
 * login itself to the action handler. build() stores the version, then applyTexts() fills the
 * controls, including the remembered name, before the nested panels are laid out. Login, Exit and
 * Return in the password field go through command() to the handler as action events; the toolbar's
 * rebuild and export run here, after an administrator check on the two entry fields. The status
 * label is shared by all of these: each control action clears it, and rebuildDatabase() writes its
 * progress there.
 */
#include "App_LoginPanel.h"

#include "App_ExportDatabaseDialog.h"
#include "App_Software.h"
#include "Authentication.h"
#include "DatabaseVersionRecord.h"
#include "IDatabase.h"
#include "PosixFile.h"
#include "RecordStore.h"
#include "RecordsetHandle.h"
#include "SchemaBuilder.h"
#include "ShellImages.h"
#include "UserRights.h"
#include "marlApplication.h"
#include "marlFile.h"
#include "marlFont.h"
#include "marlGlobals.h"
#include "marlLanguageTables.h"
#include "marlPopupMenu.h"
#include "marlUtf16.h"

#include <string>
#include <vector>

namespace {

constexpr int F = marlTablePanel::FILL;
// The remembered name is read up to 255 characters.
constexpr int kRememberedBytes = 510;

// The codes double as positions: the three server kinds must stay consecutive for the name lookup
// in showExportMenu(), and the SQLite code is passed to the export dialog as its kind.
enum ExportMenuItem { kSqlServer = 1, kMariaDb = 2, kDb2 = 3, kSqlite = 4, kSqlScript = 5 };

void addColumns(marlTablePanel& panel, std::initializer_list<int> widths) {
    for (int width : widths)
        panel.addColumn(width, -1);
}

void addRows(marlTablePanel& panel, std::initializer_list<int> heights) {
    for (int height : heights)
        panel.addRow(height, -1);
}

// The name's UTF-16 code units, little-endian, without terminator.
std::string utf16Bytes(const marlString& text) {
    // Four bytes a character leave room for a surrogate pair each, and two more for a closing zero
    // unit. For Ann the buffer has 14 bytes, the scan stops after 3 units, and 6 bytes are
    // returned.
    std::vector<unsigned char> field(text.str().size() * 4 + 2, 0);
    writeUtf16Field(text, field.data(), static_cast<int>(field.size()));
    size_t units = 0;
    while (units * 2 + 1 < field.size() && (field[units * 2] != 0 || field[units * 2 + 1] != 0))
        ++units;
    return std::string(reinterpret_cast<const char*>(field.data()), units * 2);
}

// Writes the program's version into the one version row, adding it when missing.
bool storeProgramVersion(const marlString& version) {
    RecordsetHandle recordset(RecordStore::database());
    // Three outcomes matter: Failed stops, NotFound adds a row first, and a found row is changed
    // in place. For the last two the column is then set and the update written in the same way.
    const RecordLookup lookup =
        RecordStore::openMatching(recordset, DatabaseVersionRecord::tableName(), RecordScope::Shared, {});
    if (lookup == RecordLookup::Failed)
        return false;
    IDatabase* database = recordset.database();
    if (lookup == RecordLookup::NotFound && !database->RecordsetAddNew(recordset.id()))
        return false;
    if (!database->RecordsetSetColumnValue(recordset.id(), marlString(L"VersionNo"), version))
        return false;
    marlString uid;
    marlString nativeId;
    return database->RecordsetUpdate(recordset.id(), uid, nativeId) != 0;
}

} // namespace

App_LoginPanel::App_LoginPanel() = default;
App_LoginPanel::~App_LoginPanel() = default;

marlString App_LoginPanel::rememberedUserPath() {
    const App_Software& software = App_Software::getInstance();
    const marlString prefix = software.isSalonEdition() ? marlString() : software.getEditionName();
    return marlApplication::getInstance().getDataFolder() + L"/" + prefix + L"defaultuser.dat";
}

void App_LoginPanel::build(const marlString& programVersion) {
    // The version must be kept before applyTexts() runs, because the version label is made from
    // it; rebuildDatabase() later writes the same text to the database.
    m_programVersion = programVersion;
    applyTexts();

    setMargins(0, 0, 0, 0);
    // The filling columns on both sides keep the 900 wide middle centred as the window's width
    // changes; the status line and toolbar span all three.
    addColumns(*this, {F, 900, F});
    addRows(*this, {F, 250, 50, 30, 30, 30, 80, 30, 50});
    addComponent(&m_panelA, 1, 1, 1, 1, -1);
    m_statusLabel.setAlignment(AlignRight);
    addComponent(&m_statusLabel, 0, 7, 3, 1, -1);
    addComponent(&m_toolBar, 0, 8, 3, 1, -1);

    addColumns(m_panelA, {F, 250, 150, 200, F});
    addRows(m_panelA, {F});
    m_panelA.addComponent(&m_panelB, 1, 0, 1, 1, -1);
    m_panelA.addComponent(&m_panelC, 3, 0, 1, 1, -1);

    addColumns(m_panelB, {F, 200, F});
    addRows(m_panelB, {50, 30, 30, 30, 10, 30, 45, F});
    m_panelB.addComponent(&m_editionLabel, 0, 0, 3, 1, -1);
    m_panelB.addComponent(&m_versionLabel, 0, 1, 3, 1, -1);

    addColumns(m_panelC, {F, 10, F});
    addRows(m_panelC, {F, 25, 25, 25, 25, 25, 15, 30, F});
    m_panelC.addComponent(&m_userNameCaption, 0, 1, 3, 1, -1);
    m_panelC.addComponent(&m_userNameField, 0, 2, 3, 1, -1);
    m_panelC.addComponent(&m_passwordCaption, 0, 3, 3, 1, -1);
    m_panelC.addComponent(&m_passwordField, 0, 4, 3, 1, -1);
    m_panelC.addComponent(&m_loginButton, 0, 7, 1, 1, -1);
    m_panelC.addComponent(&m_exitButton, 2, 7, 1, 1, -1);
}

void App_LoginPanel::applyTexts() {
    const App_Software& software = App_Software::getInstance();
    const marlString font = getDefaultFontName();

    m_toolBar.addButton(L"Rebuild Database", kRebuildDatabaseCommand, shellImagePath(L"rebuilddatabase.gif"),
                        1, 2, 1);
    m_toolBar.addButton(L"Export Database", kExportDatabaseCommand, shellImagePath(L"exportdatabase.gif"), 1,
                        2, 1);
    m_toolBar.setFrameShown(1);
    m_toolBar.setTitle(software.getWebAddress());
    m_toolBar.setAction([this](ActionEvent& event) { toolBarCommand(event); });

    m_loginButton.setText(L"Login");
    m_loginButton.setImage(shellImagePath(L"login.gif"), 0);
    m_loginButton.setAction([this] { command(kLoginCommand); });
    m_exitButton.setText(L"Exit");
    m_exitButton.setImage(shellImagePath(L"exit.gif"), 0);
    m_exitButton.setAction([this] { command(kExitCommand); });
    // Return in the password field logs in, as the Login button does.
    m_passwordField.setAction([this] { command(kLoginCommand); });

    marlString edition;
    software.getEditionProductName(edition);
    m_editionLabel.setText(edition);
    m_editionLabel.setFont(font, 24, 1, 0);
    m_editionLabel.setAlignment(AlignCentre);
    m_editionLabel.setTextColor(marlColor(51, 102, 151));
    m_versionLabel.setText(L"VERSION " + m_programVersion);
    m_versionLabel.setFont(font, 9, 1, 0);
    m_versionLabel.setAlignment(AlignCentre);
    m_userNameCaption.setText(L"U S E R N A M E");
    m_userNameCaption.setFont(font, 10, 1, 0);
    m_userNameCaption.setAlignment(AlignCentre);
    m_passwordCaption.setText(L"P A S S W O R D");
    m_passwordCaption.setFont(font, 10, 1, 0);
    m_passwordCaption.setAlignment(AlignCentre);
    m_statusLabel.setText(marlString());
    m_statusLabel.setFont(font, 12, 1, 0);
    m_statusLabel.setAlignment(AlignRight);
    m_statusLabel.setTextColor(marlColor(0, 0, 255));

    marlString userName;
    marlString password;
    loadRememberedUser(userName, password);
    m_userNameField.setText(userName);
    m_passwordField.setPasswordMode();
    m_passwordField.setText(password);
}

void App_LoginPanel::loadRememberedUser(marlString& userName, marlString& password) {
    std::string bytes;
    PosixFile::readWholeFile(rememberedUserPath(), bytes);
    if (bytes.size() > static_cast<size_t>(kRememberedBytes))
        bytes.resize(kRememberedBytes);
    // Two bytes more than the most that is copied stay zero, so a file of 600 bytes is cut to 510
    // and still ends in a zero unit for readUtf16Field().
    unsigned char buffer[kRememberedBytes + 2] = {};
    bytes.copy(reinterpret_cast<char*>(buffer), bytes.size());
    userName = readUtf16Field(buffer, static_cast<int>(sizeof buffer));
    // Set before the fallback below, so the administrator's name offered by default does not count
    // as remembered and focusEntry() starts in the user name field.
    m_nameRemembered = !userName.isEmpty();
    if (userName.isEmpty())
        userName = builtInAdministratorName();
    // The file holds a name and no password, so the password is handed back empty.
    password = marlString();
}

void App_LoginPanel::saveRememberedUser(const marlString& userName) {
    if (userName.isEmpty())
        return;
    const std::string bytes = utf16Bytes(userName);
    marlFile::writeFileBytes(rememberedUserPath(), bytes.data(), static_cast<uint32_t>(bytes.size()));
    m_passwordField.setText(marlString());
    // focusEntry() now goes to the password field on the next return to this card, without the
    // file being read again.
    m_nameRemembered = true;
}

void App_LoginPanel::focusEntry() {
    // The field is checked too, since the user may have cleared a remembered name.
    const bool named = m_nameRemembered && !m_userNameField.getText().isEmpty();
    focusComponent(named ? &m_passwordField : &m_userNameField);
}

int App_LoginPanel::rebuildDatabase() {
    m_statusLabel.setText(L"Rebuilding the Database, Please wait");
    m_statusLabel.repaint();
    IDatabase* database = marlApplication::getInstance().getDatabase();
    // The version is stored only over a complete schema, so a half-built database is rebuilt
    // again at the next start.
    if (database)
        defineLanguageTables(database);
    // Evaluation stops at the first failure, so createAllTables() is not called without a
    // database, and any result of it but 1 counts as a failure.
    if (!database || createAllTables(database) != 1 || !storeProgramVersion(m_programVersion)) {
        marlString reason;
        if (database)
            database->getLastError(reason);
        const marlString text = L"Rebuilding the database failed: " + reason;
        m_statusLabel.setText(text);
        m_statusLabel.repaint();
        showErrorMessage(text, marlString());
        return 0;
    }
    m_statusLabel.setText(L"Rebuilding the database completed successfully");
    m_statusLabel.repaint();
    return 1;
}

void App_LoginPanel::raiseCommand(int code) {
    // Without a handler the command is dropped. The event carries this panel's id, not the
    // button's, so the handler sees the panel as its source.
    if (!getActionHandler())
        return;
    ActionEvent event;
    event.setCode(code);
    event.setSourceId(getId());
    fireActionEvent(event);
}

bool App_LoginPanel::fieldsHoldAdministrator() {
    // Judges what stands in the fields at this moment rather than an earlier login, so it is asked
    // again for each toolbar command.
    if (authenticateAdministrator(m_userNameField.getText(), m_passwordField.getText()))
        return true;
    showErrorMessage(kUnauthorizedText, kUnauthorizedTitle);
    return false;
}

void App_LoginPanel::showExportMenu(ActionEvent& event) {
    marlPopupMenu menu;
    menu.addItem(L"Export to SQL Server", kSqlServer, 1);
    menu.addItem(L"Export to MariaDB", kMariaDb, 1);
    menu.addItem(L"Export to DB2", kDb2, 1);
    menu.addItem(L"Export to Sqlite", kSqlite, 1);
    menu.addItem(L"Export to SQL Script", kSqlScript, 1);
    // The event's position is relative to this panel, while the menu is placed in screen
    // coordinates.
    marlPoint point(event.getX(), event.getY());
    clientToScreen(point);
    const int chosen = menu.show(point.getX(), point.getY(), getOwnerWindow());
    // Only the SQLite copy is written here; the other kinds say so rather than ask for a
    // connection and then do nothing.
    const marlString instead = L" \"Export to Sqlite\" writes a whole copy of the database to a file.";
    if (chosen == kSqlite) {
        App_ExportDatabaseDialog dialog(chosen);
        dialog.showModal(this);
    } else if (chosen >= kSqlServer && chosen <= kDb2) {
        // The codes count from 1, so DB2, code 3, picks names[2]. A server kind added to the enum
        // needs its name here at the same place.
        const wchar_t* names[] = {L"SQL Server", L"MariaDB", L"DB2"};
        showWarningMessage(L"This program cannot export the database to " +
                               marlString(names[chosen - kSqlServer]) + L"." + instead,
                           L"Export Database");
    } else if (chosen == kSqlScript) {
        showWarningMessage(L"This program cannot write the database as an SQL script." + instead,
                           L"Export Database");
    }
}

void App_LoginPanel::clearStatus() {
    m_statusLabel.setText(marlString());
    m_statusLabel.repaint();
}

void App_LoginPanel::command(int code) {
    // Cleared before the event goes out, so that a message written while the frame handles the
    // command, such as that of rebuildDatabase(), remains to be read.
    clearStatus();
    raiseCommand(code);
}

void App_LoginPanel::toolBarCommand(ActionEvent& event) {
    clearStatus();
    if (event.getCode() == kRebuildDatabaseCommand) {
        // rebuildDatabase() itself makes no check of the user; for the toolbar it is made here.
        if (fieldsHoldAdministrator())
            rebuildDatabase();
    } else if (event.getCode() == kExportDatabaseCommand) {
        if (fieldsHoldAdministrator())
            showExportMenu(event);
    }
}

// Each control carries its own action.
void App_LoginPanel::actionPerformed(ActionEvent&) {}
