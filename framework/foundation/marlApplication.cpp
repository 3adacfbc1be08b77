#include "marlApplication.h"

#include <sys/stat.h>
#include <unistd.h>

#include "PosixFile.h"
#include "marlApplicationHooks.h"
#include "marlLog.h"
#include "marlMessageHook.h"

namespace {

// The data folder holds the settings, the database and the log: one that other users may write
// to (and plant links in) is closed to them, when it is ours to close; the log says so.
void makeDataFolderPrivate(const marlString& dataFolder) {
    if (dataFolder.isEmpty())
        return;
    const std::string path = PosixFile::toSystemPath(dataFolder);
    struct stat st {};
    if (lstat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != geteuid() ||
        (st.st_mode & 022) == 0)
        return;
    marlString was;
    was.format(L"%04o", static_cast<unsigned>(st.st_mode & 07777));
    if (chmod(path.c_str(), 0700) == 0)
        writeLog(L"The data folder " + dataFolder + L" was open to other users (mode " + was +
                 L"); it is now private to its owner (mode 0700).");
    else
        writeLog(L"The data folder " + dataFolder + L" is open to other users (mode " + was +
                 L") and could not be made private.");
}

} // namespace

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
    makeDataFolderPrivate(dataFolder);
}

void marlApplication::getFolders(marlString& dataFolder, marlString& imagesFolder,
                                 marlString& settingsFilePath) const {
    dataFolder = m_dataFolder;
    imagesFolder = m_imagesFolder;
    settingsFilePath = m_settingsFilePath;
}

void marlApplication::setLoggedInUser(const marlString& id, const marlString& userName,
                                      const marlString& loginText) {
    if (id.isEmpty())
        m_previousUserId = marlString();
    else if (!m_loggedInUserId.isEmpty() && !m_loggedInUserId.equalsIgnoreCase(id))
        m_previousUserId = m_loggedInUserId;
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
