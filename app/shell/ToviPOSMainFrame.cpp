/*
 * Builds the main window as a stack of cards and moves the user between them. A login request
 * checks the password, records the user with the application object and shows "Main";
 * openAdminPanel shows "Admin", and leaving that card goes back to "Main". showCardForLoginState
 * picks card and menu bar from m_loggedIn, so the flag has to be set before it is called. Logging
 * out, closing the window and exiting the program all ask the customer screen first. The cards are
 * added in buildContents, which runs when the window is created, not in the constructor.
 */
#include "ToviPOSMainFrame.h"

#include "App_Software.h"
#include "Authentication.h"
#include "BusinessProfileStore.h"
#include "DatabaseVersionCheck.h"
#include "EmployeeRecord.h"
#include "FixedBusinessProfile.h"
#include "RecordStore.h"
#include "ShellImages.h"
#include "ShellStartupSteps.h"
#include "UserRights.h"
#include "Windowing.h"
#include "marlApplication.h"
#include "marlDatabase.h"
#include "marlFile.h"
#include "marlGlobals.h"

#include <spawn.h>
#include <sys/wait.h>

#include <string>

extern char** environ;

namespace {

constexpr int F = marlTablePanel::FILL;

// Opens the file with the desktop's program for it; nothing is reported.
void openWithDesktop(const marlString& path) {
    // The spawn call wants writable char pointers, so both strings live in local variables. The
    // path is an argument of its own and passes through no shell, so blanks in it need no quoting.
    std::string program = "xdg-open";
    std::string file = path.toUtf8();
    char* argv[] = {program.data(), file.data(), nullptr};
    pid_t pid = -1;
    // posix_spawnp returns the error number itself; anything but 0 means that pid names no child
    // to wait for.
    if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0)
        return;
    // xdg-open hands the file over and ends at once; waiting keeps no child behind.
    int status = 0;
    waitpid(pid, &status, 0);
}

} // namespace

ToviPOSMainFrame::ToviPOSMainFrame() {
    // Touch mode off: text fields open no on-screen keyboard.
    marlApplication::getInstance().setFieldButtonFlag(0);
    marlString productName;
    App_Software::getInstance().getEditionProductName(productName);
    setMaximized();
    setTitle(productName);
    m_captionBar.setListener(this);
    m_captionBar.setMinimizeShown(1);
    m_captionBar.setMaximizeShown(1);
    m_captionBar.setCloseShown(1);
    m_captionBar.setText(productName);
    // The frame registers itself as listener, so the panels report back here and need not know
    // about the cards.
    m_adminPanel.setExitEventListener(this);
    m_customerScreen.setAdminPanelListener(this);
    m_customerScreen.setAppController(this);
}

ToviPOSMainFrame::~ToviPOSMainFrame() = default;

// The tests run from top to bottom and the first edition that answers yes decides; if none does,
// the retail icon is used.
marlString ToviPOSMainFrame::editionIconFile() {
    const App_Software& software = App_Software::getInstance();
    if (software.isSalonEdition())
        return L"tovisalon.ico";
    if (software.isRestaurantEdition())
        return L"tovirestaurant.ico";
    if (software.isRetailEdition())
        return L"toviretail.ico";
    if (software.isJewelryEdition())
        return L"tovijewelry.ico";
    if (software.isWholesaleEdition())
        return L"toviwholesale.ico";
    if (software.isRentalEdition())
        return L"tovirental.ico";
    if (software.isGasStationEdition())
        return L"tovigas.ico";
    if (software.isCellularEdition())
        return L"toviwholesale.ico";
    return L"toviretail.ico";
}

marlString ToviPOSMainFrame::helpFilePath() {
    return marlApplication::getInstance().getDataFolder() + L"/" +
           App_Software::getInstance().getEditionName() + L".chm";
}

void ToviPOSMainFrame::keyF1(KeyEvent&) {
    showHelp();
}

// A missing help file is passed over without a message, so F1 then has no visible effect.
void ToviPOSMainFrame::showHelp() {
    const marlString path = helpFilePath();
    if (marlFile::exists(path))
        openWithDesktop(path);
}

void ToviPOSMainFrame::buildContents() {
    if (marlTablePanel* content = getContentPanel()) {
        m_loginPanel.build(appVersionText());
        m_loginPanel.setActionHandler(this);

        // One filling column and six rows. The customer screen spans rows 0 to 3, which include
        // the filling one, row 4 is a gap of 5, and the status bar takes row 5 with its height of
        // 25.
        m_mainPanel.setMargins(5, 5, 5, 5);
        m_mainPanel.addColumn(F, -1);
        for (int height : {30, 30, 1, F, 5, 25})
            m_mainPanel.addRow(height, -1);
        m_mainPanel.addComponent(&m_customerScreen, 0, 0, 1, 4, -1);
        m_mainPanel.addComponent(&m_statusBar, 0, 5, 1, 1, -1);

        // These names are the keys that the showCard calls and onUnusedEscape use; a renamed card
        // must be renamed there too.
        m_cardPanel.addCard(L"Login", &m_loginPanel);
        m_cardPanel.addCard(L"Main", &m_mainPanel);
        m_cardPanel.addCard(L"Admin", &m_adminPanel);

        content->addColumn(F, -1);
        content->addRow(F, -1);
        content->addComponent(&m_cardPanel, 0, 0, 1, 1, -1);
    }
    // m_loggedIn starts at 0, so the first card shown is "Login", with the cursor in its entry
    // field.
    showCardForLoginState();
}

void ToviPOSMainFrame::windowCreated(WindowEvent&) {
    buildContents();
    if (marlDatabase* database = RecordStore::sqlDatabase()) {
        FixedBusinessProfile scratch;
        getBusinessProfile(*database, scratch);
    }
}

// A result of 0 from the version check makes the login panel start its database rebuild; other
// results start nothing here.
void ToviPOSMainFrame::windowOpened(WindowEvent&) {
    setIconFile(shellImagePath(editionIconFile().c_str()));
    if (checkDatabaseVersion(appVersionText()) == 0)
        m_loginPanel.rebuildDatabase();
}

// The one gate for canClose, logOut and exitApplication; 0 means that the customer screen refuses
// and the user stays where they are.
int ToviPOSMainFrame::canLeaveCustomerScreen() {
    return m_customerScreen.canLeave();
}

int ToviPOSMainFrame::canClose(WindowEvent&) {
    return canLeaveCustomerScreen();
}

// The menu bar belongs to the logged-in state: it is attached with "Main" and taken off with
// nullptr for "Login".
void ToviPOSMainFrame::showCardForLoginState() {
    if (m_loggedIn) {
        m_cardPanel.showCard(L"Main");
        setMenuBar(&m_menuBar);
    } else {
        m_cardPanel.showCard(L"Login");
        setMenuBar(nullptr);
        m_loginPanel.focusEntry();
    }
    repaint();
}

// Checks the user and sets up the session data, but leaves m_loggedIn and the cards to
// onLoginRequested. Name and password are compared without surrounding blanks. The cached rights
// are dropped before the check, so a failed attempt clears them as well. Returns 1 on success and
// 0 after showing the error.
int ToviPOSMainFrame::login(const marlString& userName, const marlString& password) {
    marlString name = userName;
    name.trim();
    marlString secret = password;
    secret.trim();
    EmployeeRecord employee;
    // A new login always reads its rights afresh.
    invalidateUserRights();
    if (!authenticateUser(name, secret, employee)) {
        showErrorMessage(L"Invalid User/password", marlString());
        return 0;
    }
    // An employee without an id is recorded as "0", so the application does not get an empty user
    // id.
    const marlString id = employee.marluid.isEmpty() ? marlString(L"0") : employee.marluid;
    marlApplication& application = marlApplication::getInstance();
    application.setLoggedInUser(id, name);
    if (marlDatabase* database = RecordStore::sqlDatabase()) {
        marlString location = employee.LocationNumber;
        setCurrentLocation(*database, location.trim());
    }
    return 1;
}

// The order matters: login has to store the user before the remembered name is read back from the
// application, and m_loggedIn has to be 1 before showCardForLoginState looks at it. The remembered
// name is the trimmed one, while the status bar shows the name as typed. A failed login returns
// early and leaves the login card up.
void ToviPOSMainFrame::onLoginRequested() {
    const marlString typedName = m_loginPanel.userNameField().getText();
    if (!login(typedName, m_loginPanel.passwordField().getText()))
        return;
    m_loggedIn = 1;
    m_statusBar.setSecondText(L"Logged In as " + typedName + L"  ");
    m_loginPanel.saveRememberedUser(marlApplication::getInstance().getLoggedInUserName());
    m_customerScreen.onLogin();
    runLoginSteps();
    showCardForLoginState();
    repaint();
}

void ToviPOSMainFrame::actionPerformed(ActionEvent& event) {
    switch (event.getCode()) {
    case kLoginCommand:
        onLoginRequested();
        break;
    case kExitCommand:
        exitApplication();
        break;
    default:
        break;
    }
}

// Only the admin panel's id is accepted. The dashboard is refreshed before its card comes back, so
// it does not appear with its earlier state.
void ToviPOSMainFrame::exitRequested(int componentId) {
    if (componentId != m_adminPanel.getId())
        return;
    m_customerScreen.refreshEditionDashboard();
    m_cardPanel.showCard(L"Main");
    repaint();
}

// Passes the admin panel's own id, so Escape goes through the same check and refresh as the
// panel's exit event.
void ToviPOSMainFrame::onUnusedEscape() {
    if (m_cardPanel.getCurrentName().equalsIgnoreCaseChars(L"Admin"))
        exitRequested(m_adminPanel.getId());
}

void ToviPOSMainFrame::minimizeButtonPressed() {}

// Toggles on m_maximized, which starts at 1 because the constructor maximizes the window: the
// first press takes the Show branch, the second maximizes again. Without a native window the flag
// stays as it is.
void ToviPOSMainFrame::maximizeButtonPressed() {
    if (!hasNativeWindow())
        return;
    if (m_maximized) {
        platform::showWindow(getHandle(), platform::ShowCommand::Show);
        m_maximized = 0;
    } else {
        platform::showWindow(getHandle(), platform::ShowCommand::Maximize);
        m_maximized = 1;
    }
}

void ToviPOSMainFrame::closeButtonPressed() {
    exitApplication();
}

void ToviPOSMainFrame::openAdminPanel() {
    m_cardPanel.showCard(L"Admin");
    repaint();
}

// If the customer screen refuses, the user stays logged in and keeps the cached rights.
void ToviPOSMainFrame::logOut() {
    if (!canLeaveCustomerScreen())
        return;
    m_loggedIn = 0;
    invalidateUserRights();
    m_cardPanel.showCard(L"Login");
    m_loginPanel.focusEntry();
    repaint();
}

// The caption bar's close button and the exit command both end here.
void ToviPOSMainFrame::exitApplication() {
    if (!canLeaveCustomerScreen())
        return;
    marlApplication::getInstance().closeAllWindows();
}
