#include "marlApplication.h"

#include "marlApplicationHooks.h"
#include "marlLog.h"
#include "marlMessageHook.h"

marlApplication& marlApplication::getInstance() {
    static marlApplication instance;
    return instance;
}

marlApplication::~marlApplication() {
    m_mutex.close();
    // Forget first, so anything the releases call sees no half-released object.
    setDatabase(nullptr, nullptr);
    setPaymentGatewayHelper(nullptr, nullptr);
}

marlWindow* marlApplication::getMainWindow() const {
    if (!m_mainFrame || !m_windowingHook)
        return nullptr;
    return m_windowingHook->getFrameWindow(m_mainFrame);
}

void marlApplication::setDatabase(IDatabase* database, DatabaseRelease release) {
    IDatabase* old = m_database;
    DatabaseRelease oldRelease = m_databaseRelease;
    m_database = database;
    m_databaseRelease = database ? release : nullptr;
    if (old && oldRelease && old != database)
        oldRelease(old);
}

void marlApplication::setPaymentGatewayHelper(marlPaymentGatewayHelper* helper,
                                              GatewayHelperRelease release) {
    marlPaymentGatewayHelper* old = m_gatewayHelper;
    GatewayHelperRelease oldRelease = m_gatewayHelperRelease;
    m_gatewayHelper = helper;
    m_gatewayHelperRelease = helper ? release : nullptr;
    if (old && oldRelease && old != helper)
        oldRelease(old);
}

void marlApplication::initFoldersAndLog(const marlString& dataFolder, const marlString& imagesFolder,
                                        const marlString& settingsFilePath) {
    m_dataFolder = dataFolder;
    m_imagesFolder = imagesFolder;
    m_settingsFilePath = settingsFilePath;
    resetLog();
}

void marlApplication::getFolders(marlString& dataFolder, marlString& imagesFolder,
                                 marlString& settingsFilePath) const {
    dataFolder = m_dataFolder;
    imagesFolder = m_imagesFolder;
    settingsFilePath = m_settingsFilePath;
}

void marlApplication::setLoggedInUser(const marlString& id, const marlString& userName,
                                      const marlString& loginText) {
    m_loggedInUserId = id;
    m_loggedInUserName = userName;
    m_loggedInUserText = loginText;
}

void marlApplication::closeAllWindows() {
    if (m_mainFrame && m_windowingHook)
        m_windowingHook->closeAllWindows(m_mainFrame);
}

bool getInstalledPrinterNames(std::vector<marlString>& names) {
    names.clear();
    if (IPrinterListHook* printers = marlApplication::getInstance().getPrinterListHook())
        printers->listInstalledPrinters(names);
    return true;
}

bool getDefaultPhoneMask(marlString& mask) {
    mask = L"(###) ###-####";
    return true;
}

bool getWalkInCustomerId(marlString& id) {
    id = L"99999999";
    return true;
}

marlColor getPaleYellowColor() {
    return marlColor(231, 231, 169);
}

int showErrorMessageNoOwner(const marlString& text, const marlString& title) {
    return showMessage(marlMessageKind::Error, title, text);
}
