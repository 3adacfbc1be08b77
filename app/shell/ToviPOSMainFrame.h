// The program's main window: the cards "Login", "Main" and "Admin", the login itself, the
// payment gateway after a login, the database version check when the window opens, the help
// file and the way out.
#pragma once
#include "App_AdminPanel.h"
#include "App_CustomerDashboard.h"
#include "App_LoginPanel.h"
#include "ShellListeners.h"
#include "marlCaptionBar.h"
#include "marlCardPanel.h"
#include "marlFrame.h"
#include "marlMenuBar.h"
#include "marlStatusBar.h"
#include "marlTablePanel.h"

class ToviPOSMainFrame : public marlFrame,
                         public ExitEventListener,
                         public marlCaptionBarListener,
                         public AdminPanelListener,
                         public IAppController {
public:
    ToviPOSMainFrame();
    ~ToviPOSMainFrame() override;

    void keyF1(KeyEvent& event) override;
    void windowCreated(WindowEvent& event) override;
    void windowOpened(WindowEvent& event) override;
    int canClose(WindowEvent& event) override;
    void actionPerformed(ActionEvent& event) override;

    void exitRequested(int componentId) override;
    // Escape on the admin card leaves it, as "Exit Administration" does.
    void onUnusedEscape() override;
    void minimizeButtonPressed() override;
    void maximizeButtonPressed() override;
    void closeButtonPressed() override;
    void openAdminPanel() override;
    void logOut() override;
    void exitApplication() override;

    void buildContents();
    void showCardForLoginState();
    int login(const marlString& userName, const marlString& password);
    void onLoginRequested();
    void showHelp();

    int isLoggedIn() const { return m_loggedIn; }
    int isMaximizedFlag() const { return m_maximized; }
    App_LoginPanel& loginPanel() { return m_loginPanel; }
    marlStatusBar& statusBar() { return m_statusBar; }
    marlCardPanel& cardPanel() { return m_cardPanel; }
    marlCaptionBar& captionBar() { return m_captionBar; }
    App_CustomerDashboard& customerScreen() { return m_customerScreen; }
    App_AdminPanel& adminPanel() { return m_adminPanel; }

    // The edition's icon file name.
    static marlString editionIconFile();
    // The help file: the data folder, the edition name and ".chm".
    static marlString helpFilePath();

private:
    int canLeaveCustomerScreen();

    int m_loggedIn = 0;
    int m_maximized = 1;
    marlMenuBar m_menuBar;
    marlStatusBar m_statusBar;
    marlCaptionBar m_captionBar;
    marlCardPanel m_cardPanel;
    App_LoginPanel m_loginPanel;
    marlTablePanel m_mainPanel;
    App_CustomerDashboard m_customerScreen;
    App_AdminPanel m_adminPanel;
};
