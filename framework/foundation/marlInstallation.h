// Settings of this installation, in section "Installation" of the settings file: the stored-value
// key, the built-in administrator's login and the like. Nothing of them is built into the program
// beyond the defaults that the install step writes.
#pragma once

#include "marlString.h"

#include <mutex>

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

    // The longest station name kept: what the tables' record of their seating holds.
    static constexpr int kStationNameLongest = 20;
    // This till's name, which it keeps across restarts and a person recognises (the install step
    // writes the machine's host name): key "StationName", trimmed and cut to kStationNameLongest.
    // Read once for the settings file in use, so that a till keeps its name while it runs; empty
    // when not set.
    marlString getStationName() const;

private:
    marlInstallation() = default;

    marlString m_settingsPath;
    mutable std::mutex m_stationLock;
    mutable bool m_stationRead = false;
    mutable marlString m_stationName;
};
