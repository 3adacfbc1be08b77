/*
 * Makes the application's database object and connects it as two separate steps, each reading the
 * settings file for itself. The first step picks the kind of object and gives it to the
 * application; the second works on whatever object the caller passes in.
 */
#include "marlDatabaseFactory.h"

#include "ConnectionSettings.h"
#include "marlApplication.h"
#include "marlDatabase.h"
#include "marlInstallation.h"
#include "marlMessageHook.h"

namespace {

// Goes to the application with the object as its deleter. It deletes through the base pointer, so
// IDatabase needs a virtual destructor.
void releaseDatabase(IDatabase* database) {
    delete database;
}

} // namespace

marlDatabase* createDatabaseFromSettings(const marlString& settingsPath) {
    ConnectionSettings settings;
    readConnectionSettings(settingsPath, settings);
    auto* database = new marlDatabase();
    database->setDatabaseType(databaseKindForSqlDialect(settings.sqlDialect));
    database->setServerLoginPassword(
        readProtectedSetting(marlInstallation::getInstance().getValue(L"ServerLoginPassword")));
    return database;
}

void openApplicationDatabase(const marlString& settingsPath) {
    marlApplication& application = marlApplication::getInstance();
    // The one held before is closed and deleted first (its destructor closes it).
    application.setDatabase(nullptr, nullptr);
    application.setDatabase(createDatabaseFromSettings(settingsPath), releaseDatabase);
}

bool connectDatabaseFromSettings(IDatabase* database, const marlString& settingsPath) {
    if (database == nullptr) {
        return false;
    }
    ConnectionSettings settings;
    // Read afresh, so a server or password edited since the object was made takes effect here. A
    // changed sqlDialect does not: the kind is set only at creation.
    readConnectionSettings(settingsPath, settings);
    if (database->connect(settings.databaseName, settings.provider, settings.server,
                          static_cast<int>(settings.port.toLong()), settings.userName, settings.password,
                          settings.windowsAuthentication)) {
        return true;
    }
    marlString error;
    database->getLastError(error);
    // The warning is shown before false is returned, so a caller that adds its own message reports
    // the failure twice.
    showMessage(marlMessageKind::Warning, marlString(L"Connection Error"),
                error + L"\nMake sure the application settings file " + settingsPath +
                    L" is configured with the correct database path/name");
    return false;
}
