// The connection keys of the settings file: which kind of database the program uses and how
// to reach it.
#pragma once

#include "marlString.h"

class ConnectionSettings {
public:
    marlString databaseName;
    marlString provider;
    marlString server;
    marlString port;
    marlString userName;
    marlString password; // plain after reading; the file keeps the stored-value cipher form
    int windowsAuthentication = 0;
    marlString sqlDialect;
    int rebuildDatabase = 0;
};

// Fills `out` from the file; a missing or unreadable file leaves it as the caller made it.
// Always true.
bool readConnectionSettings(const marlString& settingsPath, ConnectionSettings& out);
// Writes "RebuildDatabase" as "Y" or "N"; a file that does not load is left alone.
void setRebuildDatabaseFlag(const marlString& settingsPath, bool on);
// 1001 for "SQLITE", 1002 for "MARIADB", 1003 for anything else (letter case ignored).
int databaseKindForSqlDialect(const marlString& sqlDialect);

// The plain text of a setting kept in the stored-value cipher form. A value written in the
// clear by an older settings file comes back as it is: only a text that is exactly the cipher
// form of its own decryption counts as cipher form.
marlString readProtectedSetting(const marlString& stored);
