/*
 * Reads the database connection keys from an ini file into a ConnectionSettings, filling in
 * defaults for some empty ones, and can write the rebuild flag back. The password passes through
 * readProtectedSetting, which accepts both an encrypted and a plain stored text.
 */
#include "ConnectionSettings.h"

#include "App_Software.h"
#include "DatabaseKinds.h"
#include "marlFile.h"
#include "marlIniFile.h"

namespace {

bool isOn(const marlString& value) {
    // Anything other than "Y" or "true" in any letter case counts as off, a missing value
    // included.
    return value.equalsIgnoreCaseChars(L"Y") || value.equalsIgnoreCaseChars(L"true");
}

marlString orDefault(const marlString& value, const marlString& fallback) {
    return value.isEmpty() ? fallback : value;
}

} // namespace

marlString readProtectedSetting(const marlString& stored) {
    if (stored.isEmpty()) {
        return marlString();
    }
    // Decrypting and encrypting both change their argument, so each works on a copy and the stored
    // text stays for the comparison.
    marlString plain = stored;
    decryptText(plain);
    marlString again = plain;
    encryptText(again);
    if (!again.isEmpty() && again.compare(stored) == 0) {
        return plain;
    }
    return stored;
}

int databaseKindForSqlDialect(const marlString& sqlDialect) {
    if (sqlDialect.equalsIgnoreCaseChars(L"SQLITE")) {
        return kDatabaseKindSqlite;
    }
    if (sqlDialect.equalsIgnoreCaseChars(L"MARIADB")) {
        return kDatabaseKindMariaDb;
    }
    // An empty dialect, as from a settings file without that key, also ends up as ODBC.
    return kDatabaseKindOdbc;
}

bool readConnectionSettings(const marlString& settingsPath, ConnectionSettings& out) {
    marlIniFile ini;
    if (!ini.load(settingsPath)) {
        // Returns before out is touched, so defaults such as the server address are not filled in
        // either.
        return true;
    }
    const marlString type(L"CONNECTIONTYPE");
    const marlString connection(L"Connection");
    const App_Software& software = App_Software::getInstance();
    marlString installFolder = marlFile::getDriveRoot() + software.getProductName() + L"/";

    out.sqlDialect = ini.getValue(type, marlString(L"SqlDialect"));
    out.rebuildDatabase = isOn(ini.getValue(type, marlString(L"RebuildDatabase"))) ? 1 : 0;
    // Without a name the database is a .db file named after the edition, in the product's folder
    // under the drive root.
    out.databaseName = orDefault(ini.getValue(connection, marlString(L"DatabaseName")),
                                 installFolder + software.getEditionName() + L".db");
    out.provider = orDefault(ini.getValue(connection, marlString(L"Provider")), marlString(L"{SQL Server}"));
    out.server = orDefault(ini.getValue(connection, marlString(L"Server")), marlString(L"127.0.0.1"));
    out.port = ini.getValue(connection, marlString(L"Port"));
    out.windowsAuthentication = isOn(ini.getValue(connection, marlString(L"WindowsAuthentication"))) ? 1 : 0;
    out.userName = ini.getValue(connection, marlString(L"UserName"));
    out.password = readProtectedSetting(ini.getValue(connection, marlString(L"Password")));
    return true;
}

void setRebuildDatabaseFlag(const marlString& settingsPath, bool on) {
    marlIniFile ini;
    // The file is loaded first so that the save writes its other keys along with the changed one.
    if (!ini.load(settingsPath)) {
        return;
    }
    ini.setValue(marlString(L"CONNECTIONTYPE"), marlString(L"RebuildDatabase"), marlString(on ? L"Y" : L"N"));
    ini.save();
}
