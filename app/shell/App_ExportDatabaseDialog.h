// Collects the connection of a target database, asks the application's database to copy itself
// there, and on success offers to make the target the program's default database.
#pragma once
#include "ExportConnection.h"
#include "marlButton.h"
#include "marlCheckBox.h"
#include "marlDialog.h"
#include "marlLabel.h"
#include "marlTextField.h"

class App_ExportDatabaseDialog : public marlDialog {
public:
    explicit App_ExportDatabaseDialog(int kind);
    ~App_ExportDatabaseDialog() override;

    void windowCreated(WindowEvent& event) override;
    void actionPerformed(ActionEvent& event) override;
    void exportDatabase();
    void cancel();

    // The field texts as the export takes them.
    ExportedConnection target() const;

    int getKind() const { return m_kind; }
    int result = 0;

    marlTextField& providerField() { return m_fields[0]; }
    marlTextField& hostNameField() { return m_fields[1]; }
    marlTextField& databaseNameField() { return m_fields[2]; }
    marlTextField& portField() { return m_fields[3]; }
    marlTextField& userNameField() { return m_fields[4]; }
    marlTextField& passwordField() { return m_fields[5]; }
    marlCheckBox& windowsAuthenticationBox() { return m_windowsAuthentication; }
    const marlLabel& statusLabel() const { return m_statusLabel; }

private:
    void hideRow(int index);
    bool refuse(const marlString& field, const wchar_t* message);
    // The copy through the application's database; 0 when it did not happen.
    int copyTo(const ExportedConnection& target);

    int m_kind = kExportSqlite;
    marlLabel m_labels[6];
    marlTextField m_fields[6];
    marlCheckBox m_windowsAuthentication;
    marlLabel m_statusLabel;
    marlButton m_okButton;
    marlButton m_cancelButton;
};
