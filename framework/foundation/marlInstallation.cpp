#include "marlInstallation.h"

#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <utility>

#include "App_Software.h"
#include "PosixFile.h"
#include "PosixFolderLock.h"
#include "marlFile.h"
#include "marlGlobals.h"
#include "marlIniFile.h"
#include "marlRandom.h"

namespace {

const wchar_t* const kSection = L"Installation";

// Shipped values of the built-in administrator's login.
const wchar_t* const kDefaultAdminUserName = L"TOVIADMIN";
const wchar_t* const kDefaultAdminPassword = L"TOVIADMIN";

// 16 random bytes as 32 hexadecimal digits; empty when the system gives no randomness.
marlString makeStoredValueKey() {
    unsigned char bytes[16] = {};
    if (!fillRandom(bytes, sizeof bytes))
        return marlString();
    static const wchar_t digits[] = L"0123456789abcdef";
    std::wstring key;
    for (unsigned char b : bytes) {
        key += digits[b >> 4];
        key += digits[b & 0x0F];
    }
    return marlString(key);
}

// The station name a till starts with: its machine's host name, without the domain; empty when
// the system gives none.
marlString hostStationName() {
    char host[256] = {};
    if (::gethostname(host, sizeof host - 1) != 0)
        return marlString();
    std::string name(host);
    name = name.substr(0, name.find('.'));
    return marlString::fromUtf8(name).trim().left(marlInstallation::kStationNameLongest);
}

bool pathExists(const marlString& path) {
    struct stat st {};
    return ::lstat(PosixFile::toSystemPath(path).c_str(), &st) == 0;
}

// Writes the settings whole and private to the user: a new file renamed over the old one, so
// that a station reading them meanwhile sees all of them or the old ones.
bool savePrivate(marlIniFile& ini, const marlString& path) {
    return ini.saveAs(path, true, true);
}

// The folder of the settings file, made when missing.
marlString settingsFolder(const marlString& path) {
    const marlString folder = marlFile::getFolder(path);
    if (folder.isEmpty())
        return marlString(L".");
    return PosixFile::makeFolders(folder) ? folder : marlString();
}

} // namespace

marlInstallation& marlInstallation::getInstance() {
    static marlInstallation instance;
    return instance;
}

marlString marlInstallation::getSettingsPath() const {
    if (!m_settingsPath.isEmpty())
        return m_settingsPath;
    if (!settingsFilePath().isEmpty())
        return settingsFilePath();
    const marlString root = marlFile::getDriveRoot();
    if (root.isEmpty())
        return marlString();
    const App_Software& software = App_Software::getInstance();
    return root + software.getProductName() + L"/" + software.getEditionName() + L".ini";
}

void marlInstallation::setSettingsPath(const marlString& path) {
    m_settingsPath = path;
    // Another settings file is another till's: its name is read afresh.
    const std::lock_guard<std::mutex> guard(m_stationLock);
    m_stationRead = false;
    m_stationName = marlString();
}

marlString marlInstallation::getValue(const wchar_t* key) const {
    if (!key)
        return marlString();
    marlIniFile ini;
    if (!ini.load(getSettingsPath()))
        return marlString();
    return ini.getValue(kSection, key);
}

bool marlInstallation::setValue(const wchar_t* key, const marlString& value) {
    const marlString path = getSettingsPath();
    if (!key || marlString(key).isEmpty() || path.isEmpty())
        return false;
    // Read, changed and written under one hold, so that no station's write undoes another's.
    const PosixFolderLock hold(settingsFolder(path));
    if (!hold.isHeld())
        return false;
    marlIniFile ini;
    // A settings file that is there but cannot be read is never replaced by one holding only this.
    if (!ini.load(path) && pathExists(path))
        return false;
    ini.setValue(kSection, key, value);
    return savePrivate(ini, path);
}

bool marlInstallation::ensureDefaults() {
    const marlString path = getSettingsPath();
    if (path.isEmpty())
        return false;
    // Stations starting together on a new settings file: the first to hold the folder makes
    // the file and its key, the others find them there and use that key.
    const PosixFolderLock hold(settingsFolder(path));
    if (!hold.isHeld())
        return false;
    marlIniFile ini;
    // Written only when something was missing: stations starting together on one settings file
    // then only read it.
    bool changed = false;
    if (!ini.load(path)) {
        if (pathExists(path))
            return false;
        // First start: the default runs on the embedded SQLite database, built once.
        ini.setValue(L"CONNECTIONTYPE", L"SqlDialect", L"SQLITE");
        ini.setValue(L"CONNECTIONTYPE", L"RebuildDatabase", L"Y");
        changed = true;
    }
    if (ini.getValue(kSection, L"StoredValueKey").isEmpty()) {
        const marlString key = makeStoredValueKey();
        if (key.isEmpty())
            return false;
        ini.setValue(kSection, L"StoredValueKey", key);
        changed = true;
    }
    if (ini.getValue(kSection, L"StationName").trim().isEmpty()) {
        // Without a host name the till has no lasting name, and the tables name it by its run.
        const marlString station = hostStationName();
        if (!station.isEmpty()) {
            ini.setValue(kSection, L"StationName", station);
            changed = true;
        }
    }
    {
        // The start: the name is read from what this step leaves.
        const std::lock_guard<std::mutex> guard(m_stationLock);
        m_stationRead = false;
    }
    for (const auto& [key, value] : {std::pair{L"AdminUserName", kDefaultAdminUserName},
                                     std::pair{L"AdminPassword", kDefaultAdminPassword}}) {
        if (ini.getValue(kSection, key).isEmpty()) {
            ini.setValue(kSection, key, value);
            changed = true;
        }
    }
    return changed ? savePrivate(ini, path) : PosixFile::ensurePrivateFile(path);
}

marlString marlInstallation::getStoredValueKey() const {
    return getValue(L"StoredValueKey");
}

marlString marlInstallation::getStationName() const {
    const std::lock_guard<std::mutex> guard(m_stationLock);
    if (!m_stationRead) {
        m_stationName = getValue(L"StationName").trim().left(kStationNameLongest);
        m_stationRead = true;
    }
    return m_stationName;
}
