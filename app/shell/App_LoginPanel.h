// The "Login" card of the main frame: the edition and version, the user name and password, the
// remembered last user, and the maintenance toolbar (rebuild, export). Its Login and Exit buttons
// raise commands 55000 and 55001 to the frame, which performs the login.
#pragma once
#include "marlButton.h"
#include "marlHandlers.h"
#include "marlLabel.h"
#include "marlTablePanel.h"
#include "marlTextField.h"
#include "marlToolBar.h"

constexpr int kLoginCommand = 55000;
constexpr int kExitCommand = 55001;
constexpr int kRebuildDatabaseCommand = 7001;
constexpr int kExportDatabaseCommand = 7002;

class App_LoginPanel : public marlTablePanel, public marlActionHandler {
public:
    App_LoginPanel();
    ~App_LoginPanel() override;

    void build(const marlString& programVersion);
    void applyTexts();
    void loadRememberedUser(marlString& userName, marlString& password);
    // Writes the name to "defaultuser.dat" and empties the password field; an empty name does nothing.
    void saveRememberedUser(const marlString& userName);
    // Gives the keyboard to the user name field, or to the password once a remembered name fills it.
    void focusEntry();
    // Builds the schema and stores the program version when that succeeded. Open to everyone:
    // the frame runs it when it finds the database outdated.
    int rebuildDatabase();
    void actionPerformed(ActionEvent& event) override;

    marlTextField& userNameField() { return m_userNameField; }
    marlTextField& passwordField() { return m_passwordField; }
    marlButton& loginButton() { return m_loginButton; }
    marlButton& exitButton() { return m_exitButton; }
    marlToolBar& toolBar() { return m_toolBar; }
    const marlLabel& statusLabel() const { return m_statusLabel; }
    const marlLabel& editionLabel() const { return m_editionLabel; }
    const marlLabel& versionLabel() const { return m_versionLabel; }

    // "defaultuser.dat" in the data folder for the salon; another edition keeps its own, its
    // edition name in front ("ToviRetaildefaultuser.dat"), so that each remembers its own user.
    static marlString rememberedUserPath();

private:
    void raiseCommand(int code);
    // The login and exit controls, and the toolbar: each clears the status first.
    void clearStatus();
    void command(int code);
    void toolBarCommand(ActionEvent& event);
    // The toolbar's commands need an administrator's login in the two fields.
    bool fieldsHoldAdministrator();
    void showExportMenu(ActionEvent& event);

    marlToolBar m_toolBar;
    marlButton m_loginButton;
    marlButton m_exitButton;
    marlTablePanel m_panelA;
    marlTablePanel m_panelB;
    marlTablePanel m_panelC;
    marlString m_programVersion;
    marlLabel m_editionLabel;
    marlLabel m_versionLabel;
    marlLabel m_userNameCaption;
    marlLabel m_passwordCaption;
    marlLabel m_statusLabel;
    marlTextField m_userNameField;
    marlTextField m_passwordField;
    bool m_nameRemembered = false;
};
