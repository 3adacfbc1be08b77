// Turning the settings file into the application's database object, and connecting it.
#pragma once

#include "marlString.h"

class IDatabase;
class marlDatabase;

// A database object of the kind the settings name, not connected. The SQL Server login
// password of the installation ("ServerLoginPassword") goes with it for createDatabase.
marlDatabase* createDatabaseFromSettings(const marlString& settingsPath);

// The factory: replaces the application's database object (deleting the one held before)
// with a new one of the chosen kind, which the application then owns.
void openApplicationDatabase(const marlString& settingsPath);

// Connects with the settings of the file; on failure shows the "Connection Error" warning
// naming the file. False for a null object.
bool connectDatabaseFromSettings(IDatabase* database, const marlString& settingsPath);
