/*
 * Fills an entry form when the window opens, proposes values when a server kind is picked, and
 * tests the fields on OK or on the default action. The combo box reports to the dialog through
 * selectionChanged, while the two buttons run lambdas set in windowCreated. Proposals overwrite
 * what the fields held. The opener builds a new dialog for each call, so no entry carries over to
 * the next.
 */
#include "marlDatabaseExportDialog.h"

#include "marlApplication.h"
#include "marlInstallation.h"
#include "marlTablePanel.h"

namespace {
constexpr int kFill = marlTablePanel::FILL;
} // namespace

marlDatabaseExportDialog::marlDatabaseExportDialog() = default;

marlDatabaseExportDialog::~marlDatabaseExportDialog() = default;

// Builds the string around the configured server name: HOST1 gives the data source
// HOST1\SQLEXPRESS. The mask is eight asterisks whatever the length of the stored value, and the
// password part stays empty when none is configured.
marlString marlDatabaseExportDialog::defaultSqlServerConnectionString() {
    const marlInstallation& settings = marlInstallation::getInstance();
    const marlString server = settings.getValue(L"SqlServerExportServer");
    // The secret is kept in cipher form and never shown, so it is not even deciphered here.
    const bool hasSecret = !settings.getValue(L"SqlServerExportPassword").isEmpty();
    return L"Provider=SQLNCLI;Data Source=" + server +
           L"\\SQLEXPRESS;Initial Catalog=tempdb;User id=sa;Password=" +
           (hasSecret ? marlString(L"********") : marlString()) + L";";
}

void marlDatabaseExportDialog::windowCreated(WindowEvent&) {
    setSize(600, 300);
    setTitle(L"Export to SQL Database");
    setCentered(1);
    const marlString folder = marlApplication::getInstance().getImagesFolder() + getPathSeparator();
    okButton.setText(L"OK");
    okButton.setImage(folder + L"ok.gif", 0);
    okButton.setAction([this] { checkEntries(); });
    cancelButton.setText(L"Cancel");
    cancelButton.setImage(folder + L"cancel.gif", 0);
    cancelButton.setAction([this] { closeWindow(); });
    // Emptied first, so that a second run would not double the kinds. selectionChanged compares
    // these very texts, so a renamed item must be renamed there too.
    connectionType.removeAllItems();
    connectionType.addItem(L"SQLSERVER", L"0", 0);
    connectionType.addItem(L"POSTGRESQL", L"1", 0);
    connectionType.addItem(L"ORACLE", L"2", 0);
    connectionType.addItem(L"DB2", L"3", 0);
    connectionType.setSelectionHandler(this);
    typeLabel.setText(L"Connection Type: ");
    systemLabel.setText(L"System Database: ");
    stringLabel.setText(L"Connection String:");
    stringLabel.setAlignment(AlignLeft);
    applicationLabel.setText(L"Application Database: ");
    // Without a content panel the controls have their texts and actions but no place in the
    // window.
    marlTablePanel* panel = getContentPanel();
    if (!panel)
        return;
    panel->setMargins(20, 20, 20, 20);
    // Labels stand in the first column, most entry fields span the next two (240 together), and
    // the connection string spans all five, the two kFill columns included.
    for (int width : {120, 120, 120, kFill, kFill})
        panel->addColumn(width, -1);
    // The kFill row, number 5, holds no control; it separates the entry fields from the buttons in
    // row 6.
    for (int height : {25, 25, 25, 25, 25, kFill, 30})
        panel->addRow(height, -1);
    panel->addComponent(&typeLabel, 0, 0, 1, 1, -1);
    panel->addComponent(&connectionType, 1, 0, 2, 1, -1);
    panel->addComponent(&systemLabel, 0, 1, 1, 1, -1);
    panel->addComponent(&systemDatabase, 1, 1, 2, 1, -1);
    panel->addComponent(&stringLabel, 0, 2, 5, 1, -1);
    panel->addComponent(&connectionString, 0, 3, 5, 1, -1);
    panel->addComponent(&applicationLabel, 0, 4, 1, 1, -1);
    panel->addComponent(&applicationDatabase, 1, 4, 2, 1, -1);
    panel->addComponent(&okButton, 1, 6, 1, 1, -1);
    panel->addComponent(&cancelButton, 2, 6, 1, 1, -1);
}

// Goes by the displayed text. Only SQLSERVER also replaces the connection string; the other kinds
// leave that field as it was. ORACLE empties the system database, so checkEntries asks for the
// name until one is entered.
void marlDatabaseExportDialog::selectionChanged(SelectionEvent&) {
    const marlString kind = connectionType.getSelectedText();
    if (kind.str() == L"SQLSERVER") {
        systemDatabase.setText(L"tempdb");
        connectionString.setText(defaultSqlServerConnectionString());
    } else if (kind.str() == L"POSTGRESQL") {
        systemDatabase.setText(L"admin");
    } else if (kind.str() == L"ORACLE") {
        systemDatabase.setText(marlString());
    } else if (kind.str() == L"DB2") {
        systemDatabase.setText(L"SAMPLE");
    }
}

// OK and Cancel carry their own actions; no other control reports to the dialog.
void marlDatabaseExportDialog::actionPerformed(ActionEvent&) {}

void marlDatabaseExportDialog::onDefaultAction() {
    checkEntries();
}

// Reports only the first gap, in the order tested here, so two empty fields take two tries. Only
// emptiness is tested; the contents are not parsed.
void marlDatabaseExportDialog::checkEntries() {
    if (connectionType.getSelectedText().isEmpty()) {
        showErrorMessage(L"Please select a connection type", L"No server type selected");
    } else if (connectionString.getText().isEmpty()) {
        showErrorMessage(L"Please enter a connection string", L"No connection string entered");
    } else if (systemDatabase.getText().isEmpty()) {
        showErrorMessage(L"Please enter the system database name", L"System Database Name missing");
    } else if (applicationDatabase.getText().isEmpty()) {
        showErrorMessage(L"Please enter the application database name", L"System Application Name missing");
    } else {
        // Nothing runs: the entry is complete and the window can only be closed.
        okButton.setEnabled(0);
        cancelButton.setEnabled(0);
    }
}

void marlDatabaseExportOpener::runExportDialog(marlWindow* window) {
    if (!window)
        return;
    // The dialog lives on the stack: it and its controls, whose lambdas hold its address, are gone
    // when this call returns.
    marlDatabaseExportDialog dialog;
    dialog.showModal(window);
}
