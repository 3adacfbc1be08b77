#include "ExportConnection.h"

#include "marlDatabase.h"
#include "marlIniFile.h"

namespace {

const wchar_t* const kType = L"CONNECTIONTYPE";
const wchar_t* const kConnection = L"Connection";
// The keys start-up connects by (ConnectionSettings); the others are written as before.
const wchar_t* const kServer = L"Server";
const wchar_t* const kPort = L"Port";
const wchar_t* const kDatabaseName = L"DatabaseName";

bool endsWithIgnoreCase(const marlString& text, const wchar_t* suffix) {
    const std::wstring& value = text.str();
    const std::wstring tail(suffix);
    return value.size() >= tail.size() &&
           marlString(value.substr(value.size() - tail.size())).equalsIgnoreCase(marlString(tail));
}

} // namespace

marlString exportConnectionText(const ExportedConnection& target, bool withPassword) {
    const auto value = [](const marlString& text) { return marlDatabase::connectionValue(text); };
    if (target.kind == kExportDb2) {
        marlString text = L"Provider=" + value(target.provider) + L";Hostname=" + value(target.hostName) +
                          L";Database=" + value(target.databaseName) + L";Protocol=TCPIP;Port=" +
                          value(target.port) + L";Uid=" + value(target.userName) + L";";
        if (withPassword)
            text += L"Pwd=" + value(target.password) + L";";
        return text;
    }
    if (target.kind == kExportSqlServer) {
        marlString text = L"Provider=" + value(target.provider) + L";Data Source=" + value(target.hostName) +
                          L";Initial Catalog=" + value(target.databaseName) + L";";
        if (target.windowsAuthentication)
            return text + L"Integrated Security=SSPI;";
        text += L"User id=" + value(target.userName) + L";";
        if (withPassword)
            text += L"Password=" + value(target.password) + L";";
        return text;
    }
    return marlString();
}

bool makeExportTargetDefault(const marlString& settingsPath, const ExportedConnection& target) {
    marlIniFile ini;
    if (settingsPath.isEmpty() || !ini.load(settingsPath))
        return false;
    marlString current = ini.getValue(kConnection, L"ConnectionString");
    current.trim();
    if (endsWithIgnoreCase(current, L".wdb"))
        ini.setValue(kConnection, L"MARLDBConnectionString", current);
    ini.setValue(kType, L"SqlDb", L"Y");
    ini.setValue(kType, L"Multiuser", L"Y");
    const marlString stored = exportConnectionText(target, false);
    switch (target.kind) {
    case kExportDb2:
        ini.setValue(kType, L"SqlDialect", L"DB2");
        ini.setValue(kConnection, L"DB2ConnectionString", stored);
        ini.setValue(kConnection, L"ConnectionString", stored);
        break;
    case kExportMariaDb: {
        ini.setValue(kType, L"SqlDialect", L"MARIADB");
        ini.setValue(kConnection, L"ConnectionString", target.databaseName);
        ini.setValue(kConnection, L"ServerIPAddress", target.hostName);
        ini.setValue(kConnection, L"ServerPort", target.port);
        ini.setValue(kConnection, L"UserName", target.userName);
        marlString password = target.password;
        ini.setValue(kConnection, L"Password", encryptText(password));
        ini.setValue(kConnection, L"MARIADBConnectionString", target.databaseName);
        // The keys the next start connects by.
        ini.setValue(kConnection, kServer, target.hostName);
        ini.setValue(kConnection, kPort, target.port);
        ini.setValue(kConnection, kDatabaseName, target.databaseName);
        break;
    }
    case kExportSqlServer:
        ini.setValue(kType, L"SqlDialect", L"SQLSERVER");
        ini.setValue(kConnection, L"SQLSERVERConnectionString", stored);
        ini.setValue(kConnection, L"ConnectionString", stored);
        break;
    default:
        ini.setValue(kType, L"Multiuser", L"N");
        ini.setValue(kType, L"SqlDialect", L"SQLITE");
        ini.setValue(kConnection, L"SQLITEConnectionString", target.databaseName);
        ini.setValue(kConnection, L"ConnectionString", target.databaseName);
        // The next start opens the file this key names.
        ini.setValue(kConnection, kDatabaseName, target.databaseName);
        break;
    }
    return ini.saveAs(settingsPath, true, true);
}
