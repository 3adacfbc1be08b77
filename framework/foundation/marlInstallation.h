// Settings of this installation, in section "Installation" of the settings file: the stored-value
// key, the built-in administrator's login and the like. Nothing of them is built into the program
// beyond the defaults that the install step writes.
#pragma once

#include "marlString.h"

class marlInstallation {
public:
    static marlInstallation& getInstance();

    marlInstallation(const marlInstallation&) = delete;
    marlInstallation& operator=(const marlInstallation&) = delete;

    // The settings file in use: the one set here, else the program's settings file, else the
    // data folder, the edition name and ".ini".
    marlString getSettingsPath() const;
    void setSettingsPath(const marlString& path);
    // Section "Installation"; empty when absent.
    marlString getValue(const wchar_t* key) const;
    bool setValue(const wchar_t* key, const marlString& value);
    // The install step: writes the settings that are missing (a new settings file also gets the
    // SQLite connection and the rebuild request); the file is kept mode 0600.
    bool ensureDefaults();
    marlString getStoredValueKey() const;

private:
    marlInstallation() = default;

    marlString m_settingsPath;
};
