/*
 * Runs one export from typed connection to finished copy, with the kind given at construction
 * deciding which rows show, which are required and which database call does the copy.
 * windowCreated() fills in defaults and hides the rows a kind does not use; OK leads to
 * exportDatabase(), which takes one snapshot of the fields through target(), stops at the first
 * missing entry, and hands the snapshot to copyTo(). The dialog stays open after a refusal or
 * failure, so the user can correct the fields and press OK again. The caller reads the outcome
 * from result: 1 after a completed copy, 0 otherwise.
 */
#include "App_ExportDatabaseDialog.h"

#include "IDatabase.h"
#include "ShellImages.h"
#include "marlApplication.h"
#include "marlFile.h"
#include "marlFont.h"
#include "marlGlobals.h"
#include "marlTablePanel.h"

namespace {

constexpr int F = marlTablePanel::FILL;
// Row indexes shared by kLabelTexts, m_labels, m_fields and the layout, so all must keep one
// order. Index 2, the database name, has no constant and appears as a plain 2.
constexpr int kProvider = 0;
constexpr int kHostName = 1;
constexpr int kPort = 3;
constexpr int kUserName = 4;
constexpr int kPassword = 5;

const wchar_t* const kLabelTexts[] = {L"Provider:", L"Host Name:", L"Database Name:",
                                      L"Port:",     L"User Name:", L"Password:"};

marlString trimmed(const marlTextField& field) {
    marlString text = field.getText();
    return text.trim();
}

const wchar_t* serverName(int kind) {
    switch (kind) {
    case kExportSqlServer:
        return L"SQL Server";
    case kExportMariaDb:
        return L"MariaDB";
    case kExportDb2:
        return L"DB2";
    default:
        return L"SQLITE";
    }
}

marlString titleOf(int kind) {
    return marlString(serverName(kind)) + L" Connection Parameters...";
}

// A bare file name is a file of the data folder; a path stands as typed.
marlString sqliteCopyPath(const marlString& typed) {
    marlString path = typed;
    path.trim();
    // The name must not be blank, since front() needs a character; exportDatabase() refuses a
    // blank one before it calls this.
    if (path.str().front() == L'/')
        return path;
    marlString folder = marlApplication::getInstance().getDataFolder();
    // A separator is added when the folder lacks one: with the data folder /srv/data, a typed
    // copy.db becomes /srv/data/copy.db. With no data folder the name is returned as a relative
    // path.
    if (!folder.isEmpty() && folder.str().back() != L'/')
        folder += L"/";
    return folder + path;
}

} // namespace

// A kind outside the range from kExportSqlServer to kExportSqlite becomes SQLite, the same choice
// the default branches of the switches make.
App_ExportDatabaseDialog::App_ExportDatabaseDialog(int kind) : m_kind(kind) {
    if (m_kind < kExportSqlServer || m_kind > kExportSqlite)
        m_kind = kExportSqlite;
    setTitle(titleOf(m_kind));
}

App_ExportDatabaseDialog::~App_ExportDatabaseDialog() = default;

// The text is emptied as well as hidden, because target() reads all six fields whether they show
// or not.
void App_ExportDatabaseDialog::hideRow(int index) {
    m_fields[index].setText(marlString());
    m_fields[index].setEnabled(0);
    m_fields[index].setVisible(0);
    m_labels[index].setVisible(0);
}

void App_ExportDatabaseDialog::windowCreated(WindowEvent&) {
    setSize(600, 300);
    setCentered(1);
    result = 0;
    m_fields[kPassword].setPasswordMode();
    for (int i = 0; i < 6; ++i) {
        m_labels[i].setText(kLabelTexts[i]);
        m_labels[i].setAlignment(AlignRight);
    }
    m_windowsAuthentication.setText(L"Connect using Windows Authentication");
    // Ticking the box disables the user name and password but keeps their text; exportDatabase()
    // then skips both checks.
    m_windowsAuthentication.setAction([this] {
        const int enabled = m_windowsAuthentication.isChecked() ? 0 : 1;
        m_fields[kUserName].setEnabled(enabled);
        m_fields[kPassword].setEnabled(enabled);
    });
    m_okButton.setText(L"OK");
    m_okButton.setImage(shellImagePath(L"ok.gif"), 0);
    m_okButton.setAction([this] { exportDatabase(); });
    m_cancelButton.setText(L"Cancel");
    m_cancelButton.setImage(shellImagePath(L"cancel.gif"), 0);
    m_cancelButton.setAction([this] { cancel(); });
    m_statusLabel.setText(L"Attempting to export the database ... Please Wait");
    m_statusLabel.setAlignment(AlignCentre);
    m_statusLabel.setTextColor(marlColor(0, 0, 255));
    m_statusLabel.setFont(getDefaultFontName(), 12, 1, 0);
    m_statusLabel.setVisible(0);

    switch (m_kind) {
    case kExportSqlServer:
        m_fields[kProvider].setText(L"SQLOLEDB");
        m_fields[kHostName].setText(L"(local)");
        break;
    case kExportMariaDb:
        m_fields[kHostName].setText(L"localhost");
        m_fields[kPort].setText(L"3306");
        m_fields[kUserName].setText(L"root");
        hideRow(kProvider);
        break;
    case kExportDb2:
        m_fields[kProvider].setText(L"IBMDADB2");
        m_fields[kPort].setText(L"50000");
        m_fields[kUserName].setText(L"db2admin");
        break;
    default:
        for (int row : {kProvider, kHostName, kPort, kUserName, kPassword})
            hideRow(row);
        break;
    }

    marlTablePanel* panel = getContentPanel();
    if (!panel)
        return;
    panel->setMargins(20, 20, 20, 20);
    for (int width : {180, F, 90, 90})
        panel->addColumn(width, -1);
    for (int height : {25, 25, 25, 25, 25, 25, 15, 30, 50})
        panel->addRow(height, -1);
    for (int row = 0; row < 6; ++row) {
        // SQL Server has no port entry: the check box takes that row, and the port field is
        // neither placed nor checked, though target() still reads it.
        if (m_kind == kExportSqlServer && row == kPort) {
            panel->addComponent(&m_windowsAuthentication, 1, row, 3, 1, -1);
            continue;
        }
        panel->addComponent(&m_labels[row], 0, row, 1, 1, -1);
        panel->addComponent(&m_fields[row], 1, row, 3, 1, -1);
    }
    panel->addComponent(&m_okButton, 2, 7, 1, 1, -1);
    panel->addComponent(&m_cancelButton, 3, 7, 1, 1, -1);
    panel->addComponent(&m_statusLabel, 0, 8, 4, 1, -1);
}

// Takes the port trimmed and the other texts as typed, so spaces at the ends of a password are
// kept.
ExportedConnection App_ExportDatabaseDialog::target() const {
    ExportedConnection target;
    target.kind = m_kind;
    target.provider = m_fields[kProvider].getText();
    target.hostName = m_fields[kHostName].getText();
    target.databaseName = m_fields[2].getText();
    target.port = trimmed(m_fields[kPort]);
    target.userName = m_fields[kUserName].getText();
    target.password = m_fields[kPassword].getText();
    target.windowsAuthentication = m_kind == kExportSqlServer && m_windowsAuthentication.isChecked() ? 1 : 0;
    return target;
}

// Returns true when the export must stop. The check runs on a trimmed copy, so a field of spaces
// counts as missing while the snapshot keeps its text.
bool App_ExportDatabaseDialog::refuse(const marlString& field, const wchar_t* message) {
    marlString text = field;
    if (!text.trim().isEmpty())
        return false;
    showWarningMessage(message, L"Error");
    return true;
}

int App_ExportDatabaseDialog::copyTo(const ExportedConnection& target) {
    IDatabase* database = marlApplication::getInstance().getDatabase();
    if (!database)
        return 0;
    switch (m_kind) {
    case kExportSqlServer:
        return database->exportToSqlServer(exportConnectionText(target, true), target.databaseName);
    case kExportMariaDb:
        return database->exportToMariaDb(target.hostName, target.port, target.databaseName, target.userName,
                                         target.password);
    case kExportDb2:
        return database->exportToDb2(exportConnectionText(target, true), target.databaseName);
    default:
        return database->exportToSqliteFile(target.databaseName);
    }
}

void App_ExportDatabaseDialog::exportDatabase() {
    const ExportedConnection typed = target();
    // The checks stop at the first blank entry, so the user sees one message at a time. MariaDB is
    // spared the provider, whose row hideRow() has emptied.
    if ((m_kind == kExportDb2 || m_kind == kExportSqlServer) &&
        refuse(typed.provider, L"Please enter the provider name!"))
        return;
    if (m_kind != kExportSqlite && refuse(typed.hostName, L"Please enter the server name!"))
        return;
    if (refuse(typed.databaseName, L"Please enter the destination database name!"))
        return;
    // DB2 and MariaDB may go on with a blank user name or password; SQL Server without Windows
    // authentication demands both.
    if (m_kind == kExportSqlServer && !typed.windowsAuthentication) {
        if (refuse(typed.userName, L"Please enter your username!") ||
            refuse(typed.password, L"Please enter your password!"))
            return;
    }
    // From here on the copy, the messages and the settings all use written, so for SQLite they
    // name the full path rather than the typed name.
    ExportedConnection written = typed;
    if (m_kind == kExportSqlite) {
        written.databaseName = sqliteCopyPath(typed.databaseName);
        if (marlFile::exists(written.databaseName) &&
            askQuestion(written.databaseName + L" already exists. Do you want to replace it?",
                        L"Export to Sqlite", QuestionYesNo) != AnswerYes)
            return;
    }
    m_statusLabel.setVisible(1);
    repaint();
    if (!copyTo(written)) {
        m_statusLabel.setVisible(0);
        repaint();
        // A kind this program cannot write says so, as does a copy that failed.
        IDatabase* database = marlApplication::getInstance().getDatabase();
        marlString reason;
        // The database's own words are used for SQLite alone; the server kinds get a fixed text.
        // If there was no database, or it gave no text, the general message is shown.
        if (database && m_kind == kExportSqlite)
            database->getLastError(reason);
        if (m_kind != kExportSqlite)
            reason = L"This program cannot export the database to " + marlString(serverName(m_kind)) +
                     L". \"Export to Sqlite\" writes a whole copy of the database to a file.";
        showErrorMessage(reason.isEmpty() ? marlString(L"The database could not be exported") : reason,
                         L"Export Failed");
        return;
    }
    // The export is over: the dialog no longer says it is under way.
    m_statusLabel.setVisible(0);
    repaint();
    if (m_kind == kExportSqlite)
        showInfoMessage(L"A copy of the database was written to " + written.databaseName,
                        L"Export Completed");
    const marlString question = L"Would you like to make this " +
                                marlString(m_kind == kExportSqlite ? L"SQLite file" : L"Server database") +
                                L" the default database this program will connect to in the future?";
    if (askQuestion(question, L"Change database connection?", QuestionYesNo) == AnswerYes) {
        // A settings file that cannot be changed does not undo the export: the copy exists, so
        // result still becomes 1 below.
        if (makeExportTargetDefault(settingsFilePath(), written))
            showWarningMessage(
                L"You must restart the application in order for the new connection to take effect",
                L"Connection Changed");
        else
            showErrorMessage(
                L"The settings file " + settingsFilePath() +
                    L" could not be changed; the program keeps connecting to the database in use",
                L"Connection Not Changed");
    }
    result = 1;
    closeWindow();
}

void App_ExportDatabaseDialog::cancel() {
    result = 0;
    closeWindow();
}

// Each control carries its own action.
void App_ExportDatabaseDialog::actionPerformed(ActionEvent&) {}
