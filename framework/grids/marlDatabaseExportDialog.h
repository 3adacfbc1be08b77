// The hidden maintenance dialog behind Ctrl+Shift+F12: it gathers a server kind, a connection
// string, the server's system database and the application database's name, and checks that all
// four are given. No export runs and nothing is stored; a complete entry disables both buttons.
#pragma once

#include "marlButton.h"
#include "marlComboBox.h"
#include "marlDialog.h"
#include "marlHandlers.h"
#include "marlLabel.h"
#include "marlTextField.h"
#include "marlWindowProcedure.h"

class marlDatabaseExportDialog : public marlDialog, public marlSelectionHandler {
public:
    marlDatabaseExportDialog();
    ~marlDatabaseExportDialog() override;

    void windowCreated(WindowEvent& event) override;
    void selectionChanged(SelectionEvent& event) override;
    void actionPerformed(ActionEvent& event) override;
    void onDefaultAction() override;

    // The installation's default SQL Server connection string, its secret shown as "********".
    static marlString defaultSqlServerConnectionString();

    marlComboBox connectionType;
    marlTextField systemDatabase;
    marlTextField connectionString;
    marlTextField applicationDatabase;
    marlLabel typeLabel;
    marlLabel systemLabel;
    marlLabel stringLabel;
    marlLabel applicationLabel;
    marlButton okButton;
    marlButton cancelButton;

private:
    void checkEntries();
};

// Opens the dialog over the window; whoever registers it decides who may.
class marlDatabaseExportOpener : public marlDatabaseExportHook {
public:
    void runExportDialog(marlWindow* window) override;
};
