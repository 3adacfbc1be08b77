// The one application object: shared state of the program from start-up to exit.
#pragma once

#include <vector>

#include "marlMutex.h"
#include "marlString.h"
#include "marlValueTypes.h"

class IDatabase;
class IOpenFileDialogHook;
class IPrinterListHook;
class IWindowingHook;
class marlFrame;
class marlPaymentGatewayHelper;
class marlWindow;

class marlApplication {
public:
    // The layers above hand over objects they own through these; the application releases them.
    using DatabaseRelease = void (*)(IDatabase*);
    using GatewayHelperRelease = void (*)(marlPaymentGatewayHelper*);

    static marlApplication& getInstance();
    virtual ~marlApplication();

    marlApplication(const marlApplication&) = delete;
    marlApplication& operator=(const marlApplication&) = delete;

    void setMainFrame(marlFrame* frame) { m_mainFrame = frame; }
    marlFrame* getMainFrame() const { return m_mainFrame; }
    // Null until a main frame exists (and a window layer is registered).
    marlWindow* getMainWindow() const;

    int nextComponentId() { return ++m_componentCounter; }
    int getFocusedComponentId() const { return m_focusedComponentId; }
    void setFocusedComponentId(int id) { m_focusedComponentId = id; }
    int getFieldButtonFlag() const { return m_fieldButtonFlag; }
    void setFieldButtonFlag(int value) { m_fieldButtonFlag = value; }

    IDatabase* getDatabase() const { return m_database; }
    // With a release function the application owns the object and releases it when it is
    // replaced or at exit; a database held before is released first when owned.
    void setDatabase(IDatabase* database, DatabaseRelease release);
    bool ownsDatabase() const { return m_databaseRelease != nullptr; }

    // Null until the sales layer installs the one helper at start-up.
    marlPaymentGatewayHelper* getPaymentGatewayHelper() const { return m_gatewayHelper; }
    void setPaymentGatewayHelper(marlPaymentGatewayHelper* helper, GatewayHelperRelease release);

    marlMutex& getMutex() { return m_mutex; }

    // Stores the folders and empties the log, so each run starts with an empty log; a data
    // folder of this user's that others may write to is made private (0700), and the log says so.
    void initFoldersAndLog(const marlString& dataFolder, const marlString& imagesFolder,
                           const marlString& settingsFilePath);
    void getFolders(marlString& dataFolder, marlString& imagesFolder, marlString& settingsFilePath) const;
    marlString getDataFolder() const { return m_dataFolder; }
    marlString getImagesFolder() const { return m_imagesFolder; }
    marlString getSettingsFilePath() const { return m_settingsFilePath; }

    void setLoggedInUser(const marlString& id, const marlString& userName,
                         const marlString& loginText = marlString());
    marlString getLoggedInUserId() const { return m_loggedInUserId; }
    marlString getLoggedInUserName() const { return m_loggedInUserName; }
    marlString getLoggedInUserText() const { return m_loggedInUserText; }
    // The user logged in on this station before the present one (the till's cashier when someone
    // else logs in at her till); empty when none. An empty id clears both.
    marlString getPreviousUserId() const { return m_previousUserId; }

    void closeAllWindows();

    void setWindowingHook(IWindowingHook* hook) { m_windowingHook = hook; }
    IWindowingHook* getWindowingHook() const { return m_windowingHook; }
    void setPrinterListHook(IPrinterListHook* hook) { m_printerListHook = hook; }
    IPrinterListHook* getPrinterListHook() const { return m_printerListHook; }
    void setOpenFileDialogHook(IOpenFileDialogHook* hook) { m_openFileDialogHook = hook; }
    IOpenFileDialogHook* getOpenFileDialogHook() const { return m_openFileDialogHook; }

private:
    marlApplication() = default;

    marlFrame* m_mainFrame = nullptr;
    IDatabase* m_database = nullptr;
    DatabaseRelease m_databaseRelease = nullptr;
    marlPaymentGatewayHelper* m_gatewayHelper = nullptr;
    GatewayHelperRelease m_gatewayHelperRelease = nullptr;
    marlMutex m_mutex;
    marlString m_dataFolder;
    marlString m_imagesFolder;
    marlString m_settingsFilePath;
    marlString m_loggedInUserId;
    marlString m_loggedInUserName;
    marlString m_loggedInUserText;
    marlString m_previousUserId;
    int m_componentCounter = 0;
    int m_focusedComponentId = -1;
    int m_fieldButtonFlag = 1;

    IWindowingHook* m_windowingHook = nullptr;
    IPrinterListHook* m_printerListHook = nullptr;
    IOpenFileDialogHook* m_openFileDialogHook = nullptr;
};

// Empties the list and fills it with the installed printers' names; always true.
bool getInstalledPrinterNames(std::vector<marlString>& names);
bool getDefaultPhoneMask(marlString& mask);
// The customer id that stands for the walk-in customer.
bool getWalkInCustomerId(marlString& id);
marlColor getPaleYellowColor();
// The error message box with no owner window (through the message hook).
int showErrorMessageNoOwner(const marlString& text, const marlString& title);
