// The target of a database export and what making it the program's default database writes
// into the settings file.
#pragma once
#include "marlString.h"

enum ExportTargetKind { kExportSqlServer = 1, kExportMariaDb = 2, kExportDb2 = 3, kExportSqlite = 4 };

struct ExportedConnection {
    int kind = kExportSqlite;
    marlString provider;
    marlString hostName;
    marlString databaseName;
    marlString port;
    marlString userName;
    marlString password;
    int windowsAuthentication = 0;
};

// The connection text of the target (DB2 and SQL Server; empty for the others), typed values
// braced so each stays one attribute. Without the password it is the form the settings keep.
marlString exportConnectionText(const ExportedConnection& target, bool withPassword);

// Makes the target the database of the next start. False, with the file untouched, when it does
// not load or is not a private regular file that can be written. The password goes only under
// "Password", in cipher form.
bool makeExportTargetDefault(const marlString& settingsPath, const ExportedConnection& target);
